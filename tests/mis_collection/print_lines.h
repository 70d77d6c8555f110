#pragma once
// The lines of the collection sheets' "os.prn", laid out from the layout's widths and
// marks, for the print tests to compare a print file with.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/text.h"

namespace colltest {

inline QString L(const QString& t, int w) { return t.left(w).leftJustified(w, QLatin1Char(' ')); }
inline QString R(const QString& t, int w) { return t.left(w).rightJustified(w, QLatin1Char(' ')); }
inline const QString kRule(80, QLatin1Char('-'));

/// The ten fields of a row: Sl No, Code, Name in the widths given, then Opening,
/// Arrear, Current (10), Dis. Cheque (8), Receipt Total (9), Net Bal (8), Sec. Bal. (10).
inline QString fields(const QStringList& c, int w1, int w2, int w3)
{
    return L(c[0], w1) + L(c[1], w2) + L(c[2], w3) + R(c[3], 10) + R(c[4], 10) + R(c[5], 10) + R(c[6], 8) +
           R(c[7], 9) + R(c[8], 8) + R(c[9], 10);
}

/// The page header of the daily of Kottayam with `title`.
inline QStringList header(const QString& title)
{
    return {QStringLiteral("\\E\\D") + L(QStringLiteral("VS - Daily"), 40) + QStringLiteral("\\e\\d"),
            QStringLiteral("\\E\\C") + L(QStringLiteral("Kottayam Unit"), 40) + QStringLiteral("\\e\\c"),
            QStringLiteral("\\E\\D\\C") + L(title, 80) + QStringLiteral("\\e\\d\\c"),
            kRule,
            QStringLiteral("\\D\\C") +
                fields({"Sl No", "Code", "Name", "Opening", "Arrear", "Current", "Dis.", "Receipt", "Net", "Sec."}, 8,
                       10, 23) +
                QStringLiteral("\\d\\c"),
            QStringLiteral("\\D\\C") +
                fields({"", "", "", "Balance", "", "Bill", "Cheque", "Total", "Bal", "Bal."}, 8, 10, 23) +
                QStringLiteral("\\d\\c"),
            kRule};
}

/// A page: its lines, the footer (a rule, or an empty line on the last page), two empty
/// lines, the signature, empty lines to 72.
inline QStringList page(const QStringList& lines, bool last)
{
    QStringList out = lines;
    out << (last ? QString() : kRule) << QString() << QString() << R(QStringLiteral("Zoruzoredod Ivorevu   "), 80);
    while (out.size() < 72) out << QString();
    return out;
}

inline QByteArray file(const QList<QStringList>& pages)
{
    QByteArray out;
    for (const QStringList& p : pages)
        for (const QString& l : p) out += plat::toCp1252(l) + "\r\n";
    return out;
}

} // namespace colltest
