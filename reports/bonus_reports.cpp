#include "reports/bonus_reports.h"

#include <QHash>
#include <algorithm>
#include <QList>

#include "billing/agent_values.h"
#include "billing/ledger_balances.h"
#include "common/report_columns.h"
#include "common/report_dates.h"
#include "common/report_names.h"
#include "common/sheet_looks.h"
#include "common/unit_access.h"
#include "platform/text.h"

namespace reports {

namespace {

using common::Align;
using common::Field;
using common::FieldFormat;
using common::PrintLine;
using plat::Decimal;
namespace looks = common::looks;
namespace kinds = common::kinds;
using common::formats::kFixed2;

using Onam = AnnualBonusReport;
using OnamCol = common::Column<Onam::Col>;
/// The Onam bonus sheet's columns and the empty ones the print lays out after them
/// (never written, laid out by the sheet's defaults): the figures' headings on the
/// right, their sums in the total. On paper the texts on the left, the figures on the
/// right; a detail line formats them "0.00", but for the amount and the empty seventh
/// and ninth fields.
constexpr common::LeadingColumnTable<Onam::Col, Onam::LastPrinted> kOnamColumns{{
    OnamCol(Onam::Code, "Code", 1750).prints(8),
    OnamCol(Onam::Name, "Agent Name", 10750).prints(23),
    OnamCol(Onam::Amount, "Amount", 2000).right().totals(common::Adds::Every).prints(10, Align::Right),
    OnamCol(Onam::Bonus, "1 % Bonus ", 2500).right().totals(common::Adds::Every)
        .prints(10, Align::Right, FieldFormat::Fixed2),
    OnamCol(Onam::Col(5), common::kUnwritten, 0).prints(10, Align::Right, FieldFormat::Fixed2),
    OnamCol(Onam::Col(6), common::kUnwritten, 0).prints(10, Align::Right, FieldFormat::Fixed2),
    OnamCol(Onam::Col(7), common::kUnwritten, 0).prints(8, Align::Right),
    OnamCol(Onam::Col(8), common::kUnwritten, 0).prints(9, Align::Right, FieldFormat::Fixed2),
    OnamCol(Onam::Col(9), common::kUnwritten, 0).prints(8, Align::Right),
    OnamCol(Onam::Col(10), common::kUnwritten, 0).prints(10, Align::Right, FieldFormat::Fixed2),
    OnamCol(Onam::Col(11), common::kUnwritten, 0).prints(10, Align::Right, FieldFormat::Fixed2),
    OnamCol(Onam::Col(12), common::kUnwritten, 0).prints(10, Align::Right, FieldFormat::Fixed2),
    OnamCol(Onam::LastPrinted, common::kUnwritten, 0).prints(10, Align::Right, FieldFormat::Fixed2),
}};

using Ba = BonusAgentsReport;
using BaCol = common::Column<Ba::Col>;
/// The bonus agents' columns, through the last shown one: the figures' headings "0.00"
/// on the right; the amounts totalled, the total rounded to cents, on paper "0.00".
constexpr common::LeadingColumnTable<Ba::Col, Ba::Amount> kBonusAgents{{
    BaCol(Ba::SlNo, "Sl No", 1600).prints(10),
    BaCol(Ba::Unit, "Unit Code", 3000).prints(10),
    BaCol(Ba::Code, "Agent Code", 3000).prints(10),
    BaCol(Ba::NameLocation, "Agent Name & Location", 14500).prints(25),
    BaCol(Ba::BonusPer, "Bonus %", 3000).format("0.00").right().prints(8),
    BaCol(Ba::Amount, "Bonus Amount", 3500).format("0.00").right().totals(common::Adds::Every).roundedTotals(2)
        .prints(12, Align::Right, FieldFormat::Fixed2),
}};

// ---- the Onam bonus

/// The candidates' rows: the detail rows of the scheme that take part, with enough
/// copies, not hidden, of the unit and product (one code, when given). Bound values:
/// candidateBinds().
QString candidateRows(const AnnualBonusParams& p)
{
    QString sql = QStringLiteral(
        "FROM circ_agentdetails d JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
        "AND m.unit_code = d.unit_code "
        "WHERE m.unit_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ? AND d.agent_onam_bonus = 1 "
        "AND d.agent_current_copy > ? AND d.agent_use_flag = 0");
    if (!p.agentCode.trimmed().isEmpty()) sql += QStringLiteral(" AND d.agent_code = ?");
    return sql;
}

QVariantList candidateBinds(const AnnualBonusParams& p)
{
    QVariantList b{p.scope.unitCode, p.scope.productCode, onam::kScheme, onam::kMinCopies};
    if (!p.agentCode.trimmed().isEmpty()) b << p.agentCode.trimmed();
    return b;
}

/// The Round Off the clearance test is held against: 0 for an empty box.
Decimal roundOffValue(const QString& text)
{
    if (text.trimmed().isEmpty()) return Decimal();
    const std::optional<Decimal> d = Decimal::parseStrict(text);
    if (!d) throw common::ReportRefused(kBadRoundOff, QStringLiteral("roundOff"));
    return *d;
}

/// Each candidate's bill totals per bill date of the bill window, in date order.
QHash<QString, QList<Decimal>> billTotals(const plat::Db& db, const AnnualBonusParams& p)
{
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT b.bill_agent_code, SUM(b.bill_debit_amount) AS total FROM circ_dlybilldetails b "
                       "WHERE b.unit_code = ? AND b.bill_ac_code = ? AND b.bill_date >= ? AND b.bill_date <= ? "
                       "AND b.bill_agent_code IN (SELECT d.agent_code ") +
            candidateRows(p) +
            QStringLiteral(") GROUP BY b.bill_agent_code, b.bill_date ORDER BY b.bill_agent_code, b.bill_date"),
        QVariantList{p.scope.unitCode, codes::kLineSale, plat::dbDate(p.year.billsFrom()), plat::dbDate(p.year.billsTo())} +
            candidateBinds(p));
    QHash<QString, QList<Decimal>> out;
    for (const plat::Row& r : rows) out[billing::AgentKey(r.text(0))] << r.dec(1);
    return out;
}

