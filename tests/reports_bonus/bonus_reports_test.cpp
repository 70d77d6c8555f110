// The two bonus reports' fills on the fixture of bonus_fixture.h, each as one table of
// cases: who earns the Onam bonus and with what amount, and which bonus journals are
// listed for a unit and period.
#include <gtest/gtest.h>

#include "reports/bonus_reports.h"
#include "reports/book_common.h"
#include "reports/outstanding.h"
#include "tests/reports_bonus/bonus_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;
using namespace common;  // the shared refusal texts, wherever they are kept
using bonustest::rowsOf;

namespace {

// The units and the user's access to them are set up for each test; agents and rows are added by
// the tests themselves, since they need different years or journals. The sheet and the progress
// are shared by the cases of a table, so each loop empties both before a run.
class BonusReports : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        bonustest::units(db());
    }
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

TEST_F(BonusReports, OnamBonusCandidatesTestsAndAmounts)
{
    bonustest::buildBonusYear(db());
    // The rows that pass with Round Off 0.00, where the amount owed must be below 0. B1 owes 500 -
    // 600 = -100 and earns 1 % of 1000 + 600. B12 has 300 + 10 - 500 = -190. B11 gets in because
    // its hidden receipt of 100 counts against the balance (100 - 120 = -20) but not in the
    // amount, 20.00.
    const QStringList listedAtZero{"B1|Agent B1|1600.00|16.00|det", "B2|Agent B2|250.51|2.51|det",
                                   "B6|Agent B6|10.00|0.10|det", "B11|Agent B11|20.00|0.20|det",
                                   "B12|Agent B12|-190.00|-1.90|det"};
    struct Case {
        const char* what;
        QString agent, roundOff;
        QString product;  ///< empty: the daily
        QStringList rows;  ///< the agent rows, the blank row and the totals
        QString refusal = {};
    };
    // The test on the debt is strict: 609.99 - 600 = 9.99 is under a Round Off of 10.00, 610 - 600
    // = 10.00 is not. Typing B1 must not bring in B10, B11 or B12, which begin alike. B7 and B8
    // add 1200.00 to the first total, giving 2890.51. A run that finds nobody still writes the
    // blank row and a zero total.
    const std::vector<Case> cases{
        {"Round Off 0.00: owing less than nothing", {}, QStringLiteral("0.00"), {},
         listedAtZero + QStringList{"||||det", "||1690.51|16.91|EndTot"}},
        {"an empty Round Off counts as 0", {}, {}, {}, listedAtZero + QStringList{"||||det", "||1690.51|16.91|EndTot"}},
        {"Round Off 10.00: owing 0.00 and 9.99 pass, 10.00 not",
         {},
         QStringLiteral("10.00"),
         {},
         {"B1|Agent B1|1600.00|16.00|det", "B2|Agent B2|250.51|2.51|det", "B6|Agent B6|10.00|0.10|det",
          "B7|Agent B7|600.00|6.00|det", "B8|Agent B8|600.00|6.00|det", "B11|Agent B11|20.00|0.20|det",
          "B12|Agent B12|-190.00|-1.90|det", "||||det", "||2890.51|28.91|EndTot"}},
        {"a typed code is matched whole", QStringLiteral("B1"), QStringLiteral("0.00"), {},
         {"B1|Agent B1|1600.00|16.00|det", "||||det", "||1600.00|16.00|EndTot"}},
        {"a typed code that fails a test", QStringLiteral("B10"), QStringLiteral("10.00"), {},
         {"||||det", "||0.00|0.00|EndTot"}},
        {"another product has no candidate", {}, QStringLiteral("0.00"), QStringLiteral("VSP"),
         {"||||det", "||0.00|0.00|EndTot"}},
        {"a Round Off that is no number", {}, QStringLiteral("."), {}, {}, kBadRoundOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sheet = {};
        progress = {};
        AnnualBonusReport report;
        const int last = report.run(
            db(), {bonustest::scope(c.product.isEmpty() ? QStringLiteral("DLY") : c.product), c.agent, c.roundOff, {2006}},
            sheet, progress);
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(progress.refusals.size(), 1u);
            EXPECT_EQ(progress.refusals[0].text, c.refusal);
            // Agent rows begin at row 6, so a last row of 4 or less means none was written.
            EXPECT_LE(last, 4);
            continue;
        }
        EXPECT_EQ(last, 5 + c.rows.size());
        // One row past the end is read too and must be empty, which catches anything written just
        // below the totals.
        EXPECT_EQ(rowsOf(sheet, 6, last + 1, 4, 14), c.rows + QStringList{"||||"});
        EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Onam Bonus Report  [ ") + c.roundOff + QStringLiteral("] Rs. Round Off"));
        EXPECT_EQ(progress.messages, QStringList{kBonusOver});
    }
}

