#include "reports/outstanding.h"

#include <QHash>
#include <array>

#include "billing/agent_values.h"
#include "billing/codes.h"
#include "billing/ledger_balances.h"
#include "billing/period.h"
#include "common/report_columns.h"
#include "common/agent_category.h"
#include "common/codes.h"
#include "common/report_names.h"
#include "common/unit_access.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace reports {

namespace {

using plat::Decimal;
using plat::Range;
namespace looks = common::looks;
namespace kinds = common::kinds;
using common::RowLook;
using common::formats::kFixed2;
using common::formats::kWhole;
using enum common::Align;
constexpr auto F2 = common::FieldFormat::Fixed2;

QString nameAndLocation(const plat::Row& r, const QString& separator)
{
    return r.text(QStringLiteral("agent_name")) + separator + r.text(QStringLiteral("agent_location"));
}

/// Empty, or the refusal of an empty period box.
void refuseEmptyPeriod(const QString& period, const QString& message = kSelectPeriod)
{
    if (period.trimmed().isEmpty()) throw common::ReportRefused(message, common::fields::kPeriod);
}

// ---- the thirteen-column sheet: os_lastday_copy to os_sec_bal in Copy to Security

const std::array<QString, 11> kVesperColumns = {
    QStringLiteral("os_lastday_copy"), QStringLiteral("os_op_bal"),   QStringLiteral("os_prev_bill"),
    QStringLiteral("os_receipt"),      QStringLiteral("os_ret_copy"), QStringLiteral("os_ret_amt"),
    QStringLiteral("os_sale_copy"),    QStringLiteral("os_sale_amt"), QStringLiteral("os_total_os"),
    QStringLiteral("os_closing_bal"),  QStringLiteral("os_sec_bal")};
const std::vector<os::Col> kFigureCols = {os::Copy,       os::Opening, os::PrevBill, os::Receipt,
                                          os::RetCopy,    os::RetAmt,  os::SaleCopies, os::Amount,
                                          os::TotalOs,    os::Closing, os::Security};
/// The figures of a row, as the list's columns write them.
void writeFigures(common::RowWriter<os::Col>& rows, const plat::Row& r)
{
    for (size_t i = 0; i < kFigureCols.size(); ++i) rows.set(kFigureCols[i], r.dec(kVesperColumns[i]));
}
bool allZero(const plat::Row& r)
{
    return std::all_of(kVesperColumns.begin(), kVesperColumns.end(),
                       [&](const QString& c) { return r.dec(c).isZero(); });
}

/// The looks of the thirteen-column rows: a detail, the closing total in bold maroon.
common::RowLooks thirteenLooks(const RowLook& detail = RowLook::figures(os::Name, os::Security))
{
    return {{kinds::kDetail, detail},
            {kinds::kEndTotal, RowLook::figures(os::Name, os::Security, true, looks::kMaroon)}};
}

using OsCol = common::Column<os::Col>;
/// The thirteen columns: the headings of the copies are the list's own (setupThirteen
/// writes them); the figures' headings on the right. On paper code 8, name 23, copies
/// 10, three amounts 10, returned copies 8, their amount 9, sale copies 8, four amounts
/// 10: 136 between the marks; the amounts "0.00".
using ThirteenLines = common::ColumnLines<os::Col, os::Kind>;
constexpr ThirteenLines kThirteenLines{{
    OsCol(os::Code, "Code", 1750).prints(8),
    OsCol(os::Name, "Agent Name", 8000).prints(23),
    OsCol(os::Copy, "", 2000).below("").right().totals(common::Adds::Every).prints(10, Right),
    OsCol(os::Opening, "Opening ", 2500).below("Balance").right().totals(common::Adds::Every).prints(10, Right, F2),
    OsCol(os::PrevBill, "Prev", 2500).below("Bill").right().totals(common::Adds::Every).prints(10, Right, F2),
    OsCol(os::Receipt, "Receipt", 2500).below("").right().totals(common::Adds::Every).prints(10, Right, F2),
    OsCol(os::RetCopy, "Ret.", 2500).below("Copy").right().totals(common::Adds::Every).prints(8, Right),
    OsCol(os::RetAmt, "Ret.", 2500).below("Amt.").right().totals(common::Adds::Every).prints(9, Right, F2),
    OsCol(os::SaleCopies, "Sale", 2500).below("Copies").right().totals(common::Adds::Every).prints(8, Right),
    OsCol(os::Amount, "Amount", 2500).below("").right().totals(common::Adds::Every).prints(10, Right, F2),
    OsCol(os::TotalOs, "Total", 2500).below("O/S").right().totals(common::Adds::Every).prints(10, Right, F2),
    OsCol(os::Closing, "Closing", 2500).below("Balance").right().totals(common::Adds::Every).prints(10, Right, F2),
    OsCol(os::Security, "Security", 2500).below("Balance").right().totals(common::Adds::Every).prints(10, Right, F2),
    OsCol(os::Kind, common::kUnwritten, 0).hide(),
}};
constexpr common::ColumnTable<os::Col> kThirteen{kThirteenLines.at};

/// The Vesper list's columns: the copies' totals written as their text.
consteval ThirteenLines vesperLines()
{
    ThirteenLines l = kThirteenLines;
    for (os::Col c : {os::Copy, os::RetCopy, os::SaleCopies}) l.at[c - 1] = l.at[c - 1].totalsAsText();
    return l;
}
constexpr common::ColumnTable<os::Col> kVesperList{vesperLines().at};
/// The promoter-wise list's: the copies written as their text, each figure's sub total
/// its group's sum.
consteval ThirteenLines promoterLines()
{
    ThirteenLines l = kThirteenLines;
    for (int c = os::Copy; c <= os::Security; ++c) l.at[c - 1] = l.at[c - 1].subTotal(c);
    for (os::Col c : {os::Copy, os::RetCopy, os::SaleCopies}) l.at[c - 1] = l.at[c - 1].asText();
    return l;
}
constexpr common::ColumnTable<os::Col> kPromoterList{promoterLines().at};
/// The reminder's: the agent's place in the copies' column, not totalled; the returned
/// and sold copies' totals written as their text.
consteval ThirteenLines reminderLines()
{
    ThirteenLines l = kThirteenLines;
    l.at[os::Copy - 1].totalled = false;
    for (os::Col c : {os::RetCopy, os::SaleCopies}) l.at[c - 1] = l.at[c - 1].totalsAsText();
    return l;
}
constexpr common::ColumnTable<os::Col> kReminderList{reminderLines().at};

/// The thirteen-column sheet of the Vesper list, the promoter-wise list and the reminder.
void setupThirteen(const common::ReportBase& r, plat::SheetModel& s, const common::ReportScope& scope,
                   const QString& title, const QString& copyHeading, const QString& copySubHeading)
{
    r.setupTitleRows(s, scope, os::Security, title);
    r.setupHeadings(s, kThirteen);
    s.setText(4, os::Copy, copyHeading);
    s.setText(5, os::Copy, copySubHeading);
    kThirteen.formatColumns(s, 4, 5);
}

using DlyCol = common::Column<dly::Col>;
/// The daily's list: the figures' headings on the right, and the totals adding the
/// short amounts and copies as shown, written as their "0.00" texts, the balances and
/// the bill rounded to cents. On paper the
/// code and the name inside the condensed marks, the figures after them ("0.00" but the
/// copies); the short amount unprinted.
constexpr common::ColumnTable<dly::Col> kDailyList{{
    DlyCol(dly::Code, "Code", 1750).prints(8),
    DlyCol(dly::Name, "Agent Name", 14000).prints(36).printsThen("\\c"),
    DlyCol(dly::Short, "Short", 2500).below("Amount").right().totals(common::Adds::Every).asAmountText()
        .totalsAsAmountText(),
    DlyCol(dly::SecBal, "Security", 2500).below("Balance").right().totals(common::Adds::Every).roundedTotals(2)
        .prints(10, Right, F2),
    DlyCol(dly::Ledger, "Ledger", 2500).below("Balance").right().totals(common::Adds::Every).roundedTotals(2)
        .prints(10, Right, F2),
    DlyCol(dly::Bill, "Bill", 2500).below("Amount").right().totals(common::Adds::Every).roundedTotals(2)
        .prints(10, Right, F2),
    DlyCol(dly::Copy, "Copy", 2500).below("").right().totals(common::Adds::Every).asText().totalsAsAmountText()
        .prints(8, Right),
    DlyCol(dly::Spare, common::kUnwritten, 0).hide().right().prints(9, Right, F2),
    DlyCol(dly::Kind, common::kUnwritten, 0).hide().right(),
}};

using ConsCol = common::Column<cons::Col>;
/// The consolidated list by unit: the date under the copies' heading is the report's
/// own (setup writes it); the figures' headings on the right, every figure totalled, the
/// copies and the sale copies written as their text, the copies and the returned copies
/// counted whole in the total. On paper the figures 10 wide, "0.00" but the copies
/// (whole copies as they stand).
constexpr common::ColumnTable<cons::Col> kConsolidated{{
    ConsCol(cons::Unit, "Code", 4750).prints(10),
    ConsCol(cons::Blank, "", 0).prints(26),
    ConsCol(cons::Copy, "Copy", 2000).below("").right().totals(common::Adds::Every).asText().sumsRounded(0)
        .prints(10, Right),
    ConsCol(cons::Opening, "Opening ", 2500).below("Balance").right().totals(common::Adds::Every).prints(10, Right, F2),
    ConsCol(cons::PrevBill, "Prev", 2500).below("Bill").right().totals(common::Adds::Every).prints(10, Right, F2),
    ConsCol(cons::Receipt, "Receipt", 2500).below("").right().totals(common::Adds::Every).prints(10, Right, F2),
    ConsCol(cons::RetCopy, "Ret.", 2500).below("Copy").right().totals(common::Adds::Every).sumsRounded(0)
        .prints(10, Right),
    ConsCol(cons::RetAmt, "Ret.", 2500).below("Amt.").right().totals(common::Adds::Every).prints(10, Right, F2),
    ConsCol(cons::SaleCopies, "Sale", 2000).below("Copies").right().totals(common::Adds::Every).asText()
        .prints(10, Right),
    ConsCol(cons::Amount, "Amount", 2500).below("").right().totals(common::Adds::Every).prints(10, Right, F2),
    ConsCol(cons::TotalOs, "Total", 2500).below("O/S").right().totals(common::Adds::Every).prints(10, Right, F2),
    ConsCol(cons::Security, "Security", 2500).below("Balance").right().totals(common::Adds::Every)
        .prints(10, Right, F2),
    ConsCol(cons::Kind, common::kUnwritten, 0).hide().right(),
}};

using CalCol = common::Column<cal::Col>;
/// The calendar's list: the figures' headings on the right, the sub totals adding every
/// figure. On paper code 8, name 30, seven amounts of 12 "0.00" and the copies in 8:
/// 130 between the marks.
constexpr common::ColumnTable<cal::Col> kCalendarList{{
    CalCol(cal::Code, "Code", 1750).prints(8),
    CalCol(cal::Name, "Agent Name & Location", 8000).prints(30),
    CalCol(cal::OpBal, "Op Bal.", 2000).right().totals(common::Adds::Every).subTotal(cal::OpBal).prints(12, Right, F2),
    CalCol(cal::PrevRcpt, "Prev Rcpt", 2500).right().totals(common::Adds::Every).subTotal(cal::PrevRcpt).prints(12, Right, F2),
    CalCol(cal::DrJourn, "Dr. Journ", 2300).right().totals(common::Adds::Every).subTotal(cal::DrJourn).prints(12, Right, F2),
    CalCol(cal::CrJourn, "Cr. Journ", 2300).right().totals(common::Adds::Every).subTotal(cal::CrJourn).prints(12, Right, F2),
    CalCol(cal::Copy, "Copy", 1900).right().totals(common::Adds::Every).subTotal(cal::Copy).prints(8, Right),
    CalCol(cal::CurBill, "Cur Bill", 2500).right().totals(common::Adds::Every).subTotal(cal::CurBill).prints(12, Right, F2),
    CalCol(cal::CurRcpt, "Cur Rcpt", 2500).right().totals(common::Adds::Every).subTotal(cal::CurRcpt).prints(12, Right, F2),
    CalCol(cal::Balance, "Balance", 2500).right().totals(common::Adds::Every).subTotal(cal::Balance).prints(12, Right, F2),
    CalCol(cal::Kind, common::kUnwritten, 0).hide(),
}};

// ---- a product's outstanding of a period, in the periodic table's columns

/// The rows of a derived table (its statement and bound values), and the figure
/// columns its product keeps no value for (null in every row).
struct PeriodRows {
    QString sql;
    QVariantList binds;
    QStringList notKept;
};

/// The daily's outstanding of the month `from` to `to` in the columns of the periodic
/// table: its ledger balance the closing balance, its bill and billed copies the sale,
/// the ledger balance less the bill the total outstanding; the opening balance and the
/// previous bill are those of the month before (its row ending the day before `from`,
/// of two such the longer; 0 without one), the receipts the credits of the month's
/// receipt lines. The daily keeps no copies of the last day and no returns.
PeriodRows dailyInPeriodicColumns(const QDate& from, const QDate& to)
{
    PeriodRows r;
    r.sql = QStringLiteral(
        "SELECT o.unit_code, o.os_agent_code, o.os_from_date, o.os_to_date, NULL AS os_lastday_copy, "
        "COALESCE(b.os_ledger_bal, 0) AS os_op_bal, COALESCE(b.os_bill_amt, 0) AS os_prev_bill, "
        "COALESCE(c.receipt, 0) AS os_receipt, NULL AS os_ret_copy, NULL AS os_ret_amt, o.os_copy AS os_sale_copy, "
        "o.os_bill_amt AS os_sale_amt, COALESCE(o.os_ledger_bal, 0) - COALESCE(o.os_bill_amt, 0) AS os_total_os, "
        "o.os_ledger_bal AS os_closing_bal, o.os_sec_bal FROM circ_dlyoutstanding o "
        "LEFT JOIN (SELECT unit_code, os_agent_code, os_ledger_bal, os_bill_amt, ROW_NUMBER() OVER "
        "(PARTITION BY unit_code, os_agent_code ORDER BY os_from_date) AS n FROM circ_dlyoutstanding "
        "WHERE os_to_date = ?) b ON b.unit_code = o.unit_code AND b.os_agent_code = o.os_agent_code AND b.n = 1 "
        "LEFT JOIN (SELECT unit_code, bill_agent_code, SUM(bill_credit_amount) AS receipt FROM circ_dlybilldetails "
        "WHERE bill_ac_code = ? AND bill_date >= ? AND bill_date <= ? GROUP BY unit_code, bill_agent_code) c "
        "ON c.unit_code = o.unit_code AND c.bill_agent_code = o.os_agent_code "
        "WHERE o.os_from_date = ? AND o.os_to_date = ?");
    r.binds = {plat::dbDate(from.addDays(-1)), codes::kLineReceipt, plat::dbDate(from), plat::dbDate(to),
               plat::dbDate(from), plat::dbDate(to)};
    r.notKept = {QStringLiteral("os_lastday_copy"), QStringLiteral("os_ret_copy"), QStringLiteral("os_ret_amt")};
    return r;
}

/// A weekly product's outstanding rows of its own table, narrowed by `where`.
PeriodRows periodicRows(const QString& productCode, const QString& where, const QVariantList& binds)
{
    return {QStringLiteral("SELECT * FROM ") + billing::PeriodicOutstandingTable(productCode) +
                QStringLiteral(" WHERE ") + where,
            binds,
            {}};
}

} // namespace

