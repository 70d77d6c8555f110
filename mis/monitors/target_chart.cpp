/*
 * Compares each agent's collections with a target worked out from earlier balances, bills,
 * journals and receipts. CollectTargetData reads the agents and their amounts into a table of
 * strings whose columns carry month keys; an amount finds its cell by building the key of its
 * month and searching for it. Derived figures follow once the amounts are posted. FillTargetSheet
 * then filters the table and writes groups, totals and a summary. The report keeps the table, so
 * applyFilter can write the sheet again without reading the database. Table keys and sheet
 * headings must come from the same end date.
 */
#include "mis/monitors/target_chart.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <array>
#include <map>

#include "common/codes.h"
#include "common/report_columns.h"
#include "mis/monitors/monitor_rules.h"
#include "platform/db.h"
#include "platform/text.h"

namespace mis {

using common::kinds::kMonitorGrandTotal;
using common::kinds::kMonitorGroupHeading;
using common::kinds::kMonitorSubTotal;
using plat::Decimal;
using T = TargetTable;

namespace {

// Joined to a month key to name that month's short column in the agent table.
const QString kSrt = QStringLiteral(".Srt");
constexpr int kCols = kTgLastCol;
constexpr int kKind = TargetChartReport::kKindCol;
const QColor kBlue(0, 0, 255);

// Month steps start from the first of the month, so that one day back is the last day of the
// previous month and the chart's range opens on a first.
QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }

/// The agent table's columns, keyed by the end month E (0) and the months before it.
using K = common::Column<T::Col>;
// Only the headings are used, as lookup keys, so the widths are 0. For an end date in June the
// three shorts are February, March and April, PrevClosing and PrevShort are May, and Collectable
// to NetCollection are June. Searches run over ranges of these columns, so their order matters.
constexpr common::ColumnTable<T::Col, T::PrevBill> kTableColumns{{
    K(T::Serial, "Ag.Serial", 0), K(T::Code, "Code", 0), K(T::Unit, "Unit", 0), K(T::Inspector, "Inspector", 0),
    K(T::Promoter, "Promoter", 0), K(T::Name, "Name", 0), K(T::Location, "Location", 0),
    K(T::Short1, K::keyed(-4, ".Srt"), 0), K(T::Short2, K::keyed(-3, ".Srt"), 0), K(T::Short3, K::keyed(-2, ".Srt"), 0),
    K(T::PrevClosing, K::keyed(-1, ".Cob"), 0), K(T::PrevShort, K::keyed(-1, ".Srt"), 0),
    K(T::Collectable, K::keyed(0, ".Clb"), 0), K(T::Target, K::keyed(0, ".Tgt"), 0),
    K(T::Dishonoured, K::keyed(0, ".Dsc"), 0), K(T::Cash, K::keyed(0, ".Csh"), 0), K(T::Cheque, K::keyed(0, ".Chq"), 0),
    K(T::OpenCheques, K::keyed(0, ".Pdc"), 0), K(T::NetCollection, K::keyed(0, ".Ncl"), 0), K(T::Percent, " %", 0),
    K(T::CurShort, "Cur.Srt", 0), K(T::TarShort, "Tar.Srt", 0), K(T::ArrShort, "Arr.Srt", 0),
    K(T::SecShort, "Sec.Srt", 0), K(T::PrevSecurity, K::keyed(-1, ".Sec"), 0),
    K(T::PrevAvgCopies, K::keyed(-1, ".Acp"), 0), K(T::Character, "Char", 0), K(T::OldArrear, "Old.Arr", 0),
    K(T::SumShort, "Sum.Srt", 0), K(T::PrevBill, K::keyed(-1, ".Bill"), 0),
}};

/// The sheet's columns: headings in rows 2 and 3, keyed by the end month E (0) and the
/// months before it; the figures totalled as the numbers their texts start with, above
/// 0; a summary line copies every column from the old arrear on.
using C = common::Column<TargetSheetCol>;
using common::Adds;
// An agent in credit does not lower a total: 500 and -200 add up to 500.
constexpr Adds kAboveZero = Adds::AboveZero;
// The order differs from the agent table's, and kSheetOf maps one to the other. The per cent
// column has no total, since adding percentages means nothing; closing rows work theirs out from
// their own totals.
constexpr common::ColumnTable<TargetSheetCol, kTgLastCol> kColumns{{
    C(kTgSlNo, "Sl.No", 1000),
    C(kTgCode, "Code", 1500),
    C(kTgUnit, "Unit", 0).hide(),
    C(kTgInspector, "Inspector", 0).hide(),
    C(kTgPromoter, "Promoter", 0).hide(),
    C(kTgSerial, "Ag.Serial", 0).hide(),
    C(kTgName, "Name", 3000),
    C(kTgLocation, "Location", 3000),
    C(kTgGap1, " ", 250),
    C(kTgOldArrear, "Old", 2000).below("Arrear").totals(kAboveZero).summed(),
    C(kTgShort4, C::keyed(-4), 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgShort3, C::keyed(-3), 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgShort2, C::keyed(-2), 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgShortSum, "3M", 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgGap2, " ", 250).summed(),
    C(kTgPrevClosing, C::keyed(-1), 2000).below("Closing Bal.").totals(kAboveZero).summed(),
    C(kTgPrevShort, C::keyed(-1), 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgCollectable, C::keyed(0), 2000).below("Collectable").totals(kAboveZero).summed(),
    C(kTgTarget, C::keyed(0), 2000).below("Target").totals(kAboveZero).summed(),
    C(kTgDishonoured, C::keyed(0), 2000).below("Dis.Cheque").totals(kAboveZero).summed(),
    C(kTgGap3, " ", 250).summed(),
    C(kTgCash, C::keyed(0), 2000).below("Cash").totals(kAboveZero).summed(),
    C(kTgCheque, C::keyed(0), 2000).below("Cheque").totals(kAboveZero).summed(),
    C(kTgOpenCheques, C::keyed(0), 2000).below("PD.Cheque").totals(kAboveZero).summed(),
    C(kTgNetCollection, C::keyed(0), 2000).below("Coll.Net").totals(kAboveZero).summed(),
    C(kTgPercent, " %", 1000).summed(),
    C(kTgGap4, " ", 250).summed(),
    C(kTgCurShort, "Current", 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgTarShort, "Target", 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgArrShort, "Arrear", 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgGap5, " ", 250).summed(),
    C(kTgSecShort, "Security", 2000).below("Short").totals(kAboveZero).summed(),
    C(kTgPrevSecurity, C::keyed(-1), 2000).below("Security").totals(kAboveZero).summed(),
    C(kTgPrevAvgCopies, C::keyed(-1), 2000).below("Avg.Copy").totals(kAboveZero).summed(),
    C(kTgCharacter, "Char.", 1500).summed(),
    C(kTgKind, " ", 0).hide().summed(),
    C(kTgPrevBill, C::keyed(-1), 2000).below("Bill").totals(kAboveZero).summed(),
}};

} // namespace

