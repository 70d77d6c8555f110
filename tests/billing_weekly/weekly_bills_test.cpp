// The weekly bill runs of the Vesper paper and the second daily: the lines and figures
// of each kind of case on one fixture per product, the numbering, the replacement of
// one agent's bill, the run through the Generate Bill driver, and the set-wise run
// giving exactly the rows of the agent-by-agent reference.
#include <gtest/gtest.h>

#include "billing/weekly_bills.h"
#include "tests/support/reference/weekly_bills.h"
#include "tests/billing_weekly/weekly_fixture.h"

using namespace billing;
using namespace weeklytest;

namespace {

// The tables whose rows the run and its reference must leave alike. The number series is among
// them, so a run that writes the right bills but moves the series by a different step still fails
// the comparison.
const QStringList kVesperTables = {QStringLiteral("circ_bill"), QStringLiteral("circ_billdetails"),
                                   QStringLiteral("numbersetup"), QStringLiteral("circ_journalentry")};
// The journal table matters more here than for the Vesper paper: this run itself writes return
// journals into it, so their numbers and amounts are compared too.
const QStringList kVdlyTables = {QStringLiteral("circ_vdlybill"), QStringLiteral("circ_vdlybilldetails"),
                                 QStringLiteral("numbersetup"), QStringLiteral("circ_journalentry")};

/// Runs `work` in a transaction and gives the rows of `tables` it leaves; rolled back
/// unless `keep`.
template <class Work>
QStringList runOnce(const GenerationParams& p, const QStringList& tables, bool keep = false)
{
    // Everything the run writes hangs on this transaction. If `run` throws, the commit below is
    // not reached and unwinding drops the work, which the refusal and failure tests rely on.
    plat::Transaction t;
    common::BatchProgress progress;
    // `Work` is default-constructed and needs nothing but this `run` signature, so a run and its
    // reference can be swapped as the template argument without touching the callers.
    Work{}.run(plat::Db::shared(), p, progress);
    // The rows have to be read while the transaction is still open. Without `keep` they are gone
    // once the function returns, and the returned texts are all that is left to compare.
    const QStringList rows = snapshot(tables);
    if (keep) t.commit();
    return rows;
}

// Reads bills back as short texts for both products. The two keep their bills in different header
// and detail tables of the same column names, so the table names are passed in and the derived
// fixtures bind them.
class WeeklyBillTest : public testenv::DbTest {
protected:
    /// The lines of an agent's bills of the week (and after) as "day kind copies rate
    /// commission debit credit serial product", in serial order.
    QStringList lines(const QString& header, const QString& detail, const QString& agent) const
    {
        // The header's date picks the bills, not the line's date: the earlier bill of the second
        // daily has its header on the 4th and so stays out. Serials can repeat within a bill (an
        // opening balance and a day's line can both carry 12), so date and then kind settle the
        // order and keep the expected lists stable.
        QStringList out;
        for (const plat::Row& r : db().query(
                 QStringLiteral("SELECT d.bill_date, d.bill_ac_code, d.bill_copies, d.bill_ratepercopy, "
                                "d.bill_comm_amt, d.bill_debit_amount, d.bill_credit_amount, d.bill_slno, "
                                "d.product_code FROM %2 d JOIN %1 h ON h.bill_no = d.bill_no "
                                "WHERE h.bill_agent_code = ? AND h.bill_date >= '2026-01-05' "
                                "ORDER BY d.bill_slno, d.bill_date, d.bill_ac_code")
                     .arg(header, detail),
                 {agent}))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                       .arg(r.date(0).day())
                       .arg(r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7), r.text(8));
        return out;
    }
    QStringList billNumbers(const QString& header) const
    {
        // There is no date limit here, so a bill put in by the fixture for an earlier week is
        // listed beside the new ones.
        QStringList out;
        for (const plat::Row& r : db().query(
                 QStringLiteral("SELECT bill_agent_code, bill_no FROM %1 ORDER BY bill_agent_code, bill_no").arg(header)))
            out << r.text(0) + u'=' + r.text(1);
        return out;
    }
};

// ---- the Vesper paper

