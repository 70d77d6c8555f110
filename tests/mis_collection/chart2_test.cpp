// The collection analysis chart II: the chart's fixture with the agents' characters and
// inspectors, its sheet cell by cell without a category, by inspector and for the Vesper
// paper, the row balances as a table, the thresholds; the till-date rules as a table;
// its "os.prn" over page breaks; the screen's own rules.
#include <gtest/gtest.h>

#include "billing/period_from.h"
#include "common/context.h"
#include "common/sheet_looks.h"
#include "mis/collection/collection_analysis.h"
#include "mis/collection/collection_analysis_screen.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/mis_collection/print_lines.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using mis::CollectionAnalysisParams;
using mis::CollectionAnalysisReport;

namespace {

void inspector(const plat::Db& db, const QString& code, const QString& name)
{
    db.exec(QStringLiteral("INSERT INTO fieldinspector (unit_code, ins_code, ins_name, ins_product_code) "
                           "VALUES ('KTM', ?, ?, 'DLY')"),
            {code, name});
}

void staff(const plat::Db& db, const QString& serial, const QString& code, const QVariant& ins,
           const QString& character = {})
{
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_inspector_code = ? WHERE agent_code = ?"), {ins, code});
    db.exec(QStringLiteral("UPDATE circ_agentmaster SET agent_character = ? WHERE agent_serialno = ?"),
            {character, serial});
}

/// The chart's fixture with field staff: inspectors "NORTH" (A001, A002, the hidden A004)
/// and "SOUTH" (A005, and A007 whose promoter has no master row); A003's inspector has
/// no master row and A006 has none. Only A001, A002 and A005 are daily agents of the chart II.
/// Characters "AB" (Raman, also of the Vesper paper) and "C" (Devi); the Vesper agent's
/// promoter VP1 "VSP ZONE".
void build(const plat::Db& db)
{
    colltest::build(db);
    inspector(db, QStringLiteral("I1"), QStringLiteral("NORTH"));
    inspector(db, QStringLiteral("I2"), QStringLiteral("SOUTH"));
    staff(db, "S1", "A001", QStringLiteral("I1"), QStringLiteral("AB"));
    staff(db, "S2", "A002", QStringLiteral("I1"));
    staff(db, "S3", "A003", QStringLiteral("I9"));
    staff(db, "S4", "A004", QStringLiteral("I1"));
    staff(db, "S5", "A005", QStringLiteral("I2"), QStringLiteral("C"));
    staff(db, "S6", "A006", QVariant());
    staff(db, "S7", "A007", QStringLiteral("I2"));
    colltest::promoter(db, QStringLiteral("VP1"), QStringLiteral("VSP ZONE"), QStringLiteral("VSP"));
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_promoter_code = 'VP1' WHERE agent_code = 'V001'"));
}

CollectionAnalysisParams params(const QString& product = QStringLiteral("DLY"))
{
    CollectionAnalysisParams p = colltest::params(product);
    p.fieldStaff = true;
    return p;
}

void byInspector(CollectionAnalysisParams& p)
{
    p.request.category = common::AgentCategory::Inspector;
    p.request.categoryText = QStringLiteral("Inspector");
}

class CollectionChartII : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        build(db());
    }
    int run(const CollectionAnalysisParams& p)
    {
        progress = common::QuietProgress();
        return report.run(db(), p, sheet, progress);
    }
    /// Columns 1 to 21, 23 to 25 as shown, and the kind.
    QStringList rows(int first, int last) const
    {
        QStringList out;
        for (int r = first; r <= last; ++r) {
            QStringList cells;
            for (int c = 1; c <= 25; ++c)
                if (c != 22) cells << sheet.text(r, c);
            cells << sheet.text(r, 22);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    CollectionAnalysisReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

TEST_F(CollectionChartII, WholeSheetWithoutCategory)
{
    EXPECT_EQ(run(params()), 13);
    EXPECT_EQ(sheet.lastCol(), 25);
    EXPECT_EQ(rows(4, 5), (QStringList{
                              "Sl No|Code|Name|Place|Opening|Arrear|Current|Journals|||Dis.|Actual|Curr|Receipt||"
                              "Receipt|Total|Net|Cur.|Sec.|Avg||||",
                              "||||Balance||Bill|Debit|Credit|Total|Cheque|Colble|Colble|Cash|Cheque|Total|Colln|Bal|"
                              "Bal.|Bal.|Copy|Char.|Promoter|Inspector|"}));
    // The agents without a promoter or inspector of the unit are not listed, nor is the
    // hidden one; the others carry their character, promoter and inspector.
    const QString sums = QStringLiteral("1,385|435|1,500|1,200|326|874|1,000|1,300|2,425|501|1,300|1,801|927|1,159|"
                                        "724|2,511|31");
    EXPECT_EQ(rows(6, 12),
              (QStringList{"1|A001|Raman|Kottayam|1,235|235|1,000|1,200||1,200|1,000|1,000|2,200|501|1,200|1,701|501|"
                           "734|499|2,500|30|AB|ZONE A|NORTH|x",
                           "2|A002|Sita|Pala|-350||200||251|-251|||||100|100|351||||||ZONE A|NORTH|x",
                           "3|A005|Devi|Ettumanoor|500|200|300||75|-75||300|225||||75|425|225|11|1|C|Zone a|SOUTH|x",
                           "||||||||||||||||||||||||x",
                           "Sub Total||||" + sums + "||||SubTotal",
                           "||||||||||||||||||||||||x",
                           "Grand Total||||" + sums + "||||GTot"}));
    EXPECT_EQ(sheet.lastRow(), 18);
    // The looks run to column 25: the character right-aligned with the figures, the
    // names left; the totals bold to the last column.
    EXPECT_EQ(sheet.style(6, 23).halign, plat::HAlign::Right);
    EXPECT_EQ(sheet.style(6, 24).halign, plat::HAlign::Left);
    EXPECT_EQ(sheet.style(6, 25).halign, plat::HAlign::Left);
    EXPECT_FALSE(sheet.style(6, 25).bold);
    EXPECT_TRUE(sheet.style(10, 25).bold);
    EXPECT_EQ(sheet.style(12, 25).fontColour, QColor(192, 0, 0).rgba());
    EXPECT_EQ(sheet.style(5, 25).fill, common::looks::kSilver.rgba());
    EXPECT_EQ(sheet.colWidth(23), 1500);
    EXPECT_EQ(sheet.colWidth(24), 4000);
    EXPECT_EQ(sheet.colWidth(25), 4000);
    EXPECT_EQ(sheet.colWidth(22), 0);
    // Thresholds: the balance from 0.00 leaves the credit balance out; the bill from
    // 500 keeps the one big bill.
    CollectionAnalysisParams nb = params();
    nb.request.threshold = mis::Threshold::Balance;
    EXPECT_EQ(run(nb), 12);
    EXPECT_EQ(sheet.text(6, 2) + sheet.text(7, 2), QStringLiteral("A001A005"));
    CollectionAnalysisParams cb = params();
    cb.request.threshold = mis::Threshold::Bill;
    cb.request.thresholdAmount = plat::Decimal(500);
    EXPECT_EQ(run(cb), 11);
    EXPECT_EQ(sheet.text(6, 2), QStringLiteral("A001"));
}

TEST_F(CollectionChartII, WholeSheetByInspector)
{
    CollectionAnalysisParams p = params();
    byInspector(p);
    EXPECT_EQ(run(p), 17);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Inspectorwise Outstanding Report of April as on 15-Apr-2024"));
    // Two groups: row 9 closes NORTH, its Cheque and Receipt Total (where the cheque
    // sums close) stand as text; SOUTH's Sub Total on 14 after a blank row.
    EXPECT_EQ(rows(6, 17),
              (QStringList{"NORTH||||||||||||||||||||||||pname",
                           "1|A001|Raman|Kottayam|1,235|235|1,000|1,200||1,200|1,000|1,000|2,200|501|1,200|1,701|501|"
                           "734|499|2,500|30|AB|ZONE A|NORTH|x",
                           "2|A002|Sita|Pala|-350||200||251|-251|||||100|100|351||||||ZONE A|NORTH|x",
                           "Sub Total||||885|235|1,200|1,200|251|949|1,000|1,000|2,200|501|1300|1801||734|499|2,500|30|"
                           "|||SubTotal",
                           "||||||||||||||||||||||||x",
                           "SOUTH||||||||||||||||||||||||pname",
                           "3|A005|Devi|Ettumanoor|500|200|300||75|-75||300|225||||75|425|225|11|1|C|Zone a|SOUTH|x",
                           "||||||||||||||||||||||||x",
                           "Sub Total||||500|200|300||75|-75||300|225||||75|425|225|11|1||||SubTotal",
                           "||||||||||||||||||||||||x",
                           "Grand Total||||1,385|435|1,500|1,200|326|874|1,000|1,300|2,425|501|1,300|1,801|927|1,159|"
                           "724|2,511|31||||GTot",
                           "||||||||||||||||||||||||"}));
    EXPECT_FALSE(sheet.isNumber(9, 15));
    EXPECT_TRUE(sheet.isNumber(9, 14));
    EXPECT_TRUE(sheet.isNumber(14, 15));
    EXPECT_EQ(sheet.lastRow(), 22);
    EXPECT_EQ(progress.topRows.back().row, 4);
    // The Sub Total closing NORTH is white to column 25.
    EXPECT_EQ(sheet.style(9, 25).fill, QColor(Qt::white).rgba());
    EXPECT_TRUE(sheet.style(9, 25).bold);
}

TEST_F(CollectionChartII, VesperAgentThroughLeftJoins)
{
    // The Vesper paper lists its agent whatever staff it has; the bill keeps its paise.
    EXPECT_EQ(run(params(QStringLiteral("VSP"))), 11);
    EXPECT_EQ(rows(6, 6), QStringList{"1|V001|Raman|Kottayam|1,235|235|1,000|||||1,000|1,000|||||1,235|1,000|2,500|7|"
                                      "AB|VSP ZONE||x"});
    EXPECT_EQ(sheet.number(6, 7), plat::Decimal::fromText(u"1000.40"));
    EXPECT_EQ(sheet.colWidth(12), 0);
    // A category still needs its master row: by promoter the agent stands under his
    // promoter's name, by inspector (he has none) the report is empty.
    CollectionAnalysisParams p = params(QStringLiteral("VSP"));
    colltest::byPromoter(p);
    EXPECT_EQ(run(p), 12);
    EXPECT_EQ(sheet.text(6, 1) + QLatin1Char('/') + sheet.text(7, 2), QStringLiteral("VSP ZONE/V001"));
    byInspector(p);
    EXPECT_EQ(run(p), 10);
}

TEST_F(CollectionChartII, RowBalancesAsTable)
{
    // One agent each: balance, bill, journal debit and credit, cash and cheque ->
    // Receipt Total, Total Colln, Net Bal, Cur. Bal. of its row ("-" an empty cell) and
    // the Sub Total's Net Bal and Cur. Bal.
    struct Case {
        const char* b;
        const char* c;
        const char* debit;
        const char* credit;
        const char* cash;
        const char* cheque;
        const char* row;
        const char* sub;
    };
    const Case cases[] = {
        {"1000", "600", "50", "0", "300", "200", "500|450|550|150", "550|150"},
        {"400", "600", "0", "0", "100", "0", "100|100|300|300", "300|300"},
        {"400", "600", "0", "0", "700", "0", "700|700|0|0", "0|0"},
        {"900", "300", "0", "0", "1000", "0", "1000|1000|0|0", "0|0"},
        {"-200", "300", "500", "0", "0", "0", "0|0|0|-", "0|0"},
        {"1000", "600", "0", "50", "300", "0", "300|350|650|250", "650|250"},
        {"500", "500", "0", "0", "0", "0", "0|0|500|500", "500|500"},
    };
    auto cell = [&](int r, int c) { return sheet.isEmpty(r, c) ? QStringLiteral("-") : sheet.number(r, c).toString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.b) + " " + c.c);
        testenv::emptyAllTables();
        colltest::promoter(db(), QStringLiteral("P1"), QStringLiteral("ZONE A"));
        inspector(db(), QStringLiteral("I1"), QStringLiteral("NORTH"));
        colltest::agent(db(), QStringLiteral("S1"), QStringLiteral("A001"), QStringLiteral("One"), QStringLiteral("P"),
                        QStringLiteral("P1"));
        staff(db(), "S1", "A001", QStringLiteral("I1"));
        colltest::daily(db(), QStringLiteral("A001"), QString::fromLatin1(c.b), QString::fromLatin1(c.c),
                        QStringLiteral("0"), 0);
        colltest::journal(db(), QStringLiteral("A001"), QStringLiteral("S1"), {2024, 4, 5}, QString::fromLatin1(c.debit),
                          QString::fromLatin1(c.credit));
        colltest::receipt(db(), {"A001", "S1", {2024, 4, 5}, QString::fromLatin1(c.cash)});
        colltest::receipt(db(), {"A001", "S1", {2024, 4, 5}, QString::fromLatin1(c.cheque), 1});
        ASSERT_EQ(run(params()), 11);
        QStringList row, sub;
        for (int col : {16, 17, 18, 19}) row << cell(6, col);
        for (int col : {18, 19}) sub << cell(8, col);
        EXPECT_EQ(row.join(QLatin1Char('|')), QString::fromLatin1(c.row));
        EXPECT_EQ(sub.join(QLatin1Char('|')), QString::fromLatin1(c.sub));
    }

    // The last Sub Total's Total Colln from its own cells: receipts 100 and 50,
    // journals 0 and 80 give 70, not the rows' 100 + 0.
    testenv::emptyAllTables();
    colltest::promoter(db(), QStringLiteral("P1"), QStringLiteral("ZONE A"));
    inspector(db(), QStringLiteral("I1"), QStringLiteral("NORTH"));
    for (const char* a : {"1", "2"}) {
        const QString serial = QStringLiteral("S") + a, code = QStringLiteral("A00") + a;
        colltest::agent(db(), serial, code, QStringLiteral("One"), QStringLiteral("P"), QStringLiteral("P1"));
        staff(db(), serial, code, QStringLiteral("I1"));
        colltest::daily(db(), code, QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("0"), 0);
    }
    colltest::receipt(db(), {"A001", "S1", {2024, 4, 5}, QStringLiteral("100")});
    colltest::receipt(db(), {"A002", "S2", {2024, 4, 5}, QStringLiteral("50")});
    colltest::journal(db(), QStringLiteral("A002"), QStringLiteral("S2"), {2024, 4, 5}, QStringLiteral("80"),
                      QStringLiteral("0"));
    ASSERT_EQ(run(params()), 12);
    EXPECT_EQ(cell(6, 17) + QLatin1Char('|') + cell(7, 17), QStringLiteral("100|0"));
    EXPECT_EQ(cell(9, 17), QStringLiteral("70"));

    // The Vesper paper: a bill of 600.50 gives a current balance of 501.
    testenv::emptyAllTables();
    colltest::agent(db(), QStringLiteral("S1"), QStringLiteral("V001"), QStringLiteral("One"), QStringLiteral("P"),
                    QStringLiteral("P1"), 0, 0, QStringLiteral("VSP"), QStringLiteral("CMB00001"));
    db().exec(QStringLiteral("INSERT INTO circ_outstanding (unit_code, product_code, os_agent_code, os_lastday_copy, "
                             "os_sale_amt, os_closing_bal, os_sec_bal, os_bill_period, os_agent_scheme_code, "
                             "os_from_date, os_to_date) VALUES ('KTM', 'VSP', 'V001', 0, 600.50, 1000, 0, "
                             "'01-Mar-2024 To 07-Mar-2024', 'CMB00001', '2024-03-01', '2024-03-07')"));
    db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no, rec_product_code, rec_date, rec_agent_code, "
                             "rec_agent_serialno, rec_pay_type, rec_total, rec_cancel_flag, rec_sales_security, "
                             "rec_use_flag) VALUES ('KTM', 'RV1', 'VSP', '2024-03-10', 'V001', 'S1', 0, 100, 0, 0, 0)"));
    ASSERT_EQ(run(params(QStringLiteral("VSP"))), 11);
    EXPECT_EQ(cell(6, 18) + QLatin1Char('|') + cell(6, 19), QStringLiteral("900|501"));
}

