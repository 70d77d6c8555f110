// The arrear monitoring chart: its months and headings for a chosen date, each agent's
// monthly figures on a small fixture, and the sheet with its filters, groups, totals and
// summary written from a hand-filled agent table.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/frmmain.h"
#include "common/context.h"
#include "common/progress.h"
#include "mis/monitors/arrear_monitor.h"
#include "mis/monitors/arrear_monitor_screen.h"
#include "platform/services.h"
#include "platform/db.h"
#include "platform/sheet.h"
#include "tests/mis_monitors/picker_click.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/second_server.h"
#include "tests/support/spellings.h"
#include "tests/support/test_env.h"

using mis::AgentTable;
using mis::ArrearMonitorReport;
using mis::ArrearMonths;
using mis::ArrearParams;

namespace {

// Fields not set here keep their defaults. As the tests below use them, these give a promoterwise
// statement of the active agents with no amount or month filter. A test that needs another type,
// name, tick or filter changes its own copy.
ArrearParams paramsFor(const QDate& chosen, const QString& unit = QStringLiteral("TVM"))
{
    ArrearParams p;
    p.unitCode = unit;
    p.chosen = chosen;
    return p;
}

TEST(ArrearMonths, KeysHeadingsAndTitle)
{
    struct Case {
        QDate chosen;
        QStringList tableKeys;  // columns 8, 9, 14, 15, 17, 20, 25, 27, 28
        // The agent table names a short by the month of its bill, the sheet by the month after it,
        // whose receipts and debits still change it. Table column 9, "Dec-07.Arr", is thus shown
        // in sheet column 11 as "Jan-08.Short", and table column 14, "May-08.Arr", in sheet column
        // 23 as "Jun-08.Short".
        QStringList headings;   // sheet columns 10, 11, 15, 18, 22, 23, 24
        QDate prevMonthEnd, working;
        QString title;
    };
    // The working date is the first day of the sixth month before the chosen one: June 2008 gives
    // 1 December 2007 and January 2009 gives 1 July 2008. The dates also cover a window that
    // crosses the year, a leap February as the previous month, and a choice on the last and on the
    // first day of a month.
    const Case cases[] = {
        {QDate(2008, 6, 15),
         {"Nov-07.CB", "Dec-07.Arr", "May-08.Arr", "Jun-08.Cash", "May-08.Bill", "Dec-07.CB", "May-08.CB", "Jun-08.Pdc",
          "May-08.CB"},
         {"Nov-07.CB", "Jan-08.Short", "May-08.Short", "Jun-08.Cash", "May-08.Bill", "Jun-08.Short", "May-08.CB"},
         QDate(2008, 5, 31), QDate(2007, 12, 1),
         "Arrear Statement[Promoterwise] - Receipts from 01-Jun-2008 to 15-Jun-2008"},
        {QDate(2009, 1, 20),
         {"Jun-08.CB", "Jul-08.Arr", "Dec-08.Arr", "Jan-09.Cash", "Dec-08.Bill", "Jul-08.CB", "Dec-08.CB", "Jan-09.Pdc",
          "Dec-08.CB"},
         {"Jun-08.CB", "Aug-08.Short", "Dec-08.Short", "Jan-09.Cash", "Dec-08.Bill", "Jan-09.Short", "Dec-08.CB"},
         QDate(2008, 12, 31), QDate(2008, 7, 1),
         "Arrear Statement[Promoterwise] - Receipts from 01-Jan-2009 to 20-Jan-2009"},
        {QDate(2008, 3, 31),
         {"Aug-07.CB", "Sep-07.Arr", "Feb-08.Arr", "Mar-08.Cash", "Feb-08.Bill", "Sep-07.CB", "Feb-08.CB", "Mar-08.Pdc",
          "Feb-08.CB"},
         {"Aug-07.CB", "Oct-07.Short", "Feb-08.Short", "Mar-08.Cash", "Feb-08.Bill", "Mar-08.Short", "Feb-08.CB"},
         QDate(2008, 2, 29), QDate(2007, 9, 1),
         "Arrear Statement[Promoterwise] - Receipts from 01-Mar-2008 to 31-Mar-2008"},
        {QDate(2010, 7, 1),
         {"Dec-09.CB", "Jan-10.Arr", "Jun-10.Arr", "Jul-10.Cash", "Jun-10.Bill", "Jan-10.CB", "Jun-10.CB", "Jul-10.Pdc",
          "Jun-10.CB"},
         {"Dec-09.CB", "Feb-10.Short", "Jun-10.Short", "Jul-10.Cash", "Jun-10.Bill", "Jul-10.Short", "Jun-10.CB"},
         QDate(2010, 6, 30), QDate(2010, 1, 1),
         "Arrear Statement[Promoterwise] - Receipts from 01-Jul-2010 to 01-Jul-2010"},
    };
    for (const Case& c : cases) {
        const ArrearMonths m = ArrearMonths::of(c.chosen);
        AgentTable t;
        mis::LayArrearTable(t, m);
        // The headings read next go up to column 28, so a layout of another width ends the test
        // here.
        ASSERT_EQ(t.columnCount(), 28);
        QStringList keys;
        for (int col : {8, 9, 14, 15, 17, 20, 25, 27, 28}) keys << t.heading(col);
        EXPECT_EQ(keys, c.tableKeys) << c.chosen.toString().toStdString();
        EXPECT_EQ(t.heading(26), QStringLiteral("Char"));
        ArrearMonitorReport report;
        plat::SheetModel s;
        report.setup(s, paramsFor(c.chosen));
        QStringList headings;
        for (int col : {10, 11, 15, 18, 22, 23, 24}) headings << s.text(2, col);
        EXPECT_EQ(headings, c.headings) << c.chosen.toString().toStdString();
        EXPECT_EQ(s.text(2, 16), QStringLiteral("5M.Total"));
        EXPECT_EQ(m.prevMonthEnd, c.prevMonthEnd);
        EXPECT_EQ(m.workingDate, c.working);
        EXPECT_EQ(s.text(1, 1), c.title);
        // Row 1 holds the title and row 2 the headings. Agents start at row 3, so a sheet that has
        // only been set up ends there.
        EXPECT_EQ(s.lastRow(), 3);
        EXPECT_TRUE(s.isColHidden(3));
        // Column 27 carries the row kind that writeSheet sets: "sth" for a group heading, a blank
        // for an agent, "st" for a sub total and "gt" for the grand total. It is hidden from the
        // user, but the tests below find their rows by it.
        EXPECT_TRUE(s.isColHidden(27));
    }
    EXPECT_TRUE(ArrearMonths::of(QDate(2008, 6, 15)).title(false).startsWith(QStringLiteral("Arrear Statement[Inspectorwise]")));
}

// Fixture with one promoter, one inspector and two holidays of unit TVM, and helpers that insert
// an agent and its documents. It bears the same name as the function under test, so that function
// has to be called as mis::ArrearFigures: inside a test body the bare name means this class.
class ArrearFigures : public testenv::DbTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the rows below go in through the db() it provides.
        DbTest::SetUp();
        const plat::Db d = db();
        d.exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, promoter_product_code) "
                              "VALUES ('TVM', 'P1', 'Ravi', 'DLY')"));
        d.exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                              "VALUES ('TVM', 'I1', 'Babu', 'DLY')"));
        // These holidays decide the average copy of May. Only the one with holiday_aff_rec 0 takes
        // a day off: 31 days less 1 leave 30, and 775 copies over 30 days are 25.8, shown as 26.
        // Taking off both would give 27, taking off none 25.
        d.exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                              "VALUES ('TVM', 'DLY', '2008-05-01', 0), ('TVM', 'DLY', '2008-05-02', 1)"));
    }
    void agent(const char* serial, const char* code, int disabled = 0)
    {
        testenv::TestAgent a{QStringLiteral("TVM"), serial, QStringLiteral("Agent ") + serial};
        a.set(QStringLiteral("agent_character"), QStringLiteral("G"));
        a.lines = {{code, "DLY", "CMB00004", 0}};
        // The codes point at the promoter and inspector rows of SetUp, which is why columns 6 and
        // 7 of the agent table read Babu and Ravi.
        a.lines[0].set("agent_promoter_code", "P1").set("agent_inspector_code", "I1").set("agent_disabled", disabled);
        testenv::insertAgent(db(), a);
    }
    // The period starts on the first of the month of the end date, even if that date lies in
    // mid-month, so two calls can give one agent two rows for the same month. Security and copies
    // may be left out, as for months whose row matters only for its bill and ledger balance.
    void outstanding(const char* code, const char* to, QVariant bill, QVariant ledger, QVariant sec = {},
                     QVariant copies = {})
    {
        const QDate end = QDate::fromString(QString::fromLatin1(to), Qt::ISODate);
        db().exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_from_date, os_to_date, "
                                 "os_bill_amt, os_ledger_bal, os_sec_bal, os_copy) VALUES ('TVM', ?, ?, ?, ?, ?, ?, ?)"),
                  {code, QDate(end.year(), end.month(), 1), end, bill, ledger, sec, copies});
    }
    // A credit lowers the short of its own month's bill, while a debit raises the short of the
    // month before. The two amounts are therefore not interchangeable with opposite signs.
    void journal(const char* serial, const char* date, int debit, int credit, int cancel = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                 "je_agent_serialno, je_debit_amt, je_credit_amt, je_cancel_flag) "
                                 "VALUES ('TVM', ?, 'DLY', ?, ?, ?, ?, ?)"),
                  {QString::number(++seq), date, serial, debit, credit, cancel});
    }
    // The pay type decides the column in the chosen month: 0 and 2 count as cash, 1 as cheque, and
    // 3 goes nowhere. The last argument is a flag, not an amount: with 1 the whole total is a
    // security deposit and stays out of the figures.
    void receipt(const char* serial, const char* date, int payType, int total, int security = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_date, "
                                 "rec_agent_serialno, rec_pay_type, rec_total, rec_sales_security) "
                                 "VALUES ('TVM', ?, 'DLY', ?, ?, ?, ?, ?)"),
                  {QString::number(++seq), date, serial, payType, total, security});
    }
    // A post-dated cheque counts from the chosen date on, that day included, unless it is
    // cancelled or transferred.
    void cheque(const char* serial, const char* date, int total, int cancel = 0, int transfer = 0)
    {
        db().exec(QStringLiteral("INSERT INTO circ_pdc (unit_code, pdc_no, pdc_product_code, pdc_date, "
                                 "pdc_agent_serialno, pdc_total, pdc_cancel_flag, pdc_transfer_flag) "
                                 "VALUES ('TVM', ?, 'DLY', ?, ?, ?, ?, ?)"),
                  {QString::number(++seq), date, serial, total, cancel, transfer});
    }
    // One counter numbers journals, receipts and cheques alike, so no two documents of a test
    // share a number.
    int seq = 0;
};

