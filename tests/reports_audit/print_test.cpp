// The audit books' print files against expected texts laid out from their layouts:
// the cash book and the trial balance over three pages with running page totals (none
// on the last page), the two sales day books, the opening-balance test and the book
// debts; a name cut to its field and figures too wide for theirs.
#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/settings.h"
#include "reports/audit_books.h"
#include "tests/reports_audit/audit_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

// Compares whole print files byte for byte, so a change to a layout needs its expected file
// changed with it.
class AuditPrints : public testenv::DbTest {
protected:
    // The spooler is set to /bin/true, which does nothing and reports success, so print() can end
    // well without a printer.
    void SetUp() override
    {
        DbTest::SetUp();
        audittest::build(db());
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    /// The report filled and printed; the text of `file`.
    template <class R>
    QByteArray print(R& report, const AuditParams& p, const QString& file)
    {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        report.run(db(), p, sheet, progress);
        // EXPECT and not ASSERT, because an ASSERT may not be used in a function that returns a
        // value.
        EXPECT_TRUE(report.print(sheet, p).ok());
        return testenv::printedFile(file);
    }
};

// The receipts lie in January, apart from the fixture's own in March and April, so the book holds
// these hundred alone.
TEST_F(AuditPrints, CashBookOverThreePages)
{
    // Five days of twenty receipts, cash and cheques by turns.
    for (int d = 1; d <= 5; ++d)
        for (int i = 1; i <= 20; ++i) {
            // Runs from 1 to 100 over the five days. Odd numbers are cash of 100 + n and even ones
            // cheques of 50.5 + n: C001 is 101.00 and C002 is 52.50. The month comes to 7500.00 in
            // cash and 5075.00 in cheques.
            const int n = (d - 1) * 20 + i;
            // Named arrays keep the text alive, since Receipt holds only pointers. The zeros in
            // front make C010 sort after C009.
            const QByteArray no = QStringLiteral("C%1").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
            const QByteArray cheque = QStringLiteral("Q%1").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
            const QByteArray date = plat::dbDate(QDate(2024, 1, d)).toLatin1();
            audittest::receipt(db(), {no.constData(), "", date.constData(), "D001", "S1", "DLY", "CMB00004", i % 2 ? 0 : 1,
                                      i % 2 ? "" : cheque.constData(), i % 2 ? 100.0 + n : 50.5 + n});
        }
    CashBookReport book;
    EXPECT_EQ(print(book, {audittest::scope(), {2024, 1, 1}, {2024, 1, 31}, {}}, QStringLiteral("cb.prn")),
              testenv::expectedFile(__FILE__, QStringLiteral("cb_long.prn")));
}

TEST_F(AuditPrints, TrialBalanceOverThreePages)
{
    // User type 1 is used below, so agents are chosen by unit and balance and not by scheme.
    testenv::insertAgents(db(), audittest::kUnit, QStringLiteral("BULK"), 120, QStringLiteral("DLY"),
                          QStringLiteral("CMB00004"), QStringLiteral("T"));
    testenv::insertAgent(db(), testenv::TestAgent{audittest::kUnit, QStringLiteral("SZ"),
                                                  QStringLiteral("Narayanan Namboothiri Kottarathil"),
                                                  QStringLiteral("Kottayam Town"),
                                                  {testenv::TestAgentLine{QStringLiteral("Z001")}}});
    // Inserts directly because the fixture's helper is fixed to February and takes doubles;
    // amounts passed as text keep their exact decimals.
    auto row = [&](const QString& serial, const QString& code, const QString& debit, const QString& credit) {
        db().exec(QStringLiteral("INSERT INTO circ_trialbalance (unit_code, tb_product_code, tb_agent_serialno, "
                                 "tb_agent_code, tb_debit_amount, tb_credit_amount, tb_from_date, tb_to_date) "
                                 "VALUES ('KTM', 'DLY', ?, ?, ?, ?, '2024-01-01', '2024-01-31')"),
                  {serial, code, debit, credit});
    };
    for (int i = 1; i <= 120; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        // Even rows get a debit of i times 10.25 and odd ones a negative credit of i times 5.5:
        // row 2 has 20.50 Dr, row 1 has 5.50 Cr. Together they make 37515.00 and 19800.00.
        const plat::Decimal debit = i % 2 ? plat::Decimal() : plat::Decimal(i) * *plat::Decimal::parse(u"10.25");
        const plat::Decimal credit = i % 2 ? -(plat::Decimal(i) * *plat::Decimal::parse(u"5.5")) : plat::Decimal();
        // The serial has to match the one given to the bulk agent, or the row would not find its
        // name.
        row(QStringLiteral("BULK0") + n.right(5), QStringLiteral("T") + n, debit.toString(), credit.toString());
    }
    // Pairs the long name with an amount too wide for its column, and lifts the debit total to
    // 123456826527.50.
    row(QStringLiteral("SZ"), QStringLiteral("Z001"), QStringLiteral("123456789012.50"), QStringLiteral("0"));
    TrialBalanceReport tb;
    EXPECT_EQ(print(tb, {audittest::scope(QStringLiteral("DLY"), true), {2024, 1, 1}, {2024, 1, 31}, {}},
                    QStringLiteral("tb.prn")),
              testenv::expectedFile(__FILE__, QStringLiteral("tb_long.prn")));
}

TEST_F(AuditPrints, EachBooksPrintFile)
{
    // A value too wide for its field, under WKLY, so the daily book printed first is not affected.
    audittest::dayBook(db(), "WKLY", "D004", "B4", 7, 123456.78, 0, 0, 0, 0);
    const AuditParams march{audittest::scope(), {2024, 3, 1}, {2024, 3, 31}, {}};
    SalesDayBookReport daily;
    EXPECT_EQ(print(daily, march, QStringLiteral("sdb.prn")), testenv::expectedFile(__FILE__, QStringLiteral("sdb_daily.prn")));
    WeeklySalesDayBookReport weekly;
    // Both sales day books write sdb.prn, so the text of one must be read before the other is
    // printed; print() does so by returning it at once.
    EXPECT_EQ(print(weekly, march, QStringLiteral("sdb.prn")), testenv::expectedFile(__FILE__, QStringLiteral("sdb_weekly.prn")));
    OpeningBalanceReport opening;
    // The opening balance goes to tb.prn, the same file name as the trial balance.
    EXPECT_EQ(print(opening, {audittest::scope(), {2024, 5, 1}, {2024, 5, 1}, {}}, QStringLiteral("tb.prn")),
              testenv::expectedFile(__FILE__, QStringLiteral("tb_opbal.prn")));
    BookDebtsReport debts;
    EXPECT_EQ(print(debts, march, QStringLiteral("os.prn")), testenv::expectedFile(__FILE__, QStringLiteral("os_bookdebts.prn")));
}

} // namespace
