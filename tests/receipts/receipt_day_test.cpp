// The receipt day and the day the finalisation offers: closed days, office holidays,
// publishing holidays (which do not count) and the Vesper's Sundays.
#include "receipts/closed_days.h"
#include "receipts/receipt_day.h"
#include "tests/receipts/receipt_fixture.h"

namespace {

using rcpttest::ReceiptTest;
using receipts::DayToFinalize;
using receipts::NextReceiptDay;

// Runs the day rules with kWed passed in as today, so the results do not depend on the clock. The
// two table tests clear the closings and holidays before each case, write at most one of either,
// and compare the day that NextReceiptDay or DayToFinalize gives. The last test checks the
// closings themselves: the fixture's closeDay inserts a row directly, while receipts::CloseDay is
// the function being tested.
const QDate kWed(2026, 12, 16);  // a Wednesday: "today" of these cases
const QDate kFri(2026, 12, 11);
const QDate kSat(2026, 12, 12);

class ReceiptDayTest : public ReceiptTest {
protected:
    // affectsReceipts goes into holiday_aff_rec: 1 marks a day that the receipt day must skip, 0
    // one that it ignores.
    void holiday(const QDate& day, int affectsReceipts, const QString& product)
    {
        db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                 "VALUES ('ZET', ?, ?, ?)"),
                  {product, plat::dbDate(day), affectsReceipts});
    }
};

TEST_F(ReceiptDayTest, NextReceiptDayFollowsTheLastClosedDayPastOfficeHolidays)
{
    struct Case {
        const char* name;
        QString product;
        std::optional<QDate> closed;
        std::optional<std::pair<QDate, int>> holidayRow;  // day and holiday_aff_rec
        QDate expected;
    };
    // With no closing the search starts on the day after today, Thursday the 17th; with Friday the
    // 11th closed it starts on Saturday the 12th. If that Saturday is an office holiday, the daily
    // gets Sunday the 13th, while the Vesper skips the Sunday as well and gets Monday the 14th.
    const std::vector<Case> cases = {
        {"nothing closed: tomorrow", QStringLiteral("DLY"), {}, {}, kWed.addDays(1)},
        {"nothing closed, tomorrow an office holiday", QStringLiteral("DLY"), {}, {{kWed.addDays(1), 1}}, kWed.addDays(2)},
        {"Friday closed, Saturday an office holiday: Sunday for the daily", QStringLiteral("DLY"), kFri, {{kSat, 1}},
         QDate(2026, 12, 13)},
        {"Friday closed, Saturday an office holiday: Monday for the Vesper", QStringLiteral("VSP"), kFri, {{kSat, 1}},
         QDate(2026, 12, 14)},
        {"a day without issue does not move the receipt day", QStringLiteral("DLY"), kFri, {{kSat, 0}}, kSat},
        {"another product's closed day does not count", QStringLiteral("WKLY"), {}, {}, kWed.addDays(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_finalize"));
        db().execRaw(QStringLiteral("DELETE FROM holiday_master"));
        mdlSotrava::ctx().CurrentProductCode = c.product;
        if (c.closed) closeDay(*c.closed, c.product == QLatin1String("WKLY") ? QStringLiteral("DLY") : c.product);
        if (c.holidayRow) holiday(c.holidayRow->first, c.holidayRow->second, c.product);
        EXPECT_EQ(NextReceiptDay(QStringLiteral("ZET"), c.product, db(), kWed), c.expected);
    }
}

TEST_F(ReceiptDayTest, TheFinalisationOffersTheNextDayButNotPastTodayBeforeTheHolidays)
{
    struct Case {
        const char* name;
        std::optional<QDate> closed;
        std::optional<QDate> officeHoliday;
        QDate expected;
    };
    // The day after the last closing is first held to today and then moved past holidays. With
    // Saturday the 19th closed, the 20th falls back to Wednesday the 16th. With nothing closed and
    // a holiday today, the result is Thursday the 17th, so the holiday step may go beyond today.
    const std::vector<Case> cases = {
        {"nothing closed: today", {}, {}, kWed},
        {"nothing closed, today a holiday: tomorrow", {}, kWed, kWed.addDays(1)},
        {"the day before yesterday closed: yesterday", kWed.addDays(-2), {}, kWed.addDays(-1)},
        {"yesterday closed: today", kWed.addDays(-1), {}, kWed},
        {"today closed: today again", kWed, {}, kWed},
        {"a later day closed: today", kWed.addDays(3), {}, kWed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::fixtureDb().execRaw(QStringLiteral("DELETE FROM circ_finalize"));
        db().execRaw(QStringLiteral("DELETE FROM holiday_master"));
        if (c.closed) closeDay(*c.closed);
        if (c.officeHoliday) holiday(*c.officeHoliday, 1, QStringLiteral("DLY"));
        EXPECT_EQ(DayToFinalize(QStringLiteral("ZET"), QStringLiteral("DLY"), db(), kWed), c.expected);
    }
}

TEST_F(ReceiptDayTest, ADayIsClosedUpToTheLastClosingAndClosedOnlyOnce)
{
    closeDay(kFri);
    // The 6th has no row of its own; it counts as closed because it lies before the closing of the
    // 11th. For VSP the 11th is still open, as closings are kept by product.
    EXPECT_TRUE(receipts::IsClosedDay(db(), QStringLiteral("ZET"), QStringLiteral("DLY"), kFri.addDays(-5)));
    EXPECT_TRUE(receipts::IsClosedDay(db(), QStringLiteral("ZET"), QStringLiteral("DLY"), kFri));
    EXPECT_FALSE(receipts::IsClosedDay(db(), QStringLiteral("ZET"), QStringLiteral("DLY"), kSat));
    EXPECT_FALSE(receipts::IsClosedDay(db(), QStringLiteral("ZET"), QStringLiteral("VSP"), kFri));
    // Friday already has its closing, so a second one returns false; Saturday is new and is
    // written with user 7.
    EXPECT_FALSE(receipts::CloseDay(db(), QStringLiteral("ZET"), QStringLiteral("DLY"), kFri, QStringLiteral("1")));
    EXPECT_TRUE(receipts::CloseDay(db(), QStringLiteral("ZET"), QStringLiteral("DLY"), kSat, QStringLiteral("7")));
    const auto row = db().query(QStringLiteral("SELECT created_by, created_date FROM circ_finalize WHERE entry_date = ?"),
                                {plat::dbDate(kSat)});
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0].toInt(0), 7);
    EXPECT_EQ(row[0].date(1), kSat);  // the closed day itself, not the day of writing
}

} // namespace
