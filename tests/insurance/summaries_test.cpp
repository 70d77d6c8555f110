// The consolidated insurance report, the incentive reports and the insurance summary.
#include <gtest/gtest.h>

#include "insurance/frmInsuranceTotal.h"
#include "insurance/frmrptIncentive.h"
#include "insurance/frmrptInsurance.h"
#include "insurance/frmrptInsuranceCons.h"
#include "insurance/incentive.h"
#include "insurance/insurance_cons.h"
#include "platform/busy.h"
#include "tests/insurance/enrolments_fixture.h"
#include "tests/insurance/insurance_fixture.h"

using namespace insurance;

namespace {

using Rows = std::vector<std::vector<QString>>;
// Dates in these tests are offsets from this day, but the expected titles and export names spell
// it out as 07-Mar-2024, with 09-Mar and 10-Mar derived from it. Moving it means changing those
// strings too.
const QDate kDay(2024, 3, 7);

// Stores one fixed set of enrolments before each test, and the expected rows and sums below are
// worked out from that set by hand. An enrolment added or changed in SetUp therefore shifts the
// figures of several tests at once.
class Summaries : public instest::InsuranceTest {
protected:
    void SetUp() override
    {
        InsuranceTest::SetUp();
        // Tests compare the whole list of prompts, so it has to be empty when they begin.
        testenv::prompter().clear();
        db().execRaw(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('ZIN', 'Zinnia Unit'), "
                                    "('ZOT', 'Other Unit'), ('ZNP', 'No Persons Unit'), ('ZNO', 'Forbidden Unit')"));
        db().execRaw(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
        // User 7 gets three of the four units. ZNO is left out on purpose, so that its enrolment
        // ZNO01 of 50 would show up in the grand total if the report ignored the user's units.
        testenv::fixtureDb().execRaw(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, 'ZIN'), (7, 'ZOT'), "
                                    "(7, 'ZNP')"));
        using P = instest::StoredPerson;
        // The total is passed by hand and must equal the sum of the persons' premiums, as it does
        // in every call below: ZIN01 has 10 + 20 + 40 = 70. The alternate promoter is written by a
        // separate update after the enrolment exists, and is empty when not given.
        auto store = [this](const char* code, const char* unit, QDate day, const char* agent, const char* total,
                            std::vector<P> persons, const char* alt = "") {
            instest::storeEnrolment(db(), {.code = QLatin1String(code), .date = day, .agentCode = QLatin1String(agent),
                                           .total = QLatin1String(total), .persons = std::move(persons),
                                           .unit = QLatin1String(unit)});
            db().exec(QStringLiteral("UPDATE insurance SET ins_alt_promoter = ? WHERE ins_code = ?"),
                      {QLatin1String(alt), QLatin1String(code)});
        };
        // Zinnia: three enrolments of A001 (one on each edge of the range), one of A002,
        // one of A009 (no agent row); persons with some premiums 0.
        store("ZIN01", "ZIN", kDay, "A001", "70", {P{.name = "a", .premiums = {"10", "0", "0", "20", "40"}}}, "P01");
        // Person c has only zero premiums, so ZIN02 adds two persons but just one to the Acc.
        // count and one to the Marriage count.
        store("ZIN02", "ZIN", kDay.addDays(1), "A001", "30.5",
              {P{.name = "b", .premiums = {"10", "20.5", "0", "0", "0"}}, P{.name = "c", .premiums = {"0", "0", "0", "0", "0"}}},
              "P01");
        store("ZIN03", "ZIN", kDay.addDays(2), "A001", "5", {P{.name = "d", .premiums = {"0", "0", "5", "0", "0"}}}, "P02");
        store("ZIN04", "ZIN", kDay, "A002", "0", {}, "");
        store("ZIN05", "ZIN", kDay, "A009", "12", {P{.name = "e", .premiums = {"12", "0", "0", "0", "0"}}}, "P09");
        // Lies one day past the three-day range used by most tests, so its 99 must stay out of
        // their sums. It is also the only enrolment of its day, which gives the one-row cases.
        store("ZIN06", "ZIN", kDay.addDays(3), "A001", "99", {P{.name = "f", .premiums = {"99", "0", "0", "0", "0"}}}, "P01");
        // Other: one enrolment with a person; No Persons: enrolments without persons;
        // Forbidden: outside the user's units.
        store("ZOT01", "ZOT", kDay, "B001", "15", {P{.name = "g", .premiums = {"0", "0", "0", "15", "0"}}});
        store("ZNP01", "ZNP", kDay, "C001", "0", {});
        store("ZNO01", "ZNO", kDay, "D001", "50", {P{.name = "h", .premiums = {"50", "0", "0", "0", "0"}}});
    }
    // The user id matches the unitaccess rows of SetUp. The unit given is ZIN, yet the
    // consolidated report also lists ZOT, because it goes by the user's units.
    static common::ReportScope scope()
    {
        common::ReportScope s;
        s.unitCode = QStringLiteral("ZIN");
        s.unitName = QStringLiteral("Zinnia Unit");
        s.productName = QStringLiteral("Daily");
        s.userId = QStringLiteral("7");
        return s;
    }
    // Copies rows first to last, both included, and columns 1 to cols as text. Column 1 is empty
    // in the report lines, which is why the expected rows begin with an empty string.
    static Rows rows(const plat::SheetModel& s, int first, int last, int cols)
    {
        Rows out;
        for (int r = first; r <= last; ++r) {
            std::vector<QString> row;
            for (int c = 1; c <= cols; ++c) row.push_back(s.text(r, c));
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(Summaries, ConsolidatedReportOfTheUsersUnits)
{
    InsuranceConsReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
    // The result is the last row filled: units in rows 6 and 7, an empty row 8, the grand total in
    // row 9.
    EXPECT_EQ(report.run(db(), {scope(), kDay, kDay.addDays(2)}, sheet, progress), 9);
    EXPECT_TRUE(progress.messages.isEmpty());
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("CORPORATE"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Consolidated Insurance Report From 07-Mar-2024 to 09-Mar-2024"));
    // Zinnia: 5 enrolments (one without persons counts here), persons with a premium above
    // 0 per cover; Other; no row for the unit without persons or the forbidden one.
    EXPECT_EQ(rows(sheet, 6, 9, 14),
              (Rows{{"", "ZIN", "5", "3", "32.00", "1", "20.50", "1", "5.00", "1", "20.00", "1", "40.00", "117.50"},
                    {"", "ZOT", "1", "0", "0.00", "0", "0.00", "0", "0.00", "1", "15.00", "0", "0.00", "15.00"},
                    {"", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                    {"", "Gr.Total", "6", "3", "32.00", "1", "20.50", "1", "5.00", "2", "35.00", "1", "40.00", "132.50"}}));
    EXPECT_EQ(report.exportFileName(QStringLiteral("Insurance Report - Consolidated"), {scope(), kDay, kDay}),
              QStringLiteral("Insurance Report - Consolidated07-Mar-2024"));

    // One day; nothing found; From after To.
    EXPECT_EQ(report.run(db(), {scope(), kDay.addDays(3), kDay.addDays(3)}, sheet, progress), 8);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Consolidated Insurance Report On 10-Mar-2024"));
    progress.messages.clear();
    EXPECT_EQ(report.run(db(), {scope(), kDay.addDays(20), kDay.addDays(21)}, sheet, progress), 5);
    EXPECT_EQ(progress.messages, QStringList{QStringLiteral("No Records found.   ")});
    // A refused range gives 4 where an empty one gives 5, and its text goes to the refusals, not
    // to the messages.
    EXPECT_EQ(report.run(db(), {scope(), kDay, kDay.addDays(-1)}, sheet, progress), 4);
    EXPECT_EQ(progress.refusals.back().text, QStringLiteral("From date must be less than to date.  "));
}

// Checks the tick counter alone first, then through the screen, where a Show is recognised by
// GridRow or by a cell being filled again.
TEST_F(Summaries, RefreshTicks)
{
    struct Case {
        const char* seconds;
        int ticks;
        int shows;
    };
    // An interval of 5 or an empty one never shows, while 6 does: 30 ticks / 6 = 5 shows. With 10
    // it is 30 / 10 = 3.
    const std::vector<Case> cases = {{"5", 30, 0}, {"6", 30, 5}, {"7.5", 32, 4}, {"", 30, 0}, {"10", 30, 3}};
    for (const Case& c : cases) {
        // A fresh counter for each case, since ticks left over from one interval would bring the
        // next case's first show forward.
        RefreshCounter counter;
        int shows = 0;
        for (int i = 0; i < c.ticks; ++i) shows += counter.tick(QLatin1String(c.seconds));
        EXPECT_EQ(shows, c.shows) << c.seconds;
    }
    // Unticked after 7 ticks of 10: ticked again, the Show comes 3 ticks later.
    frmrptInsuranceCons screen;
    screen.DTFrom->setDate(kDay);
    screen.DTTo->setDate(kDay.addDays(2));
    screen.ChAuto->setChecked(true);
    for (int i = 0; i < 7; ++i) screen.AutoRefresh_Tick();
    EXPECT_EQ(screen.GridRow, 0);
    // Unticking keeps the count instead of starting it over: 7 ticks before and 2 after make 9,
    // still no Show, and the next one is the tenth.
    screen.ChAuto->setChecked(false);
    screen.ChAuto->setChecked(true);
    screen.AutoRefresh_Tick();
    screen.AutoRefresh_Tick();
    EXPECT_EQ(screen.GridRow, 0);
    screen.AutoRefresh_Tick();
    EXPECT_EQ(screen.GridRow, 9);
    // A tick that finds the program busy waits for it.
    screen.TxSec->setText(QStringLiteral("6"));
    {
        // The sixth tick makes a Show due while the guard is held, so it is only marked as
        // waiting. The inner block matters: the busy state has to end before the next tick.
        plat::BusyGuard busy(&screen, QStringLiteral("busy"));
        for (int i = 0; i < 6; ++i) screen.AutoRefresh_Tick();
        EXPECT_TRUE(screen.refreshWaiting());
    }
    // The sheet still holds the earlier Show's rows, so the cell is emptied to prove that the
    // waiting Show really ran and wrote ZIN again.
    screen.sheet().setText(6, 2, QString());
    screen.AutoRefresh_Tick();
    EXPECT_FALSE(screen.refreshWaiting());
    EXPECT_EQ(screen.cell(6, 2), QStringLiteral("ZIN"));

    // A double-click on a unit's row: the insurance report of that unit and the boxes' dates.
    screen.DTTo->setDate(kDay);
    const size_t opened0 = testenv::mainWindow().children.size();
    for (int row : {3, 5, 8, 9}) screen.FBook_DblClick(row);  // titles, the empty rows, the grand total: nothing
    EXPECT_EQ(testenv::mainWindow().children.size(), opened0);
    screen.FBook_DblClick(7);
    // Must hold before the last child is taken, or an older window could pass for the new one.
    ASSERT_EQ(testenv::mainWindow().children.size(), opened0 + 1);
    auto* opened = dynamic_cast<frmrptInsurance*>(testenv::mainWindow().children.back());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->cell(2, 1), QStringLiteral("Other Unit"));
    EXPECT_EQ(opened->DtTo->date(), kDay);
    EXPECT_EQ(opened->cell(7, 2), QStringLiteral("ZOT01"));
    opened->close();
}

// Each counted enrolment earns 2.00 in both reports: A001 has ZIN01 to ZIN03, so 3 and 6.00. The
// agent report groups by the enrolment's agent, the promoter report by its alternate promoter.
TEST_F(Summaries, IncentiveReportsInBothSettings)
{
    plat::SheetModel sheet;
    common::QuietProgress progress;
    AgentIncentiveReport agents;
    // The range's edges count, the day after does not; A009 has no agent row; A002's
    // enrolment without persons counts.
    EXPECT_EQ(agents.run(db(), {scope(), kDay, kDay.addDays(2)}, sheet, progress), 9);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Agent wise Incentive Report From 07-Mar-2024 to 09-Mar-2024"));
    EXPECT_EQ(sheet.text(4, 3), QStringLiteral("Agent Name"));
    EXPECT_EQ(rows(sheet, 6, 9, 5), (Rows{{"", "A001", "Anil", "3", "6.00"},
                                          {"", "A002", "Babu", "1", "2.00"},
                                          {"", "", "", "", ""},
                                          {"", "", "", "4", "8.00"}}));
    EXPECT_EQ(agents.exportFileName(QStringLiteral("Incentive Report [Agent Wise ] - Consolidated"), {scope(), kDay, kDay}),
              QStringLiteral("Incentive Report [Agent Wise ] - Consolidated07-Mar-2024"));

    PromoterIncentiveReport promoters;
    // P09 is another unit's promoter; an empty alternate promoter is on no line.
    EXPECT_EQ(promoters.run(db(), {scope(), kDay, kDay.addDays(2)}, sheet, progress), 9);
    EXPECT_EQ(sheet.text(4, 3), QStringLiteral("Promoter Name"));
    EXPECT_EQ(rows(sheet, 6, 9, 5), (Rows{{"", "P01", "Prakash", "2", "4.00"},
                                          {"", "P02", "Philip", "1", "2.00"},
                                          {"", "", "", "", ""},
                                          {"", "", "", "3", "6.00"}}));
    // Of the day's three enrolments only ZIN01 counts, as ZIN04 has no alternate promoter and
    // ZIN05 has P09. That leaves one line, the empty row and the total in row 8.
    EXPECT_EQ(promoters.run(db(), {scope(), kDay, kDay}, sheet, progress), 8);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Promoter wise Incentive Report On 07-Mar-2024"));

    // Nothing: the message, the titles kept for Export.
    progress.messages.clear();
    EXPECT_EQ(agents.run(db(), {scope(), kDay.addDays(30), kDay.addDays(30)}, sheet, progress), 5);
    EXPECT_EQ(progress.messages, QStringList{QStringLiteral("No Records found.   ")});

    frmrptIncentivePromoter screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Incentive Report [Promoter Wise ] - Consolidated"));
    EXPECT_EQ(screen.CmExport->text(), QStringLiteral("Excel- F6"));
    EXPECT_TRUE(screen.CmPrint->isHidden());
    // Export without a Show before it has nothing to write and only gives the message.
    screen.CmExport_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("No details found.   ")});
}

TEST_F(Summaries, InsuranceSummaryOfARange)
{
    // ZIN01, ZIN04 and ZIN05. The enrolment without persons counts here as well.
    EXPECT_EQ(SumEnrolments(db(), QStringLiteral("ZIN"), kDay, kDay).count, 3);
    const EnrolmentTotals all = SumEnrolments(db(), QStringLiteral("ZIN"), kDay, kDay.addDays(3));
    EXPECT_EQ(all.count, 6);
    // 70 + 30.5 + 5 + 0 + 12 + 99 = 216.50.
    EXPECT_EQ(all.amount.format(2), QStringLiteral("216.50"));

    mdlSotrava::ctx().CurrentUnitName = QStringLiteral("Zinnia Unit");
    frmInsuranceTotal screen;
    EXPECT_EQ(screen.LbUnitCode->text(), QStringLiteral("ZIN"));
    EXPECT_EQ(screen.LbTotApp->text(), QString());
    screen.DTFrom->setDate(kDay.addDays(30));
    screen.DTTo->setDate(kDay.addDays(31));
    screen.CmShow_Click();
    EXPECT_EQ(screen.LbTotApp->text(), QStringLiteral("0"));
    EXPECT_EQ(screen.LbTotAmt->text(), QStringLiteral("0.00"));
    // Only the stored total changes, and the person's premium stays 99. The 1234.50 expected below
    // thus shows that the summary adds up ins_total_amt, and that the amount has no thousands
    // separator.
    db().exec(QStringLiteral("UPDATE insurance SET ins_total_amt = 1234.5 WHERE ins_code = 'ZIN06'"));
    screen.DTFrom->setDate(kDay.addDays(3));
    screen.DTTo->setDate(kDay.addDays(3));
    screen.CmShow_Click();
    EXPECT_EQ(screen.LbTotApp->text(), QStringLiteral("1"));
    EXPECT_EQ(screen.LbTotAmt->text(), QStringLiteral("1234.50"));
    // From is now a day after To. The Show is refused and the labels keep the previous result.
    // This is the only prompt expected, so the empty range above must have passed without a
    // message.
    screen.DTFrom->setDate(kDay.addDays(4));
    screen.CmShow_Click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmInsuranceTotal::kCheckDates});
    EXPECT_EQ(screen.LbTotAmt->text(), QStringLiteral("1234.50"));
}

} // namespace
