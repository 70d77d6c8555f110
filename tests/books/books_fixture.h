/*
 * Fills the database with one month of daily bills, receipts and journals, then runs a book phase
 * over it and returns the rows it wrote. dailyMonth() must come before run(), which opens its
 * transaction around the phase alone, so a rollback takes back the phase's rows and leaves the
 * month in place. january() and february() give the phase its parameters, and their unit, product
 * and scheme match what dailyAgent() stores. The amounts are picked so that each book's rule shows
 * in its total; changing one line here shifts expected figures in several tests.
 */
#pragma once
// Rows for the period-end books' tests: daily bill headers and lines written straight
// into the bill tables (the daily bill run is not what these tests are about), and a
// month of them holding every kind of line the books tell apart.
#include "books/phases.h"
#include "tests/support/reference/books.h"
#include "tests/billing_weekly/weekly_fixture.h"

namespace bookstest {

using namespace weeklytest;

/// A daily bill header.
inline void dailyBill(const QString& billNo, const QString& agent, const QString& date, const QString& unit = U1)
{
    put(QStringLiteral("circ_dlybill"), {{"unit_code", unit}, {"bill_no", billNo}, {"bill_date", date},
                                         {"bill_agent_code", agent}, {"bill_product_code", QStringLiteral("DLY")}});
}

/// A line of a daily bill.
struct DailyLine {
    QString bill = {};
    QString agent = {};
    QString date = {};
    QString kind = {};
    int type = 0;
    // The product of the line itself, while `product` below is that of the bill: a "SUN" or "WKLY"
    // sale stands in a "DLY" bill. A null string is stored as NULL, but "" stays an empty text.
    QString pdt = QStringLiteral("DLY");
    int copies = 0;
    // Amounts are text until dec() reads them, so thirds of a decimal place such as 2100.005 reach
    // the table exactly and rounding can be tested.
    const char* debit = "0";
    const char* credit = "0";
    int use = 0;
    QString unit = U1;
    QString product = QStringLiteral("DLY");
};

// Shared by all test files of the program and not reset by dailyMonth(), so tests may rely on
// rising numbers but not on a given value.
inline int g_line = 0;

// Writes the line without checking for a header. The ledger needs one of the same unit and number:
// A03's receipt of 7 on "NOHDR" leaves a balance of 0, although the sales day book still lists
// that bill.
inline void dailyLine(const DailyLine& l)
{
    put(QStringLiteral("circ_dlybilldetails"),
        {{"unit_code", l.unit}, {"product_code", l.product}, {"bill_no", l.bill}, {"bill_date", l.date},
         {"bill_ac_code", l.kind}, {"bill_type", l.type}, {"bill_pdt_code", l.pdt.isNull() ? QVariant() : QVariant(l.pdt)},
         {"bill_copies", l.copies}, {"bill_debit_amount", dec(l.debit)}, {"bill_credit_amount", dec(l.credit)},
         {"bill_agent_code", l.agent}, {"bill_use_flag", l.use}, {"bill_slno", ++g_line},
         {"bill_trans_id", QStringLiteral("T%1").arg(g_line)}});
}

/// A daily agent of the sale scheme.
inline void dailyAgent(const QString& code, const QString& serial, const QString& unit = U1)
{
    agent({.unit = unit, .serial = serial, .code = code, .product = "DLY", .scheme = "CMB00004", .copies = 25});
}

/// January 2026 of the daily in unit U1 (and a little of U2 and of other months).
inline void dailyMonth()
{
    const QString d10 = QStringLiteral("2026-01-10"), d31 = QStringLiteral("2026-01-31");
    const char* agents[][2] = {{"A01", "S01"}, {"A02", "S02"}, {"A03", "S03"}, {"A04", "S04"}, {"A05", "S05"}};
    for (const auto& a : agents) dailyAgent(QString::fromLatin1(a[0]), QString::fromLatin1(a[1]));
    // Same product and scheme as the others, so the unit alone must keep A06 out of the books of
    // U1.
    dailyAgent(QStringLiteral("A06"), QStringLiteral("S06"), U2);

    dailyBill(QStringLiteral("DB1"), QStringLiteral("A01"), d31);
    // Ledger balance: 1000 opening + 2697.005 sales + 35.004 contributions + 48 journal debits -
    // 1600 receipts - 10 transfer - 10.004 bonus = 2160.005, expected as 2160.01. The journal with
    // both amounts counts by its debit of 3; its credit of 40 stays out.
    const DailyLine a01[] = {
        {.kind = "OPBAL", .type = 0, .debit = "1000"},
        {.kind = "BILL", .type = 1, .copies = 700, .debit = "2100.005"},
        {.kind = "BILL", .type = 1, .pdt = "SUN", .copies = 120, .debit = "480"},
        {.kind = "BILL", .type = 1, .pdt = "WKLY", .copies = 20, .debit = "60"},
        {.kind = "BILL", .type = 1, .pdt = "PNGM", .copies = 5, .debit = "50"},
        {.kind = "BILL", .type = 1, .pdt = "", .copies = 5, .debit = "7"},
        {.kind = "SC", .type = 5, .debit = "30.004"},
        {.kind = "SC", .type = 5, .pdt = "SUN", .debit = "5"},
        {.kind = "RCPT", .type = 2, .credit = "1500"},
        {.kind = "RCPT", .type = 2, .credit = "100", .use = 1},
        {.kind = "JOUR", .type = 3, .debit = "20"},
        {.kind = "JOUR", .type = 3, .debit = "3", .credit = "40"},
        {.kind = "TTS", .type = 3, .debit = "25"},
        {.kind = "TFS", .type = 7, .credit = "10"},
        {.kind = "INSEC", .type = 4, .credit = "12.505"},
        {.kind = "SOPBAL", .type = 5, .debit = "500"},
        {.kind = "SRCPT", .type = 6, .credit = "100"},
        {.kind = "JOUR", .type = 8, .credit = "10.004"},
    };
    // Copies each entry, since the array is const and leaves out the bill, agent and date that are
    // the same for all of them.
    for (DailyLine l : a01) {
        l.bill = QStringLiteral("DB1");
        l.agent = QStringLiteral("A01");
        l.date = d10;
        dailyLine(l);
    }
    // A line without a header, one of February, one of another unit.
    dailyLine({.bill = "NOHDR", .agent = "A03", .date = d10, .kind = "RCPT", .type = 2, .credit = "7"});
    // The bill's header is dated in January, so this line stays out only if the phase tests the
    // date of the line.
    dailyLine({.bill = "DB1", .agent = "A01", .date = "2026-02-01", .kind = "RCPT", .type = 2, .credit = "9"});
    dailyBill(QStringLiteral("DB6"), QStringLiteral("A06"), d31, U2);
    dailyLine({.bill = "DB6", .agent = "A06", .date = d10, .kind = "BILL", .type = 1, .copies = 3, .debit = "9",
               .unit = U2});

    dailyBill(QStringLiteral("DB2"), QStringLiteral("A02"), d31);
    // The credit opening is stored negative and is added as it stands. With the "SUN" opening of 3
    // and the receipt, A02 comes to -250 + 3 - 10.004 = -257.004, expected as -257.
    dailyLine({.bill = "DB2", .agent = "A02", .date = "2026-01-01", .kind = "OPBAL", .type = 0, .credit = "-250"});
    // A sale without copies: the ledger skips its 99, while the sales day book, book debts and the
    // control account's daily sales include it.
    dailyLine({.bill = "DB2", .agent = "A02", .date = d10, .kind = "BILL", .type = 1, .copies = 0, .debit = "99"});
    dailyLine({.bill = "DB2", .agent = "A02", .date = d10, .kind = "RCPT", .type = 2, .credit = "10.004"});
    dailyLine({.bill = "DB2", .agent = "A02", .date = d10, .kind = "SOPBAL", .type = 5, .credit = "-80"});
    // Counts in A02's ledger balance, but not in the control account's opening of 1000 - 250 + 100
    // = 850.
    dailyLine({.bill = "DB2", .agent = "A02", .date = d10, .kind = "OPBAL", .type = 0, .pdt = "SUN", .debit = "3"});

    dailyBill(QStringLiteral("DB4"), QStringLiteral("A04"), d31);
    // A04's lines cancel out: 100 - 100 + 12.5 - 12.5 = 0, so the trial balance has no row for
    // this agent. The outstanding still splits that 0 into a bill of 12.5 and a short amount of
    // -12, as -12.5 rounds to the even neighbour.
    dailyLine({.bill = "DB4", .agent = "A04", .date = d10, .kind = "OPBAL", .type = 0, .debit = "100"});
    dailyLine({.bill = "DB4", .agent = "A04", .date = d10, .kind = "RCPT", .type = 2, .credit = "100"});
    // The use flag separates the two control account forms: weekly sales are 60 + 12.5 = 72.5 with
    // this line and 60 without it.
    dailyLine({.bill = "DB4", .agent = "A04", .date = d10, .kind = "BILL", .type = 1, .pdt = "WKLY", .copies = 4,
               .debit = "12.5", .use = 1});
    dailyLine({.bill = "DB4", .agent = "A04", .date = d10, .kind = "JOUR", .type = 3, .credit = "12.5"});

    dailyBill(QStringLiteral("DB5"), QStringLiteral("A05"), d31);
    // Negative interest is left out of the control account, whose 12.51 comes from A01's 12.505
    // alone.
    dailyLine({.bill = "DB5", .agent = "A05", .date = d10, .kind = "INSEC", .type = 4, .credit = "-5"});
    dailyLine({.bill = "DB5", .agent = "A05", .date = d10, .kind = "BILL", .type = 1, .copies = 31,
               .debit = "93.335"});

    // A trial-balance row of A04 from an earlier run: gone after the phase.
    put(QStringLiteral("circ_trialbalance"),
        {{"unit_code", U1}, {"tb_product_code", QStringLiteral("DLY")}, {"tb_agent_code", QStringLiteral("A04")},
         {"tb_debit_amount", dec("5")}, {"tb_from_date", QStringLiteral("2026-01-01")}, {"tb_to_date", d31}});

    // Book debts' June 2006 openings.
    dailyBill(QStringLiteral("DB0"), QStringLiteral("A01"), QStringLiteral("2006-06-30"));
    // The two openings lie on the last and first day of June 2006. The second belongs to A02
    // although the bill is A01's, so book debts must go by the agent of the line.
    dailyLine({.bill = "DB0", .agent = "A01", .date = "2006-06-30", .kind = "OPBAL", .debit = "800"});
    dailyLine({.bill = "DB0", .agent = "A02", .date = "2006-06-01", .kind = "OPBAL", .credit = "-500"});

    // Receipts and journals of the month.
    const QString dly = QStringLiteral("DLY");
    receipt({.no = "R1", .code = "A01", .serial = "S01", .product = dly, .d = 10, .total = "1500"});
    receipt({.no = "R2", .code = "A01", .serial = "S01", .product = dly, .d = 10, .total = "200", .security = 1});
    // Cancelled, so book debts give A01 1500 + 200 = 1700 without these 300.
    receipt({.no = "R3", .code = "A01", .serial = "S01", .product = dly, .d = 10, .total = "300", .cancelled = 1});
    receipt({.no = "R4", .code = "A02", .serial = "S02", .product = dly, .d = 11, .total = "50", .security = 1});
    testenv::fixtureDb().exec(QStringLiteral("UPDATE circ_receipt SET rec_use_flag = 1 WHERE rec_no = 'R4'"));
    // Falls outside the month, yet book debts count receipts of any date: A02 has 50 + 70 = 120.
    receipt({.no = "R5", .code = "A02", .serial = "S02", .product = dly, .d = 40, .total = "70"});
    journal({.code = "J1", .agent = "A01", .serial = "S01", .product = dly, .d = 12, .credit = "10", .head = "JE00004"});
    journal({.code = "J2", .agent = "A01", .serial = "S01", .product = dly, .d = 12, .debit = "25", .head = "JE00005"});
    journal({.code = "J3", .agent = "A01", .serial = "S01", .product = dly, .d = 12, .credit = "7", .head = "JE00004",
             .cancelled = 1});
    // No agent ZZ9 is set up here. The flagged control account still counts this transfer, 10 + 3
    // = 13; the unflagged one stops at 10.
    journal({.code = "J4", .agent = "ZZ9", .serial = "S99", .product = dly, .d = 12, .credit = "3", .head = "JE00004"});
    journal({.code = "J5", .agent = "A01", .serial = "S01", .product = dly, .d = 13, .debit = "4", .head = "JE00005"});
    plat::Db::shared().exec(
        QStringLiteral("UPDATE circ_journalentry SET je_use_flag = 1 WHERE je_code = 'J5'"));
    // J4 and J5 stay unmarked but are part of the flagged control account's transfers, 13 from and
    // 25 + 4 = 29 to security. The update has to follow the inserts, or it would match no rows.
    plat::Db::shared().exec(QStringLiteral("UPDATE circ_journalentry SET je_aff_sec = 1 WHERE je_code IN ('J1', 'J2', 'J3')"));
}

/// The parameters of January 2026 of the daily.
inline billing::GenerationParams january(const QString& agentCode = {})
{
    billing::GenerationParams p;
    p.unitCode = U1;
    p.productCode = QStringLiteral("DLY");
    p.schemeCode = QStringLiteral("CMB00004");
    p.outstandingScheme = p.schemeCode;
    p.userId = 7;
    p.from = QDate(2026, 1, 1);
    p.to = QDate(2026, 1, 31);
    // Must not be empty: the daily outstanding and the collection target then only leave a note
    // asking for the period.
    p.periodText = QStringLiteral("01-Jan-2026 To 31-Jan-2026");
    // Empty means all agents of the scheme.
    p.agentCode = agentCode;
    p.startedAt = QDateTime(QDate(2026, 2, 1), QTime(9, 0, 0));
    return p;
}

/// The parameters of February 2026 of the daily, the month after january().
inline billing::GenerationParams february(const QString& agentCode = {})
{
    // Starts from january(), so any value added there that depends on the month must be overridden
    // here too. The period has to follow January directly, because the outstanding takes the bill
    // before from the row ending on 31 January.
    billing::GenerationParams p = january(agentCode);
    p.from = QDate(2026, 2, 1);
    p.to = QDate(2026, 2, 28);
    p.periodText = QStringLiteral("01-Feb-2026 To 28-Feb-2026");
    p.startedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 0, 0));
    return p;
}

/// Runs `work` in a transaction and gives the rows of `tables`; rolled back unless `keep`.
template <class Work>
QStringList run(const billing::GenerationParams& p, const QStringList& tables, bool keep = false,
                common::BatchProgress* progress = nullptr)
{
    plat::Transaction t;
    common::BatchProgress own;
    Work{}.run(plat::Db::shared(), p, progress ? *progress : own);
    // Read before the transaction ends, since without `keep` the phase's rows are gone once `t` is
    // destroyed. Callers that want just the effect pass no tables and set `keep`.
    const QStringList rows = snapshot(tables);
    if (keep) t.commit();
    return rows;
}

} // namespace bookstest