/// True when the totals, counted up to and including the first that is zero or less,
/// count exactly twelve.
bool twelveBills(const QList<Decimal>& totals)
{
    int count = 0;
    for (const Decimal& t : totals) {
        ++count;
        if (t.sign() <= 0) break;
    }
    return count == onam::kBills;
}

struct Receipts {
    billing::AgentAmounts clearance;  ///< the clearance month, cancelled receipts left out
    billing::AgentAmounts paid;       ///< the collection window, neither cancelled nor hidden
};

Receipts receiptSums(const plat::Db& db, const AnnualBonusParams& p)
{
    const onam::BonusYear& y = p.year;
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT r.rec_agent_code, "
                       "SUM(CASE WHEN r.rec_date >= ? AND r.rec_date <= ? THEN r.rec_total END) AS clearance, "
                       "SUM(CASE WHEN r.rec_use_flag = 0 AND r.rec_date >= ? AND r.rec_date <= ? THEN r.rec_total END) "
                       "AS paid FROM circ_receipt r WHERE r.unit_code = ? AND r.rec_product_code = ? "
                       "AND r.rec_cancel_flag = 0 AND r.rec_date >= ? AND r.rec_date <= ? "
                       "AND r.rec_agent_code IN (SELECT d.agent_code ") +
            candidateRows(p) + QStringLiteral(") GROUP BY r.rec_agent_code"),
        QVariantList{plat::dbDate(y.clearanceFrom()), plat::dbDate(y.clearanceTo()), plat::dbDate(y.collectionFrom()),
                     plat::dbDate(y.collectionTo()), p.scope.unitCode, p.scope.productCode,
                     plat::dbDate(std::min(y.clearanceFrom(), y.collectionFrom())),
                     plat::dbDate(std::max(y.clearanceTo(), y.collectionTo()))} +
            candidateBinds(p));
    Receipts out;
    for (const plat::Row& r : rows) {
        out.clearance.add(r.text(0), r.dec(1));
        out.paid.add(r.text(0), r.dec(2));
    }
    return out;
}

billing::AgentAmounts dishonouredDebits(const plat::Db& db, const AnnualBonusParams& p)
{
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT j.je_agent_code, SUM(j.je_debit_amt) FROM circ_journalentry j "
                       "WHERE j.unit_code = ? AND j.je_product_code = ? AND j.je_date >= ? AND j.je_date <= ? "
                       "AND j.je_journal_code = ? AND j.je_cancel_flag = 0 AND j.je_agent_code IN (SELECT d.agent_code ") +
            candidateRows(p) + QStringLiteral(") GROUP BY j.je_agent_code"),
        QVariantList{p.scope.unitCode, p.scope.productCode, plat::dbDate(p.year.collectionFrom()),
                     plat::dbDate(p.year.collectionTo()), onam::kDishonouredHead} +
            candidateBinds(p));
    billing::AgentAmounts out;
    for (const plat::Row& r : rows) out.add(r.text(0), r.dec(1));
    return out;
}

} // namespace

