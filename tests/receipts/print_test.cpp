// The receipt print file against expected texts, and the copies: each copy a file of
// its own handed to the spooler, the print flag, the copies setting.
#include <QDir>
#include <QFile>

#include "common/print_file.h"
#include "common/textproc.h"
#include "platform/paths.h"
#include "receipts/receipt_print.h"
#include "tests/receipts/receipt_fixture.h"

namespace {

using rcpttest::ReceiptTest;
using namespace receipts;

// Compares the lines of a receipt with texts built column by column, sp giving the blanks, then
// runs the copies and looks at what they leave behind. ReceiptLines turns a slip, a layout and the
// phones into lines without a database. PrintReceiptCopies writes such lines to rcpt.prn,
// rcpt2.prn and so on, spools them, sets rec_print_flag and returns how many copies failed. Files
// and the flag outlast a call, so the copies loop clears both before its next case.
QString sp(int n) { return QString(n, QLatin1Char(' ')); }

// Latin-1 gives one character per byte, so positions in the text are columns in the file. The last
// CRLF is cut because the split would otherwise add an empty line. A missing file gives a marker
// line, which matches no expected receipt.
QStringList readPrintFile(const QString& name)
{
    QFile f(QDir(plat::appFolder()).filePath(name));
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
    QString text = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

ReceiptSlip cashSlip()
{
    return {QStringLiteral("ZETVCIR00001"), QDate(2009, 3, 5), QStringLiteral("V001"), QStringLiteral("Anil"),
            QStringLiteral("Kochi"), QStringLiteral("1500"), QStringLiteral("Paid in full"), false, 0, {}, {}, {}};
}

// SetUp stores the same phones as Phone1 and Phone2, since PrintReceiptCopies is given none; its
// file can then be compared with lines built from kPhones.
const QStringList kPhones{QStringLiteral("0484-2222222"), QStringLiteral("0484-3333333")};

class PrintTest : public ReceiptTest {
protected:
    void SetUp() override
    {
        ReceiptTest::SetUp();
        db().execRaw(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_total) VALUES ('ZET', 'ZETVCIR00001', 1500)"));
        QDir(plat::appFolder()).mkpath(QStringLiteral("."));
        for (const QString& f : {QStringLiteral("rcpt.prn"), QStringLiteral("rcpt2.prn"), QStringLiteral("rcpt3.prn")})
            QFile::remove(QDir(plat::appFolder()).filePath(f));
        plat::Settings::Set(QStringLiteral("Receipt"), QStringLiteral("Phone1"), kPhones[0]);
        plat::Settings::Set(QStringLiteral("Receipt"), QStringLiteral("Phone2"), kPhones[1]);
    }
    // Here count() returns the flag itself, not a number of rows; a null flag reads as 0.
    int printFlag() const
    {
        return count(QStringLiteral("SELECT rec_print_flag FROM circ_receipt WHERE rec_no = 'ZETVCIR00001'"));
    }
};

TEST_F(PrintTest, ACashSalesReceiptPrintsItsTextsAtTheirPlaces)
{
    const QString words = mdlSotrava::AmountInWords(rcpttest::dec("1500"));
    ASSERT_FALSE(words.isEmpty());
    // The blanks fill fixed fields: the phone line is 32+12+8+14+12+2 = 80 columns, and the amount
    // is set right in 12 columns, 5 blanks before the 7 characters of 1500.00.
    QStringList expected{
        QStringLiteral("\\R\\R\\R\\R\\R\\R\\R\\R"),
        sp(32) + QStringLiteral("0484-2222222") + sp(8) + sp(14) + QStringLiteral("0484-3333333") + sp(2),
        {}, {}, {},
        sp(67) + sp(9) + QStringLiteral("V001"),
        sp(5) + QStringLiteral("\\DZETVCIR00001") + sp(3) + QStringLiteral("\\d") + sp(47) + sp(3) + QStringLiteral("05-03-2009"),
        {},
        sp(20) + QStringLiteral("Anil, Kochi") + sp(29),
        {},
        words + sp(80 - int(words.size())),
        {},
        QStringLiteral("Paid in full") + sp(68),
        {},
        QStringLiteral("\\E") + sp(5) + QStringLiteral("1500.00\\e"),
    };
    while (expected.size() < 30) expected << QString();
    EXPECT_EQ(ReceiptLines(cashSlip(), Layout::Vesper, kPhones), expected);
    // 80 columns of text and blanks, plus 4 characters for the marks \D and \d, which lie outside
    // the field widths.
    EXPECT_EQ(expected[6].size(), 84);

    EXPECT_EQ(PrintReceiptCopies(cashSlip(), Layout::Vesper, QStringLiteral("ZETVCIR00001"), QStringLiteral("1"), db(), QStringLiteral("ZET")), 0);
    EXPECT_EQ(readPrintFile(QStringLiteral("rcpt.prn")), expected);
    EXPECT_EQ(printFlag(), 1);
}

TEST_F(PrintTest, ASecurityChequeReceiptOfTheDailyRunsItsChequeLineIntoTheNext)
{
    ReceiptSlip s = cashSlip();
    s.security = true;
    s.payPosition = 1;
    s.chequeNo = QStringLiteral("CHQ123");
    s.chequeDate = QDate(2009, 3, 5);
    s.bankText = QStringLiteral("State Bank, Kochi");
    s.agentName = QStringLiteral("A very long agency name that runs on");
    const QStringList daily = ReceiptLines(s, Layout::Daily, kPhones);
    ASSERT_EQ(daily.size(), 29);
    // The daily sets the code at the left of its 13 columns, 67+4+9, where the Vesper sets it at
    // the right, 67+9+4.
    EXPECT_EQ(daily[5], sp(67) + QStringLiteral("V001") + sp(9));
    EXPECT_EQ(daily[6], sp(5) + QStringLiteral("\\DZETVCIR00001") + sp(3) + QStringLiteral("\\d") + sp(27) +
                            QStringLiteral("SECURITY") + sp(8) + sp(2) + sp(2) + QStringLiteral("05-Mar-2009"));
    // Name and place are joined first and then cut to 40 characters: 36 of the name, the comma and
    // blank, and 2 of Kochi.
    EXPECT_EQ(daily[8], sp(17) + QStringLiteral("A very long agency name that runs on, Ko"));
    EXPECT_EQ(daily[16], sp(10) + QStringLiteral("CHQ123") + sp(6) + sp(10) + QStringLiteral("05-Mar-2009") + sp(4));
    EXPECT_EQ(daily[17], QString());
    EXPECT_EQ(daily[18], QStringLiteral("State Bank, Kochi") + sp(23));

    const QStringList vesper = ReceiptLines(s, Layout::Vesper, kPhones);
    ASSERT_EQ(vesper.size(), 30);
    EXPECT_EQ(vesper[6].size(), 82);
    EXPECT_TRUE(vesper[6].endsWith(QStringLiteral("05-03-2009")));
    EXPECT_EQ(vesper[16], daily[16]);
    EXPECT_EQ(vesper[18], QString());
    // The Vesper has one line more, 30 against 29, and its bank line stands at 19 instead of 18.
    EXPECT_EQ(vesper[19], daily[18]);

    // The rule of every print: an amount wider than its field prints whole, never as
    // stars or with digits cut; a cheque number of digits is text, cut to its field.
    s.chequeNo = QStringLiteral("12345678901234");
    s.amountText = QStringLiteral("12345678901.50");
    const QStringList wide = ReceiptLines(s, Layout::Daily, kPhones);
    // The 14 digits are cut to the 12 columns of the field.
    EXPECT_EQ(wide[16], sp(10) + QStringLiteral("123456789012") + sp(10) + QStringLiteral("05-Mar-2009") + sp(4));
    EXPECT_TRUE(wide.contains(QStringLiteral("\\E12345678901.50\\e")));
}

TEST_F(PrintTest, EachCopyIsAFileOfItsOwnAndTheCopiesNumberIsKept)
{
    struct Case {
        const char* copies;
        QStringList files;  // the files written
        int flag;
        QString stored;
    };
    // The copies text is kept as typed, 2.5 included, but an empty one is stored as 0. The loop
    // looks for rcpt3.prn too, so rounding 2.5 up to three copies would be caught.
    const std::vector<Case> cases = {
        {"2", {QStringLiteral("rcpt.prn"), QStringLiteral("rcpt2.prn")}, 1, QStringLiteral("2")},
        {"2.5", {QStringLiteral("rcpt.prn"), QStringLiteral("rcpt2.prn")}, 1, QStringLiteral("2.5")},
        {"", {}, 0, QStringLiteral("0")},
        {"0", {}, 0, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        db().execRaw(QStringLiteral("UPDATE circ_receipt SET rec_print_flag = 0"));
        for (const QString& f : {QStringLiteral("rcpt.prn"), QStringLiteral("rcpt2.prn"), QStringLiteral("rcpt3.prn")})
            QFile::remove(QDir(plat::appFolder()).filePath(f));
        // The result counts failures, so it is 0 even when no copy was asked for.
        EXPECT_EQ(PrintReceiptCopies(cashSlip(), Layout::Vesper, QStringLiteral("ZETVCIR00001"),
                                     QString::fromLatin1(c.copies), db(), QStringLiteral("ZET")),
                  0);
        QStringList written;
        for (const QString& f : {QStringLiteral("rcpt.prn"), QStringLiteral("rcpt2.prn"), QStringLiteral("rcpt3.prn")})
            if (QFile::exists(QDir(plat::appFolder()).filePath(f))) written << f;
        EXPECT_EQ(written, c.files);
        EXPECT_EQ(printFlag(), c.flag);
        EXPECT_EQ(plat::Settings::Get(QStringLiteral("Receipt"), QStringLiteral("RecCount")), c.stored);
    }
    EXPECT_EQ(CopiesWanted(QStringLiteral("500")), 500);
    EXPECT_EQ(CopiesWanted(QStringLiteral("40000")), kMaxCopies);
}

TEST_F(PrintTest, ACopyThatCannotBeFlaggedOrSpooledIsReportedAndTheNextIsStillTried)
{
    // No row has this number, so neither copy can be flagged; two failures and two messages show
    // that the second was tried after the first.
    EXPECT_EQ(PrintReceiptCopies(cashSlip(), Layout::Vesper, QStringLiteral("NO-SUCH"), QStringLiteral("2"), db(), QStringLiteral("ZET")), 2);
    EXPECT_EQ(testenv::prompter().texts(),
              (std::vector<QString>{common::PrintFile::kCannotPrint, common::PrintFile::kCannotPrint}));
    testenv::prompter().clear();
    // The base SetUp names /bin/true as spooler, which succeeds without printing; a program that
    // does not exist makes the handover itself fail.
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/nonexistent/spooler"));
    EXPECT_EQ(PrintReceiptCopies(cashSlip(), Layout::Vesper, QStringLiteral("ZETVCIR00001"), QStringLiteral("1"), db(), QStringLiteral("ZET")), 1);
    EXPECT_EQ(printFlag(), 0);  // not spooled: not flagged
}

} // namespace
