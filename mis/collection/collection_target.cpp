/*
 * Builds the collection target: what each listed agent can be asked for, what came in up to the
 * till date and what is still short. CollectionTargetOptions supplies the shared builder with its
 * parts. The agents query and cells give the ledger balance, the contributions and the
 * collectable; receipts, journals and cheques then work on one shared achievement cell and
 * recompute the shortfalls from it. A formula adds the resulting figures to the sums that the
 * total rows read. setup() lays the titles and headings, and fill() runs the build and writes it.
 */
#include "mis/collection/collection_target.h"

#include <QLocale>

#include "billing/codes.h"
#include "common/report_columns.h"
#include "common/report_dates.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace mis {

using plat::Decimal;

namespace {

// Heads the sheet while the request is not yet marked as titled; after a Show the title comes from
// the request.
const QString kLayoutTitle = QStringLiteral("Collection Target");

using common::monthName;

Decimal floored(const Decimal& x) { return x < Decimal() ? Decimal() : x; }

/// The agents with their outstanding row of the month: the chart's agents query, the
/// daily's two contributions read beside its figures.
std::pair<QString, QVariantList> agentsQuery(const AgentScope& agents)
{
    auto [sql, binds] = agents.agentsQuery();
    // Overwrites the first seven characters, so the shared query has to begin with "SELECT " and
    // has to know the outstanding table as o.
    if (agents.scope().productCode == billing::kDaily)
        sql.replace(0, 7, QStringLiteral("SELECT o.os_bill_contr AS os_contr, o.os_prev_bill_contr AS os_prev_contr, "));
    return {sql, binds};
}

/// A whole-rupee figure of the outstanding row into its cell and the sums, only when
/// above 0.
void positiveFigure(const plat::Row& r, const QString& field, int col, CollectionRow& row, CollectionModel& model)
{
    // The test is on the value after whole(), so an amount that becomes 0 there leaves the cell
    // unset and adds nothing to the sums.
    const Decimal v = whole(r.dec(field));
    if (v <= Decimal()) return;
    row.set(col, v);
    model.add(row, col, v);
}

/// The shortfalls of a line against its achievement; `floor` holds them at 0.
void shortfalls(CollectionRow& row, bool floor)
{
    // With a collectable of 800, a ledger balance of 1000 and an achievement of 900, the
    // shortfalls are -100 and 100; with floor they become 0 and 100.
    const Decimal a = row.n(kTgtAchievement);
    const Decimal current = row.n(kTgtCollectable) - a;
    const Decimal ledger = row.n(kTgtLedger) - a;
    row.set(kTgtCurrentShort, floor ? floored(current) : current);
    row.set(kTgtLedgerShort, floor ? floored(ledger) : ledger);
}

/// A grouped query of the window's documents: after the period's last day up to the
/// till date.
std::pair<QString, QVariantList> documents(const AgentScope& agents, const QString& select, const QString& table,
                                           const QString& prefix, const QString& further, bool useFlag)
{
    const CollectionRequest& rq = agents.request();
    const CollectionScope& sc = agents.scope();
    auto [from, binds] = agents.joinedFrom(table, prefix + QStringLiteral("agent_serialno"),
                                           prefix + QStringLiteral("agent_code"), false);
    // These values follow the binds of joinedFrom and must keep the order of the four question
    // marks below. The period's last day is outside the window and the till date inside it: To 31
    // March and till 30 April take 1 to 30 April. The unit column is reached by the first letter
    // of the prefix, so the table alias has to be a single letter.
    binds << sc.productCode << rq.unitCode << plat::dbDate(rq.to) << plat::dbDate(rq.till);
    // The prefix names the table's alias and its columns' start ("t.rec_").
    QString sql = select + from +
                  QStringLiteral(" AND %1product_code = ? AND %2.unit_code = ? AND %1date > ? AND %1date <= ?")
                      .arg(prefix, prefix.left(1)) +
                  further;
    // The use flag narrows the documents only when the source asks for it and the scope's user
    // type is zero or false.
    if (useFlag && !sc.userType) sql += QStringLiteral(" AND %1use_flag = 0").arg(prefix);
    // The binary collation without padding keeps codes that differ in case or in trailing spaces
    // as separate groups, so their sums are not mixed.
    sql += QStringLiteral(" GROUP BY %1agent_code COLLATE utf8mb4_nopad_bin").arg(prefix);
    return {sql, binds};
}

CollectionSource receipts()
{
    CollectionSource source;
    source.query = [](const AgentScope& agents) {
        return documents(agents, QStringLiteral("SELECT t.rec_agent_code AS agent_code, SUM(t.rec_total) AS tot"),
                         QStringLiteral("circ_receipt t"), QStringLiteral("t.rec_"),
                         QStringLiteral(" AND t.rec_cancel_flag = 0 AND t.rec_sales_security = 0"), true);
    };
    source.merge = [](const plat::Row& r, CollectionRow& row, CollectionModel&) {
        if (row.kind != CollectionRow::Agent) return;
        // The shortfalls are taken from the sum as it stands, before the achievement is held at 0.
        // A net receipt of -50 against a collectable of 300 gives a shortfall of 350 and then an
        // achievement of 0.
        row.set(kTgtAchievement, whole(r.dec(QStringLiteral("tot"))));
        shortfalls(row, true);
        row.set(kTgtAchievement, floored(row.n(kTgtAchievement)));
    };
    // An agent without receipts owes his collectable and his ledger balance as they are.
    source.after = [](CollectionModel& model) {
        // The unset achievement marks the agents still without shortfalls; shortfalls() fills the
        // two short cells and leaves the achievement unset.
        for (CollectionRow& row : model.rows)
            if (row.kind == CollectionRow::Agent && !row.has(kTgtAchievement)) shortfalls(row, false);
    };
    return source;
}

CollectionSource journals()
{
    CollectionSource source;
    // Every journal of the window counts, whatever its head or flags: net debits lower
    // the achievement, net credits raise it.
    source.query = [](const AgentScope& agents) {
        return documents(agents,
                         QStringLiteral("SELECT j.je_agent_code AS agent_code, "
                                        "SUM(j.je_debit_amt - j.je_credit_amt) AS tot"),
                         QStringLiteral("circ_journalentry j"), QStringLiteral("j.je_"), QString(), false);
    };
    source.merge = [](const plat::Row& r, CollectionRow& row, CollectionModel&) {
        if (row.kind != CollectionRow::Agent) return;
        // An achievement of 500 with debits of 200 and credits of 50 becomes 350. Any net debit
        // beyond the achievement is dropped, not carried on: 100 less 300 gives 0, and a later
        // cheque of 50 then makes it 50.
        row.set(kTgtAchievement, floored(row.n(kTgtAchievement) - whole(r.dec(QStringLiteral("tot")))));
        shortfalls(row, true);
    };
    return source;
}

CollectionSource cheques()
{
    CollectionSource source;
    // Post-dated cheques due in the window that still wait to become receipts.
    source.query = [](const AgentScope& agents) {
        return documents(agents, QStringLiteral("SELECT p.pdc_agent_code AS agent_code, SUM(p.pdc_total) AS tot"),
                         QStringLiteral("circ_pdc p"), QStringLiteral("p.pdc_"),
                         QStringLiteral(" AND p.pdc_cancel_flag = 0 AND p.pdc_sales_security = 0 "
                                        "AND p.pdc_transfer_flag = 0"),
                         true);
    };
    source.merge = [](const plat::Row& r, CollectionRow& row, CollectionModel&) {
        if (row.kind != CollectionRow::Agent) return;
        // Adds to what receipts and journals left: 350 with cheques of 200 becomes 550, and a
        // collectable of 800 is then 250 short.
        row.set(kTgtAchievement, floored(row.n(kTgtAchievement) + whole(r.dec(QStringLiteral("tot")))));
        shortfalls(row, true);
    };
    return source;
}

/// The sheet's columns, headed in rows 4 and 5: the month's and the previous month's
/// contributions headed by their months' full names; the figures have Sub and Grand
/// Totals.
using C = common::Column<TargetColumn>;
// A column marked with totals() is also read from the sums by the total rows, so its figures must
// be passed to model.add, either in positiveFigure or in the formula of the options.
constexpr common::ColumnTable<TargetColumn> kTargetColumns{{
    C(kTgtSlNo, "Sl No", 1200).below(""),
    C(kTgtCode, "Code", 1700).below(""),
    C(kTgtName, "Name", 4000).below(""),
    C(kTgtPlace, "Place", 5000).below(""),
    C(kTgtLedger, "Ledger", 3000).below("Balance").totals(common::Adds::Every),
    C(kTgtContribution, C::keyed(0), 3000).below("Contribution").totals(common::Adds::Every),
    C(kTgtPrevContribution, C::keyed(-1), 3000).below("Contribution").totals(common::Adds::Every),
    C(kTgtCollectable, "Current", 3000).below("Collectable").totals(common::Adds::Every),
    C(kTgtAchievement, "Current", 3000).below("Achievement").totals(common::Adds::Every),
    C(kTgtCurrentShort, "Current", 2500).below("Short").totals(common::Adds::Every),
    C(kTgtLedgerShort, "Ledger", 2500).below("Short").totals(common::Adds::Every),
}};

} // namespace