// ---- Vesper outstanding list

void VesperOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupThirteen(*this, s, p.scope, QStringLiteral("Outstanding Report "), QStringLiteral("Copy"),
                  p.to.toString(QStringLiteral("dd-MM-yy")));
}

int VesperOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                  common::ProgressSink& progress)
{
    QString suffix;
    QString filter;
    if (p.active != p.inactive) {
        suffix = p.active ? QStringLiteral(" -  [Active]") : QStringLiteral(" -  [Inactive]");
        filter = p.active ? QStringLiteral(" AND d.agent_disabled = 0") : QStringLiteral(" AND d.agent_disabled = 1");
    }
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + p.period + suffix);
    refuseEmptyPeriod(p.period);

    const plat::Rows rows = db.query(
        QStringLiteral("SELECT o.*, m.agent_name, m.agent_location FROM circ_outstanding o "
                       "JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code AND d.agent_product_code = ? "
                       "AND d.agent_scheme_code = ? AND d.unit_code = ? "
                       "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                       "WHERE o.unit_code = ? AND o.os_bill_period = ?") +
            filter + QStringLiteral(" ORDER BY d.agent_code"),
        {p.scope.productCode, codes::kVesperSale, p.scope.unitCode, p.scope.unitCode, p.period.trimmed()});
    common::RowWriter<os::Col> out(s, body(), kVesperList,
                                   thirteenLooks(RowLook::figures(os::Name, os::Security)
                                                     .withFormat(os::Copy, kWhole)
                                                     .withFormat(os::RetCopy, kWhole)
                                                     .withFormat(os::SaleCopies, kWhole)));
    progress.setRange(0, int(rows.size()));
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        if (allZero(r)) continue;
        out.next(kinds::kDetail);
        out.set(os::Code, r.text(QStringLiteral("os_agent_code")));
        out.set(os::Name, nameAndLocation(r, QStringLiteral(",")));
        writeFigures(out, r);
        progress.breathe();
    }
    out.blank(kinds::kDetail);
    return out.total(kinds::kEndTotal, os::Code, QStringLiteral("Grand Total"));
}

