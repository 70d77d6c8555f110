// The new versus stopped agents report: its month columns, the agent blocks with their
// group and grand totals, the monthly figures on a small fixture, the totals writer on
// a hand-made sheet, and the screen from the MIS menu over its own connection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPoint>
#include <QTableView>

#include "app/frmmain.h"
#include "common/context.h"
#include "mis/monitors/new_stopped.h"
#include "mis/monitors/new_stopped_screen.h"
#include "platform/services.h"
#include "platform/sheet.h"
#include "platform/sheet_grid.h"
#include "tests/mis_monitors/picker_click.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/second_server.h"
#include "tests/support/spellings.h"
#include "tests/support/test_env.h"

using mis::Measure;
using mis::NewStoppedParams;
using mis::NewStoppedReport;

namespace {

// Builds the parameters that the tests share, for unit TVM. A field not set here keeps its
// default, and the type is one of these: the expected headings such as "Babu - Anil" show that it
// groups by promoter, so a test wanting another grouping sets type itself.
NewStoppedParams paramsFor(QDate from, QDate to, std::initializer_list<Measure> measures)
{
    NewStoppedParams p;
    p.unitCode = QStringLiteral("TVM");
    p.from = from;
    p.to = to;
    // The measures array is indexed by the enum value, so a new Measure needs its own slot there.
    // An empty list ticks nothing, which is a case of its own in the tests below.
    for (Measure m : measures) p.measures[size_t(m)] = true;
    return p;
}

// Turns a block of the sheet into one string per row, so that a whole layout can be compared at
// once and a mismatch shows the complete row. Both row bounds are inclusive and columns count from
// 1; an empty row of nine columns reads as eight bars.
QStringList rowTexts(const plat::SheetModel& s, int from, int to, int lastCol)
{
    QStringList out;
    for (int r = from; r <= to; ++r) {
        QStringList cells;
        for (int c = 1; c <= lastCol; ++c) cells << s.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Runs setup() alone, without a database. The days in row 3 are therefore plain calendar days of
// the whole month: June shows 30 although the range ends on the 15th. The issue days, with
// holidays taken off, are seen only after a full run.
TEST(NewStoppedColumns, TitleAndOneColumnPerMonth)
{
    struct Case {
        QDate from, to;
        bool stopped;
        QString title;
        QStringList months;  // row 2 | row 3 from column 10
    };
    // The three ranges fix how months are counted. December to June gives seven columns. From 20
    // June back to 10 June still gives one, since both dates lie in the same month. From July back
    // to June gives none, yet the title prints both dates as given.
    const Case cases[] = {
        {mis::NewStoppedDefaultStart(QDate(2008, 6, 15)), QDate(2008, 6, 15), false,
         "Agencies Started from 01-Dec-2007 to 15-Jun-2008",
         {"Dec-2007|31", "Jan-2008|31", "Feb-2008|29", "Mar-2008|31", "Apr-2008|30", "May-2008|31", "Jun-2008|30"}},
        {QDate(2008, 6, 20), QDate(2008, 6, 10), true, "Agencies Stopped from 20-Jun-2008 to 10-Jun-2008",
         {"Jun-2008|30"}},
        {QDate(2008, 7, 5), QDate(2008, 6, 10), false, "Agencies Started from 05-Jul-2008 to 10-Jun-2008", {}},
    };
    plat::SheetModel s;
    // One report and one sheet serve all the cases, so each setup() has to undo the wider or
    // narrower layout of the case before it.
    NewStoppedReport report;
    for (const Case& c : cases) {
        NewStoppedParams p = paramsFor(c.from, c.to, {});
        p.stopped = c.stopped;
        // Planted far below the headings, where setup() writes nothing itself, so it disappears
        // only if the old content is really cleared.
        s.setText(30, 10, QStringLiteral("left over"));
        report.setup(s, p);
        EXPECT_EQ(s.text(1, 1), c.title);
        QStringList months;
        for (int col = 10; col <= s.lastCol(); ++col) months << s.text(2, col) + QLatin1Char('|') + s.text(3, col);
        EXPECT_EQ(months, c.months) << c.title.toStdString();
        // Nine fixed columns come before the months, so the first month is column 10 and a range
        // without months ends at column 9. The numbers 10 and 16 in the later tests rest on this.
        EXPECT_EQ(s.lastCol(), 9 + int(c.months.size()));
        EXPECT_EQ(s.lastRow(), 4);
        EXPECT_EQ(s.frozenRows(), 3);
        EXPECT_EQ(s.text(30, 10), QString()) << "the previous sheet is gone";
    }
    // The sheet is still that of the last case, which has no months, so these nine columns are all
    // it holds. The heading of column 9 is a single blank, not an empty text.
    EXPECT_EQ(rowTexts(s, 2, 3, 9), (QStringList{"Sl|Code|Name|Ag.Serial|Promoter|Inspector|Unit|Ag.Code| ",
                                                 "|Char|Location||||||"}));
    // Serial, promoter, inspector and unit are written but hidden. The tests can still read them
    // by column, and rowOf() and listing() depend on the serial in column 4.
    for (int col : {4, 5, 6, 7}) EXPECT_TRUE(s.isColHidden(col));
    EXPECT_FALSE(s.isColHidden(8));
}

// Drives the row writer and the block writer directly, without a query, so that the sums can be
// checked for figures the database fixture does not supply. The closing balance is the exception
// to watch: only its positive figures are added.
TEST(NewStoppedTotals, EachMeasureByGroupAndInAll)
{
    // Two groups of agents with one figure each per measure (one measure ticked, one
    // month), then the grand total, written as the report writes them.
    struct Case {
        Measure measure;
        QStringList first, second;  // the agents' figures of each group ("" none)
        QString sub1, sub2, grand;
    };
    // Closing balance: -40, 40 and 7 give 47, not 7, and a group holding only -1 gives 0, so the
    // grand total stays 47. Cash adds its negatives: -30 and 10 give -20, and 5 more gives -15. A
    // group without any figure still shows 0.
    const Case cases[] = {
        {Measure::Bill, {"100", "0", "250"}, {"40"}, "350", "40", "390"},
        {Measure::Cash, {"-30", "10", ""}, {"5"}, "-20", "5", "-15"},  // negatives are added
        {Measure::ClosingBal, {"-40", "40", "7"}, {"-1"}, "47", "0", "47"},
        {Measure::DisChq, {"", "", ""}, {""}, "0", "0", "0"},
        {Measure::AvgScheme, {"1", "2", "3"}, {"4"}, "6", "4", "10"},
    };
    using N = NewStoppedReport;
    for (const Case& c : cases) {
        // The range is exactly one month and one measure is ticked, so FirstMonth is the only
        // figure column and each total block has a single row to look up.
        const NewStoppedParams p = paramsFor(QDate(2008, 1, 1), QDate(2008, 1, 31), {c.measure});
        const common::ColumnList<N::Col> columns = mis::newStoppedColumns(p);
        plat::SheetModel s;
        s.setLastCol(columns.count());
        // The body starts at row 4, right under the three heading rows, and the writer is told
        // which column holds the row's key.
        common::RowWriter<N::Col> out(s, common::SheetBody(4, N::Key), columns);
        // The rules for what is summed are registered on the writer before the first agent is
        // written; figures set earlier would have no sums to go into.
        mis::newStoppedSums(out);
        mis::MonitorWriter<N::Col> blocks(out, mis::newStoppedOrder(mis::GroupWalk::By::Promoter),
                                          mis::newStoppedRows(p));
        // Writes one agent per figure, all under the same unit, promoter and inspector. A group
        // ends when the next call brings another promoter, so "Anil" and "Ravi" make two groups.
        auto group = [&](const char* promoter, const QStringList& figures) {
            for (const QString& v : figures) {
                blocks.agent(QStringLiteral("TVM"), QString::fromLatin1(promoter), QStringLiteral("Babu"));
                out.plain();
                out.measure(int(c.measure));
                // An empty figure is skipped rather than set to 0, as for an agent without data in
                // a month: the agent's cell stays blank while the totals must still come to a
                // number.
                if (!v.isEmpty()) out.set(N::FirstMonth, plat::Decimal::fromText(v));
            }
        };
        group("Anil", c.first);
        group("Ravi", c.second);
        // No further agent follows to end Ravi's group, so it has to be closed by hand. Both sub
        // totals and the grand total are looked up only after this.
        blocks.groups().close();
        QList<int> subs;
        int grand = 0;
        for (int r = 4; r <= out.row(); ++r) {
            // Total rows are found by the mark in the key column, not by a fixed row number, so
            // this test does not depend on the height of the blocks.
            if (s.text(r, N::Key) == QLatin1String("St")) subs << r;
            if (s.text(r, N::Key) == QLatin1String("Gt")) grand = r;
        }
        const QString label = mis::measureLabel(c.measure);
        // A fatal check, because the next lines index subs[0] and subs[1].
        ASSERT_EQ(subs.size(), 2) << label.toStdString();
        EXPECT_EQ(s.text(subs[0], N::FirstMonth), c.sub1) << label.toStdString();
        EXPECT_EQ(s.text(subs[1], N::FirstMonth), c.sub2) << label.toStdString();
        EXPECT_EQ(s.text(grand, N::FirstMonth), c.grand) << label.toStdString();
        // Of the measures tried here only the closing balance is shaded. The shade covers the
        // label and the month cells, while the key column stays unfilled even on a shaded row.
        const bool shaded = c.measure == Measure::ClosingBal;
        for (int row : {subs[0], grand}) {
            EXPECT_EQ(s.text(row, N::Label), label);
            EXPECT_EQ(s.style(row, N::Label).filled, shaded) << label.toStdString() << " row " << row;
            EXPECT_EQ(s.style(row, N::FirstMonth).filled, shaded) << label.toStdString() << " row " << row;
            EXPECT_FALSE(s.style(row, N::Key).filled);
        }
    }
}

// Supplies a small database for the report plus helpers to add figures and to read the result. Ten
// agents sit on both sides of each selection rule. In the default range of the tests, 15 December
// 2007 to 10 June 2008, exactly A101, A102, A201 and A202 are listed as started.
class NewStopped : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        const plat::Db d = db();
        // Two promoters share one inspector. Grouping by promoter therefore gives two groups and
        // grouping by inspector gives one, which tells the two walks apart.
        d.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_product_code) "
                              "VALUES ('TVM', 'P1', 'Anil', 'DLY'), ('TVM', 'P2', 'Ravi', 'DLY')"));
        d.exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                              "VALUES ('TVM', 'I1', 'Babu', 'DLY')"));
        // January: one no-issue day (an office holiday, another unit's and another
        // product's do not count); April: no issue day at all.
        d.exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                              "VALUES ('TVM', 'DLY', '2008-01-26', 0), ('TVM', 'DLY', '2008-01-01', 1), "
                              "('KTM', 'DLY', '2008-01-27', 0), ('TVM', 'VSP', '2008-01-28', 0)"));
        // Thirty holidays leave April with 0 issue days, the divisor of the average sale. January
        // keeps 30 of its 31 days, as only the 26th counts.
        for (int day = 1; day <= 30; ++day)
            d.exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                  "VALUES ('TVM', 'DLY', ?, 0)"),
                   {QDate(2008, 4, day)});

        // T1 and T2 stand in the order of their codes in the report, although T2 joined earlier;
        // the joining dates only decide who is listed.
        agent("T1", "A101", "P1", "2008-01-10");
        agent("T2", "A102", "P1", "2007-12-15");  // the start day itself
        agent("T3", "A201", "P2", "2008-03-01");
        agent("T4", "A202", "P2", "2008-06-10");  // the end day itself
        agent("T5", "AK01", "P1", "2008-02-02");  // not a regular code
        // Joined long before the range but stopped within it, so it is left out of the started
        // list and is the only agent of the stopped list.
        agent("T6", "A301", "P2", "2007-06-01", 1, "2008-02-20");  // stopped in the range
        agent("T7", "A401", "P1", "2007-12-14");  // joined the day before
        agent("T8", "A501", "P1", "2008-01-01", 0, nullptr, 1);  // use flag 1
        agent("T9", "A701", "P1", "2008-06-11");  // joined after the end
        agent("K1", "A601", "P1", "2008-01-05", 0, nullptr, 0, "KTM");
    }
    // Adds an agent with one DLY line. The defaults describe an active agent of TVM, so a call
    // names only what sets its agent apart. The serial also goes into the name and the location,
    // which makes "Agent T1" and "Loc T1" predictable in the expected rows.
    void agent(const char* serial, const char* code, const char* promoter, const char* doj, int disabled = 0,
               const char* statusDate = nullptr, int useFlag = 0, const char* unit = "TVM")
    {
        testenv::TestAgent a{QString::fromLatin1(unit), serial, QStringLiteral("Agent ") + serial};
        a.location = QStringLiteral("Loc ") + serial;
        a.set(QStringLiteral("agent_character"), QStringLiteral("G"));
        a.lines = {{code, "DLY", "CMB00004", 0}};
        a.lines[0]
            .set("agent_promoter_code", promoter)
            .set("agent_inspector_code", "I1")
            .set("agent_doj", doj)
            .set("agent_disabled", disabled)
            .set("agent_status_date", statusDate ? QVariant(QString::fromLatin1(statusDate)) : QVariant())
            .set("agent_use_flag", useFlag);
        // The attributes are set on the agent and its line first; insertAgent() is called once
        // with the completed record.
        testenv::insertAgent(db(), a);
    }
    // Adds one outstanding row, which feeds the bill, the closing balance, the security and the
    // average sale of a month. The figures are variants so that a test can pass an empty QVariant
    // for NULL, which must show as a blank and not as 0.
    void outstanding(const char* code, const char* from, const char* to, QVariant bill, QVariant ledger, QVariant sec,
                     QVariant copies, const char* unit = "TVM")
    {
        db().exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_from_date, os_to_date, "
                                 "os_bill_amt, os_ledger_bal, os_sec_bal, os_copy) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {unit, code, from, to, bill, ledger, sec, copies});
    }
    // Adds a receipt under the agent's serial, not its code. Pay type 1 counts as cheque, while 0
    // and 2 count as cash. The trailing defaults make an ordinary receipt; each of them, when
    // changed, is a reason for the report to ignore the row.
    void receipt(const char* serial, const char* date, int payType, const char* total, int security = 0, int cancel = 0,
                 const char* product = "DLY", const char* unit = "TVM")
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_date, "
                                 "rec_agent_serialno, rec_pay_type, rec_total, rec_sales_security, rec_cancel_flag) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {unit, QString::number(++seq), product, date, serial, payType, total, security, cancel});
    }
    // Adds a debit entry for unit TVM and product DLY with a credit of 0. The head decides whether
    // it counts as a dishonoured cheque: JE00011 does, JE00012 does not.
    void journal(const char* serial, const char* date, const char* head, const char* debit, int cancel = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                 "je_agent_serialno, je_debit_amt, je_credit_amt, je_cancel_flag, je_journal_code) "
                                 "VALUES ('TVM', ?, 'DLY', ?, ?, ?, 0, ?, ?)"),
                  {QString::number(++seq), date, serial, debit, cancel, head});
    }
    // Runs the report into the fixture's sheet and keeps what it told the progress object. The
    // report and the sheet outlive the call, so a test that runs twice also checks that nothing of
    // the first result remains.
    int run(const NewStoppedParams& p)
    {
        // A new progress object for each run, so that the messages and the final view belong to
        // this run alone.
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        // Only the last recorded position matters, as the view may move during the run. A run that
        // recorded none leaves 0 and an empty point.
        finalTopRow = progress.topRows.empty() ? 0 : progress.topRows.back().row;
        // The point holds the column as x and the row as y.
        finalCell = progress.activeCells.empty() ? QPoint() : QPoint(progress.activeCells.back().col,
                                                                      progress.activeCells.back().row);
        return last;
    }
    /// The row of an agent's (serial) measure, or of the n-th "St" (St1, St2) or the
    /// "Gt" row of a measure.
    int rowOf(const QString& who, const QString& label) const
    {
        // Counts only the sub-total rows that carry the wanted label, because the increment is
        // reached only after the "St" test has passed. "St2" with "Bill" is thus the second
        // group's bill row, however many measures each block has.
        int subs = 0;
        // The last row of a finished sheet is a blank one, so the search stops before it.
        for (int r = 4; r < sheet.lastRow(); ++r) {
            if (sheet.text(r, 9) != label) continue;
            if (sheet.text(r, 4) == who) return r;
            if (sheet.text(r, 8) == QLatin1String("St") && who == QStringLiteral("St%1").arg(++subs)) return r;
            if (sheet.text(r, 8) == QLatin1String("Gt") && who == QLatin1String("Gt")) return r;
        }
        // Rows start at 4, so 0 is free to mean not found. Callers check for it before they read
        // cells.
        return 0;
    }
    /// What the sheet lists: the agents' codes, the unit and group headings, the grand
    /// total's agent count ("" without total blocks) and the grand total's first row.
    struct Listing {
        QStringList listed, headings;
        QString count;
        int grandRow = 0;
    };
    Listing listing() const
    {
        Listing out;
        for (int r = 4; r < sheet.lastRow(); ++r) {
            // The serial stands in column 4 on each row of an agent's block, while the running
            // number in column 1 stands only on the first. Testing both lists an agent once.
            if (!sheet.text(r, 4).isEmpty()) {
                if (!sheet.text(r, 1).isEmpty()) out.listed << sheet.text(r, 2);
            } else if (sheet.text(r, 3) == QLatin1String("Grand")) {
                // The first row of the grand total carries the number of agents in column 1, so it
                // must be recognised before the headings, which are also told by a filled column
                // 1.
                out.count = sheet.text(r, 1);
                out.grandRow = r;
            } else if (!sheet.text(r, 1).isEmpty()) {
                out.headings << sheet.text(r, 1);
            }
        }
        return out;
    }
    NewStoppedReport report;
    plat::SheetModel sheet;
    QStringList messages;
    int finalTopRow = 0;   // the view at the end: its top row and the chosen cell
    QPoint finalCell;
    // Shared by receipts and journal entries and never set back within a test, so no two of them
    // get the same number.
    int seq = 0;
};

