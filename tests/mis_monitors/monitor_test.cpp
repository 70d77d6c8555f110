// The monitors' shared pieces (the agent-code rule, the group walk, the agent table)
// and the no-sales agents report: its whole fill on a small fixture, its edge cases,
// and the screen from the MIS menu over its own connection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <array>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include "app/frmmain.h"
#include "common/context.h"
#include "mis/monitors/monitor_rules.h"
#include "mis/monitors/monitor_sheet.h"
#include "mis/monitors/no_sales.h"
#include "mis/monitors/no_sales_screen.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/sheet.h"
#include "platform/sheet_grid.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/second_server.h"
#include "tests/support/spellings.h"
#include "tests/support/test_env.h"

using mis::AgentCodeRule;
using mis::NoSalesParams;
using mis::NoSalesReport;

namespace {

TEST(RegularAgentCode, MonitorAndChartRules)
{
    struct Case {
        const char* code;
        const char* unit;
        bool monitor;
        bool chart;
    };
    const Case cases[] = {
        {"SC001", "RUQ", true, true},    // on the keep-list although it holds "S"
        {"SC001", "TVM", false, false},  // the keep-list is RUQ's alone
        {"SC015", "RUQ", true, true},
        {"SC016", "RUQ", false, false},
        {"SM003", "RUQ", true, true},
        {"SM004", "RUQ", false, false},
        {"KC12", "MRV", false, false},   // "KC" in MRV (the chart leaves it out by its "C" too)
        {"KC12", "TVM", true, true},
        {"AT300", "TVM", true, true},
        {"AT300", "MRV", true, false},   // "A" and "C" leave out in MRV on the chart only
        {"AT174", "MRV", true, true},    // the chart's MRV keep-list
        {"AT174", "TVM", true, true},
        {"AKP1", "TVM", false, false},   // "AK" and "KP"
        {"TKPA", "TVM", false, false},   // pairs overlap: "KP" at the second position
        {"TH1", "TVM", false, false},
        {"AC2", "TVM", false, false},
        {"", "TVM", true, true},         // nothing to test
        {"X", "TVM", false, false},      // one letter: the letter test alone
        {"K", "MRV", true, true},
        {"sc001", "RUQ", true, true},    // lower case matches no letter
        {"s1", "TVM", true, true},
        {" SC001", "RUQ", false, false}, // untrimmed: not the keep-list's code
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mis::IsRegularAgentCode(c.code, c.unit, AgentCodeRule::Monitor), c.monitor)
            << c.code << " in " << c.unit << " (monitor)";
        EXPECT_EQ(mis::IsRegularAgentCode(c.code, c.unit, AgentCodeRule::Chart), c.chart)
            << c.code << " in " << c.unit << " (chart)";
    }
}

TEST(GroupWalk, UnitsAndGroupsInTheOrderWritten)
{
    using By = mis::GroupWalk::By;
    struct Agent {
        const char* unit;
        const char* promoter;
        const char* inspector;
    };
    const QList<Agent> agents{{"TVM", "Ravi", "Babu"},  {"TVM", "Ravi", "Anand"}, {"TVM", "", "Anand"},
                              {"KTM", "", "Anand"},     {"KTM", "Mini", ""}};
    struct Case {
        By by;
        QStringList headings;  // per agent: the unit heading and the group heading it starts
    };
    const Case cases[] = {
        // By promoter the key is the promoter's name alone: a new inspector starts no group.
        {By::Promoter,
         {"Unit : TVM|Babu - Ravi", "|", "|Anand - No Name", "Unit : KTM|", "| - Mini"}},
        {By::Inspector, {"Unit : TVM|Babu", "|Anand", "|", "Unit : KTM|", "|No Name"}},
        {By::None, {"Unit : TVM|", "|", "|", "Unit : KTM|", "|"}},
    };
    for (const Case& c : cases) {
        mis::GroupWalk walk(c.by);
        QStringList headings;
        for (const Agent& a : agents) {
            walk.next(QString::fromLatin1(a.unit), QString::fromLatin1(a.promoter), QString::fromLatin1(a.inspector));
            headings << (walk.newUnit() ? walk.unitHeading() : QString()) + QLatin1Char('|') +
                            (walk.newGroup() ? walk.groupHeading() : QString());
            walk.written();
        }
        EXPECT_EQ(headings, c.headings) << int(c.by);
    }
}