// ---- daily outstanding list

void DailyOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, dly::Spare, QStringLiteral("Outstanding Report "));
    setupHeadings(s, kDailyList);
    kDailyList.formatColumns(s, 4, 5);
}

int DailyOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                 common::ProgressSink& progress)
{
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + p.period);
    refuseEmptyPeriod(p.period);

    // The second daily's outstanding is kept with the Vesper paper's columns: its
    // closing balance, bill and billed copies stand for the daily's ledger balance,
    // bill and copies.
    const bool secondDaily = p.scope.productCode == billing::kSecondDaily;
    const QString source =
        secondDaily ? QStringLiteral("(SELECT unit_code, os_agent_code, os_sec_bal, os_closing_bal AS os_ledger_bal, "
                                     "os_sale_amt AS os_bill_amt, os_sale_copy AS os_copy, os_from_date, os_to_date "
                                     "FROM circ_vdlyoutstanding WHERE unit_code = ? AND os_agent_scheme_code = ?) o")
                    : QStringLiteral("(SELECT * FROM circ_dlyoutstanding WHERE unit_code = ?) o");
    QVariantList binds{p.scope.unitCode};
    if (secondDaily) binds << p.scope.schemeCode;
    binds << p.scope.productCode << p.scope.schemeCode << p.scope.unitCode << plat::dbDate(p.from) << plat::dbDate(p.to);
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT o.os_agent_code, o.os_sec_bal, o.os_ledger_bal, o.os_bill_amt, o.os_copy, m.agent_name, "
                       "m.agent_location FROM ") +
            source +
            QStringLiteral(" JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code AND d.agent_product_code = ? "
                           "AND d.agent_scheme_code = ? AND d.unit_code = ? "
                           "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                           "WHERE o.os_from_date = ? AND o.os_to_date = ? AND d.agent_use_flag = 0 "
                           "ORDER BY d.agent_code"),
        binds);
    const Decimal days(qMax<qint64>(1, p.from.daysTo(p.to) + 1));
    common::RowWriter<dly::Col> out(
        s, body(), kDailyList,
        {{kinds::kDetail, RowLook::figures(dly::Name, dly::Kind)},
         {kinds::kEndTotal, RowLook::figures(dly::Name, dly::Kind, true, looks::kMaroon)}});
    progress.setRange(0, int(rows.size()));
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        out.next(kinds::kDetail);
        const Decimal ledger = r.dec(QStringLiteral("os_ledger_bal"));
        const Decimal bill = r.dec(QStringLiteral("os_bill_amt"));
        out.set(dly::Code, r.text(QStringLiteral("os_agent_code")));
        out.set(dly::Name, nameAndLocation(r, QStringLiteral(",  ")));
        out.set(dly::SecBal, r.dec(QStringLiteral("os_sec_bal")));
        out.set(dly::Ledger, ledger);
        out.set(dly::Bill, bill);
        // The short amount where there is one, added up as shown, in cents.
        const Decimal shortAmount = ledger - bill;
        if (shortAmount.sign() > 0) out.set(dly::Short, shortAmount.round(2));
        out.set(dly::Copy, (r.dec(QStringLiteral("os_copy")) / days).round(0));
        progress.breathe();
    }
    out.blank(kinds::kDetail);
    return out.total(kinds::kEndTotal, dly::Code, QStringLiteral("Grand Total"));
}

