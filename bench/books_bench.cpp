// The period-end books over a 5,000-agent unit, and whole periods through the Generate
// Bill driver. Prints the times.
//   - each phase: a plain read of the rows it reads, the phase itself and its agent-by-
//     agent (or head-by-head) reference, on a month of the daily's bills (and the Vesper
//     and second-daily outstanding on a week of their bills);
//   - the daily's month-end: the daily bill run and every phase after it, through the
//     driver, on a unit with a month of amendments, receipts and journals;
//   - the Vesper paper's and the second daily's week: the bill run and the outstanding,
//     through the driver.
// Everything timed works inside a transaction rolled back afterwards, so every run
// sees the same rows (the driver's own transactions become savepoints inside it); the
// times leave out the rollback, as they would the commit. Best of three, the references
// once.
#include <cstdio>
#include <functional>

#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "billing/codes.h"
#include "billing/daily_run.h"
#include "billing/period.h"
#include "billing/weekly_bills.h"
#include "books/books.h"
#include "books/phases.h"
#include "platform/text.h"
#include "tests/support/test_env.h"
#include "tests/support/reference/books.h"

namespace {

using bench::bestOf;
using bench::timeMs;

class BooksBench : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        books::registerBookPhases();
    }
};

billing::GenerationParams period(const QString& unit, const QString& product, const QString& scheme,
                                 const QDate& from, const QDate& to)
{
    billing::GenerationParams p;
    p.unitCode = unit;
    p.productCode = product;
    p.schemeCode = scheme;
    p.userId = 1;
    p.from = from;
    p.to = to;
    p.periodText = billing::PeriodText(from, to);
    p.startedAt = bench::generationClockAfter(to);
    return p;
}

// Runs `work` in a transaction that is rolled back.
void rolledBack(const plat::Db& db, const std::function<void()>& work)
{
    plat::Transaction tx(db);
    work();
}

// The best time of `runs` runs of `work`, each in a transaction rolled back afterwards:
// the time is the work's own, without the rollback (which undoes every row one by one,
// where a real run's commit costs next to nothing).
double bestRolledBack(const plat::Db& db, int runs, const std::function<void()>& work)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        plat::Transaction tx(db);
        best = std::min(best, timeMs(work));
    }
    return best;
}

template <class Work>
double phase(const plat::Db& db, const billing::GenerationParams& p, int runs = 3)
{
    if (runs == 1 && bench::quick()) return 0;  // a reference
    return bestRolledBack(db, runs, [&] {
        common::BatchProgress progress;
        Work{}.run(db, p, progress);
    });
}

double scan(const plat::Db& db, const QString& sql, const QVariantList& binds)
{
    return bestOf(3, [&] { db.query(sql, binds); });
}

void line(const char* name, double read, double run, double reference)
{
    std::printf("  %-28s %9.0f ms %9.0f ms %9.0f ms\n", name, read, run, reference);
}

// A generation of `steps` through the driver, rolled back; fails the test when the run
// does not succeed.
double throughDriver(const plat::Db& db, const billing::GenerationParams& p, const std::set<billing::Step>& steps)
{
    return bestRolledBack(db, 3, [&] {
        common::BatchProgress progress;
        const common::BatchOutcome out = common::RunBatch(db, billing::PlanGeneration(p, steps, true), progress);
        EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    });
}

int count(const plat::Db& db, const char* table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
}

