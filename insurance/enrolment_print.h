#pragma once
// Printing an enrolment for the subscriber: "Ins.prn", 28 lines of the enrolment's own
// values at fixed places (the stationery carries the form), five "\R" marks at its head,
// the persons counted per cover, handed to the spooler; then the stored enrolment is
// marked printed (ins_printed = 1, the row of that unit and code), in a transaction of
// its own.
//
// Only a stored enrolment as it was loaded or saved prints (the screen's view state),
// so a value never saved never goes out on paper as if it were stored. What failed is
// returned to the screen, which shows it: the file or the spooler ("File Cannot be
// Printed.   "), or the mark, which a file already handed to the spooler keeps apart.
#include <QString>
#include <QStringList>

#include "insurance/enrolment.h"
#include "platform/db.h"

namespace insurance {

inline const QString kPrintFileName = QStringLiteral("Ins.prn");
inline const QString kPrintStoredOnly =
    QStringLiteral("Only a saved enrolment can be printed: save it, or open it from the list.   ");
inline const QString kNotMarked =
    QStringLiteral("The enrolment was printed, but it is no longer stored: it could not be marked printed.   ");

/// The 28 lines of the print (without line ends) of an enrolment as its screen shows it,
/// under the login unit's name. The persons counted are those before the first person
/// without a name.
QStringList EnrolmentLines(const Enrolment& e, const QString& unitName);

/// How a print ended: "" when the file went to the spooler and the enrolment was marked,
/// else the message to show.
struct EnrolmentPrintResult {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

/// Writes "Ins.prn", hands it to the spooler and marks enrolment `e.code` of `unitCode`
/// printed on `db`.
EnrolmentPrintResult PrintEnrolment(const plat::Db& db, const Enrolment& e, const QString& unitCode,
                                    const QString& unitName);

} // namespace insurance
