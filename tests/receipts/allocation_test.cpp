// The open debits of an agent and the allocation of a receipt over them: which items
// are listed, the order of service by priority, partial and full settlement, the
// adjustments and flags a save writes, and what a cancellation undoes.
#include "receipts/allocation.h"
#include "tests/receipts/receipt_fixture.h"

namespace {

using rcpttest::dec;
using rcpttest::ReceiptTest;
using namespace receipts;

// Each test sets up its own debits and then reads back either the remits held in memory or the
// rows and flags a save left in the database. No receipt row is written by the helpers, so these
// tests cover the allocation apart from the entry screens.
class AllocationTest : public ReceiptTest {
protected:
    // Gives the remits in list order, which need not be the order in which the items were served.
    // "-" marks an item with no remit at all, and is not the same as a remit of "0.00".
    QStringList remits(const OpenDebits& d) const
    {
        QStringList out;
        for (const OpenDebit& i : d.items) out << (i.remit ? i.remit->format(2) : QStringLiteral("-"));
        return out;
    }
    /// Allocates and writes the adjustments as the saving transaction does.
    plat::Decimal save(const QString& recNo, const char* amount, bool security = false)
    {
        plat::Transaction t(db());
        // The last argument asks for the debits under lock. Loading, allocating and writing share
        // one transaction, so the amounts the remits were worked out from still hold when the
        // adjustments are written.
        OpenDebits d = LoadOpenDebits(db(), MoneyScope::current(), QStringLiteral("A001"), true);
        // Puts the remits into d, where WriteAdjustments finds them, and returns what no debit
        // took. The two calls therefore need the same d, in this order.
        const plat::Decimal rest = AllocateReceipt(d, dec(amount), security);
        WriteAdjustments(db(), MoneyScope::current(), d, QStringLiteral("A001"), recNo);
        t.commit();
        return rest;
    }
};

// T1 and J1 are the two rows that belong on the list. The others are near misses, most of them
// built to be left out for one reason, so a lost condition in the query shows up as an extra item.
TEST_F(AllocationTest, OnlyOpenDebitsOfTheAgentInTheUnitAreListed)
{
    addBill(QStringLiteral("T1"), QStringLiteral("100"));
    addBill(QStringLiteral("T2"), QStringLiteral("100"), QStringLiteral("DLY"), QStringLiteral("A001"), QStringLiteral("KNR"));
    addBill(QStringLiteral("T3"), QStringLiteral("100"), QStringLiteral("NOPRIO"));  // no product row
    // A bill of zero is not listed. This differs from a debit whose adjustments already cover it,
    // which is still listed with 0.00 unsettled as long as its flag is not set.
    addBill(QStringLiteral("T4"), QStringLiteral("0"));
    addBill(QStringLiteral("T5"), QStringLiteral("100"), QStringLiteral("DLY"), QStringLiteral("A002"));
    // T6 has the right bill type but its settled flag is set; T7 is not flagged but has bill type
    // 2. Each one thus checks a different condition.
    db().execRaw(QStringLiteral("INSERT INTO circ_dlybilldetails (unit_code, bill_no, bill_type, bill_pdt_code, "
                                "bill_agent_code, bill_trans_id, bill_debit_amount, bill_util_flag) VALUES "
                                "('ZET', 'X', 1, 'DLY', 'A001', 'T6', 50, 1), ('ZET', 'X', 2, 'DLY', 'A001', 'T7', 50, 0)"));
    addJournal(QStringLiteral("J1"), QStringLiteral("70"));
    addJournal(QStringLiteral("J2"), QStringLiteral("70"), QStringLiteral("VSP"));
    addJournal(QStringLiteral("J3"), QStringLiteral("70"), QStringLiteral("DLY"), QStringLiteral("JE00020"),
               QDate(2026, 11, 1), 1);
    const OpenDebits d = LoadOpenDebits(db(), MoneyScope::current(), QStringLiteral("A001"));
    ASSERT_EQ(d.items.size(), 2u);
    EXPECT_EQ(d.items[0].id, QStringLiteral("T1"));
    EXPECT_EQ(d.items[0].kind, QLatin1Char('B'));
    EXPECT_EQ(d.items[1].id, QStringLiteral("J1"));
    EXPECT_EQ(d.items[1].kind, QLatin1Char('D'));
    EXPECT_EQ(d.items[1].description, QStringLiteral("Misc Debit"));
    EXPECT_EQ(d.highestPriority, 2);
}

TEST_F(AllocationTest, AReceiptIsGivenByPriorityThenInListOrder)
{
    struct Case {
        const char* name;
        const char* amount;
        bool security;
        QStringList expected;  // remits of T0 (WKLY, 300, listed first), then T1, T2, T3 (DLY, 400 each)
        const char* rest;
    };
    // In the second case the daily lines take 3 x 400 = 1200 of the 1300, and the weekly line gets
    // the last 100 although it is listed first. In the third, 2000 less the 1500 owed leaves 500.
    const std::vector<Case> cases = {
        {"1000 over three daily lines of 400, the weekly line later", "1000", false,
         {"-", "400.00", "400.00", "200.00"}, "0.00"},
        {"the weekly line listed first is served after the daily", "1300", false,
         {"100.00", "400.00", "400.00", "400.00"}, "0.00"},
        {"more than all: every item in full, the rest stays", "2000", false,
         {"300.00", "400.00", "400.00", "400.00"}, "500.00"},
        {"a security deposit is not allocated", "1000", true, {"-", "-", "-", "-"}, "1000.00"},
        {"a negative amount is not allocated", "-5", false, {"-", "-", "-", "-"}, "-5.00"},
    };
    // The weekly bill has to come first in the list but later in priority; otherwise list order
    // and service order would agree and the cases could not tell them apart.
    addBill(QStringLiteral("T0"), QStringLiteral("300"), QStringLiteral("WKLY"), QStringLiteral("A001"),
            QStringLiteral("ZET"), QDate(2026, 10, 31));
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    addBill(QStringLiteral("T2"), QStringLiteral("400"));
    addBill(QStringLiteral("T3"), QStringLiteral("400"));
    OpenDebits d = LoadOpenDebits(db(), MoneyScope::current(), QStringLiteral("A001"));
    ASSERT_EQ(d.items.size(), 4u);
    // The expected remits are matched by position, so a different list order would make every case
    // below meaningless.
    ASSERT_EQ(d.items[0].id, QStringLiteral("T0"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same d goes through all the cases, so each call must also clear the remits of the
        // one before. The security case shows it: it expects four "-" right after a case that
        // filled every item.
        const plat::Decimal rest = AllocateReceipt(d, dec(c.amount), c.security);
        EXPECT_EQ(remits(d), c.expected);
        EXPECT_EQ(rest.format(2), QString::fromLatin1(c.rest));
    }
}

TEST_F(AllocationTest, ASaveSettlesTheDebitsPaidInFullAndAdjustsThePartlyPaid)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    addBill(QStringLiteral("T2"), QStringLiteral("400"));
    addBill(QStringLiteral("T3"), QStringLiteral("400"));
    EXPECT_EQ(save(QStringLiteral("R1"), "1000").format(2), QStringLiteral("0.00"));
    // 1000 pays T1 and T2 in full and leaves 200 for T3. A part payment writes an adjustment too,
    // hence three rows below, but T3's flag stays 0.
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 1);
    EXPECT_EQ(flagOfBill(QStringLiteral("T2")), 1);
    EXPECT_EQ(flagOfBill(QStringLiteral("T3")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_entry_type = 'R' AND "
                                   "adjust_entry_id = 'R1' AND adjust_type = 'B' AND adjust_cancel_flag = 0")),
              3);
    // The series holds the next number to be given out, so three adjustments leave it at 00004.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'ADJUST_ZET'")).toString(),
              QStringLiteral("ZETADJ00004"));
    // The third line is listed again with what is left of it, and a second receipt settles it.
    OpenDebits d = LoadOpenDebits(db(), MoneyScope::current(), QStringLiteral("A001"));
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0].unsettled.format(2), QStringLiteral("200.00"));
    // T3 takes the 200 it still owes out of 250, and 50 is left over.
    EXPECT_EQ(save(QStringLiteral("R2"), "250").format(2), QStringLiteral("50.00"));
    EXPECT_EQ(flagOfBill(QStringLiteral("T3")), 1);
    // The flag is 1 when nothing is left of the receipt and there were debits to set it against.
    // Money left over gives 0, and so does an empty list, even with a rest of zero.
    EXPECT_EQ(ReceiptUtilFlag(d, dec("50")), 0);
    EXPECT_EQ(ReceiptUtilFlag(d, dec("0")), 1);
    EXPECT_EQ(ReceiptUtilFlag(OpenDebits{}, dec("0")), 0);
}

