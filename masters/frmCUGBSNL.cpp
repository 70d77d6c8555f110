/*
 * Shows a searchable phone list read from a separate database. The functions in the masters
 * namespace do the work on a sheet model and know nothing of the window: one finds the connection,
 * one lays out the headings, one clears the list and one fills it. The screen ties them together
 * in LoadPhoneList, which clears, connects, fills and redraws, and it calls FBook->refresh() after
 * changing the model. The search text is read only at load time.
 */
#include "masters/frmCUGBSNL.h"

#include <QKeyEvent>

#include "common/context.h"
#include "common/dbsettings.h"
#include "common/report_frame.h"
#include "common/textproc.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/ui.h"

namespace masters {
namespace {
const QString kTitle = QStringLiteral("CUG List - Vodafone");
constexpr int kFirstRow = 3;
// The headings, the widths and the select list in FillPhoneList each supply this many columns;
// change them together.
constexpr int kCols = 4;
} // namespace

std::optional<plat::ConnectionParams> PhoneListConnection()
{
    const auto& c = mdlSotrava::ctx();
    // Server and account come from the shared helper; only the database name is replaced below,
    // falling back to "cug" when the setting is empty.
    std::optional<plat::ConnectionParams> p = common::secondConnectionFor(c.ConnectionMode, c.ServerAddress);
    if (!p) return std::nullopt;
    p->database = plat::Settings::Get(QStringLiteral("Database"), QStringLiteral("CugName"));
    if (p->database.isEmpty()) p->database = QStringLiteral("cug");
    return p;
}

void SetupPhoneSheet(plat::SheetModel& sheet)
{
    sheet.reset();
    sheet.setLastCol(kCols);
    sheet.setLastRow(kFirstRow - 1);
    sheet.setText(1, 1, kTitle);
    sheet.setBold(plat::Range::cell(1, 1), true);
    const QStringList headings{QStringLiteral("Mobile"), QStringLiteral("Name"), QStringLiteral("Department"),
                               QStringLiteral("Unit")};
    for (int c = 1; c <= kCols; ++c) sheet.setText(2, c, headings[c - 1]);
    // The range reads top row, left column, bottom row, right column: row 2, columns 1 to 4.
    sheet.setBold({2, 1, 2, kCols}, true);
    const int widths[kCols] = {3000, 7000, 7000, 7000};
    for (int c = 1; c <= kCols; ++c) sheet.setColWidth(c, widths[c - 1]);
    sheet.freeze(kFirstRow - 1);
}

void ClearPhoneRows(plat::SheetModel& sheet)
{
    // With only the two heading rows in use, the range would run backwards from row 3 to row 2, so
    // the clear is skipped.
    if (sheet.usedRows() >= kFirstRow) sheet.clear({kFirstRow, 1, sheet.usedRows(), kCols});
    sheet.setLastRow(kFirstRow - 1);
}

int FillPhoneList(const plat::Db& cug, const QString& search, plat::SheetModel& sheet)
{
    ClearPhoneRows(sheet);
    // The inner join leaves out an entry whose unit has no row in hr_unit.
    QString sql = QStringLiteral("SELECT m.phoneno, m.name, m.dept, h.unit_name FROM `master` m "
                                 "JOIN hr_unit h ON h.slno = m.unit WHERE m.`print` = 'Y' AND m.cug_provider = ?");
    QVariantList binds{kCugProvider};
    const QString text = search.trimmed();
    if (!text.isEmpty()) {
        // The typed text anywhere in the four fields, its % _ and \ taken literally.
        sql += QStringLiteral(" AND (m.phoneno LIKE ? OR m.name LIKE ? OR m.dept LIKE ? OR h.unit_name LIKE ?)");
        // likePrefix does the escaping; the % put before it lets the match begin anywhere in the
        // field.
        const QString pattern = QStringLiteral("%") + plat::likePrefix(text);
        // One value for each of the four LIKE marks, after the provider's: a blank search binds
        // one value, any other binds five.
        binds << pattern << pattern << pattern << pattern;
    }
    sql += QStringLiteral(" ORDER BY h.unit_name, m.name, m.phoneno");
    const plat::Rows rows = cug.query(sql, binds);
    int r = kFirstRow;
    for (const plat::Row& row : rows) {
        // Row fields count from 0 and sheet columns from 1. Ten entries fill rows 3 to 12.
        for (int c = 0; c < kCols; ++c) sheet.setText(r, c + 1, row.text(c));
        ++r;
    }
    return rows.size();
}

} // namespace masters

