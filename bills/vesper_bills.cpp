/*
 * Lists a unit's agents, reads their lines for the dates and appends one weekly bill per agent to
 * the grid. BuildVesperBills first loads the opening and security balances of the whole unit,
 * keyed by agent code, then hands WriteWeeklyBills a callback that writes one bill. Within a bill
 * a single VesperTotals passes from the opening row through the line rows to the closing rows. The
 * opening and line writers add to it and the closing writers only read it, so they must run in
 * that order. Each row writer starts its row with rows.next and then fills that row's cells.
 */
#include "bills/vesper_bills.h"

#include <QHash>

#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace bills {
namespace {
using plat::Decimal;
namespace looks = common::looks;

/// An amount column of a line row: "--" for nothing, else the amount, counted.
void amount(BillRows& rows, BillCol col, const Decimal& value, Decimal& total)
{
    // Only an exact zero becomes "--". A negative amount is written as it is and lowers the total.
    if (value.isZero()) {
        rows.set(col, QStringLiteral("--"));
    } else {
        rows.set(col, value);
        total += value;
    }
}

} // namespace

void WriteVesperHeadings(BillRows& rows, const QString& billNo, const BillAgent& agent, bool codeColumn,
                         const QString& caption)
{
    if (!rows.empty()) rows.blank(kinds::kNextBill);
    rows.next(kinds::kCaption, rowLooks::label(BillFont(kBillGreen)));
    rows.set(Date, caption);
    rows.set(Description, billNo);
    rows.next(kinds::kAgent, rowLooks::label(BillFont(kBillGreen)));
    rows.set(Date, QStringLiteral("Agent "));
    rows.set(Description, agent.code + QStringLiteral(" - ") + agent.name + QStringLiteral("   ") + agent.location);
    if (codeColumn) rows.set(AgentCode, agent.code);
}

void WriteVesperOpening(BillRows& rows, const Decimal& opening, VesperTotals& totals)
{
    rows.next(kinds::kOpening, rowLooks::vesperOpening());
    rows.set(Description, QStringLiteral("Opening Balance"));
    // The sign picks the column: an opening of -150 is written as 150 in Credit and added to the
    // credit total, so debit less credit still yields -150 in WriteBalanceDue.
    if (opening >= 0) {
        rows.set(Debit, opening);
        totals.debit += opening;
    } else {
        rows.set(Credit, opening.abs());
        totals.credit += opening.abs();
    }
}

VesperLineText VesperDescription(const BillLine& l, bool userType, const QString& schemeName, MasterNames& names,
                                 bool chequeLabel)
{
    const QString number = userType ? l.xRecNo : l.recNo;
    switch (l.type) {
    case 1: return {schemeName, QString::number(l.copies)};
    case 2: {
        QString text = QStringLiteral("RECEIPT - [") + number + u']';
        // The trim serves only the test, so a cheque number of blanks counts as none; the text
        // itself is added untrimmed. Receipt 12 with cheque 4567 reads "RECEIPT - [12] - [4567]".
        if (!l.chqDd.trimmed().isEmpty())
            text += (chequeLabel ? QStringLiteral(" - [ Chq/DD No : ") : QStringLiteral(" - [")) + l.chqDd + u']';
        return {text, {}};
    }
    case 3:
        // A journal names its account head; the weekly bills keep no second number
        // for it, so the head stands in bill_rec_no for every user.
        return {names.accountHead(number.isEmpty() ? l.recNo : number), {}};
    case 4:
        return {QStringLiteral("FORWARDING CHARGE-") + QString::number(l.copies) +
                    (l.copies > 1 ? QStringLiteral(" Copies") : QStringLiteral(" Copy")),
                {}};
    // A line of another type gets an empty description, but WriteVesperLine still writes its
    // amounts and counts them.
    default: return {};
    }
}

void WriteVesperLine(BillRows& rows, const BillLine& l, const VesperLineText& text, VesperTotals& totals)
{
    rows.next(kinds::kDetail, rowLooks::vesperLine());
    rows.set(Date, plat::shortDate(l.date));
    rows.set(Description, text.description);
    rows.set(Copies, text.copies);
    // Only sales count here. The copies of a forwarding charge appear in its description but stay
    // out of the "Total" row and of the contribution worked out from totals.copies.
    if (l.type == 1) totals.copies += l.copies;
    amount(rows, Debit, l.debit, totals.debit);
    amount(rows, Credit, l.credit, totals.credit);
}

