#include "reports/control_reports.h"

#include <QHash>
#include <memory>
#include <vector>

#include "common/report_columns.h"
#include "common/codes.h"
#include "common/report_names.h"
#include "common/unit_access.h"
#include "common/sheet_looks.h"
#include "platform/text.h"
#include "common/report_dates.h"
#include "reports/outstanding.h"
#include "common/page_totals.h"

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

const QString& kDet = common::kinds::kDetail;
const QString& kGtot = common::kinds::kGrandTotal;
const QString& kBlank = common::kinds::kBlank;
const QString& kFixed2 = common::formats::kFixed2;
const QString& kToField = common::fields::kTo;

QString rangeTitle(const QString& title, const ControlParams& p) { return common::rangeTitle(title, p.from, p.to); }
void refuseReversedDates(const ControlParams& p) { common::refuseReversedDates(p.from, p.to, kToField); }

/// An amount "0.00" when it is above zero, else nothing.
QString positive(const Decimal& d) { return d.sign() > 0 ? plat::amountText(d) : QString(); }

using Cs = ControlStatementReport;
using CsCol = common::Column<Cs::Col>;
/// The control statement's columns: the amounts and the columns after them on the right;
/// on paper the credits "0.00" (the copies of the sale as they stand).
constexpr common::ColumnTable<Cs::Col> kStatement{{
    CsCol(Cs::Blank, "", 100),
    CsCol(Cs::Description, "     Description", 12050).prints(50),
    CsCol(Cs::Debit, "Debit", 4000).right().prints(15, Align::Right),
    CsCol(Cs::Credit, "Credit", 4000).right().prints(15, Align::Right, FieldFormat::Fixed2),
    CsCol(Cs::Kind, common::kUnwritten, 0).hide().right(),
    CsCol(Cs::Spare, common::kUnwritten, 0).hide().right(),
}};

using Cb = ControlBreakupReport;
using CbCol = common::Column<Cb::Col>;
/// The break-up's columns: the voucher and the amount, and the columns after them,
/// "0.00" on the right; the amounts totalled.
constexpr common::ColumnTable<Cb::Col> kBreakup{{
    CbCol(Cb::Head, "Journal Head", 7500).prints(30),
    CbCol(Cb::Voucher, "Voucher No", 4000).format("0.00").right().prints(13),
    CbCol(Cb::Amount, "Amount", 6000).format("0.00").right().totals(common::Adds::Every).prints(10, Align::Right),
    CbCol(Cb::Kind, "", 0).hide().format("0.00").right(),
    CbCol(Cb::Spare, common::kUnwritten, 0).hide().format("0.00").right(),
}};

using Js = JournalStatementReport;
using JsCol = common::Column<Js::Col>;
/// The journal statement's columns: the amounts "0.00" on the right, shown above 0 and
/// totalled as they are (the total rounded), the page totals adding them; on paper
/// "Voucher No" prints as its first eight characters, a voucher number whole.
constexpr common::ColumnTable<Js::Col> kJournals{{
    JsCol(Js::Date, "Date", 2500).prints(12),
    JsCol(Js::AgentCode, "Agent Code", 3500).prints(10),
    JsCol(Js::Description, "Description", 12750).prints(23),
    JsCol(Js::Voucher, "Voucher No", 2500).prints(8).printsCutHeading().printsWhole(),
    JsCol(Js::Debit, "Debit", 3500).format("0.00").right().totals(common::Adds::Every).aboveZero().rounded(2)
        .prints(10, Align::Right, FieldFormat::Fixed2),
    JsCol(Js::Credit, "Credit", 3500).format("0.00").right().totals(common::Adds::Every).aboveZero().rounded(2)
        .prints(12, Align::Right, FieldFormat::Fixed2),
    JsCol(Js::Kind, common::kUnwritten, 0).hide().format("0.00").right(),
}};

