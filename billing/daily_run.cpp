/*
 * Makes a period's bills for one agent or a whole unit, working each bill out in memory and
 * writing its rows in batches. StartDailyRun() reads the rates, holidays and agents and, for a
 * rerun of one agent, removes its old bill; readInputs() then reads the unit's amendments,
 * receipts, journals and balances in grouped queries, keyed by agent. AgentBill turns these into
 * the lines of one agent, where later steps use totals left by earlier ones, so the order in
 * make() is part of the result. Line ids, the serial number and the row batches are shared by all
 * agents of the run. At the end the rows are flushed before kept allocations are carried to them,
 * and the number series are written back last.
 */
#include "billing/daily_run.h"

#include <QHash>
#include <array>
#include <algorithm>
#include <climits>
#include <optional>

#include "billing/codes.h"
#include "billing/ledger_balances.h"
#include "billing/row_batch.h"
#include "billing/security_balances.h"
#include "common/numbers.h"
#include "platform/text.h"

namespace billing {

using plat::Decimal;

namespace {

Decimal R2(const Decimal& d) { return d.round(2); }
Decimal R3(const Decimal& d) { return d.round(3); }

} // namespace

// ---- what both runs share

PricedLine PriceSaleLine(SaleLine line, int chPer, int salary, int margin, const Decimal& c, int n, const Decimal& r)
{
    // With `chPer` 0, `c` is an amount off each copy; otherwise it is a percentage of the rate
    // `r`. `amount` is what the agent pays for all `n` copies, to two places, and `perCopy` is the
    // commission shown on the line. The roundings in between differ by kind of line and by salary,
    // so branches that look alike are not interchangeable.
    PricedLine out;
    const Decimal copies(n), held(margin);
    if (chPer == 0 && salary == 1) {
        // A salaried agent pays its first `margin` copies at the full rate.
        if (margin > n) {
            // With fewer copies than the margin, each one is at the full rate and `perCopy` is
            // left unset.
            out.amount = copies * r;
        } else {
            // For 10 copies, a margin of 4, a rate of 5 and a commission of 1, this gives 4 * 5 +
            // 6 * 4 = 44.
            out.amount = held * r + (copies - held) * (r - c);
            out.perCopy = c;
        }
    } else if (chPer == 0) {
        // The net price is rounded before it is multiplied, to three places for a weekday line and
        // two for a calendar line, so the rounding grows with the copies. Sunday and weekly lines
        // multiply the unrounded price.
        Decimal net = r - c;
        if (line == SaleLine::Weekday) net = R3(net);
        if (line == SaleLine::Calendar) net = R2(net);
        out.amount = copies * net;
        out.perCopy = c;
    } else {
        // A rate of 4 at 33.33 percent gives a share of 1.3332. A salaried agent's weekday line
        // pays 4 - 1.333 = 2.667 a copy, 266.70 for 100 copies, and shows a commission of 1.33; an
        // unsalaried agent's line shows the unrounded 1.3332.
        const Decimal share = r * c / 100;
        if (salary == 1 && line == SaleLine::Weekday) {
            out.amount = copies * R3(r - R3(share));
            out.perCopy = R2(share);
        } else {
            out.amount = copies * R3(r - share);
            out.perCopy = salary == 1 && line == SaleLine::Sunday ? R3(share) : share;
        }
    }
    out.amount = R2(out.amount);
    return out;
}

QString TextOrEmpty(const QVariant& v)
{
    // A null value gives a null QString, which a binding can tell apart from an empty one; the
    // literal is empty but not null, so the caller gets a text in both cases.
    const QString t = v.toString();
    return t.isEmpty() ? QStringLiteral("") : t;
}

QString DailyRunCaption(const QString& agentCode, int done, int total)
{
    // The third of 120 agents, with code A001, ends the caption in "[A001]    [3/120]".
    return QStringLiteral("Generate Bill ") + QString(25, u' ') + QStringLiteral("[") + agentCode +
           QStringLiteral("]    [") + QString::number(done) + QStringLiteral("/") + QString::number(total) +
           QStringLiteral("]");
}

namespace {

// A rate kept as a decimal text; a missing or empty one counts as 0.
Decimal rateOf(const plat::Db& db, const QString& comb, const QString& product)
{
    // The code and the product are both matched, so a combination kept under another product gives
    // no rate here.
    return Decimal::fromVariant(db.scalar(
        QStringLiteral("SELECT comb_rate FROM schemecombination WHERE comb_code = ? AND comb_product_code = ?"),
        {comb, product}));
}

DailyRunValues readValues(const plat::Db& db, const GenerationParams& p)
{
    DailyRunValues v;
    v.from = p.from;
    v.to = p.to;
    // The balances brought forward are read from the first day of the month that holds the day
    // before the period, up to that day. A period from 1 April gives 31 March and 1 March.
    v.dayBefore = p.from.addDays(-1);
    v.previousMonth = QDate(v.dayBefore.year(), v.dayBefore.month(), 1);
    // The month of the period's last day in two digits, such as "04" for April; it ends the
    // voucher numbers of the run's journals.
    v.monthText = plat::formatDate(p.to, QStringLiteral("MM"));
    // Only holidays with holiday_aff_rec 0 are taken. walkDays() leaves these days out of the
    // copies billed, for the weekly and billable free copies as well as for the sale.
    for (const plat::Row& r : db.query(QStringLiteral("SELECT holiday_date FROM holiday_master WHERE unit_code = ? "
                                                      "AND product_code = ? AND holiday_aff_rec = 0 "
                                                      "AND holiday_date BETWEEN ? AND ?"),
                                       {p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to)}))
        v.holidays.insert(r.date(0));
    v.dailyRate = rateOf(db, kDailySale, kDaily);
    v.sundayRate = Decimal::fromVariant(
        db.scalar(QStringLiteral("SELECT set_val FROM settings WHERE set_key = ?"), {QStringLiteral("SUNDAYDAILY")}));
    v.weeklyRate = rateOf(db, kWeeklySale, kWeeklyProduct);
    v.calendarRate = rateOf(db, kCalendarSale, kCalendar);
    const plat::Rows bonus = db.query(QStringLiteral("SELECT bonus_first_date, bonus_second_date, bonus_third_date "
                                                     "FROM circ_dlybonusdate WHERE bonus_month = ? AND bonus_year = ?"),
                                      {p.from.month(), p.from.year()});
    // A null date becomes an invalid QDate, which bonusWindows() turns into an empty window.
    // Without a row for the month all three dates stay unset, and no window can earn a bonus.
    for (const plat::Row& r : bonus)
        for (int i = 0; i < 3; ++i) v.bonus[i] = r.isNull(i) ? QDate() : r.date(i);
    return v;
}

} // namespace

