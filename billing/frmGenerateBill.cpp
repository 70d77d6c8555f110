/*
 * Lets a head office user choose a billing period, an optional agent and scheme, and the steps to
 * run, then turns those choices into a batch plan. The constructor builds the controls, ties the
 * code boxes and date signals together and ends by loading the current unit, product and proposed
 * period. From then on the two dates drive the rest: a change recalculates the period's end where
 * the product fixes it, the period text, and for the daily the interest tick. PlanRun checks the
 * choices, asks about the bill and hands a snapshot of the screen to the planner. The flag
 * settingDates_ marks dates set by code, so that the change handlers ignore them.
 */
#include "billing/frmGenerateBill.h"

#include <QKeyEvent>

#include "billing/codes.h"
#include "billing/selection.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/entry_frame.h"
#include "common/lookups.h"
#include "common/rights.h"
#include "masters/scheme_pick.h"
#include "platform/flex_grid.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

using billing::Step;
using common::Twips;

// Returns null, after telling the user, when the startup unit is not the head office, so a caller
// must test the result before showing it. The test uses the unit the program started with, while
// the run itself works on the current unit.
frmGenerateBill* frmGenerateBill::Open()
{
    // The Corporate Office menu is the head office's; the screen checks it again.
    if (!mdlSotrava::IsHeadOffice(mdlSotrava::ctx().StartupUnitCode)) {
        plat::MsgBox(mdlSotrava::kNotPermitted, plat::Buttons::Ok, plat::Icon::Information);
        return nullptr;
    }
    return new frmGenerateBill;
}

