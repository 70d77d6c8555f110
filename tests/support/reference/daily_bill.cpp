/*
 * Works out the bills of the daily agents one agent at a time, with a query for each figure and an
 * insert for each line. The run prepares its values and number draws once, then hands each agent
 * to a single object that writes the bill header and its lines: opening, sales, credits, receipts,
 * journals, interest, bonus and security. The steps share running totals, a line number and a
 * transaction id, and later steps use what earlier ones summed or even stored in the journal
 * table, so their order is fixed. Totals start anew with each agent, while line numbers and ids
 * run on. The drawn numbers are written back after the last bill.
 */
#include "tests/support/reference/daily_bill.h"

#include <climits>
#include <initializer_list>
#include <optional>
#include <utility>

#include "billing/codes.h"
#include "billing/ledger_balances.h"
#include "billing/security_balances.h"
#include "common/numbers.h"
#include "platform/text.h"

namespace billing {

using plat::Decimal;

namespace {

// Amounts are rounded at each step and not just at the end, so moving a call can change a bill by
// a cent.
Decimal R2(const Decimal& d) { return d.round(2); }

using Columns = std::initializer_list<std::pair<const char*, QVariant>>;

// Serves all agents of a run, one bill() call after another. The helpers take the agent, bill
// number and totals from the fields, so they work only within bill().
class ReferenceRun {
public:
    // Keeps references to all four arguments, which must outlive the object.
    ReferenceRun(const plat::Db& db, const GenerationParams& p, const DailyRunValues& v, mdlSotrava::NumberDraw& ids)
        : db_(db), p_(p), v_(v), ids_(ids)
    {
    }

    void bill(const DailyAgent& a, const QString& billNo)
    {
        // Set before anything is written, because the helpers read both fields. The pointer refers
        // to the caller's agent and is replaced by the next call.
        a_ = &a;
        billNo_ = billNo;
        // Step 1: the header; step 2: the agent's totals start at nothing.
        put(QStringLiteral("circ_dlybill"),
            {{"unit_code", p_.unitCode},
             {"bill_no", billNo},
             {"bill_date", day(v_.to)},
             {"bill_agent_serialno", a.serial},
             {"bill_agent_code", a.code},
             {"bill_product_code", p_.productCode},
             {"bill_scheme_code", a.scheme},
             {"created_by", p_.userId},
             {"created_date", day(p_.startedAt.date())},
             {"created_time", plat::timeText(p_.startedAt.time())}});
        // Without this reset the sales and credits of the previous agent would flow into this
        // one's interest and bonus.
        t_ = Totals{};
        openingBalance();
        saleLines();
        billableFreeCredit();
        weeklyLines();
        calendarLine();
        // This credit and the one for billable free copies must precede journalLines(): both store
        // a journal entry dated on the last day, and journalLines() reads it back to write the
        // bill line.
        schemeCopyCredit();
        receiptLines();
        journalLines();
        // Needed by the two steps that follow from it: the interest and the security opening line.
        previousSecurity_ = GetSecurityTotal(a.code, v_.previousMonth, v_.dayBefore, p_.scope(), db_);
        interestOnSecurity();
        // Runs after journalLines(), so the bonus journal is not picked up there and the method
        // writes its bill line itself.
        paymentBonus();
        securityOpeningBalance();
        // The security opening line used the current id without moving on; this keeps the next
        // bill's first line from using it again.
        nextId();
    }

private:
    struct Totals {
        int weekdayCopies = 0, sundayCopies = 0, freeWeekdayCopies = 0, freeSundayCopies = 0;
        // Copies of the period's first day alone, wide because it is taken from the walk without
        // passing through whole().
        long long freeFirstDayCopies = 0;
        Decimal dailyPerCopy, sundayPerCopy, dailyContribution, sundayContribution, weeklyContribution;
        // The month sums feed interest and bonus: monthCredits is what was paid or credited,
        // monthSale the base of the bonus.
        Decimal opening, monthSale, monthCredits, monthSecurityReceipts, monthDishonoured, monthFromSecurity;
    };

    static QString day(const QDate& d) { return plat::dbDate(d); }
    void put(const QString& table, Columns values)
    {
        plat::ColumnValues v;
        for (const auto& [column, value] : values) v.add(QString::fromLatin1(column), value);
        db_.insert(table, v);
    }
    // Moves on to the next transaction id. A line reads its id with id() first and the step is
    // taken afterwards, so two lines without a step between them would share one.
    void nextId() { ids_.take(); }
    QString id() const { return ids_.peek(); }

