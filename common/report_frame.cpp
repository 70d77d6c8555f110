#include "common/report_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "common/box_check.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "common/entry_frame.h"
#include "common/lookups.h"
#include "common/textproc.h"
#include "platform/busy.h"
#include "platform/db.h"
#include "platform/focus.h"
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
    void refuse(const ReportRefusal& refusal) override
    {
        frame_.refused_ = true;
        frame_.showRefusal(refusal);
    }
    void setTopRow(const plat::SheetModel& sheet, int row) override
    {
        plat::SheetGrid* g = frame_.gridOf(sheet);
        if (!g) return;
        g->setTopRow(row);
    }
    void setActiveCell(const plat::SheetModel& sheet, int row, int col) override
    {
        if (plat::SheetGrid* g = frame_.gridOf(sheet)) g->setActiveCell(row, col);
        if (&sheet == &frame_.sheet()) frame_.fillPlacedCell_ = true;
    }
    void setCaption(const QString& text) override { frame_.setWindowTitle(text); }

private:
    ReportFrame& frame_;
};

namespace {
QSize openingSize() { return {plat::twipsToPx(11835), plat::twipsToPx(6885)}; }
} // namespace

QSize ReportFrame::sizeHint() const
{
    // A screen of a fixed size opens at that size.
    if (minimumSize() == maximumSize()) return minimumSize();
    return QWidget::sizeHint().expandedTo(openingSize());
}

ReportFrame::ReportFrame(const QString& caption, QWidget* parent)
    : ReportFrame(caption, ReportFrameOptions{}, parent)
{
}

ReportFrame::ReportFrame(const QString& caption, const ReportFrameOptions& options, QWidget* parent)
    : QWidget(parent), options_(options), caption_(caption), db_(plat::Db::shared())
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
        QList<Qt::KeyboardModifiers> held{Qt::NoModifier};
        if (options_.keysWithAnyModifier) {
            held.clear();
            for (int m = 0; m < 8; ++m)
                held << ((m & 1 ? Qt::ShiftModifier : Qt::NoModifier) | (m & 2 ? Qt::ControlModifier : Qt::NoModifier) |
                         (m & 4 ? Qt::AltModifier : Qt::NoModifier));
        }
        for (int key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F11, Qt::Key_F9})
            for (Qt::KeyboardModifiers mods : held)
                plat::bindKey(this, QKeySequence(QKeyCombination(mods, Qt::Key(key))),
                              [this, key] { plat::guarded([this, key] { Form_KeyDown(key); }); });
    }
}

ReportFrame::~ReportFrame() = default;

const plat::Db& ReportFrame::fillDb() const { return private_ ? private_->db() : db_; }