class VesperBillTest : public WeeklyBillTest {
protected:
    // Each agent stands for one kind of case, and around the rows that count lie rows that differ
    // in one respect and must not. The tests' serials and numbers depend on the whole set: another
    // agent or receipt of U1 shifts every later serial.
    void SetUp() override
    {
        WeeklyBillTest::SetUp();
        const QString vsp = QStringLiteral("VSP"), sale = QStringLiteral("CMB00001");
        series(QStringLiteral("VBILL_U1"), QStringLiteral("VB0001"));
        // The commission is an amount a copy: 105 copies at 3 less 0.60 give 105 x 2.40 = 252 a
        // day.
        agent({.serial = "S01", .code = "V01", .product = vsp, .scheme = sale, .copies = 100, .commission = "0.60"});
        // A second scheme row under the same agent adds its copies to the sale copies. The
        // amendment of the 12th is already in the current figure and is taken off again for the
        // week: 100 + 10 - 5 = 105.
        agent({.serial = "S01", .code = "V01", .product = vsp, .scheme = "CMB00003", .copies = 10, .master = false});
        amendment("V01", vsp, sale, 12, 5, 0);
        // Copies are worked back from the current figure. 127 less the 7 added on the 20th is 120
        // for the 8th to the 10th, and less the 20 added on the 8th is 100 before that. At 20 per
        // cent of 3 the commission is 0.60, so the days come to 120 x 2.40 = 288 and 100 x 2.40 =
        // 240.
        agent({.serial = "S02", .code = "V02", .product = vsp, .scheme = sale, .copies = 127, .chPer = 1,
               .commission = "20", .salary = 1, .margin = 500});
        amendment("V02", vsp, sale, 8, 20, 0);
        amendment("V02", vsp, "CMB00002", 7, 50, 0);
        amendment("V02", vsp, sale, 20, 7, 0);
        // This agent and the next share their terms and lie on either side of the margin of 50: 40
        // copies pay 40 x 3 = 120, while 60 copies pay 60 x 3 less 10 x 0.50 = 175.
        agent({.serial = "S03", .code = "V03", .product = vsp, .scheme = sale, .copies = 40, .commission = "0.50",
               .salary = 1, .margin = 50});
        agent({.serial = "S04", .code = "V04", .product = vsp, .scheme = sale, .copies = 60, .commission = "0.50",
               .salary = 1, .margin = 50});
        agent({.serial = "S05", .code = "V05", .product = vsp, .scheme = sale});
        // Taking off the 15 copies added on the 9th leaves 10 - 15 = -5 for the days before, which
        // must give no line instead of a negative one.
        agent({.serial = "S06", .code = "V06", .product = vsp, .scheme = sale, .copies = 10});
        amendment("V06", vsp, sale, 9, 15, 0);
        // An agent of the other unit: the run for U1 must pass it over, and asking for it by code
        // must be refused.
        agent({.unit = U2, .serial = "S07", .code = "V07", .product = vsp, .scheme = sale, .copies = 10});
        // The holiday of the 8th belongs to U2, so U1 must still bill that day; the 7th is U1's
        // own.
        holiday(vsp, 7);
        holiday(vsp, 8, U2);

        // Returns of one day merge into one line: 2 + 1 copies and 5.00 + 2.50 = 7.50 on the 6th.
        // The third row, with its last argument set, must not join them, and the return of the
        // 12th lies after the week.
        returned("V01", vsp, 6, 2, "5.00");
        returned("V01", vsp, 6, 1, "2.50");
        returned("V01", vsp, 6, 2, "5.00", 1);
        returned("V01", vsp, 8, 1, "2.50");
        returned("V01", vsp, 12, 1, "2.50");
        // Of V01's receipts R1 alone reaches the bill. Each of the next four fails one condition:
        // R2 is a security receipt, R3 is cancelled, R4 carries another serial number and R5
        // another unit.
        receipt({.no = "R1", .code = "V01", .serial = "S01", .product = vsp, .d = 9, .total = "300", .chqNo = "C123",
                 .chqDay = 8});
        receipt({.no = "R2", .code = "V01", .serial = "S01", .product = vsp, .d = 9, .total = "100", .security = 1});
        receipt({.no = "R3", .code = "V01", .serial = "S01", .product = vsp, .d = 9, .total = "40", .cancelled = 1});
        receipt({.no = "R4", .code = "V01", .serial = "S99", .product = vsp, .d = 9, .total = "40"});
        receipt({.no = "R5", .code = "V01", .serial = "S01", .product = vsp, .d = 9, .total = "40", .unit = U2});
        receipt({.no = "R6", .code = "V02", .serial = "S02", .product = vsp, .d = 5, .total = "80"});
        // J1 and J2 show both sides of a journal line, debit and credit; J3 is cancelled and J4
        // belongs to the other product, so neither may appear.
        journal({.code = "J1", .agent = "V01", .serial = "S01", .product = vsp, .d = 10, .debit = "20"});
        journal({.code = "J2", .agent = "V01", .serial = "S01", .product = vsp, .d = 6, .credit = "15",
                 .head = "JE00016"});
        journal({.code = "J3", .agent = "V01", .serial = "S01", .product = vsp, .d = 6, .credit = "99",
                 .cancelled = 1});
        journal({.code = "J4", .agent = "V01", .serial = "S01", .product = "VDLY", .d = 6, .credit = "9"});
    }
    // This overload hides the base method of the same name, hence the qualified call inside; the
    // same holds for the second daily's fixture.
    QStringList lines(const QString& agent) const
    {
        return WeeklyBillTest::lines(QStringLiteral("circ_bill"), QStringLiteral("circ_billdetails"), agent);
    }
};