    void balanceLine(const QString& acCode, const QDate& date, int type, const Decimal& amount)
    {
        // A negative amount goes into the credit column with its sign: 75 becomes debit 75 and
        // credit 0, while -75 becomes debit 0 and credit -75. Readers get the balance back by
        // adding the two columns. Moving slno_ and the id on is left to the caller.
        put(QStringLiteral("circ_dlybilldetails"),
            {{"unit_code", p_.unitCode},
             {"product_code", p_.productCode},
             {"bill_no", billNo_},
             {"bill_date", day(date)},
             {"bill_ac_code", acCode},
             {"bill_copies", 0},
             {"bill_ratepercopy", Decimal(0)},
             {"bill_comm_amt", Decimal(0)},
             {"bill_debit_amount", amount >= Decimal(0) ? amount : Decimal(0)},
             {"bill_credit_amount", amount >= Decimal(0) ? Decimal(0) : amount},
             {"bill_slno", slno_},
             {"bill_type", type},
             {"bill_pdt_code", kDaily},
             {"bill_sec_per", Decimal(0)},
             {"bill_comm_per", Decimal(0)},
             {"bill_agent_code", a_->code},
             {"bill_trans_id", id()}});
    }

    void openingBalance()
    {
        // The balance carried in from before the period. It is kept in the totals because interest
        // and bonus both start from it.
        t_.opening = GetTrialBalanceAmount(a_->code, v_.previousMonth, v_.dayBefore, p_.scope(), db_).round(2);
        balanceLine(kLineOpening, v_.from, 0, t_.opening);
        ++slno_;
        nextId();
    }

    // The copies of each day of the period, walked back from the current copies.
    struct Walk {
        // Saturdays are counted in weekdays as well, so the two must not be added together.
        // firstDay is the copies of a single day, not a sum.
        long long weekdays = 0, sundays = 0, saturdays = 0, firstDay = 0;
    };
    // Only the current number of copies is stored, so earlier days are found by undoing amendments
    // backwards. An amendment counts from its own day: with 100 copies now and +10 dated the 5th,
    // the 5th and later days have 100 and the 4th and earlier 90.
    Walk walk(const QString& scheme, const QString& product, int current)
    {
        Walk w;
        long long copies = current;
        // Takes back what was amended later than the day after the period. An aggregate without
        // GROUP BY returns one row even when nothing matches, so after[0] exists.
        const plat::Rows after =
            db_.query(QStringLiteral("SELECT SUM(amendment_plus), SUM(amendment_minus) FROM amendment "
                                     "WHERE amendment_agent_code = ? AND amendment_scheme_code = ? AND unit_code = ? "
                                     "AND amendment_date > ?"),
                      {a_->code, scheme, p_.unitCode, day(v_.to.addDays(1))});
        copies = copies - after[0].toLong(0) + after[0].toLong(1);
        // Newest first, to match the backward walk, so a single index is enough. The range is
        // shifted by one day because a change dated the day after d is undone before d is counted.
        const plat::Rows groups = db_.query(
            QStringLiteral("SELECT amendment_date, SUM(amendment_plus), SUM(amendment_minus) FROM amendment "
                           "WHERE amendment_agent_code = ? AND amendment_date BETWEEN ? AND ? "
                           "AND amendment_scheme_code = ? AND unit_code = ? AND amendment_product_code = ? "
                           "GROUP BY amendment_date ORDER BY amendment_date DESC"),
            {a_->code, day(v_.from.addDays(1)), day(v_.to.addDays(1)), scheme, p_.unitCode, product});
        int next = 0;
        for (QDate d = v_.to; d >= v_.from; d = d.addDays(-1)) {
            // Undoing turns the signs round: the plus is subtracted and the minus added.
            if (next < groups.size() && groups[next].date(0) == d.addDays(1)) {
                copies = copies - groups[next].toLong(1) + groups[next].toLong(2);
                ++next;
            }
            // Overwritten each day, so it ends with the copies of v_.from. It stands before the
            // holiday test and is therefore set even when that day is a holiday.
            w.firstDay = copies;
            bool holiday = false;
            for (const QDate& h : v_.holidays) holiday = holiday || h == d;
            // A holiday adds no copies, but its amendment has already been undone above; testing
            // for it earlier would leave all the days before it wrong.
            if (holiday) continue;
            // The comparisons below need the full English name of the day.
            const QString name = plat::formatDate(d, QStringLiteral("dddd")).toUpper();
            if (name == QStringLiteral("SUNDAY"))
                w.sundays += copies;
            else
                w.weekdays += copies;
            if (name == QStringLiteral("SATURDAY")) w.saturdays += copies;
        }
        return w;
    }
    static int whole(long long n)
    {
        // Copies are summed in 64 bits but stored as int. A sum above 2147483647 stops the run
        // with an error instead of wrapping round.
        if (n > INT_MAX || n < INT_MIN) throw plat::DbError(QStringLiteral("Overflow: copies beyond the range of a bill line."));
        return int(n);
    }