TEST_F(BooksBench, PhasesOverFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::DailyMonth m;
    const int lines = bench::generateDailyMonth(db, m);
    const auto p = period(m.unitCode, billing::kDaily, billing::kDailySale, m.month, m.month.addMonths(1).addDays(-1));
    const QVariantList b{p.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)};
    const double lineScan = scan(db,
                                 QStringLiteral("SELECT bill_agent_code, bill_ac_code, SUM(bill_debit_amount), "
                                                "SUM(bill_credit_amount), SUM(bill_copies) FROM circ_dlybilldetails "
                                                "WHERE unit_code = ? AND bill_date BETWEEN ? AND ? "
                                                "GROUP BY bill_agent_code, bill_ac_code"),
                                 b);
    const double debtScan = scan(db,
                                 QStringLiteral("SELECT rec_agent_code, SUM(rec_total) FROM circ_receipt WHERE "
                                                "unit_code = ? GROUP BY rec_agent_code"),
                                 {p.unitCode});
    std::printf("period-end books of the daily, %d agents, %d bill lines:\n"
                "  %-28s %12s %12s %12s\n",
                m.agents, lines, "phase", "plain read", "the phase", "reference");
    line("trial balance", lineScan, phase<books::TrialBalance>(db, p), phase<books::TrialBalanceReference>(db, p, 1));
    line("sales day book", lineScan, phase<books::SalesDayBook>(db, p), phase<books::SalesDayBookReference>(db, p, 1));
    line("weekly sales day book", lineScan, phase<books::WeeklySalesDayBook>(db, p),
         phase<books::WeeklySalesDayBookReference>(db, p, 1));
    line("book debts", lineScan + debtScan, phase<books::BookDebts>(db, p), phase<books::BookDebtsReference>(db, p, 1));
    line("daily outstanding", lineScan, phase<books::DailyOutstanding>(db, p),
         phase<books::DailyOutstandingReference>(db, p, 1));
    line("control account", lineScan, phase<books::ControlAccount>(db, p), phase<books::ControlAccountReference>(db, p, 1));
    line("control account, unflagged", lineScan, phase<books::ControlAccountUnflagged>(db, p),
         phase<books::ControlAccountUnflaggedReference>(db, p, 1));
    line("collection target", 0, phase<books::CollectionTarget>(db, p), 0);
    // The daily outstanding of the month after, over the same bills a month later: it
    // reads the month before's outstanding too, for the bill before.
    {
        plat::Transaction tx(db);
        common::BatchProgress progress;
        books::DailyOutstanding{}.run(db, p, progress);
        tx.commit();
    }
    bench::repeatDailyBillsAMonthLater(db, m.unitCode);
    const auto next = period(m.unitCode, billing::kDaily, billing::kDailySale, m.month.addMonths(1),
                             m.month.addMonths(2).addDays(-1));
    line("daily outstanding, month 2", lineScan, phase<books::DailyOutstanding>(db, next),
         phase<books::DailyOutstandingReference>(db, next, 1));

    // The weekly outstanding, over a week of bills of each weekly billed product.
    for (const QString& product : {QStringLiteral("VSP"), QStringLiteral("VDLY")}) {
        const bool vesper = product == QLatin1String("VSP");
        bench::WeeklyUnit w;
        w.product = product;
        w.unitCode = vesper ? QStringLiteral("BNV") : QStringLiteral("BNY");
        bench::generateWeeklyUnit(db, w);
        const auto v = period(w.unitCode, product, vesper ? QStringLiteral("CMB00001") : QStringLiteral("CMB00026"),
                              w.from, w.from.addDays(6));
        {
            plat::Transaction tx(db);
            common::BatchProgress progress;
            if (vesper)
                billing::VesperBillRun{}.run(db, v, progress);
            else
                billing::VdlyBillRun{}.run(db, v, progress);
            tx.commit();
        }
        // The plain read: the week's lines summed by agent and kind (as the daily's phases
        // are measured), and plainly the other rows the phase reads: the agents' rows of the
        // product (their copies, opening and security balances), the amendments after the
        // week, the earlier bills' lines (the opening balance) and, for the Vesper paper,
        // the security receipts and journals.
        const QString bills = vesper ? QStringLiteral("circ_bill") : QStringLiteral("circ_vdlybill");
        const QString from = plat::dbDate(v.from), to = plat::dbDate(v.to);
        const double lines = scan(db,
                                  QStringLiteral("SELECT h.bill_agent_code, d.bill_ac_code, SUM(d.bill_debit_amount) "
                                                 "FROM %1details d JOIN %1 h ON h.bill_no = d.bill_no WHERE "
                                                 "d.unit_code = ? GROUP BY h.bill_agent_code, d.bill_ac_code")
                                      .arg(bills),
                                  {v.unitCode});
        double read = lines;
        read += scan(db,
                     QStringLiteral("SELECT agent_code, agent_scheme_code, agent_current_copy, agent_sec_deposit, "
                                    "agent_op_bal, agent_sec_op_bal FROM circ_agentdetails WHERE unit_code = ? AND "
                                    "agent_product_code = ?"),
                     {v.unitCode, product});
        read += scan(db,
                     QStringLiteral("SELECT amendment_agent_code, amendment_plus, amendment_minus FROM amendment "
                                    "WHERE unit_code = ? AND amendment_product_code = ? AND amendment_date > ?"),
                     {v.unitCode, product, to});
        read += scan(db,
                     QStringLiteral("SELECT h.bill_agent_code, d.bill_debit_amount, d.bill_credit_amount FROM %1details d "
                                    "JOIN %1 h ON h.bill_no = d.bill_no WHERE h.unit_code = ? AND "
                                    "h.bill_product_code = ? AND d.bill_date < ?")
                         .arg(bills),
                     {v.unitCode, product, from});
        if (vesper) {
            read += scan(db,
                         QStringLiteral("SELECT rec_agent_code, rec_total FROM circ_receipt WHERE unit_code = ? AND "
                                        "rec_product_code = ? AND rec_sales_security = 1 AND rec_cancel_flag = 0 "
                                        "AND rec_date <= ?"),
                         {v.unitCode, product, to});
            read += scan(db,
                         QStringLiteral("SELECT je_agent_code, je_debit_amt, je_credit_amt FROM circ_journalentry "
                                        "WHERE unit_code = ? AND je_product_code = ? AND je_aff_sec = 1 AND "
                                        "je_cancel_flag = 0 AND je_date <= ?"),
                         {v.unitCode, product, to});
        }
        std::printf("  (%s outstanding: the week's lines summed %.0f ms, with the other rows it reads %.0f ms)\n",
                    vesper ? "Vesper" : "second-daily", lines, read);
        if (vesper)
            line("Vesper outstanding", read, phase<books::VesperOutstanding>(db, v),
                 phase<books::VesperOutstandingReference>(db, v, 1));
        else
            line("second-daily outstanding", read, phase<books::VdlyOutstanding>(db, v),
                 phase<books::VdlyOutstandingReference>(db, v, 1));
    }
    std::printf("(best of three for the plain reads and the phases, one reference run; every run rolled back)\n\n");
}

