// The books' references (tests/support/reference/books.h).
#include "tests/support/reference/books.h"

#include <algorithm>

#include "billing/codes.h"
#include "billing/copies.h"
#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "books/book_detail.h"
#include "books/phase_frames.h"
#include "common/codes.h"

namespace books {
namespace {
using plat::Decimal;
using namespace detail;

// Begins at FROM, so a caller puts its SELECT list in front and may add further conditions on d
// behind. The first three binds must be unit, first day and last day, in that order. EXISTS drops
// lines whose bill has no header in the same unit, without repeating a line as a join could.
const QString kLinesOfPeriod = QStringLiteral(
    "FROM circ_dlybilldetails d WHERE d.unit_code = ? AND d.bill_date BETWEEN ? AND ? "
    "AND EXISTS (SELECT 1 FROM circ_dlybill h WHERE h.unit_code = d.unit_code AND h.bill_no = d.bill_no)");
} // namespace

// ---- agent ledger balance and trial balance

plat::Decimal GetAgentLedgerBalance(const plat::Db& db, const QString& agentCode, const QDate& from, const QDate& to,
                                    const QString& unitCode)
{
    // The agent's bind comes last because its condition is appended after the three of
    // kLinesOfPeriod. The result is a plain sum, so the ORDER BY does not change it.
    const plat::Rows lines = db.query(
        QStringLiteral("SELECT d.bill_type, d.bill_ac_code, d.bill_copies, d.bill_debit_amount, d.bill_credit_amount ") +
            kLinesOfPeriod + QStringLiteral(" AND d.bill_agent_code = ? ORDER BY d.bill_date, d.bill_slno"),
        {unitCode, plat::dbDate(from), plat::dbDate(to), agentCode});
    // Kept apart until the return: debits and contributions raise the balance, credits lower it.
    Decimal debits, credits, contributions;
    for (const plat::Row& l : lines) {
        const int type = l.toInt(0);
        const QString kind = l.value(1).toString().toUpper();
        const Decimal debit = l.dec(3), credit = l.dec(4);
        switch (type) {
        case 0:
            // An opening credit is stored with its minus sign, so it is subtracted to become a
            // positive credit. An opening of -50 lies in the table as credit -50; credits becomes
            // 0 - (-50) = 50, and the balance ends at -50.
            if (kind != codes::kLineOpening) break;
            if (debit > 0)
                debits += debit.round(2);
            else
                credits -= credit.round(2);
            break;
        case 1:
            // A sale line counts only with copies above zero; an amount on a line without copies
            // is left out of the balance.
            if (kind == codes::kLineSale && l.toInt(2) > 0) debits += debit.round(2);
            break;
        case 2:
            if (kind == codes::kLineReceipt) credits += credit.round(2);
            break;
        case 3:
            // One line adds to one side only. When the debit is above zero, a credit on the same
            // line is ignored, which matters for journals written with both amounts on one line.
            if (kind != codes::kLineJournal && kind != codes::kLineToSecurity) break;
            if (debit > 0)
                debits += debit.round(2);
            else
                credits += credit.round(2);
            break;
        case 5:
            // Type 5 is shared with the security opening line of the daily bill, so the kind has
            // to be tested to keep that amount out.
            if (kind == codes::kLineContribution) contributions += debit.round(2);
            break;
        case 7:
            if (kind == codes::kLineFromSecurity && credit > 0) credits += credit.round(2);
            break;
        case 8:
            // Added unrounded, unlike the other types; the rounding in the return statement
            // settles it.
            if (kind == codes::kLineJournal && credit > 0) credits += credit;
            break;
        // Interest (type 4) and security receipts (type 6) end here, since they do not move the
        // ledger balance.
        default: break;
        }
    }
    // With debits 150, credits 50 and contributions 5 the balance is 105. A positive result is
    // owed by the agent, a negative one stands in the agent's favour.
    return (debits - credits + contributions).round(2);
}

// Asks GetAgentLedgerBalance() for one agent at a time and writes a row for each balance that is
// not zero.
void TrialBalanceReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    using namespace frames::trial_balance;
    // A false result from start() ends the run before any agent is queried.
    if (!start(db, p, progress)) return;
    const AgentList agents = Agents(p, kDailySale, false);
    for (const plat::Row& a : db.query(agents.sql + QStringLiteral(" ORDER BY d.agent_code"), agents.binds)) {
        const QString code = a.value(0).toString();
        const Decimal balance = GetAgentLedgerBalance(db, code, p.from, p.to, p.unitCode).round(2);
        progress.caption(caption(code));
        // The balance goes into one of the two amount columns and the other gets 0. The sign is
        // kept: 120 is written as debit 120 and credit 0, while -50 is written as debit 0 and
        // credit -50.
        if (!balance.isZero())
            db.insertRows(QStringLiteral("circ_trialbalance"),
                          {QStringLiteral("unit_code"), QStringLiteral("tb_product_code"),
                           QStringLiteral("tb_agent_serialno"), QStringLiteral("tb_agent_code"),
                           QStringLiteral("tb_debit_amount"), QStringLiteral("tb_credit_amount"),
                           QStringLiteral("tb_from_date"), QStringLiteral("tb_to_date")},
                          {{p.unitCode, p.productCode, a.value(1), code,
                            (balance > 0 ? balance : Decimal(0)).toDbValue(),
                            (balance < 0 ? balance : Decimal(0)).toDbValue(), plat::dbDate(p.from),
                            plat::dbDate(p.to)}});
        // Stands outside the condition so that agents without a row still move the progress on.
        progress.step();
    }
}

