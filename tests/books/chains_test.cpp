// Period after period through the Generate Bill driver: the daily's months (each
// month's opening balances from the trial balance of the month before, and the
// collection target over the outstanding of two billed months), the Vesper
// paper's weeks (the security carried from week to week by the outstanding) and the
// second daily's weeks (opening and security balances from the bills before); the
// weekly outstanding phases giving exactly the rows of their references; and the
// daily's books of a month untouched by the other products' weeks billed in it.
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "billing/ledger_balances.h"
#include "billing/period.h"
#include "billing/weekly_bills.h"
#include "books/books.h"
#include "common/progress.h"
#include "mis/collection/collection_target.h"
#include "reports/audit_books.h"
#include "tests/books/books_fixture.h"

using namespace books;
using namespace bookstest;
using billing::GenerationParams;
using billing::Step;

namespace {

GenerationParams weekOf(const QString& product, int firstDay)
{
    GenerationParams p = week(product);
    p.from = jan(firstDay);
    p.to = jan(firstDay + 6);
    p.periodText = billing::PeriodText(p.from, p.to);
    return p;
}

common::BatchOutcome generate(const GenerationParams& p, const std::set<Step>& steps,
                              const billing::PhaseRegistry& registry = billing::PhaseRegistry::builtIn())
{
    common::BatchProgress progress;
    return common::RunBatch(plat::Db::shared(), billing::PlanGeneration(p, steps, true, registry), progress);
}

class ChainTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        registerBookPhases();
    }
    QStringList rows(const QString& sql, const QVariantList& binds = {}) const
    {
        QStringList out;
        for (const plat::Row& r : db().query(sql, binds)) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << r.text(i);
            out << cells.join(u' ');
        }
        return out;
    }
};

void vdlyWeeks();

// The daily's sale rate and its Sunday rate (the second daily is billed at them too).
void dailyRates(const char* weekday, const char* sunday)
{
    put(QStringLiteral("schemecombination"), {{"comb_code", QStringLiteral("CMB00004")},
                                              {"comb_product_code", QStringLiteral("DLY")},
                                              {"comb_rate", dec(weekday)}});
    testenv::fixtureDb().exec(QStringLiteral("INSERT INTO settings (set_key, set_val) VALUES ('SUNDAYDAILY', ?)"),
                              {QString::fromLatin1(sunday)});
}

// ---- the Vesper paper's weeks

void vesperAgents()
{
    const QString vsp = QStringLiteral("VSP"), sale = QStringLiteral("CMB00001");
    series(QStringLiteral("VBILL_U1"), QStringLiteral("VB0001"));
    agent({.serial = "S01", .code = "V01", .product = vsp, .scheme = sale, .copies = 20, .commission = "0.50",
           .secDeposit = "2", .opBal = "40", .secOpBal = "100"});
    agent({.serial = "S02", .code = "V02", .product = vsp, .scheme = sale, .copies = 10, .chPer = 1, .commission = "10",
           .secDeposit = "1.5"});
    amendment("V02", vsp, sale, 20, 0, 15);  // 25 copies until the 19th
    agent({.serial = "S03", .code = "V03", .product = vsp, .scheme = sale});
    amendment("V03", vsp, sale, 30, 5, 0);  // below 0 on the last day of both weeks
    receipt({.no = "R1", .code = "V01", .serial = "S01", .product = vsp, .d = 6, .total = "200"});
    receipt({.no = "R2", .code = "V01", .serial = "S01", .product = vsp, .d = 7, .total = "50", .security = 1});
    receipt({.no = "R3", .code = "V02", .serial = "S02", .product = vsp, .d = 13, .total = "30", .security = 1});
    testenv::fixtureDb().exec(QStringLiteral("UPDATE circ_receipt SET rec_scheme_code = 'CMB00001'"));
    journal({.code = "J1", .agent = "V01", .serial = "S01", .product = vsp, .d = 8, .credit = "5"});
    journal({.code = "J2", .agent = "V02", .serial = "S02", .product = vsp, .d = 15, .debit = "12"});
    plat::Db::shared().exec(QStringLiteral("UPDATE circ_journalentry SET je_aff_sec = 1 WHERE je_code = 'J1'"));
    returned("V02", vsp, 14, 2, "5.40");
}

