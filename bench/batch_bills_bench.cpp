// The batch bills of a 5,000-agent unit beside a plain read of the same lines: the
// daily's month (bench::generateDailyMonth) on the bill screen, and the Vesper paper's
// week (bench::generateWeeklyUnit, billed first by its run) on the bill screen. The
// plain read is the stored lines the run shows, joined to their headers and read in
// the run's order, without its logic. Best of three; nothing is written by the runs.
#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "billing/period.h"
#include "billing/weekly_bills.h"
#include "bills/batch_bills.h"
#include "common/batch_run.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestInTurn;
// The plain read and the fill in turn, five times each: on a machine shared with other
// work one run in three comes out a fifth slower or more.
constexpr int kRuns = 5;

class BatchBillsBench : public testenv::DbTest {};

common::ReportScope scope(const QString& unit, const QString& product, const QString& scheme)
{
    return {unit, QStringLiteral("Bench Unit"), product, product, scheme, QStringLiteral("1"), true};
}

TEST_F(BatchBillsBench, DailyMonthAndVesperWeek)
{
    const plat::Db db = this->db();

    // The daily's month.
    bench::DailyMonth m;
    bench::generateDailyMonth(db, m);
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_bill_print = 1 WHERE unit_code = ?"), {m.unitCode});
    bills::BatchBillParams p;
    p.scope = scope(m.unitCode, QStringLiteral("DLY"), QStringLiteral("CMB00004"));
    p.from = m.month;
    p.to = m.month.addMonths(1).addDays(-1);
    p.period = billing::PeriodText(p.from, p.to);
    const QVariantList daily{m.unitCode, QStringLiteral("DLY"), QStringLiteral("CMB00004"), plat::dbDate(p.from),
                             plat::dbDate(p.to)};
    int lines = 0;
    const auto dailyRead = [&] {
        lines = int(db.query(QStringLiteral(
                                 "SELECT d.agent_code, m.agent_name, m.agent_location, h.bill_no, l.bill_date, "
                                 "l.bill_slno, l.bill_type, l.bill_ac_code, l.bill_debit_amount, l.bill_credit_amount, "
                                 "l.bill_copies, l.bill_pdt_code, l.product_code, l.bill_ratepercopy, l.bill_comm_amt, "
                                 "l.bill_rec_no, l.bill_x_rec_no, l.bill_chq_dd FROM circ_agentdetails d "
                                 "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                                 "JOIN circ_dlybilldetails l ON l.unit_code = d.unit_code AND l.bill_agent_code = d.agent_code "
                                 "JOIN circ_dlybill h ON h.unit_code = l.unit_code AND h.bill_no = l.bill_no "
                                 "AND h.bill_agent_serialno = d.agent_serialno "
                                 "WHERE d.unit_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ? "
                                 "AND l.bill_date BETWEEN ? AND ? ORDER BY d.agent_code, l.bill_date, l.bill_slno"),
                             daily)
                        .size());
    };
    bills::DailyBillReport bill;
    plat::SheetModel sheet;
    int rows = 0;
    const auto dailyRun = [&] {
        common::QuietProgress progress;
        rows = bill.run(db, p, sheet, progress);
    };
    const bench::InTurn dailyRunTimes = bestInTurn(kRuns, dailyRead, dailyRun);
    bench::printAgainstRead("Daily month, bill screen", m.agents, lines, dailyRunTimes, rows);

    // The Vesper paper's week, billed by its run first.
    bench::WeeklyUnit w;
    bench::generateWeeklyUnit(db, w);
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_bill_print = 1 WHERE unit_code = ?"), {w.unitCode});
    billing::GenerationParams g;
    g.unitCode = w.unitCode;
    g.productCode = QStringLiteral("VSP");
    g.schemeCode = QStringLiteral("CMB00001");
    g.userId = 1;
    g.from = w.from;
    g.to = w.from.addDays(6);
    g.periodText = billing::PeriodText(g.from, g.to);
    g.startedAt = QDateTime::currentDateTime();
    {
        plat::Transaction tx(db);
        common::BatchProgress progress;
        billing::VesperBillRun{}.run(db, g, progress);
        tx.commit();
    }
    bills::BatchBillParams v;
    v.scope = scope(w.unitCode, QStringLiteral("VSP"), QStringLiteral("CMB00001"));
    v.from = g.from;
    v.to = g.to;
    v.period = g.periodText;
    const QVariantList weekly{w.unitCode, QStringLiteral("VSP"), plat::dbDate(v.from), plat::dbDate(v.to)};
    const auto vesperRead = [&] {
        lines = int(db.query(QStringLiteral(
                                 "SELECT d.agent_code, m.agent_name, m.agent_location, d.agent_sec_deposit, h.bill_no, "
                                 "l.bill_date, l.bill_slno, l.bill_type, l.bill_ac_code, l.bill_debit_amount, "
                                 "l.bill_credit_amount, l.bill_copies, l.bill_rec_no, l.bill_x_rec_no, l.bill_chq_dd "
                                 "FROM circ_agentdetails d JOIN circ_agentmaster m ON m.unit_code = d.unit_code "
                                 "AND m.agent_serialno = d.agent_serialno JOIN circ_bill h ON h.unit_code = d.unit_code "
                                 "AND h.bill_agent_serialno = d.agent_serialno AND h.bill_agent_code = d.agent_code "
                                 "JOIN circ_billdetails l ON l.bill_no = h.bill_no "
                                 "WHERE d.unit_code = ? AND d.agent_product_code = ? AND l.bill_date BETWEEN ? AND ? "
                                 "ORDER BY d.agent_code, l.bill_slno DESC"),
                             weekly)
                        .size());
    };
    const auto vesperRun = [&] {
        common::QuietProgress progress;
        rows = bill.run(db, v, sheet, progress);
    };
    const bench::InTurn vesperRunTimes = bestInTurn(kRuns, vesperRead, vesperRun);
    bench::printAgainstRead("Vesper week, bill screen", w.agents, lines, vesperRunTimes, rows);
}

} // namespace
