// The seven-day screens' rules without a window: the defaults, the day list, the
// enabling of the two day modes, To corrected to From, the scheme ticks, the clearing
// of the category, the span limit through Show, the frame of inputs, and the menu items
// that open the screens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "circulation/seven_day_screen.h"
#include "common/context.h"
#include "platform/messages.h"
#include "tests/circulation_7day/seven_day_fixture.h"

using circulation::frmrptSevenDayPrintOrder;

namespace {

// Works the seven-day print order screen by calling its handlers, clicking its widgets and sending
// it key events, then reads the widgets and grids back. SetUp() builds the unit and logs in first,
// because a new screen takes its unit code and name from the login context. Messages go to the
// test prompter: an answer has to be queued before the handler that asks, and what was shown is
// checked afterwards. Most tests make their own screens, so ticks and dates don't carry over from
// one test to the next.
class SevenDayScreens : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        sevenday::buildUnit(db());
        login(QStringLiteral("DLY"));
    }
    // Writes to the shared login context, so it affects only screens made after the call.
    static void login(const QString& product)
    {
        mdlSotrava::LoginContext& c = mdlSotrava::ctx();
        c.CurrentUnitCode = QStringLiteral("KTM");
        c.CurrentUnitName = QStringLiteral("Kottayam Unit");
        c.CurrentProductCode = product;
        c.CurrentUserId = QStringLiteral("7");
        c.CurrentUserType = false;
    }
    // Gives one entry for each row, in row order. A cell that never had an item and one with empty
    // text both come out as an empty string.
    static QStringList listed(const frmrptSevenDayPrintOrder& s)
    {
        QStringList out;
        for (int r = 0; r < s.GrDate->rowCount(); ++r) {
            const QTableWidgetItem* item = s.GrDate->item(r, 1);
            out << (item ? item->text() : QString());
        }
        return out;
    }
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        // sendEvent() delivers the key at once and leaves ownership with the caller, so the event
        // can live on the stack. It goes straight to the widget, which needs no focus.
        QApplication::sendEvent(w, &press);
    }
    static void add(frmrptSevenDayPrintOrder& s, int day)
    {
        s.DtPick->setDate(QDate(2024, 3, day));
        // Calls the handler directly, so days can be added even while the Add button is disabled,
        // as on the screen that never leaves From Date mode.
        s.CmAdd_Click();
    }
};

