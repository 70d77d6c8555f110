#pragma once
// Which units a user may work in (the table unitaccess): every statement that reads it
// for a user is written here.
//
// Two sets, each as the screens read it:
//   - the user's units: the units of the user's unitaccess rows that take part in the
//     circulation (unit_app_circ 0), by unit_priority, equal priorities by code. The
//     unit boxes' F1 (unit_box.h), the unit lists of the summaries, the analyses and
//     the monitors, Change Unit, and the login's check of the workstation's unit:
//       UserUnitsQuery   the statement (code, name), for a picker or a sub-select
//       UserUnits        its rows
//       IsUserUnit       one unit among them
//       UserUnitCondition  a statement's rows kept to them
//   - the units the user may work in: every unitaccess row of the user, whichever the
//     unit's application. The check every report that takes a unit other than the
//     login's makes before it reads the unit's rows:
//       MayWorkIn        one unit
//       AccessUnits      their codes, by priority
//       UnitAccessCondition  a statement's rows kept to them
//
//   if (!common::MayWorkIn(db, p.scope.userId, unit))
//       throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);
//   sql += QStringLiteral(" AND ") + common::UnitAccessCondition(QStringLiteral("o.unit_code"), p.scope.userId, binds);
//
// A user id is read as a whole number, blanks around it ignored; a user id that is not
// one has no unit. Unit codes are compared by the server (case and trailing blanks
// aside).
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "common/picker_query.h"
#include "platform/db.h"

namespace common {

inline const QString kUnitNotAllowed = QStringLiteral("You are not allowed to work in this unit.   ");

/// One of the user's units.
struct UserUnit {
    QString code;
    QString name;
    bool operator==(const UserUnit&) const = default;
};

/// The user's units: unit_code, unit_name of the units of the user's unitaccess rows
/// whose unit_app_circ is 0, in unit_priority order (equal priorities by code).
PickerQuery UserUnitsQuery(const QString& user);
/// The rows of UserUnitsQuery(user), in its order.
QList<UserUnit> UserUnits(const plat::Db& db, const QString& user);
/// True when `unit` (blanks around it ignored) is one of UserUnits(db, user); an empty
/// unit is none.
bool IsUserUnit(const plat::Db& db, const QString& user, const QString& unit);
/// The condition, for a statement's WHERE, that the unit in `unitColumn` (a column of
/// the statement, as "j.unit_code") is one of the user's units; the value it binds is
/// appended to `binds` (the condition's place in the statement is where that value
/// stands among the others).
QString UserUnitCondition(const QString& unitColumn, const QString& user, QVariantList& binds);

/// True when `user` has a unitaccess row of `unit` (blanks around it ignored). An empty
/// unit or a user id that is not a whole number may work nowhere.
bool MayWorkIn(const plat::Db& db, const QString& user, const QString& unit);
/// The unit codes of the user's unitaccess rows, as they stand there, by the units'
/// priority (equal priorities by code; a row without its unit master last).
QStringList AccessUnits(const plat::Db& db, const QString& user);
/// The condition, for a statement's WHERE, that `unitColumn` names a unit the user may
/// work in (MayWorkIn); the value it binds is appended to `binds`.
QString UnitAccessCondition(const QString& unitColumn, const QString& user, QVariantList& binds);

} // namespace common