using Jr = JournalRegisterReport;
using JrCol = common::Column<Jr::Col>;
/// The register's columns, with no filter: the amounts "0.00" on the right, totalled
/// and the totals rounded to cents. An agent filter hides the agent's columns and
/// widens the head to kWideHead; a head filter hides the head. On paper the agent name
/// passes through "0.00" (a name that reads as a number prints with two decimals), the
/// amounts print as the grid shows them, on the right as figures do, and the journal
/// and voucher numbers print whole.
constexpr common::ColumnTable<Jr::Col> kRegister{{
    JrCol(Jr::SlNo, "Sl No", 1200).prints(10),
    JrCol(Jr::JournalNo, "Journal No", 3500).prints(10).printsWhole(),
    JrCol(Jr::Date, "Date", 3000).prints(10),
    JrCol(Jr::Voucher, "V/No", 2000).prints(25).printsWhole(),
    JrCol(Jr::AgentCode, "Agent Code", 2500).prints(8),
    JrCol(Jr::AgentName, "Agent Name", 5000).prints(12, Align::Right, FieldFormat::Fixed2),
    JrCol(Jr::Head, "Account Head", 5000).prints(20),
    JrCol(Jr::Debit, "Debit", 3000).format("0.00").right().totals(common::Adds::Every).roundedTotals(2)
        .prints(10, Align::Right),
    JrCol(Jr::Credit, "Credit", 3000).format("0.00").right().totals(common::Adds::Every).roundedTotals(2)
        .prints(10, Align::Right),
    JrCol(Jr::Spare, common::kUnwritten, plat::SheetModel::kDefaultColWidth).prints(12),
    JrCol(Jr::Kind, common::kUnwritten, 0).hide(),
}};
constexpr int kWideHead = 12500;

} // namespace

// ==== control statement

QString SplitShortfall(bool noHeads, const Decimal& security, const Decimal& journalDebits,
                       const Decimal& journalCredits, const std::pair<Decimal, Decimal>& listed)
{
    // Without Split, Other Payments carries every journal debit and Other Receipts the
    // security contribution with the journal credits; under Split only the head lines
    // (and the security line beside them) carry them.
    const Decimal receipts = (security + journalCredits - listed.second - (noHeads ? Decimal() : security)).round(2);
    const Decimal payments = (journalDebits - listed.first).round(2);
    QStringList said;
    if (!receipts.isZero()) {
        const bool securityLeft = noHeads && !security.isZero();
        const bool unnamedLeft = !(receipts - (securityLeft ? security : Decimal()).round(2)).isZero();
        QStringList why;
        if (securityLeft) why << QStringLiteral("the Security Contribution is listed only with journal heads");
        if (unnamedLeft) why << QStringLiteral("journals of heads without a name are in no breakdown");
        said << QStringLiteral("Debit is %1 less than without Split (%2).")
                    .arg(plat::amountText(receipts), why.join(QStringLiteral("; ")));
    }
    if (!payments.isZero())
        said << QStringLiteral("Credit is %1 less than without Split (journals on free copies or of heads without a "
                               "name are in no breakdown).")
                    .arg(plat::amountText(payments));
    return said.isEmpty() ? QString() : QStringLiteral("Split: ") + said.join(QLatin1Char(' '));
}

void ControlStatementReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Credit, QStringLiteral("Control Statement"));
    setupHeadings(s, kStatement);
    looks::headings(s, {4, Blank, 4, Spare});
    kStatement.formatColumns(s, 4, std::max(4, s.lastRow()));
}

int ControlStatementReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                 common::ProgressSink& progress)
{
    if (p.scope.productCode == codes::kVesper) return fillVesper(db, p, s, progress);
    if (p.scope.productCode == codes::kDaily) return fillDaily(db, p, s, progress);
    return firstDataRow() - 1;
}