    // The agent's first row of a product and scheme in the unit.
    struct Other {
        int copies = 0;
        Decimal commission, securityPercent;
    };
    // An empty result means the agent does not take the product under that scheme, which callers
    // treat differently from a row with 0 copies. The unit is tested through the agent master.
    std::optional<Other> otherRow(const QString& product, const QString& scheme)
    {
        const plat::Rows r = db_.query(
            QStringLiteral("SELECT d.agent_current_copy, d.agent_commission, d.agent_sec_deposit "
                           "FROM circ_agentdetails d JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                           "WHERE d.agent_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ? "
                           "AND m.unit_code = ? ORDER BY d.agent_code LIMIT 1"),
            {a_->code, product, scheme, p_.unitCode});
        if (r.empty()) return std::nullopt;
        return Other{r[0].toInt(0), r[0].dec(1), r[0].dec(2)};
    }

    // Table and product are parameters because weekly and calendar lines use it too. It moves the
    // transaction id on, but leaves slno_ to the caller.
    void saleLine(const QString& table, const QString& product, const QString& pdt, int copies, const Decimal& rate,
                  const PricedLine& price, const Decimal& secPer, const Decimal& commPer)
    {
        put(table, {{"unit_code", p_.unitCode},
                    {"product_code", product},
                    {"bill_no", billNo_},
                    {"bill_date", day(v_.to)},
                    {"bill_ac_code", kLineSale},
                    {"bill_copies", copies},
                    {"bill_ratepercopy", rate},
                    {"bill_comm_amt", price.perCopy},
                    {"bill_debit_amount", price.amount},
                    {"bill_credit_amount", Decimal(0)},
                    {"bill_slno", slno_},
                    {"bill_type", 1},
                    {"bill_pdt_code", pdt},
                    {"bill_sec_per", secPer},
                    {"bill_comm_per", commPer},
                    {"bill_agent_code", a_->code},
                    {"bill_trans_id", id()}});
        nextId();
    }
    // Written as a debit of type 5, the type under which the ledger balance adds contributions. As
    // with saleLine(), the id moves on here and slno_ does not.
    void contributionLine(const QString& pdt, const Decimal& amount, const Decimal& secPer)
    {
        put(QStringLiteral("circ_dlybilldetails"),
            {{"unit_code", p_.unitCode},
             {"product_code", p_.productCode},
             {"bill_no", billNo_},
             {"bill_date", day(v_.to)},
             {"bill_ac_code", kLineContribution},
             {"bill_copies", 0},
             {"bill_ratepercopy", Decimal(0)},
             {"bill_comm_amt", Decimal(0)},
             {"bill_debit_amount", amount},
             {"bill_credit_amount", Decimal(0)},
             {"bill_slno", slno_},
             {"bill_type", 5},
             {"bill_pdt_code", pdt},
             {"bill_sec_per", secPer},
             {"bill_comm_per", Decimal(0)},
             {"bill_agent_code", a_->code},
             {"bill_trans_id", id()}});
        nextId();
    }

    void saleLines()
    {
        // The sale is priced on paid and billable free copies together; billableFreeCredit() later
        // gives back the value of the free ones. The free copies are walked separately, as they
        // have their own scheme and amendments.
        const Walk sale = walk(kDailySale, p_.productCode, a_->currentCopies);
        if (const auto free = otherRow(kDaily, kDailyBillableFree)) {
            const Walk f = walk(kDailyBillableFree, kDaily, free->copies);
            t_.freeWeekdayCopies = whole(f.weekdays);
            t_.freeSundayCopies = whole(f.sundays);
            t_.freeFirstDayCopies = f.firstDay;
        }
        t_.weekdayCopies = whole(sale.weekdays);
        t_.sundayCopies = whole(sale.sundays);
        // Added in 64 bits so that the sum cannot overflow before whole() checks it.
        t_.weekdayCopies = whole(qint64(t_.weekdayCopies) + t_.freeWeekdayCopies);

        const PricedLine wk = PriceSaleLine(SaleLine::Weekday, a_->chPer, a_->salary, a_->margin, a_->commission,
                                            t_.weekdayCopies, v_.dailyRate);
        // The per-copy figure is kept because the credit for free copies needs it after this
        // method is done.
        t_.dailyPerCopy = wk.perCopy;
        t_.monthSale = R2(t_.monthSale + wk.amount);
        saleLine(QStringLiteral("circ_dlybilldetails"), p_.productCode, kDaily, t_.weekdayCopies, v_.dailyRate, wk,
                 a_->securityPercent, a_->commission);
        ++slno_;
        // A percentage of the line's amount: 5 percent of 1230.00 gives 61.50.
        t_.dailyContribution = R2(a_->securityPercent * wk.amount / 100);
        // No line for a contribution of zero, and the line number then stays where it is.
        if (t_.dailyContribution > Decimal(0)) {
            contributionLine(kDaily, t_.dailyContribution, a_->securityPercent);
            ++slno_;
        }
        t_.sundayCopies = whole(qint64(t_.sundayCopies) + t_.freeSundayCopies);
        // A second step after the weekday line, so numbers have gaps. On a run's first bill the
        // opening has 0, the weekday sale 1, its contribution 2 and the Sunday sale 4.
        ++slno_;
        const PricedLine sun = PriceSaleLine(SaleLine::Sunday, a_->chPer, a_->salary, a_->margin, a_->commission,
                                             t_.sundayCopies, v_.sundayRate);
        t_.sundayPerCopy = sun.perCopy;
        t_.monthSale = R2(t_.monthSale + sun.amount);
        saleLine(QStringLiteral("circ_dlybilldetails"), p_.productCode, codes::kSunday, t_.sundayCopies,
                 v_.sundayRate, sun, a_->securityPercent, a_->commission);
        // Its line carries the same number as the Sunday sale, as slno_ moves only after it; the
        // transaction id tells them apart.
        t_.sundayContribution = R2(a_->securityPercent * sun.amount / 100);
        if (t_.sundayContribution > Decimal(0)) {
            contributionLine(codes::kSunday, t_.sundayContribution, a_->securityPercent);
            ++slno_;
        }
    }