frmCUGBSNL::frmCUGBSNL(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCUGBSNL"));
    setWindowTitle(QStringLiteral("CUG List - Vodafone"));
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);
    setFixedSize(plat::twipsToPx(11700), plat::twipsToPx(8250));

    FBook = new plat::SheetGrid(this);
    FBook->setObjectName(QStringLiteral("FBook"));
    FBook->setGeometry(plat::twipsRect(60, 60, 11580, 7440));

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setAlignment(Qt::AlignCenter);
    txtSearch->setGeometry(plat::twipsRect(60, 7680, 5400, 375));
    txtSearch->installEventFilter(this);

    auto makeButton = [this](const QString& name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(plat::twipsRect(left, 7650, 1500, 435));
        return b;
    };
    cmdLoad = makeButton(QStringLiteral("cmdLoad"), QStringLiteral("Display"), 6300);
    cmdExcel = makeButton(QStringLiteral("cmdExcel"), QStringLiteral("Excel"), 8040);
    cmdExit = makeButton(QStringLiteral("cmdExit"), QStringLiteral("Exit"), 9780);
    plat::onSignal(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    plat::onSignal(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    plat::onSignal(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // sheet() goes through FBook, so the grid must exist before this call.
    masters::SetupPhoneSheet(sheet());
    FBook->refresh();
}

bool frmCUGBSNL::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The filter runs before the box takes the key, so the list is emptied before the text
        // changes. Enter is swallowed; other keys go on to the box, even those that do not change
        // the text, such as the arrows, though they too empty the list.
        plat::guarded([this, key] { txtSearch_KeyPress(key); });
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    return QWidget::eventFilter(watched, event);
}

void frmCUGBSNL::txtSearch_KeyPress(int key)
{
    masters::ClearPhoneRows(sheet());
    FBook->refresh();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) LoadPhoneList();
}

void frmCUGBSNL::LoadPhoneList()
{
    // Needed here as well as in the key handler, because the Display button comes straight to this
    // method. The refresh makes the grid match the emptied sheet before the connection is tried.
    masters::ClearPhoneRows(sheet());
    FBook->refresh();
    const std::optional<plat::ConnectionParams> params = masters::PhoneListConnection();
    if (!params) {
        plat::MsgBox(QStringLiteral("No database server is set for the connection mode \"%1\" (setting MacId/MacId: "
                                    "Linux or LinuxLan).   ")
                         .arg(mdlSotrava::ctx().ConnectionMode),
                     plat::Buttons::Ok, plat::Icon::Information);
        return;
    }
    try {
        // The connection lives only inside the try block, so it ends before the final redraw,
        // whether the fill succeeds or throws.
        plat::OwnConnection cug(*params);
        masters::FillPhoneList(cug.db(), txtSearch->text(), sheet());
    } catch (const plat::DbError& e) {
        // Also covers an error raised after some rows were written, so a partial list does not
        // stay on the sheet.
        masters::ClearPhoneRows(sheet());
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
    }
    FBook->refresh();
}

// Hands over the sheet as it stands, without a new read; after a key in the search box that is
// only the title and headings until the list is loaded again.
void frmCUGBSNL::cmdExcel_Click() { common::SaveSheetAsWorkbook(sheet(), QStringLiteral("CUG List")); }