int ControlStatementReport::fillDaily(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                      common::ProgressSink& progress) const
{
    if (!p.period.trimmed().isEmpty()) s.setText(3, 1, QStringLiteral("Control Statement From ") + p.period);
    // The stored heads of the three sections, the user's pass of them (use flag 1 for
    // users of user type 1, else 0), by priority.
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT control_type, control_head, control_debit_amt, control_credit_amt FROM circ_control "
                       "WHERE unit_code = ? AND control_pdt_code = ? AND control_from_date >= ? AND control_to_date <= ? "
                       "AND control_use_flag = ? ORDER BY control_priority, control_from_date"),
        {p.scope.unitCode, p.scope.productCode, plat::dbDate(p.from), plat::dbDate(p.to), p.scope.userType ? 1 : 0});
    struct Section {
        int type;
        const char* caption;
        const char* kind;
    };
    // A section's caption in Arial 9 bold, centred, boxed, on green; a head in Arial 9,
    // its figures on the right.
    common::RowLook caption{Credit, Credit, {}, plat::CellFont{QStringLiteral("Arial"), 9, true, Qt::black}, true};
    caption.firstCol = Description, caption.alignTexts = false, caption.fill = QColor(192, 255, 192);
    caption = caption.withAlignment(Description, Credit, plat::HAlign::Centre);
    common::RowLook head{Description, Credit, {}, plat::CellFont{QStringLiteral("Arial"), 9, false, Qt::black}};
    head.firstCol = Description;
    const QString copies = QStringLiteral("cdet");
    common::RowWriter<Col> out(s, body(), kStatement,
                               {{QStringLiteral("achead"), caption}, {QStringLiteral("sachead"), caption},
                                {kDet, head}, {copies, head}});
    for (const Section& section : {Section{1, "Bill Account", "achead"}, Section{2, "Security Account", "sachead"},
                                   Section{3, "Sale Copies", "sachead"}}) {
        out.next(QString::fromLatin1(section.kind));
        out.set(Description, QString::fromLatin1(section.caption));
        for (const plat::Row& r : rows) {
            if (r.toInt(QStringLiteral("control_type")) != section.type) continue;
            if (section.type == 3) {
                // Copies, as stored.
                out.next(copies);
                out.set(Credit, r.dec(QStringLiteral("control_credit_amt")).toString());
            } else {
                out.next(kDet);
                out.set(Debit, positive(r.dec(QStringLiteral("control_debit_amt"))));
                out.set(Credit, positive(r.dec(QStringLiteral("control_credit_amt"))));
            }
            out.set(Description, r.text(QStringLiteral("control_head")));
            progress.breathe();
        }
    }
    const int row = out.row();
    // The print walks on to the first row without a description.
    s.setLastRow(std::max(s.lastRow(), row + 1));
    return row + 1;
}

