// The individual ledger's print against the text worked out from the bill print layout
// with the ledger's setting: the two-month ledger of L001 breaks after line 30 onto a
// continuation page, with no payment terms under the signature; each window (report)
// counts its files from 1; an empty ledger prints one page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bills/individual_ledger.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills/ledger_fixture.h"

namespace {

// Pads to the width and cuts longer text, keeping its leftmost characters, so that a column never
// shifts the ones after it. R() cuts in the same way but pads on the left.
QString L(const QString& t, int w) { return t.leftJustified(w, u' ', true); }
QString R(const QString& t, int w) { return t.rightJustified(w, u' ', true); }
const QString kRule = QString(80, u'-');
// 58 blanks and 22 characters, the three trailing blanks included, end the signature at the 80th
// column, level with the rule.
const QString kSignature = QString(58, u' ') + QStringLiteral("Zoruzoredod Ivorevu   ");
const QString kTitle = QStringLiteral("Varnel Sotrava Bill From 01-Jan-2026  To 28-Feb-2026");

using Cells = std::array<const char*, 6>;
QString s(const char* t) { return QString::fromUtf8(t); }
/// "ds", "opbal" and the lines of "total" and "bd": 11, 23, 10, 10, 10, 10 in "\D" .. "\d".
QString six(const Cells& c)
{
    return QStringLiteral("\\D") + L(s(c[0]), 11) + u' ' + L(s(c[1]), 23) + u' ' + R(s(c[2]), 10) + u' ' +
           R(s(c[3]), 10) + u' ' + R(s(c[4]), 10) + u' ' + R(s(c[5]), 10) + QStringLiteral("\\d");
}
/// "det": 11, "\C" 39 "\c", 10, 10, 10, 10.
QString det(const Cells& c)
{
    // The description has 39 characters here against 23 in six(), so a receipt with its cheque
    // number, 32 characters for R2, fits whole.
    return L(s(c[0]), 11) + QStringLiteral(" \\C") + L(s(c[1]), 39) + QStringLiteral("\\c ") + R(s(c[2]), 10) + u' ' +
           R(s(c[3]), 10) + u' ' + R(s(c[4]), 10) + u' ' + R(s(c[5]), 10);
}
// The four lines that open the first page and the continuation page alike. The column headings
// differ between the two, so the tests add them.
QStringList titles()
{
    return {QStringLiteral("\\E\\D") + L(QStringLiteral("VS - Daily"), 40) + QStringLiteral("\\e\\d"),
            QStringLiteral("\\E\\C") + L(QStringLiteral("Kottayam Unit"), 42) + QStringLiteral("\\e\\c"),
            QStringLiteral("\\C") + L(kTitle, 100) + QStringLiteral("\\c"), kRule};
}
// A page is 36 lines long. The count runs over the whole list, so this has to be called at the end
// of each page: 35 lines gain one blank, and a full page gains none.
void fill(QStringList& page)
{
    while (page.size() % 36 != 0) page << QString();
}

class LedgerPrint : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ledgertest::build(db());
        // The spooler command is a program that does nothing and succeeds, so print() needs no
        // printer and the tests can compare the file it writes.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    }
    static QStringList file(const QString& name)
    {
        QFile f(QDir(plat::appFolder()).filePath(name));
        // A failure here does not stop the test: the unopened file gives an empty list, and the
        // comparison with the expected page then fails as well.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        // The last line ends in CR LF too, so the split leaves an empty piece after it, which
        // would make the list one longer than the pages.
        lines.removeLast();
        return lines;
    }
    plat::SheetModel sheet;
};