// Pins the full layout when no agent has figures: unit heading, then for each group its heading,
// its agents and its sub total, and the grand total last. The running number starts again at 1 in
// each group, while the grand total counts all 4 agents.
TEST_F(NewStopped, TwoPromotersTwoMeasuresRowByRow)
{
    const int last = run(paramsFor(QDate(2007, 12, 15), QDate(2008, 6, 10), {Measure::Bill, Measure::Cash}));
    // The report returns the last row it wrote; the sheet has one blank row more, hence 20 and 21.
    EXPECT_EQ(last, 20);
    EXPECT_EQ(sheet.lastRow(), 21);
    EXPECT_EQ(rowTexts(sheet, 4, 21, 9),
              (QStringList{"Unit : TVM||||||||",
                           "Babu - Anil||||||||",
                           "1|A101|Agent T1|T1|Anil|Babu|TVM|A101|Bill",
                           "|G|Loc T1|T1|Anil|Babu|TVM|A101|Cash",
                           "2|A102|Agent T2|T2|Anil|Babu|TVM|A102|Bill",
                           "|G|Loc T2|T2|Anil|Babu|TVM|A102|Cash",
                           "||Sub|||||St|Bill",
                           "||Total|||||St|Cash",
                           "Babu - Ravi||||||||",
                           "1|A201|Agent T3|T3|Ravi|Babu|TVM|A201|Bill",
                           "|G|Loc T3|T3|Ravi|Babu|TVM|A201|Cash",
                           "2|A202|Agent T4|T4|Ravi|Babu|TVM|A202|Bill",
                           "|G|Loc T4|T4|Ravi|Babu|TVM|A202|Cash",
                           "||Sub|||||St|Bill",
                           "||Total|||||St|Cash",
                           "4||Grand|||||Gt|Bill",
                           "||Total|||||Gt|Cash",
                           "||||||||"}));
    // Issue days in row 3; every total 0 without figures.
    QStringList days;
    for (int c = 10; c <= 16; ++c) days << sheet.text(3, c);
    // January is 31 less one holiday and April is 30 less thirty. June keeps its full 30 although
    // the range ends on the 10th.
    EXPECT_EQ(days, (QStringList{"31", "30", "29", "31", "0", "31", "30"}));
    EXPECT_EQ(sheet.text(19, 16), QStringLiteral("0"));
    // Sub totals blue, the grand total not; the key column white.
    EXPECT_EQ(sheet.style(10, 1).fontColour, qRgb(0, 0, 255));
    EXPECT_EQ(sheet.style(10, 16).fontSize, 10);
    EXPECT_NE(sheet.style(19, 1).fontColour, qRgb(0, 0, 255));
    EXPECT_NE(sheet.style(6, 1).fontColour, qRgb(0, 0, 255));
    // The key column is not hidden like columns 4 to 7. White text keeps the "St" and "Gt" marks
    // out of sight, in the heading rows and the body alike.
    for (int r : {1, 2, 6, 10, 19}) EXPECT_EQ(sheet.style(r, 8).fontColour, qRgb(255, 255, 255)) << r;
    // One message per run, and its text is compared only up to the minutes, since the seconds
    // vary.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Time taken to Finish Job - 00:00:")));
    EXPECT_EQ(finalTopRow, 1);
    EXPECT_EQ(finalCell, QPoint(4, 4));
}

