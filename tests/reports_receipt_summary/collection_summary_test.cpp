// The monthly collection summary: the whole fill of January to July on the days 30 to
// 31, its edge cases as a table, the section totals, and the screen over its own
// connection from the MIS menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "common/context.h"
#include "mis/summaries/daily_receipt_summary_screen.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "tests/reports_receipt_summary/summary_fixture.h"
#include "tests/support/second_server.h"
#include "tests/support/spellings.h"
#include "tests/support/test_env.h"

using mis::CollectionSummaryParams;
using mis::CollectionSummaryReport;
using sumtest::Receipt;

namespace {

const QString kTvm = QStringLiteral("TVM");
const QString kKtm = QStringLiteral("KTM");

// One report object and one sheet serve all the runs of a test, so a test that calls run() several
// times also meets whatever an earlier fill left on the sheet. SetUp() makes units and grants but
// no receipts; each test inserts its own.
class CollectionSummary : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        testenv::prompter().clear();
        const plat::Db d = db();
        sumtest::unit(d, kTvm, QStringLiteral("Thiruvananthapuram"), 1);
        sumtest::unit(d, kKtm, QStringLiteral("Kottayam"), 2);
        sumtest::unit(d, QStringLiteral("OTH"), QStringLiteral("Other User's"), 0);
        // The grants are made in the reverse of the priority order (Kottayam is 2,
        // Thiruvananthapuram 1), so a list in priority order cannot come from the order of
        // insertion. The third unit has the lowest priority number but is granted to user 8; it
        // would head the screen's list if the user were not checked.
        sumtest::grant(d, kKtm);
        sumtest::grant(d, kTvm);
        sumtest::grant(d, QStringLiteral("OTH"), QStringLiteral("8"));
    }
    // The sheet numbers the units in the order given here. The days stay text, as typed in a box,
    // so that "1a" or an empty day can be passed as it is.
    static CollectionSummaryParams params(QDate from, QDate to, const QString& startDay, const QString& endDay)
    {
        CollectionSummaryParams p;
        p.monthFrom = from;
        p.monthTo = to;
        p.startDay = startDay;
        p.endDay = endDay;
        p.units = {{kTvm, QStringLiteral("Thiruvananthapuram")}, {kKtm, QStringLiteral("Kottayam")}};
        return p;
    }
    // Returns the last sheet row of the fill. The progress object lives for one call only, so its
    // messages and refusals are copied to the members, replacing those of the run before.
    int run(const CollectionSummaryParams& p)
    {
        common::QuietProgress progress;
        const int last = report.run(db(), p, sheet, progress);
        messages = progress.messages;
        refusals = progress.refusals;
        return last;
    }
    /// Columns 1 to `lastCol` of a row, joined by "|".
    QString row(int r, int lastCol) const
    {
        // Column 1 is the hidden marker, so a joined row starts with "Br" or a unit code, or with
        // a bare "|" where the marker is empty.
        QStringList cells;
        for (int c = 1; c <= lastCol; ++c) cells << sheet.text(r, c);
        return cells.join(QLatin1Char('|'));
    }
    QStringList rows(int first, int last, int lastCol) const
    {
        QStringList out;
        for (int r = first; r <= last; ++r) out << row(r, lastCol);
        return out;
    }
    // January to July 2010 on the days 30 and 31: the last day of February alone, the
    // 30th alone in April, halves, and every receipt the summary leaves out.
    void januaryToJuly()
    {
        const plat::Db d = db();
        // After the amount come product, scheme, security deposit, cancelled and use flag, in that
        // order. The receipts to be left out have amounts that would show if counted: the
        // cancelled 11 would turn Thiruvananthapuram's January cash of 1000 into 1011, and the one
        // of 29 January would make it 1777.
        for (const Receipt& r : {
                 Receipt{kTvm, {2010, 1, 30}, 0, "1000"},
                 Receipt{kTvm, {2010, 1, 31}, 1, "500"},
                 Receipt{kTvm, {2010, 1, 29}, 0, "777"},  // before the 30th
                 Receipt{kTvm, {2010, 2, 28}, 0, "1234.5"},
                 Receipt{kTvm, {2010, 2, 27}, 0, "5"},
                 Receipt{kKtm, {2010, 2, 28}, 0, "0.5"},
                 Receipt{kTvm, {2010, 3, 31}, 2, "300"},  // a demand draft: cash
                 Receipt{kKtm, {2010, 3, 30}, 0, "600"},
                 Receipt{kTvm, {2010, 4, 30}, 0, "100"},
                 Receipt{kKtm, {2010, 5, 31}, 1, "250"},
                 Receipt{kTvm, {2010, 6, 30}, 1, "1235.5"},
                 Receipt{kTvm, {2010, 7, 31}, 0, "9999"},  // the last month: not in Avg
                 Receipt{kTvm, {2010, 1, 30}, 0, "11", "DLY", "CMB00004", 0, 1},  // cancelled
                 Receipt{kTvm, {2010, 1, 30}, 0, "12", "DLY", "CMB00004", 1},     // security deposit
                 Receipt{kTvm, {2010, 1, 30}, 0, "13", "DLY", "CMB00005"},        // another scheme
                 Receipt{kTvm, {2010, 1, 30}, 0, "14", "DLY", "CMB00004", 0, 0, 1},  // use flag 1
                 Receipt{QStringLiteral("OTH"), {2010, 1, 30}, 0, "15"},
             })
            sumtest::receipt(d, r);
    }

    CollectionSummaryReport report;
    plat::SheetModel sheet;
    QStringList messages;
    std::vector<common::ReportRefusal> refusals;
};