TEST_F(ArrearFigures, TheWorkedExampleAndTheEdgeCases)
{
    // T1: the worked example.
    agent("T1", "A001");
    // The ledger balance of 420 is there to act as a cap: it is lower than what remains of the
    // bill after the January credit.
    outstanding("A001", "2008-01-31", 500, 420);
    outstanding("A001", "2008-05-31", 600, 900, 250, 775);
    journal("T1", "2008-01-10", 0, 50);
    journal("T1", "2008-02-05", 100, 0);
    receipt("T1", "2008-02-20", 0, 300);
    receipt("T1", "2008-06-03", 0, 200);
    receipt("T1", "2008-06-12", 1, 150);
    cheque("T1", "2008-06-20", 100);
    // T2: no row for M2 (Feb-08); a credit of M2 and a receipt of M3; debits in M0, M1
    // and M5; receipts in M0 (not read), M1, M6 by draft and by pay type 3, after P.
    agent("T2", "A002");
    // Of this month, the one before M0, the sheet needs just the ledger balance, for column 8. The
    // bill of 10 must not turn up in a short.
    outstanding("A002", "2007-11-30", 10, 1000);
    outstanding("A002", "2007-12-31", 300, 1000);
    outstanding("A002", "2008-01-31", 400, 1000);
    outstanding("A002", "2008-04-15", 200, 100);  // overwritten by the later row
    // April's short is then 250 plus the debit of 11 in May, 261. Adding the two rows would give
    // 461, and keeping the first would cap 200 at its balance of 100 and give 111.
    outstanding("A002", "2008-04-30", 250, 1000); // a later row of the month overwrites
    // Zeros given explicitly print as "0" in columns 18 and 19, whereas a month without a row
    // leaves its cells empty.
    outstanding("A002", "2008-05-31", 700, 1000, 0, 0);
    journal("T2", "2008-02-11", 0, 40);
    journal("T2", "2008-02-12", 0, 5, 1);          // cancelled
    // With no bill for February, its short is made of the credit of 40 and this receipt alone: -40
    // - 25 = -65. A missing outstanding row must not drop these amounts.
    receipt("T2", "2008-03-01", 0, 25);
    journal("T2", "2007-12-10", 70, 0);            // M0: no column
    journal("T2", "2008-01-05", 30, 0);            // raises M0's short
    journal("T2", "2008-05-09", 11, 0);            // raises M4's short
    receipt("T2", "2007-12-20", 0, 999);           // M0: not read
    receipt("T2", "2008-01-15", 1, 60);            // lowers M0's short
    receipt("T2", "2008-06-01", 2, 80);            // draft: cash
    receipt("T2", "2008-06-02", 3, 500);           // pay type 3: nothing
    receipt("T2", "2008-06-16", 0, 500);           // after P
    receipt("T2", "2008-06-05", 0, 45, 1);         // security
    cheque("T2", "2008-06-15", 7);                 // due on P
    cheque("T2", "2008-06-14", 500);               // before P
    cheque("T2", "2008-06-30", 500, 1);            // cancelled
    cheque("T2", "2008-06-30", 500, 0, 1);         // transferred
    agent("T3", "A003", 1);                        // inactive

    AgentTable t;
    ArrearParams p = paramsFor(QDate(2008, 6, 15));
    // The columns are laid out before the figures are filled in, as the figures go into the month
    // columns that ArrearMonths sets for the date.
    mis::LayArrearTable(t, ArrearMonths::of(p.chosen));
    mis::ArrearFigures(db(), p, t);
    // Two rows, not three: with the default ticks the inactive T3 is left out. The comparison of
    // rows 1 and 2 below depends on this count.
    ASSERT_EQ(t.rowCount(), 2);
    // Joins the 28 columns into one string, so that a failure shows the whole row and a value that
    // slipped into a neighbouring column is seen at once.
    auto cells = [&](int row) {
        QStringList out;
        for (int c = 1; c <= 28; ++c) out << t.text(row, c);
        return out.join(QLatin1Char('|'));
    };
    auto expected = [](QStringList cells) { return cells.join(QLatin1Char('|')); };
    // January's short is 500 - 50 = 450, capped at the balance of 420, then + 100 - 300 = 220.
    // May's is the bill less what June has brought or promised: 600 - 200 cash - 150 cheque - 100
    // post-dated = 150.
    EXPECT_EQ(cells(1), expected({"T1", "A001", "Agent T1", "", "TVM", "Babu", "Ravi", "", "", "220", "", "", "",
                                  "150", "200", "150", "600", "250", "26", "", "420", "", "", "", "900", "G", "100",
                                  "900"}));
    // December's short is 300 + 30 - 60 = 270. May's is 700 - 80 - 7 = 613: the draft counts as
    // cash, the cheque due on the chosen date is taken off, and the security receipt of 45 changes
    // neither the cash nor the short.
    EXPECT_EQ(cells(2), expected({"T2", "A002", "Agent T2", "", "TVM", "Babu", "Ravi", "1000", "270", "400", "-65", "",
                                  "261", "613", "80", "", "700", "0", "0", "1000", "1000", "", "", "1000", "1000", "G",
                                  "7", "1000"}));
    // Inactive only: the inactive agent alone; both ticked: all three.
    struct Ticks {
        bool active, inactive;
        int rows;
    };
    // With neither box ticked there is no choice by state, so the result is the same three agents
    // as with both ticked.
    for (const Ticks& k : {Ticks{false, true, 1}, Ticks{true, true, 3}, Ticks{false, false, 3}}) {
        p.active = k.active;
        p.inactive = k.inactive;
        // Clears the rows of the call before, so that the count belongs to this pair of ticks
        // alone. The column layout stays in use.
        t.clearRows();
        mis::ArrearFigures(db(), p, t);
        EXPECT_EQ(t.rowCount(), k.rows) << k.active << k.inactive;
    }
}

