// The period-end books: each phase's figures on a month (or week) holding every kind
// of line it tells apart, what it deletes and keeps, and each phase giving exactly the
// rows of its agent-by-agent (or head-by-head) reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "billing/ledger_balances.h"
#include "tests/books/books_fixture.h"

using namespace books;
using namespace bookstest;
using billing::GenerationParams;

namespace {

class BooksTest : public testenv::DbTest {
protected:
    QStringList rows(const QString& sql, const QVariantList& binds = {}) const
    {
        QStringList out;
        for (const plat::Row& r : db().query(sql, binds)) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? QStringLiteral("~") : r.text(i));
            out << cells.join(u' ');
        }
        return out;
    }
};

// ---- every phase against its reference

struct Differential {
    const char* name;
    std::function<QStringList(const GenerationParams&)> reference, phase;
    QStringList tables;
};

template <class Ref, class Phase>
Differential differential(const char* name, const QString& table)
{
    return {name, [table](const GenerationParams& p) { return run<Ref>(p, {table}); },
            [table](const GenerationParams& p) { return run<Phase>(p, {table}); }, {table}};
}

TEST_F(BooksTest, EveryDailyPhaseWritesExactlyTheRowsOfItsReference)
{
    dailyMonth();
    const Differential phases[] = {
        differential<TrialBalanceReference, TrialBalance>("trial balance", QStringLiteral("circ_trialbalance")),
        differential<SalesDayBookReference, SalesDayBook>("sales day book", QStringLiteral("circ_salesdaybook")),
        differential<WeeklySalesDayBookReference, WeeklySalesDayBook>("weekly sales day book",
                                                              QStringLiteral("circ_salesdaybook")),
        differential<BookDebtsReference, BookDebts>("book debts", QStringLiteral("circ_bankdebts")),
        differential<DailyOutstandingReference, DailyOutstanding>("daily outstanding", QStringLiteral("circ_dlyoutstanding")),
        differential<ControlAccountReference, ControlAccount>("control account", QStringLiteral("circ_control")),
        differential<ControlAccountUnflaggedReference, ControlAccountUnflagged>("unflagged control account",
                                                                        QStringLiteral("circ_control")),
    };
    for (const GenerationParams& p : {january(), january(QStringLiteral("A02"))})
        for (const Differential& d : phases) {
            const QStringList reference = d.reference(p);
            EXPECT_EQ(d.phase(p), reference) << d.name << " for " << p.agentCode.toStdString();
            EXPECT_FALSE(reference.isEmpty()) << d.name;
        }
    // The month after, whose bill before is January's outstanding (of A04's two rows
    // ending in January, the longer).
    run<DailyOutstanding>(january(), {}, true);
    db().exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_bill_amt, os_from_date, "
                             "os_to_date) VALUES (?, 'A04', 8.75, '2026-01-16', '2026-01-31')"),
              {U1});
    const Differential& outstanding = phases[4];
    for (const GenerationParams& p : {february(), february(QStringLiteral("A01"))}) {
        const QStringList reference = outstanding.reference(p);
        EXPECT_EQ(outstanding.phase(p), reference) << "February for " << p.agentCode.toStdString();
        // A01's row ends with January's bill as the bill before.
        EXPECT_TRUE(std::any_of(reference.begin(), reference.end(),
                                [](const QString& row) { return row.endsWith(QStringLiteral("|2757.009")); }))
            << reference.join(u'\n').toStdString();
    }
}

// ---- agent ledger balance and trial balance

TEST_F(BooksTest, TheLedgerWalkCountsEachKindOfLineByItsRule)
{
    dailyMonth();
    const plat::Db d = db();
    const QDate from(2026, 1, 1), to(2026, 1, 31);
    // Opening, sales of every product with copies, contributions and debit journals
    // (transfers to security among them), less receipts, credit journals, transfers from
    // security and the bonus credit taken unrounded; security lines stay out.
    EXPECT_EQ(GetAgentLedgerBalance(d, QStringLiteral("A01"), from, to, U1), dec("2160.01"));
    // A credit opening stored negative; a sale line without copies does not count.
    EXPECT_EQ(GetAgentLedgerBalance(d, QStringLiteral("A02"), from, to, U1), dec("-257"));
    EXPECT_EQ(GetAgentLedgerBalance(d, QStringLiteral("A03"), from, to, U1), dec("0"));
    EXPECT_EQ(GetAgentLedgerBalance(d, QStringLiteral("A06"), from, to, U1), dec("0"));
    // A bill of the same number in another unit is no header of this unit's line.
    dailyBill(QStringLiteral("NOHDR"), QStringLiteral("A03"), QStringLiteral("2026-01-31"), U2);
    EXPECT_EQ(GetAgentLedgerBalance(d, QStringLiteral("A03"), from, to, U1), dec("0"));
    // Of the bonus kind, only the bonus journal line counts.
    dailyLine({.bill = "DB1", .agent = "A01", .date = "2026-01-10", .kind = "BONUS", .type = 8, .credit = "5"});
    EXPECT_EQ(GetAgentLedgerBalance(d, QStringLiteral("A01"), from, to, U1), dec("2160.01"));

    run<TrialBalance>(january(), {}, true);
    EXPECT_EQ(rows(QStringLiteral("SELECT tb_agent_code, tb_agent_serialno, tb_debit_amount, tb_credit_amount, "
                                  "tb_product_code FROM circ_trialbalance ORDER BY tb_agent_code")),
              (QStringList{"A01 S01 2160.01 0 DLY", "A02 S02 0 -257 DLY", "A05 S05 93.34 0 DLY"}));
    // The next month's opening reads it back as one signed balance.
    EXPECT_EQ(billing::GetTrialBalanceAmount(QStringLiteral("A02"), from, to, {U1, "DLY", "CMB00004"}, d), dec("-257"));
}