// For 15 June 2024 the keys e to e4 run from June back to February, the previous month is 1 to 31
// May with 31 days, and the chart's range is 1 January to 15 June.
TargetMonths TargetMonths::of(const QDate& endDate)
{
    TargetMonths m;
    m.end = endDate;
    const QDate e = firstOf(endDate);
    m.e = monthKey(e);
    m.e1 = monthKey(e.addMonths(-1));
    m.e2 = monthKey(e.addMonths(-2));
    m.e3 = monthKey(e.addMonths(-3));
    m.e4 = monthKey(e.addMonths(-4));
    // One month earlier than the first short column, because journals post to the month after
    // their own: January's are needed for February's short.
    m.chartFrom = e.addMonths(-5);
    m.chartTo = endDate;
    m.prevFrom = e.addMonths(-1);
    m.prevTo = e.addDays(-1);
    m.prevDays = m.prevTo.day();
    return m;
}

QStringList TargetTable::keysFor(const TargetMonths& m)
{
    const QDate e = firstOf(m.end);
    // The list counts from 0 and the table's columns from 1, so the key of column c is at c - 1.
    return kTableColumns.headings([&e](int k) { return monthKey(e.addMonths(k)); });
}

QString targetTitle(const QDate& endDate, bool active, bool inactive)
{
    QString t = QStringLiteral("Collection Target Report as on ") +
                QLocale::c().toString(endDate, QStringLiteral("dd-MMM-yyyy"));
    // Both ticks or neither mean no restriction, so the title gets no suffix then.
    if (active && !inactive) t += QStringLiteral(" (Active Agents)");
    if (inactive && !active) t += QStringLiteral(" (Inactive Agents)");
    return t;
}

// ---- layout

