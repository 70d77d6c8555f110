#pragma once
// What a one-agent rerun of a billed period keeps of the bill it makes again.
//
// Model. The rerun removes the agent's bill of the period (its lines in both ledgers
// and the run's own journals, the charge and bonus journals) and writes it again: the
// lines under new line numbers (bill_trans_id), the journals under new codes. The
// money set against the old ones names them by those numbers: the adjustments of
// receipts, post-dated cheques and bill adjustment (circ_adjustbill: a line as 'B', a
// journal as 'C' or 'D', on either side) and the calendar remits (circ_caladjustbill:
// a line as 'B'). What was paid stays paid: each old line or journal has a twin in
// the new bill, the first not yet taken, in bill order, of the same ledger, date,
// kind (bill_ac_code, product, line type), debit, credit and receipt named (a
// journal: the same type, date, head, voucher and amounts), and the twin takes over
// its live adjustments on both sides and its settled flag. An old one with live
// adjustments and no twin (its amount changed since) refuses the rerun, naming it:
// nothing of the rerun is kept, and the bill and its money stay as they are.
//
// Two workstations. Take() locks the unit's two adjustment series first: every save
// and cancellation that writes or undoes adjustments takes its series before any
// bill line (receipts/allocation.h, receipts/calendar_receipts.h), so money set
// against the old bill before the rerun is carried, and money set after it waits for
// the rerun and meets the new bill.
//
// Use, inside the run's transaction (billing/daily_run.h):
//     CarriedAllocations kept = CarriedAllocations::Take(db, unit, product, billNo, agent);
//     ... the old bill removed, the new one written under the same number ...
//     kept.carry(db);   // throws common::BatchRefusal when money would be lost
#include <QString>
#include <vector>

#include "platform/db.h"

namespace billing {

/// The refusal of a rerun that would lose money set against the old bill: the agent
/// and the line or journal that has no twin.
QString RerunLosesMoneyText(const QString& agentCode, const QString& what);

class CarriedAllocations {
public:
    /// Before the old bill `billNo` of the unit and product is removed: locks the
    /// unit's adjustment series, reads the bill's lines and run journals (locked) with
    /// their settled flags and which of them have live adjustments.
    static CarriedAllocations Take(const plat::Db& db, const QString& unitCode, const QString& productCode,
                                   const QString& billNo, const QString& agentCode);

    /// After the new bill is written under the same number: the live adjustments and
    /// settled flags of every old line and journal go to its twin. Throws
    /// common::BatchRefusal (RerunLosesMoneyText) for an old one with live adjustments
    /// and no twin.
    void carry(const plat::Db& db) const;

    /// One old line or journal.
    struct Item {
        QString id;     ///< bill_trans_id or je_code
        QString twin;   ///< what its twin has in common with it
        QString what;   ///< how a refusal names it
        bool settled = false;
        bool allocated = false;  ///< live adjustments name it
    };

private:
    QString unit_, product_, bill_, agent_;
    std::vector<Item> items_[3];  ///< daily lines, calendar lines, run journals
};

} // namespace billing
