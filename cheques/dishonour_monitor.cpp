#include "cheques/dishonour_monitor.h"

#include <QHash>
#include <QLocale>

#include "common/codes.h"
#include "common/report_columns.h"
#include "platform/text.h"

namespace cheques {

namespace {

using plat::Range;
using plat::SheetModel;

const QString& kDishonouredHead = codes::kHeadDishonoured;
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);
const QColor kGroupColour(128, 0, 0);
const QColor kHighlight(192, 0, 0);
const QColor kGrandColour(0, 0, 192);
const QString kSubTotal = QStringLiteral("Sub Total");
const QString kGrandTotal = QStringLiteral("Grand Total");

using Lead = common::Column<DishonourCol>;
/// The main sheet's columns before the months.
constexpr common::ColumnTable<DishonourCol, kDhCurColl> kMainLead{{
    Lead(kDhSNo, "SNo", 1000),
    Lead(kDhUnit, "Unit", 1500),
    Lead(kDhCode, "Ag.Code", 2000),
    Lead(kDhName, "Agent Name & Location", 6500),
    Lead(kDhPromoter, "Promoter", 4000),
    Lead(kDhInspector, "Inspector", 4000),
    Lead(kDhEdition, "Edition", 4000),
    Lead(kDhLedgerBal, "Ledger Bal", 2000),
    Lead(kDhSecBal, "Sec Bal", 2000),
    Lead(kDhAvgCopy, "Avg Copy", 2000),
    Lead(kDhCurColl, "Cur Coll", 2000),
}};
using SummaryLead = common::Column<DishonourSummaryCol>;
/// The summary's columns before the months; the group's heading keyed (0) by the
/// category ("Unit Code" without one). Cur Coll keeps the sheet's default width.
constexpr common::ColumnTable<DishonourSummaryCol, kDsCurColl> kSummaryLead{{
    SummaryLead(kDsSlNo, "Sl No", 1600),
    SummaryLead(kDsName, SummaryLead::keyed(0), 6500),
    SummaryLead(kDsLedgerBal, "Ledger Bal", 2500),
    SummaryLead(kDsSecBal, "Sec Bal", 2500),
    SummaryLead(kDsAvgCopy, "Avg Copy", 2000),
    SummaryLead(kDsCurColl, "Cur Coll", SheetModel::kDefaultColWidth),
}};
constexpr int kMonthWidth = 2000;

/// The columns after the months, from "Cnt" to "%".
enum TrailingCol { Cnt = 1, Cash, Cheque, Pdc, NetBal, CurBal, Share };
using Trail = common::Column<TrailingCol>;
using Trailing = common::ColumnTable<TrailingCol, Share>;
constexpr common::ColumnLines<TrailingCol, Share> kMainTrailingLines{{
    Trail(Cnt, "Cnt", 1000),
    Trail(Cash, "Cash", 2000),
    Trail(Cheque, "Cheque", 2000),
    Trail(Pdc, "PDC", 2000),
    Trail(NetBal, "Net Bal", 2000),
    Trail(CurBal, "Curr Bal", 2000),
    Trail(Share, "%", 3200),
}};
/// The summary's: "Cur Bal", and a narrower share.
consteval common::ColumnLines<TrailingCol, Share> summaryTrailingLines()
{
    auto l = kMainTrailingLines;
    l.at[CurBal - 1].heading = "Cur Bal";
    l.at[Share - 1].width = 1500;
    return l;
}
constexpr common::ColumnLines<TrailingCol, Share> kSummaryTrailingLines = summaryTrailingLines();
constexpr Trailing kMainTrailing{kMainTrailingLines.at};
constexpr Trailing kSummaryTrailing{kSummaryTrailingLines.at};

/// The columns after the months in `row`, from column `first`; the last of them the
/// sheet's last column.
void writeTrailing(SheetModel& s, int row, int first, const Trailing& t)
{
    for (const Trail& c : t) {
        const int col = first + c.key - 1;
        s.setText(row, col, c.headingText({}));
        s.setColWidth(col, c.laidWidth());
    }
    s.setLastCol(first + Trailing::count() - 1);
}

/// The heading row's looks: ARIAL 8 bold black, thin borders, left and centred, silver.
void headingLooks(SheetModel& s, int row, int numbersFrom)
{
    const Range r{row, kDhSNo, row, s.lastCol()};  // kDsSlNo on the summary
    s.setFont(r, {QStringLiteral("ARIAL"), 8, true, Qt::black});
    s.setBorder(r, plat::Border::allThin());
    s.setAlignment(r, plat::HAlign::Left, plat::VAlign::Centre);
    s.setFill(r, kSilver);
    const Range figures{row, numbersFrom, row, s.lastCol()};
    s.setAlignment(figures, plat::HAlign::Right, plat::VAlign::Centre);
    s.setNumberFormat(figures, QStringLiteral("0.00"));
}

plat::Decimal wholeAwayFromZero(const plat::Decimal& d) { return d.round(0); }

/// The leading number of a text ("3 days" gives 3; none gives 0).
int leadingWhole(const QString& text) { return int(plat::leadingNumber(text.trimmed()).toLongLong()); }

} // namespace