TEST_F(VesperBillTest, EachDayReturnReceiptAndJournalTakesItsLineAndTheRunWideSerial)
{
    runOnce<VesperBillRun>(week(QStringLiteral("VSP")), {}, true);

    // Sunday 11 and the holiday of the 7th bill nothing but take their serials; 105
    // copies (100 sale + 10 sponsored, less the amendment of the day after the week).
    EXPECT_EQ(lines(QStringLiteral("V01")), (QStringList{
                                                "10 BILL 105 3 0.6 252 0 1 VSP",
                                                "9 BILL 105 3 0.6 252 0 2 VSP",
                                                "8 BILL 105 3 0.6 252 0 3 VSP",
                                                "6 BILL 105 3 0.6 252 0 5 VSP",
                                                "5 BILL 105 3 0.6 252 0 6 VSP",
                                                "6 RTN 3 0 0 0 7.5 7 VSP",
                                                "8 RTN 1 0 0 0 2.5 8 VSP",
                                                "9 RCPT 0 0 0 0 300 9 VSP",
                                                "6 JOUR 0 0 0 0 15 10 VSP",
                                                "10 JOUR 0 0 0 20 0 11 VSP",
                                            }));
    // A percentage commission (salaried or not); copies amended within the week count
    // from their day on; free copies and amendments after the week play no part.
    EXPECT_EQ(lines(QStringLiteral("V02")), (QStringList{
                                                "10 BILL 120 3 0.6 288 0 13 VSP",
                                                "9 BILL 120 3 0.6 288 0 14 VSP",
                                                "8 BILL 120 3 0.6 288 0 15 VSP",
                                                "6 BILL 100 3 0.6 240 0 17 VSP",
                                                "5 BILL 100 3 0.6 240 0 18 VSP",
                                                "5 RCPT 0 0 0 0 80 19 VSP",
                                            }));
    // Salaried on an amount a copy: below the margin the full rate, above it commission
    // on the copies beyond.
    EXPECT_EQ(lines(QStringLiteral("V03")).value(0), QStringLiteral("10 BILL 40 3 0 120 0 21 VSP"));
    // V03 has no returns, receipts or journals, so it uses just its seven day serials, 20 to 26.
    // V04 then starts at 27 for the Sunday and shows 28 on the 10th.
    EXPECT_EQ(lines(QStringLiteral("V04")).value(0), QStringLiteral("10 BILL 60 3 0.5 175 0 28 VSP"));
    // No copies: a header without lines. Copies of 0 or less bill nothing.
    EXPECT_TRUE(lines(QStringLiteral("V05")).isEmpty());
    // V05 writes no line but still uses up serials 34 to 40, so V06 has 41 for its Sunday and 42
    // for the 10th.
    EXPECT_EQ(lines(QStringLiteral("V06")),
              (QStringList{"10 BILL 10 3 0 30 0 42 VSP", "9 BILL 10 3 0 30 0 43 VSP"}));

    // One bill per agent of the unit, numbered in code order; the series skips one.
    EXPECT_EQ(billNumbers(QStringLiteral("circ_bill")),
              (QStringList{"V01=VB0001", "V02=VB0002", "V03=VB0003", "V04=VB0004", "V05=VB0005", "V06=VB0006"}));
    // The last bill is VB0006, yet the stored value is VB0008 and not VB0007. The next run starts
    // from the stored value, so VB0007 stays unused.
    EXPECT_EQ(seriesValue(QStringLiteral("VBILL_U1")), QStringLiteral("VB0008"));
    const plat::Rows h = db().query(QStringLiteral("SELECT bill_date, bill_agent_serialno, bill_scheme_code, "
                                                   "bill_sec_per, created_by, created_date, created_time "
                                                   "FROM circ_bill WHERE bill_no = 'VB0002'"));
    // The header is dated on the week's last day, while the created date and time come from the
    // run's parameters and not from the clock, which keeps them fixed for the comparison.
    EXPECT_EQ(QStringList({h[0].text(0), h[0].text(1), h[0].text(2), h[0].text(3), h[0].text(4), h[0].text(5),
                           h[0].value(6).toString()}),
              (QStringList{"11-Jan-2026", "S02", "CMB00001", "0", "7", "12-Jan-2026", "10:11:12"}));
}