TEST_F(CollectionSummary, JanuaryToJulyOnTheDaysThirtyToThirtyOne)
{
    januaryToJuly();
    // 31 January to 2 July: the seven months January to July.
    ASSERT_EQ(run(params({2010, 1, 31}, {2010, 7, 2}, QStringLiteral("30"), QStringLiteral("31"))), 18);
    // Three fixed columns, seven months, Avg and % make 12. The 18 rows are 2 heading rows, three
    // sections of a label, two units and a total, and 2 separator rows after each of the first two
    // sections: 2 + 12 + 4.
    EXPECT_EQ(sheet.lastCol(), 12);
    EXPECT_EQ(row(1, 3), QStringLiteral("|Collection Analysis Report - Date Range (30 to 31)|"));
    EXPECT_EQ(row(2, 12), QStringLiteral("|Sl|Unit|Jan-10|Feb-10|Mar-10|Apr-10|May-10|Jun-10|Jul-10|Avg| %"));
    // Cells are rounded to whole numbers, halves going to the even neighbour: 1234.5 shows 1234,
    // 1235.5 shows 1236 and 0.5 shows 0. February's total is still 1235, because 1234.5 and 0.5
    // are added before rounding. Avg leaves out July: cash of 1000 + 1234.5 + 300 + 100 is 2634.5,
    // over six months 439. The share is taken from the averages, 2634.5 of 3235, which gives 81.
    EXPECT_EQ(rows(3, 18, 12), (QStringList{
                                   QStringLiteral("Br|Cash||0|0|0|0|0|0|0|0|0"),
                                   QStringLiteral("TVM|1|Thiruvananthapuram|1000|1234|300|100|0|0|9999|439|81"),
                                   QStringLiteral("KTM|2|Kottayam|0|0|600|0|0|0|0|100|19"),
                                   QStringLiteral("Br|Total||1000|1235|900|100|0|0|9999|539|0"),
                                   QStringLiteral("|||0|0|0|0|0|0|0|0|0"),
                                   QStringLiteral("|||0|0|0|0|0|0|0|0|0"),
                                   QStringLiteral("Br|Cheque||0|0|0|0|0|0|0|0|0"),
                                   QStringLiteral("TVM|1|Thiruvananthapuram|500|0|0|0|0|1236|0|289|87"),
                                   QStringLiteral("KTM|2|Kottayam|0|0|0|0|250|0|0|42|13"),
                                   QStringLiteral("Br|Total||500|0|0|0|250|1236|0|331|0"),
                                   QStringLiteral("|||0|0|0|0|0|0|0|0|0"),
                                   QStringLiteral("|||0|0|0|0|0|0|0|0|0"),
                                   QStringLiteral("Br|Collection||0|0|0|0|0|0|0|0|0"),
                                   QStringLiteral("TVM|1|Thiruvananthapuram|1500|1234|300|100|0|1236|9999|728|84"),
                                   QStringLiteral("KTM|2|Kottayam|0|0|600|0|250|0|0|142|16"),
                                   QStringLiteral("Br|Total||1500|1235|900|100|250|1236|9999|870|0"),
                               }));
    // Separator rows carry zeros in their figure columns, so a row 19 without any text shows that
    // no separator follows the last section.
    EXPECT_TRUE(row(19, 12).remove(QLatin1Char('|')).isEmpty());
    // An accepted run tells just its elapsed time. Only the start of the text is compared because
    // the seconds vary; a run of a minute or more would fail here.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Time taken to Finish Job - 00:00:")));
    // Looks: the hidden marker column, the shaded last month, the blue section rows.
    EXPECT_EQ(sheet.colWidth(1), 0);
    EXPECT_EQ(sheet.colWidth(3), 6000);
    EXPECT_EQ(sheet.colWidth(11), 2000);
    EXPECT_EQ(sheet.colWidth(12), 1000);
    // Column 10 is July, shaded from the heading down to the last total, while column 9, June, is
    // not. Further down, row 9 is the Cheque label and row 4 a unit, which is why one is bold and
    // the other is not.
    EXPECT_EQ(sheet.style(2, 10).fill, QColor(192, 192, 255).rgba());
    EXPECT_EQ(sheet.style(18, 10).fill, QColor(192, 192, 255).rgba());
    EXPECT_FALSE(sheet.style(5, 9).filled);
    EXPECT_EQ(sheet.style(9, 7).fontColour, QColor(0, 0, 255).rgba());
    EXPECT_TRUE(sheet.style(9, 7).bold);
    EXPECT_FALSE(sheet.style(4, 7).bold);
    EXPECT_TRUE(sheet.style(2, 4).bold);
    EXPECT_EQ(sheet.frozenRows(), 2);
}

