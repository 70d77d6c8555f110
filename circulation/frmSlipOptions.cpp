/*
 * Takes a date, two counts and a vehicle, and either generates slips as a batch run or shows slip
 * reports in the viewer. For a run, PlanRun checks the counts and gives the frame a plan that
 * shares a SlipGeneration object with this screen; RunFinished reads that object to choose the
 * closing message. The print buttons bypass the plan: each makes a SlipChoice from the form and
 * login context and sends a report to showReport. The product labels are refreshed on activation,
 * except during a run, and again when a run is planned.
 */
#include "circulation/frmSlipOptions.h"

#include <QEvent>
#include <QMdiSubWindow>

#include "circulation/slip_screens.h"
#include "common/code_box.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/enter_order.h"
#include "common/keyfilters.h"
#include "common/lookups.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/slip_viewer.h"
#include "platform/ui.h"

namespace {
const QString kCaption = QStringLiteral("Slip Options");
const QString kSelectVehicle = QStringLiteral("Please Select the Vehicle.   ");
// Reads its text as Latin-1, so literals with characters outside that set would come out garbled.
QString S(const char* s) { return QString::fromLatin1(s); }
} // namespace

frmSlipOptions::frmSlipOptions(QWidget* parent) : BatchFrame(parent)
{
    using common::Twips;
    setObjectName(S("frmSlipOptions"));
    setWindowTitle(kCaption);
    setFixedSize(plat::twipsToPx(7000), plat::twipsToPx(4500));

    LbProductCode = common::makeLabel(this, S("LbProductCode"), {}, {300, 200, 1300, 315});
    LbProductName = common::makeLabel(this, S("LbProductName"), {}, {1700, 200, 5000, 315});
    QFont bold = LbProductName->font();
    bold.setBold(true);
    LbProductCode->setFont(bold);
    LbProductName->setFont(bold);

    common::makeLabel(this, S("Label1"), S("Date"), {300, 700, 1300, 315});
    DTAmendments = common::makeDateBox(this, S("DTAmendments"), Twips{1700, 700, 1800, 315});
    common::makeLabel(this, S("Label2"), S("Max Copies"), {300, 1150, 1300, 315});
    TxMaxCopies = common::makeTextBox(this, S("TxMaxCopies"), {1700, 1150, 1000, 315});
    common::makeLabel(this, S("Label3"), S("Margin"), {3100, 1150, 900, 315});
    TxMargin = common::makeTextBox(this, S("TxMargin"), {4000, 1150, 1000, 315});
    common::makeLabel(this, S("Label4"), S("Vehicle"), {300, 1600, 1300, 315});
    TxVehicleCode = common::makeTextBox(this, S("TxVehicleCode"), {1700, 1600, 1500, 315});
    TxVehicleName = common::makeTextBox(this, S("TxVehicleName"), {3250, 1600, 3450, 315});
    ChkBlank = common::makeTick(this, S("ChkBlank"), S("Blank Slip"), {1700, 2050, 2500, 315});

    PBar->setGeometry(common::px({300, 2550, 5600, 300}));
    LbPercentage->setGeometry(common::px({6000, 2550, 700, 300}));
    LbPercentage->setText(S("0%"));
    LbStatus->hide();

    // This is the frame's own run button under a second name, not a new one. That is why no click
    // handler is connected for it below, unlike for the other three.
    CmGenerateSlip = CmRun;
    CmGenerateSlip->setObjectName(S("CmGenerateSlip"));
    CmGenerateSlip->setText(S("Generate Slip"));
    CmGenerateSlip->setGeometry(common::px({300, 3100, 2000, 420}));
    CmEnglishSlip = common::makeButton(this, S("CmEnglishSlip"), S("Print Slip [English]"), {2450, 3100, 2050, 420});
    CmPrint = common::makeButton(this, S("CmPrint"), S("Print Slip [Malayalam]"), {4650, 3100, 2050, 420});
    CmTripSheet = common::makeButton(this, S("CmTripSheet"), S("Trip Sheet"), {300, 3650, 2000, 420});
    CmClose->setGeometry(common::px({4650, 3650, 2050, 420}));
    plat::onSignal(CmEnglishSlip, &QPushButton::clicked, this, [this] { CmEnglishSlip_Click(); });
    plat::onSignal(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });
    plat::onSignal(CmTripSheet, &QPushButton::clicked, this, [this] { CmTripSheet_Click(); });
    setTabOrder(DTAmendments, TxMaxCopies);
    setTabOrder(TxMaxCopies, TxMargin);
    setTabOrder(TxMargin, TxVehicleCode);
    setTabOrder(TxVehicleCode, ChkBlank);
    setTabOrder(ChkBlank, CmGenerateSlip);

    // The vehicles of the second daily for it, the daily's for every other product.
    Vehicle = circulation::BindVehicleBox(
        this, TxVehicleCode, TxVehicleName,
        [] {
            // Decided when the box asks, so a later change of product is followed. The Vesper
            // paper falls under "every other product" and gets the daily's vehicles.
            return mdlSotrava::ctx().CurrentProductCode == codes::kSecondDaily ? codes::kSecondDaily : codes::kDaily;
        },
        7000);

    mdlSotrava::InstallAmountKeyFilter(TxMaxCopies);
    new common::EnterOrder({{TxMaxCopies, TxMargin}, {TxMargin, TxVehicleCode}, {TxVehicleCode, CmGenerateSlip}},
                           this);
    finishEntryKeys();

    // The daily's slips are printed for tomorrow's paper, the Vesper paper's for today's.
    const QDate today = QDate::currentDate();
    // Opened on 31 March, the screen proposes 31 March for the Vesper paper and 1 April otherwise.
    // This happens once: Form_Activate refreshes only the labels, so a date the user has changed
    // survives switching windows.
    DTAmendments->setDate(mdlSotrava::ctx().CurrentProductCode == codes::kVesper ? today : today.addDays(1));
    showProductLabels();
    TxMaxCopies->setFocus();  // where the staff start typing
}