void WriteVesperTotals(BillRows& rows, const VesperTotals& t)
{
    WriteBillTotal(rows, t);
    WriteBalanceDue(rows, t);
}

void WriteBillTotal(BillRows& rows, const VesperTotals& t)
{
    rows.next(kinds::kTotal, rowLooks::total());
    rows.set(Date, QStringLiteral("Total"));
    if (t.copies > 0) rows.set(Copies, QString::number(t.copies));
    rows.set(Debit, Cents(t.debit));
    rows.set(Credit, Cents(t.credit.abs()));
}

void WriteBalanceDue(BillRows& rows, const VesperTotals& t)
{
    rows.next(kinds::kBalance, rowLooks::balance(looks::kRed));
    rows.set(Description, QStringLiteral("Balance Due"));
    // Uses the unrounded, signed totals, not the rounded figures of the "Total" row. Debits of
    // 500.00 and credits of 620.50 give -120.50, shown as 120.50 in Credit.
    const Decimal due = t.debit - t.credit;
    if (due >= 0)
        rows.set(Debit, due);
    else
        rows.set(Credit, due.abs());
}

void WriteVesperSecurity(BillRows& rows, const Decimal& opening, const std::vector<SecurityMovement>& movements)
{
    // The account's rows reach the grid's last column, whichever layout it has.
    const int last = rows.sheet().lastCol();

    rows.next(kinds::kCaption, rowLooks::label(looks::arial8(true, looks::kBlue)));
    rows.set(Description, QStringLiteral("Security Deposit"));

    rows.next(kinds::kCaption, rowLooks::security(Date, last, false));
    rows.set(Description, QStringLiteral("Opening Balance"));
    rows.set(Debit, Cents(opening));

    // Starts from the unrounded opening although the row above shows it rounded, so the balance
    // can differ by a paisa from the sum of the rows shown.
    Decimal balance = opening;
    for (const SecurityMovement& m : movements) {
        rows.next(kinds::kCaption, rowLooks::security(Date, last, false));
        rows.set(Description, m.label);
        rows.set(Debit, m.amount);
        // Read back from the cell just written, so the balance moves by what the row holds. This
        // must stay after the set of the Debit cell.
        const Decimal shown = rows.numberAt(Debit);
        balance += m.deducts ? -shown : shown;
    }

    rows.next(kinds::kCaption, rowLooks::security(Date, last, true, true));
    rows.set(Description, QStringLiteral("Security Balance"));
    rows.set(Debit, balance);
}

void WriteVesperClosing(BillRows& rows, const VesperTotals& t, const Decimal& securityOpening,
                        const Decimal& securityReceipts)
{
    WriteVesperTotals(rows, t);
    // 2.00 a copy at the fixed 2.5 per cent.
    const Decimal contribution = Cents(Decimal(t.copies) * 2 * Decimal::fromText(u"2.5") / 100);
    // With 350 copies the contribution is 350 * 2 * 2.5 / 100 = 17.50. It comes from the copies of
    // the sale rows shown, so a sale left out of the bill earns none. It shares one row with the
    // receipts and adds to the deposit.
    WriteVesperSecurity(rows, securityOpening,
                        {{QStringLiteral("Contribution & Receipts"), securityReceipts + contribution}});
}

BillAgentList VesperBillAgents(const BillRunParams& p)
{
    // The binds follow the order of the question marks. The fourth is a placeholder filled below
    // by its index, so a condition added before the start code must move that index too.
    BillAgentList list{QStringLiteral("d.agent_product_code = ? AND d.agent_scheme_code <> ? "
                                      "AND d.unit_code = ? AND d.agent_disabled = 0 AND d.agent_bill_print = 1 "
                                      "AND d.agent_code >= ?"),
                       {p.scope.productCode, codes::kVesperFree, p.scope.unitCode, QVariant()}};
    // An empty box takes every code: "" (never NULL, which no code is at or after).
    const QString start = p.startAgent.trimmed();
    list.binds[3] = start.isEmpty() ? QStringLiteral("") : start;
    // Adds a condition without a bind, so the list of binds still matches.
    if (!p.scope.userType) list.where += QStringLiteral(" AND d.agent_use_flag = 0");
    return list;
}