TEST_F(BonusReports, OnamBonusWindowsFollowTheYearChosen)
{
    // The same agents and rows, a leap year later: the year 2019-20 lists them as the
    // year 2006-07 did, the years either side of it nobody.
    bonustest::buildBonusYear(db(), 2019);
    const QStringList nobody{"||||det", "||0.00|0.00|EndTot"};
    struct Case {
        int year;
        QString roundOff;
        QStringList rows;
    };
    // The years on either side use the looser Round Off 10.00 and still list nobody: 2018 sees
    // only the B1 bill of 31-Jul-2019 and 2020 only the B4 bill of 01-Aug-2020, one date instead
    // of twelve.
    const std::vector<Case> cases{
        {2019, QStringLiteral("0.00"),
         {"B1|Agent B1|1600.00|16.00|det", "B2|Agent B2|250.51|2.51|det", "B6|Agent B6|10.00|0.10|det",
          "B11|Agent B11|20.00|0.20|det", "B12|Agent B12|-190.00|-1.90|det", "||||det", "||1690.51|16.91|EndTot"}},
        {2019, QStringLiteral("10.00"),
         {"B1|Agent B1|1600.00|16.00|det", "B2|Agent B2|250.51|2.51|det", "B6|Agent B6|10.00|0.10|det",
          "B7|Agent B7|600.00|6.00|det", "B8|Agent B8|600.00|6.00|det", "B11|Agent B11|20.00|0.20|det",
          "B12|Agent B12|-190.00|-1.90|det", "||||det", "||2890.51|28.91|EndTot"}},
        {2018, QStringLiteral("10.00"), nobody},
        {2020, QStringLiteral("10.00"), nobody},
        {2006, QStringLiteral("10.00"), nobody},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        sheet = {};
        progress = {};
        AnnualBonusReport report;
        const int last = report.run(db(), {bonustest::scope(), {}, c.roundOff, {c.year}}, sheet, progress);
        EXPECT_EQ(rowsOf(sheet, 6, last, 4, 14), c.rows);
    }
}

TEST_F(BonusReports, TheLastBonusYearEndedByADate)
{
    // A year's windows end on 31 August of its second year; it is offered from the day after.
    struct Case {
        QDate today;
        int year;
        QString text;
    };
    // On 31-Aug-2026 the year 2025-26 is in its last day, so 2024 is still the answer; a day later
    // it is 2025 and stays so past New Year. In 2099-00 the second year is cut to two digits with
    // its zero kept.
    for (const Case& c : {Case{{2026, 8, 31}, 2024, QStringLiteral("2024-25")},
                          Case{{2026, 9, 1}, 2025, QStringLiteral("2025-26")},
                          Case{{2027, 1, 15}, 2025, QStringLiteral("2025-26")},
                          Case{{2100, 2, 1}, 2098, QStringLiteral("2098-99")},
                          Case{{2100, 9, 1}, 2099, QStringLiteral("2099-00")}}) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(onam::lastEndedYear(c.today).first, c.year);
        EXPECT_EQ(onam::lastEndedYear(c.today).text(), c.text);
        const QList<onam::BonusYear> offered = onam::yearsOffered(c.today);
        ASSERT_FALSE(offered.isEmpty());
        EXPECT_EQ(offered.first().first, c.year);
        EXPECT_EQ(offered.last().text(), QStringLiteral("2006-07"));
        // The list runs from the newest year down to 2006 with both ends counted: 19 entries for
        // 2024, 94 for 2099.
        EXPECT_EQ(offered.size(), c.year - 2006 + 1);
    }
    // The windows of one year.
    const onam::BonusYear y{2025};
    // Bills run to 1 August of the second year, one day past the twelve months, so a bill on that
    // day gives B4 a thirteenth date and drops it. The balance is that of July alone. August of
    // the second year lies in both the clearance and the collection window, so B1's 600 lowers its
    // debt and also raises its bonus.
    EXPECT_EQ(QList<QDate>({y.billsFrom(), y.billsTo(), y.balanceFrom(), y.balanceTo(), y.clearanceFrom(),
                            y.clearanceTo(), y.collectionFrom(), y.collectionTo()}),
              QList<QDate>({{2025, 8, 1}, {2026, 8, 1}, {2026, 7, 1}, {2026, 7, 31}, {2026, 8, 1}, {2026, 8, 31},
                            {2025, 8, 1}, {2026, 8, 31}}));
}

