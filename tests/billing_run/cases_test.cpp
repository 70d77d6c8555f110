// The daily bill run on small units, one behaviour at a time: pricing, the day walk,
// numbering, the charge journals, the weekly and calendar lines, receipts and journals,
// interest on security, the payment bonus, a bill made again and the run's refusals
// and failures.
#include <gtest/gtest.h>

#include "tests/support/reference/daily_bill.h"
#include "tests/billing_run/run_fixture.h"

using namespace runtest;
using billing::PricedLine;
using billing::SaleLine;
using plat::Decimal;

namespace {

Decimal dec(const char* text) { return Decimal::fromText(QString::fromLatin1(text)); }

// Each case runs twice: on the run itself and on the plain agent-by-agent run it is held
// against, so that both answer every case as the bill must.
class DailyRunCases : public testenv::DbTest, public ::testing::WithParamInterface<bool> {
protected:
    common::BatchOutcome run(const billing::GenerationParams& p, common::BatchProgress* progress = nullptr)
    {
        return GetParam() ? runBill(db(), p, billing::DailyBillReference{}, progress)
                          : runBill(db(), p, billing::DailyBillRun{}, progress);
    }
    common::BatchOutcome bill(const QDate& from, const QDate& to, const QString& agent = {}, bool interest = false)
    {
        billing::GenerationParams p = params(from, to, agent);
        p.interestOnSecurity = interest;
        return run(p);
    }
    void billOk(const QDate& from, const QDate& to, bool interest = false)
    {
        const common::BatchOutcome out = bill(from, to, {}, interest);
        ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    }
    // The agent's lines of a ledger on its bills of the run, in the order they were written: "kind/pdt slno debit credit ...".
    QStringList lines(const QString& agent, const QString& columns = QStringLiteral(
                                                "bill_ac_code, bill_pdt_code, bill_slno, bill_debit_amount, "
                                                "bill_credit_amount"),
                      const QString& table = QStringLiteral("circ_dlybilldetails")) const
    {
        QStringList out;
        for (const plat::Row& r : db().query(QStringLiteral("SELECT %1 FROM %2 WHERE bill_agent_code = ? "
                                                            "AND bill_no LIKE 'U1DB%' ORDER BY bill_slno, bill_trans_id")
                                                 .arg(columns, table),
                                             {agent})) {
            QStringList cells;
            for (int c = 0; c < r.size(); ++c) cells << (r.isNull(c) ? QStringLiteral("-") : r.text(c));
            out << cells.join(u' ');
        }
        return out;
    }
    // The first row's columns as texts joined by blanks; "<none>" without a row.
    QString joined(const QString& sql, const QString& agentCode) const
    {
        const plat::Rows r = db().query(sql, {agentCode});
        if (r.empty()) return QStringLiteral("<none>");
        QStringList cells;
        for (int c = 0; c < r[0].size(); ++c) cells << r[0].text(c);
        return cells.join(u' ');
    }
    QString one(const QString& sql, const QVariantList& binds = {}) const
    {
        const plat::Rows r = db().query(sql, binds);
        return r.empty() ? QStringLiteral("<none>") : r[0].text(0);
    }
    // The previous month's closing balance and security of an agent.
    void previousMonth(const QString& agent, const QString& balance, const QString& security = {})
    {
        if (!balance.isEmpty()) {
            const bool credit = balance.startsWith(u'-');
            put(QStringLiteral("circ_trialbalance"),
                {{"unit_code", U}, {"tb_product_code", DLY}, {"tb_agent_code", agent},
                 {"tb_debit_amount", credit ? QStringLiteral("0") : balance},
                 {"tb_credit_amount", credit ? balance : QStringLiteral("0")}, {"tb_from_date", day(-30)},
                 {"tb_to_date", day(0)}});
        }
        if (!security.isEmpty())
            put(QStringLiteral("circ_dlybilldetails"),
                {{"unit_code", U}, {"product_code", DLY}, {"bill_no", QStringLiteral("OLD-") + agent},
                 {"bill_date", day(0)}, {"bill_ac_code", QStringLiteral("SOPBAL")}, {"bill_debit_amount", security},
                 {"bill_credit_amount", QStringLiteral("0")}, {"bill_agent_code", agent},
                 {"bill_trans_id", QStringLiteral("OLD-") + agent}});
    }
};

} // namespace

