/*
 * Checks month arithmetic on plain dates, then the holiday lookups against rows written to
 * holiday_master. The database tests share a fixture that makes HQO the current unit; each test
 * adds its own rows and sets the current product before asking. The lookups fall back on that
 * shared context for a unit or product the call does not name, so an expected answer depends on
 * the rows, the context and the arguments together.
 */
#include <gtest/gtest.h>

#include "common/calendar.h"
#include "common/context.h"
#include "tests/support/test_env.h"

using namespace mdlSotrava;

TEST(CalendarTest, DaysAndLastDateOfTheMonth)
{
    // Leap years are covered both ways: 2000 divides by 400 and has 29 days in February, 2023 has
    // 28. The count comes back as text, hence the string literals.
    const std::pair<QDate, const char*> days[] = {
        {QDate(2024, 2, 10), "29"}, {QDate(2023, 2, 1), "28"}, {QDate(2000, 2, 28), "29"},
        {QDate(2024, 4, 30), "30"}, {QDate(2023, 12, 1), "31"}, {QDate(2024, 1, 31), "31"},
        {QDate(2024, 9, 3), "30"},  {QDate(2024, 8, 3), "31"},
    };
    for (const auto& [d, n] : days) EXPECT_EQ(DaysInMonth(d), QString::fromLatin1(n)) << d.toString().toStdString();

    EXPECT_EQ(LastDateOfMonth(QDate(2024, 2, 15)), QDate(2024, 2, 29));
    EXPECT_EQ(LastDateOfMonth(QDate(2024, 4, 1)), QDate(2024, 4, 30));
    EXPECT_EQ(LastDateOfMonth(QDate(2023, 12, 31)), QDate(2023, 12, 31));
    EXPECT_EQ(LastDateOfMonth(QDate(2023, 2, 3)), QDate(2023, 2, 28));
    // A century year without 29 February ends on the 28th rather than on no date.
    EXPECT_EQ(LastDateOfMonth(QDate(2100, 2, 3)), QDate(2100, 2, 28));
}

namespace {
class HolidayTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ctx().CurrentUnitCode = QStringLiteral("HQO");
    }
    // With affRec 1 the row closes receipts; with 0 it leaves them open and, for DLY, stops the
    // issue instead.
    void holiday(const char* unit, const char* product, const QDate& d, int affRec)
    {
        db().exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(unit), QString::fromLatin1(product), d, affRec});
    }
};
const QDate kMonday(2024, 3, 4);
const QDate kTuesday(2024, 3, 5);
const QDate kWednesday(2024, 3, 6);
const QDate kSunday(2024, 3, 10);
} // namespace

TEST_F(HolidayTest, PublishingAndReceiptHolidaysByProduct)
{
    holiday("HQO", "DLY", kMonday, 1);    // office holiday of the daily
    holiday("HQO", "DLY", kTuesday, 0);   // no issue of the daily
    holiday("HQO", "VSP", kTuesday, 0);
    holiday("HQO", "VDLY", kWednesday, 1);
    holiday("HQO", "WKLY", kMonday, 1);
    holiday("HQO", "WKLY", kTuesday, 0);
    holiday("TVM", "DLY", kWednesday, 0); // another unit
    holiday("HQO", "VSP", kWednesday.addDays(7), 1);

    struct Case {
        const char* product;
        QDate date;
        bool publishing;
        bool receipt;
    };
    // The same flag reads differently by product. For DLY a 1 stops receipts only, while for VSP
    // and VDLY it stops the issue too. VSP is also closed on Sunday with no row at all, and WKLY
    // has no publishing holiday even on Tuesday, where its row carries 0.
    const Case cases[] = {
        {"DLY", kMonday, false, true},      {"DLY", kTuesday, true, false},
        {"DLY", kWednesday, false, false},  {"DLY", kSunday, false, false},
        {"VSP", kSunday, true, true},       {"VSP", kTuesday, true, false},
        {"VSP", kMonday, false, false},     {"VSP", kWednesday.addDays(7), true, true},
        {"VDLY", kSunday, false, false},    {"VDLY", kWednesday, true, true},
        {"WKLY", kMonday, false, true},     {"WKLY", kTuesday, false, false},
        {"CLNDR", kSunday, false, false},
    };
    for (const Case& c : cases) {
        // Must be set before both calls, since neither names a product.
        ctx().CurrentProductCode = QString::fromLatin1(c.product);
        EXPECT_EQ(IsPublishingHoliday(db(), c.date), c.publishing) << c.product << " " << c.date.toString().toStdString();
        EXPECT_EQ(IsReceiptHoliday(c.date, QString()), c.receipt) << c.product << " " << c.date.toString().toStdString();
    }
}

TEST_F(HolidayTest, AnExplicitUnitIsUsedInsteadOfTheCurrentOne)
{
    // Both rows belong to TVM, so the calls without a unit look under HQO and find nothing.
    holiday("TVM", "DLY", kWednesday, 0);
    holiday("TVM", "DLY", kMonday, 1);
    ctx().CurrentProductCode = QStringLiteral("DLY");
    EXPECT_FALSE(IsPublishingHoliday(db(), kWednesday));
    EXPECT_TRUE(IsPublishingHoliday(db(), kWednesday, QStringLiteral("TVM")));
    EXPECT_FALSE(IsReceiptHoliday(kMonday));
    EXPECT_TRUE(IsReceiptHoliday(kMonday, QStringLiteral("TVM")));
}

TEST_F(HolidayTest, TheHolidayIsReadOnTheConnectionItIsGivenForTheProductItIsGiven)
{
    // A holiday written but not yet committed on another connection is seen there alone.
    plat::ConnectionParams p = testenv::serverParams();
    p.database = testenv::databaseName();
    const plat::Db other = plat::Db::open(QStringLiteral("calendar-second"), p);
    ctx().CurrentProductCode = QStringLiteral("WKLY");  // the product named wins over the current one
    {
        // Left uncommitted, so the insert is rolled back when this block ends.
        plat::Transaction t(other);
        other.exec(QStringLiteral("INSERT INTO holiday_master (unit_code, product_code, holiday_date, holiday_aff_rec) "
                                  "VALUES ('TVM', 'DLY', ?, 0)"),
                   {kWednesday});
        EXPECT_TRUE(IsPublishingHoliday(other, kWednesday, QStringLiteral("TVM"), QStringLiteral("DLY")));
        EXPECT_FALSE(IsPublishingHoliday(db(), kWednesday, QStringLiteral("TVM"), QStringLiteral("DLY")));
        // With no product named, the current WKLY applies and the DLY row does not count.
        EXPECT_FALSE(IsPublishingHoliday(other, kWednesday, QStringLiteral("TVM")));
    }
    // The same call that was true inside the block is now false, because the row went with the
    // rollback.
    EXPECT_FALSE(IsPublishingHoliday(other, kWednesday, QStringLiteral("TVM"), QStringLiteral("DLY")));
}