TEST_F(BonusReports, BonusJournalsOfAUnitAndPeriod)
{
    bonustest::buildBonusJournals(db());
    // In order of falling percent. Left out are J5 of a hidden agent, J6 of an agent without the
    // scheme, J7 with no bonus percent and J8 of April. The credits add up to 40 + 20 + 15.50 + 10
    // = 85.50.
    const QStringList ktm{"KTM|D002|Mini, Pala|2.00|40.00|det", "KTM|D001|Ravi, Kottayam|2.00|20.00|det",
                          "KTM|D001|Ravi, Kottayam|1.50|15.50|det", "KTM|D001|Ravi, Kottayam|1.00|10.00|det"};
    struct Case {
        const char* what;
        QString unit;
        QDate from, to;
        QString title;
        QStringList rows;  ///< without the serial number
        QString total = {};
        QString refusal = {};
    };
    // Without a unit, J10 stays out because user 7 has no access to TVM, and J9 of EKM adds 12.00,
    // giving 97.50. A period of one day drops J1 of the 15th, so the first three rows remain, and
    // the title says "on" instead of "from" and "to".
    const std::vector<Case> cases{
        {"one unit, by percent", QStringLiteral("KTM"), {2024, 3, 1}, {2024, 3, 31},
         QStringLiteral("Bonus Agents Report from 01-Mar-2024 to 31-Mar-2024"), ktm, QStringLiteral("85.50")},
        {"no unit: every unit of the user, by unit", {}, {2024, 3, 1}, {2024, 3, 31},
         QStringLiteral("Bonus Agents Report from 01-Mar-2024 to 31-Mar-2024"),
         QStringList{"EKM|D009|Joy, Aluva|1.00|12.00|det"} + ktm, QStringLiteral("97.50")},
        {"From = To", QStringLiteral("KTM"), {2024, 3, 31}, {2024, 3, 31},
         QStringLiteral("Bonus Agents Report on 31-Mar-2024"), ktm.mid(0, 3), QStringLiteral("75.50")},
        {"none", QStringLiteral("KTM"), {2024, 5, 1}, {2024, 5, 31},
         QStringLiteral("Bonus Agents Report from 01-May-2024 to 31-May-2024"), {}},
        {"a unit the user may not work in", QStringLiteral("TVM"), {2024, 3, 1}, {2024, 3, 31},
         QStringLiteral("Bonus Agents Report"), {}, {}, kUnitNotAllowed},
        {"From after To", QStringLiteral("KTM"), {2024, 3, 2}, {2024, 3, 1}, QStringLiteral("Bonus Agents Report"), {},
         {}, kToBeforeFrom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sheet = {};
        progress = {};
        BonusAgentsReport report;
        const int last = report.run(db(), {bonustest::scope(), c.unit, c.from, c.to}, sheet, progress);
        EXPECT_EQ(sheet.text(3, 1), c.title);
        EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(progress.refusals.size(), 1u);
            EXPECT_EQ(progress.refusals[0].text, c.refusal);
            EXPECT_EQ(last, 4);
            continue;
        }
        QStringList expected;
        for (int i = 0; i < c.rows.size(); ++i) expected << QStringLiteral("%1|").arg(i + 1) + c.rows[i];
        // Unlike the Onam report, a run without rows writes neither blank row nor total, so it
        // ends at row 4.
        if (!c.rows.isEmpty()) expected << "||||||det" << "Grand Total|||||" + c.total + "|gtot";
        EXPECT_EQ(last, 4 + expected.size());
        EXPECT_EQ(rowsOf(sheet, 5, last, 6, 11), expected);
        // The sheet goes five rows beyond the returned row: with four journals the run returns 10
        // and the sheet has 15.
        EXPECT_EQ(sheet.lastRow(), last + 5);
    }
}

} // namespace
