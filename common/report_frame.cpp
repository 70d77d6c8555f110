#include "common/report_frame.h"

#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/lookups.h"
#include "platform/busy.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace common {

namespace {
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);

// Marks the screen as filling for the life of one Show, also when the fill throws.
class BuildingFlag {
public:
    explicit BuildingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BuildingFlag() { flag_ = false; }

private:
    bool& flag_;
};
} // namespace

ReportFrame::ReportFrame(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(plat::twipsToPx(11835), plat::twipsToPx(6885));

    auto* outer = new QVBoxLayout(this);
    FBook = new plat::SheetGrid(this);
    FBook->setObjectName(QStringLiteral("FBook"));
    outer->addWidget(FBook, 1);

    inputBar_ = new QHBoxLayout;
    outer->addLayout(inputBar_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto makeButton = [this, buttons](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(true);
        b->setFixedSize(plat::twipsToPx(1395), plat::twipsToPx(435));
        buttons->addWidget(b);
        return b;
    };
    CmShow = makeButton(QStringLiteral("CmShow"), kShowCaption);
    CmPrint = makeButton(QStringLiteral("CmPrint"), kPrintCaption);
    CmExport = makeButton(QStringLiteral("CmExport"), kExportCaption);
    CmClose = makeButton(QStringLiteral("CmClose"), kCloseCaption);
    outer->addLayout(buttons);

    connect(CmShow, &QPushButton::clicked, this, [this] { CmShow_Click(); });
    connect(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });
    connect(CmExport, &QPushButton::clicked, this, [this] { CmExport_Click(); });
    connect(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });

    // The screen sees these keys before the focused control does.
    for (int key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F11, Qt::Key_F9})
        plat::bindKey(this, QKeySequence(key), [this, key] { Form_KeyDown(key); });
}

bool ReportFrame::Form_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_F5: CmShow_Click(); return true;
    case Qt::Key_F7: CmPrint_Click(); return true;
    case Qt::Key_F11: CmExport_Click(); return true;
    case Qt::Key_F9: CmClose_Click(); return true;
    default: return false;
    }
}

void ReportFrame::CmShow_Click()
{
    if (plat::BusyGuard::isBusy()) return;
    {
        plat::BusyGuard busy(windowTitle());
        BuildingFlag building(building_);
        try {
            SetupReportGrid();
            GridFill();
        } catch (const plat::DbError& e) {
            plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
        }
        FBook->setActiveCell(sheet().lastRow(), sheet().lastCol());
    }
    FBook->refresh();
    if (closePending_) close();
}

void ReportFrame::CmPrint_Click()
{
    // The fill lets window events run; printing the half-written grid would mix the two.
    if (building_) return;
    PrintGridReport();
}

void ReportFrame::CmExport_Click() { ExportGridToExcel(); }

void ReportFrame::CmClose_Click() { close(); }

void ReportFrame::closeEvent(QCloseEvent* event)
{
    if (building_) {
        // The fill still runs on this screen: close as soon as it returns.
        closePending_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ReportFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!centred_) {
        centred_ = true;
        if (auto* mw = plat::mainWindow()) mw->centre(this);
    }
}

// ---- export

QString ReportFrame::exportFileName() const
{
    return windowTitle() + u' ' + mdlSotrava::ctx().CurrentUnitCode + u' ' + plat::shortDate(QDate::currentDate());
}

void ReportFrame::ExportGridToExcel()
{
    if (plat::BusyGuard::isBusy()) return;
    if (GridRow <= 4) {
        plat::MsgBox(kNoDetails, plat::Buttons::Ok, plat::Icon::Information);
        return;
    }
    plat::BusyGuard busy(windowTitle());
    SaveSheetAsWorkbook(sheet(), exportFileName());
}

bool SaveSheetAsWorkbook(const plat::SheetModel& sheet, const QString& proposedName)
{
    plat::MainWindowServices* mw = plat::mainWindow();
    if (!mw) return false;
    const QString folder = plat::exportFolder();
    if (!QDir(folder).exists()) {
        plat::MsgBox(QStringLiteral("The folder \"%1\" cannot be made.").arg(folder), plat::Buttons::Ok,
                     plat::Icon::Information);
        return false;
    }
    const QString proposed = plat::cleanFileNamePart(proposedName) + QStringLiteral(".xlsx");
    std::optional<QString> chosen = mw->askSavePath(folder, ReportFrame::kExportFilter, proposed);
    if (!chosen || chosen->trimmed().isEmpty()) return false;  // cancelled: nothing is said
    QString path = *chosen;
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) path += QStringLiteral(".xlsx");
    if (QFileInfo::exists(path) &&
        plat::MsgBox(ReportFrame::kOverwrite, plat::Buttons::YesNo, plat::Icon::Information, plat::kQuestionTitle) !=
            plat::Answer::Yes)
        return false;
    QString error;
    if (!sheet.saveWorkbook(path, &error)) {
        plat::MsgBox(error, plat::Buttons::Ok, plat::Icon::Information);
        return false;
    }
    return true;
}

