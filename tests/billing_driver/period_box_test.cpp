// The billing period box of the bill and report screens: which billed periods F1
// lists, and From and To after a pick or a close without one, as the batch bill
// screen and the circulation ledger set them and as the other screens vary them.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QLineEdit>

#include "billing/billed_period_box.h"
#include "common/context.h"
#include "tests/support/test_env.h"

using namespace billing;

namespace {

// The tests set the login's unit and product, give a small window its rules through
// BilledPeriodSpec, press F1 and compare the period text, From and To as one string. The first two
// skip the window and call the product, query and date functions directly, to go through the rules
// case by case. They share the circ_finalize rows SetUp writes and the login in mdlSotrava::ctx(),
// which a test may change between two presses. Today is fixed here so that the expected dates do
// not move with the calendar.
const QDate kToday(2009, 4, 20);

class PeriodBoxTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        auto& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("ZET");
        c.CurrentProductCode = QStringLiteral("DLY");
        // For ZET and DLY just the first row is a billed period. The others differ from it in one
        // condition each: the product (VSP, WKLY), the entry type (RCPT, which also has no period
        // text) or the unit (KNR). A query that drops a condition would list a second row.
        db().execRaw(QStringLiteral(
            "INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, entry_period) VALUES "
            "('ZET', 'DLY', 'BILL', '2009-03-31', '01-Mar-2009 To 31-Mar-2009'), "
            "('ZET', 'VSP', 'BILL', '2009-03-07', '01-Mar-2009 To 07-Mar-2009'), "
            "('ZET', 'WKLY', 'BILL', '2009-02-28', '01-Feb-2009 To 28-Feb-2009'), "
            "('ZET', 'DLY', 'RCPT', '2009-03-30', NULL), "
            "('KNR', 'DLY', 'BILL', '2009-01-31', '01-Jan-2009 To 31-Jan-2009')"));
    }

    /// A window with the period box, From and To, both dates on 10-Apr-2009 to start.
    struct Window {
        // Declared first because the initialisers below use its address and members are built in
        // the order of declaration. It is the Qt parent of the three boxes and deletes them, so
        // nothing here frees them.
        QWidget window;
        QLineEdit* period = new QLineEdit(&window);
        QDateEdit* from = new QDateEdit(QDate(2009, 4, 10), &window);
        QDateEdit* to = new QDateEdit(QDate(2009, 4, 10), &window);
        BilledPeriodBox* box = nullptr;

        // The spec is a copy: a test fills in just the rules it is about, and the widgets and
        // today are set here for all.
        explicit Window(BilledPeriodSpec spec)
        {
            spec.box = period;
            spec.from = from;
            spec.to = to;
            spec.today = [] { return kToday; };
            box = new BilledPeriodBox(std::move(spec), &window);
            window.show();
        }
        /// F1 in the period box; the list that opens is answered with Esc (its first row).
        QString pressF1() { return testenv::pressKeyPickingFirst(&window, period, Qt::Key_F1); }
        // An emptied box shows as a leading bar, as in "|2009-03-21|2009-04-20".
        QString shown() const
        {
            return period->text() + QLatin1Char('|') + from->date().toString(Qt::ISODate) + QLatin1Char('|') +
                   to->date().toString(Qt::ISODate);
        }
    };
};

