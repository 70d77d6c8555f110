#include "cheques/dishonour_monitor.h"

#include <QHash>
#include <QLocale>
#include <optional>
#include <vector>

#include "common/codes.h"
#include "common/report_columns.h"
#include "common/report_names.h"
#include "common/report_rows.h"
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
using common::Adds;
/// The main sheet's columns before the months; each figure column is summed into its
/// group's sub total and the grand total, the grand total rounded to whole rupees. On
/// paper the columns from SNo to Avg Copy, the inspector's through "0.00" and right.
constexpr common::LeadingColumnTable<DishonourCol, kDhCurColl> kMainLead{{
    Lead(kDhSNo, "SNo", 1000).prints(10),
    Lead(kDhUnit, "Unit", 1500).prints(10),
    Lead(kDhCode, "Ag.Code", 2000).prints(10),
    Lead(kDhName, "Agent Name & Location", 6500).prints(25),
    Lead(kDhPromoter, "Promoter", 4000).prints(8),
    Lead(kDhInspector, "Inspector", 4000).prints(12, common::Align::Right, common::FieldFormat::Fixed2),
    Lead(kDhEdition, "Edition", 4000).prints(20),
    Lead(kDhLedgerBal, "Ledger Bal", 2000).totals(Adds::Every).subTotal(kDhLedgerBal).grandTotalRounded(0).prints(10),
    Lead(kDhSecBal, "Sec Bal", 2000).totals(Adds::Every).subTotal(kDhSecBal).grandTotalRounded(0).prints(10),
    Lead(kDhAvgCopy, "Avg Copy", 2000).totals(Adds::Every).subTotal(kDhAvgCopy).grandTotalRounded(0).prints(12),
    Lead(kDhCurColl, "Cur Coll", 2000).totals(Adds::Every).subTotal(kDhCurColl).grandTotalRounded(0),
}};
constexpr int kMonthWidth = 2000;
/// A month's column after them, headed "Jan'24": the agent's dishonoured cheques of the
/// month, totalled as the figures before it.
constexpr Lead kMonth = Lead(kDhFirstMonth, "", kMonthWidth).totals(Adds::Every).subTotal(kDhFirstMonth).grandTotalRounded(0);
using SummaryLead = common::Column<DishonourSummaryCol>;
/// The summary's columns before the months; the group's heading keyed (0) by the
/// category ("Unit Code" without one). Cur Coll keeps the sheet's default width. Its
/// rows are the main sheet's totals, rounded.
constexpr common::LeadingColumnTable<DishonourSummaryCol, kDsCurColl> kSummaryLead{{
    SummaryLead(kDsSlNo, "Sl No", 1600),
    SummaryLead(kDsName, SummaryLead::keyed(0), 6500),
    SummaryLead(kDsLedgerBal, "Ledger Bal", 2500),
    SummaryLead(kDsSecBal, "Sec Bal", 2500),
    SummaryLead(kDsAvgCopy, "Avg Copy", 2000),
    SummaryLead(kDsCurColl, "Cur Coll", SheetModel::kDefaultColWidth),
}};
constexpr SummaryLead kSummaryMonth = SummaryLead(kDsFirstMonth, "", kMonthWidth);

