// The holiday master: the grid as an editing copy (date order, duplicates, growth,
// removal), the save that replaces the unit's and product's holidays in one
// transaction and is read back by the calendar procedures, and the failed save.
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTime>
#include <memory>

#include "calendar_fixture.h"
#include "common/calendar.h"
#include "masters/frmHoliday.h"

using calendar_test::CalendarTest;
using calendar_test::d;
using calendar_test::TableGone;
using plat::Answer;

namespace {
using HolidayTest = CalendarTest;

/// The filled rows of the grid as "date|desc|office|aff".
QStringList gridRows(const frmHoliday& s)
{
    // Row 0 holds the headings, so the filled rows are 1 to holidayCount() and the blank ones
    // below are left out. Column 4 is hidden but read all the same, as it carries the flag behind
    // the text in column 3: an office holiday gives "14-Apr-2024|Vishu|Applicable To Office
    // Only|1".
    QStringList out;
    for (int r = 1; r <= s.holidayCount(); ++r)
        out << QStringList{s.GrHolidays->textMatrix(r, 1), s.GrHolidays->textMatrix(r, 2),
                           s.GrHolidays->textMatrix(r, 3), s.GrHolidays->textMatrix(r, 4)}
                   .join(u'|');
    return out;
}

// Fills the controls before the click, because CmAdd_Click reads them. The check box is set on
// each call, so a tick from an earlier add cannot carry over. Nothing is returned: a test that
// expects a refusal has to look at the grid or the prompter.
void add(frmHoliday& s, const QDate& date, const QString& desc, bool office = false)
{
    s.DtHoliday->setDate(date);
    s.TxDescription->setText(desc);
    s.ChAffRec->setChecked(office);
    s.CmAdd_Click();
}
} // namespace

// The three rows are stored out of date order, so a list in the order of insertion would fail. The
// rows of the other product and the other unit fall in early May, between Vishu and Independence
// Day, where a missing filter would show them.
TEST_F(HolidayTest, OpensTheUnitsAndProductsHolidaysInDateOrder)
{
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 8, 15), QStringLiteral("Independence Day"), 0);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 1, 26), QStringLiteral("Republic Day"), 0);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 4, 14), QStringLiteral("Vishu"), 1);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("VSP"), d(2024, 5, 1), QStringLiteral("Other product"), 0);
    addHoliday(QStringLiteral("KTM"), QStringLiteral("DLY"), d(2024, 5, 2), QStringLiteral("Other unit"), 0);

    frmHoliday s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Holiday Master"));
    EXPECT_EQ(s.Label1->text(), QStringLiteral("Holiday  Master"));
    EXPECT_EQ(s.GrHolidays->rows(), 25);
    EXPECT_EQ(s.GrHolidays->textMatrix(0, 1), QStringLiteral("Date"));
    EXPECT_EQ(s.GrHolidays->textMatrix(0, 2), QStringLiteral("Description"));
    EXPECT_TRUE(s.GrHolidays->isColumnHidden(0));
    EXPECT_TRUE(s.GrHolidays->isColumnHidden(4));
    EXPECT_EQ(gridRows(s), (QStringList{QStringLiteral("26-Jan-2024|Republic Day||0"),
                                        QStringLiteral("14-Apr-2024|Vishu|Applicable To Office Only|1"),
                                        QStringLiteral("15-Aug-2024|Independence Day||0")}));
    EXPECT_FALSE(s.ChAffRec->isChecked());
    EXPECT_EQ(s.DtHoliday->displayFormat(), QStringLiteral("dd-MMM-yyyy"));

    // The label follows the picker, in English whatever the workstation's locale.
    s.DtHoliday->setDate(d(2024, 3, 5));
    EXPECT_EQ(s.DtHoliday->text(), QStringLiteral("05-Mar-2024"));
    EXPECT_EQ(s.LbDate->text(), QStringLiteral("05-March-2024, Tuesday"));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(HolidayTest, ALongStoredListOpensWholeAndTheGridGrowsByTen)
{
    // The heading takes one row, so a list fits while stored + 1 is no more than the row count;
    // beyond that the grid grows from 25 in steps of ten. 24 holidays need 25 rows and fit, 25
    // need 26 and get 35, 34 still fit in 35, and 35 need 36 and get 45.
    struct Case {
        int stored;
        int rows;
    } cases[] = {{0, 25}, {24, 25}, {25, 35}, {34, 35}, {35, 45}};
    for (const Case& c : cases) {
        // The cases share one table, so rows left by the case before would raise the count.
        db().exec(QStringLiteral("DELETE FROM holiday_master"));
        for (int i = 0; i < c.stored; ++i)
            addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 1, 1).addDays(i), QStringLiteral("H"), 0);
        frmHoliday s;
        EXPECT_EQ(s.holidayCount(), c.stored) << c.stored;
        EXPECT_EQ(s.GrHolidays->rows(), c.rows) << c.stored;
    }
}