TEST(DailyRunPricing, PricesEachSaleLineAsItsTableSays)
{
    struct Case {
        SaleLine line;
        int chPer, salary, margin;
        const char* commission;
        int copies;
        const char* rate;
        const char* amount;
        const char* perCopy;
    };
    const Case cases[] = {
        // per copy, not salaried: the weekday's net rate to three places
        {SaleLine::Weekday, 0, 0, 0, "0.80", 650, "3.50", "1755", "0.8"},
        {SaleLine::Weekday, 0, 0, 0, "3.3336", 100, "10", "666.6", "3.3336"},
        {SaleLine::Sunday, 0, 0, 0, "3.3336", 100, "10", "666.64", "3.3336"},
        {SaleLine::Weekly, 0, 0, 0, "3.3336", 100, "10", "666.64", "3.3336"},
        {SaleLine::Calendar, 0, 0, 0, "3.3336", 100, "10", "667", "3.3336"},
        {SaleLine::Calendar, 0, 0, 0, "3.333", 50, "10", "333.5", "3.333"},
        {SaleLine::Calendar, 0, 0, 0, "4", 50, "20", "800", "4"},
        {SaleLine::Weekday, 0, 0, 0, "4", 10, "3.50", "-5", "4"},  // commission above the rate
        // per cent
        {SaleLine::Weekday, 1, 0, 0, "20", 650, "3.50", "1820", "0.7"},
        {SaleLine::Weekly, 1, 0, 0, "20", 40, "5", "160", "1"},
        {SaleLine::Weekday, 2, 0, 0, "17.5", 10, "3.50", "28.88", "0.6125"},
        {SaleLine::Weekday, 1, 1, 600, "17.5", 10, "3.50", "28.87", "0.61"},  // salaried: share rounded first
        {SaleLine::Sunday, 1, 1, 600, "17.5", 10, "5", "41.25", "0.875"},
        {SaleLine::Weekly, 1, 1, 600, "20", 40, "5", "160", "1"},  // no margin with a per cent
        // salaried with commission per copy: the margin at the full rate
        {SaleLine::Weekday, 0, 1, 600, "0.80", 650, "3.50", "2235", "0.8"},
        {SaleLine::Weekday, 0, 1, 100, "0.80", 150, "3.50", "485", "0.8"},
        {SaleLine::Weekday, 0, 1, 150, "0.80", 150, "3.50", "525", "0.8"},  // margin equal: commission shown
        {SaleLine::Weekday, 0, 1, 200, "0.80", 150, "3.50", "525", "0"},
        {SaleLine::Sunday, 0, 1, 100, "0.80", 80, "5", "400", "0"},
        {SaleLine::Calendar, 0, 1, 100, "4", 50, "20", "1000", "0"},
        {SaleLine::Weekly, 0, 1, 30, "2", 40, "8", "300", "2"},
        {SaleLine::Weekday, 0, 2, 600, "0.80", 650, "3.50", "1755", "0.8"},  // salary 2 is not salaried
    };
    for (const Case& c : cases) {
        const PricedLine p =
            billing::PriceSaleLine(c.line, c.chPer, c.salary, c.margin, dec(c.commission), c.copies, dec(c.rate));
        EXPECT_EQ(p.amount, dec(c.amount)) << c.commission << " x " << c.copies << " at " << c.rate;
        EXPECT_EQ(p.perCopy, dec(c.perCopy)) << c.commission << " x " << c.copies << " at " << c.rate;
    }
}

TEST_P(DailyRunCases, CountsEachDaysCopiesBackFromTheCurrentCopies)
{
    unitMasters();
    // 1 to 30 January: 4 Sundays, 26 other days.
    agent(QStringLiteral("A01"), 25);
    agent(QStringLiteral("A02"), 30);
    amendment(QStringLiteral("A02"), billing::kDailySale, jan(1), 5, 0);   // counts for the whole period
    agent(QStringLiteral("A03"), 30);
    amendment(QStringLiteral("A03"), billing::kDailySale, jan(31), 5, 0);  // the day after: for none of it
    agent(QStringLiteral("A04"), 30);
    amendment(QStringLiteral("A04"), billing::kDailySale, jan(10), 7, 2);  // from the 10th on
    agent(QStringLiteral("A05"), 30);
    amendment(QStringLiteral("A05"), billing::kDailySale, jan(36), 5, 0);  // later still
    agent(QStringLiteral("A06"), 30);
    amendment(QStringLiteral("A06"), billing::kDailySale, jan(10), 5, 0, QStringLiteral("WKLY"));  // another product
    agent(QStringLiteral("A07"), 25);
    schemeRow(QStringLiteral("A07"), DLY, billing::kDailyBillableFree, 2);
    amendment(QStringLiteral("A07"), billing::kDailyBillableFree, jan(20), 1, 0);
    billOk(jan(1), jan(30));

    const QString sql = QStringLiteral("SELECT GROUP_CONCAT(bill_copies ORDER BY bill_slno) FROM circ_dlybilldetails "
                                       "WHERE bill_agent_code = ? AND bill_ac_code = 'BILL'");
    const std::pair<const char*, const char*> expected[] = {
        {"A01", "650,100"}, {"A02", "780,120"}, {"A03", "650,100"}, {"A04", "740,115"},
        {"A05", "650,100"}, {"A06", "780,120"},
        // free copies: 1 to the 19th, 2 from the 20th (16 + 10 weekdays, 3 + 1 Sundays)
        {"A07", "686,105"},
    };
    for (const auto& [agentCode, copies] : expected)
        EXPECT_EQ(one(sql, {QString::fromLatin1(agentCode)}), QString::fromLatin1(copies)) << agentCode;
}

TEST_P(DailyRunCases, LeavesOutTheDaysWithoutIssue)
{
    unitMasters();
    agent(QStringLiteral("A01"), 25);
    schemeRow(QStringLiteral("A01"), DLY, billing::kDailyBillableFree, 2);
    schemeRow(QStringLiteral("A01"), QStringLiteral("WKLY"), billing::kWeeklySale, 10);
    for (const auto& [d, affRec] : {std::pair{7, 0}, std::pair{11, 0}, std::pair{17, 0}, std::pair{8, 1}})
        put(QStringLiteral("holiday_master"), {{"unit_code", U}, {"product_code", DLY}, {"holiday_date", day(d)},
                                               {"holiday_aff_rec", affRec}});
    put(QStringLiteral("holiday_master"), {{"unit_code", QStringLiteral("U2")}, {"product_code", DLY},
                                           {"holiday_date", day(9)}, {"holiday_aff_rec", 0}});
    billOk(jan(1), jan(30));
    // A Wednesday, a Sunday and a Saturday out; the office holiday and another unit's count.
    EXPECT_EQ(lines(QStringLiteral("A01"), QStringLiteral("bill_pdt_code, bill_copies")),
              (QStringList{QStringLiteral("DLY 0"), QStringLiteral("DLY 648"), QStringLiteral("SUN 81"),
                           QStringLiteral("WKLY 30"), QStringLiteral("- 0"), QStringLiteral("DLY 0")}));
}

