// The insurance report without a window: one enrolment laid out row by row, enrolments of
// two dates with their day totals, the agent filter and an enrolment without persons;
// and the screen bound to another unit by SetValues, with its drill-down.
#include <gtest/gtest.h>

#include <QApplication>

#include "insurance/frmrptInsurance.h"
#include "insurance/insurance_report.h"
#include "tests/insurance/enrolments_fixture.h"
#include "tests/insurance/insurance_fixture.h"

using namespace insurance;

namespace {

using Rows = std::vector<std::vector<QString>>;

// Googletest builds a new fixture for each test, so report and sheet start fresh there, but within
// one test every run writes to the same sheet. Read what a run left before starting the next.
class InsuranceReportTest : public instest::InsuranceTest {
protected:
    void SetUp() override
    {
        // The base goes first: it sets the login to user 7 and unit ZIN, which the rows and names
        // below build on.
        InsuranceTest::SetUp();
        // The tests compare the whole list of recorded prompts, so anything recorded earlier has
        // to go.
        testenv::prompter().clear();
        mdlSotrava::ctx().CurrentUnitName = QStringLiteral("Zinnia Unit");
        db().execRaw(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name) VALUES ('ZIN', 'Zinnia Unit'), "
                                    "('ZOT', 'Other Unit'), ('ZNO', 'Forbidden Unit')"));
        db().execRaw(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
        // User 7 gets ZIN and ZOT but not ZNO. ZNO does exist in unitmaster, so its refusal comes
        // from the missing access row and not from an unknown unit.
        testenv::fixtureDb().execRaw(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, 'ZIN'), (7, 'ZOT')"));
    }
    // The agent code is left at its default, which reports the enrolments of all agents; a test
    // that filters sets it afterwards.
    InsuranceReportParams params(const QDate& from, const QDate& to) const
    {
        InsuranceReportParams p;
        p.scope.unitCode = QStringLiteral("ZIN");
        p.scope.productName = QStringLiteral("Daily");
        p.unitCode = QStringLiteral("ZIN");
        p.unitName = QStringLiteral("Zinnia Unit");
        p.from = from;
        p.to = to;
        return p;
    }
    // Returns the number of the last row on the sheet, the Grand Total row when something was
    // found and 4 when nothing was. The progress object is dropped here, so a test that needs the
    // refusals has to call report.run itself.
    int run(const InsuranceReportParams& p)
    {
        common::QuietProgress progress;
        return report.run(db(), p, sheet, progress);
    }
    /// Columns 1 to 11 of rows `first` on.
    Rows rows(int first, int count) const
    {
        Rows out;
        for (int r = first; r < first + count; ++r) {
            std::vector<QString> row;
            // Columns count from 1 and the vector from 0, so index 6 of a row is column 7, the
            // first premium.
            for (int c = 1; c <= 11; ++c) row.push_back(sheet.text(r, c));
            out.push_back(row);
        }
        return out;
    }

    InsuranceReport report;
    plat::SheetModel sheet;
};

// This day lies before the default insurance period of 1 April 2024 to 31 March 2025, yet the
// enrolments are found: the report selects by enrolment date, not by period.
const QDate kDay(2024, 3, 7);

// The total matches the premiums: 10 + 20 + 30 = 60 for Ravi and 10 + 100.5 = 110.5 for Mini,
// together 170.5. Designated initialisers must keep the order in which the struct declares its
// members.
instest::StoredEnrolment ravi()
{
    return {.code = QStringLiteral("ZININ00000001"),
            .date = kDay,
            .subName = QStringLiteral("Ravi Kumar"),
            .total = QStringLiteral("170.5"),
            .persons = {{.name = QStringLiteral("Ravi Kumar"), .age = 40, .gender = 1, .relation = 0,
                         .premiums = {"10", "0", "0", "20", "30"}},
                        {.name = QStringLiteral("Mini"), .age = 35, .gender = 2, .relation = 13,
                         .premiums = {"10", "100.5", "0", "0", "0"}}}};
}