std::pair<QDate, QDate> TargetPeriod(const QDate& till)
{
    // Stepping back from the 1st handles month lengths and the turn of the year: a till date of 15
    // January 2024 gives 1 to 31 December 2023. An invalid till date gives two invalid dates.
    const QDate to = QDate(till.year(), till.month(), 1).addDays(-1);
    return {QDate(to.year(), to.month(), 1), to};
}

QString TargetPeriodText(const QDate& from, const QDate& to)
{
    return plat::shortDate(from) + QStringLiteral(" To ") + plat::shortDate(to);
}

void ShadeTargetRow(plat::SheetModel& s, int row)
{
    s.setFill({row, kTgtCollectable, row, kTgtCurrentShort}, plat::colorFromBgr(0xFFC0C0));
}

void SetupCollectionTargetSheet(const common::ReportBase& report, plat::SheetModel& s,
                                const common::ReportScope& scope, const QString& unitName, const QString& title,
                                const QDate& from)
{
    namespace looks = common::looks;
    CollectionTitleRows(report, s, scope, unitName, title);
    // The key of a contribution column is its month offset from From: with From in April, key 0 is
    // headed April and key -1 March.
    kTargetColumns.lay(s, 4, [&from](int k) { return monthName(from.addMonths(k)); });
    const plat::Range headings{4, kColSlNo, 5, kTargetShownCols};
    s.setFont(headings, looks::arial8(true));
    s.setFill(headings, looks::kSilver);
    s.setBorder(headings, {plat::Line::Unchanged, plat::Line::Thin, plat::Line::Unchanged, plat::Line::Thin,
                           plat::Line::Thin, {}});
    s.setAlignment({4, kColSlNo, 5, kColPlace}, plat::HAlign::Left);
    s.setAlignment({4, kTgtLedger, 5, kTargetShownCols}, plat::HAlign::Right);
}