TEST_P(DailyRunCases, NumbersLinesBillsAndIdsOverTheWholeRun)
{
    unitMasters();
    agent(QStringLiteral("A01"), 10, {0, 0, 0, QStringLiteral("0.50"), QStringLiteral("10")});
    agent(QStringLiteral("A02"), 0);
    previousMonth(QStringLiteral("A01"), QStringLiteral("-120.50"));
    previousMonth(QStringLiteral("A02"), {});
    // The previous month's security lines of A01: 50 + 100 - 30 + 20, the journal left out.
    int n = 0;
    for (const auto& [kind, debit, credit, recNo] :
         {std::tuple{"SC", "50", "0", ""}, std::tuple{"SRCPT", "0", "100", ""}, std::tuple{"TFS", "0", "30", ""},
          std::tuple{"TTS", "20", "0", "JE00005"}, std::tuple{"JOUR", "500", "0", "JE00001"}})
        put(QStringLiteral("circ_dlybilldetails"),
            {{"unit_code", U}, {"product_code", DLY}, {"bill_no", QStringLiteral("OLD")}, {"bill_date", day(-3)},
             {"bill_ac_code", QString::fromLatin1(kind)}, {"bill_debit_amount", QString::fromLatin1(debit)},
             {"bill_credit_amount", QString::fromLatin1(credit)}, {"bill_agent_code", QStringLiteral("A01")},
             {"bill_rec_no", QString::fromLatin1(recNo)}, {"bill_trans_id", QStringLiteral("OLD%1").arg(++n)}});
    billOk(jan(1), jan(31));

    const QString columns = QStringLiteral("bill_ac_code, bill_pdt_code, bill_slno, bill_debit_amount, "
                                           "bill_credit_amount, bill_trans_id, bill_no, bill_date");
    // 27 weekdays and 4 Sundays of 10 copies: 945.00 less 0.50 a copy, 200.00 less 0.50.
    EXPECT_EQ(lines(QStringLiteral("A01"), columns),
              (QStringList{QStringLiteral("OPBAL DLY 0 0 -120.5 U1DL0001 U1DB0001 01-Jan-2026"),
                           QStringLiteral("BILL DLY 1 810 0 U1DL0002 U1DB0001 31-Jan-2026"),
                           QStringLiteral("SC DLY 2 81 0 U1DL0003 U1DB0001 31-Jan-2026"),
                           QStringLiteral("BILL SUN 4 180 0 U1DL0004 U1DB0001 31-Jan-2026"),
                           QStringLiteral("SC SUN 4 18 0 U1DL0005 U1DB0001 31-Jan-2026"),
                           QStringLiteral("SOPBAL DLY 6 140 0 U1DL0006 U1DB0001 31-Jan-2026")}));
    // The next agent goes on from the counter; a bill with nothing in it still has its four lines.
    EXPECT_EQ(lines(QStringLiteral("A02"), columns),
              (QStringList{QStringLiteral("OPBAL DLY 6 0 0 U1DL0007 U1DB0002 01-Jan-2026"),
                           QStringLiteral("BILL DLY 7 0 0 U1DL0008 U1DB0002 31-Jan-2026"),
                           QStringLiteral("BILL SUN 9 0 0 U1DL0009 U1DB0002 31-Jan-2026"),
                           QStringLiteral("SOPBAL DLY 10 0 0 U1DL0010 U1DB0002 31-Jan-2026")}));
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(no_value ORDER BY no_id) FROM numbersetup")),
              QStringLiteral("U1DL0012,U1DB0003,U1DJ0001"));
    EXPECT_EQ(one(QStringLiteral("SELECT CONCAT(bill_agent_code, ' ', bill_agent_serialno, ' ', bill_scheme_code, ' ', "
                                 "created_by, ' ', created_date, ' ', created_time) FROM circ_dlybill WHERE bill_no = ?"),
                  {QStringLiteral("U1DB0001")}),
              QStringLiteral("A01 S-A01 CMB00004 7 2026-02-02 10:11:12"));
}

