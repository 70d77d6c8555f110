// The monthly sale confirmation without a window: 8 and 15 days of the small unit, the
// Vesper paper's Sundays, the refusals, the print in blocks of eleven days, and the days'
// copies read at once against the latest-amendment query of each day.
#include <gtest/gtest.h>

#include <QDir>

#include "circulation/copies_by_day.h"
#include "circulation/copies_on_date.h"
#include "circulation/monthly_sale.h"
#include "platform/settings.h"
#include "tests/circulation_sale/sale_fixture.h"

using circulation::MonthlySaleParams;
using circulation::MonthlySaleReport;
using saletest::day;

namespace {

using Rows = std::vector<std::vector<QString>>;

// Runs the report into an in-memory sheet and compares its rows, titles, refusals and printed file
// with worked figures. The run helper passes the parameters to the report, keeps the refusals of
// that run and returns the last row used. Report and sheet live for a whole test, so a check after
// several runs sees what the latest one left. Agents start at row 5 below the headings, followed
// by a blank row and the SubTotal, with days from column 3 onwards.
class MonthlySale : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        saletest::buildUnit(db());
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    // The period always begins on 1 March 2024, so lastDay is also the number of days: params(8)
    // covers the 1st to the 8th. Tests that need another period overwrite from and to afterwards.
    static MonthlySaleParams params(int lastDay, const QString& product = QStringLiteral("DLY"), bool userType = false)
    {
        MonthlySaleParams p;
        p.scope = mistest::scope(product, userType);
        if (product == QLatin1String("VSP")) p.scope.productName = QStringLiteral("Vesper");
        p.from = day(1);
        p.to = day(lastDay);
        return p;
    }
    int run(const MonthlySaleParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        // Emptied on each run, so the list holds the refusals of the latest run alone and an
        // accepted period leaves it empty.
        refusals.clear();
        for (const auto& r : progress.refusals) refusals << r.text;
        return last;
    }

    MonthlySaleReport report;
    plat::SheetModel sheet;
    QStringList refusals;
};

TEST_F(MonthlySale, EightDaysWithAHoliday)
{
    // Laying out alone gives the "Statement" title; the run below replaces it with the "List"
    // title, which also has different spacing before To.
    report.setup(sheet, params(8));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Monthly Sales Confirmation Statement From 01-Mar-2024   To 08-Mar-2024"));
    mistest::Rows(db()).holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), day(6));
    // Four agents fill rows 5 to 8, row 9 is blank and the SubTotal is on row 10. A003 has a row
    // although its first copies come on the 7th.
    EXPECT_EQ(run(params(8)), 10);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Monthly Sales Confirmation List From 01-Mar-2024 To 08-Mar-2024"));
    // Two columns for code and name plus eight days; the holiday keeps its column and is merely
    // left empty.
    EXPECT_EQ(sheet.lastCol(), 10);
    EXPECT_EQ(mistest::rowText(sheet, 4, 10),
              (std::vector<QString>{"Code", "Agent Name & Location", "01-03-24", "02-03-24", "03-03-24", "04-03-24",
                                    "05-03-24", "06-03-24", "07-03-24", "08-03-24"}));
    // A001: free copies never count, the back-dated higher code wins from the 4th; A002's
    // hidden 25 stays out; A003 from the 6th; A004's 0; the 6th a day without issue.
    mistest::expectRows(sheet, 5,
                        Rows{
                            {"A001", "Raman, Town", "12", "12", "12", "14", "14", "", "14", "14"},
                            {"A002", "Sita, Town", "20", "20", "20", "20", "20", "", "20", "20"},
                            {"A003", "Gopi, Town", "", "", "", "", "", "", "8", "8"},
                            {"A004", "Devi, Town", "0", "0", "0", "0", "0", "", "0", "0"},
                            {"", "", "", "", "", "", "", "", "", ""},
                            {"SubTotal", "", "32", "32", "32", "34", "34", "", "42", "42"},
                        });
    EXPECT_EQ(report.exportFileName(QStringLiteral("Monthly Sales Confirmation Report"), params(8)),
              QStringLiteral("Monthly Sales Confirmation Report -  KTM 01-Mar-2024 To  08-Mar-2024"));

    // A user whose type is set sees the hidden amendment and the hidden agent.
    EXPECT_EQ(run(params(8, QStringLiteral("DLY"), true)), 11);
    EXPECT_EQ(mistest::rowText(sheet, 6, 10),
              (std::vector<QString>{"A002", "Sita, Town", "20", "20", "25", "25", "25", "", "25", "25"}));
    EXPECT_EQ(mistest::rowText(sheet, 9, 4), (std::vector<QString>{"A005", "Hidden, Town", "7", "7"}));
    EXPECT_EQ(mistest::rowText(sheet, 11, 5), (std::vector<QString>{"SubTotal", "", "39", "39", "44"}));
}