DailyRunStart StartDailyRun(const plat::Db& db, const GenerationParams& p)
{
    // The refusals come before anything is deleted, so a refused run has changed nothing at this
    // point. For one agent the old bill is gone when this returns, and the inputs must be read
    // after that.
    DailyRunStart s;
    s.values = readValues(db, p);

    // An agent is billed only when it has a row of the sale scheme for the run's product. Its
    // other schemes are added to that bill later, so an agent with scheme copies alone gets no
    // bill. The unit comes from the master row, joined by serial number.
    QString sql = QStringLiteral(
        "SELECT d.agent_code, d.agent_serialno, d.agent_scheme_code, d.agent_current_copy, d.agent_ch_per, "
        "d.agent_salary, d.agent_margin, d.agent_commission, d.agent_sec_deposit, d.agent_bill_bonus "
        "FROM circ_agentdetails d JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
        "WHERE d.agent_product_code = ? AND d.agent_scheme_code = ? AND m.unit_code = ?");
    QVariantList binds{p.productCode, kDailySale, p.unitCode};
    if (!p.allAgents()) {
        sql += QStringLiteral(" AND d.agent_code = ?");
        binds << p.agentCode;
    }
    for (const plat::Row& r : db.query(sql + QStringLiteral(" ORDER BY d.agent_code"), binds)) {
        DailyAgent a;
        a.code = r.value(0).toString();
        a.serial = r.value(1).toString();
        a.scheme = r.value(2).toString();
        a.currentCopies = r.toInt(3);
        a.chPer = r.toInt(4);
        a.salary = r.toInt(5);
        a.margin = r.toInt(6);
        a.commission = r.dec(7);
        a.securityPercent = r.dec(8);
        a.billBonus = r.toInt(9);
        s.agents.push_back(a);
    }
    if (s.agents.empty()) throw common::BatchRefusal(kNoRecordsFound);

    const QVariantList period{p.unitCode, p.productCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    // A run for the whole unit replaces nothing: one bill of the product dated within the period
    // is enough to refuse it. Only a run for one agent may make a bill again.
    if (p.allAgents()) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill WHERE unit_code = ? AND bill_product_code = ? "
                                     "AND bill_date BETWEEN ? AND ?"),
                      period)
                .toInt() > 0)
            throw common::BatchRefusal(kBillGeneratedAlready);
        return s;
    }
    // One agent: its bill of the period goes, with what the run wrote along with it;
    // the new bill takes its number.
    const plat::Rows old = db.query(QStringLiteral("SELECT bill_no FROM circ_dlybill WHERE unit_code = ? "
                                                   "AND bill_product_code = ? AND bill_date BETWEEN ? AND ? "
                                                   "AND bill_agent_code = ? ORDER BY bill_no"),
                                    period + QVariantList{p.agentCode});
    // An agent not billed yet in this period has nothing to remove; `oldBillNo` stays empty and
    // run() draws a new number.
    if (old.empty()) return s;
    s.oldBillNo = old[0].value(0).toString();
    // This has to come before the deletes, because it reads the old lines and journals and which
    // of them have money set against them.
    s.kept = CarriedAllocations::Take(db, p.unitCode, p.productCode, s.oldBillNo, p.agentCode);
    const QVariantList bill{s.oldBillNo, p.unitCode};
    db.exec(QStringLiteral("DELETE FROM circ_dlybill WHERE bill_no = ? AND unit_code = ?"), bill);
    db.exec(QStringLiteral("DELETE FROM circ_dlybilldetails WHERE bill_no = ? AND unit_code = ?"), bill);
    db.exec(QStringLiteral("DELETE FROM circ_calbilldetails WHERE bill_no = ? AND unit_code = ?"), bill);
    // These are the two types that journal() writes: 1 for the charge journals and 8 for the
    // payment bonus. Journals of other types stay, and the new bill reads them again.
    for (int type : {1, 8})
        db.exec(QStringLiteral("DELETE FROM circ_journalentry WHERE je_product_code = ? AND je_bill_no = ? "
                               "AND unit_code = ? AND je_type = ?"),
                {p.productCode, s.oldBillNo, p.unitCode, type});
    return s;
}

// ---- the run