TEST_P(DailyRunCases, PostsTheBillableFreeAndSchemeCopyCredits)
{
    unitMasters(QStringLiteral("3.00"), QStringLiteral("4.00"));
    // 4 to 27 January: 20 weekdays and 4 Sundays; 20 per cent is 0.60 a weekday copy and 0.80 a Sunday copy.
    billing::GenerationParams p = params(jan(4), jan(27));
    // Run once the month is over: a unit's first period may start before the one the
    // screen proposes then (1 February), never after it.
    p.startedAt = QDateTime(jan(31), QTime(10, 11, 12));
    agent(QStringLiteral("A01"), 0, {1, 0, 0, QStringLiteral("20")});
    schemeRow(QStringLiteral("A01"), DLY, billing::kDailyBillableFree, 1);
    agent(QStringLiteral("A02"), 0);
    schemeRow(QStringLiteral("A02"), DLY, billing::kDailySchemeCopies, 10);
    amendment(QStringLiteral("A02"), billing::kDailySchemeCopies, jan(28), 3, 0);  // after the last day: out
    agent(QStringLiteral("A03"), 0);
    schemeRow(QStringLiteral("A03"), DLY, billing::kDailySchemeCopies, 10);
    amendment(QStringLiteral("A03"), billing::kDailySchemeCopies, jan(27), 3, 0);  // on the last day: in
    agent(QStringLiteral("A04"), 0, {1, 0, 0, QStringLiteral("20")});
    schemeRow(QStringLiteral("A04"), DLY, billing::kDailyBillableFree, 1);
    schemeRow(QStringLiteral("A04"), DLY, billing::kDailySchemeCopies, 2);
    const common::BatchOutcome out = run(p);
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();

    QStringList journals;
    for (const plat::Row& r : db().query(QStringLiteral(
             "SELECT je_code, je_agent_code, je_voucher_no, je_debit_amt, je_credit_amt, je_type, je_bill_no, "
             "je_journal_code, je_narration, je_date FROM circ_journalentry ORDER BY je_code")))
        journals << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7),
                                r.text(8), r.text(9)}
                        .join(u' ');
    EXPECT_EQ(journals,
              (QStringList{QStringLiteral("U1DJ0001 A01 04/01 0 75.8 1 U1DB0001 JE00016 NA 27-Jan-2026"),
                           QStringLiteral("U1DJ0002 A02 10/01 0 175 1 U1DB0002 JE00016 NA 27-Jan-2026"),
                           QStringLiteral("U1DJ0003 A03 10/01 0 250 1 U1DB0003 JE00016 NA 27-Jan-2026"),
                           QStringLiteral("U1DJ0004 A04 04/01 0 75.8 1 U1DB0004 JE00016 NA 27-Jan-2026"),
                           QStringLiteral("U1DJ0005 A04 10/01 0 50 1 U1DB0004 JE00016 NA 27-Jan-2026")}));
    EXPECT_EQ(one(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DJOUR_U1'")), QStringLiteral("U1DJ0006"));
    // Both reach the bill as credit journal lines.
    EXPECT_EQ(lines(QStringLiteral("A04"), QStringLiteral("bill_ac_code, bill_type, bill_credit_amount, bill_rec_no, "
                                                          "bill_chq_dd"))
                  .filter(QStringLiteral("JOUR")),
              (QStringList{QStringLiteral("JOUR 3 75.8 JE00016 04/01"), QStringLiteral("JOUR 3 50 JE00016 10/01")}));
}

TEST_P(DailyRunCases, PostsTheChargeJournalsAsTheirCopiesGiveThem)
{
    unitMasters();
    // 1 to 31 December: the 1st (a Tuesday) without issue, 26 other weekdays and 4 Sundays.
    const QDate from = jan(335), to = jan(365);
    put(QStringLiteral("holiday_master"), {{"unit_code", U}, {"product_code", DLY}, {"holiday_date", plat::dbDate(from)},
                                           {"holiday_aff_rec", 0}});
    // Billable free copies on the first day only, a day without issue: no allowance, no journal.
    agent(QStringLiteral("B01"), 0);
    schemeRow(QStringLiteral("B01"), DLY, billing::kDailyBillableFree, 0);
    amendment(QStringLiteral("B01"), billing::kDailyBillableFree, from.addDays(1), 0, 3);
    // A commission per copy above both rates: a charge below 0, credited as it comes.
    agent(QStringLiteral("B02"), 0, {0, 0, 0, QStringLiteral("6")});
    schemeRow(QStringLiteral("B02"), DLY, billing::kDailyBillableFree, 1);
    agent(QStringLiteral("B03"), 0);
    schemeRow(QStringLiteral("B03"), DLY, billing::kDailySchemeCopies, 2);
    // Nothing due and a receipt of the month: the bonus of the first window on 26 x 35 + 4 x 50.
    agent(QStringLiteral("B04"), 10, {0, 0, 0, QStringLiteral("0"), QStringLiteral("0"), 0});
    receipt(QStringLiteral("R1"), QStringLiteral("B04"), from.addDays(4), QStringLiteral("1"));
    // Free copies on every day: the allowance counts the first day's although it has no issue.
    agent(QStringLiteral("B05"), 0);
    schemeRow(QStringLiteral("B05"), DLY, billing::kDailyBillableFree, 2);
    ASSERT_TRUE(run(params(from, to)).succeeded());

    QStringList journals;
    for (const plat::Row& r : db().query(QStringLiteral("SELECT je_agent_code, je_voucher_no, je_credit_amt, je_type, "
                                                        "je_bonus_per FROM circ_journalentry ORDER BY je_code")))
        journals << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)}.join(u' ');
    EXPECT_EQ(journals, (QStringList{QStringLiteral("B02 04/12 -54 1 0"), QStringLiteral("B03 10/12 50 1 0"),
                                     QStringLiteral("B04 08/12 22.2 8 2"), QStringLiteral("B05 04/12 252 1 0")}));
    // Each journal took the series' code in turn; the series holds the next one.
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(je_code ORDER BY je_code) FROM circ_journalentry")),
              QStringLiteral("U1DJ0001,U1DJ0002,U1DJ0003,U1DJ0004"));
    EXPECT_EQ(one(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DJOUR_U1'")), QStringLiteral("U1DJ0005"));
    EXPECT_EQ(lines(QStringLiteral("B02"), QStringLiteral("bill_ac_code, bill_pdt_code, bill_copies, bill_comm_amt, "
                                                          "bill_debit_amount, bill_credit_amount"))
                  .mid(1, 3),
              (QStringList{QStringLiteral("BILL DLY 26 6 -65 0"), QStringLiteral("BILL SUN 4 6 -4 0"),
                           QStringLiteral("SOPBAL DLY 0 0 0 0")}));  // a journal credit below 0 makes no line
}

TEST_P(DailyRunCases, CountsTheMonthsJournalsIntoTheInterest)
{
    unitMasters();
    // 10000.00 of security from the previous month; "what moves it" on the month's bill.
    struct Case {
        const char* agent;
        const char* opening;
        const char* head;  // a journal of the 5th, or "SRCPT" for a security receipt
        const char* debit;
        const char* credit;
        const char* interest;
    };
    const Case cases[] = {
        {"C01", "4000", "", "", "", "150"},
        {"C02", "0", "JE00004", "0", "1000", "225"},      // from security: less held, nothing unpaid
        {"C03", "4000", "JE00004", "0", "1000", "150"},   // less held and less unpaid alike
        {"C04", "4000", "JE00011", "1500", "0", "112.5"}, // a dishonoured cheque: more unpaid
        {"C05", "4000", "JE00001", "0", "-1000", "125"},  // a credit below 0: no line, more unpaid
        {"C06", "4000", "JE00005", "500", "0", "150"},    // to security: neither
        {"C07", "4000", "SRCPT", "", "1000", "175"},      // a security receipt: more held
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.agent);
        agent(code, 0);
        previousMonth(code, QString::fromLatin1(c.opening), QStringLiteral("10000"));
        const QString head = QString::fromLatin1(c.head);
        if (head == QStringLiteral("SRCPT"))
            receipt(QStringLiteral("R%1").arg(++n), code, jan(5), QString::fromLatin1(c.credit), DLY, 1);
        else if (!head.isEmpty())
            journal(QStringLiteral("J%1").arg(++n), code, jan(5), head, QString::fromLatin1(c.debit),
                    QString::fromLatin1(c.credit));
    }
    billOk(jan(1), jan(31), true);
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.agent);
        EXPECT_EQ(joined(QStringLiteral("SELECT bill_credit_amount FROM circ_dlybilldetails WHERE bill_agent_code = ? "
                                        "AND bill_ac_code = 'INSEC'"),
                         code),
                  QString::fromLatin1(c.interest))
            << c.agent;
    }
    EXPECT_EQ(lines(QStringLiteral("C05")).filter(QStringLiteral("JOUR")), QStringList());
}

