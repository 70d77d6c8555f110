#pragma once
// The drill-down from a bill to one agent's individual ledger: the bill and ledger
// screens call OpenLedger with the agent's code and their From and To; the individual
// ledger registers what opens it (a new ledger window for that agent and range, run at
// once). Until one is registered the call does nothing.
#include <QDate>
#include <QString>
#include <functional>

namespace bills {

using LedgerOpener = std::function<void(const QString& agentCode, const QDate& from, const QDate& to)>;

/// Registers the opener (an empty one: nothing opens).
void SetLedgerOpener(LedgerOpener opener);
/// Opens the individual ledger of `agentCode` from `from` to `to`.
void OpenLedger(const QString& agentCode, const QDate& from, const QDate& to);

} // namespace bills