TEST_F(ChainTest, TheVesperSecurityIsCarriedFromWeekToWeekByTheOutstanding)
{
    vesperAgents();
    for (int first : {5, 12}) {
        const common::BatchOutcome out = generate(weekOf(QStringLiteral("VSP"), first), {Step::Bill, Step::Outstanding});
        ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    }
    // Week one: V01 sold 6 x 20 copies at 2.50 (no Sunday); its security is its opening
    // 100 + 2% of 120 copies at 3.00 + the security receipt 50 - the journal 5; V02 is
    // billed 25 copies less 10% at 3.00. The first week's "previous bill" is its own.
    // Week two: opening = week one's closing; previous bill = week one's sale; the
    // security goes on from week one's row.
    EXPECT_EQ(rows(QStringLiteral("SELECT os_agent_code, os_bill_period, os_lastday_copy, os_op_bal, os_prev_bill, "
                                  "os_receipt, os_ret_copy, os_ret_amt, os_sale_copy, os_sale_amt, os_total_os, "
                                  "os_closing_bal, os_sec_bal, os_agent_scheme_code FROM circ_outstanding "
                                  "ORDER BY os_from_date, os_agent_code")),
              (QStringList{
                  "V01 05-Jan-2026 To 11-Jan-2026 20 40 300 200 0 0 120 300 -165 135 152.2 CMB00001",
                  "V02 05-Jan-2026 To 11-Jan-2026 25 0 405 0 0 0 150 405 0 405 6.75 CMB00001",
                  "V03 05-Jan-2026 To 11-Jan-2026 0 0 0 0 0 0 0 0 0 0 0 CMB00001",
                  "V01 12-Jan-2026 To 18-Jan-2026 20 135 300 0 0 0 120 300 135 435 159.4 CMB00001",
                  "V02 12-Jan-2026 To 18-Jan-2026 25 405 405 0 2 5.4 150 405 411.6 816.6 43.5 CMB00001",
                  "V03 12-Jan-2026 To 18-Jan-2026 0 0 0 0 0 0 0 0 0 0 0 CMB00001",
              }));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE entry_type = 'BILL'")).toInt(), 2);
}

TEST_F(ChainTest, TheWeeklyOutstandingPhasesWriteExactlyTheRowsOfTheirReferences)
{
    vesperAgents();
    ASSERT_TRUE(generate(weekOf(QStringLiteral("VSP"), 5), {Step::Bill, Step::Outstanding}).succeeded());
    ASSERT_TRUE(generate(weekOf(QStringLiteral("VSP"), 12), {Step::Bill}).succeeded());
    for (const QString& agentCode : {QString(), QStringLiteral("V02")}) {
        GenerationParams p = weekOf(QStringLiteral("VSP"), 12);
        p.agentCode = agentCode;
        const QStringList reference = run<VesperOutstandingReference>(p, {QStringLiteral("circ_outstanding")});
        EXPECT_EQ(run<VesperOutstanding>(p, {QStringLiteral("circ_outstanding")}), reference);
        EXPECT_GE(reference.size(), 4);
    }

    vdlyWeeks();
    for (const QString& agentCode : {QString(), QStringLiteral("D01")}) {
        GenerationParams p = weekOf(QStringLiteral("VDLY"), 12);
        p.agentCode = agentCode;
        const QStringList reference = run<VdlyOutstandingReference>(p, {QStringLiteral("circ_vdlyoutstanding")});
        EXPECT_EQ(run<VdlyOutstanding>(p, {QStringLiteral("circ_vdlyoutstanding")}), reference);
        EXPECT_FALSE(reference.isEmpty());
    }
}

