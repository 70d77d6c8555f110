#include "mis/monitors/cheque_bounce.h"

#include <QHash>
#include <map>
#include <optional>
#include <utility>

#include "common/codes.h"
#include "mis/monitors/cheque_bounce_layout.h"
#include "mis/monitors/monitor_sheet.h"
#include "mis/monitors/monitor_rules.h"
#include "platform/db.h"
#include "platform/sheet.h"
#include "platform/text.h"

namespace mis {

namespace {
using R = ChequeBounceReport;
using By = GroupWalk::By;
using cheque_bounce::kColumns;
using C = cheque_bounce::C;

const QString& kDishonoured = codes::kHeadDishonoured;

// The agents with a live dishonoured-cheque journal of their own unit in the window, one
// row per agent serial with the scheme's detail row, its promoter and inspector, and the
// agent code as those journals carry it: the code of the latest of them that names the
// agent's own code (as the server compares codes), or of the latest of all when none
// does.
const QString kAgentsSql = QStringLiteral(
    "SELECT unit_code, agent_serialno, agent_code, promoter_name, ins_name, je_agent_code FROM ("
    " SELECT d.unit_code, d.agent_serialno, d.agent_code, p.promoter_name, i.ins_name, j.je_agent_code, "
    "  ROW_NUMBER() OVER (PARTITION BY d.unit_code, d.agent_serialno, d.agent_code, p.promoter_name, i.ins_name "
    "   ORDER BY j.je_agent_code = d.agent_code DESC, j.je_date DESC, j.je_code DESC) AS pick "
    " FROM circ_journalentry j "
    " JOIN circ_agentdetails d ON d.unit_code = j.unit_code AND d.agent_serialno = j.je_agent_serialno "
    " JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code AND p.unit_code = d.unit_code "
    " JOIN fieldinspector i ON i.ins_code = d.agent_inspector_code AND i.unit_code = d.unit_code "
    " WHERE j.unit_code = ? AND j.je_date BETWEEN ? AND ? AND j.je_journal_code = ? AND j.je_cancel_flag = 0 "
    "  AND d.agent_scheme_code = ? "
    ") a");

/// What the four grouped reads give an agent, by its serial number (plat::matchKey).
struct AgentFigures {
    /// Name and place: only where the agent has exactly one master row.
    std::optional<std::pair<QString, QString>> nameAndPlace;
    /// The dishonoured amounts by month column, and the months counted: a month counts
    /// each time one of its journals finds the agent's sum of the month still at 0.
    std::map<int, plat::Decimal> months;
    int monthCount = 0;
    std::optional<plat::Decimal> cash, cheque;
};

const plat::CellFont& arial8() { static const plat::CellFont f{QStringLiteral("Arial"), 8, false}; return f; }
} // namespace

MonitorOrder chequeBounceOrder(GroupWalk::By by)
{
    return {.by = by, .heading = GroupWalk::Heading::Key, .bothNames = true,
            .within = QStringLiteral("je_agent_code, agent_serialno")};
}

common::GroupRows<ChequeBounceReport::Col>::Rules chequeBounceRows()
{
    return {.headingCol = R::Sl, .labelCol = R::Name, .headingKind = common::kinds::kMonitorGroupHeading,
            .subTotalLabel = QStringLiteral("Total"),
            .itemLook = {.textTo = R::Serial, .lastCol = R::Serial, .font = arial8(), .alignTexts = false},
            .numbersAsFigures = true, .grandCount = true, .countCol = R::MonthCount};
}

void ChequeBounceReport::setup(plat::SheetModel& s, const Params& p)
{
    SetupChequeBounceSheet(s, chequeBounceDates(p.chosen, p.byInspector));
}

int ChequeBounceReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    const ChequeBounceDates dates = chequeBounceDates(p.chosen, p.byInspector);
    const QString scheme = MonitorScheme(p.productCode);
    const QString from = plat::dbDate(dates.windowStart);
    const QString to = plat::dbDate(p.chosen);
    s.setLastRow(firstDataRow());

