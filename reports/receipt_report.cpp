#include "reports/receipt_report.h"

#include <algorithm>
#include <array>
#include <functional>

#include "common/report_columns.h"
#include "common/codes.h"
#include "common/report_names.h"
#include "common/unit_access.h"
#include "common/sheet_looks.h"
#include "platform/text.h"
#include "common/report_dates.h"
#include "receipts/pay_types.h"
#include "reports/outstanding.h"

namespace reports {

namespace {

using plat::Decimal;
namespace looks = common::looks;

const QString& kDet = common::kinds::kDetail;
const QString& kGrandTotal = common::kinds::kGrandTotal;
const QString& kClosing = common::kinds::kSubTotalShort;
const QString kTo = QStringLiteral("to");

/// The pay type, which is also its slot among the pay-mode totals (-1: none of them).
int payTypeOf(const plat::Row& r, const QString& column)
{
    if (r.isNull(column)) return -1;
    const long long t = r.toLong(column);
    return t >= codes::kPayCash && t <= codes::kPayDraft ? int(t) : -1;
}

plat::CellFont arial9(bool bold, const QColor& colour) { return {QStringLiteral("Arial"), 9, bold, colour}; }

/// The four running amounts of a list.
struct PayTotals {
    std::array<Decimal, codes::kPayDraft + 1> byMode{};  ///< by pay type
    Decimal grand;
    void add(int mode, const Decimal& amount)
    {
        if (mode >= 0) byMode[size_t(mode)] += amount;
        grand += amount;
    }
};

/// The free copies' scheme left out of a product's lists ("" for none).
QString freeScheme(const QString& product)
{
    if (product == codes::kVesper) return codes::kVesperFree;
    if (product == codes::kDaily) return codes::kDailyFree;
    return {};
}

/// The look of a closing line: `first` to `last` in Arial 9 bold (of `colour`), boxed,
/// "0.00"; the cells keep their alignment.
common::RowLook closingLook(int first, int last, const QColor& colour = looks::kMaroon)
{
    common::RowLook l{last, last, QStringLiteral("0.00"), arial9(true, colour), true};
    l.firstCol = first, l.alignTexts = false, l.formatTexts = true;
    return l;
}

/// The looks of a list's rows: a receipt in ARIAL 8 through `last`, its amount on the
/// right (a number "0.00" where the amount is not its text); the grand total in Arial 9
/// bold maroon, boxed, "0.00".
template <class Col>
common::RowLooks listLooks(Col last, bool amountAsText)
{
    common::RowLook receipt{last, last, {}, looks::arial8()};
    receipt.alignTexts = false;
    receipt = receipt.withAlignment(Col::Amount, Col::Amount);
    if (!amountAsText) receipt = receipt.withFormat(Col::Amount, Col::Amount, QStringLiteral("0.00"));
    return {{kDet, receipt}, {kGrandTotal, closingLook(Col::Number, last)}};
}

/// The closing block's two blank rows and the four pay-mode total rows: labels in
/// `label`, amounts in `amount`.
template <class Col>
void writeModeTotals(common::RowWriter<Col>& out, Col label, Col amount, const PayTotals& t)
{
    out.blank(kClosing);
    out.blank(kClosing);
    const std::array<std::pair<QString, Decimal>, 4> lines{{{QStringLiteral("Cash Total"), t.byMode[codes::kPayCash]},
                                                            {QStringLiteral("Cheque Total"), t.byMode[codes::kPayCheque]},
                                                            {QStringLiteral("DD Total"), t.byMode[codes::kPayDraft]},
                                                            {QStringLiteral("Grand Total"), t.grand}}};
    for (const auto& [text, sum] : lines) {
        out.next(kClosing, closingLook(label, amount));
        out.set(label, text);
        out.number(amount, sum.round(2));
    }
}

/// The newest rows in view once the list passes row 15.
void follow(common::ProgressSink& progress, const plat::SheetModel& s, int row)
{
    if (row > 15) progress.setTopRow(s, row - 12);
}

/// The receipts, a row each, with their pay mode's name and, for a cheque or draft, its
/// bank, number, date and narration (a cash receipt shows no narration), marked "det",
/// the agent's code and name (or the party and the scheme) in `code` and `name`; the
/// amounts added to `totals` by pay mode; `more` completes each row. The window breathes
/// after each row, and the newest rows stay in view. The queries name their columns
/// alike: shown_no, shown_day, code_text, name_text, pay_type, amount, bank_name, chq_no,
/// chq_date, remarks.
template <class Col>
void writeReceipts(common::RowWriter<Col>& out, const plat::Rows& rows, Col code, Col name,
                   common::ProgressSink& progress, PayTotals& totals, const std::function<void(const plat::Row&)>& more)
{
    progress.setRange(0, rows.size());
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        out.next(kDet);
        out.set(Col::Number, r.text(QStringLiteral("shown_no")));
        out.set(Col::Date, plat::shortDate(r.date(QStringLiteral("shown_day"))));
        out.set(code, r.text(QStringLiteral("code_text")));
        out.set(name, r.text(QStringLiteral("name_text")));
        const int mode = payTypeOf(r, QStringLiteral("pay_type"));
        if (mode >= 0) out.set(Col::PayType, receipts::PayTypeText(mode));
        if (mode == codes::kPayCheque || mode == codes::kPayDraft) {
            out.set(Col::Bank, r.text(QStringLiteral("bank_name")));
            out.set(Col::ChequeNo, r.text(QStringLiteral("chq_no")));
            out.set(Col::ChequeDate, plat::shortDate(r.date(QStringLiteral("chq_date"))));
            out.set(Col::Narration, r.text(QStringLiteral("remarks")));
        }
        const Decimal amount = r.dec(QStringLiteral("amount"));
        totals.add(mode, amount);
        out.set(Col::Amount, amount);
        more(r);
        follow(progress, out.sheet(), out.row());
        progress.breathe();
    }
}

/// The rows of a list: its table and column prefix, its product and scheme rule.
struct ListSource {
    QString table;   ///< circ_receipt or circ_pdc
    QString prefix;  ///< rec or pdc
    bool receipts;   ///< circ_receipt: the second numbers for users who see them
};

ListSource sourceOf(ReceiptList list)
{
    if (list == ReceiptList::Cheque) return {QStringLiteral("circ_pdc"), QStringLiteral("pdc"), false};
    return {QStringLiteral("circ_receipt"), QStringLiteral("rec"), true};
}

const QString kCalendarProduct = codes::kCalendar;
const QString& kCalendarScheme = codes::kCalendarSale;

using Rl = ReceiptListReport;
using RlCol = common::Column<Rl::Col>;
using enum common::Align;
constexpr auto Fixed2 = common::FieldFormat::Fixed2;
// On paper ten fields, one blank between them, 136 characters: the dates print whole in
// 11 and the receipt numbers in 13 (the 13 characters of the receipt series: cut, the
// numbers of one series would print alike), the room taken from the narration (the
// general layout: from its empty third field). The receipt and cheque numbers print
// whole, a longer one moving the fields after it.

/// The receipt lists' columns: the number column holds the 13 characters of a series
/// number, the code column the closing block's bold labels ("Cheque Total" the widest);
/// the amount's heading "0.00" on the right, a receipt's amount written as its "0.00"
/// text, the grand total rounded to cents. The receipt of a row is kept beyond the row
/// kind, hidden.
constexpr common::ColumnTable<Rl::Col> kReceiptList{{
    RlCol(Rl::Number, "Receipt No", 3600).prints(13).printsWhole(),
    RlCol(Rl::Date, "Date", 3000).prints(11),
    RlCol(Rl::Code, "Ag.Code", 2900).prints(8),
    RlCol(Rl::Name, "Agent Name", 6300).prints(25),
    RlCol(Rl::PayType, "Pay Type", 2000).prints(8),
    RlCol(Rl::Amount, "Amount", 5000).format("0.00").right().totals(common::Adds::Every).asAmountText().rounded(2)
        .prints(12, Right, Fixed2),
    RlCol(Rl::Bank, "Bank", 6000).prints(20),
    RlCol(Rl::ChequeNo, "Chq/DD No", 4000).prints(10).printsWhole(),
    RlCol(Rl::ChequeDate, "Chq.Date", 4000).prints(11),
    RlCol(Rl::Narration, "Narration", 7000).prints(9),
    RlCol(Rl::Kind, "", 0).hide(),
    RlCol(Rl::KeyUnit, common::kUnwritten, 0).hide(),
    RlCol(Rl::KeyProduct, common::kUnwritten, 0).hide(),
    RlCol(Rl::KeyScheme, common::kUnwritten, 0).hide(),
    RlCol(Rl::KeyNumber, common::kUnwritten, 0).hide(),
}};

using Gr = GeneralReceiptReport;
using GrCol = common::Column<Gr::Col>;
/// The general receipt report's columns: the heading of the pay type "0.00" on the
/// right (as the report has always laid it); the amounts rounded to cents, totalled.
constexpr common::ColumnTable<Gr::Col> kGeneral{{
    GrCol(Gr::Number, "Receipt No", 3600).prints(15).printsWhole(),
    GrCol(Gr::Date, "Date", 3000).prints(11),
    GrCol(Gr::Blank, " ", 0).prints(4),
    GrCol(Gr::Party, "Party Name", 6300).prints(25),
    GrCol(Gr::Scheme, "Scheme Name", 6300).prints(8),
    GrCol(Gr::PayType, "Pay Type", 2000).format("0.00").right().prints(12, Left, Fixed2),
    GrCol(Gr::Amount, "Amount", 4000).totals(common::Adds::Every).rounded(2).prints(20, Right, Fixed2),
    GrCol(Gr::Bank, "Bank", 6000).prints(10),
    GrCol(Gr::ChequeNo, "Chq/DD No", 4000).prints(10).printsWhole(),
    GrCol(Gr::ChequeDate, "Chq.Date", 4000).prints(12),
    GrCol(Gr::Narration, "Narration", 7000),
    GrCol(Gr::Kind, "", 0).hide(),
}};

} // namespace