TEST_F(HolidayTest, AddKeepsDateOrderAndSkipsAListedDate)
{
    frmHoliday s;
    add(s, d(2024, 8, 15), QStringLiteral("  Independence Day "));
    add(s, d(2024, 1, 26), QStringLiteral("Republic Day"));          // earlier than all: row 1
    add(s, d(2024, 4, 14), QStringLiteral("Vishu"), true);           // in between
    add(s, d(2024, 12, 25), QStringLiteral("   "));                  // blanks pass, stored empty
    EXPECT_EQ(gridRows(s), (QStringList{QStringLiteral("26-Jan-2024|Republic Day||0"),
                                        QStringLiteral("14-Apr-2024|Vishu|Applicable To Office Only|1"),
                                        QStringLiteral("15-Aug-2024|Independence Day||0"),
                                        QStringLiteral("25-Dec-2024|||0")}));
    EXPECT_TRUE(s.TxDescription->text().isEmpty()) << "the box empties after an add";
    EXPECT_EQ(s.DtHoliday->date(), d(2024, 12, 25)) << "the picker keeps its date";

    // A listed date changes nothing, says nothing and leaves the description in its box.
    s.DtHoliday->setDate(d(2024, 4, 14));
    s.TxDescription->setText(QStringLiteral("Again"));
    s.ChAffRec->setChecked(false);
    s.CmAdd_Click();
    EXPECT_EQ(s.holidayCount(), 4);
    // Row 2 is 14 April, added earlier as an office holiday. The repeat had the box clear, so a 0
    // here would mean that it overwrote the listed row.
    EXPECT_EQ(s.GrHolidays->textMatrix(2, 4), QStringLiteral("1")) << "the listed kind stays";
    EXPECT_EQ(s.TxDescription->text(), QStringLiteral("Again"));

    // An empty description is refused with the screen's message.
    s.TxDescription->clear();
    s.DtHoliday->setDate(d(2024, 10, 2));
    s.CmAdd_Click();
    EXPECT_EQ(s.holidayCount(), 4);
    // The prompter has not been cleared since the test began, so a single message also shows that
    // the good adds and the repeated date were silent.
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().shown[0].text, QStringLiteral("Please enter the holiday description.   "));
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
    EXPECT_EQ(s.focusWidget(), s.TxDescription);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM holiday_master")).toInt(), 0)
        << "adding writes nothing";
}