// The height of a block follows the number of ticked measures but never falls below two rows,
// because an agent needs one row for code and name and one for character and location. With a
// single measure the label and the figures stand on the second row.
TEST_F(NewStopped, BlocksForFiveOneAndNoMeasures)
{
    struct Case {
        std::initializer_list<Measure> measures;
        int lastRow;
        QStringList firstAgent;  // rows 6 on, columns 1, 2, 3, 4, 8, 9
        QStringList firstSub;    // the first sub-total block, columns 3, 8, 9
        QList<int> blue;         // rows of that block in blue
    };
    // The sums for lastRow follow the sheet downwards: the unit heading on row 4, a group heading,
    // two agents, their sub total, the same again for the second group, the grand total and the
    // blank row. Five measures give 42, one or none gives 21.
    const Case cases[] = {
        {{Measure::Bill, Measure::Cheque, Measure::DisChq, Measure::Security, Measure::AvgSale},
         4 + 1 + 5 * 2 + 5 + 1 + 5 * 2 + 5 + 5 + 1,
         {"1|A101|Agent T1|T1|A101|Bill", "|G|Loc T1|T1|A101|Cheque", "|||T1|A101|Dis.Chq", "|||T1|A101|Security",
          "|||T1|A101|Avg.Sale"},
         {"Sub|St|Bill", "Total|St|Cheque", "|St|Dis.Chq", "|St|Security", "|St|Avg.Sale"},
         {0, 1, 2, 3, 4}},
        {{Measure::ClosingBal}, 4 + 1 + 4 + 2 + 1 + 4 + 2 + 2 + 1,
         {"1|A101|Agent T1|T1|A101|", "|G|Loc T1|T1|A101|Closing Bal."},
         {"Sub||", "Total|St|Closing Bal."},
         {1}},
        {{}, 4 + 1 + 4 + 2 + 1 + 4 + 2 + 2 + 1, {"1|A101|Agent T1|T1|A101|", "|G|Loc T1|T1|A101|"},
         {"Sub||", "Total||"},
         {}},
    };
    for (const Case& c : cases) {
        const NewStoppedParams p = paramsFor(QDate(2007, 12, 15), QDate(2008, 6, 10), c.measures);
        run(p);
        // The height of one block, which is the same for agents, sub totals and the grand total: 5
        // for five measures, 2 for one or none.
        const int n = int(c.firstAgent.size());
        EXPECT_EQ(sheet.lastRow(), c.lastRow) << n;
        QStringList agentRows, subRows;
        for (int r = 6; r < 6 + n; ++r)
            agentRows << QStringList{sheet.text(r, 1), sheet.text(r, 2), sheet.text(r, 3), sheet.text(r, 4),
                                     sheet.text(r, 8), sheet.text(r, 9)}
                             .join(QLatin1Char('|'));
        EXPECT_EQ(agentRows, c.firstAgent);
        // The first agent starts on row 6 and the first group has two, so with five measures the
        // sub total starts on row 16.
        const int sub = 6 + 2 * n;
        for (int r = sub; r < sub + n; ++r)
            subRows << QStringList{sheet.text(r, 3), sheet.text(r, 8), sheet.text(r, 9)}.join(QLatin1Char('|'));
        EXPECT_EQ(subRows, c.firstSub);
        // Blue belongs to rows that carry a measure. With one measure only the second row is blue,
        // and without measures none is, even though "Sub" and "Total" are still written.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(sheet.style(sub + i, 2).fontColour == qRgb(0, 0, 255), c.blue.contains(i)) << n << " row " << i;
        // The grand total ends just above the blank row, so its first row is lastRow - n: 42 - 5 =
        // 37.
        EXPECT_EQ(sheet.text(c.lastRow - n, 1), QStringLiteral("4"));
        EXPECT_EQ(sheet.text(c.lastRow - n, 3), QStringLiteral("Grand"));
    }
}

