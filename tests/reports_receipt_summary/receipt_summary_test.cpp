// The circulation receipt summary: the whole fill over the user's units, the receipts
// it counts and leaves out, the title and the refusal, the print file, and the screen's
// keys from the Reports menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

#include "app/frmmain.h"
#include "common/context.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "platform/settings.h"
#include "reports/receipt_summary_screen.h"
#include "tests/reports_receipt_summary/summary_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using reports::ReceiptSummaryParams;
using reports::ReceiptSummaryReport;
using sumtest::Receipt;

namespace {

// Five days with both ends included: buildUnits() puts receipts on each end, which count, and on
// the day before and the day after, which do not.
const QDate kFrom(2010, 3, 1);
const QDate kTo(2010, 3, 5);

// Keeps the report, the sheet and the outcome of the latest run. Tests that need the common set of
// units and receipts call buildUnits() themselves, since the print test wants an exact number of
// units of its own.
class ReceiptSummary : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // /bin/true does nothing and exits with success, so it can stand as the spooler command on
        // a machine without a printer; the tests then read the print file itself.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        testenv::prompter().clear();
    }
    // The unit code in the scope is not one of those buildUnits() makes. The rows come from the
    // units granted to the user, while this code turns up in the name of the export file.
    static ReceiptSummaryParams params(bool userType = false, QDate from = kFrom, QDate to = kTo)
    {
        ReceiptSummaryParams p;
        p.scope.unitCode = QStringLiteral("HQO");
        p.scope.productCode = QStringLiteral("DLY");
        p.scope.productName = QStringLiteral("Daily");
        p.scope.userId = sumtest::kUser;
        p.scope.userType = userType;
        p.from = from;
        p.to = to;
        return p;
    }
    // Returns the last row filled, and keeps the messages and refusals beyond the life of the
    // local progress object. The sheet is not renewed between calls, so each run has to replace
    // what the one before wrote.
    int run(const ReceiptSummaryParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        refusals = progress.refusals;
        return last;
    }
    // Takes in five visible columns and the hidden sixth, which marks a row as "det" or "gtot".
    QStringList rows(int first, int last) const { return testenv::rowsOf(sheet, first, last, 5, 6); }

    // Three of the user's units (two of equal priority), one of another user's, one that
    // takes no part in circulation; receipts of every kind the summary counts or leaves out.
    void buildUnits()
    {
        const plat::Db d = db();
        // Kottayam is inserted before Ernakulam with the same priority, so the expected order,
        // Ernakulam first, cannot come from insertion. Priority 0 would put the last two units at
        // the top if they were let in.
        sumtest::unit(d, QStringLiteral("TVM"), QStringLiteral("Thiruvananthapuram"), 1);
        sumtest::unit(d, QStringLiteral("KTM"), QStringLiteral("Kottayam"), 2);
        sumtest::unit(d, QStringLiteral("EKM"), QStringLiteral("Ernakulam"), 2);
        sumtest::unit(d, QStringLiteral("OTH"), QStringLiteral("Other User's"), 0);
        sumtest::unit(d, QStringLiteral("NCR"), QStringLiteral("No Circulation"), 0, false);
        // NCR is granted to the user like the others, so only its circulation flag can keep it
        // out. OTH takes part in circulation but is granted to user 8, so only the grant can.
        for (const char* u : {"TVM", "KTM", "EKM", "NCR"}) sumtest::grant(d, QString::fromLatin1(u));
        sumtest::grant(d, QStringLiteral("OTH"), QStringLiteral("8"));
        const QString tvm = QStringLiteral("TVM");
        // Thiruvananthapuram's cash is 100.50 + 200 + 10 = 310.50 and its cheques 300.25. The
        // amounts left out would each change one of these sums if counted.
        for (const Receipt& r : {
                 Receipt{tvm, kFrom, 0, "100.50"},                    // cash
                 Receipt{tvm, kFrom, 2, "200"},                       // a demand draft counts as cash
                 Receipt{tvm, kTo, 1, "300.25"},                      // a cheque, on the last day
                 Receipt{tvm, kFrom, 5, "10"},                        // any other pay type: cash
                 Receipt{tvm, kFrom, 0, "40", "DLY", "CMB00004", 0, 0, 1},  // use flag 1
                 Receipt{tvm, kFrom, 0, "50", "DLY", "CMB00004", 1},        // a security deposit
                 Receipt{tvm, kFrom, 0, "70", "DLY", "CMB00004", 0, 1},     // cancelled
                 Receipt{tvm, kFrom, 1, "80", "VSP"},                 // another product
                 Receipt{tvm, kFrom.addDays(-1), 0, "90"},            // before the range
                 Receipt{tvm, kTo.addDays(1), 1, "95"},               // after it
                 Receipt{QStringLiteral("KTM"), kTo, 1, "1000"},
                 Receipt{QStringLiteral("KTM"), kFrom, 0, "12.125"},  // three decimals
                 Receipt{QStringLiteral("OTH"), kFrom, 0, "999"},
                 Receipt{QStringLiteral("NCR"), kFrom, 0, "888"},
             })
            sumtest::receipt(d, r);
    }

    ReceiptSummaryReport report;
    plat::SheetModel sheet;
    QStringList messages;
    std::vector<common::ReportRefusal> refusals;
};