/// The columns after the months, from "Cnt" to "%"; "%" of a total is its own
/// balance's share of its collection, not a sum.
enum TrailingCol : int { Cnt = 1, Cash, Cheque, Pdc, NetBal, CurBal, Share, Count };
using Trail = common::Column<TrailingCol>;
using Trailing = common::ColumnTable<TrailingCol>;
constexpr common::ColumnLines<TrailingCol, Share> kMainTrailingLines{{
    Trail(Cnt, "Cnt", 1000).totals(Adds::Every).subTotal(Cnt).grandTotalRounded(0),
    Trail(Cash, "Cash", 2000).totals(Adds::Every).subTotal(Cash).grandTotalRounded(0),
    Trail(Cheque, "Cheque", 2000).totals(Adds::Every).subTotal(Cheque).grandTotalRounded(0),
    Trail(Pdc, "PDC", 2000).totals(Adds::Every).subTotal(Pdc).grandTotalRounded(0),
    Trail(NetBal, "Net Bal", 2000).totals(Adds::Every).subTotal(NetBal).grandTotalRounded(0),
    Trail(CurBal, "Curr Bal", 2000).totals(Adds::Every).subTotal(CurBal).grandTotalRounded(0),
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

/// A sheet's columns for the dates: the leading ones, a month a column from From's
/// month to To's, then the trailing ones.
template <class Col, Col Last>
common::ColumnList<Col> columnsOf(const DishonourMonitorInput& in, const common::LeadingColumnTable<Col, Last>& lead,
                                  const common::Column<Col>& month, const Trailing& trailing)
{
    common::ColumnList<Col> out(lead);
    const QDate firstMonth(in.from.year(), in.from.month(), 1);
    for (int m = 0; m <= MonthBoundaries(in.from, in.to); ++m) out.add(month, MonthHeading(firstMonth.addMonths(m)));
    for (const Trail& c : trailing) out.add(c);
    return out;
}
common::ColumnList<DishonourCol> mainColumns(const DishonourMonitorInput& in)
{
    return columnsOf(in, kMainLead, kMonth, kMainTrailing);
}
common::ColumnList<DishonourSummaryCol> summaryColumns(const DishonourMonitorInput& in)
{
    return columnsOf(in, kSummaryLead, kSummaryMonth, kSummaryTrailing);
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

QList<common::Field> DishonourPrintFields(int unitWidth, int avgCopyWidth)
{
    QList<common::Field> fields = kMainLead.fields();
    for (common::Field& f : fields) {
        if (f.column == kDhUnit) f.width = unitWidth;
        if (f.column == kDhAvgCopy) f.width = avgCopyWidth;
    }
    return fields;
}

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
    const common::ColumnList<DishonourCol> mainCols = mainColumns(in);
    mainCols.layHeadings(main, 4);
    main.setLastCol(mainCols.count());
    headingLooks(main, 4, kDhLedgerBal);

    // Summary sheet.
    summary.reset();
    summary.setShowGridLines(false);
    summary.setShowRowHeadings(false);
    summary.setShowColHeadings(false);
    const QString group = in.category.isEmpty() ? QStringLiteral("Unit Code") : in.category;
    const common::ColumnList<DishonourSummaryCol> summaryCols = summaryColumns(in);
    summaryCols.layHeadings(summary, 1, [&](int) { return group; });
    summary.setLastCol(summaryCols.count());
    headingLooks(summary, 1, kDsCurColl);
}

QDate LatestOutstanding(const plat::Db& db, const QString& unitCode)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT MAX(os_to_date) FROM circ_dlyoutstanding WHERE unit_code = ?"),
                                 {unitCode});
    return v.isNull() ? QDate() : v.toDate();
}

namespace {

namespace kinds = common::kinds;

/// An agent's share of its collection still to come: its balance over its collection,
/// 0 unless the balance is above 0.
plat::Decimal percentOf(const plat::Decimal& balance, const plat::Decimal& collection)
{
    if (balance.sign() <= 0 || collection.isZero()) return {};
    return balance * plat::Decimal(100) / collection;
}
/// A total's "%": its balance against its collection whenever it collected anything,
/// an overpaid (negative) balance included; 0 without a collection.
plat::Decimal totalPercentOf(const plat::Decimal& balance, const plat::Decimal& collection)
{
    if (collection.sign() <= 0) return {};
    return balance * plat::Decimal(100) / collection;
}

/// What an agent paid in To's month: the cash (and drafts) and cheque receipts, the
/// open post-dated cheques one by one; each as a cell only where there is one.
struct Paid {
    std::optional<plat::Decimal> cash, cheque;
    QList<plat::Decimal> pdcs;
};

/// The row looks: an agent's figures "#,##" (its copies "0"), a total's bold, thin
/// borders, a sub total's "0.00", the grand total's "#,##"; the alignments set
/// horizontally alone, texts left to Edition, figures right.
common::RowLook figuresLook(int lastCol, const QString& format, bool bold, const QColor& colour, bool border = false)
{
    return {.textTo = kDhEdition, .lastCol = lastCol, .format = format,
            .font = {QStringLiteral("Arial"), 8, bold, colour}, .border = border, .hAlignOnly = true};
}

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
    const common::ColumnList<DishonourCol> columns = mainColumns(in);
    const common::ColumnList<DishonourSummaryCol> summaryCols = summaryColumns(in);
    const int last = columns.count();  // "%"
    const int sumLast = summaryCols.count();
    // A column after the months by its place among them.
    const auto trailing = [&](TrailingCol c) { return DishonourCol(last - Share + c); };
    const int threshold = leadingWhole(in.highlight);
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
    if (journals.empty()) return 4;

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
    QHash<QString, Paid> paid;
    progress.breathe();
    for (const plat::Row& r : sums(QStringLiteral("circ_receipt"))) {
        const int pay = r.toInt(1);
        if (pay < codes::kPayCash || pay > codes::kPayDraft) continue;
        // Drafts count with cash here.
        std::optional<plat::Decimal>& to = pay == codes::kPayCheque ? paid[r.text(0)].cheque : paid[r.text(0)].cash;
        to = to.value_or(plat::Decimal()) + r.dec(2);
    }
    progress.breathe();
    for (const plat::Row& r : sums(QStringLiteral("circ_pdc"))) paid[r.text(0)].pdcs << r.dec(2);
    progress.breathe();

