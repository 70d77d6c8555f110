#pragma once
// Matching an agent's credits against its debits by hand (bill adjustment).
//
// Model. The agent's open debits (bill lines 'B', debit journals 'D') and open credits
// (receipts of sales money 'R', credit journals 'C') are listed with their unsettled
// amounts (receipts/allocation.h, matching rules). In Debit mode the user chooses one
// debit and ticks the credits that pay it; in Credit mode one credit and the debits it
// pays. The chosen item's balance is its unsettled amount less the remits of the
// ticked items (it may fall below zero, which Apply refuses); a remit typed above the
// ticked item's unsettled amount is cut to it. Starting a mode or choosing another
// item discards every tick and remit.
//
// Apply writes, in one transaction and only while the user still holds the agent's
// lock, one adjustment per ticked item (the chosen item on the entry side, numbered
// from the unit's "ADJUST_" series in list order), flags each ticked item whose remit
// is all that was left of it, and flags the chosen item when its balance comes to
// exactly 0.00. The open amounts are read again inside the transaction, locked: when
// an item was settled or reduced meanwhile (a receipt, a cheque, a cancellation on
// another workstation), nothing is written and the user is told to load the agent
// again. The adjustments carry the screen's save key (common/save_key.h), written last
// in the transaction under the chosen item's id, so that a lost answer to the commit is
// asked about as every keyed save's is.
#include <QString>
#include <vector>

#include "common/save_key.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "receipts/allocation.h"

namespace journals {

enum class MatchMode { Debit, Credit };

class BillMatching {
public:
    /// Reads the agent's two lists in the scope's unit (the caller holds its lock); Debit
    /// mode, first item chosen.
    void load(const plat::Db& db, const receipts::MoneyScope& scope, const QString& agentCode);
    /// Both lists emptied.
    void clear();

    const std::vector<receipts::OpenDebit>& debits() const { return debits_; }
    const std::vector<receipts::OpenCredit>& credits() const { return credits_; }
    MatchMode mode() const { return mode_; }
    /// The chosen item's index in the chosen list (-1 when that list is empty).
    int chosen() const { return chosen_; }
    /// The mode's own list, and the other one.
    const std::vector<receipts::OpenDebit>& chosenList() const;
    const std::vector<receipts::OpenDebit>& tickedList() const;
    bool bothListed() const { return !debits_.empty() && !credits_.empty(); }

    /// Starts a mode with an item of its list chosen: every tick and remit discarded.
    void start(MatchMode mode, int chosen = 0);
    /// The chosen item's balance (its unsettled amount less the remits), two decimals.
    plat::Decimal balance() const;
    /// Ticks an item of the ticked list with a typed remit (above 0), cut to the item's
    /// unsettled amount; returns the remit. Nothing happens unless both lists have items.
    std::optional<plat::Decimal> tick(int item, const plat::Decimal& typed);
    /// Unticks an item: its remit goes back to the balance.
    void untick(int item);
    bool isTicked(int item) const;

private:
    std::vector<receipts::OpenDebit>& ticked();

    std::vector<receipts::OpenDebit> debits_;
    std::vector<receipts::OpenCredit> credits_;
    MatchMode mode_ = MatchMode::Debit;
    int chosen_ = -1;
};

/// What Apply did.
struct MatchOutcome {
    enum class Result { NothingListed, Refused, Applied } result = Result::NothingListed;
    QString message;  ///< the refusal ("" otherwise)
    int written = 0;  ///< adjustment rows written
};

/// "Remit amount cannot be higher than " and the amount as the list shows it.
QString TooHighMessage(const plat::Decimal& unsettled);
/// The refusal when the items changed since they were listed.
inline const QString kItemsChanged =
    QStringLiteral("The open amounts of this agent changed meanwhile: nothing was adjusted. "
                   "Please load the agent again.   ");

/// Apply (see the header) for the agent whose lists `shown` holds, on `db`, by the
/// scope's user in its unit, writing `key` (begun) with the adjustments. Broken off over
/// another workstation's locks, it runs once more.
MatchOutcome ApplyMatching(const plat::Db& db, const receipts::MoneyScope& scope, const QString& agentCode,
                           const BillMatching& shown, common::SaveKey& key);

} // namespace journals