// Equality alone would also hold if both runs wrote nothing, so the row count is checked as well.
// The fixture's journals and series give a handful of rows, while the six headers and 28 lines
// lift the total above 30.
TEST_F(VesperBillTest, TheSetWiseRunWritesExactlyTheReferenceRows)
{
    const GenerationParams p = week(QStringLiteral("VSP"));
    // The reference goes first and is rolled back, so the run that follows starts from the same
    // rows and the same series value. Keeping either would give the other different bill numbers.
    const QStringList reference = runOnce<VesperBillReference>(p, kVesperTables);
    EXPECT_EQ(runOnce<VesperBillRun>(p, kVesperTables), reference);
    EXPECT_GT(reference.size(), 30);

    // One agent again in the billed week: its bill replaced under its number.
    runOnce<VesperBillRun>(p, {}, true);
    // A return entered after the week was billed makes the new bill differ from the old one.
    // Without it, a run that left the old bill untouched could pass.
    returned("V01", QStringLiteral("VSP"), 9, 4, "10.00");
    const GenerationParams one = week(QStringLiteral("VSP"), QStringLiteral("V01"));
    const QStringList again = runOnce<VesperBillReference>(one, kVesperTables);
    EXPECT_EQ(runOnce<VesperBillRun>(one, kVesperTables), again);
    // These two checks tie the agreement to concrete values: the new return stands under the old
    // number, and the series has not moved although a bill was written.
    EXPECT_TRUE(again.join(u'\n').contains(QStringLiteral("|VB0001|09-Jan-2026|RTN|4|")));
    EXPECT_TRUE(again.contains(QStringLiteral("numbersetup: VBILL_U1|VB0008")));
}

// Covers both paths of a run for one agent: a bill of the week exists and its number is used
// again, or none exists and the series supplies one.
TEST_F(VesperBillTest, OneAgentIsRebilledUnderItsNumberAndAnotherGetsTheNextNumber)
{
    runOnce<VesperBillRun>(week(QStringLiteral("VSP")), {}, true);
    const int linesBefore = db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_billdetails")).toInt();
    runOnce<VesperBillRun>(week(QStringLiteral("VSP"), QStringLiteral("V02")), {}, true);
    // V02's data has not changed, so an equal count shows that its old lines were removed before
    // the new ones went in. Lines merely added would raise the count.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_billdetails")).toInt(), linesBefore);
    EXPECT_EQ(billNumbers(QStringLiteral("circ_bill")).value(1), QStringLiteral("V02=VB0002"));
    EXPECT_EQ(seriesValue(QStringLiteral("VBILL_U1")), QStringLiteral("VB0008"));

    // V08 takes the stored value VB0008, and the series again moves on by two, to VB0010.
    // `value(6)` gives an empty text if the seventh bill is absent, so that shows as a mismatch
    // and not as an access out of range.
    agent({.serial = "S08", .code = "V08", .product = "VSP", .scheme = "CMB00001", .copies = 5});
    runOnce<VesperBillRun>(week(QStringLiteral("VSP"), QStringLiteral("V08")), {}, true);
    EXPECT_EQ(billNumbers(QStringLiteral("circ_bill")).value(6), QStringLiteral("V08=VB0008"));
    EXPECT_EQ(seriesValue(QStringLiteral("VBILL_U1")), QStringLiteral("VB0010"));
}

// The two failures differ in type: an agent not found in the unit is a refusal, a lacking series a
// database error. Neither run reaches its commit, so the final count covers both.
TEST_F(VesperBillTest, NoAgentOrNoSeriesRefusesAndWritesNothing)
{
    EXPECT_THROW(runOnce<VesperBillRun>(week(QStringLiteral("VSP"), QStringLiteral("V07")), {}, true),
                 common::BatchRefusal);
    // The series is deleted outside `runOnce`, so the rollback of the failed run does not bring it
    // back.
    testenv::fixtureDb().exec(QStringLiteral("DELETE FROM numbersetup"));
    EXPECT_THROW(runOnce<VesperBillRun>(week(QStringLiteral("VSP")), {}, true), plat::DbError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_bill")).toInt(), 0);
}

// Goes through the driver instead of `runOnce`, so it also covers what the driver adds around the
// bills: the outcome of each phase, the "BILL" row in `circ_finalize` and the caption.
TEST_F(VesperBillTest, TheGenerateBillDriverBillsTheWeekAndRecordsItInOneTransaction)
{
    GenerationParams p = week(QStringLiteral("VSP"));
    common::BatchProgress progress;
    common::BatchOutcome out = common::RunBatch(db(), PlanGeneration(p, {Step::Bill}, true), progress);
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_bill")).toInt(), 6);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT entry_period FROM circ_finalize WHERE entry_type = 'BILL'")).toString(),
              p.periodText);
    EXPECT_EQ(progress.captionText(), QStringLiteral("Generate Bill     6/6"));

    // The week again: refused; and a run that fails leaves nothing, its "BILL" row included.
    out = common::RunBatch(db(), PlanGeneration(p, {Step::Bill}, true), progress);
    // A week already billed is Refused, whereas an error during the run, as in the case below, is
    // Failed. The two states must stay apart.
    EXPECT_EQ(out.phases[0].state, common::PhaseState::Refused);
    // The copy still holds the old week's text, so the period text has to be changed together with
    // the two dates.
    GenerationParams next = p;
    next.from = jan(12);
    next.to = jan(18);
    next.periodText = QStringLiteral("12-Jan-2026 To 18-Jan-2026");
    testenv::fixtureDb().exec(QStringLiteral("DELETE FROM numbersetup"));
    out = common::RunBatch(db(), PlanGeneration(next, {Step::Bill}, true), progress);
    EXPECT_EQ(out.phases[0].state, common::PhaseState::Failed);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE entry_date = '2026-01-18'")).toInt(),
              0);
}