TEST_F(InsuranceReportTest, OneEnrolmentRowByRow)
{
    instest::storeEnrolment(db(), ravi());
    // Titles and headings take rows 1 to 4. Then come a blank, four heading lines, two persons,
    // the total, a blank, the day total, a blank and the grand total: 4 + 12 = 16.
    EXPECT_EQ(run(params(kDay, kDay)), 16);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Zinnia Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Insurance Report on 07-Mar-2024"));
    const Rows expected = {
        {"", "", "", "", "", "", "", "", "", "", ""},
        {"Date", "07-Mar-2024", "", "Insurance Period  01-Apr-2024 to 31-Mar-2025", "", "", "", "", "", "", ""},
        {"Sl No", "ZININ00000001", "", "", "", "", "", "", "", "", ""},
        {"Name", "Ravi Kumar", "", "", "", "", "", "", "", "", ""},
        {"Address", "MG Road, Kannur, , Ph: 2700", "", "", "", "", "", "", "", "", ""},
        {"1", "Ravi Kumar", "40", "Male", "Nominee", "", "10.00", "0.00", "0.00", "20.00", "30.00"},
        {"2", "Mini", "35", "Female", "Nominee", "Bro-In-Law", "10.00", "100.50", "0.00", "0.00", "0.00"},
        {"", "", "", "", "", "", "", "", "", "Total", "170.50"},
        {"", "", "", "", "", "", "", "", "", "", ""},
        {"Day Total", "", "", "", "", "", "", "", "", "", "170.50"},
        {"", "", "", "", "", "", "", "", "", "", ""},
        {"Grand Total", "", "", "", "", "", "", "", "", "", "170.50"},
    };
    // Twelve rows, 5 to 16, one for each entry of expected. The loop below indexes both by the
    // size of expected, so the count must grow with that list.
    const Rows shown = rows(5, 12);
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t c = 0; c < expected[i].size(); ++c)
            EXPECT_EQ(shown[i][c].toStdString(), expected[i][c].toStdString()) << "row " << 5 + i << " column " << c + 1;
    EXPECT_EQ(report.exportFileName(QStringLiteral("Insurance Report"), params(kDay, kDay)),
              QStringLiteral("Insurance Report ZIN 07-Mar-2024"));
}