// An agent with two bills in a week (the second written by hand): the sale copies, the
// receipt and the returns are those of the higher bill, the sale and the journals add up
// over both; a bill with lines of the previous week only adds to the previous bill. The
// second bill names the agent as "v01 ", which the database matches to "V01".
TEST_F(ChainTest, TheVesperOutstandingOfAnAgentWithTwoBillsInAWeekIsTheReferencesOwn)
{
    vesperAgents();
    ASSERT_TRUE(generate(weekOf(QStringLiteral("VSP"), 5), {Step::Bill, Step::Outstanding}).succeeded());
    ASSERT_TRUE(generate(weekOf(QStringLiteral("VSP"), 12), {Step::Bill}).succeeded());
    int slno = 900;
    auto bill = [](const char* no, const char* agent, const char* serial) {
        put(QStringLiteral("circ_bill"), {{"unit_code", U1}, {"bill_no", QString::fromLatin1(no)}, {"bill_date", jan(18)},
                                          {"bill_agent_serialno", QString::fromLatin1(serial)},
                                          {"bill_agent_code", QString::fromLatin1(agent)},
                                          {"bill_product_code", QStringLiteral("VSP")},
                                          {"bill_scheme_code", QStringLiteral("CMB00001")}});
    };
    auto line = [&](const char* no, int d, const char* kind, int type, int copies, const char* debit, const char* credit) {
        put(QStringLiteral("circ_billdetails"),
            {{"unit_code", U1}, {"product_code", QStringLiteral("VSP")}, {"bill_no", QString::fromLatin1(no)},
             {"bill_date", jan(d)}, {"bill_ac_code", QString::fromLatin1(kind)}, {"bill_type", type},
             {"bill_copies", copies}, {"bill_debit_amount", dec(debit)}, {"bill_credit_amount", dec(credit)},
             {"bill_slno", ++slno}});
    };
    bill("VB9001", "v01 ", "S01");
    line("VB9001", 14, "BILL", 1, 7, "17.50", "0");
    line("VB9001", 15, "RCPT", 2, 0, "0", "60");
    line("VB9001", 16, "RCPT", 2, 0, "0", "5");
    line("VB9001", 16, "RTN", 4, 1, "0", "2.50");
    line("VB9001", 17, "JOUR", 3, 0, "3", "1");
    line("VB9001", 10, "BILL", 1, 4, "9", "0");  // the previous week
    bill("VB9002", "V02", "S02");
    line("VB9002", 11, "BILL", 1, 2, "4", "0");  // the previous week only
    for (const QString& agentCode : {QString(), QStringLiteral("V01")}) {
        GenerationParams p = weekOf(QStringLiteral("VSP"), 12);
        p.agentCode = agentCode;
        const QStringList reference = run<VesperOutstandingReference>(p, {QStringLiteral("circ_outstanding")});
        EXPECT_EQ(run<VesperOutstanding>(p, {QStringLiteral("circ_outstanding")}), reference);
    }
    run<VesperOutstanding>(weekOf(QStringLiteral("VSP"), 12), {}, true);
    EXPECT_EQ(rows(QStringLiteral("SELECT os_agent_code, os_prev_bill, os_receipt, os_ret_copy, os_ret_amt, "
                                  "os_sale_copy, os_sale_amt FROM circ_outstanding WHERE os_from_date = ? "
                                  "ORDER BY os_agent_code"),
                   {jan(12)}),
              (QStringList{"V01 309 65 1 2.5 7 317.5", "V02 409 0 2 5.4 150 405", "V03 0 0 0 0 0 0"}));
}

void vdlyWeeks()
{
    const QString vdly = QStringLiteral("VDLY"), sale = QStringLiteral("CMB00026");
    series(QStringLiteral("VDBILL_U1"), QStringLiteral("VD0001"));
    series(QStringLiteral("VDJNR_U1"), QStringLiteral("VJ0001"));
    dailyRates("4", "5");
    agent({.serial = "S11", .code = "D01", .product = vdly, .scheme = sale, .copies = 30, .chPer = 1,
           .commission = "10", .secDeposit = "2.5"});
    receipt({.no = "VR1", .code = "D01", .serial = "S11", .product = vdly, .d = 6, .total = "500"});
    receipt({.no = "VR2", .code = "D01", .serial = "S11", .product = vdly, .d = 7, .total = "20", .security = 1});
    returned("D01", vdly, 8, 2, "6");
    for (int first : {5, 12}) {
        const common::BatchOutcome out = generate(weekOf(vdly, first), {Step::Bill, Step::Outstanding});
        ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    }
}