// The order matters here: the step boxes exist before the named members are taken from them, the
// signals and filters go on finished controls, and Form_Load comes last because it fills nearly
// all of them.
frmGenerateBill::frmGenerateBill(const billing::PhaseRegistry& registry, QWidget* parent)
    : common::BatchFrame(parent), registry_(registry)
{
    setObjectName(QStringLiteral("frmGenerateBill"));
    setWindowTitle(kCaption);
    setFont(plat::FlexGrid::defaultFont());
    // Controls sit at absolute positions given in twips, so the window has a fixed size and
    // nothing is laid out again.
    setFixedSize(plat::twipsToPx(9600), plat::twipsToPx(7320));

    // Row labels sit 30 twips below the top of their row to line up with the text of the taller
    // boxes: the row at 1020 puts its label at 1050, the same height as the weekday label beside
    // the date.
    auto caption = [this](const QString& name, const QString& text, int top) {
        common::makeLabel(this, name, text, Twips{240, top + 30, 1260, 255});
    };
    auto shown = [this](const QString& name, const Twips& at) {
        QLineEdit* b = common::makeTextBox(this, name, at);
        b->setReadOnly(true);
        return b;
    };

    caption(QStringLiteral("Label1"), QStringLiteral("Unit"), 240);
    LbUnitCode = common::makeLabel(this, QStringLiteral("LbUnitCode"), {}, {1560, 270, 1000, 255});
    LbUnitName = common::makeLabel(this, QStringLiteral("LbUnitName"), {}, {2640, 270, 6600, 255});
    caption(QStringLiteral("Label2"), QStringLiteral("Product"), 600);
    LbProductCode = common::makeLabel(this, QStringLiteral("LbProductCode"), {}, {1560, 630, 1000, 255});
    LbProductName = common::makeLabel(this, QStringLiteral("LbProductName"), {}, {2640, 630, 6600, 255});

    caption(QStringLiteral("Label3"), QStringLiteral("From Date"), 1020);
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), {1560, 1020, 1695, 315});
    LbFrom = common::makeLabel(this, QStringLiteral("LbFrom"), {}, {3360, 1050, 1300, 255});
    common::makeLabel(this, QStringLiteral("Label4"), QStringLiteral("To Date"), {4800, 1050, 1000, 255});
    DtTo = common::makeDateBox(this, QStringLiteral("DtTo"), {5880, 1020, 1695, 315});
    LbTo = common::makeLabel(this, QStringLiteral("LbTo"), {}, {7680, 1050, 1500, 255});
    DtFrom->setCalendarPopup(true);
    DtTo->setCalendarPopup(true);

    caption(QStringLiteral("Label5"), QStringLiteral("Billing Period"), 1440);
    TxPeriod = shown(QStringLiteral("TxPeriod"), {1560, 1440, 3600, 315});

    caption(QStringLiteral("Label6"), QStringLiteral("Agent Code"), 1860);
    TxAgentCode = common::makeTextBox(this, QStringLiteral("TxAgentCode"), {1560, 1860, 1500, 315});
    TxAgentName = shown(QStringLiteral("TxAgentName"), {3120, 1860, 4440, 315});
    TxSerialNo = shown(QStringLiteral("TxSerialNo"), {7620, 1860, 1740, 315});

    caption(QStringLiteral("Label7"), QStringLiteral("Scheme"), 2280);
    // Filled by its picker only (F1): a code typed by hand would reach the outstanding
    // unchecked.
    TxScheme = shown(QStringLiteral("TxScheme"), {1560, 2280, 1500, 315});
    TxSchemeName = shown(QStringLiteral("TxSchemeName"), {3120, 2280, 4440, 315});

    ChInterestOnSecurity = common::makeTick(this, QStringLiteral("ChInterestOnSecurity"),
                                            QStringLiteral("Calculate Interest On Security"), {1560, 2700, 4000, 285});

    // The steps in the order of a run: the first seven down the left, the rest on the right.
    const std::vector<billing::StepDef>& steps = billing::Steps();
    // Step 6 lands in the left column at 3150 + 6 * 330 = 5130 and step 7 starts the right column
    // at 5040, 3150. Seven rows end at 5415, just above the progress bar at 5580, so a fifteenth
    // step would run into the bar.
    for (size_t i = 0; i < steps.size(); ++i) {
        const int column = i < 7 ? 0 : 1;
        const int row = int(i < 7 ? i : i - 7);
        QCheckBox* b = common::makeTick(this, steps[i].box, steps[i].caption,
                                        {240 + column * 4800, 3150 + row * 330, 4500, 285});
        // This map is what PlanRun walks to find the ticked steps, so a step added to the list is
        // picked up there without a named member of its own.
        boxes_[steps[i].step] = b;
    }
    ChBill = box(Step::Bill);
    ChOs = box(Step::Outstanding);
    ChMISPromoter = box(Step::MisPromoter);
    ChMISInsp = box(Step::MisInspector);
    ChMISRoute = box(Step::MisRoute);
    ChMISBureau = box(Step::MisBureau);
    ChMISUnit = box(Step::MisUnit);
    ChSalesDayBook = box(Step::SalesDayBook);
    ChWeeklySalesDayBook = box(Step::WeeklySalesDayBook);
    ChTrialBalance = box(Step::TrialBalance);
    ChControl = box(Step::Control);
    ChBankDebts = box(Step::BankDebts);
    ChTarget = box(Step::Target);

    PBar->setGeometry(common::px({240, 5580, 8160, 285}));
    LbPercentage->setGeometry(common::px({8520, 5595, 840, 255}));
    LbPercentage->setText(QStringLiteral("0%"));
    LbStatus->setGeometry(common::px({240, 5970, 9120, 285}));

    // The run button is the one inherited from the batch frame, under a second name, so both
    // pointers lead to the same control.
    CmGenerate = CmRun;
    CmGenerate->setObjectName(QStringLiteral("CmGenerate"));
    CmGenerate->setText(QStringLiteral("Generate -F5"));
    CmGenerate->setGeometry(common::px({5760, 6540, 1695, 405}));
    CmClose->setText(QStringLiteral("Close- F9"));
    CmClose->setGeometry(common::px({7560, 6540, 1695, 405}));

    // The agent box: F1 lists the agents (billing/selection.h); a pick fills the name and
    // the serial number, which any change of the code empties.
    const billing::Scope scope = billing::Scope::current();
    common::CodeBoxSpec agent;
    agent.box = TxAgentCode;
    agent.name = TxAgentName;
    // The serial number is the picker's third column, listed below with width 0 so that it travels
    // with the pick without taking room in the list.
    agent.fills = {{TxSerialNo, 3}};
    agent.picker = {{}, 3, QStringLiteral("Agents"), 5000,
                    {{1000, QStringLiteral("Agent Code")}, {4000, QStringLiteral("Agent Name")},
                     {0, QStringLiteral("Agent Serialno")}}};
    // Whether the current scope has an agent list is settled once, here. The query text is built
    // anew at each call, so it follows the agent code and scheme standing in the boxes at that
    // moment.
    if (billing::AgentPickerQuery({}, {}, scope))
        agent.picker.query = [this] {
            return *billing::AgentPickerQuery(TxAgentCode->text(), TxScheme->text(), billing::Scope::current());
        };
    AgentBox = new common::CodeBox(std::move(agent), this);

    // The scheme box: a picked combination fills its name and empties the agent.
    common::CodeBoxSpec scheme;
    scheme.box = TxScheme;
    scheme.name = TxSchemeName;
    // Column 0 names no column, which is how the agent gets emptied. An agent chosen under one
    // scheme must not stay beside another, since the agent list depends on the scheme.
    scheme.fills = {{TxAgentCode, 0}};
    scheme.picker = masters::SchemePicker(TxScheme);
    SchemeBox = new common::CodeBox(std::move(scheme), this);

    // Both handlers are live before Form_Load sets the first dates, which is why it raises
    // settingDates_ around them.
    plat::onSignal(DtFrom, &QDateEdit::dateChanged, this, [this] { DtFrom_Change(); });
    plat::onSignal(DtTo, &QDateEdit::dateChanged, this, [this] { DtTo_Change(); });

    // Enter moves on from box to box, select-on-focus; the date and code boxes have
    // their own Enter (this filter is installed last, so it sees the key first). The
    // button captions name F5 and F9, but the screen binds no keys of its own.
    finishEntryKeys();
    // The To date is left out on purpose of this loop's effect: its Enter keeps the ordinary entry
    // handling.
    for (QWidget* w : {static_cast<QWidget*>(DtFrom), static_cast<QWidget*>(TxAgentCode),
                       static_cast<QWidget*>(TxScheme)})
        w->installEventFilter(this);

    Form_Load();
}