    void chargeJournal(const QString& voucherHead, const Decimal& credit, int type, const QVariant& bonusRate = {})
    {
        // Journal codes are taken from the database one by one, not through a draw kept for the
        // run like the transaction ids.
        const QString code = mdlSotrava::TakeNextNumber(db_, QStringLiteral("DJOUR_") + p_.unitCode);
        plat::ColumnValues v;
        // The voucher is the given head and the two-digit month of the last day: "04/" in March
        // becomes "04/03".
        const QString voucher = voucherHead + plat::formatDate(v_.to, QStringLiteral("MM"));
        for (const auto& [column, value] :
             Columns{{"unit_code", p_.unitCode},
                     {"je_code", code},
                     {"je_product_code", p_.productCode},
                     {"je_date", day(v_.to)},
                     {"je_agent_code", a_->code},
                     {"je_agent_serialno", a_->serial},
                     {"je_journal_code", kHeadBillRun},
                     {"je_voucher_no", voucher},
                     {"je_debit_amt", Decimal(0)},
                     {"je_credit_amt", credit},
                     {"je_narration", QStringLiteral("NA")},
                     {"je_aff_sec", 0},
                     {"je_type", type},
                     {"je_bill_no", billNo_}})
            v.add(QString::fromLatin1(column), value);
        // The column is named in the insert only when a rate is passed, which only the payment
        // bonus does.
        if (bonusRate.isValid()) v.add(QStringLiteral("je_bonus_per"), bonusRate);
        v.add(QStringLiteral("created_by"), p_.userId);
        v.add(QStringLiteral("created_date"), day(p_.startedAt.date()));
        v.add(QStringLiteral("created_time"), plat::timeText(p_.startedAt.time()));
        db_.insert(QStringLiteral("circ_journalentry"), v);
        // Kept for paymentBonus(), whose bill line quotes the voucher.
        lastVoucher_ = voucher;
    }

    void billableFreeCredit()
    {
        // The first day's copies are known even when that day is a holiday. If no free copies were
        // counted in the period, the allowance for them is dropped too.
        if (t_.freeWeekdayCopies + t_.freeSundayCopies == 0) t_.freeFirstDayCopies = 0;
        // Gives back the rate less the per-copy figure. With 4 Sunday copies at 6.00 less 1.50 and
        // 26 weekday copies at 5.00 less 1.25, that is 18.00 + 97.50 = 115.50, to which the first
        // day's allowance is added.
        const Decimal credit = R2((v_.sundayRate - t_.sundayPerCopy) * Decimal(t_.freeSundayCopies) +
                                  (v_.dailyRate - t_.dailyPerCopy) * Decimal(t_.freeWeekdayCopies) +
                                  Decimal(t_.freeFirstDayCopies) * kFirstDayAllowance);
        // No journal for a zero credit; the bill line itself is written later by journalLines().
        if (credit != Decimal(0)) chargeJournal(QStringLiteral("04/"), credit, 1);
    }

    void weeklyLines()
    {
        const auto weekly = otherRow(kWeeklyProduct, kWeeklySale);
        if (!weekly) return;
        // The weekly is billed on the copies of the Saturdays in the period that are not holidays.
        const int copies = whole(walk(kWeeklySale, kWeeklyProduct, weekly->copies).saturdays);
        const PricedLine price = PriceSaleLine(SaleLine::Weekly, a_->chPer, a_->salary, a_->margin,
                                               weekly->commission, copies, v_.weeklyRate);
        ++slno_;
        // Weekly sales raise the base of the payment bonus along with the daily ones.
        t_.monthSale = R2(t_.monthSale + price.amount);
        saleLine(QStringLiteral("circ_dlybilldetails"), kWeeklyProduct, kWeeklyProduct, copies, v_.weeklyRate, price,
                 weekly->securityPercent, weekly->commission);
        t_.weeklyContribution = R2(weekly->securityPercent * price.amount / 100);
        if (t_.weeklyContribution > Decimal(0)) {
            contributionLine(kWeeklyProduct, t_.weeklyContribution, a_->securityPercent);
            ++slno_;
        }
    }