// ---- consolidated outstanding

void ConsolidatedOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, cons::Security, QStringLiteral("Consolidated Outstanding Report "),
                   common::TitleUnit::Corporate);
    setupHeadings(s, kConsolidated);
    s.setText(5, cons::Copy, p.to.toString(QStringLiteral("dd-MMM-yyyy")));
    looks::headings(s, {4, cons::Kind, 5, cons::Kind});
    kConsolidated.formatColumns(s, 4, 5);
}

int ConsolidatedOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                        common::ProgressSink& progress)
{
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + p.period);
    refuseEmptyPeriod(p.period);

    // Every scheme of the period counts; units of equal priority by their code.
    static const std::array<QString, 10> kSums = {
        QStringLiteral("os_lastday_copy"), QStringLiteral("os_op_bal"),   QStringLiteral("os_prev_bill"),
        QStringLiteral("os_receipt"),      QStringLiteral("os_ret_copy"), QStringLiteral("os_ret_amt"),
        QStringLiteral("os_sale_copy"),    QStringLiteral("os_sale_amt"), QStringLiteral("os_total_os"),
        QStringLiteral("os_sec_bal")};
    static const std::vector<cons::Col> kCols = {cons::Copy,       cons::Opening, cons::PrevBill, cons::Receipt,
                                                 cons::RetCopy,    cons::RetAmt,  cons::SaleCopies, cons::Amount,
                                                 cons::TotalOs,    cons::Security};
    QString sums;
    for (const QString& c : kSums) sums += QStringLiteral(", SUM(o.%1) AS %1").arg(c);
    // The product's own outstanding of the period: the daily's month, or the week of a
    // weekly product by its text.
    const QString period = p.period.trimmed();
    const PeriodRows source =
        p.scope.productCode == codes::kDaily
            ? dailyInPeriodicColumns(billing::PeriodFirstDay(period), billing::PeriodLastDay(period))
            : periodicRows(p.scope.productCode, QStringLiteral("os_bill_period = ?"), {period});
    QVariantList binds = source.binds;
    const QString mayWorkIn = common::UnitAccessCondition(QStringLiteral("o.unit_code"), p.scope.userId, binds);
    const plat::Rows groups = db.query(
        QStringLiteral("SELECT o.unit_code, MAX(u.unit_name) AS unit_name") + sums + QStringLiteral(" FROM (") +
            source.sql +
            QStringLiteral(") o JOIN unitmaster u ON u.unit_code = o.unit_code WHERE ") + mayWorkIn +
            QStringLiteral(" GROUP BY o.unit_code ORDER BY MAX(u.unit_priority), o.unit_code"),
        binds);
    common::RowWriter<cons::Col> out(
        s, body(), kConsolidated,
        {{kinds::kDetail, RowLook::figures(cons::Blank, cons::Kind)},
         {kinds::kEndTotal, RowLook::figures(cons::Blank, cons::Kind, true, looks::kMaroon)}});
    bool lastZero = false;
    int written = 0;
    for (const plat::Row& g : groups) {
        // A unit whose sums are all zero gives its row to the next.
        if (written > 0 && lastZero) out.moveTo(out.row() - 1);
        out.next(kinds::kDetail);
        out.set(cons::Unit, g.text(QStringLiteral("unit_name")));
        lastZero = true;
        for (size_t i = 0; i < kCols.size(); ++i) {
            if (source.notKept.contains(kSums[i])) continue;  // left empty
            const Decimal v = g.dec(kSums[i]);
            out.set(kCols[i], v);
            if (!v.isZero()) lastZero = false;
        }
        ++written;
    }
    if (out.row() > 15) progress.setTopRow(s, out.row() - 12);
    progress.breathe();
    if (written > 0 && lastZero) s.clear(out.cells(cons::Unit, cons::Security));  // the zero row stays as an empty line
    out.blank(kinds::kDetail);
    out.total(kinds::kEndTotal, cons::Unit, QStringLiteral("Total"));
    for (size_t i = 0; i < kCols.size(); ++i)
        if (source.notKept.contains(kSums[i])) s.clear(out.cell(kCols[i]));
    if (groups.empty()) progress.message(kNoRecordsFound);
    return out.row();
}