    // An agent's row stands for its journal rows in a run; an agent code listed again
    // later gets its payments and balances on its last row only.
    struct Run {
        qsizetype first, last;
    };
    QList<Run> runs;
    QHash<QString, qsizetype> lastRunOf;
    for (qsizetype i = 0; i < qsizetype(journals.size()); ++i) {
        const QString agent = journals[i].text(QStringLiteral("je_agent_code"));
        if (runs.isEmpty() || agent != journals[runs.last().last].text(QStringLiteral("je_agent_code")))
            runs.append({i, i});
        else
            runs.last().last = i;
        lastRunOf.insert(agent, runs.size() - 1);
    }

    const QString nameColumn = in.category == QLatin1String("Promoter")    ? QStringLiteral("promoter_name")
                               : in.category == QLatin1String("Inspector") ? QStringLiteral("ins_name")
                               : in.category == QLatin1String("Edition")   ? QStringLiteral("edition_name")
                                                                            : QString();
    const QString keyColumn = key.mid(2);
    const common::RowLook agentLook =
        figuresLook(last, QStringLiteral("#,##"), false, Qt::black).withFormat(kDhAvgCopy, QStringLiteral("0"));
    common::RowLook highlighted = agentLook;
    highlighted.font = {QStringLiteral("Arial"), 8, true, kHighlight};
    common::RowWriter<DishonourCol> out(
        main, common::SheetBody(5), columns,
        {{kinds::kDetail, agentLook},
         {kinds::kHeading, {.textTo = kDhSNo, .lastCol = kDhSNo, .font = {QStringLiteral("Arial"), 8, true, kGroupColour},
                            .hAlignOnly = true}},
         {kinds::kSubTotal, figuresLook(last, QStringLiteral("0.00"), true, kNavy, true)},
         {kinds::kGrandTotal, figuresLook(last, QStringLiteral("#,##"), true, kGrandColour, true)}});
    out.withoutKinds();
    const auto summaryLook = [&](bool grand) {
        return common::RowLook{.textTo = kDsName, .lastCol = sumLast, .format = QStringLiteral("#,##"),
                               .font = {QStringLiteral("Arial"), 8, grand, Qt::black}, .border = grand,
                               .hAlignOnly = true};
    };
    common::RowWriter<DishonourSummaryCol> summaryOut(summary, common::SheetBody(2), summaryCols,
                                                 {{kinds::kDetail, summaryLook(false)},
                                                  {kinds::kGrandTotal, summaryLook(true)}});
    summaryOut.withoutKinds();
    // A total's "%" from its own balance and collection, and its summary row: the
    // total's figures rounded to whole rupees, its "%" from those.
    const auto closeTotal = [&](const QString& kind) {
        out.number(trailing(Share),
                   wholeAwayFromZero(totalPercentOf(out.numberAt(trailing(CurBal)), out.numberAt(kDhCurColl))));
        summaryOut.next(kind);
        for (int c = kDhLedgerBal; c < last; ++c)
            summaryOut.set(DishonourSummaryCol(c - kDhSummaryShift), wholeAwayFromZero(out.numberAt(DishonourCol(c))));
        summaryOut.set(DishonourSummaryCol(sumLast),
                  wholeAwayFromZero(totalPercentOf(summaryOut.numberAt(DishonourSummaryCol(sumLast - 1)),
                                                   summaryOut.numberAt(kDsCurColl))));
    };

