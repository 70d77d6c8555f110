// The individual bill without a window: the daily bill of one agent and the Vesper bill
// of one agent, each as one table of cases on a small fixture, and the bill print at
// its break from 30 lines.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bills/bill_grid.h"
#include "bills/individual_bill.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills/bills_fixture.h"

namespace {

using Rows = std::vector<std::vector<QString>>;
using billtest::dailyBill;

// Builds the description cell of a sale row: the label padded to 25 characters, " - ", then the
// rate padded to 10. "Daily" with "2.500" gives 38 characters, trailing spaces included, and the
// comparisons depend on those spaces. Neither padding cuts, so a longer label would widen the text
// instead of losing its end.
QString sale(const char* label, const char* rate)
{
    return QString::fromLatin1(label).leftJustified(25) + " - " + QString::fromLatin1(rate).leftJustified(10);
}

// Runs the report against a test database and keeps what it leaves behind: the sheet, the messages
// and the refusals. GoogleTest builds a new fixture object for each TEST_F, so the report, the
// sheet and the report's print file count start afresh in each test, but are shared by all runs
// inside one test.
class IndividualBill : public testenv::DbTest {
public:
    // The base set-up comes first because masters() needs the database that db() hands out. Agents
    // and bills are added by the tests themselves.
    void SetUp() override
    {
        DbTest::SetUp();
        billtest::masters(db());
    }
    // Runs the report once and returns its row counter. Rows start at 5, so a bill of 12 rows
    // returns 16, and 4 means that no row was written.
    int run(const bills::LedgerParams& p)
    {
        // A new progress object for each run, so messages and refusals hold the last run's output
        // and never add up over several runs.
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        refusals = progress.refusals;
        return last;
    }
    // Public and static because check(), which stands outside the fixture, builds its parameters
    // with it. The scope comes from the product alone; a test that needs another scheme or user
    // type changes the returned copy before running.
    static bills::LedgerParams params(const QString& product, const QString& code, QDate from, QDate to)
    {
        bills::LedgerParams p;
        p.scope = billtest::scope(product);
        p.agentCode = code;
        p.from = from;
        p.to = to;
        return p;
    }

