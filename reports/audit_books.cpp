/*
 * Fills sheets with the accounts' listings (cash book, sales day books, trial balance, opening
 * balances, book debts) and lays them out for paper. A report runs in three steps: setup writes
 * titles and headings, fill queries the database and writes rows through a RowWriter that also
 * sums them, and printPlan describes the printed lines. A constexpr column table ties the steps
 * together, holding headings, widths, formats and what is totalled. The kind fill gives a row
 * picks its printed layout in the plan. The trial and opening balances share one setup, look and
 * print plan. ApplyBookDebtsFormula later recalculates a filled book debts sheet in place, relying
 * on the rows and hidden figures that fill left there.
 */
#include "reports/audit_books.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "common/report_columns.h"
#include "common/codes.h"
#include "common/sheet_looks.h"
#include "common/page_totals.h"
#include "common/report_names.h"
#include "platform/text.h"

namespace reports {

using common::RunningTotals;
using common::summing;

namespace {

using common::Align;
using common::Field;
using common::FieldFormat;
using common::PrintLine;
using plat::Decimal;
using plat::Range;
namespace looks = common::looks;

// The kinds are the link between screen and paper: fill marks a row with one of them, the
// RowWriter takes the row's look from it, and the print plan looks up plan.kinds by the same
// value, falling back to otherKinds. A row written with another kind therefore changes its printed
// form too.
const QString& kDet = common::kinds::kDetail;
const QString& kGtot = common::kinds::kGrandTotal;
const QString& kBlank = common::kinds::kBlank;
const QString& kEndTot = common::kinds::kEndTotal;
const QString& kFixed2 = common::formats::kFixed2;
const QString& kToField = common::fields::kTo;

bool sameDay(const AuditParams& p) { return p.from == p.to; }
QString rangeTitle(const QString& title, const AuditParams& p) { return common::rangeTitle(title, p.from, p.to); }
// The fills that call this do so as their first step, before the title is written or the database
// is read. The optional field is passed on to the common check; of the reports here the opening
// balance gives one, the To field.
void refuseReversedDates(const AuditParams& p, const QString& field = {})
{
    common::refuseReversedDates(p.from, p.to, field);
}

/// The footer of the cash book and the trial balances: a rule; the page totals between
/// rules when none of them is 0 (never on the last page), else two empty lines; two
/// empty lines and the signature.
common::PrintFile::FooterHook pageTotalFooter(const std::shared_ptr<RunningTotals>& totals, PrintLine layout)
{
    // The hook holds the totals by shared pointer because it runs during printing, after printPlan
    // and its local variables are gone. The caller gives the same object to summing(), so the
    // lines printed before a page end have already been added when the hook reads it.
    return [totals, layout](common::PageEnd end) {
        QStringList opening{common::PrintFile::rule()};
        // Both branches add two entries after the opening rule, the total and a rule or two empty
        // strings, so the signature stands at the same height with or without a page total. A
        // single zero among the totals is enough for the empty form: cash 500.00 with cheques 0.00
        // prints no total.
        if (end != common::PageEnd::Last && totals->noneZero())
            opening << totals->line(QStringLiteral("Page Total"), layout) << common::PrintFile::rule();
        else
            opening << QString() << QString();
        return common::PrintFile::signedFooter(opening);
    };
}

/// An amount rounded to two decimals, as a "0.00" text reads back.
Decimal cents(const Decimal& d) { return d.round(2); }

using common::Adds;

/// The cash book's columns: the heading row's figures "0.00" on the right; the receipt
/// of each row kept beyond the row kind for the drill-down; a receipt's cash or cheque
/// written as its amount's text, the day totals summing them as they are, the grand
/// total rounded to cents; the page totals add the cash and the cheques. On paper the
/// receipt and cheque numbers print whole.
using Cb = CashBookReport;
using CbCol = common::Column<Cb::Col>;
// DayCash and DayCheque name the column they sum, Cash and Cheque, so fill sets the amount once
// and the day's total line is worked out from the table. The last four columns are hidden and have
// no print width: they carry the row kind and the key of the receipt, not something to read.
constexpr common::ColumnTable<Cb::Col> kCashBook{{
    CbCol(Cb::Number, "Receipt No", 3000).prints(14).printsWhole(),
    CbCol(Cb::Date, "Date", 2750).prints(14),
    CbCol(Cb::Code, "Code", 2500).prints(9),
    CbCol(Cb::Mode, "Mode", 2000).prints(8),
    CbCol(Cb::ChequeNo, "Chq/DD No", 3000).prints(10).printsWhole(),
    CbCol(Cb::Cash, "Cash", 3500).format("0.00").right().totals(Adds::Every).asAmountText().rounded(2)
        .prints(12, Align::Right, FieldFormat::Fixed2),
    CbCol(Cb::Cheque, "Cheque", 3500).format("0.00").right().totals(Adds::Every).asAmountText().rounded(2)
        .prints(12, Align::Right, FieldFormat::Fixed2),
    CbCol(Cb::DayCash, "DayTot Cash.", 4000).format("0.00").right().subTotal(Cb::Cash)
        .prints(12, Align::Right, FieldFormat::Fixed2),
    CbCol(Cb::DayCheque, "DayTot Chq.", 4000).format("0.00").right().subTotal(Cb::Cheque)
        .prints(12, Align::Right, FieldFormat::Fixed2),
    CbCol(Cb::Empty, "", 0).format("0.00").right(),
    CbCol(Cb::Kind, common::kUnwritten, 0).hide().format("0.00").right(),
    CbCol(Cb::ReceiptNo, common::kUnwritten, 0).hide(),
    CbCol(Cb::Product, common::kUnwritten, 0).hide(),
    CbCol(Cb::Scheme, common::kUnwritten, 0).hide(),
}};

} // namespace

// ==== cash book

void CashBookReport::setup(plat::SheetModel& s, const Params& p)
{
    // Titles and headings come first and the column formats after them, from row 4 down. The old
    // keys are cleared last, once the sheet's extent can be read.
    setupTitleRows(s, p.scope, Empty, QStringLiteral("Cash Book "));
    setupHeadings(s, kCashBook);
    looks::headings(s, {4, Number, 4, Kind});
    kCashBook.formatColumns(s, 4, 4);
    // The hidden keys from ReceiptNo to Scheme are emptied down to the greater of the two row
    // counts, so that the keys of an earlier, longer listing cannot stay beside the rows of a
    // later one. A sheet that ends above the first data row has nothing to clear.
    const int last = std::max(s.lastRow(), s.usedRows());
    if (last >= firstDataRow()) s.clear({firstDataRow(), ReceiptNo, last, Scheme});
}

// Returns the row of the grand total, or the row before the first data row when nothing is listed:
// for a product other than the two handled here, or when the query finds no receipt. In both of
// those cases the title with the dates has already been written, but no total line is.
int CashBookReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    refuseReversedDates(p);
    s.setText(3, 1, sameDay(p) ? QStringLiteral("Cash Book on ") + common::dayText(p.from)
                               : QStringLiteral("Cash Book from ") + common::dayText(p.from) + QStringLiteral(" to ") +
                                     common::dayText(p.to));
    const QString& product = p.scope.productCode;
    const bool daily = product == codes::kDaily;
    if (!daily && product != codes::kVesper) return firstDataRow() - 1;