// ---- promoter-wise outstanding

void PromoterwiseOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupThirteen(*this, s, p.scope, QStringLiteral("Promoter Wise Outstanding Report "), QStringLiteral("Copy"),
                  p.to.toString(QStringLiteral("dd-MM-yy")));
}

int PromoterwiseOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                        common::ProgressSink& progress)
{
    refuseEmptyPeriod(p.period, QStringLiteral("Please select the billing period.  "));
    s.setText(3, 1, QStringLiteral("Promoter Wise Outstanding Report From ") + p.period);

    QString sql = QStringLiteral(
        "SELECT o.*, m.agent_name, m.agent_location, d.agent_promoter_code, f.promoter_name FROM circ_outstanding o "
        "JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code AND d.unit_code = o.unit_code "
        "AND d.agent_product_code = ? AND d.agent_scheme_code = ? "
        "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
        "JOIN fieldpromoter f ON f.promoter_code = d.agent_promoter_code AND f.unit_code = ? "
        "WHERE o.unit_code = ? AND o.os_bill_period = ?");
    QVariantList binds{p.scope.productCode, codes::kVesperSale, p.scope.unitCode, p.scope.unitCode,
                       p.period.trimmed()};
    if (!p.promoterName.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND d.agent_promoter_code = ?");
        binds << p.promoterCode.trimmed();
    }
    sql += QStringLiteral(" ORDER BY d.agent_promoter_code, d.agent_code");
    const plat::Rows rows = db.query(sql, binds);

    common::RowLooks rowLooks = thirteenLooks();
    const RowLook subTotal = RowLook::figures(os::Name, os::Security, true, looks::kMaroon);
    rowLooks[kinds::kSubTotal] = subTotal;
    rowLooks[kinds::kLastSubTotal] = subTotal;
    rowLooks[kinds::kPromoterName] = {os::Name, os::Name, QString(), looks::arial8(true, QColor(0, 192, 192))};
    common::RowWriter<os::Col> out(s, body(), kPromoterList, rowLooks);
    // A promoter's sub total ends its group (the last one "endtot"), a blank row between groups.
    auto writeSubTotal = [](common::RowWriter<os::Col>& w, bool last) {
        w.blank(kinds::kDetail);
        w.subTotal(last ? kinds::kLastSubTotal : kinds::kSubTotal, os::Code, QStringLiteral("Sub Total"));
        if (!last) w.blank(kinds::kDetail);
    };
    QString promoterName;
    // The groups open and close on the promoter; the writer keeps their sums.
    common::Groups<os::Col> groups(
        out,
        {.heading =
             [&](common::RowWriter<os::Col>& w, const QString& code) {
                 w.next(kinds::kPromoterName);
                 w.text(os::Code, code + QStringLiteral(" - ") + promoterName);
                 progress.breathe();
             },
         .close = [&](common::RowWriter<os::Col>& w, const QString&,
                      bool last) { writeSubTotal(w, last); }});
    progress.setRange(0, int(rows.size()));
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        promoterName = r.text(QStringLiteral("promoter_name"));
        groups.at(r.text(QStringLiteral("agent_promoter_code")));
        if (allZero(r)) continue;  // the row does not stay (its figures add nothing)
        out.next(kinds::kDetail);
        out.set(os::Code, r.text(QStringLiteral("os_agent_code")));
        out.set(os::Name, nameAndLocation(r, QStringLiteral(",")));
        writeFigures(out, r);
    }
    if (groups.isOpen())
        groups.close();
    else
        writeSubTotal(out, true);
    if (out.row() >= 16) progress.setTopRow(s, out.row() - 10);
    if (rows.empty()) progress.message(kNoRecordsFound);
    return out.row();
}

// ---- calendar outstanding

namespace {

/// The calendar's category text, compared exactly: the agent's column it groups by,
/// the heading's name and the master joined for it. Any other text groups nothing and
/// never reaches the statement.
struct CalendarCategory {
    QString codeColumn;
    QString nameSelect;
    QString join;  ///< its unit and product bound in that order (product only where given)
    bool product = true;
    bool inspector = false;
};

std::optional<CalendarCategory> calendarCategory(const QString& text)
{
    using common::AgentCategory;
    const std::optional<AgentCategory> c = common::CategoryNamed(text);
    if (c != AgentCategory::Promoter && c != AgentCategory::Inspector && c != AgentCategory::Edition &&
        c != AgentCategory::Bureau)
        return std::nullopt;
    const common::CategoryTable& t = common::TableOf(*c);
    CalendarCategory out;
    out.codeColumn = t.agent;
    // The inspector's heading carries his address.
    out.inspector = *c == AgentCategory::Inspector;
    out.nameSelect = out.inspector ? QStringLiteral("CONCAT(IFNULL(c.ins_name, ''), ' - ', IFNULL(c.ins_add1, ''))")
                                   : QStringLiteral("c.") + t.name;
    out.join = QStringLiteral("LEFT JOIN %1 c ON c.%2 = %3 AND c.%4 = ?").arg(t.table, t.code, t.agent, t.unit);
    out.product = !t.product.isEmpty();
    if (out.product) out.join += QStringLiteral(" AND c.%1 = ?").arg(t.product);
    return out;
}

/// The calendar lines of the unit dated `from` to `to`, per agent and kind.
struct PeriodLines {
    struct Kind {
        Decimal debit, credit;
        long long copies = 0;
    };
    QHash<QString, QHash<QString, Kind>> byAgent;  // AgentKey -> bill_ac_code -> sums
};

PeriodLines calendarPeriodLines(const plat::Db& db, const QString& unit, const QDate& from, const QDate& to)
{
    PeriodLines out;
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT bill_agent_code, bill_ac_code, SUM(bill_debit_amount) AS debit, "
                       "SUM(bill_credit_amount) AS credit, SUM(bill_copies) AS copies FROM circ_calbilldetails "
                       "WHERE unit_code = ? AND bill_date >= ? AND bill_date <= ? GROUP BY bill_agent_code, bill_ac_code"),
        {unit, plat::dbDate(from), plat::dbDate(to)});
    for (const plat::Row& r : rows) {
        PeriodLines::Kind& k =
            out.byAgent[billing::AgentKey(r.text(QStringLiteral("bill_agent_code")))][r.text(QStringLiteral("bill_ac_code"))];
        k.debit += r.dec(QStringLiteral("debit"));
        k.credit += r.dec(QStringLiteral("credit"));
        k.copies += r.toLong(QStringLiteral("copies"));
    }
    return out;
}