TEST_F(AllocationTest, ADebitCoveredByLiveAdjustmentsButNotFlaggedTakesAZeroRemitAndItsFlag)
{
    addJournal(QStringLiteral("J1"), QStringLiteral("100"));
    // The last column is the cancel flag: OLD1 is live and covers the whole 100, OLD2 is
    // cancelled. Counting both would give 100 - 140 = -40.
    db().execRaw(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', 'OLD1', 'R', 'R0', 'D', 'J1', 100, 1, "
                                "'2026-11-20', '10:00:00', 0), ('ZET', 'OLD2', 'R', 'R9', 'D', 'J1', 40, 1, "
                                "'2026-11-20', '10:00:00', 1)"));
    OpenDebits d = LoadOpenDebits(db(), MoneyScope::current(), QStringLiteral("A001"));
    ASSERT_EQ(d.items.size(), 1u);
    EXPECT_EQ(d.items[0].unsettled.format(2), QStringLiteral("0.00"));  // the cancelled 40 does not count
    save(QStringLiteral("R1"), "10");
    EXPECT_EQ(flagOfJournal(QStringLiteral("J1")), 1);
    // The zero remit is written as a row of its own, so the receipt that set the flag can be
    // traced.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_entry_id = 'R1' AND adjust_amount = 0")),
              1);
}

