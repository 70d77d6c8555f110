#pragma once
// Which units a user may work in (the table unitaccess): the one check every report that
// takes a unit other than the login's makes before it reads the unit's rows.
//
//   if (!common::MayWorkIn(db, p.scope.userId, unit))
//       throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);
#include <QString>

#include "platform/db.h"

namespace common {

inline const QString kUnitNotAllowed = QStringLiteral("You are not allowed to work in this unit.   ");

/// True when `user` (a user id, blanks around it ignored) has a unitaccess row of `unit`
/// (blanks around it ignored). An empty unit or a user id that is not a whole number
/// may work nowhere.
bool MayWorkIn(const plat::Db& db, const QString& user, const QString& unit);

} // namespace common
