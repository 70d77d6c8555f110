// The collection analysis chart without a window: the fixture's sheet cell by cell
// without a category and by promoter, the request's variations as a table, the edge
// cases of the sheet as a table, and the rules of single rows.
#include <gtest/gtest.h>

#include "common/sheet_looks.h"
#include "mis/collection/collection_analysis.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using mis::CollectionAnalysisParams;
using mis::CollectionAnalysisReport;

namespace {

const QColor kBlue = plat::colorFromBgr(0xFFC0C0);
const QColor kCyan = plat::colorFromBgr(0xFFFFC0);
const QColor kGreen = plat::colorFromBgr(0x80FF80);

class CollectionChart : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        colltest::build(db());
    }
    int run(const CollectionAnalysisParams& p)
    {
        progress = common::QuietProgress();
        return report.run(db(), p, sheet, progress);
    }
    QStringList rows(int first, int last) const { return testenv::rowsOf(sheet, first, last, 21, 22); }
    /// Column 1 of the rows from row 6 to `last`, with the kinds: "A001/x".
    QStringList outline(int last) const
    {
        QStringList out;
        for (int r = 6; r <= last; ++r)
            out << (sheet.text(r, 2).isEmpty() ? sheet.text(r, 1) : sheet.text(r, 2)) + QLatin1Char('/') +
                       sheet.text(r, 22);
        return out;
    }
    /// The fill of the three shaded groups of a row: "bcg" all shaded, "w" white, "-" none.
    QString fills(int r) const
    {
        auto one = [&](int c, const QColor& shade) {
            const plat::CellStyle& st = sheet.style(r, c);
            if (!st.filled) return QLatin1Char('-');
            if (st.fill == shade.rgba()) return QLatin1Char(shade == kBlue ? 'b' : shade == kCyan ? 'c' : 'g');
            return st.fill == QColor(Qt::white).rgba() ? QLatin1Char('w') : QLatin1Char('?');
        };
        return QString(one(8, kBlue)) + one(14, kCyan) + one(19, kGreen);
    }

    CollectionAnalysisReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

