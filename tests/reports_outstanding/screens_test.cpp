// The outstanding screens' common base: the period pick by screen and product, the
// calendar's Till Date, the screens without F-keys, Show and Export through the frame,
// and Reports > Outstanding opening each screen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <memory>

#include "app/frmmain.h"
#include "common/context.h"
#include "platform/settings.h"
#include "reports/outstanding_screen.h"
#include "tests/reports_outstanding/os_fixture.h"
#include "tests/support/test_env.h"

using namespace reports;

namespace {

// Each test runs on the fixture's data with a DLY login, unless it logs in again for another
// product.
class OutstandingScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ostest::build(db());
        circrows::Rows(db()).product(QStringLiteral("VDLY"), QStringLiteral("Second Daily"));
        login(QStringLiteral("DLY"));
        plat::Settings::Set(QStringLiteral("Print"), QStringLiteral("Spooler"), QStringLiteral("/bin/true"));
        // Dropped last, so that messages left from before or during the set-up are not taken for
        // the test's own.
        testenv::prompter().clear();
    }
    // Writes the login into the context shared by the whole program. The screens' behaviour
    // depends on the product, so tests call this before they build a screen.
    static void login(const QString& product)
    {
        // Held by reference: the assignments must reach the shared context, not a copy.
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = product;
        c.CurrentSchemeCode = product == QLatin1String("VSP") ? QStringLiteral("CMB00001") : QStringLiteral("CMB00004");
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
    }
    /// A pick of the period list: its last day and its text.
    static PickedRow period(const QString& lastDay, const QString& text) { return PickedRow{{lastDay, text}}; }
};

// Wraps one screen type in a function of a common type, so that different screens fit in one table
// of cases. The screen is built when the function is called, not when the table is made, and so
// sees the login of its own case.
template <class S>
std::function<std::pair<QDate, QDate>(const PickedRow&)> picker()
{
    return [](const PickedRow& row) {
        // The screen lives only for this call; its two dates are copied out before it is
        // destroyed.
        auto screen = std::make_unique<S>();
        screen->Period->take(row);
        return std::pair{screen->DTFrom->date(), screen->DTTo->date()};
    };
}

// For the month to 31 January the daily list, reminder and calendar start on the 1st, while the
// consolidated and promoter-wise screens start on the 25th, six days before the last day. For the
// week to 7 January that same step back gives the 1st, so all the screens agree there.
TEST_F(OutstandingScreens, PeriodPickSetsFromByScreenAndProduct)
{
    struct Case {
        const char* what;
        QString product;
        std::function<std::pair<QDate, QDate>(const PickedRow&)> pick;
        QDate from;
    };
    const QDate jan1(2010, 1, 1), jan25(2010, 1, 25);
    const PickedRow month = period(QStringLiteral("2010-01-31"), QStringLiteral("01-Jan-2010 To 31-Jan-2010"));
    const PickedRow week = period(QStringLiteral("2010-01-07"), QStringLiteral("01-Jan-2010 To 07-Jan-2010"));
    // Each entry holds the case with its expected first day, then the row picked and the expected
    // last day.
    const std::vector<std::tuple<Case, PickedRow, QDate>> cases = {
        {{"daily list, a month", "DLY", picker<frmrptDlyOutStanding>(), jan1}, month, QDate(2010, 1, 31)},
        {{"reminder, a month", "DLY", picker<frmrptReminder>(), jan1}, month, QDate(2010, 1, 31)},
        {{"calendar, a month", "DLY", picker<frmrptCLNDROutStanding>(), jan1}, month, QDate(2010, 1, 31)},
        {{"consolidated, a month", "DLY", picker<frmrptOutStandingCons>(), jan25}, month, QDate(2010, 1, 31)},
        {{"promoter-wise, a month", "DLY", picker<frmrptPromoterwiseOutStanding>(), jan25}, month, QDate(2010, 1, 31)},
        {{"Vesper list, a week", "VSP", picker<frmrptOutStanding>(), jan1}, week, QDate(2010, 1, 7)},
        {{"consolidated, a week", "VSP", picker<frmrptOutStandingCons>(), jan1}, week, QDate(2010, 1, 7)},
        {{"promoter-wise, a week", "VSP", picker<frmrptPromoterwiseOutStanding>(), jan1}, week, QDate(2010, 1, 7)},
        {{"reminder, a week", "VSP", picker<frmrptReminder>(), jan1}, week, QDate(2010, 1, 7)},
        {{"calendar, a week", "VSP", picker<frmrptCLNDROutStanding>(), jan1}, week, QDate(2010, 1, 7)},
        {{"daily list of the second daily, a week", "VDLY", picker<frmrptDlyOutStanding>(), jan1}, week, QDate(2010, 1, 7)},
    };
    for (const auto& [c, row, to] : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the pick, which builds the screen.
        login(c.product);
        const auto [from, shownTo] = c.pick(row);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(shownTo, to);
    }
    // A close of the list without a pick changes nothing.
    login(QStringLiteral("DLY"));
    frmrptDlyOutStanding screen;
    screen.Period->take(month);
    // An empty optional stands for the list closed without a choice; the text and the dates of the
    // pick before it must remain.
    screen.Period->take(std::nullopt);
    EXPECT_EQ(screen.TxPeriod->text(), QStringLiteral("01-Jan-2010 To 31-Jan-2010"));
    EXPECT_EQ(screen.DTFrom->date(), jan1);
}

