/*
 * Compares what stands under a unit's next agent serial with what the user saw, then finishes or
 * undoes the half-made save. The screen's read and the repair's read share readRows, which makes
 * the two results comparable field by field. The repair locks the series row first, then the agent
 * rows, and writes only after the comparison succeeds.
 */
#include "agents/agent_repair.h"

#include "agents/agent_store.h"
#include "common/numbers.h"

namespace agents {
namespace {
// With `lock`, both reads hold their rows until the transaction ends, so they cannot change
// between the comparison and the write. An empty serial returns at once with no rows, which
// repair() maps to Nothing.
HalfSavedAgent readRows(const plat::Db& db, const QString& unitCode, const QString& serial, bool lock)
{
    HalfSavedAgent a;
    a.serial = serial;
    if (serial.isEmpty()) return a;
    const QString forUpdate = lock ? QStringLiteral(" FOR UPDATE") : QString();
    const plat::Rows m = db.query(QStringLiteral("SELECT agent_name, agent_location FROM circ_agentmaster "
                                                 "WHERE unit_code = ? AND agent_serialno = ?") + forUpdate,
                                  {unitCode, serial});
    if (!m.empty()) {
        a.master = true;
        a.name = m[0].text(0);
        a.location = m[0].text(1);
    }
    // The order matters: details are compared as a sequence, so an unordered read could look like
    // a change.
    for (const auto& r : db.query(QStringLiteral("SELECT agent_code, agent_product_code FROM circ_agentdetails "
                                                 "WHERE unit_code = ? AND agent_serialno = ? "
                                                 "ORDER BY agent_scheme_code") + forUpdate,
                                  {unitCode, serial}))
        a.details.emplace_back(r.text(0), r.text(1));
    return a;
}
} // namespace

Repair HalfSavedAgent::repair() const
{
    if (master && !details.empty()) return Repair::AdvanceSeries;
    if (master) return Repair::DeleteMaster;
    if (!details.empty()) return Repair::DeleteDetails;
    return Repair::Nothing;
}

HalfSavedAgent ReadHalfSavedAgent(const plat::Db& db, const QString& unitCode)
{
    // Trimmed just as LockAgentSeries trims, so padding alone cannot make the two serials differ.
    const QString serial = mdlSotrava::GetNumberSetup(AgentSeriesId(unitCode), db).value.trimmed();
    return readRows(db, unitCode, serial, false);
}

void RepairHalfSavedAgent::run(const plat::Db& db, const RepairParams& p, common::BatchProgress&)
{
    const QString serial = LockAgentSeries(db, p.unitCode);
    // The comparison covers name, location and each code and product pair, so even a renamed
    // master counts as a change.
    if (serial != p.shown.serial || readRows(db, p.unitCode, serial, true) != p.shown)
        throw common::BatchRefusal(kRepairChanged);
    switch (p.shown.repair()) {
    case Repair::Nothing: return;
    case Repair::AdvanceSeries:
        // Exactly one series row must be advanced; any other count refuses the repair.
        if (db.exec(QStringLiteral("UPDATE numbersetup SET no_value = ? WHERE no_id = ?"),
                    {mdlSotrava::NextCode(serial), AgentSeriesId(p.unitCode)}) != 1)
            throw common::BatchRefusal(kRepairChanged);
        return;
    case Repair::DeleteMaster:
        // The series stays where it is, so the next agent added gets this same serial.
        db.exec(QStringLiteral("DELETE FROM circ_agentmaster WHERE unit_code = ? AND agent_serialno = ?"),
                {p.unitCode, serial});
        return;
    case Repair::DeleteDetails:
        db.exec(QStringLiteral("DELETE FROM circ_agentdetails WHERE unit_code = ? AND agent_serialno = ?"),
                {p.unitCode, serial});
        return;
    }
}

} // namespace agents
