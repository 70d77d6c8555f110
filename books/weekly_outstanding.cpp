// The outstanding of the weekly billed products: the Vesper paper's (with its security
// carried from week to week) and the second daily's.
#include <QHash>
#include <algorithm>

#include "billing/codes.h"
#include "billing/copies.h"
#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "books/book_detail.h"

namespace books {
namespace {
using plat::Decimal;
using namespace detail;
using billing::AgentKey;

// What differs between the two products.
struct Kind {
    QString table;         ///< circ_outstanding
    QString header;        ///< circ_bill
    QString lines;         ///< circ_billdetails
    QString defaultScheme; ///< the scheme of an empty scheme box
    bool vesper;           ///< the security is carried on; else it is 0
};
const Kind kVesper{QStringLiteral("circ_outstanding"), QStringLiteral("circ_bill"), QStringLiteral("circ_billdetails"),
                   QStringLiteral("CMB00001"), true};
const Kind kVdly{QStringLiteral("circ_vdlyoutstanding"), QStringLiteral("circ_vdlybill"),
                 QStringLiteral("circ_vdlybilldetails"), QStringLiteral("CMB00026"), false};

const QStringList kColumns = {
    QStringLiteral("unit_code"),      QStringLiteral("product_code"),   QStringLiteral("os_agent_code"),
    QStringLiteral("os_lastday_copy"), QStringLiteral("os_op_bal"),     QStringLiteral("os_prev_bill"),
    QStringLiteral("os_receipt"),     QStringLiteral("os_ret_copy"),    QStringLiteral("os_ret_amt"),
    QStringLiteral("os_sale_copy"),   QStringLiteral("os_sale_amt"),    QStringLiteral("os_total_os"),
    QStringLiteral("os_closing_bal"), QStringLiteral("os_sec_bal"),     QStringLiteral("os_bill_period"),
    QStringLiteral("os_agent_scheme_code"), QStringLiteral("os_from_date"), QStringLiteral("os_to_date")};

QString schemeOf(const Kind& k, const GenerationParams& p)
{
    const QString s = p.outstandingScheme.trimmed();
    return s.isEmpty() ? k.defaultScheme : s;
}

// A run's start: the period text, the delete, the count; false when nothing more is
// to be done.
bool start(const Kind& k, const plat::Db& db, const GenerationParams& p, const QString& scheme, BatchProgress& progress)
{
    if (p.periodText.trimmed().isEmpty()) {
        progress.note(billing::kSelectBillingPeriod);
        return false;
    }
    QVariantList b{p.unitCode, p.periodText.trimmed(), scheme};
    const QString one = OneAgent(p, QStringLiteral("os_agent_code"), b);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE unit_code = ? AND os_bill_period = ? AND os_agent_scheme_code = ?")
                    .arg(k.table) + one,
            b);
    const int count = CountAgents(db, p, scheme);
    if (count == 0) return false;
    progress.start(count);
    progress.status(QStringLiteral("Generating Sales Outstanding"));
    return true;
}

// The week before: for the Vesper paper the unit's latest outstanding that starts
// before this one; for the second daily the six days up to the unit's last billed day
// of the product before this week. None: this week itself (Vesper), or the six days
// before its first day up to it (second daily).
std::pair<QDate, QDate> previousWeek(const Kind& k, const plat::Db& db, const GenerationParams& p)
{
    if (k.vesper) {
        const plat::Rows r = db.query(QStringLiteral("SELECT MAX(os_from_date), MAX(os_to_date) FROM circ_outstanding "
                                                     "WHERE unit_code = ? AND os_from_date < ?"),
                                      {p.unitCode, plat::dbDate(p.from)});
        if (r.empty() || r[0].isNull(0)) return {p.from, p.to};
        return {r[0].date(0), r[0].date(1)};
    }
    const QVariant last = db.scalar(QStringLiteral("SELECT MAX(entry_date) FROM circ_finalize WHERE entry_type = 'BILL' "
                                                   "AND unit_code = ? AND product_code = ? AND entry_date < ?"),
                                    {p.unitCode, p.productCode, plat::dbDate(p.from)});
    if (last.isNull() || !last.isValid()) return {p.from.addDays(-6), p.from};
    const QDate end = plat::parseDbDate(last.toString().left(10));
    return {end.addDays(-6), end};
}

// One agent's figures.
struct Figures {
    QString code;
    QString product;
    int lastDay = 0;
    Decimal opening, previousBill, receipt, returnedAmount, sale, journals, security;
    int returnedCopies = 0;
    int saleCopies = 0;