TEST_F(HolidayTest, AddGrowsTheGridByTenOnlyAtItsLastRow)
{
    // The grid opens with 25 rows, so its last row is 24. An entry on row 23 needs no room; one on
    // row 24 or 25 brings ten rows, 25 to 35. An earlier date put before 24 stored ones adds one
    // row by the insertion itself, and 26 rows hold the heading and 25 holidays.
    struct Case {
        int stored;       // holidays 2 Jan 2024 onwards
        QDate added;
        int row;          // where the added one lands
        int rows;         // the grid's rows afterwards
    } cases[] = {
        {22, d(2024, 12, 1), 23, 25},  // lands before the last row: no growth
        {23, d(2024, 12, 1), 24, 35},  // lands in the last row: ten more
        {24, d(2024, 12, 1), 25, 35},  // beyond the last row: ten more
        {24, d(2024, 1, 1), 1, 26},    // inserted before a later date: one row more
    };
    for (const Case& c : cases) {
        db().exec(QStringLiteral("DELETE FROM holiday_master"));
        // 24 consecutive days from 2 January end on 25 January, so 1 December comes after the
        // stored dates and 1 January before them.
        for (int i = 0; i < c.stored; ++i)
            addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 1, 2).addDays(i), QStringLiteral("H"), 0);
        frmHoliday s;
        ASSERT_EQ(s.GrHolidays->rows(), 25);
        add(s, c.added, QStringLiteral("New"));
        EXPECT_EQ(s.GrHolidays->textMatrix(c.row, 1), plat::shortDate(c.added)) << c.stored;
        EXPECT_EQ(s.GrHolidays->rows(), c.rows) << c.stored << " " << plat::shortDate(c.added).toStdString();
        EXPECT_EQ(s.holidayCount(), c.stored + 1);
    }
}

TEST_F(HolidayTest, DoubleClickRemovesTheRowAfterTheQuestion)
{
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 1, 26), QStringLiteral("Republic Day"), 0);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 4, 14), QStringLiteral("Vishu"), 1);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 8, 15), QStringLiteral("Independence Day"), 0);
    frmHoliday s;
    auto& p = testenv::prompter();

    // The row to remove is the grid's current one. The answer is queued before the click, because
    // the handler asks and acts within the same call.
    s.GrHolidays->setCurrentCell(2, 1);
    p.answers.push_back(Answer::Cancel);
    s.GrHolidays_DblClick();
    EXPECT_EQ(s.holidayCount(), 3) << "Cancel keeps the row";
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, QStringLiteral("Do You want to remove this item"));
    EXPECT_EQ(p.shown[0].buttons, plat::Buttons::OkCancel);
    EXPECT_EQ(p.shown[0].icon, plat::Icon::Information);
    EXPECT_EQ(p.shown[0].title, plat::applicationTitle());

    p.answers.push_back(Answer::Ok);
    // Cancel left the current cell on row 2, so this click asks about Vishu again.
    s.GrHolidays_DblClick();
    EXPECT_EQ(gridRows(s), (QStringList{QStringLiteral("26-Jan-2024|Republic Day||0"),
                                        QStringLiteral("15-Aug-2024|Independence Day||0")}));
    EXPECT_EQ(holidays(QStringLiteral("HQO"), QStringLiteral("DLY")).size(), 3) << "removing writes nothing";

    // Removing every row leaves the grid standing on one empty row.
    for (int i = 0; i < 30; ++i) {
        // Row 1 is picked on each pass, because the rows below move up after a removal. Thirty
        // passes are more than the 25 rows the grid opens with, so the later ones click on a blank
        // row, and the heading and one row must still remain.
        s.GrHolidays->setCurrentCell(1, 1);
        p.answers.push_back(Answer::Ok);
        s.GrHolidays_DblClick();
    }
    EXPECT_EQ(s.holidayCount(), 0);
    EXPECT_EQ(s.GrHolidays->rows(), 2);
    add(s, d(2024, 10, 2), QStringLiteral("Gandhi Jayanthi"));
    EXPECT_EQ(gridRows(s), QStringList{QStringLiteral("02-Oct-2024|Gandhi Jayanthi||0")});
    // With two rows in the grid, the new entry lands on the last one, so room has to be made. The
    // bound asks for one free row and leaves the size of the step open.
    EXPECT_GE(s.GrHolidays->rows(), 3) << "the list can grow again";
}

