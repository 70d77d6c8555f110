// The bonus-date master: one row per month and year for every unit, the checks each
// box runs as it changes (an invalid day, a publishing holiday in the third box),
// the Update that checks all three days and writes in one transaction.
#include <QPointer>
#include <QTime>

#include "calendar_fixture.h"
#include "masters/frmBonusDate.h"

using calendar_test::CalendarTest;
using calendar_test::d;
using calendar_test::TableGone;

namespace {
using BonusDateTest = CalendarTest;

const QString kInvalidTyping = QStringLiteral("Invalid Date.      ");
const QString kInvalidUpdate = QStringLiteral("Invalid Date.   ");
const QString kHoliday = QStringLiteral("The Selected Date is Holiday.   ");

void pick(frmBonusDate& s, int year, int month)
{
    s.DtYear->setDate(QDate(year, 1, 1));
    s.DtMonth->setDate(QDate(year, month, 1));
}

/// Types a text into a box one key at a time (each key changes the text).
void type(QLineEdit* box, const QString& text)
{
    box->clear();
    for (QChar ch : text) box->insert(QString(ch));
}

void setDays(frmBonusDate& s, const QString& first, const QString& second, const QString& third)
{
    s.TxFirstBonusDate->setText(first);
    s.TxSecondBonusDate->setText(second);
    s.TxThirdBonusDate->setText(third);
}

QStringList days(const frmBonusDate& s)
{
    return {s.TxFirstBonusDate->text(), s.TxSecondBonusDate->text(), s.TxThirdBonusDate->text()};
}
} // namespace

