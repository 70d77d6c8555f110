#pragma once
// Rules of the distribution network that more than one screen follows: which
// product's routes a product uses, where a new dropping point stands on its
// vehicle's run, and the saving of a vehicle's run in a new order.
//
// A vehicle calls at its dropping points in ascending drop_priority; the despatch
// slips list the bundles in that order. A new point goes to the end of its vehicle's
// run (the vehicle's highest priority plus one), and the order screen saves a run by
// numbering its points 1, 2, 3 ... in the order shown, so every vehicle's run is
// always a plain sequence that a move can change.
#include <QString>
#include <QStringList>
#include <functional>

#include "common/code_box.h"
#include "platform/db.h"

namespace masters {

/// The picker of the current unit's vehicles of the current product (code hidden,
/// name shown), ordered by name or by code, under the screen's caption and headings.
common::PickerSpec VehiclePicker(const QString& caption, int widthTwips, const QString& codeHeading,
                                 const QString& nameHeading, bool byName);

/// The product whose routes a product uses: "VSP" and "VDLY" have routes of their
/// own, every other product uses the routes of "DLY".
QString RouteProduct(const QString& productCode);

/// The priority a new dropping point of `vehicle` takes: one more than the highest
/// of the vehicle's points in the unit and product (1 for its first). Run inside the
/// saving transaction: the vehicle's points are read FOR UPDATE, so two points added
/// at once on two workstations take two places.
long long NextDropPriority(const plat::Db& db, const QString& unit, const QString& product, const QString& vehicle);

/// How a save of a vehicle's run ended.
enum class DropOrderResult {
    Saved,        ///< the points hold 1..n in the order given
    ListChanged,  ///< the vehicle's points are no longer the ones listed; nothing written
};

/// Saves the run of `vehicle` in the unit and product: the point whose code stands
/// k-th in `codes` (k from 1) takes drop_priority k. One transaction: the vehicle's
/// points are read under lock first, and unless they are exactly the listed ones
/// (another workstation added, moved or took away a point since the list was read)
/// nothing is written. `step` is called after each point is written. A database
/// error rolls the whole run back and is thrown.
DropOrderResult SaveDropOrder(const plat::Db& db, const QString& unit, const QString& product, const QString& vehicle,
                              const QStringList& codes, const std::function<void()>& step = {});

} // namespace masters