TEST_F(AllocationTest, CancellingACreditUndoesItsAdjustmentsOnBothSidesAndReopensTheDebits)
{
    addBill(QStringLiteral("T1"), QStringLiteral("400"));
    addJournal(QStringLiteral("J1"), QStringLiteral("100"));
    addJournal(QStringLiteral("J2"), QStringLiteral("100"));
    // 400 + 100 uses up the 500, so J2 gets nothing from this save and its adjustments are just
    // the two inserted below.
    save(QStringLiteral("R1"), "500");  // T1 and J1 settled
    // Bill adjustment matched J2 against R1 from the debit's side, and J2 against another credit.
    db().execRaw(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', 'H1', 'D', 'J2', 'R', 'R1', 60, 1, "
                                "'2026-11-20', '10:00:00', 0), ('ZET', 'H2', 'D', 'J2', 'R', 'R7', 40, 1, "
                                "'2026-11-20', '10:00:00', 0)"));
    // The inserted rows do not touch the flag, so it is set by hand: 60 + 40 cover J2's 100.
    db().execRaw(QStringLiteral("UPDATE circ_journalentry SET je_util_flag = 1 WHERE je_code = 'J2'"));
    ASSERT_EQ(flagOfBill(QStringLiteral("T1")), 1);
    ASSERT_EQ(flagOfJournal(QStringLiteral("J1")), 1);
    {
        plat::Transaction t(db());
        UndoCreditAdjustments(db(), QStringLiteral("ZET"), QStringLiteral("R1"));
        t.commit();
    }
    EXPECT_EQ(flagOfBill(QStringLiteral("T1")), 0);
    EXPECT_EQ(flagOfJournal(QStringLiteral("J1")), 0);
    EXPECT_EQ(flagOfJournal(QStringLiteral("J2")), 0);
    // Two rows from the save, where R1 is the entry side, and H1, where it is the adjusted side.
    // H2 names R7 and stays live.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM circ_adjustbill WHERE adjust_cancel_flag = 1")), 3);
    // Listed again with the amounts the live rows leave: J2 keeps the other credit's 40.
    const OpenDebits d = LoadOpenDebits(db(), MoneyScope::current(), QStringLiteral("A001"));
    ASSERT_EQ(d.items.size(), 3u);
    EXPECT_EQ(d.items[0].unsettled.format(2), QStringLiteral("400.00"));
    EXPECT_EQ(d.items[2].id, QStringLiteral("J2"));
    // 100 less the 40 of H2. J2 is open again although part of it remains matched.
    EXPECT_EQ(d.items[2].unsettled.format(2), QStringLiteral("60.00"));
}