void SetupTargetColumns(plat::SheetModel& s, TargetTable& table, const TargetChartParams& p)
{
    // Empties sheet and table together, so agents read for one end date cannot appear under the
    // headings of another.
    s.reset();
    s.setLastRow(4);
    table.clear();
    // CollectTargetData makes keys only when there are none, so a change of end date has to renew
    // them here.
    table.keys = TargetTable::keysFor(TargetMonths::of(p.endDate));

    const QDate e = firstOf(p.endDate);
    kColumns.lay(s, 2, [&e](int k) { return monthKey(e.addMonths(k)); });
    s.setText(1, 1, targetTitle(p.endDate, p.active, p.inactive));
    s.setFont({1, kTgSlNo, 3, kCols}, plat::CellFont{QStringLiteral("Arial"), 8, false, Qt::black});
    s.setLastRow(4);
    s.freeze(3);
}

void ClearTargetSheet(plat::SheetModel& s)
{
    // Leaves the title and headings in rows 1 to 3. The lower bounds keep the range valid when the
    // sheet is shorter than row 4 or narrower than the chart.
    s.clear({4, kTgSlNo, std::max(s.lastRow(), 4), std::max(s.lastCol(), kCols)});
    s.setLastRow(4);
    s.setLastCol(kCols);
}

void ShowShortColumns(plat::SheetModel& s, bool shown)
{
    // Runs from the old arrear over the three shorts and their sum to the gap after them. Width 0
    // hides a column without touching its cells, and the column table gives the width back.
    for (int c = kTgOldArrear; c <= kTgGap2; ++c) s.setColWidth(c, shown ? kColumns.at(c).width : 0);
}

namespace {
// The text and the look end at the same column, so passing the first column styles a heading cell
// alone, and passing the last styles the whole row.
common::RowLook chartLook(int lastCol, bool bold, const QColor& colour)
{
    return {.textTo = lastCol, .lastCol = lastCol, .font = {QStringLiteral("Arial"), 10, bold, colour}, .alignTexts = false};
}

/// Collection against target, per cent, where both are above 0.
void writePercent(plat::SheetModel& s, int row, const Decimal& net, const Decimal& target)
{
    // The test also guards the division; otherwise the cell is left untouched. Net 49 against
    // target 400 is 12.25, which rounds half to even as 12.2.
    if (net > 0 && target > 0) s.setNumber(row, kTgPercent, (net * Decimal(100) / target).roundHalfEven(1));
}
} // namespace

// Used for the agent query and for the writer, so that the rows arrive in the order in which the
// groups change.
MonitorOrder targetChartOrder(GroupWalk::By by) { return {.by = by}; }

common::GroupRows<TargetSheetCol>::Rules targetChartRows()
{
    return {.headingCol = kTgSlNo, .labelCol = kTgCode, .headingKind = kMonitorGroupHeading,
            .headingLook = chartLook(kTgSlNo, true, Qt::black), .itemLook = chartLook(kCols, false, Qt::black),
            .grandCount = true,
            .figuresWritten = [](plat::SheetModel& s, int row, const std::vector<Decimal>& f) {
                // The totals are indexed by sheet column. Agents with 50 of 100 and 300 of 300
                // give 350 of 400, so 87.5 and not the average of 75.
                writePercent(s, row, f[kTgNetCollection], f[kTgTarget]);
            }};
}

common::RowLooks targetChartLooks()
{
    // Sub totals are blue and the grand total black here; the summary below the chart does the
    // reverse.
    return {{kMonitorSubTotal, chartLook(kCols, false, kBlue)}, {kMonitorGrandTotal, chartLook(kCols, false, Qt::black)}};
}

common::RowLook targetChartUnitLook() { return chartLook(kTgSlNo, true, Qt::black); }

const common::ColumnTable<TargetSheetCol, kTgLastCol>& targetChartColumns() { return kColumns; }

// ---- collection