    // The agents, in unit, inspector, promoter and code order, names compared exactly (a
    // journal's row partitioned by both names, so the name filter may stand outside); a
    // product without a sale scheme has none.
    const By by = p.byInspector ? By::Inspector : By::Promoter;
    const MonitorOrder order = chequeBounceOrder(by);
    common::RowWriter<Col> out(s, body(), kColumns);
    MonitorWriter<Col> rows(out, order, chequeBounceRows());
    plat::Rows agents;
    const bool listed = !p.unitCode.isEmpty() && !scheme.isEmpty();
    if (listed)
        agents = MonitorAgentQuery::over(kAgentsSql, {p.unitCode, from, to, kDishonoured, scheme})
                     .where(plat::Where().add(QStringLiteral("pick = 1")))
                     .ofGroup(by, p.subType)
                     .orderedFor(order)
                     .read(db);

    // The issue days of the month before the chosen one.
    const QDate prevEnd = dates.windowStart.addMonths(5).addDays(-1);
    int issueDays = prevEnd.day();
    if (!p.unitCode.isEmpty())
        issueDays -= db.query(QStringLiteral("SELECT COUNT(DISTINCT holiday_date) AS n FROM holiday_master "
                                             "WHERE unit_code = ? AND product_code = ? AND holiday_aff_rec = 0 "
                                             " AND holiday_date BETWEEN ? AND ?"),
                              {p.unitCode, p.productCode, plat::dbDate(QDate(prevEnd.year(), prevEnd.month(), 1)),
                               dates.previousMonthEnd})
                          [0]
                          .toInt("n");

    QHash<QString, AgentFigures> figures;
    QHash<QString, plat::Row> outstanding;
    if (!agents.empty()) {
        const plat::Rows masters = db.query(
            QStringLiteral("SELECT m.agent_serialno, COUNT(*) AS n, MAX(m.agent_name) AS agent_name, "
                           " MAX(m.agent_location) AS agent_location FROM circ_agentmaster m "
                           "WHERE m.unit_code = ? AND m.agent_serialno IN (SELECT j.je_agent_serialno "
                           "  FROM circ_journalentry j WHERE j.unit_code = ? AND j.je_date BETWEEN ? AND ? "
                           "  AND j.je_journal_code = ? AND j.je_cancel_flag = 0) "
                           "GROUP BY m.agent_serialno"),
            {p.unitCode, p.unitCode, from, to, kDishonoured});
        for (const plat::Row& m : masters)
            if (m.toInt("n") == 1)
                figures[plat::matchKey(m.text("agent_serialno"))].nameAndPlace = {m.text("agent_name"),
                                                                                  m.text("agent_location")};

        // Dishonoured amounts by month.
        QHash<QString, int> monthCol;
        for (int i = 0; i < dates.dcKeys.size(); ++i) monthCol.insert(dates.dcKeys[i], Month1 + i);
        const plat::Rows journals = db.query(
            QStringLiteral("SELECT je_agent_serialno, je_date, je_debit_amt FROM circ_journalentry "
                           "WHERE unit_code = ? AND je_date BETWEEN ? AND ? AND je_journal_code = ? "
                           " AND je_product_code = ? AND je_cancel_flag = 0 "
                           "ORDER BY je_agent_serialno, je_date"),
            {p.unitCode, from, to, kDishonoured, p.productCode});
        for (const plat::Row& j : journals) {
            const int col = monthCol.value(
                plat::formatDate(j.date("je_date"), QStringLiteral("MMM-yy")) + QStringLiteral(".DC"), 0);
            if (col == 0) continue;
            AgentFigures& f = figures[plat::matchKey(j.text("je_agent_serialno"))];
            plat::Decimal& month = f.months[col];
            if (month == plat::Decimal()) ++f.monthCount;
            month += j.dec("je_debit_amt");
        }

        // Every live receipt of the chosen month, sales money and security deposits
        // alike: cheques apart, cash and drafts together (drafts count with cash here, and
        // so does a receipt without a pay type).
        const plat::Rows receipts = db.query(
            QStringLiteral("SELECT rec_agent_serialno, (COALESCE(rec_pay_type, ?) = ?) AS chq, "
                           " SUM(rec_total) AS total FROM circ_receipt "
                           "WHERE unit_code = ? AND rec_scheme_code = ? AND rec_cancel_flag = 0 "
                           " AND rec_date BETWEEN ? AND ? "
                           "GROUP BY rec_agent_serialno, chq"),
            {codes::kPayCash, codes::kPayCheque, p.unitCode, scheme,
             plat::dbDate(QDate(p.chosen.year(), p.chosen.month(), 1)), to});
        for (const plat::Row& rc : receipts) {
            AgentFigures& f = figures[plat::matchKey(rc.text("rec_agent_serialno"))];
            std::optional<plat::Decimal>& sum = rc.toInt("chq") == 1 ? f.cheque : f.cash;
            sum = sum.value_or(plat::Decimal()) + rc.dec("total");
        }

        // The month before: bill, security and copies per issue day, where the agent's
        // own code (the outstanding's key, whatever code its journals carry) has
        // exactly one outstanding row.
        const plat::Rows os = db.query(
            QStringLiteral("SELECT os_agent_code, COUNT(*) AS n, MAX(os_bill_amt) AS bill, MAX(os_sec_bal) AS sec, "
                           " MAX(os_copy) AS copies FROM circ_dlyoutstanding "
                           "WHERE unit_code = ? AND os_to_date = ? GROUP BY os_agent_code"),
            {p.unitCode, dates.previousMonthEnd});
        for (const plat::Row& o : os)
            if (o.toInt("n") == 1) outstanding.insert(plat::matchKey(o.text("os_agent_code")), o);
    }