// ---- the second daily

class VdlyBillTest : public WeeklyBillTest {
protected:
    // Prepares an agent with every kind of line (D01), one with copies amended in the week (D02)
    // and one without copies (D03), besides one of another unit. The earlier bill, rates and
    // series are put in directly, so the expected balances can be worked out by hand.
    void SetUp() override
    {
        WeeklyBillTest::SetUp();
        const QString vdly = QStringLiteral("VDLY"), sale = QStringLiteral("CMB00026");
        series(QStringLiteral("VDBILL_U1"), QStringLiteral("VD0001"));
        series(QStringLiteral("VDJNR_U1"), QStringLiteral("VJ0001"));
        // The weekday rate stands under the product DLY and the Sunday rate in the settings. The
        // bills show 4 on weekdays and 5 on Sunday the 11th, whose line carries the product SUN.
        put(QStringLiteral("schemecombination"), {{"comb_code", QStringLiteral("CMB00004")},
                                                  {"comb_product_code", QStringLiteral("DLY")},
                                                  {"comb_rate", dec("4")}});
        testenv::fixtureDb().exec(QStringLiteral("INSERT INTO settings (set_key, set_val) VALUES ('SUNDAYDAILY', '5')"));
        holiday(vdly, 7);

        // At 10 per cent a weekday comes to 30 x (4 - 0.40) = 108 and the Sunday to 30 x (5 -
        // 0.50) = 135. The opening balance of 999 is a decoy: the bill must open with 56, worked
        // out from the earlier bill's lines.
        agent({.serial = "S01", .code = "D01", .product = vdly, .scheme = sale, .copies = 30, .chPer = 1,
               .commission = "10", .secDeposit = "2.5", .opBal = "999"});
        // The week before: its opening line does not count again; the sales account
        // moves by 300 + 6 - 250; the security by 6 + 100.
        put(QStringLiteral("circ_vdlybill"), {{"unit_code", U1}, {"bill_no", QStringLiteral("VDX1")},
                                              {"bill_date", day(4)}, {"bill_agent_code", QStringLiteral("D01")},
                                              {"bill_product_code", vdly}});
        // Each kind is paired with its debit and credit. The sales account opens the week at 300 +
        // 6 - 250 = 56 and the security account at 6 + 100 = 106. The contribution (SC) counts in
        // both, while the old OPBAL of 400 and SOPBAL of 50 count in neither.
        const std::pair<const char*, std::pair<const char*, const char*>> earlier[] = {
            {"OPBAL", {"400", "0"}}, {"BILL", {"300", "0"}}, {"SC", {"6", "0"}},
            {"RCPT", {"0", "250"}}, {"SRCPT", {"0", "100"}}, {"SOPBAL", {"50", "0"}}};
        for (const auto& [kind, amounts] : earlier)
            put(QStringLiteral("circ_vdlybilldetails"),
                {{"unit_code", U1}, {"bill_no", QStringLiteral("VDX1")}, {"bill_date", day(1)},
                 {"bill_ac_code", QString::fromLatin1(kind)}, {"bill_agent_code", QStringLiteral("D01")},
                 {"bill_debit_amount", dec(amounts.first)}, {"bill_credit_amount", dec(amounts.second)}});
        // The 6th gives one journal of 5.00 + 3.00 = 8, without the row whose last argument is
        // set, and the 10th gives one of 4.
        returned("D01", vdly, 6, 2, "5.00");
        returned("D01", vdly, 6, 1, "3.00");
        returned("D01", vdly, 6, 1, "3.00", 1);
        returned("D01", vdly, 10, 1, "4.00");
        receipt({.no = "VR1", .code = "D01", .serial = "S01", .product = vdly, .d = 9, .total = "200"});
        // Unlike in the Vesper run, a security receipt is billed here, as a line of its own kind,
        // SRCPT.
        receipt({.no = "VR2", .code = "D01", .serial = "S01", .product = vdly, .d = 9, .total = "50", .security = 1});
        receipt({.no = "VR3", .code = "D01", .serial = "S01", .product = vdly, .d = 9, .total = "70", .cancelled = 1});
        journal({.code = "J10", .agent = "D01", .serial = "S01", .product = vdly, .d = 10, .debit = "12"});
        journal({.code = "J11", .agent = "D01", .serial = "S01", .product = vdly, .d = 9, .debit = "12",
                 .cancelled = 1});

        // Going back from 33, less the 3 of the 13th, gives 30 from the 9th on and 15 before.
        // Above the margin of 20 a weekday is 30 x 4 - 10 x 0.50 = 115 and the Sunday 30 x 5 - 10
        // x 0.50 = 145; below it, 15 x 4 = 60 without commission. The amendment under CMB00027
        // changes none of this.
        agent({.serial = "S02", .code = "D02", .product = vdly, .scheme = sale, .copies = 33, .commission = "0.50",
               .salary = 1, .margin = 20});
        amendment("D02", vdly, sale, 9, 15, 0);
        amendment("D02", vdly, "CMB00027", 8, 10, 0);
        amendment("D02", vdly, sale, 13, 3, 0);
        agent({.serial = "S03", .code = "D03", .product = vdly, .scheme = sale});
        agent({.unit = U2, .serial = "S04", .code = "D04", .product = vdly, .scheme = sale, .copies = 4});
    }
    QStringList lines(const QString& agent) const
    {
        return WeeklyBillTest::lines(QStringLiteral("circ_vdlybill"), QStringLiteral("circ_vdlybilldetails"), agent);
    }
    // Picks the run's own return journals by `je_type` 1, so journals entered by the fixture stay
    // out. Ordering by code shows the order in which the run numbered them.
    QStringList returnJournals() const
    {
        QStringList out;
        for (const plat::Row& r : db().query(QStringLiteral(
                 "SELECT je_code, je_date, je_agent_code, je_journal_code, je_voucher_no, je_credit_amt, je_narration, "
                 "je_aff_sec, je_type, je_bill_no FROM circ_journalentry WHERE je_type = 1 ORDER BY je_code")))
            out << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6),
                               r.text(7), r.text(8), r.text(9)}
                       .join(u' ');
        return out;
    }
};