TEST_F(HolidayTest, SaveReplacesTheListAndTheCalendarReadsIt)
{
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 1, 26), QStringLiteral("Republic Day"), 0);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 3, 29), QStringLiteral("Good Friday"), 0);
    frmHoliday s;
    s.GrHolidays->setCurrentCell(2, 1); // Good Friday goes
    testenv::prompter().answers.push_back(Answer::Ok);
    s.GrHolidays_DblClick();
    add(s, d(2024, 4, 14), QStringLiteral(" Vishu "), true);       // office holiday
    add(s, d(2024, 8, 15), QStringLiteral("Independence Day"));    // publishing holiday
    // Drops the question asked by the removal, so that the check after the save speaks for the
    // save alone.
    testenv::prompter().clear();

    // The stored time has whole seconds, while currentTime() has milliseconds. A save at
    // 10:00:05.700 is stored as 10:00:05 and would seem earlier than its own start; taking a
    // second off gives 10:00:04.700 and the comparison holds.
    const QTime before = QTime::currentTime().addSecs(-1);
    s.CmUpdate_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << "a save shows no message";
    EXPECT_FALSE(s.CmAdd->isEnabled()) << "Add stays off until the screen is opened again";
    EXPECT_EQ(holidays(QStringLiteral("HQO"), QStringLiteral("DLY")),
              (QStringList{QStringLiteral("2024-01-26:Republic Day:0"), QStringLiteral("2024-04-14:Vishu:1"),
                           QStringLiteral("2024-08-15:Independence Day:0")}));
    // Every row carries the saving user, date and time, the untouched one too.
    for (const plat::Row& r : db().query(QStringLiteral("SELECT created_by, created_date, created_time FROM holiday_master"))) {
        // addHoliday stores created_by as 1, so a 7 on the Republic Day row shows that the save
        // wrote that row anew.
        EXPECT_EQ(r.toInt(0), 7);
        EXPECT_EQ(r.date(1), QDate::currentDate());
        EXPECT_GE(QTime::fromString(r.value(2).toString(), QStringLiteral("HH:mm:ss")), before);
    }

    // What the calendar procedures read: the daily stops on publishing holidays only,
    // receipts stop on office holidays only.
    struct Case {
        // The flag decides which question a date answers: 0 counts for publishing, 1 for receipts.
        // So 26 January gives true and false, 14 April false and true, and the unlisted 16 August
        // false for both.
        QDate date;
        bool publishing;
        bool receipt;
    } cases[] = {{d(2024, 1, 26), true, false},
                 {d(2024, 3, 29), false, false},  // removed
                 {d(2024, 4, 14), false, true},
                 {d(2024, 8, 15), true, false},
                 {d(2024, 8, 16), false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(mdlSotrava::IsPublishingHoliday(db(), c.date), c.publishing) << plat::shortDate(c.date).toStdString();
        EXPECT_EQ(mdlSotrava::IsReceiptHoliday(c.date), c.receipt) << plat::shortDate(c.date).toStdString();
    }

    // A reopened screen shows what was saved; Add works again there.
    frmHoliday again;
    // The first screen still exists with its Add button off, so the lock belongs to the screen
    // object and not to the stored list.
    EXPECT_TRUE(again.CmAdd->isEnabled());
    EXPECT_EQ(gridRows(again), gridRows(s));
}

