#pragma once
// The audit columns of master rows and entries: who wrote the row (the user id as a
// number), the day ("yyyy/mm/dd") and the time ("HH:mm:ss"). Inserts carry
// created_by/created_date/created_time, edits modified_by/modified_date/modified_time.
// Generated tables, bill adjustments, agent locks and an agent's detail rows carry none.
#include "platform/db.h"

namespace common {

/// Appends created_by (the logged-in user), created_date and created_time.
void addCreated(plat::ColumnValues& v);
/// The same for a row written on behalf of a given user id (the start-up rows, written
/// before anyone logs in, carry the first administrator's id, 1).
void addCreated(plat::ColumnValues& v, int userId);
/// Appends modified_by, modified_date and modified_time.
void addModified(plat::ColumnValues& v);

} // namespace common