    // Users of user type 0 see the first numbers and no flagged receipt of the daily.
    const QString number = p.scope.userType ? QStringLiteral("r.x_rec_no") : QStringLiteral("r.rec_no");
    // The question marks are filled by position, so the values must be added in the order in which
    // the SQL text grows: product for the join, scheme for the daily, then unit, product, From, To
    // and the scheme left out. Moving a condition means moving its value with it.
    QVariantList binds{product};
    QString sql = QStringLiteral(
                      "SELECT r.rec_no, %1 AS shown_no, r.rec_date, r.rec_agent_code, r.rec_pay_type, r.rec_chq_no, "
                      "r.rec_total, r.rec_product_code, r.rec_scheme_code FROM circ_receipt r "
                      "JOIN circ_agentmaster m ON m.agent_serialno = r.rec_agent_serialno "
                      "JOIN circ_agentdetails d ON d.agent_serialno = r.rec_agent_serialno AND d.unit_code = r.unit_code "
                      "AND d.agent_product_code = ? AND d.agent_scheme_code = r.rec_scheme_code")
                      .arg(number);
    // The daily is limited to the current scheme, while the other product lists its receipts of
    // every scheme but the free one. The added text still belongs to the join's ON clause, as
    // WHERE comes after it; with an inner join the result is the same either way.
    if (daily) {
        sql += QStringLiteral(" AND r.rec_scheme_code = ?");
        binds << p.scope.schemeCode;
    }
    sql += QStringLiteral(" WHERE r.unit_code = ? AND r.rec_product_code = ? AND r.rec_date BETWEEN ? AND ? "
                          "AND r.rec_sales_security = 0 AND r.rec_cancel_flag = 0 AND d.agent_scheme_code <> ?");
    // The scheme left out is bound last. It is compared with the agent's scheme, which the join
    // has made equal to the receipt's, so receipts of the free scheme drop out. When the daily's
    // current scheme is itself the free one, the two conditions exclude each other and the listing
    // is empty.
    binds << p.scope.unitCode << product << plat::dbDate(p.from) << plat::dbDate(p.to)
          << (daily ? codes::kDailyFree : codes::kVesperFree);
    if (daily && !p.scope.userType) sql += QStringLiteral(" AND r.rec_use_flag = 0");
    // The order has to start with the date, since the day totals below are made whenever the date
    // changes from one row to the next. Within a day the receipts follow the number that the user
    // sees, which is x_rec_no or rec_no according to the user type.
    sql += QStringLiteral(" ORDER BY r.rec_date, ") + number;
    const plat::Rows rows = db.query(sql, binds);
    if (rows.empty()) return firstDataRow() - 1;

    // A receipt in ARIAL 8, its numbers and figures on the right; a day's total bold red
    // in "0.00", its day sums on the right (the line after the last day's in plain ARIAL
    // 8); the grand total in Arial 9 bold maroon, boxed.
    common::RowLook receipt{Mode, Kind, {}, looks::arial8()};
    receipt.alignTexts = false;
    common::RowLook day{Cheque, Kind, kFixed2, looks::arial8(true, looks::kRed)};
    day.alignTexts = false, day.formatTexts = true, day.rightTo = DayCheque;
    common::RowLook afterDays = day;
    afterDays.font = looks::arial8();
    common::RowLook grand{Kind, Kind, kFixed2, plat::CellFont{QStringLiteral("Arial"), 9, true, looks::kMaroon}};
    grand.alignTexts = false, grand.formatTexts = true, grand.border = true;
    // Receipts and day totals get their look from their kind. The line after the last day and the
    // grand total also have the total kind, but are given their own looks when they are written,
    // so changing the look registered here leaves those two as they are.
    common::RowWriter<Col> out(s, body(), kCashBook, {{kDet, receipt}, {kGtot, day}});

    progress.setRange(0, rows.size());
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        const QDate date = r.date(QStringLiteral("rec_date"));
        // A new date closes the day before it with a total and an empty line, ahead of the new
        // day's first receipt. With receipts on the 1st, 1st and 2nd, the third row triggers the
        // total of the 1st; the 2nd has no later row to close it and gets its total after the
        // loop.
        if (out.changes(common::dayText(date))) {
            out.subTotal(kGtot, Number, QStringLiteral("Day Total"));
            out.blank(kDet);
        }
        out.next(kDet);
        out.set(Number, r.text(QStringLiteral("shown_no")));
        out.set(Date, common::dayText(date));
        out.set(Code, r.text(QStringLiteral("rec_agent_code")));
        const Decimal amount = r.dec(QStringLiteral("rec_total"));
        // Drafts count with cheques here.
        const int payType = r.toInt(QStringLiteral("rec_pay_type"));
        // The amount goes into one of the two columns, which keeps the sums of cash and cheques
        // apart. Whatever is not cash lands under Cheque, so a new payment type would be counted
        // there unless it is given a branch of its own.
        if (payType == codes::kPayCash) {
            out.set(Mode, QStringLiteral("Cash"));
            out.set(Cash, amount);
        } else {
            out.set(Mode, QStringLiteral("Cheque"));
            out.set(Cheque, amount);
            // A draft shows no number.
            if (payType == codes::kPayCheque) out.set(ChequeNo, r.text(QStringLiteral("rec_chq_no")));
        }
        // The key keeps rec_no even when the Number column shows x_rec_no. The receipt must be
        // looked up by this hidden value and not by the number in sight, which is a different one
        // for users whose user type is not 0.
        out.set(ReceiptNo, r.text(QStringLiteral("rec_no")));
        out.set(Product, r.text(QStringLiteral("rec_product_code")));
        out.set(Scheme, r.text(QStringLiteral("rec_scheme_code")));
        progress.breathe();
    }
    // The order of these lines matters: the last day is closed first, as the loop does that only
    // on a change of date, then come a line of the total kind in plain type, an empty line and the
    // grand total.
    out.subTotal(kGtot, Number, QStringLiteral("Day Total"));
    out.next(kGtot, afterDays);
    out.blank(kDet);
    const int row = out.total(kGtot, Number, QStringLiteral("Grand Total"), grand);
    s.setLastRow(row + 2);
    // Scrolls a long listing so that the grand total is in sight with the rows leading up to it: a
    // total in row 40 puts row 28 at the top. Below row 16 the view is left alone; at 16 the top
    // row becomes 4, the heading row.
    if (row >= 16) progress.setTopRow(s, row - 12);
    return row;
}