TEST_F(ArrearFigures, AnInspectorCodeNamesTheInspectorOfTheAgentsOwnUnit)
{
    // Kottayam numbers its inspectors from I1 too: the agent of TVM is listed once, under
    // TVM's inspector, and its bill counts once in the grand total.
    db().exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                             "VALUES ('KTM', 'I1', 'Kumar', 'DLY')"));
    agent("T1", "A001");
    outstanding("A001", "2008-05-31", 600, 900, 250, 775);
    struct Case {
        const char* type;
        const char* name;
        QStringList rows;  // serial|inspector|promoter
    };
    // A match of inspectors by code alone would list T1 a second time under Kumar and double the
    // bill of 600. Asking for Kumar must find nobody, since he belongs to the other unit.
    const Case cases[] = {
        {"Promoter", "", {"T1|Babu|Ravi"}},
        {"Promoter", "Ravi", {"T1|Babu|Ravi"}},
        {"Inspector", "", {"T1|Babu|Ravi"}},
        {"Inspector", "Babu", {"T1|Babu|Ravi"}},
        {"Inspector", "Kumar", {}},
    };
    for (const Case& c : cases) {
        ArrearParams p = paramsFor(QDate(2008, 6, 15));
        p.type = QString::fromLatin1(c.type);
        p.subType = QString::fromLatin1(c.name);
        ArrearMonitorReport report;
        plat::SheetModel s;
        common::QuietProgress progress;
        // run goes from the database to the finished sheet in one call. The agent table it filled
        // on the way can be read afterwards through agents(), so both are checked from the same
        // run.
        report.run(db(), p, s, progress);
        const AgentTable& t = report.agents();
        QStringList rows;
        for (int r = 1; r <= t.rowCount(); ++r) rows << t.text(r, 1) + u'|' + t.text(r, 6) + u'|' + t.text(r, 7);
        EXPECT_EQ(rows, c.rows) << c.type << " " << c.name;
        // Zero stands for not found. The search starts below the headings and stops at the first
        // grand total row, which is expected even when no agent is listed.
        int grand = 0;
        for (int r = 3; r <= s.lastRow() && !grand; ++r)
            if (s.text(r, ArrearMonitorReport::Kind) == QLatin1String("gt")) grand = r;
        ASSERT_GT(grand, 0);
        // In the grand total row the serial number column holds the number of agents, so an agent
        // listed twice would show here as well as in the bill.
        EXPECT_EQ(s.text(grand, ArrearMonitorReport::Sl), QString::number(c.rows.size())) << c.type << " " << c.name;
        EXPECT_EQ(s.text(grand, ArrearMonitorReport::Bill), c.rows.isEmpty() ? QStringLiteral("0") : QStringLiteral("600"))
            << c.type << " " << c.name;
    }
}