TEST_F(OutstandingScreens, TillDateFollowsThePeriodAndToday)
{
    struct Case {
        QDate lastDay, today, till;
    };
    // The expected date is today as long as today comes before the last day plus one month; from
    // then on it is the end of the month after the period. For 30 April, 29 May stays as it is,
    // while 30 May gives 31 May. For 31 January, 20 March goes back to 28 February.
    for (const Case& c : std::vector<Case>{{{2010, 1, 31}, {2010, 2, 15}, {2010, 2, 15}},
                                           {{2010, 1, 31}, {2010, 2, 28}, {2010, 2, 28}},
                                           {{2010, 1, 31}, {2010, 3, 20}, {2010, 2, 28}},
                                           {{2010, 4, 30}, {2010, 5, 29}, {2010, 5, 29}},
                                           {{2010, 4, 30}, {2010, 5, 30}, {2010, 5, 31}},
                                           {{2010, 2, 28}, {2010, 3, 28}, {2010, 3, 31}}}) {
        SCOPED_TRACE(c.lastDay.toString().toStdString() + " " + c.today.toString().toStdString());
        // The rule is checked by itself first, then through the screen, so a failure shows which
        // of the two is wrong.
        EXPECT_EQ(ProposedTillDate(c.lastDay, c.today), c.till);
        frmrptCLNDROutStanding screen;
        // Set before the pick, which reads the clock. The lambda refers to the loop's case, which
        // outlives this screen.
        screen.clock = [&] { return c.today; };
        // The text names January in every case, so the April and February cases also show that the
        // Till Date follows the last day and not the text.
        screen.Period->take(period(c.lastDay.toString(Qt::ISODate), QStringLiteral("01-Jan-2010 To 31-Jan-2010")));
        EXPECT_EQ(screen.DtTillDate->date(), c.till);
    }
    // Before any pick the Till Date is today; a period without its last day leaves it.
    frmrptCLNDROutStanding screen;
    // This screen still has its own clock, so the real date is expected.
    EXPECT_EQ(screen.DtTillDate->date(), QDate::currentDate());
    EXPECT_EQ(screen.TxUnitCode->text(), QStringLiteral("KTM"));
    screen.DtTillDate->setDate({2011, 5, 5});
    // With no last day there is nothing to work the Till Date from, so 5 May 2011 stays. The first
    // day is still set, to the 1 January named in the text.
    screen.Period->take(period(QString(), QStringLiteral("01-Jan-2010 To 31-Jan-2010")));
    EXPECT_EQ(screen.DtTillDate->date(), QDate(2011, 5, 5));
    EXPECT_EQ(screen.DTFrom->date(), QDate(2010, 1, 1));
    // After a pick, a Till Date the user set stays when the list is closed without a pick.
    screen.clock = [] { return QDate(2010, 2, 15); };
    screen.Period->take(period(QStringLiteral("2010-01-31"), QStringLiteral("01-Jan-2010 To 31-Jan-2010")));
    EXPECT_EQ(screen.DtTillDate->date(), QDate(2010, 2, 15));
    // A day other than the clock's 15 February, so that working the date out again on the empty
    // pick would show.
    screen.DtTillDate->setDate({2010, 2, 10});
    screen.Period->take(std::nullopt);
    EXPECT_EQ(screen.DtTillDate->date(), QDate(2010, 2, 10));
}