// ---- sales day books

namespace {
namespace sales_day_book {
using namespace frames::sales_day_book;

// The queries bind this list to "BETWEEN ? AND ?", so it has to supply exactly two values, first
// day before last.
QVariantList period(const GenerationParams& p) { return Days(p); }

// A figure of a bill from its agent's lines of the period.
Decimal figure(const plat::Db& db, const GenerationParams& p, const QString& agent, const QString& select,
               const SqlPart& where)
{
    // The binds follow the placeholders from left to right: agent, unit, the two days, then those
    // of the extra condition. A new condition in the text needs its bind at the same place.
    QVariantList b{agent, p.unitCode};
    b += period(p);
    b += where.binds;
    return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM circ_dlybilldetails WHERE bill_agent_code = ? "
                                                         "AND unit_code = ? AND bill_date BETWEEN ? AND ? AND %2")
                                              .arg(select, where.sql),
                                          b));
}

// The first sale line of a product: its copies and value.
std::pair<Decimal, Decimal> firstSale(const plat::Db& db, const GenerationParams& p, const QString& agent,
                                      const QString& pdt)
{
    // Only the earliest line is read, not a sum: date, line number and transaction id decide which
    // one, so later sale lines of the same product in the period have no effect.
    QVariantList b{agent, p.unitCode};
    b += period(p);
    b << codes::kLineSale << codes::kDaily << pdt;
    const plat::Rows r = db.query(QStringLiteral("SELECT bill_copies, bill_debit_amount FROM circ_dlybilldetails WHERE "
                                                 "bill_agent_code = ? AND unit_code = ? AND bill_date BETWEEN ? AND ? "
                                                 "AND bill_ac_code = ? AND product_code = ? AND "
                                                 "bill_pdt_code = ? ORDER BY bill_date, bill_slno, bill_trans_id LIMIT 1"),
                                  b);
    // An agent without such a line gets zero copies and zero value, so the caller can still write
    // its row.
    if (r.empty()) return {0, 0};
    return {r[0].dec(0), r[0].dec(1)};
}
} // namespace sales_day_book
} // namespace

