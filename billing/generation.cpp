#include "billing/generation.h"

#include <algorithm>

#include "billing/codes.h"
#include "billing/first_period.h"
#include "common/finalize.h"
#include "platform/text.h"

namespace billing {

// ---- the registry

const PhaseProcedure* PhaseRegistry::find(const QString& name) const
{
    auto it = procedures_.constFind(name);
    return it == procedures_.constEnd() ? nullptr : &it.value();
}

namespace {
PhaseRegistry& programRegistry()
{
    static PhaseRegistry registry = [] {
        PhaseRegistry r;
        RegisterBillingPhases(r);
        return r;
    }();
    return registry;
}
} // namespace

const PhaseRegistry& PhaseRegistry::builtIn() { return programRegistry(); }

void PhaseRegistry::extendBuiltIn(void (*registrar)(PhaseRegistry&)) { registrar(programRegistry()); }

// ---- the steps

const std::vector<StepDef>& Steps()
{
    static const std::vector<StepDef> steps = {
        {Step::Bill, QStringLiteral("ChBill"), QStringLiteral("Generate Bill"), kBillProgressing, kBillDonePrefix},
        {Step::Outstanding, QStringLiteral("ChOs"), QStringLiteral("Generate Outstanding"),
         QStringLiteral("Generating Outstanding"), QStringLiteral("Outstanding from ")},
        {Step::MisPromoter, QStringLiteral("ChMISPromoter"), QStringLiteral("Generate Promoterwise MIS Reports"),
         QStringLiteral("Generating MIS Promoterwise"), QStringLiteral("Promoterwise MIS Reports from ")},
        {Step::MisInspector, QStringLiteral("ChMISInsp"), QStringLiteral("Generate Inspectorwise MIS Reports"),
         QStringLiteral("Generating MIS Inspectorwise"), QStringLiteral("Inspectorwise MIS Reports from ")},
        {Step::MisRoute, QStringLiteral("ChMISRoute"), QStringLiteral("GenerateRoutewise MIS Reports"),
         QStringLiteral("Generating MIS Routewise"), QStringLiteral("Routewise MIS Reports from ")},
        {Step::MisBureau, QStringLiteral("ChMISBureau"), QStringLiteral("Generate Bureauwise MIS Reports"),
         QStringLiteral("Generating MIS Bureauwise"), QStringLiteral("Bureauwise Reports from ")},
        {Step::MisUnit, QStringLiteral("ChMISUnit"), QStringLiteral("Generate Unitwise MIS Reports"),
         QStringLiteral("Generating MIS Unitwise"), QStringLiteral("Unitwise Reports from ")},
        {Step::SalesDayBook, QStringLiteral("ChSalesDayBook"), QStringLiteral("Sales Day Book"),
         QStringLiteral("Generating Sales Day Book"), QStringLiteral("Sales Day Book from ")},
        {Step::WeeklySalesDayBook, QStringLiteral("ChWeeklySalesDayBook"), QStringLiteral("Weekly Sales Day Book"),
         QStringLiteral("Generating Weekly Sales Day Book"), QStringLiteral("Weekly Sales Day Book from ")},
        {Step::TrialBalance, QStringLiteral("ChTrialBalance"), QStringLiteral("Trial Balance"),
         QStringLiteral("Generating Trial Balance"), QStringLiteral("Trial Balance from ")},
        {Step::Control, QStringLiteral("ChControl"), QStringLiteral("Control Account"),
         QStringLiteral("Generating Daily Control"), QStringLiteral("Control Account from ")},
        {Step::BankDebts, QStringLiteral("ChBankDebts"), QStringLiteral("Bank Debts"),
         QStringLiteral("Generating Bank Debts"), QStringLiteral("Book Debts from ")},
        {Step::Target, QStringLiteral("ChTarget"), QStringLiteral("Collection Target"),
         QStringLiteral("Generating Target"), QStringLiteral("Target from ")},
    };
    return steps;
}

const StepDef& StepOf(Step step)
{
    for (const StepDef& d : Steps())
        if (d.step == step) return d;
    throw std::logic_error("unknown generation step");
}

QStringList ProceduresFor(Step step, const QString& product)
{
    // The bill, the outstanding and the analysis tables belong to the three billed
    // products; the books read from the daily's bills are the daily's alone.
    const bool daily = product == kDaily, vesper = product == kVesper, vdly = product == kSecondDaily;
    if (IsDailysBook(step) && !daily) return {};
    auto per = [&](const QString& d, const QString& v, const QString& vd) -> QStringList {
        const QString name = daily ? d : vesper ? v : vdly ? vd : QString();
        return name.isEmpty() ? QStringList() : QStringList{name};
    };
    switch (step) {
    case Step::Bill: return per(proc::GenerateDailyBills, proc::GenerateVesperBills, proc::GenerateVdlyBills);
    case Step::Outstanding:
        return per(proc::GenerateDailyOutstanding, proc::GenerateVesperOutstanding, proc::GenerateVdlyOutstanding);
    case Step::MisPromoter: return per({}, proc::GenerateVesperPromoterAnalysis, proc::GenerateVdlyPromoterAnalysis);
    case Step::MisInspector:
        return per({}, proc::GenerateVesperInspectorAnalysis, proc::GenerateVdlyInspectorAnalysis);
    case Step::MisRoute: return per({}, proc::GenerateVesperRouteAnalysis, proc::GenerateVdlyRouteAnalysis);
    case Step::MisBureau: return per({}, proc::GenerateVesperBureauAnalysis, proc::GenerateVdlyBureauAnalysis);
    case Step::MisUnit: return per({}, proc::GenerateVesperUnitAnalysis, proc::GenerateVdlyUnitAnalysis);
    case Step::SalesDayBook: return {proc::GenerateSalesDayBook};
    case Step::WeeklySalesDayBook: return {proc::GenerateWeeklySalesDayBook};
    case Step::TrialBalance: return {proc::GenerateTrialBalance};
    case Step::Control: return {proc::GenerateControlAccount, proc::GenerateControlAccountUnflagged};
    case Step::BankDebts: return {proc::GenerateBookDebts};
    case Step::Target: return {proc::ComputeCollectionTarget};
    }
    return {};
}

bool IsDailysBook(Step step)
{
    switch (step) {
    case Step::SalesDayBook:
    case Step::WeeklySalesDayBook:
    case Step::TrialBalance:
    case Step::Control:
    case Step::BankDebts:
    case Step::Target: return true;
    default: return false;
    }
}

QString NotAvailableText(const StepDef& step) { return step.caption + QStringLiteral(" is not available yet."); }

QString DailysBookStatusText(const StepDef& step)
{
    return step.caption + QStringLiteral(": a book of the daily's billing months, not generated for this product.");
}

QString DailysBooksNote(const QStringList& captions)
{
    return QStringLiteral("Books of the daily's billing months, not generated for this product: ") +
           captions.join(QStringLiteral(", ")) + u'.';
}

QString CompletionText(const QString& prefix, const GenerationParams& p)
{
    return prefix + plat::shortDate(p.from) + QStringLiteral(" To ") + plat::shortDate(p.to) +
           QStringLiteral(" Completed Successfully.   ");
}

// ---- the driver's own rows

namespace {
using mdlSotrava::CloseDay;
using mdlSotrava::DayClosing;
using mdlSotrava::kBilledPeriod;
using mdlSotrava::kClosedAmendments;
using mdlSotrava::kClosedJournals;
using mdlSotrava::kClosedReceipts;

const QStringList kClosedEntries = {kClosedReceipts, kClosedAmendments, kClosedJournals};
const QString& kBillEntry = kBilledPeriod;

// The closing row of one entry type at the period's last day, stamped with the run's
// start (the period's last day, not the day of the run, is its created_date).
DayClosing periodClosing(const GenerationParams& p, const QString& entryType, const QString& period)
{
    return DayClosing{{p.unitCode, p.productCode}, entryType, p.to, period, QString::number(p.userId), p.startedAt.time()};
}

// The day a run starts on: its clock, or today for a run without one.
QDate runDay(const GenerationParams& p) { return p.startedAt.isValid() ? p.startedAt.date() : QDate::currentDate(); }

// Whether a billed period of the unit and product overlaps this one: it ends on or after
// this one's first day and starts on or before its last (a period text that does not
// read as two days counts from its last day).
bool overlapsBilledPeriod(const plat::Db& db, const GenerationParams& p)
{
    const plat::Rows rows = db.query(QStringLiteral("SELECT entry_date, entry_period FROM circ_finalize "
                                                    "WHERE unit_code = ? AND product_code = ? AND entry_type = ? "
                                                    "AND entry_date >= ?"),
                                     {p.unitCode, p.productCode, kBillEntry, plat::dbDate(p.from)});
    for (const plat::Row& r : rows) {
        const QDate end = r.date(0);
        QDate start = plat::parseShortDate(r.text(1).section(QStringLiteral(" To "), 0, 0).trimmed());
        if (!start.isValid() || start > end) start = end;
        if (start <= p.to) return true;
    }
    return false;
}
} // namespace

QString FirstPeriodRefusal(const plat::Db& db, const GenerationParams& p)
{
    if (LastBilledDay(db, p.unitCode, p.productCode).isValid()) return {};
    const BillingPeriod next = NextBillingPeriod(db, p.unitCode, p.productCode, runDay(p));
    if (p.from > next.from) return FirstPeriodTooLateText(next.from);
    // A mistyped year would bill every month since and bind the unit to them: the first
    // period starts at most a year back, and not before the first month with entries.
    const QDate yearBack = next.from.addMonths(-kFirstPeriodMonthsBack);
    const QDate byEntries = EarliestFirstPeriod(db, p.unitCode, p.productCode, next.from);
    if (byEntries.isValid() && byEntries > yearBack)
        return p.from < byEntries ? FirstPeriodTooEarlyText(byEntries) : QString();
    return p.from < yearBack ? FirstPeriodTooFarBackText(yearBack) : QString();
}

bool PeriodBilled(const plat::Db& db, const GenerationParams& p)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE unit_code = ? AND product_code = ? "
                                    "AND entry_type = ? AND entry_period = ?"),
                     {p.unitCode, p.productCode, kBillEntry, p.periodText.trimmed()})
               .toInt() > 0;
}