int BuildVesperBills(const plat::Db& db, const BillRunParams& p, plat::SheetModel& sheet,
                     common::ProgressSink& progress)
{
    MasterNames names(db, progress);
    const QString schemeName = names.scheme(p.scope.schemeCode, p.scope.productCode);
    // Thrown before the first row is written, so a refused run leaves the sheet as it was.
    if (p.period.trimmed().isEmpty())
        throw common::ReportRefused(QStringLiteral("Please Select the Billing Period.   "), QStringLiteral("period"));

    const UnitBillLines unit =
        ReadBillLines(db, VesperBillAgents(p), {BillBook::Vesper, p.scope.unitCode, p.from, p.to, true, true});
    BillRows rows(sheet, kBillHeadingRow);
    // Returns before WriteWeeklyBills, which is why an empty agent list gives no closing message.
    if (unit.agents.empty()) return rows.row();

    // The balances of every agent of the unit at once.
    const billing::Scope scope{p.scope.unitCode, p.scope.productCode, p.scope.schemeCode};
    const billing::AgentAmounts openings = billing::OpeningBalances(p.from, scope, db);
    billing::AgentAmounts percentages;
    for (const BillAgent& a : unit.agents) percentages.setFirst(a.code, a.secDeposit);
    // The deposit before From, less the period's security journal credits: its debits
    // are among the period's receipts below, and count once.
    billing::AgentAmounts securityOpenings =
        billing::SecurityBalances(p.from, p.from.addDays(-1), percentages, scope, db);
    const billing::AgentAmounts deductions = billing::SecurityDeductions(p.from, p.to, scope, db);
    const billing::AgentAmounts receipts = billing::SecurityReceipts(p.from, p.to, scope, db);

    QHash<QDate, bool> holidays;
    // Remembers the answer for each date during the run, since the agents' lines share the same
    // few days and each new date costs a database check.
    auto noIssue = [&](const QDate& d) {
        auto at = holidays.find(d);
        if (at == holidays.end())
            at = holidays.insert(d, mdlSotrava::IsPublishingHoliday(db, d, p.scope.unitCode, p.scope.productCode));
        return *at;
    };

    // Lives outside the callback so that it lasts from one agent to the next. Headings and opening
    // are written only when the code changes, which relies on entries with the same code standing
    // next to each other.
    QString lastAgent;
    return WriteWeeklyBills(unit, rows, progress, [&](const BillAgent& a, const std::vector<BillLine>& lines) {
        VesperTotals totals;
        if (a.code != lastAgent) {
            // front() needs at least one line; WriteWeeklyBills ensures this by skipping agents
            // without lines.
            WriteVesperHeadings(rows, lines.front().billNo, a);
            WriteVesperOpening(rows, openings.value(a.code), totals);
            lastAgent = a.code;
        }
        for (const BillLine& l : lines) {
            // A day's sale without copies, or on a day without issue, is not billed.
            const bool shown = l.type != 1 || (l.copies > 0 && !noIssue(l.date));
            // A line left out here also stays out of the totals, so it affects neither "Balance
            // Due" nor the contribution. Its place in the list does not matter.
            if (shown) WriteVesperLine(rows, l, VesperDescription(l, p.scope.userType, schemeName, names), totals);
            progress.breathe();
        }
        // The period's security journal credits are taken off the opening here and get no row of
        // their own.
        WriteVesperClosing(rows, totals, securityOpenings.value(a.code) - deductions.value(a.code),
                           receipts.value(a.code));
    });
}

int WriteWeeklyBills(const UnitBillLines& unit, BillRows& rows, common::ProgressSink& progress,
                     const std::function<void(const BillAgent&, const std::vector<BillLine>&)>& bill)
{
    progress.setRange(0, int(unit.agents.size()));
    // lines[i] belongs to agents[i]; the two lists must keep the same length and order.
    for (size_t i = 0; i < unit.agents.size(); ++i) {
        progress.setValue(int(i) + 1);
        if (!unit.lines[i].empty()) bill(unit.agents[i], unit.lines[i]);
        // Keeps the last 15 rows in view: at row 40 the top row becomes 26.
        if (rows.row() > 15) progress.setTopRow(rows.sheet(), rows.row() - 14);
    }
    progress.message(rows.empty() ? QStringLiteral("No Records Found.   ")
                                  : QStringLiteral("Bill Generated Successfully.   "));
    return rows.row();
}

} // namespace bills
