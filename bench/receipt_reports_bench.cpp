// The circulation receipt report over a 5,000-agent unit's month of the daily (the
// generated month's receipts, sales and security, every pay mode), beside a plain read
// of the receipts it lists. Prints the times, best of three.
#include <cstdio>

#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "platform/text.h"
#include "reports/receipt_report.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

class ReceiptReportsBench : public testenv::DbTest {};

TEST_F(ReceiptReportsBench, CirculationReceiptsOverAMonth)
{
    const plat::Db db = this->db();
    bench::DailyMonth m;
    bench::generateDailyMonth(db, m);
    db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES ('1', ?)"), {m.unitCode});
    reports::ReceiptReportParams p;
    p.scope.unitCode = m.unitCode;
    p.scope.unitName = QStringLiteral("Bench Unit");
    p.scope.productCode = QStringLiteral("DLY");
    p.scope.schemeCode = QStringLiteral("CMB00004");
    p.scope.userId = QStringLiteral("1");
    p.unitCode = m.unitCode;
    p.unitName = p.scope.unitName;
    p.from = m.month;
    p.to = m.month.addMonths(1).addDays(-1);
    p.sales = p.security = true;

    int receipts = 0;
    const double plainRead = bestOf(3, [&] {
        receipts = db.query(QStringLiteral("SELECT r.rec_no, r.rec_date, r.rec_agent_code, m.agent_name, r.rec_pay_type, "
                                           "r.rec_total, r.rec_chq_no, r.rec_chq_date, r.rec_remarks FROM circ_receipt r "
                                           "JOIN circ_agentmaster m ON m.agent_serialno = r.rec_agent_serialno "
                                           "WHERE r.unit_code = ? AND r.rec_product_code = ? AND r.rec_date >= ? "
                                           "AND r.rec_date <= ? AND r.rec_cancel_flag = 0 AND r.rec_use_flag = 0"),
                            {m.unitCode, p.scope.productCode, plat::dbDate(p.from), plat::dbDate(p.to)})
                       .size();
    });
    int last = 0;
    const double fill = bestOf(3, [&] {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        reports::CirculationReceiptReport report;
        last = report.run(db, p, sheet, progress);
    });
    EXPECT_GT(last, 14);
    std::printf("circulation receipt report, %d agents, %d receipts of the month, %d grid rows:\n"
                "  %-34s %9.0f ms\n  %-34s %9.0f ms\n",
                m.agents, receipts, last, "plain read of its receipts", plainRead, "the fill (two queries)", fill);
}

} // namespace