TEST_F(BooksTest, TheTrialBalanceKeepsToItsAgentItsProductAndTellsWhenNoAgentMatches)
{
    dailyMonth();
    run<TrialBalance>(january(), {}, true);
    dailyLine({.bill = "DB2", .agent = "A02", .date = "2026-01-20", .kind = "RCPT", .type = 2, .credit = "1"});
    dailyLine({.bill = "DB1", .agent = "A01", .date = "2026-01-20", .kind = "RCPT", .type = 2, .credit = "1"});
    run<TrialBalance>(january(QStringLiteral("A02")), {}, true);
    EXPECT_EQ(rows(QStringLiteral("SELECT tb_agent_code, tb_debit_amount + tb_credit_amount FROM circ_trialbalance "
                                  "ORDER BY tb_agent_code")),
              (QStringList{"A01 2160.01", "A02 -258", "A05 93.34"}));

    common::BatchProgress progress;
    run<TrialBalance>(january(QStringLiteral("NOBODY")), {}, true, &progress);
    EXPECT_EQ(progress.notes(), QStringList{billing::kNoRecordsFound});

    GenerationParams vesper = january();
    vesper.productCode = QStringLiteral("VSP");
    run<TrialBalance>(vesper, {}, true);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_trialbalance WHERE tb_product_code = 'VSP'")).toInt(),
              0);
}

// ---- sales day books

TEST_F(BooksTest, TheSalesDayBooksListEveryBillOfThePeriodEachBookApart)
{
    dailyMonth();
    // A05's first daily sale line is the one that counts: not a later one, nor an earlier
    // sale line of another product's bill.
    dailyLine({.bill = "DB5", .agent = "A05", .date = "2026-01-31", .kind = "BILL", .type = 1, .copies = 9, .debit = "27"});
    dailyLine({.bill = "DB5", .agent = "A05", .date = "2026-01-05", .kind = "BILL", .type = 1, .copies = 8, .debit = "24",
               .product = "WKLY"});
    run<WeeklySalesDayBook>(january(), {}, true);
    run<SalesDayBook>(january(QStringLiteral("A02")), {}, true);  // the agent box changes nothing
    const QString sql = QStringLiteral(
        "SELECT product_code, sb_agent_code, sb_agent_bill_no, sb_daily_copy, sb_daily_value, sb_sunday_copy, "
        "sb_sunday_value, sb_total_copy, sb_total_value, sb_sec_contribution, sb_int_sec FROM circ_salesdaybook "
        "ORDER BY product_code, sb_agent_code");
    const QStringList expected = {
        "DLY A01 DB1 700 2100.005 120 480 820 2580.005 35 12.505",
        "DLY A02 DB2 0 99 0 0 0 99 0 0",
        "DLY A03 NOHDR 0 0 0 0 0 0 0 0",
        "DLY A04 DB4 0 0 0 0 0 0 0 0",
        "DLY A05 DB5 31 93.335 0 0 31 93.335 0 0",
        "WKLY A01 DB1 20 60 ~ ~ ~ ~ ~ ~",
        "WKLY A04 DB4 4 12.5 ~ ~ ~ ~ ~ ~",
    };
    EXPECT_EQ(rows(sql), expected);
    // Each book again leaves the other's rows alone.
    run<SalesDayBook>(january(), {}, true);
    run<WeeklySalesDayBook>(january(), {}, true);
    EXPECT_EQ(rows(sql), expected);
}

// ---- book debts

