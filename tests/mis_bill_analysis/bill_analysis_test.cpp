// The bill analysis reports: the period-wise sheet of one member over billed periods,
// the category-wise sheet of one period over the members of a category, their totals,
// looks and hidden columns, the period-wise print, and the request screens' checks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <memory>

#include "app/frmmain.h"
#include "common/context.h"
#include "common/print_plan.h"
#include "common/open_screen.h"
#include "common/unit_access.h"
#include "mis/bill_analysis/analysis_sheet.h"
#include "mis/bill_analysis/bill_analysis_screens.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "tests/support/report_rows.h"
#include "tests/support/spellings.h"
#include "tests/support/test_env.h"

using mis::CategoryAnalysisParams;
using mis::CategoryAnalysisReport;
using mis::PeriodAnalysisParams;
using mis::PeriodAnalysisReport;

namespace {

// SetUp() grants this user the units TVM and KTM and leaves OTH out. scope() hands the id to each
// report, so a sheet that shows OTH, or fails to refuse it, breaks a test.
const QString kUser = QStringLiteral("7");
// The shape of these texts matters: billed() takes the last 11 characters as the end day, here
// "07-Jan-2008", and the period-wise sheet heads the column with that day as "07-Jan-08".
const QString kP1 = QStringLiteral("01-Jan-2008 To 07-Jan-2008");
const QString kP2 = QStringLiteral("08-Jan-2008 To 14-Jan-2008");
const QString kP3 = QStringLiteral("15-Jan-2008 To 21-Jan-2008");
const QString kP4 = QStringLiteral("22-Jan-2008 To 28-Jan-2008");

/// The figures of one analysis row; what is not set stays 0.
struct Figures {
    // The tests fill this struct by position, as in {6, 1200, 120}, so a member moved or put in
    // between shifts figures into other columns without a compile error. The days are the divisor
    // of the average unsold copies: 120 over 6 days gives 20.
    int days = 6;
    int sale = 0;
    int unsold = 0;
    // Amounts are texts so that a value such as 5000.40 goes to the database with exactly its two
    // decimals and not by way of a binary fraction.
    QString current = QStringLiteral("0");
    QString previous = QStringLiteral("0");
    QString collection = QStringLiteral("0");
    QString unsoldAmount = QStringLiteral("0");
    int avgSale = 0;
    int newSalary = 0;
};

// Fixture of the report tests and base of the later ones. Tests put billed periods and analysis
// rows into the database through the helpers, run a report into the shared `sheet`, and compare
// whole rows of it as texts joined by bars.
class BillAnalysis : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // /bin/true does nothing and reports success, so a test can print without a printer and
        // then read the print file.
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        testenv::prompter().clear();
        const plat::Db d = db();
        // The priorities run against the alphabet: TVM has 1 and KTM 2. The expected heading
        // "TVM|KTM|Total" therefore holds for an order by priority and fails for an order by code.
        unit(QStringLiteral("TVM"), 1);
        unit(QStringLiteral("KTM"), 2);
        unit(QStringLiteral("OTH"), 3);
        // OTH gets a unit record but no access row. It stands for a unit that exists and that the
        // user may not work in, which is another case than an unknown code.
        for (const char* u : {"TVM", "KTM"})
            d.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, ?)"), {kUser, QString::fromLatin1(u)});
        d.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name) VALUES ('VSP', 'Vesper'), "
                              "('VDLY', 'Second Daily')"));
    }
    // The name differs from the code ("TVM Unit" against "TVM"), so a heading or title that took
    // the name in place of the code would fail its comparison.
    void unit(const QString& code, int priority)
    {
        db().exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) "
                                 "VALUES (?, ?, ?, 0)"),
                  {code, code + QStringLiteral(" Unit"), priority});
    }
    void billed(const QString& unitCode, const QString& period, const QString& product = QStringLiteral("VSP"))
    {
        // Marks a period as billed for one unit and product, and stores no figures; those come
        // from analysis() or fullRow(). The entry date is cut from the text: "08-Jan-2008 To
        // 14-Jan-2008" gives 14-Jan-2008.
        db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, "
                                 "entry_period) VALUES (?, ?, 'BILL', ?, ?)"),
                  {unitCode, product, plat::dbDate(plat::parseShortDate(period.right(11))), period});
    }
    /// One analysis row of `table` (member column and code, or none for a unit table).
    void analysis(const QString& table, const QString& unitCode, const QString& memberColumn, const QString& member,
                  const QString& period, const Figures& f)
    {
        // Columns, marks and values are three parallel lists of eleven entries. A new figure has
        // to go into each of them at the same place, or the insert fails or stores a value under
        // another column.
        QString cols = QStringLiteral("unit_code, bill_period, bill_days, bill_sale_copies, bill_unsold, "
                                      "bill_current_amount, bill_previous_amount, bill_collection_previous, "
                                      "bill_unsold_amt, bill_avg_sale_copies, bill_new_salary_agents");
        QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?");
        QVariantList values{unitCode,   period,        f.days,   f.sale,          f.unsold,
                            f.current, f.previous,    f.collection, f.unsoldAmount, f.avgSale, f.newSalary};
        // The unit table has no member column, so an empty `memberColumn` leaves it out. Otherwise
        // the column, its mark and its value are added together at the end, which keeps the three
        // lists in step.
        if (!memberColumn.isEmpty()) {
            cols += QStringLiteral(", ") + memberColumn;
            marks += QStringLiteral(", ?");
            values << member;
        }
        // Table and column names are put into the text because a statement can bind values only.
        // The figures themselves are bound.
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols, marks), values);
    }
    /// One analysis row with a figure of its own in every measure (EveryMeasure below).
    void fullRow(const QString& table, const QString& unitCode, const QString& memberColumn, const QString& member,
                 const QString& period)
    {
        QStringList cols{QStringLiteral("unit_code"), QStringLiteral("bill_period")};
        QVariantList values{unitCode, period};
        if (!memberColumn.isEmpty()) {
            cols << memberColumn;
            values << member;
        }
        // The array is declared further down in the class. That works because the bodies of member
        // functions are compiled as if the class were already complete.
        for (const auto& [column, value] : kEveryMeasure) {
            cols << QString::fromLatin1(column);
            values << QString::fromLatin1(value);
        }
        // A list of as many question marks as there are columns is joined with commas, so a
        // measure added to the array needs no change here.
        db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, cols.join(u','), QStringList(cols.size(), QStringLiteral("?")).join(u',')),
                  values);
    }
    /// The stored figures of fullRow(), each measure's own.
    static inline const std::pair<const char*, const char*> kEveryMeasure[] = {
        {"bill_days", "6"},
        {"bill_sale_copies", "1200"},
        {"bill_avg_sale_copies", "200.4"},
        {"bill_scheme_copies", "330"},
        {"bill_avg_scheme_copies", "55"},
        {"bill_free_copies", "42"},
        {"bill_avg_free_copies", "7.2"},
        {"bill_unsold", "96"},
        {"bill_total_copies", "1572"},
        {"bill_avg_copies", "262"},
        {"bill_current_amount", "5400.40"},
        {"bill_previous_amount", "4800"},
        {"bill_unsold_amt", "175"},
        {"bill_collection_previous", "4500.25"},
        {"bill_active_os", "12345"},
        {"bill_inactive_os", "678"},
        {"bill_active_agents", "31"},
        {"bill_new_agents", "4"},
        {"bill_copies_inc", "23"},
        {"bill_inactive_agents", "3"},
        {"bill_copies_lost", "19"},
        {"bill_salary_agents", "9"},
        {"bill_new_salary_agents", "2"},
        {"bill_inactive_salary_agents", "1"},
        {"bill_positive_sale_copies", "61"},
        {"bill_negative_sale_copies", "44"},
        {"bill_progress", "17"},
    };
    // The login side of a request: unit TVM, the product and the user. It is separate from the
    // unit a report is asked for, which the parameter structs carry in `unit`.
    static common::ReportScope scope(const QString& product = QStringLiteral("VSP"))
    {
        common::ReportScope s;
        s.unitCode = QStringLiteral("TVM");
        s.productCode = product;
        s.productName = product == QLatin1String("VSP") ? QStringLiteral("Vesper") : QStringLiteral("Second Daily");
        s.userId = kUser;
        return s;
    }
    /// The promoter P1 of TVM billed in three of four weeks; the third week billed in
    /// KTM only; a daily month that the Vesper sheet never reads.
    void promoterWeeks()
    {
        // The second week is billed in both units and must still give one column. The third is
        // billed in KTM alone and must give a column that stays empty for TVM.
        billed(QStringLiteral("TVM"), kP1);
        billed(QStringLiteral("TVM"), kP2);
        billed(QStringLiteral("KTM"), kP2);
        billed(QStringLiteral("KTM"), kP3);
        billed(QStringLiteral("TVM"), kP4);
        billed(QStringLiteral("TVM"), QStringLiteral("01-Jan-2008 To 31-Jan-2008"), QStringLiteral("DLY"));
        const QString t = QStringLiteral("circ_promoter_bill_analysis");
        const QString m = QStringLiteral("promoter_code");
        // Week one by hand: unsold 120 / 6 days = 20 a day and 120 of 1200 = 10 %; collectable
        // 4000 - 100 = 3900; collected 3500 - 3900 = -400. The last two figures are the stored
        // average sale and the new salary agents.
        analysis(t, QStringLiteral("TVM"), m, QStringLiteral("P1"), kP1,
                 {6, 1200, 120, QStringLiteral("5000.40"), QStringLiteral("4000"), QStringLiteral("3500"),
                  QStringLiteral("100"), 200, 2});
        // No sale copies: no "Unsold %"; an average of 40 / 6 shows 7.
        analysis(t, QStringLiteral("TVM"), m, QStringLiteral("P1"), kP2,
                 {6, 0, 40, QStringLiteral("1000"), QStringLiteral("5000.25"), QStringLiteral("5000.25"),
                  QStringLiteral("0")});
        // Unsold 30 of 600 is 5 %, collectable is 1000 - 100 = 900 and the balance 850 - 900 =
        // -50. The average sale stays 0 although 600 copies were sold over 6 days, which tells a
        // stored average from a calculated one.
        analysis(t, QStringLiteral("TVM"), m, QStringLiteral("P1"), kP4,
                 {6, 600, 30, QStringLiteral("2000"), QStringLiteral("1000"), QStringLiteral("850"),
                  QStringLiteral("100")});
        // Another promoter, and P1's row of another unit: neither shows.
        analysis(t, QStringLiteral("TVM"), m, QStringLiteral("P2"), kP1, {6, 999, 99});
        // This row lies in the week that TVM did not bill. If the report read P1 without regard to
        // the unit, 888 would appear in the column that is expected to be empty.
        analysis(t, QStringLiteral("KTM"), m, QStringLiteral("P1"), kP3, {6, 888, 88});
    }
    // The categories as the tests use them: 0 inspectors, 1 promoters, 2 bureaus, 3 routes, 4
    // units. Both ends of the range belong to it, so the same period given twice asks for one
    // column.
    static PeriodAnalysisParams periodParams(int category = 1, const QString& first = kP1, const QString& last = kP4)
    {
        PeriodAnalysisParams p;
        p.scope = scope();
        p.category = category;
        p.member = QStringLiteral("P1");
        p.memberName = QStringLiteral("Promoter One");
        p.unit = QStringLiteral("TVM");
        p.firstPeriod = first;
        p.lastPeriod = last;
        return p;
    }
    // Runs the report into the fixture's sheet and keeps the refusals of this run, replacing those
    // of the run before. The return value is the last row reached: kAnalysisLastRow for a full
    // sheet, no more than 4 after a refusal.
    int run(PeriodAnalysisReport& r, const PeriodAnalysisParams& p)
    {
        common::QuietProgress progress;
        const int last = r.run(db(), p, sheet, progress);
        refusals = progress.refusals;
        return last;
    }
    // The same for the category-wise report. Both overloads write to the same sheet, so a later
    // run replaces what an earlier one left there.
    int run(CategoryAnalysisReport& r, const CategoryAnalysisParams& p)
    {
        common::QuietProgress progress;
        const int last = r.run(db(), p, sheet, progress);
        refusals = progress.refusals;
        return last;
    }
    /// The period-wise report of `p` shown and printed: the lines of "rps.prn".
    QStringList printPeriodWise(const PeriodAnalysisParams& p)
    {
        // print() is given the sheet that run() has just filled, so the order cannot change. The
        // sheet stays as it was printed, and callers compare the paper with it afterwards.
        PeriodAnalysisReport report;
        run(report, p);
        EXPECT_TRUE(report.print(sheet, p).ok());
        // The text ends with CR LF, so the split yields one more, empty, entry after the last
        // line: 74 printed lines give a list of 75.
        return QString::fromLatin1(testenv::printedFile(QStringLiteral("rps.prn"))).split(QStringLiteral("\r\n"));
    }
    QString row(int r) const
    {
        // The cells are joined as shown, up to the sheet's own last column. The number of bars is
        // therefore checked too: "||||||" stands for seven empty cells, and a column too many
        // makes the text longer.
        QStringList cells;
        for (int c = 1; c <= sheet.lastCol(); ++c) cells << sheet.text(r, c);
        return cells.join(u'|');
    }

    // One sheet for all runs within a test. Hidden columns and changed totals stay on it until the
    // next run fills it again.
    plat::SheetModel sheet;
    std::vector<common::ReportRefusal> refusals;
};