// Follows single database rows to the agents' cells and on to the totals. An agent's cell without
// data stays blank, while a total without data shows 0.
TEST_F(NewStopped, MonthlyFiguresAndTotals)
{
    // T1: outstanding of December (the range starts on the 15th, the month counts
    // whole), a January row replaced by the month's later row, April without issue
    // days, June after the end date, July outside; the same code in another unit.
    outstanding("A101", "2007-11-01", "2007-11-30", "9999", "9999", "9999", "9999");
    // The bill 1234.50 is shown as 1234 and the one of January, 1235.50, as 1236: halves go to the
    // even number. The average sale is copies by issue days, 775 / 31 = 25.
    outstanding("A101", "2007-12-01", "2007-12-31", "1234.50", "-40", "500", "775");
    // Replaced, not added: January's bill is 1236, with nothing of this 999 in it.
    outstanding("A101", "2008-01-01", "2008-01-15", "999", "1", "1", "1");
    outstanding("A101", "2008-01-16", "2008-01-31", "1235.50", "300", "500.50", "750");
    // April has no issue days, so its 600 copies give a blank average instead of a division by
    // zero. The bill of 400 is shown all the same, and the security of 0 appears as 0 because the
    // row does supply it.
    outstanding("A101", "2008-04-01", "2008-04-30", "400", "10", "0", "600");
    // The security is NULL and its cell stays blank. The average uses the whole month, 900 / 30 =
    // 30, although the range ends on the 10th.
    outstanding("A101", "2008-06-01", "2008-06-30", "800", "800", QVariant(), "900");
    outstanding("A101", "2008-07-01", "2008-07-31", "5", "5", "5", "5");
    outstanding("A101", "2008-01-01", "2008-01-31", "777", "777", "777", "777", "KTM");
    // 745 copies over January's 30 issue days are 24.8, shown as 25. With T1's 25 the sub total
    // comes to 50.
    outstanding("A102", "2008-01-01", "2008-01-31", "100.50", "40", "0", "745");
    outstanding("A201", "2008-01-01", "2008-01-31", "200", "50", "0", "0");
    receipt("T1", "2007-12-14", 0, "50");            // before the start date
    receipt("T1", "2007-12-20", 0, "100.50");
    // Each receipt is rounded before it is added. Twice 100.50 gives 100 + 100 = 200, whereas
    // rounding the sum would show 201.
    receipt("T1", "2007-12-21", 0, "100.50");
    receipt("T1", "2008-01-05", 2, "70.25");         // a draft: cash
    receipt("T1", "2008-01-06", 1, "300");
    receipt("T1", "2008-01-07", 0, "1000", 1);       // security deposit
    receipt("T1", "2008-01-08", 0, "1000", 0, 1);    // cancelled
    receipt("T1", "2008-01-09", 0, "55", 0, 0, "VSP");
    receipt("T1", "2008-01-10", 0, "66", 0, 0, "DLY", "KTM");
    // The two ends of the range differ for receipts: they are cut off at the start date itself,
    // but run on to the end of the last month.
    receipt("T1", "2008-06-25", 0, "10");            // after the end date, in its month
    receipt("T3", "2008-03-03", 1, "250");
    // 500.50 goes to the even 500. The entry lies in February, so it is also the only figure of
    // that month in T1's rows.
    journal("T1", "2008-02-03", "JE00011", "500.50");
    journal("T1", "2008-02-05", "JE00012", "77");
    journal("T1", "2008-02-06", "JE00011", "33", 1);

    const NewStoppedParams p =
        paramsFor(QDate(2007, 12, 15), QDate(2008, 6, 10),
                  {Measure::Bill, Measure::Cash, Measure::Cheque, Measure::TotalColl, Measure::DisChq,
                   Measure::ClosingBal, Measure::Security, Measure::AvgSale});
    struct Cells {
        const char* who;
        const char* label;
        QStringList months;  // Dec-2007 to Jun-2008
    };
    // The closing balance of December shows both rules together: -40 stands in T1's own row, but
    // its sub total is 0. In January 300 and 40 give 340, and T3's 50 makes the grand total 390.
    const Cells expected[] = {
        {"T1", "Bill", {"1234", "1236", "", "", "400", "", "800"}},
        {"T1", "Cash", {"200", "70", "", "", "", "", "10"}},
        {"T1", "Cheque", {"", "300", "", "", "", "", ""}},
        {"T1", "Total Coll.", {"200", "370", "", "", "", "", "10"}},
        {"T1", "Dis.Chq", {"", "", "500", "", "", "", ""}},
        {"T1", "Closing Bal.", {"-40", "300", "", "", "10", "", "800"}},
        {"T1", "Security", {"500", "500", "", "", "0", "", ""}},
        {"T1", "Avg.Sale", {"25", "25", "", "", "", "", "30"}},
        {"T2", "Bill", {"", "100", "", "", "", "", ""}},
        {"T2", "Avg.Sale", {"", "25", "", "", "", "", ""}},
        {"T3", "Cheque", {"", "", "", "250", "", "", ""}},
        {"T4", "Bill", {"", "", "", "", "", "", ""}},
        {"St1", "Bill", {"1234", "1336", "0", "0", "400", "0", "800"}},
        {"St1", "Closing Bal.", {"0", "340", "0", "0", "10", "0", "800"}},
        {"St1", "Avg.Sale", {"25", "50", "0", "0", "0", "0", "30"}},
        {"St1", "Dis.Chq", {"0", "0", "500", "0", "0", "0", "0"}},
        {"St2", "Bill", {"0", "200", "0", "0", "0", "0", "0"}},
        {"St2", "Total Coll.", {"0", "0", "0", "250", "0", "0", "0"}},
        {"Gt", "Bill", {"1234", "1536", "0", "0", "400", "0", "800"}},
        {"Gt", "Closing Bal.", {"0", "390", "0", "0", "10", "0", "800"}},
        {"Gt", "Total Coll.", {"200", "370", "0", "250", "0", "0", "10"}},
    };
    // Runs the report and compares every expected row. It is called twice with the same table, so
    // figures must not depend on how the queries select their agents.
    auto check = [&](const char* listed) {
        run(p);
        for (const Cells& e : expected) {
            const int r = rowOf(QString::fromLatin1(e.who), QString::fromLatin1(e.label));
            // Leaves the lambda only, so the test goes on after a missing row; it keeps the loop
            // below from reading row 0.
            ASSERT_GT(r, 0) << listed << ": " << e.who << " " << e.label;
            QStringList months;
            for (int c = 10; c <= 16; ++c) months << sheet.text(r, c);
            EXPECT_EQ(months, e.months) << listed << ": " << e.who << " " << e.label;
        }
    };
    check("a few agents");
    // The same figures when the agents are too many to name in the queries: 600 more
    // of the first promoter, without figures.
    testenv::insertAgents(db(), QStringLiteral("TVM"), QStringLiteral("N"), 600, QStringLiteral("DLY"),
                          QStringLiteral("CMB00004"), QStringLiteral("N"));
    // Puts the new agents into T1's group with a joining date inside the range, so that they
    // really are listed and the sub totals run over them. The pattern N% spares the fixture's own
    // agents, whose serials begin with T or K.
    db().exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = 'P1', agent_inspector_code = 'I1', "
                             "agent_doj = '2008-01-02' WHERE agent_serialno LIKE 'N%'"));
    check("many agents");
    // Eight measures make eight rows per agent, so the bound shows that the 600 extra agents were
    // written and not merely skipped.
    EXPECT_GT(sheet.lastRow(), 600 * 8);
    // The closing-balance rows shaded across, the others not.
    const int closing = rowOf(QStringLiteral("T1"), QStringLiteral("Closing Bal."));
    EXPECT_TRUE(sheet.style(closing, 9).filled);
    // Column 16 is the last month, so the shade reaches the end of the row, also over cells
    // without a figure.
    EXPECT_EQ(sheet.style(closing, 16).fill, qRgb(192, 192, 255));
    EXPECT_FALSE(sheet.style(closing, 8).filled);
    EXPECT_TRUE(sheet.style(rowOf(QStringLiteral("Gt"), QStringLiteral("Closing Bal.")), 12).filled);
    EXPECT_FALSE(sheet.style(rowOf(QStringLiteral("T1"), QStringLiteral("Bill")), 10).filled);
}