// The contribution works out at 0.05 a copy a day over all seven days: 30 x 7 x 0.05 = 10.5 for
// D01, and (15 x 4 + 30 x 3) x 0.05 = 7.5 for D02. Each day uses one serial for its copies, one
// for each receipt or journal, and one more, so D02's plain days step by two, while the opening
// balances have the fixed serials 11 and 12.
TEST_F(VdlyBillTest, TheBillCarriesBalancesDaysReturnJournalsAndTheContribution)
{
    runOnce<VdlyBillRun>(week(QStringLiteral("VDLY")), {}, true);

    // Every day's returns are journalised (numbered from the last day back, dated the
    // last day) before any journal is read, so both reach the bill.
    EXPECT_EQ(returnJournals(), (QStringList{
                                    "VJ0001 11-Jan-2026 D01 JE00016 RT/01/26 4 NA 0 1 VD0001",
                                    "VJ0002 11-Jan-2026 D01 JE00016 RT/01/26 8 NA 0 1 VD0001",
                                }));
    // The journal series skips nothing: after VJ0001 and VJ0002 it stands at VJ0003. The bill
    // series does skip one, from VD0003 to VD0005.
    EXPECT_EQ(seriesValue(QStringLiteral("VDJNR_U1")), QStringLiteral("VJ0003"));
    EXPECT_EQ(lines(QStringLiteral("D01")), (QStringList{
                                                "11 SC 0 0 0 10.5 0 -1 VDLY",
                                                "11 BILL 30 5 0.5 135 0 1 SUN",
                                                "11 JOUR 0 0 0 0 4 2 VDLY",
                                                "11 JOUR 0 0 0 0 8 3 VDLY",
                                                "10 BILL 30 4 0.4 108 0 5 VDLY",
                                                "10 JOUR 0 0 0 12 0 6 VDLY",
                                                "9 BILL 30 4 0.4 108 0 8 VDLY",
                                                "9 RCPT 0 0 0 0 200 9 VDLY",
                                                "9 SRCPT 0 0 0 0 50 10 VDLY",
                                                "5 SOPBAL 0 0 0 106 0 11 VDLY",
                                                "5 OPBAL 0 0 0 56 0 12 VDLY",
                                                "8 BILL 30 4 0.4 108 0 12 VDLY",
                                                "6 BILL 30 4 0.4 108 0 16 VDLY",
                                                "5 BILL 30 4 0.4 108 0 18 VDLY",
                                            }));
    // Salaried on an amount a copy, copies amended within the week; the holiday of the
    // 7th bills nothing but its copies still pay the contribution; the line counter
    // goes on from -1 after an agent with a contribution line.
    EXPECT_EQ(lines(QStringLiteral("D02")), (QStringList{
                                                "11 SC 0 0 0 7.5 0 -1 VDLY",
                                                "11 BILL 30 5 0.5 145 0 0 SUN",
                                                "10 BILL 30 4 0.5 115 0 2 VDLY",
                                                "9 BILL 30 4 0.5 115 0 4 VDLY",
                                                "8 BILL 15 4 0 60 0 6 VDLY",
                                                "6 BILL 15 4 0 60 0 10 VDLY",
                                                "5 SOPBAL 0 0 0 0 0 11 VDLY",
                                                "5 BILL 15 4 0 60 0 12 VDLY",
                                                "5 OPBAL 0 0 0 0 0 12 VDLY",
                                            }));
    // Without copies there is neither a contribution nor a day line, but both opening balances are
    // written even at zero, so the bill is not empty as it is for the Vesper paper.
    EXPECT_EQ(lines(QStringLiteral("D03")),
              (QStringList{"5 SOPBAL 0 0 0 0 0 11 VDLY", "5 OPBAL 0 0 0 0 0 12 VDLY"}));
    // The date is needed because the fixture's earlier bill also has an SC line for this agent,
    // dated the 1st.
    const plat::Rows sc = db().query(QStringLiteral("SELECT bill_pdt_code, bill_sec_per, bill_comm_per FROM "
                                                    "circ_vdlybilldetails WHERE bill_ac_code = 'SC' AND "
                                                    "bill_agent_code = 'D01' AND bill_date = '2026-01-11'"));
    EXPECT_EQ(QStringList({sc[0].text(0), sc[0].text(1), sc[0].text(2)}), (QStringList{"DLY", "2.5", "10"}));
    EXPECT_EQ(billNumbers(QStringLiteral("circ_vdlybill")),
              (QStringList{"D01=VD0001", "D01=VDX1", "D02=VD0002", "D03=VD0003"}));
    EXPECT_EQ(seriesValue(QStringLiteral("VDBILL_U1")), QStringLiteral("VD0005"));
}

