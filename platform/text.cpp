/*
 * Converts dates, amounts, codes and database values to and from text by fixed rules, without
 * consulting the operating system's locale. The functions keep no changing state and need no order
 * of calls; they share only the constant month and code page tables. The common four-digit years
 * are written digit by digit, while other years fall back to the slower pattern formatter. The
 * looser readers build on the stricter ones: the month-name reader hands numeric dates to the
 * database reader, and database values pass through the same date and time writers as everything
 * else.
 */
#include "platform/text.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>

#include "platform/date_text.h"

namespace plat {
namespace {
// Position is the month number less one; the writer and the reader of short dates both rely on
// this order.
const std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Bytes 0x80..0x9F of Windows-1252; 0 where the code page leaves the byte undefined.
const std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QString dbDate(const QDate& d)
{
    if (!d.isValid()) return QString();
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Four digit places cannot hold a year outside 1 to 9999, so such a date takes the formatter.
    if (y < 1 || y > 9999) return QLocale::c().toString(d, QStringLiteral("yyyy-MM-dd"));
    // Formatted by hand: runs write a date on every one of thousands of rows.
    const char16_t text[10] = {char16_t(u'0' + y / 1000),     char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),  char16_t(u'0' + y % 10),
                               u'-',                          char16_t(u'0' + m / 10),
                               char16_t(u'0' + m % 10),       u'-',
                               char16_t(u'0' + day / 10),     char16_t(u'0' + day % 10)};
    // The array has no terminating zero, so the length must be passed.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QDate parseDbDate(const QString& text)
{
    QString t = text.trimmed();
    // Drops a time part: "2026-01-05 13:45:00" is read as "2026-01-05".
    if (t.size() >= 10) t = t.left(10);
    t.replace(u'/', u'-');
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
}

QString shortDate(const QDate& d)
{
    // Written digit by digit: every bill and report line carries a date, and the locale's
    // pattern reader took longer than the rest of writing such a line.
    if (!d.isValid()) return QString();
    int year = 0, m = 0, day = 0;
    d.getDate(&year, &m, &day);
    if (year < 1 || year > 9999) return formatDate(d, QStringLiteral("dd-MMM-yyyy"));
    char16_t text[11];
    const char* month = kMonths[size_t(m - 1)];
    text[0] = char16_t(u'0' + day / 10);
    text[1] = char16_t(u'0' + day % 10);
    text[2] = u'-';
    for (int i = 0; i < 3; ++i) text[3 + i] = char16_t(month[i]);
    text[6] = u'-';
    text[7] = char16_t(u'0' + year / 1000);
    text[8] = char16_t(u'0' + year / 100 % 10);
    text[9] = char16_t(u'0' + year / 10 % 10);
    text[10] = char16_t(u'0' + year % 10);
    return QString(reinterpret_cast<const QChar*>(text), 11);
}

QDate parseShortDate(const QString& text)
{
    QString t = text.trimmed();
    QStringList parts = t.split(u'-');
    // A middle part that starts with a digit is left to parseDbDate, so "2026-01-05" passes on
    // while "5-jan-2026" is read here.
    if (parts.size() == 3 && parts[1].size() >= 3 && !parts[1][0].isDigit()) {
        bool okD = false, okY = false;
        int day = parts[0].toInt(&okD);
        int year = parts[2].toInt(&okY);
        int month = 0;
        for (int i = 0; i < 12; ++i)
            if (parts[1].left(3).compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0) month = i + 1;
        // The year needs four characters, so "05-Jan-26" gives an invalid date rather than a
        // guessed century; a day the month lacks, as in 31-Feb-2026, is invalid too.
        if (okD && okY && month > 0 && parts[2].size() == 4) return QDate(year, month, day);
        return {};
    }
    return parseDbDate(t);
}

QString formatDate(const QDate& d, const QString& pattern)
{
    if (!d.isValid()) return {};
    return QLocale::c().toString(d, pattern);
}

QString timeText(const QTime& t) { return QLocale::c().toString(t, QStringLiteral("HH:mm:ss")); }

QString amountText(const Decimal& d) { return d.format(2); }
QString amountGrouped(const Decimal& d) { return d.formatGrouped(2); }

std::optional<Decimal> parseGrouped(const QString& text)
{
    QString t = text.trimmed();
    // Commas go wherever they stand, without a check of the grouping: "12,34,567.00" and
    // "1,234,567.00" both become "1234567.00".
    t.remove(u',');
    return Decimal::parse(t);
}

Decimal leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    QString num;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) num += text[i++];
    bool dot = false;
    for (; i < text.size(); ++i) {
        QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
        } else if (c == u'.' && !dot) {
            dot = true;
            num += c;
        } else {
            // A second point or a comma ends the number as a letter does: "1.2.3" gives 1.2 and
            // "1,500" gives 1.
            break;
        }
    }
    return Decimal::fromText(num);
}

QString legacyText(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return shortDate(v.toDate());
    case QMetaType::QDateTime:
        // The time of day is dropped here.
        return shortDate(v.toDateTime().date());
    case QMetaType::QTime:
        return timeText(v.toTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(v.toDouble()).toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

QByteArray toCp1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        char16_t u = c.unicode();
        // These ranges have the same values in Unicode and in the code page. The rest is searched
        // in kHigh, where the position plus 0x80 is the byte: the euro sign, at position 0,
        // becomes 0x80. A character stored as a surrogate pair gives two question marks.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (kHigh[i] != 0 && kHigh[i] == u) b = char(0x80 + i);
        out.append(b);
    }
    return out;
}

QString fromCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // Plain char may be signed; without the cast, byte 0xE9 could turn negative and miss both
        // the range test and its character.
        unsigned char b = (unsigned char)ch;
        if (b >= 0x80 && b < 0xA0)
            out.append(QChar(kHigh[b - 0x80] ? kHigh[b - 0x80] : char16_t(b)));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

QString matchKey(const QString& code)
{
    // Only spaces are cut, so a trailing tab still counts: "ab1 " gives "AB1".
    qsizetype end = code.size();
    while (end > 0 && code.at(end - 1) == u' ') --end;
    return code.left(end).toUpper();
}

QString cleanFileNamePart(const QString& text)
{
    // Separators go first, because removing them can bring dots together: "a/./.b" becomes "a..b",
    // then "a.b". The dots are replaced until no pair is left, since one pass turns "...." into
    // "..". The result can be empty.
    QString out;
    for (QChar c : text) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) continue;
        out += c;
    }
    while (out.contains(QStringLiteral(".."))) out.replace(QStringLiteral(".."), QStringLiteral("."));
    return out.trimmed();
}

bool isDateText(const QString& text)
{
    // The \1 demands the same separator twice, so "5-1/2026" fails. Only the shape is tested:
    // "99-99-2026" matches.
    static const QRegularExpression date(
        QStringLiteral("^\\s*[0-9]{1,2}([-/])([0-9]{1,2}|[A-Za-z]{3})\\1([0-9]{2}|[0-9]{4})\\s*$"));
    return date.match(text).hasMatch();
}

} // namespace plat
