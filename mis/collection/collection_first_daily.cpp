#include "mis/collection/collection_first_daily.h"

#include <QLocale>

#include "common/codes.h"
#include "common/report_columns.h"
#include "common/report_dates.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace mis {

using plat::Decimal;

namespace {

const QString kLayoutTitle = QStringLiteral("Outstanding Report ");
const QString kFloorRefusal = QStringLiteral("Collection Report of %1 Is Unavailable.    ");

using common::monthName;

/// The sheet's shown columns, headed in rows 4 and 5, the columns before the kinds'. The
/// totals show the sums of the totalled columns in paise (the worked-out columns from
/// the total's own cells). On paper Sl No and Code, then the columns Name to Current
/// Collectable as figures on the right, the amounts "0.00".
using C = common::Column<CollectionColumn>;
using common::Adds;
using enum common::Align;
constexpr auto kFixed2 = common::FieldFormat::Fixed2;
constexpr common::LeadingColumnTable<CollectionColumn, kColAvgCopy> kColumns{{
    C(kColSlNo, "Sl No", 1200).below("").prints(8),
    C(kColCode, "Code", 2000).below("").prints(23),
    C(kColName, "Name", 5000).below("").prints(10, Right),
    C(kColPlace, "Place", 5000).below("").prints(10, Right, kFixed2),
    C(kColOpening, "Opening", 3000).below("Balance").totals(Adds::Every).prints(10, Right, kFixed2),
    C(kColArrear, "Arrear", 3000).below("").totals(Adds::Every).prints(10, Right, kFixed2),
    C(kColCurrentBill, "Current", 3000).below("Bill").totals(Adds::Every).prints(8, Right),
    C(kColJournalDebit, "Journals", 3000).below("Debit").totals(Adds::Every).prints(9, Right, kFixed2),
    C(kColJournalCredit, "", 3000).below("Credit").totals(Adds::Every).prints(8, Right),
    C(kColJournalTotal, "", 3000).below("Total").prints(10, Right, kFixed2),
    C(kColDisCheque, "Dishonoured", 3000).below("Cheque").totals(Adds::Every).prints(10, Right, kFixed2),
    C(kColActualColble, "Gross", 3000).below("Collectable").totals(Adds::Every).prints(10, Right, kFixed2),
    C(kColCurrColble, "Current ", 3000).below("Collectable").prints(10, Right, kFixed2),
    C(kColCash, "Receipt", 3000).below("Cash").totals(Adds::Every),
    C(kColCheque, "", 3000).below("Cheque").totals(Adds::Every),
    C(kColReceiptTotal, "", 3000).below("Total"),
    C(kColTotalColln, "Total", 3000).below("Collection"),
    C(kColNetBal, "Net", 3000).below("Balance"),
    C(kColCurBal, "Current", 3000).below("Balance"),
    C(kColSecBal, "Security", 3000).below("Balance").totals(Adds::Every),
    C(kColAvgCopy, "Average", 3000).below("Copy").totals(Adds::Every),
}};
static_assert(kColumns.count() == kCollectionShownCols);

/// The heading line's fields: the detail's, every text as it stands.
QList<common::Field> headingFields()
{
    QList<common::Field> fields = kColumns.fields();
    for (common::Field& f : fields) f.format = common::FieldFormat::AsShown;
    return fields;
}

/// A total's fields: its label over the widths of Sl No and Code, then the detail's figures.
QList<common::Field> totalFields()
{
    QList<common::Field> fields = kColumns.fields();
    fields[0].width += fields[1].width;
    fields.removeAt(1);
    return fields;
}

/// A thin outline and thin lines on the left and right of every cell.
const plat::Border kFigureLines{plat::Line::Thin, plat::Line::Thin, plat::Line::Thin, plat::Line::Unchanged,
                                plat::Line::Unchanged, {}};

void dataAreaLooks(plat::SheetModel& s)
{
    const int last = s.lastRow();
    if (last >= kCollectionFirstRow) s.setBorder({kCollectionFirstRow, kColOpening, last, kCollectionShownCols}, kFigureLines);
}

// ---- the queries

/// The agent's detail row `d` met through `serialColumn`, and his master row `m` of the
/// unit for a category kept there.
std::pair<QString, QVariantList> agentJoins(const AgentScope& agents, const QString& serialColumn)
{
    QString joins = QStringLiteral(" JOIN circ_agentdetails d ON d.agent_serialno = %1").arg(serialColumn);
    QVariantList binds;
    if (agents.category() && agents.category()->agent.startsWith(QLatin1String("m."))) {
        joins += QStringLiteral(" JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno AND m.unit_code = ?");
        binds << agents.request().unitCode;
    }
    return {joins, binds};
}

std::pair<QString, QVariantList> agentsQuery(const AgentScope& agents)
{
    const CollectionRequest& rq = agents.request();
    const common::CategoryTable* cat = agents.category();
    // The outstanding rows of the month drive the report; the agent's master row holds
    // name and place (whatever its unit).
    QString sql = QStringLiteral("SELECT o.os_agent_code AS agent_code, m.agent_name, m.agent_location, "
                                 "o.os_ledger_bal AS os_balance, o.os_bill_amt AS os_bill, o.os_sec_bal AS os_security, "
                                 "o.os_copy AS os_copies");
    if (cat) sql += QStringLiteral(", c.%1 AS category_name").arg(cat->name);
    sql += QStringLiteral(" FROM circ_dlyoutstanding o JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code"
                          " JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno");
    QVariantList binds;
    if (cat) {
        // Left joined: an agent whose code has no master row stays, without a name.
        sql += QStringLiteral(" LEFT JOIN %1 c ON c.%2 = %3 AND c.%4 = ?").arg(cat->table, cat->code, cat->agent, cat->unit);
        binds << rq.unitCode;
        if (!cat->product.isEmpty()) {
            sql += QStringLiteral(" AND c.%1 = ?").arg(cat->product);
            binds << agents.scope().productCode;
        }
    }
    plat::Where w;
    w.equal(QStringLiteral("o.unit_code"), rq.unitCode)
        .equal(QStringLiteral("o.os_from_date"), plat::dbDate(rq.from))
        .equal(QStringLiteral("o.os_to_date"), plat::dbDate(rq.to))
        .add(agents.agentConditions(true));
    sql += QStringLiteral(" WHERE ") + w.sql();
    binds += w.binds();
    // Groups compare their names exactly: ordered by the names' bytes (missing names
    // first), one name never splits into alternating runs.
    sql += cat ? QStringLiteral(" ORDER BY c.%1 COLLATE utf8mb4_nopad_bin, d.agent_code").arg(cat->name)
               : QStringLiteral(" ORDER BY d.agent_code");
    return {sql, binds};
}

/// A grouped query of documents dated after the period up to the till date: `own`
/// conditions of the document with their values, then the agents' of the build.
std::pair<QString, QVariantList> documents(const AgentScope& agents, const QString& select, const QString& table,
                                           const QString& serialColumn, bool agentUseFlag, const plat::Where& own,
                                           const QString& groupBy)
{
    auto [joins, binds] = agentJoins(agents, serialColumn);
    plat::Where w = own;
    w.add(agents.agentConditions(agentUseFlag));
    binds += w.binds();
    return {select + QStringLiteral(" FROM ") + table + joins + QStringLiteral(" WHERE ") + w.sql() +
                QStringLiteral(" GROUP BY ") + groupBy + QStringLiteral(" COLLATE utf8mb4_nopad_bin"),
            binds};
}

/// The documents' own conditions: of the product and unit (the document's `product`
/// column and its table's unit_code, by the table's alias), dated after To up to the
/// till date.
plat::Where window(const AgentScope& agents, const QString& alias, const QString& product, const QString& date)
{
    const CollectionRequest& rq = agents.request();
    const QString a = alias + u'.';
    plat::Where w;
    w.equal(a + product, agents.scope().productCode)
        .equal(a + QStringLiteral("unit_code"), rq.unitCode)
        .add(a + date + QStringLiteral(" > ?"), {plat::dbDate(rq.to)})
        .add(a + date + QStringLiteral(" <= ?"), {plat::dbDate(rq.till)});
    return w;
}

/// A figure into its cell, the group's sums and the report's.
void figure(CollectionRow& row, CollectionModel& model, int col, const Decimal& value)
{
    row.set(col, whole(value));
    if (row.named) model.add(row, col, whole(value));
}

CollectionSource journals()
{
    CollectionSource source;
    // Every journal of the window counts, whatever its head, cancel or use flag; the
    // debits under the head of dishonoured cheques count once more on their own.
    source.query = [](const AgentScope& agents) {
        auto q = documents(agents,
                           QStringLiteral("SELECT j.je_agent_code AS agent_code, SUM(j.je_debit_amt) AS tot_debit, "
                                          "SUM(j.je_credit_amt) AS tot_credit, "
                                          "SUM(CASE WHEN j.je_journal_code = ? THEN j.je_debit_amt END) AS tot_dis"),
                           QStringLiteral("circ_journalentry j"), QStringLiteral("j.je_agent_serialno"), false,
                           window(agents, QStringLiteral("j"), QStringLiteral("je_product_code"), QStringLiteral("je_date")),
                           QStringLiteral("j.je_agent_code"));
        q.second.prepend(codes::kHeadDishonoured);  // the select list's "?" comes first
        return q;
    };
    source.merge = [](const plat::Row& r, CollectionRow& row, CollectionModel& model) {
        // A sum that is 0 or absent leaves its cell empty.
        for (const auto& [field, col] : {std::pair{"tot_debit", kColJournalDebit}, std::pair{"tot_credit", kColJournalCredit},
                                         std::pair{"tot_dis", kColDisCheque}}) {
            const Decimal v = r.dec(QLatin1String(field));
            if (!v.isZero()) figure(row, model, col, v);
        }
    };
    return source;
}

/// Sales receipts of the window, not cancelled, not security deposits: cash by the
/// agent's use flag into "Cash", the others with no flag into "Cheque" (drafts count with
/// cheques here). A sum is written whenever the agent has such receipts, 0 too.
CollectionSource receipts(bool cash)
{
    CollectionSource source;
    source.query = [cash](const AgentScope& agents) {
        plat::Where own = window(agents, QStringLiteral("t"), QStringLiteral("rec_product_code"), QStringLiteral("rec_date"));
        own.add(QStringLiteral("t.rec_cancel_flag = 0 AND t.rec_sales_security = 0 AND t.rec_pay_type ") +
                    (cash ? QStringLiteral("= ?") : QStringLiteral("<> ?")),
                {codes::kPayCash});
        return documents(agents, QStringLiteral("SELECT t.rec_agent_code AS agent_code, SUM(t.rec_total) AS tot_rec"),
                         QStringLiteral("circ_receipt t"), QStringLiteral("t.rec_agent_serialno"), cash, own,
                         QStringLiteral("t.rec_agent_code"));
    };
    source.merge = [cash](const plat::Row& r, CollectionRow& row, CollectionModel& model) {
        figure(row, model, cash ? kColCash : kColCheque, r.dec(QStringLiteral("tot_rec")));
    };
    return source;
}

/// Columns 13 and 16 to 19 of a line from its own cells, in whole rupees.
void lineTotals(CollectionRow& row)
{
    row.set(kColCurrColble, whole(row.n(kColCurrentBill) + row.n(kColJournalTotal)));
    row.set(kColReceiptTotal, whole(row.n(kColCash) + row.n(kColCheque)));
    row.set(kColTotalColln, whole(row.n(kColReceiptTotal) + row.n(kColJournalTotal)));
    row.set(kColNetBal, whole(row.n(kColJournalTotal) + row.n(kColOpening) - row.n(kColReceiptTotal)));
    row.set(kColCurBal, whole(row.n(kColJournalTotal) + row.n(kColCurrentBill) - row.n(kColReceiptTotal)));
}

/// The worked-out columns of an agent's line, from its own cells (an empty cell reads 0).
void agentFormulas(CollectionRow& row, CollectionModel& model)
{
    if (row.kind != CollectionRow::Agent || !row.named) return;
    const Decimal zero;
    row.set(kColJournalTotal, row.n(kColJournalDebit) - row.n(kColJournalCredit));
    // The bill, but no more than the opening balance; nothing on a credit balance.
    const Decimal opening = row.n(kColOpening);
    const Decimal bill = row.n(kColCurrentBill);
    const Decimal gross = opening < zero ? zero : bill < opening ? bill : opening;
    row.set(kColActualColble, gross);
    model.add(row, kColActualColble, gross);
    lineTotals(row);
}


/// The cells of a Sub Total or the Grand Total from its sums: the sums in paise, the
/// worked-out columns from the line's own cells in whole rupees.
void totalCells(CollectionRow& row, const CollectionSums& sums, TotalRow)
{
    static const std::vector<int> totalled = kColumns.columns(&common::Column<CollectionColumn>::totalled);
    for (int col : totalled) row.set(col, paise(sums[col]));
    row.set(kColJournalTotal, paise(sums[kColJournalDebit] - sums[kColJournalCredit]));
    lineTotals(row);
}

} // namespace

