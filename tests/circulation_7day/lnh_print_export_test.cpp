// The seven-day LNH print order (both sheets, the cases of its fill), the exports of the
// seven-day screens through the main window's Export menu, and the "dlist.prn" print.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "circulation/seven_day.h"
#include "circulation/seven_day_screen.h"
#include "common/context.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "tests/circulation_7day/seven_day_fixture.h"

using circulation::SevenDayCategory;
using circulation::SevenDayLnhPrintOrderReport;
using circulation::SevenDayParams;
using circulation::SevenDayPrintOrderReport;

namespace {

// Fills the seven-day reports from a small database unit and compares the sheets, the refusals,
// the bytes of dlist.prn and the saved export files with expected values. Each test starts from
// the unit built in SetUp(), and run() fills the one shared sheet through the LNH report and keeps
// what was refused. The print and export fixtures derive from this one, so they work on the same
// agents. A print takes its lines from the sheet, so the sheet has to be filled, or at least set
// up, by the same kind of report just before.
class SevenDayLnh : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sevenday::buildUnit(db());
        // With this route A001 shows Ettumanoor in the Edition column, while the agents without a
        // route show an empty one.
        circrows::Rows(db()).route({.code = "R1", .name = "Ettumanoor"});
        db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_route = 'R1' WHERE agent_code = 'A001'"));
        // Two-letter characters let the tests tell "holds the letter" from "equals the letter": B
        // has to find NB and C has to find HC. The first pair fixes the element type, so the
        // second can be a bare brace list.
        for (auto [serial, character] : {std::pair{"S2", "NB"}, {"S3", "HC"}})
            db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_character = ? WHERE agent_serialno = ?"),
                      {QString::fromLatin1(character), QString::fromLatin1(serial)});
        // /bin/true does nothing and ends with success, so a spooler is set that needs no printer.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    // Returns the row number the report gives back: 18 for the full promoter list, 4 for a refused
    // fill. The refusals are copied out because the progress object ends with the call, and each
    // run replaces those of the run before.
    int run(const SevenDayParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        refusals = progress.refusals;
        return last;
    }
    // Position and text describe the same choice and have to agree, as 0 with LNH. The positions 4
    // and 5 used for B and C go beyond the four entries, 0 to 3, that the screen offers.
    static SevenDayParams withCharacter(int position, const QString& text)
    {
        SevenDayParams p = sevenday::params();
        p.character = position;
        p.characterText = text;
        return p;
    }

    // The summary sheet is a member of the report, so the report has to outlive run() for the
    // tests to read it.
    SevenDayLnhPrintOrderReport report;
    plat::SheetModel sheet;
    std::vector<common::ReportRefusal> refusals;
};