TEST(AgentTable, KeysAndLeadingNumbers)
{
    mis::AgentTable t;
    t.addColumn(QStringLiteral("Code"));
    const int row = t.addRow();
    t.addColumn(QStringLiteral("Jan-10.Srt"));  // a column added later reaches the rows
    t.setText(row, QStringLiteral("Code"), QStringLiteral("A001"));
    t.setText(row, QStringLiteral("Jan-10.Srt"), QStringLiteral(" 12.5 Cr"));
    t.add(row, QStringLiteral("Jan-10.Srt"), plat::Decimal(3));
    t.setText(row, QStringLiteral("Feb-10.Srt"), QStringLiteral("lost"));  // no such column
    EXPECT_EQ(t.text(row, 2), QStringLiteral("15.5"));
    EXPECT_EQ(t.number(row, QStringLiteral("Code")), plat::Decimal());
    EXPECT_EQ(t.column(QStringLiteral("Feb-10.Srt")), 0);
    t.clearRows();
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_EQ(t.heading(2), QStringLiteral("Jan-10.Srt"));
}

const QString kTvm = QStringLiteral("TVM");
const QString kKtm = QStringLiteral("KTM");
const QString kUser = QStringLiteral("7");

class NoSales : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testenv::prompter().clear();
        const plat::Db d = db();
        unit(kTvm, 1);
        unit(kKtm, 2);
        unit(QStringLiteral("OTH"), 0);  // a unit the user may not work in
        for (const QString& u : {kKtm, kTvm})
            d.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, ?)"), {kUser, u});
        inspector(kTvm, "I1", "Babu");
        inspector(kTvm, "I2", "Anand");
        inspector(kKtm, "I1", "Kottayam Ins");  // the same code in another unit
        promoter(kTvm, "P1", "Ravi");
        promoter(kTvm, "P2", "Mini");
        promoter(kKtm, "P3", "Kumar");
        //     unit  serial code    name      P     I     sale  6   21  5   16
        agent(kTvm, "T1", "A001", "Anil", "P1", "I1", 0, {5, 2, 0, 3});
        agent(kTvm, "T2", "A002", "Beena", "P1", "I1", 0, {4, -1, -1, -1});
        agent(kTvm, "T3", "A003", "Chacko", "P2", "I2", 0, {7, -1, 1, -1});
        agent(kTvm, "T4", "A004", "Sold", "P2", "I2", 10, {3, -1, -1, -1});
        agent(kTvm, "T7", "S007", "Subscr", "P2", "I2", 0, {9, -1, -1, -1});
        agent(kTvm, "T8", "AK08", "Agency", "P1", "I1", 0, {9, -1, -1, -1});
        testenv::TestAgent disabled{kTvm, "T5", "Disabled"};
        disabled.lines = {{"A005", "DLY", "CMB00004", 0}};
        disabled.lines[0].set("agent_disabled", 1).set("agent_promoter_code", "P1").set("agent_inspector_code", "I1");
        testenv::insertAgent(d, disabled);
        testenv::TestAgent hidden{kTvm, "T6", "Hidden"};
        hidden.lines = {{"A006", "DLY", "CMB00004", 0}};
        hidden.lines[0].set("agent_use_flag", 1).set("agent_promoter_code", "P1").set("agent_inspector_code", "I1");
        testenv::insertAgent(d, hidden);
        // A scheme row disabled leaves its cell empty.
        testenv::TestAgent nine{kTvm, "T9", "Deepa", "Aluva"};
        nine.lines = {{"A009", "DLY", "CMB00004", 0}, {"A009", "DLY", "CMB00006", 6}};
        nine.lines[0].set("agent_promoter_code", "P2").set("agent_inspector_code", "I2");
        nine.lines[1].set("agent_disabled", 1);
        testenv::insertAgent(d, nine);
        agent(kKtm, "K1", "A001", "Kottayam Anil", "P3", "I1", 0, {9, -1, -1, -1});
    }
    void unit(const QString& code, int priority)
    {
        db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES (?, ?, ?)"),
                  {code, code + QStringLiteral(" unit"), priority});
    }
    void inspector(const QString& u, const char* code, const char* name)
    {
        db().exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                                 "VALUES (?, ?, ?, 'DLY')"),
                  {u, code, name});
    }
    void promoter(const QString& u, const char* code, const char* name)
    {
        db().exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, "
                                 "promoter_product_code) VALUES (?, ?, ?, 'DLY')"),
                  {u, code, name});
    }
    /// An agent with its sale line and the four schemes' lines (-1: no line).
    void agent(const QString& u, const char* serial, const char* code, const char* name, const char* prom,
               const char* ins, int sale, std::array<int, 4> copies)
    {
        testenv::TestAgent a{u, serial, name};
        a.lines = {{code, "DLY", "CMB00004", sale}};
        a.lines[0].set("agent_promoter_code", prom).set("agent_inspector_code", ins);
        const char* schemes[] = {"CMB00006", "CMB00021", "CMB00005", "CMB00016"};
        for (int i = 0; i < 4; ++i)
            if (copies[i] >= 0) a.lines.push_back({code, "DLY", schemes[i], copies[i]});
        testenv::insertAgent(db(), a);
    }
    NoSalesParams params(const QString& u, bool byInspector = false, const QString& name = {},
                         const QString& code = {})
    {
        NoSalesParams p;
        p.unitCode = u;
        p.byInspector = byInspector;
        p.subType = name;
        p.agentCode = code;
        p.openedOn = QDate(2010, 7, 5);
        return p;
    }
    int run(const NoSalesParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        return last;
    }
    QStringList rows(int from, int to) const
    {
        QStringList out;
        for (int r = from; r <= to; ++r) {
            QStringList cells;
            for (int c = 1; c <= NoSalesReport::Kind; ++c) cells << sheet.text(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    NoSalesReport report;
    plat::SheetModel sheet;
    QStringList messages;
};

TEST_F(NoSales, ByPromoterCellByCell)
{
    EXPECT_EQ(run(params(kTvm)), 12);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("No Sales Agents Report as on 05-Jul-2010"));
    EXPECT_EQ(rows(2, 12), (QStringList{
                               "Sl|Code|Name|Location|Ag.Serial|Promoter|Inspector|Unit| |Scheme|Sponsor|Free|B.Free|",
                               "Unit : TVM|||||||||||||",
                               "Anand - Mini|||||||||||||",
                               "1|A003|Chacko||T3|Mini|Anand|TVM| |7||1||",
                               "2|A009|Deepa|Aluva|T9|Mini|Anand|TVM| |||||",
                               "||Sub Total|||||||7|0|1|0|st",
                               "Babu - Ravi|||||||||||||",
                               "1|A001|Anil||T1|Ravi|Babu|TVM| |5|2|0|3|",
                               "2|A002|Beena||T2|Ravi|Babu|TVM| |4||||",
                               "||Sub Total|||||||9|2|0|3|st",
                               "||Grand Total|||||||16|2|1|3|gt",
                           }));
    EXPECT_EQ(sheet.lastRow(), 12);
    EXPECT_EQ(sheet.style(7, 1).fontColour, qRgb(0, 0, 255));
    EXPECT_EQ(sheet.style(12, 1).fontColour, qRgb(0, 0, 0));
    EXPECT_TRUE(sheet.isColHidden(NoSalesReport::Serial));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Time taken to Finish Job - 00:00:")));
    // Display again: the same sheet from row 3.
    EXPECT_EQ(run(params(kTvm)), 12);
    EXPECT_EQ(sheet.text(12, 10), QStringLiteral("16"));
}

TEST_F(NoSales, EdgeCasesOfTheFill)
{
    struct Case {
        const char* what;
        NoSalesParams p;
        QStringList expected;  // columns 1 to 3, 10 and 14 from row 3
    };
    const Case cases[] = {
        {"by inspector, one name", params(kTvm, true, "Babu"),
         {"Unit : TVM||||", "Babu||||", "1|A001|Anil|5|", "2|A002|Beena|4|", "||Sub Total|9|st",
          "||Grand Total|9|gt"}},
        {"one promoter", params(kTvm, false, "Mini"),
         {"Unit : TVM||||", "Anand - Mini||||", "1|A003|Chacko|7|", "2|A009|Deepa||", "||Sub Total|7|st",
          "||Grand Total|7|gt"}},
        // The inspector of the agent's own unit, though another unit has that code too.
        {"another unit", params(kKtm),
         {"Unit : KTM||||", "Kottayam Ins - Kumar||||", "1|A001|Kottayam Anil|9|", "||Sub Total|9|st",
          "||Grand Total|9|gt"}},
        // A typed code keeps the unit and drops the name.
        {"a typed code", params(kTvm, false, "Mini", "A001"),
         {"Unit : TVM||||", "Babu - Ravi||||", "1|A001|Anil|5|", "||Sub Total|5|st", "||Grand Total|5|gt"}},
        // Every row read left out by its code: the closing rows alone, without figures.
        {"all left out", params(kTvm, false, {}, "S007"), {"||Sub Total||st", "||Grand Total||gt"}},
        {"an agent with sale copies", params(kTvm, false, {}, "A004"), {}},
        {"a code of another unit only", params(kKtm, false, {}, "A003"), {}},
        {"no unit", params({}), {}},
    };
    for (const Case& c : cases) {
        const int last = run(c.p);
        QStringList got;
        for (int r = 3; r <= last; ++r)
            got << QStringList{sheet.text(r, 1), sheet.text(r, 2), sheet.text(r, 3), sheet.text(r, 10),
                               sheet.text(r, 14)}
                       .join(QLatin1Char('|'));
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(messages.size(), 1) << c.what;
        EXPECT_EQ(sheet.text(last + 1, 3), QString()) << c.what;
    }
    run(params(kTvm, false, {}, "S007"));
    EXPECT_EQ(sheet.style(3, 1).fontColour, qRgb(0, 0, 0)) << "a sub total above row 5 keeps its font";
}

TEST_F(NoSales, SchemeRowsFoundAsTheServerMatchesThem)
{
    // Anil's scheme row under its scheme code spelled another way still shows its copies.
    for (const testenv::Spelling& spelling : testenv::kSpellings) {
        SCOPED_TRACE(spelling.what);
        db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_scheme_code = ? WHERE unit_code = 'TVM' "
                                 "AND agent_serialno = 'T1' AND agent_scheme_code = 'CMB00006'"),
                  {spelling.of(QStringLiteral("CMB00006"))});
        run(params(kTvm));
        int row = 0;
        for (int r = 3; r <= sheet.lastRow() && !row; ++r)
            if (sheet.text(r, NoSalesReport::Serial) == QLatin1String("T1")) row = r;
        ASSERT_GT(row, 0);
        EXPECT_EQ(sheet.text(row, NoSalesReport::Scheme), QStringLiteral("5"));
        EXPECT_EQ(sheet.text(row, NoSalesReport::Sponsor), QStringLiteral("2"));
    }
}

