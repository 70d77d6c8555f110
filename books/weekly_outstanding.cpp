// The outstanding of the weekly billed products: the Vesper paper's (with its security
// carried from week to week) and the second daily's.
#include <QHash>

#include "billing/codes.h"
#include "billing/copies.h"
#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "books/book_detail.h"
#include "books/phase_frames.h"
#include "common/codes.h"
#include "common/finalize.h"

namespace books {
namespace frames::weekly_outstanding {
using namespace detail;

const Kind kVesper{QStringLiteral("circ_outstanding"), QStringLiteral("circ_bill"), QStringLiteral("circ_billdetails"),
                   codes::kVesperSale, true};
const Kind kVdly{QStringLiteral("circ_vdlyoutstanding"), QStringLiteral("circ_vdlybill"),
                 QStringLiteral("circ_vdlybilldetails"), codes::kSecondDailySale, false};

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

// "FROM <table> WHERE ..." of the rows a run replaces: the unit's rows of the period and
// scheme, or of the run's one agent; their values added to `binds`.
QString runRows(const Kind& k, const GenerationParams& p, const QString& scheme, QVariantList& binds)
{
    binds = {p.unitCode, p.periodText.trimmed(), scheme};
    return QStringLiteral("FROM %1 WHERE unit_code = ? AND os_bill_period = ? AND os_agent_scheme_code = ?").arg(k.table) +
           OneAgent(p, QStringLiteral("os_agent_code"), binds);
}

bool start(const Kind& k, const plat::Db& db, const GenerationParams& p, const QString& scheme, BatchProgress& progress)
{
    if (p.periodText.trimmed().isEmpty()) {
        progress.note(billing::kSelectBillingPeriod);
        return false;
    }
    QVariantList b;
    db.exec(QStringLiteral("DELETE ") + runRows(k, p, scheme, b), b);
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
    const QVariant last = db.scalar(QStringLiteral("SELECT MAX(entry_date) FROM circ_finalize WHERE entry_type = ? "
                                                   "AND unit_code = ? AND product_code = ? AND entry_date < ?"),
                                    {mdlSotrava::kBilledPeriod, p.unitCode, p.productCode, plat::dbDate(p.from)});
    if (last.isNull() || !last.isValid()) return {p.from.addDays(-6), p.from};
    const QDate end = plat::parseDbDate(last.toString().left(10));
    return {end.addDays(-6), end};
}

// The Vesper paper's sale scheme, the second daily's own scheme.
QString amendedScheme(const Kind& k, const QString& scheme) { return k.vesper ? billing::kVesperSale : scheme; }

QString caption(const QString& agent) { return QStringLiteral("Genetate Outstanding  [") + agent + u']'; }
} // namespace frames::weekly_outstanding

namespace {
using namespace detail;
using namespace frames::weekly_outstanding;
using billing::AgentKey;

// A statement's text with its values, built up in the order they stand in the text.
struct SqlText {
    QString sql;
    QVariantList binds;
    SqlText& operator<<(const QString& text)
    {
        sql += text;
        return *this;
    }
    SqlText& operator<<(const billing::AgentTable& t)
    {
        sql += t.sql;
        binds += t.binds;
        return *this;
    }
    SqlText& operator<<(const SqlPart& part)
    {
        sql += part.sql;
        binds += part.binds;
        return *this;
    }
};

// The sum of tables' amounts joined to the agents `a` as `alias`0, `alias`1 ...: the
// joins, and the expression for the select list.
QString joinAll(SqlText& st, const billing::AgentTables& tables, const QString& alias)
{
    QStringList amounts;
    for (size_t i = 0; i < tables.size(); ++i) {
        const QString t = alias + QString::number(i);
        st << QStringLiteral(" LEFT JOIN ") << tables[i] << QStringLiteral(" %1 ON %1.agent = a.agent_code").arg(t);
        amounts << QStringLiteral("COALESCE(%1.amount, 0)").arg(t);
    }
    return amounts.isEmpty() ? QStringLiteral("0") : amounts.join(QStringLiteral(" + "));
}

// The whole run in one statement on the server: every agent's figures from the same
// rows as the agent-by-agent run, stored without coming to the client. The week's lines
// are grouped by agent, kind and bill as that run reads them; of the kinds where the
// last group read counts (sale copies, receipt, returns) the group of the highest bill
// number is taken, the others add up over the bills.
void runSetWise(const Kind& k, const plat::Db& db, const GenerationParams& p, BatchProgress& progress)
{
    const QString scheme = schemeOf(k, p);
    if (!start(k, db, p, scheme, progress)) return;
    const auto [prevFrom, prevTo] = previousWeek(k, db, p);
    const billing::Scope scope = p.scope();
    const QString week = plat::dbDate(p.from), weekEnd = plat::dbDate(p.to);
    const QString previous = plat::dbDate(prevFrom), previousEnd = plat::dbDate(prevTo);
    const AgentList agents = Agents(p, scheme, false);

    // Per agent, kind and bill: the week's sums (in_week) and, apart, the previous week's
    // bill; each week group numbered from the highest bill down among the agent's week
    // groups of its kind (from_last). The two weeks' lines are read each by its own date
    // range and grouped by bill before their headers are joined: one look-up of a header
    // per bill and kind rather than per line. The lines are grouped by sorting them
    // (SQL_BIG_RESULT): the server's other way, a keyed table of the groups, takes about
    // twice as long over a week of a unit's lines.
    const billing::AgentTable groups{
        QStringLiteral("(SELECT h.bill_agent_code AS agent, l.kind, h.bill_no AS bill, l.credit, l.debit, l.copies, "
                       "l.in_week, l.previous_bill, ROW_NUMBER() OVER (PARTITION BY h.bill_agent_code, l.kind, l.in_week "
                       "ORDER BY h.bill_no DESC) AS from_last FROM (SELECT SQL_BIG_RESULT d.bill_no, "
                       "d.bill_ac_code AS kind, SUM(d.bill_credit_amount) AS credit, SUM(d.bill_debit_amount) AS debit, "
                       "SUM(d.bill_copies) AS copies, 1 AS in_week, NULL AS previous_bill FROM %1 d "
                       "WHERE d.unit_code = ? AND d.bill_date BETWEEN ? AND ? GROUP BY d.bill_no, d.bill_ac_code "
                       "UNION ALL SELECT SQL_BIG_RESULT d.bill_no, d.bill_ac_code, NULL, NULL, NULL, 0, "
                       "SUM(d.bill_debit_amount) FROM %1 d WHERE d.unit_code = ? AND d.bill_date BETWEEN ? AND ? "
                       "AND d.bill_type = 1 AND d.bill_ac_code = ? GROUP BY d.bill_no) l "
                       "JOIN %2 h ON h.bill_no = l.bill_no WHERE h.bill_product_code = ?)")
            .arg(k.lines, k.header),
        {p.unitCode, week, weekEnd, p.unitCode, previous, previousEnd, codes::kLineSale, p.productCode}};
    // Of the week's groups of a kind: the last one's value, the sum of an amount.
    auto last = [](const QString& kind, const char* value) {
        return SqlPart{QStringLiteral("COALESCE(MAX(CASE WHEN g.in_week AND g.from_last = 1 AND g.kind = ? THEN "
                                      "COALESCE(g.%1, 0) END), 0)")
                           .arg(QLatin1String(value)),
                       {kind}};
    };
    auto sum = [](const QString& kind, const char* amount) {
        return SqlPart{QStringLiteral("COALESCE(SUM(CASE WHEN g.in_week AND g.kind = ? THEN %1 END), 0)")
                           .arg(QLatin1String(amount)),
                       {kind}};
    };
    SqlText w;
    w << QStringLiteral("(SELECT g.agent, ") << last(codes::kLineSale, "copies") << QStringLiteral(" AS sale_copies, ")
      << sum(codes::kLineSale, "COALESCE(g.debit, 0)") << QStringLiteral(" AS sale, ")
      << last(codes::kLineReceipt, "credit") << QStringLiteral(" AS receipt, ")
      << last(codes::kLineReturn, "copies") << QStringLiteral(" AS returned_copies, ")
      << last(codes::kLineReturn, "credit") << QStringLiteral(" AS returned, ")
      << sum(codes::kLineJournal, "COALESCE(g.debit, 0) - COALESCE(g.credit, 0)")
      << QStringLiteral(" AS journals, COALESCE(SUM(g.previous_bill), 0) AS previous_bill FROM ") << groups
      << QStringLiteral(" g GROUP BY g.agent)");
    const billing::AgentTable weekFigures{w.sql, w.binds};

    // Each agent's figures, then the row as stored.
    SqlText joins;
    joins << QStringLiteral(" LEFT JOIN ") << billing::AmendedSinceTable(p.to, amendedScheme(k, scheme), scope)
          << QStringLiteral(" amended ON amended.agent = a.agent_code");
    const QString opening = joinAll(joins, billing::OpeningBalanceTables(p.from, scope), QStringLiteral("opening"));
    joins << QStringLiteral(" LEFT JOIN ") << weekFigures << QStringLiteral(" w ON w.agent = a.agent_code");
    QString security = QStringLiteral("0");
    if (k.vesper) {
        billing::AgentTables held = billing::OutstandingSecurityTables(p.from, scope, db);
        held.push_back(billing::SchemeSecurityReceiptsTable(p.from, p.to, scope));
        const QString added = joinAll(joins, held, QStringLiteral("held"));
        const QString deducted =
            joinAll(joins, {billing::SecurityDeductionsTable(p.from, p.to, scope)}, QStringLiteral("deducted"));
        // the agent's percentage of the copies sold at 3 rupees a copy
        security = QStringLiteral("%1 + COALESCE(a.agent_sec_deposit, 0) * (COALESCE(w.sale_copies, 0) * 3) / 100 - %2")
                       .arg(added, deducted);
    }
    const billing::AgentTable figures{
        QStringLiteral("(SELECT a.agent_code, a.agent_product_code, GREATEST(COALESCE(a.agent_current_copy, 0) - "
                       "COALESCE(amended.amount, 0), 0) AS last_day, ROUND(%1, 2) AS opening, "
                       "COALESCE(w.previous_bill, 0) AS previous_bill, COALESCE(w.receipt, 0) AS receipt, "
                       "COALESCE(w.returned_copies, 0) AS returned_copies, COALESCE(w.returned, 0) AS returned, "
                       "COALESCE(w.sale_copies, 0) AS sale_copies, COALESCE(w.sale, 0) AS sale, "
                       "COALESCE(w.journals, 0) AS journals, %2 AS security FROM (")
                .arg(opening, security) +
            agents.sql + QStringLiteral(") a") + joins.sql + u')',
        agents.binds + joins.binds};

    SqlText insert;
    insert << QStringLiteral("INSERT INTO %1 (%2) SELECT ?, f.agent_product_code, f.agent_code, f.last_day, f.opening, "
                             "ROUND(f.previous_bill, 6), ROUND(f.receipt, 6), f.returned_copies, ROUND(f.returned, 6), "
                             "f.sale_copies, ROUND(f.sale, 6), ROUND(f.opening - f.receipt + f.journals - f.returned, 6), "
                             "ROUND(f.opening - f.receipt + f.journals - f.returned + f.sale, 6), ROUND(f.security, 6), "
                             "?, ?, ?, ? FROM ")
                  .arg(k.table, kColumns.join(u','));
    insert.binds = {p.unitCode, p.periodText.trimmed(), scheme, plat::dbDate(p.from), plat::dbDate(p.to)};
    insert << figures << QStringLiteral(" f");
    const int written = db.exec(insert.sql, insert.binds);

    // The caption shows the last agent in order of code: the highest of the rows just
    // written (the run's period and scheme held none before them).
    QVariantList b;
    const QString lastAgent = db.scalar(QStringLiteral("SELECT MAX(os_agent_code) ") + runRows(k, p, scheme, b), b).toString();
    progress.caption(caption(lastAgent));
    progress.step(written);
}
} // namespace

void VesperOutstanding::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runSetWise(kVesper, db, p, progress);
}
void VdlyOutstanding::run(const plat::Db& db, const GenerationParams& p, BatchProgress& progress) const
{
    runSetWise(kVdly, db, p, progress);
}
} // namespace books