TEST_F(HolidayTest, SaveTouchesOnlyTheCurrentUnitAndProduct)
{
    // Three of the rows share 1 May and differ in unit or product, so a delete that left out
    // either condition would take a row that has to stay.
    const QDate day = d(2024, 5, 1);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), day, QStringLiteral("May Day"), 0);
    addHoliday(QStringLiteral("KTM"), QStringLiteral("DLY"), day, QStringLiteral("May Day KTM"), 0);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("VDLY"), day, QStringLiteral("May Day VDLY"), 1);
    addHoliday(QStringLiteral("KTM"), QStringLiteral("DLY"), d(2024, 6, 17), QStringLiteral("Bakrid KTM"), 1);

    // Saving an emptied list deletes the unit's and product's holidays and nothing else.
    {
        frmHoliday s;
        // Confirms that just the row of HQO and DLY was loaded, so one removal empties the list
        // and the save runs its delete with nothing to insert.
        ASSERT_EQ(s.holidayCount(), 1);
        s.GrHolidays->setCurrentCell(1, 1);
        testenv::prompter().answers.push_back(Answer::Ok);
        s.GrHolidays_DblClick();
        s.CmUpdate_Click();
    }
    EXPECT_TRUE(holidays(QStringLiteral("HQO"), QStringLiteral("DLY")).isEmpty());
    EXPECT_EQ(holidays(QStringLiteral("KTM"), QStringLiteral("DLY")),
              (QStringList{QStringLiteral("2024-05-01:May Day KTM:0"), QStringLiteral("2024-06-17:Bakrid KTM:1")}));
    EXPECT_EQ(holidays(QStringLiteral("HQO"), QStringLiteral("VDLY")),
              QStringList{QStringLiteral("2024-05-01:May Day VDLY:1")});
    // Without a unit argument the answer is for the unit of the login context, here HQO; KTM has
    // to be named.
    EXPECT_FALSE(mdlSotrava::IsPublishingHoliday(db(), day));
    EXPECT_TRUE(mdlSotrava::IsPublishingHoliday(db(), day, QStringLiteral("KTM"))) << "another unit keeps its holiday";

    // The same date can be a holiday of another product, of either kind, independently.
    login(QStringLiteral("HQO"), QStringLiteral("VDLY"));
    {
        // Has to come after the login, since the screen takes its unit and product from the
        // context.
        frmHoliday s;
        EXPECT_EQ(gridRows(s), QStringList{QStringLiteral("01-May-2024|May Day VDLY|Applicable To Office Only|1")});
        add(s, d(2024, 6, 17), QStringLiteral("Bakrid"));
        s.CmUpdate_Click();
    }
    EXPECT_EQ(holidays(QStringLiteral("HQO"), QStringLiteral("VDLY")),
              (QStringList{QStringLiteral("2024-05-01:May Day VDLY:1"), QStringLiteral("2024-06-17:Bakrid:0")}));
    // May Day VDLY has flag 1, which does not stop the daily, as Vishu shows in the save test
    // above. For VDLY the flag makes no difference.
    EXPECT_TRUE(mdlSotrava::IsPublishingHoliday(db(), day)) << "VDLY stops on any of its own holidays";
    EXPECT_EQ(holidays(QStringLiteral("KTM"), QStringLiteral("DLY")).size(), 2);
}

TEST_F(HolidayTest, AFailedSaveRollsBackAndSaysSo)
{
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 1, 26), QStringLiteral("Republic Day"), 0);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 8, 15), QStringLiteral("Independence Day"), 0);
    frmHoliday s;
    // By its date Vishu becomes row 2 and pushes Independence Day to row 3, the row that is spoilt
    // next by writing its cell directly.
    add(s, d(2024, 4, 14), QStringLiteral("Vishu"), true);
    // A description longer than the column holds: the server refuses the third insert,
    // after the delete and two inserts of the same transaction.
    s.GrHolidays->setTextMatrix(3, 2, QString(300, u'x'));
    // Taken after the long text went in, so the grid is expected to keep the refused value for the
    // user to correct.
    const QStringList gridBefore = gridRows(s);

    s.CmUpdate_Click();
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    const auto& m = testenv::prompter().shown[0];
    EXPECT_EQ(m.text, QStringLiteral("Updation not completed. Please Try Once again.   "));
    EXPECT_EQ(m.icon, plat::Icon::Information);
    EXPECT_EQ(m.title, plat::applicationTitle());
    EXPECT_EQ(holidays(QStringLiteral("HQO"), QStringLiteral("DLY")),
              (QStringList{QStringLiteral("2024-01-26:Republic Day:0"), QStringLiteral("2024-08-15:Independence Day:0")}))
        << "the stored holidays are as they were";
    // Vishu stands ahead of the refused row, so its insert had already gone through; a false here
    // shows that the rollback took it back.
    EXPECT_FALSE(mdlSotrava::IsReceiptHoliday(d(2024, 4, 14)));
    EXPECT_EQ(gridRows(s), gridBefore) << "the grid is unchanged";
    EXPECT_FALSE(s.CmAdd->isEnabled());

    // Save may be pressed again once the row is put right.
    s.GrHolidays->setTextMatrix(3, 2, QStringLiteral("Independence Day"));
    testenv::prompter().clear();
    s.CmUpdate_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty());
    EXPECT_EQ(holidays(QStringLiteral("HQO"), QStringLiteral("DLY")).size(), 3);
    EXPECT_TRUE(mdlSotrava::IsReceiptHoliday(d(2024, 4, 14)));
}