QString FirstCollectionTitle(const CollectionRequest& rq)
{
    QString title = rq.category ? rq.categoryText + QStringLiteral("wise Outstanding Report of ")
                                : QStringLiteral("Outstanding Report of ");
    title += monthName(rq.to) + QStringLiteral(" upto ") + plat::shortDate(rq.till);
    if (!rq.categoryCode.isEmpty()) title += QStringLiteral(" [") + rq.categoryName.trimmed() + QStringLiteral("]");
    return title;
}


void SetupFirstCollectionSheet(const common::ReportBase& report, plat::SheetModel& s,
                               const common::ReportScope& scope, const QString& title)
{
    namespace looks = common::looks;
    CollectionTitleRows(report, s, scope, scope.unitName, title);
    kColumns.layHeadings(s, 4);
    const plat::Range headings{4, kColSlNo, 5, kCollectionShownCols};
    s.setFont(headings, looks::arial8(true));
    s.setFill(headings, looks::kSilver);
    s.setBorder(headings, {plat::Line::Unchanged, plat::Line::Thin, plat::Line::Unchanged, plat::Line::Thin,
                           plat::Line::Thin, {}});
    s.setAlignment({4, kColSlNo, 5, kColPlace}, plat::HAlign::Left);
    s.setAlignment({4, kColOpening, 5, kColCurrentBill}, plat::HAlign::Right);
    s.setAlignment({4, kColJournalDebit, 5, kColReceiptTotal}, plat::HAlign::CentreAcross);
    s.setAlignment({4, kColTotalColln, 5, kColSecBal}, plat::HAlign::Right);
    dataAreaLooks(s);
}