// The code label is more than display: choice() passes its text on to the reports, so it must be
// brought up to date when the product changes.
void frmSlipOptions::showProductLabels()
{
    const QString product = mdlSotrava::ctx().CurrentProductCode;
    LbProductCode->setText(product);
    LbProductName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetProductName(product)));
}

void frmSlipOptions::Form_Activate() { showProductLabels(); }

bool frmSlipOptions::event(QEvent* e)
{
    // Skipped during a run, so the labels go on showing the product the run was started for. The
    // event goes to the base class in either case.
    if (e->type() == QEvent::WindowActivate && !isRunning()) plat::guarded([this] { Form_Activate(); });
    return BatchFrame::event(e);
}

void frmSlipOptions::showEvent(QShowEvent* e)
{
    // The parent is examined here and not in the constructor, because a screen is put into its
    // child window only after it has been built. The cast gives null when it stands alone, and
    // event() then does the work.
    BatchFrame::showEvent(e);
    // Inside the main window the child window is what becomes active.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !watchingSubWindow_) {
        // A window can be shown many times. Without the flag each showing would add another
        // connection and the labels would be refreshed several times per activation.
        watchingSubWindow_ = true;
        plat::onSignal(sub, &QMdiSubWindow::aboutToActivate, this, [this] {
            if (!isRunning()) Form_Activate();
        });
    }
}

// The values are matched to SlipChoice by position. Unit and product come from the login context
// at the moment of the call, the final code from the label.
circulation::SlipChoice frmSlipOptions::choice() const
{
    const auto& c = mdlSotrava::ctx();
    return {c.CurrentUnitCode, c.CurrentProductCode, TxVehicleCode->text(), TxVehicleName->text(),
            DTAmendments->date(), LbProductCode->text()};
}