/// The named widgets Tab walks through from the grid (whose own view takes the focus),
/// in order, as far as `count`.
QStringList tabChain(QWidget* screen, QWidget* from, int count)
{
    // The starting widget counts towards the limit: a count of 8 gives the grid and up to seven
    // more.
    QStringList out{from->objectName()};
    // Qt's focus chain is a ring, so coming back to the starting widget ends the walk when fewer
    // names than asked for are found.
    for (QWidget* w = from->nextInFocusChain(); w != from && out.size() < count; w = w->nextInFocusChain()) {
        // Passes over widgets that Tab does not stop at, hidden or unnamed ones, Qt's internal
        // "qt_" parts and the grid's own children. isVisibleTo() also answers for a screen that
        // has not been shown, as here.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(screen) && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")) && !from->isAncestorOf(w))
            out << w->objectName();
        if (w->nextInFocusChain() == from) break;
    }
    return out;
}

TEST_F(OutstandingScreens, TabOrderAndThePeriodListWithAnyModifier)
{
    // The order shared by the daily, Vesper and promoter-wise screens; the last two add their own
    // boxes after it.
    const QStringList frame{"FBook", "CmPrint", "CmClose", "CmShow", "CmExport", "TxPeriod", "DTFrom", "DTTo"};
    frmrptDlyOutStanding daily;
    EXPECT_EQ(tabChain(&daily, daily.FBook, 8), frame);
    frmrptOutStanding vesper;
    EXPECT_EQ(tabChain(&vesper, vesper.FBook, 10), frame + QStringList({"ChActive", "ChInactive"}));
    frmrptPromoterwiseOutStanding promoterwise;
    EXPECT_EQ(tabChain(&promoterwise, promoterwise.FBook, 9), frame + QStringList({"TxPromoterCode"}));
    frmrptCLNDROutStanding calendar;
    // Written out in full because the calendar leaves the shared order after TxPeriod: its chain
    // goes on to the category and unit boxes and the Till Date, without DTFrom and DTTo.
    EXPECT_EQ(tabChain(&calendar, calendar.FBook, 10),
              (QStringList{"FBook", "CmPrint", "CmClose", "CmShow", "CmExport", "TxPeriod", "TxCategoryCode", "CbCategory",
                           "TxUnitCode", "DtTillDate"}));

    // F1 in the period box opens the list whichever of Shift, Ctrl and Alt is held.
    db().exec(QStringLiteral("INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date, entry_period) "
                             "VALUES ('KTM', 'DLY', 'BILL', '2010-01-31', '01-Jan-2010 To 31-Jan-2010')"));
    daily.show();
    for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
                                       Qt::KeyboardModifiers(Qt::AltModifier)}) {
        // Emptied each time, so that the text found afterwards comes from this key press and not
        // from the one before.
        daily.TxPeriod->clear();
        EXPECT_EQ(testenv::pressKeyPickingFirst(&daily, daily.TxPeriod, Qt::Key_F1, held),
                  QStringLiteral("Billing Periods|Entry Date|Billing Periods"));
        EXPECT_FALSE(daily.TxPeriod->text().isEmpty());
    }
}

