#include "common/report_frame.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QVBoxLayout>
#include <exception>

#include "common/context.h"
#include "common/lookups.h"
#include "common/textproc.h"
#include "platform/busy.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace common {

namespace {
// Marks the screen as filling for the life of one Show, also when the fill throws.
class BuildingFlag {
public:
    explicit BuildingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BuildingFlag() { flag_ = false; }

private:
    bool& flag_;
};
} // namespace

// The fill's progress on this screen: its bar and status label when it has them, the
// event loop breathing, the messages in boxes.
class ReportFrame::FillProgress final : public ProgressSink {
public:
    explicit FillProgress(ReportFrame& frame) : frame_(frame) {}

    void setRange(int minimum, int maximum) override
    {
        if (!frame_.PBar) return;
        frame_.PBar->setRange(minimum, maximum);
        frame_.PBar->setValue(minimum);
    }
    void setValue(int value) override
    {
        if (frame_.PBar) frame_.PBar->setValue(value);
    }
    void setStatus(const QString& text) override
    {
        if (frame_.LbStatus) frame_.LbStatus->setText(text);
    }
    void breathe() override { plat::BusyGuard::yield(); }
    void message(const QString& text) override { frame_.fillMessage(text); }

private:
    ReportFrame& frame_;
};

namespace {
QSize openingSize() { return {plat::twipsToPx(11835), plat::twipsToPx(6885)}; }
} // namespace

QSize ReportFrame::sizeHint() const { return QWidget::sizeHint().expandedTo(openingSize()); }

ReportFrame::ReportFrame(const QString& caption, QWidget* parent)
    : ReportFrame(caption, ReportFrameOptions{}, parent)
{
}

ReportFrame::ReportFrame(const QString& caption, const ReportFrameOptions& options, QWidget* parent)
    : QWidget(parent), options_(options)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);
    resize(openingSize());

    auto* outer = new QVBoxLayout(this);
    FBook = new plat::SheetGrid(this);
    FBook->setObjectName(QStringLiteral("FBook"));
    outer->addWidget(FBook, 1);

    inputBar_ = new QHBoxLayout;
    outer->addLayout(inputBar_);

    auto* buttons = new QHBoxLayout;
    buttonRow_ = buttons;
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

    plat::onSignal(CmShow, &QPushButton::clicked, this, [this] { CmShow_Click(); });
    plat::onSignal(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });
    plat::onSignal(CmExport, &QPushButton::clicked, this, [this] { CmExport_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });

    // The screen sees these keys before the focused control does.
    if (options_.functionKeys) {
        for (int key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F11, Qt::Key_F9})
            plat::bindKey(this, QKeySequence(key), [this, key] { plat::guarded([this, key] { Form_KeyDown(key); }); });
    }
}

void ReportFrame::takeButtons()
{
    for (QPushButton* b : {CmShow, CmPrint, CmExport, CmClose}) buttonRow_->removeWidget(b);
}

bool ReportFrame::Form_KeyDown(int key)
{
    if (!options_.functionKeys) return false;
    switch (key) {
    case Qt::Key_F5: CmShow_Click(); return true;
    case Qt::Key_F7: CmPrint_Click(); return true;
    case Qt::Key_F11: CmExport_Click(); return true;
    case Qt::Key_F9: CmClose_Click(); return true;
    default: return false;
    }
}

ReportScope ReportFrame::scope()
{
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    ReportScope s;
    s.unitCode = c.CurrentUnitCode;
    s.unitName = c.CurrentUnitName;
    s.productCode = c.CurrentProductCode;
    s.productName = mdlSotrava::ShowIfMissing(mdlSotrava::GetProductName(c.CurrentProductCode));
    s.schemeCode = c.CurrentSchemeCode;
    s.userId = c.CurrentUserId;
    s.userType = c.CurrentUserType;
    return s;
}

void ReportFrame::SetupReportGrid()
{
    setupReport();
    FBook->setActiveCell(1, 1);
}

void ReportFrame::fillMessage(const QString& text) { plat::MsgBox(text, plat::Buttons::Ok, plat::Icon::Information); }

void ReportFrame::CmShow_Click()
{
    if (plat::BusyGuard::isBusy()) return;
    std::exception_ptr failure;
    {
        // Input stays open to this screen alone: its Close is taken and waits for the fill.
        plat::BusyGuard busy(this, windowTitle());
        BuildingFlag building(building_);
        FillProgress progress(*this);
        try {
            GridRow = runReport(progress);
        } catch (const plat::DbError& e) {
            GridRow = 0;
            plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
        } catch (...) {
            GridRow = 0;
            failure = std::current_exception();
        }
        FBook->setActiveCell(sheet().lastRow(), sheet().lastCol());
    }
    FBook->refresh();
    if (closePending_) close();
    // Anything but a database error goes on to the handlers' guard, which shows it.
    if (failure) std::rethrow_exception(failure);
}

void ReportFrame::CmPrint_Click()
{
    // The fill lets window events run; printing the half-written sheet would mix the two.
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

void ReportFrame::PrintGridReport()
{
    const PrintResult printed = printReport();
    if (!printed.ok()) plat::MsgBox(printed.error, plat::Buttons::Ok, plat::Icon::Information);
}

void ReportFrame::ExportGridToExcel()
{
    if (plat::BusyGuard::isBusy()) return;
    if (GridRow <= 4) {
        plat::MsgBox(kNoDetails, plat::Buttons::Ok, plat::Icon::Information);
        return;
    }
    plat::BusyGuard busy(windowTitle());
    const ExportJob job = exportJob();
    SaveSheetAsWorkbook(*job.sheet, job.name, nullptr, options_.overwriteTitle);
}

bool SaveSheetAsWorkbook(const plat::SheetModel& sheet, const QString& proposedName, QString* savedPath,
                         const QString& overwriteTitle)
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
        plat::MsgBox(ReportFrame::kOverwrite, plat::Buttons::YesNo, plat::Icon::Information, overwriteTitle) !=
            plat::Answer::Yes)
        return false;
    QString error;
    if (!sheet.saveWorkbook(path, &error)) {
        plat::MsgBox(error, plat::Buttons::Ok, plat::Icon::Information);
        return false;
    }
    if (savedPath) *savedPath = path;
    return true;
}

} // namespace common