// ==== the receipt, post-dated cheque and calendar receipt lists

void ReceiptListReport::setup(plat::SheetModel& s, const Params& p)
{
    common::ReportScope scope = p.scope;
    scope.unitName = p.unitName;
    setupTitleRows(s, scope, Kind, QStringLiteral("Receipt Report"));
    setupHeadings(s, kReceiptList);
    kReceiptList.formatColumns(s, 4, 4);
    s.setAlignment({4, Bank, 4, Kind}, plat::HAlign::Left);
}

int ReceiptListReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    progress.setTopRow(s, 4);  // every report starts in view from its top
    // The drill-down keys stand beyond the row kind, where the body's clearing does not reach.
    s.clear({firstDataRow(), KeyUnit, std::max({s.lastRow(), s.usedRows(), firstDataRow()}), KeyNumber});
    common::refuseReversedDates(p.from, p.to, kTo);
    const ListSource src = sourceOf(list_);
    const QString unit = list_ == ReceiptList::Circulation ? p.unitCode.trimmed() : p.scope.unitCode;
    // Only a unit the user may work in.
    if (list_ == ReceiptList::Circulation && !unit.isEmpty() && !common::MayWorkIn(db, p.scope.userId, unit))
        throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);

    const QString product = list_ == ReceiptList::Calendar ? kCalendarProduct : p.scope.productCode;
    switch (list_) {
    case ReceiptList::Circulation:
        s.setText(3, 1, common::rangeTitle(p.security ? QStringLiteral("Receipt Report [Including Security Contribution]")
                                              : QStringLiteral("Receipt Report"),
                                   p.from, p.to));
        break;
    case ReceiptList::Cheque:
        s.setText(3, 1, QStringLiteral("Post Dated Cheque Report from ") + common::dayText(p.from) + QStringLiteral(" to ") +
                            common::dayText(p.to));
        break;
    case ReceiptList::Calendar: s.setText(3, 1, common::rangeTitle(QStringLiteral("Receipt Report"), p.from, p.to)); break;
    }

    // One pass over the unit's rows of the range, with the agent's name, the detail row
    // of the product and the row's own scheme, and the bank when there is one.
    const bool second = src.receipts && p.scope.userType;
    QString sql = QStringLiteral(
                      "SELECT t.%1_no AS own_no, %2 AS shown_no, t.%1_date AS shown_day, t.%1_agent_code AS code_text, "
                      "m.agent_name AS name_text, t.%1_pay_type AS pay_type, t.%1_total AS amount, b.bank_name, "
                      "t.%1_chq_no AS chq_no, t.%1_chq_date AS chq_date, t.%1_remarks AS remarks, "
                      "t.%1_product_code AS product, t.%1_scheme_code AS scheme "
                      "FROM %3 t JOIN circ_agentmaster m ON m.agent_serialno = t.%1_agent_serialno "
                      "JOIN circ_agentdetails d ON d.agent_serialno = t.%1_agent_serialno "
                      "AND d.agent_product_code = ? AND d.agent_scheme_code = t.%1_scheme_code "
                      "LEFT JOIN bankmaster b ON b.bank_code = t.%1_bank_code "
                      "WHERE t.unit_code = ? AND t.%1_product_code = ? AND t.%1_date >= ? AND t.%1_date <= ? "
                      "AND t.%1_cancel_flag = 0")
                      .arg(src.prefix, second ? QStringLiteral("t.x_rec_no") : QStringLiteral("t.%1_no").arg(src.prefix),
                           src.table);
    QVariantList binds{product, unit, product, plat::dbDate(p.from), plat::dbDate(p.to)};
    if (list_ == ReceiptList::Cheque) sql += QStringLiteral(" AND t.pdc_transfer_flag = 0");
    if (list_ == ReceiptList::Calendar) {
        sql += QStringLiteral(" AND d.agent_scheme_code = ?");
        binds << kCalendarScheme;
    } else if (const QString freeCode = freeScheme(product); !freeCode.isEmpty()) {
        sql += QStringLiteral(" AND d.agent_scheme_code <> ?");
        binds << freeCode;
    }
    if (list_ == ReceiptList::Circulation && p.sales != p.security) {
        sql += QStringLiteral(" AND t.rec_sales_security = ?");
        binds << (p.security ? 1 : 0);
    }
    if (list_ != ReceiptList::Cheque && p.payMode >= 0) {
        sql += QStringLiteral(" AND t.rec_pay_type = ?");
        binds << p.payMode;
    }
    if (!p.agentCode.isEmpty()) {
        sql += QStringLiteral(" AND t.%1_agent_code = ?").arg(src.prefix);
        binds << p.agentCode.trimmed();
    }
    if (!p.scope.userType) sql += QStringLiteral(" AND t.%1_use_flag = 0").arg(src.prefix);
    sql += second ? QStringLiteral(" ORDER BY t.rec_date, t.x_rec_no, t.rec_no")
                  : QStringLiteral(" ORDER BY t.%1_date, t.%1_no").arg(src.prefix);
    const plat::Rows rows = db.query(sql, binds);

    PayTotals totals;
    common::RowWriter<Col> out(s, body(), kReceiptList, listLooks(Kind, true));
    writeReceipts(out, rows, Code, Name, progress, totals, [&](const plat::Row& r) {
        out.set(KeyUnit, unit);
        out.set(KeyProduct, r.text(QStringLiteral("product")));
        out.set(KeyScheme, r.text(QStringLiteral("scheme")));
        out.set(KeyNumber, r.text(QStringLiteral("own_no")));
    });
    if (!rows.empty()) {
        out.blank(kDet);
        out.total(kGrandTotal, Number, QStringLiteral("Grand Total"));
    }
    writeModeTotals(out, Code, Amount, totals);

    if (list_ != ReceiptList::Calendar) {
        // The month's sales and security up to the To date: every agent, mode and scheme
        // of the unit and product, whatever the list's choices.
        QString sums = QStringLiteral(
                           "SELECT IFNULL(SUM(CASE WHEN %1_sales_security = 0 THEN %1_total END), 0) AS sales, "
                           "IFNULL(SUM(CASE WHEN %1_sales_security = 1 THEN %1_total END), 0) AS security "
                           "FROM %2 WHERE unit_code = ? AND %1_product_code = ? AND %1_date >= ? AND %1_date <= ? "
                           "AND %1_cancel_flag = 0")
                           .arg(src.prefix, src.table);
        if (!p.scope.userType) sums += QStringLiteral(" AND %1_use_flag = 0").arg(src.prefix);
        const plat::Rows month = db.query(sums, {unit, product, plat::dbDate(QDate(p.to.year(), p.to.month(), 1)),
                                                 plat::dbDate(p.to)});
        const QString upto =
            plat::formatDate(p.to, QStringLiteral("MMMM")) + QStringLiteral(" Upto ") +
            plat::formatDate(p.to, QStringLiteral("dd-MM-yyyy"));
        const std::array<std::pair<QString, Decimal>, 2> lines{
            {{QStringLiteral("Receipts of ") + upto, month[0].dec(QStringLiteral("sales"))},
             {QStringLiteral("Sec. Receipts of ") + upto, month[0].dec(QStringLiteral("security"))}}};
        for (const auto& [label, amount] : lines) {
            out.next(kClosing, closingLook(Code, Amount));
            out.set(Code, label);
            out.number(Amount, amount.round(2));
        }
    }
    follow(progress, s, out.row());
    return out.row();
}

