#include "mis/monitors/cheque_bounce.h"

#include <QHash>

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
const plat::CellFont kArial8{QStringLiteral("Arial"), 8, false};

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

/// The agent rows of the sheet by their serial number (plat::matchKey).
using RowsBySerial = QHash<QString, QList<int>>;
} // namespace

const MonitorGroups& chequeBounceGroups()
{
    static const MonitorGroups groups{
        .firstRow = 3,
        .kindColumn = R::Kind,
        .headingColumn = R::Sl,
        .labelColumn = R::Name,
        .heading = GroupWalk::Heading::Key,
        .orderedByBothNames = true,
        .agentOrder = QStringLiteral("je_agent_code, agent_serialno"),
        .subTotalLabel = QStringLiteral("Total"),
        .numbersAsFigures = true,
        .grandCount = MonitorGroups::Count::Always,
        .openRow = 4,
        .agentLook = MonitorLook{kArial8, R::Sl, R::Serial},
    };
    return groups;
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
    MonitorRows out(s, chequeBounceGroups(), by);
    int grandRow = 0;
    RowsBySerial agentRows;
    QList<int> agentRowList;
    QHash<int, QString> agentCodes;  // the agent's own code by sheet row
    if (!p.unitCode.isEmpty() && !scheme.isEmpty()) {
        const plat::Rows agents = MonitorAgentQuery::over(kAgentsSql, {p.unitCode, from, to, kDishonoured, scheme})
                                      .where(plat::Where().add(QStringLiteral("pick = 1")))
                                      .ofGroup(by, p.subType)
                                      .orderedFor(chequeBounceGroups(), by)
                                      .read(db);
        progress.setRange(0, agents.size());
        int read = 0;
        for (const plat::Row& a : agents) {
            progress.setValue(++read);
            const QString unit = a.text("unit_code");
            const QString promoter = a.text("promoter_name");
            const QString inspector = a.text("ins_name");
            const int r = out.agent(unit, promoter, inspector);
            s.setText(r, Code, a.text("je_agent_code"));
            s.setText(r, Unit, unit);
            s.setText(r, Inspector, inspector);
            s.setText(r, Promoter, promoter);
            s.setText(r, Serial, a.text("agent_serialno"));
            agentRows[plat::matchKey(a.text("agent_serialno"))] << r;
            agentRowList << r;
            agentCodes.insert(r, a.text("agent_code"));
            out.written();
            if (r > 15) progress.setTopRow(s, r - 15);
            progress.breathe();
        }
        grandRow = out.close(int(agents.size()));
    }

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

    if (!agentRowList.isEmpty()) {
        // Name and place: only where the agent has exactly one master row.
        const plat::Rows masters = db.query(
            QStringLiteral("SELECT m.agent_serialno, COUNT(*) AS n, MAX(m.agent_name) AS agent_name, "
                           " MAX(m.agent_location) AS agent_location FROM circ_agentmaster m "
                           "WHERE m.unit_code = ? AND m.agent_serialno IN (SELECT j.je_agent_serialno "
                           "  FROM circ_journalentry j WHERE j.unit_code = ? AND j.je_date BETWEEN ? AND ? "
                           "  AND j.je_journal_code = ? AND j.je_cancel_flag = 0) "
                           "GROUP BY m.agent_serialno"),
            {p.unitCode, p.unitCode, from, to, kDishonoured});
        for (const plat::Row& m : masters) {
            if (m.toInt("n") != 1) continue;
            for (int row : agentRows.value(plat::matchKey(m.text("agent_serialno")))) {
                s.setText(row, Name, m.text("agent_name"));
                s.setText(row, Location, m.text("agent_location"));
                s.setText(row, Gap1, QStringLiteral(" "));
                s.setFont({row, Sl, grandRow, Gap1}, kArial8);
            }
        }

        // Dishonoured amounts by month: a month counts when its first journal finds the
        // agent's cell still at 0.
        QHash<QString, int> monthCol;
        for (int i = 0; i < dates.dcKeys.size(); ++i) monthCol.insert(dates.dcKeys[i], Month1 + i);
        QHash<int, int> monthCount;
        QHash<int, int> formattedFrom;  // per month column, the highest row its looks reach from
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
            for (int row : agentRows.value(plat::matchKey(j.text("je_agent_serialno")))) {
                if (s.number(row, col) == plat::Decimal()) ++monthCount[row];
                s.setNumber(row, col, s.number(row, col) + j.dec("je_debit_amt"));
                const int top = formattedFrom.value(col, 0);
                if (top == 0 || row < top) formattedFrom[col] = row;
            }
        }
        for (auto it = formattedFrom.cbegin(); it != formattedFrom.cend(); ++it) {
            s.setFont({it.value(), it.key(), grandRow, it.key()}, kArial8);
            kColumns.format(s, R::Col(it.key()), it.value(), grandRow);
        }
        for (int row : agentRowList) s.setNumber(row, MonthCount, monthCount.value(row, 0));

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
            const int col = rc.toInt("chq") == 1 ? Cheque : Cash;
            for (int row : agentRows.value(plat::matchKey(rc.text("rec_agent_serialno"))))
                s.setNumber(row, col, s.number(row, col) + rc.dec("total"));
        }

        // The month before: bill, security and copies per issue day, where the agent's
        // own code (the outstanding's key, whatever code its journals carry) has
        // exactly one outstanding row.
        QHash<QString, plat::Row> outstanding;
        const plat::Rows os = db.query(
            QStringLiteral("SELECT os_agent_code, COUNT(*) AS n, MAX(os_bill_amt) AS bill, MAX(os_sec_bal) AS sec, "
                           " MAX(os_copy) AS copies FROM circ_dlyoutstanding "
                           "WHERE unit_code = ? AND os_to_date = ? GROUP BY os_agent_code"),
            {p.unitCode, dates.previousMonthEnd});
        for (const plat::Row& o : os)
            if (o.toInt("n") == 1) outstanding.insert(plat::matchKey(o.text("os_agent_code")), o);
        int done = 0;
        for (int row : agentRowList) {
            const auto it = outstanding.constFind(plat::matchKey(agentCodes.value(row)));
            if (it != outstanding.constEnd()) {
                s.setNumber(row, CurBill, it->dec("bill").roundHalfEven(0));
                s.setNumber(row, SecBal, it->dec("sec").roundHalfEven(0));
                if (issueDays > 0)
                    s.setNumber(row, AvgCopy, (it->dec("copies") / plat::Decimal(issueDays)).roundHalfEven(0));
            }
            if (row > 15) progress.setTopRow(s, row - 15);
            if (++done % 200 == 0) progress.breathe();
        }
    }

    kColumns.writeTotals(s, {.kindColumn = Kind});

    // The summary below one blank row: a row per group and the grand total, each total
    // with its count of months with a dishonoured amount.
    const int last = out.summary({.label = s.lastRow() + 2, .lineName = Name, .grandLineLabel = Name,
                                  .countColumn = MonthCount, .figures = kColumns.columns(&C::summary),
                                  .counted = kColumns.columns(&C::counted)});
    progress.message(kChequeBounceDone);
    return last;
}

} // namespace mis