TEST_F(MonthlySale, VesperSundaysAndFreeCopies)
{
    // 3 March 2024 is a Sunday, so the third day stays empty although no holiday is entered. The
    // daily paper has figures on that same date.
    EXPECT_EQ(run(params(4, QStringLiteral("VSP"))), 7);
    mistest::expectRows(sheet, 5,
                        Rows{
                            {"V001", "Vesper Agent, Town", "30", "30", "", "30"},
                            {"", "", "", "", "", ""},
                            {"SubTotal", "", "30", "30", "", "30"},
                        });
}

TEST_F(MonthlySale, EdgesOfThePeriod)
{
    struct Case {
        const char* what;
        QDate from, to;
        std::vector<QDate> holidays;
        int lastRow;
        QString refusal;
    };
    // The last row tells the outcomes apart: 4 means headings only, 8 on the 7th means four agents
    // without a SubTotal, and 9 on the 2nd means three agents, a blank row and the SubTotal. An
    // empty refusal means the period is accepted. The limit counts both ends, so adding 256 days
    // gives 257 and passes, while adding 257 is refused.
    const std::vector<Case> cases = {
        {"one day: column 3 only", day(2), day(2), {}, 9, {}},
        {"no agent: SubTotal on row 7", QDate(2024, 2, 1), QDate(2024, 2, 3), {}, 7, {}},
        {"every day a holiday, no agent: nothing", QDate(2024, 2, 6), QDate(2024, 2, 6), {QDate(2024, 2, 6)}, 4, {}},
        {"every day a holiday: the agents alone", day(7), day(7), {day(7)}, 8, {}},
        {"From after To", day(8), day(7), {}, 4, QStringLiteral("From Date Must Be Less Than To Date.   ")},
        {"257 days: A006 too", QDate(2024, 1, 1), QDate(2024, 1, 1).addDays(256), {}, 11, {}},
        {"258 days", QDate(2024, 1, 1), QDate(2024, 1, 1).addDays(257), {}, 4,
         QStringLiteral("Report Limit Exceeded...,Please reduce the date difference.  ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so holidays of the case before would otherwise blank days
        // in this one.
        db().exec(QStringLiteral("DELETE FROM holiday_master"));
        for (const QDate& d : c.holidays) mistest::Rows(db()).holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), d);
        MonthlySaleParams p = params(1);
        p.from = c.from;
        p.to = c.to;
        EXPECT_EQ(run(p), c.lastRow);
        EXPECT_EQ(refusals, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
    }
    // Reads the sheet of the last case in the table, the refused 258 days, so that case has to
    // stay last. Columns 1 and 2 are the code and the name.
    EXPECT_EQ(sheet.lastCol(), 2) << "a refused period lays out no day";
    MonthlySaleParams p = params(1);
    p.from = p.to = day(2);
    run(p);
    EXPECT_EQ(sheet.lastCol(), 3);
    EXPECT_EQ(mistest::rowText(sheet, 9, 3), (std::vector<QString>{"SubTotal", "", "32"}));
}

TEST_F(MonthlySale, FifteenDaysPrintInBlocksOfElevenDays)
{
    // Without a holiday the 6th counts too, and A003 joins on it: 14 + 20 + 8 + 0 = 42 from the
    // sixth day on. Two name columns and fifteen days make the 17 columns read below.
    EXPECT_EQ(run(params(15)), 10);
    EXPECT_EQ(mistest::rowText(sheet, 10, 17),
              (std::vector<QString>{"SubTotal", "", "32", "32", "32", "34", "34", "42", "42", "42", "42", "42", "42",
                                    "42", "42", "42", "42"}));
    // Print works from the sheet filled by run, so the run has to come first. Fifteen days make
    // one block of eleven and one of four. A failed print stops the test before the file is
    // compared.
    ASSERT_TRUE(report.print(sheet, params(15)).ok());
    EXPECT_EQ(mistest::readFile(mistest::appFile(QStringLiteral("dlist.prn"))),
              mistest::readFile(saletest::dataFile(QStringLiteral("sale_15_days.prn"))));
}

TEST_F(MonthlySale, DaysReadAtOnceMatchAQueryPerDay)
{
    // The same figures as the latest-amendment table of each day joined back to its
    // amendment and the agents behind it.
    for (const bool userType : {false, true}) {
        circulation::CopiesByDayQuery q;
        q.unitCode = QStringLiteral("KTM");
        q.productCode = QStringLiteral("DLY");
        q.exceptSchemes = {QStringLiteral("CMB00005")};
        q.visibleOnly = !userType;
        // The order matters: day d sits at index d - 1, which is the index used when the copies
        // are read back below.
        for (int d = 1; d <= 21; ++d) q.days << day(d);
        const circulation::CopiesByDay copies = circulation::CopiesByDay::load(db(), q);
        for (int d = 1; d <= 21; ++d) {
            // Built with the same unit, product, visibility and excluded scheme as the query
            // above, so that a difference can come only from how the two find the latest
            // amendment.
            const circulation::SqlText latest = circulation::latestAmendmentsTable(
                {QStringLiteral("KTM"), QStringLiteral("DLY"), day(d), !userType, {}, {QStringLiteral("CMB00005")}});
            // The agent details are tested with EXISTS instead of being joined, so an agent with
            // several matching detail rows does not have its total counted more than once. The
            // added conditions are literals, which leaves the binds of the inner table sufficient
            // for the whole statement.
            QString sql = QStringLiteral(
                              "SELECT am.amendment_agent_code, am.amendment_scheme_code, am.amendment_total FROM ") +
                          latest.sql +
                          QStringLiteral(" la JOIN amendment am ON am.unit_code = 'KTM' AND am.amendment_product_code = 'DLY' "
                                         "AND am.amendment_code = la.amendment_code "
                                         "AND am.amendment_agent_code = la.amendment_agent_code "
                                         "WHERE EXISTS (SELECT 1 FROM circ_agentdetails d WHERE d.unit_code = 'KTM' "
                                         "AND d.agent_product_code = 'DLY' AND d.agent_scheme_code <> 'CMB00005' "
                                         "AND d.agent_code = am.amendment_agent_code "
                                         "AND d.agent_serialno = am.amendment_agent_serialno");
            // Goes inside the EXISTS, so it must be added before the closing bracket that follows.
            if (!userType) sql += QStringLiteral(" AND d.agent_use_flag = 0");
            sql += QStringLiteral(")");
            QMap<QString, long long> expected;
            // Adds up the amendments of an agent that has one in several schemes, to match the
            // single figure per agent that copies() gives.
            for (const plat::Row& r : db().query(sql, latest.binds)) expected[r.text(0)] += r.toLong(2);
            QMap<QString, long long> got;
            for (const char* a : {"A001", "A002", "A003", "A004", "A005", "A006", "A007"})
                if (const auto n = copies.copies(a, d - 1)) got[a] = *n;
            EXPECT_EQ(got, expected) << "day " << d << " user type " << userType;
        }
    }
}

} // namespace