    // A group of the week's lines (one kind of one bill), groups taken in order of
    // kind and bill number.
    void add(const QString& kind, const Decimal& debit, const Decimal& credit, int copies)
    {
        const QString k = kind.toUpper();
        if (k == QLatin1String("BILL")) {
            saleCopies = copies;
            sale += debit;
        } else if (k == QLatin1String("RCPT")) {
            receipt = credit;
        } else if (k == QLatin1String("RTN")) {
            returnedCopies = copies;
            returnedAmount = credit;
        } else if (k == QLatin1String("JOUR")) {
            journals += debit - credit;
        }
    }
    QVariantList row(const GenerationParams& p, const QString& scheme) const
    {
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

Decimal contribution(const Decimal& percentage, int saleCopies) { return percentage * (Decimal(saleCopies) * 3) / 100; }

// The amendments that undo the current copies back to the week's last day: the Vesper
// paper's sale scheme, the second daily's own scheme.
QString amendedScheme(const Kind& k, const QString& scheme) { return k.vesper ? billing::kVesperSale : scheme; }

QString caption(const QString& agent) { return QStringLiteral("Genetate Outstanding  [") + agent + u']'; }

// The bills' lines of the agent(s) in the unit and product: FROM and WHERE with `?`
// for the unit and product.
QString billLines(const Kind& k)
{
    return QStringLiteral("FROM %1 d JOIN %2 h ON h.bill_no = d.bill_no WHERE d.unit_code = ? AND "
                          "h.bill_product_code = ?")
        .arg(k.lines, k.header);
}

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
        f.lastDay = a.toInt(2) - billing::AmendedSince(f.code, p.to, amendedScheme(k, scheme), scope, db);
        f.opening = billing::GetOpeningBalance(f.code, p.from, scope, db).round(2);
        f.previousBill = Decimal::fromVariant(db.scalar(
            QStringLiteral("SELECT SUM(d.bill_debit_amount) ") + billLines(k) +
                QStringLiteral(" AND h.bill_agent_code = ? AND d.bill_type = 1 AND d.bill_ac_code = 'BILL' AND "
                               "d.bill_date BETWEEN ? AND ?"),
            {p.unitCode, p.productCode, f.code, plat::dbDate(prevFrom), plat::dbDate(prevTo)}));
        for (const plat::Row& g : db.query(QStringLiteral("SELECT d.bill_ac_code, SUM(d.bill_credit_amount), "
                                                          "SUM(d.bill_debit_amount), SUM(d.bill_copies) ") +
                                               billLines(k) +
                                               QStringLiteral(" AND h.bill_agent_code = ? AND d.bill_date BETWEEN ? "
                                                              "AND ? GROUP BY d.bill_ac_code, h.bill_no "
                                                              "ORDER BY d.bill_ac_code, h.bill_no"),
                                           {p.unitCode, p.productCode, f.code, plat::dbDate(p.from), plat::dbDate(p.to)}))
            f.add(g.value(0).toString(), g.dec(2), g.dec(1), g.toInt(3));
        if (k.vesper)
            f.security = billing::GetOutstandingSecurity(f.code, p.from, scope, db) +
                         contribution(a.dec(3), f.saleCopies) +
                         billing::GetSchemeSecurityReceipts(f.code, p.from, p.to, scope, db) -
                         billing::GetSecurityDeductions(f.code, p.from, p.to, scope, db);
        db.insertRows(k.table, kColumns, {f.row(p, scheme)});
        progress.step();
    }
}

void runSetWise(const Kind& k, const plat::Db& db, const GenerationParams& p, BatchProgress& progress)
{
    const QString scheme = schemeOf(k, p);
    if (!start(k, db, p, scheme, progress)) return;
    const auto [prevFrom, prevTo] = previousWeek(k, db, p);
    const billing::Scope scope = p.scope();
    const billing::AgentCopies amended = billing::AmendedSinceByAgent(p.to, amendedScheme(k, scheme), scope, db);
    const billing::AgentAmounts openings = billing::OpeningBalances(p.from, scope, db);

    // One pass over the lines of both weeks: per agent, kind and bill the week's sums
    // (groups with no line in the week are no group of it) and the previous week's bill.
    struct Group {
        QString kind;
        Decimal debit, credit;
        int copies;
    };
    QHash<QString, std::vector<Group>> groups;
    QHash<QString, Decimal> previousBills;
    const QString inWeek = QStringLiteral("d.bill_date BETWEEN ? AND ?");
    const QString week = plat::dbDate(p.from), weekEnd = plat::dbDate(p.to);
    const QString previous = plat::dbDate(prevFrom), previousEnd = plat::dbDate(prevTo);
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT h.bill_agent_code, d.bill_ac_code, SUM(CASE WHEN %1 THEN d.bill_credit_amount END), "
                                 "SUM(CASE WHEN %1 THEN d.bill_debit_amount END), SUM(CASE WHEN %1 THEN d.bill_copies END), "
                                 "COUNT(CASE WHEN %1 THEN 1 END), SUM(CASE WHEN d.bill_date BETWEEN ? AND ? AND "
                                 "d.bill_type = 1 AND d.bill_ac_code = 'BILL' THEN d.bill_debit_amount END) ")
                      .arg(inWeek) +
                      billLines(k) +
                      QStringLiteral(" AND (%1 OR d.bill_date BETWEEN ? AND ?) GROUP BY h.bill_agent_code, "
                                     "d.bill_ac_code, h.bill_no ORDER BY h.bill_agent_code, d.bill_ac_code, h.bill_no")
                          .arg(inWeek),
                  {week, weekEnd, week, weekEnd, week, weekEnd, week, weekEnd, previous, previousEnd, p.unitCode,
                   p.productCode, week, weekEnd, previous, previousEnd})) {
        const QString key = AgentKey(r.value(0).toString());
        if (!r.isNull(6)) previousBills[key] += r.dec(6);
        if (r.toInt(5) > 0) groups[key].push_back({r.value(1).toString(), r.dec(3), r.dec(2), r.toInt(4)});
    }

    billing::AgentAmounts carried, receipts, deductions;
    if (k.vesper) {
        carried = billing::OutstandingSecurities(p.from, scope, db);
        receipts = billing::SchemeSecurityReceipts(p.from, p.to, scope, db);
        deductions = billing::SecurityDeductions(p.from, p.to, scope, db);
    }

    const AgentList agents = Agents(p, scheme, false);
    QList<QVariantList> rows;
    QString last;
    for (const plat::Row& a : db.query(agents.sql + QStringLiteral(" ORDER BY d.agent_code"), agents.binds)) {
        Figures f;
        f.code = last = a.value(0).toString();
        f.product = a.value(4).toString();
        const QString key = AgentKey(f.code);
        f.lastDay = a.toInt(2) - amended.value(f.code);
        f.opening = openings.value(f.code).round(2);
        f.previousBill = previousBills.value(key);
        for (const Group& g : groups.value(key)) f.add(g.kind, g.debit, g.credit, g.copies);
        if (k.vesper)
            f.security = carried.value(f.code) + contribution(a.dec(3), f.saleCopies) + receipts.value(f.code) -
                         deductions.value(f.code);
        rows << f.row(p, scheme);
    }
    db.insertRows(k.table, kColumns, rows);
    progress.caption(caption(last));
    progress.step(int(rows.size()));
}
} // namespace

void VesperOutstanding::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runSetWise(kVesper, db, p, progress);
}
void VesperOutstandingReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runReference(kVesper, db, p, progress);
}
void VdlyOutstanding::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runSetWise(kVdly, db, p, progress);
}
void VdlyOutstandingReference::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runReference(kVdly, db, p, progress);
}

} // namespace books
