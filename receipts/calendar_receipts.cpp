/*
 * Keeps the books of calendar receipts: it lists an agent's open lines, holds the remits typed on
 * them, saves those remits, and cancels or lists receipts. LoadCalendarLines fills a
 * CalendarRemits, which tests each typed remit in memory against the balances as loaded. In the
 * saving transaction RecheckRemits must run before WriteCalendarRemits, because it takes the
 * series lock and refreshes the balances by which the write decides whether a line is settled.
 * CancelCalendarReceipt takes the same series lock and undoes what a save wrote. Settled flags are
 * stored on the lines, while balances are worked out from the uncancelled circ_caladjustbill rows
 * at each load.
 */
#include "receipts/calendar_receipts.h"

#include <QDateTime>
#include <map>

#include "platform/text.h"
#include "receipts/closed_days.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {

// Builds the numbersetup key that both RecheckRemits and CancelCalendarReceipt lock; they wait for
// each other only while both use the same key.
QString adjustSeries(const QString& unitCode) { return kCalendarAdjustSeries + unitCode; }

/// The live remits on lines `ids` of the unit, by line ("FOR UPDATE": a locking read,
/// which sees what was committed last).
std::map<QString, plat::Decimal> liveRemits(const plat::Db& db, const QString& unitCode, const QStringList& ids,
                                            bool locking)
{
    std::map<QString, plat::Decimal> sums;
    // An empty list would make "IN ()", which is not valid SQL; the empty map reads as nothing
    // paid.
    if (ids.isEmpty()) return sums;
    QVariantList binds{unitCode};
    for (const QString& id : ids) binds << id;
    const auto rows = db.query(
        QStringLiteral("SELECT adjust_id, adjust_amount FROM circ_caladjustbill WHERE unit_code = ? "
                       "AND adjust_cancel_flag = 0 AND adjust_type = 'B' AND adjust_id IN (%1)%2")
            .arg(plat::bindList(ids.size()), locking ? QStringLiteral(" FOR UPDATE") : QString()),
        binds);
    // Several receipts may have paid on one line, so the amounts add up: live remits of 100 and 50
    // on a line give 150. A line without live remits gets no entry, and callers treat that as
    // zero.
    for (const auto& r : rows) sums[r.text(0)] += r.dec(1);
    return sums;
}

/// The bills of lines `ids` of the unit.
QStringList billsOf(const plat::Db& db, const QString& unitCode, const QStringList& ids)
{
    QStringList bills;
    if (ids.isEmpty()) return bills;
    QVariantList binds{unitCode};
    for (const QString& id : ids) binds << id;
    // Two lines of one bill name that bill once, so each bill is tested and updated a single time.
    for (const auto& r : db.query(QStringLiteral("SELECT DISTINCT bill_no FROM circ_calbilldetails WHERE unit_code = ? "
                                                 "AND bill_trans_id IN (%1) ORDER BY bill_no")
                                      .arg(plat::bindList(ids.size())),
                                  binds))
        bills << r.text(0);
    return bills;
}

/// The lines without a debit (receipt and credit lines) of the bills of lines `ids`
/// go with the bill's debit lines: settled (`settle`) on a bill that has no open
/// debit line left, reopened on every such bill once one of its debit lines reopens.
void settleLinesWithoutDebit(const plat::Db& db, const QString& unitCode, const QStringList& ids, bool settle)
{
    // A line without a debit has a balance of 0 and so takes no remit above 0, and a remit of 0
    // writes no adjustment. The save's own settling therefore cannot reach it, and its flag has to
    // follow the bill's debit lines here.
    QStringList bills = billsOf(db, unitCode, ids);
    if (settle && !bills.isEmpty()) {
        QVariantList binds{unitCode};
        for (const QString& b : bills) binds << b;
        // Drops the bills that still have an open debit line. With debit lines of 300 (just
        // settled) and 200 (open), the bill is dropped and its lines without a debit stay open.
        // The caller must have flagged its own lines first, or they would count as open here.
        for (const auto& r : db.query(QStringLiteral("SELECT DISTINCT bill_no FROM circ_calbilldetails WHERE unit_code = ? "
                                                     "AND bill_no IN (%1) AND bill_debit_amount > 0 AND bill_util_flag = 0 "
                                                     "LOCK IN SHARE MODE")
                                          .arg(plat::bindList(bills.size())),
                                      binds))
            bills.removeAll(r.text(0));
    }
    // Tested after the removal as well, since every bill may have been dropped by then.
    if (bills.isEmpty()) return;
    // The flag is bound first because the SET placeholder stands before those of the WHERE clause.
    QVariantList binds{settle ? 1 : 0, unitCode};
    for (const QString& b : bills) binds << b;
    db.exec(QStringLiteral("UPDATE circ_calbilldetails SET bill_util_flag = ? WHERE unit_code = ? AND bill_no IN (%1) "
                           "AND COALESCE(bill_debit_amount, 0) = 0")
                .arg(plat::bindList(bills.size())),
            binds);
}

} // namespace

