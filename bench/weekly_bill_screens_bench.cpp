// The calendar bill screen and the Vesper Bill screen over 5,000-agent units, each fill
// beside a plain read of the same lines: the calendar lines of the daily's month
// (bench::generateDailyMonth, with four calendar lines an agent under its monthly bill
// and one before the month), and a week of the Vesper paper and of the second daily
// (bench::generateWeeklyUnit, billed first by their runs). The plain read is the lines
// the fill shows, joined to their agents and headers and read in the fill's order,
// without its logic. Best of three; the fills write nothing.
#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "billing/period.h"
#include "billing/weekly_bills.h"
#include "bills/batch_bills.h"
#include "bills/circulation_bills.h"
#include "common/batch_run.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestInTurn;
// The plain read and the fill in turn, five times each: on a machine shared with other
// work one run in three comes out a fifth slower or more.
constexpr int kRuns = 5;

class WeeklyBillScreensBench : public testenv::DbTest {};

common::ReportScope scope(const QString& unit, const QString& product, const QString& scheme)
{
    return {unit, QStringLiteral("Bench Unit"), product, product, scheme, QStringLiteral("1"), true};
}

/// Calendar lines for every daily agent under its bill of the month: a sale, a receipt
/// and two journals, and a sale before the month.
void calendarLines(const plat::Db& db, const bench::DailyMonth& m)
{
    const QDate to = m.month.addMonths(1).addDays(-1);
    QList<QVariantList> lines;
    int id = 0;
    for (const plat::Row& b :
         db.query(QStringLiteral("SELECT bill_no, bill_agent_code FROM circ_dlybill WHERE unit_code = ?"), {m.unitCode})) {
        auto line = [&](const QDate& d, const char* kind, int type, int copies, int debit, int credit, const QString& rec) {
            ++id;
            lines << QVariantList{m.unitCode, QStringLiteral("CLNDR"), b.text(0), plat::dbDate(d), QString::fromLatin1(kind),
                                  type, copies, 25, 5, debit, credit, id % 10, b.text(1), QStringLiteral("CT%1").arg(id),
                                  rec, QStringLiteral("CLNDR")};
        };
        line(m.month.addDays(-3), "BILL", 1, 2, 40, 0, {});
        line(m.month.addDays(9), "RCPT", 2, 0, 0, 30, QStringLiteral("R%1").arg(id));
        line(m.month.addDays(14), "JOUR", 3, 0, 5, 0, {});
        line(m.month.addDays(15), "JOUR", 3, 0, 0, 2, QStringLiteral("JE00011"));
        line(to, "BILL", 1, 3, 60, 0, {});
    }
    db.insertRows(QStringLiteral("circ_calbilldetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("product_code"), QStringLiteral("bill_no"),
                   QStringLiteral("bill_date"), QStringLiteral("bill_ac_code"), QStringLiteral("bill_type"),
                   QStringLiteral("bill_copies"), QStringLiteral("bill_ratepercopy"), QStringLiteral("bill_comm_amt"),
                   QStringLiteral("bill_debit_amount"), QStringLiteral("bill_credit_amount"), QStringLiteral("bill_slno"),
                   QStringLiteral("bill_agent_code"), QStringLiteral("bill_trans_id"), QStringLiteral("bill_rec_no"),
                   QStringLiteral("bill_pdt_code")},
                  lines);
}

/// The lines of a week's bills as the Vesper Bill screen reads them.
int plainWeek(const plat::Db& db, const bills::WeeklyBillParams& p, const QString& scheme, bool vesper)
{
    const QString header = vesper ? QStringLiteral("circ_bill") : QStringLiteral("circ_vdlybill");
    const QString lines = vesper ? QStringLiteral("circ_billdetails") : QStringLiteral("circ_vdlybilldetails");
    return int(db.query(QStringLiteral("SELECT d.agent_code, m.agent_name, m.agent_location, h.bill_no, l.bill_date, "
                                       "l.bill_slno, l.bill_type, l.bill_ac_code, l.bill_debit_amount, "
                                       "l.bill_credit_amount, l.bill_copies, l.bill_ratepercopy, l.bill_rec_no, "
                                       "l.bill_chq_dd FROM circ_agentdetails d JOIN circ_agentmaster m "
                                       "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno JOIN ") +
                            header +
                            QStringLiteral(" h ON h.unit_code = d.unit_code AND h.bill_agent_serialno = d.agent_serialno "
                                           "AND h.bill_agent_code = d.agent_code JOIN ") +
                            lines +
                            QStringLiteral(" l ON l.bill_no = h.bill_no WHERE d.unit_code = ? AND d.agent_product_code = ? "
                                           "AND d.agent_scheme_code = ? AND l.bill_date BETWEEN ? AND ? "
                                           "ORDER BY d.agent_code, l.bill_date, l.bill_slno"),
                        {p.scope.unitCode, p.scope.productCode, scheme, plat::dbDate(p.from), plat::dbDate(p.to)})
                   .size());
}