// ---------------------------------------------------------------- period-wise sheet

TEST_F(BillAnalysis, PeriodWiseSheetOfAPromoter)
{
    promoterWeeks();
    PeriodAnalysisReport report;
    ASSERT_EQ(run(report, periodParams()), mis::kAnalysisLastRow);
    EXPECT_TRUE(refusals.empty());
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("VS - Vesper"));
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("CORPORATE"));
    // The title puts the member's name before the unit. For an empty range and for an unknown
    // category the sheet uses a general title without a member, which PeriodWiseEdgeCases checks.
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Promoter Wise Bill Analysis - Promoter One - TVM"));
    // The periods of every unit in date order, each once; the week billed in KTM only
    // stays empty.
    EXPECT_EQ(row(4), QStringLiteral("Sl No|DESCRIPTION|07-Jan-08|14-Jan-08|21-Jan-08|28-Jan-08|Total"));
    // The days are not added up: the total cell is empty, where the measures below it carry a sum.
    EXPECT_EQ(row(5), QStringLiteral("*|No of Billing Days|6|6||6|"));
    EXPECT_EQ(row(6), QStringLiteral("||||||"));
    // Week two sold 0 copies and week three has no row. Both show an empty cell, so a stored zero
    // and a missing row look alike on the sheet.
    EXPECT_EQ(row(7), QStringLiteral("1|Total Sale Copies|1,200|||600|1,800"));
    // This average is read as stored. Week four would show 100 (600 / 6) if it were calculated,
    // but its stored average is 0, so the cell stays empty.
    EXPECT_EQ(row(8), QStringLiteral("2|Avg Sale Copies|200||||200"));
    EXPECT_EQ(row(13), QStringLiteral("7|Total Unsold|120|40||30|190"));
    // Here the sheet divides unsold copies by days: 120 / 6, 40 / 6 and 30 / 6. The total adds the
    // unrounded averages, 20 + 6.67 + 5 = 31.67, shown as 32; it is no average over the whole
    // range.
    EXPECT_EQ(row(14), QStringLiteral("8|Avg Unsold|20|7||5|32"));
    // 100 x 120 / 1200 = 10 and 100 x 30 / 600 = 5. Week two has no sale to divide by and stays
    // empty. The total is the sum of the shares, not the share of the totals 190 and 1,800.
    EXPECT_EQ(row(15), QStringLiteral("9|Unsold %|10|||5|15"));
    EXPECT_EQ(row(19), QStringLiteral("12|Bill Amount Current Billing Period|5,000|1,000||2,000|8,000"));
    EXPECT_EQ(row(21), QStringLiteral("14|Unsold Previous Period|100|||100|200"));
    // The previous amount less the unsold amount of each week: 4000 - 100, 5000.25 - 0 and 1000 -
    // 100. The total is 9800.25, shown without its decimals.
    EXPECT_EQ(row(22), QStringLiteral("15|Collectable|3,900|5,000||900|9,800"));
    // The collection less the collectable figure above it: 3500 - 3900 = -400 and 850 - 900 = -50.
    // In week two both are 5000.25, and the difference of 0 is left empty.
    EXPECT_EQ(row(24), QStringLiteral("17|Short / Excess Amount|-400|||-50|-450"));
    // Captions are compared letter by letter, so the double blank before "Salary" is part of the
    // expected text.
    EXPECT_EQ(row(34), QStringLiteral("26|No of new  Salary Agents|2||||2"));
    EXPECT_EQ(row(39), QStringLiteral("30|Net Progress Of Sale Copies|||||"));
    EXPECT_EQ(sheet.lastRow(), 40);
    EXPECT_EQ(sheet.lastCol(), 7);
    // The exact figures stay behind the shown whole numbers.
    EXPECT_EQ(sheet.number(14, 4), plat::Decimal(40) / plat::Decimal(6));
    // The sum keeps the 40 hundredths that the cell hides: 5000.40 + 1000 + 2000. A total added up
    // from the shown figures would be 8000.
    EXPECT_EQ(sheet.number(19, 7), plat::Decimal::fromText(u"8000.40"));

    // Looks: negatives red, the emphasised rows bold dark red (over the red), widths.
    EXPECT_EQ(sheet.style(24, 3).font().colour, QColor(192, 0, 0));
    // Row 24 is not one of the emphasised rows, so its red comes from the negative figure alone
    // and brings no bold with it. Row 19 below is the opposite case: a positive figure in dark red
    // and bold.
    EXPECT_FALSE(sheet.style(24, 3).bold);
    EXPECT_EQ(sheet.style(19, 3).font().colour, QColor(128, 0, 0));
    EXPECT_TRUE(sheet.style(19, 2).bold);
    EXPECT_EQ(sheet.style(22, 3).font().colour, QColor(Qt::black));
    EXPECT_EQ(sheet.colWidth(2), 7500);
    EXPECT_EQ(sheet.colWidth(4), 2350);
    EXPECT_EQ(sheet.colWidth(7), 3000);
    // Three title rows and the heading stay in place while the sheet scrolls, and so do the serial
    // and the description.
    EXPECT_EQ(sheet.frozenRows(), 4);
    EXPECT_EQ(sheet.frozenCols(), 2);

    // A hidden week leaves every total; Show brings it back.
    mis::HideAnalysisColumn(sheet, 3, 7);
    // The total drops from 1,800 to 600, but the hidden cell still holds its 1,200. Hiding leaves
    // the figure where it is and takes it out of the sum in the last column.
    EXPECT_EQ(row(7), QStringLiteral("1|Total Sale Copies|1,200|||600|600"));
    EXPECT_EQ(row(24), QStringLiteral("17|Short / Excess Amount|-400|||-50|-50"));
    // Running the report again is what Show amounts to: the width of column 3 and its share of the
    // total must both be back, with nothing left over from the hidden state.
    run(report, periodParams());
    EXPECT_EQ(sheet.colWidth(3), 2350);
    EXPECT_EQ(row(7), QStringLiteral("1|Total Sale Copies|1,200|||600|1,800"));
}