TEST_F(CollectionChart, WholeSheetWithoutCategory)
{
    EXPECT_EQ(run(colltest::params()), 16);
    EXPECT_TRUE(progress.messages.isEmpty());
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Daily"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Kottayam Unit"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report of March upto 15-Apr-2024"));
    EXPECT_EQ(rows(4, 5), (QStringList{
                              "Sl No|Code|Name|Place|Opening|Arrear|Current|Journals|||Dis.|Actual|Curr|Receipt||"
                              "Receipt|Total|Net|Cur.|Sec.|Avg|",
                              "||||Balance||Bill|Debit|Credit|Total|Cheque|Colble|Colble|Cash|Cheque|Total|Colln|Bal|"
                              "Bal.|Bal.|Copy|"}));
    const QString sums = QStringLiteral("1,536|436|1,650|1,700|326|1,374|1,000|1,450|3,075|531|1,300|1,831|457|1,780|"
                                        "1,344|2,522|31");
    EXPECT_EQ(rows(6, 16),
              (QStringList{
                  "1|A001|Raman|Kottayam|1,235|235|1,000|1,200||1,200|1,000|1,000|2,200|501|1,200|1,701|501|734|499|"
                  "2,500|30|x",
                  "2|A002|Sita|Pala|-350||200||251|-251|||||100|100|351|||||x",
                  "3|A003|Gopi|Town||||||||||||||||||x",
                  "4|A005|Devi|Ettumanoor|500|200|300||75|-75||300|225||||75|425|225|11|1|x",
                  "5|A006|Babu|Vaikom|101|1|100|||||100|100|||||101|100|11||x",
                  "6|A007|NoCat|X|50||50|500||500||50|550|30||30||520|520|||x",
                  "|||||||||||||||||||||x",
                  "Sub Total||||" + sums + "|SubTotal",
                  "|||||||||||||||||||||x",
                  "Grand Total||||" + sums + "|GTot",
                  "|||||||||||||||||||||"}));
    // Cells the texts cannot tell apart: a zero written and a cell left empty.
    EXPECT_TRUE(sheet.isNumber(9, 8));    // debits of 0.40: 0 written
    EXPECT_TRUE(sheet.isEmpty(7, 19));    // a credit balance has no current balance
    EXPECT_TRUE(sheet.isEmpty(7, 13));    // no current collectable when not above 0
    EXPECT_TRUE(sheet.isEmpty(8, 14));    // no receipts: nothing written
    EXPECT_EQ(sheet.number(9, 21), plat::Decimal(1));
    // The end of the sheet: five rows under the empty row after the Grand Total.
    EXPECT_EQ(sheet.lastRow(), 21);
    EXPECT_EQ(sheet.lastCol(), 21);
    EXPECT_EQ(progress.topRows.back().row, 3);
    // Looks per kind: the figure groups shaded, net and current balance bold, the
    // Sub Total of the last group keeps the shading, the Grand Total red.
    for (int r = 6; r <= 15; ++r) EXPECT_EQ(fills(r), QStringLiteral("bcg")) << r;
    EXPECT_TRUE(sheet.style(6, 18).bold);
    EXPECT_FALSE(sheet.style(6, 17).bold);
    EXPECT_EQ(sheet.style(6, 5).numberFormat, QStringLiteral("#,##"));
    EXPECT_EQ(sheet.style(13, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_EQ(sheet.style(15, 1).fontColour, QColor(192, 0, 0).rgba());
    EXPECT_EQ(sheet.style(15, 3).halign, plat::HAlign::Right);
    EXPECT_EQ(sheet.colWidth(12), 2000);
    EXPECT_EQ(sheet.colWidth(17), 0);
    EXPECT_EQ(sheet.colWidth(22), 0);
    EXPECT_EQ(sheet.frozenRows(), 5);
    EXPECT_EQ(sheet.frozenCols(), 4);
    EXPECT_EQ(sheet.style(4, 1).fill, common::looks::kSilver.rgba());
    EXPECT_EQ(sheet.style(5, 9).halign, plat::HAlign::CentreAcross);
    EXPECT_EQ(sheet.style(4, 18).halign, plat::HAlign::Right);
}

TEST_F(CollectionChart, WholeSheetByPromoter)
{
    CollectionAnalysisParams p = colltest::params();
    colltest::byPromoter(p);
    EXPECT_EQ(run(p), 22);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Promoterwise Outstanding Report of April as on 15-Apr-2024"));
    // Two promoters named "ZONE A" form one group; "Zone a" is a group of its own; the
    // agent whose promoter has no master row is not listed, nor are its journals and
    // receipts counted; nothing stands past the last row.
    EXPECT_EQ(rows(6, 22),
              (QStringList{
                  "ZONE A|||||||||||||||||||||pname",
                  "1|A001|Raman|Kottayam|1,235|235|1,000|1,200||1,200|1,000|1,000|2,200|501|1,200|1,701|501|734|499|"
                  "2,500|30|x",
                  "2|A002|Sita|Pala|-350||200||251|-251|||||100|100|351|||||x",
                  "3|A006|Babu|Vaikom|101|1|100|||||100|100|||||101|100|11||x",
                  "Sub Total||||986|236|1,300|1,200|251|949|1,000|1,100|2,300|501|1,300|1,801||835|599|2,511|30|SubTotal",
                  "|||||||||||||||||||||x",
                  "ZONE B|||||||||||||||||||||pname",
                  "4|A003|Gopi|Town||||||||||||||||||x",
                  "Sub Total|||||||||||||||||||||SubTotal",
                  "|||||||||||||||||||||x",
                  "Zone a|||||||||||||||||||||pname",
                  "5|A005|Devi|Ettumanoor|500|200|300||75|-75||300|225||||75|425|225|11|1|x",
                  "|||||||||||||||||||||x",
                  "Sub Total||||500|200|300||75|-75||300|225||||75|425|225|11|1|SubTotal",
                  "|||||||||||||||||||||x",
                  "Grand Total||||1,486|436|1,600|1,200|326|874|1,000|1,400|2,525|501|1,300|1,801|927|1,260|824|2,522|"
                  "31|GTot",
                  "|||||||||||||||||||||"}));
    // A Sub Total closing a group before another is white over the shaded columns.
    EXPECT_EQ(fills(10), QStringLiteral("www"));
    EXPECT_EQ(fills(14), QStringLiteral("www"));
    EXPECT_EQ(fills(19), QStringLiteral("bcg"));
    EXPECT_EQ(fills(6), QStringLiteral("bcg"));
    EXPECT_EQ(sheet.style(6, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_TRUE(sheet.style(6, 1).bold);
    EXPECT_EQ(sheet.rowHeight(1), 500);
    EXPECT_EQ(sheet.text(23, 1), QString());
    EXPECT_EQ(sheet.lastRow(), 27);
}

TEST_F(CollectionChart, RequestsAsTable)
{
    struct Case {
        const char* what;
        std::function<void(CollectionAnalysisParams&)> change;
        QString product = QStringLiteral("DLY");
        bool userType = false;
        QStringList outline;  // codes (or column 1) and kinds from row 6 to the Grand Total
        QString grand;        // columns 5, 7, 14, 16, 18 of the Grand Total
    };
    using mis::Threshold;
    const std::vector<Case> cases = {
        {"one promoter by code: its agents under one heading",
         [](auto& p) { colltest::byPromoter(p, QStringLiteral("P2"), QStringLiteral("  ZONE A")); }, QStringLiteral("DLY"), false,
         {"ZONE A/pname", "A002/x", "A006/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot"},
         "-249|300|0|100|101"},
        {"NB from 0.00: no credit balance, no agent without a row",
         [](auto& p) { p.request.threshold = Threshold::Balance; }, QStringLiteral("DLY"), false,
         {"A001/x", "A005/x", "A006/x", "A007/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot"},
         "1886|1450|531|1731|1780"},
        {"CB from 500: the bill",
         [](auto& p) {
             p.request.threshold = Threshold::Bill;
             p.request.thresholdAmount = plat::Decimal(500);
         },
         QStringLiteral("DLY"), false, {"A001/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot"}, "1235|1000|501|1701|734"},
        {"a user of type 1 sees the hidden agent and the hidden receipt", [](auto&) {}, QStringLiteral("DLY"), true,
         {"A001/x", "A002/x", "A003/x", "A004/x", "A005/x", "A006/x", "A007/x", "/x", "Sub Total/SubTotal", "/x",
          "Grand Total/GTot"},
         "2336|2450|681|1981|2530"},
        {"active agents", [](auto& p) { p.request.activeOnly = true; }, QStringLiteral("DLY"), false,
         {"A001/x", "A002/x", "A003/x", "A005/x", "A007/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot"},
         "1435|1550|531|1831|1679"},
        {"inactive agents", [](auto& p) { p.request.inactiveOnly = true; }, QStringLiteral("DLY"), false,
         {"A006/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot"}, "101|100|0|0|101"},
        {"the Vesper paper: the bill in paise, copies of the last day over seven days", [](auto&) {},
         QStringLiteral("VSP"), false, {"V001/x", "/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot"},
         "1235|1000.4|0|0|1235"},
        {"no agent of the member: the empty report",
         [](auto& p) { colltest::byPromoter(p, QStringLiteral("P-NONE")); }, QStringLiteral("DLY"), false,
         {"/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot"}, "0|0|0|0|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CollectionAnalysisParams p = colltest::params(c.product, c.userType);
        c.change(p);
        const int after = run(p);
        const int grand = after - 1;
        EXPECT_EQ(outline(grand), c.outline);
        QStringList figures;
        for (int col : {5, 7, 14, 16, 18}) figures << sheet.number(grand, col).toString();
        EXPECT_EQ(figures.join(QLatin1Char('|')), c.grand);
    }
}

TEST_F(CollectionChart, VesperRowAndTitles)
{
    EXPECT_EQ(run(colltest::params(QStringLiteral("VSP"))), 11);
    EXPECT_EQ(rows(6, 6), QStringList{"1|V001|Raman|Kottayam|1,235|235|1,000|||||1,000|1,000|||||1,235|1,000|2,500|7|x"});
    EXPECT_EQ(sheet.number(6, 7), plat::Decimal::fromText(u"1000.40"));
    EXPECT_EQ(sheet.number(8, 7), plat::Decimal::fromText(u"1000.40"));
    EXPECT_EQ(sheet.colWidth(12), 0);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report of March upto 15-Apr-2024"));

    struct Title {
        bool category;
        const char* code;
        const char* name;
        const char* title;
    };
    const Title titles[] = {
        {false, "", "", "Outstanding Report of March upto 10-May-2008"},
        {false, "P1", " ZONE A ", "Outstanding Report of March upto 10-May-2008 [ZONE A]"},
        {true, "", "", "Promoterwise Outstanding Report of April as on 10-May-2008"},
        {true, "P1", " ZONE A ", "Promoterwise Outstanding Report of April upto 10-May-2008 [ZONE A]"},
    };
    for (const Title& t : titles) {
        mis::CollectionRequest rq;
        rq.to = {2008, 3, 31};
        rq.till = {2008, 5, 10};
        if (t.category) {
            rq.category = common::AgentCategory::Promoter;
            rq.categoryText = QStringLiteral("Promoter");
        }
        rq.categoryCode = QString::fromLatin1(t.code);
        rq.categoryName = QString::fromLatin1(t.name);
        EXPECT_EQ(mis::CollectionTitle(rq), QString::fromLatin1(t.title));
    }
}

TEST_F(CollectionChart, SheetEdgeCases)
{
    // No billing period: refused on the period, the title kept, no rows.
    CollectionAnalysisParams none = colltest::params();
    none.request.period.clear();
    EXPECT_EQ(run(none), 5) << "the counter stays on the headings";
    EXPECT_EQ(progress.messages, QStringList{mis::kSelectBillingPeriod});
    EXPECT_EQ(progress.refusals.at(0).field, QStringLiteral("period"));
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report of March upto 15-Apr-2024"));
    EXPECT_EQ(sheet.text(6, 22), QString());

    // No agents: blank, a Sub Total of zeros, blank, the Grand Total; the sheet ends at 15,
    // nothing scrolled.
    CollectionAnalysisParams empty = colltest::params();
    colltest::byPromoter(empty, QStringLiteral("P-NONE"));
    EXPECT_EQ(run(empty), 10);
    EXPECT_EQ(outline(9), (QStringList{"/x", "Sub Total/SubTotal", "/x", "Grand Total/GTot"}));
    EXPECT_TRUE(sheet.isNumber(7, 5));
    EXPECT_EQ(sheet.lastRow(), 15);
    EXPECT_TRUE(progress.topRows.empty());

    // A longer report after that shorter one: rows from the old row count on are not
    // shaded, and the sheet ends under its own Grand Total.
    EXPECT_EQ(run(colltest::params()), 16);
    EXPECT_EQ(fills(14), QStringLiteral("bcg"));
    EXPECT_EQ(fills(15), QStringLiteral("---"));
    EXPECT_EQ(sheet.lastRow(), 21);

    // A shorter report after a longer one leaves no kinds below its own last row.
    EXPECT_EQ(run(empty), 10);
    for (int r = 10; r <= 21; ++r) EXPECT_EQ(sheet.text(r, 22), QString()) << r;

    // The Grand Total at row 40: 31 agents; the first row shown 28, the sheet's row
    // count 46, rows 41 to 46 empty.
    for (int i = 0; i < 25; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        colltest::agent(db(), QStringLiteral("SX") + n, QStringLiteral("B0") + n, QStringLiteral("Extra"),
                        QStringLiteral("Place"), QStringLiteral("P4"));
    }
    EXPECT_EQ(run(colltest::params()), 41);
    EXPECT_EQ(sheet.text(40, 1), QStringLiteral("Grand Total"));
    EXPECT_EQ(progress.topRows.back().row, 28);
    EXPECT_EQ(sheet.lastRow(), 46);
    for (int r = 41; r <= 46; ++r) EXPECT_EQ(testenv::rowText(sheet, r, 21, 22), QString(21, QLatin1Char('|'))) << r;
}

TEST_F(CollectionChart, AgentRowRules)
{
    // One agent each: balance, bill, security, copies (empty: no outstanding row) ->
    // columns 5, 6, 7, 20, 21 of its row, and the Sub Total's 5, 6, 20, 21.
    struct Case {
        const char* b;
        const char* c;
        const char* s;
        int k;
        const char* row;
        const char* sub;
    };
    const Case cases[] = {
        {"1234.60", "1000.40", "2500.25", 930, "1235|235|1000|2500|30", "1235|235|2500|30"},
        {"100.40", "100.30", "0", 0, "100|0|100|0|0", "100|0|0|0"},
        {"100.51", "100.49", "0", 15, "101|1|100|0|0", "101|1|0|0"},
        {"-100", "-300", "0", 16, "-100|200|-300|0|1", "-100|200|0|1"},
        {"-350", "300", "10.50", -5, "-350|0|300|11|0", "-350|0|11|0"},
        {"250.75", "250.75", "-2.5", 0, "251|0|251|-3|0", "251|0|-3|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        testenv::emptyAllTables();
        colltest::agent(db(), QStringLiteral("S1"), QStringLiteral("A001"), QStringLiteral("One"), QStringLiteral("P"),
                        QStringLiteral("P1"));
        colltest::daily(db(), QStringLiteral("A001"), QString::fromLatin1(c.b), QString::fromLatin1(c.c),
                        QString::fromLatin1(c.s), c.k);
        ASSERT_EQ(run(colltest::params()), 11);
        QStringList row, sub;
        for (int col : {5, 6, 7, 20, 21}) row << sheet.number(6, col).toString();
        for (int col : {5, 6, 20, 21}) sub << sheet.number(8, col).toString();
        EXPECT_EQ(row.join(QLatin1Char('|')), QString::fromLatin1(c.row));
        EXPECT_EQ(sub.join(QLatin1Char('|')), QString::fromLatin1(c.sub));
    }
    // Without an outstanding row: zeros, and nothing to the sums.
    testenv::emptyAllTables();
    colltest::agent(db(), QStringLiteral("S1"), QStringLiteral("A001"), QStringLiteral("One"), QStringLiteral("P"),
                    QStringLiteral("P1"));
    ASSERT_EQ(run(colltest::params()), 11);
    for (int col : {5, 6, 7, 20, 21}) EXPECT_TRUE(sheet.isNumber(6, col) && sheet.number(6, col).isZero()) << col;

    // A period the wrong way round has no days: no average.
    colltest::daily(db(), QStringLiteral("A001"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), 310);
    CollectionAnalysisParams backwards = colltest::params();
    std::swap(backwards.request.from, backwards.request.to);
    db().exec(QStringLiteral("UPDATE circ_dlyoutstanding SET os_from_date = ?, os_to_date = ?"),
              {plat::dbDate(colltest::kTo), plat::dbDate(colltest::kFrom)});
    ASSERT_EQ(run(backwards), 11);
    EXPECT_TRUE(sheet.number(6, 21).isZero());
}

} // namespace