common::PrintPlan CashBookReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> fields = kCashBook.fields();
    // The heading, the receipts, the totals and the footer's page total are all built from the
    // same fields and one-blank separator, and differ in their opening and closing marks. This
    // keeps the figures under one another on paper.
    const auto detail = [&](const QString& open, const QString& close) {
        return PrintLine::cells(open, fields, close, QStringLiteral(" "));
    };
    auto totals = std::make_shared<RunningTotals>(kCashBook.columns(&CbCol::totalled));
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("cb.prn"));
    plan.page = {72, 59, common::FooterOpening::RuleOrEmptyOnLast};
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {detail(QStringLiteral("\\C\\D"), QStringLiteral("\\d\\c")).onRow(4)});
    // Day totals and the grand total share this kind, so each is printed with a rule above it.
    // These lines and the others feed the same totals object, the one that the footer reads at a
    // page's end.
    plan.kinds[kGtot] = summing({PrintLine::rule(), detail(QStringLiteral("\\C\\D"), QStringLiteral("\\c\\d"))}, totals);
    plan.otherKinds = summing({detail(QStringLiteral("\\C"), QStringLiteral("\\c"))}, totals);
    plan.footer = pageTotalFooter(totals, detail(QStringLiteral("\\C\\D"), QStringLiteral("\\d\\c")));
    return plan;
}

// ==== the daily's sales day book

namespace {

using Sdb = SalesDayBookReport;
using SdbCol = common::Column<Sdb::Col>;
/// The daily's day book: the heading row's figures "0.00" on the right, a narrow
/// column after them, the totals and the page totals adding every figure; the copies
/// written as their text, the amounts rounded to cents.
constexpr common::ColumnTable<Sdb::Col> kDayBook{{
    SdbCol(Sdb::Code, "Code", 2500).prints(10),
    SdbCol(Sdb::BillNo, "Bill No", 4200).prints(14),
    SdbCol(Sdb::DailyCopy, "Daily Copy", 2750).format("0.00").right().totals(Adds::Every).asText()
        .prints(12, Align::Right),
    SdbCol(Sdb::DailyValue, "Value", 2500).format("0.00").right().totals(Adds::Every).rounded(2)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    SdbCol(Sdb::SundayCopy, "Sunday", 2750).format("0.00").right().totals(Adds::Every).asText()
        .prints(13, Align::Right),
    SdbCol(Sdb::SundayValue, "Value", 2500).format("0.00").right().totals(Adds::Every).rounded(2)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    SdbCol(Sdb::TotalCopy, "Tot Copies", 3000).format("0.00").right().totals(Adds::Every).asText()
        .prints(13, Align::Right),
    SdbCol(Sdb::TotalValue, "Value", 3000).format("0.00").right().totals(Adds::Every).rounded(2)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    SdbCol(Sdb::SecContr, "Sec Contr", 2750).format("0.00").right().totals(Adds::Every).rounded(2)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    SdbCol(Sdb::IntOnSec, "Int on Sec", 2500).format("0.00").right().totals(Adds::Every).rounded(2)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    SdbCol(Sdb::Kind, common::kUnwritten, 150),
    SdbCol(Sdb::Spare, common::kUnwritten, 0).hide(),
}};
// These are the table's three columns written as text without decimals, handed to the page total's
// line so that it can treat copies apart from amounts. A further copies column has to be added
// both here and in the table.
const QList<int> kDayBookCopyCols{Sdb::DailyCopy, Sdb::SundayCopy, Sdb::TotalCopy};

/// The unit's day-book rows of `product` whose period lies within From and To.
plat::Rows dayBookRows(const plat::Db& db, const AuditParams& p, const QString& product)
{
    // The period of a bill must lie wholly inside the dates asked for: a bill for 1 to 31 March is
    // not found with From on 10 March. Both day books read through this query and differ in the
    // product they pass. The order is by period first, so an agent billed for two periods appears
    // in two places.
    return db.query(
        QStringLiteral("SELECT sb_agent_code, sb_agent_bill_no, sb_daily_copy, sb_daily_value, sb_sunday_copy, "
                       "sb_sunday_value, sb_sec_contribution, sb_int_sec FROM circ_salesdaybook "
                       "WHERE unit_code = ? AND product_code = ? AND sb_from_date >= ? AND sb_to_date <= ? "
                       "ORDER BY sb_from_date, sb_to_date, sb_agent_code"),
        {p.scope.unitCode, product, plat::dbDate(p.from), plat::dbDate(p.to)});
}

/// A bill is listed when any of its six figures is not zero.
bool anyFigure(const plat::Row& r)
{
    // The figures are tested one by one and not as a sum, because opposite amounts would cancel
    // out: a value of 50.00 and a contribution of -50.00 add up to zero, yet the bill must be
    // listed.
    for (const char* c : {"sb_daily_copy", "sb_daily_value", "sb_sunday_copy", "sb_sunday_value", "sb_sec_contribution",
                          "sb_int_sec"})
        if (!r.dec(QString::fromLatin1(c)).isZero()) return true;
    return false;
}

} // namespace

void SalesDayBookReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, IntOnSec, QStringLiteral("Sales Day Book "));
    setupHeadings(s, kDayBook);
    // The row kind's column stays in sight, narrow.
    s.setColWidth(Kind, kDayBook[Kind].laidWidth());
    kDayBook.formatColumns(s, 4, 4);
}