namespace {

// Codes as the database matches them: case-blind, trailing blanks ignored.
QString key(const QString& code) { return AgentKey(code); }
// The separator keeps pairs apart that would join to the same text: "AB" with "C" and "A" with
// "BC" give different keys.
QString key2(const QString& a, const QString& b) { return AgentKey(a) + QChar(0x1f) + AgentKey(b); }
// Orders two codes as the database orders them.
int compareCodes(const QString& a, const QString& b) { return QString::compare(key(a), key(b), Qt::CaseSensitive); }

// The Col values index a line by position, so this list and the enum must keep the same order and
// length. A column added to one alone would put values under the wrong names.
const QStringList kLineColumns = {
    QStringLiteral("unit_code"),        QStringLiteral("product_code"),      QStringLiteral("bill_no"),
    QStringLiteral("bill_date"),        QStringLiteral("bill_ac_code"),      QStringLiteral("bill_copies"),
    QStringLiteral("bill_ratepercopy"), QStringLiteral("bill_comm_amt"),     QStringLiteral("bill_debit_amount"),
    QStringLiteral("bill_credit_amount"), QStringLiteral("bill_slno"),       QStringLiteral("bill_type"),
    QStringLiteral("bill_pdt_code"),    QStringLiteral("bill_sec_per"),      QStringLiteral("bill_comm_per"),
    QStringLiteral("bill_agent_code"),  QStringLiteral("bill_trans_id"),     QStringLiteral("bill_rec_no"),
    QStringLiteral("bill_chq_dd"),      QStringLiteral("bill_chq_date"),     QStringLiteral("bill_rec_type"),
    QStringLiteral("bill_x_rec_no")};
// ColumnCount stands last so that it equals the number of columns; line() sizes each row by it.
enum Col {
    Unit, Product, BillNo, Date, AcCode, Copies, Rate, Comm, Debit, Credit, Slno, Type, Pdt, SecPer, CommPer, Agent,
    TransId, RecNo, ChqDd, ChqDate, RecType, XRecNo, ColumnCount
};

// make() fills these by position, so a change of order here needs the same change there.
const QStringList kHeaderColumns = {
    QStringLiteral("unit_code"),        QStringLiteral("bill_no"),          QStringLiteral("bill_date"),
    QStringLiteral("bill_agent_serialno"), QStringLiteral("bill_agent_code"), QStringLiteral("bill_product_code"),
    QStringLiteral("bill_scheme_code"), QStringLiteral("created_by"),       QStringLiteral("created_date"),
    QStringLiteral("created_time")};

// journal() fills these by position. je_debit_amt and je_credit_amt stand side by side and both
// take a decimal, so swapping them would raise no error.
const QStringList kJournalColumns = {
    QStringLiteral("unit_code"),      QStringLiteral("je_code"),         QStringLiteral("je_product_code"),
    QStringLiteral("je_date"),        QStringLiteral("je_agent_code"),   QStringLiteral("je_agent_serialno"),
    QStringLiteral("je_journal_code"), QStringLiteral("je_voucher_no"),  QStringLiteral("je_debit_amt"),
    QStringLiteral("je_credit_amt"),  QStringLiteral("je_narration"),    QStringLiteral("je_aff_sec"),
    QStringLiteral("je_type"),        QStringLiteral("je_bill_no"),      QStringLiteral("je_bonus_per"),
    QStringLiteral("created_by"),     QStringLiteral("created_date"),    QStringLiteral("created_time")};

// One agent's amendments of one scheme from the day after the period's first day on,
// summed per day and product.
struct AmendDay {
    // For the scheme copies this is not a real amendment day: readInputs() stores one row per
    // agent, dated the day after the period, with everything that came later summed in it.
    QDate date;
    QString product;  // as a key
    int plus = 0, minus = 0;
};

struct Receipt {
    QString product;
    int salesSecurity = 0;
    QDate date;
    // Kept as read, null included, so that a missing amount stops the run only when the receipt is
    // really billed; see amountOf().
    QVariant total;
    QString recNo;
    QVariant chqNo, payType;
    QString xRecNo;
};

struct Journal {
    QString product, head, code;
    QDate date;
    // Both amounts keep their nulls for the same reason as a receipt's total. The run's own charge
    // journals use this type too, once journal() has made them.
    QVariant debit, credit, voucher;
};

// Another scheme row of the agent (billable free, scheme copies, weekly, calendar).
struct SchemeRow {
    int currentCopies = 0;
    Decimal commission, securityPercent;
};

// Receipts or credit journals of the bonus windows: 0 the whole period, 1..3 the
// windows of the three bonus dates; found: the window has a row.
struct WindowSums {
    Decimal sum[4];
    // Tells a window without rows from one whose rows add up to 0; paymentBonus() passes over a
    // window only in the first case.
    bool found[4] = {false, false, false, false};
};

// The unit's inputs, read in a few grouped queries and looked up by agent.
struct Inputs {
    // Keys are built with key2(), so they hold matched codes and not the codes as stored.
    // Amendments and scheme rows go by agent and scheme, receipts and journals by agent and serial
    // number; a lookup with the wrong pair finds nothing and reports no error.
    QHash<QString, std::vector<AmendDay>> amendments;  // agent + scheme
    QHash<QString, SchemeRow> schemeRows;               // agent + scheme
    QHash<QString, std::vector<Receipt>> receipts;      // agent + serial
    QHash<QString, std::vector<Journal>> journals;      // agent + serial
    QHash<QString, WindowSums> receiptWindows;          // agent + serial
    QHash<QString, WindowSums> journalWindows;          // agent + serial
    // The trial balance and security figures as at the day before the period; an agent without
    // rows reads as 0.
    AgentAmounts openings, securities;
};

// The bounds of the bonus windows: [from, first], (first, second], (second, third]; a
// date that is not there lies before every day, so a window it closes is empty and a
// window it opens has no lower bound. Window 0 is the period.
struct Window {
    // At most one of the lower bounds is set by bonusWindows(). `to` has a meaning only when the
    // window is not empty.
    QDate after, from, to;  // after: exclusive lower bound; from: inclusive; invalid: none
    bool empty = false;
    bool contains(const QDate& d) const
    {
        // contains() and sql() must state the same bounds: the database sums the stored rows by
        // one, and paymentBonus() places the run's own charges by the other.
        if (empty) return false;
        if (after.isValid() && d <= after) return false;
        if (from.isValid() && d < from) return false;
        return d <= to;
    }
    // SQL condition on `column`, with its values appended to `binds`.
    QString sql(const QString& column, QVariantList& binds) const
    {
        // This condition has no placeholder, so nothing is appended to `binds`; the number of
        // values must match the number of `?` exactly.
        if (empty) return QStringLiteral("0 = 1");
        QString s = column + QStringLiteral(" <= ?");
        binds << plat::dbDate(to);
        if (after.isValid()) {
            s += QStringLiteral(" AND ") + column + QStringLiteral(" > ?");
            binds << plat::dbDate(after);
        }
        if (from.isValid()) {
            s += QStringLiteral(" AND ") + column + QStringLiteral(" >= ?");
            binds << plat::dbDate(from);
        }
        return s;
    }
};

std::array<Window, 4> bonusWindows(const DailyRunValues& v)
{
    // Bonus dates of 10, 15 and 20 April in a period from 1 April give 1 to 10, 11 to 15 and 16 to
    // 20 April, so no day falls in two of the bonus windows. If the first date is missing, the
    // second window takes everything up to 15 April, days before the period included.
    std::array<Window, 4> w;
    w[0].from = v.from;
    w[0].to = v.to;
    w[1].from = v.from;
    w[1].to = v.bonus[0];
    w[1].empty = !v.bonus[0].isValid();
    for (int i = 2; i <= 3; ++i) {
        w[i].after = v.bonus[i - 2];
        w[i].to = v.bonus[i - 1];
        w[i].empty = !v.bonus[i - 1].isValid();
    }
    return w;
}

void readWindows(const plat::Db& db, const QString& table, const QString& amount, const QString& agentColumn,
                 const QString& serialColumn, const QString& dateColumn, const QString& where,
                 const QVariantList& whereBinds, const std::array<Window, 4>& windows,
                 QHash<QString, WindowSums>& out)
{
    // All four windows are summed in one pass over the table, with a sum and a count column for
    // each. The values must be bound in the order of the text: the window conditions, then
    // `where`, then the date range.
    QStringList cases;
    QVariantList binds;
    for (const Window& w : windows) {
        // The condition stands twice (the sum and the count), and so do its values.
        QVariantList once;
        const QString cond = w.sql(dateColumn, once);
        binds += once;
        binds += once;
        cases << plat::exactText(QStringLiteral("SUM(CASE WHEN %1 THEN %2 END)").arg(cond, amount)) +
                     QStringLiteral(", COUNT(CASE WHEN %1 THEN 1 END)").arg(cond);
    }
    // Only the rows some window can hold: up to the last window's end, and from the
    // earliest start when every window has one.
    QDate first, last;
    // The range only narrows the rows read and must not cut off any that a window holds. A window
    // with neither `after` nor `from`, such as the second when the first bonus date is missing,
    // reaches back without limit, so the lower bound is then dropped altogether.
    bool bounded = true;
    for (const Window& w : windows) {
        if (w.empty) continue;
        const QDate start = w.after.isValid() ? w.after.addDays(1) : w.from;
        if (!start.isValid()) bounded = false;
        if (start.isValid() && (!first.isValid() || start < first)) first = start;
        // Window 0 is not empty, so `last` is set by the end of the loop even when there are no
        // bonus dates.
        if (!last.isValid() || w.to > last) last = w.to;
    }
    QString range = dateColumn + QStringLiteral(" <= ?");
    QVariantList rangeBinds{plat::dbDate(last)};
    if (bounded) {
        range += QStringLiteral(" AND ") + dateColumn + QStringLiteral(" >= ?");
        rangeBinds << plat::dbDate(first);
    }
    db.forEach(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 AND %6 GROUP BY %1, %2")
                   .arg(agentColumn, serialColumn, cases.join(QStringLiteral(", ")), table, where, range),
               binds + whereBinds + rangeBinds, [&](const plat::Row& r) {
                   WindowSums& s = out[key2(r.value(0).toString(), r.value(1).toString())];
                   for (int i = 0; i < 4; ++i) {
                       // Two columns for agent and serial number come first, then a pair for each
                       // window: window 2 has its sum in column 6 and its count in column 7.
                       s.sum[i] = r.dec(2 + 2 * i);
                       s.found[i] = r.toInt(3 + 2 * i) > 0;
                   }
               });
}

Inputs readInputs(const plat::Db& db, const GenerationParams& p, const DailyRunValues& v)
{
    Inputs in;
    const QString unit = p.unitCode;
    const QString from = plat::dbDate(p.from), to = plat::dbDate(p.to);

    // An amendment dated on the first day is already in force on that day, so only later ones need
    // undoing. There is no upper bound, since current copies include the amendments dated after
    // the period as well.
    db.forEach(QStringLiteral("SELECT amendment_agent_code, amendment_scheme_code, amendment_product_code, "
                              "amendment_date, CAST(SUM(amendment_plus) AS SIGNED), "
                              "CAST(SUM(amendment_minus) AS SIGNED) FROM amendment "
                              "WHERE unit_code = ? AND amendment_scheme_code IN (?, ?, ?) AND amendment_date > ? "
                              "GROUP BY amendment_agent_code, amendment_scheme_code, amendment_product_code, "
                              "amendment_date"),
               {unit, kDailySale, kDailyBillableFree, kWeeklySale, from}, [&](const plat::Row& r) {
        in.amendments[key2(r.value(0).toString(), r.value(1).toString())].push_back(
            {r.date(3), key(r.value(2).toString()), r.toInt(4), r.toInt(5)});
    });
    // The scheme copies count from the day after the period's last day, of the daily only.
    db.forEach(QStringLiteral("SELECT amendment_agent_code, CAST(SUM(amendment_plus) AS SIGNED), "
                              "CAST(SUM(amendment_minus) AS SIGNED) FROM amendment "
                              "WHERE unit_code = ? AND amendment_scheme_code = ? AND amendment_product_code = ? "
                              "AND amendment_date > ? GROUP BY amendment_agent_code"),
               {unit, kDailySchemeCopies, kDaily, to}, [&](const plat::Row& r) {
        // One dated row is enough, because schemeCopyCredit() takes off all rows without looking
        // at their dates.
        in.amendments[key2(r.value(0).toString(), kDailySchemeCopies)].push_back(
            {p.to.addDays(1), key(kDaily), r.toInt(1), r.toInt(2)});
    });

    // The agents' other rows, each agent's first of each scheme.
    db.forEach(QStringLiteral("SELECT d.agent_code, d.agent_scheme_code, d.agent_current_copy, ") +
                   plat::exactText(QStringLiteral("d.agent_commission")) + QStringLiteral(", ") +
                   plat::exactText(QStringLiteral("d.agent_sec_deposit")) +
                   QStringLiteral(" FROM circ_agentdetails d JOIN circ_agentmaster m "
                              "ON m.agent_serialno = d.agent_serialno WHERE m.unit_code = ? AND "
                              "((d.agent_product_code = ? AND d.agent_scheme_code IN (?, ?)) OR "
                              "(d.agent_product_code = ? AND d.agent_scheme_code = ?) OR "
                              "(d.agent_product_code = ? AND d.agent_scheme_code = ?)) ORDER BY d.agent_code"),
               {unit, kDaily, kDailyBillableFree, kDailySchemeCopies, kWeeklyProduct, kWeeklySale, kCalendar,
                kCalendarSale}, [&](const plat::Row& r) {
        const QString k = key2(r.value(0).toString(), r.value(1).toString());
        // The first row read for an agent and scheme stands; a later duplicate is ignored instead
        // of replacing it.
        if (!in.schemeRows.contains(k)) in.schemeRows.insert(k, {r.toInt(2), r.dec(3), r.dec(4)});
    });

    // Receipts of every product are read, and receiptLines() picks the ones it bills. The order by
    // date and number becomes the order of the lines on the bill.
    db.forEach(QStringLiteral("SELECT rec_agent_code, rec_agent_serialno, rec_product_code, rec_sales_security, "
                              "rec_date, ") +
                   plat::exactText(QStringLiteral("rec_total")) +
                   QStringLiteral(", rec_no, rec_chq_no, rec_pay_type, x_rec_no FROM circ_receipt "
                              "WHERE unit_code = ? AND rec_date BETWEEN ? AND ? AND rec_cancel_flag = 0 "
                              "ORDER BY rec_date, rec_no"),
               {unit, from, to}, [&](const plat::Row& r) {
        in.receipts[key2(r.value(0).toString(), r.value(1).toString())].push_back(
            {r.value(2).toString(), r.toInt(3), r.date(4), r.value(5), r.value(6).toString(), r.value(7), r.value(8),
             TextOrEmpty(r.value(9))});
    });
    // This is read before the run writes journals of its own, so the charges it makes are not
    // among these rows; periodJournals() adds them from memory. On a rerun the old ones have been
    // deleted by StartDailyRun() and are not counted a second time.
    db.forEach(QStringLiteral("SELECT je_agent_code, je_agent_serialno, je_product_code, je_journal_code, je_code, "
                              "je_date, ") +
                   plat::exactText(QStringLiteral("je_debit_amt")) + QStringLiteral(", ") +
                   plat::exactText(QStringLiteral("je_credit_amt")) +
                   QStringLiteral(", je_voucher_no FROM circ_journalentry "
                              "WHERE unit_code = ? AND je_date BETWEEN ? AND ? AND je_cancel_flag = 0 "
                              "ORDER BY je_date, je_code"),
               {unit, from, to}, [&](const plat::Row& r) {
        in.journals[key2(r.value(0).toString(), r.value(1).toString())].push_back(
            {r.value(2).toString(), r.value(3).toString(), r.value(4).toString(), r.date(5), r.value(6), r.value(7),
             r.value(8)});
    });

    const auto windows = bonusWindows(v);
    // Only receipts against sales count towards the bonus; money received as security is left out.
    readWindows(db, QStringLiteral("circ_receipt"), QStringLiteral("rec_total"), QStringLiteral("rec_agent_code"),
                QStringLiteral("rec_agent_serialno"), QStringLiteral("rec_date"),
                QStringLiteral("unit_code = ? AND rec_product_code = ? AND rec_sales_security = 0 "
                               "AND rec_cancel_flag = 0"),
                {unit, p.productCode}, windows, in.receiptWindows);
    // The sum is of the credits, but the count is of journals, so a journal with only a debit also
    // marks its window as found.
    readWindows(db, QStringLiteral("circ_journalentry"), QStringLiteral("je_credit_amt"),
                QStringLiteral("je_agent_code"), QStringLiteral("je_agent_serialno"), QStringLiteral("je_date"),
                QStringLiteral("unit_code = ? AND je_product_code = ? AND je_cancel_flag = 0"), {unit, p.productCode},
                windows, in.journalWindows);

    const Scope scope = p.scope();
    in.openings = TrialBalanceAmounts(v.previousMonth, v.dayBefore, scope, db);
    in.securities = SecurityTotals(v.previousMonth, v.dayBefore, scope, db);
    return in;
}

// Copies counted over the period's days (a 32-bit total, as the bill keeps it).
struct DayTotals {
    // Saturday copies are in `weekdays` and once more in `saturdays`, so the three do not add up
    // to the copies of the period. The weekly paper uses `saturdays` alone.
    long long weekdays = 0, sundays = 0, saturdays = 0;
    // Copies on the period's first day, recorded even when that day is a holiday and adds nothing
    // to the totals.
    long long firstDay = 0;
};

int copiesTotal(long long n)
{
    // Stops the run instead of letting a total wrap round to a wrong, perhaps negative, number of
    // copies.
    if (n > INT_MAX || n < INT_MIN) throw plat::DbError(QStringLiteral("Overflow: copies beyond the range of a bill line."));
    return int(n);
}

// The copies of each day, walked back from the current copies through the amendments
// of the scheme: those dated after the day after the period's last day of any product,
// those within the period (from its second day to the day after its last) of `product`.
DayTotals walkDays(const DailyRunValues& v, const std::vector<AmendDay>* rows, const QString& product, int current)
{
    // For a period of 1 to 30 April with 50 current copies and an amendment of plus 5 dated 11
    // April, the days from 30 back to 11 April count 50 and those from 10 April back count 45. The
    // amendment sits in net[9], taken off just before day 9, which is 10 April.
    DayTotals t;
    const int days = int(v.from.daysTo(v.to)) + 1;
    const QDate firstChange = v.from.addDays(1), lastChange = v.to.addDays(1);
    std::vector<long long> net(size_t(std::max(days, 0)), 0);  // [i]: amendments dated from + 1 + i
    long long copies = current;
    if (rows) {
        const QString productKey = key(product);
        for (const AmendDay& a : *rows) {
            if (a.date > lastChange)
                copies -= a.plus - a.minus;
            else if (a.date >= firstChange && a.product == productKey)
                net[size_t(firstChange.daysTo(a.date))] += a.plus - a.minus;
        }
    }
    for (int i = days - 1; i >= 0; --i) {
        // Taken off before the day is counted: net[i] holds the changes dated the day after day i,
        // which were not yet in force on day i. This has to happen on holidays too, or earlier
        // days would keep copies added later.
        copies -= net[size_t(i)];
        const QDate d = v.from.addDays(i);
        if (i == 0) t.firstDay = copies;
        if (v.holidays.contains(d)) continue;
        const int wd = d.dayOfWeek();
        if (wd == Qt::Sunday)
            t.sundays += copies;
        else
            t.weekdays += copies;
        if (wd == Qt::Saturday) t.saturdays += copies;
    }
    return t;
}

// The bill's four tables, each written in multi-row inserts as its rows fill.
struct Writer {
    Writer(const plat::Db& db, int flushRows)
        : headers(db, QStringLiteral("circ_dlybill"), kHeaderColumns, flushRows),
          lines(db, QStringLiteral("circ_dlybilldetails"), kLineColumns, flushRows),
          calendarLines(db, QStringLiteral("circ_calbilldetails"), kLineColumns, flushRows),
          journals(db, QStringLiteral("circ_journalentry"), kJournalColumns, flushRows)
    {
    }
    RowBatch headers, lines, calendarLines, journals;
    void flush()
    {
        // Writes the rows still waiting in each batch; without this call the last rows of a run
        // would be missing from the tables.
        headers.flush();
        lines.flush();
        calendarLines.flush();
        journals.flush();
    }
};

// 0 as the lines store it, made once: most lines have several.
const QVariant& zeroAmount()
{
    // Shared by all lines; each line takes a copy, so setting a column later does not change it.
    static const QVariant zero = Decimal(0);
    return zero;
}

Decimal amountOf(const QVariant& v, const QString& what)
{
    // A null amount stops the run and names the record, since counting it as 0 would put a wrong
    // line on the bill without notice.
    if (v.isNull()) throw plat::DbError(what + QStringLiteral(" has no amount."));
    return Decimal::fromVariant(v);
}

// One agent's bill, worked out in memory in the bill's order.
class AgentBill {
public:
    // The batches, the number series and `slno` are held by reference and go on from one agent to
    // the next, so serial numbers run through the whole run and do not restart with each bill.
    AgentBill(const GenerationParams& p, const DailyRunValues& v, const Inputs& in, Writer& out,
              mdlSotrava::NumberDraw& ids, std::optional<mdlSotrava::NumberDraw>& journalNumbers, int& slno,
              const plat::Db& db)
        : p_(p), v_(v), in_(in), out_(out), ids_(ids), journalNumbers_(journalNumbers), slno_(slno), db_(db),
          lastDay_(plat::dbDate(v.to))
    {
    }

