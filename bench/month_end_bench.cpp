// A publisher's month-end: six units of 5,000 agents each (30,000 agents), every unit
// billed through the Generate Bill driver with every period-end phase, one unit after
// the other on one connection, as one workstation would run them. Printed beside:
//   - the plain read of what the month-end reads (each unit's bill-run inputs and its
//     month of bill lines as the phases take them);
//   - the storing floor: every row the month-end writes, kept aside and stored again
//     with INSERT ... SELECT (bench/yardsticks.h);
// then the month-end again with the client and the database server held to two cores
// (`taskset` on every thread of both), as on a small server.
//
// Each month-end works inside a transaction rolled back afterwards (the driver's own
// transactions become savepoints in it), so every run bills the same untouched month;
// the times leave out the rollback and the commit. Run through bench/run.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "bench/yardsticks.h"
#include "billing/codes.h"
#include "billing/period.h"
#include "books/books.h"
#include "tests/support/test_env.h"

namespace {

using bench::timeMs;

constexpr int kUnits = 6;
const QString kCores = QStringLiteral("0,1");

class MonthEndBench : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        books::registerBookPhases();
    }
};

// Holds every thread of a process to the given cores ("" : every core of the machine).
bool holdTo(qint64 pid, const QString& cores)
{
    const QString all = QStringLiteral("0-%1").arg(sysconf(_SC_NPROCESSORS_ONLN) - 1);
    QProcess p;
    p.start(QStringLiteral("taskset"), {QStringLiteral("-a"), QStringLiteral("-p"), QStringLiteral("-c"),
                                        cores.isEmpty() ? all : cores, QString::number(pid)});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// CPU time of the server's process, in milliseconds (this program's: bench::clientCpuMs).
double serverCpuMs(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = f.readAll().split(')').value(1).trimmed().split(' ');
    // After the name: state is field 3, utime 14 and stime 15 of the whole line.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1e3 / double(sysconf(_SC_CLK_TCK));
}

// Where one phase's time goes, summed over the units.
struct PhaseTime {
    double wall = 0, client = 0, server = 0;
    long long statements = 0, rowsWritten = 0;
};

long long sessionStatus(const plat::Db& db, const QString& name)
{
    const plat::Rows rows = db.query(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(name));  // a name of ours
    return rows.empty() ? 0 : rows[0].toLong(1);
}

// The database server's process: its pid file lies beside its socket (bench/run).
qint64 serverPid()
{
    const QString socket = qEnvironmentVariable("SOTRAVA_TEST_SOCKET");
    QFile f(QFileInfo(socket).dir().filePath(QStringLiteral("mysqld.pid")));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().toLongLong();
}

TEST_F(MonthEndBench, ThirtyThousandAgentsOverSixUnits)
{
    const plat::Db db = this->db();
    std::vector<billing::GenerationParams> units;
    int agents = 0;
    const double made = timeMs([&] {
        for (int u = 1; u <= kUnits; ++u) {
            bench::UnitSize size;
            size.unitCode = QStringLiteral("BM%1").arg(u);
            size.unitName = QStringLiteral("Bench Unit %1").arg(u);
            size.monthStart = QDate(2026, 6, 1);
            size.seed = quint32(u);
            const bench::GeneratedUnit unit = bench::generateUnit(db, size);
            bench::BillingMonthSize month;
            month.seed = quint32(100 + u);
            bench::generateBillingMonth(db, unit, size, month);
            agents += unit.agents;

            units.push_back(bench::billingMonthParams(unit, size));
        }
    });
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster, circ_receipt, "
                              "circ_journalentry, circ_trialbalance, circ_dlybilldetails"));
    std::printf("month-end of %d units, %d agents (written in %.0f ms)\n", kUnits, agents, made);

    const std::set<billing::Step> steps = {billing::Step::Bill,         billing::Step::Outstanding,
                                           billing::Step::SalesDayBook, billing::Step::WeeklySalesDayBook,
                                           billing::Step::TrialBalance, billing::Step::Control,
                                           billing::Step::BankDebts,    billing::Step::Target};
    // Every unit through the driver, one after the other; `after` runs before the rollback.
    auto monthEnd = [&](const std::function<void()>& after = {}) {
        plat::Transaction tx(db);
        const double ms = timeMs([&] {
            for (const billing::GenerationParams& p : units) {
                common::BatchProgress progress;
                const common::BatchOutcome out = common::RunBatch(db, billing::PlanGeneration(p, steps, true), progress);
                EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
            }
        });
        if (after) after();
        return ms;
    };
    auto plainRead = [&](long long& rows) {
        return timeMs([&] {
            rows = 0;
            for (const billing::GenerationParams& p : units)
                rows += bench::readDailyBillInputs(db, p) + bench::readDailyBillLines(db, p);
        });
    };

    // Once to keep its rows aside and to read the month's lines plainly, then best of three.
    bench::KeptRows written(db, {QStringLiteral("circ_dlybill"), QStringLiteral("circ_dlybilldetails"),
                                 QStringLiteral("circ_calbilldetails"), QStringLiteral("circ_journalentry"),
                                 QStringLiteral("circ_finalize"), QStringLiteral("circ_dlyoutstanding"),
                                 QStringLiteral("circ_salesdaybook"), QStringLiteral("circ_trialbalance"),
                                 QStringLiteral("circ_control"), QStringLiteral("circ_bankdebts")});
    long long kept = 0, read = 0;
    double plain = 1e18;
    monthEnd([&] {
        kept = written.keepNew();
        for (int i = 0; i < 3; ++i) plain = std::min(plain, plainRead(read));
    });
    double stored = 1e18;
    for (int i = 0; i < 3; ++i) {
        plat::Transaction tx(db);
        stored = std::min(stored, written.storeAgain());
    }
    double run = 1e18;
    for (int i = 0; i < 3; ++i) run = std::min(run, monthEnd());

    std::printf("  %-52s %9.0f ms   (%lld rows)\n", "plain read of what it reads", plain, read);
    std::printf("  %-52s %9.0f ms   (%lld rows)\n", "the server storing every row it writes", stored, kept);
    std::printf("  %-52s %9.0f ms   %.2f x the storing floor, %.2f x the plain read\n",
                "the month-end through the driver, every core", run, run / stored, run / plain);

    // The same on two cores: this program and every thread of the server.
    const qint64 server = serverPid();
    if (server <= 0 || !holdTo(server, kCores) || !holdTo(QCoreApplication::applicationPid(), kCores)) {
        std::printf("  (could not hold the server and the client to cores %s: no two-core figure)\n",
                    qPrintable(kCores));
        return;
    }
    double twoCores = 1e18;
    for (int i = 0; i < 3; ++i) twoCores = std::min(twoCores, monthEnd());

    // Once more on two cores, phase by phase: wall time, this program's CPU, the server's
    // CPU, statements sent and rows the server wrote; the rest of the wall time is waits
    // (the server's disk-free commits aside, the round trips between the two).
    std::map<int, std::pair<QString, PhaseTime>> phases;
    // SOTRAVA_BENCH_STATEMENTS=<file>: the server logs each statement of this run with its
    // time, rows examined and plan there (its slow log at a threshold of 0).
    const QString statementLog = qEnvironmentVariable("SOTRAVA_BENCH_STATEMENTS");
    if (!statementLog.isEmpty()) {
        db.execRaw(QStringLiteral("SET GLOBAL slow_query_log_file = '%1'").arg(statementLog));  // the runner's own path
        db.execRaw(QStringLiteral("SET GLOBAL log_slow_verbosity = 'query_plan,explain'"));
        db.execRaw(QStringLiteral("SET SESSION long_query_time = 0"));
        db.execRaw(QStringLiteral("SET GLOBAL log_slow_filter = ''"));
        db.execRaw(QStringLiteral("SET GLOBAL slow_query_log = 1"));
        db.execRaw(QStringLiteral("SET SESSION slow_query_log = 1"));
    }
    {
        plat::Transaction tx(db);
        for (const billing::GenerationParams& p : units) {
            common::BatchPlan plan = billing::PlanGeneration(p, steps, true);
            for (size_t i = 0; i < plan.phases.size(); ++i) {
                auto& slot = phases[int(i)];
                slot.first = plan.phases[i].name;
                if (!plan.phases[i].work) continue;
                plan.phases[i].work = [work = plan.phases[i].work, &slot, server](const plat::Db& d,
                                                                                   common::BatchProgress& pr) {
                    const long long q0 = sessionStatus(d, QStringLiteral("Questions"));
                    const long long w0 = sessionStatus(d, QStringLiteral("Handler_write"));
                    const double c0 = bench::clientCpuMs(), s0 = serverCpuMs(server);
                    slot.second.wall += timeMs([&] { work(d, pr); });
                    slot.second.client += bench::clientCpuMs() - c0;
                    slot.second.server += serverCpuMs(server) - s0;
                    slot.second.statements += sessionStatus(d, QStringLiteral("Questions")) - q0 - 2;
                    slot.second.rowsWritten += sessionStatus(d, QStringLiteral("Handler_write")) - w0;
                };
            }
            common::BatchProgress progress;
            const common::BatchOutcome out = common::RunBatch(db, plan, progress);
            EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
        }
    }
    if (!statementLog.isEmpty()) {
        db.execRaw(QStringLiteral("SET SESSION slow_query_log = 0"));
        db.execRaw(QStringLiteral("SET GLOBAL slow_query_log = 0"));
    }
    holdTo(server, {});
    holdTo(QCoreApplication::applicationPid(), {});
    std::printf("  phase by phase on cores %s (one run, six units):\n", qPrintable(kCores));
    std::printf("  %-34s %9s %9s %9s %9s %10s %10s\n", "phase", "wall ms", "client", "server", "waits",
                "statements", "rows kept");
    PhaseTime sum;
    for (const auto& [i, named] : phases) {
        const PhaseTime& t = named.second;
        std::printf("  %-34s %9.0f %9.0f %9.0f %9.0f %10lld %10lld\n", qPrintable(named.first), t.wall, t.client,
                    t.server, std::max(0.0, t.wall - t.client - t.server), t.statements, t.rowsWritten);
        sum.wall += t.wall, sum.client += t.client, sum.server += t.server, sum.statements += t.statements,
            sum.rowsWritten += t.rowsWritten;
    }
    std::printf("  %-34s %9.0f %9.0f %9.0f %9.0f %10lld %10lld\n", "every phase", sum.wall, sum.client, sum.server,
                std::max(0.0, sum.wall - sum.client - sum.server), sum.statements, sum.rowsWritten);
    std::printf("  %-52s %9.0f ms   %.2f x the storing floor\n",
                qPrintable(QStringLiteral("the month-end, client and server on cores %1").arg(kCores)), twoCores,
                twoCores / stored);
    std::printf("(best of three, each rolled back; the storing floor and the plain read on every core)\n\n");
}

} // namespace