// Lists the bills with a figure in them, one row each, and returns the row of the grand total. The
// empty line and the grand total are written even when no bill is found, unlike the cash book,
// which stops before its totals.
int SalesDayBookReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    s.setText(3, 1, rangeTitle(QStringLiteral("Sales Day Book"), p));
    // The daily's book, whatever the current product.
    const plat::Rows rows = dayBookRows(db, p, codes::kDaily);
    // A bill in ARIAL 8, the grand total bold maroon: the amounts "0.00", the copies on
    // the right; on a bill's line the total value and the contribution too.
    common::RowLook figures = common::RowLook{IntOnSec, IntOnSec, {}, looks::arial8()}
                                  .withFormat(DailyValue, DailyValue, kFixed2)
                                  .withFormat(SundayValue, SundayValue, kFixed2)
                                  .withFormat(TotalValue, IntOnSec, kFixed2)
                                  .withAlignment(DailyCopy, DailyCopy)
                                  .withAlignment(SundayCopy, SundayCopy)
                                  .withAlignment(TotalCopy, TotalCopy);
    figures.alignTexts = false;
    // The copy is taken after the alignment of texts is switched off, so the total keeps that
    // setting. The extra alignment from the total value to the contribution is added later, where
    // the writer is made, and so reaches the bill lines but not this look.
    common::RowLook total = figures;
    total.font = looks::arial8(true, looks::kMaroon);
    common::RowWriter<Col> out(s, body(), kDayBook,
                               {{kDet, figures.withAlignment(TotalValue, SecContr)}, {kGtot, total}});
    progress.setRange(0, rows.size());
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        // Progress has already moved on for a skipped bill, so the bar still reaches its end when
        // many bills are empty.
        if (!anyFigure(r)) continue;
        const long long dc = r.toLong(QStringLiteral("sb_daily_copy"));
        const long long sc = r.toLong(QStringLiteral("sb_sunday_copy"));
        const Decimal dv = r.dec(QStringLiteral("sb_daily_value"));
        const Decimal sv = r.dec(QStringLiteral("sb_sunday_value"));
        out.next(kDet);
        out.set(Code, r.text(QStringLiteral("sb_agent_code")));
        out.set(BillNo, r.text(QStringLiteral("sb_agent_bill_no")));
        out.set(DailyCopy, Decimal(dc));
        out.set(DailyValue, dv);
        out.set(SundayCopy, Decimal(sc));
        out.set(SundayValue, sv);
        // The totals across cover the daily and the Sunday only; contribution and interest stay in
        // their own columns. With 120 daily copies worth 480.00 and 30 Sunday copies worth 150.00,
        // the row shows 150 copies and 630.00.
        out.set(TotalCopy, Decimal(dc + sc));
        out.set(TotalValue, dv + sv);
        out.set(SecContr, r.dec(QStringLiteral("sb_sec_contribution")));
        // The interest adds up as shown, in cents.
        out.set(IntOnSec, cents(r.dec(QStringLiteral("sb_int_sec"))));
        progress.breathe();
    }
    out.blank(kDet);
    const int row = out.total(kGtot, BillNo, QStringLiteral("Grand Total"));
    if (row >= 16) progress.setTopRow(s, row - 14);
    return row;
}

common::PrintPlan SalesDayBookReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> cells = kDayBook.fields();
    // The page total's label over the code and the bill number, its sums as they stand.
    const QList<Field> pageTotal = common::labelOver(common::asShown(cells), Code, 25, BillNo);
    // The bill lines add to this object through summing() and the footer reads it, both holding it
    // by shared pointer. The grand total's lines are not wrapped in summing(), so that line does
    // not add the whole book to the page totals once more.
    auto totals = std::make_shared<RunningTotals>(kDayBook.columns(&SdbCol::totalled));
    const PrintLine totalLayout = PrintLine::cells(QStringLiteral("\\C\\D"), pageTotal, QStringLiteral("\\c\\d"));
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("sdb.prn"));
    plan.page = {72, 59, common::FooterOpening::AlwaysRule};
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {PrintLine::cells(QStringLiteral("\\C\\D"), cells, QStringLiteral("\\d\\c")).onRow(4)});
    plan.kinds[kGtot] = {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\C\\D"), cells, QStringLiteral("\\c\\d")),
                          PrintLine::rule()}};
    plan.otherKinds = summing({PrintLine::cells(QStringLiteral("\\C"), cells, QStringLiteral("\\c"))}, totals);
    // A page break closes its page with the totals of every line printed so far; the
    // last page has none.
    plan.footer = [totals, totalLayout](common::PageEnd end) {
        // The last page keeps just this rule above the signature, as the grand total closes the
        // book there. Unlike the cash book's footer, no empty lines stand in for the missing page
        // total.
        QStringList opening{common::PrintFile::rule()};
        if (end != common::PageEnd::Last)
            opening = QStringList{common::PrintFile::rule(),
                                  totals->line(QStringLiteral("Page Total"), totalLayout, kDayBookCopyCols),
                                  common::PrintFile::rule()};
        return common::PrintFile::signedFooter(opening);
    };
    return plan;
}

// ==== the weekly's sales day book

namespace {
using Wsdb = WeeklySalesDayBookReport;
using WsdbCol = common::Column<Wsdb::Col>;
/// The weekly's day book through its first empty column (those after it only keep the
/// print's blanks): the heading row's figures "0.00" on the right; the copies and the
/// values totalled, the values rounded to cents.
constexpr common::LeadingColumnTable<Wsdb::Col, Wsdb::Empty> kWeeklyDayBook{{
    WsdbCol(Wsdb::Code, "Code", 3500).prints(7),
    WsdbCol(Wsdb::BillNo, "Bill No", 6000).prints(13),
    WsdbCol(Wsdb::Copy, "Copy", 4000).format("0.00").right().totals(Adds::Every).prints(10, Align::Right),
    WsdbCol(Wsdb::Value, "Value", 4000).format("0.00").right().totals(Adds::Every).rounded(2).prints(8, Align::Right),
    WsdbCol(Wsdb::Empty, common::kUnwritten, 0).format("0.00").right().prints(10, Align::Right),
}};
} // namespace

void WeeklySalesDayBookReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Empty, QStringLiteral("Sales Day Book "));
    setupHeadings(s, kWeeklyDayBook);
    kWeeklyDayBook.formatColumns(s, 4, 4);
}