    int groups = 0, serial = 0, agents = 0;
    QString groupKey, groupName;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const plat::Row& r = journals[runs[i].first];
        const QString agent = r.text(QStringLiteral("je_agent_code"));
        const QString rowKey = key.isEmpty() ? in.unitCode : r.text(keyColumn);
        if (groups == 0 || rowKey != groupKey) {
            // A group starts; agents without a key make a group of their own too.
            if (groups > 0) {
                out.subTotal(kinds::kSubTotal, kDhUnit, kSubTotal);
                closeTotal(kinds::kDetail);
                summaryOut.set(kDsSlNo, QString::number(groups));
                summaryOut.set(kDsName, groupName);
            }
            ++groups;
            groupKey = rowKey;
            groupName = nameColumn.isEmpty() ? in.unitName : r.text(nameColumn);
            serial = 0;
            if (!key.isEmpty()) {
                out.next(kinds::kHeading);
                out.set(kDhSNo, groupName);
            }
        }
        // The agent's dishonour days; from the highlight number on it stands in bold red.
        const int dates = int(runs[i].last - runs[i].first + 1);
        if (threshold > 0 && dates >= threshold)
            out.next(kinds::kDetail, highlighted);
        else
            out.next(kinds::kDetail);
        ++agents;
        out.set(kDhSNo, plat::Decimal(++serial));
        out.set(kDhUnit, in.unitCode);
        out.set(kDhCode, agent);
        out.set(kDhName, r.text(QStringLiteral("agent_name")));
        out.set(kDhPromoter, r.text(QStringLiteral("promoter_name")));
        out.set(kDhInspector, r.text(QStringLiteral("ins_name")));
        out.set(kDhEdition, r.text(QStringLiteral("edition_name")));
        const plat::Decimal ledger = r.dec(QStringLiteral("os_ledger_bal"));
        const plat::Decimal collection = r.dec(QStringLiteral("os_bill_amt")).round(2);
        out.set(kDhLedgerBal, ledger);
        out.set(kDhSecBal, r.dec(QStringLiteral("os_sec_bal")));
        const plat::Decimal copies = r.dec(QStringLiteral("os_copy"));
        out.set(kDhAvgCopy, publishingDays > 0 ? wholeAwayFromZero(copies / plat::Decimal(publishingDays)) : plat::Decimal());
        out.set(kDhCurColl, collection);
        std::vector<std::optional<plat::Decimal>> months(size_t(std::max(n + 1, 0)));
        for (qsizetype j = runs[i].first; j <= runs[i].last; ++j) {
            const int m = MonthBoundaries(firstMonth, journals[j].date(QStringLiteral("je_date")));
            if (m >= 0 && m <= n)
                months[size_t(m)] = months[size_t(m)].value_or(plat::Decimal()) + journals[j].dec(QStringLiteral("tot_dis"));
        }
        for (int m = 0; m <= n; ++m)
            if (months[size_t(m)]) out.set(DishonourCol(kDhFirstMonth + m), *months[size_t(m)]);
        out.set(trailing(Cnt), plat::Decimal(dates));
        if (lastRunOf.value(agent) != i) continue;
        // Net Bal, Curr Bal and % from the cash and cheque receipts; the open cheques
        // then come off both balances.
        const Paid p = paid.value(agent);
        if (p.cash) out.set(trailing(Cash), *p.cash);
        if (p.cheque) out.set(trailing(Cheque), *p.cheque);
        const plat::Decimal paidIn = p.cash.value_or(plat::Decimal()) + p.cheque.value_or(plat::Decimal());
        plat::Decimal net = ledger - paidIn;
        plat::Decimal current = collection - paidIn;
        if (current > net) current = net;
        const plat::Decimal share = percentOf(current, collection);
        std::optional<plat::Decimal> pdc;
        for (const plat::Decimal& amount : p.pdcs) {
            pdc = pdc.value_or(plat::Decimal()) + amount;
            net = net - amount;
            current = current - amount;
        }
        if (pdc) out.set(trailing(Pdc), *pdc);
        out.set(trailing(NetBal), net);
        out.set(trailing(CurBal), current);
        out.set(trailing(Share), share);
    }

    // The last group's sub-total, an empty row, the grand total.
    out.subTotal(kinds::kSubTotal, kDhUnit, kSubTotal);
    closeTotal(kinds::kDetail);
    summaryOut.set(kDsSlNo, QString::number(groups));
    summaryOut.set(kDsName, groupName);
    out.blank(kinds::kBlank);
    const int grandRow = out.total(kinds::kGrandTotal, kDhUnit, kGrandTotal);
    out.set(kDhSNo, QString::number(agents));
    closeTotal(kinds::kGrandTotal);
    summaryOut.set(kDsName, kGrandTotal);
    summary.setLastCol(sumLast);
    main.setLastRow(grandRow + 15);
    return grandRow;
}

} // namespace cheques
