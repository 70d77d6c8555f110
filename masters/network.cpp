/*
 * Keeps the order of a vehicle's dropping points and decides whose routes a product uses. A new
 * point takes the number after the vehicle's last one, and a reordered run is renumbered from 1
 * under row locks, so both depend on running inside a transaction: SaveDropOrder opens its own,
 * while NextDropPriority relies on its caller's.
 */
#include "masters/network.h"

#include <QSet>

#include "common/codes.h"
#include "common/context.h"

namespace masters {

common::PickerSpec VehiclePicker(const QString& caption, int widthTwips, const QString& codeHeading,
                                 const QString& nameHeading, bool byName)
{
    // A bound value cannot name a sort column, so the order is put into the SQL text, from two
    // fixed names only.
    const QString order = byName ? QStringLiteral("vehicle_name") : QStringLiteral("vehicle_code");
    // Unit and product are read when the query runs, not when the picker is built, so a later
    // change of either is followed.
    return {[order] {
                const auto& c = mdlSotrava::ctx();
                return PickerQuery{QStringLiteral("SELECT vehicle_code, vehicle_name FROM circ_vehiclemaster "
                                                  "WHERE unit_code = ? AND vehicle_product_code = ? ORDER BY ") +
                                       order,
                                   {c.CurrentUnitCode, c.CurrentProductCode}};
            },
            2, caption, widthTwips, {{0, codeHeading}, {widthTwips, nameHeading}}};
}

QString RouteProduct(const QString& productCode)
{
    // Padding and case are ignored: " vsp " returns codes::kVesper as spelled there. An empty code
    // falls through to kDaily.
    const QString p = productCode.trimmed();
    if (p.compare(codes::kVesper, Qt::CaseInsensitive) == 0) return codes::kVesper;
    if (p.compare(codes::kSecondDaily, Qt::CaseInsensitive) == 0) return codes::kSecondDaily;
    return codes::kDaily;
}

long long NextDropPriority(const plat::Db& db, const QString& unit, const QString& product, const QString& vehicle)
{
    // The locking read of the vehicle's last point also locks the gap after it, so a
    // second add waits for this one and then reads the priority it wrote.
    const plat::Rows r = db.query(QStringLiteral("SELECT FLOOR(drop_priority) FROM circ_droppingpoint WHERE unit_code = ? "
                                                 "AND drop_product_code = ? AND drop_vehicle = ? "
                                                 "ORDER BY drop_priority DESC LIMIT 1 FOR UPDATE"),
                                  {unit, product, vehicle});
    // No point yet, so the first gets 1. Otherwise a last priority of 7.5 is floored to 7 and
    // gives 8.
    if (r.empty()) return 1;
    // Priorities are whole numbers once a run is saved; one taken over from before
    // with a fraction still gives a place after it.
    return r[0].toLong(0) + 1;
}

DropOrderResult SaveDropOrder(const plat::Db& db, const QString& unit, const QString& product, const QString& vehicle,
                              const QStringList& codes, const std::function<void()>& step)
{
    // Opened before the locking read, so the locks last until the run is written.
    plat::Transaction t(db);
    const plat::Rows held = db.query(QStringLiteral("SELECT drop_code FROM circ_droppingpoint WHERE unit_code = ? "
                                                    "AND drop_product_code = ? AND drop_vehicle = ? FOR UPDATE"),
                                     {unit, product, vehicle});
    QSet<QString> stored, listed;
    for (const plat::Row& row : held) stored.insert(row.text(0).trimmed().toUpper());
    for (const QString& c : codes) listed.insert(c.trimmed().toUpper());
    // Sets hide repeats, so the sizes are compared too: A, B, B lists two codes but counts three
    // and is refused.
    if (stored != listed || listed.size() != codes.size()) return DropOrderResult::ListChanged;

    int k = 0;
    for (const QString& code : codes) {
        ++k;
        db.exec(QStringLiteral("UPDATE circ_droppingpoint SET drop_priority = ? WHERE unit_code = ? "
                               "AND drop_product_code = ? AND drop_vehicle = ? AND drop_code = ?"),
                {k, unit, product, vehicle, code.trimmed()});
        // Called before the commit, while the locks are still held.
        if (step) step();
    }
    t.commit();
    return DropOrderResult::Saved;
}

} // namespace masters