// Works like the daily's day book with the query set to the weekly product, but with one pair of
// figures. Copies and value come from the columns named for the daily; the other four stored
// figures are not shown, though one of them that is not zero still gets the bill listed, through
// anyFigure.
int WeeklySalesDayBookReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                   common::ProgressSink& progress)
{
    refuseReversedDates(p);
    s.setText(3, 1, rangeTitle(QStringLiteral("Weekly Sales Day Book"), p));
    const plat::Rows rows = dayBookRows(db, p, codes::kWeekly);
    // A bill in ARIAL 8, its copies "0" on the right and its value "0.00"; the grand
    // total bold maroon, but its copies plain.
    common::RowLook bill = common::RowLook{Value, Value, {}, looks::arial8()}
                               .withFormat(Copy, Copy, QStringLiteral("0"))
                               .withFormat(Value, Value, kFixed2);
    bill.alignTexts = false;
    common::RowLook total = bill;
    total.font = looks::arial8(true, looks::kMaroon);
    // A look for the single column Copy. It restates the plain font and nothing about numbers, so
    // that it can be laid over the finished total line.
    common::RowLook plainCopies;
    plainCopies.firstCol = Copy, plainCopies.textTo = Copy, plainCopies.lastCol = Copy, plainCopies.alignTexts = false;
    plainCopies.font = looks::arial8();
    common::RowWriter<Col> out(s, body(), kWeeklyDayBook, {{kDet, bill.withAlignment(Copy, Copy)}, {kGtot, total}});
    progress.setRange(0, rows.size());
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        if (!anyFigure(r)) continue;
        out.next(kDet);
        out.set(Code, r.text(QStringLiteral("sb_agent_code")));
        out.set(BillNo, r.text(QStringLiteral("sb_agent_bill_no")));
        out.set(Copy, Decimal(r.toLong(QStringLiteral("sb_daily_copy"))));
        out.set(Value, r.dec(QStringLiteral("sb_daily_value")));
        progress.breathe();
    }
    out.blank(kDet);
    const int row = out.total(kGtot, Code, QString());
    // Has to follow total(), which writes the line in bold maroon: applied earlier, the plain font
    // would be overwritten by the total's own look.
    out.look(plainCopies);
    if (row >= 16) progress.setTopRow(s, row - 14);
    return row;
}

common::PrintPlan WeeklySalesDayBookReport::printPlan(const plat::SheetModel&, const Params&) const
{
    // Columns Empty to LastEmpty stay empty: 70 blanks after the value on every line.
    const QList<Field> cells = kWeeklyDayBook.fields() + common::columnFields(Empty + 1, LastEmpty, 12);
    // This plan sets no footer hook and keeps no running totals, so its bill lines are not wrapped
    // in summing() and a page ends without a page total. The weekly's sum is printed once, by the
    // grand total's line.
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("sdb.prn"));
    plan.page = {72, 62, common::FooterOpening::AlwaysRule};
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {PrintLine::cells(QStringLiteral("\\C\\D"), cells, QStringLiteral("\\d\\c")).onRow(4)});
    plan.kinds[kGtot] = {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\C\\D"), cells, QStringLiteral("\\c\\d")),
                          PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), cells, QStringLiteral("\\c"))}};
    return plan;
}

// ==== trial balance and the opening-balance test

namespace {
using Bl = BalanceListReport;
using BlCol = common::Column<Bl::Col>;
using BalanceColumns = common::ColumnTable<Bl::Col>;
/// The columns of a balance list, headed as the report heads them: the amounts "0.00"
/// on the right (an agent's rounded to cents where `cents`), the grand total and the
/// page totals adding them, the grand total written as the amounts' texts.
consteval BalanceColumns balanceColumns(const char* code, const char* name, const char* place, const char* debit,
                                        const char* credit, bool cents)
{
    // Being consteval, the table is built while compiling, so headings and the rounding choice
    // must be constants. The rounding is passed as -1 where an agent's amounts are to stay
    // unrounded. Print widths and totalled columns do not depend on the parameters; the shared
    // print plan counts on that, as it reads the trial balance's table for both reports.
    return BalanceColumns{{
        BlCol(Bl::Code, code, 3000).prints(10),
        BlCol(Bl::Name, name, 7200).prints(21),
        BlCol(Bl::Place, place, 10000).prints(21),
        BlCol(Bl::Debit, debit, 4000).format("0.00").right().totals(Adds::Every).totalsAsAmountText()
            .rounded(cents ? 2 : -1).prints(12, Align::Right, FieldFormat::Fixed2),
        BlCol(Bl::Credit, credit, 4000).format("0.00").right().totals(Adds::Every).totalsAsAmountText()
            .rounded(cents ? 2 : -1).prints(12, Align::Right, FieldFormat::Fixed2),
        BlCol(Bl::Kind, "", 0).hide().format("0.00").right(),
    }};
}
constexpr BalanceColumns kTrialBalance = balanceColumns("Agent Code", "Name", "Place", "Dr.", "Cr.", true);
constexpr BalanceColumns kOpeningBalance = balanceColumns("Agent Code", "Agent Name", "Agent Location", "Dr", "Cr", false);
} // namespace

void BalanceListReport::setupBalanceList(plat::SheetModel& s, const Params& p, const QString& title,
                                         const BalanceColumns& columns) const
{
    setupTitleRows(s, p.scope, Credit, title);
    setupHeadings(s, columns);
    looks::headings(s, {4, Code, 4, Kind});
    // The formats reach down to the sheet's last row, but at least to the heading row, so that a
    // sheet with a smaller row count still gets a valid range.
    columns.formatColumns(s, 4, std::max(4, s.lastRow()));
}

// Gives both balance lists the same looks and leaves the choice of table to the caller, since the
// table decides whether an agent's amounts are rounded. The total's look is copied from the
// agent's once that is complete; a setting added to the agent after the copy would be missing on
// the total line.
common::RowWriter<BalanceListReport::Col> BalanceListReport::rows(plat::SheetModel& s, const BalanceColumns& columns) const
{
    // An agent in ARIAL 8, the grand total in bold red: every cell "0.00", the amounts
    // on the right.
    common::RowLook agent{Place, Kind, kFixed2, looks::arial8()};
    agent.alignTexts = false, agent.formatTexts = true, agent.rightTo = Credit;
    common::RowLook total = agent;
    total.font = looks::arial8(true, looks::kRed);
    return common::RowWriter<Col>(s, body(), columns, {{kDet, agent}, {kGtot, total}});
}