TEST(CollectionChartIIRules, PeriodAndTillDate)
{
    // The Till Date a pick proposes, and the hold on one the user sets (month numbers
    // alone, in the period's year).
    struct Case {
        const char* what;
        QString product;
        QString period;
        QDate lastDay, today;  // a pick on `today`; invalid: the user sets `typed`
        QDate typed;
        QDate till;
    };
    const std::vector<Case> cases = {
        {"a daily April on 29 May", "DLY", "01-Apr-2008 To 30-Apr-2008", {2008, 4, 30}, {2008, 5, 29}, {}, {2008, 5, 29}},
        {"a daily April on 30 May", "DLY", "01-Apr-2008 To 30-Apr-2008", {2008, 4, 30}, {2008, 5, 30}, {}, {2008, 5, 31}},
        {"a daily January of a leap year", "DLY", "01-Jan-2008 To 31-Jan-2008", {2008, 1, 31}, {2008, 3, 10}, {},
         {2008, 2, 29}},
        {"a Vesper week", "VSP", "06-Apr-2008 To 12-Apr-2008", {2008, 4, 12}, {2008, 6, 1}, {}, {2008, 4, 19}},
        {"the same week of the second daily", "VDLY", "06-Apr-2008 To 12-Apr-2008", {2008, 4, 12}, {2008, 6, 1}, {},
         {2008, 4, 19}},
        {"15 June after April", "DLY", "01-Apr-2008 To 30-Apr-2008", {}, {}, {2008, 6, 15}, {2008, 5, 31}},
        {"15 May after April", "DLY", "01-Apr-2008 To 30-Apr-2008", {}, {}, {2008, 5, 15}, {2008, 5, 15}},
        {"a later year by its month", "DLY", "01-Apr-2008 To 30-Apr-2008", {}, {}, {2009, 8, 1}, {2008, 5, 31}},
        {"a November period never moves it", "DLY", "01-Nov-2008 To 30-Nov-2008", {}, {}, {2009, 12, 20},
         {2009, 12, 20}},
        {"no period", "DLY", "", {}, {}, {2030, 6, 30}, {2030, 6, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.lastDay.isValid())
            EXPECT_EQ(mis::CollectionTillAfterPick(c.product, c.lastDay, c.today), c.till);
        else
            EXPECT_EQ(mis::LimitTillMonth(c.period, c.typed), c.till);
    }
    // From of the weekly billed products from the period's text, the others the 1st.
    EXPECT_EQ(mis::CollectionFromRule(QStringLiteral("VSP")), billing::PeriodFrom::PeriodTextStart);
    EXPECT_EQ(mis::CollectionFromRule(QStringLiteral("VDLY")), billing::PeriodFrom::PeriodTextStart);
    EXPECT_EQ(mis::CollectionFromRule(QStringLiteral("DLY")), billing::PeriodFrom::FirstOfMonth);
}

// ---- the print

using colltest::fields;
using colltest::file;
using colltest::header;
using colltest::kRule;
using colltest::page;

TEST_F(CollectionChartII, PrintOverPageBreaks)
{
    plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
    // n agents of 10 each under one inspector, no category: n detail lines, a blank
    // line, the Sub Total, a blank line, the Grand Total.
    const QString title = QStringLiteral("Outstanding Report of March upto 15-Apr-2024");
    auto detail = [](int i) {
        return QStringLiteral("\\C") +
               fields({QString::number(i), QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')), "Agent", "10", "",
                       "10", "", "", "10", ""},
                      8, 10, 23) +
               QStringLiteral("\\c");
    };
    const QString blank = QStringLiteral("\\C") + fields({"", "", "", "", "", "", "", "", "", ""}, 8, 10, 23) +
                          QStringLiteral("\\c");
    auto total = [](const char* what, int n, int w1, int w2) {
        const QString sum = QString::number(10 * n);
        return QStringList{kRule,
                           QStringLiteral("\\C\\D") + fields({what, "", "", sum, "", sum, "", "", sum, ""}, w1, w2, 23) +
                               QStringLiteral("\\c\\d"),
                           kRule};
    };
    testenv::emptyAllTables();
    db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
    colltest::promoter(db(), QStringLiteral("P1"), QStringLiteral("ZONE A"));
    inspector(db(), QStringLiteral("I1"), QStringLiteral("NORTH"));
    int agents = 0;
    auto addAgents = [&](int upto) {
        while (agents < upto) {
            ++agents;
            const QString code = QStringLiteral("B%1").arg(agents, 3, 10, QLatin1Char('0'));
            colltest::agent(db(), QStringLiteral("S") + code, code, QStringLiteral("Agent"), QStringLiteral("P"),
                            QStringLiteral("P1"));
            staff(db(), QStringLiteral("S") + code, code, QStringLiteral("I1"));
            colltest::daily(db(), code, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"), 0);
        }
    };

    // 53 agents: the blank line brings the page to 61, the Sub Total still goes on it
    // (64), the blank line after it opens page 2.
    addAgents(53);
    CollectionAnalysisParams p = params();
    ASSERT_EQ(run(p), 63);
    ASSERT_TRUE(report.print(sheet, p).ok());
    QStringList first = header(title), second = header(title);
    for (int i = 1; i <= 53; ++i) first << detail(i);
    first << blank << total("Sub Total", 53, 10, 8);
    second << blank << total("Grand Total", 53, 8, 10);
    EXPECT_EQ(testenv::printedFile(QStringLiteral("os.prn")), file({page(first, false), page(second, true)}));

    // 55 agents fill page one with detail lines (to line 62); the blank line after them
    // opens page 2.
    addAgents(55);
    ASSERT_EQ(run(p), 65);
    ASSERT_TRUE(report.print(sheet, p).ok());
    first = header(title);
    second = header(title);
    for (int i = 1; i <= 55; ++i) first << detail(i);
    second << blank << total("Sub Total", 55, 10, 8) << blank << total("Grand Total", 55, 8, 10);
    EXPECT_EQ(testenv::printedFile(QStringLiteral("os.prn")), file({page(first, false), page(second, true)}));
}

// ---- the screen

class CollectionChartIIScreen : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        build(db());
        colltest::loginToKottayamDaily();
    }
};