// Compares the two runs twice, for the whole unit and for one agent billed again. The second round
// also checks that the old return journals go: left in place, they would be billed once more
// beside the new ones.
TEST_F(VdlyBillTest, TheSetWiseRunWritesExactlyTheReferenceRows)
{
    const GenerationParams p = week(QStringLiteral("VDLY"));
    const QStringList reference = runOnce<VdlyBillReference>(p, kVdlyTables);
    EXPECT_EQ(runOnce<VdlyBillRun>(p, kVdlyTables), reference);

    // One agent again: its bill and return journals replaced under the same bill
    // number, the journals under new numbers; the bill series untouched.
    runOnce<VdlyBillRun>(p, {}, true);
    // The new return of the 8th falls between those of the 10th and the 6th, so its journal must
    // take the middle number. VJ0000 is an ordinary journal: the replacement must leave it alone,
    // and its code puts it first among the 11th's journal lines.
    returned("D01", QStringLiteral("VDLY"), 8, 1, "1.25");
    journal({.code = "VJ0000", .agent = "D01", .serial = "S01", .product = "VDLY", .d = 11, .credit = "1"});
    const GenerationParams one = week(QStringLiteral("VDLY"), QStringLiteral("D01"));
    const QStringList again = runOnce<VdlyBillReference>(one, kVdlyTables);
    EXPECT_EQ(runOnce<VdlyBillRun>(one, kVdlyTables), again);
    // Both compared runs were rolled back, so the run is repeated and kept for the checks below.
    // Its journals start at VJ0003, where the first kept run left the series.
    runOnce<VdlyBillRun>(one, {}, true);
    EXPECT_EQ(returnJournals(), (QStringList{
                                    "VJ0003 11-Jan-2026 D01 JE00016 RT/01/26 4 NA 0 1 VD0001",
                                    "VJ0004 11-Jan-2026 D01 JE00016 RT/01/26 1.25 NA 0 1 VD0001",
                                    "VJ0005 11-Jan-2026 D01 JE00016 RT/01/26 8 NA 0 1 VD0001",
                                }));
    EXPECT_EQ(seriesValue(QStringLiteral("VDBILL_U1")), QStringLiteral("VD0005"));
    // Skips the contribution and the Sunday line. The four journals take serials 2 to 5 and the
    // day's extra one is 6, so the 10th moves from 5 to 7.
    EXPECT_EQ(lines(QStringLiteral("D01")).mid(2, 5), (QStringList{
                                                          "11 JOUR 0 0 0 0 1 2 VDLY",
                                                          "11 JOUR 0 0 0 0 4 3 VDLY",
                                                          "11 JOUR 0 0 0 0 1.25 4 VDLY",
                                                          "11 JOUR 0 0 0 0 8 5 VDLY",
                                                          "10 BILL 30 4 0.4 108 0 7 VDLY",
                                                      }));
}

TEST_F(VdlyBillTest, TheDriverShowsTheRunOnTheBarAloneAndLeavesTheCaption)
{
    // The second daily's run steps the bar and its per cent once an agent; unlike the
    // Vesper run it writes nothing into the screen's caption.
    common::BatchProgress progress;
    const common::BatchOutcome out =
        common::RunBatch(db(), PlanGeneration(week(QStringLiteral("VDLY")), {Step::Bill}, true), progress);
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    // The pattern leaves out the fixture's earlier bill VDX1, so the three counted are the run's
    // own.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_vdlybill WHERE bill_no LIKE 'VD0%'")).toInt(), 3);
    EXPECT_EQ(progress.total(), 3);
    EXPECT_EQ(progress.done(), 3);
    EXPECT_EQ(progress.percent(), 100);
    EXPECT_FALSE(progress.captionText().contains(QStringLiteral("3/3"))) << progress.captionText().toStdString();
}

