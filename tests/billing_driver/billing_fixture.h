#pragma once
// What the bill-generation tests share: rows inserted straight into the tables (the
// agent, amendment, receipt and journal screens are not what these tests are about),
// and the units, products and scopes they use.
#include <QVariant>
#include <initializer_list>
#include <ostream>
#include <utility>

#include "billing/agent_values.h"
#include "tests/support/test_env.h"

/// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace billtest {

inline const QString U1 = QStringLiteral("U1");
inline const QString U2 = QStringLiteral("U2");

/// Inserts one row on a connection: column names and values.
inline void put(const plat::Db& db, const QString& table,
                std::initializer_list<std::pair<const char*, QVariant>> values)
{
    plat::ColumnValues v;
    for (const auto& [column, value] : values) v.add(QString::fromLatin1(column), value);
    db.insert(table, v);
}
inline void put(const QString& table, std::initializer_list<std::pair<const char*, QVariant>> values)
{
    put(plat::Db::shared(), table, values);
}

/// A date of the tests' calendar: day `d` of January 2026 (negative and larger days run
/// into the months around it).
inline QDate jan(int d) { return QDate(2026, 1, 1).addDays(d - 1); }
inline QString janText(int d) { return jan(d).toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace billtest
