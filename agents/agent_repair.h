#pragma once
// The repair of a half-saved agent. An older program saved a new agent in steps (the
// master row, the detail rows, then the advance of the unit's serial series); a save
// that stopped part way left rows under the serial number the series still offers, and
// every later add of the unit is refused until they are dealt with. The repair looks at
// what stands under the next serial number of the unit and finishes or undoes it:
//
//   master row  detail rows   repair
//   yes         yes           the series moves past the serial (the agent stands as saved)
//   yes         no            the master row is deleted
//   no          yes           the detail rows are deleted
//   no          no            nothing to do
//
// It runs in one transaction that locks the series row and reads the rows again: when
// what it finds is no longer what the user was shown (another workstation saved or
// repaired meanwhile), it refuses and changes nothing. Every statement carries the unit.
#include <QString>
#include <utility>
#include <vector>

#include "common/batch_run.h"
#include "platform/db.h"

namespace agents {

enum class Repair { Nothing, AdvanceSeries, DeleteMaster, DeleteDetails };

/// What stands under the next serial number of a unit.
struct HalfSavedAgent {
    QString serial;                                     ///< "" when the unit has no series
    bool master = false;                                ///< a master row exists
    QString name;
    QString location;
    std::vector<std::pair<QString, QString>> details;  ///< agent code and product of each detail row
    Repair repair() const;
    bool operator==(const HalfSavedAgent&) const = default;
};

/// Reads the next serial number of the unit and its rows (without locking).
HalfSavedAgent ReadHalfSavedAgent(const plat::Db& db, const QString& unitCode);

/// The messages of a repair.
inline const QString kRepairDone = QStringLiteral("Agent Master is Open for Updation.   ");
inline const QString kRepairChanged =
    QStringLiteral("The rows under this serial number changed meanwhile; nothing was done. Please look again.   ");

/// The repair as a batch phase: `shown` is what the screen showed (and the user
/// confirmed); inside the phase's transaction the series row is locked and the rows
/// read again, and the repair of `shown` runs only when they are still the same.
struct RepairParams {
    QString unitCode;
    HalfSavedAgent shown;
};
class RepairHalfSavedAgent {
public:
    void run(const plat::Db& db, const RepairParams& params, common::BatchProgress& progress);
};

} // namespace agents
