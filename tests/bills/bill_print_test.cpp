// The bill print against texts worked out from its layout: the worked example of one
// bill on both screens, a grid without bills, page breaks at 28 and 30 lines with the
// continuation page, the next bill on a page of its own, and the per-screen file count.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bills/batch_bills.h"
#include "bills/bill_grid.h"
#include "bills/bill_print.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills/bills_fixture.h"

namespace {

// Pads to the width and also cuts what is longer, so a cell has exactly w characters.
QString L(const QString& t, int w) { return t.leftJustified(w, u' ', true); }
// Pads on the left, but a text that is too long still loses its right end: "12345" in three places
// gives "123".
QString R(const QString& t, int w) { return t.rightJustified(w, u' ', true); }

const QString kRule = QString(80, u'-');
// The trailing blanks belong to the expected line: 58 blanks and 22 characters make 80, the width
// of kRule.
const QString kSignature = QString(58, u' ') + QStringLiteral("Zoruzoredod Ivorevu   ");
// SetUp() gives this text to the grid and header() expects it back in print, so both must use the
// same constant.
const QString kTitle = QStringLiteral("Circulation Agents Bill From 01-Jan-2026 To 31-Jan-2026");

/// The six-cell line: date 11, description 23, copies 10, three amounts 10, one blank
/// between two, in "\D" .. "\d".
QString six(const QString& a, const QString& b, const QString& c, const QString& d, const QString& e,
            const QString& f)
{
    return QStringLiteral("\\D") + L(a, 11) + u' ' + L(b, 23) + u' ' + R(c, 10) + u' ' + R(d, 10) + u' ' + R(e, 10) +
           u' ' + R(f, 10) + QStringLiteral("\\d");
}
/// The detail line: date 11, "\C" description 39 "\c", copies and amounts 10 each.
QString detail(const QString& a, const QString& b, const QString& c, const QString& d, const QString& e,
               const QString& f)
{
    return L(a, 11) + QStringLiteral(" \\C") + L(b, 39) + QStringLiteral("\\c ") + R(c, 10) + u' ' + R(d, 10) + u' ' +
           R(e, 10) + u' ' + R(f, 10);
}

// These six lines open each page. The column titles are at index 4, which continuationHeader()
// relies on when it replaces them.
QStringList header()
{
    return {QStringLiteral("\\E\\D") + L(QStringLiteral("VS - Daily"), 40) + QStringLiteral("\\e\\d"),
            QStringLiteral("\\E\\C") + L(QStringLiteral("Kottayam Unit"), 42) + QStringLiteral("\\e\\c"),
            QStringLiteral("\\C") + L(kTitle, 100) + QStringLiteral("\\c"),
            kRule,
            six(QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Copies"), QStringLiteral("Debit"),
                QStringLiteral("Credit"), QStringLiteral("Balance")),
            kRule};
}

QStringList continuationHeader(int earlier)
{
    QStringList h = header();
    // Continuation pages have titles of their own, without Balance and with wider cells. The line
    // still takes 79 characters between the markers, as in six(): 11 + 28 + 3 times 12, and four
    // blanks.
    h[4] = QStringLiteral("\\D") + L(QStringLiteral("Date"), 11) + u' ' + L(QStringLiteral("Description"), 28) + u' ' +
           R(QStringLiteral("Copies"), 12) + u' ' + R(QStringLiteral("Debit"), 12) + u' ' +
           R(QStringLiteral("Credit"), 12) + QStringLiteral("\\d");
    h << QStringLiteral("Continued from Bill No : ") + QString::number(earlier);
    return h;
}

/// Blank lines up to a page of 36.
void fill(QStringList& page)
{
    while (page.size() % 36 != 0) page << QString();
}

// Each test adds rows to the sheet, builds the expected lines by hand from the helpers above, and
// compares them with what print() reads from the file.
class BillPrint : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The spooler command is one that does nothing and succeeds, so printing reports success
        // and no printer is needed.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        bills::SetupBillGrid(sheet, billtest::scope(QStringLiteral("DLY")), kTitle);
    }
    // Moves to the next row before writing, so the first row lands just under the headings. The
    // cells fill the columns from 1 on: "Bill No" goes to column 1 and "DB0001" to column 2. The
    // kind decides which layout the row is printed in.
    void row(const QString& kind, const QStringList& cells = {})
    {
        ++last;
        for (int c = 0; c < cells.size(); ++c) sheet.setText(last, c + 1, cells[c]);
        sheet.setText(last, bills::Kind, kind);
    }
    // Stores the amounts as numbers, where row() stores text. An empty text leaves the cell unset
    // and prints blank, while "0" is a real zero and prints as 0.00. The label goes to column 2.
    void numberRow(const QString& kind, const QString& label, const char* debit, const char* credit)
    {
        row(kind, {{}, label});
        if (*debit) sheet.setNumber(last, bills::Debit, plat::Decimal::fromText(QString::fromLatin1(debit)));
        if (*credit) sheet.setNumber(last, bills::Credit, plat::Decimal::fromText(QString::fromLatin1(credit)));
    }
    /// The worked example: "ds", "ag", two "det", "total" and "bd".
    void example()
    {
        row(QStringLiteral("ds"), {QStringLiteral("Bill No"), QStringLiteral("DB0001")});
        row(QStringLiteral("ag"), {QStringLiteral("Agent "), QStringLiteral("A001 - Raman   Kottayam")});
        row(QStringLiteral("det"), {QStringLiteral("01-Jan-26"), QStringLiteral("Opening Balance"), {},
                                    QStringLiteral("100"), QStringLiteral("--"), QStringLiteral("100")});
        // The description has 48 characters, so the print must cut it to 39, ending in
        // "thirty-nine c". The balance is 100 + 37.50, given as 137.5 to show that the print adds
        // the second decimal.
        row(QStringLiteral("det"), {QStringLiteral("01-Jan-26"),
                                    QStringLiteral("A description longer than thirty-nine characters"),
                                    QStringLiteral("10"), QStringLiteral("37.50"), {}, QStringLiteral("137.5")});
        numberRow(QStringLiteral("total"), {}, "137.5", "0");
        // numberRow() puts its label in column 2, but the total's label belongs in the date
        // column, so it is set afterwards.
        sheet.setText(last, 1, QStringLiteral("Total"));
        numberRow(QStringLiteral("bd"), QStringLiteral("Balance Due"), "137.5", "");
    }
    // Six rows give nine lines, because "total" prints a rule above and below its amounts and "bd"
    // a rule below. The agent line is one wide cell of 60 instead of the separate columns.
    QStringList exampleLines() const
    {
        return {six(QStringLiteral("Bill No"), QStringLiteral("DB0001"), {}, {}, {}, {}),
                QStringLiteral("\\D") + L(QStringLiteral("Agent "), 11) + u' ' + L(QStringLiteral("A001 - Raman   Kottayam"), 60) +
                    QStringLiteral("\\d"),
                detail(QStringLiteral("01-Jan-26"), QStringLiteral("Opening Balance"), {}, QStringLiteral("100.00"),
                       QStringLiteral("--"), QStringLiteral("100.00")),
                detail(QStringLiteral("01-Jan-26"), QStringLiteral("A description longer than thirty-nine c"),
                       QStringLiteral("10"), QStringLiteral("37.50"), {}, QStringLiteral("137.50")),
                kRule,
                six(QStringLiteral("Total"), {}, {}, QStringLiteral("137.50"), QStringLiteral("0.00"), {}),
                kRule,
                six({}, QStringLiteral("Balance Due"), {}, QStringLiteral("137.50"), {}, {}),
                kRule};
    }
    // The first line is a rule after the last bill and blank when another bill follows. The bill
    // screen adds two lines of terms, making six lines against the ledger's four. The parameter
    // last is a flag here, not the row number of the fixture.
    static QStringList footer(bool last, bool bill)
    {
        QStringList f{last ? kRule : QString(), QString(), QString(), kSignature};
        if (bill) f << bills::kTermsLine1 << bills::kTermsLine2;
        return f;
    }
    /// Prints the grid for the screen and gives the file's lines.
    QStringList print(bills::BillVariant v, const QString& counter = QStringLiteral("test"))
    {
        const common::PrintPlan plan = bills::BillPrintPlan(v, counter);
        const common::PrintResult r = common::printSheet(sheet, plan);
        EXPECT_TRUE(r.ok());
        // The expected file number is counted here in step with the print's own counter, one for
        // each call and counter name. Printing under the same counter without this method would
        // put the two out of step.
        const QString name = QStringLiteral("bll%1.prn").arg(++counts[counter]);
        QFile f(QDir(plat::appFolder()).filePath(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // The last line ends with a line break too, so the split leaves one empty piece at the
        // end, which is dropped: "a", "b" and an empty text become two lines.
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    plat::SheetModel sheet;
    // The row written last; it starts on the heading row, as SetupBillGrid() has filled the sheet
    // that far.
    int last = bills::kBillHeadingRow;
    // Static because file numbers go on from test to test in one process, while each test gets a
    // new fixture object.
    static inline QHash<QString, int> counts;
};

TEST_F(BillPrint, WorkedExampleOnBothScreens)
{
    example();
    // Six header lines, nine of the example and six of the footer make 21; the rest of the page is
    // blank.
    QStringList bill = header() + exampleLines() + footer(true, true);
    fill(bill);
    ASSERT_EQ(bill.size(), 36);
    EXPECT_EQ(bill[18], kSignature);  // line 19
    EXPECT_EQ(bill[19], bills::kTermsLine1);
    EXPECT_EQ(print(bills::BillVariant::Bill, QStringLiteral("frmDailyBill")), bill);

    QStringList ledger = header() + exampleLines() + footer(true, false);
    fill(ledger);
    EXPECT_EQ(print(bills::BillVariant::Ledger, QStringLiteral("frmCirculationLedger")), ledger);
}

TEST_F(BillPrint, AGridWithoutBillsPrintsOnePage)
{
    QStringList page = header() + footer(true, true);
    fill(page);
    EXPECT_EQ(page[10], bills::kTermsLine1);  // line 11
    EXPECT_EQ(print(bills::BillVariant::Bill), page);
}

TEST_F(BillPrint, PageBreaksAtTwentyEightAndThirtyWithContinuationPages)
{
    row(QStringLiteral("ds"), {QStringLiteral("Bill No"), QStringLiteral("DB0001")});
    row(QStringLiteral("ag"), {QStringLiteral("Agent "), QStringLiteral("A001")});
    for (int i = 1; i <= 50; ++i) row(QStringLiteral("det"), {{}, QStringLiteral("line %1").arg(i)});
    // At a break inside a bill neither screen prints the terms; they come only with the footer
    // that ends the bill.
    const QStringList breakFooter{kRule, QStringLiteral("Continued on next page....."), QString(), kSignature};
    auto dets = [](int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i) out << detail({}, QStringLiteral("line %1").arg(i), {}, {}, {}, {});
        return out;
    };
    const QStringList start{six(QStringLiteral("Bill No"), QStringLiteral("DB0001"), {}, {}, {}, {}),
                            QStringLiteral("\\D") + L(QStringLiteral("Agent "), 11) + u' ' + L(QStringLiteral("A001"), 60) +
                                QStringLiteral("\\d")};

    // Bill screen: lines 7 to 28 on the first page (20 detail lines), 21 on each
    // continuation page (lines 8 to 28), the rest on a third page.
    QStringList bill = header() + start + dets(1, 20) + breakFooter;
    fill(bill);
    bill += continuationHeader(1) + dets(21, 41) + breakFooter;
    fill(bill);
    // The 50 detail lines are used up as 20 + 21 + 9, and the last page ends with the full footer.
    bill += continuationHeader(2) + dets(42, 50) + footer(true, true);
    fill(bill);
    EXPECT_EQ(bill.size(), 108);
    EXPECT_EQ(bill[29], QStringLiteral("Continued on next page....."));  // line 30
    EXPECT_EQ(print(bills::BillVariant::Bill), bill);

    // Ledger screen: up to line 30.
    QStringList ledger = header() + start + dets(1, 22) + breakFooter;
    fill(ledger);
    ledger += continuationHeader(1) + dets(23, 45) + breakFooter;
    fill(ledger);
    // Here the split is 22 + 23 + 5, as the ledger goes two lines further down each page.
    ledger += continuationHeader(2) + dets(46, 50) + footer(true, false);
    fill(ledger);
    EXPECT_EQ(print(bills::BillVariant::Ledger), ledger);
}

TEST_F(BillPrint, TheNextBillStartsAPageAndCountsItsPagesAgain)
{
    // A first bill whose total ends on line 30: its footer with the terms fills the page
    // exactly, and the "nb" row makes no page test; the second bill breaks once.
    row(QStringLiteral("ds"), {QStringLiteral("Bill No"), QStringLiteral("DB0001")});
    for (int i = 1; i <= 20; ++i) row(QStringLiteral("det"), {{}, QStringLiteral("a%1").arg(i)});
    numberRow(QStringLiteral("total"), {}, "1", "2");
    sheet.setText(last, 1, QStringLiteral("Total"));
    row(QStringLiteral("nb"));
    row(QStringLiteral("ds"), {QStringLiteral("Bill No"), QStringLiteral("DB0002")});
    for (int i = 1; i <= 25; ++i) row(QStringLiteral("det"), {{}, QStringLiteral("b%1").arg(i)});

    QStringList expected = header() << six(QStringLiteral("Bill No"), QStringLiteral("DB0001"), {}, {}, {}, {});
    for (int i = 1; i <= 20; ++i) expected << detail({}, QStringLiteral("a%1").arg(i), {}, {}, {}, {});
    expected << kRule << six(QStringLiteral("Total"), {}, {}, QStringLiteral("1.00"), QStringLiteral("2.00"), {})
             << kRule;
    ASSERT_EQ(expected.size(), 30);
    expected += footer(false, true);
    ASSERT_EQ(expected.size(), 36);
    expected += header() << six(QStringLiteral("Bill No"), QStringLiteral("DB0002"), {}, {}, {}, {});
    for (int i = 1; i <= 21; ++i) expected << detail({}, QStringLiteral("b%1").arg(i), {}, {}, {}, {});
    expected << kRule << QStringLiteral("Continued on next page.....") << QString() << kSignature;
    fill(expected);
    // The count starts again with the second bill: its second page says 1, although two pages were
    // printed before it.
    expected += continuationHeader(1);
    for (int i = 22; i <= 25; ++i) expected << detail({}, QStringLiteral("b%1").arg(i), {}, {}, {}, {});
    expected += footer(true, true);
    fill(expected);
    EXPECT_EQ(print(bills::BillVariant::Bill), expected);
}

TEST_F(BillPrint, EachScreenCountsItsOwnFiles)
{
    // The report objects of the two screens: "bll" and each screen's own count.
    bills::DailyBillReport bill;
    bills::CirculationLedgerReport ledger;
    bills::BatchBillParams p;
    p.scope = billtest::scope(QStringLiteral("DLY"));
    // Takes the file name from a plan without printing anything; each call uses up one number of
    // that screen.
    auto names = [&](bills::BatchBillReport& r) {
        const common::PrintPlan plan = r.printPlan(sheet, p);
        return plan.fileName.take();
    };
    const QString b1 = names(bill), b2 = names(bill), l1 = names(ledger);
    EXPECT_TRUE(b1.startsWith(QStringLiteral("bll")) && b1.endsWith(QStringLiteral(".prn")));
    // The first number depends on the files named earlier in the process, so it is read from the
    // name. "bll12.prn" has nine characters; leaving out the "bll" and ".prn" gives 9 - 7 = 2
    // digits, hence 12.
    const int n = b1.mid(3, b1.size() - 7).toInt();
    EXPECT_EQ(b2, QStringLiteral("bll%1.prn").arg(n + 1));
    const int m = l1.mid(3, l1.size() - 7).toInt();
    EXPECT_EQ(names(ledger), QStringLiteral("bll%1.prn").arg(m + 1));
    // The ledger has taken two names since b2, yet the bill goes on with n + 2, which shows that
    // the counts are separate.
    EXPECT_EQ(names(bill), QStringLiteral("bll%1.prn").arg(n + 2));
}

} // namespace