// Goes bill by bill, but looks the figures up by agent and period. Two bills of one agent in the
// period therefore give two rows that differ only in the bill number.
void SalesDayBookReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    using namespace sales_day_book;
    // start() gives a count here; at zero the method leaves before the query and before the
    // closing caption.
    if (start(db, p, billing::kDaily, progress) == 0) return;
    QVariantList b{p.unitCode};
    b += period(p);
    for (const plat::Row& bill : db.query(kBillsOfPeriod + QStringLiteral(" ORDER BY bill_no"), b)) {
        const QString agent = bill.value(1).toString();
        // Both lookups use the daily product code; weekday and Sunday lines are told apart by
        // bill_pdt_code alone.
        const auto [dc, dv] = firstSale(db, p, agent, codes::kDaily);
        const auto [sc, sv] = firstSale(db, p, agent, codes::kSunday);
        const Decimal contribution =
            figure(db, p, agent, QStringLiteral("SUM(bill_debit_amount)"), LinesOf(codes::kLineContribution)).round(2);
        // Interest is a credit on the bill, so this figure sums the credit column, while the
        // contribution above sums debits.
        Decimal interest =
            figure(db, p, agent, QStringLiteral("SUM(bill_credit_amount)"), LinesOf(codes::kLineInterest));
        // A negative sum is written as 0.
        if (interest < 0) interest = 0;
        // The totals are the weekday and Sunday figures added: 260 and 40 copies give 300. A row
        // is written even when every figure is zero, unlike in the weekly book.
        db.insertRows(QStringLiteral("circ_salesdaybook"), kColumns,
                      {{p.unitCode, billing::kDaily, agent, bill.value(0), dc.toDbValue(0), dv.toDbValue(),
                        sc.toDbValue(0), sv.toDbValue(), (dc + sc).toDbValue(0), (dv + sv).toDbValue(),
                        contribution.toDbValue(), interest.toDbValue(), plat::dbDate(p.from), plat::dbDate(p.to)}});
        progress.caption(QStringLiteral("Genarate Bill   [") + agent + u']');
        progress.step();
    }
    // Replaces the last agent's caption once the loop is over.
    progress.caption(QStringLiteral("Genarate Bill"));
}

// Differs from the daily book in two ways: it sums all weekly sale lines of the agent instead of
// taking the first, and it leaves out agents without figures.
void WeeklySalesDayBookReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    using namespace sales_day_book;
    if (start(db, p, codes::kWeekly, progress) == 0) return;
    QVariantList b{p.unitCode};
    b += period(p);
    for (const plat::Row& bill : db.query(kBillsOfPeriod + QStringLiteral(" ORDER BY bill_no"), b)) {
        const QString agent = bill.value(1).toString();
        // One condition serves both sums, so copies and value cover the same lines.
        const SqlPart weekly = LinesOf(codes::kLineSale, codes::kWeekly);
        const Decimal copies = figure(db, p, agent, QStringLiteral("SUM(bill_copies)"), weekly);
        const Decimal value = figure(db, p, agent, QStringLiteral("SUM(bill_debit_amount)"), weekly);
        // Either figure alone is enough for a row, so a value without copies is still shown. The
        // weekly figures go into the sb_daily_ columns; the product code in the row tells them
        // from the daily ones.
        if (!copies.isZero() || !value.isZero())
            db.insertRows(QStringLiteral("circ_salesdaybook"),
                          {QStringLiteral("unit_code"), QStringLiteral("product_code"), QStringLiteral("sb_agent_code"),
                           QStringLiteral("sb_agent_bill_no"), QStringLiteral("sb_daily_copy"),
                           QStringLiteral("sb_daily_value"), QStringLiteral("sb_from_date"),
                           QStringLiteral("sb_to_date")},
                          {{p.unitCode, codes::kWeekly, agent, bill.value(0), copies.toDbValue(0), value.toDbValue(),
                            plat::dbDate(p.from), plat::dbDate(p.to)}});
        progress.caption(QStringLiteral("Genarate Bill   [") + agent + u']');
        // Counted for bills without a row too, so the progress covers every bill read.
        progress.step();
    }
    progress.caption(QStringLiteral("Genarate Bill"));
}

// ---- book debts

void BookDebtsReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    using namespace frames::book_debts;
    // A zero count means nothing to do, and the method returns before the agents are read.
    const int count = start(db, p, progress);
    if (count == 0) return;
    for (const plat::Row& a : db.query(kAgents, {p.unitCode, p.schemeCode})) {
        const QString code = a.value(0).toString();
        // The opening is looked for between the fixed days kOpeningFrom and kOpeningTo, not in the
        // period of the run, and only the earliest such line is used.
        const plat::Rows o = db.query(QStringLiteral("SELECT bill_debit_amount, bill_credit_amount FROM "
                                                     "circ_dlybilldetails WHERE bill_ac_code = ? AND "
                                                     "bill_agent_code = ? AND unit_code = ? AND bill_date BETWEEN ? "
                                                     "AND ? ORDER BY bill_date, bill_slno, bill_trans_id LIMIT 1"),
                                      {codes::kLineOpening, code, p.unitCode, kOpeningFrom, kOpeningTo});
        // Adding the two columns gives the signed balance because an opening credit is stored as a
        // negative amount: debit 0 and credit -75 make -75. No opening line counts as 0.
        const Decimal opening = o.empty() ? Decimal(0) : o[0].dec(0) + o[0].dec(1);
        // No date is tested, so the sum takes in every uncancelled receipt of the agent, serial
        // number and product, including those paid towards security.
        const Decimal receipts = Decimal::fromVariant(
            db.scalar(QStringLiteral("SELECT SUM(rec_total) FROM circ_receipt WHERE rec_agent_code = ? AND "
                                     "rec_product_code = ? AND rec_agent_serialno = ? AND unit_code = ? AND "
                                     "rec_cancel_flag = 0"),
                      {code, p.productCode, a.value(1), p.unitCode}));
        // Like the receipts, this sum is not limited to the period; nor is it limited to one
        // product. The period's last day only labels the row.
        const Decimal bills = Decimal::fromVariant(
            db.scalar(QStringLiteral("SELECT SUM(bill_debit_amount) FROM circ_dlybilldetails WHERE bill_agent_code = ? "
                                     "AND unit_code = ? AND bill_ac_code = ?"),
                      {code, p.unitCode, codes::kLineSale}));
        // One figure other than zero is enough for a row, even when the three would cancel out.
        if (!opening.isZero() || !receipts.isZero() || !bills.isZero())
            db.insertRows(QStringLiteral("circ_bankdebts"), kColumns,
                          {{p.unitCode, code, opening.toDbValue(), receipts.toDbValue(), bills.toDbValue(),
                            plat::dbDate(p.to)}});
        // The step comes before the caption, so progress.done() in the caption already includes
        // this agent.
        progress.step();
        progress.caption(caption(progress.done(), progress.total()));
    }
}

// ---- daily outstanding

void DailyOutstandingReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    using namespace frames::daily_outstanding;
    // Nothing further is read or written when start() gives a false value.
    if (!start(db, p, progress)) return;
    const AgentList agents = Agents(p, kDailySale, false);
    for (const plat::Row& a : db.query(agents.sql + QStringLiteral(" ORDER BY d.agent_code"), agents.binds)) {
        const QString code = a.value(0).toString();
        // The caption is set before the agent's step, hence the + 1 that makes it name the agent
        // now being worked on.
        progress.caption(caption(code, progress.done() + 1, progress.total()));
        Decimal bill, security, copies;
        // One sum per kind of line, with no test of line type, copies or bill header.
        // GetAgentLedgerBalance() makes those tests, so the two can differ, and shortAmount
        // further down records by how much.
        for (const plat::Row& g : db.query(QStringLiteral("SELECT bill_ac_code, SUM(bill_debit_amount), "
                                                          "SUM(bill_credit_amount) FROM circ_dlybilldetails WHERE "
                                                          "bill_agent_code = ? AND bill_date BETWEEN ? AND ? AND "
                                                          "unit_code = ? GROUP BY bill_ac_code"),
                                           {code, plat::dbDate(p.from), plat::dbDate(p.to), p.unitCode})) {
            // Kinds that differ only in letter case fall into the same sums, since each branch
            // adds instead of overwriting.
            const QString kind = g.value(0).toString().toUpper();
            const Decimal debit = g.dec(1), credit = g.dec(2);
            if (kind == codes::kLineSecurityOpening) {
                // Debit and credit are added, not subtracted, because the credit half of an
                // opening already has its minus sign.
                security += debit + credit;
            } else if (kind == codes::kLineContribution) {
                // The contribution counts twice on purpose of the two sums: it is part of the
                // agent's security and also part of what the bill charges.
                security += debit - credit;
                bill += debit - credit;
            } else if (!outsideBill().contains(kind)) {
                // Reached by kinds that are neither of the two above nor listed by outsideBill().
                // A sale debit of 500 and a receipt credit of 200 leave bill at 300.
                bill += debit - credit;
            }
        }
        for (const plat::Row& g : db.query(QStringLiteral("SELECT bill_pdt_code, SUM(bill_copies) FROM "
                                                          "circ_dlybilldetails WHERE bill_ac_code = ? AND "
                                                          "bill_agent_code = ? AND bill_date BETWEEN ? AND ? AND "
                                                          "unit_code = ? GROUP BY bill_pdt_code"),
                                           {codes::kLineSale, code, plat::dbDate(p.from), plat::dbDate(p.to),
                                            p.unitCode})) {
            const QString pdt = g.value(0).toString().toUpper();
            // Copies of other products, such as the weekly, are left out of the total.
            if (pdt == codes::kDaily || pdt == codes::kSunday) copies += g.dec(1);
        }
        // Journals marked as affecting security change it directly. Each side has its own
        // COALESCE, since in SQL a NULL on one side would make the whole difference NULL and lose
        // the other side.
        security += Decimal::fromVariant(db.scalar(
            QStringLiteral("SELECT COALESCE(SUM(je_debit_amt), 0) - COALESCE(SUM(je_credit_amt), 0) FROM circ_journalentry WHERE "
                           "je_agent_code = ? AND je_date BETWEEN ? AND ? AND unit_code = ? AND je_aff_sec = 1 AND "
                           "je_cancel_flag = 0"),
            {code, plat::dbDate(p.from), plat::dbDate(p.to), p.unitCode}));
        const Decimal ledger = GetAgentLedgerBalance(db, code, p.from, p.to, p.unitCode).round(2);
        // The ledger balance less the bill: 1250.75 against 1000.25 gives 250.50, which
        // WholeHalfEven() then turns into the amount written.
        const Decimal shortAmount = WholeHalfEven((ledger - bill).round(2));
        // Looks for the agent's row that ended on previousTo(p). If several ended that day, the
        // one with the earliest first day is used.
        const plat::Rows before = db.query(QStringLiteral("SELECT os_bill_amt FROM circ_dlyoutstanding WHERE "
                                                          "unit_code = ? AND os_agent_code = ? AND os_to_date = ? "
                                                          "ORDER BY os_from_date LIMIT 1"),
                                           {p.unitCode, code, plat::dbDate(previousTo(p))});
        // A missing row and an empty amount are treated alike, so a first run needs no earlier
        // book.
        const Decimal previousBill = before.empty() || before[0].isNull(0) ? Decimal() : before[0].dec(0);
        // The values must keep the order of kColumns, in which the bill stands twice. The amount
        // read back by the next period's run comes from os_bill_amt of this table.
        db.insertRows(QStringLiteral("circ_dlyoutstanding"), kColumns,
                      {{p.unitCode, code, shortAmount.toDbValue(), security.toDbValue(), ledger.toDbValue(),
                        bill.toDbValue(), copies.toDbValue(0), plat::dbDate(p.from), plat::dbDate(p.to),
                        bill.toDbValue(), previousBill.toDbValue()}});
        progress.step();
    }
}

// ---- Vesper and second-daily outstanding

namespace {
namespace weekly_outstanding {
using namespace frames::weekly_outstanding;

// One agent's figures.
struct Figures {
    QString code;
    QString product;
    // May drop below zero while the figures are collected; row() writes such a value as 0.
    int lastDay = 0;
    // sale and journals grow with each group, while receipt and returnedAmount hold the last
    // group's amount. The others are set by runReference().
    Decimal opening, previousBill, receipt, returnedAmount, sale, journals, security;
    int returnedCopies = 0;
    int saleCopies = 0;