namespace {

/// The rows of one grouped query, by agent key.
template <class V>
using ByAgent = QHash<QString, QList<V>>;

struct MonthAmount {
    // The first day of the month the amount belongs to.
    QDate month;
    Decimal amount;
    // Set for receipts only; journals and dishonoured cheques keep the default, and it is not read
    // for them.
    int payType = codes::kPayCash;
};

// The fields are filled by position from the outstanding query. Four of them share one type, so a
// changed order would compile and put amounts in the wrong columns.
struct Outstanding {
    QDate to;
    Decimal bill, security, copies, ledger;
};

GroupWalk::By chartBy(const TargetChartParams& p)
{
    // Any type other than "Promoter", an empty one included, groups by inspector.
    return p.type == QLatin1String("Promoter") ? GroupWalk::By::Promoter : GroupWalk::By::Inspector;
}

MonitorAgentQuery agentQuery(const TargetChartParams& p)
{
    MonitorAgentQuery query(MonitorScheme(p.product), true);
    query.where(plat::Where().equal(QStringLiteral("m.unit_code"), p.unit));
    if (!p.agentCode.isEmpty()) {
        // A typed code: that agent alone, in the unit of the box.
        query.where(plat::Where().equal(QStringLiteral("d.agent_code"), p.agentCode));
        // Returns before the use flag, the active and inactive ticks and the name are applied, so
        // a typed code finds its agent whatever they say.
        return query.orderedBy(QStringLiteral("m.unit_code, m.agent_serialno"));
    }
    plat::Where where;
    where.add(QStringLiteral("d.agent_use_flag = 0"));
    // Exactly one tick restricts the agents; both or neither take enabled and disabled ones alike.
    if (p.active != p.inactive) where.equal(QStringLiteral("d.agent_disabled"), p.inactive ? 1 : 0);
    query.where(where).ofGroup(chartBy(p), p.subType).groupedBySerial();
    return query.orderedFor(targetChartOrder(chartBy(p)));
}

void breathe(common::ProgressSink* progress)
{
    // The sink may be null, so the data can be collected without a progress display.
    if (progress) progress->breathe();
}

} // namespace