TEST_F(BillAnalysis, PeriodWiseEdgeCases)
{
    promoterWeeks();
    // The second daily needs a billed period of its own, because the columns are looked up by
    // product. The rows below give the three sources different sales: 1,200 in the promoter table,
    // 500 in the unit table and 700 in the second daily's table, so the figure shown tells which
    // one was read.
    billed(QStringLiteral("TVM"), kP1, QStringLiteral("VDLY"));
    analysis(QStringLiteral("circ_unit_bill_analysis"), QStringLiteral("TVM"), {}, {}, kP1, {6, 500, 5});
    analysis(QStringLiteral("circ_vdlypromoter_bill_analysis"), QStringLiteral("TVM"), QStringLiteral("promoter_code"),
             QStringLiteral("P1"), kP1, {6, 700, 7});
    // No unit has this period billed, so a range made of it finds no column at all.
    const QString none = QStringLiteral("01-Feb-2008 To 07-Feb-2008");
    struct Case {
        const char* name;
        PeriodAnalysisParams p;
        QString title, headings, sales;
    };
    PeriodAnalysisParams unitWithoutCode = periodParams(4, kP1, kP1);
    unitWithoutCode.unit.clear();
    PeriodAnalysisParams vdly = periodParams(1, kP1, kP1);
    vdly.scope = scope(QStringLiteral("VDLY"));
    // Same empty unit as above, but for a promoter. The unit category then falls back to the login
    // unit; a member does not, and its column stays empty.
    PeriodAnalysisParams otherMemberEmptyUnit = periodParams(1, kP1, kP1);
    otherMemberEmptyUnit.unit.clear();
    // The first and third cases end alike: a range without billed periods and a text that cannot
    // be read as one leave Total as the only value column, under the general title. An unknown
    // category still gets the week's column, since that comes from the billing, but it has no
    // table to take figures from.
    const Case cases[] = {
        {"no period in the range", periodParams(1, none, none), QStringLiteral("Period Wise Bill Analysis - TVM"),
         QStringLiteral("Sl No|DESCRIPTION|Total"), QStringLiteral("1|Total Sale Copies|")},
        {"one period", periodParams(1, kP1, kP1), QStringLiteral("Promoter Wise Bill Analysis - Promoter One - TVM"),
         QStringLiteral("Sl No|DESCRIPTION|07-Jan-08|Total"), QStringLiteral("1|Total Sale Copies|1,200|1,200")},
        {"a text that is no period", periodParams(1, QStringLiteral("January"), kP4),
         QStringLiteral("Period Wise Bill Analysis - TVM"), QStringLiteral("Sl No|DESCRIPTION|Total"),
         QStringLiteral("1|Total Sale Copies|")},
        {"the unit without a code reads the login unit", unitWithoutCode,
         QStringLiteral("Unit Wise Bill Analysis  - "), QStringLiteral("Sl No|DESCRIPTION|07-Jan-08|Total"),
         QStringLiteral("1|Total Sale Copies|500|500")},
        {"a member without a unit finds nothing", otherMemberEmptyUnit,
         QStringLiteral("Promoter Wise Bill Analysis - Promoter One - "),
         QStringLiteral("Sl No|DESCRIPTION|07-Jan-08|Total"), QStringLiteral("1|Total Sale Copies||")},
        {"an unknown category", periodParams(7, kP1, kP1), QStringLiteral("Period Wise Bill Analysis - TVM"),
         QStringLiteral("Sl No|DESCRIPTION|07-Jan-08|Total"), QStringLiteral("1|Total Sale Copies||")},
        {"the second daily reads its own table", vdly, QStringLiteral("Promoter Wise Bill Analysis - Promoter One - TVM"),
         QStringLiteral("Sl No|DESCRIPTION|07-Jan-08|Total"), QStringLiteral("1|Total Sale Copies|700|700")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeriodAnalysisReport report;
        // The cases share one sheet and the number of columns goes up and down between them. row()
        // reads up to the last column, so one left behind by a wider sheet would show in the
        // comparison.
        run(report, c.p);
        EXPECT_TRUE(refusals.empty());
        EXPECT_EQ(sheet.text(3, 1), c.title);
        EXPECT_EQ(row(4), c.headings);
        EXPECT_EQ(row(7), c.sales);
        EXPECT_EQ(sheet.text(5, sheet.lastCol()), QString()) << "the billing days have no total";
    }

    // A unit the user may not work in is refused.
    PeriodAnalysisParams other = periodParams();
    other.unit = QStringLiteral("OTH");
    PeriodAnalysisReport report;
    // The measures begin in row 5, so a value of 4 or less means that the report stopped before it
    // wrote a figure.
    EXPECT_LE(run(report, other), 4);
    // The size is asserted and not just expected, because the next line would read past the end of
    // an empty list.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].text, common::kUnitNotAllowed);
}

TEST_F(BillAnalysis, PeriodWiseRowsFoundAsTheServerMatchesThePeriod)
{
    // The first week's row under its period text spelled another way: its column shows it.
    promoterWeeks();
    for (const testenv::Spelling& spelling : testenv::kSpellings) {
        SCOPED_TRACE(spelling.what);
        // The delete names the plain text of the period. From the second round on it has to remove
        // the row stored under the spelling before, so it relies on the same matching by the
        // server that the report is tested for.
        db().exec(QStringLiteral("DELETE FROM circ_promoter_bill_analysis WHERE unit_code = 'TVM' "
                                 "AND promoter_code = 'P1' AND bill_period = ?"),
                  {kP1});
        analysis(QStringLiteral("circ_promoter_bill_analysis"), QStringLiteral("TVM"), QStringLiteral("promoter_code"),
                 QStringLiteral("P1"), spelling.of(kP1), {6, 1200, 120});
        PeriodAnalysisReport report;
        run(report, periodParams(1, kP1, kP1));
        // 1,200 in the total as well shows that the row was found once; a second match would
        // double it.
        EXPECT_EQ(row(7), QStringLiteral("1|Total Sale Copies|1,200|1,200"));
    }
}

// ---------------------------------------------------------------- period-wise print

QString field(const QString& text, int width, bool right = false)
{
    // Cutting comes before padding, so the result has exactly `width` characters for long and
    // short texts alike. "VS - Vesper" in a field of 40 gets 29 blanks behind it, or in front of
    // it with `right`.
    const QString cut = text.left(width);
    return right ? cut.rightJustified(width) : cut.leftJustified(width);
}

TEST_F(BillAnalysis, PeriodWisePrintIsOnePageOfSeventyFourLines)
{
    promoterWeeks();
    // One, two and four periods against three value columns on paper: with one there is room to
    // spare, with two and the total it fits exactly, with four the fourth week and the total are
    // left out. The page length must stay the same throughout.
    for (const auto& [last, shown] : std::vector<std::pair<QString, int>>{{kP1, 1}, {kP2, 2}, {kP4, 4}}) {
        SCOPED_TRACE(shown);
        // This also fills the sheet again for the range of this round. The title and heading
        // checks below read their expected texts from it.
        const QStringList lines = printPeriodWise(periodParams(1, kP1, last));
        ASSERT_EQ(lines.size(), 75) << "74 lines, each ended by CR LF";
        // The backslash marks stand outside the padded field, so the 40 characters count the title
        // and its blanks alone.
        EXPECT_EQ(lines[0], QStringLiteral("\\E\\D") + field(QStringLiteral("VS - Vesper"), 40) + QStringLiteral("\\e\\d"));
        EXPECT_EQ(lines[1], QStringLiteral("\\E\\C") + field(QStringLiteral("CORPORATE"), 40) + QStringLiteral("\\e\\c"));
        EXPECT_EQ(lines[2], QStringLiteral("\\D\\C") + field(sheet.text(3, 1), 136) + QStringLiteral("\\d\\c"));
        EXPECT_EQ(lines[3], QString(80, u'-'));
        // Three value columns: the periods first, then the total, then blanks.
        QString heading = QStringLiteral("\\D") + field(QStringLiteral("Sl No"), 5) + u' ' +
                          field(QStringLiteral("DESCRIPTION"), 38);
        // The heading adds up to the width of the dashed line: 5 + 1 + 38 + 3 x 12 = 80. With one
        // period column 5 lies beyond the sheet's last column and gives twelve blanks.
        for (int c = 3; c <= 5; ++c) heading += field(sheet.text(4, c), 12, true);
        EXPECT_EQ(lines[4], heading + QStringLiteral("\\d"));
        EXPECT_EQ(lines[5], QString(80, u'-'));
        // Each value takes 12 characters, right-justified. With one period the total follows at
        // once; with two the empty middle field is the week without a sale; with four the second
        // and third weeks are both empty.
        const QString sale = shown == 1   ? QStringLiteral("     1200.00     1200.00            ")
                             : shown == 2 ? QStringLiteral("     1200.00                 1200.00")
                                          : QStringLiteral("     1200.00                        ");
        // The billing days have no total on paper either, so with two periods the third field is
        // blank. With four it is blank because the third week has no row for P1.
        EXPECT_EQ(lines[6], QStringLiteral("*     No of Billing Days                    ") +
                                (shown == 1   ? QStringLiteral("        6.00                        ")
                                 : shown == 2 ? QStringLiteral("        6.00        6.00            ")
                                              : QStringLiteral("        6.00        6.00            ")));
        EXPECT_EQ(lines[7], QString(80, u' ')) << "an empty separator row";
        // A sheet row is found one index further down in the list: row 5 in lines[6], row 7 here,
        // and row 40 in lines[41].
        EXPECT_EQ(lines[8], QStringLiteral("1     Total Sale Copies                     ") + sale);
        EXPECT_EQ(lines[41], QString(80, u' ')) << "the sheet's last row";
        EXPECT_EQ(lines[42], QString(80, u'-'));
        EXPECT_EQ(lines[43], QString());
        EXPECT_EQ(lines[44], QString());
        // The blanks at the end belong to the text that is pushed to the right, so the last letter
        // stands three places before the edge of the 80 characters.
        EXPECT_EQ(lines[45], field(QStringLiteral("Zoruzoredod Ivorevu   "), 80, true));
        // Empty lines fill the page up to its 74 lines, so that the next print starts at the head
        // of a new page.
        for (int i = 46; i < 74; ++i) EXPECT_EQ(lines[i], QString()) << i;
    }
}

// The sheet shows its figures rounded ("#,##"); paper carries each as stored, to two
// decimals, never the rounded figure with ".00".
TEST_F(BillAnalysis, PeriodWisePrintCarriesTheStoredFigures)
{
    promoterWeeks();
    // Two periods and their total are exactly the three value columns that fit on paper, so each
    // figure of a sheet row has a printed field to compare with.
    const QStringList lines = printPeriodWise(periodParams(1, kP1, kP2));
    struct Case {
        // Row 14 shows best what goes wrong if rounding comes too early: 40 / 6 is 7 on the sheet
        // and 6.67 on paper, and the total 26.67 is not the sum of rounded figures, 27.00.
        int row;
        QString shown;    ///< the two periods and the total as the sheet shows them
        QString printed;  ///< the three value fields on paper
    } cases[] = {
        {14, QStringLiteral("20|7|27"), QStringLiteral("       20.00        6.67       26.67")},
        {19, QStringLiteral("5,000|1,000|6,000"), QStringLiteral("     5000.40     1000.00     6000.40")},
        {20, QStringLiteral("4,000|5,000|9,000"), QStringLiteral("     4000.00     5000.25     9000.25")},
        {22, QStringLiteral("3,900|5,000|8,900"), QStringLiteral("     3900.00     5000.25     8900.25")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(sheet.text(c.row, 3) + u'|' + sheet.text(c.row, 4) + u'|' + sheet.text(c.row, 5), c.shown);
        // The serial, a blank and the description take the first 44 characters (5 + 1 + 38); the
        // rest is the three values. value() gives an empty text if the page is too short, so the
        // comparison fails without a crash.
        EXPECT_EQ(lines.value(c.row + 1).mid(44), c.printed);
    }
}

// ---------------------------------------------------------------- every measure

/// Rows 5 to 40 of a sheet whose one filled column holds fullRow(): the serial, the
/// caption and the figure as shown (all empty on a separator row and on row 40).
struct ShownMeasure {
    // The expected row number, counted as on the sheet from 1; it also serves as the trace text
    // when a row differs.
    int row;
    const char* serial;
    const char* caption;
    const char* shown;
};
// No two shown figures are alike, so a measure that lands in another row, or is read from another
// column, fails. Most come straight from the stored row, such as the average sale of 200.4 shown
// as 200. Rows 14, 15, 22 and 24 are calculated; -125 in row 24 is -124.75 rounded.
const ShownMeasure kShownMeasures[] = {
    {5, "*", "No of Billing Days", "6"},
    {6, "", "", ""},
    {7, "1", "Total Sale Copies", "1,200"},
    {8, "2", "Avg Sale Copies", "200"},
    {9, "3", "Total Scheme Copies", "330"},
    {10, "4", "Avg Scheme Copies", "55"},
    {11, "5", "Total Free Copies", "42"},
    {12, "6", "Avg Free Copies", "7"},
    {13, "7", "Total Unsold", "96"},
    {14, "8", "Avg Unsold", "16"},   // 96 / 6
    {15, "9", "Unsold %", "8"},      // 100 x 96 / 1200
    {16, "10", "Total Print Order", "1,572"},
    {17, "11", "AVG Print Order", "262"},
    {18, "", "", ""},
    {19, "12", "Bill Amount Current Billing Period", "5,400"},
    {20, "13", "Bill Amount Previous Billing Period", "4,800"},
    {21, "14", "Unsold Previous Period", "175"},
    {22, "15", "Collectable", "4,625"},              // 4800 - 175
    {23, "16", "Collection Current Billing Period", "4,500"},
    {24, "17", "Short / Excess Amount", "-125"},     // 4500.25 - 4625
    {25, "18", "Curent Outstanding [Active agents]", "12,345"},
    {26, "19", "Curent Outstanding [Inactive agents]", "678"},
    {27, "", "", ""},
    {28, "20", "Total no of Active agents", "31"},
    {29, "21", "No of new agents", "4"},
    {30, "22", "No of Copies increased [New Agt]", "23"},
    {31, "23", "No of Inactive agents", "3"},
    {32, "24", "No of Copies decreased [Inactive Agt]", "19"},
    {33, "25", "Total no of Active Salary Agents", "9"},
    {34, "26", "No of new  Salary Agents", "2"},
    {35, "27", "No of Inactive Salary Agents", "1"},
    {36, "", "", ""},
    {37, "28", "Total Positive Sale Copies", "61"},
    {38, "29", "Total Negative Sale Copies", "44"},
    {39, "30", "Net Progress Of Sale Copies", "17"},
    {40, "", "", ""},
};

// Checks each row of the sheet, where the fixture above samples some. Its data give one filled
// column, one empty column and a total in each of the layouts, so that one table of expected
// figures serves them all.
class EveryMeasure : public BillAnalysis {
protected:
    void SetUp() override
    {
        BillAnalysis::SetUp();
        // Two promoters so that the category-wise sheet has a second column. P2 gets no analysis
        // row, and the names become the headings "Promoter P1" and "Promoter P2".
        for (const char* code : {"P1", "P2"})
            db().exec(QStringLiteral("INSERT INTO fieldpromoter (unit_code, promoter_code, promoter_name, "
                                     "promoter_product_code) VALUES ('TVM', ?, ?, 'VSP')"),
                      {QString::fromLatin1(code), QStringLiteral("Promoter ") + QString::fromLatin1(code)});
        billed(QStringLiteral("TVM"), kP1);
        // The second week is billed but has no figures. Without this row the period-wise sheet
        // would have no empty column beside the filled one.
        billed(QStringLiteral("TVM"), kP2);
        // P1 and the unit TVM have every figure in the first week; P2, KTM and the second
        // week have none.
        fullRow(QStringLiteral("circ_promoter_bill_analysis"), QStringLiteral("TVM"), QStringLiteral("promoter_code"),
                QStringLiteral("P1"), kP1);
        fullRow(QStringLiteral("circ_unit_bill_analysis"), QStringLiteral("TVM"), {}, {}, kP1);
    }
    /// Every row from 4 to 40 against the measures: the figure in the filled column, the
    /// empty column after it, the total (none on the billing days, whose figure
    /// `daysEverywhere` writes into every column when set).
    void expectEveryRow(const QString& headings, bool daysEverywhere)
    {
        // Each row is expected as five cells: serial, caption, figure, empty column, total. As the
        // second column adds nothing, the total equals the figure, for averages and percentages
        // too.
        EXPECT_EQ(row(4), headings);
        for (const ShownMeasure& m : kShownMeasures) {
            SCOPED_TRACE(m.row);
            const QString v = QString::fromLatin1(m.shown);
            // The billing days are the one row that depends on the layout. It reads "6||" where
            // each column shows its own days and no total is made, and "6|6|6" where one figure
            // goes into every column and the total. For other rows the flag changes nothing.
            const bool days = m.row == mis::kAnalysisDaysRow;
            const QString empty = days && daysEverywhere ? v : QString();
            const QString total = days && !daysEverywhere ? QString() : v;
            EXPECT_EQ(row(m.row), QStringList({QString::fromLatin1(m.serial), QString::fromLatin1(m.caption), v,
                                               empty, total})
                                      .join(u'|'));
        }
        EXPECT_EQ(sheet.lastRow(), 40);
    }
};

TEST_F(EveryMeasure, PeriodWiseSheet)
{
    PeriodAnalysisReport report;
    // Promoter P1 over two weeks: the filled column is the first week and the empty one the
    // second, with each column showing its own days.
    ASSERT_EQ(run(report, periodParams(1, kP1, kP2)), mis::kAnalysisLastRow);
    EXPECT_EQ(sheet.text(3, 1), QStringLiteral("Promoter Wise Bill Analysis - Promoter One - TVM"));
    expectEveryRow(QStringLiteral("Sl No|DESCRIPTION|07-Jan-08|14-Jan-08|Total"), false);
}

TEST_F(EveryMeasure, CategoryWiseSheetOfUnitsAndOfMembers)
{
    struct Case {
        const char* name;
        int category;
        QString headings;
        bool daysEverywhere;
    };
    // Both sheets come from the same week and the same figures, but the layouts differ: units head
    // the last column "Total" and show the days per unit, promoters head it "TOTAL" and carry the
    // days across.
    const Case cases[] = {
        {"the units", 4, QStringLiteral("Sl No|DESCRIPTION|TVM|KTM|Total"), false},
        {"the promoters", 1, QStringLiteral("Sl No|DESCRIPTION|Promoter P1|Promoter P2|TOTAL"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CategoryAnalysisParams p;
        p.scope = scope();
        p.category = c.category;
        p.unit = QStringLiteral("TVM");
        p.period = kP1;
        CategoryAnalysisReport report;
        ASSERT_EQ(run(report, p), mis::kAnalysisLastRow);
        expectEveryRow(c.headings, c.daysEverywhere);
    }
}

// ---------------------------------------------------------------- category-wise sheet

class CategoryAnalysis : public BillAnalysis {
protected:
    // Members for each category on top of the base data, all billed in one week. Some are left
    // without a row or placed in the forbidden unit, so the tests can tell an empty column from
    // one that must not appear.
    void SetUp() override
    {
        BillAnalysis::SetUp();
        const plat::Db d = db();
        // The statement has four marks, so this helper suits tables filled with exactly four
        // values. The bureaus take three and are inserted on their own.
        auto member = [&](const char* table, const char* cols, QVariantList values) {
            d.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?)").arg(QLatin1String(table), QLatin1String(cols)),
                   values);
        };
        // Babu is stored before Anil, so the expected order cannot come from the order of
        // insertion. I3 belongs to KTM and appears when all units are asked for; I4 belongs to OTH
        // and must not appear even then.
        for (auto [code, name, unitCode] : {std::tuple{"I2", "Babu", "TVM"}, std::tuple{"I1", "Anil", "TVM"},
                                            std::tuple{"I3", "Chandran", "KTM"}, std::tuple{"I4", "Other", "OTH"}})
            member("fieldinspector", "ins_code, ins_name, unit_code, ins_product_code",
                   {QString::fromLatin1(code), QString::fromLatin1(name), QString::fromLatin1(unitCode), QStringLiteral("VSP")});
        // The codes and the names sort differently: by code Kollam would come first, by name it is
        // Alappey. The expected heading thus proves the order by name.
        for (auto [code, name] : {std::pair{"B1", "Kollam"}, std::pair{"B2", "Alappey"}, std::pair{"B3", "Punalur"}})
            d.exec(QStringLiteral("INSERT INTO bureaumaster (bureau_code, bureau_name, unit_code) VALUES (?, ?, 'TVM')"),
                   {QString::fromLatin1(code), QString::fromLatin1(name)});
        // One name with a dash and one without: "R1 - North" is headed "North", while "Town" is
        // headed with its full name.
        for (auto [code, name] : {std::pair{"R1", "R1 - North"}, std::pair{"R2", "Town"}})
            member("circ_edition", "edition_code, edition_name, edition_master_edition, edition_product_code",
                   {QString::fromLatin1(code), QString::fromLatin1(name), QStringLiteral("TVM"), QStringLiteral("VSP")});
        billed(QStringLiteral("TVM"), kP1);
        const QString ins = QStringLiteral("circ_inspector_bill_analysis");
        // Babu (I2) gets no row at all, so his column is there and stays empty.
        analysis(ins, QStringLiteral("TVM"), QStringLiteral("inspector_code"), QStringLiteral("I1"), kP1, {6, 100, 10});
        analysis(ins, QStringLiteral("KTM"), QStringLiteral("inspector_code"), QStringLiteral("I3"), kP1, {6, 300, 30});
        // These copies would lift the total over all units from 400 to 1,300 if the unit access
        // were not applied.
        analysis(ins, QStringLiteral("OTH"), QStringLiteral("inspector_code"), QStringLiteral("I4"), kP1, {6, 900, 90});
        const QString bureau = QStringLiteral("circ_bureau_bill_analysis");
        // Unsold shares of 10, 20 and 30 per cent; the last bureau by name has 7 days.
        analysis(bureau, QStringLiteral("TVM"), QStringLiteral("bureau_code"), QStringLiteral("B2"), kP1, {6, 100, 10});
        analysis(bureau, QStringLiteral("TVM"), QStringLiteral("bureau_code"), QStringLiteral("B1"), kP1, {6, 100, 20});
        analysis(bureau, QStringLiteral("TVM"), QStringLiteral("bureau_code"), QStringLiteral("B3"), kP1, {7, 100, 30});
        // Collectable is 1000 - 100 = 900 and the balance 850 - 900 = -50. Nothing is unsold, so
        // the share of 0 % shows as an empty cell.
        analysis(QStringLiteral("circ_route_bill_analysis"), QStringLiteral("TVM"), QStringLiteral("route_code"),
                 QStringLiteral("R1"), kP1,
                 {6, 40, 0, QStringLiteral("0"), QStringLiteral("1000"), QStringLiteral("850"), QStringLiteral("100")});
        // OTH has a row as good as the others, so a total of 2,000 and not 3,000 shows that units
        // without access are left out.
        for (const char* u : {"TVM", "KTM", "OTH"})
            analysis(QStringLiteral("circ_unit_bill_analysis"), QString::fromLatin1(u), {}, {}, kP1, {6, 1000, 50});
    }
    // A request for the first week; the login unit in the scope stays TVM whatever unit is asked
    // for here.
    static CategoryAnalysisParams params(int category, const QString& unitCode = QStringLiteral("TVM"))
    {
        CategoryAnalysisParams p;
        p.scope = scope();
        p.category = category;
        p.unit = unitCode;
        p.period = kP1;
        return p;
    }
};

TEST_F(CategoryAnalysis, EachLayout)
{
    struct Case {
        const char* name;
        CategoryAnalysisParams p;
        QString title, headings, days, sale, unsoldShare;
        // An empty list leaves the widths of that case unchecked.
        QList<int> widths;
    };
    // The days row differs by category. Units and inspectors show each column's own days and no
    // total. Bureaus and routes write one figure across the row, total included: Punalur's 7 wins
    // as the last row found, and for the routes North's 6 stands under Town too, because Town has
    // no row that could replace it.
    const Case cases[] = {
        {"the user's units, whatever the unit named", params(4, QStringLiteral("KTM")),
         QStringLiteral("Category Wise Bill Analysis - KTM ") + kP1, QStringLiteral("Sl No|DESCRIPTION|TVM|KTM|Total"),
         QStringLiteral("*|No of Billing Days|6|6|"), QStringLiteral("1|Total Sale Copies|1,000|1,000|2,000"),
         QStringLiteral("9|Unsold %|5|5|10"), {1200, 7500, 2500, 2500, 2750}},
        {"units, none named", params(4, QString()), QStringLiteral("Category Wise Bill Analysis - ") + kP1,
         QStringLiteral("Sl No|DESCRIPTION|TVM|KTM|Total"), QStringLiteral("*|No of Billing Days|6|6|"),
         QStringLiteral("1|Total Sale Copies|1,000|1,000|2,000"), QStringLiteral("9|Unsold %|5|5|10"), {}},
        {"inspectors of a unit by code, one without a row", params(0),
         QStringLiteral("Category Wise Bill Analysis - TVM   ") + kP1, QStringLiteral("Sl No|DESCRIPTION|Anil|Babu|TOTAL"),
         QStringLiteral("*|No of Billing Days|6||"), QStringLiteral("1|Total Sale Copies|100||100"),
         QStringLiteral("9|Unsold %|10||10"), {1200, 6500, 3500, 3500, 3500}},
        {"inspectors of every unit of the user's, each read in its own unit", params(0, QStringLiteral("ALL")),
         QStringLiteral("Category Wise Bill Analysis - All Units - [FIELD INSPECTOR]   ") + kP1,
         QStringLiteral("Sl No|DESCRIPTION|Anil|Babu|Chandran|TOTAL"), QStringLiteral("*|No of Billing Days|6||6|"),
         QStringLiteral("1|Total Sale Copies|100||300|400"), QStringLiteral("9|Unsold %|10||10|20"), {}},
        // By name; the days of the last found row across every column; 10 + 20 + 30.
        {"bureaus by name", params(2), QStringLiteral("Category Wise Bill Analysis - TVM   ") + kP1,
         QStringLiteral("Sl No|DESCRIPTION|Alappey|Kollam|Punalur|TOTAL"), QStringLiteral("*|No of Billing Days|7|7|7|7"),
         QStringLiteral("1|Total Sale Copies|100|100|100|300"), QStringLiteral("9|Unsold %|10|20|30|60"),
         {1200, 6500, 4000, 4000, 4000, 3500}},
        {"routes headed after their first dash", params(3), QStringLiteral("Category Wise Bill Analysis - TVM   ") + kP1,
         QStringLiteral("Sl No|DESCRIPTION|North|Town|TOTAL"), QStringLiteral("*|No of Billing Days|6|6|6"),
         QStringLiteral("1|Total Sale Copies|40||40"), QStringLiteral("9|Unsold %|||"), {1200, 6500, 3000, 3000, 3500}},
        {"promoters of a unit without any", params(1), QStringLiteral("Category Wise Bill Analysis - TVM   ") + kP1,
         QStringLiteral("Sl No|DESCRIPTION|TOTAL"), QStringLiteral("*|No of Billing Days|"),
         QStringLiteral("1|Total Sale Copies|"), QStringLiteral("9|Unsold %|"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CategoryAnalysisReport report;
        // The sheet is written to its last row even for a unit without promoters, which leaves
        // just the captions and an empty total.
        ASSERT_EQ(run(report, c.p), mis::kAnalysisLastRow);
        EXPECT_TRUE(refusals.empty());
        EXPECT_EQ(sheet.text(3, 1), c.title);
        EXPECT_EQ(row(4), c.headings);
        EXPECT_EQ(row(5), c.days);
        EXPECT_EQ(row(7), c.sale);
        EXPECT_EQ(row(15), c.unsoldShare);
        // Columns count from 1 and the list from 0, hence the shift in the call and in the
        // message.
        for (int i = 0; i < c.widths.size(); ++i) EXPECT_EQ(sheet.colWidth(i + 1), c.widths[i]) << i + 1;
        EXPECT_EQ(sheet.lastRow(), 40);
    }

    // The route: collectable 900, short -50 in red; the member layout's serials bold.
    CategoryAnalysisReport report;
    // The loop ended with the unit without promoters, so the routes have to be run again before
    // their cells can be read.
    run(report, params(3));
    EXPECT_EQ(row(22), QStringLiteral("15|Collectable|900||900"));
    EXPECT_EQ(row(24), QStringLiteral("17|Short / Excess Amount|-50||-50"));
    // Column 5 is the total of the two routes. The red for negative figures applies to it as well
    // as to the route's own cell.
    EXPECT_EQ(sheet.style(24, 5).font().colour, QColor(192, 0, 0));
    EXPECT_TRUE(sheet.style(7, 1).bold);
    EXPECT_EQ(sheet.style(4, 1).halign, plat::HAlign::Right);
    // A hidden member leaves the totals.
    mis::HideAnalysisColumn(sheet, 3, 5);
    EXPECT_EQ(row(22), QStringLiteral("15|Collectable|900||"));  // Town alone: nothing

    // A unit the user may not work in is refused.
    EXPECT_LE(run(report, params(0, QStringLiteral("OTH"))), 4);
    // A run that was let through would leave this list empty, and the index below would then be
    // out of range; the assert stops the test first.
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].text, common::kUnitNotAllowed);
    // The file name takes the login unit of the scope, TVM, and not the unit of the request, KTM.
    EXPECT_EQ(report.exportFileName(QStringLiteral("BillWise Category Report"), params(4, QStringLiteral("KTM"))),
              QStringLiteral("BillWise Category Report TVM"));
}

TEST_F(CategoryAnalysis, AMembersRowFoundAsTheServerMatchesItsCode)
{
    // Anil's row of the period under his code spelled another way: his column shows it.
    for (const testenv::Spelling& spelling : testenv::kSpellings) {
        SCOPED_TRACE(spelling.what);
        // Clears the whole unit and not one code, so the row of the spelling before goes too,
        // however it was written. Babu never had one.
        db().exec(QStringLiteral("DELETE FROM circ_inspector_bill_analysis WHERE unit_code = 'TVM'"));
        analysis(QStringLiteral("circ_inspector_bill_analysis"), QStringLiteral("TVM"), QStringLiteral("inspector_code"),
                 spelling.of(QStringLiteral("I1")), kP1, {6, 100, 10});
        CategoryAnalysisReport report;
        run(report, params(0));
        EXPECT_EQ(row(4), QStringLiteral("Sl No|DESCRIPTION|Anil|Babu|TOTAL"));
        EXPECT_EQ(row(7), QStringLiteral("1|Total Sale Copies|100||100"));
    }
}

TEST_F(CategoryAnalysis, AProductWithoutTablesOfItsOwnReadsTheVesperPapers)
{
    // The daily's inspector with a row of the typed week in the Vesper paper's table; the
    // second daily's row of the same week is never read under the daily.
    db().exec(QStringLiteral("INSERT INTO fieldinspector (ins_code, ins_name, unit_code, ins_product_code) "
                             "VALUES ('I5', 'Daily Inspector', 'TVM', 'DLY')"));
    // The sale of 500 here and of 700 in the table below tell the two sources apart; the sheet has
    // to show 500.
    analysis(QStringLiteral("circ_inspector_bill_analysis"), QStringLiteral("TVM"), QStringLiteral("inspector_code"),
             QStringLiteral("I5"), kP1, {6, 500, 50});
    analysis(QStringLiteral("circ_vdlyinspector_bill_analysis"), QStringLiteral("TVM"),
             QStringLiteral("inspector_code"), QStringLiteral("I5"), kP1, {6, 700, 70});
    struct Case {
        const char* name;
        int category;
        QString headings, sale;
    };
    // The inspectors are listed by product, so Anil and Babu, who belong to VSP, give way to the
    // daily's one. The units do not depend on the product and show the same figures as under
    // Vesper.
    const Case cases[] = {
        {"the daily's inspectors", 0, QStringLiteral("Sl No|DESCRIPTION|Daily Inspector|TOTAL"),
         QStringLiteral("1|Total Sale Copies|500|500")},
        {"the units", 4, QStringLiteral("Sl No|DESCRIPTION|TVM|KTM|Total"),
         QStringLiteral("1|Total Sale Copies|1,000|1,000|2,000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CategoryAnalysisParams p = params(c.category);
        // Only the product changes. The week itself is billed for VSP alone, so the category-wise
        // sheet must take the period as typed and not look for a billing of the daily.
        p.scope = scope(QStringLiteral("DLY"));
        CategoryAnalysisReport report;
        ASSERT_EQ(run(report, p), mis::kAnalysisLastRow);
        EXPECT_EQ(row(4), c.headings);
        EXPECT_EQ(row(7), c.sale);
    }
}

// ---------------------------------------------------------------- the screens

class BillAnalysisScreens : public CategoryAnalysis {
protected:
    // The screens take unit, product and user from the global context and not from a parameter, so
    // these have to be set before a request is created.
    void SetUp() override
    {
        CategoryAnalysis::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("TVM");
        c.CurrentProductCode = QStringLiteral("VSP");
        c.CurrentUserId = kUser;
        c.CurrentUserType = false;
        // Reports opened by a request are collected in this window's `children`, where
        // lastOpened() finds them.
        plat::setMainWindow(&testenv::mainWindow());
    }
    void TearDown() override
    {
        // The main window is a global pointer that outlives the test, so it is taken back before
        // the base class tears down.
        plat::setMainWindow(nullptr);
        CategoryAnalysis::TearDown();
    }
    /// The screen of that type the request opened last through the main window.
    template <class Screen>
    static QPointer<Screen> lastOpened()
    {
        // Searches from the newest entry back and skips screens of another type. Without a match
        // the result is null, which the callers assert on. The QPointer also turns null when the
        // screen is deleted.
        const auto& opened = testenv::mainWindow().children;
        for (auto it = opened.rbegin(); it != opened.rend(); ++it)
            if (auto* s = dynamic_cast<Screen*>(*it)) return s;
        return nullptr;
    }
};

TEST_F(BillAnalysisScreens, PeriodWiseRequestChecksThenHandsOver)
{
    // The boxes are given billed periods, as their lists offer them.
    billed(QStringLiteral("TVM"), kP4);
    auto* s = new mis::frmPeriodWiseBillAnalysis;
    s->show();
    // Qt reports a focus widget for the active window only. Without this line the focus checks
    // below would compare with null.
    QApplication::setActiveWindow(s);
    EXPECT_EQ(s->TxUnitCode->text(), QStringLiteral("TVM"));
    EXPECT_TRUE(s->TxUnitCode->isReadOnly()) << "outside the head office the unit stays the login unit";
    struct Case {
        const char* name;
        int category;
        QString member, first, last;
        QDate from, from2;
        QString message;
        // Points to a box of the request created above, so the table of cases can be built only
        // after it and used only while it lives.
        QLineEdit* focus;
    };
    // The first days of kP1 and kP4. Each case sets the date boxes along with the period texts, so
    // text and date always name the same week, also when the two are swapped.
    const QDate d1(2008, 1, 1), d4(2008, 1, 22);
    // The messages are compared whole, so the blanks at their ends are part of the expected text.
    const QString noStart = QStringLiteral("Please Enter the Start Billing Period.   ");
    const QString noEnd = QStringLiteral("Please Enter the End Billing Period.   ");
    const QString order = QStringLiteral("Second Billing Period Must Be Greater Than Or Equal To First.   ");
    const QString noMember = QStringLiteral("Please Select the Sub Category .   ");
    // The checks run from the periods to the member. A missing category has no message of its own
    // here: with index -1 the request asks for the sub category.
    const Case cases[] = {
        {"no first period", 1, QStringLiteral("P1"), {}, kP4, d1, d4, noStart, s->TxPeriod},
        {"no last period", 1, QStringLiteral("P1"), kP1, {}, d1, d4, noEnd, s->TxBillPeriod2},
        {"the periods the wrong way round", 1, QStringLiteral("P1"), kP4, kP1, d4, d1, order, s->TxBillPeriod2},
        {"no member", 1, {}, kP1, kP4, d1, d4, noMember, s->TxSubCategoryCode},
        {"no category and no member", -1, {}, kP1, kP4, d1, d4, noMember, s->TxSubCategoryCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::prompter().clear();
        s->cbcategory->setCurrentIndex(c.category);
        // The boxes are filled anew for each case, because the order check empties the last period
        // and would otherwise spoil the case after it.
        s->TxSubCategoryCode->setText(c.member);
        s->TxPeriod->setText(c.first);
        s->TxBillPeriod2->setText(c.last);
        s->DTFrom->setDate(c.from);
        s->DtFrom2->setDate(c.from2);
        s->CmShow_Click();
        EXPECT_EQ(testenv::prompter().last(), c.message);
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        if (c.message == order) {
            EXPECT_TRUE(s->TxBillPeriod2->text().isEmpty()) << "the order check empties the last period";
        }
    }

    // The unit category goes through without a member; another unit empties the rest.
    testenv::prompter().clear();
    // The member box is still empty from the last case, so this run shows that the unit category
    // does not ask for one.
    s->cbcategory->setCurrentIndex(4);
    s->TxPeriod->setText(kP1);
    s->TxBillPeriod2->setText(kP1);
    s->DTFrom->setDate(d1);
    s->DtFrom2->setDate(d1);
    s->CmShow_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty());
    QPointer<mis::frmrptCategoryAnalysis> report = lastOpened<mis::frmrptCategoryAnalysis>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->cell(3, 1), QStringLiteral("Unit Wise Bill Analysis  - TVM"));
    // The figure is the row of TVM from circ_unit_bill_analysis that the fixture stored for the
    // first week.
    EXPECT_EQ(report->cell(7, 3), QStringLiteral("1,000"));
    report->close();
    s->TxSubCategoryCode->setText(QStringLiteral("P1"));
    // setText() works on a read-only box and still signals the change, which is what makes the
    // request empty the member and both periods. They belonged to the unit before.
    s->TxUnitCode->setText(QStringLiteral("KTM"));
    EXPECT_TRUE(s->TxSubCategoryCode->text().isEmpty());
    EXPECT_TRUE(s->TxPeriod->text().isEmpty());
    EXPECT_TRUE(s->TxBillPeriod2->text().isEmpty());
    s->close();
}

TEST_F(BillAnalysisScreens, PeriodWiseUnitShowsNoSelectionWithoutTheFocus)
{
    // Outside the head office the unit box is read-only. The request opens on it and
    // the focus moves on at once (to the member, then a click into the first period):
    // no read-only box shows its text selected without the focus, the box that has it
    // does.
    auto* s = new mis::frmPeriodWiseBillAnalysis;
    s->show();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(s->TxUnitCode->isReadOnly());
    s->TxSubCategoryCode->setText(QStringLiteral("P1"));
    s->TxSubCategoryCode->setFocus();
    // Lets pending events run, so that work the request postpones on a change of focus is done
    // before the selection is checked.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s->TxSubCategoryCode);
    EXPECT_EQ(s->TxSubCategoryCode->selectedText(), QStringLiteral("P1"));
    s->TxPeriod->setText(kP1);
    QTest::mouseClick(s->TxPeriod, Qt::LeftButton, Qt::NoModifier, s->TxPeriod->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), s->TxPeriod);
    EXPECT_EQ(s->TxPeriod->selectedText(), kP1);
    // Goes through all line edits of the request, nested ones included, so a box added later is
    // covered without a change here.
    for (const QLineEdit* box : s->findChildren<QLineEdit*>()) {
        if (box == s->TxPeriod) continue;
        EXPECT_FALSE(box->hasSelectedText()) << box->objectName().toStdString() << " selected without the focus";
    }
    s->close();
}

TEST_F(BillAnalysisScreens, EnterOnAFocusedRequestButtonPressesIt)
{
    // Enter in the last box moves to Show; Enter on the focused Show runs it, on the
    // focused Cancel it closes the request.
    struct Case {
        const char* name;
        // The request is created inside the loop, not in the table, so that each case starts with
        // a fresh one.
        std::function<mis::BillAnalysisRequest*()> open;
        std::function<QWidget*(mis::BillAnalysisRequest*)> lastBox;
        QString refusal;
    };
    const Case cases[] = {
        {"category-wise", [] { return new mis::frmBillAnalysis; },
         [](mis::BillAnalysisRequest* r) -> QWidget* { return r->TxPeriod; },
         QStringLiteral("Please Select the category.  ")},
        {"period-wise", [] { return new mis::frmPeriodWiseBillAnalysis; },
         [](mis::BillAnalysisRequest* r) -> QWidget* {
             // The cast is sound because this function is called only with the request that `open`
             // of the same case creates.
             return static_cast<mis::frmPeriodWiseBillAnalysis*>(r)->TxBillPeriod2;
         },
         QStringLiteral("Please Enter the Start Billing Period.   ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A QPointer, since Enter on Cancel may delete the request. The last check asks isNull()
        // first for that reason.
        QPointer<mis::BillAnalysisRequest> s = c.open();
        s->show();
        testenv::prompter().clear();
        // The first Enter only moves the focus. The message must come from the second, and
        // comparing the whole list also catches a check that ran twice.
        testenv::pressKey(s, c.lastBox(s), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), s->CmShow);
        EXPECT_TRUE(s->CmShow->isDefault()) << "the focused button is drawn as the default";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.refusal});
        s->CmCancel->setFocus();
        EXPECT_TRUE(s->CmCancel->isDefault());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(s.isNull() || !s->isVisible()) << "Enter on Cancel closes the request";
    }
}

TEST_F(BillAnalysisScreens, PeriodWiseMemberListOnlyForACategoryWithMembers)
{
    auto* s = new mis::frmPeriodWiseBillAnalysis;
    s->show();
    // The inspectors of the unit have a list; the unit, and no category, none: F1 then
    // shows nothing and leaves the member as it was.
    s->cbcategory->setCurrentIndex(0);
    // The helper returns the list's title and column headings joined by bars, and an empty text
    // when no list came up.
    EXPECT_EQ(testenv::pressKeyPickingFirst(s, s->TxSubCategoryCode, Qt::Key_F1),
              QStringLiteral("Field Inspector|Inspector Code|Inspector Name"));
    for (int category : {4, -1}) {
        SCOPED_TRACE(category);
        // The category is set before the member texts, so the check below sees what F1 does to the
        // member and not what a change of category might do.
        s->cbcategory->setCurrentIndex(category);
        s->TxSubCategoryCode->setText(QStringLiteral("M1"));
        s->TxSubCategoryName->setText(QStringLiteral("Member One"));
        testenv::prompter().clear();
        EXPECT_EQ(testenv::pressKeyPickingFirst(s, s->TxSubCategoryCode, Qt::Key_F1), QString());
        // Called directly as well, since the picker has to do nothing by itself and not merely
        // when it is reached by the key.
        s->SubCategoryPicker();
        EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        EXPECT_EQ(s->TxSubCategoryCode->text(), QStringLiteral("M1"));
        EXPECT_EQ(s->TxSubCategoryName->text(), QStringLiteral("Member One"));
    }
    s->close();
}

TEST_F(BillAnalysisScreens, CategoryWiseRequestAndReport)
{
    auto* s = new mis::frmBillAnalysis;
    s->show();
    QApplication::setActiveWindow(s);
    testenv::prompter().clear();
    // Nothing is filled in yet, and the category is asked for first. The period is asked for once
    // a category is chosen.
    s->CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select the category.  "));
    EXPECT_EQ(QApplication::focusWidget(), s->cbcategory);
    s->cbcategory->setCurrentIndex(2);
    s->CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Please Select the billing period.   "));
    EXPECT_EQ(QApplication::focusWidget(), s->TxPeriod);

    // The period picker lists the periods of every unit: the first day from the text.
    s->TxPeriod->setText(kP1);
    s->DTFrom->setDate(QDate(2008, 1, 1));
    testenv::prompter().clear();
    s->CmShow_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty());
    QPointer<mis::frmrptBillWiseCategoryAnalysis> report = lastOpened<mis::frmrptBillWiseCategoryAnalysis>();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->cell(4, 3), QStringLiteral("Alappey"));
    // Column 6 is the total after the three bureaus: 10 + 20 + 30.
    EXPECT_EQ(report->cell(15, 6), QStringLiteral("60"));
    EXPECT_EQ(report->size(), QSize(plat::twipsToPx(11835), plat::twipsToPx(6840)));
    EXPECT_TRUE(report->CmPrint->isHidden()) << "no print";
    // F7 does nothing; a double-click hides a member; Show brings it back.
    testenv::prompter().clear();
    report->Form_KeyDown(Qt::Key_F7);
    EXPECT_TRUE(testenv::prompter().shown.empty());
    // Row 10, column 5: the row plays no part, the column is Punalur's. Without its 30 the total
    // is 10 + 20 = 30.
    report->FBook_DblClick(10, 5);
    EXPECT_EQ(report->cell(15, 6), QStringLiteral("30"));
    report->CmShow_Click();
    EXPECT_EQ(report->cell(15, 6), QStringLiteral("60"));
    report->close();
    s->close();
}

