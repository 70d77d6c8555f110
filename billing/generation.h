#pragma once
// The period-end generation of a unit and product: the Generate Bill driver as a batch
// run (common/batch_run.h), without any window.
//
// A generation runs the ticked STEPS of one billing period in one fixed order:
//     bill; outstanding; promoter-, inspector-, route-, bureau- and unit-wise analysis
//     tables; sales day book; weekly sales day book; trial balance; control account;
//     book debts; collection target.
// Each step runs, for the current product, the PROCEDURES the table in Steps() names
// (none for some products: the step then only shows its two status lines), each a
// phase of the batch run with the step's status lines around it. The books of the
// daily (its sales day books, trial balance, control account, book debts and collection
// target) are books of the daily's billing months, read from its bills: under another
// product they run nothing, and the run says so, naming them, instead of reading the
// daily's bills of the week into that product's books or over the daily's own.
// At each step's start the screen's caption names the step as the status line does,
// until its procedure sets the step's own caption; a note a procedure makes is told
// at the end after its step's name, and when a run that billed has notes to tell, the
// bill's completion line closes them.
//
// The procedures are plain computations registered by name in a PhaseRegistry:
//
//     registry.add(proc::GenerateDailyOutstanding, DailyOutstanding{});
//
// where the work is any object (or function) with
//
//     void run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress);
//
// What a procedure may rely on, and must do:
//   - it reads the period, the agent, the scheme and the login context from `p`, taken
//     once when the run starts (never from the screen or the login context);
//   - it runs inside a transaction of its own that the driver holds: its delete and its
//     inserts, the number series it takes (TakeNextNumber/NumberDraw lock the series
//     row first) and what the driver writes with it all commit together when it
//     returns, or none of it: it opens no transaction, shows no message box and asks
//     no question;
//   - it refuses with common::BatchRefusal (kNoRecordsFound, kBillGeneratedAlready, its
//     own message): nothing of it is kept and the steps after it do not run; a database
//     error propagates and does the same; something to tell without stopping goes to
//     progress.note();
//   - progress: start(items) and step() per agent, bill or step (the bar and " %"),
//     status() and caption() for the texts its Part gives;
//   - a bill run writes the bills only: the driver refuses what must be refused for
//     the period before the transaction begins (the step's check), then closes the
//     receipts, amendments and journals of a run over all agents and records the
//     billed period ("BILL" row) in the bill's transaction, before the bill run.
//
// Two workstations. Every step of a generation holds the unit's and product's serial
// key (common/batch_run.h) for its transaction: generations of one unit and product run
// one at a time, and a second one waits a little, then is refused while the first goes
// on (kGenerationRunning). The bill step checks the period under the key, where no
// other run of the unit and product can change what it checks, and its transaction
// closes the days before it reads anything, so an entry saved in one of them at the
// same moment is on the bill or refused.
// A step whose procedure is not registered (not built yet) runs nothing and says so.
//
// The run stops at the first step that fails or is refused; its message is shown at the
// end, and no "Completed Successfully" follows a step that did not run to its end.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "billing/agent_values.h"
#include "billing/period.h"
#include "common/batch_run.h"

namespace billing {

/// What a generation runs for: the period and the boxes of the Generate Bill screen,
/// with the login context, read once when the run starts.
struct GenerationParams {
    QString unitCode;
    QString productCode;
    QString schemeCode;  ///< the login context's scheme combination
    int userId = 0;
    QDate from;          ///< the period's first day
    QDate to;            ///< its last day
    QString periodText;  ///< "dd-MMM-yyyy To dd-MMM-yyyy"
    QString agentCode;   ///< "" : every agent of the unit; else that one agent (trimmed)
    QString outstandingScheme;  ///< the scheme of the outstanding: the scheme box, or the login scheme
    bool interestOnSecurity = false;  ///< "Calculate Interest On Security", as ticked at the start
    QDateTime startedAt;              ///< the run's clock (times written with its rows)