TEST_F(ChainTest, TheSecondDailysWeekOpensWithTheBalancesOfTheBillsBefore)
{
    vdlyWeeks();
    // Week one: 6 weekdays of 30 copies at 3.60 and a Sunday at 4.50, a contribution of
    // 7 x 1.50, the receipt 500 and the return journal 6: 287.50 into week two; its
    // security 10.50 + the security receipt 20.
    EXPECT_EQ(rows(QStringLiteral("SELECT d.bill_ac_code, d.bill_debit_amount FROM circ_vdlybilldetails d JOIN "
                                  "circ_vdlybill h ON h.bill_no = d.bill_no WHERE h.bill_date = '2026-01-18' AND "
                                  "d.bill_ac_code IN ('OPBAL', 'SOPBAL') ORDER BY d.bill_slno DESC")),
              (QStringList{"OPBAL 287.5", "SOPBAL 30.5"}));
    EXPECT_EQ(billing::GetOpeningBalance(QStringLiteral("D01"), jan(19), {U1, "VDLY", "CMB00026"}, db()),
              dec("1081"));
    // The outstanding: the first week's previous bill is the six days before it up to
    // its first day; the second's is the first week's bill.
    EXPECT_EQ(rows(QStringLiteral("SELECT os_agent_code, os_lastday_copy, os_op_bal, os_prev_bill, os_receipt, "
                                  "os_sale_copy, os_sale_amt, os_total_os, os_closing_bal, os_sec_bal "
                                  "FROM circ_vdlyoutstanding ORDER BY os_from_date")),
              (QStringList{"D01 30 0 108 500 210 783 -506 277 0", "D01 30 287.5 783 0 210 783 287.5 1070.5 0"}));
}

TEST_F(ChainTest, TheSecondDailysOutstandingCountsItsOwnAmendmentsAndItsOwnBilledWeeks)
{
    // Closing "BILL" rows of the daily in this unit and of the second daily in another,
    // both before the second daily's first week here: its first previous week is still
    // the six days before that week up to its first day (read elsewhere, it would be
    // some other bill's week and the previous bill 0).
    for (const auto& [unit, product, d] : {std::tuple{U1, "DLY", 3}, std::tuple{U2, "VDLY", 4}})
        put(QStringLiteral("circ_finalize"), {{"unit_code", unit},
                                              {"product_code", QString::fromLatin1(product)},
                                              {"entry_type", QStringLiteral("BILL")},
                                              {"entry_date", day(d)}});
    // The second daily's own amendment of the 20th, after both weeks, raised its copies
    // to 35: the weeks' last days had 30 (taken literally by the Vesper sale scheme, no
    // amendment of the second daily would ever count, and both would show 35).
    vdlyWeeks();
    amendment(QStringLiteral("D01"), QStringLiteral("VDLY"), QStringLiteral("CMB00026"), 20, 5, 0);
    db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_current_copy = 35 WHERE agent_code = 'D01'"));
    for (int first : {5, 12}) {
        const common::BatchOutcome out = generate(weekOf(QStringLiteral("VDLY"), first), {Step::Outstanding});
        ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT os_agent_code, os_lastday_copy, os_op_bal, os_prev_bill, os_receipt, "
                                  "os_sale_copy, os_sale_amt, os_total_os, os_closing_bal, os_sec_bal "
                                  "FROM circ_vdlyoutstanding ORDER BY os_from_date")),
              (QStringList{"D01 30 0 108 500 210 783 -506 277 0", "D01 30 287.5 783 0 210 783 287.5 1070.5 0"}));
}

// ---- the daily's months

// Three daily agents of U1 at 3.50 a copy (Sundays 5.00), without commission, deposit
// or bonus: one in debit, one at nought and one in credit after January.
void dailyAgents()
{
    series(QStringLiteral("DBILL_U1"), QStringLiteral("U1DB0001"));
    series(QStringLiteral("BTRANS_U1"), QStringLiteral("U1DL0001"));
    series(QStringLiteral("DJOUR_U1"), QStringLiteral("U1DJ0001"));
    dailyRates("3.50", "5.00");
    const QString dly = QStringLiteral("DLY"), sale = QStringLiteral("CMB00004");
    agent({.serial = "S01", .code = "A01", .product = dly, .scheme = sale, .copies = 10});
    agent({.serial = "S02", .code = "A02", .product = dly, .scheme = sale, .copies = 2});
    agent({.serial = "S03", .code = "A03", .product = dly, .scheme = sale});
    plat::Db::shared().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_bill_bonus = 1"));
    // January: A01 pays 100 (and a cancelled 500 that counts nowhere), A02 pays exactly
    // its month (27 weekdays and 4 Sundays of 2 copies: 229), A03 pays 30.25 ahead.
    receipt({.no = "R1", .code = "A01", .serial = "S01", .product = dly, .d = 10, .total = "100"});
    receipt({.no = "R2", .code = "A01", .serial = "S01", .product = dly, .d = 11, .total = "500", .cancelled = 1});
    receipt({.no = "R3", .code = "A02", .serial = "S02", .product = dly, .d = 20, .total = "229"});
    receipt({.no = "R4", .code = "A03", .serial = "S03", .product = dly, .d = 20, .total = "30.25"});
    // February: A01 pays 200.
    receipt({.no = "R5", .code = "A01", .serial = "S01", .product = dly, .d = 31 + 5, .total = "200"});
}