// Returning nullopt means that no run starts. The counts are checked in the order of the boxes,
// and a refusal puts the cursor in the box to be corrected.
std::optional<common::BatchPlan> frmSlipOptions::PlanRun()
{
    const auto& c = mdlSotrava::ctx();
    if (!circulation::SlipMemberOf(c.CurrentProductCode)) return std::nullopt;  // no slips: nothing at all
    PBar->setValue(0);
    showProductLabels();
    // The test below asks whether there is a value at all, not whether it is zero: an empty result
    // means the text was not accepted as a count.
    const std::optional<int> maxCopies = circulation::SlipCount(TxMaxCopies->text());
    if (!maxCopies) {
        plat::MsgBox(circulation::kEnterMaxCopies, plat::Buttons::Ok, plat::Icon::Information);
        TxMaxCopies->setFocus();
        return std::nullopt;
    }
    const std::optional<int> margin = circulation::SlipCount(TxMargin->text());
    if (!margin) {
        plat::MsgBox(circulation::kEnterMargin, plat::Buttons::Ok, plat::Icon::Information);
        TxMargin->setFocus();
        return std::nullopt;
    }
    // Kept for RunFinished, which must judge the run by the product it started with, even if the
    // login context has changed since.
    product_ = c.CurrentProductCode;
    // A new object for each run, so its count of agents does not carry over. Shared ownership
    // keeps it readable here after the plan has finished with it.
    work_ = std::make_shared<circulation::SlipGeneration>();
    return circulation::SlipPlan(
        {c.CurrentUnitCode, c.CurrentProductCode, c.CurrentUserId.toInt(), c.CurrentUserType, *maxCopies, *margin,
         QDateTime::currentDateTime()},
        work_);
}

void frmSlipOptions::RunFinished(const common::BatchOutcome& outcome)
{
    if (!outcome.succeeded() || !work_) return;  // the frame has shown what went wrong
    const circulation::SlipMember* m = circulation::SlipMemberOf(product_);
    // The "no agent" message needs both a count of 0 and a text for this product. With 0 agents
    // and no such text, the ordinary completion message appears.
    if (work_->agents() == 0 && m && !m->noAgentMessage.isEmpty())
        plat::MsgBox(m->noAgentMessage, plat::Buttons::Ok, plat::Icon::Information);
    else
        plat::MsgBox(circulation::kSlipsCompleted, plat::Buttons::Ok, plat::Icon::Information,
                     circulation::kSlipsCompletedTitle);
}

// Returns true when the caller must stop; the message and the focus have then been dealt with.
// Blanks alone count as no vehicle.
bool frmSlipOptions::vehicleMissing()
{
    if (!TxVehicleCode->text().trimmed().isEmpty()) return false;
    plat::MsgBox(kSelectVehicle, plat::Buttons::Ok, plat::Icon::Information);
    TxVehicleCode->setFocus();
    return true;
}

void frmSlipOptions::showReport(const plat::SlipReport& report)
{
    plat::showSlipReport(db(), report, kCaption, circulation::kSlipViewerCaption);
}

void frmSlipOptions::CmEnglishSlip_Click()
{
    // The busy test comes first, so a click during other work ends there without a message about
    // the vehicle.
    if (plat::BusyGuard::isBusy() || vehicleMissing()) return;
    showReport(circulation::EnglishSlips(choice()));
}

void frmSlipOptions::CmPrint_Click()
{
    if (plat::BusyGuard::isBusy()) return;
    // Taken once, so the vehicle rule and the report below work from the same product and values.
    const circulation::SlipChoice c = choice();
    // Only the daily insists on a vehicle here. Any other product may go on with an empty code,
    // whereas the English slips require one for every product.
    if (c.product == codes::kDaily && vehicleMissing()) return;
    const bool blank = ChkBlank->isChecked();
    // The Vesper paper has its own pair of layouts; all other products share the second pair. The
    // tick box chooses the blank or the filled slip within each.
    if (c.product == codes::kVesper)
        showReport(blank ? circulation::BlankVesperSlips(c) : circulation::VesperSlips(c));
    else
        showReport(blank ? circulation::BlankSlips(c) : circulation::MalayalamSlips(c));
}

void frmSlipOptions::CmTripSheet_Click()
{
    // No vehicle is asked for here, so the trip sheet has to cope with a choice whose vehicle code
    // is empty.
    if (plat::BusyGuard::isBusy()) return;
    showReport(circulation::TripSheet(choice()));
}