void CheckBillPeriod(const plat::Db& db, const GenerationParams& p)
{
    if (p.allAgents()) {
        if (overlapsBilledPeriod(db, p)) throw common::BatchRefusal(kBillGeneratedAlready);
        // Period after period: a period that does not follow the last billed one would
        // close the entries of days nobody bills.
        if (LastBilledDay(db, p.unitCode, p.productCode).isValid()) {
            const BillingPeriod next = NextBillingPeriod(db, p.unitCode, p.productCode, runDay(p));
            if (p.from != next.from) throw common::BatchRefusal(NotNextPeriodText(next.from));
        } else if (const QString first = FirstPeriodRefusal(db, p); !first.isEmpty()) {
            throw common::BatchRefusal(first);
        }
        const QString end = PeriodEndRefusal(p.productCode, p.from, p.to);
        if (!end.isEmpty()) throw common::BatchRefusal(end);
    } else if (!PeriodBilled(db, p)) {
        // A bill of one agent in the period would make the period's run over all agents
        // refuse itself.
        throw common::BatchRefusal(kBillAllAgentsFirst);
    }
}

void CloseEntries(const plat::Db& db, const GenerationParams& p)
{
    // A day closed already (by a finalisation, here or on another workstation) is
    // all this wants.
    for (const QString& type : kClosedEntries) CloseDay(db, periodClosing(p, type, QString()));
}