TEST_F(NewStopped, WithoutATypeTheFirstAgentsFirstMeasureHasItsFigures)
{
    // Without a type no group heading stands above the first agent: its block starts
    // right under the unit heading, on row 5, and its first measure takes its figures,
    // its shade and its place in the totals as every other row does.
    outstanding("A101", "2008-01-01", "2008-01-31", "1235.50", "300", "500", "750");
    outstanding("A102", "2008-01-01", "2008-01-31", "100", "-40", "250", "0");
    NewStoppedParams p = paramsFor(QDate(2007, 12, 15), QDate(2008, 6, 10), {Measure::ClosingBal, Measure::Security});
    // Clears the default type that paramsFor() leaves in place. The unit heading and the total
    // blocks remain; only the group heading goes, which moves the first agent from row 6 to row 5.
    p.type = QString();
    run(p);
    EXPECT_EQ(rowTexts(sheet, 4, 6, 9), (QStringList{"Unit : TVM||||||||",
                                                    "1|A101|Agent T1|T1|Anil|Babu|TVM|A101|Closing Bal.",
                                                    "|G|Loc T1|T1|Anil|Babu|TVM|A101|Security"}));
    // December 2007 is the first month, in column 10, so January is column 11.
    const int jan = 11;
    EXPECT_EQ(sheet.text(5, jan), QStringLiteral("300"));
    EXPECT_TRUE(sheet.style(5, 9).filled);
    EXPECT_EQ(sheet.text(6, jan), QStringLiteral("500"));
    for (const char* total : {"St1", "Gt"}) {
        EXPECT_EQ(sheet.text(rowOf(QString::fromLatin1(total), QStringLiteral("Closing Bal.")), jan),
                  QStringLiteral("300")) << total;  // T2's -40 adds nothing
        // 500 of T1 and 250 of T2. A total of 250 would mean that the first agent's figures had
        // been missed.
        EXPECT_EQ(sheet.text(rowOf(QString::fromLatin1(total), QStringLiteral("Security")), jan),
                  QStringLiteral("750")) << total;
    }
}

