// The day open for amendments: a step after the last finalised day (a week for the
// weekly), past the days on which the product has no issue; what the list, the
// finalisation and the batch update offer; and which days take no amendment.
#include "circulation/amendments.h"
#include "circulation/frmAmendmentUpdate.h"
#include "circulation/frmAmendments.h"
#include "circulation/frmAmentmendList.h"
#include "circulation/frmFinalizeAmendment.h"
#include "common/finalize.h"
#include "tests/circulation_amend/amend_fixture.h"

namespace {
using amendtest::AmendTest;

// An affRec of 0 is what the cases call a publishing holiday, 1 an office holiday; the unit
// defaults to the one login() sets.
struct Holiday {
    const char* date;
    const char* product;
    int affRec;
    const char* unit = "HQO";
};

// 2 March 2024 is a Saturday.
struct DayCase {
    const char* what;
    const char* product;
    const char* lastClosed;  ///< "AMEND" row of the product ("" : none)
    std::vector<Holiday> holidays;
    const char* expected;
};

// Three rules show in the expected days. DLY passes over a holiday with affRec 0 and keeps one
// with 1. VSP also passes over Sunday (Saturday the 2nd opens Monday the 4th) and, like VDLY, a
// holiday with affRec 1. WKLY adds seven days, 2 to 9 March, and does not look at holidays.
const DayCase kDayCases[] = {
    {"daily: the next day", "DLY", "2024-03-04", {}, "2024-03-05"},
    {"daily: a publishing holiday is skipped", "DLY", "2024-03-04", {{"2024-03-05", "DLY", 0}}, "2024-03-06"},
    {"daily: an office holiday still has an issue", "DLY", "2024-03-04", {{"2024-03-05", "DLY", 1}}, "2024-03-05"},
    {"daily: holidays in a row", "DLY", "2024-03-04", {{"2024-03-05", "DLY", 0}, {"2024-03-06", "DLY", 0}},
     "2024-03-07"},
    {"daily: another unit's holiday", "DLY", "2024-03-04", {{"2024-03-05", "DLY", 0, "KNR"}}, "2024-03-05"},
    {"daily: another product's holiday", "DLY", "2024-03-04", {{"2024-03-05", "VSP", 0}}, "2024-03-05"},
    {"Vesper: Saturday closed opens Monday", "VSP", "2024-03-02", {}, "2024-03-04"},
    {"Vesper: a holiday on that Monday", "VSP", "2024-03-02", {{"2024-03-04", "VSP", 1}}, "2024-03-05"},
    {"second daily: any holiday row", "VDLY", "2024-03-04", {{"2024-03-05", "VDLY", 1}}, "2024-03-06"},
    {"second daily: Sunday has an issue", "VDLY", "2024-03-02", {}, "2024-03-03"},
    {"weekly: a week later, holidays ignored", "WKLY", "2024-03-02", {{"2024-03-09", "WKLY", 0}}, "2024-03-09"},
};

TEST_F(AmendTest, TheOpenDayFollowsTheLastFinalisedDay)
{
    for (const DayCase& c : kDayCases) {
        // SetUp()'s rows go as well, so that each case stands on its own closed days and holidays.
        // The login is no table row and has to be set for the case's product.
        testenv::emptyAllTables();
        login(QString::fromLatin1(c.product));
        closeDay(plat::parseDbDate(QString::fromLatin1(c.lastClosed)), QStringLiteral("AMEND"),
                 QString::fromLatin1(c.product));
        // An earlier closed day, and a later one of another product, change nothing.
        closeDay(QDate(2024, 2, 1), QStringLiteral("AMEND"), QString::fromLatin1(c.product));
        closeDay(QDate(2024, 6, 1), QStringLiteral("AMEND"), QStringLiteral("PNGM"));
        // This row shares the product and differs in entry type: if the type were not looked at,
        // the open day would fall in June.
        closeDay(QDate(2024, 6, 1), QStringLiteral("RCPT"), QString::fromLatin1(c.product));
        for (const Holiday& h : c.holidays)
            addHoliday(plat::parseDbDate(QString::fromLatin1(h.date)), QString::fromLatin1(h.product), h.affRec,
                       QString::fromLatin1(h.unit));
        EXPECT_EQ(plat::dbDate(circulation::NextAmendmentDay()), QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST_F(AmendTest, WithNothingFinalisedTheDayAfterTodayIsOpen)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(circulation::NextAmendmentDay(), today.addDays(1));
    // The holiday pushes DLY from tomorrow to the day after. It is a DLY row, and the weekly takes
    // no notice of holidays, so WKLY below still gets today + 7.
    addHoliday(today.addDays(1), QStringLiteral("DLY"), 0);
    EXPECT_EQ(circulation::NextAmendmentDay(), today.addDays(2));
    login(QStringLiteral("WKLY"));
    EXPECT_EQ(circulation::NextAmendmentDay(), today.addDays(7));
}

TEST_F(AmendTest, TheScreensStartOnTheOpenDay)
{
    closeDay(QDate(2024, 3, 4));
    addHoliday(QDate(2024, 3, 5), QStringLiteral("DLY"), 0);
    // 4 March is closed and the 5th is a holiday without an issue, which leaves Wednesday the 6th.
    const QDate open(2024, 3, 6);

    auto* list = new frmAmentmendList;
    EXPECT_EQ(list->TxDate->date(), open);
    auto* finalize = new frmFinalizeAmendment;
    EXPECT_EQ(finalize->offeredDay(), open);
    EXPECT_EQ(finalize->LbDate->text(), QStringLiteral("06-Mar-2024, Wednesday"));
    auto* update = new frmAmendmentUpdate;
    EXPECT_EQ(update->TxDate->date(), open);

    // New starts on the open day whatever the list shows.
    list->TxDate->setDate(QDate(2024, 1, 1));
    list->CmNew_Click();
    // back() needs a non-empty list, and the cast gives null for another kind of window; the two
    // ASSERTs end the test before either could be used wrongly.
    ASSERT_FALSE(testenv::mainWindow().children.empty());
    auto* entry = qobject_cast<frmAmendments*>(testenv::mainWindow().children.back());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->DtAmendments->date(), open);
    EXPECT_EQ(entry->state(), frmAmendments::State::New);
    EXPECT_EQ(entry->LbAmendmentCode->text(), QStringLiteral("HQODA00000001"));
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
}

TEST_F(AmendTest, FinalisedAndBilledDaysTakeNoAmendment)
{
    closeDay(QDate(2024, 3, 4));
    // An AMEND row closes its product up to that day; a BILL row does the same for the billed
    // period, even though PNGM has no finalised amendment day here.
    closeDay(QDate(2024, 3, 31), QStringLiteral("BILL"), QStringLiteral("PNGM"));
    const struct {
        const char* product;
        QDate day;
        bool refused;
    } cases[] = {
        {"DLY", QDate(2024, 3, 4), true},    // the day closed
        {"DLY", QDate(2024, 2, 20), true},   // any day before it
        {"DLY", QDate(2024, 3, 5), false},   // the open day
        {"PNGM", QDate(2024, 3, 20), true},  // in a billed period
        {"PNGM", QDate(2024, 4, 1), false},
        {"WKLY", QDate(2024, 3, 4), false},  // another product's days
    };
    for (const auto& c : cases) {
        // The product is passed in, so the login can stay as it is; an empty text means that the
        // day takes an amendment.
        const QString refusal =
            circulation::AmendmentDayRefusal(db(), QString::fromLatin1(c.product), c.day);
        EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.product << " " << plat::dbDate(c.day).toStdString();
    }
    // The text quotes both the last closed day (4 March) and the day asked for (1 March); its
    // trailing blanks are compared too.
    EXPECT_EQ(circulation::AmendmentDayRefusal(db(), QStringLiteral("DLY"), QDate(2024, 3, 1)),
              QStringLiteral("Amendments are finalized up to 04-Mar-2024: no amendment can be saved for "
                             "01-Mar-2024.   "));
}

} // namespace