    void calendarLine()
    {
        const auto calendar = otherRow(kCalendar, kCalendarSale);
        if (!calendar) return;
        const PricedLine price = PriceSaleLine(SaleLine::Calendar, a_->chPer, a_->salary, a_->margin,
                                               calendar->commission, calendar->copies, v_.calendarRate);
        // An agent can have a calendar row without copies; that gives no line and uses no line
        // number.
        if (calendar->copies <= 0) return;
        ++slno_;
        // Goes into the calendar's own table and not into monthSale, so calendars earn no bonus
        // and no contribution.
        saleLine(QStringLiteral("circ_calbilldetails"), kCalendar, kCalendar, calendar->copies, v_.calendarRate,
                 price, calendar->securityPercent, calendar->commission);
    }

    void schemeCopyCredit()
    {
        int copies = 0;
        if (const auto row = otherRow(kDaily, kDailySchemeCopies)) {
            const plat::Rows sums =
                db_.query(QStringLiteral("SELECT SUM(amendment_plus), SUM(amendment_minus) FROM amendment "
                                         "WHERE amendment_agent_code = ? AND amendment_date > ? "
                                         "AND amendment_scheme_code = ? AND unit_code = ? AND amendment_product_code = ?"),
                          {a_->code, day(v_.to), kDailySchemeCopies, p_.unitCode, kDaily});
            // Brings the current copies back to the last day of the period: 20 now, with 5 added
            // and 2 taken off since, were 20 - 5 + 2 = 17.
            copies = whole(row->copies - sums[0].toLong(0) + sums[0].toLong(1));
        }
        // Credited for the copies of one day, not for each day of the period.
        const Decimal credit = Decimal(copies) * kSchemeCopyCredit;
        if (credit != Decimal(0)) chargeJournal(QStringLiteral("10/"), credit, 1);
    }

    static Decimal required(const QVariant& v, const QString& what)
    {
        // A missing amount ends the run with an error that names the record, where counting it as
        // 0 would leave a wrong bill unnoticed.
        if (v.isNull()) throw plat::DbError(what + QStringLiteral(" has no amount."));
        return Decimal::fromVariant(v);
    }

    void receiptLines()
    {
        // Cancelled receipts are left out. The order by date and number fixes which line number
        // and id each receipt gets.
        const plat::Rows rows = db_.query(
            QStringLiteral("SELECT rec_product_code, rec_sales_security, rec_date, rec_total, rec_no, rec_chq_no, "
                           "rec_pay_type, x_rec_no FROM circ_receipt WHERE rec_date BETWEEN ? AND ? "
                           "AND rec_agent_code = ? AND rec_agent_serialno = ? AND unit_code = ? "
                           "AND rec_cancel_flag = 0 ORDER BY rec_date, rec_no"),
            {day(v_.from), day(v_.to), a_->code, a_->serial, p_.unitCode});
        for (const plat::Row& r : rows) {
            // Moves on for every receipt read, also for one that gives no line, so gaps are
            // normal.
            ++slno_;
            const QString product = r.value(0).toString();
            const QString recNo = r.value(4).toString();
            // Writes the line, moves the id on and returns the amount, so the caller can add it to
            // the right total. The amount is required only for receipts that are billed.
            auto receipt = [&](const QString& table, const QString& productCode, const QString& acCode, int type,
                               const QVariant& chqDd, const QDate& chqDate) {
                const Decimal total = required(r.value(3), QStringLiteral("Receipt ") + recNo);
                put(table, {{"unit_code", p_.unitCode},
                            {"product_code", productCode},
                            {"bill_no", billNo_},
                            {"bill_date", day(r.date(2))},
                            {"bill_ac_code", acCode},
                            {"bill_copies", 0},
                            {"bill_ratepercopy", Decimal(0)},
                            {"bill_comm_amt", Decimal(0)},
                            {"bill_debit_amount", Decimal(0)},
                            {"bill_credit_amount", total},
                            {"bill_slno", slno_},
                            {"bill_type", type},
                            {"bill_rec_no", recNo},
                            {"bill_chq_dd", chqDd},
                            {"bill_chq_date", day(chqDate)},
                            {"bill_agent_code", a_->code},
                            {"bill_trans_id", id()},
                            {"bill_rec_type", r.value(6)},
                            {"bill_x_rec_no", TextOrEmpty(r.value(7))}});
                nextId();
                return total;
            };
            if (product == kDaily) {
                // 0 marks a payment on sales: a type 2 line that lowers what is unpaid. 1 marks a
                // payment of security: a type 6 line that raises the security held. A receipt with
                // another value gets no line.
                if (r.toInt(1) == 0)
                    t_.monthCredits += receipt(QStringLiteral("circ_dlybilldetails"), p_.productCode,
                                               kLineReceipt, 2, TextOrEmpty(r.value(5)), v_.to);
                else if (r.toInt(1) == 1)
                    t_.monthSecurityReceipts += receipt(QStringLiteral("circ_dlybilldetails"), p_.productCode,
                                                        kLineSecurityReceipt, 6, QStringLiteral(""), r.date(2));
            } else if (product == kCalendar) {
                // The returned amount is dropped, as calendar payments do not count towards
                // interest or bonus.
                receipt(QStringLiteral("circ_calbilldetails"), kCalendar, kLineReceipt, 2,
                        TextOrEmpty(r.value(5)), v_.to);
            }
        }
    }