class BonusRows : public BonusDateTest {
protected:
    void addRow(const QString& unit, int year, int month, const QDate& a, const QDate& b, const QDate& c)
    {
        db().exec(QStringLiteral("INSERT INTO circ_dlybonusdate (unit_code, bonus_month, bonus_year, bonus_first_date, "
                                 "bonus_second_date, bonus_third_date, created_by, created_date, created_time) "
                                 "VALUES (?, ?, ?, ?, ?, ?, 3, '2020-01-02', '10:00:00')"),
                  {unit, month, year, plat::dbDate(a), plat::dbDate(b), plat::dbDate(c)});
    }
    /// "unit|first|second|third|created_by|created_date" of the row of a month, "" when none.
    QString row(int year, int month) const
    {
        const plat::Rows r = db().query(
            QStringLiteral("SELECT unit_code, bonus_first_date, bonus_second_date, bonus_third_date, created_by, "
                           "created_date FROM circ_dlybonusdate WHERE bonus_year = ? AND bonus_month = ?"),
            {year, month});
        if (r.empty()) return {};
        return QStringList{r[0].text(0), plat::dbDate(r[0].date(1)), plat::dbDate(r[0].date(2)),
                           plat::dbDate(r[0].date(3)), r[0].text(4), plat::dbDate(r[0].date(5))}
            .join(u'|');
    }
    int rowCount() const { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybonusdate")).toInt(); }
};

TEST_F(BonusRows, OpensOnTheCurrentMonthAndLoadsAMonthWhateverItsUnit)
{
    const QDate today = QDate::currentDate();
    addRow(QStringLiteral("KTM"), today.year(), today.month(), QDate(today.year(), today.month(), 7),
           QDate(today.year(), today.month(), 12), QDate(today.year(), today.month(), 20));
    addRow(QStringLiteral("KTM"), 2024, 3, d(2024, 3, 5), d(2024, 3, 11), d(2024, 3, 15));

    frmBonusDate s;
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Bonus Date Master"));
    EXPECT_EQ(s.DtMonth->displayFormat(), QStringLiteral("MMMM"));
    EXPECT_EQ(s.DtYear->displayFormat(), QStringLiteral("yyyy"));
    EXPECT_EQ(s.PickedMonth(), today.month());
    EXPECT_EQ(s.PickedYear(), today.year());
    EXPECT_EQ(days(s), (QStringList{QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("20")}))
        << "a row of another unit serves the whole organisation";

    pick(s, 2024, 3);
    EXPECT_EQ(s.DtMonth->text(), QStringLiteral("March")) << "English month names";
    EXPECT_EQ(days(s), (QStringList{QStringLiteral("5"), QStringLiteral("11"), QStringLiteral("15")}));
    EXPECT_EQ(s.LbFirstBonusDate->text(), QStringLiteral("05-Mar-2024, Tuesday"));
    EXPECT_EQ(s.LbSecondBonusDate->text(), QStringLiteral("11-Mar-2024, Monday"));
    EXPECT_EQ(s.LbThirdBonusDate->text(), QStringLiteral("15-Mar-2024, Friday"));

    // Days typed and not saved go when the month changes; a month without a row shows
    // empty boxes and labels.
    s.TxSecondBonusDate->setText(QStringLiteral("9"));
    s.DtMonth->setDate(QDate(2024, 4, 1));
    EXPECT_EQ(days(s), (QStringList{QString(), QString(), QString()}));
    EXPECT_TRUE(s.LbFirstBonusDate->text().isEmpty());
    EXPECT_TRUE(s.LbThirdBonusDate->text().isEmpty());

    // Back to March: the stored days again, not what was typed.
    s.DtMonth->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(days(s), (QStringList{QStringLiteral("5"), QStringLiteral("11"), QStringLiteral("15")}));
    // The same day in another year is read again against that year's calendar.
    addRow(QStringLiteral("HQO"), 2021, 3, d(2021, 3, 5), d(2021, 3, 11), d(2021, 3, 15));
    s.DtYear->setDate(QDate(2021, 1, 1));
    EXPECT_EQ(s.LbFirstBonusDate->text(), QStringLiteral("05-Mar-2021, Friday"));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST_F(BonusRows, EachBoxIsCheckedAsItChanges)
{
    frmBonusDate s;
    pick(s, 2024, 4); // April has 30 days
    auto& p = testenv::prompter();
    struct Case {
        QString typed;
        int messages;     // "Invalid Date.      " shown while typing
        QString label;    // the label afterwards
    } cases[] = {
        {QStringLiteral("25"), 0, QStringLiteral("25-Apr-2024, Thursday")},  // 2, then 25
        {QStringLiteral("30"), 0, QStringLiteral("30-Apr-2024, Tuesday")},
        {QStringLiteral("31"), 1, QString()},                                // 3, then 31
        {QStringLiteral("0"), 1, QString()},
        {QStringLiteral("4a"), 1, QString()},
        {QStringLiteral(" 9"), 1, QStringLiteral("09-Apr-2024, Tuesday")},  // the blank alone is no day
    };
    for (QLineEdit* box : {s.TxFirstBonusDate, s.TxSecondBonusDate}) {
        QLabel* label = box == s.TxFirstBonusDate ? s.LbFirstBonusDate : s.LbSecondBonusDate;
        for (const Case& c : cases) {
            p.clear();
            type(box, c.typed);
            EXPECT_EQ(int(p.shown.size()), c.messages) << c.typed.toStdString();
            for (const auto& m : p.shown) {
                EXPECT_EQ(m.text, kInvalidTyping);
                EXPECT_EQ(m.icon, plat::Icon::Information);
            }
            EXPECT_EQ(label->text(), c.label) << c.typed.toStdString();
            EXPECT_EQ(box->text(), c.typed) << "the text stays";
        }
    }
    EXPECT_TRUE(s.TxThirdBonusDate->text().isEmpty());
    EXPECT_EQ(rowCount(), 0) << "checking writes nothing";
}

TEST_F(BonusRows, TheThirdBoxWarnsOfAPublishingHolidayOfTheUnitAndProduct)
{
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 3, 12), QStringLiteral("Publishing"), 0);
    addHoliday(QStringLiteral("HQO"), QStringLiteral("DLY"), d(2024, 3, 13), QStringLiteral("Office"), 1);
    addHoliday(QStringLiteral("KTM"), QStringLiteral("DLY"), d(2024, 3, 14), QStringLiteral("Other unit"), 0);
    frmBonusDate s;
    pick(s, 2024, 3);
    auto& p = testenv::prompter();
    struct Case {
        QString product;
        QString day;
        bool warned;
    } cases[] = {
        {QStringLiteral("DLY"), QStringLiteral("12"), true},    // the daily's publishing holiday
        {QStringLiteral("DLY"), QStringLiteral("13"), false},   // an office holiday does not stop the daily
        {QStringLiteral("DLY"), QStringLiteral("14"), false},   // another unit's holiday
        {QStringLiteral("DLY"), QStringLiteral("10"), false},   // a Sunday is a publishing day of the daily
        {QStringLiteral("VSP"), QStringLiteral("10"), true},    // but not of the Vesper paper
        {QStringLiteral("VSP"), QStringLiteral("12"), false},   // the daily's holiday is not the Vesper paper's
    };
    for (const Case& c : cases) {
        login(QStringLiteral("HQO"), c.product);
        p.clear();
        s.TxThirdBonusDate->setText(c.day);
        const std::string what = (c.product + u' ' + c.day).toStdString();
        if (c.warned) {
            ASSERT_EQ(p.shown.size(), 1u) << what;
            EXPECT_EQ(p.shown[0].text, kHoliday);
            EXPECT_EQ(p.shown[0].icon, plat::Icon::Information);
            EXPECT_TRUE(s.LbThirdBonusDate->text().isEmpty()) << what;
        } else {
            EXPECT_TRUE(p.shown.empty()) << what;
            EXPECT_FALSE(s.LbThirdBonusDate->text().isEmpty()) << what;
        }
        s.TxThirdBonusDate->clear();
    }