// January and February 2026 of the daily through the driver, with `steps`.
void dailyMonths(const std::set<Step>& steps)
{
    GenerationParams month = january();
    for (int m = 1; m <= 2; ++m) {
        month.from = QDate(2026, m, 1);
        month.to = month.from.addMonths(1).addDays(-1);
        month.periodText = billing::PeriodText(month.from, month.to);
        month.startedAt = QDateTime(month.to.addDays(1), QTime(9, 0, 0));
        const common::BatchOutcome out = generate(month, steps);
        ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    }
}

TEST_F(ChainTest, EachMonthOpensWithTheTrialBalanceOfTheMonthBefore)
{
    dailyAgents();
    ASSERT_NO_FATAL_FAILURE(dailyMonths({Step::Bill, Step::TrialBalance}));
    // January: A01 sold 27 x 35.00 + 4 x 50.00 = 1145 and paid 100; A02 is square;
    // A03 stands 30.25 in credit. February (24 weekdays, 4 Sundays): A01 sells 1040 and
    // pays 200, A02 sells 208, A03 nothing.
    EXPECT_EQ(rows(QStringLiteral("SELECT tb_agent_code, tb_to_date, tb_debit_amount, tb_credit_amount FROM "
                                  "circ_trialbalance ORDER BY tb_to_date, tb_agent_code")),
              (QStringList{"A01 31-Jan-2026 1045 0", "A03 31-Jan-2026 0 -30.25", "A01 28-Feb-2026 1885 0",
                           "A02 28-Feb-2026 208 0", "A03 28-Feb-2026 0 -30.25"}));
    // February's opening lines are January's trial balance (nought for A02, which has
    // no row), in the debit or, in credit, the credit column.
    EXPECT_EQ(rows(QStringLiteral("SELECT d.bill_agent_code, d.bill_debit_amount, d.bill_credit_amount FROM "
                                  "circ_dlybilldetails d JOIN circ_dlybill h ON h.bill_no = d.bill_no WHERE "
                                  "d.bill_ac_code = 'OPBAL' AND h.bill_date = '2026-02-28' ORDER BY d.bill_agent_code")),
              (QStringList{"A01 1045 0", "A02 0 0", "A03 0 -30.25"}));
}