// Serves the trial balance and the opening balance alike. Agents' lines are added to the page
// totals while the grand total's line is not, so the totals hold the sum of the agents printed.
common::PrintPlan BalanceListReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> cells = kTrialBalance.fields();
    const QString sep = QStringLiteral(" ");
    auto totals = std::make_shared<RunningTotals>(kTrialBalance.columns(&BlCol::totalled));
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("tb.prn"));
    plan.page = {72, 59, common::FooterOpening::RuleOrEmptyOnLast};
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {PrintLine::cells(QStringLiteral("\\D"), cells, QStringLiteral("\\d"), sep).onRow(4)});
    plan.kinds[kGtot] = {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\D"), cells, QStringLiteral("\\d"), sep)}};
    plan.otherKinds = summing({PrintLine::cells({}, cells, {}, sep)}, totals);
    plan.footer = pageTotalFooter(totals, PrintLine::cells(QStringLiteral("\\D"), cells, QStringLiteral("\\d"), sep));
    return plan;
}

void TrialBalanceReport::setup(plat::SheetModel& s, const Params& p)
{
    setupBalanceList(s, p, QStringLiteral("Trial Balance"), kTrialBalance);
}

int TrialBalanceReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    refuseReversedDates(p);
    s.setText(3, 1, sameDay(p) ? QStringLiteral("Trial Balance As on ") + common::dayText(p.from)
                               : QStringLiteral("Trial Balance from ") + common::dayText(p.from) + QStringLiteral(" to ") +
                                     common::dayText(p.to));
    // Users of user type 0 see the agents of the current product and scheme that are
    // not flagged; the others every agent of the unit with a balance in the period.
    QString sql = QStringLiteral(
        "SELECT t.tb_agent_code, t.tb_debit_amount, t.tb_credit_amount, m.agent_name, m.agent_location "
        "FROM circ_trialbalance t JOIN circ_agentmaster m ON m.agent_serialno = t.tb_agent_serialno AND m.unit_code = ? ");
    // Values are bound in the order of the question marks. The unit appears two or three times:
    // for the agent master, for the agent's details when that join is added, and for the balance
    // rows themselves.
    QVariantList binds{p.scope.unitCode};
    // The extra join works as a filter: an agent without a matching, unflagged details row for the
    // current product and scheme drops out of the list. It has to be added before WHERE, together
    // with its three values.
    if (!p.scope.userType) {
        sql += QStringLiteral("JOIN circ_agentdetails d ON d.agent_serialno = t.tb_agent_serialno AND d.unit_code = ? "
                              "AND d.agent_product_code = ? AND d.agent_scheme_code = ? AND d.agent_use_flag = 0 ");
        binds << p.scope.unitCode << p.scope.productCode << p.scope.schemeCode;
    }
    sql += QStringLiteral("WHERE t.unit_code = ? AND t.tb_product_code = ? AND t.tb_from_date >= ? AND t.tb_to_date <= ? "
                          "ORDER BY t.tb_agent_code");
    binds << p.scope.unitCode << p.scope.productCode << plat::dbDate(p.from) << plat::dbDate(p.to);
    const plat::Rows rows = db.query(sql, binds);
    common::RowWriter<Col> out = this->rows(s, kTrialBalance);
    progress.setRange(0, rows.size());
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        const Decimal dr = r.dec(QStringLiteral("tb_debit_amount"));
        // The sign of the stored credit is dropped, as the column already tells the side: -250.00
        // is shown and totalled as 250.00 under Cr. The debit is taken with the sign it has.
        const Decimal cr = r.dec(QStringLiteral("tb_credit_amount")).abs();
        if (dr.isZero() && cr.isZero()) continue;
        out.next(kDet);
        out.set(Code, r.text(QStringLiteral("tb_agent_code")));
        out.set(Name, r.text(QStringLiteral("agent_name")));
        out.set(Place, r.text(QStringLiteral("agent_location")));
        out.set(Debit, dr);
        out.set(Credit, cr);
        progress.breathe();
        if (out.row() >= 16) progress.setTopRow(s, out.row() - 13);
    }
    // The test is on the rows read, not on those listed. When the query gives agents but all their
    // balances are zero, the grand total is still written; when it gives none, there is no total
    // line.
    if (!rows.empty()) {
        out.blank(kDet);
        out.total(kGtot, Name, QStringLiteral("Grand Total"));
    }
    s.setLastRow(out.row() + 2);
    return out.row();
}

void OpeningBalanceReport::setup(plat::SheetModel& s, const Params& p)
{
    setupBalanceList(s, p, QStringLiteral("Opening Balance"), kOpeningBalance);
}

// Lists the agents first and then looks up their balances, so that an agent without a balance
// still gets a row, whereas the trial balance leaves such agents out. The balances come from the
// period that OpeningBalanceRange derives from From; To is used only for the check of the dates.
int OpeningBalanceReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    refuseReversedDates(p, kToField);
    s.setText(3, 1, QStringLiteral("Opening Balance As on ") + common::dayText(p.from));
    const BalanceRange range = OpeningBalanceRange(p.from);
    // Every agent of the product and scheme in the unit, whatever its flags.
    QString sql = QStringLiteral(
        "SELECT d.agent_code, m.agent_name, m.agent_location FROM circ_agentdetails d "
        "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno AND m.unit_code = ? "
        "WHERE d.unit_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ?");
    QVariantList binds{p.scope.unitCode, p.scope.unitCode, p.scope.productCode, p.scope.schemeCode};
    // An agent code narrows both queries, the list of agents and the balances. A code of nothing
    // but blanks counts as none given and lists everyone.
    const QString one = p.agentCode.trimmed();
    if (!one.isEmpty()) {
        sql += QStringLiteral(" AND d.agent_code = ?");
        binds << one;
    }
    const plat::Rows agents = db.query(sql + QStringLiteral(" ORDER BY d.agent_code"), binds);
    // The balances are worked out once for the whole list and kept in a map, not queried agent by
    // agent. With no agents the calculation is skipped and the map stays empty.
    const QHash<QString, Decimal> balances =
        agents.empty() ? QHash<QString, Decimal>() : AgentBalancesAsOn(db, p.scope.unitCode, range.first, range.last, one);
    common::RowWriter<Col> out = rows(s, kOpeningBalance);
    progress.setRange(0, agents.size());
    Decimal net;  // the message's debits less credits
    int read = 0;
    for (const plat::Row& r : agents) {
        progress.setValue(++read);
        const QString code = r.text(QStringLiteral("agent_code"));
        out.next(kDet);
        out.set(Code, code);
        out.set(Name, r.text(QStringLiteral("agent_name")));
        out.set(Place, r.text(QStringLiteral("agent_location")));
        // The map is read with the matchKey form of the code, so its keys must have that form too.
        // A code that is not in the map gives a default Decimal and ends up under Cr. with nothing
        // owing.
        const Decimal balance = balances.value(plat::matchKey(code));
        // The sign chooses the column and both columns hold positive figures: 150.00 goes to Dr.
        // as it is, -40.00 to Cr. as 40.00, and zero to Cr. The net is summed from the signed
        // balances, here 110.00.
        if (balance.sign() > 0)
            out.set(Debit, balance);
        else
            out.set(Credit, balance.abs());
        net += balance;
        progress.breathe();
        if (out.row() >= 16) progress.setTopRow(s, out.row() - 13);
    }
    if (!agents.empty()) {
        out.blank(kDet);
        out.total(kGtot, Name, QStringLiteral("Grand Total"));
    }
    s.setLastRow(out.row() + 2);
    // Sent even when no agent was found. The figure is the unrounded sum turned into text at the
    // end, so it does not pick up a rounding difference from each agent.
    progress.message(kOpeningBalanceDone + plat::amountText(net));
    return out.row();
}