TEST_F(PeriodBoxTest, TheBillScreensListTheVesperOrTheDailysPeriodsOfTheUnit)
{
    // A login on neither paper falls back to DLY, so WKLY lists DLY under the first rule. The last
    // row has the same login under CurrentProduct, where it keeps its own periods.
    const struct {
        const char* product;
        PeriodProducts products;
        const char* listed;
    } cases[] = {
        {"DLY", PeriodProducts::VesperOrDaily, "DLY"},
        {"WKLY", PeriodProducts::VesperOrDaily, "DLY"},
        {"VDLY", PeriodProducts::VesperOrDaily, "DLY"},
        {"VSP", PeriodProducts::VesperOrDaily, "VSP"},
        {"WKLY", PeriodProducts::CurrentProduct, "WKLY"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodProductFor(c.products, QString::fromLatin1(c.product)), QString::fromLatin1(c.listed))
            << c.product;
    const PickerQuery q = BilledPeriodsQuery(QStringLiteral("ZET"), QStringLiteral("DLY"));
    // The query is run as the picker would run it, with its own binds; column 1 is the period
    // text.
    const plat::Rows rows = db().query(q.sql, q.binds);
    ASSERT_EQ(rows.size(), 1) << "the unit's BILL rows of the product only";
    EXPECT_EQ(rows[0].text(1), QStringLiteral("01-Mar-2009 To 31-Mar-2009"));
}

TEST_F(PeriodBoxTest, APickSetsFromAndToByTheScreensRule)
{
    // Both dates lie outside every period below, so a From still on 10 April can only have been
    // kept.
    const PeriodDates shown{QDate(2009, 4, 10), QDate(2009, 4, 10)};
    const QDate march31(2009, 3, 31), march7(2009, 3, 7);
    const QString monthText = QStringLiteral("01-Mar-2009 To 31-Mar-2009");
    const QString weekText = QStringLiteral("01-Mar-2009 To 07-Mar-2009");
    // The last day of the period drives most rows. From 31 March, six days before is 25 March and
    // the first of the month is 1 March, which tells those two rules apart. The text that starts
    // on 02-Mar gives a From that neither rule would reach from 7 March. With a null last day the
    // text still yields From, and To becomes 20 April.
    const struct {
        const char* what;
        PeriodFrom rule;
        const char* product;
        QDate last;
        QString text;
        PeriodDates expected;
    } cases[] = {
        {"by product, the daily: the first of the month", PeriodFrom::ByProduct, "DLY", march31, monthText,
         {{2009, 3, 1}, march31}},
        {"by product, the Vesper paper: six days before", PeriodFrom::ByProduct, "VSP", march7, weekText,
         {{2009, 3, 1}, march7}},
        {"by product, the second daily: the first of the month", PeriodFrom::ByProduct, "VDLY", march7, weekText,
         {{2009, 3, 1}, march7}},
        {"six days before, any product", PeriodFrom::SixDaysBefore, "DLY", march31, monthText,
         {{2009, 3, 25}, march31}},
        {"the first of the month, any product", PeriodFrom::FirstOfMonth, "VSP", march7, weekText,
         {{2009, 3, 1}, march7}},
        {"the period's own first day", PeriodFrom::PeriodTextStart, "VSP", march7,
         QStringLiteral("02-Mar-2009 To 07-Mar-2009"), {{2009, 3, 2}, march7}},
        {"From kept", PeriodFrom::Unchanged, "DLY", march31, monthText, {shown.from, march31}},
        {"no last day: From from the text, To today", PeriodFrom::ByProduct, "DLY", {}, monthText,
         {{2009, 3, 1}, kToday}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickedPeriodDates(c.rule, QString::fromLatin1(c.product), c.last, c.text, shown, kToday), c.expected)
            << c.what;
}

TEST_F(PeriodBoxTest, TheBatchBillScreensBoxFillsFromTheListAndFallsBackToTheLastThirtyDays)
{
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("WKLY");  // lists the daily's periods
    BilledPeriodSpec spec;
    spec.noPick = NoPeriodPicked::EmptyLastThirtyDays;
    int taken = 0;
    // Counts by reference, so taken has to be declared before the window that holds this callback.
    spec.onTaken = [&taken] { ++taken; };
    Window w(spec);
    EXPECT_EQ(w.pressF1(), QStringLiteral("Billing Periods|Entry Date|Billing Periods"));
    EXPECT_EQ(w.shown(), QStringLiteral("01-Mar-2009 To 31-Mar-2009|2009-03-01|2009-03-31"));
    EXPECT_EQ(w.box->lastDay(), QDate(2009, 3, 31));
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(w.window.focusWidget(), w.period) << "F1 leaves the focus in the box";

    // Typing in the box changes neither date.
    w.period->setText(QStringLiteral("March"));
    EXPECT_EQ(w.shown(), QStringLiteral("March|2009-03-01|2009-03-31"));

    // No billed period of the daily: no list, the box emptied, the last thirty days.
    testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_finalize WHERE product_code = 'DLY'"));
    // The WKLY row is still in the table, but this login lists DLY, which now has none.
    EXPECT_EQ(w.pressF1(), QString());
    // Thirty days back from 20 April is 21 March.
    EXPECT_EQ(w.shown(), QStringLiteral("|2009-03-21|2009-04-20"));
    EXPECT_FALSE(w.box->lastDay().isValid());
    // The callback runs for the fallback too, not just for a picked row.
    EXPECT_EQ(taken, 2);

    // The Vesper paper's week, six days back from its last day.
    mdlSotrava::ctx().CurrentProductCode = QStringLiteral("VSP");
    // The same window now lists another product: the login is read at each press, not when the box
    // is built.
    w.pressF1();
    EXPECT_EQ(w.shown(), QStringLiteral("01-Mar-2009 To 07-Mar-2009|2009-03-01|2009-03-07"));
}

TEST_F(PeriodBoxTest, TheLedgersBoxKeepsEverythingWithoutAPickAndListsTheUnitInAnotherBox)
{
    QLineEdit unit;
    BilledPeriodSpec spec;  // nothing picked: nothing changes
    // Stands in for the login's unit, which stays ZET and has a daily period of its own; an empty
    // list for TVM shows that this unit is the one asked for.
    spec.unit = [&unit] { return unit.text(); };
    Window w(spec);
    w.period->setText(QStringLiteral("earlier"));
    unit.setText(QStringLiteral("TVM"));  // a unit without billed periods
    EXPECT_EQ(w.pressF1(), QString());
    // The default for no pick leaves even typed text alone, unlike the batch bill's rule, which
    // empties the box.
    EXPECT_EQ(w.shown(), QStringLiteral("earlier|2009-04-10|2009-04-10"));

    unit.setText(QStringLiteral("KNR"));
    w.pressF1();
    // KNR has one billed period, and its last day, 31 January, gives 1 January as From.
    EXPECT_EQ(w.shown(), QStringLiteral("01-Jan-2009 To 31-Jan-2009|2009-01-01|2009-01-31"));
}

} // namespace