    void make(const DailyAgent& a, const QString& billNo)
    {
        // The steps share state and cannot change places freely. saleLines() leaves the commission
        // per copy that billableFreeCredit() needs; the two credit steps must make their journals
        // before journalLines() lists them; interest and bonus need the totals of the receipt and
        // journal lines; the last line needs the security balance that interestOnSecurity() loads.
        a_ = &a;
        billNo_ = billNo;
        agentKey_ = key(a.code);
        serialKey_ = key2(a.code, a.serial);
        out_.headers.add(QVariantList{p_.unitCode,   billNo,      plat::dbDate(v_.to),
                                     a.serial,      a.code,      p_.productCode,
                                     a.scheme,      p_.userId,   plat::dbDate(p_.startedAt.date()),
                                     plat::timeText(p_.startedAt.time())});
        openingBalance();
        saleLines();
        billableFreeCredit();
        weeklyLines();
        calendarLine();
        schemeCopyCredit();
        receiptLines();
        journalLines();
        interestOnSecurity();
        paymentBonus();
        securityOpeningBalance();
        // Uses up the id of the security opening line, which does not take its own; otherwise the
        // next agent's opening line would get the same id.
        ids_.take();
    }

private:
    // A line of the daily's ledger with the columns every line carries.
    QVariantList line(const QString& product, const QDate& date, const QString& acCode, int type)
    {
        // Columns not set here or by the caller stay null in the row.
        QVariantList l(ColumnCount);
        l[Unit] = p_.unitCode;
        l[Product] = product;
        l[BillNo] = billNo_;
        l[Date] = date == v_.to ? lastDay_ : QVariant(plat::dbDate(date));
        l[AcCode] = acCode;
        l[Slno] = slno_;
        l[Type] = type;
        l[Agent] = a_->code;
        // The id is only looked at here. Whoever adds the line must take it afterwards, or the
        // next line gets the same one.
        l[TransId] = ids_.peek();
        return l;
    }
    void noSale(QVariantList& l)
    {
        l[Copies] = 0;
        l[Rate] = zeroAmount();
        l[Comm] = zeroAmount();
    }
    // An opening or security opening line: a balance below 0 stands as a negative credit.
    void balanceLine(const QString& acCode, const QDate& date, int type, const Decimal& amount)
    {
        QVariantList l = line(p_.productCode, date, acCode, type);
        noSale(l);
        // A balance of -120.50 gives a debit of 0 and a credit of -120.50, so debit less credit
        // would show it with the opposite sign; the amount is kept as it is on the credit side.
        l[Debit] = amount.sign() >= 0 ? QVariant(amount) : zeroAmount();
        l[Credit] = amount.sign() >= 0 ? zeroAmount() : QVariant(amount);
        l[Pdt] = kDaily;
        l[SecPer] = zeroAmount();
        l[CommPer] = zeroAmount();
        out_.lines.add(l);
    }
    void saleLine(RowBatch& to, const QString& product, const QString& pdt, int copies,
                  const Decimal& rate, const PricedLine& price, const Decimal& secPer, const Decimal& commPer)
    {
        // `product` is the ledger the line belongs to and `pdt` is what was sold. They differ for
        // the Sunday line, which stands under the run's product with the Sunday code.
        QVariantList l = line(product, v_.to, kLineSale, 1);
        l[Copies] = copies;
        l[Rate] = rate;
        l[Comm] = price.perCopy;
        l[Debit] = price.amount;
        l[Credit] = zeroAmount();
        l[Pdt] = pdt;
        l[SecPer] = secPer;
        l[CommPer] = commPer;
        to.add(l);
        ids_.take();
    }
    void contributionLine(const QString& pdt, const Decimal& amount, const Decimal& secPer)
    {
        // A share of a sale line's amount that the agent pays towards its security, so it is a
        // debit beside the sale and not a part of it.
        QVariantList l = line(p_.productCode, v_.to, kLineContribution, 5);
        noSale(l);
        l[Debit] = amount;
        l[Credit] = zeroAmount();
        l[Pdt] = pdt;
        l[SecPer] = secPer;
        l[CommPer] = zeroAmount();
        out_.lines.add(l);
        ids_.take();
    }
    void journal(const QString& voucher, const Decimal& credit, int type, const std::optional<Decimal>& bonusRate)
    {
        // The journal series is opened at the first journal, so a run that makes none does not
        // touch it. The optional belongs to run() and then serves all later agents.
        if (!journalNumbers_) journalNumbers_.emplace(db_, QStringLiteral("DJOUR_") + p_.unitCode);
        const QString code = journalNumbers_->take();
        out_.journals.add(QVariantList{p_.unitCode,
                                      code,
                                      p_.productCode,
                                      plat::dbDate(v_.to),
                                      a_->code,
                                      a_->serial,
                                      kHeadBillRun,
                                      voucher,
                                      Decimal(0),
                                      credit,
                                      QStringLiteral("NA"),
                                      0,
                                      type,
                                      billNo_,
                                      bonusRate.value_or(Decimal(0)),
                                      p_.userId,
                                      plat::dbDate(p_.startedAt.date()),
                                      plat::timeText(p_.startedAt.time())});
        // Charge journals are remembered so that journalLines() and paymentBonus() treat them like
        // stored ones. The bonus journal, of type 8, is left out because paymentBonus() writes its
        // bill line itself.
        if (type == 1) charges_.push_back({p_.productCode, kHeadBillRun, code, v_.to, Decimal(0), credit, voucher});
    }