    // Kept for the whole test, since it numbers its print files: the first print of a test writes
    // bll1.prn, the second bll2.prn.
    bills::IndividualBillReport report;
    // Reused by each run of a test without being cleared here, so a run that writes nothing also
    // shows whether the report removes the bill before it.
    plat::SheetModel sheet;
    QStringList messages;
    std::vector<common::ReportRefusal> refusals;
};

// One run and what it must leave. Each row lists seven cells, the last being the row kind; an
// empty rows list means that no bill is expected. `last` must agree with rows: 4 plus their
// number.
struct Case {
    const char* what;
    QString code;
    QDate from, to;
    int last;
    QStringList messages;
    Rows rows;  // from row 5
};

/// Each case run and compared: its row counter, messages and rows from row 5.
void check(const QString& product, const std::vector<Case>& cases, const std::function<int(const bills::LedgerParams&)>& run,
           const plat::SheetModel& sheet, const QStringList& messages)
{
    // sheet and messages are references to the fixture's members, which run() refills. The run
    // therefore has to come before the comparisons, or they would read the previous case's
    // results.
    for (const Case& c : cases) {
        // Adds the case's name to the failures below, which otherwise would all point at the same
        // few lines of this loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(IndividualBill::params(product, c.code, c.from, c.to)), c.last);
        EXPECT_EQ(messages, c.messages);
        // With no rows expected, an empty kind cell in row 5 is enough to show that the previous
        // bill is gone, because every expected bill has a kind there.
        if (!c.rows.empty()) billtest::expectRows(sheet, 5, c.rows);
        else EXPECT_EQ(sheet.text(5, 7), QString());
    }
}

// Covers the daily bill: which lines become rows, how the running balance and totals add up, how
// the security account is made up, and which input is refused. Six agents share the table, one for
// each situation, so that no case changes another's figures.
TEST_F(IndividualBill, DailyBillOfOneAgent)
{
    using billtest::agent;
    using billtest::line;
    // Each entry is the agent code, the serial number and the name. B006 gets no bill: it is the
    // known agent for whom the report has nothing to show, as opposed to Z999, which does not
    // exist.
    for (const char* a : {"B001|S51|Bala", "B002|S52|Chandran", "B003|S53|Devi", "B004|S54|Eapen", "B005|S55|Fathima",
                          "B006|S56|Gopi"}) {
        const QStringList f = QString::fromLatin1(a).split(u'|');
        // The byte arrays made by toLatin1() live until the end of this whole statement, so the
        // pointers stay valid while line() and agent() run. Moving constData() into a variable of
        // its own would leave it dangling.
        agent(db(), f[1].toLatin1().constData(), f[2].toLatin1().constData(), "Kottayam",
              {line(f[0].toLatin1().constData(), "DLY", "CMB00004")});
    }
    // The worked bill.
    dailyBill(db(), "IB1", "S51", "B001", "2026-01-31",
              {{"2026-01-01", "OPBAL", 0, "1000"},
               {"2026-01-31", "BILL", 1, "75", "0", 30, "DLY", "3", "0.5"},
               {"2026-01-31", "RCPT", 2, "0", "500", 0, "", "0", "0", "R1", "X1", "CHQ1"}});
    // A credit opening.
    dailyBill(db(), "IB2", "S52", "B002", "2026-01-31", {{"2026-01-01", "OPBAL", 0, "0", "-200"}});
    // Lines that add no row.
    dailyBill(db(), "IB3", "S53", "B003", "2026-01-31",
              {{"2026-01-01", "OPBAL", 0, "10"},
               {"2026-01-31", "BILL", 1, "0", "0", 0, "DLY", "3", "0.5"},
               {"2026-01-31", "INSEC", 4, "0", "1.5"},
               {"2026-01-31", "SC", 5, "0.75"},
               {"2026-01-31", "SRCPT", 6, "0", "5"},
               {"2026-01-31", "TFS", 7, "0", "0", 0, "", "0", "0", "JE00004", "", "T1"},
               {"2026-01-31", "JOUR", 8, "0", "0", 0, "", "0", "0", "JE00016", "", "B1"},
               {"2026-01-31", "SOPBAL", 5, "40"}});
    // Two months.
    dailyBill(db(), "IB4A", "S54", "B004", "2026-01-31",
              {{"2026-01-01", "OPBAL", 0, "100"},
               {"2026-01-31", "BILL", 1, "25", "0", 10, "SUN", "3", "0.5"},
               {"2026-01-31", "SOPBAL", 5, "20"}});
    // February opens with 125, which is January's 100 plus its sale of 25. Showing that opening as
    // well would count the amount twice, so the expected total stays at 125.00 debit and 50.00
    // credit, with 75.00 due. The security opening is February's 30, not January's 20.
    dailyBill(db(), "IB4B", "S54", "B004", "2026-02-28",
              {{"2026-02-01", "OPBAL", 0, "125"},
               {"2026-02-10", "RCPT", 2, "0", "50", 0, "", "0", "0", "R4"},
               {"2026-02-28", "SOPBAL", 5, "30"}});
    // A transfer to security and a security receipt.
    dailyBill(db(), "IB5", "S55", "B005", "2026-01-31",
              {{"2026-01-20", "TTS", 3, "100", "0", 0, "", "0", "0", "JE00005", "", "V5"},
               {"2026-01-21", "SRCPT", 6, "0", "50"}});

    const QDate jan1{2026, 1, 1}, jan31{2026, 1, 31};
    // The worked bill runs 1000 + 75 = 1075, then - 500 = 575. A negative balance due moves to the
    // credit column without its sign: 75 - 500 shows as 425.00. The blank row after the agent
    // appears only where an opening row follows. For B003 the contribution counts on both sides,
    // 10 + 0.75 = 10.75 and 40 + 0.75 + 5 + 1.5 = 47.25, while interest and the security receipt
    // stay out of the bill's total. For B005 the additions join the transfer of 100 and the
    // receipt of 50.
    const std::vector<Case> cases = {
        {"the worked bill", "B001", jan1, jan31, 16, {},
         {{"Bill No", "IB1", "", "", "", "", "ds"},
          {"Agent ", "B001 - Bala   Kottayam", "", "", "", "", "ag"},
          {"", "", "", "", "", "", "det"},
          {"01-Jan-26", "Opening Balance", "", "1000.00", "--", "1000.00", "det"},
          {"31-Jan-26", sale("Daily", "2.500"), "30", "75.00", "", "1075.00", "det"},
          {"31-Jan-26", "RCPT - [R1] - [ Chq/DD No : CHQ1]", "", "", "500.00", "575.00", "det"},
          {"Total", "", "", "1075.00", "500.00", "", "total"},
          {"", "Balance Due", "", "575.00", "", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "0.00", "", "", "ds"},
          {"", "Security Balance", "", "0.00", "", "", "bd"}}},
        {"a credit opening", "B002", jan1, jan31, 14, {},
         {{"Bill No", "IB2", "", "", "", "", "ds"},
          {"Agent ", "B002 - Chandran   Kottayam", "", "", "", "", "ag"},
          {"", "", "", "", "", "", "det"},
          {"01-Jan-26", "Opening Balance", "", "--", "200.00", "-200.00", "det"},
          {"Total", "", "", "0.00", "200.00", "", "total"},
          {"", "Balance Due", "", "", "200.00", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "0.00", "", "", "ds"},
          {"", "Security Balance", "", "0.00", "", "", "bd"}}},
        {"lines without rows: no copies, interest, contribution, security lines, zero credits", "B003", jan1, jan31,
         18, {},
         {{"Bill No", "IB3", "", "", "", "", "ds"},
          {"Agent ", "B003 - Devi   Kottayam", "", "", "", "", "ag"},
          {"", "", "", "", "", "", "det"},
          {"01-Jan-26", "Opening Balance", "", "10.00", "--", "10.00", "det"},
          {"", "Security Contribution", "", "0.75", "", "", "det"},
          {"Total", "", "", "10.75", "0.00", "", "total"},
          {"", "Balance Due", "", "10.75", "", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "40.00", "", "", "ds"},
          {"", "Contribution ", "", "0.75", "", "", "det"},
          {"", "Additions", "", "5.00", "", "", "det"},
          {"", "Interest on Security", "", "1.50", "", "", "det"},
          {"", "Security Balance", "", "47.25", "", "", "bd"}}},
        {"a mid-month start: no opening, the balance from 0", "B001", {2026, 1, 15}, jan31, 14, {},
         {{"Bill No", "IB1", "", "", "", "", "ds"},
          {"Agent ", "B001 - Bala   Kottayam", "", "", "", "", "ag"},
          {"31-Jan-26", sale("Daily", "2.500"), "30", "75.00", "", "75.00", "det"},
          {"31-Jan-26", "RCPT - [R1] - [ Chq/DD No : CHQ1]", "", "", "500.00", "-425.00", "det"},
          {"Total", "", "", "75.00", "500.00", "", "total"},
          {"", "Balance Due", "", "", "425.00", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "0.00", "", "", "ds"},
          {"", "Security Balance", "", "0.00", "", "", "bd"}}},
        {"two months: one bill number, February's opening not shown", "B004", jan1, {2026, 2, 28}, 16, {},
         {{"Bill No", "IB4A", "", "", "", "", "ds"},
          {"Agent ", "B004 - Eapen   Kottayam", "", "", "", "", "ag"},
          {"", "", "", "", "", "", "det"},
          {"01-Jan-26", "Opening Balance", "", "100.00", "--", "100.00", "det"},
          {"31-Jan-26", sale("Sunday", "2.500"), "10", "25.00", "", "125.00", "det"},
          {"10-Feb-26", "RCPT - [R4]", "", "", "50.00", "75.00", "det"},
          {"Total", "", "", "125.00", "50.00", "", "total"},
          {"", "Balance Due", "", "75.00", "", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "30.00", "", "", "ds"},
          {"", "Security Balance", "", "30.00", "", "", "bd"}}},
        {"a transfer to security and a security receipt", "B005", jan1, jan31, 14, {},
         {{"Bill No", "IB5", "", "", "", "", "ds"},
          {"Agent ", "B005 - Fathima   Kottayam", "", "", "", "", "ag"},
          {"20-Jan-26", "Transfer To Security - [V5]", "", "100.00", "", "100.00", "det"},
          {"Total", "", "", "100.00", "0.00", "", "total"},
          {"", "Balance Due", "", "100.00", "", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "0.00", "", "", "ds"},
          {"", "Additions", "", "150.00", "", "", "det"},
          {"", "Security Balance", "", "150.00", "", "", "bd"}}},
        {"an unknown code: nothing, no message", "Z999", jan1, jan31, 4, {}, {}},
        {"a known agent without lines", "B006", jan1, jan31, 4, {QStringLiteral("No Records Found.   ")}, {}},
    };
    // The order of the cases matters: the unknown code comes right after a filled bill, so its
    // empty row 5 proves that the sheet was cleared. The known agent without lines comes last,
    // which leaves the counter at 4 for the check below.
    check(QStringLiteral("DLY"), cases, [this](const bills::LedgerParams& p) { return run(p); }, sheet, messages);
    // After the last case: the grid's last row three beyond the counter.
    EXPECT_EQ(sheet.lastRow(), 7);
    // A full bill again after the empty one: its counter is 16, so the grid must grow back to 19.
    run(params(QStringLiteral("DLY"), QStringLiteral("B001"), jan1, jan31));
    EXPECT_EQ(sheet.lastRow(), 19);
    // Row 11 is the seventh row of the worked bill, the total. The colour is read from column 2,
    // which has no text there, so the style reaches beyond the cell that holds the word.
    EXPECT_EQ(sheet.style(11, 2).fontColour, QColor(0, 128, 128).rgba()) << "Total in teal";

    // The refusals.
    struct Refusal {
        QString code;
        QDate from;
        QString text, field;
    };
    // One refusal for each input: no agent code at all, and a From of 1 February after a To of 31
    // January. The field says which input the refusal belongs to.
    for (const Refusal& r : {Refusal{QString(), jan1, QStringLiteral("Please Select the agent code.   "), QStringLiteral("code")},
                             Refusal{QStringLiteral("B001"), {2026, 2, 1}, QStringLiteral("Please check the dates.   "),
                                     QStringLiteral("from")}}) {
        EXPECT_EQ(run(params(QStringLiteral("DLY"), r.code, r.from, jan31)), 4);
        // Stops the test when the count is wrong, since the next lines index the first element and
        // must not do so on an empty list.
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].text, r.text);
        EXPECT_EQ(refusals[0].field, r.field);
    }
}

