/*
 * Lists the waiting cheques and takes one out of waiting, either cancelled or transferred into a
 * receipt. Both changes follow one path: a retried transaction locks the row, tests its flags to
 * choose a refusal, sets one flag through markOpenCheque and commits last. Leaving before the
 * commit gives up what that try wrote, a number taken from the receipt series included. Refusals
 * and database errors both come back as text, so a caller has one thing to check.
 */
#include "cheques/pdc_record.h"

#include <QDateTime>

#include "common/codes.h"
#include "common/numbers.h"
#include "platform/text.h"
#include "receipts/allocation.h"
#include "receipts/closed_days.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_record.h"

namespace cheques {

// Any other product gets a null string, which TransferCheque takes to mean that its cheques cannot
// become receipts.
QString ChequeSeriesPrefix(const QString& productCode)
{
    if (productCode == codes::kDaily) return QStringLiteral("DCPD_");
    if (productCode == codes::kVesper) return QStringLiteral("VCPD_");
    return {};
}

std::vector<ListedCheque> ListCheques(const plat::Db& db, const receipts::MoneyScope& scope, const QDate& day,
                                      bool dueBy)
{
    // The agent's detail rows are tested with EXISTS, not joined, so several matching rows do not
    // repeat the cheque. The bank is a left join: a cheque without one is still listed, its bank
    // text then just ", ".
    QString sql = QStringLiteral(
        "SELECT p.pdc_no, p.pdc_agent_code, m.agent_name, p.pdc_pay_type, p.pdc_total, p.pdc_sales_security, "
        "CONCAT(IFNULL(b.bank_name, ''), ', ', IFNULL(b.bank_location, '')), p.pdc_remarks "
        "FROM circ_pdc p JOIN circ_agentmaster m ON m.agent_serialno = p.pdc_agent_serialno "
        "LEFT JOIN bankmaster b ON b.bank_code = p.pdc_bank_code "
        "WHERE p.pdc_date %1 ? AND p.unit_code = ? AND p.pdc_product_code = ? AND p.pdc_scheme_code = ? "
        "AND p.pdc_cancel_flag = 0 AND EXISTS (SELECT 1 FROM circ_agentdetails d "
        "WHERE d.agent_serialno = p.pdc_agent_serialno AND d.unit_code = p.unit_code "
        "AND d.agent_scheme_code = p.pdc_scheme_code)");
    // For the 10th, "<=" also brings in a cheque due on the 8th, which "=" leaves out. The
    // operator goes in as text because a placeholder can only stand for a value.
    sql = sql.arg(dueBy ? QStringLiteral("<=") : QStringLiteral("="));
    if (dueBy) sql += QStringLiteral(" AND p.pdc_transfer_flag = 0");
    if (!scope.seesFlagged) sql += QStringLiteral(" AND p.pdc_use_flag = 0");
    sql += QStringLiteral(" ORDER BY p.pdc_no");
    std::vector<ListedCheque> out;
    // Columns are read by position, so this order must stay that of the SELECT list.
    for (const auto& r : db.query(sql, {plat::dbDate(day), scope.unitCode, scope.productCode, scope.schemeCode}))
        out.push_back({r.text(0), r.text(1), r.text(2), r.toInt(3), r.isNull(4) ? plat::Decimal() : r.dec(4),
                       r.toInt(5) != 0, r.text(6), r.text(7)});
    return out;
}

namespace {

/// The cheque's row, locked until the transaction ends; none when it does not exist in
/// the scope's unit and product.
std::optional<plat::Row> lockCheque(const plat::Db& db, const receipts::MoneyScope& scope, const QString& pdcNo)
{
    // The caller must be in a transaction already, or the lock ends with the statement. While it
    // holds, a second cancel or transfer of the cheque waits here, then reads the flags the first
    // one left.
    const auto rows = db.query(QStringLiteral("SELECT * FROM circ_pdc WHERE unit_code = ? AND pdc_product_code = ? "
                                              "AND pdc_no = ? FOR UPDATE"),
                               {scope.unitCode, scope.productCode, pdcNo});
    if (rows.empty()) return std::nullopt;
    return rows[0];
}

/// Sets one flag of a cheque that is neither transferred nor cancelled; false when no
/// row changed.
bool markOpenCheque(const plat::Db& db, const receipts::MoneyScope& scope, const QString& flagColumn,
                    const QString& pdcNo)
{
    // The WHERE tests both flags again, so a closed cheque changes 0 rows and gives false. The
    // column name is spliced into the SQL and must therefore be a literal from the code.
    return db.exec(QStringLiteral("UPDATE circ_pdc SET %1 = 1 WHERE unit_code = ? AND pdc_product_code = ? "
                                  "AND pdc_no = ? AND pdc_cancel_flag = 0 AND pdc_transfer_flag = 0")
                       .arg(flagColumn),
                   {scope.unitCode, scope.productCode, pdcNo}) == 1;
}

} // namespace

QString CancelCheque(const plat::Db& db, const receipts::MoneyScope& scope, const QString& pdcNo)
{
    try {
        return plat::RunRetrying(db, [&]() -> QString {
            plat::Transaction t(db);
            // Comes before the cheque's row: in the opposite order, a cancel and a save could each
            // hold one lock and wait for the other.
            receipts::LockAdjustments(db, scope.unitCode);
            const auto row = lockCheque(db, scope, pdcNo);
            if (!row || row->toInt(QStringLiteral("pdc_cancel_flag")) != 0) return kChequeGone;
            if (row->toInt(QStringLiteral("pdc_print_flag")) == 1) return kPrintedCheque;
            if (row->toInt(QStringLiteral("pdc_transfer_flag")) != 0) return kTransferredNotCancelled;
            if (!markOpenCheque(db, scope, QStringLiteral("pdc_cancel_flag"), pdcNo)) return kChequeGone;
            // Shares the transaction with the flag, so an error here takes the flag back too.
            receipts::UndoCreditAdjustments(db, scope.unitCode, pdcNo);
            t.commit();
            return {};
        });
    } catch (const plat::DbError& e) {
        return e.text();
    }
}

TransferResult TransferCheque(const plat::Db& db, const receipts::MoneyScope& scope, const QString& pdcNo)
{
    const QString prefix = receipts::SeriesPrefix(scope.productCode);
    // The daily's and the Vesper paper's cheques have a receipt series to go into.
    if (ChequeSeriesPrefix(scope.productCode).isEmpty() || prefix.isEmpty()) return {kNoReceiptSeries, {}, {}};
    try {
        return plat::RunRetrying(db, [&]() -> TransferResult {
            // Built inside the retried body, so no day or number of a failed try is carried into
            // the next.
            TransferResult out;
            plat::Transaction t(db);
            const auto row = lockCheque(db, scope, pdcNo);
            if (!row || row->toInt(QStringLiteral("pdc_cancel_flag")) != 0) return {kChequeGone, {}, {}};
            if (row->toInt(QStringLiteral("pdc_transfer_flag")) != 0) return {kAlreadyTransferred, {}, {}};
            out.receiptDay = receipts::NextReceiptDay(scope.unitCode, scope.productCode, db);
            // A day closed meanwhile (a finalisation or a bill run on another workstation)
            // takes no receipt: the next try dates it in the day after.
            if (receipts::IsClosedDay(db, scope.unitCode, scope.productCode, out.receiptDay))
                return {receipts::kDayClosed, {}, {}};
            out.receiptNo = mdlSotrava::TakeNextNumber(db, prefix + scope.unitCode).trimmed();
            const auto text = [&row](const char* column) { return row->text(QLatin1String(column)).trimmed(); };
            const auto number = [&row](const char* column) { return row->toInt(QLatin1String(column)); };
            const QDateTime now = QDateTime::currentDateTime();
            plat::ColumnValues v;
            v.add(QStringLiteral("unit_code"), scope.unitCode);
            v.add(QStringLiteral("rec_product_code"), scope.productCode);
            v.add(QStringLiteral("rec_date"), plat::dbDate(out.receiptDay));
            v.add(QStringLiteral("rec_no"), out.receiptNo);
            v.add(QStringLiteral("rec_agent_code"), text("pdc_agent_code"));
            v.add(QStringLiteral("rec_agent_serialno"), text("pdc_agent_serialno"));
            v.add(QStringLiteral("rec_pay_type"), number("pdc_pay_type"));
            v.add(QStringLiteral("rec_sales_security"), number("pdc_sales_security"));
            v.add(QStringLiteral("rec_bank_code"), text("pdc_bank_code"));
            v.add(QStringLiteral("rec_chq_type"), number("pdc_chq_type"));
            v.add(QStringLiteral("rec_chq_no"), text("pdc_chq_no"));
            // The receipt takes its own day as the cheque date: a cheque due on the 8th,
            // transferred into the receipt day of the 10th, carries the 10th.
            v.add(QStringLiteral("rec_chq_date"), plat::dbDate(out.receiptDay));
            v.add(QStringLiteral("rec_remarks"), text("pdc_remarks"));
            // A cheque without an amount gives a receipt of 0; others are rounded to two places,
            // 125.456 to 125.46.
            v.add(QStringLiteral("rec_total"), row->isNull(QStringLiteral("pdc_total"))
                                                   ? plat::Decimal()
                                                   : row->dec(QStringLiteral("pdc_total")).round(2));
            v.add(QStringLiteral("rec_status"), 0);
            v.add(QStringLiteral("rec_cancel_flag"), 0);
            v.add(QStringLiteral("rec_scheme_code"), scope.schemeCode);
            v.add(QStringLiteral("created_by"), scope.userId.trimmed().toLongLong());
            v.add(QStringLiteral("created_date"), now.date().toString(QStringLiteral("yyyy/MM/dd")));
            v.add(QStringLiteral("created_time"), plat::timeText(now.time()));
            v.add(QStringLiteral("rec_util_flag"), number("pdc_util_flag"));
            v.add(QStringLiteral("rec_pdc_no"), pdcNo);
            db.insert(QStringLiteral("circ_receipt"), v);
            // A false must leave without the commit, or the receipt inserted above would stand
            // without its cheque being marked.
            if (!markOpenCheque(db, scope, QStringLiteral("pdc_transfer_flag"), pdcNo)) return {kChequeGone, {}, {}};
            t.commit();
            return out;
        });
    } catch (const plat::DbError& e) {
        return {e.text(), {}, {}};
    }
}

} // namespace cheques