TEST_F(ChainTest, TheCollectionTargetSetsTheLastTwoBillsAgainstTheLedgerBalance)
{
    // The chain's agents, and A04 with one copy a day and 5,000 owed from December:
    // January 27 x 3.50 + 4 x 5.00 = 114.50, February 24 x 3.50 + 4 x 5.00 = 104.
    dailyAgents();
    agent({.serial = "S04", .code = "A04", .product = "DLY", .scheme = "CMB00004", .copies = 1});
    db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_bill_bonus = 1"));
    put(QStringLiteral("circ_trialbalance"),
        {{"unit_code", U1}, {"tb_product_code", QStringLiteral("DLY")}, {"tb_agent_serialno", QStringLiteral("S04")},
         {"tb_agent_code", QStringLiteral("A04")}, {"tb_debit_amount", dec("5000")}, {"tb_credit_amount", dec("0")},
         {"tb_from_date", QStringLiteral("2025-12-01")}, {"tb_to_date", QStringLiteral("2025-12-31")}});
    ASSERT_NO_FATAL_FAILURE(dailyMonths({Step::Bill, Step::Outstanding, Step::TrialBalance}));
    // Up to 15 March: A01 pays 1,000; A04 pays 100, is credited 30 by a journal and
    // has a cheque of 50 due on the 10th; A02 and A03 bring nothing.
    const QString dly = QStringLiteral("DLY");
    receipt({.no = "R6", .code = "A01", .serial = "S01", .product = dly, .d = 31 + 28 + 5, .total = "1000"});
    receipt({.no = "R7", .code = "A04", .serial = "S04", .product = dly, .d = 31 + 28 + 6, .total = "100"});
    journal({.code = "J6", .agent = "A04", .serial = "S04", .product = dly, .d = 31 + 28 + 7, .credit = "30"});
    put(QStringLiteral("circ_pdc"),
        {{"unit_code", U1}, {"pdc_no", QStringLiteral("PD1")}, {"pdc_product_code", dly},
         {"pdc_date", QStringLiteral("2026-03-10")}, {"pdc_agent_code", QStringLiteral("A04")},
         {"pdc_agent_serialno", QStringLiteral("S04")}, {"pdc_total", dec("50")}});

    mis::CollectionAnalysisParams p;
    p.scope.unitCode = U1;
    p.scope.productCode = dly;
    p.scope.schemeCode = QStringLiteral("CMB00004");
    p.request.unitCode = U1;
    p.request.till = QDate(2026, 3, 15);
    std::tie(p.request.from, p.request.to) = mis::TargetPeriod(p.request.till);
    p.request.period = mis::TargetPeriodText(p.request.from, p.request.to);
    mis::CollectionTargetReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
    report.run(db(), p, sheet, progress);
    EXPECT_EQ(sheet.text(4, 6), QStringLiteral("February"));
    EXPECT_EQ(sheet.text(4, 7), QStringLiteral("January"));
    // Ledger balance at February's end; the bills of February and January; the smaller
    // of the balance and the two bills; receipts less net journals plus waiting
    // cheques; what is short of the collectable and of the balance:
    //   A01  1045 + 1040 - 200 = 1885   1040  1145   1885   1000          885   885
    //   A02                       208    208   229    208                 208   208
    //   A03  -30.25 in credit: nothing owed, nothing billed
    //   A04  5114.50 + 104 = 5218.50    104   114.50  219   100+30+50     39    5039
    QStringList lines;
    for (int r = 6; r <= 9; ++r) {
        QStringList cells;
        for (int c : {2, 5, 6, 7, 8, 9, 10, 11}) cells << sheet.text(r, c);
        lines << cells.join(u'|');
    }
    EXPECT_EQ(lines, (QStringList{"A01|1,885|1,040|1,145|1,885|1,000|885|885", "A02|208|208|229|208||208|208",
                                  "A03|||||||", "A04|5,219|104|115|219|180|39|5,039"}));
}

// ---- the daily's books beside the other products' weeks

// A Vesper agent and a second daily agent of U1 beside the daily's three, each with a
// receipt in the week Sunday 25 to Saturday 31 January, which ends with the daily's
// month.
void otherProductsAgents()
{
    series(QStringLiteral("VBILL_U1"), QStringLiteral("VB0001"));
    series(QStringLiteral("VDBILL_U1"), QStringLiteral("VD0001"));
    series(QStringLiteral("VDJNR_U1"), QStringLiteral("VJ0001"));
    agent({.serial = "S11", .code = "V01", .product = "VSP", .scheme = "CMB00001", .copies = 20,
           .commission = "0.50", .secDeposit = "2"});
    agent({.serial = "S21", .code = "D01", .product = "VDLY", .scheme = "CMB00026", .copies = 30, .chPer = 1,
           .commission = "10"});
    receipt({.no = "VR1", .code = "V01", .serial = "S11", .product = "VSP", .d = 27, .total = "60"});
    receipt({.no = "DR1", .code = "D01", .serial = "S21", .product = "VDLY", .d = 28, .total = "90"});
    testenv::fixtureDb().exec(QStringLiteral("UPDATE circ_receipt SET rec_scheme_code = 'CMB00001' WHERE rec_no = 'VR1'"));
}

GenerationParams januaryRun()
{
    GenerationParams p = january();
    p.startedAt = QDateTime(QDate(2026, 2, 1), QTime(9, 0, 0));
    return p;
}

GenerationParams lastWeekOfJanuary(const QString& product)
{
    GenerationParams p = weekOf(product, 25);
    p.startedAt = QDateTime(QDate(2026, 2, 1), QTime(11, 0, 0));
    return p;
}

