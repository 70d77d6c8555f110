// The Generate Bill driver without a window: the billing period, the closing and
// billed-period rows, the refusals of a bill, the order of the steps with their status
// lines, and what stops a run.
#include <gtest/gtest.h>

#include <algorithm>

#include "billing/generation.h"
#include "billing/period.h"
#include "tests/billing_driver/probe_runs.h"

using namespace billing;
using namespace billtest;
using common::PhaseState;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// Each test starts with three daily agents in unit U1 and calls run() one or more times. What a
// run leaves behind is read from progress and statuses, which cover the last run alone, and from
// log, which goes on growing until a test clears it.
class GenerationTest : public testenv::DbTest {
protected:
    // The base class goes first because the agents are rows in the test database. A test that
    // calls emptyAllTables() later loses these agents and has to insert its own again.
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        dailyAgents(U1, {QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03")});
    }
    /// A registry with the probe bill run for the daily and recorders for every other
    /// procedure, but the weekly bill runs (not built here).
    PhaseRegistry registry(const ProbeBillRun& bill = {}, const QString& failing = {}) const
    {
        // Each Recorder gets a copy of the shared pointer, so the recorders of different
        // registries write into the same log. With the default failing text no name matches and no
        // recorder fails.
        PhaseRegistry r;
        r.add(proc::GenerateDailyBills, bill);
        // The daily bill run is in this list although it is registered just above: without it the
        // loop would add a recorder under the same name as the probe. The other two stay
        // unregistered, which is how the tests reach "not available yet".
        const QStringList notBuilt = {proc::GenerateDailyBills, proc::GenerateVesperBills, proc::GenerateVdlyBills};
        // The procedures of a step depend on the product, so the names are collected over all
        // three products. One registry then serves a daily, a Vesper or a VDLY run.
        for (const StepDef& s : Steps())
            for (const QString& product : {QStringLiteral("DLY"), QStringLiteral("VSP"), QStringLiteral("VDLY")})
                for (const QString& name : ProceduresFor(s.step, product))
                    if (!notBuilt.contains(name)) r.add(name, Recorder{log, name, name == failing});
        return r;
    }
    // Plans and runs in one go, against the tables as they stand, so a second call in the same
    // test sees the bills and closing rows of the first.
    common::BatchOutcome run(const GenerationParams& p, const std::set<Step>& ticked, const PhaseRegistry& r,
                             bool confirmed = true)
    {
        // A new object drops the caption, total and status text of the run before. The callback is
        // a member of it and has to be set again after this assignment.
        progress = common::BatchProgress();
        statuses.clear();
        // Status changes alone are collected; changes of the bar or the caption would otherwise
        // repeat the current status text in the list.
        progress.onChange = [this](common::BatchProgress::Change what) {
            if (what == common::BatchProgress::Change::Status) statuses << progress.statusText();
        };
        return common::RunBatch(db(), PlanGeneration(p, ticked, confirmed, r), progress);
    }
    int count(const QString& sql, const QVariantList& binds = {}) const { return db().scalar(sql, binds).toInt(); }
    int bills() const { return count(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill")); }
    // One text per row, the fields joined by bars, so that a whole table compares with a list of
    // literals. Units and products are not filtered: a row written for the wrong one shows up as
    // an extra entry.
    QStringList finalizeRows() const
    {
        QStringList out;
        // Sorting by date and then type makes the order independent of the order of insertion. A
        // null period becomes an empty field, seen as two bars side by side.
        for (const plat::Row& r : db().query(QStringLiteral(
                 "SELECT entry_type, entry_date, COALESCE(entry_period, ''), created_by, created_date, created_time "
                 "FROM circ_finalize ORDER BY entry_date, entry_type")))
            out << QStringList{r.text(0), plat::dbDate(r.date(1)), r.text(2), r.text(3), plat::dbDate(r.date(4)),
                               r.value(5).toString()}
                       .join(u'|');
        return out;
    }

    // Shared with the recorders inside the registries. Tests empty it with log->clear(); pointing
    // it at a new list would leave existing recorders writing to the old one.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    common::BatchProgress progress;
    QStringList statuses;
};

// A set sorts its members itself, so the order written here has no influence on the order in which
// the steps run.
const std::set<Step> kAllSteps = {Step::Bill,         Step::Outstanding,        Step::MisPromoter,  Step::MisInspector,
                                  Step::MisRoute,     Step::MisBureau,          Step::MisUnit,      Step::SalesDayBook,
                                  Step::WeeklySalesDayBook, Step::TrialBalance, Step::Control,      Step::BankDebts,
                                  Step::Target};

} // namespace

// Needs no database: the functions are given their dates. The daily and WKLY get a month, VSP and
// VDLY seven days with both ends counted, so 5 January ends on 11 January.
TEST(BillingPeriodTest, APeriodRunsAMonthForTheDailyAndAWeekForTheWeeklyProducts)
{
    struct Case {
        const char* product;
        QDate from, to;
    };
    // The starts on the 31st pin the short month: a month after 31 January 2026 is cut to 28
    // February, and the day before that is the 27th. In the leap year 2028 the same steps give 29
    // and then 28 February. The VDLY row crosses the year's end.
    const Case cases[] = {
        {"DLY", d(2026, 1, 1), d(2026, 1, 31)},   {"DLY", d(2026, 2, 1), d(2026, 2, 28)},
        {"DLY", d(2028, 2, 1), d(2028, 2, 29)},   {"DLY", d(2026, 1, 31), d(2026, 2, 27)},
        {"DLY", d(2028, 1, 31), d(2028, 2, 28)},  {"DLY", d(2026, 3, 15), d(2026, 4, 14)},
        {"DLY", d(2026, 12, 1), d(2026, 12, 31)}, {"WKLY", d(2026, 5, 1), d(2026, 5, 31)},
        {"VSP", d(2026, 1, 5), d(2026, 1, 11)},   {"VDLY", d(2026, 12, 29), d(2027, 1, 4)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeriodEnd(QString::fromLatin1(c.product), c.from), c.to)
            << c.product << " " << qPrintable(c.from.toString());

    // The free function and the period's own text() must give the same form, since the bill rows
    // and status lines below are compared with it letter by letter.
    EXPECT_EQ(PeriodText(d(2026, 1, 5), d(2026, 1, 11)), QStringLiteral("05-Jan-2026 To 11-Jan-2026"));
    EXPECT_EQ(BillingPeriod({d(2026, 12, 1), d(2026, 12, 31)}).text(), QStringLiteral("01-Dec-2026 To 31-Dec-2026"));

    // Interest on security: a period wholly in June or wholly in December.
    EXPECT_TRUE(InterestOnSecurityPeriod(d(2026, 6, 1), d(2026, 6, 30)));
    EXPECT_TRUE(InterestOnSecurityPeriod(d(2026, 12, 1), d(2026, 12, 31)));
    // Starting in June is not enough when the end falls in July.
    EXPECT_FALSE(InterestOnSecurityPeriod(d(2026, 6, 15), d(2026, 7, 14)));
    // The end lies in December here, but the start is still in November.
    EXPECT_FALSE(InterestOnSecurityPeriod(d(2026, 11, 30), d(2026, 12, 29)));
    EXPECT_FALSE(InterestOnSecurityPeriod(d(2026, 5, 1), d(2026, 5, 31)));
}

// The period is worked out from the BILL rows of circ_finalize for the unit and product, and from
// today's date when there are none.
TEST_F(GenerationTest, TheNextPeriodFollowsTheLastBilledOneAndTheDailysFirstStartsOnAFirst)
{
    struct Case {
        const char* product;
        QDate today;
        QDate lastBilled;  // invalid: none yet
        QDate from, to;
    };
    // On 15 March tomorrow is the 16th, so the daily starts on 1 March, before today. On 31 March
    // tomorrow is already 1 April, and the whole of April is the period.
    const Case cases[] = {
        // First generation: a weekly product from tomorrow; the daily from the first of
        // the month tomorrow falls in.
        {"VSP", d(2026, 3, 15), {}, d(2026, 3, 16), d(2026, 3, 22)},
        {"VDLY", d(2026, 3, 31), {}, d(2026, 4, 1), d(2026, 4, 7)},
        {"DLY", d(2026, 3, 15), {}, d(2026, 3, 1), d(2026, 3, 31)},
        {"DLY", d(2026, 3, 31), {}, d(2026, 4, 1), d(2026, 4, 30)},
        {"DLY", d(2027, 12, 31), {}, d(2028, 1, 1), d(2028, 1, 31)},
        // After a billed period: the day after it, whatever today is.
        {"DLY", d(2026, 3, 15), d(2026, 1, 31), d(2026, 2, 1), d(2026, 2, 28)},
        {"VSP", d(2026, 3, 15), d(2026, 1, 11), d(2026, 1, 12), d(2026, 1, 18)},
        {"VDLY", d(2026, 3, 15), d(2025, 12, 31), d(2026, 1, 1), d(2026, 1, 7)},
    };
    for (const Case& c : cases) {
        // Each case needs a table without the rows of the case before. The agents go as well, and
        // the period has to come out without them.
        testenv::emptyAllTables();
        const QString product = QString::fromLatin1(c.product);
        // Rows that must not count: other entry types, another product, another unit.
        put(QStringLiteral("circ_finalize"), {{"unit_code", U1}, {"product_code", product},
                                              {"entry_type", QStringLiteral("RCPT")}, {"entry_date", "2027-06-30"}});
        // The three decoys are dated 30 June 2027, later than any billed date of the cases.
        // Counting one of them would move the start to 1 July 2027, which no case expects.
        put(QStringLiteral("circ_finalize"), {{"unit_code", U1}, {"product_code", QStringLiteral("WKLY")},
                                              {"entry_type", QStringLiteral("BILL")}, {"entry_date", "2027-06-30"}});
        put(QStringLiteral("circ_finalize"), {{"unit_code", U2}, {"product_code", product},
                                              {"entry_type", QStringLiteral("BILL")}, {"entry_date", "2027-06-30"}});
        if (c.lastBilled.isValid()) {
            // Two billed periods, so that the latest has to be picked. For the daily the rows are
            // 31 December and 31 January; going by the older one would give 1 January instead of 1
            // February.
            for (const QDate& billed : {c.lastBilled.addMonths(-1), c.lastBilled})
                put(QStringLiteral("circ_finalize"), {{"unit_code", U1}, {"product_code", product},
                                                      {"entry_type", QStringLiteral("BILL")},
                                                      {"entry_date", plat::dbDate(billed)}});
        }
        // Today is handed in rather than read from the clock, so the expected dates hold on
        // whatever day the test runs.
        const BillingPeriod p = NextBillingPeriod(db(), U1, product, c.today);
        EXPECT_EQ(p.from, c.from) << c.product << " " << qPrintable(c.today.toString());
        EXPECT_EQ(p.to, c.to) << c.product << " " << qPrintable(c.today.toString());
    }
}

// Billing all agents closes amendments, journals and receipts at the period's last day and adds
// one BILL row with the period's text. A closing that exists for that day is left as it is.
TEST_F(GenerationTest, ABillOverAllAgentsClosesTheEntriesAndRecordsThePeriodWithTheBills)
{
    // Receipts closed at the period's last day already; journals closed at another day.
    put(QStringLiteral("circ_finalize"), {{"unit_code", U1}, {"product_code", QStringLiteral("DLY")},
                                          {"entry_type", QStringLiteral("RCPT")}, {"entry_date", janText(31)},
                                          {"created_by", 3}, {"created_date", janText(31)},
                                          {"created_time", QStringLiteral("08:00:00")}});
    // A closing on the 30th does not stand in for one on the 31st, so the run has to add a second
    // JOUR row beside this one.
    put(QStringLiteral("circ_finalize"), {{"unit_code", U1}, {"product_code", QStringLiteral("DLY")},
                                          {"entry_type", QStringLiteral("JOUR")}, {"entry_date", janText(30)},
                                          {"created_by", 3}, {"created_date", janText(30)},
                                          {"created_time", QStringLiteral("08:00:00")}});
    const common::BatchOutcome out = run(januaryOfTheDaily(), {Step::Bill}, registry());
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(out.endMessage(), QString());  // the status line tells the end; no closing message

    // The creator tells the rows apart: 3 marks those inserted above, 7 those of the run. RCPT on
    // the 31st still shows 3 and 08:00:00, so it was neither replaced nor doubled.
    EXPECT_EQ(finalizeRows(), (QStringList{
                                  "JOUR|2026-01-30||3|2026-01-30|08:00:00",
                                  "AMEND|2026-01-31||7|2026-01-31|10:11:12",
                                  "BILL|2026-01-31|01-Jan-2026 To 31-Jan-2026|7|2026-01-31|10:11:12",
                                  "JOUR|2026-01-31||7|2026-01-31|10:11:12",
                                  "RCPT|2026-01-31||3|2026-01-31|08:00:00",
                              }));
    EXPECT_EQ(bills(), 3);
    // The counter belongs to the unit, as its key shows, and is stored as text with its letter and
    // leading zeros. Three bills have brought it to B0004.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_U1'")).toString(),
              QStringLiteral("B0004"));
    // The full list is compared, so an additional status line fails the test too. The three blanks
    // at the end are part of the message.
    EXPECT_EQ(statuses, (QStringList{kBillProgressing, QStringLiteral("Bill Generation from 01-Jan-2026 To "
                                                                      "31-Jan-2026 Completed Successfully.   ")}));
    // The caption keeps the last agent billed; it is not cleared when the run ends.
    EXPECT_EQ(progress.captionText(), QStringLiteral("Generate Bill [A03]"));
}

// The BILL row decides both ways: without it a single agent is refused, with it all agents are
// refused and a single agent may be billed again.
TEST_F(GenerationTest, ABilledPeriodIsNeverBilledAgainForAllAgentsAndOneAgentWaitsForTheFullRun)
{
    const GenerationParams january = januaryOfTheDaily();
    GenerationParams oneAgent = january;
    oneAgent.agentCode = QStringLiteral("A02");

    // One agent before the period's run over all agents: refused, nothing written.
    common::BatchOutcome out = run(oneAgent, {Step::Bill}, registry());
    // Stops the test here if the count is wrong, because the next lines index into the phases.
    ASSERT_EQ(out.phases.size(), 1u);
    EXPECT_EQ(out.phases[0].state, PhaseState::Refused);
    EXPECT_EQ(out.phases[0].message, kBillAllAgentsFirst);
    EXPECT_EQ(bills(), 0);
    EXPECT_TRUE(finalizeRows().isEmpty());
    EXPECT_FALSE(statuses.join(u'\n').contains(QStringLiteral("Completed Successfully")));

    ASSERT_TRUE(run(january, {Step::Bill}, registry()).succeeded());
    const QStringList afterFirst = finalizeRows();
    // The four rows are the AMEND, JOUR and RCPT closings and the BILL row. This list is the
    // yardstick for the later runs, which must not change it.
    ASSERT_EQ(afterFirst.size(), 4);

    // The same period again, and a period overlapping it: refused before anything is written.
    GenerationParams overlapping = january;
    // Day 45 of January is 14 February, so this period shares 15 to 31 January with the billed
    // one. The text is built anew because the copy still carries that of January.
    overlapping.from = jan(15);
    overlapping.to = jan(45);
    overlapping.periodText = PeriodText(overlapping.from, overlapping.to);
    for (const GenerationParams& again : {january, overlapping}) {
        // Trial Balance is ticked as well to show that a refusal also holds back the steps behind
        // it. Its recorder would leave a name in the log, which has to stay empty.
        out = run(again, {Step::Bill, Step::TrialBalance}, registry());
        ASSERT_EQ(out.phases.size(), 2u);
        EXPECT_EQ(out.phases[0].state, PhaseState::Refused);
        EXPECT_EQ(out.phases[0].message, kBillGeneratedAlready);
        EXPECT_EQ(out.phases[1].state, PhaseState::NotRun);
        EXPECT_EQ(out.endMessage(), QStringLiteral("Generate Bill: Bill Generated already for this period.   \r\n"
                                                   "Not run: Trial Balance."));
        EXPECT_EQ(progress.statusText(), kBillGeneratedAlready);
        EXPECT_EQ(finalizeRows(), afterFirst);
        EXPECT_EQ(bills(), 3);
        EXPECT_TRUE(log->isEmpty());
    }

    // One agent of the billed period: its bill again under its number, nothing closed or recorded.
    const QString billOfA02 = QStringLiteral("SELECT bill_no FROM circ_dlybill WHERE bill_agent_code = 'A02'");
    // Read before the agent is billed again: an equal number afterwards shows that the bill kept
    // its number, and the unchanged count of three that no second bill was added.
    const QString before = db().scalar(billOfA02).toString();
    out = run(oneAgent, {Step::Bill}, registry());
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(finalizeRows(), afterFirst);
    EXPECT_EQ(bills(), 3);
    EXPECT_EQ(db().scalar(billOfA02).toString(), before);
    // The bar counts the one agent asked for, not the three of the unit.
    EXPECT_EQ(progress.total(), 1);
}

TEST_F(GenerationTest, TheStepsRunInTheirFixedOrderEachBetweenItsStatusLines)
{
    // Every box ticked for the Vesper paper: the bill run is the daily's only here, so the
    // Vesper bill has no procedure built and says so; the outstanding and the analysis
    // tables run in order; the books of the daily run nothing and are named at the end.
    GenerationParams p = januaryOfTheDaily();
    // The period text of the copy is not touched, yet the status lines below show 05-Jan-2026 To
    // 11-Jan-2026: they are built from the two dates.
    p.productCode = QStringLiteral("VSP");
    p.from = jan(5);
    p.to = jan(11);
    common::BatchOutcome out = run(p, kAllSteps, registry());
    // A step without a procedure and a book that does not apply to the product are both reported,
    // but neither counts as a failure.
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(*log, (QStringList{proc::GenerateVesperOutstanding, proc::GenerateVesperPromoterAnalysis,
                                 proc::GenerateVesperInspectorAnalysis, proc::GenerateVesperRouteAnalysis,
                                 proc::GenerateVesperBureauAnalysis, proc::GenerateVesperUnitAnalysis}));
    // A bill without its run writes nothing: no closing, no billed period.
    EXPECT_TRUE(finalizeRows().isEmpty());
    // The closing message groups its reasons: first the step with no procedure, then the books in
    // one sentence, in the order of the steps.
    EXPECT_EQ(out.endMessage(),
              QStringLiteral("Generate Bill is not available yet.\r\nBooks of the daily's billing months, not generated "
                             "for this product: Sales Day Book, Weekly Sales Day Book, Trial Balance, Control "
                             "Account, Bank Debts, Collection Target."));

    // Each step's starting line, then its completion line; a book of the daily says it
    // is the daily's instead.
    const std::pair<const char*, const char*> lines[] = {
        {"Generating Outstanding", "Outstanding from "},
        {"Generating MIS Promoterwise", "Promoterwise MIS Reports from "},
        {"Generating MIS Inspectorwise", "Inspectorwise MIS Reports from "},
        {"Generating MIS Routewise", "Routewise MIS Reports from "},
        {"Generating MIS Bureauwise", "Bureauwise Reports from "},
        {"Generating MIS Unitwise", "Unitwise Reports from "},
    };
    // The bill still announces itself before it says that it is not available, so its pair of
    // lines has no completion text.
    QStringList expected{kBillProgressing, QStringLiteral("Generate Bill is not available yet.")};
    for (const auto& [start, done] : lines)
        expected << QString::fromLatin1(start)
                 << QString::fromLatin1(done) + QStringLiteral("05-Jan-2026 To 11-Jan-2026 Completed Successfully.   ");
    // A book gives a single line for this product, with no starting line. With two lines for the
    // bill and twelve for the six steps above, twenty are expected.
    for (Step book : {Step::SalesDayBook, Step::WeeklySalesDayBook, Step::TrialBalance, Step::Control,
                      Step::BankDebts, Step::Target})
        expected << DailysBookStatusText(StepOf(book));
    EXPECT_EQ(statuses, expected);
    EXPECT_EQ(progress.percent(), 100);

    // The daily runs its books in their order, each between its status lines (the
    // control account's first procedure has none of its own).
    log->clear();
    // The agents are emptied along with everything else, so one is inserted again for the daily's
    // bill run.
    testenv::emptyAllTables();
    dailyAgents(U1, {QStringLiteral("A01")});
    out = run(januaryOfTheDaily(), kAllSteps, registry());
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    // The analysis steps leave no name although they were ticked, and the control account leaves
    // two, since that step has two procedures. The bill run is absent because the probe does not
    // write to this log.
    EXPECT_EQ(*log, (QStringList{proc::GenerateDailyOutstanding, proc::GenerateSalesDayBook,
                                 proc::GenerateWeeklySalesDayBook, proc::GenerateTrialBalance,
                                 proc::GenerateControlAccount, proc::GenerateControlAccountUnflagged,
                                 proc::GenerateBookDebts, proc::ComputeCollectionTarget}));
    // A null second text marks a procedure that ends without a completion line, so two starting
    // lines of the control account follow each other.
    const std::pair<const char*, const char*> books[] = {
        {"Generating Sales Day Book", "Sales Day Book from "},
        {"Generating Weekly Sales Day Book", "Weekly Sales Day Book from "},
        {"Generating Trial Balance", "Trial Balance from "},
        {"Generating Daily Control", nullptr},
        {"Generating Daily Control", "Control Account from "},
        {"Generating Bank Debts", "Book Debts from "},
        {"Generating Target", "Target from "},
    };
    expected.clear();
    for (const auto& [start, done] : books) {
        expected << QString::fromLatin1(start);
        if (done)
            expected << QString::fromLatin1(done) +
                            QStringLiteral("01-Jan-2026 To 31-Jan-2026 Completed Successfully.   ");
    }
    // Compares the tail alone: seven starting lines and six completion lines make thirteen. The
    // lines of the bill, the outstanding and the analysis steps come before them.
    EXPECT_EQ(statuses.mid(statuses.size() - expected.size()), expected);

    // The daily: no analysis tables (both status lines all the same); the second daily's
    // outstanding is not built. The bar starts again before each step but the bill's and
    // the outstanding's, which start their own.
    log->clear();
    testenv::emptyAllTables();
    dailyAgents(U1, {QStringLiteral("A01")});
    std::vector<int> resets;
    // This plan is inspected and not run, so it leaves no bills that would make the run below be
    // refused.
    const common::BatchPlan plan = PlanGeneration(
        januaryOfTheDaily(), {Step::Bill, Step::Outstanding, Step::MisRoute, Step::Control}, true, registry());
    for (const common::BatchPhase& ph : plan.phases) resets.push_back(ph.resetProgress ? 1 : 0);
    // Four ticked steps give five phases, as the control account brings one for each of its two
    // procedures, and both start the bar again.
    EXPECT_EQ(resets, (std::vector<int>{0, 0, 1, 1, 1}));
    out = run(januaryOfTheDaily(), {Step::Bill, Step::Outstanding, Step::MisRoute}, registry());
    ASSERT_TRUE(out.succeeded());
    EXPECT_EQ(*log, QStringList{proc::GenerateDailyOutstanding});
    // The first four lines are skipped: a starting and a completion line each for the bill and the
    // outstanding.
    EXPECT_EQ(statuses.mid(4), (QStringList{QStringLiteral("Generating MIS Routewise"),
                                            QStringLiteral("Routewise MIS Reports from 01-Jan-2026 To 31-Jan-2026 "
                                                           "Completed Successfully.   ")}));

    GenerationParams vdly = p;
    vdly.productCode = QStringLiteral("VDLY");
    // Built by hand, because registry() adds a recorder for each procedure it finds for VDLY. The
    // Sales Day Book is registered here on purpose: the empty log then shows that the product
    // keeps it from running, not a missing procedure.
    PhaseRegistry withoutVdlyOutstanding;
    withoutVdlyOutstanding.add(proc::GenerateSalesDayBook, Recorder{log, proc::GenerateSalesDayBook});
    log->clear();
    out = run(vdly, {Step::Outstanding, Step::SalesDayBook}, withoutVdlyOutstanding);
    EXPECT_TRUE(out.succeeded());
    EXPECT_TRUE(log->isEmpty());
    EXPECT_EQ(out.endMessage(), QStringLiteral("Generate Outstanding is not available yet.\r\nBooks of the daily's "
                                               "billing months, not generated for this product: Sales Day Book."));
}

// A step's own writes go when it stops, while those of the finished steps before it remain.
TEST_F(GenerationTest, AStepThatFailsOrIsRefusedStopsTheRunAndKeepsNothingOfItself)
{
    struct Case {
        const char* what;
        ProbeBillRun bill;
        QString failing;
        std::vector<PhaseState> states;  // bill, outstanding, trial balance, book debts
        QStringList ran;
        int bills;
        int finalizeRows;
    };
    ProbeBillRun refusing;
    refusing.refuseWith = kNoRecordsFound;
    // In the second case the bills were finished before Trial Balance failed, so three bills and
    // four closing rows remain. The exclamation mark in the log is the mark of a recorder that ran
    // and failed. In the first case the closings are gone together with the bills.
    const Case cases[] = {
        {"a refused bill: nothing of it, nothing after it", refusing, {},
         {PhaseState::Refused, PhaseState::NotRun, PhaseState::NotRun, PhaseState::NotRun}, {}, 0, 0},
        {"a failing step after the bill: the bill stays, nothing after it", {}, proc::GenerateTrialBalance,
         {PhaseState::Done, PhaseState::Done, PhaseState::Failed, PhaseState::NotRun},
         {proc::GenerateDailyOutstanding, proc::GenerateTrialBalance + QStringLiteral("!")}, 3, 4},
    };
    for (const Case& c : cases) {
        testenv::emptyAllTables();
        dailyAgents(U1, {QStringLiteral("A01"), QStringLiteral("A02"), QStringLiteral("A03")});
        log->clear();
        const common::BatchOutcome out = run(januaryOfTheDaily(),
                                             {Step::Bill, Step::Outstanding, Step::TrialBalance, Step::BankDebts},
                                             registry(c.bill, c.failing));
        std::vector<PhaseState> states;
        for (const auto& ph : out.phases) states.push_back(ph.state);
        EXPECT_EQ(states, c.states) << c.what;
        EXPECT_EQ(*log, c.ran) << c.what;
        EXPECT_EQ(bills(), c.bills) << c.what;
        EXPECT_EQ(finalizeRows().size(), c.finalizeRows) << c.what;
        EXPECT_FALSE(out.succeeded()) << c.what;
        // The step that stopped is told, on the status line and at the end, never as completed.
        const auto stopped = std::find_if(out.phases.begin(), out.phases.end(),
                                          [](const common::PhaseReport& r) { return r.state != PhaseState::Done; });
        // The first phase that is not done is the one that stopped, since those behind it are
        // merely not run. The check must end the test on failure, as the iterator is dereferenced
        // next.
        ASSERT_NE(stopped, out.phases.end()) << c.what;
        // An empty message would let the endsWith and startsWith checks below pass without proving
        // anything.
        EXPECT_FALSE(stopped->message.isEmpty()) << c.what;
        EXPECT_TRUE(progress.statusText().endsWith(stopped->message)) << c.what;
        EXPECT_TRUE(out.endMessage().startsWith(stopped->name + QStringLiteral(": ") + stopped->message)) << c.what;
        EXPECT_TRUE(out.endMessage().contains(QStringLiteral("Not run: "))) << c.what;
        EXPECT_TRUE(out.endMessage().endsWith(QStringLiteral("Bank Debts."))) << c.what;
        EXPECT_FALSE(out.endMessage().contains(QStringLiteral("Completed Successfully"))) << c.what;
        // Selects the completion text of the step that stopped. Other steps may well have
        // completed, as the outstanding does in the second case, so their lines must not fail the
        // loop.
        const QString stoppedPrefix = StepOf(c.failing.isEmpty() ? Step::Bill : Step::TrialBalance).donePrefix;
        for (const QString& s : statuses) {
            EXPECT_FALSE(s.startsWith(stoppedPrefix) && s.contains(QStringLiteral("Completed Successfully")))
                << c.what << ": " << s.toStdString();
        }
    }
}

TEST_F(GenerationTest, ABillNotConfirmedIsLeftOutAndTheOtherStepsStillRun)
{
    const common::BatchOutcome out =
        run(januaryOfTheDaily(), {Step::Bill, Step::SalesDayBook}, registry(), /*confirmed=*/false);
    // The unconfirmed bill is not in the plan at all, rather than listed as refused or not run.
    // That is why the run still succeeds and the Sales Day Book goes ahead.
    ASSERT_EQ(out.phases.size(), 1u);
    EXPECT_TRUE(out.succeeded());
    EXPECT_EQ(*log, QStringList{proc::GenerateSalesDayBook});
    EXPECT_EQ(bills(), 0);
    EXPECT_TRUE(finalizeRows().isEmpty());
}

TEST_F(GenerationTest, TheEndNamesTheStepsThatFoundNothingAndThenThatTheBillsWereMade)
{
    // Stands in for a procedure that meets no rows: it leaves a note and returns normally, so the
    // step counts as done and the run goes on.
    const auto noRecords = [](const plat::Db&, const GenerationParams&, common::BatchProgress& progress) {
        progress.note(kNoRecordsFound);
    };
    const QString billed = QStringLiteral("Bill Generation from 01-Jan-2026 To 31-Jan-2026 Completed Successfully.   ");
    struct Case {
        const char* what;
        std::set<Step> ticked;
        QString end;
    };
    // In the first case Outstanding is ticked but not named, because its recorder leaves no note.
    // The bills' completion text is added only behind such notes: with none, as in the last case,
    // the end stays empty even though bills were made.
    const Case cases[] = {
        {"two steps found nothing after the bills",
         {Step::Bill, Step::Outstanding, Step::TrialBalance, Step::Target},
         QStringLiteral("Trial Balance: No Records Found.   \r\nCollection Target: No Records Found.   \r\n") + billed},
        {"nothing found, and no bill", {Step::TrialBalance}, QStringLiteral("Trial Balance: No Records Found.   ")},
        {"every step found its rows: the status line says it all", {Step::Bill, Step::Outstanding}, QString()},
    };
    for (const Case& c : cases) {
        // Set inside the loop so that a failure of either check below names its case.
        SCOPED_TRACE(c.what);
        testenv::emptyAllTables();
        dailyAgents(U1, {QStringLiteral("A01")});
        PhaseRegistry r = registry();
        // registry() has already put recorders under these two names; the later registration has
        // to take their place for the notes to appear.
        r.add(proc::GenerateTrialBalance, noRecords);
        r.add(proc::ComputeCollectionTarget, noRecords);
        const common::BatchOutcome out = run(januaryOfTheDaily(), c.ticked, r);
        ASSERT_TRUE(out.succeeded());
        EXPECT_EQ(out.endMessage(), c.end);
    }
}