/// The calendar receipts of the unit taken after `to` up to `till`, not cancelled, per agent.
billing::AgentAmounts laterCalendarReceipts(const plat::Db& db, const QString& unit, const QDate& to, const QDate& till)
{
    billing::AgentAmounts out;
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT rec_agent_code, SUM(rec_total) AS total FROM circ_receipt WHERE unit_code = ? "
                       "AND rec_product_code = ? AND rec_date > ? AND rec_date <= ? AND rec_cancel_flag = 0 "
                       "GROUP BY rec_agent_code"),
        {unit, codes::kCalendar, plat::dbDate(to), plat::dbDate(till)});
    for (const plat::Row& r : rows) out.add(r.text(QStringLiteral("rec_agent_code")), r.dec(QStringLiteral("total")));
    return out;
}

} // namespace

void CalendarOutstandingReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, cal::Balance, QStringLiteral("Outstanding Report "));
    s.setText(1, 1, QStringLiteral("VS - CALENDER"));
    setupHeadings(s, kCalendarList);
    kCalendarList.formatColumns(s, 4, 4);
}

int CalendarOutstandingReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                    common::ProgressSink& progress)
{
    s.setText(3, 1, QStringLiteral("Calender Outstanding Report From ") + p.period);
    refuseEmptyPeriod(p.period);
    const QString unit = p.unit.trimmed();
    if (!unit.isEmpty() && !common::MayWorkIn(db, p.scope.userId, unit))
        throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);

    const std::optional<CalendarCategory> category = calendarCategory(p.category);
    QString sql = QStringLiteral("SELECT d.agent_code, m.agent_name, m.agent_location");
    QVariantList binds;
    if (category) {
        sql += QStringLiteral(", %1 AS category_code, %2 AS category_name").arg(category->codeColumn, category->nameSelect);
    }
    sql += QStringLiteral(" FROM circ_agentdetails d JOIN circ_agentmaster m ON m.unit_code = d.unit_code "
                          "AND m.agent_serialno = d.agent_serialno ");
    if (category) {
        sql += category->join;
        binds << unit;
        if (category->product) binds << p.scope.productCode;
    }
    sql += QStringLiteral(" WHERE d.unit_code = ? AND d.agent_scheme_code = ? AND d.agent_code IN "
                          "(SELECT bill_agent_code FROM circ_calbilldetails WHERE unit_code = ?)");
    binds << unit << codes::kCalendarSale << unit;
    if (category && !p.categoryCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(category->codeColumn);
        binds << p.categoryCode.trimmed();
    }
    sql += category ? QStringLiteral(" ORDER BY category_code, d.agent_code") : QStringLiteral(" ORDER BY d.agent_code");
    const plat::Rows agents = db.query(sql, binds);

    // Three grouped reads for the whole unit instead of three reads per agent.
    const billing::AgentAmounts opening = billing::CalendarBalances(p.from, unit, db);
    const PeriodLines lines = calendarPeriodLines(db, unit, p.from, p.to);
    const billing::AgentAmounts later = laterCalendarReceipts(db, unit, p.to, p.tillDate);

    // The sheet keeps no row kinds: rows are written without one, each given its look.
    common::RowWriter<cal::Col> out(s, body(), kCalendarList);
    const RowLook detail = RowLook::figures(cal::Name, cal::Balance).withFormat(cal::Copy, kWhole);
    const RowLook totalLook = RowLook::figures(cal::Name, cal::Balance, true, looks::kMaroon)
                                  .withFormat(cal::OpBal, kWhole)
                                  .withFormat(cal::Copy, kWhole);
    const RowLook heading{cal::Name, cal::Name, QString(), looks::arial8(true, looks::kMaroon)};
    auto subTotal = [&] {
        out.subTotal(QString(), cal::Code, QStringLiteral("Sub Total"));
        out.look(totalLook);
        out.blank(QString());
    };
    // A group opens on each new category code, the first code "" (no heading for it);
    // its sub total and an empty row close it. The writer keeps the sums.
    QString groupName;
    common::Groups<cal::Col> groups(
        out,
        {.heading =
             [&](common::RowWriter<cal::Col>& w, const QString&) {
                 w.next(QString());
                 w.text(cal::Code, groupName);
                 w.look(heading);
             },
         .close =
             [&](common::RowWriter<cal::Col>&, const QString&, bool) { subTotal(); }},
        QString());
    progress.setRange(0, int(agents.size()));
    int read = 0;
    for (const plat::Row& r : agents) {
        progress.setValue(++read);
        if (category && !r.isNull(QStringLiteral("category_code"))) {
            const QString code = r.text(QStringLiteral("category_code"));
            groupName = r.text(QStringLiteral("category_name"));
            if (!category->inspector && r.isNull(QStringLiteral("category_name"))) groupName = code;
            groups.at(code);
        } else {
            groups.at(groups.key());  // the open group goes on
        }
        out.next(QString());
        const QString agent = r.text(QStringLiteral("agent_code"));
        out.set(cal::Code, agent);
        out.set(cal::Name, nameAndLocation(r, QStringLiteral(",  ")));
        Decimal bill, received, debit, credit;
        out.set(cal::OpBal, opening.value(agent));
        const auto kinds = lines.byAgent.value(billing::AgentKey(agent));
        if (kinds.contains(codes::kLineSale)) {
            const PeriodLines::Kind& k = kinds[codes::kLineSale];
            bill = k.debit;
            out.set(cal::Copy, Decimal(k.copies));
            out.set(cal::CurBill, k.debit);
        }
        if (kinds.contains(codes::kLineReceipt)) {
            received = kinds[codes::kLineReceipt].credit;
            out.set(cal::PrevRcpt, received);
        }
        if (kinds.contains(codes::kLineJournal)) {
            debit = kinds[codes::kLineJournal].debit;
            credit = kinds[codes::kLineJournal].credit;
            out.set(cal::DrJourn, debit);
            out.set(cal::CrJourn, credit);
        }
        out.set(cal::CurRcpt, later.value(agent));
        out.set(cal::Balance, opening.value(agent) - received + debit - credit + bill - later.value(agent));
        out.look(detail);
        if (out.row() > 15) progress.setTopRow(s, out.row() - 4);
        progress.breathe();
    }
    if (groups.isOpen())
        groups.close();
    else
        subTotal();
    out.total(QString(), cal::Code, QStringLiteral("Grand Total"));
    out.look(totalLook);
    return out.row();
}