    // A group of the week's lines (one kind of one bill), groups taken in order of
    // kind and bill number.
    void add(const QString& kind, const Decimal& debit, const Decimal& credit, int copies)
    {
        // The kind is upper-cased before the comparisons, so the letter case stored in the table
        // does not matter.
        const QString k = kind.toUpper();
        if (k == codes::kLineSale) {
            // Copies are replaced while the value is added. Two bills with 30 copies for 60 and 20
            // copies for 40 leave saleCopies at 20 and sale at 100, so the order by bill number
            // decides which copies remain.
            saleCopies = copies;
            sale += debit;
        } else if (k == codes::kLineReceipt) {
            // The receipts of a later bill replace those of an earlier one.
            receipt = credit;
        } else if (k == codes::kLineReturn) {
            returnedCopies = copies;
            returnedAmount = credit;
        } else if (k == codes::kLineJournal) {
            // Journals are netted over all bills, debits up and credits down.
            journals += debit - credit;
        }
    }
    QVariantList row(const GenerationParams& p, const QString& scheme) const
    {
        // The balance before this week's sale. Opening 1000, receipt 400, journals 50 and returns
        // 100 give 550; with a sale of 200 the next total in the row is 750.
        const Decimal total = opening - receipt + journals - returnedAmount;
        return {p.unitCode,
                product,
                code,
                std::max(lastDay, 0),
                opening.toDbValue(),
                previousBill.toDbValue(),
                receipt.toDbValue(),
                returnedCopies,
                returnedAmount.toDbValue(),
                saleCopies,
                sale.toDbValue(),
                total.toDbValue(),
                (total + sale).toDbValue(),
                security.toDbValue(),
                p.periodText.trimmed(),
                scheme,
                plat::dbDate(p.from),
                plat::dbDate(p.to)};
    }
};

// Security earned on the sale: 10 percent with 40 copies gives 10 * (40 * 3) / 100 = 12.
Decimal contribution(const Decimal& percentage, int saleCopies) { return percentage * (Decimal(saleCopies) * 3) / 100; }

// The bills' lines of the agent(s) in the unit and product: FROM and WHERE with `?`
// for the unit and product.
QString billLines(const Kind& k)
{
    // The table names come from the Kind, the values from binds. Callers append conditions, so
    // unit and product must be their first two binds.
    return QStringLiteral("FROM %1 d JOIN %2 h ON h.bill_no = d.bill_no WHERE d.unit_code = ? AND "
                          "h.bill_product_code = ?")
        .arg(k.lines, k.header);
}

// Shared by both outstanding books; the Kind supplies the tables and says whether security is
// worked out. Each agent starts with fresh Figures, is filled from several queries and ends as one
// row.
void runReference(const Kind& k, const plat::Db& db, const GenerationParams& p, BatchProgress& progress)
{
    const QString scheme = schemeOf(k, p);
    if (!start(k, db, p, scheme, progress)) return;
    const auto [prevFrom, prevTo] = previousWeek(k, db, p);
    const billing::Scope scope = p.scope();
    const AgentList agents = Agents(p, scheme, false);
    for (const plat::Row& a : db.query(agents.sql + QStringLiteral(" ORDER BY d.agent_code"), agents.binds)) {
        Figures f;
        f.code = a.value(0).toString();
        f.product = a.value(4).toString();
        progress.caption(caption(f.code));
        // The agent's figure less what AmendedSince() reports from the period's last day on. With
        // 12 and 15 this is -3, which row() writes as 0.
        f.lastDay = a.toInt(2) - billing::AmendedSince(f.code, p.to, amendedScheme(k, scheme), scope, db);
        f.opening = billing::GetOpeningBalance(f.code, p.from, scope, db).round(2);
        // Only sale lines of type 1 count for the previous week; the query for the current week
        // below has no such test on the type.
        f.previousBill = Decimal::fromVariant(db.scalar(
            QStringLiteral("SELECT SUM(d.bill_debit_amount) ") + billLines(k) +
                QStringLiteral(" AND h.bill_agent_code = ? AND d.bill_type = 1 AND d.bill_ac_code = ? AND "
                               "d.bill_date BETWEEN ? AND ?"),
            {p.unitCode, p.productCode, f.code, codes::kLineSale, plat::dbDate(prevFrom), plat::dbDate(prevTo)}));
        // Grouping by kind and bill hands add() one bill at a time, in the order its replacing
        // fields rely on. The SELECT gives credit before debit, so columns 2 and 1 are swapped in
        // the call.
        for (const plat::Row& g : db.query(QStringLiteral("SELECT d.bill_ac_code, SUM(d.bill_credit_amount), "
                                                          "SUM(d.bill_debit_amount), SUM(d.bill_copies) ") +
                                               billLines(k) +
                                               QStringLiteral(" AND h.bill_agent_code = ? AND d.bill_date BETWEEN ? "
                                                              "AND ? GROUP BY d.bill_ac_code, h.bill_no "
                                                              "ORDER BY d.bill_ac_code, h.bill_no"),
                                           {p.unitCode, p.productCode, f.code, plat::dbDate(p.from), plat::dbDate(p.to)}))
            f.add(g.value(0).toString(), g.dec(2), g.dec(1), g.toInt(3));
        // Has to follow the loop, because the contribution needs the final saleCopies. For the
        // other book security keeps its starting value.
        if (k.vesper)
            f.security = billing::GetOutstandingSecurity(f.code, p.from, scope, db) +
                         contribution(a.dec(3), f.saleCopies) +
                         billing::GetSchemeSecurityReceipts(f.code, p.from, p.to, scope, db) -
                         billing::GetSecurityDeductions(f.code, p.from, p.to, scope, db);
        db.insertRows(k.table, kColumns, {f.row(p, scheme)});
        progress.step();
    }
}
} // namespace weekly_outstanding
} // namespace

void VesperOutstandingReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    weekly_outstanding::runReference(weekly_outstanding::kVesper, db, p, progress);
}
void VdlyOutstandingReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    weekly_outstanding::runReference(weekly_outstanding::kVdly, db, p, progress);
}

// ---- control account, head by head

namespace {
namespace control_account {
using namespace frames::control_account;

// Fills twenty amounts in h and writes each as a row of circ_control. The order is binding:
// derive() works on the heads set so far, and each put() writes its amount as it stands at that
// moment.
void runReference(const plat::Db& db, const GenerationParams& p, BatchProgress& progress, bool flagged)
{
    const Form f = form(flagged);
    // Comes before the first insert, and uses the same f.use that is written into the new rows.
    deleteRows(db, p, f.use);
    // Nineteen steps for twenty rows: row 2 takes two steps, rows 7 and 8 share one, and so do
    // rows 9 and 10.
    progress.start(19);
    // A sum over the period's lines of one form.
    auto lines = [&](const QString& select, const SqlPart& where) {
        // The form's own condition is joined on after arg() has filled the text, and it brings no
        // binds; those of the extra condition therefore come last.
        return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT %1 FROM circ_dlybilldetails WHERE unit_code = ? "
                                                             "AND bill_date BETWEEN ? AND ? AND %2")
                                                      .arg(select, where.sql) +
                                                  f.lines,
                                              QVariantList{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)} +
                                                  where.binds));
    };
    const QString debits = QStringLiteral("SUM(bill_debit_amount)"), credits = QStringLiteral("SUM(bill_credit_amount)"),
                  copies = QStringLiteral("SUM(bill_copies)");
    auto sale = [](const QString& pdt) { return LinesOf(codes::kLineSale, pdt); };
    Amounts h;
    // Priorities run from 1 and the array from 0, so put(1) writes h[0] and put(20) writes h[19].
    auto put = [&](int priority) { db.insertRows(QStringLiteral("circ_control"), kColumns, {row(p, f.use, priority, h[size_t(priority - 1)])}); };

    // Each line is rounded before it is summed, and an empty amount counts as 0 so that it does
    // not wipe out the other half of its line. Opening credits are negative, so the sum is a
    // signed balance.
    h[0] = r2(lines(QStringLiteral("SUM(ROUND(COALESCE(bill_debit_amount, 0), 2) + "
                                   "ROUND(COALESCE(bill_credit_amount, 0), 2))"),
                    LinesOf(codes::kLineOpening, codes::kDaily)));
    put(1);
    progress.step();
    h[1] = r2(lines(debits, sale(codes::kDaily)));
    progress.step();
    // Row 2 holds weekday and Sunday sales together, so it is written only after the second sum.
    h[1] = r2(h[1] + lines(debits, sale(codes::kSunday)));
    put(2);
    progress.step();
    h[2] = r2(lines(debits, sale(codes::kWeekly)));
    put(3);
    progress.step();
    h[3] = r2(lines(debits, LinesOf(codes::kLineContribution)));
    put(4);
    progress.step();
    // Journal debits only; the credits of journals go into row 7.
    h[4] = r2(lines(debits, {QStringLiteral("bill_ac_code = ? AND bill_debit_amount > 0"), {codes::kLineJournal}}));
    put(5);
    progress.step();
    h[5] = r2(lines(credits, LinesOf(codes::kLineReceipt)));
    put(6);
    progress.step();
    if (flagged) {
        // This form takes both kinds of credit in one sum, the other in two sums with r2() applied
        // after each.
        h[6] = r2(lines(credits,
                        {QStringLiteral("bill_ac_code IN (?, ?)"), {codes::kLineJournal, codes::kLineFromSecurity}}));
    } else {
        h[6] = r2(lines(credits, LinesOf(codes::kLineJournal)));
        h[6] = r2(h[6] + lines(credits, LinesOf(codes::kLineFromSecurity)));
    }
    put(7);
    // Writes h[7], which has no assignment in this method, as it stands before the first derive().
    put(8);
    progress.step();
    // Sales of every other product. A line whose bill_pdt_code is NULL is left out as well,
    // because SQL does not count a comparison with NULL as true.
    h[8] = r2(lines(debits, {QStringLiteral("bill_ac_code = ? AND bill_pdt_code NOT IN (?, ?, ?) "
                                            "AND bill_pdt_code <> ''"),
                             {codes::kLineSale, codes::kDaily, codes::kWeekly, codes::kSunday}}));
    put(9);
    // h[9] is not assigned here, so row 10 depends on derive() running after the heads above and
    // before the put().
    derive(h);
    put(10);
    progress.step();
    h[10] = lines(QStringLiteral("COALESCE(SUM(bill_debit_amount), 0) + COALESCE(SUM(bill_credit_amount), 0)"),
                  LinesOf(codes::kLineSecurityOpening, codes::kDaily));
    put(11);
    progress.step();
    // Only positive interest credits count, each rounded by itself before the sum.
    h[11] = lines(QStringLiteral("SUM(ROUND(ABS(bill_credit_amount), 2))"),
                  {QStringLiteral("bill_ac_code = ? AND bill_pdt_code = ? AND bill_credit_amount > 0"),
                   {codes::kLineInterest, codes::kDaily}});
    put(12);
    progress.step();
    h[12] = securityReceipts(db, p, f);
    put(13);
    progress.step();
    h[13] = transfers(db, p, true, f);
    put(14);
    progress.step();
    // Repeated now that rows 11 to 14 have their amounts; row 15 has no assignment of its own.
    derive(h);
    put(15);
    progress.step();
    h[15] = transfers(db, p, false, f);
    put(16);
    progress.step();
    // Called once more after h[15] is set, for row 17, which likewise has no assignment here.
    derive(h);
    put(17);
    progress.step();
    // From here on the rows hold numbers of copies, not money, and come after the last derive().
    h[17] = lines(copies, sale(codes::kDaily));
    put(18);
    progress.step();
    h[18] = lines(copies, sale(codes::kSunday));
    put(19);
    progress.step();
    h[19] = lines(copies, sale(codes::kWeekly));
    put(20);
    progress.step();
}
} // namespace control_account
} // namespace

void ControlAccountReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    control_account::runReference(db, p, progress, true);
}
void ControlAccountUnflaggedReference::run(const plat::Db& db, const GenerationParams& p,
                                           BatchProgress& progress) const
{
    control_account::runReference(db, p, progress, false);
}

} // namespace books
