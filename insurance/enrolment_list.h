#pragma once
// The enrolments of a day in a unit, as the enrolment list shows them, and the way
// every insurance screen opens one enrolment on the entry screen.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db.h"
#include "platform/decimal.h"

namespace insurance {

/// One listed enrolment.
struct ListedEnrolment {
    QString code;
    QString subName;
    QString agentName;
    QString agentLocation;
    QString agentPhone;
    plat::Decimal total;  ///< 0 for a null amount
};

/// The enrolments of `unit` dated `day` whose agent has its master row in the unit, by
/// date and code.
std::vector<ListedEnrolment> ListEnrolments(const plat::Db& db, const QString& unit, const QDate& day);

/// Brings the enrolment screen forward (opening it when it is not open) and shows the
/// enrolment of the current unit with that code in its view state; an entry in progress
/// on it is kept (the screen says so).
void OpenEnrolment(const QString& code);

} // namespace insurance