TEST_F(NoSales, TheScreenReadsOverItsOwnConnection)
{
    testenv::useSecondServer();
    auto& c = mdlSotrava::ctx();
    c.CurrentUserId = kUser;
    c.CurrentProductCode = QStringLiteral("DLY");

    auto* m = new mdlSotrava::frmMain;
    m->show();
    auto* found = testenv::openFromMenu<mis::frmNoSalesAgents>(*m, QStringLiteral("mnuNoSalesAgents"));
    ASSERT_TRUE(found);
    mis::frmNoSalesAgents& s = *found;
    plat::setMainWindow(&testenv::mainWindow());
    EXPECT_EQ(s.windowTitle(), QStringLiteral("No Sales Agents"));
    EXPECT_TRUE(s.CmPrint->isHidden());
    EXPECT_EQ(s.cmdDisplay->text(), QStringLiteral("Display"));
    // The user's units by priority; the first unit's promoters, none chosen.
    ASSERT_EQ(s.cmbUnit->count(), 2);
    EXPECT_EQ(s.cmbUnit->currentText(), kTvm);
    ASSERT_EQ(s.cmbSubType->count(), 2);
    EXPECT_EQ(s.cmbSubType->itemText(0), QStringLiteral("Mini"));
    EXPECT_EQ(s.cmbSubType->currentIndex(), -1);
    const QString title = s.cell(1, 1);
    EXPECT_TRUE(title.startsWith(QStringLiteral("No Sales Agents Report as on ")));

    s.cmbType->setCurrentIndex(1);
    ASSERT_EQ(s.cmbSubType->count(), 2);
    EXPECT_EQ(s.cmbSubType->itemText(1), QStringLiteral("Babu"));
    s.cmbSubType->setCurrentIndex(1);
    testenv::prompter().clear();
    // Display pressed with Enter on the focused button: the focus goes to the grid.
    testenv::pressKey(m, s.cmdDisplay, Qt::Key_Return);
    EXPECT_TRUE(s.FBook->tableView()->hasFocus()) << "Display puts the focus on the grid";
    EXPECT_EQ(s.cell(4, 1), QStringLiteral("Babu"));
    EXPECT_EQ(s.cell(8, 10), QStringLiteral("9"));
    EXPECT_TRUE(s.cmbUnit->isEnabled()) << "the lists are free again";
    ASSERT_EQ(testenv::prompter().texts().size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Time taken to Finish Job - 00:00:")));

    // Excel: the sheet as it stands; a cancelled dialog writes nothing.
    testenv::expectExcelSaves(s, QStringLiteral("nosales.xlsx"), QStringLiteral("Beena"));

    // A name left out again (Delete) clears the sheet; another unit refills the names.
    s.cmbSubType->setCurrentIndex(-1);
    EXPECT_EQ(s.cell(4, 1), QString());
    s.cmbUnit->setCurrentIndex(1);
    ASSERT_EQ(s.cmbSubType->count(), 1);
    EXPECT_EQ(s.cmbSubType->itemText(0), QStringLiteral("Kottayam Ins"));
    EXPECT_EQ(s.cell(1, 1), title);

    // A connection mode naming no server is told, never shown as an empty report.
    c.ConnectionMode = QStringLiteral("Windows");
    testenv::prompter().clear();
    s.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().last().contains(QStringLiteral("connection mode \"Windows\"")));
    EXPECT_EQ(s.cell(3, 1), QString());

    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testenv::forgetSecondServer();
}

} // namespace