TEST_F(CollectionSummary, EdgeCasesOfTheFill)
{
    const plat::Db d = db();
    // February has a receipt on its first and on its last day, so days 1 to 31 must take in both:
    // the 10 in cash in row 4, the 20 by cheque in row 10.
    sumtest::receipt(d, {kTvm, {2010, 2, 1}, 0, "10"});
    sumtest::receipt(d, {kTvm, {2010, 2, 28}, 1, "20"});
    sumtest::receipt(d, {kTvm, {2010, 3, 15}, 0, "2500"});
    sumtest::receipt(d, {kKtm, {2010, 3, 15}, 0, "7500"});
    sumtest::receipt(d, {kKtm, {2010, 4, 15}, 1, "40"});
    // `rows` lists only the sheet rows a case cares about. An empty `refusedField` means the run
    // must be accepted; otherwise it names the day at fault, and the run must end at row 4.
    struct Case {
        const char* what;
        QDate from, to;
        QString startDay, endDay;
        int last;
        std::vector<std::pair<int, QStringList>> rows;  // a sheet row and its cells from column 2
        QString refusedField;
    };
    // Two units give 18 rows whatever the months, since months add columns and not rows. From
    // February to March the average is February alone, 10 / 1. A range without days leaves the
    // cells empty rather than 0, and reversed months likewise leave nothing beside the unit's
    // name.
    const std::vector<Case> cases{
        {"days 1 to 31: every day of February, Avg the month before the last", {2010, 2, 1}, {2010, 3, 1}, "1", "31", 18,
         {{4, {"1", "Thiruvananthapuram", "10", "2500", "10", "100"}},
          {10, {"1", "Thiruvananthapuram", "20", "0", "20", "100"}},
          {12, {"Total", "", "20", "0", "20", "0"}}},
         {}},
        {"a share of a section's average: 2,500 of 10,000 is 25", {2010, 3, 1}, {2010, 4, 30}, "1", "31", 18,
         {{4, {"1", "Thiruvananthapuram", "2500", "0", "2500", "25"}}, {5, {"2", "Kottayam", "7500", "0", "7500", "75"}},
          {6, {"Total", "", "10000", "0", "10000", "0"}},
          // no cheques before the last month: the section's average is 0, the shares empty
          {10, {"1", "Thiruvananthapuram", "0", "0", "0", ""}}, {11, {"2", "Kottayam", "0", "40", "0", ""}}},
         {}},
        {"one month: no Avg and no share", {2010, 3, 1}, {2010, 3, 31}, "1", "31", 18,
         {{4, {"1", "Thiruvananthapuram", "2500", "", ""}}, {6, {"Total", "", "10000", "", ""}}},
         {}},
        {"the end day before the start day: nothing", {2010, 2, 1}, {2010, 3, 1}, "15", "14", 18,
         {{4, {"1", "Thiruvananthapuram", "", "", "", ""}}},
         {}},
        {"the months the wrong way round: nothing", {2010, 3, 1}, {2010, 2, 1}, "1", "31", 18,
         {{4, {"1", "Thiruvananthapuram", "", ""}}},
         {}},
        {"a day of 0", {2010, 2, 1}, {2010, 3, 1}, "0", "31", 4, {}, "startDay"},
        {"a day of 32", {2010, 2, 1}, {2010, 3, 1}, "1", "32", 4, {}, "endDay"},
        {"a day that is no number", {2010, 2, 1}, {2010, 3, 1}, "1a", "31", 4, {}, "startDay"},
        {"an empty day", {2010, 2, 1}, {2010, 3, 1}, "1", "", 4, {}, "endDay"},
    };
    // The cases share one sheet and run in order, so the empty cells expected of later ones also
    // require the figures of earlier ones to be gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(params(c.from, c.to, c.startDay, c.endDay)), c.last);
        for (const auto& [r, cells] : c.rows) {
            QStringList shown;
            for (int col = 2; col < 2 + int(cells.size()); ++col) shown << sheet.text(r, col);
            EXPECT_EQ(shown, cells) << "row " << r;
        }
        if (c.refusedField.isEmpty()) {
            EXPECT_TRUE(refusals.empty());
        } else {
            // Asserted rather than expected, because reading refusals[0] from an empty vector is
            // undefined.
            ASSERT_EQ(refusals.size(), 1u);
            EXPECT_EQ(refusals[0].text, mis::kDayRefused);
            EXPECT_EQ(refusals[0].field, c.refusedField);
        }
    }
}

