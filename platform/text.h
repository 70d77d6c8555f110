#pragma once
// Text helpers every screen needs: the program's own date texts (English month
// names, never the operating system's locale), amounts, the leading number of a
// typed text, the older program's way of turning a database value into text, the
// key by which codes match as the database server matches them, and the single-byte
// code page of print files.
#include "platform/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

namespace plat {

/// "yyyy-MM-dd", the text business dates are written and compared with; invalid: "".
QString dbDate(const QDate& d);
/// Reads "yyyy-MM-dd" (also "yyyy/MM/dd"); anything else: an invalid date.
QDate parseDbDate(const QString& text);
/// "dd-MMM-yyyy" with English month names ("05-Jan-2026"); invalid: "".
QString shortDate(const QDate& d);
/// Reads "dd-MMM-yyyy" (month case-blind, one-digit days allowed); also "yyyy-MM-dd".
QDate parseShortDate(const QString& text);
/// A date in any pattern of d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy, always in English.
QString formatDate(const QDate& d, const QString& pattern);
/// "HH:mm:ss" of a time.
QString timeText(const QTime& t);

/// "0.00" of an amount; grouped: "12,34,567.00".
QString amountText(const Decimal& d);
QString amountGrouped(const Decimal& d);
/// Reads an amount typed with or without digit grouping; invalid: nullopt.
std::optional<Decimal> parseGrouped(const QString& text);

/// The leading number of a typed text, as the older program's conversion read it:
/// leading blanks skipped, an optional sign, digits and one decimal point; it stops at
/// the first other character. "12abc" gives 12, "abc" gives 0, " -3.5x" gives -3.5.
Decimal leadingNumber(const QString& text);

/// A database value as the older program showed it: null "", a date "dd-MMM-yyyy",
/// a number in its shortest form ("1500", not "1500.00"), texts as they are.
QString legacyText(const QVariant& v);

/// The key by which a code (agent code, serial number, unit, member or period text)
/// matches as the server's collation compares it: letter case and trailing blanks do
/// not count, leading blanks do. Where rows read by two queries are merged in memory in
/// place of a join or a match in SQL, both sides are looked up by this key, so the merge
/// finds the rows the server would have paired.
QString matchKey(const QString& code);

/// Windows-1252 bytes of a text (characters outside it become '?') and back.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

/// Removes path separators, "..", and control characters from a text that becomes
/// part of a file name.
QString cleanFileNamePart(const QString& text);

} // namespace plat