int MonthBoundaries(const QDate& from, const QDate& to)
{
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}

QString MonthHeading(const QDate& month)
{
    const QLocale en(QLocale::English);
    return en.toString(month, QStringLiteral("MMM")) + QLatin1Char('\'') + en.toString(month, QStringLiteral("yy"));
}

void SetupDishonourSheets(SheetModel& main, SheetModel& summary, const DishonourMonitorInput& in)
{
    const int n = MonthBoundaries(in.from, in.to);
    const QDate firstMonth(in.from.year(), in.from.month(), 1);

    // Main sheet: everything of the last layout goes, hidden columns included.
    main.reset();
    main.setLastCol(30);
    main.setRowHeight(1, 500);
    main.setShowGridLines(false);
    main.setShowRowHeadings(false);
    main.setShowColHeadings(false);
    main.setText(1, 1, QStringLiteral("VS - ") + in.productName);
    main.setFont(Range::cell(1, 1), {QStringLiteral("Book Antiqua"), 14, true, kNavy});
    main.setText(2, 1, in.sheetUnitName);
    main.setFont(Range::cell(2, 1), {QStringLiteral("Book Antiqua"), 10, true, kNavy});
    main.setText(3, 1, QStringLiteral("Dishonour Cheque Summary Report"));
    main.setFont(Range::cell(3, 1), {QStringLiteral("Book Antiqua"), 8, true, kNavy});
    main.freeze(4);
    kMainLead.layHeadings(main, 4);
    for (int m = 0; m <= n; ++m) {
        main.setText(4, kDhFirstMonth + m, MonthHeading(firstMonth.addMonths(m)));
        main.setColWidth(kDhFirstMonth + m, kMonthWidth);
    }
    writeTrailing(main, 4, n >= 0 ? kDhFirstMonth + n + 1 : kDhFirstMonth, kMainTrailing);
    headingLooks(main, 4, kDhLedgerBal);

    // Summary sheet.
    summary.reset();
    summary.setShowGridLines(false);
    summary.setShowRowHeadings(false);
    summary.setShowColHeadings(false);
    const QString group = in.category.isEmpty() ? QStringLiteral("Unit Code") : in.category;
    kSummaryLead.layHeadings(summary, 1, [&](int) { return group; });
    for (int m = 0; m <= n; ++m) {
        summary.setText(1, kDsFirstMonth + m, MonthHeading(firstMonth.addMonths(m)));
        summary.setColWidth(kDsFirstMonth + m, kMonthWidth);
    }
    writeTrailing(summary, 1, n >= 0 ? kDsFirstMonth + n + 1 : kDsFirstMonth, kSummaryTrailing);
    headingLooks(summary, 1, kDsCurColl);
}

QDate LatestOutstanding(const plat::Db& db, const QString& unitCode)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(os_to_date) FROM circ_dlyoutstanding WHERE unit_code = ?"),
                                 {unitCode});
    return v.isNull() ? QDate() : v.toDate();
}

namespace {

/// The running state of one build.
struct Build {
    const DishonourMonitorInput& in;
    SheetModel& main;
    SheetModel& summary;
    int last = 0;  ///< the main sheet's last column ("%")
    int row = 4;
    int summaryRow = 1;
    int groups = 0;
    int agents = 0;
    int serial = 0;
    int agentRow = 0;
    int dates = 0;
    QString prevAgent;
    QString prevKey;
    bool groupOpen = false;
    int threshold = 0;
    QHash<QString, int> rowOfAgent;