    // Neither the line number nor the id is moved here; journalLines() does both, differently from
    // branch to branch.
    void journalLine(const QString& table, const QString& product, const plat::Row& j, const QString& acCode,
                     int type, const Decimal& debit, const Decimal& credit, const QString& recNo)
    {
        put(table, {{"unit_code", p_.unitCode},
                    {"product_code", product},
                    {"bill_no", billNo_},
                    {"bill_date", day(j.date(1))},
                    {"bill_ac_code", acCode},
                    {"bill_copies", 0},
                    {"bill_ratepercopy", Decimal(0)},
                    {"bill_comm_amt", Decimal(0)},
                    {"bill_debit_amount", debit},
                    {"bill_credit_amount", credit},
                    {"bill_slno", slno_},
                    {"bill_type", type},
                    {"bill_agent_code", a_->code},
                    {"bill_rec_no", recNo},
                    {"bill_chq_dd", TextOrEmpty(j.value(5))},
                    {"bill_trans_id", id()}});
    }

    void journalLines()
    {
        // Also finds the credits that billableFreeCredit() and schemeCopyCredit() have just stored
        // for this agent, as they are dated on the last day.
        const plat::Rows rows = db_.query(
            QStringLiteral("SELECT je_product_code, je_date, je_journal_code, je_debit_amt, je_credit_amt, "
                           "je_voucher_no, je_code FROM circ_journalentry WHERE je_date BETWEEN ? AND ? "
                           "AND je_agent_code = ? AND je_agent_serialno = ? AND unit_code = ? "
                           "AND je_cancel_flag = 0 ORDER BY je_date, je_code"),
            {day(v_.from), day(v_.to), a_->code, a_->serial, p_.unitCode});
        const QString details = QStringLiteral("circ_dlybilldetails"), calendar = QStringLiteral("circ_calbilldetails");
        for (const plat::Row& j : rows) {
            ++slno_;
            const QString product = j.value(0).toString(), head = j.value(2).toString();
            const QString what = QStringLiteral("Journal ") + j.value(6).toString();
            if (product == kDaily) {
                if (head == kHeadDishonoured) {
                    const Decimal debit = required(j.value(3), what);
                    // Debit and credit share one line here, but only the debit goes into the
                    // totals, as an amount owed again.
                    journalLine(details, p_.productCode, j, kLineJournal, 3, debit,
                                required(j.value(4), what), kHeadDishonoured);
                    nextId();
                    t_.monthDishonoured += debit;
                } else if (head == kHeadFromSecurity) {
                    const Decimal credit = required(j.value(4), what);
                    // Counted in two totals: the money pays off the ledger, and it is no longer
                    // held as security.
                    t_.monthFromSecurity += credit;
                    t_.monthCredits += credit;
                    journalLine(details, p_.productCode, j, kLineFromSecurity, 7, Decimal(0), credit,
                                kHeadFromSecurity);
                } else if (head == kHeadToSecurity) {
                    // Writes its line without touching the month totals. Its id is moved on only
                    // by the step at the end of the loop.
                    journalLine(details, p_.productCode, j, kLineToSecurity, 3, required(j.value(3), what),
                                required(j.value(4), what), kHeadToSecurity);
                } else {
                    const Decimal debit = required(j.value(3), what), credit = required(j.value(4), what);
                    // A journal with amounts on both sides becomes two lines, each with its own
                    // number and id. The number has already moved at the top of the loop, so it
                    // skips one here.
                    if (debit > Decimal(0)) {
                        ++slno_;
                        journalLine(details, p_.productCode, j, kLineJournal, 3, debit, Decimal(0), head);
                        nextId();
                    }
                    if (credit > Decimal(0)) {
                        ++slno_;
                        journalLine(details, p_.productCode, j, kLineJournal, 3, Decimal(0), credit, head);
                        nextId();
                    }
                    // Added outside the test above, so a credit below zero, which gets no line,
                    // still lowers the total.
                    t_.monthCredits += credit;
                }
            } else if (product == kCalendar) {
                // Same split as for the daily product, but into the calendar table and without
                // effect on the month totals.
                const Decimal debit = required(j.value(3), what), credit = required(j.value(4), what);
                if (debit > Decimal(0)) {
                    ++slno_;
                    journalLine(calendar, kCalendar, j, kLineJournal, 3, debit, Decimal(0), head);
                    nextId();
                }
                if (credit > Decimal(0)) {
                    ++slno_;
                    journalLine(calendar, kCalendar, j, kLineJournal, 3, Decimal(0), credit, head);
                    nextId();
                }
            }
            // Taken for every journal, on top of the steps in the branches. For transfers from and
            // to security it is the only one, so it must not be made conditional.
            nextId();
        }
    }