TEST_P(DailyRunCases, BillsTheWeeklysSaturdaysAndTheCalendarsCopies)
{
    unitMasters();
    put(QStringLiteral("holiday_master"),
        {{"unit_code", U}, {"product_code", DLY}, {"holiday_date", day(17)}, {"holiday_aff_rec", 0}});
    agent(QStringLiteral("A01"), 0, {0, 0, 0, QStringLiteral("0"), QStringLiteral("5")});
    schemeRow(QStringLiteral("A01"), QStringLiteral("WKLY"), billing::kWeeklySale, 10, QStringLiteral("0.30"),
              QStringLiteral("10"));
    amendment(QStringLiteral("A01"), billing::kWeeklySale, jan(24), 5, 0, QStringLiteral("WKLY"));
    agent(QStringLiteral("A02"), 0);
    schemeRow(QStringLiteral("A02"), QStringLiteral("CLNDR"), billing::kCalendarSale, 50, QStringLiteral("4"),
              QStringLiteral("3"));
    agent(QStringLiteral("A03"), 0);
    schemeRow(QStringLiteral("A03"), QStringLiteral("WKLY"), billing::kWeeklySale, 0);
    schemeRow(QStringLiteral("A03"), QStringLiteral("CLNDR"), billing::kCalendarSale, 0);
    billOk(jan(1), jan(30));

    // Saturdays 3, 10 and 24 (the 17th without issue): 5 + 5 + 10 copies at 7.70.
    const QString columns = QStringLiteral("product_code, bill_ac_code, bill_pdt_code, bill_slno, bill_copies, "
                                           "bill_comm_amt, bill_debit_amount, bill_sec_per, bill_comm_per");
    EXPECT_EQ(lines(QStringLiteral("A01"), columns).mid(3, 2),
              (QStringList{QStringLiteral("WKLY BILL WKLY 4 20 0.3 154 10 0.3"),
                           QStringLiteral("DLY SC WKLY 4 0 0 15.4 5 0")}));
    EXPECT_EQ(lines(QStringLiteral("A02"), columns, QStringLiteral("circ_calbilldetails")),
              QStringList{QStringLiteral("CLNDR BILL CLNDR 10 50 4 800 3 4")});
    EXPECT_EQ(lines(QStringLiteral("A02"), columns).filter(QStringLiteral("CLNDR")), QStringList());
    // A weekly row without copies: a line of nothing; a calendar row without copies: none.
    EXPECT_EQ(lines(QStringLiteral("A03"), columns).filter(QStringLiteral("WKLY")),
              QStringList{QStringLiteral("WKLY BILL WKLY 15 0 0 0 0 0")});
    EXPECT_EQ(lines(QStringLiteral("A03"), columns, QStringLiteral("circ_calbilldetails")), QStringList());
}