// Walks through the selection rules by listing who appears, under which headings and with which
// count. Two kinds of empty result are kept apart: nobody found writes no total blocks, while
// agents found but all left out by their code still give totals with a count of 0.
TEST_F(NewStopped, WhoIsListed)
{
    struct Case {
        const char* what;
        QString agentCode, subType, type = QStringLiteral("Promoter");
        bool stopped = false;
        QDate from = QDate(2007, 12, 15);
        QStringList listed;    // agent codes
        QStringList headings;  // unit and group headings
        QString count;         // the grand total's agent count; "" no total blocks
    };
    // A typed code overrides period, use flag, started or stopped, and the chosen name: A501 is
    // listed under Anil although Ravi is chosen and the range runs from 2009 back to 2008. It does
    // not override the unit, nor the rule that AK01 is no regular code.
    const Case cases[] = {
        {"the range", {}, {}, QStringLiteral("Promoter"), false, QDate(2007, 12, 15),
         {"A101", "A102", "A201", "A202"}, {"Unit : TVM", "Babu - Anil", "Babu - Ravi"}, "4"},
        {"stopped", {}, {}, QStringLiteral("Promoter"), true, QDate(2007, 12, 15), {"A301"},
         {"Unit : TVM", "Babu - Ravi"}, "1"},
        {"by inspector", {}, {}, QStringLiteral("Inspector"), false, QDate(2007, 12, 15),
         {"A101", "A102", "A201", "A202"}, {"Unit : TVM", "Babu"}, "4"},
        {"one promoter", {}, QStringLiteral("Ravi"), QStringLiteral("Promoter"), false, QDate(2007, 12, 15),
         {"A201", "A202"}, {"Unit : TVM", "Babu - Ravi"}, "2"},
        {"a typed code whatever its period and use flag", QStringLiteral("A501"), QStringLiteral("Ravi"),
         QStringLiteral("Promoter"), true, QDate(2009, 1, 1), {"A501"}, {"Unit : TVM", "Babu - Anil"}, "1"},
        {"a typed code of another unit", QStringLiteral("A601"), {}, QStringLiteral("Promoter"), false,
         QDate(2007, 12, 15), {}, {}, ""},
        {"every agent left out by its code", QStringLiteral("AK01"), {}, QStringLiteral("Promoter"), false,
         QDate(2007, 12, 15), {}, {}, "0"},
        {"nobody in the range", {}, {}, QStringLiteral("Promoter"), false, QDate(2008, 6, 11), {}, {}, ""},
    };
    for (const Case& c : cases) {
        NewStoppedParams p = paramsFor(c.from, QDate(2008, 6, 10), {Measure::Bill});
        p.agentCode = c.agentCode;
        p.subType = c.subType;
        p.type = c.type;
        p.stopped = c.stopped;
        run(p);
        const Listing l = listing();
        // The typed-code case starts after its end date and so has no month column; there the last
        // column would be the label. With one measure ticked the figures stand on the second row
        // of the block, hence grandRow + 1.
        if (l.grandRow && sheet.lastCol() >= 10) {
            EXPECT_EQ(sheet.text(l.grandRow + 1, sheet.lastCol()), QStringLiteral("0")) << c.what;
        }
        EXPECT_EQ(l.listed, c.listed) << c.what;
        EXPECT_EQ(l.headings, c.headings) << c.what;
        EXPECT_EQ(l.count, c.count) << c.what;
        if (c.count.isEmpty()) {
            // Row 4 is the last row of a sheet that holds its headings only, as setup() leaves it.
            EXPECT_EQ(sheet.lastRow(), 4) << c.what;
        }
        if (c.count == QLatin1String("0")) {
            // No agent was written, so no unit or group heading either, and the sub total comes
            // straight on the first body row.
            EXPECT_EQ(sheet.text(4, 3), QStringLiteral("Sub")) << c.what;
        }
    }
    // No unit chosen (a user without units): nobody, also for a typed code.
    for (const QString& code : {QString(), QStringLiteral("A101")}) {
        NewStoppedParams p = paramsFor(QDate(2007, 12, 15), QDate(2008, 6, 10), {Measure::Bill});
        p.unitCode.clear();
        p.agentCode = code;
        run(p);
        EXPECT_EQ(sheet.lastRow(), 4) << code.toStdString();
        EXPECT_EQ(sheet.text(4, 1), QString());
    }
}