TEST_F(HolidayTest, AListThatCouldNotBeReadIsToldAndCannotBeSavedOverTheStoredOne)
{
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 1, 26), QStringLiteral("Republic Day"), 0);
    // Held by pointer so that the screen can be built while the table is away and still outlive
    // that block.
    std::unique_ptr<frmHoliday> s;
    {
        // The table comes back at the end of this block. That has to happen before the save is
        // tried, or a failing statement would protect the stored row instead of the screen's own
        // refusal.
        TableGone gone(testenv::fixtureDb(), QStringLiteral("holiday_master"));
        s = std::make_unique<frmHoliday>();
    }
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_FALSE(testenv::prompter().last().isEmpty());
    EXPECT_EQ(s->holidayCount(), 0);
    EXPECT_FALSE(s->CmAdd->isEnabled());
    EXPECT_FALSE(s->CmUpdate->isEnabled());
    // Calling the handler directly passes over the disabled button, so the handler itself has to
    // refuse. Saving the empty grid would delete Republic Day and insert nothing.
    s->CmUpdate_Click();
    EXPECT_EQ(holidays(QStringLiteral("HQO"), QStringLiteral("DLY")), QStringList{QStringLiteral("2024-01-26:Republic Day:0")})
        << "the stored holidays are not replaced by the empty grid";
}

TEST_F(HolidayTest, EnterInTheDescriptionGoesToAddAndCancelCloses)
{
    // On the heap because closing destroys the screen; one on the stack would be destroyed twice.
    auto* s = new frmHoliday;
    QPointer<frmHoliday> alive(s);
    s->show();
    s->activateWindow();
    s->DtHoliday->setFocus();
    calendar_test::pressEnter(s->DtHoliday);
    EXPECT_EQ(s->focusWidget(), s->TxDescription) << "Enter in the picker goes on to the description";
    s->TxDescription->setText(QStringLiteral("Onam"));
    calendar_test::pressEnter(s->TxDescription);
    EXPECT_EQ(s->focusWidget(), s->CmAdd);
    EXPECT_EQ(s->holidayCount(), 0) << "Enter only moves the focus";
    calendar_test::pressEnter(s->CmAdd); // Enter on the focused button presses it
    EXPECT_EQ(s->holidayCount(), 1);

    s->CmCancel_Click();
    // Closing leaves a deferred delete behind, and no event loop runs here to deliver it, so it is
    // sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "Cancel closes the screen";
    EXPECT_TRUE(holidays(QStringLiteral("HQO"), QStringLiteral("DLY")).isEmpty()) << "and drops the unsaved rows";
}

// A picture of the screen with a few rows, for a look by eye: written when
// SOTRAVA_SHOT_DIR names a folder.
TEST_F(HolidayTest, Screenshot)
{
    const QString dir = qEnvironmentVariable("SOTRAVA_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SOTRAVA_SHOT_DIR not set";
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 1, 26), QStringLiteral("Republic Day"), 0);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 4, 14), QStringLiteral("Vishu"), 1);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 8, 15), QStringLiteral("Independence Day"), 0);
    frmHoliday s;
    add(s, d(2024, 9, 15), QStringLiteral("Thiruvonam"), true);
    // Filled in without a click on Add, so the picture shows stored rows, an unsaved one and an
    // entry still in the boxes.
    s.DtHoliday->setDate(d(2024, 10, 2));
    s.TxDescription->setText(QStringLiteral("Gandhi Jayanthi"));
    s.show();
    QCoreApplication::processEvents();
    // save() returns false when the folder does not exist, so a wrong folder name fails the test.
    EXPECT_TRUE(s.grab().save(QDir(dir).filePath(QStringLiteral("frmHoliday.png"))));
}