    const SchemeRow* schemeRow(const QString& scheme) const
    {
        // The same key as key2() builds, with the agent's part worked out once in make().
        auto it = in_.schemeRows.constFind(agentKey_ + QChar(0x1f) + key(scheme));
        return it == in_.schemeRows.constEnd() ? nullptr : &it.value();
    }
    const std::vector<AmendDay>* amendments(const QString& scheme) const
    {
        auto it = in_.amendments.constFind(agentKey_ + QChar(0x1f) + key(scheme));
        return it == in_.amendments.constEnd() ? nullptr : &it.value();
    }

    void openingBalance()
    {
        // The balance is kept for the later steps: it is part of what interest and bonus treat as
        // due.
        opening_ = in_.openings.value(a_->code);
        balanceLine(kLineOpening, v_.from, 0, opening_);
        ++slno_;
        ids_.take();
    }

    void saleLines()
    {
        // Billable free copies are added to the sale copies and charged like them;
        // billableFreeCredit() gives their price back in a journal.
        const DayTotals sale = walkDays(v_, amendments(kDailySale), p_.productCode, a_->currentCopies);
        DayTotals free;
        if (const SchemeRow* f = schemeRow(kDailyBillableFree))
            free = walkDays(v_, amendments(kDailyBillableFree), kDaily, f->currentCopies);
        freeWeekdays_ = copiesTotal(free.weekdays);
        freeSundays_ = copiesTotal(free.sundays);
        freeFirstDay_ = free.firstDay;
        // Each total is checked after adding as 64-bit numbers, since two totals that fit a line
        // may not fit together.
        const int weekdays = copiesTotal(sale.weekdays + freeWeekdays_);
        const int sundays = copiesTotal(sale.sundays + freeSundays_);

        const PricedLine wk = PriceSaleLine(SaleLine::Weekday, a_->chPer, a_->salary, a_->margin, a_->commission,
                                            weekdays, v_.dailyRate);
        dailyPerCopy_ = wk.perCopy;
        sale_ = R2(sale_ + wk.amount);
        saleLine(out_.lines, p_.productCode, kDaily, weekdays, v_.dailyRate, wk, a_->securityPercent, a_->commission);
        ++slno_;
        // A security percentage of 10 on a sale of 301.50 gives 30.15. When the result is 0 or
        // less, no contribution line is written.
        dailyContribution_ = R2(a_->securityPercent * wk.amount / 100);
        if (dailyContribution_.sign() > 0) {
            contributionLine(kDaily, dailyContribution_, a_->securityPercent);
            ++slno_;
        }
        // The Sunday line stands one number further on. In the first bill of a run the opening has
        // 0, the weekday sale 1, its contribution 2 and the Sunday sale 4. The Sunday contribution
        // shares the number of its sale, as the number moves on only after it.
        ++slno_;
        const PricedLine sun = PriceSaleLine(SaleLine::Sunday, a_->chPer, a_->salary, a_->margin, a_->commission,
                                             sundays, v_.sundayRate);
        sundayPerCopy_ = sun.perCopy;
        sale_ = R2(sale_ + sun.amount);
        saleLine(out_.lines, p_.productCode, codes::kSunday, sundays, v_.sundayRate, sun, a_->securityPercent,
                 a_->commission);
        sundayContribution_ = R2(a_->securityPercent * sun.amount / 100);
        if (sundayContribution_.sign() > 0) {
            contributionLine(codes::kSunday, sundayContribution_, a_->securityPercent);
            ++slno_;
        }
    }

