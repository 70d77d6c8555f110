#include <gtest/gtest.h>

#include "platform/decimal.h"
#include "platform/text.h"

#include <limits>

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
        {"-0", "0", "0.00"},         {"0.000000001", "0.000000001", "0.00"},
        {"-1000000", "-1000000", "-1000000.00"}, {"10.0100", "10.01", "10.01"},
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
    EXPECT_THROW(D("5") / Decimal(0), plat::DecimalDivisionByZero);
    EXPECT_EQ(D("123456789012.345678") * D("1000"), D("123456789012345.678"));
}

TEST(Decimal, GroupsDigitsTheIndianWay)
{
    EXPECT_EQ(D("1234567.5").formatGrouped(2), QStringLiteral("12,34,567.50"));
    EXPECT_EQ(D("999").formatGrouped(2), QStringLiteral("999.00"));
    EXPECT_EQ(D("-100000").formatGrouped(0), QStringLiteral("-1,00,000"));
    EXPECT_EQ(plat::parseGrouped(QStringLiteral("12,34,567.50")), D("1234567.5"));
}

TEST(Decimal, StrictReadTakesOnlyAWholeNumber)
{
    // Blanks around the number are trimmed; anything else that is not sign, digits and
    // one point makes the text no number (not 0).
    struct Case { const char* in; const char* value; }; // value nullptr: refused
    const Case cases[] = {
        {" 12.50 ", "12.5"}, {"\t-7\n", "-7"}, {"12.", "12"}, {".5", "0.5"}, {"+0", "0"},
        {"0.0000000015", "0.000000002"},   // places past nine: halves away from zero
        {"-0.0000000015", "-0.000000002"}, {"0.0000000004", "0"},
        {"999999999999999999999999999.999999999", "999999999999999999999999999.999999999"},
        // Either side of the largest value written with 64-bit arithmetic.
        {"18446744073.709551615", "18446744073.709551615"}, {"-18446744073.709551616", "-18446744073.709551616"},
        {"18446744073.70955161", "18446744073.70955161"}, {"18446744074", "18446744074"},
        {"1,000", nullptr}, {"1 000", nullptr}, {"1e3", nullptr}, {"Rs 5", nullptr}, {"12a", nullptr},
        {"", nullptr},      {"   ", nullptr},  {".", nullptr},   {"+-1", nullptr},  {"--1", nullptr},
        {"1.2.3", nullptr}, {"0x10", nullptr}, {"١٢", nullptr},
    };
    for (const auto& c : cases) {
        const auto d = Decimal::parseStrict(QString::fromUtf8(c.in));
        if (!c.value) {
            EXPECT_FALSE(d.has_value()) << c.in;
            continue;
        }
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(d->toString(), QString::fromLatin1(c.value)) << c.in;
    }
    // The lenient read of database text gives 0 for what is no number.
    EXPECT_EQ(Decimal::fromText(u"1,000"), Decimal());
}

TEST(Decimal, OverflowAndDivisionByZeroThrowInsteadOfGivingWrongAmounts)
{
    const Decimal big = D("999999999999999999999999999"); // the largest whole value held
    // Parsing: one digit more is too large, whether strict or lenient.
    EXPECT_THROW(Decimal::parseStrict(u"1000000000000000000000000000"), plat::DecimalOverflow);
    EXPECT_THROW(Decimal::fromText(u"-1000000000000000000000000000.5"), plat::DecimalOverflow);
    EXPECT_THROW(Decimal::fromDouble(1e30), plat::DecimalOverflow);
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity()), plat::DecimalOverflow);
    // Sums and products past the limit.
    EXPECT_THROW(big + Decimal(1), plat::DecimalOverflow);
    EXPECT_THROW(-big - Decimal(1), plat::DecimalOverflow);
    EXPECT_THROW(big * D("1.000000001"), plat::DecimalOverflow);
    EXPECT_THROW(D("100000000000000") * D("-10000000000000"), plat::DecimalOverflow);
    EXPECT_THROW(big / D("0.1"), plat::DecimalOverflow);
    EXPECT_THROW(D("1") / D("0.000000001") * big, plat::DecimalOverflow);
    EXPECT_THROW(big.toLongLong(), plat::DecimalOverflow);
    // Large operands whose results fit are exact (the product of the raw values would
    // not fit in 128 bits).
    EXPECT_EQ(D("10000000000000") * D("10000000000000"), D("100000000000000000000000000"));
    EXPECT_EQ(D("123456789012345.123456789") * D("-1000.5"), D("-123518517406851296.018517395"));
    EXPECT_EQ(D("-123518517406851296.018517395") / D("-1000.5"), D("123456789012345.123456789"));
    EXPECT_EQ(D("100000000000000000000000000") / D("10000000000000"), D("10000000000000"));
    EXPECT_EQ(big / big, Decimal(1));
    // Division by zero is an error, not 0.
    EXPECT_THROW(D("5") / Decimal(), plat::DecimalDivisionByZero);
    EXPECT_THROW(Decimal() / D("0.0000000001"), plat::DecimalDivisionByZero); // rounds to 0 at nine places
}

TEST(Decimal, QuotientsAndProductsRoundHalvesAwayFromZeroAtNinePlaces)
{
    struct Case { const char* a; char op; const char* b; const char* result; };
    const Case cases[] = {
        {"2", '/', "3", "0.666666667"},   {"-2", '/', "3", "-0.666666667"}, {"1", '/', "8", "0.125"},
        {"1", '/', "-3", "-0.333333333"}, {"0.000000001", '/', "2", "0.000000001"},
        {"-0.000000001", '/', "2", "-0.000000001"}, {"0.000000001", '/', "3", "0"},
        {"0.000000001", '*', "0.5", "0.000000001"}, {"-0.000000001", '*', "0.5", "-0.000000001"},
        {"0.000000001", '*', "0.4", "0"}, {"2.625", '*', "-31", "-81.375"},
    };
    for (const auto& c : cases) {
        const Decimal a = D(c.a), b = D(c.b);
        EXPECT_EQ((c.op == '/' ? a / b : a * b).toString(), QString::fromLatin1(c.result)) << c.a << c.op << c.b;
    }
}

TEST(Decimal, BoundValuesAreRoundedToTheColumnsPlaces)
{
    struct Case { const char* in; int places; const char* bound; };
    const Case cases[] = {
        {"2.6750005", 6, "2.675001"}, {"-2.6750005", 6, "-2.675001"}, {"2.675000499", 6, "2.675"},
        {"0.0000005", 6, "0.000001"}, {"0.0000004", 6, "0"},          {"12.345", 2, "12.35"},
        {"-12.345", 2, "-12.35"},     {"1500", 6, "1500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.in).toDbValue(c.places).toString(), QString::fromLatin1(c.bound)) << c.in << " @" << c.places;
    // The implicit binding goes to the six places every DECIMAL column of the database holds.
    EXPECT_EQ(QVariant(D("2.6750005")).toString(), QStringLiteral("2.675001"));
}

TEST(Decimal, DoublesTakeFifteenSignificantDigits)
{
    EXPECT_EQ(Decimal::fromDouble(0.1), D("0.1"));
    EXPECT_EQ(Decimal::fromDouble(2.675), D("2.675"));
    EXPECT_EQ(Decimal::fromDouble(0.00001), D("0.00001"));
    EXPECT_EQ(Decimal::fromDouble(-0.0000000012), D("-0.000000001"));
    EXPECT_EQ(Decimal::fromDouble(1e20), D("100000000000000000000"));
}