TEST_F(BooksTest, BookDebtsTakeTheJune2006OpeningAndAllLiveReceiptsAndSales)
{
    dailyMonth();
    put(QStringLiteral("circ_bankdebts"), {{"unit_code", U1}, {"bd_agent_code", QStringLiteral("A01")},
                                           {"bd_ason_date", QStringLiteral("2025-12-31")}, {"bd_rec", dec("1")}});
    run<BookDebts>(january(), {}, true);
    run<BookDebts>(january(), {}, true);
    // Receipts of any kind and date but cancelled ones; sales of every product.
    EXPECT_EQ(rows(QStringLiteral("SELECT bd_agent_code, bd_opbal, bd_rec, bd_bills, bd_ason_date FROM circ_bankdebts "
                                  "ORDER BY bd_ason_date, bd_agent_code")),
              (QStringList{"A01 ~ 1 ~ 31-Dec-2025", "A01 800 1700 2697.005 31-Jan-2026",
                           "A02 -500 120 99 31-Jan-2026", "A04 0 0 12.5 31-Jan-2026", "A05 0 0 93.335 31-Jan-2026"}));
}

// ---- daily outstanding

TEST_F(BooksTest, TheDailyOutstandingSplitsTheLedgerBalanceIntoTheBillAndTheShortAmount)
{
    dailyMonth();
    run<DailyOutstanding>(january(), {}, true);
    EXPECT_EQ(rows(QStringLiteral("SELECT os_agent_code, os_short_amt, os_sec_bal, os_ledger_bal, os_bill_amt, os_copy "
                                  "FROM circ_dlyoutstanding ORDER BY os_agent_code")),
              (QStringList{"A01 -597 550.004 2160.01 2757.009 820", "A02 -356 -80 -257 99 0", "A03 0 0 0 0 0",
                           "A04 -12 0 0 12.5 0", "A05 0 0 93.34 93.335 31"}));

    common::BatchProgress progress;
    GenerationParams noPeriod = january();
    noPeriod.periodText.clear();
    run<DailyOutstanding>(noPeriod, {}, true, &progress);
    EXPECT_EQ(progress.notes(), QStringList{billing::kSelectBillingPeriod});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlyoutstanding")).toInt(), 5);
}

TEST_F(BooksTest, TheDailyOutstandingCarriesTheMonthsBillAndTheBillBefore)
{
    // The collection target's two contributions: the month's bill amount and the one
    // of the row of the period before (none before January).
    dailyMonth();
    run<DailyOutstanding>(january(), {}, true);
    run<DailyOutstanding>(february(), {}, true);
    const QString sql = QStringLiteral("SELECT os_agent_code, os_to_date, os_bill_amt, os_bill_contr, os_prev_bill_contr "
                                       "FROM circ_dlyoutstanding ORDER BY os_to_date, os_agent_code");
    EXPECT_EQ(rows(sql), (QStringList{"A01 31-Jan-2026 2757.009 2757.009 0", "A02 31-Jan-2026 99 99 0",
                                      "A03 31-Jan-2026 0 0 0", "A04 31-Jan-2026 12.5 12.5 0",
                                      "A05 31-Jan-2026 93.335 93.335 0", "A01 28-Feb-2026 0 0 2757.009",
                                      "A02 28-Feb-2026 0 0 99", "A03 28-Feb-2026 0 0 0", "A04 28-Feb-2026 0 0 12.5",
                                      "A05 28-Feb-2026 0 0 93.335"}));
    // Without a row of January, February carries nothing before (A02); a row of a
    // shorter period ending with January is the period before as well (A03), and of
    // two the longer counts (A04).
    db().exec(QStringLiteral("DELETE FROM circ_dlyoutstanding WHERE os_agent_code IN ('A02', 'A03') "
                             "AND os_to_date = '2026-01-31'"));
    db().exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_bill_amt, os_from_date, "
                             "os_to_date) VALUES (?, 'A03', 7.25, '2026-01-16', '2026-01-31'), "
                             "(?, 'A04', 8.75, '2026-01-16', '2026-01-31')"),
              {U1, U1});
    run<DailyOutstanding>(february(), {}, true);
    EXPECT_EQ(rows(QStringLiteral("SELECT os_agent_code, os_prev_bill_contr FROM circ_dlyoutstanding "
                                  "WHERE os_to_date = '2026-02-28' ORDER BY os_agent_code")),
              (QStringList{"A01 2757.009", "A02 0", "A03 7.25", "A04 12.5", "A05 93.335"}));
}

TEST(ShortAmountTest, AHalfRupeeGoesToTheEvenNeighbour)
{
    struct Case {
        const char* diff;
        const char* whole;
    } cases[] = {{"250.40", "250"}, {"12.50", "12"}, {"13.50", "14"}, {"-12.50", "-12"}, {"-13.5", "-14"},
                 {"0.5", "0"}, {"2.51", "3"}};
    for (const Case& c : cases) EXPECT_EQ(dec(c.diff).roundHalfEven(0), dec(c.whole)) << c.diff;
}