TEST_P(DailyRunCases, PutsThePeriodsReceiptsAndJournalsOnTheBill)
{
    unitMasters();
    agent(QStringLiteral("A01"), 0);
    const QString A = QStringLiteral("A01");
    receipt(QStringLiteral("R01"), A, jan(1), QStringLiteral("500"), DLY, 0, 0, {}, QStringLiteral("123456"));
    receipt(QStringLiteral("R02"), A, jan(31), QStringLiteral("1000"), DLY, 1, 0, {}, QStringLiteral("654321"),
            QStringLiteral("X77"));
    receipt(QStringLiteral("R03"), A, jan(0), QStringLiteral("1"));                        // the day before
    receipt(QStringLiteral("R04"), A, jan(32), QStringLiteral("1"));                       // the day after
    receipt(QStringLiteral("R05"), A, jan(5), QStringLiteral("1"), DLY, 0, 1);             // cancelled
    receipt(QStringLiteral("R06"), A, jan(5), QStringLiteral("1"), DLY, 0, 0, QStringLiteral("S-OTHER"));
    receipt(QStringLiteral("R07"), A, jan(6), QStringLiteral("1"), DLY, 2);                // neither kind
    receipt(QStringLiteral("R08"), A, jan(7), QStringLiteral("1"), QStringLiteral("VSP"));
    receipt(QStringLiteral("R09"), A, jan(8), QStringLiteral("300"), QStringLiteral("CLNDR"));
    receipt(QStringLiteral("R10"), A, jan(9), {}, QStringLiteral("VSP"));                  // no amount, never read
    journal(QStringLiteral("J1"), A, jan(10), QStringLiteral("JE00011"), QStringLiteral("1500"), QStringLiteral("0"));
    journal(QStringLiteral("J2"), A, jan(11), QStringLiteral("JE00004"), QStringLiteral("99"), QStringLiteral("800"));
    journal(QStringLiteral("J3"), A, jan(12), QStringLiteral("JE00005"), QStringLiteral("10"), QStringLiteral("0"));
    journal(QStringLiteral("J4"), A, jan(13), QStringLiteral("JE00001"), QStringLiteral("200"), QStringLiteral("50"));
    journal(QStringLiteral("J5"), A, jan(14), QStringLiteral("JE00001"), QStringLiteral("0"), QStringLiteral("0"));
    journal(QStringLiteral("J6"), A, jan(15), QStringLiteral("JE00002"), QStringLiteral("40"), QStringLiteral("0"),
            QStringLiteral("CLNDR"));
    journal(QStringLiteral("J7"), A, jan(16), QStringLiteral("JE00001"), QStringLiteral("1"), QStringLiteral("1"),
            QStringLiteral("VSP"));
    journal(QStringLiteral("J8"), A, jan(17), QStringLiteral("JE00001"), QStringLiteral("1"), QStringLiteral("1"), DLY, 1);
    billOk(jan(1), jan(31));

    const QString columns = QStringLiteral("bill_ac_code, bill_type, bill_slno, bill_date, bill_debit_amount, "
                                           "bill_credit_amount, bill_rec_no, bill_chq_dd, bill_chq_date, "
                                           "bill_x_rec_no, bill_trans_id");
    // After the sale lines (the Sunday line at 3): receipts from 4, journals after them;
    // every row read takes a number, written or not; ids skip where the journals step them.
    EXPECT_EQ(lines(A, columns).mid(3),
              (QStringList{QStringLiteral("RCPT 2 4 01-Jan-2026 0 500 R01 123456 31-Jan-2026  U1DL0004"),
                           QStringLiteral("SRCPT 6 9 31-Jan-2026 0 1000 R02  31-Jan-2026 X77 U1DL0006"),
                           QStringLiteral("JOUR 3 10 10-Jan-2026 1500 0 JE00011 V-J1 - - U1DL0007"),
                           QStringLiteral("TFS 7 11 11-Jan-2026 0 800 JE00004 V-J2 - - U1DL0009"),
                           QStringLiteral("TTS 3 12 12-Jan-2026 10 0 JE00005 V-J3 - - U1DL0010"),
                           QStringLiteral("JOUR 3 14 13-Jan-2026 200 0 JE00001 V-J4 - - U1DL0011"),
                           QStringLiteral("JOUR 3 15 13-Jan-2026 0 50 JE00001 V-J4 - - U1DL0012"),
                           QStringLiteral("SOPBAL 5 20 31-Jan-2026 0 0 - - - - U1DL0018")}));
    EXPECT_EQ(lines(A, columns, QStringLiteral("circ_calbilldetails")),
              (QStringList{QStringLiteral("RCPT 2 7 08-Jan-2026 0 300 R09  31-Jan-2026  U1DL0005"),
                           QStringLiteral("JOUR 3 18 15-Jan-2026 40 0 JE00002 V-J6 - - U1DL0015")}));
}

TEST_P(DailyRunCases, CreditsInterestOnTheSecurityHeld)
{
    unitMasters();
    struct Case {
        const char* agent;
        const char* security;  // the previous month's security
        const char* balance;   // the opening balance
        const char* interest;  // "" : no line
    };
    const Case cases[] = {
        {"A01", "10000", "0", "250"},     {"A02", "10000", "4000", "150"}, {"A03", "10000", "12000", ""},
        {"A04", "0.10", "0", ""},         {"A05", "1234.50", "-5", "30.86"}, {"A06", "1234.70", "-5", "30.87"},
        {"A07", "0", "-100", ""},
    };
    for (const Case& c : cases) {
        agent(QString::fromLatin1(c.agent), 0);
        previousMonth(QString::fromLatin1(c.agent), QString::fromLatin1(c.balance), QString::fromLatin1(c.security));
    }
    billOk(jan(1), jan(31), true);
    // "kind, number from the bill's first line, credit": the line two numbers on from the
    // Sunday line (3), the security opening after it; without one the counter still moves.
    for (const Case& c : cases) {
        QStringList got;
        for (const plat::Row& r : db().query(
                 QStringLiteral("SELECT bill_ac_code, bill_slno - (SELECT MIN(bill_slno) FROM circ_dlybilldetails o "
                                "WHERE o.bill_no = d.bill_no), bill_credit_amount, bill_pdt_code, bill_rec_no "
                                "FROM circ_dlybilldetails d WHERE bill_agent_code = ? AND bill_no LIKE 'U1DB%' "
                                "AND bill_ac_code IN ('INSEC', 'SOPBAL') ORDER BY bill_slno"),
                 {QString::fromLatin1(c.agent)}))
            got << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.isNull(4) ? QStringLiteral("-") : r.text(4)}
                       .join(u' ');
        QStringList expected;
        if (*c.interest) expected << QStringLiteral("INSEC 5 %1 DLY ").arg(QString::fromLatin1(c.interest));
        expected << QStringLiteral("SOPBAL %1 0 DLY -").arg(*c.interest ? 6 : 5);
        EXPECT_EQ(got, expected) << c.agent;
    }
}

