/*
 * Builds and runs the statements that tie a user to units through unitaccess. The functions for
 * the user's own units share one FROM and WHERE fragment, which also demands unit_app_circ 0,
 * while the MayWorkIn group reads unitaccess without that filter. Functions that query directly
 * stop early on a bad user id; those that return SQL bind a value that matches nothing instead.
 */
#include "common/unit_access.h"

#include <optional>

namespace common {

namespace {

/// The user id as the table holds it; nullopt for a text that is not a whole number.
std::optional<qlonglong> userId(const QString& user)
{
    bool ok = false;
    // Empty text and numbers too large for qlonglong also leave ok false.
    const qlonglong id = user.trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(id) : std::nullopt;
}

/// The value bound for the user: a user id that is not a whole number matches no row.
QVariant userValue(const QString& user)
{
    const std::optional<qlonglong> id = userId(user);
    // Binding -1 keeps the number of values equal to the placeholders: " 12 " binds 12, "A7" binds
    // -1.
    return id ? QVariant(*id) : QVariant(-1);
}

// The inner join drops access rows whose unit has no unitmaster row. The text ends inside the
// WHERE, so callers can append an AND or an ORDER BY, and its one placeholder is the user id.
const QString kUserUnitsFrom = QStringLiteral("FROM unitaccess a JOIN unitmaster u ON u.unit_code = a.unit_code "
                                              "WHERE a.user_id = ? AND u.unit_app_circ = 0");

} // namespace

PickerQuery UserUnitsQuery(const QString& user)
{
    return {QStringLiteral("SELECT u.unit_code, u.unit_name ") + kUserUnitsFrom +
                QStringLiteral(" ORDER BY u.unit_priority, u.unit_code"),
            {userValue(user)}};
}

QList<UserUnit> UserUnits(const plat::Db& db, const QString& user)
{
    const PickerQuery q = UserUnitsQuery(user);
    QList<UserUnit> units;
    for (const plat::Row& r : db.query(q.sql, q.binds)) units.append({r.text(0), r.text(1)});
    return units;
}

bool IsUserUnit(const plat::Db& db, const QString& user, const QString& unit)
{
    const std::optional<qlonglong> id = userId(user);
    const QString code = unit.trimmed();
    if (!id || code.isEmpty()) return false;
    // The id is bound first because its placeholder stands in the shared fragment, ahead of the
    // unit code's.
    return !db.query(QStringLiteral("SELECT 1 ") + kUserUnitsFrom + QStringLiteral(" AND a.unit_code = ?"), {*id, code})
                .empty();
}

QString UserUnitCondition(const QString& unitColumn, const QString& user, QVariantList& binds)
{
    binds << userValue(user);
    return unitColumn + QStringLiteral(" IN (SELECT a.unit_code ") + kUserUnitsFrom + u')';
}

bool MayWorkIn(const plat::Db& db, const QString& user, const QString& unit)
{
    const std::optional<qlonglong> id = userId(user);
    const QString code = unit.trimmed();
    if (!id || code.isEmpty()) return false;
    return !db.query(QStringLiteral("SELECT 1 FROM unitaccess WHERE user_id = ? AND unit_code = ?"), {*id, code})
                .empty();
}

QStringList AccessUnits(const plat::Db& db, const QString& user)
{
    QStringList units;
    const std::optional<qlonglong> id = userId(user);
    if (!id) return units;
    // The LEFT JOIN keeps access rows without a unitmaster row; IS NULL yields 0 or 1, which sorts
    // those rows last.
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT a.unit_code FROM unitaccess a LEFT JOIN unitmaster u ON u.unit_code = a.unit_code "
                                 "WHERE a.user_id = ? ORDER BY u.unit_code IS NULL, u.unit_priority, a.unit_code"),
                  {*id}))
        units << r.text(0);
    return units;
}

QString UnitAccessCondition(const QString& unitColumn, const QString& user, QVariantList& binds)
{
    binds << userValue(user);
    // An alias of its own: the column named may be of any table of the statement.
    return QStringLiteral("EXISTS (SELECT 1 FROM unitaccess ua_own WHERE ua_own.user_id = ? AND ua_own.unit_code = ") +
           unitColumn + u')';
}

} // namespace common