CollectionOptions FirstCollectionOptions()
{
    CollectionOptions o;
    // The bureau too, which the agent's master row names.
    o.categories = {common::AgentCategory::Promoter, common::AgentCategory::Inspector, common::AgentCategory::Bureau,
                    common::AgentCategory::Edition};
    o.agentsQuery = agentsQuery;
    o.collections = {journals(), receipts(true), receipts(false)};
    o.formulas = {agentFormulas};
    o.totalCells = totalCells;
    o.chartLooks = false;
    return o;
}

void FirstCollectionAnalysisReport::setup(plat::SheetModel& s, const Params& p)
{
    SetupFirstCollectionSheet(*this, s, p.scope, p.titled ? FirstCollectionTitle(p.request) : kLayoutTitle);
}

void FirstCollectionAnalysisReport::setupBody(plat::SheetModel& s, const Params&) { dataAreaLooks(s); }

int FirstCollectionAnalysisReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                        common::ProgressSink& progress)
{
    const CollectionRequest& rq = p.request;
    s.setText(3, 1, FirstCollectionTitle(rq));
    if (rq.period.isEmpty()) throw common::ReportRefused(kSelectBillingPeriod, QStringLiteral("period"));
    if (rq.from <= kFirstCollectionFloor) throw common::ReportRefused(kFloorRefusal.arg(monthName(rq.from)), QString());
    CollectionBuilder builder(rq, {p.scope.productCode, p.scope.schemeCode, p.scope.userType},
                              FirstCollectionOptions());
    builder.build(db, progress);
    return builder.write(s, 0, progress);
}

