// The consolidated print order without a window: the day blocks over the user's units
// cell by cell, the holidays of the first unit, the empty ranges, and the print file,
// whose body now prints as the grid shows it.
#include <gtest/gtest.h>

#include <QDir>

#include "circulation/print_order_cons.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/circulation_po/po_fixture.h"

using circulation::PrintOrderConsParams;
using circulation::PrintOrderConsReport;

namespace {

class ConsolidatedPrintOrder : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        potest::buildSmallUnit(db());
        circrows::Rows rows(db());
        rows.unitAccess(QStringLiteral("7"), QStringLiteral("KTM"));
        rows.unitAccess(QStringLiteral("7"), QStringLiteral("EKM"));
        rows.unitAccess(QStringLiteral("8"), QStringLiteral("TVM"));
        // Holidays of the daily: Ernakulam (the first unit of the list) on the 8th, which
        // every unit follows; Kottayam's own on the 9th, which nobody does.
        rows.holiday(QStringLiteral("EKM"), QStringLiteral("DLY"), {2024, 3, 8});
        rows.holiday(QStringLiteral("KTM"), QStringLiteral("DLY"), {2024, 3, 9});
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    static PrintOrderConsParams params(QDate from = {2024, 3, 6}, QDate to = {2024, 3, 9}, bool userType = false)
    {
        return {potest::scope(QStringLiteral("DLY"), userType), from, to};
    }
    int run(const PrintOrderConsParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        return last;
    }

    PrintOrderConsReport report;
    plat::SheetModel sheet;
    QStringList messages;
};

TEST_F(ConsolidatedPrintOrder, DayBlocksOverTheUsersUnits)
{
    EXPECT_EQ(run(params()), 19);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Varnel Sotrava (P) Ltd."));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("ALL UNITS -CORPORATE"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Consolidated Print Order on 06-Mar-2024"));
    EXPECT_EQ(potest::rowText(sheet, 4, 6), (std::vector<QString>{"Unit Name", "Sales", "Scheme", "Free", "", "Total"}));
    // Kottayam counts A002's hidden amendment (34, a bonus copy) but not the hidden
    // agent A007; A003's billable free copies are sales; sponsored copies count nowhere.
    // Ernakulam has copies from the 8th on only. Columns 1 to 6 and the kind.
    const std::vector<std::vector<QString>> rows = {
        {"06-March-2024", "", "", "", "", "", "edname"},
        {"Kottayam Unit", "106", "2", "5", "", "113", "gtot"},
        {"", "", "", "", "", "", "x"},
        {"Total", "106", "2", "5", "", "113", "gtot"},
        {"", "", "", "", "", "", "x"},
        {"07-March-2024", "", "", "", "", "", "edname"},
        {"Kottayam Unit", "108", "2", "5", "", "115", "gtot"},
        {"", "", "", "", "", "", "x"},
        {"Total", "108", "2", "5", "", "115", "gtot"},
        {"", "", "", "", "", "", "x"},
        {"09-March-2024", "", "", "", "", "", "edname"},
        {"Ernakulam Unit", "40", "0", "1", "", "41", "gtot"},
        {"Kottayam Unit", "158", "2", "6", "", "166", "gtot"},
        {"", "", "", "", "", "", "x"},
        {"Total", "198", "2", "7", "", "207", "gtot"},
    };
    potest::expectRows(sheet, 5, rows);
    EXPECT_EQ(sheet.style(5, 8).fontColour, QColor(128, 0, 0).rgba()) << "the date row, columns 1 to 8";
    EXPECT_EQ(sheet.style(19, 1).fontColour, QColor(192, 0, 0).rgba());
    EXPECT_FALSE(sheet.style(6, 2).bold);

    // A user of another type counts the hidden agent A007 (12 copies) as well.
    run(params({2024, 3, 7}, {2024, 3, 7}, true));
    EXPECT_EQ(potest::rowText(sheet, 6, 6), (std::vector<QString>{"Kottayam Unit", "120", "2", "5", "", "127"}));
}