int ControlStatementReport::fillVesper(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                       common::ProgressSink& progress) const
{
    s.setText(3, 1, QStringLiteral("Control Statement From ") + p.period);
    if (p.period.trimmed().isEmpty()) throw common::ReportRefused(kSelectBillingPeriod, QStringLiteral("period"));

    // The period's outstanding of every scheme of the unit, summed; an empty sum is 0.
    const plat::Rows summary = db.query(
        QStringLiteral("SELECT SUM(os_op_bal) AS op_bal, SUM(os_sale_amt) AS sale_amt, SUM(os_sale_copy) AS sale_copy, "
                       "SUM(os_receipt) AS receipt, SUM(os_ret_amt) AS tot_ret, SUM(os_closing_bal) AS tot_closing_bal "
                       "FROM circ_outstanding WHERE unit_code = ? AND os_bill_period = ?"),
        {p.scope.unitCode, p.period.trimmed()});
    const plat::Row& sum = summary[0];
    const Decimal opening = sum.dec(QStringLiteral("op_bal"));
    const Decimal security = sum.dec(QStringLiteral("sale_copy")) * Decimal(2) * *Decimal::parse(u"2.5") / Decimal(100);
    const QVariant from = plat::dbDate(p.from), to = plat::dbDate(p.to);

    // The journal lines of the period's bills: debits and credits of the unit, and by
    // account head (bills of the free copies left out, heads without a master row too).
    // The two figures are read under Split too: what the breakdown leaves out of them is
    // told on the screen.
    struct Head {
        QString name;
        Decimal debit, credit;
    };
    std::vector<Head> heads;
    if (p.split) {
        const plat::Rows byHead = db.query(
            QStringLiteral("SELECT a.ac_name, SUM(l.bill_debit_amount) AS debit, SUM(l.bill_credit_amount) AS credit "
                           "FROM circ_billdetails l JOIN circ_bill b ON b.bill_no = l.bill_no AND b.unit_code = l.unit_code "
                           "JOIN accountheads a ON a.ac_code = l.bill_rec_no "
                           "WHERE l.unit_code = ? AND l.product_code = ? AND l.bill_date >= ? AND l.bill_date <= ? "
                           "AND l.bill_ac_code = ? AND b.bill_scheme_code <> ? "
                           "GROUP BY a.ac_name ORDER BY a.ac_name"),
            {p.scope.unitCode, p.scope.productCode, from, to, codes::kLineJournal, codes::kVesperFree});
        for (const plat::Row& r : byHead)
            heads.push_back({r.text(QStringLiteral("ac_name")), r.dec(QStringLiteral("debit")), r.dec(QStringLiteral("credit"))});
    }
    const Decimal journalDebits =
        db.query(QStringLiteral("SELECT SUM(bill_debit_amount) FROM circ_billdetails WHERE unit_code = ? "
                                "AND product_code = ? AND bill_date >= ? AND bill_date <= ? AND bill_ac_code = ?"),
                 {p.scope.unitCode, p.scope.productCode, from, to, codes::kLineJournal})[0]
            .dec(0);
    const Decimal journalCredits =
        db.query(QStringLiteral("SELECT SUM(l.bill_credit_amount) FROM circ_bill b JOIN circ_billdetails l "
                                "ON l.bill_no = b.bill_no AND l.unit_code = b.unit_code WHERE l.unit_code = ? "
                                "AND b.bill_product_code = ? AND b.bill_scheme_code <> ? "
                                "AND l.bill_date >= ? AND l.bill_date <= ? AND l.bill_ac_code = ?"),
                 {p.scope.unitCode, p.scope.productCode, codes::kVesperFree, from, to, codes::kLineJournal})[0]
            .dec(0);

    const QString lead = QStringLiteral("     ");
    const QString sub = QStringLiteral("               (");
    const QString dashes = QStringLiteral("--");
    // The opening and closing balances in Arial 9 bold maroon, the lines between in Arial
    // 9, their amounts "0.00"; the amounts on the right.
    common::RowLook plain = common::RowLook{Description, Spare, {}, plat::CellFont{QStringLiteral("Arial"), 9, false, Qt::black}}
                                .withAlignment(Kind, Spare, plat::HAlign::Left);
    plain.rightTo = Credit;
    common::RowLook balance = plain;
    balance.font = plat::CellFont{QStringLiteral("Arial"), 9, true, looks::kMaroon};
    plain = plain.withFormat(Debit, Credit, kFixed2);
    common::RowWriter<Col> out(s, body(), kStatement,
                               {{QString(), plain}, {QStringLiteral("opbal"), balance}, {QStringLiteral("cbal"), balance}});
    auto line = [&](const QString& label, const QString& kind = {}) {
        out.next(kind);
        out.set(Description, label);
    };

    line(lead + QStringLiteral("Opening Balance"), QStringLiteral("opbal"));
    out.set(Debit, opening.sign() <= 0 ? plat::amountText(opening) : dashes);
    out.set(Credit, opening.sign() > 0 ? plat::amountText(opening) : dashes);
    progress.breathe();
    line(lead + p.schemeName);
    out.set(Credit, sum.dec(QStringLiteral("sale_amt")));
    line(lead + QStringLiteral("Security Contribution"));
    out.set(Credit, security);

    line(lead + QStringLiteral("Other Payments"));
    int n = 0;
    if (!p.split) {
        out.set(Debit, dashes);
        out.set(Credit, journalDebits);
    } else {
        if (heads.empty()) {
            out.set(Debit, dashes);
            out.set(Credit, dashes);
        }
        for (const Head& h : heads) {
            if (h.debit.sign() <= 0) continue;
            line(sub + QString::number(++n) + QStringLiteral(") ") + h.name);
            out.set(Debit, dashes);
            out.set(Credit, h.debit.round(2));
        }
    }
    line(lead + QStringLiteral("Receipts"));
    out.set(Debit, sum.dec(QStringLiteral("receipt")));

    line(lead + QStringLiteral("Other Receipts"));
    if (!p.split) {
        out.set(Debit, security + journalCredits);
        out.set(Credit, dashes);
    } else {
        if (heads.empty()) {
            out.set(Debit, dashes);
            out.set(Credit, dashes);
        }
        n = 0;
        for (const Head& h : heads) {
            line(sub + QString::number(++n) + QStringLiteral(") ") + h.name);
            out.set(Debit, h.credit.round(2));
            out.set(Credit, dashes);
            progress.breathe();
        }
        if (n > 0) {
            line(sub + QString::number(n + 1) + QStringLiteral(") SECURITY RECEIPT"));
            out.set(Debit, security);
        }
    }
    progress.setStatus(p.split ? SplitShortfall(heads.empty(), security, journalDebits, journalCredits, [&] {
        std::pair<Decimal, Decimal> listed;
        for (const Head& h : heads) {
            if (h.debit.sign() > 0) listed.first += h.debit.round(2);
            listed.second += h.credit.round(2);
        }
        return listed;
    }())
                               : QString());
    line(lead + QStringLiteral("Forwarding Charges"));
    out.set(Debit, plat::amountText(sum.dec(QStringLiteral("tot_ret"))));
    line(lead + QStringLiteral("Closing Balance"), QStringLiteral("cbal"));
    out.set(Debit, plat::amountText(sum.dec(QStringLiteral("tot_closing_bal"))));
    s.setLastRow(std::max(s.lastRow(), out.row() + 1));
    return out.row();
}