    void interestOnSecurity()
    {
        const Decimal contribution = t_.dailyContribution + t_.weeklyContribution + t_.sundayContribution;
        // With interest switched off, neither a line is written nor slno_ moved.
        if (!p_.interestOnSecurity) return;
        // What the agent still owes from before, leaving out this period's sales.
        const Decimal unpaid = t_.opening + t_.monthDishonoured - t_.monthCredits;
        // The security at hand, including this period's contributions and security receipts, less
        // what was moved out of it.
        const Decimal held = contribution + previousSecurity_ + t_.monthSecurityReceipts - t_.monthFromSecurity;
        Decimal interest;
        // Debt reduces the amount that earns interest: 1000 held and 300 unpaid leave 700. With
        // nothing unpaid the whole 1000 counts; an overpayment adds nothing to it.
        if (unpaid > Decimal(0)) {
            if (held > Decimal(0)) interest = R2((held - unpaid) * kInterestRate / 100);
        } else {
            interest = R2(held * kInterestRate / 100);
        }
        ++slno_;
        // If the debt exceeds the security the result is negative and no line is written, though
        // slno_ has already moved.
        if (interest > Decimal(0)) {
            ++slno_;
            put(QStringLiteral("circ_dlybilldetails"),
                {{"unit_code", p_.unitCode},
                 {"product_code", p_.productCode},
                 {"bill_no", billNo_},
                 {"bill_date", day(v_.to)},
                 {"bill_ac_code", kLineInterest},
                 {"bill_copies", 0},
                 {"bill_ratepercopy", Decimal(0)},
                 {"bill_comm_amt", Decimal(0)},
                 {"bill_debit_amount", Decimal(0)},
                 {"bill_credit_amount", interest},
                 {"bill_slno", slno_},
                 {"bill_type", 4},
                 {"bill_rec_no", QStringLiteral("")},
                 {"bill_pdt_code", kDaily},
                 {"bill_agent_code", a_->code},
                 {"bill_trans_id", id()}});
            nextId();
        }
    }

    // The sum of a bonus window, when the window has a row. A missing bonus date lies
    // before every day: as an upper bound it leaves the window empty, as a lower bound
    // it bounds nothing.
    std::optional<Decimal> windowSum(bool receipts, const QDate& after, const QDate& from, const QDate& upTo)
    {
        if (!upTo.isValid()) return std::nullopt;
        const QString date = receipts ? QStringLiteral("rec_date") : QStringLiteral("je_date");
        // Receipts count only when paid on sales, not towards security. Journals count with their
        // credit side.
        QString sql = receipts
                          ? QStringLiteral("SELECT SUM(rec_total) FROM circ_receipt WHERE rec_product_code = ? "
                                           "AND rec_agent_code = ? AND rec_agent_serialno = ? AND unit_code = ? "
                                           "AND rec_sales_security = 0 AND rec_cancel_flag = 0")
                          : QStringLiteral("SELECT SUM(je_credit_amt) FROM circ_journalentry WHERE je_product_code = ? "
                                           "AND je_agent_code = ? AND je_agent_serialno = ? AND unit_code = ? "
                                           "AND je_cancel_flag = 0");
        QVariantList binds{p_.productCode, a_->code, a_->serial, p_.unitCode};
        // Condition and bind are added together, which keeps the placeholders and the binds in
        // step.
        if (after.isValid()) {
            sql += QStringLiteral(" AND ") + date + QStringLiteral(" > ?");
            binds << day(after);
        }
        if (from.isValid()) {
            sql += QStringLiteral(" AND ") + date + QStringLiteral(" >= ?");
            binds << day(from);
        }
        // Thanks to the GROUP BY an empty window returns no row at all, where a bare SUM would
        // return one with NULL. That is how "nothing found" is told from a sum of 0.
        sql += QStringLiteral(" AND ") + date + QStringLiteral(" <= ? GROUP BY ") +
               (receipts ? QStringLiteral("rec_agent_code") : QStringLiteral("je_agent_code"));
        binds << day(upTo);
        const plat::Rows rows = db_.query(sql, binds);
        if (rows.empty()) return std::nullopt;
        return rows[0].dec(0);
    }