// The receipt day itself is accepted: with a receipt day of the 5th, the 5th passes and the 6th is
// refused.
QString CalendarDayRefusal(const QDate& day, const QDate& receiptDay)
{
    if (day <= receiptDay) return {};
    return kCalendarAfterReceiptDay.arg(plat::shortDate(receiptDay));
}

std::vector<CalendarLine> LoadCalendarLines(const plat::Db& db, const MoneyScope& scope, const QString& agentCode)
{
    const auto rows = db.query(QStringLiteral("SELECT bill_no, bill_trans_id, bill_date, bill_debit_amount "
                                              "FROM circ_calbilldetails WHERE unit_code = ? AND bill_agent_code = ? "
                                              "AND bill_util_flag = 0 ORDER BY bill_date, bill_no, bill_slno, bill_trans_id"),
                               {scope.unitCode, agentCode.trimmed()});
    std::vector<CalendarLine> lines;
    QStringList ids;
    for (const auto& r : rows) {
        // The balance starts as the full debit; the loop below lowers it only for lines that have
        // live remits, so a debit of 300 with 150 paid ends at 150.
        lines.push_back({r.text(0), r.text(1), r.date(2), r.dec(3), r.dec(3)});
        ids << r.text(1);
    }
    // A plain read, as nothing is being saved yet; RecheckRemits reads the remits again under lock
    // before they are relied on.
    const auto sums = liveRemits(db, scope.unitCode, ids, false);
    for (CalendarLine& l : lines)
        if (auto s = sums.find(l.transId); s != sums.end()) l.balance = l.amount - s->second;
    return lines;
}

// Remits are matched to lines by position, so new lines must empty them, or an old remit would
// land on a different line.
void CalendarRemits::setLines(std::vector<CalendarLine> lines)
{
    lines_ = std::move(lines);
    remits_.assign(lines_.size(), std::nullopt);
}

void CalendarRemits::setAmount(const plat::Decimal& amount)
{
    amount_ = amount;
    remits_.assign(lines_.size(), std::nullopt);
}

// Balances are copied by position, so `lines` must be in the order of the held lines, as the copy
// RecheckRemits passes is.
void CalendarRemits::updateBalances(const std::vector<CalendarLine>& lines)
{
    for (size_t i = 0; i < lines_.size() && i < lines.size(); ++i) lines_[i].balance = lines[i].balance;
}

// `i` must be a valid index; it is not checked. The new remit is stored before the total is
// tested, so that it replaces the line's earlier one in the sum. With an amount of 500 and 300
// already on another line, 250 here leaves -50 on account and is set to 0, while 200 leaves
// exactly 0 and is taken.
CalendarRemits::Result CalendarRemits::remit(int i, const plat::Decimal& value)
{
    // A remit below zero would raise what the line owes.
    if (value.sign() < 0) return Result::BelowZero;
    if (value > lines_[size_t(i)].balance) return Result::AboveBalance;
    remits_[size_t(i)] = value;
    if (onAccount().sign() < 0) {
        remits_[size_t(i)] = plat::Decimal();
        return Result::AboveAmount;
    }
    return Result::Taken;
}

plat::Decimal CalendarRemits::remaining(int i) const
{
    return lines_[size_t(i)].balance - remits_[size_t(i)].value_or(plat::Decimal());
}

plat::Decimal CalendarRemits::total() const
{
    plat::Decimal sum;
    for (const auto& r : remits_) sum += r.value_or(plat::Decimal());
    return sum;
}

