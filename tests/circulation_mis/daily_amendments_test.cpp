// The daily amendment report without a window: the day's amendments as each user type
// sees them, another unit the user may use, and the units the user may not.
#include <gtest/gtest.h>

#include "circulation/daily_amendments.h"
#include "tests/circulation_mis/mis_fixture.h"

using circulation::DailyAmendmentParams;
using circulation::DailyAmendmentReport;

namespace {

// Runs the daily amendment report on a small set of rows and compares the finished sheet cell by
// cell. SetUp fills the tables before each test, run() writes into the fixture's sheet and returns
// the row of its Total, and the expectations read that same sheet. A second run in one test
// replaces the first result, so the checks that belong to a run must stand before the next one.
const QDate kDay{2024, 3, 7};

class DailyAmendments : public testenv::DbTest {
protected:
    /// Kottayam on 7 March 2024, user 7 (Kottayam and Ernakulam; not Thrissur):
    ///   A001  sale and free amendments of the day (its free row has its own code F001)
    ///   A002  an inspector code of no master row, no promoter
    ///   A003  a hidden amendment (use flag 1)
    ///   F004  holds only a free-copies row: not listed
    ///   B001  Ernakulam's agent, an amendment of the day there
    void SetUp() override
    {
        // GoogleTest calls the most derived SetUp alone, so the base preparation happens only
        // because of this call, and it has to come before the inserts.
        DbTest::SetUp();
        mistest::Rows r(db());
        r.unit(QStringLiteral("KTM"), QStringLiteral("Kottayam Unit"));
        r.unit(QStringLiteral("EKM"), QStringLiteral("Ernakulam Unit"));
        // Thrissur gets a master row but no access row for user 7, while the unit XXX of the
        // second test has neither.
        r.unit(QStringLiteral("TSR"), QStringLiteral("Thrissur Unit"));
        r.unitAccess(QStringLiteral("7"), QStringLiteral("KTM"));
        r.unitAccess(QStringLiteral("7"), QStringLiteral("EKM"));
        r.scheme(QStringLiteral("CMB00004"), QStringLiteral("Daily Sale"));
        r.scheme(QStringLiteral("CMB00005"), QStringLiteral("Daily Free"));
        r.promoter(QStringLiteral("P1"), QStringLiteral("Mohan"));
        r.promoter(QStringLiteral("P2"), QStringLiteral("Anil"));
        r.inspector(QStringLiteral("I1"), QStringLiteral("Kurian"));
        // The same inspector code stands for Joseph in Ernakulam and Kurian in Kottayam. The
        // Kottayam sheets expect Kurian, so a lookup by code without the unit would show up there.
        r.inspector(QStringLiteral("I1"), QStringLiteral("Joseph"), QStringLiteral("EKM"));
        r.agent({.serial = "S1", .name = "Raman", .location = "Kottayam"});
        r.agent({.serial = "S2", .name = "Sita", .location = "Pala"});
        r.agent({.serial = "S3", .name = "Gopi", .location = "Ettumanoor"});
        r.agent({.serial = "S4", .name = "Free Only", .location = "Town"});
        r.agent({.serial = "S21", .name = "Babu", .location = "Aluva", .unit = "EKM"});
        r.detail({.serial = "S1", .code = "A001", .baseCopy = 10, .route = "R1"});
        // The free row shares serial S1 with A001 under its own code. The report is expected to
        // list it as A001, so the link between the two rows is the serial and not the code.
        r.detail({.serial = "S1", .code = "F001", .scheme = "CMB00005", .baseCopy = 1, .route = "R1"});
        r.detail({.serial = "S2", .code = "A002", .baseCopy = 5, .route = "R2"});
        r.detail({.serial = "S3", .code = "A003", .baseCopy = 0, .route = "R1"});
        r.detail({.serial = "S4", .code = "F004", .scheme = "CMB00005", .baseCopy = 2, .route = "R1"});
        r.detail({.serial = "S21", .code = "B001", .baseCopy = 40, .route = "E1", .unit = "EKM"});
        // setDetail selects by agent code, so F001 stays untouched here. Its line is still
        // expected to show Kurian and Mohan, which come from the sale row of the same agent.
        r.setDetail(QStringLiteral("A001"), QStringLiteral("agent_promoter_code = 'P1', agent_inspector_code = 'I1'"), {});
        r.setDetail(QStringLiteral("A002"), QStringLiteral("agent_inspector_code = 'I9'"), {});
        // Promoter and inspector both have master rows, so the use flag is what keeps A003 from
        // user type false.
        r.setDetail(QStringLiteral("A003"), QStringLiteral("agent_promoter_code = 'P2', agent_inspector_code = 'I1'"), {});
        r.setDetail(QStringLiteral("B001"), QStringLiteral("agent_inspector_code = 'I1'"), {});

        r.amend({.code = "AM0001", .agentCode = "A002", .serial = "S2", .date = kDay, .previous = 5, .minus = 1});
        r.amend({.code = "AM0002", .agentCode = "A003", .serial = "S3", .date = kDay, .plus = 7, .useFlag = 1});
        r.amend({.code = "AM0003", .agentCode = "A001", .serial = "S1", .date = kDay, .previous = 10, .plus = 2});
        r.amend({.code = "AM0004", .agentCode = "F001", .serial = "S1", .scheme = "CMB00005", .date = kDay,
                 .previous = 1, .plus = 1});
        r.amend({.code = "AM0005", .agentCode = "F004", .serial = "S4", .scheme = "CMB00005", .date = kDay,
                 .previous = 2, .plus = 3});
        // One day late: if the date were not tested, A001 would gain a line of 12 + 1 = 13 copies.
        r.amend({.code = "AM0006", .agentCode = "A001", .serial = "S1", .date = kDay.addDays(1), .previous = 12, .plus = 1});
        // The amendment code AM0001 is used again in the other unit, so it identifies an amendment
        // only together with its unit.
        r.amend({.code = "AM0001", .agentCode = "B001", .serial = "S21", .date = kDay, .previous = 40, .plus = 5,
                 .unit = "EKM"});
    }
    // Returns the row of the Total. The unit argument is the value of the unit box; the login unit
    // inside the scope stays KTM whatever is passed.
    int run(bool userType, const QString& unit = QStringLiteral("KTM"))
    {
        common::QuietProgress progress;
        return report.run(db(), DailyAmendmentParams{mistest::scope(QStringLiteral("DLY"), userType), kDay, unit}, sheet,
                          progress);
    }
    DailyAmendmentReport report;
    plat::SheetModel sheet;
};

TEST_F(DailyAmendments, EachUserTypeSeesItsRows)
{
    // Four rows of titles and headings, three amendments, a blank row and the Total make 9.
    EXPECT_EQ(run(false), 9);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Amendment Report KTM 07-Mar-2024"));
    // By scheme and promoter (the agent without one first), then by amendment code.
    mistest::expectRows(sheet, 4,
                        {{"Sl No", "Code", "Name", "Place", "Scheme", "Edition", "Insp", "Promoter", "Prev", "Plus",
                          "Minus", "Current", "Remarks"},
                         {"1", "A002", "Sita", "Pala", "Daily Sale", "R2", "", "", "5", "0", "1", "4", ""},
                         {"2", "A001", "Raman", "Kottayam", "Daily Sale", "R1", "Kurian", "Mohan", "10", "2", "0", "12", ""},
                         {"3", "A001", "Raman", "Kottayam", "Daily Free", "R1", "Kurian", "Mohan", "1", "1", "0", "2", ""},
                         {"", "", "", "", "", "", "", "", "", "", "", "", ""},
                         {"", "", "Total", "", "", "", "", "", "16", "3", "1", "18", ""}});
    // Row 9 is the Total and row 6 a listed agent, so bold must reach the one and not the other.
    EXPECT_TRUE(sheet.style(9, 3).bold);
    EXPECT_FALSE(sheet.style(6, 3).bold);
    EXPECT_EQ(sheet.style(6, 1).halign, plat::HAlign::Right);
    EXPECT_EQ(sheet.style(4, 9).halign, plat::HAlign::Right);
    EXPECT_EQ(sheet.style(9, 12).halign, plat::HAlign::Right);

    // Every row, in the order of entry; only agents whose inspector row exists.
    EXPECT_EQ(run(true), 9);
    // The order is now AM0002, AM0003, AM0004. A003 comes in despite its use flag and A002 drops
    // out because I9 has no inspector row. The Total adds 0 + 10 + 1 = 11 previous and 7 + 2 + 1 =
    // 10 plus, giving 21.
    mistest::expectRows(sheet, 5,
                        {{"1", "A003", "Gopi", "Ettumanoor", "Daily Sale", "R1", "Kurian", "Anil", "0", "7", "0", "7", ""},
                         {"2", "A001", "Raman", "Kottayam", "Daily Sale", "R1", "Kurian", "Mohan", "10", "2", "0", "12", ""},
                         {"3", "A001", "Raman", "Kottayam", "Daily Free", "R1", "Kurian", "Mohan", "1", "1", "0", "2", ""},
                         {"", "", "", "", "", "", "", "", "", "", "", "", ""},
                         {"", "", "Total", "", "", "", "", "", "11", "10", "0", "21", ""}});
}

// Changes the unit box alone and leaves the login as it is. A unit that yields nothing still gives
// a complete sheet with a Total of zeros, not an error.
TEST_F(DailyAmendments, UnitsOfTheBox)
{
    struct Case {
        const char* what;
        QString unit;
        std::vector<QString> codes;  // column 2 of the listed rows
        QString current;             // the Total's "Current"
    };
    const std::vector<Case> cases = {
        {"another unit the user may use", QStringLiteral("EKM"), {"B001"}, QStringLiteral("45")},
        {"a unit the user may not use", QStringLiteral("TSR"), {}, QStringLiteral("0")},
        {"a unit of no master row", QStringLiteral("XXX"), {}, QStringLiteral("0")},
        {"an empty box", QString(), {}, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int last = run(false, c.unit);
        // With no amendment the Total stands on row 6, below the headings on row 4 and a blank
        // row; each listed row pushes it down by one.
        EXPECT_EQ(last, 6 + int(c.codes.size()));
        std::vector<QString> codes;
        // Stops before last - 1, the blank row above the Total. For EKM last is 7, so row 5 is
        // read; with last at 6 the loop does not run.
        for (int row = 5; row < last - 1; ++row) codes.push_back(sheet.text(row, 2));
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(sheet.text(last, 3), QStringLiteral("Total"));
        // For Ernakulam 40 previous + 5 plus = 45; the Kottayam rows of the same day must not be
        // added.
        EXPECT_EQ(sheet.text(last, 12), c.current);
        // The titles and the export's name keep the login unit.
        EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
        EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Amendment Report KTM 07-Mar-2024"));
    }
    // The sheet still holds the last case, the empty box. These two checks depend on that case
    // listing nothing: row 5 is the blank row and row 6 the Total.
    EXPECT_EQ(sheet.text(5, 1), QString());
    EXPECT_EQ(sheet.text(6, 9), QStringLiteral("0"));
    // The box holds EKM here, yet the name carries KTM from the scope.
    EXPECT_EQ(report.exportFileName(QStringLiteral("Daily Amendment"),
                                    {mistest::scope(), kDay, QStringLiteral("EKM")}),
              QStringLiteral("Daily Amendment KTM 07-Mar-2024"));
    EXPECT_FALSE(report.prints());
}

} // namespace
