// The first daily collection analysis without a window: the period rules as a table, the
// fixture's sheet cell by cell without a category and by bureau, the edge cases of single
// agents as a table, and the refusals.
#include <gtest/gtest.h>

#include "billing/billed_period_box.h"
#include "mis/collection/collection_first_daily.h"
#include "tests/mis_collection/collection_fixture.h"
#include "tests/support/report_rows.h"
#include "tests/support/test_env.h"

using mis::CollectionAnalysisParams;
using mis::FirstCollectionAnalysisReport;

namespace {

TEST(FirstCollectionRules, PeriodPickAndTillDateLimit)
{
    // A daily period starts on the first of its month, a "VSP" one on the Monday six days before
    // its last day: 13 January 2008 gives 7 January. The Till Date is the last day of the month
    // after the picked day, so both January picks give 29 February in the leap year 2008.
    struct Case {
        const char* product;
        QDate lastDay, from, till;
    } const picks[] = {
        {"DLY", {2007, 11, 30}, {2007, 11, 1}, {2007, 12, 31}},
        {"DLY", {2007, 12, 31}, {2007, 12, 1}, {2008, 1, 31}},
        {"DLY", {2008, 1, 31}, {2008, 1, 1}, {2008, 2, 29}},
        {"VSP", {2008, 1, 13}, {2008, 1, 7}, {2008, 2, 29}},
    };
    for (const Case& c : picks) {
        const billing::PeriodDates d =
            billing::PickedPeriodDates(billing::PeriodFrom::ByProduct, QString::fromLatin1(c.product), c.lastDay, {}, {}, {});
        EXPECT_EQ(d.from, c.from) << c.product << qPrintable(c.lastDay.toString());
        EXPECT_EQ(d.to, c.lastDay);
        EXPECT_EQ(mis::FirstCollectionTillAfterPick(c.lastDay), c.till);
    }
    const QString january = QStringLiteral("01-Jan-2008 To 31-Jan-2008");
    // The limit is worked out from the period's text. Only a date past the end of the following
    // month is moved back, as 15 March 2008 to 29 February; where the text gives no period, there
    // is no limit.
    struct Limit {
        QString period;
        QDate chosen, kept;
    } const limits[] = {
        {january, {2008, 3, 15}, {2008, 2, 29}},
        {january, {2008, 2, 20}, {2008, 2, 20}},
        {january, {2008, 1, 10}, {2008, 1, 10}},  // before the period: kept
        {QString(), {2030, 1, 1}, {2030, 1, 1}},  // no period: kept
        {QStringLiteral("typed by hand"), {2030, 1, 1}, {2030, 1, 1}},
    };
    for (const Limit& l : limits) EXPECT_EQ(mis::LimitTillDate(l.period, l.chosen), l.kept) << qPrintable(l.period);
}

// The report and the sheet stay the same through all runs of one test, so a later run must also
// clear what an earlier one wrote; rows left over would show in the comparisons.
class FirstCollection : public testenv::DbTest {
protected:
    // A fresh progress object keeps the messages and top rows of an earlier run out of the checks.
    // The result is the report's row counter.
    int run(const CollectionAnalysisParams& p)
    {
        progress = common::QuietProgress();
        return report.run(db(), p, sheet, progress);
    }
    /// Rows as lines of text, compared as such so that a failure shows them.
    std::string rows(int first, int last) const
    {
        QStringList lines = testenv::rowsOf(sheet, first, last, 21, 0);
        for (QString& l : lines) l.chop(1);  // the kind column this sheet has not
        return J(lines);
    }
    static std::string J(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

    FirstCollectionAnalysisReport report;
    plat::SheetModel sheet;
    common::QuietProgress progress;
};

class FirstCollectionFixture : public FirstCollection {
protected:
    void SetUp() override
    {
        // The base set-up must come first, as the fixture's rows go into the database it prepares.
        FirstCollection::SetUp();
        colltest::build(db());
    }
};

// Totals of the five agents: A001, A002, A005, A006, A007 (A003 has no outstanding row,
// A004 is hidden from this user).
const QString kSums = QStringLiteral("1,536|436|1,650|1,700|326|1,374|1,000|1,450|3,024|631|1,300|1,931|3,305|979|1,093|"
                                     "2,522|31");
// Each agent's line starts at the code, without the serial number, because that depends on the
// grouping. The figures hang together: 1,000 + 1,200 = 2,200 collectable, 1,701 + 1,200 = 2,901
// collected, 1,235 + 1,200 - 1,701 = 734 net and 2,200 - 1,701 = 499 current balance.
const QString kA001 = QStringLiteral("A001|Raman|Kottayam|1,235|235|1,000|1,200||1,200|1,000|1,000|2,200|501|1,200|"
                                     "1,701|2,901|734|499|2,500|30");
// A negative opening balance leaves both the arrear and the gross collectable empty. The credit
// still counts: 200 - 251 = -51, and less the receipt of 100 it is -151.
const QString kA002 = QStringLiteral("A002|Sita|Pala|-350||200||251|-251|||-51||100|100|-151|-701|-151||");
const QString kA005 = QStringLiteral("A005|Devi|Ettumanoor|500|200|300||75|-75||300|225|100||100|25|325|125|11|1");
const QString kA006 = QStringLiteral("A006|Babu|Vaikom|101|1|100|||||100|100|||||101|100|11|");
const QString kA007 = QStringLiteral("A007|NoCat|X|50||50|500||500||50|550|30||30|530|520|520||");
// Twenty separators make 21 empty cells. Put after a label, the same text gives a row with only
// column 1 filled.
const QString kEmpty = QStringLiteral("||||||||||||||||||||");

TEST_F(FirstCollectionFixture, WholeSheetWithoutCategory)
{
    // Agents on rows 6 to 10, an empty row, the Sub Total on 12, an empty row and the Grand Total
    // on 14: the counter ends one row further, on 15.
    EXPECT_EQ(run(colltest::params()), 15);
    EXPECT_TRUE(progress.messages.isEmpty());
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report of March upto 15-Apr-2024"));
    EXPECT_EQ(rows(4, 5), J((QStringList{"Sl No|Code|Name|Place|Opening|Arrear|Current|Journals|||Dishonoured|Gross|"
                                       "Current |Receipt|||Total|Net|Current|Security|Average",
                                       "||||Balance||Bill|Debit|Credit|Total|Cheque|Collectable|Collectable|Cash|"
                                       "Cheque|Total|Collection|Balance|Balance|Balance|Copy"})));
    EXPECT_EQ(rows(6, 15), J((QStringList{"1|" + kA001, "2|" + kA002, "3|" + kA005, "4|" + kA006, "5|" + kA007, kEmpty,
                                        "Sub Total||||" + kSums, kEmpty, "Grand Total||||" + kSums, kEmpty})));
    // A zero written and a cell left empty: debits of 0.40 write 0; no cash, nothing.
    EXPECT_TRUE(sheet.isNumber(8, 8));
    // Row 9 is A006, which has no receipts. The format "#,##" shows a zero as nothing, so the row
    // texts above can't tell a zero from an empty cell; these checks can.
    EXPECT_TRUE(sheet.isEmpty(9, 14));
    EXPECT_TRUE(sheet.isNumber(9, 10));
    // 21 columns, no kind column, no fill; the end of the sheet six rows under the Grand Total.
    EXPECT_EQ(sheet.lastCol(), 21);
    EXPECT_EQ(sheet.lastRow(), 20);
    // Column 22 is looked at too, one past the last column, where a kind column would stand.
    for (int r = 6; r <= 14; ++r)
        for (int c = 1; c <= 22; ++c) EXPECT_FALSE(sheet.style(r, c).filled) << r << ',' << c;
    EXPECT_EQ(sheet.colWidth(3), 5000);
    EXPECT_EQ(sheet.colWidth(21), 3000);
    EXPECT_EQ(sheet.style(6, 5).numberFormat, QStringLiteral("#,##"));
    EXPECT_FALSE(sheet.style(6, 18).bold);
    // Row 12 is the Sub Total and row 14 the Grand Total; each has its own shade of red.
    EXPECT_EQ(sheet.style(12, 1).fontColour, QColor(128, 0, 0).rgba());
    EXPECT_EQ(sheet.style(14, 1).fontColour, QColor(192, 0, 0).rgba());
    // "Receipt" stands in column 14 with 15 and 16 empty beside it, so it is centred over its
    // Cash, Cheque and Total.
    EXPECT_EQ(sheet.style(4, 14).halign, plat::HAlign::CentreAcross);
    // The view starts twelve rows above the Grand Total: 14 - 12 = 2.
    EXPECT_EQ(progress.topRows.back().row, 2);
}

TEST_F(FirstCollectionFixture, WholeSheetByBureau)
{
    // B1 and B3 share a name on purpose, and B9, given to A007 below, has no row here.
    db().exec(QStringLiteral("INSERT INTO bureaumaster (unit_code, bureau_code, bureau_name) VALUES "
                             "('KTM', 'B1', 'NORTH'), ('KTM', 'B2', 'SOUTH'), ('KTM', 'B3', 'NORTH')"));
    // The first pair spells out its type so that the others can be plain braces. S6 is left out,
    // so A006 stays without a bureau.
    for (const auto& [serial, bureau] : {std::pair{"S1", "B1"}, {"S2", "B2"}, {"S5", "B3"}, {"S7", "B9"}})
        db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_bureau_code = ? WHERE agent_serialno = ?"),
                  {QString::fromLatin1(bureau), QString::fromLatin1(serial)});
    CollectionAnalysisParams p = colltest::params();
    p.request.category = common::AgentCategory::Bureau;
    p.request.categoryText = QStringLiteral("Bureau");
    // The groups add their headings, Sub Totals and empty rows to the five agents: the Grand Total
    // stands on row 20 and the counter on 21.
    EXPECT_EQ(run(p), 21);
    // Serial numbers run on from group to group. Only the last Sub Total has an empty row above
    // it.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Bureauwise Outstanding Report of March upto 15-Apr-2024"));
    // Agents without a bureau or without its master row first, without a heading; two
    // bureaus of one name one group; the Sub Total between groups right under the last agent.
    EXPECT_EQ(rows(6, 21),
              J((QStringList{"1|" + kA006, "2|" + kA007,
                           "Sub Total||||151|1|150|500||500||150|650|30||30|530|621|620|11|",
                           kEmpty,
                           "NORTH" + kEmpty,
                           "3|" + kA001, "4|" + kA005,
                           "Sub Total||||1,735|435|1,300|1,200|75|1,125|1,000|1,300|2,425|601|1,200|1,801|2,926|"
                           "1,059|624|2,511|31",
                           kEmpty,
                           "SOUTH" + kEmpty,
                           "5|" + kA002,
                           kEmpty,
                           "Sub Total||||-350||200||251|-251|||-51||100|100|-151|-701|-151||",
                           kEmpty,
                           "Grand Total||||" + kSums,
                           kEmpty})));
    // One member: its agents alone, the member's name in the title.
    p.request.categoryCode = QStringLiteral("B2");
    // The blanks before the name must be gone from the title's brackets.
    p.request.categoryName = QStringLiteral("  SOUTH");
    // Heading on row 6, one agent on 7, the Sub Total on 9 and the Grand Total on 11. This run is
    // shorter than the one before it on the same sheet.
    EXPECT_EQ(run(p), 12);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Bureauwise Outstanding Report of March upto 15-Apr-2024 [SOUTH]"));
    EXPECT_EQ(rows(6, 7), J((QStringList{"SOUTH" + kEmpty, "1|" + kA002})));
    // A code typed without a category filters nothing.
    p.request.category.reset();
    // The code B2 is still set, yet all five agents come back. The name is still set as well, so
    // the title keeps its brackets.
    EXPECT_EQ(run(p), 15);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report of March upto 15-Apr-2024 [SOUTH]"));
}

TEST_F(FirstCollectionFixture, RequestVariations)
{
    // Each case changes one fresh set of parameters and names the codes expected in order. A003 is
    // missing throughout, having no outstanding row; A004 comes only with the user type set.
    struct Case {
        const char* what;
        std::function<void(CollectionAnalysisParams&)> change;
        QStringList codes;
    } const cases[] = {
        {"user type 1 sees the hidden agent", [](auto& p) { p.request.unitCode = "KTM"; p.scope.userType = true; },
         {"A001", "A002", "A004", "A005", "A006", "A007"}},
        {"active", [](auto& p) { p.request.activeOnly = true; }, {"A001", "A002", "A005", "A007"}},
        {"inactive", [](auto& p) { p.request.inactiveOnly = true; }, {"A006"}},
        {"another product", [](auto& p) { p.scope.productCode = "VSP"; p.scope.schemeCode = "CMB00001"; }, {}},
    };
    for (const Case& c : cases) {
        CollectionAnalysisParams p = colltest::params();
        c.change(p);
        run(p);
        QStringList codes;
        // Without a category the agents stand in one block from row 6, and the empty row before
        // the Sub Total ends the loop. With no agents row 6 is that empty row, so the list stays
        // empty.
        for (int r = 6; !sheet.text(r, 2).isEmpty(); ++r) codes << sheet.text(r, 2);
        EXPECT_EQ(codes, c.codes) << c.what;
    }
}

TEST_F(FirstCollectionFixture, Refusals)
{
    CollectionAnalysisParams p = colltest::params();
    // Only the period's text is emptied; the dates stay, so the refusal rests on the text alone.
    p.request.period.clear();
    // The build has set its counter on the headings before the check.
    EXPECT_EQ(run(p), 5);
    EXPECT_EQ(progress.messages.value(0), QStringLiteral("Please Select the billing period.   "));
    // The title is already written when the check refuses, but no data row follows it.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Outstanding Report of March upto 15-Apr-2024"));
    EXPECT_TRUE(sheet.isEmpty(6, 1));
    // The limit itself is refused: a period from 1 January 2007 or earlier gives the message, one
    // from 1 February 2007 is built.
    struct Floor {
        QDate from;
        bool refused;
    } const floors[] = {{{2007, 1, 1}, true}, {{2006, 12, 1}, true}, {{2007, 2, 1}, false}};
    for (const Floor& f : floors) {
        p = colltest::params();
        p.request.from = f.from;
        // The last day of the same month: 1 January plus a month less a day is 31 January.
        p.request.to = f.from.addMonths(1).addDays(-1);
        const int counter = run(p);
        EXPECT_EQ(progress.messages.isEmpty(), !f.refused) << qPrintable(f.from.toString());
        if (f.refused) {
            EXPECT_EQ(counter, 5) << qPrintable(f.from.toString());
            // The month is named from the period's first day, in English whatever the machine's
            // locale.
            EXPECT_EQ(progress.messages.value(0),
                      QStringLiteral("Collection Report of %1 Is Unavailable.    ")
                          .arg(QLocale(QLocale::English).toString(f.from, QStringLiteral("MMMM"))));
        }
    }
}

// ---- single agents

class FirstCollectionEdges : public FirstCollection {
protected:
    // One agent and no outstanding row: each test adds its own, as an agent without one is not
    // listed.
    void SetUp() override
    {
        FirstCollection::SetUp();
        db().exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('DLY', 'Daily')"));
        colltest::agent(db(), "S1", "A001", "Raman", "Kottayam", "P1");
    }
};

TEST_F(FirstCollectionEdges, OneAgentTable)
{
    // Columns 5 to 21 of a line: the cells named, the others empty.
    using Cells = std::vector<std::pair<int, const char*>>;
    // Fills the 17 figure columns, so a case also claims that each column it doesn't name shows
    // nothing.
    auto line = [](const Cells& cells) {
        QStringList out;
        for (int c = 5; c <= 21; ++c) {
            QString t;
            for (const auto& [col, text] : cells)
                if (col == c) t = QString::fromLatin1(text);
            out << t;
        }
        return out.join(u'|');
    };
    // Amounts are rounded to whole numbers for show: 1500.40 - 1000 leaves an arrear of 500, while
    // 1000.30 - 1000 leaves 0.30, which shows as nothing. Gross collectable is the smaller of
    // balance and bill, 800 of 800 and 1200, and is empty for a negative balance. 3000 copies over
    // 31 days are 96.8, shown as 97. Pay type 0 goes to the cash column, 1 to the cheque column.
    struct Case {
        const char* what;
        const char *balance, *bill;
        int copies;
        std::vector<std::pair<const char*, const char*>> journals;  // debit, credit
        std::vector<std::pair<const char*, int>> receipts;          // total, pay type
        Cells cells;
    } const cases[] = {
        {"arrear 500", "1500.40", "1000.00", 0, {}, {},
         {{5, "1,500"}, {6, "500"}, {7, "1,000"}, {12, "1,000"}, {13, "1,000"}, {18, "1,500"}, {19, "1,000"}}},
        {"no arrear", "999.60", "1000.00", 0, {}, {},
         {{5, "1,000"}, {7, "1,000"}, {12, "1,000"}, {13, "1,000"}, {18, "1,000"}, {19, "1,000"}}},
        {"arrear test held, nothing left", "1000.30", "1000.00", 0, {}, {},
         {{5, "1,000"}, {7, "1,000"}, {12, "1,000"}, {13, "1,000"}, {18, "1,000"}, {19, "1,000"}}},
        {"average of 31 days", "0", "0", 3000, {}, {}, {{21, "97"}}},
        {"credit balance", "-500", "1200", 0, {}, {}, {{5, "-500"}, {7, "1,200"}, {13, "1,200"}, {18, "-500"}, {19, "1,200"}}},
        {"balance under the bill", "800", "1200", 0, {}, {},
         {{5, "800"}, {7, "1,200"}, {12, "800"}, {13, "1,200"}, {18, "800"}, {19, "1,200"}}},
        {"the worked line", "3000", "1200", 0, {{"100", "0"}, {"0", "40"}}, {{"500", 0}, {"700", 1}},
         {{5, "3,000"}, {6, "1,800"}, {7, "1,200"}, {8, "100"}, {9, "40"}, {10, "60"}, {12, "1,200"}, {13, "1,260"},
          {14, "500"}, {15, "700"}, {16, "1,200"}, {17, "1,260"}, {18, "1,860"}, {19, "60"}}},
        {"credit journals alone", "0", "0", 0, {{"0", "250"}}, {},
         {{9, "250"}, {10, "-250"}, {13, "-250"}, {17, "-250"}, {18, "-250"}, {19, "-250"}}},
        {"cash rounded up", "0", "0", 0, {}, {{"1234.50", 0}},
         {{14, "1,235"}, {16, "1,235"}, {17, "1,235"}, {18, "-1,235"}, {19, "-1,235"}}},
        {"cash rounded down", "0", "0", 0, {}, {{"1234.49", 0}},
         {{14, "1,234"}, {16, "1,234"}, {17, "1,234"}, {18, "-1,234"}, {19, "-1,234"}}},
    };
    for (const Case& c : cases) {
        // The three tables are emptied so that no case adds to the figures of the one before; the
        // agent itself stays.
        db().exec(QStringLiteral("DELETE FROM circ_dlyoutstanding"));
        db().exec(QStringLiteral("DELETE FROM circ_journalentry"));
        db().exec(QStringLiteral("DELETE FROM circ_receipt"));
        colltest::daily(db(), "A001", c.balance, c.bill, "0", c.copies);
        // 2 April is after the March period but before the Till Date of 15 April, so these
        // journals, and the receipts below, count.
        for (const auto& [debit, credit] : c.journals)
            colltest::journal(db(), "A001", "S1", {2024, 4, 2}, debit, credit);
        for (const auto& [total, type] : c.receipts)
            colltest::receipt(db(), {"A001", "S1", {2024, 4, 2}, total, type});
        // With one agent the rows are fixed: the agent on 6, the Sub Total on 8, the Grand Total
        // on 10.
        run(colltest::params());
        const QString figures = line(c.cells);
        EXPECT_EQ(rows(6, 6), J(QStringList{"1|A001|Raman|Kottayam|" + figures})) << c.what;
        // One agent: the Sub Total and the Grand Total carry its figures.
        EXPECT_EQ(rows(8, 8), J(QStringList{"Sub Total||||" + figures})) << c.what;
        EXPECT_EQ(rows(10, 10), J(QStringList{"Grand Total||||" + figures})) << c.what;
    }
}

TEST_F(FirstCollectionEdges, NoAgentsAndALongReport)
{
    // A001 exists but has no outstanding row, so nothing is listed. The totals are still written,
    // on rows 7 and 9, and the counter stands at 10, to which each listed agent adds one.
    EXPECT_EQ(run(colltest::params()), 10);
    EXPECT_EQ(sheet.text(7, 1), QStringLiteral("Sub Total"));
    EXPECT_EQ(sheet.text(9, 1), QStringLiteral("Grand Total"));
    EXPECT_EQ(rows(9, 9), J(QStringList{"Grand Total" + kEmpty}));
    // 31 agents: the Grand Total on row 40, the view from row 28.
    for (int i = 2; i <= 31; ++i) {
        // The number is padded to three digits, giving A002 to A031, so that the codes also sort
        // in number order. A001 comes from the set-up, hence the start at 2.
        const QString code = QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0'));
        colltest::agent(db(), "S" + QString::number(i), code, "Agent", "Place", "P1");
    }
    for (int i = 1; i <= 31; ++i)
        colltest::daily(db(), QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), "10", "10", "0", 0);
    // 10 + 31 agents = 41.
    EXPECT_EQ(run(colltest::params()), 41);
    EXPECT_EQ(sheet.text(40, 1), QStringLiteral("Grand Total"));
    // Twelve rows above the Grand Total again: 40 - 12 = 28.
    EXPECT_EQ(progress.topRows.back().row, 28);
}

} // namespace