common::PrintPlan ReceiptListReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return receiptPrintPlan(body(), false);
}

QString ReceiptListReport::exportFileName(const QString& caption, const Params& p) const
{
    return exportName(caption, list_ == ReceiptList::Circulation ? p.unitCode : p.scope.unitCode, p.from);
}

// ==== the general receipt report

void GeneralReceiptReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Kind, QStringLiteral("General Receipt Report"));
    setupHeadings(s, kGeneral);
    kGeneral.formatColumns(s, 4, 4);
    s.setAlignment({4, Amount, 4, Narration}, plat::HAlign::Left);
}

int GeneralReceiptReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    progress.setTopRow(s, 4);  // every report starts in view from its top
    common::refuseReversedDates(p.from, p.to, kTo);
    s.setText(3, 1, common::rangeTitle(QStringLiteral("General Receipt Report"), p.from, p.to));

    // The same receipts for the list and the summary: the unit's, of the range, not
    // cancelled, of a scheme in circ_scheme, the free copies' scheme left out.
    const QString from = QStringLiteral(" FROM circ_genreceipt g JOIN circ_scheme c ON c.scheme_code = g.grec_scheme_code");
    QString where = QStringLiteral(" WHERE g.unit_code = ? AND g.grec_date >= ? AND g.grec_date <= ? "
                                   "AND g.grec_cancel_flag = 0");
    QVariantList binds{p.scope.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    if (const QString freeCode = freeScheme(p.scope.productCode); !freeCode.isEmpty()) {
        where += QStringLiteral(" AND g.grec_scheme_code <> ?");
        binds << freeCode;
    }
    // The list compares the head as typed, the summary the head without its blanks.
    QString listWhere = where;
    QVariantList listBinds = binds;
    if (!p.head.isEmpty()) {
        listWhere += QStringLiteral(" AND g.grec_scheme_code = ?");
        listBinds << p.head;
        where += QStringLiteral(" AND g.grec_scheme_code = ?");
        binds << p.head.trimmed();
    }
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT g.grec_no AS shown_no, g.grec_date AS shown_day, g.grec_party_name AS code_text, "
                       "c.scheme_name AS name_text, g.grec_pay_type AS pay_type, g.grec_amount AS amount, b.bank_name, "
                       "g.grec_chqddno AS chq_no, g.grec_chqdddate AS chq_date, g.grec_remarks AS remarks") +
            from + QStringLiteral(" LEFT JOIN bankmaster b ON b.bank_code = g.grec_bank_code") + listWhere +
            QStringLiteral(" ORDER BY g.grec_date, g.grec_no"),
        listBinds);

    PayTotals totals;
    common::RowWriter<Col> out(s, body(), kGeneral, listLooks(Narration, false));
    writeReceipts(out, rows, Party, Scheme, progress, totals, [](const plat::Row&) {});
    if (!rows.empty()) {
        out.blank(kDet);
        out.total(kGrandTotal, Number, QStringLiteral("Grand Total"));
    }
    writeModeTotals(out, Party, Amount, totals);

    // The summary per scheme: its heading and its total bold, boxed; a scheme's name and
    // figures in Arial 9, its figures on the right, its amount "0.00".
    common::RowLook heading = closingLook(Party, Amount, Qt::black);
    heading.textTo = Party, heading.rightTo = Amount;
    common::RowLook figures{Scheme, Amount, {}, arial9(false, Qt::black)};
    figures.firstCol = PayType;
    figures = figures.withFormat(Amount, Amount, QStringLiteral("0.00"));
    common::RowLook name{Party, Party, {}, arial9(false, Qt::black)};
    name.firstCol = Party, name.alignTexts = false;
    common::RowLook total = common::RowLook{Amount, Amount, {}, arial9(true, Qt::black), true}
                                .withAlignment(PayType, PayType)
                                .withFormat(PayType, PayType, QStringLiteral("0"))
                                .withFormat(Amount, Amount, QStringLiteral("0.00"));
    total.firstCol = Party, total.alignTexts = false;

    out.blank(kClosing);
    out.next(kClosing, heading);
    out.set(Party, QStringLiteral("Scheme Type"));
    out.set(PayType, QStringLiteral("Nos"));
    out.set(Amount, QStringLiteral("Amount"));

    const plat::Rows schemes = db.query(
        QStringLiteral("SELECT g.grec_scheme_code, MAX(c.scheme_name) AS scheme_name, COUNT(*) AS scheme_nos, "
                       "SUM(g.grec_amount) AS tot_amount") +
            from + where + QStringLiteral(" GROUP BY g.grec_scheme_code ORDER BY g.grec_scheme_code"),
        binds);
    long long count = 0;  // the receipts the summary counts
    for (const plat::Row& r : schemes) {
        out.next(kClosing, figures);
        out.look(name);
        out.set(Party, r.text(QStringLiteral("scheme_name")));
        const long long n = r.toLong(QStringLiteral("scheme_nos"));
        out.number(PayType, n);
        out.number(Amount, r.dec(QStringLiteral("tot_amount")));
        count += n;
    }
    out.blank(kClosing);
    out.next(kClosing, total);
    out.set(Party, QStringLiteral("Total"));
    out.number(PayType, count);
    out.number(Amount, totals.grand.round(2));
    follow(progress, s, out.row());
    return out.row();
}