TEST_F(AllocationTest, ATransferredChequesAdjustmentsFollowItsReceiptIntoTheMatchingList)
{
    // Cheque P1 of 200.00 was set against T1 for 150.00 when it was entered; transferred,
    // it became receipt R9, whose own number no adjustment names yet.
    addBill(QStringLiteral("T1"), QStringLiteral("150"));
    db().execRaw(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', 'A1', 'R', 'P1', 'B', 'T1', 150, 1, "
                                "'2026-11-20', '10:00:00', 0)"));
    db().execRaw(QStringLiteral("UPDATE circ_dlybilldetails SET bill_util_flag = 1 WHERE bill_trans_id = 'T1'"));
    // R9 carries the cheque's number P1 in rec_pdc_no, which is the link to the adjustment above.
    // R8 has no part in it and must keep its full 80. R9 is inserted first but expected second, so
    // the list does not follow the order of insertion.
    db().execRaw(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_product_code, rec_date, rec_no, "
                                "rec_agent_code, rec_agent_serialno, rec_total, rec_pdc_no, rec_scheme_code) VALUES "
                                "('ZET', 'DLY', '2026-12-01', 'R9', 'A001', 'S1', 200, 'P1', 'CMB00004'), "
                                "('ZET', 'DLY', '2026-12-01', 'R8', 'A001', 'S1', 80, '', 'CMB00004')"));
    // The plain and the locking read must give the same credits and amounts.
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "read under lock" : "listed");
        plat::Transaction t(db());
        const std::vector<OpenCredit> credits = LoadOpenCredits(db(), MoneyScope::current(), QStringLiteral("A001"), locked);
        ASSERT_EQ(credits.size(), 2u);
        EXPECT_EQ(credits[0].id, QStringLiteral("R8"));
        EXPECT_EQ(credits[0].unsettled.format(2), QStringLiteral("80.00"));
        EXPECT_EQ(credits[1].id, QStringLiteral("R9"));
        EXPECT_EQ(credits[1].unsettled.format(2), QStringLiteral("50.00"));  // not the 150.00 matched as P1
    }
    // Matched by hand as R9 meanwhile: both names count.
    db().execRaw(QStringLiteral("INSERT INTO circ_adjustbill VALUES ('ZET', 'A2', 'R', 'R9', 'B', 'T5', 20, 1, "
                                "'2026-12-02', '10:00:00', 0)"));
    // 200 - 150 as P1 - 20 as R9 = 30. No bill T5 exists in this test, so the credit's rest comes
    // from the adjustment rows alone.
    EXPECT_EQ(LoadOpenCredits(db(), MoneyScope::current(), QStringLiteral("A001"))[1].unsettled.format(2),
              QStringLiteral("30.00"));
}

} // namespace