TEST_P(DailyRunCases, CreditsThePaymentBonusOfTheWindowPaidIn)
{
    unitMasters();
    put(QStringLiteral("circ_dlybonusdate"), {{"bonus_month", 1}, {"bonus_year", 2026}, {"bonus_first_date", day(10)},
                                              {"bonus_second_date", day(18)}, {"bonus_third_date", day(25)}});
    // 10 copies a day: 27 weekdays at 3.50 and 4 Sundays at 5.00, a sale of 1145.00.
    struct Case {
        const char* agent;
        const char* opening;
        const char* receipt;   // amount and day of a sales receipt
        int receiptDay;
        const char* journal;   // a credit journal and its day
        int journalDay;
        int billBonus;
        const char* bonus;     // "rate amount", "" : none
    };
    const Case cases[] = {
        {"A01", "1000", "999.50", 10, "", 0, 0, "2 22.9"},
        {"A02", "1000", "999.50", 11, "", 0, 0, "1.5 17.18"},
        {"A03", "1000", "999.50", 19, "", 0, 0, "1 11.45"},
        {"A04", "1000", "999", 10, "", 0, 0, ""},           // a remainder of exactly 1.00
        {"A05", "1000", "", 0, "1000", 5, 0, "2 22.9"},      // a credit journal clears it
        {"A06", "1000", "1000", 5, "10", 12, 0, "1.5 17.18"}, // a later window replaces an earlier one
        {"A07", "0.50", "", 0, "", 0, 0, ""},
        {"A08", "-20", "5", 31, "", 0, 0, "2 22.9"},
        {"A09", "0", "", 0, "", 0, 0, ""},
        {"A10", "1000", "1000", 5, "", 0, 1, ""},            // takes no bonus
        {"A11", "1000", "", 0, "", 0, 0, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.agent);
        agent(code, 10, {0, 0, 0, QStringLiteral("0"), QStringLiteral("0"), c.billBonus});
        previousMonth(code, QString::fromLatin1(c.opening));
        if (*c.receipt) receipt(QStringLiteral("R%1").arg(++n), code, jan(c.receiptDay), QString::fromLatin1(c.receipt));
        if (*c.journal)
            journal(QStringLiteral("J%1").arg(++n), code, jan(c.journalDay), QStringLiteral("JE00001"),
                    QStringLiteral("0"), QString::fromLatin1(c.journal));
    }
    // Neither a security receipt nor a cancelled one counts.
    receipt(QStringLiteral("RS"), QStringLiteral("A11"), jan(5), QStringLiteral("1000"), DLY, 1);
    receipt(QStringLiteral("RC"), QStringLiteral("A11"), jan(5), QStringLiteral("1000"), DLY, 0, 1);
    // Nor a cancelled credit journal, nor what was paid before the period (every bonus date lies in it).
    journal(QStringLiteral("JC"), QStringLiteral("A11"), jan(5), QStringLiteral("JE00001"), QStringLiteral("0"),
            QStringLiteral("1000"), DLY, 1);
    receipt(QStringLiteral("RB"), QStringLiteral("A11"), jan(0), QStringLiteral("1000"));
    billOk(jan(1), jan(31));

    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.agent);
        const QString journal = joined(QStringLiteral("SELECT je_bonus_per, je_credit_amt, je_voucher_no, "
                                                      "je_journal_code FROM circ_journalentry WHERE je_type = 8 "
                                                      "AND je_agent_code = ?"),
                                       code);
        const QString line = joined(QStringLiteral("SELECT bill_credit_amount, bill_chq_dd, bill_rec_no FROM "
                                                   "circ_dlybilldetails WHERE bill_type = 8 AND bill_agent_code = ?"),
                                    code);
        if (!*c.bonus) {
            EXPECT_EQ(journal, QStringLiteral("<none>")) << c.agent;
            EXPECT_EQ(line, QStringLiteral("<none>")) << c.agent;
            continue;
        }
        const QString bonus = QString::fromLatin1(c.bonus);
        EXPECT_EQ(journal, bonus + QStringLiteral(" 08/01 JE00016")) << c.agent;
        EXPECT_EQ(line, bonus.section(u' ', 1) + QStringLiteral(" 08/01 JE00016")) << c.agent;
    }
}