TEST_F(CollectionSummary, AUnitsReceiptsFoundAsTheServerMatchesItsCode)
{
    // Receipts whose unit code is spelled another way still count for their unit.
    for (const testenv::Spelling& spelling : testenv::kSpellings) {
        SCOPED_TRACE(spelling.what);
        // Without this the receipts of earlier spellings would add up: the second pass would show
        // 6000 instead of 3000.
        db().exec(QStringLiteral("DELETE FROM circ_receipt"));
        sumtest::receipt(db(), {spelling.of(kTvm), {2010, 3, 15}, 0, "2500"});
        // This receipt has the plain code, so 3000 is reached only if both spellings are added
        // into the one row.
        sumtest::receipt(db(), {kTvm, {2010, 3, 16}, 0, "500"});
        run(params({2010, 3, 1}, {2010, 3, 31}, "1", "31"));
        QStringList shown;
        for (int col = 2; col <= 4; ++col) shown << sheet.text(4, col);
        EXPECT_EQ(shown, (QStringList{"1", "Thiruvananthapuram", "3000"}));
    }
}

TEST_F(CollectionSummary, ASectionTotalIsTheRoundedSumOfTheUnroundedFigures)
{
    const plat::Db d = db();
    const QString kKlm = QStringLiteral("KLM");
    sumtest::unit(d, kKlm, QStringLiteral("Kollam"), 3);
    // The amounts are halves on purpose. Rounding them up would show 1, 3 and 2 with a cash total
    // of 5, where rounding to the even neighbour shows 0, 2 and 2 with a total of 4.
    for (const Receipt& r : {Receipt{kTvm, {2010, 3, 10}, 0, "0.5"}, Receipt{kKtm, {2010, 3, 10}, 0, "2.5"},
                             Receipt{kKlm, {2010, 3, 10}, 0, "1.5"}, Receipt{kTvm, {2010, 3, 11}, 1, "3.5"}})
        sumtest::receipt(d, r);
    CollectionSummaryParams p = params({2010, 3, 1}, {2010, 3, 31}, QStringLiteral("1"), QStringLiteral("31"));
    p.units.append({kKlm, QStringLiteral("Kollam")});
    // A third unit adds a row to each section: 2 + 3 * 5 + 2 * 2 = 21. The list below therefore
    // includes the zeros of the label and separator rows.
    ASSERT_EQ(run(p), 21);
    QStringList shown;
    for (int r = 3; r <= 21; ++r) shown << sheet.text(r, 4);
    // Cash 0.5 + 2.5 + 1.5 = 4.5, rounded to 4, beside cells rounded to 0, 2 and 2; the
    // cheque 3.5 rounded to 4, its total too; the collection 4 + 2.5 + 1.5 = 8.
    EXPECT_EQ(shown, (QStringList{"0", "0", "2", "2", "4", "0", "0", "0", "4", "0", "0", "4", "0", "0", "0", "4", "2",
                                  "2", "8"}));
}