// ==== the Onam bonus

namespace onam {

QString BonusYear::text() const
{
    return QStringLiteral("%1-%2").arg(first).arg((first + 1) % 100, 2, 10, QLatin1Char('0'));
}

BonusYear lastEndedYear(const QDate& today)
{
    // The year starting in August of last year ends on 31 August of this one.
    BonusYear y{today.year() - 1};
    if (!(y.lastDay() < today)) --y.first;
    return y;
}

QList<BonusYear> yearsOffered(const QDate& today)
{
    QList<BonusYear> out;
    for (BonusYear y = lastEndedYear(today); y.first >= kFirstYear; --y.first) out << y;
    return out;
}

} // namespace onam

void AnnualBonusReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Bonus, QStringLiteral("Onam Bonus Report "));
    kOnamColumns.layHeadings(s, 4, {}, Bonus);
    looks::headings(s, {4, Code, 4, Bonus});
    s.setColWidth(kindColumn(s), 0);
    kOnamColumns.formatColumns(s, 4, 4);
}

int AnnualBonusReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    s.setText(3, 1, QStringLiteral("Onam Bonus Report  [ ") + p.roundOff + QStringLiteral("] Rs. Round Off"));
    const Decimal roundOff = roundOffValue(p.roundOff);

    const plat::Rows candidates =
        db.query(QStringLiteral("SELECT d.agent_code, m.agent_name ") + candidateRows(p) +
                     QStringLiteral(" ORDER BY d.agent_serialno, d.agent_code"),
                 candidateBinds(p));
    const QHash<QString, QList<Decimal>> bills = billTotals(db, p);
    const billing::AgentAmounts balances = billing::TrialBalanceAmounts(
        p.year.balanceFrom(), p.year.balanceTo(),
        billing::Scope{p.scope.unitCode, p.scope.productCode, p.scope.schemeCode}, db);
    const Receipts receipts = receiptSums(db, p);
    const billing::AgentAmounts debits = dishonouredDebits(db, p);

    // A candidate in ARIAL 8, its figures "0.00" on the right; the total's figures alone
    // in ARIAL 8, "0.00" on the right.
    const common::RowLook candidate{Name, Bonus, kFixed2, looks::arial8()};
    common::RowLook total = candidate;
    total.firstCol = Amount;
    common::RowWriter<Col> out(s, body(), kOnamColumns, {{kinds::kDetail, candidate}, {kinds::kEndTotal, total}});
    progress.setRange(0, candidates.size());
    int read = 0;
    for (const plat::Row& r : candidates) {
        progress.setValue(++read);
        const QString code = r.text(0);
        if (!twelveBills(bills.value(billing::AgentKey(code)))) continue;
        const Decimal owed = (balances.value(code) - receipts.clearance.value(code).round(2)).round(2);
        if (!(owed < roundOff)) continue;
        const Decimal amount = (receipts.paid.value(code) - debits.value(code)).round(2);
        out.next(kinds::kDetail);
        out.set(Code, code);
        out.set(Name, r.text(1));
        out.set(Amount, amount);
        out.set(Bonus, (amount / Decimal(100)).round(2));
        if (out.row() > 15) progress.setTopRow(s, out.row() - 12);
        progress.breathe();
    }
    out.blank(kinds::kDetail);
    // The total without a label: its sums alone.
    const int row = out.total(kinds::kEndTotal, Amount, {});
    progress.message(kBonusOver);
    return row;
}

common::PrintPlan AnnualBonusReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> detail = kOnamColumns.fields();
    const QList<Field> heading = common::asShown(detail);
    // The total's figures under the detail's; no label over the code and the name.
    const QList<Field> total = common::labelOver(detail, Code, 31, Name);
    const QString dc = QStringLiteral("\\D\\C"), dcClose = QStringLiteral("\\d\\c");
    common::PrintPlan plan;
    plan.fileName = common::PrintFileName::fixed(QStringLiteral("os.prn"));
    plan.page = common::kReportPage;
    plan.order = common::TestOrder::PageTestFirst;
    plan.body = body();
    plan.header = common::pageHeader(common::titleLines(QStringLiteral("\\E\\D\\C"), 80),
                                     {PrintLine::cells(dc, heading, dcClose).onRow(4),
                                      PrintLine::cells(dc, heading, dcClose).onRow(5)});
    plan.kinds[kinds::kEndTotal] = {{PrintLine::rule(), PrintLine::cells(QStringLiteral("\\C"), total, QStringLiteral("\\c")),
                            PrintLine::rule()}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), detail, QStringLiteral("\\c"))}};
    return plan;
}