    // The first and second boxes have no holiday check.
    login(QStringLiteral("HQO"), QStringLiteral("DLY"));
    p.clear();
    s.TxFirstBonusDate->setText(QStringLiteral("12"));
    s.TxSecondBonusDate->setText(QStringLiteral("12"));
    EXPECT_TRUE(p.shown.empty());

    // Update still saves a third date on a holiday.
    s.TxThirdBonusDate->setText(QStringLiteral("12"));
    ASSERT_EQ(p.shown.size(), 1u);
    s.CmUpdate_Click();
    EXPECT_EQ(row(2024, 3), QStringLiteral("HQO|2024-03-12|2024-03-12|2024-03-12|7|") +
                                plat::dbDate(QDate::currentDate()));

    // A stored third date on a holiday draws the warning as the boxes are filled.
    p.clear();
    s.DtMonth->setDate(QDate(2024, 4, 1));
    s.DtMonth->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(shownTexts(), QStringList{kHoliday});
    EXPECT_EQ(s.TxThirdBonusDate->text(), QStringLiteral("12"));
}

TEST_F(BonusRows, UpdateInsertsTheMonthThenRewritesOnlyItsThreeDates)
{
    addRow(QStringLiteral("KTM"), 2023, 3, d(2023, 3, 1), d(2023, 3, 2), d(2023, 3, 3));
    addRow(QStringLiteral("KTM"), 2024, 4, d(2024, 4, 1), d(2024, 4, 2), d(2024, 4, 3));
    frmBonusDate s;
    pick(s, 2024, 3);
    testenv::prompter().clear();

    // No row for March 2024: the first Update inserts it with the unit and the creator.
    setDays(s, QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("10")); // out of order is kept
    s.CmUpdate_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty()) << "Update shows no message";
    const QString today = plat::dbDate(QDate::currentDate());
    EXPECT_EQ(row(2024, 3), QStringLiteral("HQO|2024-03-20|2024-03-05|2024-03-10|7|") + today);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CAST(bonus_month AS CHAR) FROM circ_dlybonusdate "
                                         "WHERE bonus_year = 2024 AND bonus_month = 3"))
                  .toString(),
              QStringLiteral("3"));
    EXPECT_EQ(rowCount(), 3);

    // A later Update, from another unit and user, changes the three dates only.
    login(QStringLiteral("KTM"), QStringLiteral("DLY"));
    mdlSotrava::ctx().CurrentUserId = QStringLiteral("9");
    setDays(s, QStringLiteral("6"), QStringLiteral("16"), QStringLiteral("26"));
    s.CmUpdate_Click();
    EXPECT_EQ(row(2024, 3), QStringLiteral("HQO|2024-03-06|2024-03-16|2024-03-26|7|") + today);
    // The same month of another year and the next month of the same year are other rows.
    EXPECT_EQ(row(2023, 3), QStringLiteral("KTM|2023-03-01|2023-03-02|2023-03-03|3|2020-01-02"));
    EXPECT_EQ(row(2024, 4), QStringLiteral("KTM|2024-04-01|2024-04-02|2024-04-03|3|2020-01-02"));
    EXPECT_EQ(rowCount(), 3);

    // A reopened screen shows what was saved.
    frmBonusDate again;
    pick(again, 2024, 3);
    EXPECT_EQ(days(again), (QStringList{QStringLiteral("6"), QStringLiteral("16"), QStringLiteral("26")}));
}

TEST_F(BonusRows, UpdateChecksAllThreeDays)
{
    addRow(QStringLiteral("HQO"), 2024, 4, d(2024, 4, 1), d(2024, 4, 2), d(2024, 4, 3));
    struct Case {
        QString first, second, third;
        int badBox; // 0, 1 or 2
    } cases[] = {
        {QStringLiteral("31"), QStringLiteral("5"), QStringLiteral("10"), 0},  // April has no 31st
        {QString(), QStringLiteral("5"), QStringLiteral("10"), 0},
        {QStringLiteral("5"), QStringLiteral("31"), QStringLiteral("10"), 1},
        {QStringLiteral("5"), QString(), QStringLiteral("10"), 1},
        {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("31"), 2},
        {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("x"), 2},
        {QStringLiteral("5"), QStringLiteral("10"), QString(), 2},
    };
    frmBonusDate s;
    s.show();
    s.activateWindow();
    pick(s, 2024, 4);
    QLineEdit* boxes[] = {s.TxFirstBonusDate, s.TxSecondBonusDate, s.TxThirdBonusDate};
    for (const Case& c : cases) {
        setDays(s, c.first, c.second, c.third);
        s.CmUpdate->setFocus();
        testenv::prompter().clear();
        s.CmUpdate_Click();
        const std::string what = QStringList{c.first, c.second, c.third}.join(u',').toStdString();
        EXPECT_EQ(shownTexts(), QStringList{kInvalidUpdate}) << what;
        EXPECT_EQ(s.focusWidget(), boxes[c.badBox]) << what;
        EXPECT_EQ(row(2024, 4), QStringLiteral("HQO|2024-04-01|2024-04-02|2024-04-03|3|2020-01-02"))
            << "nothing saved: " << what;
    }
}