common::PrintPlan ControlStatementReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> amounts = kStatement.fields();
    const QList<Field> copies = common::asShown(amounts);
    const PrintLine caption = PrintLine::cells(QStringLiteral("\\E\\D"), {{Description, 20}}, QStringLiteral("\\d\\e"));
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("ctrl.prn"));
    plan.page = {71, 60, common::FooterOpening::AlwaysRule};
    plan.order = common::TestOrder::PageTestFirst;
    plan.body = body();
    // The statement ends at the first row without a description, whatever its kind.
    plan.kindOf = [this](const plat::SheetModel& s, int row) {
        if (s.text(row, Description).isEmpty()) return QString();
        const QString kind = rowKind(s, row);
        return kind.isEmpty() ? kDet : kind;
    };
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\E\\D\\C"), 80),
                                     {PrintLine::cells({}, copies, {}).onRow(4)});
    plan.kinds[QStringLiteral("achead")] = {{caption, PrintLine::rule()}};
    plan.kinds[QStringLiteral("sachead")] = {{PrintLine::rule(), caption, PrintLine::rule()}};
    plan.kinds[QStringLiteral("cdet")] = {{PrintLine::cells({}, copies, {})}};
    plan.otherKinds = {{PrintLine::cells({}, amounts, {})}};
    return plan;
}

// ==== control break-up

void ControlBreakupReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Amount, QStringLiteral("Control BreakUp "));
    setupHeadings(s, kBreakup);
    looks::headings(s, {4, Head, 4, Spare});
    kBreakup.formatColumns(s, 4, std::max(4, s.lastRow()));
}

int ControlBreakupReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    refuseReversedDates(p);
    s.setText(3, 1, rangeTitle(QStringLiteral("Control Break Up"), p));
    // Every journal of the unit, product and dates counts, cancelled or flagged alike.
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT j.je_voucher_no, MAX(a.ac_name) AS ac_name, j.je_journal_code, "
                       "IFNULL(SUM(j.je_debit_amt), 0) + IFNULL(SUM(j.je_credit_amt), 0) AS tot_amount "
                       "FROM circ_journalentry j JOIN accountheads a ON a.ac_code = j.je_journal_code "
                       "WHERE j.unit_code = ? AND j.je_date >= ? AND j.je_date <= ? AND j.je_product_code = ? "
                       "GROUP BY j.je_journal_code, j.je_voucher_no ORDER BY j.je_journal_code, j.je_voucher_no"),
        {p.scope.unitCode, plat::dbDate(p.from), plat::dbDate(p.to), p.scope.productCode});
    // A voucher's line (of the blank kind) in ARIAL 8, its number on the right; the
    // total bold maroon, its amount on the right; every cell "0.00".
    common::RowLook line{Head, Spare, kFixed2, looks::arial8()};
    line.alignTexts = false, line.formatTexts = true, line.rightTo = Voucher;
    common::RowLook total{Voucher, Spare, kFixed2, looks::arial8(true, looks::kMaroon)};
    total.alignTexts = false, total.formatTexts = true, total.rightTo = Amount;
    common::RowWriter<Col> out(s, body(), kBreakup, {{kBlank, line}, {kGtot, total}});
    progress.setRange(0, rows.size());
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        // An empty row before each head after the first.
        if (out.changes(r.text(QStringLiteral("je_journal_code")))) out.blank(kBlank);
        out.next(kBlank);
        out.set(Head, r.text(QStringLiteral("ac_name")));
        out.set(Voucher, r.text(QStringLiteral("je_voucher_no")));
        out.set(Amount, r.dec(QStringLiteral("tot_amount")).round(2));
        progress.breathe();
    }
    out.blank(kBlank);
    const int row = out.total(kGtot, Head, QStringLiteral("Total"));
    if (row > 15) progress.setTopRow(s, row - 14);
    return row;
}