TEST_F(LedgerPrint, TwoMonthsBreakAtThirtyOntoAContinuationPage)
{
    bills::IndividualLedgerReport report;
    const bills::LedgerParams p = ledgertest::params(QStringLiteral("L001"), {2026, 1, 1}, {2026, 2, 28});
    common::QuietProgress progress;
    ASSERT_EQ(report.run(db(), p, sheet, progress), 34);
    // Removes a file left by an earlier run, which could otherwise pass for the output of this
    // print.
    QFile::remove(QDir(plat::appFolder()).filePath(QStringLiteral("bll1.prn")));
    ASSERT_TRUE(report.print(sheet, p).ok());

    // Page 1: the header (6 lines), rows 5 to 26 (24 lines: the total 3, the balance
    // due 2), which bring the count to 31; the next row breaks the page.
    QStringList expected = titles();
    expected << six({"Date", "Description", "Copies", "Debit", "Credit", "Balance"}) << kRule;
    // The agent row has a layout of its own with 60 characters for code and name; the 28
    // characters of this one would be cut at 23 by six().
    expected << six({"Bill No", "LB01", "", "", "", ""})
             << QStringLiteral("\\D") + L(QStringLiteral("Agent "), 11) + u' ' +
                    L(QStringLiteral("L001 - Leela   Changanassery"), 60) + QStringLiteral("\\d")
             << det({"", "", "", "", "", ""})
             << det({"01-Jan-26", "Opening Balance", "", "120.00", "--", "120.00"})
             << det({"05-Jan-26", "RCPT - [R1]", "", "", "50.00", "70.00"})
             << det({"08-Jan-26", "RCPT - [R2] - [ Chq/DD No : CQ7]", "", "", "30.00", "40.00"})
             << det({"10-Jan-26", "Other Payments", "", "5.00", "", "45.00"})
             << det({"11-Jan-26", "Forwarding Charges", "", "", "2.00", "43.00"})
             << det({"12-Jan-26", "Transfer To Security - [V1]", "", "10.00", "", "53.00"})
             << det({"13-Jan-26", "Cheque Dishonoured - [V2]", "", "", "4.00", "49.00"})
             << det({"15-Jan-26", "Transfer From Security - [V3]", "", "", "8.00", "41.00"})
             << det({"31-Jan-26", "Daily                     - 3.750     ", "20", "75.00", "", "116.00"})
             << det({"31-Jan-26", "Sunday                    - 3.500     ", "4", "14.00", "", "130.00"})
             << det({"31-Jan-26", "", "1", "2.00", "", "132.00"})
             << det({"31-Jan-26", "Security Contribution", "", "1.78", "0.00", "133.78"})
             << det({"31-Jan-26", "Bonus - [B1]", "", "", "3.00", "130.78"})
             << det({"10-Feb-26", "RCPT - [R3]", "", "", "100.00", "30.78"})
             << det({"28-Feb-26", "Daily                     - 3.750     ", "16", "60.00", "", "90.78"})
             << det({"28-Feb-26", "Weekly                    - 7.500     ", "1", "7.50", "", "98.28"})
             << det({"28-Feb-26", "Security Contribution", "", "1.35", "0.00", "99.63"})
             << kRule << six({"Total", "", "", "296.63", "197.00", ""}) << kRule
             << six({"", "Balance Due", "", "99.63", "", ""}) << kRule;
    // Six header lines and 25 for the 22 rows: 20 rows of one line each, three lines for the total
    // between its rules and two for the balance due with the rule below it.
    ASSERT_EQ(expected.size(), 31);
    // The footer opens with its own rule, so two rules stand together here. Its four lines bring
    // the page to 35, and fill() adds the last one.
    expected << kRule << QStringLiteral("Continued on next page.....") << QString() << kSignature;
    fill(expected);
    // Page 2: the continuation header (five headings) and the security account.
    expected << titles()
             << QStringLiteral("\\D") + L(QStringLiteral("Date"), 11) + u' ' + L(QStringLiteral("Description"), 28) +
                    u' ' + R(QStringLiteral("Copies"), 12) + u' ' + R(QStringLiteral("Debit"), 12) + u' ' +
                    R(QStringLiteral("Credit"), 12) + QStringLiteral("\\d")
             << kRule << QStringLiteral("Continued from Bill No : 1");
    // Rows 27 to 34 of the sheet. Seven lines of continuation header, nine here and four of footer
    // make 20, which fill() brings up to 36.
    expected << det({"", "", "", "", "", ""}) << six({"", "Security Deposit", "", "", "", ""})
             << six({"", "Opening Balance", "", "0.00", "", ""}) << det({"", "Contribution ", "", "3.13", "", ""})
             << det({"", "Additions", "", "35.00", "", ""}) << det({"", "Deductions", "", "8.00", "", ""})
             << det({"", "Interest on Security", "", "1.20", "", ""})
             << six({"", "Security Balance", "", "31.33", "", ""}) << kRule;
    // The closing footer: the rule, two blank lines, the signature, no payment terms.
    expected << kRule << QString() << QString() << kSignature;
    fill(expected);
    ASSERT_EQ(expected.size(), 72);
    EXPECT_EQ(file(QStringLiteral("bll1.prn")), expected);

    // The window's second print is file 2; a new window counts from 1 again.
    ASSERT_TRUE(report.print(sheet, p).ok());
    EXPECT_EQ(file(QStringLiteral("bll2.prn")), expected);
    QFile::remove(QDir(plat::appFolder()).filePath(QStringLiteral("bll1.prn")));
    // This report prints without a run() of its own: the rows come from the sheet passed in. As
    // bll1.prn has just been removed, the file read next must be the one written here.
    bills::IndividualLedgerReport later;
    ASSERT_TRUE(later.print(sheet, p).ok());
    EXPECT_EQ(file(QStringLiteral("bll1.prn")), expected);
}

// A code that no agent has leaves the sheet at heading row 4, yet print() succeeds and writes a
// whole page: six header lines, four footer lines and 26 blank ones.
TEST_F(LedgerPrint, AnEmptyLedgerPrintsOnePage)
{
    bills::IndividualLedgerReport report;
    const bills::LedgerParams p = ledgertest::params(QStringLiteral("L009"), {2026, 1, 1}, {2026, 2, 28});
    common::QuietProgress progress;
    ASSERT_EQ(report.run(db(), p, sheet, progress), 4);
    ASSERT_TRUE(report.print(sheet, p).ok());
    QStringList expected = titles();
    expected << six({"Date", "Description", "Copies", "Debit", "Credit", "Balance"}) << kRule;
    expected << kRule << QString() << QString() << kSignature;
    fill(expected);
    EXPECT_EQ(file(QStringLiteral("bll1.prn")), expected);
}

} // namespace
