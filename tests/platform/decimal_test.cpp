#include <gtest/gtest.h>

#include "platform/decimal.h"
#include "platform/text.h"

using plat::Decimal;

namespace {
Decimal D(const char* s) { return Decimal::fromText(QString::fromLatin1(s)); }
}

TEST(Decimal, ParsesAndPrintsExactly)
{
    struct Case { const char* in; const char* shortest; const char* two; };
    const Case cases[] = {
        {"0", "0", "0.00"},          {"12345678.91", "12345678.91", "12345678.91"},
        {"-1.5", "-1.5", "-1.50"},   {" 2.625 ", "2.625", "2.63"},
        {"+0.25", "0.25", "0.25"},   {"1500.000000", "1500", "1500.00"},
        {".5", "0.5", "0.50"},       {"-0.004", "-0.004", "0.00"},
    };
    for (const auto& c : cases) {
        auto d = Decimal::parse(QString::fromLatin1(c.in));
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->toString(), QString::fromLatin1(c.shortest)) << c.in;
        EXPECT_EQ(d->format(2), QString::fromLatin1(c.two)) << c.in;
    }
    for (const char* bad : {"", "abc", "1.2.3", "1,000", "-", "12a"})
        EXPECT_FALSE(Decimal::parse(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Decimal, RoundsHalvesAwayFromZeroWhereAsked)
{
    EXPECT_EQ(D("2.675").round(2), D("2.68"));
    EXPECT_EQ(D("-2.675").round(2), D("-2.68"));
    EXPECT_EQ(D("0.0005").round(3), D("0.001"));
    EXPECT_EQ(D("2.6749").round(2), D("2.67"));
    EXPECT_EQ(D("1.0005").format(3), QStringLiteral("1.001"));
    // Whole-number conversion of the older program: halves to even.
    EXPECT_EQ(D("2.5").toLongLong(), 2);
    EXPECT_EQ(D("3.5").toLongLong(), 4);
    EXPECT_EQ(D("-2.5").roundHalfEven(0), D("-2"));
    EXPECT_EQ(D("2.999").truncate(2), D("2.99"));
}

TEST(Decimal, SumsAndProductsAreExact)
{
    // 0.1 + 0.2 is exactly 0.3, unlike a double.
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    Decimal total;
    for (int i = 0; i < 1000; ++i) total += D("0.01");
    EXPECT_EQ(total, D("10"));
    // copies x rate less commission, the way a bill line is priced
    Decimal rate = D("2.625"), comm = D("27.5");
    Decimal net = (rate - rate * comm / Decimal(100)).round(3);
    EXPECT_EQ(net.toString(), QStringLiteral("1.903"));
    EXPECT_EQ((Decimal(31) * D("4.5")).format(2), QStringLiteral("139.50"));
    EXPECT_EQ(D("10") / D("3"), D("3.333333333"));
    EXPECT_EQ(D("5") / Decimal(0), Decimal());
    EXPECT_EQ(D("123456789012.345678") * D("1000"), D("123456789012345.678"));
}

TEST(Decimal, GroupsDigitsTheIndianWay)
{
    EXPECT_EQ(D("1234567.5").formatGrouped(2), QStringLiteral("12,34,567.50"));
    EXPECT_EQ(D("999").formatGrouped(2), QStringLiteral("999.00"));
    EXPECT_EQ(D("-100000").formatGrouped(0), QStringLiteral("-1,00,000"));
    EXPECT_EQ(plat::parseGrouped(QStringLiteral("12,34,567.50")), D("1234567.5"));
}