void CollectTargetData(const plat::Db& db, const TargetChartParams& p, TargetTable& table,
                       common::ProgressSink* progress)
{
    // Works in passes: agents, amounts per unit into hashes, amounts into cells, derived figures.
    // The order matters, because the outstanding pass caps what the journals left in a cell, and
    // dishonoured cheques and receipts then change the capped figure.
    const TargetMonths m = TargetMonths::of(p.endDate);
    if (table.keys.isEmpty()) table.keys = TargetTable::keysFor(m);
    // Emptied before the unit is tested, so a call without a unit leaves no agents from an earlier
    // one.
    table.rows.clear();
    // The unit list holds the user's units only: without a unit nothing is read.
    if (p.unit.isEmpty()) return;

    for (const plat::Row& r : agentQuery(p).read(db)) {
        // The query's fields are read by position and land in a different order: unit is field 4,
        // promoter 5, inspector 6. Cells not set here start as empty strings.
        QStringList row(T::Count);
        row[T::Serial - 1] = r.text(0);
        row[T::Code - 1] = r.text(1);
        row[T::Unit - 1] = r.text(4);
        row[T::Inspector - 1] = r.text(6);
        row[T::Promoter - 1] = r.text(5);
        row[T::Name - 1] = r.text(2);
        row[T::Location - 1] = r.text(3);
        row[T::Character - 1] = r.text(7);
        table.rows.append(row);
    }
    breathe(progress);

    // Issue days of the previous month.
    const int holidays =
        db.query(QStringLiteral("SELECT COUNT(DISTINCT holiday_date) FROM holiday_master WHERE holiday_aff_rec = 0 "
                                "AND product_code = ? AND holiday_date BETWEEN ? AND ? AND unit_code = ?"),
                 {p.product, plat::dbDate(m.prevFrom), plat::dbDate(m.prevTo), p.unit})[0]
            .toInt(0);
    // May with 2 holidays gives 31 - 2 = 29 days, the divisor of the average copies: 2900 copies
    // make an average of 100. A holiday date entered twice counts once.
    const int issueDays = m.prevDays - holidays;

    // The agents' units, each read once (a unit's documents are found by UnitCodeKey
    // for every spelling of it the server matches).
    QStringList units;
    QSet<QString> unitKeys;
    for (const QStringList& row : table.rows)
        if (!unitKeys.contains(plat::matchKey(row[T::Unit - 1]))) {
            unitKeys.insert(plat::matchKey(row[T::Unit - 1]));
            units << row[T::Unit - 1];
        }

    const QString from = plat::dbDate(m.chartFrom), to = plat::dbDate(m.chartTo);
    ByAgent<MonthAmount> journals, dishonoured, receipts;
    // Keyed by the agent's code, while the other hashes use the serial number; the lookup below
    // has to do the same.
    ByAgent<Outstanding> outstanding;
    QHash<QString, Decimal> openCheques;
    for (const QString& unit : units) {
        // Net debit per month: 300 debit and 100 credit give 200. Dishonoured cheques are left out
        // because a separate query reads them, and counting them here as well would double them.
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT je_agent_serialno, YEAR(je_date), MONTH(je_date), "
                                "SUM(COALESCE(je_debit_amt, 0) - COALESCE(je_credit_amt, 0)) FROM circ_journalentry "
                                "WHERE unit_code = ? AND je_product_code = ? AND je_date BETWEEN ? AND ? "
                                "AND je_cancel_flag = 0 AND je_journal_code NOT IN (?, ?) "
                                "GROUP BY je_agent_serialno, YEAR(je_date), MONTH(je_date) "
                                "ORDER BY je_agent_serialno, YEAR(je_date), MONTH(je_date)"),
                 {unit, p.product, from, to, codes::kHeadDishonoured, codes::kHeadFromSecurity}))
            journals[UnitCodeKey(unit, r.text(0))].append({QDate(r.toInt(1), r.toInt(2), 1), r.dec(3)});
        breathe(progress);
        // Sorted by date because the posting below overwrites closing balance, security, average
        // and bill, so the latest row of a month is the one that stays.
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT os_agent_code, os_to_date, os_bill_amt, os_sec_bal, os_copy, os_ledger_bal "
                                "FROM circ_dlyoutstanding WHERE unit_code = ? AND os_to_date BETWEEN ? AND ? "
                                "ORDER BY os_agent_code, os_to_date"),
                 {unit, from, to}))
            outstanding[UnitCodeKey(unit, r.text(0))].append({r.date(1), r.dec(2), r.dec(3), r.dec(4), r.dec(5)});
        breathe(progress);
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT je_agent_serialno, YEAR(je_date), MONTH(je_date), SUM(je_debit_amt) "
                                "FROM circ_journalentry WHERE unit_code = ? AND je_product_code = ? "
                                "AND je_date BETWEEN ? AND ? AND je_cancel_flag = 0 AND je_debit_amt > 0 "
                                "AND je_journal_code = ? "
                                "GROUP BY je_agent_serialno, YEAR(je_date), MONTH(je_date) "
                                "ORDER BY je_agent_serialno, YEAR(je_date), MONTH(je_date)"),
                 {unit, p.product, from, to, codes::kHeadDishonoured}))
            dishonoured[UnitCodeKey(unit, r.text(0))].append({QDate(r.toInt(1), r.toInt(2), 1), r.dec(3)});
        breathe(progress);
        // Grouped by pay type as well, so one month can give an agent several entries. Receipts
        // for security are left out.
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT rec_agent_serialno, YEAR(rec_date), MONTH(rec_date), rec_pay_type, "
                                "SUM(rec_total) FROM circ_receipt WHERE unit_code = ? AND rec_product_code = ? "
                                "AND rec_date BETWEEN ? AND ? AND rec_sales_security = 0 AND rec_cancel_flag = 0 "
                                "GROUP BY rec_agent_serialno, YEAR(rec_date), MONTH(rec_date), rec_pay_type "
                                "ORDER BY rec_agent_serialno, YEAR(rec_date), MONTH(rec_date), rec_pay_type"),
                 {unit, p.product, from, to}))
            receipts[UnitCodeKey(unit, r.text(0))].append({QDate(r.toInt(1), r.toInt(2), 1), r.dec(4), r.toInt(3)});
        breathe(progress);
        // Here the end date is the lower bound: cheques dated on or after it and not yet
        // transferred. No month is needed, as they all go to one column.
        for (const plat::Row& r : db.query(
                 QStringLiteral("SELECT pdc_agent_serialno, SUM(pdc_total) FROM circ_pdc WHERE unit_code = ? "
                                "AND pdc_product_code = ? AND pdc_sales_security = 0 AND pdc_cancel_flag = 0 "
                                "AND pdc_transfer_flag = 0 AND pdc_date >= ? GROUP BY pdc_agent_serialno"),
                 {unit, p.product, to}))
            openCheques[UnitCodeKey(unit, r.text(0))] += r.dec(1);
        breathe(progress);
    }

    auto serialKey = [&](const QStringList& row) { return UnitCodeKey(row[T::Unit - 1], row[T::Serial - 1]); };
    // Gives the column whose key matches within the range, or 0 for none; columns count from 1, so
    // 0 is free for that.
    auto cell = [&](const QString& k, int fromCol, int toCol) { return table.columnOf(k, fromCol, toCol); };

    // Journals: to the month after their own, as a short or the end month's collectable.
    for (QStringList& row : table.rows)
        for (const MonthAmount& j : journals.value(serialKey(row))) {
            // With an end date in June, January's journals go to February's short, April's to
            // May's short and May's to the June collectable. June's own would belong to July,
            // which has no column, and are dropped.
            const QString next = monthKey(j.month.addMonths(1));
            int c = cell(next + kSrt, T::Short1, T::Dishonoured);
            if (!c) c = cell(next + QStringLiteral(".Clb"), T::Short1, T::Dishonoured);
            if (c) T::add(row, c, j.amount);
        }
    // Outstanding: the month after a row's closing is capped at its ledger balance.
    for (QStringList& row : table.rows)
        for (const Outstanding& o : outstanding.value(UnitCodeKey(row[T::Unit - 1], row[T::Code - 1]))) {
            // The day after the closing decides the month: a row closing on 31 May posts to June,
            // one closing on 30 May to May itself.
            const QString next = monthKey(o.to.addDays(1));
            const QString own = monthKey(o.to);
            int c = cell(next + kSrt, T::Short1, T::Collectable);
            if (!c) c = cell(next + QStringLiteral(".Clb"), T::Short1, T::Collectable);
            if (c) {
                const Decimal sum = T::number(row, c) + o.bill;
                // With 200 from journals and a bill of 1000 the sum is 1200. A ledger balance of
                // 900 lowers the cell to 900; one of 1500 leaves 1200.
                T::setNumber(row, c, o.ledger < sum ? o.ledger : sum);
            }
            // Closing, security, average and bill columns exist for the previous month only, so
            // rows of other months find no match here.
            if (const int cob = cell(own + QStringLiteral(".Cob"), T::Short1, T::Collectable))
                T::setNumber(row, cob, o.ledger);
            if (const int sec = cell(own + QStringLiteral(".Sec"), T::PrevSecurity, T::PrevAvgCopies))
                T::setNumber(row, sec, o.security);
            // Without an issue day in the month there is no average to give.
            if (const int acp = cell(own + QStringLiteral(".Acp"), T::PrevSecurity, T::PrevAvgCopies);
                acp && issueDays > 0)
                T::setNumber(row, acp, o.copies / Decimal(issueDays));
            if (table.keys.at(T::PrevBill - 1) == own + QStringLiteral(".Bill")) T::setNumber(row, T::PrevBill, o.bill);
        }
    // Dishonoured cheques: their own month's short, or the end month's column.
    for (QStringList& row : table.rows)
        for (const MonthAmount& j : dishonoured.value(serialKey(row))) {
            // Unlike journals, these stay in their own month: one of April raises April's short,
            // one of the end month goes to the dishonoured column. Amounts from the range's first
            // month find no column.
            const QString own = monthKey(j.month);
            int c = cell(own + kSrt, T::Short1, T::Dishonoured);
            if (!c) c = cell(own + QStringLiteral(".Dsc"), T::Short1, T::Dishonoured);
            if (c) T::add(row, c, j.amount);
        }
    // Sales receipts: less the month's short; in the end month, cash or cheques (drafts
    // count with cash here).
    for (QStringList& row : table.rows)
        for (const MonthAmount& rc : receipts.value(serialKey(row))) {
            const QString own = monthKey(rc.month);
            for (int c = T::Short1; c <= T::Cheque; ++c) {
                // Leaves the three shorts, the previous month's short, cash and cheques as the
                // columns a receipt can change.
                if (c == T::PrevClosing || (c >= T::Collectable && c <= T::Dishonoured)) continue;
                const QString& k = table.keys.at(c - 1);
                // Every pay type lowers the short: 900 less receipts of 600 leaves 300. The end
                // month counts only cash, drafts and cheques.
                if (k == own + kSrt) T::add(row, c, -rc.amount);
                else if (k == own + QStringLiteral(".Csh") &&
                         (rc.payType == codes::kPayCash || rc.payType == codes::kPayDraft))
                    T::add(row, c, rc.amount);
                else if (k == own + QStringLiteral(".Chq") && rc.payType == codes::kPayCheque)
                    T::add(row, c, rc.amount);
            }
        }
    // Open post-dated cheques.
    for (QStringList& row : table.rows) {
        const auto it = openCheques.constFind(serialKey(row));
        if (it != openCheques.constEnd()) T::add(row, T::OpenCheques, *it);
    }
    // The derived figures, in this order.
    const Decimal perCopy(212);
    for (QStringList& row : table.rows) {
        auto c = [&](int col) { return T::number(row, col); };
        // No more can be collectable than the previous closing balance. This comes first because
        // the target is built on the capped figure.
        if (c(T::PrevClosing) < c(T::Collectable)) T::setNumber(row, T::Collectable, c(T::PrevClosing));
        // With a previous short of 300 and a collectable of 900 the target is 1200. A short of 0
        // or less is ignored rather than deducted.
        if (c(T::PrevShort) > 0) T::setNumber(row, T::Target, c(T::PrevShort) + c(T::Collectable));
        else if (c(T::Collectable) > 0) T::setNumber(row, T::Target, c(T::Collectable));
        else row[T::Target - 1].clear();
        // The closing balance caps the target as well: with a closing of 1000, the 1200 above
        // becomes 1000.
        if (c(T::PrevClosing) < c(T::Target)) T::setNumber(row, T::Target, c(T::PrevClosing));
        // A closing balance of 0 or less can pull the target down with it; the cell is then
        // emptied, so no per cent is worked out.
        if (!(c(T::Target) > 0)) row[T::Target - 1].clear();
        // Cash 400, cheques 300 and open cheques 200 less 100 dishonoured give 800. The three
        // shorts below subtract this figure, so it has to be set first.
        T::setNumber(row, T::NetCollection, c(T::Cash) + c(T::Cheque) + c(T::OpenCheques) - c(T::Dishonoured));
        T::setNumber(row, T::CurShort, c(T::Collectable) - c(T::NetCollection));
        // A target of 1000 with 800 collected leaves 200; a negative result means more came in
        // than was asked.
        T::setNumber(row, T::TarShort, c(T::Target) - c(T::NetCollection));
        T::setNumber(row, T::ArrShort, c(T::PrevClosing) - c(T::NetCollection));
        // An average of 10 copies asks for 2120, so security of 1500 is short by 620. Where the
        // security suffices the cell stays empty.
        if (c(T::PrevSecurity) < c(T::PrevAvgCopies) * perCopy)
            T::setNumber(row, T::SecShort, c(T::PrevAvgCopies) * perCopy - c(T::PrevSecurity));
        // Months in credit do not offset the others: 100, -50 and 200 give 300.
        for (const int s : {T::Short1, T::Short2, T::Short3})
            if (c(s) > 0) T::setNumber(row, T::SumShort, c(T::SumShort) + c(s));
        // Needs the final target and the sum of shorts, so it comes last: closing 5000, target
        // 1200 and shorts 300 leave 3500.
        T::setNumber(row, T::OldArrear, c(T::PrevClosing) - c(T::Target) - c(T::SumShort));
    }
}