    int col(int fromLast) const { return last - fromLast; }  // 0: "%", 6: "Cnt"

    void agentLooks(int r)
    {
        main.setFont(Range{r, kDhSNo, r, last}, {QStringLiteral("Arial"), 8, false, Qt::black});
        main.setHAlign(Range{r, kDhSNo, r, kDhEdition}, plat::HAlign::Left);
        main.setHAlign(Range{r, kDhLedgerBal, r, last}, plat::HAlign::Right);
        main.setNumberFormat(Range{r, kDhLedgerBal, r, last}, QStringLiteral("#,##"));
        main.setNumberFormat(Range::cell(r, kDhAvgCopy), QStringLiteral("0"));
    }
    void closeAgent()
    {
        if (!agentRow) return;
        main.setNumber(agentRow, col(6), dates);
        if (threshold > 0 && dates >= threshold) {
            const Range r{agentRow, kDhSNo, agentRow, last};
            main.setBold(r, true);
            main.setFontColour(r, kHighlight);
        }
        dates = 0;
    }
    plat::Decimal at(int r, int c) const { return main.number(r, c); }
    /// Net Bal, Curr Bal and % of an agent row from its cash and cheque receipts.
    void settle(int r)
    {
        const plat::Decimal paid = at(r, col(5)) + at(r, col(4));
        const plat::Decimal net = at(r, kDhLedgerBal) - paid;
        plat::Decimal current = at(r, kDhCurColl) - paid;
        if (current > net) current = net;
        main.setNumber(r, col(2), net);
        main.setNumber(r, col(1), current);
        main.setNumber(r, col(0), percentOf(current, at(r, kDhCurColl)));
    }
    static plat::Decimal percentOf(const plat::Decimal& balance, const plat::Decimal& collection)
    {
        if (balance.sign() <= 0 || collection.isZero()) return {};
        return balance * plat::Decimal(100) / collection;
    }
    /// A total's "%": its balance against its collection whenever it collected anything,
    /// an overpaid (negative) balance included; 0 without a collection.
    static plat::Decimal totalPercentOf(const plat::Decimal& balance, const plat::Decimal& collection)
    {
        if (collection.sign() <= 0) return {};
        return balance * plat::Decimal(100) / collection;
    }
};

} // namespace