// Enter leads from scheme to agent to From date to the Generate button, the reverse of the order
// on the screen. Other keys, and Enter with a modifier, go on to the base class.
bool frmGenerateBill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return common::BatchFrame::eventFilter(watched, event);
    const auto* ke = static_cast<QKeyEvent*>(event);
    if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) || ke->modifiers() != Qt::NoModifier)
        return common::BatchFrame::eventFilter(watched, event);
    QWidget* next = nullptr;
    if (watched == DtFrom) next = CmGenerate;
    if (watched == TxAgentCode && !TxAgentCode->text().isEmpty()) next = DtFrom;
    if (watched == TxScheme && !TxScheme->text().isEmpty()) next = TxAgentCode;
    // Enter in an empty code box stays where it is.
    if (next) common::focusControl(next);
    // True ends the key here, so the handlers installed earlier and the box itself never see it,
    // whether or not the focus moved.
    return true;
}

void frmGenerateBill::Form_Load()
{
    const auto& c = mdlSotrava::ctx();
    LbUnitCode->setText(c.CurrentUnitCode);
    LbUnitName->setText(c.CurrentUnitName);
    LbProductCode->setText(c.CurrentProductCode);
    LbProductName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetProductName(c.CurrentProductCode)));

    const billing::BillingPeriod next =
        billing::NextBillingPeriod(db(), c.CurrentUnitCode, c.CurrentProductCode, QDate::currentDate());
    // Without the flag, setting From would run DtFrom_Change and work out a To date of its own
    // before the proposed one is set. The period text is then refreshed once, with both dates in
    // place.
    settingDates_ = true;
    DtFrom->setDate(next.from);
    DtTo->setDate(next.to);
    settingDates_ = false;
    showPeriod();

    // For a product that is neither of these two, the interest box stays as the constructor made
    // it.
    if (c.CurrentProductCode == billing::kDaily) {
        decideInterest();
    } else if (c.CurrentProductCode == billing::kVesper) {
        ChInterestOnSecurity->setChecked(false);
        ChInterestOnSecurity->setEnabled(false);
    }
}

// Moves To along with From. The interest decision comes last because it reads both dates.
void frmGenerateBill::DtFrom_Change()
{
    if (settingDates_) return;
    const QString product = mdlSotrava::ctx().CurrentProductCode;
    settingDates_ = true;
    DtTo->setDate(billing::PeriodEnd(product, DtFrom->date()));
    settingDates_ = false;
    showPeriod();
    if (product == billing::kDaily) decideInterest();
}

// A weekly billed product keeps the To date the user chose, even one before From, which PlanRun
// later refuses. For the others the choice is overwritten at once from the From date, with the
// flag up so that the correction does not call this handler again.
void frmGenerateBill::DtTo_Change()
{
    if (settingDates_) return;
    const QString product = mdlSotrava::ctx().CurrentProductCode;
    if (!billing::IsWeeklyBilled(product)) {
        // The daily's period always runs one month from its first day.
        settingDates_ = true;
        DtTo->setDate(billing::PeriodEnd(product, DtFrom->date()));
        settingDates_ = false;
    }
    showPeriod();
}