// ---- the sheet

namespace {

/// Sheet column of each table column.
constexpr std::array<int, T::Count + 1> kSheetOf = {
    0,          kTgSerial,        kTgCode,         kTgUnit,          kTgInspector,   kTgPromoter,   kTgName,
    kTgLocation, kTgShort4,       kTgShort3,       kTgShort2,        kTgPrevClosing, kTgPrevShort,  kTgCollectable,
    kTgTarget,  kTgDishonoured,   kTgCash,         kTgCheque,        kTgOpenCheques, kTgNetCollection, kTgPercent,
    kTgCurShort, kTgTarShort,     kTgArrShort,     kTgSecShort,      kTgPrevSecurity, kTgPrevAvgCopies, kTgCharacter,
    kTgOldArrear, kTgShortSum,    kTgPrevBill};
// Entries missing from the list become 0, so a short list shows as a 0 at its end. A wrong order
// is not caught, and the entries must follow the agent table's columns.
static_assert(kSheetOf.back() != 0, "every column of the agent table lands in the sheet");
// Copied to the sheet as text. Character stands among the figures in the table, which is why the
// loop over the figures skips it.
constexpr int kTextCols[] = {T::Serial, T::Code, T::Unit, T::Inspector, T::Promoter, T::Name, T::Location, T::Character};
/// The table column each amount filter tests, in the filters' order.
constexpr int kFiltered[6] = {T::PrevShort, T::CurShort, T::TarShort, T::ArrShort, T::OldArrear, T::SumShort};

bool passes(const QStringList& row, const TargetChartParams& p)
{
    // Tests are joined by "and": an agent must pass the code rule, the characters and each ticked
    // amount range.
    if (!IsRegularAgentCode(row[T::Code - 1], row[T::Unit - 1], AgentCodeRule::Chart)) return false;
    if (!(p.char1 + p.char2).isEmpty()) {
        bool found = false;
        // One matching letter is enough: "AB" passes for "B". If only one character is chosen, the
        // other is an empty string, which equals no single letter.
        for (const QChar ch : row[T::Character - 1])
            if (QString(ch) == p.char1 || QString(ch) == p.char2) found = true;
        if (!found) return false;
    }
    for (int f = 0; f < 6; ++f) {
        const AmountFilter& a = p.filters[size_t(f)];
        if (!a.ticked) continue;
        const Decimal v = T::number(row, kFiltered[f]);
        if (v < plat::leadingNumber(a.min)) return false;
        // The minimum is included and the maximum is not: 100 to 500 takes 100 but not 500. An
        // empty maximum sets no upper limit. The test uses the figure before the sheet rounds it,
        // so 499.6 passes although it is shown as 500.
        if (!a.max.isEmpty() && v >= plat::leadingNumber(a.max)) return false;
    }
    return true;
}

} // namespace