QString RecheckRemits(const plat::Db& db, const MoneyScope& scope, CalendarRemits& remits)
{
    // The series first: every calendar save and cancellation of the unit meets it
    // before any other row, so they run one after another.
    db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ? FOR UPDATE"), {adjustSeries(scope.unitCode)});
    QStringList ids;
    // Lines with no remit or a remit of 0 are left out: they are neither locked nor refreshed.
    for (int i = 0; i < int(remits.lines().size()); ++i)
        if (remits.remitOf(i).value_or(plat::Decimal()).sign() != 0) ids << remits.lines()[size_t(i)].transId;
    if (ids.isEmpty()) return {};
    QVariantList binds{scope.unitCode};
    for (const QString& id : ids) binds << id;
    // Keyed by line number, because the rows come back in no promised order.
    std::map<QString, std::pair<plat::Decimal, bool>> now;  // amount, still open
    for (const auto& r : db.query(QStringLiteral("SELECT bill_trans_id, bill_debit_amount, bill_util_flag "
                                                 "FROM circ_calbilldetails WHERE unit_code = ? AND bill_trans_id IN (%1) "
                                                 "FOR UPDATE")
                                      .arg(plat::bindList(ids.size())),
                                  binds))
        now[r.text(0)] = {r.dec(1), r.toInt(2) == 0};
    // Read after the series and the lines are locked, so the sums include what an earlier save of
    // the unit committed while this one waited.
    const auto sums = liveRemits(db, scope.unitCode, ids, true);
    std::vector<CalendarLine> lines = remits.lines();
    bool refused = false;
    for (int i = 0; i < int(lines.size()); ++i) {
        CalendarLine& l = lines[size_t(i)];
        const auto line = now.find(l.transId);
        if (line == now.end()) continue;  // not remitted on
        const auto paid = sums.find(l.transId);
        // Worked out from the debit just read, not from the loaded balance: a debit of 300 with
        // 100 paid meanwhile leaves 200, so a remit of 250 is refused.
        l.balance = line->second.first - (paid == sums.end() ? plat::Decimal() : paid->second);
        // The settled flag is tested too, so a line flagged meanwhile refuses whatever its sums
        // say. The remit can be dereferenced because only lines with a remit other than 0 are in
        // `now`.
        if (!line->second.second || *remits.remitOf(i) > l.balance) refused = true;
    }
    // Done on refusal too, so that `remits` then holds the current balances of the remitted lines.
    remits.updateBalances(lines);
    if (refused) return kRemitTakenMeanwhile;
    return {};
}

int WriteCalendarRemits(const plat::Db& db, const MoneyScope& scope, mdlSotrava::NumberDraw& draw, const QString& recNo,
                        const CalendarRemits& remits)
{
    // Taken once, so that all rows of one save carry the same date and time.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList settled;
    for (int i = 0; i < int(remits.lines().size()); ++i) {
        const plat::Decimal remit = remits.remitOf(i).value_or(plat::Decimal());
        // Skipped before a number is drawn, so an empty remit uses none up.
        if (remit.isZero()) continue;
        const CalendarLine& l = remits.lines()[size_t(i)];
        plat::ColumnValues v;
        v.add(QStringLiteral("unit_code"), scope.unitCode);
        v.add(QStringLiteral("adjust_no"), draw.take());
        v.add(QStringLiteral("adjust_entry_type"), QStringLiteral("R"));
        v.add(QStringLiteral("adjust_entry_id"), recNo);
        v.add(QStringLiteral("adjust_type"), QStringLiteral("B"));
        v.add(QStringLiteral("adjust_id"), l.transId);
        v.add(QStringLiteral("adjust_amount"), remit);
        v.add(QStringLiteral("created_by"), scope.userId.toInt());
        v.add(QStringLiteral("created_date"), plat::dbDate(now.date()));
        v.add(QStringLiteral("created_time"), now.time().toString(QStringLiteral("HH:mm:ss")));
        v.add(QStringLiteral("adjust_cancel_flag"), 0);
        db.insert(QStringLiteral("circ_caladjustbill"), v);
        // Relies on the balance RecheckRemits refreshed: with 200 left, a remit of 200 settles the
        // line and 150 leaves it open.
        if (remit == l.balance) settled << l.transId;
    }
    // The paid lines are flagged first; the step after it looks for debit lines still open on
    // their bills.
    if (!settled.isEmpty()) {
        QVariantList binds{scope.unitCode};
        for (const QString& id : settled) binds << id;
        db.exec(QStringLiteral("UPDATE circ_calbilldetails SET bill_util_flag = 1 WHERE unit_code = ? "
                               "AND bill_trans_id IN (%1)")
                    .arg(plat::bindList(settled.size())),
                binds);
        settleLinesWithoutDebit(db, scope.unitCode, settled, true);
    }
    // Stores the series after the last number is drawn, still under the lock RecheckRemits took.
    draw.writeBack();
    return draw.taken();
}

