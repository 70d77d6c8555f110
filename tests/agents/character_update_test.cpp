// The agent character update: every agent's system letters rebuilt from the daily's
// journals of the two windows, the other characters kept in their order; the run writes
// the two character columns and nothing else, meets an agent saved meanwhile, refuses a
// second start, and its screen lists the agents per letter and saves them as a workbook.
#include <QFile>

#include "agents/character_update.h"
#include "agents/frmUpdateChar.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/test_env.h"
#include "tests/support/workstations.h"

namespace {

// A row for circ_journalentry, filled by position in the cases below, so the order of the fields
// matters: a case that needs a later one, such as `cancelled`, must spell out those before it. The
// defaults make a live journal of the daily in HQO with no bonus. In the cases, head JE00011 is a
// dishonoured cheque and JE00010 with a percentage is a bonus.
struct Journal {
    QString serial;
    QString date;
    QString head = QStringLiteral("JE00010");
    double bonus = 0;
    QString product = QStringLiteral("DLY");
    QString unit = QStringLiteral("HQO");
    int cancelled = 0;
};

// The fixture writes agents and journals straight into the tables, runs the update as a batch for
// a chosen day, and reads the result back from the database, so the expectations rest on what was
// stored.
class CharacterUpdateTest : public testenv::DbTest {
protected:
    // `text` is a QVariant so that a case can store a null as well as an empty string. agent_char
    // starts as "junk", which no case expects back after a run: an agent whose letters stay the
    // same must still have that column rewritten, as A08 with "N|N" shows.
    void agent(const QString& serial, const QVariant& text, const QString& unit = QStringLiteral("HQO"))
    {
        testenv::TestAgent a{unit, serial, QStringLiteral("Agent ") + serial};
        a.set(QStringLiteral("agent_character"), text).set(QStringLiteral("agent_char"), QStringLiteral("junk"));
        testenv::insertAgent(db(), a);
    }
    // The counter gives each journal its own je_code (J1, J2, ...), so several may share agent,
    // date and head. The credit amount is the same for all of them; cases differ by date, head,
    // bonus, product, unit and cancel flag.
    void journal(const Journal& j)
    {
        plat::ColumnValues v;
        v.add(QStringLiteral("unit_code"), j.unit);
        v.add(QStringLiteral("je_code"), QStringLiteral("J%1").arg(++journals_));
        v.add(QStringLiteral("je_product_code"), j.product);
        v.add(QStringLiteral("je_date"), j.date);
        v.add(QStringLiteral("je_agent_serialno"), j.serial);
        v.add(QStringLiteral("je_journal_code"), j.head);
        v.add(QStringLiteral("je_bonus_per"), j.bonus);
        v.add(QStringLiteral("je_cancel_flag"), j.cancelled);
        v.add(QStringLiteral("je_credit_amt"), 10);
        db().insert(QStringLiteral("circ_journalentry"), v);
    }
    /// serial -> "agent_character|agent_char" of every agent.
    std::map<QString, QString> texts()
    {
        // Keyed by the serial alone, without the unit, so a test must not use one serial in two
        // units: the later row would replace the earlier one and the size check would fail.
        std::map<QString, QString> m;
        for (const plat::Row& r : db().query(
                 QStringLiteral("SELECT agent_serialno, agent_character, agent_char FROM circ_agentmaster")))
            m[r.text(0)] = r.text(1) + QLatin1Char('|') + r.text(2);
        return m;
    }
    /// Every other column of the agents and every journal, as one text.
    QString untouched()
    {
        // The column list comes from the schema, so a column added to the agent table is covered
        // without a change here. COALESCE is needed because CONCAT_WS skips nulls: without the "~"
        // a column going from a value to null could not be told from one that was left out.
        // Ordering by serial keeps the digest independent of the order in which rows are read.
        QStringList columns;
        for (const plat::Row& r : db().query(QStringLiteral(
                 "SELECT column_name FROM information_schema.columns WHERE table_schema = DATABASE() AND "
                 "table_name = 'circ_agentmaster' AND column_name NOT IN ('agent_character', 'agent_char')")))
            columns << QStringLiteral("COALESCE(`%1`, '~')").arg(r.text(0));
        const plat::Rows a = db().query(QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', %1) ORDER BY "
                                                       "agent_serialno)) FROM circ_agentmaster")
                                            .arg(columns.join(QLatin1Char(','))));
        const plat::Rows j = db().query(QStringLiteral("CHECKSUM TABLE circ_journalentry"));
        return a[0].text(0) + QLatin1Char('/') + j[0].text(1);
    }
    // `work` is shared with the plan, which fills its lists while the batch runs, so they are read
    // after RunBatch returns. The outcome is checked with EXPECT because ASSERT cannot be used in
    // a function that returns a value; after a failed batch the caller still gets whatever lists
    // there are.
    std::vector<agents::CharacterList> run(const QDate& today)
    {
        auto work = std::make_shared<agents::CharacterUpdate>();
        common::BatchProgress progress;
        const common::BatchOutcome out = common::RunBatch(db(), agents::CharacterUpdatePlan({today}, work), progress);
        EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
        return work->lists;
    }
    int journals_ = 0;
};