TEST_F(CollectionChartIIScreen, ShowByInspectorAndItsOwnRules)
{
    testenv::prompter().clear();
    mis::frmrptDlyCollectionAlanysisVSPII screen;
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Collection Analysis Chart II"));
    EXPECT_EQ(screen.objectName(), QStringLiteral("frmrptDlyCollectionAlanysisVSPII"));
    EXPECT_EQ(screen.cell(5, 25), QStringLiteral("Inspector"));
    screen.clock = [] { return QDate(2024, 4, 15); };
    screen.Period->take(PickedRow{{"2024-03-31", colltest::kPeriod}});
    EXPECT_EQ(screen.DTDate->date(), colltest::kTill);
    // A Till Date whose month is past April becomes 30 April.
    screen.DTDate->setDate({2024, 6, 10});
    EXPECT_EQ(screen.DTDate->date(), QDate(2024, 4, 30));
    screen.DTDate->setDate(colltest::kTill);
    // Enter in the amounts does nothing; in the period it goes to Show.
    screen.TxCB->setFocus();
    testenv::pressKey(&screen, screen.TxCB, Qt::Key_Return);
    EXPECT_EQ(screen.TxCB->text(), QStringLiteral("0.00"));
    EXPECT_EQ(screen.cell(6, 1), QString());

    screen.CbCategory->setCurrentIndex(1);
    screen.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    EXPECT_EQ(screen.GridRow, 17);
    EXPECT_EQ(screen.cell(6, 1), QStringLiteral("NORTH"));
    EXPECT_EQ(screen.cell(7, 24), QStringLiteral("ZONE A"));
    EXPECT_EQ(screen.cell(16, 1), QStringLiteral("Grand Total"));
    mis::CollectionAnalysisParams shown;
    shown.request.unitCode = QStringLiteral("KTM");
    shown.request.from = colltest::kFrom;
    EXPECT_EQ(screen.report.exportFileName(screen.caption(), shown),
              QStringLiteral("Collection Analysis Chart II KTM 01-Mar-2024"));
}

} // namespace