int BuildDishonourMonitor(const plat::Db& db, const DishonourMonitorInput& in, SheetModel& main, SheetModel& summary,
                          common::ProgressSink& progress)
{
    if (in.from > in.to) {
        progress.refuse({QStringLiteral("To date must be greater than From Date.   "), plat::Icon::Information,
                         QStringLiteral("to")});
        return 4;
    }
    const int n = MonthBoundaries(in.from, in.to);
    Build b{in, main, summary};
    b.last = main.lastCol();
    b.threshold = leadingWhole(in.highlight);
    const QDate firstMonth(in.from.year(), in.from.month(), 1);
    const QDate toMonth(in.to.year(), in.to.month(), 1);
    const QDate outstandingMonth = toMonth.addMonths(-1);

    // The publishing days of the month before today's month.
    const QDate copyMonth = QDate(in.today.year(), in.today.month(), 1).addMonths(-1);
    const int noIssueDays =
        db.scalar(QStringLiteral("SELECT COUNT(DISTINCT holiday_date) FROM holiday_master WHERE product_code = ? "
                                 "AND unit_code = ? AND holiday_aff_rec = 0 AND holiday_date BETWEEN ? AND ?"),
                  {in.productCode, in.unitCode, plat::dbDate(copyMonth),
                   plat::dbDate(copyMonth.addDays(copyMonth.daysInMonth() - 1))})
            .toInt();
    const int publishingDays = copyMonth.daysInMonth() - noIssueDays;

    main.setText(3, 1, in.from == in.to ? QStringLiteral("Journal Entry Report on ") + plat::shortDate(in.from)
                                        : QStringLiteral("Journal Entry Report from ") + plat::shortDate(in.from) +
                                              QStringLiteral(" to ") + plat::shortDate(in.to));

    // The agents' dishonoured cheques, one row per agent and day, with their names and
    // outstanding; the category's key and the agent's code order them.
    const QString key = in.category == QLatin1String("Promoter")    ? QStringLiteral("v.agent_promoter_code")
                        : in.category == QLatin1String("Inspector") ? QStringLiteral("v.agent_inspector_code")
                        : in.category == QLatin1String("Edition")   ? QStringLiteral("v.agent_route")
                                                                     : QString();
    const QString dishonoured = QStringLiteral(
        "SELECT j.je_agent_code, j.je_agent_serialno, m.agent_name, d.agent_promoter_code, d.agent_inspector_code, "
        "d.agent_route, j.je_date, SUM(j.je_debit_amt) AS tot_dis FROM circ_journalentry j "
        "JOIN circ_agentdetails d ON d.agent_serialno = j.je_agent_serialno AND d.unit_code = j.unit_code "
        "AND d.agent_scheme_code = ? "
        "JOIN circ_agentmaster m ON m.agent_serialno = j.je_agent_serialno AND m.unit_code = j.unit_code "
        "WHERE j.je_journal_code = ? AND j.je_date BETWEEN ? AND ? AND j.unit_code = ? AND j.je_cancel_flag = 0 "
        "GROUP BY j.je_agent_code, j.je_agent_serialno, m.agent_name, d.agent_promoter_code, d.agent_inspector_code, "
        "d.agent_route, j.je_date");
    const QVariantList dishonouredBinds{in.schemeCode, kDishonouredHead, plat::dbDate(in.from), plat::dbDate(in.to),
                                        in.unitCode};
    const bool filtered = !key.isEmpty() && !in.categoryCode.trimmed().isEmpty();
    QString sql = QStringLiteral(
        "SELECT v.*, "
        "(SELECT promoter_name FROM fieldpromoter p WHERE p.promoter_code = v.agent_promoter_code AND p.unit_code = ? "
        "LIMIT 1) AS promoter_name, "
        "(SELECT ins_name FROM fieldinspector i WHERE i.ins_code = v.agent_inspector_code AND i.unit_code = ? LIMIT 1) "
        "AS ins_name, "
        "(SELECT edition_name FROM circ_edition e WHERE e.edition_code = v.agent_route AND e.edition_master_edition = ? "
        "AND e.edition_product_code = ? LIMIT 1) AS edition_name, "
        "o.os_sec_bal, o.os_ledger_bal, o.os_bill_amt, o.os_copy FROM (") +
                  dishonoured +
                  QStringLiteral(") v LEFT JOIN circ_dlyoutstanding o ON o.os_agent_code = v.je_agent_code "
                                 "AND o.unit_code = ? AND o.os_from_date = ?");
    QVariantList binds{in.unitCode, in.unitCode, in.unitCode, in.productCode};
    binds += dishonouredBinds;
    binds << in.unitCode << plat::dbDate(outstandingMonth);
    if (filtered) {
        sql += QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?");
        binds << in.categoryCode.trimmed();
    }
    sql += QStringLiteral(" ORDER BY ") + (key.isEmpty() ? QString() : key + QStringLiteral(", ")) +
           QStringLiteral("v.je_agent_code, v.je_date");
    const plat::Rows journals = db.query(sql, binds);
    progress.breathe();

    const QString nameColumn = in.category == QLatin1String("Promoter")    ? QStringLiteral("promoter_name")
                               : in.category == QLatin1String("Inspector") ? QStringLiteral("ins_name")
                               : in.category == QLatin1String("Edition")   ? QStringLiteral("edition_name")
                                                                            : QString();
    const QString keyColumn = key.mid(2);
    for (const plat::Row& r : journals) {
        const QString agent = r.text(QStringLiteral("je_agent_code"));
        if (agent != b.prevAgent || b.agentRow == 0) {
            b.closeAgent();
            const QString groupKey = key.isEmpty() ? in.unitCode : r.text(keyColumn);
            if (!b.groupOpen || groupKey != b.prevKey) {
                // A group starts; agents without a key make a group of their own too.
                b.groupOpen = true;
                b.prevKey = groupKey;
                const QString name = nameColumn.isEmpty() ? in.unitName : r.text(nameColumn);
                ++b.summaryRow;
                summary.setText(b.summaryRow, kDsSlNo, QString::number(++b.groups));
                summary.setText(b.summaryRow, kDsName, name);
                b.serial = 0;
                if (b.agentRow) main.setText(++b.row, kDhUnit, kSubTotal);
                if (!key.isEmpty()) {
                    main.setText(++b.row, kDhSNo, name);
                    const Range h = Range::cell(b.row, kDhSNo);
                    main.setFont(h, {QStringLiteral("Arial"), 8, true, kGroupColour});
                    main.setHAlign(h, plat::HAlign::Left);
                }
            }
            b.agentRow = ++b.row;
            b.prevAgent = agent;
            ++b.agents;
            b.rowOfAgent.insert(agent, b.agentRow);
            const int ar = b.agentRow;
            main.setNumber(ar, kDhSNo, ++b.serial);
            main.setText(ar, kDhUnit, in.unitCode);
            main.setText(ar, kDhCode, agent);
            main.setText(ar, kDhName, r.text(QStringLiteral("agent_name")));
            main.setText(ar, kDhPromoter, r.text(QStringLiteral("promoter_name")));
            main.setText(ar, kDhInspector, r.text(QStringLiteral("ins_name")));
            main.setText(ar, kDhEdition, r.text(QStringLiteral("edition_name")));
            main.setNumber(ar, kDhLedgerBal, r.dec(QStringLiteral("os_ledger_bal")));
            main.setNumber(ar, kDhSecBal, r.dec(QStringLiteral("os_sec_bal")));
            const plat::Decimal copies = r.dec(QStringLiteral("os_copy"));
            main.setNumber(ar, kDhAvgCopy,
                           publishingDays > 0 ? wholeAwayFromZero(copies / plat::Decimal(publishingDays)) : plat::Decimal());
            main.setNumber(ar, kDhCurColl, r.dec(QStringLiteral("os_bill_amt")).round(2));
            b.agentLooks(ar);
        }
        const int monthCol = kDhFirstMonth + MonthBoundaries(firstMonth, r.date(QStringLiteral("je_date")));
        if (monthCol >= kDhFirstMonth && monthCol <= kDhFirstMonth + n)
            main.setNumber(b.agentRow, monthCol, main.number(b.agentRow, monthCol) + r.dec(QStringLiteral("tot_dis")));
        ++b.dates;
    }
    b.closeAgent();
    if (journals.empty()) return b.row;

    // The current month's receipts and the open cheques from its first day on, per
    // agent and pay type, over the agents listed.
    const QString agentsOfSheet = QStringLiteral("(SELECT DISTINCT x.je_agent_code, x.je_agent_serialno FROM (") +
                                  dishonoured + QStringLiteral(") x)");
    const auto sums = [&](const QString& table) {
        const bool receipts = table == QLatin1String("circ_receipt");
        const QString p = receipts ? QStringLiteral("rec_") : QStringLiteral("pdc_");
        QString q = QStringLiteral("SELECT a.je_agent_code, t.%1pay_type, SUM(t.%1total) FROM %2 t JOIN ")
                        .arg(p, table) +
                    agentsOfSheet +
                    QStringLiteral(" a ON t.%1agent_serialno = a.je_agent_serialno WHERE t.unit_code = ? "
                                   "AND t.%1product_code = ? AND t.%1cancel_flag = 0 ")
                        .arg(p);
        QVariantList qb = dishonouredBinds;
        qb << in.unitCode << in.productCode;
        if (receipts) {
            q += QStringLiteral("AND t.rec_date BETWEEN ? AND ? ");
            qb << plat::dbDate(toMonth) << plat::dbDate(in.to);
        } else {
            q += QStringLiteral("AND t.pdc_date >= ? AND t.pdc_transfer_flag = 0 ");
            qb << plat::dbDate(toMonth);
        }
        q += QStringLiteral("GROUP BY a.je_agent_code, t.%1pay_type").arg(p);
        return db.query(q, qb);
    };
    progress.breathe();
    for (const plat::Row& r : sums(QStringLiteral("circ_receipt"))) {
        const int ar = b.rowOfAgent.value(r.text(0));
        const int pay = r.toInt(1);
        if (!ar || pay < codes::kPayCash || pay > codes::kPayDraft) continue;
        // Drafts count with cash here.
        const int c = pay == codes::kPayCheque ? b.col(4) : b.col(5);
        main.setNumber(ar, c, main.number(ar, c) + r.dec(2));
    }
    for (const int ar : b.rowOfAgent) b.settle(ar);
    progress.breathe();
    for (const plat::Row& r : sums(QStringLiteral("circ_pdc"))) {
        const int ar = b.rowOfAgent.value(r.text(0));
        if (!ar) continue;
        const plat::Decimal amount = r.dec(2);
        main.setNumber(ar, b.col(3), main.number(ar, b.col(3)) + amount);
        main.setNumber(ar, b.col(2), main.number(ar, b.col(2)) - amount);
        main.setNumber(ar, b.col(1), main.number(ar, b.col(1)) - amount);
    }
    progress.breathe();

    // The last group's sub-total, an empty row, the grand total.
    main.setText(++b.row, kDhUnit, kSubTotal);
    b.row += 2;
    const int grandRow = b.row;
    main.setText(grandRow, kDhSNo, QString::number(b.agents));
    main.setText(grandRow, kDhUnit, kGrandTotal);

    // Totals, column by column, into the sub-total and grand-total rows and the summary.
    for (int c = kDhLedgerBal; c <= b.last; ++c) {
        plat::Decimal group, grand;
        int sr = 2;
        for (int r = 5; r <= grandRow; ++r) {
            const QString kind = main.text(r, kDhUnit);
            if (kind == kSubTotal) {
                main.setNumber(r, c, group);
                summary.setNumber(sr++, c - kDhSummaryShift, wholeAwayFromZero(group));
                group = {};
            } else if (kind == kGrandTotal) {
                main.setNumber(r, c, wholeAwayFromZero(grand));
                summary.setText(sr, kDsName, kGrandTotal);
                summary.setNumber(sr, c - kDhSummaryShift, wholeAwayFromZero(grand));
                grand = {};
            } else {
                group += main.number(r, c);
                grand += main.number(r, c);
            }
        }
    }
    // A total's "%" from its own balance and collection.
    int sr = 2;
    const int sumLast = b.last - kDhSummaryShift;
    for (int r = 5; r <= grandRow; ++r) {
        const QString kind = main.text(r, kDhUnit);
        if (kind != kSubTotal && kind != kGrandTotal) continue;
        main.setNumber(r, b.last,
                       wholeAwayFromZero(Build::totalPercentOf(main.number(r, b.col(1)), main.number(r, kDhCurColl))));
        summary.setNumber(sr, sumLast,
                          wholeAwayFromZero(Build::totalPercentOf(summary.number(sr, sumLast - 1), summary.number(sr, kDsCurColl))));
        ++sr;
    }
    summary.setLastCol(sumLast);

    // Looks of the totals and the summary rows.
    for (int r = 5; r <= grandRow; ++r) {
        const QString kind = main.text(r, kDhUnit);
        if (kind != kSubTotal && kind != kGrandTotal) continue;
        const bool grandTotal = kind == kGrandTotal;
        const Range all{r, kDhSNo, r, b.last};
        main.setFont(all, {QStringLiteral("Arial"), 8, true, grandTotal ? kGrandColour : kNavy});
        main.setBorder(all, plat::Border::allThin());
        main.setHAlign(Range{r, kDhSNo, r, kDhEdition}, plat::HAlign::Left);
        main.setHAlign(Range{r, kDhLedgerBal, r, b.last}, plat::HAlign::Right);
        main.setNumberFormat(Range{r, kDhLedgerBal, r, b.last}, grandTotal ? QStringLiteral("#,##") : QStringLiteral("0.00"));
    }
    for (int s = 2; s < sr; ++s) {
        const bool grandTotal = s == sr - 1;
        const Range all{s, kDsSlNo, s, sumLast};
        summary.setFont(all, {QStringLiteral("Arial"), 8, grandTotal, Qt::black});
        summary.setHAlign(Range{s, kDsSlNo, s, kDsName}, plat::HAlign::Left);
        summary.setHAlign(Range{s, kDsLedgerBal, s, sumLast}, plat::HAlign::Right);
        summary.setNumberFormat(Range{s, kDsLedgerBal, s, sumLast}, QStringLiteral("#,##"));
        if (grandTotal) summary.setBorder(all, plat::Border::allThin());
    }
    main.setLastRow(grandRow + 15);
    return grandRow;
}

} // namespace cheques