void RecordBilledPeriod(const plat::Db& db, const GenerationParams& p)
{
    if (!CloseDay(db, periodClosing(p, kBillEntry, p.periodText.trimmed())))
        throw common::BatchRefusal(kBillGeneratedAlready);
}

QString NotNextPeriodText(const QDate& next)
{
    return QStringLiteral("Bills are generated period after period: the next period of this unit and product starts "
                          "on %1.   ")
        .arg(plat::shortDate(next));
}

QString FirstPeriodTooLateText(const QDate& latest)
{
    return QStringLiteral("The first bills of this unit and product can start on %1 at the latest.   ")
        .arg(plat::shortDate(latest));
}

QString FirstPeriodTooEarlyText(const QDate& earliest)
{
    return QStringLiteral("The first bills of this unit and product can start on %1 at the earliest: no entry of "
                          "theirs is dated before that month.   ")
        .arg(plat::shortDate(earliest));
}

QString FirstPeriodTooFarBackText(const QDate& earliest)
{
    return QStringLiteral("The first bills of this unit and product can start on %1 at the earliest: no more than "
                          "twelve months before the period Generate Bill proposes.   ")
        .arg(plat::shortDate(earliest));
}

QString PeriodEndRefusal(const QString& productCode, const QDate& from, const QDate& to)
{
    // The daily's last day follows its first on the screen; a weekly one is moved by hand.
    if (!IsWeeklyBilled(productCode)) return {};
    if (to >= from && to <= from.addDays(kLongestWeeklyPeriod - 1)) return {};
    return QStringLiteral("The last day of a weekly period must lie within %1 days of its first day.   ")
        .arg(kLongestWeeklyPeriod);
}

QString SerialKey(const GenerationParams& p)
{
    return QStringLiteral("generation/") + p.unitCode.trimmed().toUpper() + u'/' + p.productCode.trimmed().toUpper();
}

// ---- the plan

