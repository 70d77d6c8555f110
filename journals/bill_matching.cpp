/*
 * Keeps an agent's open debits and credits side by side, with one item chosen in one list and
 * remits ticked in the other, and turns that choice into stored adjustments. The mode decides
 * which list plays which part, so the rest of the code goes through chosenList() and tickedList().
 * The remit on an item is the tick itself: present means ticked. Ticking changes only this copy in
 * memory; ApplyMatching then compares it with freshly locked rows before writing.
 */
#include "journals/bill_matching.h"

#include <algorithm>

#include "common/agent_lock.h"

namespace journals {

using receipts::OpenDebit;

// The mode set last is kept, and start() puts the choice on the first item of its list.
void BillMatching::load(const plat::Db& db, const receipts::MoneyScope& scope, const QString& agentCode)
{
    debits_ = receipts::LoadOpenDebits(db, scope, agentCode, false, receipts::OpenItemsFor::Matching).items;
    credits_ = receipts::LoadOpenCredits(db, scope, agentCode);
    start(mode_);
}

void BillMatching::clear()
{
    debits_.clear();
    credits_.clear();
    chosen_ = -1;
}

const std::vector<OpenDebit>& BillMatching::chosenList() const
{
    return mode_ == MatchMode::Debit ? debits_ : credits_;
}

const std::vector<OpenDebit>& BillMatching::tickedList() const
{
    return mode_ == MatchMode::Debit ? credits_ : debits_;
}

std::vector<OpenDebit>& BillMatching::ticked() { return mode_ == MatchMode::Debit ? credits_ : debits_; }

void BillMatching::start(MatchMode mode, int chosen)
{
    mode_ = mode;
    for (auto* list : {&debits_, &credits_})
        for (OpenDebit& d : *list) d.remit.reset();
    const int n = int(chosenList().size());
    // The empty list is caught first because clamp needs an upper bound not below its lower one.
    // With 3 items, a chosen of 7 becomes 2.
    chosen_ = n == 0 ? -1 : std::clamp(chosen, 0, n - 1);
}

// 100.00 with remits of 60.00 and 50.00 gives -10.00. An empty chosen list gives a default
// Decimal.
plat::Decimal BillMatching::balance() const
{
    if (chosen_ < 0) return {};
    plat::Decimal b = chosenList()[chosen_].unsettled.round(2);
    for (const OpenDebit& d : tickedList())
        if (d.remit) b -= *d.remit;
    return b.round(2);
}

std::optional<plat::Decimal> BillMatching::tick(int item, const plat::Decimal& typed)
{
    if (!bothListed() || item < 0 || item >= int(tickedList().size())) return std::nullopt;
    OpenDebit& d = ticked()[item];
    const plat::Decimal unsettled = d.unsettled.round(2);
    // Ticking again replaces the earlier remit. Typing 150 against 120.50 unsettled stores 120.50.
    d.remit = (typed > unsettled ? unsettled : typed).round(2);
    return d.remit;
}

void BillMatching::untick(int item)
{
    if (!bothListed() || item < 0 || item >= int(tickedList().size())) return;
    ticked()[item].remit.reset();
}

bool BillMatching::isTicked(int item) const
{
    return item >= 0 && item < int(tickedList().size()) && tickedList()[item].remit.has_value();
}

QString TooHighMessage(const plat::Decimal& unsettled)
{
    return QStringLiteral("Remit amount cannot be higher than ") + unsettled.round(2).formatGrouped(2);
}

namespace {

// Kind and id must both match, since one list mixes two kinds of item. The pointer is good only as
// long as the list is.
const OpenDebit* find(const std::vector<OpenDebit>& list, const OpenDebit& item)
{
    for (const OpenDebit& d : list)
        if (d.kind == item.kind && d.id == item.id) return &d;
    return nullptr;
}

} // namespace

MatchOutcome ApplyMatching(const plat::Db& db, const receipts::MoneyScope& scope, const QString& agentCode,
                           const BillMatching& shown, common::SaveKey& key)
{
    MatchOutcome out;
    if (!shown.bothListed() || shown.chosen() < 0) return out;
    const OpenDebit& chosenShown = shown.chosenList()[shown.chosen()];
    if (shown.balance().sign() < 0) {
        out.result = MatchOutcome::Result::Refused;
        out.message = TooHighMessage(chosenShown.unsettled);
        return out;
    }
    out.result = MatchOutcome::Result::Applied;
    std::vector<OpenDebit> remits;
    for (const OpenDebit& d : shown.tickedList())
        if (d.remit) remits.push_back(d);
    // With no ticks the result is Applied with no rows written, and no transaction is opened.
    if (remits.empty()) return out;

    // The body can run twice, so each run works on copies of `out` and computes the balance anew.
    return plat::RunRetrying(db, [&]() -> MatchOutcome {
        plat::Transaction t(db);
        // The refusals below all come before WriteMatches, so leaving early has no adjustments to
        // undo.
        const auto refuse = [&out](const QString& message) {
            MatchOutcome refused = out;
            refused.result = MatchOutcome::Result::Refused;
            refused.message = message;
            return refused;
        };
        if (!mdlSotrava::HoldsAgentLock(agentCode, db, {scope.unitCode, scope.userId})) return refuse(kItemsChanged);
        // The amounts as they stand now, locked until the adjustments are written.
        const std::vector<OpenDebit> debits =
            receipts::LoadOpenDebits(db, scope, agentCode, true, receipts::OpenItemsFor::Matching).items;
        const std::vector<OpenDebit> credits = receipts::LoadOpenCredits(db, scope, agentCode, true);
        const bool debitMode = shown.mode() == MatchMode::Debit;
        const OpenDebit* chosen = find(debitMode ? debits : credits, chosenShown);
        if (!chosen || chosen->unsettled.round(2) != chosenShown.unsettled.round(2)) return refuse(kItemsChanged);
        plat::Decimal balance = chosen->unsettled.round(2);
        for (OpenDebit& r : remits) {
            const OpenDebit* now = find(debitMode ? credits : debits, r);
            if (!now || now->unsettled.round(2) != r.unsettled.round(2)) return refuse(kItemsChanged);
            balance -= *r.remit;
        }
        MatchOutcome applied = out;
        applied.written = receipts::WriteMatches(db, scope, chosen->kind, chosen->id, remits, agentCode);
        // 500.00 less 300.00 and 200.00 is settled; with 299.99 in place of 300.00, 0.01 stays
        // open and the item is not flagged.
        if (balance.round(2).isZero()) receipts::MarkSettled(db, scope.unitCode, chosen->kind, chosen->id, agentCode);
        key.write(db, QStringLiteral("circ_adjustbill"), chosen->id);
        t.commit();
        return applied;
    });
}

} // namespace journals
