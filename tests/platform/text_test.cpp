/*
 * Checks the conversions between text and dates, numbers, database values, Windows-1252 bytes and
 * file name parts. Nearly all of it compares a function's result with a fixed text. The one piece
 * of shared state is Qt's default locale, which the date test changes and must put back.
 */
#include <gtest/gtest.h>

#include "platform/text.h"

using namespace plat;

TEST(Text, DatesUseEnglishNamesWhateverTheLocale)
{
    // Under a German default, names taken from the locale would come out as "Donnerstag" or
    // "März", so the English results below show that the default is not used.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate d(2026, 3, 5);
    EXPECT_EQ(shortDate(d), QStringLiteral("05-Mar-2026"));
    EXPECT_EQ(dbDate(d), QStringLiteral("2026-03-05"));
    // The expected text comes from Qt's C locale instead of being written out. The dates include
    // years of three and five digits, a leap day and both ends of a year.
    for (const QDate& other : {QDate(1999, 12, 31), QDate(999, 1, 9), QDate(9999, 11, 30), QDate(2024, 2, 29),
                               QDate(1000, 1, 1), QDate(2026, 6, 10), QDate(2026, 5, 1), QDate(10000, 1, 1)}) {
        EXPECT_EQ(dbDate(other), QLocale::c().toString(other, QStringLiteral("yyyy-MM-dd"))) << other.toString().toStdString();
        EXPECT_EQ(shortDate(other), QLocale::c().toString(other, QStringLiteral("dd-MMM-yyyy")))
            << other.toString().toStdString();
    }
    EXPECT_EQ(dbDate(QDate()), QString());
    EXPECT_EQ(formatDate(d, QStringLiteral("MMMM yyyy")), QStringLiteral("March 2026"));
    EXPECT_EQ(formatDate(d, QStringLiteral("dddd")), QStringLiteral("Thursday"));
    // The default locale belongs to the whole process, so later tests would otherwise run under
    // the German one.
    QLocale::setDefault(QLocale::c());

    EXPECT_EQ(parseShortDate(QStringLiteral("05-Mar-2026")), d);
    EXPECT_EQ(parseShortDate(QStringLiteral("5-mar-2026")), d);
    EXPECT_EQ(parseShortDate(QStringLiteral("2026-03-05")), d);
    EXPECT_EQ(parseDbDate(QStringLiteral("2026/03/05")), d);
    // The text has the right shape but names no real day; it must give an invalid date, not roll
    // over into March.
    EXPECT_FALSE(parseShortDate(QStringLiteral("31-Feb-2026")).isValid());
    EXPECT_FALSE(parseShortDate(QStringLiteral("05-Mxx-2026")).isValid());
    EXPECT_EQ(shortDate(QDate()), QString());
}

TEST(Text, LeadingNumberReadsLikeTheOlderProgram)
{
    // Reading stops at the first character that cannot continue the number: "1,234" gives 1 at the
    // comma, and "7.25.3" gives 7.25 at the second point. With no number at the start the result
    // is 0.
    struct Case { const char* in; const char* out; };
    const Case cases[] = {{"12abc", "12"}, {"abc", "0"}, {" -3.5x", "-3.5"}, {"", "0"},
                          {"1,234", "1"},  {"7.25.3", "7.25"}, {"  +42", "42"}};
    for (const auto& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.in)).toString(), QString::fromLatin1(c.out)) << c.in;
}

TEST(Text, LegacyTextOfDatabaseValues)
{
    EXPECT_EQ(legacyText(QVariant()), QString());
    EXPECT_EQ(legacyText(QVariant(QDate(2026, 1, 9))), QStringLiteral("09-Jan-2026"));
    EXPECT_EQ(legacyText(QVariant(1500.0)), QStringLiteral("1500"));
    EXPECT_EQ(legacyText(QVariant(QStringLiteral("AB "))), QStringLiteral("AB "));
}

TEST(Text, Cp1252RoundTripsItsOwnCharacters)
{
    const QString s = QStringLiteral("Rs.\u20AC 5 \u2018q\u2019 caf\u00E9");
    QByteArray b = toCp1252(s);
    EXPECT_EQ(b.size(), s.size());
    // Index 3 is the euro sign, after "R", "s" and the point. It takes the single byte 0x80, which
    // is why the byte count equals the character count.
    EXPECT_EQ(uchar(b[3]), 0x80);
    EXPECT_EQ(fromCp1252(b), s);
    // A Malayalam letter has no place in this code page and becomes a question mark, so such text
    // does not survive the round trip.
    EXPECT_EQ(toCp1252(QStringLiteral("\u0D05")), QByteArray("?"));
}

TEST(Text, FileNamePartsAreCleaned)
{
    // Both slashes go and the two leading dots shrink to one, so the result can no longer climb
    // out of a folder.
    EXPECT_EQ(cleanFileNamePart(QStringLiteral("../etc/passwd")), QStringLiteral(".etcpasswd"));
    EXPECT_EQ(cleanFileNamePart(QStringLiteral("Agent\nList")), QStringLiteral("AgentList"));
}