// ---- reminder list

QDate ReminderWindowStart(const QDate& from) { return from.addMonths(-2); }

void ReminderReport::setup(plat::SheetModel& s, const Params& p)
{
    setupThirteen(*this, s, p.scope, QStringLiteral("Outstanding Report "), QStringLiteral("Agent"),
                  QStringLiteral("Location"));
}

int ReminderReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    s.setText(3, 1, QStringLiteral("Outstanding Report From ") + p.period);
    refuseEmptyPeriod(p.period);
    const QDate start = ReminderWindowStart(p.from);
    // The window's rows of the product's own outstanding: the daily's months, or the
    // weeks of a weekly product (of the agent's own scheme), each agent once from its
    // earliest one. The opening balance is the ledger (closing) balance of the window's
    // first month, the one starting on its first day; of a weekly product, of the first
    // week that the window holds.
    const bool weekly = billing::IsWeeklyBilled(p.scope.productCode);
    const QString table = weekly ? billing::PeriodicOutstandingTable(p.scope.productCode)
                                 : QStringLiteral("circ_dlyoutstanding");
    const QString balance = weekly ? QStringLiteral("os_closing_bal") : QStringLiteral("os_ledger_bal");
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT o.os_agent_code, o.os_from_date, o.%1 AS balance, m.agent_name, m.agent_location "
                       "FROM %2 o JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code "
                       "AND d.agent_product_code = ? AND d.agent_scheme_code = ? AND d.unit_code = ? "
                       "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                       "WHERE o.unit_code = ? AND o.os_from_date >= ? AND o.os_to_date <= ?%3 "
                       "ORDER BY d.agent_code, o.os_from_date")
            .arg(balance, table, weekly ? QStringLiteral(" AND o.os_agent_scheme_code = d.agent_scheme_code") : QString()),
        {p.scope.productCode, p.scope.schemeCode, p.scope.unitCode, p.scope.unitCode, plat::dbDate(start),
         plat::dbDate(p.to)});
    QDate first = start;
    if (weekly) {
        first = {};
        for (const plat::Row& r : rows) {
            const QDate d = r.date(QStringLiteral("os_from_date"));
            if (!first.isValid() || d < first) first = d;
        }
    }

    // The figures of the period From to To, each agent's from its own row of it.
    const PeriodRows period =
        weekly ? periodicRows(p.scope.productCode,
                              QStringLiteral("unit_code = ? AND os_agent_scheme_code = ? AND os_from_date = ? "
                                             "AND os_to_date = ?"),
                              {p.scope.unitCode, p.scope.schemeCode, plat::dbDate(p.from), plat::dbDate(p.to)})
               : [&] {
                     PeriodRows d = dailyInPeriodicColumns(p.from, p.to);
                     d.sql = QStringLiteral("SELECT * FROM (") + d.sql + QStringLiteral(") o WHERE o.unit_code = ?");
                     d.binds << p.scope.unitCode;
                     return d;
                 }();
    QHash<QString, plat::Row> figures;
    for (const plat::Row& r : db.query(period.sql, period.binds))
        figures.insert(billing::AgentKey(r.text(QStringLiteral("os_agent_code"))), r);
    static const std::vector<std::pair<os::Col, QString>> kPeriodFigures = {
        {os::PrevBill, QStringLiteral("os_prev_bill")},   {os::Receipt, QStringLiteral("os_receipt")},
        {os::RetCopy, QStringLiteral("os_ret_copy")},     {os::RetAmt, QStringLiteral("os_ret_amt")},
        {os::SaleCopies, QStringLiteral("os_sale_copy")}, {os::Amount, QStringLiteral("os_sale_amt")},
        {os::TotalOs, QStringLiteral("os_total_os")},     {os::Closing, QStringLiteral("os_closing_bal")},
        {os::Security, QStringLiteral("os_sec_bal")}};

    // The copies' column holds the agent's place, on the left (cut at its end).
    common::RowWriter<os::Col> out(s, body(), kReminderList,
                                   thirteenLooks(RowLook::figures(os::Name, os::Security)
                                                     .withFormat(os::RetCopy, kWhole)
                                                     .withFormat(os::SaleCopies, kWhole)
                                                     .withAlignment(os::Copy, os::Copy, plat::HAlign::Left)));
    QString previous;
    progress.setRange(0, int(rows.size()));
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        const QString code = r.text(QStringLiteral("os_agent_code"));
        if (!out.empty() && code == previous) {
            progress.breathe();
            continue;
        }
        previous = code;
        out.next(kinds::kDetail);
        out.set(os::Code, code);
        out.set(os::Name, nameAndLocation(r, QStringLiteral(",")));
        out.set(os::Copy, r.text(QStringLiteral("agent_location")));
        if (r.date(QStringLiteral("os_from_date")) == first) out.set(os::Opening, r.dec(QStringLiteral("balance")));
        const auto f = figures.constFind(billing::AgentKey(code));
        if (f != figures.constEnd())
            for (const auto& [col, name] : kPeriodFigures)
                if (!f->isNull(name)) out.set(col, f->dec(name));
        progress.breathe();
    }
    out.blank(kinds::kDetail);
    out.total(kinds::kEndTotal, os::Code, QStringLiteral("Grand Total"));
    for (const auto& [col, name] : kPeriodFigures)
        if (period.notKept.contains(name)) s.clear(out.cell(col));
    return out.row();
}

// ---- the print file "os.prn"