TEST_F(VdlyBillTest, AReceiptOrJournalWithoutAnAmountStopsTheRunAndLeavesNothing)
{
    // The second daily's bill cannot stand without the amount of a receipt or journal
    // it takes: the run fails and its transaction leaves nothing (run and reference).
    const struct {
        // The last two cases empty one side each of the same journal. J10 is entered with a debit
        // alone, but the run must also stop when its credit is null.
        const char* table;
        const char* column;
        const char* number;
    } cases[] = {{"circ_receipt", "rec_total", "VR1"},
                 {"circ_journalentry", "je_debit_amt", "J10"},
                 {"circ_journalentry", "je_credit_amt", "J10"}};
    for (const auto& c : cases) {
        plat::Transaction outer;
        // The amount taken away as the server's administrator (no screen empties one),
        // and given back after the case.
        const plat::Db fixture = testenv::fixtureDb();
        // Receipts and journals are identified by different key columns. Table and column names
        // cannot be bound as parameters, so they are put into the text, while the amount and the
        // number are bound.
        const QLatin1String table(c.table), column(c.column),
            key(QByteArray(c.table) == "circ_receipt" ? "rec_no" : "je_code");
        const QString set = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, key);
        const QString number = QString::fromLatin1(c.number);
        // The amount is read before it is emptied so that it can be put back. Otherwise the next
        // case would stop on this case's null and prove nothing about its own column.
        const QVariant was =
            fixture.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key), {number});
        // An empty `QVariant` binds as NULL, which is not the same as an amount of 0.
        fixture.exec(set, {QVariant(), number});
        const GenerationParams p = week(QStringLiteral("VDLY"));
        EXPECT_THROW(runOnce<VdlyBillRun>(p, {}), plat::DbError) << c.column;
        EXPECT_THROW(runOnce<VdlyBillReference>(p, {}), plat::DbError) << c.column;
        // Return journals are written before the bill reads its journals, so they are checked as
        // well as the headers: neither may outlast a run that stopped.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_vdlybill WHERE bill_no LIKE 'VD0%'")).toInt(), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE je_type = 1")).toInt(), 0);
        // The checks above are EXPECTs, which do not leave the loop when they fail, so this line
        // is still reached and the next case starts from full data.
        fixture.exec(set, {was, number});
    }
}

// Tests the day's arithmetic without the tables. A commission by percentage is taken on the rate,
// for all copies and whatever the margin; an amount a copy is, for a salaried agent, granted just
// on the copies beyond the margin.
TEST(VdlyDayTest, TheDayAmountFollowsTheCommissionTerms)
{
    struct Case {
        // The values stand in the order percentage flag, commission, salaried flag, margin. At
        // exactly the margin, 20 copies pay the full 80 although the commission is still given as
        // 0.5; with 15 copies it is 0. Amounts are rounded to two decimals, the commission is not:
        // 3 x (2.5 - 0.3125) = 6.5625 becomes 6.56 beside 0.3125.
        weekly::Terms terms;
        int copies;
        const char* rate;
        const char* amount;
        const char* commission;
    } cases[] = {
        {{1, dec("10"), 0, 0}, 50, "4", "180", "0.4"},
        {{1, dec("10"), 1, 100}, 50, "4", "180", "0.4"},
        {{0, dec("0.50"), 1, 20}, 15, "4", "60", "0"},
        {{0, dec("0.50"), 1, 20}, 30, "4", "115", "0.5"},
        {{0, dec("0.50"), 1, 20}, 20, "4", "80", "0.5"},
        {{0, dec("0.333"), 0, 0}, 7, "4", "25.67", "0.333"},
        {{1, dec("12.5"), 0, 0}, 3, "2.5", "6.56", "0.3125"},
    };
    for (const Case& c : cases) {
        const weekly::DayAmount d = weekly::VdlyDay(c.terms, c.copies, dec(c.rate));
        EXPECT_EQ(d.amount, dec(c.amount)) << c.copies << " copies at " << c.rate;
        EXPECT_EQ(d.commission, dec(c.commission)) << c.copies << " copies at " << c.rate;
    }
    // The Vesper calculation takes no rate; its figures rest on 3 a copy. 60 copies give 180 - 10
    // x 0.50 = 175, 40 stay under the margin at 120, and 20 per cent of 3 is 0.6.
    EXPECT_EQ(weekly::VesperDay({0, dec("0.50"), 1, 50}, 60).amount, dec("175"));
    EXPECT_EQ(weekly::VesperDay({0, dec("0.50"), 1, 50}, 40).amount, dec("120"));
    EXPECT_EQ(weekly::VesperDay({1, dec("20"), 1, 50}, 100).commission, dec("0.6"));
}

} // namespace