// Both windows count back from the first of the month, so the day itself has no effect: 31 March
// 2024 goes to 1 March, then six months back to 1 September 2023 and three back to 1 December
// 2023.
TEST(CharacterWindows, SixAndThreeMonthsBeforeTheFirstOfTheMonth)
{
    struct Case {
        QDate today, cheque, bonus;
    };
    const std::vector<Case> cases{
        {{2024, 7, 15}, {2024, 1, 1}, {2024, 4, 1}},
        {{2025, 1, 20}, {2024, 7, 1}, {2024, 10, 1}},
        {{2024, 3, 31}, {2023, 9, 1}, {2023, 12, 1}},
        {{2024, 6, 1}, {2023, 12, 1}, {2024, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        const agents::CharacterWindows w = agents::CharacterWindowsFor(c.today);
        EXPECT_EQ(w.chequeFrom, c.cheque);
        EXPECT_EQ(w.bonusFrom, c.bonus);
    }
}

// One run over all the cases together, then further runs on the same rows, so each later step
// starts from the letters the earlier one stored.
TEST_F(CharacterUpdateTest, LettersRebuiltFromTheDailysJournalsAndNothingElseWritten)
{
    struct Case {
        const char* what;
        QString serial;
        QVariant before;
        std::vector<Journal> journals;
        QString after;  ///< in July
        QString unit = QStringLiteral("HQO");
    };
    const QVariant null{QMetaType(QMetaType::QString)};
    // The new text is the user's characters in their old order, followed by the earned letters in
    // the order C, B, X, Y, Z. C stands for a dishonoured cheque, B for a bonus, and X, Y, Z for
    // 2, 1.5 and 1 %. A01: "LNC" loses its C, and 1.5 % adds B and Y, giving "LNBY". A06 has two
    // bonuses but gets a single B: "HBXZ". K10's journal of 1 August counts in a run of 15 July,
    // so a later date does not shut a journal out.
    const std::vector<Case> cases{
        {"a 1.5 % journal; the old C goes", "A01", "LNC", {{"A01", "2024-05-10", "JE00010", 1.5}}, "LNBY"},
        {"system letters only, nothing earned", "A02", "CBX", {}, ""},
        {"null with a dishonoured cheque on the window's first day", "A03", null, {{"A03", "2024-01-01", "JE00011"}}, "C"},
        {"null, nothing earned", "A04", null, {}, ""},
        {"a lower-case c is the user's", "A05", "cL", {}, "cL"},
        {"2 % and 1 %", "A06", "H", {{"A06", "2024-04-01", "JE00010", 2}, {"A06", "2024-06-30", "JE00010", 1}}, "HBXZ"},
        {"a cancelled cheque journal sets nothing", "A07", "", {{"A07", "2024-03-01", "JE00011", 0, "DLY", "HQO", 1}}, ""},
        {"the days before the windows", "A08", "N",
         {{"A08", "2023-12-31", "JE00011"}, {"A08", "2024-03-31", "JE00010", 2}}, "N"},
        {"another product's journals", "A09", "L", {{"A09", "2024-02-01", "JE00011", 0, "VSP"}, {"A09", "2024-05-01", "JE00010", 2, "VSP"}}, "L"},
        {"another unit, a journal after today", "K10", "", {{"K10", "2024-08-01", "JE00010", 1, "DLY", "KTM"}}, "BZ", "KTM"},
        {"letters in any order, a cheque", "A11", "XYZLB", {{"A11", "2024-06-01", "JE00011"}}, "LC"},
        {"a bonus of 0 is no bonus", "A12", "N", {{"A12", "2024-05-01", "JE00010", 0}}, "N"},
    };
    for (const Case& c : cases) {
        agent(c.serial, c.before, c.unit);
        for (const Journal& j : c.journals) journal(j);
    }
    journal({"NOAGENT", "2024-05-01", "JE00010", 2});  // a journal whose agent is gone
    // Taken after all the rows are in and before the first run, so any difference later comes from
    // the run.
    const QString others = untouched();

    const std::vector<agents::CharacterList> lists = run({2024, 7, 15});
    std::map<QString, QString> after = texts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(after[c.serial], c.after + QLatin1Char('|') + c.after);
    }
    EXPECT_EQ(untouched(), others) << "only the two character columns change";
    // The journal of NOAGENT must not bring an agent row into being.
    EXPECT_EQ(after.size(), cases.size());

    ASSERT_EQ(lists.size(), 5u);
    // One list per letter, in the order C, B, X, Y, Z. NOAGENT is listed under B and X though it
    // has no agent row: the lists follow the journals, not the agents.
    const QStringList expected[] = {{"A03", "A11"}, {"A01", "A06", "K10", "NOAGENT"}, {"A06", "NOAGENT"}, {"A01"},
                                    {"A06", "K10"}};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(lists[i].serials, expected[i]) << lists[i].letter.toLatin1();
    EXPECT_EQ(lists[0].title, QStringLiteral("Cheque Dishonoured between 01-Jan-2024 and 15-Jul-2024"));
    EXPECT_EQ(lists[3].title, QStringLiteral("1.5% Bonus Recieved between 01-Apr-2024 and 15-Jul-2024"));

    // Same month, same windows. The system letters are taken out before they are added again, so
    // "LNBY" does not grow to "LNBYBY".
    run({2024, 7, 28});
    EXPECT_EQ(texts(), after) << "a second run in the month changes nothing";

    // In January the windows start on 1 July and 1 October of the year before.
    run({2025, 1, 20});
    after = texts();
    // The journals of the first half of 2024 now lie before both windows, so their letters go.
    // K10's bonus of 1 August is inside the cheque window but before 1 October, where the bonus
    // window starts, so it loses B and Z.
    const std::map<QString, QString> january{{"A01", "LN"}, {"A03", ""}, {"A06", "H"}, {"K10", ""}};
    for (const auto& [serial, text] : january)
        if (after.count(serial)) { EXPECT_EQ(after[serial], text + QLatin1Char('|') + text) << serial.toStdString(); }
    // A01's two journals fall on the first day of each window and count, giving "LN" plus C, B and
    // Z. A06's fall one day earlier and add nothing.
    journal({"A01", "2024-07-01", "JE00011"});
    journal({"A01", "2024-10-01", "JE00010", 1});
    journal({"A06", "2024-06-30", "JE00011"});
    journal({"A06", "2024-09-30", "JE00010", 2});
    run({2025, 1, 20});
    after = texts();
    EXPECT_EQ(after["A01"], QStringLiteral("LNCBZ|LNCBZ"));
    EXPECT_EQ(after["A06"], QStringLiteral("H|H"));
}

// The master's save is open when the run reaches A01, and is committed while the run waits. The
// run must build on the saved "HC": C goes, B and Y come, giving "HBY". Working from the text
// before the save would give "LNBY" and lose the user's change.
TEST_F(CharacterUpdateTest, AnAgentSavedDuringTheRunKeepsWhatItSaved)
{
    agent(QStringLiteral("A01"), QStringLiteral("LNC"));
    journal({"A01", "2024-05-10", "JE00010", 1.5});
    testenv::Workstation master, run;
    master.run([](const plat::Db& d) {
        d.execRaw(QStringLiteral("START TRANSACTION"));
        d.exec(QStringLiteral("UPDATE circ_agentmaster SET agent_character = 'HC' WHERE agent_serialno = 'A01'"));
    });
    auto done = run.post([](const plat::Db& d) {
        auto work = std::make_shared<agents::CharacterUpdate>();
        common::BatchProgress progress;
        const auto out = common::RunBatch(d, agents::CharacterUpdatePlan({QDate(2024, 7, 15)}, work), progress);
        if (!out.succeeded()) throw std::runtime_error(out.endMessage().toStdString());
    });
    // The commit may follow only once the run is seen waiting; sooner, the run might start after
    // it and the overlap would go untested.
    ASSERT_TRUE(testenv::waitUntilWaiting(db(), run.connectionId()));
    master.run([](const plat::Db& d) { d.execRaw(QStringLiteral("COMMIT")); });
    // Waits for the run to end before the texts are read.
    done.get();
    EXPECT_EQ(texts()[QStringLiteral("A01")], QStringLiteral("HBY|HBY"));
}

TEST_F(CharacterUpdateTest, TheScreenListsTheAgentsRefusesASecondStartAndSavesTheList)
{
    agent(QStringLiteral("A01"), QStringLiteral("L"));
    journal({"A01", "2024-05-10", "JE00011"});
    journal({"A01", "2024-05-10", "JE00010", 2});
    auto* w = new frmUpdateChar;
    // Fixes the day, so the windows and titles do not depend on when the test is run.
    w->today = QDate(2024, 7, 15);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Update Agent Character"));

    // Another workstation's update holds the run's key.
    testenv::Workstation other;
    // Taken on another connection, as a second workstation would hold it, and given back by that
    // same connection below.
    other.run([](const plat::Db& d) { ASSERT_TRUE(plat::namedlock::take(d, agents::kCharacterUpdateKey)); });
    w->cmdUpdate_Click();
    EXPECT_EQ(texts()[QStringLiteral("A01")], QStringLiteral("L|junk")) << "refused with nothing written";
    const QString timeTaken = QStringLiteral("Time taken to update Agency Character - ");
    EXPECT_FALSE(testenv::prompter().last().startsWith(timeTaken));
    other.run([](const plat::Db& d) { plat::namedlock::release(d, agents::kCharacterUpdateKey); });

    // Drops the refusal's message, so that the count of one covers the second click alone.
    testenv::prompter().clear();
    w->cmdUpdate_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_TRUE(testenv::prompter().shown[0].text.startsWith(timeTaken));
    EXPECT_EQ(testenv::prompter().shown[0].text.size(), timeTaken.size() + 8);  // HH:MM:SS
    EXPECT_EQ(texts()[QStringLiteral("A01")], QStringLiteral("LCBX|LCBX"));
    const plat::SheetModel& s = w->FBook->model();
    // Each letter has a title row, then a row per agent with the letter before the serial, and a
    // blank row before the next title. Nobody earned 1.5 %, so that title is followed directly by
    // the blank; the 1 % title, also without agents, is the last row.
    const QStringList rows{"Cheque Dishonoured between 01-Jan-2024 and 15-Jul-2024|", "C|A01", "|",
                           "Bonus Recieved between 01-Apr-2024 and 15-Jul-2024|", "B|A01", "|",
                           "2% Bonus Recieved between 01-Apr-2024 and 15-Jul-2024|", "X|A01", "|",
                           "1.5% Bonus Recieved between 01-Apr-2024 and 15-Jul-2024|", "|",
                           "1% Bonus Recieved between 01-Apr-2024 and 15-Jul-2024|"};
    QStringList shown;
    for (int r = 1; r <= s.lastRow(); ++r) shown << s.text(r, 1) + QLatin1Char('|') + s.text(r, 2);
    EXPECT_EQ(shown, rows);

    const QString path = testenv::tempFolder() + QStringLiteral("/Agency Character.xlsx");
    // A workbook left by an earlier run would make the check for the file pass without a save.
    QFile::remove(path);
    testenv::mainWindow().savePaths = {path};
    w->cmdExcel_Click();
    EXPECT_TRUE(QFile::exists(path));
    // A workbook may keep cell texts in its shared strings or in the sheet itself, so finding the
    // list's text in either part is enough.
    EXPECT_TRUE(testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("C</t>")) ||
                testenv::workbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml")).contains(QStringLiteral("A01")));
}

} // namespace