// The units come by their priority, as every list of units does; the first of them
// lends its holidays to every unit.
TEST_F(ConsolidatedPrintOrder, UnitsByTheirPriority)
{
    db().exec(QStringLiteral("UPDATE unitmaster SET unit_priority = 1 WHERE unit_code = 'KTM'"));
    db().exec(QStringLiteral("UPDATE unitmaster SET unit_priority = 2 WHERE unit_code = 'EKM'"));
    ASSERT_EQ(run(params({2024, 3, 8}, {2024, 3, 9})), 9);
    const std::vector<std::vector<QString>> rows = {
        {"08-March-2024", "", "", "", "", "", "edname"},
        {"Kottayam Unit", "158", "2", "6", "", "166", "gtot"},
        {"Ernakulam Unit", "40", "0", "1", "", "41", "gtot"},
        {"", "", "", "", "", "", "x"},
        {"Total", "198", "2", "7", "", "207", "gtot"},
    };
    potest::expectRows(sheet, 5, rows);
}

TEST_F(ConsolidatedPrintOrder, TheGridScrollsPastRow17AndEndsOnItsLastCell)
{
    common::QuietProgress progress;
    const int last = report.run(db(), params({2024, 3, 1}, {2024, 3, 7}), sheet, progress);
    ASSERT_GT(last, 17);
    // After each unit row past row 17, and at the end: the top row is that row less 17.
    std::vector<int> expected;
    for (int r = 18; r <= last; ++r)
        if (report.rowKind(sheet, r) == QLatin1String("gtot") && sheet.text(r, 1) != QLatin1String("Total"))
            expected.push_back(r - 17);
    expected.push_back(last - 17);
    std::vector<int> tops;
    for (const auto& t : progress.topRows) tops.push_back(t.row);
    EXPECT_EQ(tops, expected);
    ASSERT_EQ(progress.activeCells.size(), 1u);
    EXPECT_EQ(progress.activeCells[0].row, sheet.lastRow());
    EXPECT_EQ(progress.activeCells[0].col, sheet.lastCol());
}

TEST_F(ConsolidatedPrintOrder, RangesThatShowNoDay)
{
    struct Case {
        const char* what;
        QDate from, to;
        int last;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"To before From: only the title", {2024, 3, 7}, {2024, 3, 6}, 4, {}},
        {"every day a holiday of the first unit (From not one of the current unit)", {2024, 3, 8}, {2024, 3, 8}, 4, {}},
        {"From a holiday of the current unit", {2024, 3, 9}, {2024, 3, 10}, 4,
         {QStringLiteral("The Selected Date is a Holiday.   ")}},
        {"a day on which no unit has copies: the heading, a blank row and a Total of 0", {2024, 2, 1}, {2024, 2, 1}, 7,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(params(c.from, c.to)), c.last);
        EXPECT_EQ(messages, c.messages);
    }
    EXPECT_EQ(potest::rowText(sheet, 7, 6), (std::vector<QString>{"Total", "0", "0", "0", "", "0"}));

    // A unit missing from the unit master: its message, an empty name, the copies all the same.
    db().exec(QStringLiteral("DELETE FROM unitmaster WHERE unit_code = 'KTM'"));
    EXPECT_EQ(run(params({2024, 3, 7}, {2024, 3, 7})), 8);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Error in Unit Master!!!.   \r\nContact System Administrator.   ")});
    EXPECT_EQ(potest::rowText(sheet, 6, 6), (std::vector<QString>{"", "108", "2", "5", "", "115"}));
}

TEST_F(ConsolidatedPrintOrder, PrintFileWalksTheBodyAsShown)
{
    ASSERT_EQ(run(params()), 19);
    ASSERT_TRUE(report.print(sheet, params()).ok());
    EXPECT_EQ(potest::readFile(QDir(plat::appFolder()).filePath(QStringLiteral("odr.prn"))),
              potest::readFile(potest::dataFile("cons_odr.prn")));
    EXPECT_EQ(report.exportFileName(QString(), params()), QStringLiteral("Print Order -  KTM 06-Mar-2024"));
}

} // namespace