namespace {
// The bill step: the driver's rows, then the product's bill run, in one transaction,
// which the step's serial key keeps from every other generation of the unit and
// product (its checks, CheckBillPeriod, run under the key before the transaction).
struct BillStep {
    PhaseProcedure billRun;
    void operator()(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const
    {
        // The closings read nothing and come first: the transaction's first read,
        // which fixes what it sees, comes after them. A receipt, amendment or journal
        // being saved in a day of the period then either commits first, and the bill
        // reads it, or it waits for the closing and is refused in a closed day.
        if (p.allAgents()) {
            CloseEntries(db, p);
            RecordBilledPeriod(db, p);
        }
        billRun(db, p, progress);
    }
};

// A book of the daily ticked under another product (its status line is the phase's
// start text): a full bar, there being nothing left to do, and, for the last of them,
// the note that names them all.
struct DailysBookOnly {
    QString note;
    void operator()(const plat::Db&, const GenerationParams&, common::BatchProgress& progress) const
    {
        progress.start(1);
        progress.step();
        if (!note.isEmpty()) progress.note(note);
    }
};

// A step that only tells that its procedure is not built yet.
struct NotAvailable {
    QString text;
    void operator()(const plat::Db&, const GenerationParams&, common::BatchProgress& progress) const
    {
        progress.status(text);
        progress.note(text);
    }
};

common::BatchPhase phase(const StepDef& step, const GenerationParams& p, PhaseProcedure work)
{
    common::BatchPhase ph;
    ph.name = step.caption;
    ph.writes = common::Writes::OwnTransaction;
    ph.serialKey = SerialKey(p);
    ph.serialBusyText = kGenerationRunning;
    // The bill run and the outstanding start their bars themselves.
    ph.resetProgress = step.step != Step::Bill && step.step != Step::Outstanding;
    ph.startText = step.startText;
    // The caption names the step the status line names, until the procedure sets its own.
    ph.work = [work = std::move(work), p, caption = step.startText](const plat::Db& db,
                                                                    common::BatchProgress& progress) {
        if (!caption.isEmpty()) progress.caption(caption);
        if (work) work(db, p, progress);
    };
    return ph;
}
} // namespace

common::BatchPlan PlanGeneration(const GenerationParams& p, const std::set<Step>& ticked, bool billConfirmed,
                                 const PhaseRegistry& registry)
{
    common::BatchPlan plan;
    // The books of the daily ticked under another product, and the last of them.
    QStringList dailysCaptions;
    std::optional<std::pair<size_t, StepDef>> lastDailysBook;
    for (const StepDef& step : Steps()) {
        if (!ticked.count(step.step)) continue;
        if (step.step == Step::Bill && !billConfirmed) continue;
        const QStringList names = ProceduresFor(step.step, p.productCode);
        std::vector<const PhaseProcedure*> works;
        for (const QString& name : names) works.push_back(registry.find(name));
        const bool built =
            std::all_of(works.begin(), works.end(), [](const PhaseProcedure* w) { return w != nullptr; });

        if (!built) {
            plan.phases.push_back(phase(step, p, NotAvailable{NotAvailableText(step)}));
            continue;
        }
        if (names.isEmpty() && IsDailysBook(step.step)) {
            // Under another product: said on the status line, named at the end, and
            // nothing read or written (its completion line would claim a book it is not).
            StepDef only = step;
            only.startText = DailysBookStatusText(step);
            dailysCaptions << step.caption;
            lastDailysBook = {plan.phases.size(), only};
            plan.phases.push_back(phase(only, p, DailysBookOnly{}));
            continue;
        }
        if (names.isEmpty()) {
            // No procedure for this product: both status lines all the same.
            plan.phases.push_back(phase(step, p, {}));
        } else {
            for (const PhaseProcedure* w : works) {
                plan.phases.push_back(phase(step, p, step.step == Step::Bill ? PhaseProcedure(BillStep{*w}) : *w));
                plan.phases.back().notePrefix = step.caption + QStringLiteral(": ");
                if (step.step == Step::Bill)
                    plan.phases.back().check = [p](const plat::Db& db) { CheckBillPeriod(db, p); };
            }
        }
        plan.phases.back().doneText = CompletionText(step.donePrefix, p);
        // The bills, made although later steps found nothing: told at the end with them.
        if (step.step == Step::Bill) plan.phases.back().doneTextAtEnd = true;
    }
    // The last of the daily's books names them all at the end, in one line.
    if (lastDailysBook) {
        const auto& [at, only] = *lastDailysBook;
        plan.phases[at] = phase(only, p, DailysBookOnly{DailysBooksNote(dailysCaptions)});
    }
    return plan;
}

} // namespace billing