CollectionOptions CollectionTargetOptions(const QString& productCode)
{
    const bool daily = productCode == billing::kDaily;
    CollectionOptions o;
    o.agentsQuery = agentsQuery;
    o.agentCells = [daily](const plat::Row& r, CollectionRow& row, CollectionModel& model) {
        // Has to test the same product as agentsQuery, because os_contr and os_prev_contr are
        // selected for the daily alone.
        if (!daily) return;
        positiveFigure(r, QStringLiteral("os_balance"), kTgtLedger, row, model);
        positiveFigure(r, QStringLiteral("os_contr"), kTgtContribution, row, model);
        positiveFigure(r, QStringLiteral("os_prev_contr"), kTgtPrevContribution, row, model);
        // The ledger balance, but no more than the two months' contributions together.
        const Decimal ledger = row.n(kTgtLedger);
        // A ledger balance of 1000 against contributions of 450 and 400 gives a collectable of
        // 850; a balance of 700 gives 700.
        const Decimal contributions = row.n(kTgtContribution) + row.n(kTgtPrevContribution);
        row.set(kTgtCollectable, ledger <= contributions ? ledger : contributions);
    };
    // Receipts must be merged first: they overwrite the achievement, while journals and cheques
    // adjust the value already there.
    o.collections = {receipts(), journals(), cheques()};
    o.formulas = {[](CollectionRow& row, CollectionModel& model) {
        if (row.kind != CollectionRow::Agent) return;
        // The loop needs the column numbers from the collectable to the ledger shortfall to be
        // consecutive. The ledger balance and the contributions are left out because
        // positiveFigure has already added them, and a second add would double their totals.
        for (int col = kTgtCollectable; col <= kTgtLedgerShort; ++col) model.add(row, col, row.n(col));
    }};
    o.totalCells = [](CollectionRow& row, const CollectionSums& sums, TotalRow) {
        static const std::vector<int> totalled = kTargetColumns.columns(&C::totalled);
        // A shortfall total is the sum of the agents' shortfalls, not total collectable less total
        // achievement. Two agents with 100 collectable each and receipts of 150 and 0 are short by
        // 0 and 100, so the total is 100, not 50.
        for (int col : totalled) row.set(col, paise(sums[col]));
    };
    o.lastColumn = kTargetShownCols;
    o.shade = ShadeTargetRow;
    return o;
}

void CollectionTargetReport::setup(plat::SheetModel& s, const Params& p)
{
    SetupCollectionTargetSheet(*this, s, p.scope, p.request.unitName,
                               p.titled ? CollectionTitle(p.request) : kLayoutTitle, p.request.from);
}

int CollectionTargetReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                 common::ProgressSink& progress)
{
    s.setText(3, 1, CollectionTitle(p.request));
    // Lines from the row count the previous report left on stay unshaded.
    const int shadeBound = s.lastRow();
    CollectionBuilder builder(p.request, {p.scope.productCode, p.scope.schemeCode, p.scope.userType},
                              CollectionTargetOptions(p.scope.productCode));
    // Gathers the rows and sums in the builder; they have to be there before write() puts them on
    // the sheet.
    builder.build(db, progress);
    return builder.write(s, shadeBound, progress);
}

} // namespace mis