    void billableFreeCredit()
    {
        long long firstDay = freeFirstDay_;
        // With no free copies billed over the period there is no allowance either, even if the
        // first day had some, for instance as a holiday.
        if (freeWeekdays_ + freeSundays_ == 0) firstDay = 0;
        // Each free copy is credited at the rate less the commission per copy shown on the sale
        // line, so 25 weekday copies at a rate of 4 and a commission of 1 give back 75. The
        // allowance for the first day's copies comes on top.
        const Decimal credit = R2((v_.sundayRate - sundayPerCopy_) * Decimal(freeSundays_) +
                                  (v_.dailyRate - dailyPerCopy_) * Decimal(freeWeekdays_) +
                                  Decimal(firstDay) * kFirstDayAllowance);
        // A credit below 0 is journalled as well; only an exact 0 writes nothing.
        if (!credit.isZero()) journal(QStringLiteral("04/") + v_.monthText, credit, 1, std::nullopt);
    }

    void weeklyLines()
    {
        const SchemeRow* w = schemeRow(kWeeklySale);
        if (!w) return;
        // The paper is billed by its copies on the Saturdays of the period that are not holidays.
        // Commission comes from the weekly row, while the kind of commission, the salary and the
        // margin come from the agent's daily row.
        const int copies =
            copiesTotal(walkDays(v_, amendments(kWeeklySale), kWeeklyProduct, w->currentCopies).saturdays);
        const PricedLine price =
            PriceSaleLine(SaleLine::Weekly, a_->chPer, a_->salary, a_->margin, w->commission, copies, v_.weeklyRate);
        ++slno_;
        // The weekly amount joins the sale on which the payment bonus is worked out.
        sale_ = R2(sale_ + price.amount);
        saleLine(out_.lines, kWeeklyProduct, kWeeklyProduct, copies, v_.weeklyRate, price, w->securityPercent,
                 w->commission);
        weeklyContribution_ = R2(w->securityPercent * price.amount / 100);
        if (weeklyContribution_.sign() > 0) {
            contributionLine(kWeeklyProduct, weeklyContribution_, a_->securityPercent);
            ++slno_;
        }
    }