// Runs from the first of the month before From to the day before From: 15 March 2024 gives 1
// February to 14 March, and 1 January gives the whole of December of the year before. A day the
// shorter month lacks does no harm, as QDate's addMonths moves 31 March to the end of February and
// the day is then replaced by 1.
BalanceRange OpeningBalanceRange(const QDate& from)
{
    const QDate monthBefore = from.addMonths(-1);
    return {QDate(monthBefore.year(), monthBefore.month(), 1), from.addDays(-1)};
}

// ==== book debts

namespace {
using Bd = BookDebtsReport;
using BdCol = common::Column<Bd::Col>;
/// The book debts' columns; the dates under the figures' headings are the report's own
/// (setup writes them). The figures totalled, on paper "0.00". The stored figures the
/// formula goes back to are hidden.
constexpr common::ColumnTable<Bd::Col> kBookDebts{{
    BdCol(Bd::SlNo, "Sl No", 1750).below("").prints(6),
    BdCol(Bd::Code, "Ag. Code", 3000).below("").prints(9),
    BdCol(Bd::Opening, "Bal As On", 3000).below("").right().totals(Adds::Every)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    BdCol(Bd::Receipts, "Rts From", 4500).below("").right().totals(Adds::Every)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    BdCol(Bd::Bills, "Bills From", 4500).below("").right().totals(Adds::Every)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    BdCol(Bd::Balance, "Bal As On", 4500).below("").right().totals(Adds::Every)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    BdCol(Bd::Lesser, "Col 3 or 4", 4500).below("Which is <").right().totals(Adds::Every)
        .prints(13, Align::Right, FieldFormat::Fixed2),
    BdCol(Bd::StoredReceipts, common::kUnwritten, 0).hide().right(),
    BdCol(Bd::StoredBills, common::kUnwritten, 0).hide(),
    BdCol(Bd::Kind, common::kUnwritten, 0).hide(),
}};
} // namespace

void BookDebtsReport::setup(plat::SheetModel& s, const Params& p)
{
    const QString from = plat::formatDate(p.from, QStringLiteral("dd-MM-yy"));
    const QString span = from + QStringLiteral(" To ") + plat::formatDate(p.to, QStringLiteral("dd-MM-yy"));
    setupTitleRows(s, p.scope, StoredReceipts, QStringLiteral("Book Debts Report "));
    setupHeadings(s, kBookDebts);
    // These texts go in after setupHeadings, because the table has an empty second heading line
    // for these four columns and would blank them again. printPlan reads them back from row 5, so
    // their form matters on paper too.
    s.setText(5, Opening, from);
    s.setText(5, Receipts, span);
    s.setText(5, Bills, span);
    s.setText(5, Balance, common::dayText(p.to));
    kBookDebts.formatColumns(s, 4, 5);
}

int BookDebtsReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    // The stored figures are those of the To date; From only labels the columns.
    const plat::Rows rows =
        db.query(QStringLiteral("SELECT bd_agent_code, bd_opbal, bd_rec, bd_bills FROM circ_bankdebts "
                                "WHERE unit_code = ? AND bd_ason_date = ? ORDER BY bd_agent_code"),
                 {p.scope.unitCode, plat::dbDate(p.to)});
    // An agent (of the blank kind) in ARIAL 8, its serial and figures on the right, its
    // code on the left; the total bold maroon, its label on the left, its figures "0.00"
    // on the right.
    const common::RowLook agent =
        common::RowLook{Code, StoredBills, {}, looks::arial8(), false, {}, true, false, StoredReceipts}.withAlignment(SlNo, SlNo);
    common::RowLook total = common::RowLook{Lesser, Lesser, {}, looks::arial8(true, looks::kMaroon)}
                                .withAlignment(SlNo, SlNo, plat::HAlign::Left)
                                .withAlignment(Opening, Lesser)
                                .withFormat(Opening, Lesser, kFixed2);
    total.alignTexts = false;
    common::RowWriter<Col> out(s, body(), kBookDebts, {{kBlank, agent}, {kEndTot, total}});
    progress.setRange(0, rows.size());
    int serial = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++serial);
        const Decimal op = r.dec(QStringLiteral("bd_opbal"));
        const Decimal rec = r.dec(QStringLiteral("bd_rec"));
        const Decimal bill = r.dec(QStringLiteral("bd_bills"));
        // The closing balance is opening plus bills less receipts: 500.00 + 300.00 - 200.00 gives
        // 600.00. ApplyBookDebtsFormula repeats this sum from the cells, so a change here has to
        // be made there as well.
        const Decimal bal = op + bill - rec;
        out.next(kBlank);
        out.number(SlNo, serial);
        out.set(Code, r.text(QStringLiteral("bd_agent_code")));
        out.set(Opening, op);
        out.set(Receipts, rec);
        out.set(Bills, bill);
        out.set(Balance, bal);
        // The smaller of the balance and the period's bills: with bills of 300.00 and a balance of
        // 600.00 it is 300.00. An agent in credit has a negative balance, which is then the
        // smaller one and lowers the column's total.
        out.set(Lesser, bill > bal ? bal : bill);
        // Second copies of the receipts and bills, out of sight. The formula overwrites the
        // visible cells, and these are what it goes back to without another query, so nothing else
        // should write to them.
        out.set(StoredReceipts, rec);
        out.set(StoredBills, bill);
        if (out.row() > 12) progress.setTopRow(s, out.row() - 12);
    }
    // This empty line does more than separate: the formula walks down the agents until it meets an
    // empty serial, and without the gap it would take the Total row, which has its label in that
    // same column, for an agent.
    out.blank(kBlank);
    const int row = out.total(kEndTot, SlNo, QStringLiteral("Total"));
    s.setLastRow(row + 5);
    return row;
}