common::PrintPlan ControlBreakupReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> cells = kBreakup.fields();
    const QString sep = QStringLiteral(" ");
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("sdb.prn"));
    plan.page = {72, 62, common::FooterOpening::AlwaysRule};
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136),
                                     {PrintLine::cells(QStringLiteral("\\D"), cells, QStringLiteral("\\d"), sep).onRow(4)});
    plan.kinds[kGtot] = {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\D"), cells, QStringLiteral("\\d"), sep),
                          PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells({}, cells, {}, sep)}};
    return plan;
}

// ==== journal entry statement

void JournalStatementReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Credit, QStringLiteral("Journal Entry Statement"));
    setupHeadings(s, kJournals);
    looks::headings(s, {4, Date, 4, Kind});
    kJournals.formatColumns(s, 4, std::max(4, s.lastRow()));
}

int JournalStatementReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                 common::ProgressSink& progress)
{
    refuseReversedDates(p);
    s.setText(3, 1, rangeTitle(QStringLiteral("Journal Entry Statement"), p));
    const QString flagged = p.scope.userType ? QString() : QStringLiteral(" AND j.je_use_flag = 0");
    const QVariantList binds{p.scope.unitCode, p.scope.productCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    const QString where = QStringLiteral("WHERE j.unit_code = ? AND j.je_product_code = ? AND j.je_date >= ? "
                                         "AND j.je_date <= ? AND j.je_cancel_flag = 0") +
                          flagged;
    // The voucher's sums on each head, dated by its earliest entry.
    const plat::Rows heads = db.query(
        QStringLiteral("SELECT MIN(j.je_date) AS je_date, j.je_journal_code, MAX(a.ac_name) AS ac_name, "
                       "MAX(a.ac_dr_cr) AS ac_dr_cr, j.je_voucher_no, SUM(j.je_debit_amt) AS debit, "
                       "SUM(j.je_credit_amt) AS credit FROM circ_journalentry j "
                       "JOIN accountheads a ON a.ac_code = j.je_journal_code ") +
            where +
            QStringLiteral(" GROUP BY j.je_journal_code, j.je_voucher_no "
                           "ORDER BY MIN(j.je_date), j.je_voucher_no, j.je_journal_code"),
        binds);
    // Every entry's agent line, read at once and kept by head and voucher, by agent code:
    // only an entry whose agent has a detail row of the product and scheme gets one (its
    // amounts stay in the head line all the same).
    const plat::Rows entries = db.query(
        QStringLiteral("SELECT j.je_date, j.je_journal_code, j.je_voucher_no, d.agent_code, m.agent_name, "
                       "j.je_debit_amt, j.je_credit_amt FROM circ_journalentry j "
                       "JOIN circ_agentmaster m ON m.agent_serialno = j.je_agent_serialno AND m.unit_code = j.unit_code "
                       "JOIN circ_agentdetails d ON d.agent_serialno = j.je_agent_serialno AND d.unit_code = j.unit_code "
                       "AND d.agent_product_code = ? AND d.agent_scheme_code = ? ") +
            where + QStringLiteral(" ORDER BY j.je_journal_code, j.je_voucher_no, d.agent_code, j.je_code"),
        QVariantList{p.scope.productCode, p.scope.schemeCode} + binds);
    // Head and voucher matched as the server matches them.
    auto voucherKey = [](const plat::Row& r, const QString& code) {
        return plat::matchKey(r.text(QStringLiteral("je_journal_code"))) + QChar(0) + plat::matchKey(code);
    };
    QHash<QString, std::vector<int>> byVoucher;
    for (int i = 0; i < entries.size(); ++i)
        byVoucher[voucherKey(entries[i], entries[i].text(QStringLiteral("je_voucher_no")))].push_back(i);

    // A detail line in ARIAL 8, its texts on the left; the total in Arial 9 bold red.
    common::RowLook line{Voucher, Kind, kFixed2, looks::arial8()};
    common::RowLook total{Voucher, Kind, kFixed2, plat::CellFont{QStringLiteral("Arial"), 9, true, looks::kRed}};
    total.alignTexts = false;
    total.formatTexts = true;
    common::RowWriter<Col> out(s, body(), kJournals, {{kDet, line}, {kGtot, total}});
    auto inView = [&] {
        if (out.row() > 15) progress.setTopRow(s, out.row() - 12);
    };
    progress.setRange(0, heads.size());
    int read = 0;
    for (const plat::Row& h : heads) {
        progress.setValue(++read);
        const int side = h.toInt(QStringLiteral("ac_dr_cr"));
        if (side != 0 && side != 1) continue;
        const QString code = h.text(QStringLiteral("je_journal_code"));
        const QString voucher = h.text(QStringLiteral("je_voucher_no"));
        auto headLine = [&] {
            out.next(kDet);
            out.set(Date, common::dayText(h.date(QStringLiteral("je_date"))));
            out.set(AgentCode, code);
            out.set(Description, h.text(QStringLiteral("ac_name")));
            out.set(Voucher, voucher);
            out.set(Debit, h.dec(QStringLiteral("debit")));
            out.set(Credit, h.dec(QStringLiteral("credit")));
            inView();
        };
        int agents = 0;
        auto agentLines = [&] {
            for (int i : byVoucher.value(voucherKey(h, voucher))) {
                const plat::Row& e = entries[i];
                // The agent's side is the head's other side; the voucher as the entry has it.
                out.next(kDet);
                out.set(Date, common::dayText(e.date(QStringLiteral("je_date"))));
                out.set(AgentCode, e.text(QStringLiteral("agent_code")));
                out.set(Description, e.text(QStringLiteral("agent_name")));
                out.set(Voucher, e.text(QStringLiteral("je_voucher_no")));
                out.set(Debit, e.dec(QStringLiteral("je_credit_amt")));
                out.set(Credit, e.dec(QStringLiteral("je_debit_amt")));
                inView();
                ++agents;
                progress.breathe();
            }
        };
        if (side == 0) {
            headLine();
            agentLines();
            if (agents > 0) out.blank(kDet);
        } else {
            agentLines();
            headLine();
            out.blank(kDet);
        }
    }
    progress.breathe();
    out.blank(kDet);
    return out.total(kGtot, Date, QStringLiteral("Total"));
}

common::PrintPlan JournalStatementReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> cells = kJournals.fields();
    const QString sep = QStringLiteral(" ");
    const PrintLine marked = PrintLine::cells(QStringLiteral("\\D"), cells, QStringLiteral("\\d"), sep);
    auto totals = std::make_shared<RunningTotals>(kJournals.columns(&JsCol::totalled));
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("je.prn"));
    plan.page = {72, 60, common::FooterOpening::AlwaysRule};
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\D\\C"), 136), {marked.onRow(4)});
    plan.kinds[kGtot] = {{PrintLine::rule(), marked, PrintLine::blank()}};
    plan.otherKinds = summing({PrintLine::cells({}, cells, {}, sep)}, totals);
    // Every page, the last one too, closes with the sums of every line printed so far.
    plan.footer = [totals, marked](common::PageEnd) {
        return QStringList{common::PrintFile::rule(), totals->line(QStringLiteral("Page Total"), marked),
                           common::PrintFile::rule(), QString(), common::PrintFile::signature()};
    };
    return plan;
}