// Every row of the tables the books write, and the Sales Day Book, the Weekly Sales Day
// Book and the Book Debts of January as the reports show them.
QStringList januarysBooks()
{
    QStringList out = snapshot({QStringLiteral("circ_salesdaybook"), QStringLiteral("circ_trialbalance"),
                                QStringLiteral("circ_control"), QStringLiteral("circ_bankdebts"),
                                QStringLiteral("circ_dlyoutstanding")});
    const common::ReportScope scope{.unitCode = U1, .unitName = QStringLiteral("Unit One"),
                                    .productCode = QStringLiteral("DLY"), .productName = QStringLiteral("Daily"),
                                    .schemeCode = QStringLiteral("CMB00004"), .userId = QStringLiteral("7")};
    const reports::AuditParams p{scope, QDate(2026, 1, 1), QDate(2026, 1, 31), {}};
    auto shown = [&](const char* name, auto report) {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        report.run(plat::Db::shared(), p, sheet, progress);
        for (int r = 1; r <= sheet.lastRow(); ++r) {
            QStringList cells;
            for (int c = 1; c <= sheet.lastCol(); ++c) cells << sheet.text(r, c);
            out << QString::fromLatin1(name) + QStringLiteral(": ") + cells.join(u'|');
        }
    };
    shown("sales day book", reports::SalesDayBookReport{});
    shown("weekly sales day book", reports::WeeklySalesDayBookReport{});
    shown("book debts", reports::BookDebtsReport{});
    return out;
}

TEST_F(ChainTest, TheDailysBooksOfAMonthStayItsOwnWhenTheOtherProductsBillAWeekEndingWithIt)
{
    const std::set<Step> every = {Step::Bill,     Step::Outstanding,        Step::MisPromoter,  Step::MisInspector,
                                  Step::MisRoute, Step::MisBureau,          Step::MisUnit,      Step::SalesDayBook,
                                  Step::WeeklySalesDayBook, Step::TrialBalance, Step::Control, Step::BankDebts,
                                  Step::Target};
    const GenerationParams month = januaryRun(), vesper = lastWeekOfJanuary(QStringLiteral("VSP")),
                           vdly = lastWeekOfJanuary(QStringLiteral("VDLY"));
    struct Order {
        const char* what;
        std::vector<GenerationParams> runs;
    };
    const Order orders[] = {
        {"the month alone", {month}},
        {"the month, then the Vesper week and the second daily's", {month, vesper, vdly}},
        {"the weeks first, then the month", {vdly, vesper, month}},
    };
    QStringList monthAlone;
    for (const Order& order : orders) {
        SCOPED_TRACE(order.what);
        testenv::emptyAllTables();
        dailyAgents();
        otherProductsAgents();
        for (const GenerationParams& p : order.runs) {
            const common::BatchOutcome out = generate(p, every);
            ASSERT_TRUE(out.succeeded()) << p.productCode.toStdString() << ": " << out.endMessage().toStdString();
        }
        const QStringList books = januarysBooks();
        if (monthAlone.isEmpty()) {
            monthAlone = books;
            // Once: one row of the daily's book per bill of the month, and book debts of
            // the daily's agents only.
            EXPECT_EQ(rows(QStringLiteral("SELECT sb_agent_code, COUNT(*) FROM circ_salesdaybook WHERE product_code = "
                                          "'DLY' GROUP BY sb_agent_code ORDER BY sb_agent_code")),
                      (QStringList{"A01 1", "A02 1", "A03 1"}));
            EXPECT_EQ(rows(QStringLiteral("SELECT bd_agent_code FROM circ_bankdebts ORDER BY bd_agent_code")),
                      (QStringList{"A01", "A02", "A03"}));
            EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT control_pdt_code FROM circ_control")), QStringList{"DLY"});
            continue;
        }
        EXPECT_EQ(books, monthAlone);
        // The weeks' own outstanding stands beside the daily's books.
        EXPECT_EQ(rows(QStringLiteral("SELECT os_agent_code, os_bill_period FROM circ_outstanding")),
                  QStringList{"V01 25-Jan-2026 To 31-Jan-2026"});
        EXPECT_EQ(rows(QStringLiteral("SELECT os_agent_code, os_bill_period FROM circ_vdlyoutstanding")),
                  QStringList{"D01 25-Jan-2026 To 31-Jan-2026"});
    }
}

} // namespace
