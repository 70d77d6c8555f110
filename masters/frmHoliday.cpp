/*
 * Edits the holiday list of the current unit and product in a grid and writes it back as a whole.
 * Form_Load() copies the stored rows into the grid, CmAdd_Click() and GrHolidays_DblClick() change
 * that copy, and CmUpdate_Click() deletes the stored rows and inserts the grid's in one
 * transaction. The grid is the only working state: its rows stand in date order without gaps from
 * row 1, and the first empty date cell ends the list for counting, adding and saving alike.
 */
#include "masters/frmHoliday.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>

#include "common/audit.h"
#include "common/context.h"
#include "common/date_box.h"
#include "common/textproc.h"
#include "platform/busy.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {
QRect tw(int left, int top, int width, int height) { return plat::twipsRect(left, top, width, height); }

/// The database text of a holiday date, as the holiday rows are written.
QString holidayDateText(const QDate& d) { return plat::formatDate(d, QStringLiteral("yyyy/MM/dd")); }
} // namespace

frmHoliday::frmHoliday(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmHoliday"));
    setWindowTitle(QStringLiteral("Holiday Master"));
    // Closing destroys the screen and the grid with it, so the object must be created with new and
    // not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);
    setFont(plat::FlexGrid::defaultFont());
    setFixedSize(plat::twipsToPx(9330), plat::twipsToPx(6300));

    Label1 = plat::makeTitleLabel(this, QStringLiteral("Label1"), QStringLiteral("Holiday  Master"));
    Label1->setGeometry(tw(30, 0, 9270, 345));

    // The picker shows the program's own date text with English month names, whatever
    // the workstation's locale says.
    DtHoliday = new QDateEdit(this);
    DtHoliday->setObjectName(QStringLiteral("DtHoliday"));
    DtHoliday->setCalendarPopup(true);
    common::ShapeDateBox(DtHoliday);
    // Set before dateChanged is connected, because the handler writes to LbDate, which does not
    // exist yet. Form_Load() calls the handler itself to fill the label.
    DtHoliday->setDate(QDate::currentDate());
    DtHoliday->setGeometry(tw(120, 480, 1695, 315));

    LbDate = new QLabel(this);
    LbDate->setObjectName(QStringLiteral("LbDate"));
    LbDate->setGeometry(tw(1935, 510, 5000, 255));

    GrHolidays = new plat::FlexGrid(this);
    GrHolidays->setObjectName(QStringLiteral("GrHolidays"));
    GrHolidays->setGeometry(tw(120, 900, 9090, 4170));

    Label2 = new QLabel(QStringLiteral("Description"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(tw(120, 5190, 1000, 285));

    TxDescription = new QLineEdit(this);
    TxDescription->setObjectName(QStringLiteral("TxDescription"));
    TxDescription->setGeometry(tw(1140, 5160, 5130, 315));
    TxDescription->setMaxLength(200); // what holiday_desc holds

    ChAffRec = new QCheckBox(QStringLiteral("Office Holiday"), this);
    ChAffRec->setObjectName(QStringLiteral("ChAffRec"));
    ChAffRec->setGeometry(tw(6450, 5175, 2000, 285));

    auto makeButton = [this](const QString& name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(true); // Enter on a focused button presses it
        b->setGeometry(tw(left, 5730, 1500, 405));
        return b;
    };
    CmAdd = makeButton(QStringLiteral("CmAdd"), QStringLiteral("Add Holiday"), 120);
    CmUpdate = makeButton(QStringLiteral("CmUpdate"), QStringLiteral("Save Holidays"), 1680);
    CmCancel = makeButton(QStringLiteral("CmCancel"), QStringLiteral("Cancel"), 7710);

    // Enter walks picker, description, check box, then "Add Holiday"; the grid comes last.
    setTabOrder(DtHoliday, TxDescription);
    setTabOrder(TxDescription, ChAffRec);
    setTabOrder(ChAffRec, CmAdd);
    setTabOrder(CmAdd, CmUpdate);
    setTabOrder(CmUpdate, CmCancel);
    setTabOrder(CmCancel, GrHolidays);

    plat::onSignal(DtHoliday, &QDateEdit::dateChanged, this, [this] { DtHoliday_Change(); });
    plat::onSignal(CmAdd, &QPushButton::clicked, this, [this] { CmAdd_Click(); });
    plat::onSignal(CmUpdate, &QPushButton::clicked, this, [this] { CmUpdate_Click(); });
    plat::onSignal(CmCancel, &QPushButton::clicked, this, [this] { CmCancel_Click(); });
    plat::onSignal(GrHolidays, &plat::FlexGrid::doubleClicked, this, [this] { GrHolidays_DblClick(); });

    // Select-on-focus for the description; Enter goes from the picker to the
    // description and from there straight to "Add Holiday" (this filter is installed
    // last, so it sees the key first).
    plat::installEntryKeys(this);
    DtHoliday->installEventFilter(this);
    TxDescription->installEventFilter(this);

    Form_Load();
}


bool frmHoliday::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == TxDescription || watched == DtHoliday) && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier) {
            (watched == DtHoliday ? static_cast<QWidget*>(TxDescription) : CmAdd)->setFocus(Qt::TabFocusReason);
            // Stops the key here; otherwise the general entry-key handling would act on the same
            // Enter and could move the focus a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmHoliday::Form_Load()
{
    GrHolidays->setCols(5);
    GrHolidays->setFixedRows(1);
    GrHolidays->setRows(kStartRows);
    // Zero width hides a column. ColAffRec is hidden too, yet it carries the 0 or 1 that is saved;
    // ColOffice only shows the same fact in words.
    GrHolidays->setColWidthTwips(ColKey, 0);
    GrHolidays->setColWidthTwips(ColDate, 1500);
    GrHolidays->setColWidthTwips(ColDesc, 4100);
    GrHolidays->setColWidthTwips(ColOffice, 3000);
    GrHolidays->setColWidthTwips(ColAffRec, 0);
    GrHolidays->setColAlignment(ColDate, Qt::AlignLeft);
    GrHolidays->setTextMatrix(0, ColDate, QStringLiteral("Date"));
    GrHolidays->setTextMatrix(0, ColDesc, QStringLiteral("Description"));

    const auto& c = mdlSotrava::ctx();
    // Declared outside the try so that a failed read leaves it empty: the loop below then writes
    // nothing and the screen still opens, with adding and saving switched off.
    plat::Rows rows;
    try {
        rows = plat::Db::shared().query(
            QStringLiteral("SELECT holiday_date, holiday_desc, holiday_aff_rec FROM holiday_master "
                           "WHERE unit_code = ? AND product_code = ? ORDER BY holiday_date"),
            {c.CurrentUnitCode, c.CurrentProductCode});
    } catch (const plat::DbError& e) {
        // A list that could not be read must not be saved: "Save Holidays" would replace
        // the stored holidays with an empty grid.
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
        CmAdd->setEnabled(false);
        CmUpdate->setEnabled(false);
    }
    int r = 1;
    for (const plat::Row& row : rows) {
        // The first 25 rows hold the heading and 24 holidays, so the 25th record arrives with r =
        // 25 and takes the grid to 35 rows before it is written.
        if (r >= GrHolidays->rows()) GrHolidays->setRows(GrHolidays->rows() + kGrowBy);
        // Exactly 1 means an office holiday; any other stored value is shown as a publishing
        // holiday and goes back as 0 at the next save.
        writeRow(r, row.date(0), row.text(1), row.toInt(2) == 1);
        ++r;
    }
    DtHoliday_Change();
}

void frmHoliday::DtHoliday_Change()
{
    const QDate d = DtHoliday->date();
    // For 26 January 2024 the label reads "26-January-2024, Friday".
    LbDate->setText(plat::formatDate(d, QStringLiteral("dd-MMMM-yyyy")) + QStringLiteral(", ") +
                    plat::formatDate(d, QStringLiteral("dddd")));
}

void frmHoliday::writeRow(int row, const QDate& date, const QString& desc, bool office)
{
    // Written with the same plat::shortDate() that CmAdd_Click() uses for its duplicate test,
    // which compares texts; a different format here would let a date in twice.
    GrHolidays->setTextMatrix(row, ColDate, plat::shortDate(date));
    GrHolidays->setTextMatrix(row, ColDesc, desc);
    GrHolidays->setTextMatrix(row, ColOffice, office ? kOfficeOnly : QString());
    GrHolidays->setTextMatrix(row, ColAffRec, office ? QStringLiteral("1") : QStringLiteral("0"));
}

int frmHoliday::holidayCount() const
{
    int n = 0;
    for (int r = 1; r < GrHolidays->rows() && !GrHolidays->textMatrix(r, ColDate).isEmpty(); ++r) ++n;
    return n;
}

void frmHoliday::CmAdd_Click()
{
    // Blanks count as a description here; they are trimmed away when the row is written.
    if (TxDescription->text().isEmpty()) {
        plat::MsgBox(kEmptyDescription, plat::Buttons::Ok, plat::Icon::Information);
        TxDescription->setFocus();
        return;
    }
    const QDate picked = DtHoliday->date();
    const QString pickedText = plat::shortDate(picked);
    // A date is listed once, whether as office or publishing holiday. The add ends without a
    // message, and the description stays in its box.
    for (int r = 1; r < GrHolidays->rows(); ++r)
        if (GrHolidays->textMatrix(r, ColDate) == pickedText) return; // listed already

    // The first empty row, or the first row of a later date (which moves down by one).
    int r = 1;
    for (; r < GrHolidays->rows(); ++r) {
        const QString cell = GrHolidays->textMatrix(r, ColDate);
        if (cell.isEmpty()) break;
        // Compared as dates, since short-date texts need not sort by time. With 5 and 20 January
        // listed, 10 January passes row 1, stops at row 2 and is written there, with 20 January
        // now in row 3.
        if (plat::parseShortDate(cell) > picked) {
            GrHolidays->insertRow(r);
            break;
        }
    }
    // Keeps at least one empty row under the last holiday. In a grid of 25 rows, writing to row
    // 24, the last one, first extends it to 35. It also covers a full grid, where the loop ends
    // with r equal to rows().
    if (r >= GrHolidays->rows() - 1) GrHolidays->setRows(GrHolidays->rows() + kGrowBy);
    writeRow(r, picked, TxDescription->text().trimmed(), ChAffRec->isChecked());
    // The date and the check box keep their values for the next holiday.
    TxDescription->clear();
}

void frmHoliday::GrHolidays_DblClick()
{
    if (plat::MsgBox(kRemoveQuestion, plat::Buttons::OkCancel, plat::Icon::Information) != plat::Answer::Ok) return;
    // Takes the row out instead of blanking its cells: an empty date cell in the middle would hide
    // the later holidays from holidayCount() and from the save.
    GrHolidays->removeRow(GrHolidays->currentRow());
}

void frmHoliday::CmUpdate_Click()
{
    if (!CmUpdate->isEnabled()) return;  // the stored list was never read
    // "Add Holiday" stays off until the screen is opened again, whatever the save gives.
    CmAdd->setEnabled(false);
    const auto& c = mdlSotrava::ctx();
    // Set only after commit(), so a failure at any earlier statement leads to the message below.
    // That message stands outside the inner block, so the busy state has ended before the user is
    // asked to answer.
    bool saved = false;
    {
        plat::BusyGuard busy;
        try {
            const plat::Db db = plat::Db::shared();
            plat::Transaction tx(db);
            // Clearing first is what makes removals in the grid take effect, and it lets unchanged
            // dates be inserted again. An empty grid therefore leaves the unit and product with no
            // holidays.
            db.exec(QStringLiteral("DELETE FROM holiday_master WHERE unit_code = ? AND product_code = ?"),
                    {c.CurrentUnitCode, c.CurrentProductCode});
            for (int r = 1; r < GrHolidays->rows(); ++r) {
                const QString cell = GrHolidays->textMatrix(r, ColDate);
                if (cell.isEmpty()) break;
                // The grid holds dates as short-date text, so the cell is parsed and rewritten for
                // the table: 26 January 2024 is stored from the text 2024/01/26.
                plat::ColumnValues v{{QStringLiteral("unit_code"), QStringLiteral("product_code"),
                                      QStringLiteral("holiday_date"), QStringLiteral("holiday_desc"),
                                      QStringLiteral("holiday_aff_rec")},
                                     {c.CurrentUnitCode, c.CurrentProductCode, holidayDateText(plat::parseShortDate(cell)),
                                      GrHolidays->textMatrix(r, ColDesc).trimmed(),
                                      GrHolidays->textMatrix(r, ColAffRec).trimmed().toInt()}};
                common::addCreated(v);
                db.insert(QStringLiteral("holiday_master"), v);
            }
            tx.commit();
            saved = true;
        } catch (const plat::DbError&) {
            // The transaction has rolled back by now: the stored list is as it was.
        }
    }
    if (!saved) plat::MsgBox(kSaveFailed, plat::Buttons::Ok, plat::Icon::Information);
}

void frmHoliday::CmCancel_Click() { close(); }