common::PrintPlan GeneralReceiptReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return receiptPrintPlan(body(), true);
}

QString GeneralReceiptReport::exportFileName(const QString& caption, const Params& p) const
{
    return exportName(caption, p.scope.unitCode, p.from);
}

// ==== print

common::PrintPlan receiptPrintPlan(const common::SheetBody& body, bool general)
{
    using common::Field;
    using common::PrintLine;
    using G = GeneralReceiptReport;
    using L = ReceiptListReport;
    const QList<Field> detail = general ? kGeneral.fields() : kReceiptList.fields();
    // The heading's last field is three wider than the detail's.
    QList<Field> heading = detail;
    heading.last().width += 3;
    const QString blank = QStringLiteral(" ");

    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("rpt.prn"));
    plan.page = {72, 62, common::FooterOpening::AlwaysRule};
    plan.body = body;
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {PrintLine::cells(QStringLiteral("\\C\\D"), heading, QStringLiteral("\\d\\c"), blank)
                                          .onRow(4)});
    const QString open = QStringLiteral("\\E\\D\\C");
    const QString close = QStringLiteral("\\d\\e\\c");
    // The closing lines: a label and an amount (the general layout: the summary's
    // number between them). The label field fits the longest month-to-date label.
    const PrintLine closing =
        general ? PrintLine::cells(open, {{G::Party, 25}, {G::PayType, 5, Right}, {G::Amount, 15, Right, Fixed2}},
                                   blank + close, blank)
                : PrintLine::cells(open, {{L::Code, 42}, {L::Amount, 15, Right}}, blank + close, blank);
    const PrintLine total = general ? PrintLine::cells(open, {{G::Number, 15}, {0, 10}, {G::Amount, 25, Right, Fixed2}}, close)
                                    : PrintLine::cells(open, {{L::Number, 15}, {L::Amount, 25, Right}}, close);
    plan.kinds[common::kinds::kGrandTotal] = {{PrintLine::rule(), total, PrintLine::rule()}};
    plan.kinds[common::kinds::kSubTotalShort] = {{closing}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"), blank)}};
    return plan;
}

} // namespace reports