common::PrintPlan FirstCollectionPrintPlan()
{
    using common::PrintLine;
    const QList<common::Field> detail = kColumns.fields();
    const common::RowPrint block{{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\C"), totalFields(), QStringLiteral("\\c")),
                                  PrintLine::rule()}};
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("os.prn"));
    plan.page = common::kReportPage;
    plan.order = common::TestOrder::PageTestFirst;
    plan.body = common::SheetBody(kCollectionFirstRow);
    const PrintLine heading = PrintLine::cells(QStringLiteral("\\D\\C"), headingFields(), QStringLiteral("\\d\\c"));
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\E\\D\\C"), 80),
                                     {heading.onRow(4), heading.onRow(5)});
    // The sheet has no kind column: a total is told by its first cell.
    plan.kindOf = [](const plat::SheetModel& s, int row) {
        if (row > s.lastRow()) return QString();
        const QString first = s.text(row, kColSlNo);
        if (first == QLatin1String("Sub Total")) return common::kinds::kCollectionSubTotal;
        if (first == QLatin1String("Grand Total")) return common::kinds::kCollectionGrandTotal;
        return common::kinds::kBlank;
    };
    plan.kinds[common::kinds::kCollectionSubTotal] = block;
    plan.kinds[common::kinds::kCollectionGrandTotal] = block;
    plan.kinds[common::kinds::kCollectionGrandTotal].ends = true;
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"))}};
    return plan;
}

QDate FirstCollectionTillAfterPick(const QDate& lastDay)
{
    const QDate next = QDate(lastDay.year(), lastDay.month(), 1).addMonths(1);
    return {next.year(), next.month(), next.daysInMonth()};
}

} // namespace mis