TEST_F(BillAnalysisScreens, CategoryWiseButtonsInTheirStrip)
{
    QPointer<mis::frmrptBillWiseCategoryAnalysis> report =
        mis::OpenCategoryAnalysis(2, QStringLiteral("TVM"), QDate(2008, 1, 1), QDate(2008, 1, 7), kP1);
    ASSERT_TRUE(report);
    // Runs the pending layout events, so the positions measured below are the final ones.
    QCoreApplication::processEvents();
    // The strip along the bottom, 885 twips high; its buttons 1395 x 435 twips, 300
    // from its top, at 4320, 5700 and 7095 from its left.
    ASSERT_NE(report->Frame1, nullptr);
    EXPECT_EQ(report->Frame1->height(), plat::twipsToPx(885));
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the 1 taken off the
    // height. The sheet above must end in the pixel row just before the strip, with no gap and no
    // overlap.
    EXPECT_EQ(report->Frame1->geometry().bottom(), report->height() - 1);
    EXPECT_EQ(report->FBook->geometry().bottom(), report->Frame1->geometry().top() - 1);
    for (const auto& [button, left] :
         {std::pair{report->CmShow, 4320}, std::pair{report->CmExport, 5700}, std::pair{report->CmClose, 7095}}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_EQ(button->parentWidget(), report->Frame1);
        // The button's position counts from its parent, the strip, and not from the report window;
        // the check on the parent above is what gives these numbers their meaning.
        EXPECT_EQ(button->geometry(), QRect(plat::twipsToPx(left), plat::twipsToPx(300), plat::twipsToPx(1395),
                                            plat::twipsToPx(435)));
        EXPECT_TRUE(button->isVisibleTo(report));
    }
    report->close();
}

