/*
 * Writes the weekly bills of the Vesper paper and the second daily into the report sheet. fill()
 * chooses the builder by the scope's product; each builder checks the inputs, reads agents and
 * lines through readUnit, and gives WriteWeeklyBills a callback that writes one agent's headings,
 * lines, totals and security block. The Vesper builder takes opening and security balances from
 * the billing queries and works out the contribution, while the other builder gathers all these
 * figures from the bill lines.
 */
#include "bills/circulation_bills.h"

#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "bills/bill_grid.h"
#include "bills/bill_lines.h"
#include "bills/bill_print.h"
#include "bills/vesper_bills.h"
#include "common/codes.h"
#include "platform/text.h"

namespace bills {
namespace {
using plat::Decimal;

const QString kContributionLabel = QStringLiteral("Contribution & Receipts");

/// The refusals before anything is read: no period, a start code typed but not picked.
void refuseInputs(const WeeklyBillParams& p)
{
    // The second argument is the name the screen gave the box with mapField, so the two must
    // match.
    if (p.period.trimmed().isEmpty())
        throw common::ReportRefused(QStringLiteral("Please Select the Billing Period.   "), QStringLiteral("period"));
    // The name stands for a pick: a typed "AB" with no name beside it is refused, while an empty
    // box passes.
    if (!p.startAgent.trimmed().isEmpty() && p.agentName.isEmpty())
        throw common::ReportRefused(QStringLiteral("Please Select the Agent Code..   "), QStringLiteral("agent"));
}

/// The unit's active agents of the product and `scheme` whose bill is printed, after
/// the start code.
UnitBillLines readUnit(const plat::Db& db, const WeeklyBillParams& p, const QString& scheme, BillBook book)
{
    // An empty box takes every code: "" (never NULL, which no code sorts after).
    const QString start = p.startAgent.trimmed();
    const BillAgentList agents{
        QStringLiteral("d.agent_product_code = ? AND d.agent_scheme_code = ? AND d.unit_code = ? "
                       "AND d.agent_disabled = 0 AND d.agent_bill_print = 1 AND d.agent_code > ?"),
        {p.scope.productCode, scheme, p.scope.unitCode, start.isEmpty() ? QStringLiteral("") : start}};
    BillLineSpan span{book, p.scope.unitCode, p.from, p.to, true, false};
    span.ledgerOrder = true;  // by date, then serial number
    return ReadBillLines(db, agents, span);
}

} // namespace

namespace weekly {

int BuildVesperBills(const plat::Db& db, const WeeklyBillParams& p, plat::SheetModel& sheet,
                     common::ProgressSink& progress)
{
    MasterNames names(db, progress);
    const QString schemeName = names.scheme(p.scope.schemeCode, p.scope.productCode);
    // The scheme's name is looked up before this check, so a missing scheme is told even when the
    // inputs are then refused.
    refuseInputs(p);
    const UnitBillLines unit = readUnit(db, p, codes::kVesperSale, BillBook::Vesper);
    BillRows rows(sheet, kBillHeadingRow);
    // Leaves before the balance queries, which an empty list has no use for.
    if (unit.agents.empty()) return rows.row();

    // The balances of every agent of the unit at once.
    const billing::Scope scope{p.scope.unitCode, p.scope.productCode, p.scope.schemeCode};
    const billing::AgentAmounts openings = billing::OpeningBalances(p.from, scope, db);
    const billing::AgentAmounts securities = billing::OutstandingSecurities(p.from, scope, db);
    const billing::AgentAmounts receipts = billing::SecurityReceipts(p.from, p.to, scope, db);

    // Agents come in code order, so detail rows of one code follow one another and comparing with
    // the last code is enough. A second bill under the same code gets neither the headings nor the
    // opening balance again.
    QString lastAgent;
    return WriteWeeklyBills(unit, rows, progress, [&](const BillAgent& a, const std::vector<BillLine>& lines) {
        VesperTotals totals;
        // The rate and the security percentage of the first line read.
        const Decimal rate = lines.front().rate, percentage = lines.front().secPer;
        if (a.code != lastAgent) {
            WriteVesperHeadings(rows, lines.front().billNo, a);
            WriteVesperOpening(rows, openings.value(a.code), totals);
            lastAgent = a.code;
        }
        for (const BillLine& l : lines) {
            // A type 1 line without copies is left out; a line of another type is written even
            // when its copies are 0.
            if (l.type != 1 || l.copies > 0)
                WriteVesperLine(rows, l, VesperDescription(l, false, schemeName, names, true), totals);
            progress.breathe();
        }
        WriteVesperTotals(rows, totals);
        // Worked out from the totals, not read: 100 copies at 2.50 with 10 per cent give 250.00 x
        // 10 / 100 = 25.00. Rounding comes once, at the end, so no step adds its own error.
        const Decimal contribution = Cents(Decimal(totals.copies) * rate * percentage / 100);
        WriteVesperSecurity(rows, securities.value(a.code), {{kContributionLabel, receipts.value(a.code) + contribution}});
    });
}

int BuildVdlyBills(const plat::Db& db, const WeeklyBillParams& p, plat::SheetModel& sheet,
                   common::ProgressSink& progress)
{
    MasterNames names(db, progress);
    const QString schemeName = names.scheme(p.scope.schemeCode, p.scope.productCode);
    refuseInputs(p);
    const UnitBillLines unit = readUnit(db, p, codes::kSecondDailySale, BillBook::Vdly);
    BillRows rows(sheet, kBillHeadingRow);
    if (unit.agents.empty()) return rows.row();

    QString lastAgent;
    return WriteWeeklyBills(unit, rows, progress, [&](const BillAgent& a, const std::vector<BillLine>& lines) {
        if (a.code != lastAgent) {
            WriteVesperHeadings(rows, lines.front().billNo, a);
            lastAgent = a.code;
        }
        VesperTotals totals;
        Decimal contribution, securityReceipts, securityOpening;
        for (const BillLine& l : lines) {
            switch (l.type) {
            case 0:
                // A bill's opening, signed as stored.
                rows.next(kinds::kOpening, rowLooks::vesperOpening());
                rows.set(Description, QStringLiteral("OPENING BALANCE"));
                rows.set(Debit, l.debit);
                rows.set(Credit, l.credit);
                totals.debit += l.debit;
                totals.credit += l.credit;
                break;
            case 1: WriteVesperLine(rows, l, {schemeName, QString::number(l.copies)}, totals); break;
            case 2:
                // A security receipt gets no line and stays out of the bill's totals; its credit
                // goes to the security block instead.
                if (l.acCode == codes::kLineSecurityReceipt)
                    securityReceipts += l.credit;
                else
                    WriteVesperLine(rows, l, VesperDescription(l, false, schemeName, names, true), totals);
                break;
            case 3: WriteVesperLine(rows, l, VesperDescription(l, false, schemeName, names), totals); break;
            // The contribution is both a line of the bill and part of the security block. Its date
            // is cleared after WriteVesperLine, because set() works on the row just written.
            case 5:
                WriteVesperLine(rows, l, {QStringLiteral("Security Contribution"), {}}, totals);
                rows.set(Date, QString());
                contribution += l.debit;
                break;
            // Gets no line of its own: a debit of 500 and a credit of 120 open the security block
            // at 380.
            case 11: securityOpening += l.debit - l.credit; break;
            default: break;
            }
            progress.breathe();
        }
        WriteVesperTotals(rows, totals);
        WriteVesperSecurity(rows, securityOpening, {{kContributionLabel, Cents(contribution + securityReceipts)}});
    });
}

} // namespace weekly

QString WeeklyBillTitle(const QString& period)
{
    return QStringLiteral("Varnel Sotrava Vesper Bill From ") + period.trimmed();
}

void CirculationBillReport::setup(plat::SheetModel& s, const Params& p)
{
    SetupWeeklyBillGrid(s, p.scope, WeeklyBillTitle(p.period));
}

int CirculationBillReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                common::ProgressSink& progress)
{
    if (p.scope.productCode == codes::kVesper) return weekly::BuildVesperBills(db, p, s, progress);
    if (p.scope.productCode == codes::kSecondDaily) return weekly::BuildVdlyBills(db, p, s, progress);
    // Under any other product nothing is read or refused, and the sheet keeps only what setup()
    // wrote.
    return kBillHeadingRow;
}

common::PrintPlan CirculationBillReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return WeeklyBillPrintPlan();
}

QString CirculationBillReport::exportFileName(const QString& caption, const Params& p) const
{
    // A caption of one blank is not empty, so it is used as it stands; only an empty one gives way
    // to the caption passed in.
    return (p.caption.isEmpty() ? caption : p.caption) + QStringLiteral(" - ") + plat::shortDate(p.from);
}

} // namespace bills