TEST_F(InsuranceReportTest, DatesAgentsAndEnrolmentsWithoutPersons)
{
    instest::storeEnrolment(db(), ravi());
    // Booked under the second agent, so that the agent filter further down finds this enrolment
    // alone.
    instest::StoredEnrolment second{.code = QStringLiteral("ZININ00000002"), .date = kDay,
                                    .agentSerial = QStringLiteral("S2"), .agentCode = QStringLiteral("A002"),
                                    .total = QStringLiteral("60"),
                                    .persons = {{.name = QStringLiteral("Sita"), .premiums = {"60", "0", "0", "0", "0"}}}};
    instest::storeEnrolment(db(), second);
    // No persons: its heading lines only, in no total.
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ00000003"), .date = kDay.addDays(1),
                                   .total = QStringLiteral("99")});
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ00000004"), .date = kDay.addDays(2),
                                   .total = QStringLiteral("25"),
                                   .persons = {{.name = QStringLiteral("Anu"), .premiums = {"25", "0", "0", "0", "0"}}}});
    // Outside the range, and another unit's.
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZININ00000005"), .date = kDay.addDays(3),
                                   .total = QStringLiteral("7"),
                                   .persons = {{.name = QStringLiteral("X"), .premiums = {"7", "0", "0", "0", "0"}}}});
    // It has the same date as the first enrolment, so only the unit keeps it out; if it slipped
    // in, its 8 would show in the first day total and the grand total.
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZOTIN00000001"), .date = kDay, .total = QStringLiteral("8"),
                                   .persons = {{.name = QStringLiteral("Y"), .premiums = {"8", "0", "0", "0", "0"}}},
                                   .unit = QStringLiteral("ZOT")});

    // Row 37 holds the last day total, row 38 is blank and row 39 is the grand total.
    EXPECT_EQ(run(params(kDay, kDay.addDays(2))), 39);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Insurance Report from 07-Mar-2024 And 09-Mar-2024"));
    // Rows by their first column: two enrolments of the 7th, one blank row between them.
    std::vector<QString> firsts;
    // Column 11 is the fifth premium on a person's row and the amount on a total row. Sita's 60 is
    // her first premium, in column 7, so her row reads 0.00 here while her enrolment's total reads
    // 60.00.
    for (int r = 5; r <= 37; ++r) firsts.push_back(sheet.text(r, 1) + QLatin1Char('|') + sheet.text(r, 11));
    const std::vector<QString> expected = {
        "|", "Date|", "Sl No|", "Name|", "Address|", "1|30.00", "2|0.00", "|170.50",
        "|", "Date|", "Sl No|", "Name|", "Address|", "1|0.00", "|60.00",
        "|", "Day Total|230.50", "|",
        "Date|", "Sl No|", "Name|", "Address|",
        "|", "Day Total|0.00", "|",
        "Date|", "Sl No|", "Name|", "Address|", "1|0.00", "|25.00",
        "|", "Day Total|25.00"};
    std::vector<QString> head(firsts.begin(), firsts.begin() + long(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(head[i].toStdString(), expected[i].toStdString()) << "row " << 5 + i;
    // 170.50 + 60.00 + 25.00. The 99 stored for the enrolment without persons is left out, just as
    // its day total is 0.00.
    EXPECT_EQ(sheet.text(39, 1) + QLatin1Char('|') + sheet.text(39, 11), QStringLiteral("Grand Total|255.50"));

    // One agent.
    InsuranceReportParams p = params(kDay, kDay.addDays(2));
    p.agentCode = QStringLiteral("A002");
    // One row fewer than the single enrolment of the first test, since Sita is the only person: 4
    // + 11 = 15.
    EXPECT_EQ(run(p), 15);
    EXPECT_EQ(sheet.text(7, 2), QStringLiteral("ZININ00000002"));
    EXPECT_EQ(sheet.text(15, 11), QStringLiteral("60.00"));

    // Nothing found: the titles alone; From after To refused.
    EXPECT_EQ(run(params(kDay.addDays(10), kDay.addDays(10))), 4);
    // Kept by the test itself, because run() would throw the refusals away.
    common::QuietProgress progress;
    EXPECT_EQ(report.run(db(), params(kDay, kDay.addDays(-1)), sheet, progress), 4);
    ASSERT_EQ(progress.refusals.size(), 1u);
    EXPECT_EQ(progress.refusals.front().text, QStringLiteral("To date must be greater than From Date.   "));
    EXPECT_EQ(progress.refusals.front().field, QStringLiteral("to"));
    // The refused run still rewrote the title, this time without dates, so nothing of the previous
    // run's title remains.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Insurance Report "));
}

TEST_F(InsuranceReportTest, SetValuesBindsTheScreenToAPermittedUnit)
{
    // Each unit has one enrolment on the same day, so the code in row 7 tells which unit was
    // reported.
    instest::storeEnrolment(db(), ravi());
    instest::storeEnrolment(db(), {.code = QStringLiteral("ZOTIN00000001"), .date = kDay, .total = QStringLiteral("8"),
                                   .persons = {{.name = QStringLiteral("Y"), .premiums = {"8", "0", "0", "0", "0"}}},
                                   .unit = QStringLiteral("ZOT")});
    frmrptInsurance screen;
    screen.show();
    EXPECT_EQ(screen.cell(3, 1), QStringLiteral("Insurance Report "));
    EXPECT_TRUE(screen.CmPrint->isHidden());

    EXPECT_FALSE(screen.SetValues(QStringLiteral("ZNO"), kDay, kDay));
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("You are not permitted to do this task.    ")});
    testenv::prompter().clear();

    // SetValues also runs the report: the cells are read straight after it, with no click on Show.
    ASSERT_TRUE(screen.SetValues(QStringLiteral("ZOT"), kDay, kDay));
    EXPECT_EQ(screen.cell(2, 1), QStringLiteral("Other Unit"));
    EXPECT_EQ(screen.cell(7, 2), QStringLiteral("ZOTIN00000001"));
    EXPECT_EQ(screen.GridRow, 15);
    // Dates changed meanwhile are set back at the next Show.
    screen.DtFrom->setDate(kDay.addDays(-5));
    // The bound range wins over the date boxes: the From date moved to 2 March goes back to 7
    // March before the report runs.
    screen.CmShow_Click();
    EXPECT_EQ(screen.DtFrom->date(), kDay);
    EXPECT_EQ(screen.cell(7, 2), QStringLiteral("ZOTIN00000001"));

    // The drill-down: a code line opens the enrolment, any other line asks for one.
    screen.FBook_DblClick(8);
    // Row 8 is the Name line; the enrolment code stands one row higher, in row 7.
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{frmrptInsurance::kSelectSerial});
    testenv::prompter().clear();

    // A new screen reports the login unit.
    frmrptInsurance fresh;
    // This screen was never bound by SetValues, so Show keeps the dates set here.
    fresh.DtFrom->setDate(kDay);
    fresh.DtTo->setDate(kDay);
    fresh.CmShow_Click();
    EXPECT_EQ(fresh.cell(2, 1), QStringLiteral("Zinnia Unit"));
    EXPECT_EQ(fresh.cell(7, 2), QStringLiteral("ZININ00000001"));
    fresh.FBook_DblClick(7);
    // The drill-down adds the enrolment screen at the end of the main window's children. The cast
    // gives null for any other kind of window, and the assertion then stops the test before the
    // pointer is used.
    auto* opened = qobject_cast<frmInsurance*>(testenv::mainWindow().children.back());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->LbInsCode->text(), QStringLiteral("ZININ00000001"));
    opened->close();

    // The agent picker failing on the database: the screen's own word in a plain box.
    testenv::prompter().clear();
    fresh.show();
    // With the table renamed, the picker's query fails when F1 is pressed.
    testenv::fixtureDb().execRaw(QStringLiteral("RENAME TABLE circ_agentdetails TO circ_agentdetails_away"));
    testenv::pressKey(&fresh, fresh.TxAgentCode, Qt::Key_F1);
    // The name is put back before the first assertion, because a failing ASSERT leaves the test at
    // once and would leave the table renamed.
    testenv::fixtureDb().execRaw(QStringLiteral("RENAME TABLE circ_agentdetails_away TO circ_agentdetails"));
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().shown[0].text, QStringLiteral("Contact System Administrator.  "));
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::None);
    EXPECT_EQ(testenv::prompter().shown[0].buttons, plat::Buttons::Ok);
}

} // namespace