    bool allAgents() const { return agentCode.isEmpty(); }
    /// The unit, product and scheme for the balance procedures.
    Scope scope() const { return {unitCode, productCode, schemeCode}; }
};

/// The procedures of the steps, by the names the registry knows them by.
namespace proc {
inline const QString GenerateDailyBills = QStringLiteral("GenerateDailyBills");
inline const QString GenerateVesperBills = QStringLiteral("GenerateVesperBills");
inline const QString GenerateVdlyBills = QStringLiteral("GenerateVdlyBills");
inline const QString GenerateDailyOutstanding = QStringLiteral("GenerateDailyOutstanding");
inline const QString GenerateVesperOutstanding = QStringLiteral("GenerateVesperOutstanding");
inline const QString GenerateVdlyOutstanding = QStringLiteral("GenerateVdlyOutstanding");
inline const QString GenerateVesperPromoterAnalysis = QStringLiteral("GenerateVesperPromoterAnalysis");
inline const QString GenerateVesperInspectorAnalysis = QStringLiteral("GenerateVesperInspectorAnalysis");
inline const QString GenerateVesperRouteAnalysis = QStringLiteral("GenerateVesperRouteAnalysis");
inline const QString GenerateVesperBureauAnalysis = QStringLiteral("GenerateVesperBureauAnalysis");
inline const QString GenerateVesperUnitAnalysis = QStringLiteral("GenerateVesperUnitAnalysis");
inline const QString GenerateVdlyPromoterAnalysis = QStringLiteral("GenerateVdlyPromoterAnalysis");
inline const QString GenerateVdlyInspectorAnalysis = QStringLiteral("GenerateVdlyInspectorAnalysis");
inline const QString GenerateVdlyRouteAnalysis = QStringLiteral("GenerateVdlyRouteAnalysis");
inline const QString GenerateVdlyBureauAnalysis = QStringLiteral("GenerateVdlyBureauAnalysis");
inline const QString GenerateVdlyUnitAnalysis = QStringLiteral("GenerateVdlyUnitAnalysis");
inline const QString GenerateSalesDayBook = QStringLiteral("GenerateSalesDayBook");
inline const QString GenerateWeeklySalesDayBook = QStringLiteral("GenerateWeeklySalesDayBook");
inline const QString GenerateTrialBalance = QStringLiteral("GenerateTrialBalance");
inline const QString GenerateControlAccount = QStringLiteral("GenerateControlAccount");
inline const QString GenerateControlAccountUnflagged = QStringLiteral("GenerateControlAccountUnflagged");
inline const QString GenerateBookDebts = QStringLiteral("GenerateBookDebts");
inline const QString ComputeCollectionTarget = QStringLiteral("ComputeCollectionTarget");
} // namespace proc

/// A procedure's work.
using PhaseProcedure = std::function<void(const plat::Db&, const GenerationParams&, common::BatchProgress&)>;

/// The procedures that are built, by name.
class PhaseRegistry {
public:
    /// Registers a work object (anything with run(db, params, progress)) or a function.
    template <class Work>
    void add(const QString& name, Work work)
    {
        if constexpr (std::is_invocable_v<Work&, const plat::Db&, const GenerationParams&, common::BatchProgress&>)
            procedures_.insert(name, PhaseProcedure(std::move(work)));
        else
            procedures_.insert(name, [w = std::move(work)](const plat::Db& db, const GenerationParams& p,
                                                          common::BatchProgress& progress) mutable {
                w.run(db, p, progress);
            });
    }
    /// The procedure of that name; null when it is not built.
    const PhaseProcedure* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }

    /// The registry of the program: every procedure of billing/ (RegisterBillingPhases)
    /// and those the libraries above it add (extendBuiltIn).
    static const PhaseRegistry& builtIn();
    /// Adds the procedures a library above billing/ builds (the period-end books) to
    /// the program's registry; start-up calls it before any generation runs.
    static void extendBuiltIn(void (*registrar)(PhaseRegistry&));

private:
    QHash<QString, PhaseProcedure> procedures_;
};

/// Adds every built procedure of billing/ to `registry` (billing/phase_list.cpp: one
/// line per procedure).
void RegisterBillingPhases(PhaseRegistry& registry);

/// The steps, in the order of a run.
enum class Step {
    Bill,
    Outstanding,
    MisPromoter,
    MisInspector,
    MisRoute,
    MisBureau,
    MisUnit,
    SalesDayBook,
    WeeklySalesDayBook,
    TrialBalance,
    Control,
    BankDebts,
    Target,
};

/// A step as the screen and the run show it.
struct StepDef {
    Step step;
    QString box;         ///< its check box ("ChOs")
    QString caption;     ///< the check box's caption ("Generate Outstanding")
    QString startText;   ///< the status line as it starts
    QString donePrefix;  ///< its completion line, before the period ("Outstanding from ")
};

/// The thirteen steps in the order of a run.
const std::vector<StepDef>& Steps();
const StepDef& StepOf(Step step);