TEST_F(SevenDayLnh, ByPromoterWithEveryCharacter)
{
    // LNH at position 0 takes in all four agents, with the characters L, LH, NB and HC.
    SevenDayParams p = withCharacter(0, QStringLiteral("LNH"));
    p.category = SevenDayCategory::Promoter;
    p.categoryText = QStringLiteral("Promoter");
    // The thirteen rows expected below start at row 5 and end at 17, so 18 is the row after the
    // grand total.
    EXPECT_EQ(run(p), 18);
    // Diff is the last day less the first: 14 - 12 = 2 for A001, and 46 - 24 = 22 in the grand
    // total. A day without a figure counts as 0, so A002 gets 20 - 0 = 20.
    EXPECT_EQ(sevenday::rowText(sheet, 4, 12),
              (std::vector<QString>{"Sl.No", "Code", "Agent Name & Location", "Promoter", "Inspector", "Edition", "04-03-24",
                                    "05-03-24", "06-03-24", "07-03-24", "Diff", "LNH"}));
    // The agent without a promoter first, under no heading; every SubTotal gets its sum
    // on every day, 0 for Babu's group on the 4th.
    sevenday::expectRows(
        sheet, 5,
        {{"1", "A003", "Gopi, Town", "", "", "", "5", "5", "5", "5", "0", "HC", "det"},
         {"SubTotal", "", "", "", "", "", "5", "5", "5", "5", "0", "", "subtot"},
         {"", "", "", "", "", "", "", "", "", "", "", "", "x"},
         {"Anil", "", "", "", "", "", "", "", "", "", "", "", "edname"},
         {"2", "A001", "Raman, Town", "Anil", "", "Ettumanoor", "12", "12", "14", "14", "2", "L", "det"},
         {"3", "A004", "Devi, Town", "Anil", "", "", "7", "7", "7", "7", "0", "LH", "det"},
         {"SubTotal", "", "", "", "", "", "19", "19", "21", "21", "2", "", "subtot"},
         {"", "", "", "", "", "", "", "", "", "", "", "", "x"},
         {"Babu", "", "", "", "", "", "", "", "", "", "", "", "edname"},
         {"4", "A002", "Sita, Town", "Babu", "", "", "", "20", "20", "20", "20", "NB", "det"},
         {"SubTotal", "", "", "", "", "", "0", "20", "20", "20", "20", "", "subtot"},
         {"", "", "", "", "", "", "", "", "", "", "", "", "x"},
         {"Grand Total", "", "", "", "", "", "24", "44", "46", "46", "22", "", "gtot"}});
    // The summary: three hidden columns before the days.
    EXPECT_EQ(sevenday::rowText(report.summary, 2, 10),
              (std::vector<QString>{"Sl.No", "Category", "", "", "", "04-03-24", "05-03-24", "06-03-24", "07-03-24", "Diff"}));
    // A hidden column is one of width 0. The first and the last of the three are checked.
    EXPECT_EQ(report.summary.colWidth(3), 0);
    EXPECT_EQ(report.summary.colWidth(5), 0);
    // A003 has no promoter and so no line here, yet the grand total counts it: 19 + 0 + 5 = 24 on
    // the 4th.
    sevenday::expectRows(report.summary, 3,
                         {{"1", "Anil", "", "", "", "19", "19", "21", "21", "2"},
                          {"2", "Babu", "", "", "", "0", "20", "20", "20", "20"},
                          {"Grand Total", "", "", "", "", "24", "44", "46", "46", "22"}});
}