// ---- control account

TEST_F(BooksTest, TheControlAccountWritesItsTwentyHeadsInBothForms)
{
    dailyMonth();
    GenerationParams p = january();
    run<ControlAccount>(p, {}, true);
    run<ControlAccountUnflagged>(p, {}, true);
    const QString sql = QStringLiteral("SELECT control_priority, control_head, control_debit_amt, control_credit_amt, "
                                       "control_type FROM circ_control WHERE control_use_flag = ? "
                                       "ORDER BY control_priority");
    EXPECT_EQ(rows(sql, {1}), (QStringList{
                                  "1 Opening Balance 0 850 1",
                                  "2 Sale Values(Daily) 0 2772.34 1",
                                  "3 Sale Values(Weekly) 0 72.5 1",
                                  "4 Security Contribution 0 35 1",
                                  "5 Other Payments 0 23 1",
                                  "6 Receipts 1717 0 1",
                                  "7 Other Receipts 72.5 0 1",
                                  "8 Bad Debts W/O 0 0 1",
                                  "9 Other Sales 0 50 1",
                                  "10 Closing Balance 2013.34 0 1",
                                  "11 Security Opening Balance 0 420 2",
                                  "12 Interest On Security 0 12.51 2",
                                  "13 Security Receipts 0 250 2",
                                  "14 Transfer From Security 13 0 2",
                                  "15 Security Contribution 0 35 2",
                                  "16 Transfer To Security 0 29 2",
                                  "17 Security Closing Balance 733.51 0 2",
                                  "18 Sale of Daily 0 731 3",
                                  "19 Sale of Sunday 0 120 3",
                                  "20 Sale of Weekly 0 24 3",
                              }));
    // Unflagged: without the flagged receipt line and sale line, the flagged security
    // receipt and transfer, and the transfer of an agent not of the login scheme.
    const QStringList unflagged = rows(sql, {0});
    EXPECT_EQ(unflagged.value(2), QStringLiteral("3 Sale Values(Weekly) 0 60 1"));
    EXPECT_EQ(unflagged.value(5), QStringLiteral("6 Receipts 1617 0 1"));
    EXPECT_EQ(unflagged.value(12), QStringLiteral("13 Security Receipts 0 200 2"));
    EXPECT_EQ(unflagged.value(13), QStringLiteral("14 Transfer From Security 10 0 2"));
    EXPECT_EQ(unflagged.value(15), QStringLiteral("16 Transfer To Security 0 25 2"));

    // A period without anything: twenty rows of 0, the balances in their columns.
    GenerationParams empty = p;
    empty.from = QDate(2026, 3, 1);
    empty.to = QDate(2026, 3, 31);
    common::BatchProgress progress;
    run<ControlAccount>(empty, {}, true, &progress);
    EXPECT_EQ(progress.done(), 19);
    EXPECT_EQ(progress.percent(), 100);
    const QStringList zeros = rows(QStringLiteral("SELECT control_priority, control_debit_amt, control_credit_amt FROM "
                                                  "circ_control WHERE control_from_date = '2026-03-01' "
                                                  "ORDER BY control_priority"));
    EXPECT_EQ(zeros.size(), 20);
    EXPECT_EQ(zeros.value(0), QStringLiteral("1 0 0"));
    // Twice for one period: one set per use flag.
    run<ControlAccount>(p, {}, true);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_control WHERE control_from_date = '2026-01-01'"))
                  .toInt(),
              40);
}

// ---- collection target

TEST_F(BooksTest, TheCollectionTargetWalksTheAgentsAndWritesNothing)
{
    dailyMonth();
    common::BatchProgress progress;
    // Every table a program user reads whole (not the accounts' own list, nor the users
    // with their passwords).
    QStringList tables = testenv::tables();
    tables.removeAll(QStringLiteral("dbaccounts"));
    tables.removeAll(QStringLiteral("userdetails"));
    const QStringList before = snapshot(tables);
    run<CollectionTarget>(january(QStringLiteral("A02")), {}, true, &progress);
    EXPECT_EQ(progress.captionText(), QStringLiteral("Generating Collection Target of   [A02]      [1/1]"));
    EXPECT_EQ(progress.percent(), 100);
    run<CollectionTarget>(january(), {}, true, &progress);
    EXPECT_EQ(progress.done(), 5);
    GenerationParams noPeriod = january();
    noPeriod.periodText.clear();
    common::BatchProgress none;
    run<CollectionTarget>(noPeriod, {}, true, &none);
    EXPECT_EQ(none.notes(), QStringList{billing::kSelectBillingPeriod});
    EXPECT_EQ(snapshot(tables), before);
}

} // namespace