    void calendarLine()
    {
        const SchemeRow* c = schemeRow(kCalendarSale);
        // The calendar is billed on current copies as they stand, without walking back through
        // amendments. Its amount goes to its own ledger and stays out of `sale_`, so it earns no
        // bonus.
        if (!c || c->currentCopies <= 0) return;
        const PricedLine price = PriceSaleLine(SaleLine::Calendar, a_->chPer, a_->salary, a_->margin, c->commission,
                                               c->currentCopies, v_.calendarRate);
        ++slno_;
        saleLine(out_.calendarLines, kCalendar, kCalendar, c->currentCopies, v_.calendarRate, price,
                 c->securityPercent, c->commission);
    }

    void schemeCopyCredit()
    {
        const SchemeRow* s = schemeRow(kDailySchemeCopies);
        if (!s) return;
        // The amendments held for this scheme are all dated after the period, so this gives the
        // copies on the last day: 20 current copies with 5 added since count as 15.
        long long copies = s->currentCopies;
        if (const auto* rows = amendments(kDailySchemeCopies))
            for (const AmendDay& a : *rows) copies -= a.plus - a.minus;
        const Decimal credit = Decimal(copiesTotal(copies)) * kSchemeCopyCredit;
        if (!credit.isZero()) journal(QStringLiteral("10/") + v_.monthText, credit, 1, std::nullopt);
    }

    void receiptLines()
    {
        auto it = in_.receipts.constFind(serialKey_);
        if (it == in_.receipts.constEnd()) return;
        for (const Receipt& r : it.value()) {
            // The serial number moves on before the receipt is looked at, so a receipt that is
            // passed over leaves a gap in the numbers.
            ++slno_;
            const bool daily = r.product == kDaily;
            if (daily && r.salesSecurity != 0 && r.salesSecurity != 1) continue;
            if (!daily && r.product != kCalendar) continue;
            // Read only after the two checks above, so a null amount in a receipt that is not
            // billed does not stop the run.
            const Decimal total = amountOf(r.total, QStringLiteral("Receipt ") + r.recNo);
            const bool security = daily && r.salesSecurity == 1;
            QVariantList l = line(daily ? p_.productCode : kCalendar, r.date,
                                  security ? kLineSecurityReceipt : kLineReceipt, security ? 6 : 2);
            noSale(l);
            l[Debit] = zeroAmount();
            l[Credit] = total;
            l[RecNo] = r.recNo;
            l[ChqDd] = security ? QStringLiteral("") : TextOrEmpty(r.chqNo);
            // A security receipt carries its own date here; the others carry the last day of the
            // period.
            l[ChqDate] = plat::dbDate(security ? r.date : v_.to);
            l[RecType] = r.payType;
            l[XRecNo] = r.xRecNo;
            if (!daily)
                out_.calendarLines.add(l);
            else
                out_.lines.add(l);
            ids_.take();
            // Security receipts raise the security held, and the daily's other receipts lower what
            // is due. Calendar receipts enter neither total.
            if (daily && security)
                securityReceipts_ += total;
            else if (daily)
                credits_ += total;
        }
    }

    // The period's journals of the agent with the run's charge journals among them, in
    // the order the database gives them (by date, then code).
    std::vector<Journal> periodJournals() const
    {
        std::vector<Journal> all;
        auto it = in_.journals.constFind(serialKey_);
        if (it != in_.journals.constEnd()) all = it.value();
        for (const Journal& c : charges_) {
            // Each charge goes before the first journal that sorts after it by date and code,
            // which keeps the list in the order of the query. Charges are dated the period's last
            // day, so earlier journals stay ahead of them.
            auto at = std::find_if(all.begin(), all.end(), [&](const Journal& j) {
                return j.date > c.date || (j.date == c.date && compareCodes(j.code, c.code) > 0);
            });
            all.insert(at, c);
        }
        return all;
    }

    void journalLine(bool calendar, const Journal& j, const QString& acCode, int type, const QVariant& debit,
                     const QVariant& credit, const QString& recNo)
    {
        // The journal's account head goes into the receipt number column and its voucher into the
        // cheque column, as these lines have neither a receipt nor a cheque.
        QVariantList l = line(calendar ? kCalendar : p_.productCode, j.date, acCode, type);
        noSale(l);
        l[Debit] = debit;
        l[Credit] = credit;
        l[RecNo] = recNo;
        l[ChqDd] = TextOrEmpty(j.voucher);
        (calendar ? out_.calendarLines : out_.lines).add(l);
    }

    // A journal under a head without lines of its own: a line for its debit and one for
    // its credit, each when above 0; gives the credit.
    Decimal debitAndCreditLines(bool calendar, const Journal& j, const QString& what)
    {
        // Both amounts must be present even when only one gives a line. A debit of 40 with a
        // credit of 0 gives one line; both above 0 give two, the debit first.
        const Decimal debit = amountOf(j.debit, what), credit = amountOf(j.credit, what);
        for (const auto& [dr, cr] : {std::pair{debit, Decimal(0)}, std::pair{Decimal(0), credit}}) {
            if ((dr + cr).sign() <= 0) continue;
            ++slno_;
            journalLine(calendar, j, kLineJournal, 3, dr, cr, j.head);
            ids_.take();
        }
        return credit;
    }

    void journalLines()
    {
        for (const Journal& j : periodJournals()) {
            // Numbers move on for each journal, billed or not, and debitAndCreditLines() moves
            // them on again for each of its lines.
            ++slno_;
            const QString what = QStringLiteral("Journal ") + j.code;
            if (j.product == kDaily) {
                if (j.head == kHeadDishonoured) {
                    const Decimal debit = amountOf(j.debit, what), credit = amountOf(j.credit, what);
                    journalLine(false, j, kLineJournal, 3, debit, credit, kHeadDishonoured);
                    ids_.take();
                    // Only the debit counts, as a sum due again; a credit under this head is shown
                    // on the line but not added to `credits_`.
                    dishonoured_ += debit;
                } else if (j.head == kHeadFromSecurity) {
                    const Decimal credit = amountOf(j.credit, what);
                    // Money moved out of the security pays for sales, so it lowers the security
                    // held and counts as a payment at the same time.
                    fromSecurity_ += credit;
                    credits_ += credit;
                    journalLine(false, j, kLineFromSecurity, 7, Decimal(0), credit, kHeadFromSecurity);
                } else if (j.head == kHeadToSecurity) {
                    // Shown on the bill only; neither amount enters the totals for interest and
                    // bonus.
                    journalLine(false, j, kLineToSecurity, 3, amountOf(j.debit, what), amountOf(j.credit, what),
                                kHeadToSecurity);
                } else {
                    credits_ += debitAndCreditLines(false, j, what);
                }
            } else if (j.product == kCalendar) {
                debitAndCreditLines(true, j, what);
            }
            // Gives the security lines above their id, since they do not take one themselves.
            // Journals whose lines took their own ids use one more here.
            ids_.take();
        }
    }