TEST_F(BillAnalysisScreens, PeriodWiseExportSelectsTheLastCellAgain)
{
    QPointer<mis::frmrptCategoryAnalysis> report =
        mis::OpenPeriodAnalysis(4, QString(), QString(), QStringLiteral("TVM"), kP1, kP1);
    ASSERT_TRUE(report);
    const QString path = QDir(plat::exportFolder()).filePath(QStringLiteral("period wise.xlsx"));
    // A file left by an earlier run would bring up the question about overwriting in the first
    // case, which has no answer prepared.
    QFile::remove(path);
    // Written: the last cell (row 40, the total's column 4) selected again, whatever the
    // user had selected; not written (No to the overwrite): the selection stays.
    struct Case {
        const char* name;
        std::vector<plat::Answer> answers;
        bool written;
    };
    // The order counts: the second case needs the file that the first one wrote, so that the
    // question comes up and can be answered with No.
    const Case cases[] = {{"a new file", {}, true}, {"an existing file, No to the overwrite", {plat::Answer::No}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a cell that is neither the last row nor the last column, so a
        // moved selection and an unchanged one cannot be confused.
        report->FBook->setActiveCell(7, 2);
        testenv::mainWindow().savePaths.push_back(path);
        testenv::prompter().clear();
        for (plat::Answer a : c.answers) testenv::prompter().answers.push_back(a);
        report->CmExport_Click();
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(report->FBook->activeRow(), c.written ? 40 : 7);
        EXPECT_EQ(report->FBook->activeCol(), c.written ? 4 : 2);
    }
    report->close();
}

TEST_F(BillAnalysisScreens, MisMenuOpensOneRequestEach)
{
    // Gives up the test window before the real main window is built, so that the requests open in
    // the latter's MDI area.
    plat::setMainWindow(nullptr);
    auto* m = new mdlSotrava::frmMain;
    m->show();
    for (const char* item : {"mnuPeriodWiseBillAnalysis", "mnuCategorywiseBillAnalysis"}) {
        // Each item is chosen twice. The second time must not open another request of the same
        // kind, so one of each is counted below.
        m->MenuItem_Click(QString::fromLatin1(item));
        m->MenuItem_Click(QString::fromLatin1(item));
    }
    int period = 0, category = 0;
    for (QMdiSubWindow* w : m->mdiArea()->subWindowList()) {
        period += dynamic_cast<mis::frmPeriodWiseBillAnalysis*>(w->widget()) != nullptr;
        category += dynamic_cast<mis::frmBillAnalysis*>(w->widget()) != nullptr;
    }
    EXPECT_EQ(period, 1);
    EXPECT_EQ(category, 1);
    // Deleting the main window takes its request windows with it, before the fixture is torn down.
    delete m;
}

// The bill run writes analysis tables for the Vesper paper and the second daily alone:
// under the daily, whose periods are billed (its own analyses empty by design), neither
// request offers a period: F1 in a period box lists nothing and says so, the box takes
// no typing, and Show says so before anything else and opens no report. Under the
// Vesper paper F1 lists the billed periods.
TEST_F(BillAnalysisScreens, UnderAProductWithoutAnalysesTheRequestsOfferNoPeriod)
{
    // The daily has a billed period, so an empty list under it comes from the product and not from
    // a lack of billing.
    billed(QStringLiteral("TVM"), QStringLiteral("01-Jan-2008 To 31-Jan-2008"), QStringLiteral("DLY"));
    const QString words = QStringLiteral(
        "Bill Analyses are made for Vesper and Second Daily only. Please Change the Product to one of them.   ");
    struct Case {
        const char* product;
        bool offered;
    };
    for (const Case& c : {Case{"DLY", false}, Case{"WKLY", false}, Case{"VSP", true}}) {
        // Has to be set before the requests are created, as each of them is meant to be built
        // under this product.
        mdlSotrava::ctx().CurrentProductCode = QString::fromLatin1(c.product);
        // Both requests are owned here and deleted at the end of each round, so none is carried
        // over to the next product.
        std::unique_ptr<mis::BillAnalysisRequest> requests[] = {std::make_unique<mis::frmBillAnalysis>(),
                                                                std::make_unique<mis::frmPeriodWiseBillAnalysis>()};
        for (const auto& s : requests) {
            SCOPED_TRACE(std::string(c.product) + " " + s->objectName().toStdString());
            s->show();
            QApplication::setActiveWindow(s.get());
            QList<QLineEdit*> periods{s->TxPeriod};
            // The period-wise request has a second period box. For the other one the cast gives
            // null and the list keeps its single box.
            if (auto* p = qobject_cast<mis::frmPeriodWiseBillAnalysis*>(s.get())) periods << p->TxBillPeriod2;
            for (QLineEdit* box : periods) {
                testenv::prompter().clear();
                const QString list = testenv::pressKeyPickingFirst(s.get(), box, Qt::Key_F1);
                // The first part of the helper's text is the list's title. An empty text has an
                // empty first part, so one comparison covers both outcomes.
                EXPECT_EQ(list.section(u'|', 0, 0), c.offered ? QStringLiteral("Billing Periods") : QString());
                EXPECT_EQ(testenv::prompter().texts(), c.offered ? std::vector<QString>{} : std::vector<QString>{words});
                EXPECT_EQ(box->isReadOnly(), !c.offered);
                // The box keeps the focus within its request in both cases, after a pick as well
                // as after the message.
                EXPECT_EQ(s->focusWidget(), box);
            }
            if (c.offered) continue;
            const size_t opened = testenv::mainWindow().children.size();
            // The unit category needs no member, and the next line writes a billed period past the
            // read-only box. With nothing else missing, the refusal can come from the product
            // alone.
            s->cbcategory->setCurrentIndex(4);
            s->TxPeriod->setText(QStringLiteral("01-Jan-2008 To 31-Jan-2008"));
            testenv::prompter().clear();
            testenv::pressKey(s.get(), s->CmShow, Qt::Key_Return);
            EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{words});
            EXPECT_EQ(testenv::mainWindow().children.size(), opened) << "no report";
        }
    }
}

} // namespace