TEST_F(NewStopped, AnInspectorCodeNamesTheInspectorOfTheAgentsOwnUnit)
{
    // Kottayam numbers its inspectors from I1 too: each agent of TVM is listed once,
    // under TVM's inspector, and its bill counts once in the grand total.
    db().exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                             "VALUES ('KTM', 'I1', 'Kumar', 'DLY')"));
    outstanding("A101", "2008-01-01", "2008-01-31", "100", "100", "0", "0");
    struct Case {
        const char* type;
        const char* name;
        QStringList listed, headings;
        QString count, grandBill;  // the agents listed; the grand total's bill of January
    };
    // Used by the cases where the choice of inspector must leave the list as it is without
    // Kottayam's entry.
    const QStringList all{"A101", "A102", "A201", "A202"};
    // Inspector Kumar belongs to KTM only, so choosing him for TVM gives an empty sheet. A match
    // by code alone would bring in TVM's agents, as they carry I1 as well, and could list each of
    // them twice.
    const Case cases[] = {
        {"Promoter", "", all, {"Unit : TVM", "Babu - Anil", "Babu - Ravi"}, "4", "100"},
        {"Promoter", "Anil", {"A101", "A102"}, {"Unit : TVM", "Babu - Anil"}, "2", "100"},
        {"Inspector", "", all, {"Unit : TVM", "Babu"}, "4", "100"},
        {"Inspector", "Babu", all, {"Unit : TVM", "Babu"}, "4", "100"},
        {"Inspector", "Kumar", {}, {}, "", ""},
    };
    for (const Case& c : cases) {
        NewStoppedParams p = paramsFor(QDate(2007, 12, 15), QDate(2008, 6, 10), {Measure::Bill});
        p.type = QString::fromLatin1(c.type);
        p.subType = QString::fromLatin1(c.name);
        run(p);
        const Listing l = listing();
        EXPECT_EQ(l.listed, c.listed) << c.type << " " << c.name;
        EXPECT_EQ(l.headings, c.headings) << c.type << " " << c.name;
        EXPECT_EQ(l.count, c.count) << c.type << " " << c.name;
        const int grand = rowOf(QStringLiteral("Gt"), QStringLiteral("Bill"));
        // When nobody is listed there is no grand total and rowOf() gives 0, so the cell is not
        // read and the bill is taken as empty.
        EXPECT_EQ(grand ? sheet.text(grand, 11) : QString(), c.grandBill) << c.type << " " << c.name;
    }
}