TEST_F(SevenDayLnh, CasesOfTheFill)
{
    struct Case {
        const char* what;
        SevenDayParams params;
        std::vector<std::vector<QString>> rows;  // from row 5: columns 1, 2, the days, Diff, LNH
    };
    // Kept out of the table because it is refused and fills no rows. It runs after the cases, when
    // the sheet still holds the last of them.
    SevenDayParams noPick = sevenday::params();
    noPick.pickDays = true;
    // Without a category there are no group headings or subtotals, and two empty rows stand before
    // the grand total. Without a character, column 12 holds the row's mark "det" in place of the
    // LNH text.
    const std::vector<Case> cases = {
        {"B: the agents whose character holds it, the whole character shown",
         withCharacter(4, QStringLiteral("B")),
         {{"1", "A002", "", "20", "20", "20", "20", "NB"}, {"", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", "", ""},
          {"Grand Total", "", "0", "20", "20", "20", "20", ""}}},
        {"C", withCharacter(5, QStringLiteral("C")),
         {{"1", "A003", "5", "5", "5", "5", "0", "HC"}}},
        {"no character: no LNH column", sevenday::params(),
         {{"1", "A001", "12", "12", "14", "14", "2", "det"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(c.params);
        // Only the rows a case lists are compared; what follows them on the sheet is not looked
        // at.
        for (size_t i = 0; i < c.rows.size(); ++i) {
            std::vector<QString> got{sheet.text(5 + int(i), 1), sheet.text(5 + int(i), 2)};
            // Columns 7 to 10 are the four days, 11 is Diff and 12 is LNH or the row's mark.
            // Columns 3 to 6 are left out.
            for (int col = 7; col <= 12; ++col) got.push_back(sheet.text(5 + int(i), col));
            EXPECT_EQ(got, c.rows[i]) << "row " << 5 + i;
        }
    }

    // Pick Date mode without a day is refused, with the focus on Pick Date; the fill
    // has written its title before it stops.
    EXPECT_EQ(run(noPick), 4);
    // Has to stop the test on failure, since the next lines index the first refusal.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].text, QStringLiteral("Please Select Dates.   "));
    EXPECT_EQ(refusals[0].field, QStringLiteral("pickDate"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Monthly Sales Confirmation List From ") + plat::shortDate(noPick.from) +
                                    QStringLiteral(" To ") + plat::shortDate(noPick.to));
    // The case before left "1" in this cell, so an empty text shows that the refused fill cleared
    // the old rows.
    EXPECT_EQ(sheet.text(5, 1), QString());
}

// ---- print

class SevenDayPrint : public SevenDayLnh {
protected:
    static QByteArray dlist()
    {
        // Opened without the Text flag, which would turn "\r\n" into "\n" and lose the "\r" that
        // the expected lines end with. A file that can't be opened reads as empty.
        QFile f(QDir(plat::appFolder()).filePath(QStringLiteral("dlist.prn")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(SevenDayPrint, TheDespatchListFileByPromoter)
{
    SevenDayPrintOrderReport po;
    SevenDayParams p = sevenday::params();
    p.category = SevenDayCategory::Promoter;
    p.categoryText = QStringLiteral("Promoter");
    common::QuietProgress progress;
    // Must come before print(), which works from this sheet. The row count is the same as that of
    // the LNH list by promoter.
    ASSERT_EQ(po.run(db(), p, sheet, progress), 18);
    ASSERT_TRUE(po.print(sheet, p).ok());
    // SOTRAVA_SOURCE_DIR has to be defined as a string literal, because it is joined to the path
    // at compile time. The files are compared byte for byte.
    QFile expected(QStringLiteral(SOTRAVA_SOURCE_DIR "/tests/circulation_7day/data/seven_day_dlist.prn"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(dlist(), expected.readAll());

    // The LNH print: promoter, inspector and edition, then the first seven days.
    run(withCharacter(0, QStringLiteral("LNH")));
    ASSERT_TRUE(report.print(sheet, withCharacter(0, QStringLiteral("LNH"))).ok());
    const QList<QByteArray> lines = dlist().split('\n');
    // "\\C" is a backslash and a C in the file. A day takes ten characters, so the 30 spaces are
    // the three unused days of seven.
    EXPECT_EQ(lines[4], "\\C\\DSl.No     Code           Agent Name  Promoter Inspector   Edition  04-03-24  05-03-24  "
                        "06-03-24  07-03-24" + QByteArray(30, ' ') + "\\d\\c\r");
    // The name is cut to ten characters: "Raman, Town" becomes "Raman, Tow".
    EXPECT_EQ(lines[6], "\\C1         A001           Raman, Tow      Anil          Ettumanoor        12        12        14  "
                        "      14" + QByteArray(30, ' ') + "\\c\r");

    // A group heading on row 5 has no empty line above it.
    p.categoryCode = QStringLiteral("P1");
    // The code P1 leaves only Anil's group, so its heading falls on row 5. The fill also replaces
    // the LNH columns still on the sheet.
    po.run(db(), p, sheet, progress);
    ASSERT_TRUE(po.print(sheet, p).ok());
    const QList<QByteArray> one = dlist().split('\n');
    EXPECT_EQ(one[6], "\\E" + QByteArray("Anil").leftJustified(35, ' ') + "\\e\r");
    EXPECT_EQ(one[7], "\r");
    EXPECT_TRUE(one[8].startsWith("\\C1         A001"));
}

TEST_F(SevenDayPrint, PagesBreakAbove64LinesAndEveryPageHasItsFooter)
{
    // Before any fill: one page of header and footer.
    SevenDayPrintOrderReport po;
    po.setup(sheet, sevenday::params());
    ASSERT_TRUE(po.print(sheet, sevenday::params()).ok());
    QList<QByteArray> lines = dlist().split('\n');
    // The file ends with a line feed, so split() gives one empty element more than there are
    // lines. A page is 72 lines.
    ASSERT_EQ(lines.size() - 1, 72);
    EXPECT_EQ(lines[6], QByteArray(80, '-') + "\r");
    EXPECT_EQ(lines[9], QByteArray(58, ' ') + "Zoruzoredod Ivorevu   \r");

    // 60 agents: the 60th row finds 65 lines on the page and starts the second page.
    circrows::Rows rows(db());
    for (int i = 1; i <= 60; ++i) {
        const QString serial = QStringLiteral("X%1").arg(i);
        // Padding to three digits makes the codes sort as text in number order: B002 comes before
        // B010.
        const QString code = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
        rows.agent({.serial = serial, .name = QStringLiteral("Agent %1").arg(i), .location = "Town"});
        rows.detail({.serial = serial, .code = code});
        rows.amend({.code = QStringLiteral("BM%1").arg(i, 4, 10, QLatin1Char('0')), .agentCode = code, .serial = serial,
                    .date = {2024, 3, 1}, .total = i});
    }
    // The new codes begin with BM, so this pattern spares them, and 60 is the last serial number
    // in the list.
    db().exec(QStringLiteral("DELETE FROM amendment WHERE amendment_code LIKE 'AM%'"));
    common::QuietProgress progress;
    po.run(db(), sevenday::params(), sheet, progress);
    ASSERT_TRUE(po.print(sheet, sevenday::params()).ok());
    lines = dlist().split('\n');
    ASSERT_EQ(lines.size() - 1, 144);
    EXPECT_TRUE(lines[6 + 58].startsWith("\\C59 ")) << "the 59th agent ends the first page";
    EXPECT_EQ(lines[65], QByteArray(80, '-') + "\r");
    EXPECT_EQ(lines[68], QByteArray(58, ' ') + "Zoruzoredod Ivorevu   \r");
    EXPECT_EQ(lines[72], lines[0]) << "the second page opens with the header";
    EXPECT_TRUE(lines[78].startsWith("\\C60 "));
    EXPECT_EQ(lines[79], "\r");
    EXPECT_EQ(lines[80], "\r");
    EXPECT_EQ(lines[81], QByteArray(80, '-') + "\r");
    EXPECT_TRUE(lines[82].startsWith("\\C\\DGrand Total"));
    EXPECT_EQ(lines[83], QByteArray(80, '-') + "\r") << "the last page's footer";
    EXPECT_EQ(lines[86], QByteArray(58, ' ') + "Zoruzoredod Ivorevu   \r");
}

// ---- exports

class SevenDayExports : public SevenDayLnh {
protected:
    void SetUp() override
    {
        SevenDayLnh::SetUp();
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = QStringLiteral("DLY");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
        // Cleared so that a name found here later can only come from a click in the test.
        c.ExportRequester.clear();
        // The folder is emptied and made again, so a file found in it was saved by this test.
        QDir(plat::exportFolder()).removeRecursively();
        QDir().mkpath(plat::exportFolder());
        testenv::mainWindow().savePaths.clear();
    }
    static QString exportPath(const QString& name) { return QDir(plat::exportFolder()).filePath(name); }
};

TEST_F(SevenDayExports, NamesForAWeekOfJanuary2010AtHeadOffice)
{
    // The scope's unit differs from the report unit on purpose: the names have to carry HQO, not
    // KTM.
    SevenDayParams p = sevenday::params();
    p.scope.unitCode = QStringLiteral("HQO");
    p.reportUnit = QStringLiteral("KTM");
    p.from = QDate(2010, 1, 8);
    p.to = QDate(2010, 1, 15);
    // The title already ends in a space and the separator brings its own, hence two spaces before
    // the dash. The summary's name has the From date only.
    EXPECT_EQ(SevenDayPrintOrderReport().exportFileName(QStringLiteral("Seven Day Print Order "), p),
              QStringLiteral("Seven Day Print Order  -  HQO 08-Jan-2010 To  15-Jan-2010"));
    EXPECT_EQ(SevenDayLnhPrintOrderReport().exportFileName(QStringLiteral("Seven Day LNH Print Order "), p),
              QStringLiteral("Seven Day LNH Print Order  -  HQO 08-Jan-2010 To  15-Jan-2010"));
    EXPECT_EQ(SevenDayPrintOrderReport().summaryExportName(p), QStringLiteral("Summary -  HQO 08-Jan-2010"));
}

TEST_F(SevenDayExports, ExportNamesTheScreenAndTheMenuSavesItsGrids)
{
    // Needed before findExport() below, which looks the screen up by name.
    circulation::registerSevenDayScreens();
    circulation::frmrptSevenDayPrintOrder po;
    circulation::frmrptSevenDayLNHPrintOrder lnh;
    // Before any Show: nothing to save, but the LNH summary goes on.
    struct Case {
        common::ReportFrame* screen;
        common::ExportItem item;
        bool saves;
    };
    for (const Case& c : std::vector<Case>{{&po, common::ExportItem::Report, false},
                                           {&po, common::ExportItem::Summary, false},
                                           {&lnh, common::ExportItem::Report, false},
                                           {&lnh, common::ExportItem::Summary, true}}) {
        testenv::prompter().clear();
        // A path is queued only for the case that saves, so that none is left over for a later
        // save.
        if (c.saves) testenv::mainWindow().savePaths.push_back(exportPath(QStringLiteral("lnh summary.xlsx")));
        c.screen->ExportItem_Click(c.item);
        EXPECT_EQ(testenv::prompter().last(), c.saves ? QString() : QStringLiteral("No details found.   "));
    }
    EXPECT_TRUE(QFile::exists(exportPath(QStringLiteral("lnh summary.xlsx"))));

    // Export names the screen and pops the menu up.
    const int popups = testenv::mainWindow().exportMenuPopups;
    lnh.CmExport_Click();
    EXPECT_EQ(mdlSotrava::ctx().ExportRequester, QStringLiteral("frmrptSevenDayLNHPrintOrder"));
    po.CmExport_Click();
    EXPECT_EQ(mdlSotrava::ctx().ExportRequester, QStringLiteral("frmrptSevenDayPrintOrder"));
    EXPECT_EQ(testenv::mainWindow().exportMenuPopups, popups + 2);

    // After a Show both grids are saved, each to the file chosen.
    po.DtFrom->setDate(sevenday::kFrom);
    po.DTTo->setDate(sevenday::kTo);
    po.CmShow_Click();
    testenv::prompter().clear();
    // The paths are taken in order, so the report's comes first, like the calls below.
    testenv::mainWindow().savePaths = {exportPath(QStringLiteral("report.xlsx")), exportPath(QStringLiteral("summary.xlsx"))};
    const mdlSotrava::ExportCallbacks* menu = mdlSotrava::findExport(QStringLiteral("frmrptSevenDayPrintOrder"));
    ASSERT_TRUE(menu);
    menu->ExportDespatch(&po);
    menu->ExportSummary(&po);
    // A grid without rows would have brought up "No details found.", so silence means that both
    // had something to save.
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_TRUE(QFile::exists(exportPath(QStringLiteral("report.xlsx"))));
    EXPECT_TRUE(QFile::exists(exportPath(QStringLiteral("summary.xlsx"))));
}

} // namespace