// ---- print

QStringList ReportFrame::titleLines() const
{
    return {
        QStringLiteral("\\E\\D") + PrintFile::field(cell(1, 1), 40, QStringLiteral("L")) + QStringLiteral("\\e\\d"),
        QStringLiteral("\\E\\C") + PrintFile::field(cell(2, 1), 40, QStringLiteral("L")) + QStringLiteral("\\e\\c"),
        QStringLiteral("\\E\\D\\C") + PrintFile::field(cell(3, 1), 80, QStringLiteral("L")) +
            QStringLiteral("\\e\\d\\c"),
    };
}

QStringList ReportFrame::PrintPageHeader() const
{
    QStringList lines = titleLines();
    lines << PrintFile::rule();
    lines << headingLines();
    lines << PrintFile::rule();
    return lines;
}

void ReportFrame::PrintGridReport()
{
    PrintFile out(printFileName(), pageSetup());
    if (out.start(PrintPageHeader())) {
        const int last = sheet().lastRow();
        for (int r = firstDataRow_; r <= last && !out.failed(); ++r) {
            // The page test comes before the kind: rows that end just past the break
            // line leave a last page of header and footer only.
            out.breakIfFull();
            const QString kind = RowKind(r);
            if (kind.isEmpty()) break;
            PrintRow(out, r, kind);
        }
    }
    out.finish();
}

// ---- grid helpers

int ReportFrame::kindColumn() const { return kindColumn_ > 0 ? kindColumn_ : sheet().lastCol() + 1; }

QString ReportFrame::RowKind(int r) const { return sheet().text(r, kindColumn()); }

void ReportFrame::setRowKind(int r, const QString& kind) { sheet().setText(r, kindColumn(), kind); }

void ReportFrame::setupTitleRows(int shownCols, const QString& title, bool corporate)
{
    plat::SheetModel& s = sheet();
    s.setLastCol(shownCols);
    s.setRowHeight(1, 500);
    const QString product = mdlSotrava::GetProductName(mdlSotrava::ctx().CurrentProductCode);
    s.setText(1, 1, QStringLiteral("VS - ") + product);
    s.setText(2, 1, corporate ? QStringLiteral("CORPORATE") : mdlSotrava::ctx().CurrentUnitName);
    s.setText(3, 1, title);
    s.setFont(plat::Range::cell(1, 1), {QStringLiteral("Book Antiqua"), 14, true, kNavy});
    s.setFont(plat::Range::cell(2, 1), {QStringLiteral("Book Antiqua"), 10, true, kNavy});
    s.setFont(plat::Range::cell(3, 1), {QStringLiteral("Book Antiqua"), 8, true, kNavy});
    s.freeze(5);
    FBook->setActiveCell(1, 1);
}

void ReportFrame::setupHeadings(const QStringList& row4, const QStringList& row5, const QList<int>& widths)
{
    plat::SheetModel& s = sheet();
    for (int i = 0; i < row4.size(); ++i) s.setText(4, i + 1, row4[i]);
    for (int i = 0; i < row5.size(); ++i) s.setText(5, i + 1, row5[i]);
    for (int i = 0; i < widths.size(); ++i) s.setColWidth(i + 1, widths[i]);
    s.setColWidth(kindColumn(), 0);
    const plat::Range headings{4, 1, 5, s.lastCol()};
    s.setFont(headings, {QStringLiteral("ARIAL"), 8, true, Qt::black});
    s.setBorder(headings, plat::Border::allThin());
    s.setFill(headings, kSilver);
}

void ReportFrame::clearBody()
{
    plat::SheetModel& s = sheet();
    const int lastCol = std::max(s.lastCol(), kindColumn());
    const int lastRow = std::max(s.lastRow(), s.usedRows());
    if (lastRow >= firstDataRow_) s.clear({firstDataRow_, 1, lastRow, lastCol});
    GridRow = firstDataRow_ - 1;
}

} // namespace common