    void interestOnSecurity()
    {
        // Loaded before the check below, because the security opening line needs it even in a run
        // without interest.
        previousSecurity_ = in_.securities.value(a_->code);
        const Decimal contribution = dailyContribution_ + weeklyContribution_ + sundayContribution_;
        if (!p_.interestOnSecurity) return;
        // What is still due from before the period after all credits; the period's own sales are
        // not part of it.
        const Decimal unpaid = opening_ + dishonoured_ - credits_;
        const Decimal held = contribution + previousSecurity_ + securityReceipts_ - fromSecurity_;
        Decimal interest;
        // An unpaid balance lowers the amount that earns interest: 1000 held with 200 unpaid earns
        // on 800. With 1200 unpaid the result is below 0 and no line is written.
        if (unpaid.sign() > 0)
            interest = held.sign() > 0 ? R2((held - unpaid) * kInterestRate / 100) : Decimal(0);
        else
            interest = R2(held * kInterestRate / 100);
        // Moves on with or without a line, and again when there is one.
        ++slno_;
        if (interest.sign() <= 0) return;
        ++slno_;
        QVariantList l = line(p_.productCode, v_.to, kLineInterest, 4);
        noSale(l);
        l[Debit] = zeroAmount();
        l[Credit] = interest;
        l[RecNo] = QStringLiteral("");
        l[Pdt] = kDaily;
        out_.lines.add(l);
        ids_.take();
    }

    void paymentBonus()
    {
        if (a_->billBonus != 0) return;
        // The bonus rewards paying off the balance brought forward and any dishonoured payments;
        // the bill's own sales are not part of the target, but they set the size of the bonus.
        const Decimal due = R2(opening_ + dishonoured_);
        const WindowSums receipts = in_.receiptWindows.value(serialKey_);
        WindowSums journals = in_.journalWindows.value(serialKey_);
        // The run's charge journals of the agent are credit journals of the windows too.
        const auto windows = bonusWindows(v_);
        // The charges are dated the period's last day, so they count only in a bonus window that
        // holds that day. Window 0 is not filled because only the receipts' window 0 is read.
        for (const Journal& c : charges_)
            for (int w = 1; w <= 3; ++w)
                if (windows[size_t(w)].contains(c.date)) {
                    journals.sum[w] += Decimal::fromVariant(c.credit);
                    journals.found[w] = true;
                }
        Decimal bonus, rate;
        const Decimal rates[4] = {2, 2, Decimal::fromText(u"1.5"), 1};
        if (due.sign() > 0) {
            Decimal remainder = due;
            // Receipts and journals of each window come off in turn, and less than 1 left over
            // counts as paid. With 1000 due, receipts of 600 in window 1 and 400 in window 2 and
            // nothing else, the balance is cleared in window 2: the rate is 1.5, and a sale of
            // 5000 earns 75.
            for (int w = 1; w <= 3; ++w)
                for (const WindowSums* s : {&receipts, static_cast<const WindowSums*>(&journals)}) {
                    if (!s->found[w]) continue;
                    remainder -= s->sum[w];
                    if (remainder < Decimal(1)) {
                        bonus = R2(sale_ * rates[w] / 100);
                        rate = rates[w];
                    }
                }
        } else if (receipts.found[0] && due - receipts.sum[0] < Decimal(1)) {
            bonus = R2(sale_ * 2 / 100);
            rate = 2;
        }
        if (bonus.sign() <= 0) return;
        const QString voucher = QStringLiteral("08/") + v_.monthText;
        journal(voucher, bonus, 8, rate);
        // journalLines() has already run, so the bill line of this journal is added here.
        ++slno_;
        QVariantList l = line(p_.productCode, v_.to, kLineJournal, 8);
        noSale(l);
        l[Debit] = zeroAmount();
        l[Credit] = bonus;
        l[RecNo] = kHeadBillRun;
        l[ChqDd] = voucher;
        out_.lines.add(l);
        ids_.take();
    }

    void securityOpeningBalance()
    {
        ++slno_;
        // The line takes no id of its own; make() does that after this call.
        balanceLine(kLineSecurityOpening, v_.to, 5, previousSecurity_);
    }

    const GenerationParams& p_;
    const DailyRunValues& v_;
    const Inputs& in_;
    Writer& out_;
    mdlSotrava::NumberDraw& ids_;
    std::optional<mdlSotrava::NumberDraw>& journalNumbers_;
    int& slno_;
    // Needed only to open the journal series at the first journal.
    plat::Db db_;
    const QVariant lastDay_;  // the period's last day, the date of most lines

    // The agent in work and its totals.
    const DailyAgent* a_ = nullptr;
    QString billNo_, agentKey_, serialKey_;
    Decimal opening_, previousSecurity_;
    int freeWeekdays_ = 0, freeSundays_ = 0;
    long long freeFirstDay_ = 0;
    Decimal dailyPerCopy_, sundayPerCopy_;
    Decimal dailyContribution_, sundayContribution_, weeklyContribution_;
    // `sale_` holds the weekday, Sunday and weekly amounts without the calendar. `credits_` holds
    // the daily's sales receipts, money from security and the credits of journals under heads
    // without lines of their own.
    Decimal sale_, credits_, securityReceipts_, dishonoured_, fromSecurity_;
    std::vector<Journal> charges_;
};

} // namespace

void DailyBillRun::run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const
{
    // Comes first because it may refuse the run, and because it deletes the old bill and its
    // journals, which readInputs() must not find.
    const DailyRunStart start = StartDailyRun(db, p);
    mdlSotrava::NumberDraw bills(db, QStringLiteral("DBILL_") + p.unitCode);
    mdlSotrava::NumberDraw ids(db, QStringLiteral("BTRANS_") + p.unitCode);
    std::optional<mdlSotrava::NumberDraw> journals;
    const Inputs in = readInputs(db, p, start.values);

    const int total = int(start.agents.size());
    progress.start(total);
    Writer out(db, flushRows);
    int slno = 0;
    int done = 0;
    for (const DailyAgent& a : start.agents) {
        progress.caption(DailyRunCaption(a.code, ++done, total));
        // A remade bill keeps its old number, under which carry() later looks for the new lines;
        // the bill series is then not drawn from.
        const QString billNo = start.oldBillNo.isEmpty() ? bills.take() : start.oldBillNo;
        // A new AgentBill for each agent: make() adds to totals and charges without clearing them,
        // so one object used twice would bring one agent's money into the next bill.
        AgentBill(p, start.values, in, out, ids, journals, slno, db).make(a, billNo);
        progress.step();
    }
    // The rows must be in the tables before carry() looks for the twins of the old lines there.
    out.flush();
    if (start.kept) start.kept->carry(db);
    bills.writeBack();
    ids.take();  // the run leaves one id unused after its last line
    ids.writeBack();
    // Written back only if some agent had a journal and so opened the series.
    if (journals) journals->writeBack();
}

} // namespace billing