// ==== journal entry register

void JournalRegisterReport::setup(plat::SheetModel& s, const Params& p)
{
    common::ReportScope scope = p.scope;
    scope.unitName = p.unitName;
    setupTitleRows(s, scope, Credit, QStringLiteral("Journal Entry Report"));
    setupHeadings(s, kRegister);
    // An agent filter hides the agent's columns and widens the head; a head filter
    // hides the head.
    const bool agent = !p.agentCode.trimmed().isEmpty();
    const bool head = !p.journalCode.trimmed().isEmpty();
    if (agent) {
        s.setColWidth(AgentCode, 0);
        s.setColWidth(AgentName, 0);
    }
    if (head || agent) s.setColWidth(Head, head ? 0 : kWideHead);
    s.setAlignment({4, SlNo, 4, Credit}, plat::HAlign::Left);
    kRegister.formatColumns(s, 4, std::max(4, s.lastRow()));
}

int JournalRegisterReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                common::ProgressSink& progress)
{
    refuseReversedDates(p);
    s.setText(3, 1, rangeTitle(QStringLiteral("Journal Entry Report"), p));
    const QString unit = p.unitCode.trimmed();
    if (unit.isEmpty()) return firstDataRow() - 1;
    // Only a unit the user may work in.
    if (!common::MayWorkIn(db, p.scope.userId, unit))
        throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);

    // An entry is listed once when its agent has a detail row of the product in the
    // unit (of the paper's sale scheme for the two papers).
    QString scheme;
    if (p.scope.productCode == codes::kVesper) scheme = codes::kVesperSale;
    if (p.scope.productCode == codes::kDaily) scheme = codes::kDailySale;
    QString sql = QStringLiteral(
        "SELECT j.je_code, j.je_date, j.je_voucher_no, j.je_agent_code, m.agent_name, a.ac_name, j.je_debit_amt, "
        "j.je_credit_amt FROM circ_journalentry j "
        "JOIN circ_agentmaster m ON m.agent_serialno = j.je_agent_serialno AND m.unit_code = ? "
        "JOIN accountheads a ON a.ac_code = j.je_journal_code "
        "WHERE j.unit_code = ? AND j.je_product_code = ? AND j.je_date >= ? AND j.je_date <= ? AND j.je_cancel_flag = 0 "
        "AND EXISTS (SELECT 1 FROM circ_agentdetails d WHERE d.agent_serialno = j.je_agent_serialno "
        "AND d.agent_product_code = ? AND d.unit_code = ?");
    QVariantList binds{unit, unit, p.scope.productCode, plat::dbDate(p.from), plat::dbDate(p.to), p.scope.productCode, unit};
    if (!scheme.isEmpty()) {
        sql += QStringLiteral(" AND d.agent_scheme_code = ?");
        binds << scheme;
    }
    sql += QStringLiteral(")");
    if (!p.scope.userType) sql += QStringLiteral(" AND j.je_use_flag = 0");
    if (!p.agentCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND j.je_agent_code = ?");
        binds << p.agentCode.trimmed();
    }
    if (!p.journalCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND j.je_journal_code = ?");
        binds << p.journalCode.trimmed();
    }
    const plat::Rows rows = db.query(sql + QStringLiteral(" ORDER BY j.je_date, j.je_code"), binds);
    // An entry in ARIAL 8, its amounts "0.00" on the right; the grand total in Arial 9
    // bold maroon, boxed, its amounts "0.00".
    common::RowLook entry{Head, Credit, kFixed2, looks::arial8()};
    entry.alignTexts = false;
    common::RowLook grand = common::RowLook{Credit, Credit, {}, plat::CellFont{QStringLiteral("Arial"), 9, true, looks::kMaroon}}
                                .withFormat(Debit, Credit, kFixed2);
    grand.alignTexts = false, grand.border = true;
    common::RowWriter<Col> out(s, body(), kRegister, {{kDet, entry}, {kGtot, grand}});
    progress.setRange(0, rows.size());
    int serial = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++serial);
        out.next(kDet);
        out.set(SlNo, QString::number(serial));
        out.set(JournalNo, r.text(QStringLiteral("je_code")));
        out.set(Date, common::dayText(r.date(QStringLiteral("je_date"))));
        out.set(Voucher, r.text(QStringLiteral("je_voucher_no")));
        out.set(AgentCode, r.text(QStringLiteral("je_agent_code")));
        out.set(AgentName, r.text(QStringLiteral("agent_name")));
        out.set(Head, r.text(QStringLiteral("ac_name")));
        out.set(Debit, r.dec(QStringLiteral("je_debit_amt")));
        out.set(Credit, r.dec(QStringLiteral("je_credit_amt")));
        if (out.row() > 15) progress.setTopRow(s, out.row() - 12);
        if (out.row() % 25 == 0) progress.breathe();
    }
    if (!rows.empty()) {
        out.blank(kDet);
        out.total(kGtot, SlNo, QStringLiteral("Grand Total"));
    }
    s.setLastRow(out.row() + 5);
    return out.row();
}

common::PrintPlan JournalRegisterReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> detail = kRegister.fields();
    QList<Field> heading = detail;
    heading.last().width = 15;
    // "Grand Total" over the serial and the journal number.
    const QList<Field> total = common::labelOver(detail, SlNo, 30, JournalNo);
    return common::registerPlan(body(), heading, detail, total, kGtot);
}

} // namespace reports