// The steps build on one screen: export with nothing shown, Show without a period, then a period
// and F5.
TEST_F(OutstandingScreens, ShowExportAndKeysThroughTheFrame)
{
    login(QStringLiteral("VSP"));
    frmrptOutStanding vesper;
    EXPECT_EQ(vesper.sheet().text(3, 1), QStringLiteral("Outstanding Report "));
    vesper.CmExport_Click();
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("No details found.   "));
    // Without a period Show only asks for one, and the grid row stays at 4.
    vesper.CmShow_Click();
    EXPECT_EQ(testenv::prompter().last(), kSelectPeriod);
    EXPECT_EQ(vesper.GridRow, 4);
    vesper.Period->take(period(QStringLiteral("2024-03-07"), ostest::kVesperPeriod));
    // With only the active agents left ticked, the heading must end in [Active].
    vesper.ChInactive->setChecked(false);
    // True means the key was handled. F5 fills the grid as Show does, which moves the row from 4
    // to 10 and completes the heading.
    EXPECT_TRUE(vesper.Form_KeyDown(Qt::Key_F5));
    EXPECT_EQ(vesper.GridRow, 10);
    EXPECT_EQ(vesper.cell(3, 1), QStringLiteral("Outstanding Report From 01-Mar-2024 To 07-Mar-2024 -  [Active]"));
    // The name is made from the caption, the unit code and the first day; the other parameters
    // keep their defaults.
    EXPECT_EQ(vesper.report.exportFileName(vesper.caption(), {.scope = {.unitCode = "KTM"}, .from = {2024, 3, 1}}),
              QStringLiteral("Out Standing Report KTM 01-Mar-2024"));

    // The consolidated and promoter-wise screens have no function keys.
    frmrptOutStandingCons cons;
    frmrptPromoterwiseOutStanding promoterwise;
    // The common base type lets both screens share the loop; false means the key was left
    // unhandled.
    for (common::ReportFrame* f : std::initializer_list<common::ReportFrame*>{&cons, &promoterwise})
        for (int key : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F9, Qt::Key_F11}) EXPECT_FALSE(f->Form_KeyDown(key));

    login(QStringLiteral("DLY"));
    frmrptReminder reminder;
    EXPECT_EQ(reminder.report.exportFileName(reminder.caption(), {.scope = {.unitCode = "KTM"}, .from = {2010, 1, 1}}),
              QStringLiteral("Reminder KTM 01-Jan-2010"));
}

TEST_F(OutstandingScreens, TheOutstandingMenuOpensEachScreen)
{
    // On the heap, so that it can be deleted before the pending deletions are carried out at the
    // end.
    auto* m = new mdlSotrava::frmMain;
    testenv::prompter().clear();
    // Counts the open windows by the object name of the widget inside; a sub-window may have none,
    // hence the null test.
    auto count = [m](const char* name) {
        int n = 0;
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            if (w->widget() && w->widget()->objectName() == QLatin1String(name)) ++n;
        return n;
    };
    struct Step {
        const char* product;
        const char* item;
        const char* screen;
        int copies;  // of that screen after the choice
    };
    // The windows stay open from step to step, so the order matters and the copies add up. A
    // second choice of the daily list or the reminder opens another copy, while the promoter-wise
    // and consolidated screens stay at one. The same list item opens a different screen for DLY
    // and VSP.
    for (const Step& s : std::vector<Step>{{"DLY", "mnuOutStandingList", "frmrptDlyOutStanding", 1},
                                           {"DLY", "mnuOutStandingList", "frmrptDlyOutStanding", 2},
                                           {"VSP", "mnuOutStandingList", "frmrptOutStanding", 1},
                                           {"VSP", "mnuPromoterwiseOutstanding", "frmrptPromoterwiseOutStanding", 1},
                                           {"VSP", "mnuPromoterwiseOutstanding", "frmrptPromoterwiseOutStanding", 1},
                                           {"VSP", "mnuOutStandingConsolidated", "frmrptOutStandingCons", 1},
                                           {"VSP", "mnuOutStandingConsolidated", "frmrptOutStandingCons", 1},
                                           {"DLY", "mnuCLNDROs", "frmrptCLNDROutStanding", 1},
                                           {"DLY", "mnuReminder", "frmrptReminder", 1},
                                           {"DLY", "mnuReminder", "frmrptReminder", 2}}) {
        SCOPED_TRACE(std::string(s.item) + " " + s.product);
        // The main window is not built again; the choice that follows goes by the product set
        // here.
        login(QString::fromLatin1(s.product));
        m->MenuItem_Click(QString::fromLatin1(s.item));
        EXPECT_EQ(count(s.screen), s.copies);
    }
    // Opening the screens must raise no message. The text after << is evaluated only on failure,
    // so last() is not called on an empty list.
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    delete m;
    // No event loop runs here, so objects waiting on deleteLater() are destroyed by hand before
    // the test ends; nullptr takes in every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