TEST_F(ArrearFigures, DocumentsFindTheirAgentAsTheServerMatchesCodes)
{
    // The worked example's agent, every document of it carrying its code or serial
    // number spelled another way; a June receipt under the serial as stored comes on
    // top, and is grouped with the other spelling's receipt by the server.
    agent("S00005", "A00005");
    // The agent is inserted once, before the loop, and keeps its stored spelling. Only the
    // documents change from one pass to the next.
    for (const testenv::Spelling& spelling : testenv::kSpellings) {
        const QByteArray code = spelling.of(QStringLiteral("A00005")).toLatin1();
        const QByteArray serial = spelling.of(QStringLiteral("S00005")).toLatin1();
        outstanding(code.constData(), "2008-01-31", 500, 420);
        outstanding(code.constData(), "2008-05-31", 600, 900, 250, 775);
        journal(serial.constData(), "2008-01-10", 0, 50);
        journal(serial.constData(), "2008-02-05", 100, 0);
        receipt(serial.constData(), "2008-02-20", 0, 300);
        receipt(serial.constData(), "2008-06-03", 0, 200);
        // Together with the 200 under the other spelling this must make 205 in the cash column.
        // Had the two spellings been kept apart, one of the amounts would be lost.
        receipt("S00005", "2008-06-04", 0, 5);
        receipt(serial.constData(), "2008-06-12", 1, 150);
        cheque(serial.constData(), "2008-06-20", 100);

        AgentTable t;
        const ArrearParams p = paramsFor(QDate(2008, 6, 15));
        mis::LayArrearTable(t, ArrearMonths::of(p.chosen));
        mis::ArrearFigures(db(), p, t);
        ASSERT_EQ(t.rowCount(), 1) << spelling.what;
        QStringList cells;
        for (int c = 8; c <= 28; ++c) cells << t.text(1, c);
        // Jan-08 short 500 - 50, capped at 420, + 100 - 300; May-08 short 600 less the
        // June cash of 205, the cheque of 150 and the post-dated 100.
        EXPECT_EQ(cells.join(u'|'), QStringLiteral("||220||||145|205|150|600|250|26||420||||900|G|100|900"))
            << spelling.what;
        // The documents of this spelling go before the next one is tried. Left in place, they
        // would be matched to the same agent again and its receipts, journals and cheques would
        // add up over the passes.
        for (const char* table : {"circ_dlyoutstanding", "circ_journalentry", "circ_receipt", "circ_pdc"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
}

TEST_F(ArrearFigures, TheScreenFromTheMisMenu)
{
    agent("T1", "A001");
    outstanding("A001", "2008-05-31", 600, 900, 250, 775);
    receipt("T1", "2008-06-03", 0, 200);
    db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES ('TVM', 'TVM unit', 1)"));
    // The unit list offers the units this user may see, so the user id here has to agree with
    // CurrentUserId below.
    db().exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES ('7', 'TVM')"));
    testenv::useSecondServer();
    auto& c = mdlSotrava::ctx();
    c.CurrentUserId = QStringLiteral("7");
    c.CurrentProductCode = QStringLiteral("DLY");
    auto* m = new mdlSotrava::frmMain;
    m->show();
    auto* found = testenv::openFromMenu<mis::frmArrearMonitor>(*m, QStringLiteral("mnuArrear"));
    // The screen is dereferenced on the next line, so a menu item that opens nothing must end the
    // test here.
    ASSERT_TRUE(found);
    mis::frmArrearMonitor& s = *found;
    plat::setMainWindow(&testenv::mainWindow());
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Arrear Monitor"));
    EXPECT_TRUE(s.chkActive->isChecked());
    EXPECT_FALSE(s.chkInactive->isChecked());
    EXPECT_EQ(s.cmbUnit->currentText(), QStringLiteral("TVM"));
    EXPECT_EQ(s.dtpEnd->date(), QDate::currentDate());

    // Changing the date alone rewrites the title and the month headings, before any Display. The
    // suffix naming the active agents comes only with the figures.
    s.dtpEnd->setDate(QDate(2008, 6, 15));
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("Arrear Statement[Promoterwise] - Receipts from 01-Jun-2008 to 15-Jun-2008"));
    EXPECT_EQ(s.cell(2, 22), QStringLiteral("May-08.Bill"));
    // Empties the recorded messages, so that the last one read below comes from this Display.
    testenv::prompter().clear();
    s.CmShow_Click();
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("Arrear Statement[Promoterwise] - Receipts from 01-Jun-2008 to 15-Jun-2008 "
                                           "(Active Agents)"));
    // Row 3 is the unit and row 4 the promoter's heading, so the first agent stands in row 5.
    EXPECT_EQ(s.cell(5, 2), QStringLiteral("A001"));
    EXPECT_EQ(s.cell(5, 18), QStringLiteral("200"));
    // The June short: the May bill of 600 less the 200 received on 3 June.
    EXPECT_EQ(s.cell(5, 23), QStringLiteral("400"));
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Time taken to finish Report - 00:00:")));
    testenv::expectExcelSaves(s, QStringLiteral("arrear.xlsx"), QStringLiteral("Agent T1"));
    // Display again: the suffix once.
    s.CmShow_Click();
    EXPECT_TRUE(s.cell(1, 1).endsWith(QStringLiteral("15-Jun-2008 (Active Agents)")));
    // A click on the date, on its text or on its button, clears the sheet as a change does.
    monitortest::expectClickClears(s, s.dtpEnd, {5, 2}, QStringLiteral("A001"), {2, 22});
    // The clicks have emptied the sheet, so it is filled again to give the filter box something to
    // clear.
    s.CmShow_Click();
    // A keystroke in a filter box empties the sheet and keeps the headings.
    s.txtAmtFilterMin->setText(QStringLiteral("1"));
    EXPECT_EQ(s.cell(5, 2), QString());
    EXPECT_EQ(s.cell(2, 22), QStringLiteral("May-08.Bill"));
    EXPECT_FALSE(s.cell(1, 1).contains(QStringLiteral("Active Agents")));

    delete m;
    // Deleting the main window can leave objects waiting for deleteLater, and no event loop runs
    // here to delete them. They are disposed of now, before the second server is forgotten.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testenv::forgetSecondServer();
}

// A hand-filled agent table: unit, promoter, inspector, code and the five shorts shown
// under M1 to M5.
struct TableRow {
    const char* unit;
    const char* promoter;
    const char* inspector;
    const char* code;
    QStringList shorts;
};

// Builds the table without a database, so that the sheet tests depend on writeSheet alone. Each
// agent gets an opening balance of -20.
AgentTable tableOf(const QList<TableRow>& rows)
{
    AgentTable t;
    mis::LayArrearTable(t, ArrearMonths::of(QDate(2008, 6, 15)));
    for (const TableRow& r : rows) {
        const int row = t.addRow();
        t.setText(row, 1, QStringLiteral("S") + QString::fromLatin1(r.code));
        t.setText(row, 2, QString::fromLatin1(r.code));
        t.setText(row, 5, QString::fromLatin1(r.unit));
        t.setText(row, 6, QString::fromLatin1(r.inspector));
        t.setText(row, 7, QString::fromLatin1(r.promoter));
        t.setText(row, 8, QStringLiteral("-20"));
        // The shorts go to columns 9 to 13 and appear in sheet columns 11 to 15. A list of fewer
        // than five leaves the remaining cells empty, and a sixth entry would run into column 14,
        // which is not part of the five months.
        for (int k = 0; k < r.shorts.size(); ++k) t.setText(row, 9 + k, r.shorts[k]);
    }
    return t;
}

// The order of the rows matters, since the sheet opens a heading where the unit or the group
// changes. The two agents without a promoter stand next to each other in different units to show
// that a change of unit does not close a group.
const QList<TableRow> kRows = {
    {"TVM", "Ravi", "Babu", "A001", {"500", "0.6", "-100", "300", "0"}},
    {"TVM", "Ravi", "Babu", "A002", {"1000", "1000", "1000", "", ""}},
    {"TVM", "", "Anand", "A003", {"-50"}},
    {"TVM", "Ravi", "Babu", "AK09", {"900"}},  // left out by its code
    {"KTM", "", "Anand", "A004", {"2.5"}},
};

// Gives the chosen columns from row 3 to the given last row, one joined string per row, leaving
// out the title and headings.
QStringList sheetRows(const plat::SheetModel& s, int last, const QList<int>& cols)
{
    QStringList out;
    for (int r = 3; r <= last; ++r) {
        QStringList cells;
        for (int c : cols) cells << s.text(r, c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

TEST(ArrearSheet, GroupsTotalsAndSummary)
{
    ArrearMonitorReport report;
    plat::SheetModel s;
    const ArrearParams p = paramsFor(QDate(2008, 6, 15));
    report.setup(s, p);
    const int last = report.writeSheet(tableOf(kRows), p, s);
    //                                   Sl, Code, OB, M1, M2, M3, total, count, kind
    EXPECT_EQ(sheetRows(s, last, {1, 2, 10, 11, 12, 13, 16, 17, 27}),
              (QStringList{"Unit : TVM||||||||",
                           "Ravi||||||||sth",
                           "1|A001|-20|500|1|-100|701|2| ",
                           "2|A002|-20|1000|1000|1000|3000|3| ",
                           "|Sub Total|-40|1500|1001|1000|3701|4|st",
                           "No Name||||||||sth",
                           "1|A003|-20|-50|0|0|-50|0| ",
                           "Unit : KTM||||||||",  // the group runs on into the next unit
                           "2|A004|-20|2|0|0|2|1| ",
                           "|Sub Total|-40|2|0|0|-48|1|st",
                           "4|Grand Total|-80|1502|1001|1000|3653|4|gt",
                           "||||||||",
                           "||||||||",
                           "Summary||||||||",
                           "|Ravi|-40|1500|1001|1000|3701|4|",
                           "|No Name|-40|2|0|0|-48|1|",
                           "Grand Total||-80|1502|1001|1000|3653|4|"}));
    // Row 7 is the first sub total, row 13 the grand total and row 19 the grand total of the
    // summary.
    EXPECT_EQ(s.style(7, 1).fontColour, qRgb(0, 0, 255));
    EXPECT_EQ(s.style(13, 1).fontColour, qRgb(255, 0, 0));
    EXPECT_EQ(s.style(19, 1).fontColour, qRgb(255, 0, 0));
    EXPECT_TRUE(s.style(3, 1).bold);
    EXPECT_FALSE(s.style(5, 1).bold);

    // By inspector: the inspectors' groups.
    ArrearParams byIns = p;
    byIns.type = QStringLiteral("Inspector");
    // Sets the sheet up afresh, since it still holds the promoterwise rows and title.
    report.setup(s, byIns);
    const int insLast = report.writeSheet(tableOf(kRows), byIns, s);
    EXPECT_EQ(sheetRows(s, 10, {1, 2, 27}),
              (QStringList{"Unit : TVM||", "Babu||sth", "1|A001| ", "2|A002| ", "|Sub Total|st", "Anand||sth",
                           "1|A003| ", "Unit : KTM||"}));
    EXPECT_EQ(s.text(insLast, 1), QStringLiteral("Grand Total"));

    // No agent: the sub total at row 3, the grand total at row 4, the label row takes
    // the zeros.
    plat::SheetModel empty;
    report.setup(empty, p);
    EXPECT_EQ(report.writeSheet(tableOf({}), p, empty), 8);
    EXPECT_EQ(sheetRows(empty, 8, {1, 2, 11, 16, 27}),
              (QStringList{"|Sub Total|0|0|st", "0|Grand Total|0|0|gt", "||||", "||||", "Summary||0|0|",
                           "Grand Total||0|0|"}));
    EXPECT_EQ(empty.style(7, 1).fontColour, qRgb(0, 0, 255));
}

TEST(ArrearSheet, AmountAndMonthFilters)
{
    struct Case {
        const char* min;
        const char* max;
        const char* months;
        QStringList shown;
    };
    // The minimum and maximum apply to the five-month total, which is 700.6, 3000, -50 and 2.5 for
    // the four agents. The months filter asks for at least that many months with a short: A001 has
    // 2, A002 has 3 and A004 has 1. If both kinds are given an agent must pass both, so 1000 with
    // 1 month leaves A002.
    const Case cases[] = {
        {"", "", "", {"A001", "A002", "A003", "A004"}},
        {"700", "", "", {"A001", "A002"}},
        {"", "100", "", {"A001", "A002", "A003", "A004"}},  // a maximum alone: no filter
        {"700.6", "3000", "", {"A001"}},                    // the minimum stays, the maximum goes
        {"-50", "", "", {"A001", "A002", "A003", "A004"}},
        {"abc", "", "", {"A001", "A002", "A004"}},          // a text reads as 0
        {"", "", "0", {"A001", "A002", "A003", "A004"}},
        {"", "", "3", {"A002"}},
        {"", "", "2", {"A001", "A002"}},                    // 0.6 is no month
        {"", "", "6", {}},
        {"1000", "", "1", {"A002"}},
    };
    for (const Case& c : cases) {
        ArrearParams p = paramsFor(QDate(2008, 6, 15));
        p.amountMin = QString::fromLatin1(c.min);
        p.amountMax = QString::fromLatin1(c.max);
        p.minMonths = QString::fromLatin1(c.months);
        ArrearMonitorReport report;
        plat::SheetModel s;
        report.setup(s, p);
        const int last = report.writeSheet(tableOf(kRows), p, s);
        QStringList shown;
        // Agent rows are the ones whose kind is a single blank. An empty kind marks unit and
        // summary rows, so the comparison must not trim the text.
        for (int r = 3; r <= last; ++r)
            if (s.text(r, 27) == QLatin1String(" ")) shown << s.text(r, 2);
        EXPECT_EQ(shown, c.shown) << c.min << "/" << c.max << "/" << c.months;
    }
}

} // namespace