TEST_F(BonusRows, AFailedUpdateWritesNothingAndSaysWhy)
{
    addRow(QStringLiteral("HQO"), 2024, 3, d(2024, 3, 1), d(2024, 3, 2), d(2024, 3, 3));
    frmBonusDate s;
    pick(s, 2024, 3);
    setDays(s, QStringLiteral("7"), QStringLiteral("14"), QStringLiteral("21"));
    testenv::prompter().clear();

    // Another workstation holds the month's row in its own open transaction.
    plat::ConnectionParams params = testenv::serverParams();
    params.database = testenv::databaseName();
    plat::OwnConnection other(params);
    other.db().execRaw(QStringLiteral("START TRANSACTION"));
    other.db().query(QStringLiteral("SELECT * FROM circ_dlybonusdate WHERE bonus_year = 2024 AND bonus_month = 3 "
                                    "FOR UPDATE"));
    db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    s.CmUpdate_Click();
    db().execRaw(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
    other.db().execRaw(QStringLiteral("ROLLBACK"));

    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    // Tried once more, then told in the program's words.
    EXPECT_EQ(testenv::prompter().shown[0].text, plat::kLockConflictText);
    EXPECT_EQ(row(2024, 3), QStringLiteral("HQO|2024-03-01|2024-03-02|2024-03-03|3|2020-01-02"));

    // Once the row is free the same Update goes through.
    testenv::prompter().clear();
    s.CmUpdate_Click();
    EXPECT_TRUE(testenv::prompter().shown.empty());
    EXPECT_EQ(row(2024, 3), QStringLiteral("HQO|2024-03-07|2024-03-14|2024-03-21|3|2020-01-02"));
}

TEST_F(BonusRows, ReadsThatFailAreToldAndLeaveNoDaysOfAnotherMonth)
{
    addRow(QStringLiteral("HQO"), 2024, 3, d(2024, 3, 1), d(2024, 3, 2), d(2024, 3, 3));
    frmBonusDate s;
    pick(s, 2024, 3);
    setDays(s, QStringLiteral("7"), QStringLiteral("14"), QStringLiteral("21"));
    testenv::prompter().clear();
    {
        TableGone gone(testenv::fixtureDb(), QStringLiteral("circ_dlybonusdate"));
        s.DtMonth->setDate(QDate(2024, 4, 1));
    }
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(days(s), (QStringList{QString(), QString(), QString()})) << "March's days never stand under April";

    // The third box's holiday check cannot be made: told, the label stays empty.
    testenv::prompter().clear();
    {
        TableGone gone(testenv::fixtureDb(), QStringLiteral("holiday_master"));
        s.TxThirdBonusDate->setText(QStringLiteral("9"));
    }
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_NE(testenv::prompter().last(), kHoliday);
    EXPECT_TRUE(s.LbThirdBonusDate->text().isEmpty());
}

TEST_F(BonusRows, EnterWalksMonthYearAndTheBoxesAndStopsAtTheThird)
{
    auto* s = new frmBonusDate;
    QPointer<frmBonusDate> alive(s);
    s->show();
    s->activateWindow();
    s->DtMonth->setFocus();
    QWidget* walk[] = {s->DtMonth, s->DtYear, s->TxFirstBonusDate, s->TxSecondBonusDate, s->TxThirdBonusDate};
    for (int i = 0; i + 1 < 5; ++i) {
        calendar_test::pressEnter(walk[i]);
        EXPECT_EQ(s->focusWidget(), walk[i + 1]) << i;
    }
    calendar_test::pressEnter(s->TxThirdBonusDate);
    EXPECT_EQ(s->focusWidget(), s->TxThirdBonusDate) << "Enter in the third box does nothing";
    EXPECT_EQ(rowCount(), 0);

    s->CmClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// A picture of the screen for a look by eye: written when SOTRAVA_SHOT_DIR names a folder.
TEST_F(BonusRows, Screenshot)
{
    const QString dir = qEnvironmentVariable("SOTRAVA_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SOTRAVA_SHOT_DIR not set";
    addRow(QStringLiteral("HQO"), 2024, 3, d(2024, 3, 5), d(2024, 3, 11), d(2024, 3, 15));
    frmBonusDate s;
    pick(s, 2024, 3);
    s.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.grab().save(dir + QStringLiteral("/frmBonusDate.png")));
}