std::optional<ReportRefusal> ReportFrame::openPrivateConnection()
{
    if (!options_.privateConnection) return std::nullopt;
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    const std::optional<plat::ConnectionParams> params = secondConnectionFor(c.ConnectionMode, c.ServerAddress);
    if (!params) return ReportRefusal{noSecondServerText(c.ConnectionMode)};
    private_ = std::make_unique<plat::OwnConnection>(*params);
    return std::nullopt;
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

ReportScope ReportFrame::scope() const
{
    if (reuseScope_ && scope_) return *scope_;
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    ReportScope s;
    s.unitCode = c.CurrentUnitCode;
    s.unitName = c.CurrentUnitName;
    s.productCode = c.CurrentProductCode;
    s.productName = mdlSotrava::ShowIfMissing(mdlSotrava::GetProductName(c.CurrentProductCode));
    s.schemeCode = c.CurrentSchemeCode;
    s.userId = c.CurrentUserId;
    s.userType = c.CurrentUserType;
    scope_ = s;
    return s;
}

void ReportFrame::SetupReportGrid()
{
    setupReport();
    FBook->setActiveCell(1, 1);
}

void ReportFrame::fillMessage(const QString& text)
{
    plat::MsgBox(text, plat::Buttons::Ok, plat::Icon::Information,
                 options_.captionTitledMessages ? caption_ : QString());
}

void ReportFrame::showRefusal(const ReportRefusal& refusal)
{
    plat::MsgBox(refusal.text, plat::Buttons::Ok, refusal.icon);
    if (QWidget* box = fieldBox(refusal.field)) focusControl(box);
}

QWidget* ReportFrame::fieldBox(const QString& field) const
{
    const auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : it->second.data();
}

plat::SheetGrid* ReportFrame::gridOf(const plat::SheetModel& sheet) const
{
    for (plat::SheetGrid* g : findChildren<plat::SheetGrid*>())
        if (&g->model() == &sheet) return g;
    return nullptr;
}

CodeBox* ReportFrame::addCodeBox(CodeBoxSpec spec)
{
    if (!spec.connection) spec.connection = [this] { return db(); };
    return new CodeBox(std::move(spec), this);
}

EnterOrder* ReportFrame::enterOrder()
{
    if (!enterOrder_) enterOrder_ = new EnterOrder(this);
    return enterOrder_;
}

void ReportFrame::setDrillDown(std::function<void(int row, int col)> hook, plat::SheetGrid* grid)
{
    if (!grid) grid = FBook;
    connect(grid, &plat::SheetGrid::cellDoubleClicked, this, [this, hook = std::move(hook)](int row, int col) {
        // The sheet is half written while the fill runs: nothing to drill into yet.
        if (building_) return;
        plat::guarded([&] { hook(row, col); });
    });
}

void ReportFrame::CmShow_Click()
{
    // A Show while this screen's fill or any other work runs returns at once.
    if (building_ || plat::BusyGuard::isBusy()) return;
    // A box whose typed text is not taken (box_check.h) ends the Show before it reads.
    if (!passesBoxChecks(this)) return;
    if (options_.showFocusesGrid) FBook->setFocus();
    std::exception_ptr failure;
    refused_ = false;
    fillPlacedCell_ = false;
    // A new report starts in view from its top, whatever the last one left scrolled.
    FBook->showFromStart();
    {
        // Input stays open to this screen alone: its Close is taken and waits for the fill.
        plat::BusyGuard busy(this, windowTitle());
        BuildingFlag building(building_);
        FillProgress progress(*this);
        // The fill's private connection, when the screen has one, lives for this fill only.
        struct ClosePrivate {
            std::unique_ptr<plat::OwnConnection>& connection;
            ~ClosePrivate() { connection.reset(); }
        } closePrivate{private_};
        try {
            GridRow = runReport(progress);
        } catch (const plat::DbError& e) {
            GridRow = 0;
            refused_ = true;
            plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
        } catch (...) {
            GridRow = 0;
            refused_ = true;
            failure = std::current_exception();
        }
        // The sheet's last cell the active one, unless the fill put it elsewhere.
        if (!fillPlacedCell_ || refused_) FBook->setActiveCell(sheet().lastRow(), sheet().lastCol());
    }
    // The fill scrolled along with the rows it wrote; the report it leaves is read from
    // its beginning: every grid of the screen in view from its top left, so the first
    // data row stands right under the frozen headings and the first column right of the
    // frozen ones, whatever the fill or the last report left scrolled down or across;
    // each column wide enough on screen for its widest figure.
    for (plat::SheetGrid* g : findChildren<plat::SheetGrid*>()) {
        g->fitFigures();
        g->showFromStart();
    }
    // A run that did not end well leaves no agent of it in the caption.
    if (refused_) setWindowTitle(caption_);
    FBook->refresh();
    if (closePending_) close();
    // Anything but a database error goes on to the handlers' guard, which shows it.
    if (failure) std::rethrow_exception(failure);
}

void ReportFrame::CmPrint_Click()
{
    // The fill lets window events run; printing the half-written sheet would mix the two.
    if (building_) return;
    if (!passes(options_.printGate)) return;
    PrintGridReport();
}

void ReportFrame::CmExport_Click()
{
    if (exports_.empty()) {
        ExportGridToExcel();
        return;
    }
    // The exports are the items of the main window's Export menu, which calls back the
    // screen named as its requester.
    if (plat::BusyGuard::isBusy()) return;
    mdlSotrava::ctx().ExportRequester = objectName();
    if (plat::MainWindowServices* mw = plat::mainWindow()) mw->popupExportMenu();
}

bool ReportFrame::passes(RowGate gate) const
{
    if (gate == RowGate::None || GridRow > ReportBase::kNoDetailsRow) return true;
    plat::MsgBox(kNoDetails, plat::Buttons::Ok, plat::Icon::Information);
    return false;
}

void ReportFrame::addExport(ExportItem item, SheetExport e) { exports_[item] = std::move(e); }

void ReportFrame::ExportItem_Click(ExportItem item)
{
    const auto it = exports_.find(item);
    if (it == exports_.end()) {
        if (item == ExportItem::Report) ExportGridToExcel();
        return;
    }
    if (plat::BusyGuard::isBusy()) return;
    if (!passes(it->second.gate)) return;
    plat::BusyGuard busy(windowTitle());
    SaveSheetAsWorkbook(it->second.sheet(), it->second.proposedName(), nullptr, options_.overwriteTitle);
}

mdlSotrava::ExportCallbacks ReportFrame::exportMenuCallbacks()
{
    auto on = [](ExportItem item) {
        return [item](QWidget* w) {
            if (auto* frame = qobject_cast<ReportFrame*>(w)) frame->ExportItem_Click(item);
        };
    };
    return {on(ExportItem::Report), on(ExportItem::Summary)};
}

bool ReportFrame::autoRefreshing() const { return refreshTimer_ && refreshTimer_->isActive(); }

void ReportFrame::startAutoRefresh(std::function<bool()> due, int tickMs)
{
    refreshDue_ = std::move(due);
    if (!refreshTimer_) {
        refreshTimer_ = new QTimer(this);
        plat::onSignal(refreshTimer_, &QTimer::timeout, this, [this] { AutoRefresh_Tick(); });
    }
    refreshTimer_->start(tickMs);
}

void ReportFrame::stopAutoRefresh()
{
    if (refreshTimer_) refreshTimer_->stop();
    refreshWaiting_ = false;
}

void ReportFrame::AutoRefresh_Tick()
{
    if (!refreshWaiting_ && refreshDue_ && refreshDue_()) refreshWaiting_ = true;
    if (!refreshWaiting_) return;
    // A fill, a run, a message or a picker open: the refresh waits for the next free tick.
    if (building_ || plat::BusyGuard::isBusy() || QApplication::activeModalWidget()) return;
    refreshWaiting_ = false;
    CmShow_Click();
}

void ReportFrame::CmClose_Click() { close(); }

void ReportFrame::closeEvent(QCloseEvent* event)
{
    if (building_) {
        // The fill still runs on this screen: close as soon as it returns.
        closePending_ = true;
        event->ignore();
        return;
    }
    stopAutoRefresh();
    QWidget::closeEvent(event);
}

void ReportFrame::PrintGridReport()
{
    const PrintResult printed = printReport();
    if (!printed.ok()) plat::MsgBox(printed.error, plat::Buttons::Ok, plat::Icon::Information);
}

bool ReportFrame::ExportGridToExcel()
{
    if (plat::BusyGuard::isBusy()) return false;
    if (!passes(options_.exportGate)) return false;
    plat::BusyGuard busy(windowTitle());
    const ExportJob job = exportJob();
    return SaveSheetAsWorkbook(*job.sheet, job.name, nullptr, options_.overwriteTitle);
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
    // The focus goes back to the window after the dialog (and the question), so that
    // its keys work at once.
    const plat::FocusKeeper focus;
    std::optional<QString> chosen = mw->askSavePath(folder, ReportFrame::kExportFilter, proposed);
    if (!chosen || chosen->trimmed().isEmpty()) return false;  // cancelled: nothing is said
    // The workbook is an .xlsx: a name typed with the older ".xls" takes the new
    // extension in its place rather than ending in ".xls.xlsx".
    QString path = *chosen;
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) path.chop(4);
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