TEST_F(NewStopped, FiguresFindTheirAgentAsTheServerMatchesCodes)
{
    // The outstanding row under the agent's code, the receipt and the dishonoured
    // cheque under its serial number, each spelled another way; a January receipt
    // under the serial as stored comes on top.
    for (const testenv::Spelling& spelling : testenv::kSpellings) {
        // Kept in named variables because constData() points into them and must stay valid during
        // the calls below.
        const QByteArray code = spelling.of(QStringLiteral("A101")).toLatin1();
        const QByteArray serial = spelling.of(QStringLiteral("T1")).toLatin1();
        outstanding(code.constData(), "2008-01-01", "2008-01-31", "1235.50", "300", "500.50", "750");
        receipt(serial.constData(), "2008-01-05", 0, "70.25");
        // January's cash must come to 70 + 30 = 100. Matching only the other spelling would show
        // 70, and only the stored one 30, so both must land on the same agent.
        receipt("T1", "2008-01-06", 0, "30");
        journal(serial.constData(), "2008-02-03", "JE00011", "500.50");
        run(paramsFor(QDate(2007, 12, 15), QDate(2008, 6, 10),
                      {Measure::Bill, Measure::Cash, Measure::DisChq, Measure::ClosingBal}));
        struct Cells {
            const char* label;
            QStringList months;  // Dec-2007 to Jun-2008
        };
        const Cells expected[] = {
            {"Bill", {"", "1236", "", "", "", "", ""}},
            {"Closing Bal.", {"", "300", "", "", "", "", ""}},
            {"Cash", {"", "100", "", "", "", "", ""}},
            {"Dis.Chq", {"", "", "500", "", "", "", ""}},
        };
        for (const Cells& e : expected) {
            const int r = rowOf(QStringLiteral("T1"), QString::fromLatin1(e.label));
            ASSERT_GT(r, 0) << e.label;
            QStringList months;
            for (int c = 10; c <= 16; ++c) months << sheet.text(r, c);
            EXPECT_EQ(months, e.months) << spelling.what << ": " << e.label;
        }
        // The rows of one spelling have to go before the next, or the receipts would add up and
        // cash would show 200 in the second round. The agents stay.
        for (const char* table : {"circ_dlyoutstanding", "circ_journalentry", "circ_receipt"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

// Takes the screen through its whole use: opened from the menu with its defaults, changed,
// displayed by keyboard, saved, cleared by clicks and by a tick, and closed. The unit and the
// user's access to it must be in the database and the context set before it opens, since its unit
// list is already filled then.
TEST_F(NewStopped, TheScreenFromTheMisMenu)
{
    // T6 is the only stopped agent in the range, so this bill of February is the one figure to
    // look for.
    outstanding("A301", "2008-02-01", "2008-02-29", "640", "-25", "100", "290");
    db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES ('TVM', 'TVM unit', 1)"));
    db().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES ('7', 'TVM')"));
    testenv::useSecondServer();
    auto& ctx = mdlSotrava::ctx();
    ctx.CurrentUserId = QStringLiteral("7");
    ctx.CurrentProductCode = QStringLiteral("DLY");
    auto* m = new mdlSotrava::frmMain;
    m->show();
    auto* found = testenv::openFromMenu<mis::frmNewStoppedAgents>(*m, QStringLiteral("mnuStoppedAgents"));
    ASSERT_TRUE(found);
    mis::frmNewStoppedAgents& s = *found;
    plat::setMainWindow(&testenv::mainWindow());
    EXPECT_EQ(s.windowTitle(), QStringLiteral("New Vs Stopped Agents Report"));
    EXPECT_TRUE(s.optStart->isChecked());
    EXPECT_EQ(s.dtpEnd->date(), QDate::currentDate());
    EXPECT_EQ(s.dtpStart->date(), mis::NewStoppedDefaultStart(QDate::currentDate()));
    EXPECT_EQ(s.cmbUnit->currentText(), QStringLiteral("TVM"));
    EXPECT_EQ(s.cmbType->currentText(), QStringLiteral("Promoter"));
    EXPECT_EQ(s.cmbSubType->count(), 2);
    EXPECT_FALSE(s.chkMshort->isEnabled());
    EXPECT_FALSE(s.chkAvgScheme->isEnabled());
    EXPECT_FALSE(s.chkCash->isChecked());
    EXPECT_TRUE(s.chkBill->isChecked());
    // The headings are already on the sheet when the screen opens, before Display has been
    // pressed.
    EXPECT_TRUE(s.cell(1, 1).startsWith(QStringLiteral("Agencies Started from ")));

    s.dtpStart->setDate(QDate(2007, 12, 1));
    s.dtpEnd->setDate(QDate(2008, 6, 15));
    // The title follows the option at once, without a new display, and the months follow the
    // dates: December to June ends in column 16.
    s.optStop->setChecked(true);
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("Agencies Stopped from 01-Dec-2007 to 15-Jun-2008"));
    EXPECT_EQ(s.cell(2, 16), QStringLiteral("Jun-2008"));
    // Empties the recorded messages so that the count after Display covers that run alone.
    testenv::prompter().clear();
    // Display pressed with Enter on the focused button: the focus goes to the grid, the
    // rows come.
    testenv::pressKey(m, s.cmdDisplay, Qt::Key_Return);
    EXPECT_TRUE(s.FBook->tableView()->hasFocus()) << "Display puts the focus on the grid";
    ASSERT_EQ(testenv::prompter().texts().size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Time taken to Finish Job - 00:00:")));
    // Row 4 is the unit heading and row 5 the group heading, so the first agent is on row 6. Its
    // label "Bill" stands on that same row, so more than one measure is ticked at the start;
    // column 12 is February.
    EXPECT_EQ(s.cell(6, 2), QStringLiteral("A301"));
    EXPECT_EQ(s.cell(6, 9), QStringLiteral("Bill"));
    EXPECT_EQ(s.cell(6, 12), QStringLiteral("640"));
    EXPECT_TRUE(s.cmbUnit->isEnabled()) << "the lists are free again";
    testenv::expectExcelSaves(s, QStringLiteral("new-stopped.xlsx"), QStringLiteral("Agent T6"));

    // A click on the end date, on its text or its button, clears the rows as a change
    // does; a click on the start date changes nothing until its date does.
    monitortest::clickPicker(s.dtpStart, monitortest::PickerPart::Text);
    EXPECT_EQ(s.cell(6, 2), QStringLiteral("A301"));
    monitortest::expectClickClears(s, s.dtpEnd, {6, 2}, QStringLiteral("A301"), {2, 16});
    // The click has just cleared the sheet. The rows are displayed again, as otherwise the check
    // after the tick would pass on cells that were empty anyway.
    s.CmShow_Click();

    // Ticking a measure clears the rows and keeps the months.
    s.chkCash->setChecked(true);
    // Rows shown for other measures would no longer fit the choice, so they go until the next
    // display, while the headings depend only on the dates and stay.
    EXPECT_EQ(s.cell(6, 2), QString());
    EXPECT_EQ(s.cell(2, 16), QStringLiteral("Jun-2008"));

    // The order matters: the main form goes first, then the deletions still posted are carried
    // out, and only then is the second server dropped, so that no window of the screen outlives
    // its connection.
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testenv::forgetSecondServer();
}

} // namespace