// ==== the bonus agents

void BonusAgentsReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, Amount, QStringLiteral("Bonus Agents Report"));
    setupHeadings(s, kBonusAgents);
    s.setAlignment({4, SlNo, 4, NameLocation}, plat::HAlign::Left);
    kBonusAgents.formatColumns(s, 4, 4);
}

int BonusAgentsReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    common::refuseReversedDates(p.from, p.to, common::fields::kTo);
    // Only the user's units (as the unit list offers them): the one in the box, or all of them.
    const QString unit = p.unitCode.trimmed();
    if (!unit.isEmpty() && !common::IsUserUnit(db, p.scope.userId, unit))
        throw common::ReportRefused(common::kUnitNotAllowed, common::fields::kUnit);
    s.setText(3, 1, common::rangeTitle(QStringLiteral("Bonus Agents Report"), p.from, p.to));

    QString sql = QStringLiteral(
        "SELECT j.unit_code, j.je_agent_code, m.agent_name, m.agent_location, j.je_bonus_per, j.je_credit_amt "
        "FROM circ_journalentry j "
        "JOIN circ_agentmaster m ON m.agent_serialno = j.je_agent_serialno AND m.unit_code = j.unit_code "
        "JOIN circ_agentdetails d ON d.agent_serialno = j.je_agent_serialno AND d.unit_code = j.unit_code "
        "AND d.agent_scheme_code = ? "
        "WHERE j.je_date >= ? AND j.je_date <= ? AND j.je_bonus_per <> 0 AND d.agent_use_flag = 0 AND ");
    QVariantList binds{p.scope.schemeCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    sql += common::UserUnitCondition(QStringLiteral("j.unit_code"), p.scope.userId, binds);
    if (!unit.isEmpty()) {
        sql += QStringLiteral(" AND j.unit_code = ?");
        binds << unit;
    }
    const plat::Rows rows =
        db.query(sql + QStringLiteral(" ORDER BY j.unit_code, j.je_bonus_per DESC, j.je_code"), binds);

    // An agent in ARIAL 8, its figures "0.00" on the right; the grand total in Arial 9
    // bold maroon, boxed, every cell "0.00", its figures on the right.
    common::RowLook agent{NameLocation, Amount, kFixed2, looks::arial8()};
    agent.alignTexts = false;
    common::RowLook grand{NameLocation, Amount, kFixed2, plat::CellFont{QStringLiteral("Arial"), 9, true, looks::kMaroon}, true};
    grand.alignTexts = false, grand.formatTexts = true;
    common::RowWriter<Col> out(s, body(), kBonusAgents, {{kinds::kDetail, agent}, {kinds::kGrandTotal, grand}});
    progress.setRange(0, rows.size());
    int serial = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++serial);
        out.next(kinds::kDetail);
        out.set(SlNo, QString::number(serial));
        out.set(Unit, r.text(0));
        out.set(Code, r.text(1));
        out.set(NameLocation, r.text(2) + QStringLiteral(", ") + r.text(3));
        out.set(BonusPer, r.dec(4));
        out.set(Amount, r.dec(5));
        if (out.row() > 15) progress.setTopRow(s, out.row() - 12);
        if (out.row() % 25 == 0) progress.breathe();
    }
    if (!rows.empty()) {
        out.blank(kinds::kDetail);
        out.total(kinds::kGrandTotal, SlNo, QStringLiteral("Grand Total"));
    }
    if (out.row() > 15) progress.setTopRow(s, out.row() - 12);
    s.setLastRow(out.row() + 5);
    return out.row();
}

common::PrintPlan BonusAgentsReport::printPlan(const plat::SheetModel&, const Params&) const
{
    const QList<Field> detail = kBonusAgents.fields();
    // "Grand Total" over the serial and the unit.
    const QList<Field> total = common::labelOver(detail, SlNo, 30, Unit);
    return common::registerPlan(body(), detail, detail, total, kinds::kGrandTotal);
}

} // namespace reports