    void paymentBonus()
    {
        // Only agents whose billBonus is 0 are considered for the bonus.
        if (a_->billBonus != 0) return;
        const Decimal due = R2(t_.opening + t_.monthDishonoured);
        Decimal bonus, rate;
        const QDate* d = v_.bonus;
        if (due > Decimal(0)) {
            // Lowered by each window in turn, so part payments made before different dates add up.
            Decimal remainder = due;
            struct Check {
                bool receipts;
                QDate after, from, upTo;
                Decimal rate;
            };
            // Three windows that follow on from each other, each looked at first for receipts and
            // then for journal credits: 2 percent up to the first bonus date, 1.5 up to the
            // second, 1 up to the third.
            const Check checks[] = {{true, {}, v_.from, d[0], 2},
                                    {false, {}, v_.from, d[0], 2},
                                    {true, d[0], {}, d[1], Decimal::fromText(u"1.5")},
                                    {false, d[0], {}, d[1], Decimal::fromText(u"1.5")},
                                    {true, d[1], {}, d[2], 1},
                                    {false, d[1], {}, d[2], 1}};
            for (const Check& c : checks) {
                // A missing first date is before every day, so "after" it bounds nothing.
                const auto sum = windowSum(c.receipts, c.after, c.from, c.upTo);
                if (!sum) continue;
                remainder -= *sum;
                // Less than 1 left over counts as paid. A due of 500 less 300 in receipts and
                // 199.50 in credits leaves 0.50, so sales of 1200 earn 2 percent, 24.00. The loop
                // runs on, so the last check that gets here sets amount and rate.
                if (remainder < Decimal(1)) {
                    bonus = R2(t_.monthSale * c.rate / 100);
                    rate = c.rate;
                }
            }
        } else if (const auto paid = windowSum(true, {}, v_.from, v_.to); paid && due - *paid < Decimal(1)) {
            // With nothing due, a sales receipt within the period is still needed, and the rate is
            // 2 percent whatever its date.
            bonus = R2(t_.monthSale * 2 / 100);
            rate = 2;
        }
        if (!(bonus > Decimal(0))) return;
        // Has to come before the line below, which takes its voucher number from lastVoucher_.
        chargeJournal(QStringLiteral("08/"), bonus, 8, rate.toDbValue());
        ++slno_;
        // Type 8 keeps the bonus apart from ordinary journals of type 3, and the ledger balance
        // reads its credit under that type.
        put(QStringLiteral("circ_dlybilldetails"),
            {{"unit_code", p_.unitCode},
             {"product_code", p_.productCode},
             {"bill_no", billNo_},
             {"bill_date", day(v_.to)},
             {"bill_ac_code", kLineJournal},
             {"bill_copies", 0},
             {"bill_ratepercopy", Decimal(0)},
             {"bill_comm_amt", Decimal(0)},
             {"bill_debit_amount", Decimal(0)},
             {"bill_credit_amount", bonus},
             {"bill_slno", slno_},
             {"bill_type", 8},
             {"bill_agent_code", a_->code},
             {"bill_rec_no", kHeadBillRun},
             {"bill_chq_dd", lastVoucher_},
             {"bill_trans_id", id()}});
        nextId();
    }

    void securityOpeningBalance()
    {
        ++slno_;
        // Shares type 5 with the contributions but has its own kind, by which readers of the lines
        // can tell them apart. bill() moves the id on afterwards.
        balanceLine(kLineSecurityOpening, v_.to, 5, previousSecurity_);
    }

    const plat::Db& db_;
    const GenerationParams& p_;
    const DailyRunValues& v_;
    mdlSotrava::NumberDraw& ids_;
    // Not reset by bill(), so line numbers run on from one agent's bill to the next.
    int slno_ = 0;
    const DailyAgent* a_ = nullptr;
    QString billNo_, lastVoucher_;
    Totals t_;
    Decimal previousSecurity_;
};

} // namespace

// Bills the agents in the order StartDailyRun() lists them. An error in one bill leaves the loop,
// and the write-backs at the end are then not reached.
void DailyBillReference::run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const
{
    const DailyRunStart start = StartDailyRun(db, p);
    // Bill numbers and transaction ids come from two separate sequences, each named after the
    // unit.
    mdlSotrava::NumberDraw bills(db, QStringLiteral("DBILL_") + p.unitCode);
    mdlSotrava::NumberDraw ids(db, QStringLiteral("BTRANS_") + p.unitCode);
    ReferenceRun run(db, p, start.values, ids);
    const int total = int(start.agents.size());
    progress.start(total);
    int done = 0;
    for (const DailyAgent& a : start.agents) {
        progress.caption(DailyRunCaption(a.code, ++done, total));
        // When the start supplies an old bill number, every agent of the run is billed under it
        // and no new number is drawn.
        run.bill(a, start.oldBillNo.isEmpty() ? bills.take() : start.oldBillNo);
        progress.step();
    }
    // Done once, after all the bills are in place, and only if the start kept something.
    if (start.kept) start.kept->carry(db);
    bills.writeBack();
    // One more id is taken after the last line before the sequence is written back.
    ids.take();
    ids.writeBack();
}

} // namespace billing