TEST_P(DailyRunCases, MakesOneAgentsBillAgainUnderItsNumber)
{
    unitMasters(QStringLiteral("3.00"), QStringLiteral("4.00"));
    agent(QStringLiteral("A01"), 5, {1, 0, 0, QStringLiteral("20"), QStringLiteral("0"), 0});
    schemeRow(QStringLiteral("A01"), DLY, billing::kDailyBillableFree, 1);
    agent(QStringLiteral("A02"), 5);
    receipt(QStringLiteral("R1"), QStringLiteral("A01"), jan(3), QStringLiteral("10"));
    journal(QStringLiteral("K1"), QStringLiteral("A01"), jan(4), QStringLiteral("JE00001"), QStringLiteral("5"),
            QStringLiteral("0"));
    billOk(jan(1), jan(31));
    ASSERT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM circ_journalentry WHERE je_agent_code = 'A01'")),
              QStringLiteral("3"));  // the keyed one, the charge and the bonus
    const QString series = one(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_U1'"));

    receipt(QStringLiteral("R2"), QStringLiteral("A01"), jan(4), QStringLiteral("20"));
    const common::BatchOutcome again = bill(jan(1), jan(31), QStringLiteral("A01"));
    ASSERT_TRUE(again.succeeded()) << again.endMessage().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(bill_no ORDER BY bill_no) FROM circ_dlybill WHERE bill_agent_code = 'A01'")),
              QStringLiteral("U1DB0001"));
    EXPECT_EQ(one(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_U1'")), series);
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(bill_rec_no ORDER BY bill_slno) FROM circ_dlybilldetails "
                                 "WHERE bill_no = 'U1DB0001' AND bill_ac_code = 'RCPT'")),
              QStringLiteral("R1,R2"));
    // The keyed journal stays; the run's own are written once more, under new numbers.
    EXPECT_EQ(one(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(je_code, ':', je_type) ORDER BY je_code) "
                                 "FROM circ_journalentry WHERE je_agent_code = 'A01'")),
              QStringLiteral("K1:0,U1DJ0003:1,U1DJ0004:8"));
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill")), QStringLiteral("2"));
}

TEST_P(DailyRunCases, RefusesOrFailsWithoutWritingAnything)
{
    unitMasters();
    agent(QStringLiteral("A01"), 5);
    agent(QStringLiteral("A02"), 5);
    auto everything = [this] {
        QStringList all;
        for (const char* t : {"circ_dlybill", "circ_dlybilldetails", "circ_calbilldetails", "circ_journalentry",
                              "numbersetup", "circ_finalize"})
            all += allRows(db(), QString::fromLatin1(t));
        return all;
    };
    const QStringList before = everything();

    // A daily receipt without an amount stops the run: nothing of it stays.
    receipt(QStringLiteral("R1"), QStringLiteral("A02"), jan(5), {});
    common::BatchOutcome out = bill(jan(1), jan(31));
    EXPECT_FALSE(out.succeeded());
    EXPECT_TRUE(out.endMessage().contains(QStringLiteral("Receipt R1 has no amount."))) << out.endMessage().toStdString();
    EXPECT_EQ(everything(), before);
    testenv::fixtureDb().exec(QStringLiteral("DELETE FROM circ_receipt"));

    // A charge journal without the journal series: the series' message, nothing written.
    schemeRow(QStringLiteral("A01"), DLY, billing::kDailySchemeCopies, 2);
    testenv::fixtureDb().exec(QStringLiteral("DELETE FROM numbersetup WHERE no_id = 'DJOUR_U1'"));
    const QStringList withoutSeries = everything();
    out = bill(jan(1), jan(31));
    EXPECT_FALSE(out.succeeded());
    EXPECT_TRUE(out.endMessage().contains(QStringLiteral("Error in Number Setup!!!."))) << out.endMessage().toStdString();
    EXPECT_EQ(everything(), withoutSeries);

    // An agent that is not one of the unit's daily agents.
    out = bill(jan(1), jan(31), QStringLiteral("ZZ9"));
    EXPECT_FALSE(out.succeeded());
    db().exec(QStringLiteral("DELETE FROM circ_agentdetails WHERE agent_scheme_code = ?"), {billing::kDailySchemeCopies});
    put(QStringLiteral("numbersetup"), {{"no_id", QStringLiteral("DJOUR_U1")}, {"no_value", QStringLiteral("U1DJ0001")}});

    // A period billed already.
    billOk(jan(1), jan(31));
    out = bill(jan(1), jan(31));
    EXPECT_FALSE(out.succeeded());
    EXPECT_TRUE(out.endMessage().contains(billing::kBillGeneratedAlready)) << out.endMessage().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill")), QStringLiteral("2"));
}

TEST_P(DailyRunCases, ShowsTheAgentInWorkAndTheShareDone)
{
    unitMasters();
    for (const char* code : {"A01", "A02", "A03"}) agent(QString::fromLatin1(code), 1);
    common::BatchProgress progress;
    QStringList seen;
    progress.onChange = [&](common::BatchProgress::Change what) {
        if (what == common::BatchProgress::Change::Caption) seen << progress.captionText();
        if (what == common::BatchProgress::Change::Count && progress.done() > 0)
            seen << QString::number(progress.percent()) + QStringLiteral(" %");
    };
    ASSERT_TRUE(run(params(jan(1), jan(31)), &progress).succeeded());
    // The caption names the step as it starts, then the agent in work.
    const QString head = QStringLiteral("Generate Bill                          [");
    EXPECT_EQ(seen, (QStringList{billing::kBillProgressing, head + QStringLiteral("A01]    [1/3]"), QStringLiteral("33 %"),
                                 head + QStringLiteral("A02]    [2/3]"), QStringLiteral("66 %"),
                                 head + QStringLiteral("A03]    [3/3]"), QStringLiteral("100 %")}));
    EXPECT_EQ(progress.statusText(),
              QStringLiteral("Bill Generation from 01-Jan-2026 To 31-Jan-2026 Completed Successfully.   "));
}

TEST_P(DailyRunCases, SaysSoWhenNoAgentIsSelected)
{
    unitMasters();
    const common::BatchOutcome out = bill(jan(1), jan(31));
    EXPECT_FALSE(out.succeeded());
    EXPECT_TRUE(out.endMessage().contains(billing::kNoRecordsFound)) << out.endMessage().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM circ_finalize")), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(RunAndReference, DailyRunCases, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Reference" : "Run");
                         });