TEST_F(WeeklyBillScreensBench, CalendarVesperAndSecondDaily)
{
    const plat::Db db = this->db();

    // The calendar bills of the daily's month.
    bench::DailyMonth m;
    bench::generateDailyMonth(db, m);
    calendarLines(db, m);
    db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_bill_print = 1 WHERE unit_code = ?"), {m.unitCode});
    bills::BatchBillParams c;
    c.scope = scope(m.unitCode, QStringLiteral("DLY"), QStringLiteral("CMB00004"));
    c.from = m.month;
    c.to = m.month.addMonths(1).addDays(-1);
    c.period = billing::PeriodText(c.from, c.to);
    int lines = 0;
    const auto calendarRead = [&] {
        lines = int(db.query(QStringLiteral(
                                 "SELECT d.agent_code, m.agent_name, m.agent_location, h.bill_no, l.bill_date, "
                                 "l.bill_slno, l.bill_type, l.bill_ac_code, l.bill_debit_amount, l.bill_credit_amount, "
                                 "l.bill_copies, l.bill_ratepercopy, l.bill_comm_amt, l.bill_rec_no, l.bill_x_rec_no, "
                                 "l.bill_chq_dd FROM circ_agentdetails d JOIN circ_agentmaster m "
                                 "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                                 "JOIN circ_calbilldetails l ON l.unit_code = d.unit_code AND l.bill_agent_code = d.agent_code "
                                 "JOIN circ_dlybill h ON h.unit_code = l.unit_code AND h.bill_no = l.bill_no "
                                 "AND h.bill_agent_serialno = d.agent_serialno WHERE d.unit_code = ? "
                                 "AND d.agent_product_code = 'DLY' AND d.agent_scheme_code = 'CMB00004' "
                                 "AND l.bill_date BETWEEN ? AND ? ORDER BY d.agent_code, l.bill_date, l.bill_slno"),
                             {m.unitCode, plat::dbDate(c.from), plat::dbDate(c.to)})
                        .size());
    };
    bills::CalendarBillReport calendar;
    plat::SheetModel sheet;
    int rows = 0;
    const auto calendarFill = [&] {
        common::QuietProgress progress;
        rows = calendar.run(db, c, sheet, progress);
    };
    const bench::InTurn calendarFillTimes = bestInTurn(kRuns, calendarRead, calendarFill);
    bench::printAgainstRead("Calendar bills, a month", 5000, lines, calendarFillTimes, rows);

    // A week of the Vesper paper and of the second daily, billed by their runs first.
    for (const QString& product : {QStringLiteral("VSP"), QStringLiteral("VDLY")}) {
        const bool vesper = product == QLatin1String("VSP");
        bench::WeeklyUnit w;
        w.product = product;
        w.unitCode = vesper ? QStringLiteral("BNV") : QStringLiteral("BNE");
        bench::generateWeeklyUnit(db, w);
        db.exec(QStringLiteral("UPDATE circ_agentdetails SET agent_bill_print = 1 WHERE unit_code = ?"), {w.unitCode});
        const QString scheme = vesper ? QStringLiteral("CMB00001") : QStringLiteral("CMB00026");
        billing::GenerationParams g;
        g.unitCode = w.unitCode;
        g.productCode = product;
        g.schemeCode = scheme;
        g.userId = 1;
        g.from = w.from;
        g.to = w.from.addDays(6);
        g.periodText = billing::PeriodText(g.from, g.to);
        g.startedAt = QDateTime::currentDateTime();
        {
            plat::Transaction tx(db);
            common::BatchProgress progress;
            if (vesper)
                billing::VesperBillRun{}.run(db, g, progress);
            else
                billing::VdlyBillRun{}.run(db, g, progress);
            tx.commit();
        }
        bills::WeeklyBillParams p;
        p.scope = scope(w.unitCode, product, scheme);
        p.from = g.from;
        p.to = g.to;
        p.period = g.periodText;
        const auto read = [&] { lines = plainWeek(db, p, scheme, vesper); };
        bills::CirculationBillReport bill;
        const auto fill = [&] {
            common::QuietProgress progress;
            rows = bill.run(db, p, sheet, progress);
        };
        const bench::InTurn fillTimes = bestInTurn(kRuns, read, fill);
        bench::printAgainstRead(vesper ? "Vesper Bill, Vesper week" : "Vesper Bill, second-daily week", 5000, lines,
                                fillTimes, rows);
    }
}

} // namespace
