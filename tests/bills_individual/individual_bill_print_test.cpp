// The individual bill's print against texts worked out from its layout: an empty grid,
// 24 and 25 single-line rows, a total met at 29 lines, the next bill after "nb", a bill
// whose last row is the grid's last row, and the window's own file count.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "bills/bill_grid.h"
#include "bills/individual_bill.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "tests/bills/bills_fixture.h"

namespace {

QString L(const QString& t, int w) { return t.leftJustified(w, u' ', true); }
QString R(const QString& t, int w) { return t.rightJustified(w, u' ', true); }

const QString kRule(80, u'-');
const QString kSignature = QString(58, u' ') + QStringLiteral("Zoruzoredod Ivorevu   ");
const QString kTitle = QStringLiteral("Varnel Sotrava Bill From 01-Jan-2026  To 31-Jan-2026");

QString six(const QString& a, const QString& b, const QString& c = {}, const QString& d = {}, const QString& e = {},
            const QString& f = {})
{
    return QStringLiteral("\\D") + L(a, 11) + u' ' + L(b, 23) + u' ' + R(c, 10) + u' ' + R(d, 10) + u' ' + R(e, 10) +
           u' ' + R(f, 10) + QStringLiteral("\\d");
}
QString detail(const QString& b) { return L({}, 11) + QStringLiteral(" \\C") + L(b, 39) + QStringLiteral("\\c ") + QString(43, u' '); }
QString agentLine(const QString& b) { return QStringLiteral("\\D") + L(QStringLiteral("Agent "), 11) + u' ' + L(b, 60) + QStringLiteral("\\d"); }

QStringList header(int continued = 0)
{
    QStringList h{QStringLiteral("\\E\\D") + L(QStringLiteral("VS - Daily"), 40) + QStringLiteral("\\e\\d"),
                  QStringLiteral("\\E\\C") + L(QStringLiteral("Kottayam Unit"), 42) + QStringLiteral("\\e\\c"),
                  QStringLiteral("\\C") + L(kTitle, 100) + QStringLiteral("\\c"),
                  kRule,
                  six(QStringLiteral("Date"), QStringLiteral("Description"), QStringLiteral("Copies"),
                      QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("Balance")),
                  kRule};
    if (continued) h << QStringLiteral("Continued from Bill No : ") + QString::number(continued);
    return h;
}
const QStringList kBreak{kRule, QStringLiteral("Continued on next page....."), QString(), kSignature};
QStringList billEnd(bool last) { return {last ? kRule : QString(), QString(), QString(), kSignature}; }
void fill(QStringList& page)
{
    while (page.size() % 36 != 0) page << QString();
}

class IndividualBillPrint : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        bills::SetupLedgerGrid(sheet, billtest::scope(QStringLiteral("DLY")), kTitle);
    }
    void row(const QString& kind, const QStringList& cells = {})
    {
        ++last;
        for (int c = 0; c < cells.size(); ++c) sheet.setText(last, c + 1, cells[c]);
        sheet.setText(last, bills::Kind, kind);
    }
    /// A bill's first rows: "Bill No", "Agent " and `lines` detail rows.
    void bill(const QString& no, int lines)
    {
        row(QStringLiteral("ds"), {QStringLiteral("Bill No"), no});
        row(QStringLiteral("ag"), {QStringLiteral("Agent "), no + QStringLiteral(" agent")});
        for (int i = 1; i <= lines; ++i) row(QStringLiteral("det"), {{}, no + QStringLiteral(" line %1").arg(i)});
    }
    static QStringList billLines(const QString& no, int from, int to)
    {
        QStringList out;
        if (from == 1) out << six(QStringLiteral("Bill No"), no) << agentLine(no + QStringLiteral(" agent"));
        for (int i = from; i <= to; ++i) out << detail(no + QStringLiteral(" line %1").arg(i));
        return out;
    }
    QStringList print()
    {
        const common::PrintResult r = report.print(sheet, {});
        EXPECT_TRUE(r.ok());
        QFile f(QDir(plat::appFolder()).filePath(QStringLiteral("bll%1.prn").arg(++printed)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }

    bills::IndividualBillReport report;
    plat::SheetModel sheet;
    int last = bills::kBillHeadingRow;
    int printed = 0;
};

TEST_F(IndividualBillPrint, AnEmptyGridAndTwentyFourAndTwentyFiveRows)
{
    // No bill row: one page, its footer opening with the rule.
    QStringList empty = header() + billEnd(true);
    fill(empty);
    EXPECT_EQ(print(), empty);

    // 24 single-line rows fill the first page to line 30; the footer and two blank lines
    // complete it.
    bill(QStringLiteral("B1"), 22);
    QStringList one = header() + billLines(QStringLiteral("B1"), 1, 22) + billEnd(true);
    ASSERT_EQ(one.size(), 34);
    fill(one);
    EXPECT_EQ(print(), one);  // bll2.prn

    // A 25th row starts a continued page.
    row(QStringLiteral("det"), {{}, QStringLiteral("B1 line 23")});
    QStringList two = header() + billLines(QStringLiteral("B1"), 1, 22) + kBreak;
    fill(two);
    two += header(1) + billLines(QStringLiteral("B1"), 23, 23) + billEnd(true);
    fill(two);
    EXPECT_EQ(two.size(), 72);
    EXPECT_EQ(print(), two);  // bll3.prn
}

TEST_F(IndividualBillPrint, ATotalAtTwentyNineTheNextBillAndTheGridsLastRow)
{
    // A total met with 29 lines on the page is printed whole (to 32); the next row
    // breaks the page. "nb" then ends the bill on any count, and the next bill starts
    // with a first-page header and counts its continued pages from 1 again.
    bill(QStringLiteral("B1"), 21);
    row(QStringLiteral("total"), {QStringLiteral("Total")});
    row(QStringLiteral("det"), {{}, QStringLiteral("after")});
    row(QStringLiteral("zz"), {{}, QStringLiteral("never printed")});
    row(QStringLiteral("nb"));
    bill(QStringLiteral("B2"), 23);
    // The last bill row is the grid's last row: no empty kind ends the walk.
    sheet.setLastRow(last);

    QStringList expected = header() + billLines(QStringLiteral("B1"), 1, 21);
    ASSERT_EQ(expected.size(), 29);
    expected << kRule << six(QStringLiteral("Total"), {}) << kRule;
    expected += kBreak;
    ASSERT_EQ(expected.size(), 36);
    expected += header(1) << detail(QStringLiteral("after"));
    expected += billEnd(false);
    fill(expected);
    expected += header() + billLines(QStringLiteral("B2"), 1, 22) + kBreak;
    fill(expected);
    expected += header(1) + billLines(QStringLiteral("B2"), 23, 23) + billEnd(true);
    fill(expected);
    EXPECT_EQ(print(), expected);
}

TEST_F(IndividualBillPrint, EachWindowCountsItsFilesFromOne)
{
    bills::IndividualBillReport second;
    EXPECT_EQ(report.printPlan(sheet, {}).fileName.take(), QStringLiteral("bll1.prn"));
    EXPECT_EQ(report.printPlan(sheet, {}).fileName.take(), QStringLiteral("bll2.prn"));
    EXPECT_EQ(second.printPlan(sheet, {}).fileName.take(), QStringLiteral("bll1.prn"));
}

} // namespace