TEST_F(CollectionSummary, TheScreenReadsOverItsOwnConnection)
{
    januaryToJuly();
    sumtest::daily(db());
    testenv::useSecondServer();
    // The context is shared by the whole program, so user and product are set before the screen
    // opens. The user has to be the one the grants were made for, or the unit list would not hold
    // the two units expected below.
    auto& c = mdlSotrava::ctx();
    c.CurrentUserId = sumtest::kUser;
    c.CurrentProductCode = QStringLiteral("DLY");

    auto* m = new mdlSotrava::frmMain;
    m->show();
    auto* found = testenv::openFromMenu<mis::frmCirRcptSumDaily>(*m, QStringLiteral("mnuCircReceiptSummaryMIS"));
    ASSERT_TRUE(found);
    mis::frmCirRcptSumDaily& s = *found;
    plat::setMainWindow(&testenv::mainWindow());  // the save dialog answered from the test's queue
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Monthly Collection Summary for selected date range"));
    EXPECT_TRUE(s.CmPrint->isHidden());
    // Opening: the user's circulation units by priority; seven months up to today.
    ASSERT_EQ(s.lvUnits->topLevelItemCount(), 2);
    EXPECT_EQ(s.lvUnits->topLevelItem(0)->text(0), kTvm);
    EXPECT_EQ(s.lvUnits->topLevelItem(1)->text(1), QStringLiteral("Kottayam"));
    const QDate today = QDate::currentDate();
    // The first of this month, five months back, less one day is the last day of the month six
    // months ago. On 15 July 2010 that is 1 July, 1 February, 31 January, so January to July make
    // seven month columns.
    EXPECT_EQ(s.dtpStart->date(), QDate(today.year(), today.month(), 1).addMonths(-5).addDays(-1));
    EXPECT_EQ(s.dtpEnd->date(), today);
    EXPECT_EQ(s.txtStartDate->text(), QStringLiteral("1"));
    EXPECT_EQ(s.txtEndDate->text(), QString::number(today.day()));
    EXPECT_EQ(s.cell(2, 11), QStringLiteral("Avg"));  // after the seven months

    s.dtpStart->setDate({2010, 1, 31});
    s.dtpEnd->setDate({2010, 7, 2});
    s.txtStartDate->setText(QStringLiteral("30"));
    s.txtEndDate->setText(QStringLiteral("31"));
    // Cleared here so that the single message counted below can come only from this Show, not from
    // opening the screen or changing its boxes.
    testenv::prompter().clear();
    s.CmShow_Click();
    // Row 4, column 5 is Thiruvananthapuram's February cash. The rest of the test watches this
    // cell to see whether figures are on the sheet.
    EXPECT_EQ(s.cell(4, 5), QStringLiteral("1234"));
    EXPECT_EQ(s.cell(18, 12), QStringLiteral("0"));
    EXPECT_TRUE(s.dtpStart->isEnabled()) << "the boxes are free again";
    ASSERT_EQ(testenv::prompter().texts().size(), 1u);
    EXPECT_TRUE(testenv::prompter().last().startsWith(QStringLiteral("Time taken to Finish Job - 00:00:")));

    // Excel: the sheet as it stands; a cancelled dialog writes nothing.
    testenv::expectExcelSaves(s, QStringLiteral("monthly.xlsx"), QStringLiteral("Kottayam"));

    // A new day clears the figures, the title following at once.
    s.txtEndDate->setText(QStringLiteral("3"));
    EXPECT_EQ(s.cell(4, 5), QString());
    EXPECT_EQ(s.cell(1, 2), QStringLiteral("Collection Analysis Report - Date Range (30 to 3)"));
    // Days the wrong way round: nothing, and nothing said.
    testenv::prompter().clear();
    // The days are now 30 to 3. Unlike the Show above, this one does not even tell its elapsed
    // time.
    s.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().texts().empty());
    EXPECT_EQ(s.cell(4, 5), QString());
    // A day that is no whole number from 1 to 31: the message, the focus on its box.
    s.txtEndDate->setText(QStringLiteral("40"));
    s.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), mis::kDayRefused);
    EXPECT_EQ(QApplication::focusWidget(), s.txtEndDate);

    // A connection mode naming no server is told, never shown as zeros.
    s.txtEndDate->setText(QStringLiteral("31"));
    // The end day is valid again by now, so the message cannot be the one about the day. The mode
    // changes while the screen is already open, which shows that Show goes by the current mode and
    // not by the one at opening.
    c.ConnectionMode = QStringLiteral("Windows");
    s.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().last().contains(QStringLiteral("connection mode \"Windows\"")));
    EXPECT_EQ(s.cell(4, 5), QString());

    // The screen is a child of the main window and goes with it, so `s` must not be used after
    // this. Deferred deletes are run before the second server is forgotten, so that no object
    // still waiting for deletion outlives it.
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    testenv::forgetSecondServer();
}

} // namespace