TEST_F(ReceiptSummary, WholeFillOverTheUsersUnits)
{
    buildUnits();
    // The last row is 4 title and heading rows, 3 units, a blank row and the grand total: 4 + 3 +
    // 2 = 9.
    ASSERT_EQ(run(params()), 9);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("CORPORATE"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Receipt Summary from 01-Mar-2010 And 05-Mar-2010   [Daily]"));
    EXPECT_EQ(rows(4, 4), QStringList{QStringLiteral("Sl.No|Unit Name|Cash|Cheque|Total|")});
    // By priority, Ernakulam before Kottayam on equal priority; a unit without receipts
    // keeps its row.
    EXPECT_EQ(rows(5, 10), (QStringList{
                               QStringLiteral("1|Thiruvananthapuram|310.50|300.25|610.75|det"),
                               QStringLiteral("2|Ernakulam|0.00|0.00|0.00|det"),
                               QStringLiteral("3|Kottayam|12.13|1000.00|1012.13|det"),
                               QStringLiteral("|||||det"),
                               QStringLiteral("Grand Total||322.63|1300.25|1622.88|gtot"),
                               QStringLiteral("|||||"),
                           }));
    // The unit cells keep the exact sums; the grand totals are rounded to two decimals.
    EXPECT_EQ(sheet.number(7, 3), plat::Decimal::fromText(u"12.125"));
    EXPECT_EQ(sheet.number(9, 3), plat::Decimal::fromText(u"322.63"));
    // Looks.
    EXPECT_EQ(sheet.colWidth(2), 10000);
    EXPECT_EQ(sheet.colWidth(6), 0);
    EXPECT_EQ(sheet.frozenRows(), 4);
    EXPECT_EQ(sheet.style(5, 3).halign, plat::HAlign::Right);
    EXPECT_EQ(sheet.style(5, 2).halign, plat::HAlign::Left);
    EXPECT_EQ(sheet.style(9, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_TRUE(sheet.style(9, 1).bold);
    EXPECT_EQ(sheet.style(4, 1).fill, QColor(192, 192, 192).rgba());

    // A user who sees every row counts the receipt whose use flag is 1.
    ASSERT_EQ(run(params(true)), 9);
    // Only the 40 with the use flag is added: 310.50 becomes 350.50, and the grand total 362.625
    // shows as 362.63. The security deposit of 50 and the cancelled 70 stay out for this user too.
    EXPECT_EQ(rows(5, 5), QStringList{QStringLiteral("1|Thiruvananthapuram|350.50|300.25|650.75|det")});
    EXPECT_EQ(rows(9, 9), QStringList{QStringLiteral("Grand Total||362.63|1300.25|1662.88|gtot")});
}

TEST_F(ReceiptSummary, EdgeCasesOfTheFill)
{
    buildUnits();
    struct Case {
        const char* what;
        QString user;
        QDate from, to;
        int last;
        QString title;
        QStringList rows;  // from row 5
        bool refused;
    };
    const QString noUnits = QStringLiteral("42");
    // On 5 March alone only the two cheques remain, yet Ernakulam keeps its row of zeros. A user
    // without units still gets the blank row and the grand total, 4 + 2 = 6 rows. The refused run
    // ends at row 4 and keeps the title the sheet has before any fill.
    const std::vector<Case> cases{
        {"one day: the title with one date", sumtest::kUser, kTo, kTo, 9,
         QStringLiteral("Receipt Summary on 05-Mar-2010   [Daily]"),
         {QStringLiteral("1|Thiruvananthapuram|0.00|300.25|300.25|det"), QStringLiteral("2|Ernakulam|0.00|0.00|0.00|det"),
          QStringLiteral("3|Kottayam|0.00|1000.00|1000.00|det"), QStringLiteral("|||||det"),
          QStringLiteral("Grand Total||0.00|1300.25|1300.25|gtot")},
         false},
        {"a user without units: the blank row and the grand total", noUnits, kFrom, kTo, 6,
         QStringLiteral("Receipt Summary from 01-Mar-2010 And 05-Mar-2010   [Daily]"),
         {QStringLiteral("|||||det"), QStringLiteral("Grand Total||0.00|0.00|0.00|gtot")}, false},
        {"From one day after To: refused, titles and headings only", sumtest::kUser, kTo.addDays(1), kTo, 4,
         QStringLiteral("Receipt Report"), {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReceiptSummaryParams p = params(false, c.from, c.to);
        p.scope.userId = c.user;
        EXPECT_EQ(run(p), c.last);
        EXPECT_EQ(sheet.text(3, 1), c.title);
        // Reads one row more than the case expects, and that row must be empty. For the refused
        // case this is row 5 itself, so the rows of the case before must be gone.
        EXPECT_EQ(rows(5, 4 + int(c.rows.size()) + 1), c.rows + QStringList{QStringLiteral("|||||")});
        EXPECT_EQ(refusals.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(refusals[0].text, QStringLiteral("To date must be greater than From Date.   "));
            EXPECT_EQ(refusals[0].field, QStringLiteral("to"));
        }
    }
}

TEST_F(ReceiptSummary, PrintFileOfTenUnitsAndOfMore)
{
    const plat::Db d = db();
    for (int i = 1; i <= 10; ++i) {
        // Pads the number to two digits, so 1 gives P01 and the codes sort in the same order as
        // the priorities. The fourth unit's name is 48 characters long, which makes the expected
        // file also fix how a long name is printed.
        const QString code = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        sumtest::unit(d, code,
                      i == 4 ? QStringLiteral("Thiruvananthapuram City Collection Centre Office")
                             : QStringLiteral("Unit %1").arg(i, 2, 10, QLatin1Char('0')),
                      i);
        sumtest::grant(d, code);
    }
    const QDate from(2010, 3, 1), to(2010, 3, 31);
    sumtest::receipt(d, {QStringLiteral("P01"), from, 0, "1500.50"});
    sumtest::receipt(d, {QStringLiteral("P01"), to, 1, "250"});
    sumtest::receipt(d, {QStringLiteral("P04"), from, 2, "99.99"});
    sumtest::receipt(d, {QStringLiteral("P07"), from, 1, "10000"});
    const ReceiptSummaryParams p = params(false, from, to);
    ASSERT_EQ(run(p), 16);
    // print() works from the sheet it is given, so the fill has to come first.
    ASSERT_TRUE(report.print(sheet, p).ok());
    // Compared byte for byte with a file kept beside this source, so a deliberate change of the
    // print layout needs that file changed as well.
    EXPECT_EQ(testenv::printedFile(QStringLiteral("rps.prn")), testenv::expectedFile(__FILE__, QStringLiteral("rps10.prn")));
    // The export's name carries the current unit and the From date.
    EXPECT_EQ(report.exportFileName(QStringLiteral("Receipt Summary Report"), p),
              QStringLiteral("Receipt Summary Report HQO 01-Mar-2010"));

    // Before any Show: the header, no body, the footer: 74 lines again.
    plat::SheetModel empty;
    // Sets up titles and headings without reading receipts, which is the state of the screen
    // before its first Show.
    report.setup(empty, p);
    ASSERT_TRUE(report.print(empty, p).ok());
    QList<QByteArray> lines = testenv::printedFile(QStringLiteral("rps.prn")).split('\n');
    // The file ends with a newline, so split() yields one empty piece after the last line; hence
    // the 1 taken off. Each piece keeps its "\r", as the comparisons below show.
    EXPECT_EQ(lines.size() - 1, 74);
    EXPECT_EQ(lines[2], "\\D\\C" + QByteArray("Receipt Report").leftJustified(136, ' ') + "\\d\\c\r");
    EXPECT_EQ(lines[6], QByteArray(80, '-') + "\r");

    // More than 61 units run past the 74 lines, without a page break: N + 13 lines.
    for (int i = 11; i <= 62; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        sumtest::unit(d, code, QStringLiteral("Unit %1").arg(i), i);
        sumtest::grant(d, code);
    }
    ASSERT_EQ(run(p), 68);
    ASSERT_TRUE(report.print(sheet, p).ok());
    lines = testenv::printedFile(QStringLiteral("rps.prn")).split('\n');
    // 61 units would give 61 + 13 = 74 lines and still fit, so 62 is the smallest number that runs
    // over, with 75.
    EXPECT_EQ(lines.size() - 1, 62 + 13);
    // A count of one shows that the header is not repeated where the body runs past the usual
    // length. The padding to 44 includes the control codes in front of the text.
    EXPECT_EQ(lines.count(QByteArray("\\E\\DVS - Daily").leftJustified(44, ' ') + "\\e\\d\r"), 1);
    // Index 74 is the 75th line, so nothing but the final newline follows the signature.
    EXPECT_EQ(lines[74], QByteArray("Zoruzoredod Ivorevu   ").rightJustified(80, ' ') + "\r") << "the signature ends the file";
}

TEST_F(ReceiptSummary, TheScreenFromTheReportsMenu)
{
    buildUnits();
    sumtest::daily(db());
    auto& c = mdlSotrava::ctx();
    c.CurrentUnitCode = QStringLiteral("HQO");
    c.CurrentProductCode = QStringLiteral("DLY");
    c.CurrentUserId = sumtest::kUser;
    c.CurrentUserType = false;
    auto* m = new mdlSotrava::frmMain;
    m->show();
    // The menu item is chosen twice; the second click must find the open screen instead of making
    // another, which the count of sub-windows below checks.
    m->MenuItem_Click(QStringLiteral("mnuCircRepReceiptSummary"));
    m->MenuItem_Click(QStringLiteral("mnuCircRepReceiptSummary"));
    QList<reports::frmrptReceiptSummary*> open;
    for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
        if (auto* s = dynamic_cast<reports::frmrptReceiptSummary*>(w->widget())) open << s;
    ASSERT_EQ(open.size(), 1) << "one instance, brought to the front";
    reports::frmrptReceiptSummary& s = *open[0];
    // A QPointer turns null when its widget is destroyed, so it can tell after F9 whether the
    // screen is gone, when the reference `s` may no longer be used.
    QPointer<QWidget> screen(&s);
    plat::setMainWindow(&testenv::mainWindow());  // the save dialog answered from the test's queue
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Receipt Summary Report"));
    EXPECT_EQ(s.DTFrom->date(), QDate::currentDate());
    EXPECT_EQ(s.cell(3, 1), QStringLiteral("Receipt Report"));
    EXPECT_EQ(s.size(), QSize(plat::twipsToPx(8475), plat::twipsToPx(6705)));
    EXPECT_EQ(s.minimumSize(), s.maximumSize()) << "a fixed border";
    EXPECT_EQ(s.sizeHint(), s.size()) << "the main window sizes its child by the hint";

    // Enter moves From -> To -> Show; F5 on the focused box shows, F11 exports.
    s.DTFrom->setDate(kFrom);
    s.DTTo->setDate(kTo);
    testenv::pressKey(m, s.DTFrom, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.DTTo);
    testenv::pressKey(m, s.DTTo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s.CmShow);
    testenv::pressKey(m, s.DTTo, Qt::Key_F5, Qt::ShiftModifier | Qt::ControlModifier);
    // GridRow is the last row filled, the same 9 that run() returns for these units and dates.
    EXPECT_EQ(s.GridRow, 9) << "Shift, Ctrl and Alt do not matter";
    EXPECT_EQ(s.cell(7, 2), QStringLiteral("Kottayam"));
    const QString path = testenv::tempFolder() + QStringLiteral("/summary.xlsx");
    // The answer to the save dialog has to be queued before F11, because the key press runs the
    // whole export.
    testenv::mainWindow().savePaths.push_back(path);
    testenv::pressKey(m, s.DTTo, Qt::Key_F11);
    EXPECT_TRUE(QFile::exists(path));
    // An xlsx file is a zip of XML parts, and cell texts may be kept in this shared one; finding
    // the grand total there shows that the sheet's rows were exported and not just an empty book.
    EXPECT_TRUE(testenv::workbookPart(path, QStringLiteral("xl/sharedStrings.xml")).contains(QStringLiteral("Grand Total")));

    // From after To: the message, the focus on To, nothing to export.
    s.DTFrom->setDate(kTo.addDays(1));
    // The key is pressed on the From box, so the focus found on To afterwards comes from the
    // refusal.
    testenv::pressKey(m, s.DTFrom, Qt::Key_F5);
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("To date must be greater than From Date.   "));
    EXPECT_EQ(QApplication::focusWidget(), s.DTTo);
    // No path is queued this time: the refused Show has left no rows, and the export ends with its
    // message.
    testenv::pressKey(m, s.DTTo, Qt::Key_F11);
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));

    testenv::pressKey(m, s.DTTo, Qt::Key_F9);
    // The closed screen is deleted through a posted event, which has to be run by hand here since
    // no event loop is running; without it the pointer could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull()) << "F9 closed the screen";
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ReceiptSummary, TheOverwriteQuestionCarriesTheApplicationsTitle)
{
    reports::frmrptReceiptSummary s;
    // An export without rows is turned away with "No details found.", so the row is set by hand to
    // get as far as the file question. Row 5 is the first below the titles and headings, and no
    // database fill is needed.
    s.GridRow = 5;  // as after a Show that wrote rows
    const QString path = testenv::tempFolder() + QStringLiteral("/summary-overwrite.xlsx");
    // An empty file is enough to make the path exist and so bring up the overwrite question. It is
    // closed again before the export starts.
    QFile existing(path);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    testenv::prompter().clear();
    testenv::mainWindow().savePaths.push_back(path);
    // Path and answer are both queued before the click, as the export asks for them while it runs.
    // No ends it without writing over the file.
    testenv::prompter().answers.push_back(plat::Answer::No);
    s.CmExport_Click();
    // Asserted first, because back() on an empty container is undefined.
    ASSERT_FALSE(testenv::prompter().shown.empty());
    EXPECT_EQ(testenv::prompter().shown.back().text, common::ReportFrame::kOverwrite);
    EXPECT_EQ(testenv::prompter().shown.back().title, plat::applicationTitle());
}

} // namespace
