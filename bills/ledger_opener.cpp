/*
 * Holds one process-wide callback: SetLedgerOpener replaces it, and OpenLedger calls it only when
 * it is not empty.
 */
#include "bills/ledger_opener.h"

namespace bills {
namespace {
LedgerOpener& opener()
{
    static LedgerOpener o;
    return o;
}
} // namespace

void SetLedgerOpener(LedgerOpener o) { opener() = std::move(o); }

void OpenLedger(const QString& agentCode, const QDate& from, const QDate& to)
{
    if (opener()) opener()(agentCode, from, to);
}

} // namespace bills
