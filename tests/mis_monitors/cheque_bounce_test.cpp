// The dishonoured cheque monitor's month columns and title by the chosen date, and its
// sheet laid out afresh; the sheet a Display fills, cell by cell, and the screen from the
// MIS menu.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>

#include "app/frmmain.h"
#include "common/context.h"
#include "mis/monitors/cheque_bounce.h"
#include "mis/monitors/cheque_bounce_layout.h"
#include "mis/monitors/cheque_bounce_screen.h"
#include "platform/services.h"
#include "platform/sheet.h"
#include "tests/mis_monitors/picker_click.h"
#include "tests/support/agent_fixture.h"
#include "tests/support/second_server.h"
#include "tests/support/spellings.h"
#include "tests/support/test_env.h"

namespace {

/// The message that ends Display: eleven blanks, "Done", ten blanks.
const QString kDone = QStringLiteral("           Done          ");

TEST(ChequeBounceDates, MonthKeysAndTitle)
{
    struct Case {
        QDate chosen;
        bool byInspector;
        QString windowStart;
        QString previousMonthEnd;
        QStringList dcKeys;
        QString cashKey;
        QString title;
    };
    const QStringList toMar08{"Oct-07.DC", "Nov-07.DC", "Dec-07.DC", "Jan-08.DC", "Feb-08.DC", "Mar-08.DC"};
    const Case cases[] = {
        {{2008, 1, 20}, false, "2007-08-01", "2007-12-31",
         {"Aug-07.DC", "Sep-07.DC", "Oct-07.DC", "Nov-07.DC", "Dec-07.DC", "Jan-08.DC"}, "Jan-08.Cash",
         "Dishonoured Cheque Statement[Promoterwise] - Receipts from 01-Jan-2008 to 20-Jan-2008"},
        {{2008, 3, 15}, false, "2007-10-01", "2008-02-29", toMar08, "Mar-08.Cash",
         "Dishonoured Cheque Statement[Promoterwise] - Receipts from 01-Mar-2008 to 15-Mar-2008"},
        {{2008, 3, 31}, false, "2007-10-01", "2008-02-29", toMar08, "Mar-08.Cash",
         "Dishonoured Cheque Statement[Promoterwise] - Receipts from 01-Mar-2008 to 31-Mar-2008"},
        {{2008, 3, 1}, true, "2007-10-01", "2008-02-29", toMar08, "Mar-08.Cash",
         "Dishonoured Cheque Statement[Inspectorwise] - Receipts from 01-Mar-2008 to 01-Mar-2008"},
    };
    for (const Case& c : cases) {
        const mis::ChequeBounceDates d = mis::chequeBounceDates(c.chosen, c.byInspector);
        EXPECT_EQ(d.windowStart, QDate::fromString(c.windowStart, Qt::ISODate)) << c.title.toStdString();
        EXPECT_EQ(d.previousMonthEnd, c.previousMonthEnd) << c.title.toStdString();
        EXPECT_EQ(d.dcKeys, c.dcKeys) << c.title.toStdString();
        EXPECT_EQ(d.cashKey, c.cashKey);
        EXPECT_EQ(d.chqKey, QString(c.cashKey).replace(QStringLiteral(".Cash"), QStringLiteral(".Chq")));
        EXPECT_EQ(d.title, c.title);
    }
}

TEST(ChequeBounceDates, TheSheetLaidOutAfresh)
{
    plat::SheetModel s;
    s.setText(7, 23, QStringLiteral("gt"));
    mis::SetupChequeBounceSheet(s, mis::chequeBounceDates({2008, 3, 15}, false));
    EXPECT_EQ(s.lastCol(), 23);
    EXPECT_EQ(s.lastRow(), 3);
    EXPECT_EQ(s.text(7, 23), QString());
    QStringList row2;
    for (int c = 1; c <= 23; ++c) row2 << s.text(2, c);
    EXPECT_EQ(row2.join(QLatin1Char('|')),
              QStringLiteral("Sl.No|Code|Unit|Inspector|Promoter|SerialNo|Name|Location| |Oct-07.DC|Nov-07.DC|"
                             "Dec-07.DC|Jan-08.DC|Feb-08.DC|Mar-08.DC| |Mar-08.Cash|Mar-08.Chq| |Cur.Bill|Sec.Bal|"
                             "Avg.Copy| "));
    for (int c : {3, 4, 5, 6, 23}) EXPECT_TRUE(s.isColHidden(c)) << c;
    EXPECT_FALSE(s.isColHidden(16));
    EXPECT_EQ(s.frozenRows(), 2);
}

const QString kTvm = QStringLiteral("TVM");
const QString kUser = QStringLiteral("7");

// The unit TVM reported up to 15 Jul 2010: the window runs from 1 Feb 2010, June has 30
// days of which 4 without issue.
class ChequeBounce : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testenv::prompter().clear();
        const plat::Db d = db();
        int priority = 0;
        for (const QString& u : {kTvm, QStringLiteral("KTM")}) {
            d.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority) VALUES (?, ?, ?)"),
                   {u, u, ++priority});
            d.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, ?)"), {kUser, u});
        }
        staff("fieldinspector", "ins", kTvm, "I1", "Babu");
        staff("fieldinspector", "ins", kTvm, "I2", "Anand");
        staff("fieldpromoter", "promoter", kTvm, "P1", "Ravi");
        staff("fieldpromoter", "promoter", kTvm, "P2", "");
        staff("fieldpromoter", "promoter", kTvm, "P3", "Mini");
        staff("fieldinspector", "ins", QStringLiteral("KTM"), "I1", "Kottayam");
        staff("fieldpromoter", "promoter", QStringLiteral("KTM"), "PK", "Kumar");
        agent(kTvm, "T1", "A001", "Anil", "Pettah", "P1", "I1");
        agent(kTvm, "T2", "A002", "Beena", "Fort", "P2", "I1");
        agent(kTvm, "T3", "A003", "Chacko", "Aluva", "P3", "I2");
        agent(kTvm, "T4", "A004", "Deepa", "", "P3", "I2");
        agent(QStringLiteral("KTM"), "K1", "K001", "Kottayam Anil", "", "PK", "I1");  // another unit

        //       unit  serial code    date          debit  head       product cancel
        journal(kTvm, "T1", "A001", "2010-02-01", "100", "JE00011", "DLY", 0);  // the window's first day
        journal(kTvm, "T1", "A001", "2010-04-10", "50.25", "JE00011", "DLY", 0);
        journal(kTvm, "T1", "OLD1", "2010-04-20", "25", "JE00011", "DLY", 0);  // under its former code
        journal(kTvm, "T1", "A001", "2010-07-15", "10", "JE00011", "DLY", 0);  // the chosen date
        journal(kTvm, "T1", "A001", "2010-07-16", "999", "JE00011", "DLY", 0); // the day after
        journal(kTvm, "T1", "A001", "2010-05-05", "777", "JE00011", "DLY", 1); // cancelled
        journal(kTvm, "T1", "A001", "2010-05-06", "888", "JE00001", "DLY", 0); // another head
        journal(kTvm, "T2", "A002", "2010-06-05", "40", "JE00011", "DLY", 0);
        journal(kTvm, "T3", "A003", "2010-05-01", "60", "JE00011", "VSP", 0);  // another product
        journal(kTvm, "T4", "A004", "2010-01-31", "70", "JE00011", "DLY", 0);  // before the window
        journal(QStringLiteral("KTM"), "K1", "K001", "2010-03-03", "500", "JE00011", "DLY", 0);

        //       serial date          pay  total   security cancel
        receipt("T1", "2010-07-02", 0, "100", 0, 0);
        receipt("T1", "2010-07-03", 1, "200.50", 0, 0);
        receipt("T1", "2010-07-15", 2, "50", 0, 0);
        receipt("T1", "2010-07-04", 0, "1000", 1, 0);  // a security deposit
        receipt("T1", "2010-06-30", 0, "300", 0, 0);   // before the chosen month
        receipt("T1", "2010-07-05", 0, "5", 0, 1);     // cancelled
        receipt("T1", "2010-07-16", 1, "7", 0, 0);     // after the chosen date

        outstanding("A001", "1234.5", "500.5", 2600);
        outstanding("A003", "300", "0", 52);
        d.exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_bill_amt, os_sec_bal, "
                              "os_copy, os_from_date, os_to_date) VALUES (?, 'A002', 1, 1, 1, '2010-05-01', "
                              "'2010-05-31')"),
                 {kTvm});  // another month
        for (const char* day : {"2010-06-06", "2010-06-13", "2010-06-20", "2010-06-27"}) holiday(day, "DLY", 0);
        holiday("2010-06-14", "DLY", 1);  // an office holiday: the paper comes out
        holiday("2010-06-15", "VSP", 0);
        holiday("2010-07-04", "DLY", 0);
    }
    void staff(const char* table, const char* prefix, const QString& u, const char* code, const char* name)
    {
        const QString t = QString::fromLatin1(table), pre = QString::fromLatin1(prefix);
        const QString codeCol = t == QStringLiteral("fieldinspector") ? QStringLiteral("ins_code")
                                                                      : QStringLiteral("promoter_code");
        db().exec(QStringLiteral("INSERT INTO %1 (unit_code, %2, %3_name, %3_product_code) VALUES (?, ?, ?, 'DLY')")
                      .arg(t, codeCol, pre),
                  {u, code, name});
    }
    void agent(const QString& u, const char* serial, const char* code, const char* name, const char* place,
               const char* prom, const char* ins)
    {
        testenv::TestAgent a{u, serial, name, place};
        a.lines = {{code, "DLY", "CMB00004", 10}};
        a.lines[0].set("agent_promoter_code", prom).set("agent_inspector_code", ins);
        testenv::insertAgent(db(), a);
    }
    void journal(const QString& u, const char* serial, const char* code, const char* date, const char* debit,
                 const char* head, const char* product, int cancel)
    {
        db().exec(QStringLiteral("INSERT INTO circ_journalentry (unit_code, je_code, je_product_code, je_date, "
                                 "je_agent_code, je_agent_serialno, je_journal_code, je_debit_amt, je_credit_amt, "
                                 "je_cancel_flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                  {u, QStringLiteral("JE%1").arg(++serial_), product, date, code, serial, head, debit, cancel});
    }
    void receipt(const char* serial, const char* date, int pay, const char* total, int security, int cancel)
    {
        db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_date, "
                                 "rec_agent_serialno, rec_pay_type, rec_total, rec_sales_security, rec_cancel_flag, "
                                 "rec_scheme_code) VALUES (?, ?, 'DLY', ?, ?, ?, ?, ?, ?, 'CMB00004')"),
                  {kTvm, QStringLiteral("R%1").arg(++serial_), date, serial, pay, total, security, cancel});
    }
    void outstanding(const char* code, const char* bill, const char* sec, int copies)
    {
        db().exec(QStringLiteral("INSERT INTO circ_dlyoutstanding (unit_code, os_agent_code, os_bill_amt, os_sec_bal, "
                                 "os_copy, os_from_date, os_to_date) VALUES (?, ?, ?, ?, ?, '2010-06-01', "
                                 "'2010-06-30')"),
                  {kTvm, code, bill, sec, copies});
    }
    void holiday(const char* day, const char* product, int affRec)
    {
        db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                 "VALUES (?, ?, ?, ?)"),
                  {kTvm, product, day, affRec});
    }
    mis::ChequeBounceParams params(bool byInspector = false, const QString& name = {})
    {
        mis::ChequeBounceParams p;
        p.unitCode = kTvm;
        p.byInspector = byInspector;
        p.subType = name;
        p.chosen = QDate(2010, 7, 15);
        return p;
    }
    int run(const mis::ChequeBounceParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        return last;
    }
    /// Columns 1 to 23 of the rows, the hidden ones included.
    QStringList rows(int from, int to) const
    {
        QStringList out;
        for (int r = from; r <= to; ++r) {
            QStringList cells;
            for (int c = 1; c <= mis::ChequeBounceReport::Kind; ++c) cells << sheet.text(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    int serial_ = 0;
    mis::ChequeBounceReport report;
    plat::SheetModel sheet;
    QStringList messages;
};

TEST_F(ChequeBounce, ByPromoterCellByCell)
{
    // Chacko is listed by an other-product cheque with empty months; Beena (no promoter
    // name) has no outstanding row; Anil's cheques fall on the window's first day, twice
    // in April (once under his former code) and on the chosen date, the day after left
    // out; his receipts take pay types 0 and 2 as cash, the security deposit of 1,000
    // with them, and leave out June's, the cancelled one and the day after; 2,600 copies
    // over 26 issue days.
    EXPECT_EQ(run(params()), 19);
    EXPECT_EQ(rows(3, 20), (QStringList{
        "Unit : TVM||||||||||||||||||||||",
        "Mini||||||||||||||||||||||sth",
        "1|A003|TVM|Anand|Mini|T3|Chacko|Aluva| |||||||0||||300|0|2|",
        "||||||Total|||0|0|0|0|0|0|0|0|0||300|0|2|st",
        "No Name||||||||||||||||||||||sth",
        "1|A002|TVM|Babu||T2|Beena|Fort| |||||40.00||1|||||||",
        "||||||Total|||0|0|0|0|40.00|0|1|0|0||0|0|0|st",
        "Ravi||||||||||||||||||||||sth",
        "1|A001|TVM|Babu|Ravi|T1|Anil|Pettah| |100.00||75.25|||10.00|3|1150|200.5||1234|500|100|",
        "||||||Total|||100.00|0|75.25|0|0.00|10.00|3|1150|200.5||1234|500|100|st",
        "3||||||Grand Total|||100.00|0|75.25|0|40.00|10.00|4|1150|200.5||1534|500|102|gt",
        "||||||||||||||||||||||",
        "Summary||||||||||||||||||||||",
        "||||||Mini|||0|0|0|0|0|0|0|0|0|0|300|0|2|",
        "||||||No Name|||0|0|0|0|40|0|1|0|0|0|0|0|0|",
        "||||||Ravi|||100|0|75.25|0|0|10|3|1150|200.5|0|1234|500|100|",
        "||||||Grand Total|||100|0|75.25|0|40|10|4|1150|200.5|0|1534|500|102|",
        "||||||||||||||||||||||",
    }));
    EXPECT_EQ(messages, QStringList{kDone});
    // Display again: the same sheet from row 3.
    EXPECT_EQ(run(params()), 19);
    EXPECT_EQ(sheet.text(13, 22), QStringLiteral("102"));
}

TEST_F(ChequeBounce, OneInspectorAndNoAgent)
{
    EXPECT_EQ(run(params(true, QStringLiteral("Babu"))), 12);
    EXPECT_EQ(rows(3, 12), (QStringList{
        "Unit : TVM||||||||||||||||||||||",
        "Babu||||||||||||||||||||||sth",
        "1|A002|TVM|Babu||T2|Beena|Fort| |||||40.00||1|||||||",
        "2|A001|TVM|Babu|Ravi|T1|Anil|Pettah| |100.00||75.25|||10.00|3|1150|200.5||1234|500|100|",
        "||||||Total|||100.00|0|75.25|0|40.00|10.00|4|1150|200.5||1234|500|100|st",
        "2||||||Grand Total|||100.00|0|75.25|0|40.00|10.00|4|1150|200.5||1234|500|100|gt",
        "||||||||||||||||||||||",
        "Summary||||||||||||||||||||||",
        "||||||Babu|||100|0|75.25|0|40|10|4|1150|200.5|0|1234|500|100|",
        "||||||Grand Total|||100|0|75.25|0|40|10|4|1150|200.5|0|1234|500|100|",
    }));
    // No agent with a dishonoured cheque: the headings and "Summary" in row 5.
    for (const auto& p : {params(false, QStringLiteral("Nobody")), [this] {
             auto q = params();
             q.chosen = QDate(2011, 6, 1);
             return q;
         }()}) {
        EXPECT_EQ(run(p), 5);
        EXPECT_EQ(sheet.text(5, 1), QStringLiteral("Summary"));
        EXPECT_EQ(sheet.text(3, 1), QString());
        EXPECT_EQ(messages, QStringList{kDone});
    }
}

TEST_F(ChequeBounce, TheSchemeOfTheProduct)
{
    // The daily lists the agents of its sale scheme "CMB00004", the Vesper paper those of
    // "CMB00001" (here none); a product without a sale scheme lists no agent, whatever
    // dishonoured cheques its agents have.
    struct Case {
        const char* product;
        int last;
        int summary;        // the row of "Summary"
        QStringList names;  // the agents listed
    };
    const Case cases[] = {{"DLY", 19, 15, {"Chacko", "Beena", "Anil"}}, {"VSP", 5, 5, {}}, {"WKY", 5, 5, {}}};
    for (const Case& c : cases) {
        auto p = params();
        p.productCode = QString::fromLatin1(c.product);
        EXPECT_EQ(run(p), c.last) << c.product;
        QStringList names;
        for (int r = 3; r <= sheet.lastRow(); ++r)
            if (!sheet.text(r, mis::ChequeBounceReport::Code).isEmpty())
                names << sheet.text(r, mis::ChequeBounceReport::Name);
        EXPECT_EQ(names, c.names) << c.product;
        EXPECT_EQ(sheet.text(c.summary, 1), QStringLiteral("Summary")) << c.product;
        EXPECT_EQ(messages, QStringList{kDone}) << c.product;
    }
}

TEST_F(ChequeBounce, FiguresFindTheirAgentAsTheServerMatchesCodes)
{
    // A fifth agent whose dishonoured cheque and receipt carry its serial number, and
    // whose outstanding row its code, spelled another way; a July receipt under the
    // serial as stored comes on top. The agent's row shows its code as the journal
    // spells it, not as the agent master does, and not the Vesper code of a later
    // dishonoured cheque, which adds to no figure of the daily.
    agent(kTvm, "S00005", "A00005", "Elsa", "Kovalam", "P3", "I2");
    for (const testenv::Spelling& spelling : testenv::kSpellings) {
        const QByteArray code = spelling.of(QStringLiteral("A00005")).toLatin1();
        const QByteArray serial = spelling.of(QStringLiteral("S00005")).toLatin1();
        journal(kTvm, serial.constData(), code.constData(), "2010-06-05", "40", "JE00011", "DLY", 0);
        journal(kTvm, "S00005", "V00005", "2010-07-01", "9", "JE00011", "VSP", 0);
        receipt(serial.constData(), "2010-07-02", 0, "100", 0, 0);
        receipt("S00005", "2010-07-03", 0, "5", 0, 0);
        outstanding(code.constData(), "300", "20", 52);
        run(params());
        int row = 0;
        for (int r = 3; r <= sheet.lastRow() && !row; ++r)
            if (sheet.text(r, mis::ChequeBounceReport::Serial) == QLatin1String("S00005")) row = r;
        ASSERT_GT(row, 0) << spelling.what;
        EXPECT_EQ(sheet.text(row, mis::ChequeBounceReport::Code), QString::fromLatin1(code)) << spelling.what;
        QStringList cells;
        for (int c = mis::ChequeBounceReport::Name; c < mis::ChequeBounceReport::Kind; ++c) cells << sheet.text(row, c);
        // June's cheque, one month with one; July's cash; June's bill, security and
        // 52 copies over 26 issue days.
        EXPECT_EQ(cells.join(u'|'), QStringLiteral("Elsa|Kovalam| |||||40.00||1|105|||300|20|2")) << spelling.what;
        db().exec(QStringLiteral("DELETE FROM circ_journalentry WHERE je_agent_serialno = 'S00005'"));
        db().exec(QStringLiteral("DELETE FROM circ_receipt WHERE rec_agent_serialno = 'S00005'"));
        db().exec(QStringLiteral("DELETE FROM circ_dlyoutstanding WHERE os_agent_code = 'A00005'"));
    }
}

TEST_F(ChequeBounce, TheScreenFromTheMisMenu)
{
    testenv::useSecondServer();
    auto& c = mdlSotrava::ctx();
    c.CurrentUserId = kUser;
    c.CurrentProductCode = QStringLiteral("DLY");

    auto* m = new mdlSotrava::frmMain;
    m->show();
    auto* found = testenv::openFromMenu<mis::frmDCmonitor>(*m, QStringLiteral("mnuChqBounceFrequency"));
    ASSERT_TRUE(found);
    mis::frmDCmonitor& s = *found;
    plat::setMainWindow(&testenv::mainWindow());
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Dishonoured Cheque Monitor"));
    EXPECT_TRUE(s.CmPrint->isHidden());
    EXPECT_EQ(s.dtpEnd->date(), QDate::currentDate());
    EXPECT_EQ(s.cmbUnit->currentText(), kTvm);
    ASSERT_EQ(s.cmbSubType->count(), 3);  // Ravi, the empty name, Mini by name
    EXPECT_EQ(s.cmbSubType->currentIndex(), -1);

    // The date sets the month columns and the title; Display fills, the "Done" message.
    s.dtpEnd->setDate(QDate(2010, 7, 15));
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("Dishonoured Cheque Statement[Promoterwise] - Receipts from 01-Jul-2010 to "
                                           "15-Jul-2010"));
    EXPECT_EQ(s.cell(2, 10), QStringLiteral("Feb-10.DC"));
    testenv::prompter().clear();
    s.CmShow_Click();
    EXPECT_EQ(s.cell(11, 7), QStringLiteral("Anil"));
    ASSERT_EQ(testenv::prompter().texts().size(), 1u);
    EXPECT_EQ(testenv::prompter().last(), kDone);
    EXPECT_TRUE(s.cmbUnit->isEnabled()) << "the lists are free again";
    testenv::expectExcelSaves(s, QStringLiteral("dcmonitor.xlsx"), QStringLiteral("Chacko"));
    // A click on the date, on its text or on its drop-down button, clears the sheet as a
    // change does, the date and its month columns kept.
    monitortest::expectClickClears(s, s.dtpEnd, {11, 7}, QStringLiteral("Anil"), {2, 10});

    // Another type: the title follows, the sheet is cleared, the names are the inspectors.
    s.cmbType->setCurrentIndex(1);
    EXPECT_EQ(s.cell(1, 1), QStringLiteral("Dishonoured Cheque Statement[Inspectorwise] - Receipts from 01-Jul-2010 "
                                           "to 15-Jul-2010"));
    EXPECT_EQ(s.cell(11, 7), QString());
    ASSERT_EQ(s.cmbSubType->count(), 2);
    EXPECT_EQ(s.cmbSubType->itemText(1), QStringLiteral("Babu"));
    s.CmShow_Click();
    EXPECT_EQ(s.cell(4, 1), QStringLiteral("Anand"));
    // Another date clears the data rows and moves the month columns.
    s.dtpEnd->setDate(QDate(2010, 1, 20));
    EXPECT_EQ(s.cell(4, 1), QString());
    EXPECT_EQ(s.cell(2, 10), QStringLiteral("Aug-09.DC"));

    // The menu item again brings the same window forward.
    EXPECT_EQ(testenv::openFromMenu<mis::frmDCmonitor>(*m, QStringLiteral("mnuChqBounceFrequency")), &s);
    EXPECT_EQ(m->mdiArea()->subWindowList().size(), 1);

    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testenv::forgetSecondServer();
}

} // namespace