QString CancelCalendarReceipt(const plat::Db& db, const MoneyScope& scope, const QString& recNo)
{
    // The product is part of the key, so the number of a receipt of another product is answered as
    // not found.
    const QVariantList key{recNo, scope.unitCode, kCalendarProduct};
    try {
        // Each refusal below returns before the first update. All rows are read inside the body,
        // so a repeated run works from fresh ones.
        return plat::RunRetrying(db, [&]() -> QString {
            plat::Transaction t(db);
            // Its day, which never changes: a closed (finalised or billed) day refuses
            // before anything is locked; a day being closed meanwhile is waited for.
            const auto day = db.query(QStringLiteral("SELECT rec_date FROM circ_receipt WHERE rec_no = ? "
                                                     "AND unit_code = ? AND rec_product_code = ?"),
                                      key);
            if (day.empty()) return kNoSuchReceipt;
            if (IsClosedDay(db, scope.unitCode, kCalendarProduct, day[0].date(0))) return kDayClosed;
            db.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = ? FOR UPDATE"),
                     {adjustSeries(scope.unitCode)});
            // Read again under lock, since the first read took none: of two cancellations of one
            // receipt, the second waits and then finds the flag set.
            const auto rows = db.query(QStringLiteral("SELECT rec_cancel_flag FROM circ_receipt WHERE rec_no = ? "
                                                      "AND unit_code = ? AND rec_product_code = ? FOR UPDATE"),
                                       key);
            if (rows.empty()) return kNoSuchReceipt;
            if (rows[0].toInt(0) != 0) return kAlreadyCancelled;
            db.exec(QStringLiteral("UPDATE circ_receipt SET rec_cancel_flag = 1 "
                                   "WHERE rec_no = ? AND unit_code = ? AND rec_product_code = ?"),
                    key);
            const QVariantList entry{scope.unitCode, recNo};
            // Must come before the update below, which sets the very flag this query selects by;
            // afterwards the named lines could no longer be told from those cancelled earlier.
            const auto adjustments = db.query(QStringLiteral("SELECT adjust_type, adjust_id FROM circ_caladjustbill "
                                                             "WHERE unit_code = ? AND adjust_entry_type = 'R' "
                                                             "AND adjust_entry_id = ? AND adjust_cancel_flag = 0 FOR UPDATE"),
                                              entry);
            db.exec(QStringLiteral("UPDATE circ_caladjustbill SET adjust_cancel_flag = 1 WHERE unit_code = ? "
                                   "AND adjust_entry_type = 'R' AND adjust_entry_id = ? AND adjust_cancel_flag = 0"),
                    entry);
            QStringList lines, journals;
            for (const auto& a : adjustments) {
                if (a.text(0) == QLatin1String("B")) lines << a.text(1);
                if (a.text(0) == QLatin1String("D")) journals << a.text(1);
            }
            // `sql` holds a %1 for the list of placeholders, and its unit placeholder must come
            // first.
            const auto reopen = [&](const QString& sql, const QStringList& ids) {
                if (ids.isEmpty()) return;
                QVariantList binds{scope.unitCode};
                for (const QString& id : ids) binds << id;
                db.exec(sql.arg(plat::bindList(ids.size())), binds);
            };
            reopen(QStringLiteral("UPDATE circ_calbilldetails SET bill_util_flag = 0 WHERE unit_code = ? "
                                  "AND bill_trans_id IN (%1)"),
                   lines);
            // Reopening one debit line is enough to reopen the lines without a debit on its bill,
            // so no test for other open lines is made.
            settleLinesWithoutDebit(db, scope.unitCode, lines, false);
            reopen(QStringLiteral("UPDATE circ_journalentry SET je_util_flag = 0 WHERE unit_code = ? AND je_code IN (%1)"),
                   journals);
            t.commit();
            return {};
        });
    } catch (const plat::DbError& e) {
        // A database error comes back the same way as a refusal, so the caller has one text to
        // show and an empty one means done.
        return e.text();
    }
}

std::vector<ListedCalendarReceipt> ListCalendarReceipts(const plat::Db& db, const MoneyScope& scope, const QDate& day)
{
    // EXISTS rather than a join on the agent details, so that an agent with several matching
    // detail rows does not list a receipt twice.
    QString sql = QStringLiteral(
        "SELECT r.rec_no, r.x_rec_no, r.rec_agent_code, m.agent_name, r.rec_pay_type, r.rec_total, "
        "r.rec_sales_security, r.rec_remarks FROM circ_receipt r "
        "JOIN circ_agentmaster m ON m.agent_serialno = r.rec_agent_serialno "
        "WHERE r.rec_date = ? AND r.unit_code = ? AND r.rec_product_code = ? AND r.rec_scheme_code = ? "
        "AND r.rec_cancel_flag = 0 AND EXISTS (SELECT 1 FROM circ_agentdetails d "
        "WHERE d.agent_serialno = r.rec_agent_serialno AND d.agent_scheme_code = r.rec_scheme_code)");
    // The added condition has no placeholder, so the same binds serve both forms of the query.
    if (!scope.seesFlagged) sql += QStringLiteral(" AND r.rec_use_flag = 0");
    sql += QStringLiteral(" ORDER BY r.rec_no");
    std::vector<ListedCalendarReceipt> out;
    // The shown number depends on the user, but recNo stays rec_no, the number by which
    // CancelCalendarReceipt finds the row.
    for (const auto& r : db.query(sql, {plat::dbDate(day), scope.unitCode, kCalendarProduct, kCalendarScheme}))
        out.push_back({scope.seesFlagged ? r.text(1) : r.text(0), r.text(0), r.text(2), r.text(3), r.toInt(4), r.dec(5),
                       r.toInt(6) != 0, r.text(7)});
    return out;
}

} // namespace receipts