namespace {

using common::Field;
using common::PrintLine;
const QString kPrintFile = QStringLiteral("os.prn");

/// The page of the Vesper, consolidated and reminder lists: 72 lines; 71 on the others.
constexpr common::PageSetup kPage72{72, 61, common::FooterOpening::RuleOrEmptyOnLast};
constexpr common::PageSetup kPage71{71, 61, common::FooterOpening::RuleOrEmptyOnLast};

common::PrintPlan basePlan(const common::SheetBody& body, common::PageSetup page, const QList<PrintLine>& headings)
{
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(kPrintFile);
    plan.page = page;
    plan.order = common::TestOrder::PageTestFirst;
    plan.body = body;
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\E\\D\\C"), 80), headings);
    return plan;
}

/// `fields` with column `col`'s field formatted `format` (a total line's copies).
QList<Field> formatted(QList<Field> fields, int col, common::FieldFormat format)
{
    for (Field& f : fields)
        if (f.column == col) f.format = format;
    return fields;
}

/// The thirteen-column lines: the detail's, the heading's without formats, the total's
/// label over the code and the name (the last sub total's sale copies "0.00").
const QList<Field> kThirteenDetail = kThirteen.fields();
const QList<Field> kThirteenTotal = common::labelOver(kThirteenDetail, os::Code, 31, os::Name);

common::PrintPlan thirteenPlan(const common::SheetBody& body, common::PageSetup page)
{
    const PrintLine heading =
        PrintLine::cells(QStringLiteral("\\D\\C"), common::asShown(kThirteenDetail), QStringLiteral("\\d\\c"));
    common::PrintPlan plan = basePlan(body, page, {heading.onRow(4), heading.onRow(5)});
    plan.kinds[kinds::kEndTotal] = {{PrintLine::rule(),
                            PrintLine::cells(QStringLiteral("\\C"), kThirteenTotal, QStringLiteral("\\c")),
                            PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), kThirteenDetail, QStringLiteral("\\c"))}};
    return plan;
}

} // namespace

common::PrintPlan VesperOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return thirteenPlan(body(), kPage72);
}

common::PrintPlan ReminderReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return thirteenPlan(body(), kPage72);
}

common::PrintPlan PromoterwiseOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    // No opening line in the footer; every sub total ends its page.
    common::PrintPlan plan = thirteenPlan(body(), {71, 61, common::FooterOpening::None});
    plan.kinds.remove(kinds::kEndTotal);
    const PrintLine total = PrintLine::cells(QStringLiteral("\\C"), kThirteenTotal, QStringLiteral("\\c"));
    const QList<PrintLine> subtot{PrintLine::rule(), total, PrintLine::rule()};
    common::RowPrint sub;
    sub.write = [subtot](common::PrintFile& out, const plat::SheetModel& s, int row) {
        for (const QString& l : common::linesOf(subtot, s, row)) out.line(l);
        out.breakPage();
    };
    plan.kinds[kinds::kSubTotal] = sub;
    plan.kinds[kinds::kLastSubTotal] = {
        {PrintLine::rule(),
         PrintLine::cells(QStringLiteral("\\C"), formatted(kThirteenTotal, os::SaleCopies, F2), QStringLiteral("\\c")),
         PrintLine::rule()}};
    plan.kinds[kinds::kPromoterName] = {
        {PrintLine::cells(QStringLiteral("\\E"), {{os::Code, 35}}, QStringLiteral("\\e"))}};
    return plan;
}

common::PrintPlan ConsolidatedOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> detail = kConsolidated.fields();
    // The total's label over the unit and the blank, its returned copies "0.00".
    const QList<Field> total = formatted(common::labelOver(detail, cons::Unit, 36, cons::Blank), cons::RetCopy, F2);
    const PrintLine heading = PrintLine::cells(QStringLiteral("\\D\\C"), common::asShown(detail), QStringLiteral("\\d\\c"));
    common::PrintPlan plan = basePlan(body(), kPage72, {heading.onRow(4), heading.onRow(5)});
    plan.kinds[kinds::kEndTotal] = {{PrintLine::rule(),
                            PrintLine::cells(QStringLiteral("\\C"), total, QStringLiteral("\\c")),
                            PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"))}};
    return plan;
}

common::PrintPlan DailyOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> detail = kDailyList.fields();
    // The heading's name 39 wide, its figures as they stand; the total's label over the
    // code and the name.
    QList<Field> headings = common::asShown(detail);
    headings[1].width = 39;
    const QList<Field> total = common::labelOver(detail, dly::Code, 45, dly::Name);
    const PrintLine heading = PrintLine::cells(QStringLiteral("\\D\\C"), headings, QStringLiteral("\\d"));
    common::PrintPlan plan = basePlan(body(), kPage71, {heading.onRow(4), heading.onRow(5)});
    plan.kinds[kinds::kEndTotal] = {
        {PrintLine::rule(), PrintLine::cells(QStringLiteral("\\C"), total, {}), PrintLine::blank(), PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, {}), PrintLine::blank()}};
    return plan;
}

common::PrintPlan CalendarOutstandingReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> detail = kCalendarList.fields();
    // The totals' label over the code and the name, their opening balances as they stand.
    const QList<Field> totals = formatted(common::labelOver(detail, cal::Code, 38, cal::Name), cal::OpBal,
                                          common::FieldFormat::AsShown);
    const PrintLine heading = PrintLine::cells(QStringLiteral("\\D\\C"), common::asShown(detail), QStringLiteral("\\d\\c"));
    common::PrintPlan plan = basePlan(body(), kPage71, {heading.onRow(4), PrintLine::blank()});
    // The sheet has no kind column: a row is told by its cells, and the walk ends with
    // the Grand Total.
    plan.kindOf = [](const plat::SheetModel& s, int row) {
        const QString first = s.text(row, cal::Code);
        if (first == QLatin1String("Grand Total")) return kinds::kGrandTotal;
        if (first == QLatin1String("Sub Total")) return kinds::kSubTotal;
        if (!s.text(row, cal::Name).isEmpty()) return kinds::kDetail;
        if (!first.isEmpty()) return kinds::kHeading;
        return kinds::kBlankLine;
    };
    const int first = firstDataRow();
    plan.lastRow = [first](const plat::SheetModel& s) {
        for (int r = s.usedRows(); r >= first; --r)
            if (s.text(r, cal::Code) == QLatin1String("Grand Total")) return r;
        return first - 1;
    };
    const PrintLine total = PrintLine::cells(QStringLiteral("\\C"), totals, QStringLiteral("\\c"));
    plan.kinds[kinds::kSubTotal] = {{PrintLine::rule(), total, PrintLine::rule()}};
    plan.kinds[kinds::kGrandTotal] = {{PrintLine::rule(), total, PrintLine::rule()}};
    plan.kinds[kinds::kHeading] = {{PrintLine::cells(QStringLiteral("\\E"), {{cal::Code, 35}}, QStringLiteral("\\e"))}};
    plan.kinds[kinds::kBlankLine] = {{PrintLine::blank()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"))}};
    return plan;
}

} // namespace reports