int FillTargetSheet(plat::SheetModel& s, const TargetTable& table, const TargetChartParams& p)
{
    // Relies on the table's row order, since the writer starts a new group when the names change.
    // The body begins at row 4, below the two heading rows.
    common::RowWriter<TargetSheetCol> out(s, common::SheetBody(4, kKind), kColumns, targetChartLooks());
    MonitorWriter<TargetSheetCol> rows(out, targetChartOrder(chartBy(p)), targetChartRows(), targetChartUnitLook());
    for (const QStringList& a : table.rows) {
        if (!passes(a, p)) continue;
        // Moves the writer to the agent's row, after any heading rows it needs, so it must come
        // before the cells are set.
        const int row = rows.agent(a[T::Unit - 1], a[T::Promoter - 1], a[T::Inspector - 1]);
        for (const int c : kTextCols) out.set(TargetSheetCol(kSheetOf[c]), a[c - 1]);
        for (const TargetSheetCol c : {kTgGap1, kTgGap2, kTgGap3, kTgGap4, kTgGap5}) out.set(c, QStringLiteral(" "));
        // The figures as whole numbers; the per cent from them.
        for (int c = T::Short1; c <= T::Count; ++c)
            if (c != T::Character) out.set(TargetSheetCol(kSheetOf[c]), T::number(a, c).roundHalfEven(0));
        writePercent(s, row, T::number(a, T::NetCollection).roundHalfEven(0), T::number(a, T::Target).roundHalfEven(0));
    }
    // Writes the last sub total and the grand total; the summary's label is placed two rows below
    // the row returned.
    const int grandRow = rows.groups().close();
    s.setLastRow(grandRow);

    // The summary: a line per group with its sub totals, then the grand total.
    const int last = rows.groups().summary({.labelRow = grandRow + 2, .lineLabel = kTgCode, .grandLabel = kTgSlNo,
                                            .cols = kColumns.columns(&C::summary),
                                            .labelLook = chartLook(kTgSlNo, true, Qt::black),
                                            .lineLook = chartLook(kCols, false, Qt::black),
                                            .grandLook = chartLook(kCols, false, kBlue)});
    // The tints go on last, when the final row is known, so they run from the headings down
    // through the summary.
    s.setFill({2, kTgShortSum, last, kTgShortSum}, QColor(192, 255, 255));
    s.setFill({2, kTgTarget, last, kTgDishonoured}, QColor(255, 255, 128));
    s.setFill({2, kTgNetCollection, last, kTgNetCollection}, QColor(128, 255, 128));
    s.setFill({2, kTgTarShort, last, kTgTarShort}, QColor(192, 192, 255));
    return last;
}

int TargetChartReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet,
                            common::ProgressSink& progress)
{
    QElapsedTimer timer;
    timer.start();
    // The table is a member and outlives this call, which is what applyFilter works from.
    CollectTargetData(db, p, table, &progress);
    const int last = FillTargetSheet(sheet, table, p);
    progress.setActiveCell(sheet, 4, 1);
    progress.message(common::timeTakenText(timer.elapsed(), kTimeTaken));
    return last;
}

// Tests the agents already read against new filters. Unit and end date have no effect here, and
// the type should be the one the rows were read with, because they are not sorted again. With no
// agents in the table it returns 0 and leaves the sheet as it is.
int TargetChartReport::applyFilter(plat::SheetModel& sheet, const Params& p) const
{
    if (table.rows.isEmpty()) return 0;
    // A narrower filter writes fewer rows, so without this the old ones would remain below the new
    // summary.
    ClearTargetSheet(sheet);
    return FillTargetSheet(sheet, table, p);
}

} // namespace mis