// Amounts stored to the half paisa: the running balance, the totals, the contribution
// and the security account add them as stored, and only the figures shown (cells and
// printed lines) are rounded.
TEST_F(IndividualBill, DailyBillCountsAmountsAsStored)
{
    using billtest::agent;
    using billtest::line;
    agent(db(), "S71", "Rema", "Kottayam", {line("R001", "DLY", "CMB00004")});
    agent(db(), "S72", "Sunil", "Pala", {line("R002", "DLY", "CMB00004")});
    agent(db(), "S73", "Tessy", "Pala", {line("R003", "DLY", "CMB00004")});
    // Both sales end in half a paisa. Shown alone they are 60.13 and 40.13, yet the balance after
    // them is 60.125 + 40.125 = 100.25, not 100.26. With the contribution the total is 102.375,
    // shown as 102.38, where adding the rounded figures would give 102.39. The rates are the last
    // two figures subtracted: 3 - 0.595 = 2.405 and 3 - 0.325 = 2.675.
    dailyBill(db(), "RB1", "S71", "R001", "2026-01-31",
              {{"2026-01-31", "BILL", 1, "60.125", "0", 25, "DLY", "3", "0.595"},
               {"2026-01-31", "BILL", 1, "40.125", "0", 15, "SUN", "3", "0.325"},
               {"2026-01-31", "SC", 5, "2.125"},
               {"2026-01-31", "SOPBAL", 5, "55.875"}});
    // The two contributions share one row: 1.125 + 1.125 = 2.25, where rounding first would give
    // 2.26. The balance due is 52.25 - 10.125 = 42.125, shown as 42.13, though the two totals as
    // printed differ by 42.12.
    dailyBill(db(), "RB2", "S72", "R002", "2026-01-31",
              {{"2026-01-01", "OPBAL", 0, "50"},
               {"2026-01-10", "RCPT", 2, "0", "10.125", 0, "", "0", "0", "R21"},
               {"2026-01-31", "SC", 5, "1.125"},
               {"2026-01-31", "SC", 5, "1.125"},
               {"2026-01-31", "SOPBAL", 5, "55.875"}});
    // Two transfers of 5.125 show as 5.13 each but reach 10.25 in the running balance, in the
    // total and in the security additions; rounded first they would come to 10.26.
    dailyBill(db(), "RB3", "S73", "R003", "2026-01-31",
              {{"2026-01-12", "TTS", 3, "5.125", "0", 0, "", "0", "0", "JE00005", "", "V1"},
               {"2026-01-13", "TTS", 3, "5.125", "0", 0, "", "0", "0", "JE00005", "", "V2"}});
    // /bin/true takes the place of the print command: it succeeds and does nothing, so the print
    // needs no printer and the file can be read back afterwards.
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));

    // Pads to the width and also cuts at it, so a column has the same width whatever its text and
    // the columns after it do not shift.
    auto pad = [](const QString& t, int w, bool right) {
        return right ? t.rightJustified(w, u' ', true) : t.leftJustified(w, u' ', true);
    };
    // The printed form of the total, balance due and security balance rows. The copies and running
    // balance columns are fixed blanks, because those rows carry neither in these cases.
    auto six = [&](const QString& a, const QString& b, const QString& d, const QString& e = {}) {
        return QStringLiteral("\\D") + pad(a, 11, false) + u' ' + pad(b, 23, false) + u' ' + pad({}, 10, true) + u' ' +
               pad(d, 10, true) + u' ' + pad(e, 10, true) + u' ' + pad({}, 10, true) + QStringLiteral("\\d");
    };
    // The printed form of a "det" row. Its description is 39 wide against 23 in the other form, so
    // the 38 characters made by sale() fit without being cut.
    auto detail = [&](const QString& a, const QString& b, const QString& c, const QString& d, const QString& e,
                      const QString& f) {
        return pad(a, 11, false) + QStringLiteral(" \\C") + pad(b, 39, false) + QStringLiteral("\\c ") + pad(c, 10, true) +
               u' ' + pad(d, 10, true) + u' ' + pad(e, 10, true) + u' ' + pad(f, 10, true);
    };
    // The grid is compared in full, the print by chosen lines: those whose figures would differ,
    // or could be rounded differently, on their way from the cells to the paper.
    struct Figures {
        const char* what;
        QString code;
        Rows rows;           // from row 5
        QStringList printed;  // lines the print holds
    };
    const std::vector<Figures> cases = {
        {"two sales and a contribution",
         "R001",
         {{"Bill No", "RB1", "", "", "", "", "ds"},
          {"Agent ", "R001 - Rema   Kottayam", "", "", "", "", "ag"},
          {"31-Jan-26", sale("Daily", "2.405"), "25", "60.13", "", "60.13", "det"},
          {"31-Jan-26", sale("Sunday", "2.675"), "15", "40.13", "", "100.25", "det"},
          {"", "Security Contribution", "", "2.13", "", "", "det"},
          {"Total", "", "", "102.38", "0.00", "", "total"},
          {"", "Balance Due", "", "102.38", "", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "55.88", "", "", "ds"},
          {"", "Contribution ", "", "2.13", "", "", "det"},
          {"", "Security Balance", "", "58.01", "", "", "bd"}},
         {detail("31-Jan-26", sale("Sunday", "2.675"), "15", "40.13", "", "100.25"),
          six("Total", "", "102.38", "0.00"), six("", "Balance Due", "102.38"), six("", "Security Balance", "58.01")}},
        {"a receipt and two contributions",
         "R002",
         {{"Bill No", "RB2", "", "", "", "", "ds"},
          {"Agent ", "R002 - Sunil   Pala", "", "", "", "", "ag"},
          {"", "", "", "", "", "", "det"},
          {"01-Jan-26", "Opening Balance", "", "50.00", "--", "50.00", "det"},
          {"10-Jan-26", "RCPT - [R21]", "", "", "10.13", "39.88", "det"},
          {"", "Security Contribution", "", "2.25", "", "", "det"},
          {"Total", "", "", "52.25", "10.13", "", "total"},
          {"", "Balance Due", "", "42.13", "", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "55.88", "", "", "ds"},
          {"", "Contribution ", "", "2.25", "", "", "det"},
          {"", "Security Balance", "", "58.13", "", "", "bd"}},
         {detail("10-Jan-26", "RCPT - [R21]", "", "", "10.13", "39.88"), detail({}, "Security Contribution", {}, "2.25", {}, {}),
          six("Total", "", "52.25", "10.13"), six("", "Balance Due", "42.13"), detail({}, "Contribution ", {}, "2.25", {}, {}),
          six("", "Security Balance", "58.13")}},
        {"two transfers to security",
         "R003",
         {{"Bill No", "RB3", "", "", "", "", "ds"},
          {"Agent ", "R003 - Tessy   Pala", "", "", "", "", "ag"},
          {"12-Jan-26", "Transfer To Security - [V1]", "", "5.13", "", "5.13", "det"},
          {"13-Jan-26", "Transfer To Security - [V2]", "", "5.13", "", "10.25", "det"},
          {"Total", "", "", "10.25", "0.00", "", "total"},
          {"", "Balance Due", "", "10.25", "", "", "bd"},
          {"", "", "", "", "", "", "det"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "0.00", "", "", "ds"},
          {"", "Additions", "", "10.25", "", "", "det"},
          {"", "Security Balance", "", "10.25", "", "", "bd"}},
         {detail({}, "Additions", {}, "10.25", {}, {}), six("", "Security Balance", "10.25")}},
    };
    // Follows the report's own file count. It goes up once for each print, so every pass must
    // print exactly once for the name to match the file just written.
    int printed = 0;
    for (const Figures& c : cases) {
        SCOPED_TRACE(c.what);
        run(params(QStringLiteral("DLY"), c.code, {2026, 1, 1}, {2026, 1, 31}));
        billtest::expectRows(sheet, 5, c.rows);
        // Prints the sheet as the run above left it, so the print has to follow the run and come
        // before the next case overwrites the grid.
        ASSERT_TRUE(report.print(sheet, {}).ok());
        QFile f(QDir(plat::appFolder()).filePath(QStringLiteral("bll%1.prn").arg(++printed)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // Compares whole lines, with padding and marks, but not their place on the page; the order
        // of lines is not checked here.
        for (const QString& l : c.printed) EXPECT_TRUE(lines.contains(l)) << l.toStdString();
    }
}

// The bill run writes an agent's lines under its sale scheme's code; a user working under
// another scheme of the daily finds the same bill by the agent's serial number, and no
// other agent's lines with it.
TEST_F(IndividualBill, DailyBillUnderAnotherSchemeOfTheAgent)
{
    using billtest::agent;
    using billtest::line;
    // Each agent has two codes for the same product, one for each scheme. The bills below are
    // stored under C001 and C002, while the run asks for C101, so the shared serial number S61 is
    // the link between them.
    agent(db(), "S61", "Hari", "Pala", {line("C001", "DLY", "CMB00004"), line("C101", "DLY", "CMB00006")});
    agent(db(), "S62", "Indu", "Pala", {line("C002", "DLY", "CMB00004"), line("C102", "DLY", "CMB00006")});
    dailyBill(db(), "IC1", "S61", "C001", "2026-01-31",
              {{"2026-01-01", "OPBAL", 0, "100"}, {"2026-01-31", "BILL", 1, "60", "0", 20, "DLY", "3", "0"}});
    // The opening of 999 is there to be noticed: if the search took lines of other agents, it
    // would show in the total of 160.00.
    dailyBill(db(), "IC2", "S62", "C002", "2026-01-31", {{"2026-01-01", "OPBAL", 0, "999"}});
    // Another unit's bill of the same serial number stays out.
    dailyBill(db(), "IC9", "S61", "C001", "2026-01-31", {{"2026-01-01", "OPBAL", 0, "5"}}, QStringLiteral("PLA"));

    bills::LedgerParams p = params(QStringLiteral("DLY"), QStringLiteral("C101"), {2026, 1, 1}, {2026, 1, 31});
    // The scheme has to be changed together with the code, since C101 is the agent's code under
    // CMB00006 and the scope was made from the product alone.
    p.scope.schemeCode = QStringLiteral("CMB00006");
    // Eleven rows from row 5. The heading shows the code asked for, C101, while the bill number
    // and the amounts, 100 + 60 = 160, come from the lines stored under C001.
    EXPECT_EQ(run(p), 15);
    EXPECT_EQ(messages, QStringList());
    billtest::expectRows(sheet, 5,
                         {{"Bill No", "IC1", "", "", "", "", "ds"},
                          {"Agent ", "C101 - Hari   Pala", "", "", "", "", "ag"},
                          {"", "", "", "", "", "", "det"},
                          {"01-Jan-26", "Opening Balance", "", "100.00", "--", "100.00", "det"},
                          {"31-Jan-26", sale("Daily", "3.000"), "20", "60.00", "", "160.00", "det"},
                          {"Total", "", "", "160.00", "0.00", "", "total"},
                          {"", "Balance Due", "", "160.00", "", "", "bd"},
                          {"", "", "", "", "", "", "det"},
                          {"", "Security Deposit", "", "", "", "", "ds"},
                          {"", "Opening Balance", "", "0.00", "", "", "ds"},
                          {"", "Security Balance", "", "0.00", "", "", "bd"}});
}

// Covers the Vesper bill, whose layout differs from the daily one: the opening row is there even
// at 0.00, the balance column stays empty, years have four digits, and a successful run also
// leaves a message.
TEST_F(IndividualBill, VesperBillOfOneAgent)
{
    auto vsp = [](const char* code) { return billtest::line(code, "VSP", "CMB00001"); };
    // The two security amounts differ so that the expected figures tell them apart: 10 is the
    // security opening, and the 4 of agent_sec_deposit appears in no figure.
    billtest::agent(db(), "S61", "Xavier", "Kottayam",
                    {vsp("X001").set(QStringLiteral("agent_sec_op_bal"), 10).set(QStringLiteral("agent_sec_deposit"), 4)});
    // A negative opening goes to the credit column as 250.50. After a sale of 2.50 the balance is
    // -248.00, so the amount due stands in the credit column as well.
    billtest::agent(db(), "S62", "Yamuna", "Pala", {vsp("X002").set(QStringLiteral("agent_op_bal"), -250.5)});
    using billtest::vesperBill;
    // The first line has no copies and must add no row. The credits 2.50 + 7.50 + 365 equal the
    // one sale of 375, which makes the balance due exactly 0.00. The returns of 1 and 3 copies
    // give both wordings, "Copy" and "Copies".
    vesperBill(db(), "XB1", "S61", "X001", "2026-03-08",
               {{1, "2026-03-02", "BILL", 1, "0", "0", 0},
                {2, "2026-03-03", "BILL", 1, "375", "0", 150},
                {3, "2026-03-04", "RTN", 4, "0", "2.5", 1},
                {4, "2026-03-05", "RTN", 4, "0", "7.5", 3},
                {5, "2026-03-06", "RCPT", 2, "0", "365", 0, "VR1", "VX1", " "}});
    // Lies after the first week's end, so it stays out of the one-week cases and joins in the
    // two-week run further down.
    vesperBill(db(), "XB2", "S61", "X001", "2026-03-15", {{1, "2026-03-09", "BILL", 1, "25", "0", 10}});
    vesperBill(db(), "XB3", "S62", "X002", "2026-03-08", {{1, "2026-03-02", "BILL", 1, "2.5", "0", 1}});
    // A bill of another scheme of the same agent: not this bill's.
    vesperBill(db(), "XB9", "S61", "X001", "2026-03-08", {{1, "2026-03-04", "RCPT", 2, "0", "99", 0, "VR9"}});
    // Done after the insert, because the scheme of this one bill has to differ. Its receipt of 99
    // falls inside the week; if it were taken in, the credits would be 474.00 instead of 375.00.
    db().exec(QStringLiteral("UPDATE circ_bill SET bill_scheme_code = 'CMB00003' WHERE bill_no = 'XB9'"));

    const QString ok = QStringLiteral("Individual Ledger Generated Successfully.   ");
    const QDate m2{2026, 3, 2}, m8{2026, 3, 8};
    // 150 copies: 7.50 of contribution at the fixed 2.5 %; the security opening is the
    // agent's opening security of 10.00.
    const Rows week = {
        {"Bill No", "XB1", "", "", "", "", "ds"},
        {"Agent ", "X001 - Xavier   Kottayam", "", "", "", "", "ag"},
        {"", "Opening Balance", "", "0.00", "", "", "opbal"},
        {"03-Mar-2026", "Sale", "150", "375.00", "--", "", "det"},
        {"04-Mar-2026", "FORWARDING CHARGE-1 Copy", "", "--", "2.50", "", "det"},
        {"05-Mar-2026", "FORWARDING CHARGE-3 Copies", "", "--", "7.50", "", "det"},
        {"06-Mar-2026", "RECEIPT - [VR1]", "", "--", "365.00", "", "det"},
        {"Total", "", "150", "375.00", "375.00", "", "total"},
        {"", "Balance Due", "", "0.00", "", "", "bd"},
        {"", "Security Deposit", "", "", "", "", "ds"},
        {"", "Opening Balance", "", "10.00", "", "", "ds"},
        {"", "Contribution & Receipts", "", "7.50", "", "", "ds"},
        {"", "Security Balance", "", "17.50", "", "", "ds"},
    };
    // With From equal to To the day itself counts, and the charges and the receipt of later days
    // drop out, leaving 375.00 due. The contribution follows the copies: 150 give 7.50 and a
    // single one 0.05. An unknown code stays silent, while a known agent without lines gets a
    // message.
    const std::vector<Case> cases = {
        {"a week, its first line a sale of no copies", "X001", m2, m8, 17, {ok}, week},
        {"From equal to To", "X001", {2026, 3, 3}, {2026, 3, 3}, 14, {ok},
         {{"Bill No", "XB1", "", "", "", "", "ds"},
          {"Agent ", "X001 - Xavier   Kottayam", "", "", "", "", "ag"},
          {"", "Opening Balance", "", "0.00", "", "", "opbal"},
          {"03-Mar-2026", "Sale", "150", "375.00", "--", "", "det"},
          {"Total", "", "150", "375.00", "0.00", "", "total"},
          {"", "Balance Due", "", "375.00", "", "", "bd"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "10.00", "", "", "ds"},
          {"", "Contribution & Receipts", "", "7.50", "", "", "ds"},
          {"", "Security Balance", "", "17.50", "", "", "ds"}}},
        {"an opening of -250.50", "X002", m2, m8, 14, {ok},
         {{"Bill No", "XB3", "", "", "", "", "ds"},
          {"Agent ", "X002 - Yamuna   Pala", "", "", "", "", "ag"},
          {"", "Opening Balance", "", "", "250.50", "", "opbal"},
          {"02-Mar-2026", "Sale", "1", "2.50", "--", "", "det"},
          {"Total", "", "1", "2.50", "250.50", "", "total"},
          {"", "Balance Due", "", "", "248.00", "", "bd"},
          {"", "Security Deposit", "", "", "", "", "ds"},
          {"", "Opening Balance", "", "0.00", "", "", "ds"},
          {"", "Contribution & Receipts", "", "0.05", "", "", "ds"},
          {"", "Security Balance", "", "0.05", "", "", "ds"}}},
        {"no agent of the code", "Q1", m2, m8, 4, {}, {}},
        {"no line in the dates", "X001", {2026, 4, 1}, {2026, 4, 7}, 4, {QStringLiteral("No Records Found.   ")}, {}},
    };
    check(QStringLiteral("VSP"), cases, [this](const bills::LedgerParams& p) { return run(p); }, sheet, messages);

    // Two weeks: the first week's number, the lines of both, one total.
    EXPECT_EQ(run(params(QStringLiteral("VSP"), QStringLiteral("X001"), m2, {2026, 3, 15})), 18);
    // Across several bills the heading keeps the number of the first, XB1, although the lines of
    // XB2 are included.
    EXPECT_EQ(sheet.text(5, 2), QStringLiteral("XB1"));
    // The second week's sale follows the receipt in row 11 directly, with no new heading or
    // opening between the weeks. The total below it adds both: 150 + 10 copies and 375 + 25 in
    // debit.
    EXPECT_EQ(billtest::rowOf(sheet, 12), (std::vector<QString>{"09-Mar-2026", "Sale", "10", "25.00", "--", "", "det"}));
    EXPECT_EQ(billtest::rowOf(sheet, 13), (std::vector<QString>{"Total", "", "160", "400.00", "375.00", "", "total"}));
    // A user whose user type is set still sees the first receipt number.
    bills::LedgerParams seen = params(QStringLiteral("VSP"), QStringLiteral("X001"), m2, m8);
    // The same week as the first case with this one flag changed, so the receipt is again in row
    // 11. Its line also carries VX1, which must not take the place of VR1.
    seen.scope.userType = true;
    run(seen);
    EXPECT_EQ(sheet.text(11, 2), QStringLiteral("RECEIPT - [VR1]"));
    // From after To.
    EXPECT_EQ(run(params(QStringLiteral("VSP"), QStringLiteral("X001"), m8, m2)), 4);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].text, QStringLiteral("Please check the dates.   "));
    // The refusal's text arrives as a message too, and it is the only one: the success message
    // must not follow a refused run.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please check the dates.   ")});
}

} // namespace
