// An agent's print order history: the head rows, one row per day, each scheme's copies
// carried from the latest amendment on or before the day, the total of sale, scheme and
// free (the daily's rows alone); refusals for an agent the unit does not have; the
// screen resets on every change, lists the user's units, and its Display puts the focus
// on the sheet.
#include <QApplication>
#include <QTableView>

#include "agents/agent_print_order.h"
#include "agents/frmAgentPO.h"
#include "common/context.h"
#include "platform/settings.h"
#include "platform/sheet_grid.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"

using agents::AgentPrintOrderReport;

namespace {

// Checks the print order history twice: first the report on its own, run into a SheetModel, then
// the frmAgentPO screen that shows it. SetUp enters the masters, two agents with the same code in
// different units, and amendments whose dates, codes and products are set to separate right picks
// from wrong ones. Both tests depend on those figures, so a changed total in SetUp changes the
// expected rows and the cell the screen test reads.
class AgentPrintOrderTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        auto run = [this](const char* sql) { testenv::fixtureDb().execRaw(QString::fromLatin1(sql)); };
        run("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES ('HQO', 'Head Office', 1), "
            "('KTM', 'Kottayam', 2), ('TVM', 'Capital', 3)");
        // User 7 has no access to TVM, so the unit box must leave it out. KTM is entered before
        // HQO but expected after it, so the box cannot rely on the order of entry.
        run("INSERT INTO unitaccess (user_id, unit_code) VALUES (7, 'KTM'), (7, 'HQO')");
        run("INSERT INTO schemecombination (comb_code, comb_product_code, comb_scheme_code, comb_combination) VALUES "
            "('CMB00004', 'DLY', 'SALE', 'Sale'), ('CMB00005', 'DLY', 'FREE', 'Free'), "
            "('CMB00006', 'DLY', 'SCH', 'Scheme'), ('CMB00016', 'DLY', 'BFREE', 'Bill free'), "
            "('CMB00021', 'DLY', 'SPON', 'Sponsor')");
        run("INSERT INTO circ_edition (edition_code, edition_name) VALUES ('E01', 'City'), ('E02', 'Hills')");
        run("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name) VALUES ('HQO', 'P01', 'Paul'), "
            "('KTM', 'P02', 'Peter')");
        // I01 exists in both units under different names, so an inspector looked up by code alone
        // could give Ivan for the Kottayam agent.
        run("INSERT INTO fieldinspector (unit_code, ins_code, ins_name) VALUES ('HQO', 'I01', 'Ivan'), "
            "('KTM', 'I01', 'Isaac')");
        agent(QStringLiteral("HQO"), QStringLiteral("A01"), QStringLiteral("E01"), QStringLiteral("P01"));
        agent(QStringLiteral("KTM"), QStringLiteral("K01"), QStringLiteral("E02"), QStringLiteral("P02"));
        // A01's amendments: sale, scheme, sponsor; one of another agent; K01's own.
        amend("A01", "CMB00004", "2024-02-25", "AM05", 10);
        // AM07 is entered before AM06 of the same day, so taking the row entered last would give
        // 99 in place of 12.
        amend("A01", "CMB00004", "2024-03-01", "AM07", 12);
        amend("A01", "CMB00004", "2024-03-01", "AM06", 99);  // the greater code of the day wins
        amend("A01", "CMB00004", "2024-03-03", "AM09", 15);
        amend("A01", "CMB00006", "2024-03-02", "AM08", 4);   // none before the start
        // Sponsor copies have a column of their own and stay out of the total: 2 March shows 12 +
        // 4 = 16, not 18.
        amend("A01", "CMB00021", "2024-02-01", "AM01", 2);
        amend("A01", "CMB00004", "2024-03-09", "AM10", 40);  // after the end
        amend("X99", "CMB00005", "2024-02-01", "AM02", 50);
        // The agent in the other unit has the same code C01, so its 70 copies must show for KTM
        // and never for HQO.
        amend("K01", "CMB00004", "2024-02-01", "AM03", 70, "KTM");
        // A row of another product that carries the daily's sale combination (masters
        // that disagree): not the daily's copies.
        amend("A01", "CMB00004", "2024-03-02", "AM98", 77, "HQO", "VSP");
    }
    // Gives each agent the one code C01 and puts the serial into the name and the place, so that
    // the head rows tell which of the two was found.
    void agent(const QString& unit, const QString& serial, const QString& route, const QString& promoter)
    {
        testenv::TestAgent a{unit, serial, QStringLiteral("Agent ") + serial, QStringLiteral("Place ") + serial};
        testenv::TestAgentLine line{QStringLiteral("C01")};
        line.set(QStringLiteral("agent_route"), route)
            .set(QStringLiteral("agent_promoter_code"), promoter)
            .set(QStringLiteral("agent_inspector_code"), QStringLiteral("I01"));
        a.lines = {line};
        testenv::insertAgent(db(), a);
    }
    // Enters one amendment in use, with the copies as its total. Unit and product default to those
    // of A01, so only the exceptions name them.
    void amend(const char* serial, const char* scheme, const char* date, const char* code, int total,
               const char* unit = "HQO", const char* product = "DLY")
    {
        db().exec(QStringLiteral("INSERT INTO amendment (unit_code, amendment_code, amendment_product_code, "
                                 "amendment_agent_serialno, amendment_scheme_code, amendment_date, amendment_total, "
                                 "amendment_use_flag) VALUES (?, ?, ?, ?, ?, ?, ?, 1)"),
                  {unit, code, product, serial, scheme, date, total});
    }
    // Joins columns 1 to 9 of each row with bars. Column 7 is the gap between the total and
    // Sponsor, and a row with nothing in it comes out as eight bars.
    static QStringList rows(const plat::SheetModel& s, int from, int to)
    {
        QStringList out;
        for (int r = from; r <= to; ++r) {
            QStringList cells;
            for (int c = 1; c <= 9; ++c) cells << s.text(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

TEST_F(AgentPrintOrderTest, DaysSchemesAndRefusals)
{
    struct Case {
        const char* what;
        QString unit, code;
        QDate from, to;
        QStringList days;  ///< rows from 5
        QString refusal = {};
    };
    // In the week, 29 February has sale 10 from the amendment of 25 February, and 3 March has 15 +
    // 4 = 19. In the first row a scheme with no amendment yet is left blank, while in the later
    // rows it is 0. A start after the end is not a refusal: it gives the head rows, no days and
    // the usual closing message.
    const std::vector<Case> cases{
        {"a week",
         "HQO",
         "C01",
         {2024, 2, 29},
         {2024, 3, 4},
         {"29-Feb-2024|Thu|10|||10||2|", "01-Mar-2024|Fri|12|0|0|12||2|0", "02-Mar-2024|Sat|12|4|0|16||2|0",
          "03-Mar-2024|Sun|15|4|0|19||2|0", "04-Mar-2024|Mon|15|4|0|19||2|0"}},
        {"one day: the last on or before it", "HQO", "C01", {2024, 3, 2}, {2024, 3, 2}, {"02-Mar-2024|Sat|12|4||16||2|"}},
        {"an amendment on the start day", "HQO", "C01", {2024, 3, 1}, {2024, 3, 2},
         {"01-Mar-2024|Fri|12|||12||2|", "02-Mar-2024|Sat|12|4|0|16||2|0"}},
        {"the start after the end", "HQO", "C01", {2024, 3, 5}, {2024, 3, 4}, {}},
        {"the same code in another unit", "KTM", "C01", {2024, 3, 1}, {2024, 3, 1}, {"01-Mar-2024|Fri|70|||70|||"}},
        {"a code the unit does not have", "TVM", "C01", {2024, 3, 1}, {2024, 3, 1}, {}, AgentPrintOrderReport::kNotFound},
        {"an unknown code", "HQO", "C02", {2024, 3, 1}, {2024, 3, 1}, {}, AgentPrintOrderReport::kNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::SheetModel s;
        // Records messages and refusals, which lets the test read them without a dialog. It is new
        // for each case, as the sheet is, so the counts start from nothing.
        common::QuietProgress progress;
        AgentPrintOrderReport report;
        const int last = report.run(db(), {{}, c.unit, c.code, c.from, c.to}, s, progress);
        if (!c.refusal.isEmpty()) {
            // The size is checked first because the next lines read refusals[0].
            ASSERT_EQ(progress.refusals.size(), 1u);
            EXPECT_EQ(progress.refusals[0].text, c.refusal);
            EXPECT_EQ(progress.refusals[0].icon, plat::Icon::Critical);
            // A refused run still leaves the sheet with its labels and column headings, but with
            // no values after the labels and no day rows.
            EXPECT_EQ(rows(s, 1, 5), (QStringList{"Agent Code||||Edition||||", "Name||||Promoter||||",
                                                  "Location||||Inspector||||",
                                                  "Date|Day|Sale|Scheme|Free|Total| |Sponsor|Bill.Free", "||||||||"}));
            continue;
        }
        EXPECT_EQ(progress.messages, QStringList{AgentPrintOrderReport::kDone});
        // run returns the last row it filled. Four head rows come first, so five days end at row 9
        // and no days at row 4.
        EXPECT_EQ(last, 4 + c.days.size());
        // Reads one row past the end to show that nothing follows the last day.
        EXPECT_EQ(rows(s, 5, last + 1), c.days + QStringList{"||||||||"});
        const QString place = c.unit == QLatin1String("HQO") ? QStringLiteral("A01") : QStringLiteral("K01");
        EXPECT_EQ(s.text(1, 1), QStringLiteral("Agent Code : C01"));
        EXPECT_EQ(s.text(2, 1), QStringLiteral("Name : Agent ") + place);
        EXPECT_EQ(s.text(3, 1), QStringLiteral("Location : Place ") + place);
        EXPECT_EQ(s.text(1, 5), c.unit == QLatin1String("HQO") ? QStringLiteral("Edition : City")
                                                                 : QStringLiteral("Edition : Hills"));
        EXPECT_EQ(s.text(3, 5), c.unit == QLatin1String("HQO") ? QStringLiteral("Inspector : Ivan")
                                                                 : QStringLiteral("Inspector : Isaac"));
    }
}

TEST_F(AgentPrintOrderTest, TheScreenListsTheUsersUnitsAndResetsOnEveryChange)
{
    auto& ctx = mdlSotrava::ctx();
    ctx.CurrentUserId = QStringLiteral("7");
    ctx.CurrentUnitCode = QStringLiteral("HQO");
    // The screen reads over its own connection: here the test server.
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("SharedUser"), QStringLiteral("root"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), QStringLiteral("root"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), qEnvironmentVariable("SOTRAVA_TEST_SOCKET"));
    plat::Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), testenv::databaseName());
    ctx.ConnectionMode = QStringLiteral("Linux");
    ctx.ServerAddress = QStringLiteral("127.0.0.1");
    // Built only after the user and the connection are set, because the unit box is expected to be
    // filled as soon as the screen exists.
    auto* w = new frmAgentPO;
    ASSERT_EQ(w->cmbUnit->count(), 2);
    EXPECT_EQ(w->cmbUnit->itemText(0), QStringLiteral("HQO"));
    EXPECT_EQ(w->cmbUnit->itemText(1), QStringLiteral("KTM"));
    // The screen opens on the first of a month as its start and today as its end.
    EXPECT_EQ(w->dtpStart->date().day(), 1);
    EXPECT_EQ(w->dtpEnd->date(), QDate::currentDate());

    w->txtAgent->setText(QStringLiteral("C01"));
    w->dtpStart->setDate({2024, 3, 1});
    w->dtpEnd->setDate({2024, 3, 3});
    // Display as the user presses it, the code box focused: the focus goes to the sheet.
    w->show();
    // A widget has the keyboard focus only in the active window, so without this the focus check
    // below could not pass.
    QApplication::setActiveWindow(w);
    // Puts the focus somewhere other than the sheet, so that finding it there after the click is
    // Display's doing.
    w->txtAgent->setFocus();
    QApplication::processEvents();
    testenv::click(w->cmdDisplay);
    EXPECT_TRUE(w->FBook->tableView()->hasFocus()) << "Display puts the focus on the sheet";
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("   Done   "));
    // Days start at row 5, so row 7 is 3 March, and column 6 is the total: sale 15 and scheme 4.
    EXPECT_EQ(w->cell(7, 6), QStringLiteral("19"));
    w->txtAgent->setText(QStringLiteral("C0"));
    EXPECT_EQ(w->cell(5, 1), QString()) << "a change of the code clears the sheet";
    // Only the values go; the label is back without the code that Display had added to it.
    EXPECT_EQ(w->cell(1, 1), QStringLiteral("Agent Code"));

    w->txtAgent->setText(QStringLiteral("C01"));
    // Fills the sheet again, so that the change of unit has something to clear.
    w->cmdDisplay_Click();
    w->cmbUnit->setCurrentIndex(1);
    EXPECT_EQ(w->txtAgent->text(), QString()) << "a new unit empties the code";
    EXPECT_EQ(w->cell(5, 1), QString());

    // Without this, last() could still return the message of an earlier Display. The code box is
    // empty now, and that is refused like an unknown code.
    testenv::prompter().clear();
    w->cmdDisplay_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Agent Details not found"));
}

} // namespace