    // Each agent's row whole, in one walk. The names and the months' figures take their
    // looks from the first agent that has them down to the grand total.
    int firstNamed = 0;
    std::map<int, int> monthsFrom;  // per month column, its first agent row with an amount
    if (listed) progress.setRange(0, agents.size());
    int read = 0;
    for (const plat::Row& a : agents) {
        progress.setValue(++read);
        const QString unit = a.text("unit_code");
        const int r = rows.agent(unit, a.text("promoter_name"), a.text("ins_name"));
        out.set(Code, a.text("je_agent_code"));
        out.set(Unit, unit);
        out.set(Inspector, a.text("ins_name"));
        out.set(Promoter, a.text("promoter_name"));
        out.set(Serial, a.text("agent_serialno"));
        const AgentFigures f = figures.value(plat::matchKey(a.text("agent_serialno")));
        if (f.nameAndPlace) {
            out.set(Name, f.nameAndPlace->first);
            out.set(Location, f.nameAndPlace->second);
            out.set(Gap1, QStringLiteral(" "));
            if (firstNamed == 0) firstNamed = r;
        }
        for (const auto& [col, amount] : f.months) {
            out.set(Col(col), amount);
            monthsFrom.try_emplace(col, r);
        }
        out.set(MonthCount, plat::Decimal(f.monthCount));
        if (f.cash) out.set(Cash, *f.cash);
        if (f.cheque) out.set(Cheque, *f.cheque);
        const auto it = outstanding.constFind(plat::matchKey(a.text("agent_code")));
        if (it != outstanding.constEnd()) {
            out.set(CurBill, it->dec("bill").roundHalfEven(0));
            out.set(SecBal, it->dec("sec").roundHalfEven(0));
            if (issueDays > 0) out.set(AvgCopy, (it->dec("copies") / plat::Decimal(issueDays)).roundHalfEven(0));
        }
        if (r > 15) progress.setTopRow(s, r - 15);
        progress.breathe();
    }
    if (!agents.empty()) {
        const int grandRow = rows.groups().close();
        if (firstNamed > 0) s.setFont({firstNamed, Sl, grandRow, Gap1}, arial8());
        for (const auto& [col, top] : monthsFrom) {
            s.setFont({top, col, grandRow, col}, arial8());
            kColumns.format(s, Col(col), top, grandRow);
        }
    }

    // The summary below one blank row: a row per group and the grand total, each total
    // with its count of months with a dishonoured amount.
    const int last = rows.groups().summary(
        {.labelRow = s.lastRow() + 2, .lineLabel = Name, .grandLabel = Name, .cols = kColumns.columns(&C::summary)});
    progress.message(kChequeBounceDone);
    return last;
}

} // namespace mis