TEST_F(SevenDayScreens, AFreshScreen)
{
    frmrptSevenDayPrintOrder s;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Seven Day Print Order "));
    // From today less seven to today is eight days, both ends counted. They take columns 4 to 11
    // of the heading, which puts Diff in column 12.
    EXPECT_EQ(s.DtFrom->date(), today.addDays(-7));
    EXPECT_EQ(s.DTTo->date(), today);
    EXPECT_EQ(s.DtPick->date(), today);
    EXPECT_TRUE(s.ChkFromDate->isChecked());
    EXPECT_FALSE(s.ChPickDate->isChecked());
    EXPECT_FALSE(s.DtPick->isEnabled());
    EXPECT_FALSE(s.CmAdd->isEnabled());
    EXPECT_FALSE(s.GrDate->isEnabled());
    EXPECT_EQ(s.GrDate->rowCount(), 7);
    EXPECT_EQ(s.CbCategory->currentIndex(), -1);
    EXPECT_EQ(s.CbCharacter->currentIndex(), -1);
    QStringList categories, characters;
    for (int i = 0; i < s.CbCategory->count(); ++i) categories << s.CbCategory->itemText(i);
    for (int i = 0; i < s.CbCharacter->count(); ++i) characters << s.CbCharacter->itemText(i);
    EXPECT_EQ(categories, (QStringList{"Promoter", "Inspector", "Bureau", "Route", "Subarea"}));
    EXPECT_EQ(characters, (QStringList{"LNH", "L", "N", "H"}));
    EXPECT_EQ(s.ChkAll->text(), QStringLiteral("All Sales"));
    // The list's type is spelled out so that the ticks are taken as their common base class.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{s.ChkAll, s.ChkSale, s.ChkScheme, s.ChkFree})
        EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(s.TxUnitCode->text(), QStringLiteral("KTM"));
    EXPECT_EQ(s.TxUnitName->text(), QStringLiteral("Kottayam Unit"));
    // The default week's headings stand before any Show: eight days and Diff.
    EXPECT_EQ(s.cell(4, 4), today.addDays(-7).toString(QStringLiteral("dd-MM-yy")));
    EXPECT_EQ(s.cell(4, 12), QStringLiteral("Diff"));
    EXPECT_EQ(s.FBookSummary->model().text(1, 1), QStringLiteral("Monthly Sales Confirmation Summary"));
    EXPECT_EQ(s.FBookSummary->model().text(2, 11), QStringLiteral("Diff"));
    // The keys named in the buttons' captions do nothing.
    EXPECT_TRUE(s.CmPrint->isVisibleTo(&s));
    for (int k : {Qt::Key_F5, Qt::Key_F7, Qt::Key_F9, Qt::Key_F11}) EXPECT_FALSE(s.Form_KeyDown(k));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(SevenDayScreens, TheDayList)
{
    frmrptSevenDayPrintOrder s;
    s.ChPickDate->setChecked(true);
    // setChecked() doesn't emit clicked, so the handler has to be called by hand.
    s.ChPickDate_Click();
    // Out of order on purpose: 10 takes the first empty row, then 3 and 7 are each inserted above
    // it. Two insertions take the list from 7 rows to 9.
    for (int day : {10, 3, 7}) add(s, day);
    EXPECT_EQ(listed(s).mid(0, 4), (QStringList{"03-Mar-2024", "07-Mar-2024", "10-Mar-2024", ""}));
    EXPECT_EQ(s.GrDate->rowCount(), 9) << "each insertion grows the list";
    add(s, 7);
    EXPECT_EQ(listed(s).mid(0, 4), (QStringList{"03-Mar-2024", "07-Mar-2024", "10-Mar-2024", ""})) << "a repeat";
    // Enter in the pick box adds the day too.
    s.DtPick->setDate(QDate(2024, 3, 12));
    // The 12th is later than every listed day, so it goes into the empty row after the 10th.
    key(s.DtPick, Qt::Key_Return);
    EXPECT_EQ(listed(s)[3], QStringLiteral("12-Mar-2024"));

    // Seven days in ascending order fill the seven rows; an eighth, later one gets a row.
    frmrptSevenDayPrintOrder fresh;
    // Ascending days fill the empty rows and insert nothing, so only the eighth adds a row: 7 + 1
    // = 8.
    for (int day = 1; day <= 8; ++day) add(fresh, day);
    EXPECT_EQ(fresh.GrDate->rowCount(), 8);
    EXPECT_EQ(listed(fresh).last(), QStringLiteral("08-Mar-2024"));

    // Removal: OK takes the row out, Cancel keeps it; the only row left is emptied.
    struct Step {
        int row;
        plat::Answer answer;
        QStringList left;
    };
    frmrptSevenDayPrintOrder r;
    r.ChPickDate->setChecked(true);
    r.ChPickDate_Click();
    // These adds leave nine rows. The empty ones are cut off next, so that the steps can get down
    // to the only row left.
    for (int day : {3, 7, 10}) add(r, day);
    while (r.GrDate->rowCount() > 3) r.GrDate->removeRow(3);
    // The steps build on each other: each one starts from the list that the step before left.
    for (const Step& st : std::vector<Step>{{1, plat::Answer::Cancel, {"03-Mar-2024", "07-Mar-2024", "10-Mar-2024"}},
                                            {1, plat::Answer::Ok, {"03-Mar-2024", "10-Mar-2024"}},
                                            {0, plat::Answer::Ok, {"10-Mar-2024"}},
                                            {0, plat::Answer::Ok, {""}}}) {
        r.GrDate->setCurrentCell(st.row, 1);
        // Queued first, because the double-click handler asks its question before it returns.
        testenv::prompter().answers.push_back(st.answer);
        r.GrDate_DblClick();
        EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Do You want to remove this date"));
        EXPECT_EQ(listed(r), st.left);
    }
    // The emptied row is still in the list but doesn't count as a picked day.
    EXPECT_TRUE(r.pickedDays().isEmpty());
}

TEST_F(SevenDayScreens, DayModesEnablingAndTo)
{
    struct Case {
        const char* clicks;  // F: From Date clicked, P: Pick Date clicked
        bool fromTicked, pickTicked, datesEnabled;
    };
    // A new screen starts with From Date ticked. "F" and "PP" both end with neither box ticked,
    // yet "F" enables the day list and "PP" the dates, so the ticks alone don't tell which mode is
    // on.
    for (const Case& c : std::vector<Case>{{"F", false, false, false},
                                           {"P", false, true, false},
                                           {"PF", true, false, true},
                                           {"PP", false, false, true},
                                           {"FF", true, false, true}}) {
        SCOPED_TRACE(c.clicks);
        frmrptSevenDayPrintOrder s;
        s.show();
        // click() flips the tick and emits clicked, so the handlers run as they do for the mouse.
        for (const char* k = c.clicks; *k; ++k) (*k == 'F' ? s.ChkFromDate : s.ChPickDate)->click();
        EXPECT_EQ(s.ChkFromDate->isChecked(), c.fromTicked);
        EXPECT_EQ(s.ChPickDate->isChecked(), c.pickTicked);
        EXPECT_EQ(s.DtFrom->isEnabled(), c.datesEnabled);
        EXPECT_EQ(s.DTTo->isEnabled(), c.datesEnabled);
        // The pick box, the Add button and the list are enabled exactly when From and To are not.
        EXPECT_EQ(s.DtPick->isEnabled(), !c.datesEnabled);
        EXPECT_EQ(s.CmAdd->isEnabled(), !c.datesEnabled);
        EXPECT_EQ(s.GrDate->isEnabled(), !c.datesEnabled);
    }

    frmrptSevenDayPrintOrder s;
    s.DtFrom->setDate(QDate(2024, 3, 10));
    // The correction runs when To changes: the 5th is before the 10th, so To becomes the 10th.
    // Moving From doesn't start it.
    s.DTTo->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(s.DTTo->date(), QDate(2024, 3, 10)) << "To set before From takes From";
    s.DtFrom->setDate(QDate(2024, 3, 20));
    EXPECT_EQ(s.DTTo->date(), QDate(2024, 3, 10)) << "From moved past To is left alone";
}

TEST_F(SevenDayScreens, SchemeTicksAndClearing)
{
    frmrptSevenDayPrintOrder s;
    // The window has to be shown for the isVisible() checks on the frame at the end.
    s.show();
    s.ChkAll->click();
    // All and the single ticks exclude each other: ticking Scheme clears All, and ticking All
    // clears the other three.
    s.ChkScheme->click();
    EXPECT_TRUE(s.ChkScheme->isChecked());
    EXPECT_FALSE(s.ChkAll->isChecked());
    s.ChkAll->click();
    EXPECT_TRUE(s.ChkAll->isChecked());
    EXPECT_FALSE(s.ChkScheme->isChecked() || s.ChkSale->isChecked() || s.ChkFree->isChecked());
    s.ChkAll->click();
    EXPECT_TRUE(s.ChkSale->isChecked()) << "All unticked by hand sets Sale";

    s.CbCategory->setCurrentIndex(0);
    s.TxCategoryCode->setText(QStringLiteral("P1"));
    // Setting the code by program doesn't look up its name.
    EXPECT_EQ(s.TxCategoryName->text(), QString());
    s.TxCategoryName->setText(QStringLiteral("  Anil"));
    // Moving to another category clears both code and name, since they belong to the category
    // before.
    s.CbCategory->setCurrentIndex(4);
    EXPECT_EQ(s.TxCategoryCode->text(), QString());
    EXPECT_EQ(s.TxCategoryName->text(), QString());
    s.TxCategoryCode->setText(QStringLiteral("AR1"));
    key(s.CbCategory, Qt::Key_A);
    EXPECT_EQ(s.TxCategoryCode->text(), QString()) << "any key in the list";
    // Delete in the list goes further than other keys: it takes away the choice itself and leaves
    // index -1.
    key(s.CbCategory, Qt::Key_Delete);
    EXPECT_EQ(s.CbCategory->currentIndex(), -1);
    // No category: F1 in the code box, with or without Shift, Ctrl or Alt, does nothing.
    s.TxCategoryCode->setText(QStringLiteral("P1"));
    for (Qt::KeyboardModifiers held : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // An empty result means that no pick list opened. The typed code has to survive the key as
        // well.
        EXPECT_EQ(testenv::pressKeyPickingFirst(&s, s.TxCategoryCode, Qt::Key_F1, held), QString()) << "no list";
        EXPECT_EQ(s.TxCategoryCode->text(), QStringLiteral("P1"));
        EXPECT_EQ(s.TxCategoryName->text(), QString());
    }
    s.TxCategoryCode->clear();
    s.CbCharacter->setCurrentIndex(2);
    key(s.CbCharacter, Qt::Key_Delete);
    EXPECT_EQ(s.CbCharacter->currentIndex(), -1);
    key(s.TxUnitCode, Qt::Key_Delete);
    EXPECT_EQ(s.TxUnitCode->text(), QString());
    EXPECT_EQ(s.TxUnitName->text(), QString());

    // The frame of inputs: a double-click hides it, a click in the summary shows it.
    s.FrControls_DblClick();
    EXPECT_FALSE(s.FrControls->isVisible());
    // Emits the grid's signal directly in place of a mouse click, so the slot connected to it is
    // tested too.
    emit s.FBookSummary->cellClicked(3, 2);
    EXPECT_TRUE(s.FrControls->isVisible());
}

TEST_F(SevenDayScreens, ShowReadsTheInputsAndRefusesAWideSpanOnce)
{
    frmrptSevenDayPrintOrder s;
    s.DtFrom->setDate(sevenday::kFrom);
    s.DTTo->setDate(sevenday::kTo);
    s.CbCategory->setCurrentIndex(0);
    s.ChkAll->setChecked(true);
    s.CmShow_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    // The same row number as the report's own fill by promoter gives: the screen passed on its
    // dates, category and tick.
    EXPECT_EQ(s.GridRow, 18);
    // Rows 5 to 7 hold the agent without a promoter, its subtotal and an empty row, so the first
    // heading is on row 8.
    EXPECT_EQ(s.cell(8, 1), QStringLiteral("Anil"));
    EXPECT_EQ(s.FBookSummary->model().text(3, 2), QStringLiteral("Anil"));

    // The two sides of the limit: To may be 256 days after From, and 257 is refused.
    for (int span : {256, 257}) {
        SCOPED_TRACE(span);
        testenv::prompter().clear();
        s.DtFrom->setDate(QDate(2024, 1, 1));
        s.DTTo->setDate(QDate(2024, 1, 1).addDays(span));
        s.CmShow_Click();
        if (span == 256) {
            EXPECT_TRUE(testenv::prompter().shown.empty());
            EXPECT_GT(s.GridRow, 4);
        } else {
            // Exactly one message: the refusal must not be repeated for the summary or a second
            // pass.
            ASSERT_EQ(testenv::prompter().shown.size(), 1u);
            EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Report Limit Exceeded...,Please reduce the date difference.  "));
            EXPECT_LE(s.GridRow, 4);
            // The heading of the fill before is gone too, so a refused Show leaves no old days on
            // the screen.
            EXPECT_EQ(s.cell(4, 4), QString());
        }
    }
}

TEST_F(SevenDayScreens, TheMenuItemsOpenThePrintOrder)
{
    auto* m = new mdlSotrava::frmMain;
    testenv::prompter().clear();
    // Looks the window up afresh on each call, because a pointer kept from before would dangle
    // once the window is closed and deleted.
    auto open = [&](const QString& name) -> QWidget* {
        for (QMdiSubWindow* w : m->mdiArea()->subWindowList())
            if (w->widget() && w->widget()->objectName() == name) return w->widget();
        return nullptr;
    };
    m->MenuItem_Click(QStringLiteral("mnuSevenDayPo"));
    ASSERT_TRUE(open(QStringLiteral("frmrptSevenDayPrintOrder")));
    // The screen's parent is its MDI subwindow, and that is what gets closed.
    open(QStringLiteral("frmrptSevenDayPrintOrder"))->parentWidget()->close();
    // No event loop runs here, so deferred deletions have to be carried out by hand. Until then
    // the closed window could still be found in the list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(open(QStringLiteral("frmrptSevenDayPrintOrder")));
    // Under the daily, "Seven Day Unsold PO" opens the print order too.
    m->MenuItem_Click(QStringLiteral("mnuSevenDayPrintOrder"));
    EXPECT_TRUE(open(QStringLiteral("frmrptSevenDayPrintOrder")));
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    delete m;
    // Carries out the deletions still pending, so that none reaches into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