common::PrintPlan BookDebtsReport::printPlan(const plat::SheetModel& s, const Params&) const
{
    const QList<Field> cells = kBookDebts.fields();
    const QList<Field> heading = common::asShown(cells);
    // The second heading line: the dates of columns 4 to 7 as "dd-MM-yy" where their
    // text is a date, each in 22 condensed characters.
    const QString left = QStringLiteral("L"), right = QStringLiteral("R");
    common::FieldLine dates;
    dates.marks(QStringLiteral("\\D")).field(s.text(5, SlNo), 6, left).field(s.text(5, Code), 9, left);
    dates.marks(QStringLiteral("\\C"));
    for (int c = Opening; c <= Lesser; ++c) {
        QString text = s.text(5, c);
        // The opening date is skipped because setup already wrote it as "dd-MM-yy". The closing
        // date is in the form of dayText and is turned into the short one here, while the two
        // spans and the words under the last heading do not read as a date and print as they
        // stand.
        if (c > Opening) {
            const QDate d = plat::parseShortDate(text);
            if (d.isValid()) text = plat::formatDate(d, QStringLiteral("dd-MM-yy"));
        }
        dates.field(text, 22, right);
    }
    dates.marks(QStringLiteral("\\d\\c"));
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("os.prn"));
    plan.page = {71, 61, common::FooterOpening::RuleOrEmptyOnLast};
    plan.order = common::TestOrder::PageTestFirst;
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\E\\D\\C"), 80),
                                     {PrintLine::cells(QStringLiteral("\\D"), heading, QStringLiteral("\\d")).onRow(4),
                                      PrintLine::text(dates.text())});
    plan.kinds[kEndTot] = {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\D"), cells, QStringLiteral("\\d")),
                            PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells({}, cells, {})}};
    return plan;
}

// Reads the number at the start of a text and ignores the rest: " -12.50 kg" gives -12.50,
// "12.5.3" gives 12.5 and "1 000" gives 1, as blanks are skipped only before the number. A text
// without a leading number gives the default Decimal.
Decimal LeadingNumber(const QString& text)
{
    // A sign, digits and one decimal point, read until the first other character.
    QString number;
    bool point = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A sign counts only as the very first character kept. In "5-3" the minus ends the reading
        // and the result is 5.
        if ((ch == QLatin1Char('-') || ch == QLatin1Char('+')) && number.isEmpty()) {
            number += ch;
        } else if (ch.isDigit()) {
            number += ch;
        } else if (ch == QLatin1Char('.') && !point) {
            point = true;
            number += ch;
        } else if (ch.isSpace() && number.isEmpty()) {
            continue;
        } else {
            break;
        }
    }
    while (!number.isEmpty() && !number.back().isDigit()) number.chop(1);
    if (number == QLatin1String("-") || number == QLatin1String("+")) return {};
    return Decimal::parse(number).value_or(Decimal());
}

// Changes the receipts or the bills of every agent on the sheet, then works out the balances, the
// lesser figures and the Total row afresh. Changes build on each other, since the visible cells
// are the starting point: "X" with 2 applied twice makes 40.00 into 160.00. Returns false, with
// the sheet untouched, when the column, the operator or the total row does not fit.
bool ApplyBookDebtsFormula(plat::SheetModel& s, int column, const QString& op, const Decimal& value, int totalRow)
{
    using C = BookDebtsReport::Col;
    if (column != C::Receipts && column != C::Bills) return false;
    if (totalRow <= 0) return false;  // no Show yet: no agent rows and no Total row
    // A value of zero means going back to the stored figures, whatever the operator, so "/" can
    // never divide by zero further down. The column must still be one of the two allowed.
    const bool restore = value.isZero();
    if (!restore && op != QLatin1String("+") && op != QLatin1String("-") && op != QLatin1String("X") &&
        op != QLatin1String("/"))
        return false;
    Decimal receipts, bills, balance, lesser;
    const int last = s.lastRow();
    // Starts at the first row under the two heading lines and ends at the first empty serial,
    // which is the gap that fill leaves above the Total row.
    for (int row = 6; row <= last && !s.text(row, C::SlNo).isEmpty(); ++row) {
        // Going back restores both columns, not just the one named, because earlier calls may have
        // changed either of them.
        if (restore) {
            s.setNumber(row, C::Receipts, s.number(row, C::StoredReceipts));
            s.setNumber(row, C::Bills, s.number(row, C::StoredBills));
        } else {
            const Decimal cell = s.number(row, column);
            Decimal changed = cell;
            if (op == QLatin1String("+")) changed = cell + value;
            if (op == QLatin1String("-")) changed = cell - value;
            if (op == QLatin1String("X")) changed = cell * value;
            if (op == QLatin1String("/")) changed = cell / value;
            s.setNumber(row, column, changed);
        }
        // Worked out from the cells after they were written, so it takes in the new figure. With
        // an opening of 100.00, receipts of 40.00 and bills of 60.00 the balance is 120.00;
        // doubling the receipts to 80.00 brings it down to 80.00, and the lesser figure stays at
        // 60.00.
        const Decimal bal = s.number(row, C::Opening) + s.number(row, C::Bills) - s.number(row, C::Receipts);
        const Decimal bill = s.number(row, C::Bills);
        const Decimal less = bal < bill ? bal : bill;
        s.setNumber(row, C::Balance, bal);
        s.setNumber(row, C::Lesser, less);
        receipts += s.number(row, C::Receipts);
        bills += bill;
        balance += bal;
        lesser += less;
    }
    // The sums are collected anew in the loop and replace the old ones. The opening column's total
    // is left as it is, since no operator changes an opening balance.
    s.setNumber(totalRow, C::Receipts, receipts);
    s.setNumber(totalRow, C::Bills, bills);
    s.setNumber(totalRow, C::Balance, balance);
    s.setNumber(totalRow, C::Lesser, lesser);
    return true;
}

} // namespace reports
