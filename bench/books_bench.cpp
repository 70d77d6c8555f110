// The period-end books over a 5,000-agent unit: for each phase a plain read of the rows
// it reads, the phase itself and its agent-by-agent (or head-by-head) reference, each in
// a transaction rolled back afterwards; then the month-end of the daily (every phase
// after the bill, in the driver's order) and the Vesper week (bill and outstanding)
// through the Generate Bill driver. Prints the times.
#include <QElapsedTimer>

#include "bench/billing_unit.h"
#include "platform/text.h"
#include "billing/weekly_bills.h"
#include "books/books.h"
#include "books/phases.h"
#include "tests/support/test_env.h"

namespace {

class BooksBench : public testenv::DbTest {};

billing::GenerationParams period(const QString& unit, const QString& product, const QDate& from, const QDate& to)
{
    billing::GenerationParams p;
    p.unitCode = unit;
    p.productCode = product;
    p.schemeCode = product == QLatin1String("DLY") ? QStringLiteral("CMB00004") : QStringLiteral("CMB00001");
    p.userId = 1;
    p.from = from;
    p.to = to;
    p.periodText = from.toString(QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" To ") +
                   to.toString(QStringLiteral("dd-MMM-yyyy"));
    p.startedAt = QDateTime::currentDateTime();
    return p;
}

template <class Work>
qint64 timed(const plat::Db& db, const billing::GenerationParams& p)
{
    plat::Transaction tx(db);
    common::BatchProgress progress;
    QElapsedTimer t;
    t.start();
    Work{}.run(db, p, progress);
    return t.elapsed();
}

qint64 scan(const plat::Db& db, const QString& sql, const QVariantList& binds)
{
    QElapsedTimer t;
    t.start();
    db.query(sql, binds);
    return t.elapsed();
}

void line(const char* name, qint64 read, qint64 phase, qint64 reference)
{
    printf("  %-28s %8lld ms %8lld ms %8lld ms\n", name, read, phase, reference);
}

TEST_F(BooksBench, FiveThousandAgents)
{
    books::registerBookPhases();
    bench::DailyMonth m;
    const int lines = bench::generateDailyMonth(db(), m);
    const auto p = period(m.unitCode, QStringLiteral("DLY"), m.month, m.month.addMonths(1).addDays(-1));
    const QVariantList b{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    const qint64 lineScan = scan(db(),
                                 QStringLiteral("SELECT bill_agent_code, bill_ac_code, SUM(bill_debit_amount), "
                                                "SUM(bill_credit_amount), SUM(bill_copies) FROM circ_dlybilldetails "
                                                "WHERE unit_code = ? AND bill_date BETWEEN ? AND ? "
                                                "GROUP BY bill_agent_code, bill_ac_code"),
                                 b);
    const qint64 debtScan = scan(db(),
                                 QStringLiteral("SELECT rec_agent_code, SUM(rec_total) FROM circ_receipt WHERE "
                                                "unit_code = ? GROUP BY rec_agent_code"),
                                 {p.unitCode});
    printf("period-end books of the daily, %d agents, %d bill lines (plain read, phase, reference):\n", m.agents,
           lines);
    line("trial balance", lineScan, timed<books::TrialBalance>(db(), p), timed<books::TrialBalanceReference>(db(), p));
    line("sales day book", lineScan, timed<books::SalesDayBook>(db(), p), timed<books::SalesDayBookReference>(db(), p));
    line("weekly sales day book", lineScan, timed<books::WeeklySalesDayBook>(db(), p),
         timed<books::WeeklySalesDayBookReference>(db(), p));
    line("book debts", lineScan + debtScan, timed<books::BookDebts>(db(), p),
         timed<books::BookDebtsReference>(db(), p));
    line("daily outstanding", lineScan, timed<books::DailyOutstanding>(db(), p),
         timed<books::DailyOutstandingReference>(db(), p));
    line("control account", lineScan, timed<books::ControlAccount>(db(), p),
         timed<books::ControlAccountReference>(db(), p));
    line("control account, unflagged", lineScan, timed<books::ControlAccountUnflagged>(db(), p),
         timed<books::ControlAccountUnflaggedReference>(db(), p));
    line("collection target", 0, timed<books::CollectionTarget>(db(), p), 0);

    // The Vesper week's outstanding, over the bills of the week.
    bench::WeeklyUnit w;
    w.unitCode = QStringLiteral("BNV");
    bench::generateWeeklyUnit(db(), w);
    const auto v = period(w.unitCode, QStringLiteral("VSP"), w.from, w.from.addDays(6));
    {
        plat::Transaction tx;
        common::BatchProgress progress;
        billing::VesperBillRun{}.run(db(), v, progress);
        tx.commit();
    }
    const qint64 vScan = scan(db(),
                              QStringLiteral("SELECT h.bill_agent_code, d.bill_ac_code, SUM(d.bill_debit_amount) FROM "
                                             "circ_billdetails d JOIN circ_bill h ON h.bill_no = d.bill_no WHERE "
                                             "d.unit_code = ? GROUP BY h.bill_agent_code, d.bill_ac_code"),
                              {v.unitCode});
    line("Vesper outstanding", vScan, timed<books::VesperOutstanding>(db(), v),
         timed<books::VesperOutstandingReference>(db(), v));

    // Month-end through the driver: every phase after the bill, each in its transaction.
    QElapsedTimer t;
    t.start();
    common::BatchProgress progress;
    const std::set<billing::Step> steps = {billing::Step::Outstanding, billing::Step::SalesDayBook,
                                           billing::Step::WeeklySalesDayBook, billing::Step::TrialBalance,
                                           billing::Step::Control, billing::Step::BankDebts, billing::Step::Target};
    const common::BatchOutcome out = common::RunBatch(db(), billing::PlanGeneration(p, steps, true), progress);
    const qint64 monthEnd = t.elapsed();
    EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    auto week2 = period(w.unitCode, QStringLiteral("VSP"), w.from.addDays(7), w.from.addDays(13));
    t.restart();
    const common::BatchOutcome weekOut = common::RunBatch(
        db(), billing::PlanGeneration(week2, {billing::Step::Bill, billing::Step::Outstanding}, true), progress);
    const qint64 weekEnd = t.elapsed();
    EXPECT_TRUE(weekOut.succeeded()) << weekOut.endMessage().toStdString();
    printf("  daily month-end, every phase after the bill, through the driver: %lld ms\n"
           "  Vesper week, bill and outstanding, through the driver:           %lld ms\n",
           monthEnd, weekEnd);
}

} // namespace