/// The procedures a step runs for a product, in order (none: the step shows its status
/// lines only, or, for a book of the daily, says it is the daily's).
QStringList ProceduresFor(Step step, const QString& productCode);
/// True for the steps that build the daily's books (sales day books, trial balance,
/// control account, book debts, collection target): run for the daily only.
bool IsDailysBook(Step step);

/// The run's messages and texts.
inline const QString kConfirmBill = QStringLiteral("Are you sure you want to Generate the bill.?");
inline const QString kSelectOption = QStringLiteral("Please Select any of the options.   ");
inline const QString kBillProgressing = QStringLiteral("Bill Generation Progressing..........");
inline const QString kBillDonePrefix = QStringLiteral("Bill Generation from ");
inline const QString kBillGeneratedAlready = QStringLiteral("Bill Generated already for this period.   ");
inline const QString kNoRecordsFound = QStringLiteral("No Records Found.   ");
inline const QString kSelectBillingPeriod = QStringLiteral("Please Select the billing period.   ");
/// A generation of the unit and product already running on another workstation.
inline const QString kGenerationRunning =
    QStringLiteral("The bills of this unit and product are being generated on another workstation. "
                   "Please try again when that run has finished.   ");
/// The longest weekly period, in days (its last day may be moved, up to here).
constexpr int kLongestWeeklyPeriod = 14;
/// A run over all agents whose period is not the one after the last billed.
QString NotNextPeriodText(const QDate& next);
/// The first run of a unit and product starting later than the screen proposes.
QString FirstPeriodTooLateText(const QDate& latest);
/// Why a run over all agents of a unit and product never billed cannot start on its
/// From ("" when it can, or when the unit and product were billed before): later than
/// the period proposed (FirstPeriodTooLateText), or earlier than the first month with
/// entries or than kFirstPeriodMonthsBack months before the period proposed, whichever
/// of the two is later (billing/first_period.h). "Today" is the run's start.
QString FirstPeriodRefusal(const plat::Db& db, const GenerationParams& p);
/// Why a period's last day is refused ("" when it stands): a weekly period's last day,
/// which the user may move, lies from its first day to kLongestWeeklyPeriod days on (the
/// daily's follows its first day on the screen).
QString PeriodEndRefusal(const QString& productCode, const QDate& from, const QDate& to);
/// The serial key of the generations of a unit and product.
QString SerialKey(const GenerationParams& p);
/// A bill for one agent in a period not yet billed for all agents.
inline const QString kBillAllAgentsFirst =
    QStringLiteral("The bills of this period are not generated yet. Generate them for all agents first.   ");
/// "<caption> is not available yet." for a step whose procedure is not built.
QString NotAvailableText(const StepDef& step);
/// The status line of a book of the daily ticked under another product.
QString DailysBookStatusText(const StepDef& step);
/// The note of the books of the daily ticked under another product, naming them.
QString DailysBooksNote(const QStringList& captions);
/// A step's completion line: its prefix, the period's days and " Completed Successfully.   ".
QString CompletionText(const QString& prefix, const GenerationParams& p);

/// The plan of a generation: the ticked steps in their order, each running the
/// product's procedures from `registry`. `billConfirmed` is the answer to kConfirmBill
/// (a bill step not confirmed is left out, the other steps still run).
common::BatchPlan PlanGeneration(const GenerationParams& p, const std::set<Step>& ticked, bool billConfirmed,
                                 const PhaseRegistry& registry = PhaseRegistry::builtIn());

// The driver's own writes, which the bill step makes in the bill's transaction.

/// True when the unit and product have a billed period with this text.
bool PeriodBilled(const plat::Db& db, const GenerationParams& p);
/// The refusals of a bill, under the generation's serial key before the bill's
/// transaction begins: over all agents, a billed period
/// that overlaps this one (kBillGeneratedAlready), a period that does not start the day
/// after the last billed one (the first: FirstPeriodRefusal()), a weekly last day moved
/// too far; for one agent, a period not yet
/// billed for all agents (kBillAllAgentsFirst). Throws common::BatchRefusal.
void CheckBillPeriod(const plat::Db& db, const GenerationParams& p);
/// Closes the unit's receipts, amendments and journals of the product at the period's
/// last day ("RCPT", "AMEND", "JOUR" rows; one already there is left alone).
void CloseEntries(const plat::Db& db, const GenerationParams& p);
/// Records the billed period: the "BILL" row with the period's text. A second run of the
/// same period (another workstation's, finished first) is refused by the row's key with
/// kBillGeneratedAlready.
void RecordBilledPeriod(const plat::Db& db, const GenerationParams& p);

} // namespace billing