TEST_F(BooksBench, DailyMonthEndThroughTheDriver)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    size.monthStart = QDate(2026, 6, 1);
    const bench::GeneratedUnit unit = bench::generateUnit(db, size);
    bench::generateBillingMonth(db, unit, size);
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster, circ_receipt, "
                              "circ_journalentry, circ_trialbalance, circ_dlybilldetails"));
    auto p = period(unit.unitCode, billing::kDaily, billing::kDailySale, size.monthStart, unit.lastDay);
    p.interestOnSecurity = true;

    const std::set<billing::Step> books = {billing::Step::Outstanding,        billing::Step::SalesDayBook,
                                           billing::Step::WeeklySalesDayBook, billing::Step::TrialBalance,
                                           billing::Step::Control,            billing::Step::BankDebts,
                                           billing::Step::Target};
    std::set<billing::Step> all = books;
    all.insert(billing::Step::Bill);
    const double bill = throughDriver(db, p, {billing::Step::Bill});
    const double whole = throughDriver(db, p, all);
    int lines = 0;
    rolledBack(db, [&] {
        common::BatchProgress progress;
        common::RunBatch(db, billing::PlanGeneration(p, all, true), progress);
        lines = count(db, "circ_dlybilldetails");
    });
    std::printf("daily month-end through the Generate Bill driver, %d agents, %d receipts, %d journals, "
                "%d bill lines:\n"
                "  the bill run alone                            %9.0f ms\n"
                "  the bill run and every period-end phase       %9.0f ms\n"
                "(best of three, each rolled back)\n\n",
                unit.agents, count(db, "circ_receipt"), count(db, "circ_journalentry"), lines, bill, whole);
}

TEST_F(BooksBench, WeeksThroughTheDriver)
{
    const plat::Db db = this->db();
    for (const QString& product : {QStringLiteral("VSP"), QStringLiteral("VDLY")}) {
        const bool vesper = product == QLatin1String("VSP");
        bench::WeeklyUnit w;
        w.product = product;
        w.unitCode = vesper ? QStringLiteral("BNV") : QStringLiteral("BNY");
        const int sources = bench::generateWeeklyUnit(db, w);
        const auto p = period(w.unitCode, product, vesper ? QStringLiteral("CMB00001") : QStringLiteral("CMB00026"),
                              w.from, w.from.addDays(6));
        const double week = throughDriver(db, p, {billing::Step::Bill, billing::Step::Outstanding});
        std::printf("%s week through the Generate Bill driver, %d agents, %d source rows: bill run and "
                    "outstanding %.0f ms (best of three, each rolled back)\n",
                    vesper ? "Vesper" : "second-daily", w.agents, sources, week);
    }
}

} // namespace