// Call it after both dates are final: params() takes the text written here as the run's period
// text, so a missed call would send an outdated period along.
void frmGenerateBill::showPeriod()
{
    LbFrom->setText(plat::formatDate(DtFrom->date(), QStringLiteral("dddd")));
    LbTo->setText(plat::formatDate(DtTo->date(), QStringLiteral("dddd")));
    TxPeriod->setText(billing::PeriodText(DtFrom->date(), DtTo->date()));
}

// Sets the tick afresh from the period, so a tick the user had cleared comes back when a new From
// date still qualifies. A period that does not qualify leaves the box clear and disabled.
void frmGenerateBill::decideInterest()
{
    ChInterestOnSecurity->setChecked(false);
    const bool offered = billing::InterestOnSecurityPeriod(DtFrom->date(), DtTo->date());
    ChInterestOnSecurity->setChecked(offered);
    ChInterestOnSecurity->setEnabled(offered);
}

// Copies the screen and the current context into one value, so that later edits in the boxes
// cannot alter a plan already made.
billing::GenerationParams frmGenerateBill::params() const
{
    const auto& c = mdlSotrava::ctx();
    billing::GenerationParams p;
    p.unitCode = c.CurrentUnitCode;
    p.productCode = c.CurrentProductCode;
    p.schemeCode = c.CurrentSchemeCode;
    // A user id that is not a number becomes 0.
    p.userId = c.CurrentUserId.trimmed().toInt();
    p.from = DtFrom->date();
    p.to = DtTo->date();
    p.periodText = TxPeriod->text().trimmed();
    p.agentCode = TxAgentCode->text().trimmed();
    // The picked scheme replaces only the outstanding's scheme. The schemeCode above remains that
    // of the context, and an empty box makes the two equal.
    p.outstandingScheme = TxScheme->text().trimmed().isEmpty() ? c.CurrentSchemeCode : TxScheme->text().trimmed();
    p.interestOnSecurity = ChInterestOnSecurity->isChecked();
    p.startedAt = QDateTime::currentDateTime();
    return p;
}

// An empty result means no run. Each refusal shows its message and puts the focus on the control
// to correct, and the checks come before the question so that nobody confirms a bill that is then
// refused.
std::optional<common::BatchPlan> frmGenerateBill::PlanRun()
{
    std::set<Step> ticked;
    for (const auto& [step, b] : boxes_)
        if (b->isChecked()) ticked.insert(step);
    if (ticked.empty()) {
        plat::MsgBox(billing::kSelectOption, plat::Buttons::Ok, plat::Icon::Information);
        common::focusControl(ChBill);
        return std::nullopt;
    }
    if (!TxScheme->text().trimmed().isEmpty() && TxSchemeName->text().trimmed().isEmpty()) {
        // Only a picked scheme has its name beside it.
        plat::MsgBox(kPickScheme, plat::Buttons::Ok, plat::Icon::Information);
        common::focusControl(TxScheme);
        return std::nullopt;
    }
    // Taken once, so the checks below and the plan work on the same values. Its start time is
    // therefore from before the user answers the question.
    const billing::GenerationParams p = params();
    // Equal dates pass, as a period of one day.
    if (p.to < p.from) {
        // A weekly period whose last day was moved before its first.
        plat::MsgBox(billing::kSelectBillingPeriod, plat::Buttons::Ok, plat::Icon::Information);
        common::focusControl(DtTo);
        return std::nullopt;
    }
    // The first period matters only when bills are made for the whole unit and the product has
    // procedures for them; otherwise the database is not asked.
    if (ticked.count(Step::Bill) && p.allAgents() && !billing::ProceduresFor(Step::Bill, p.productCode).isEmpty()) {
        // A unit's first period typed years back is refused before the question, in the
        // words the run would refuse it with (the run checks it again under its key).
        const QString refusal = billing::FirstPeriodRefusal(db(), p);
        if (!refusal.isEmpty()) {
            plat::MsgBox(refusal, plat::Buttons::Ok, plat::Icon::Information);
            common::focusControl(DtFrom);
            return std::nullopt;
        }
    }
    // Answering No does not cancel the run: with the bill and the outstanding both ticked, the
    // planner receives both steps and the refusal, and the outstanding can still go ahead.
    bool billConfirmed = false;
    if (ticked.count(Step::Bill))
        billConfirmed = plat::MsgBox(billing::kConfirmBill, plat::Buttons::YesNo, plat::Icon::Question,
                                     plat::kQuestionTitle) == plat::Answer::Yes;
    common::BatchPlan plan = billing::PlanGeneration(p, ticked, billConfirmed, registry_);
    if (plan.phases.empty()) return std::nullopt;  // only the bill was ticked, and not confirmed
    return plan;
}
