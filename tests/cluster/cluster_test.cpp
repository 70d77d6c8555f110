// The program on a Galera cluster of three servers on loopback (scripts/db-server
// start-cluster), its database on the cluster, the workstations writing through server
// 1 as the README asks:
//   - a bill run and its trial balance written through server 1 read back equal from
//     server 2;
//   - server 1 stopped and the workstation's settings moved to server 2: a receipt is
//     saved there, and the bill written before stands whole;
//   - two Generate Bill runs of one period started at once on two servers (which the
//     named generation lock, held per server, does not keep apart): every pair ends
//     with exactly one bill per agent, the same on both servers, and the run that loses
//     says so in the program's words, never success and never the server's own text;
//     every other pair is held inside both runs until both have begun writing, so that
//     the loser is stopped by the winner's commit, not by the check before it began;
//   - why every workstation writes through one server: two workstations writing
//     through two servers both take the same agent;
//   - a transaction that a write of another server ended runs nothing more and commits
//     nothing; a save whose answer was lost, asked about through another server, is not
//     kept once its key is claimed there;
//   - a server ended under a bill run (the other of two: the writer is cut off; the
//     writer killed or stopped in order: the connection goes; a server nobody writes
//     through: the writer stays in the cluster, and the run meets the change at its
//     commit): the run fails in the program's words for what happened or succeeds, and
//     the bill is there whole or not at all, on both servers.
// The cluster is started once for the program (in the folder ./test gives it, which
// ./test stops whatever happens), every start and wait bounded.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "app/startup.h"
#include "agents/agent_picker.h"
#include "books/books.h"
#include "common/agent_lock.h"
#include "common/context.h"
#include "common/save_key.h"
#include "platform/paths.h"
#include "platform/schema.h"
#include "platform/settings.h"
#include "receipts/receipt_entry.h"
#include "tests/billing_run/run_fixture.h"
#include "tests/support/login.h"
#include "tests/support/workstations.h"

using namespace runtest;
using testenv::Workstation;

namespace {

constexpr int kNodes = 3;

/// The throw-away cluster of this program.
class Cluster {
public:
    /// Starts it (once); false, with the reason in `why`, when it did not start.
    bool start(QString& why)
    {
        dir_ = qEnvironmentVariable("SOTRAVA_TEST_CLUSTER");
        if (dir_.isEmpty()) {
            own_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/sotrava-cluster.XXXXXX"));
            dir_ = own_->path();
        }
        if (!script({QStringLiteral("start-cluster"), dir_, QString::number(kNodes)}, why)) return false;
        QFile pw(dir_ + QStringLiteral("/password"));
        if (!pw.open(QIODevice::ReadOnly)) {
            why = QStringLiteral("the cluster's password file cannot be read");
            return false;
        }
        password_ = QString::fromUtf8(pw.readAll()).trimmed();
        return true;
    }
    void stop()
    {
        QString why;
        if (!dir_.isEmpty()) script({QStringLiteral("stop-cluster"), dir_}, why);
    }

    /// The workstations' account on server `n`, over TCP to its loopback port.
    plat::ConnectionParams params(int n) const
    {
        plat::ConnectionParams p;
        p.host = QStringLiteral("127.0.0.1");
        p.port = port(n);
        p.user = QStringLiteral("sotrava_test");
        p.password = password_;
        p.database = testenv::databaseName();
        p.connectTimeoutSec = 20;
        return p;
    }
    int port(int n) const
    {
        QFile f(node(n) + QStringLiteral("/port"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed().toInt() : 0;
    }
    QString password() const { return password_; }

    /// Stops server `n` in order (it leaves the cluster).
    bool stopNode(int n)
    {
        QString why;
        return script({QStringLiteral("stop-node"), dir_, QString::number(n)}, why);
    }
    /// Sends server `n` a signal and returns at once: SIGKILL ends it as a crash or a
    /// pulled cable would, SIGTERM begins an orderly stop (as `systemctl stop` does).
    void signalNode(int n, int sig) const
    {
        QFile f(node(n) + QStringLiteral("/mysqld.pid"));
        if (f.open(QIODevice::ReadOnly)) ::kill(pid_t(QString::fromUtf8(f.readAll()).trimmed().toInt()), sig);
    }
    /// Starts server `n` again; it joins the servers that run.
    bool startNode(int n, QString& why) { return script({QStringLiteral("start-node"), dir_, QString::number(n)}, why); }

    /// A connection of the server's own root account (its socket), whose reads do not
    /// wait for the cluster, to look at and mend a server that is cut off.
    plat::Db admin(int n) const
    {
        plat::ConnectionParams p;
        p.socket = node(n) + QStringLiteral("/mysqld.sock");
        p.user = QStringLiteral("root");
        p.connectTimeoutSec = 20;
        const QString name = QStringLiteral("cluster-admin-%1").arg(n);
        if (!plat::Db(name).isOpen()) {
            plat::Db::open(name, p);
            plat::Db(name).execRaw(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
        }
        return plat::Db(name);
    }
    /// What server `n` says of its cluster: by default whether it is in its primary
    /// component ("Primary", "non-Primary"); "" when it does not answer.
    QString status(int n, const QString& variable = QStringLiteral("wsrep_cluster_status")) const
    {
        try {
            const plat::Rows r = admin(n).query(QStringLiteral("SHOW STATUS LIKE '%1'").arg(variable));
            return r.empty() ? QString() : r[0].text(1);
        } catch (const plat::DbError&) {
            plat::Db::close(QStringLiteral("cluster-admin-%1").arg(n));
            return {};
        }
    }

private:
    QString node(int n) const { return dir_ + QStringLiteral("/node%1").arg(n); }
    static bool script(const QStringList& args, QString& why)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), QStringList{QStringLiteral(SOTRAVA_SOURCE_DIR "/scripts/db-server")} + args);
        // Each node's start is bounded by the script itself; this bounds the whole.
        const bool ended = p.waitForFinished(420000);
        if (ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return true;
        if (!ended) p.kill();
        why = QStringLiteral("db-server %1: %2").arg(args.join(u' '), QString::fromUtf8(p.readAll()));
        return false;
    }

    std::unique_ptr<QTemporaryDir> own_;
    QString dir_;
    QString password_;
};

Cluster& cluster()
{
    static Cluster c;
    return c;
}

/// The shared connection (the workstation's) to server `n`.
void writeThrough(int n) { plat::Db::open(QString::fromLatin1(plat::Db::kSharedName), cluster().params(n)); }

/// Starts the cluster, builds this program's database on it and points the shared
/// connection at server 1; stops the cluster at the end.
class ClusterEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        QElapsedTimer started;
        started.start();
        QString why;
        ASSERT_TRUE(cluster().start(why)) << why.toStdString();
        plat::Db admin = cluster().admin(1);
        admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(testenv::databaseName()));
        admin.execRaw(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                          .arg(testenv::databaseName()));
        writeThrough(1);
        // The servers refuse a table without a primary key: the schema has none such.
        plat::applySchema(plat::Db::shared(), plat::schemaFolder());
        books::registerBookPhases();
        printf("cluster of %d servers started and its database built in %lld ms\n", kNodes,
               static_cast<long long>(started.elapsed()));
    }
    void TearDown() override { cluster().stop(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);

/// Waits (up to `seconds`) until `holds`; false when it never did.
bool waitFor(const std::function<bool()>& holds, int seconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < seconds * 1000) {
        if (holds()) return true;
        QThread::msleep(100);
    }
    return false;
}

const QStringList kAgents = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};

class ClusterTest : public testenv::DbTest {
protected:
    void SetUp() override
    {
        testenv::DbTest::SetUp();
        testenv::workAs(U, DLY, QStringLiteral("1"));
        mdlSotrava::ctx().CurrentSchemeCode = billing::kDailySale;
        mdlSotrava::ctx().CurrentUserType = false;
        unitMasters();
        put(QStringLiteral("unitmaster"), {{"unit_code", U}, {"unit_name", QStringLiteral("Unit One")}});
        put(QStringLiteral("productmaster"),
            {{"product_code", DLY}, {"product_name", QStringLiteral("Daily")}, {"product_priority", 1}});
        db().execRaw(QStringLiteral("INSERT INTO paymenttype (payment_code, payment_name) VALUES "
                                    "('01', 'Cash'), ('02', 'Cheque'), ('03', 'DD')"));
        put(QStringLiteral("numbersetup"), {{"no_id", QStringLiteral("DCIR_U1")}, {"no_value", QStringLiteral("U1R0001")}});
        put(QStringLiteral("numbersetup"),
            {{"no_id", QStringLiteral("ADJUST_U1")}, {"no_value", QStringLiteral("U1A0001")}});
        int copies = 10;
        for (const QString& a : kAgents) agent(a, copies += 5);
        amendment(QStringLiteral("A2"), billing::kDailySale, jan(10), 4, 0);
        receipt(QStringLiteral("U1R0000"), QStringLiteral("A1"), jan(12), QStringLiteral("300"));
    }

    /// January's bill over all agents.
    static billing::GenerationParams january() { return params(jan(1), jan(31)); }
    /// The bill step alone (its daily run), on `on`.
    static common::BatchOutcome bill(const plat::Db& on) { return runBill(on, january(), billing::DailyBillRun{}); }
    /// The same, counting in `began` the tries that got past the step's checks (the
    /// "already generated" among them) and so began to write.
    static common::BatchOutcome bill(const plat::Db& on, std::atomic<int>& began)
    {
        billing::PhaseRegistry registry;
        registry.add(billing::proc::GenerateDailyBills, billing::DailyBillRun{});
        common::BatchPlan plan = billing::PlanGeneration(january(), {billing::Step::Bill}, true, registry);
        for (common::BatchPhase& ph : plan.phases)
            ph.check = [check = ph.check, &began](const plat::Db& db) {
                if (check) check(db);
                ++began;
            };
        common::BatchProgress progress;
        return common::RunBatch(on, plan, progress);
    }

    /// The rows that make January's bill, as each server holds them.
    static QStringList billRows(const plat::Db& on)
    {
        QStringList out;
        for (const char* t : {"circ_dlybill", "circ_dlybilldetails"}) out += allRows(on, QString::fromLatin1(t));
        for (const plat::Row& r : on.query(QStringLiteral("SELECT entry_type, entry_date, entry_period FROM circ_finalize "
                                                          "ORDER BY entry_type, entry_date")))
            out << r.text(0) + u'|' + r.text(1) + u'|' + r.text(2);
        return out;
    }
    /// The lines of the bills, without what a receipt's allocation marks on them.
    static QStringList billLines(const plat::Db& on)
    {
        QStringList out;
        for (const plat::Row& r : on.query(QStringLiteral(
                 "SELECT b.bill_no, b.bill_agent_code, d.bill_ac_code, d.bill_type, d.bill_copies, d.bill_debit_amount, "
                 "d.bill_credit_amount FROM circ_dlybill b JOIN circ_dlybilldetails d ON d.unit_code = b.unit_code "
                 "AND d.bill_no = b.bill_no "
                 "ORDER BY b.bill_no, d.bill_ac_code, d.bill_type, d.bill_debit_amount, d.bill_credit_amount")))
            out << QStringList{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)}.join(u'|');
        return out;
    }
    /// The bills of each agent in January ("A1 1" ...).
    static QStringList billsPerAgent(const plat::Db& on)
    {
        QStringList out;
        for (const plat::Row& r : on.query(QStringLiteral("SELECT bill_agent_code, COUNT(*) FROM circ_dlybill "
                                                          "WHERE unit_code = ? AND bill_date BETWEEN ? AND ? "
                                                          "GROUP BY bill_agent_code ORDER BY bill_agent_code"),
                                           {U, day(1), day(31)}))
            out << r.text(0) + u' ' + r.text(1);
        return out;
    }
    QStringList onePerAgent() const
    {
        QStringList out;
        for (const QString& a : agents_) out << a + QStringLiteral(" 1");
        out.sort();
        return out;
    }
    /// `count` more agents (B001 ...), so that a bill run takes long enough for two to meet.
    void moreAgents(int count)
    {
        QList<QVariantList> masters, details;
        for (int i = 1; i <= count; ++i) {
            const QString code = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
            masters << QVariantList{U, QStringLiteral("S-") + code, code};
            details << QVariantList{U, QStringLiteral("S-") + code, code, DLY, billing::kDailySale, 10 + i % 7, 1};
            agents_ << code;
        }
        db().insertRows(QStringLiteral("circ_agentmaster"), {"unit_code", "agent_serialno", "agent_name"}, masters);
        db().insertRows(QStringLiteral("circ_agentdetails"),
                        {"unit_code", "agent_serialno", "agent_code", "agent_product_code", "agent_scheme_code",
                         "agent_current_copy", "agent_bill_bonus"},
                        details);
    }
    QStringList agents_ = kAgents;
    /// Undoes January's bill (its rows and its closings), for the next try.
    void unbill() const
    {
        for (const char* sql : {"DELETE FROM circ_dlybill", "DELETE FROM circ_dlybilldetails",
                                "DELETE FROM circ_finalize WHERE entry_date = '2026-01-31'"})
            db().execRaw(QString::fromLatin1(sql));
    }
    /// Server 2 read through the workstations' account.
    static plat::Db second()
    {
        const QString name = QStringLiteral("server-2");
        if (!plat::Db(name).isOpen()) plat::Db::open(name, cluster().params(2));
        return plat::Db(name);
    }
};

/// A third workstation on server `n` that holds the bill series in a save of its own,
/// not yet committed: a bill run on that server waits there, inside its transaction,
/// its first rows written, until the save ends (release(), or the end of this).
class SeriesHeld {
public:
    explicit SeriesHeld(int n) : holder_(cluster().params(n))
    {
        holder_.run([held = held_](const plat::Db& on) {
            held->emplace(on);
            on.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_U1' FOR UPDATE"));
        });
    }
    ~SeriesHeld() { release(); }
    /// Ends the save (rolled back), on the holder's own thread.
    void release()
    {
        holder_.run([held = held_](const plat::Db&) { held->reset(); });
    }

private:
    Workstation holder_;
    std::shared_ptr<std::optional<plat::Transaction>> held_ = std::make_shared<std::optional<plat::Transaction>>();
};

// A refusal the losing run may give: every one in the program's words.
bool inTheProgramsWords(const QString& message)
{
    return message == billing::kBillGeneratedAlready || message == plat::kLockConflictText ||
           message == billing::kGenerationRunning || message == billing::NotNextPeriodText(jan(32));
}

} // namespace

TEST_F(ClusterTest, ABillRunAndItsTrialBalanceReadBackEqualFromTheSecondServer)
{
    common::BatchProgress progress;
    const common::BatchOutcome out = common::RunBatch(
        db(), billing::PlanGeneration(january(), {billing::Step::Bill, billing::Step::TrialBalance}, true), progress);
    ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    for (const char* t : {"circ_dlybill", "circ_dlybilldetails", "circ_finalize", "circ_trialbalance"}) {
        const QStringList here = allRows(db(), QString::fromLatin1(t));
        EXPECT_FALSE(here.isEmpty()) << t;
        EXPECT_EQ(allRows(second(), QString::fromLatin1(t)), here) << t;
    }
    EXPECT_EQ(billsPerAgent(second()), onePerAgent());
}

// A transaction on server 1 holds a row that a write through server 2 changes while one
// of its statements waits for another row: the cluster ends the transaction under the
// waiting statement (told as an error or, as a read may come back, as a warning alone).
// The work, going on as a step that expects some refusals would, runs nothing more in
// pieces: what follows is refused, its commit is refused, and nothing of it is stored on
// either server.
TEST_F(ClusterTest, WorkWhoseTransactionTheClusterEndedUnderAWaitingStatementKeepsNothing)
{
    db().execRaw(QStringLiteral("INSERT INTO numbersetup (no_id, no_value) VALUES ('N1', 'one'), ('N2', 'two')"));
    Workstation holder(cluster().params(1)), worker(cluster().params(1));
    holder.run([](const plat::Db& h) {
        h.execRaw(QStringLiteral("START TRANSACTION"));
        h.exec(QStringLiteral("UPDATE numbersetup SET no_value = 'held' WHERE no_id = 'N2'"));
    });
    std::vector<QString> refusals;
    auto work = worker.post([&refusals](const plat::Db& w) {
        plat::Transaction t(w);
        const auto refused = [&](const std::function<void()>& step) {
            try {
                step();
            } catch (const plat::DbError& e) {
                refusals.push_back(e.text());
            }
        };
        w.exec(QStringLiteral("INSERT INTO circ_savekeys (save_key, doc_table) VALUES ('before', 'probe')"));
        w.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'N1' FOR UPDATE"));
        refused([&] { w.query(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'N2' FOR UPDATE")); });
        refused([&] { w.exec(QStringLiteral("INSERT INTO circ_savekeys (save_key, doc_table) VALUES ('after', 'probe')")); });
        refused([&] { w.exec(QStringLiteral("UPDATE numbersetup SET no_value = 'mine' WHERE no_id = 'N1'")); });
        refused([&] { t.commit(); });
    });
    ASSERT_TRUE(testenv::waitUntilWaiting(cluster().admin(1), worker.connectionId(), &work));
    second().exec(QStringLiteral("UPDATE numbersetup SET no_value = 'from2' WHERE no_id = 'N1'"));
    work.get();
    holder.run([](const plat::Db& h) { h.execRaw(QStringLiteral("ROLLBACK")); });
    ASSERT_FALSE(refusals.empty()) << "the ended work was committed";
    for (const QString& r : refusals) EXPECT_EQ(r, plat::kLockConflictText);
    EXPECT_EQ(refusals.back(), plat::kLockConflictText) << "the commit is refused";
    for (const plat::Db& on : {db(), second()}) {
        EXPECT_EQ(on.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_savekeys WHERE doc_table = 'probe'")).toInt(), 0);
        EXPECT_EQ(on.scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'N1'")).toString(),
                  QStringLiteral("from2"));
    }
}

// A save whose answer was lost, asked about through another server of the cluster (the
// workstation moved there after a failover) while its session on the first still holds
// the transaction open: no KILL reaches that session from the second server, so the
// claim of the save's key decides. The claim commits on the second server without
// waiting, and the lost save, committing later on the first, is refused: the answer
// "not kept" is final on both servers.
TEST_F(ClusterTest, ALostSaveAskedAboutThroughAnotherServerIsNotKeptOnceItsKeyIsClaimed)
{
    common::SaveKey saving;
    plat::Transaction t(db());
    saving.write(db(), QStringLiteral("probe"), QStringLiteral("P1"));
    common::SaveKey asking = saving;
    asking.lost();
    const common::SaveAnswer a = asking.ask(second());
    EXPECT_EQ(a.kind, common::SaveAnswer::Kind::NotKept) << a.why.toStdString();
    EXPECT_THROW(t.commit(), plat::DbError) << "the lost save commits after the claim";
    for (const plat::Db& on : {db(), second()}) {
        EXPECT_EQ(on.scalar(QStringLiteral("SELECT COUNT(*) FROM circ_savekeys WHERE save_key = ? AND doc_no IS NULL"),
                            {saving.key()})
                      .toInt(),
                  1);
        EXPECT_EQ(common::SaveKey::savedUnder(on, saving.key()), std::nullopt);
    }
}

TEST_F(ClusterTest, WithTheWriterStoppedAWorkstationMovedToTheSecondServerSavesAReceiptThere)
{
    ASSERT_TRUE(bill(db()).succeeded());
    const QStringList lines = billLines(db());
    ASSERT_FALSE(lines.isEmpty());
    plat::Db::close(QStringLiteral("server-2"));

    // Server 3 leaves in order first: a cluster of two is left, and then its writer stops.
    // However the test ends, both run again and the workstation writes through server 1.
    struct Back {
        ~Back()
        {
            for (const int n : {1, 3}) {
                QString why;
                EXPECT_TRUE(cluster().startNode(n, why)) << why.toStdString();
            }
            writeThrough(1);
        }
    } back;
    ASSERT_TRUE(cluster().stopNode(3));
    ASSERT_TRUE(waitFor([] { return cluster().status(1, QStringLiteral("wsrep_cluster_size")) == u"2"; }, 60));
    ASSERT_TRUE(cluster().stopNode(1));
    EXPECT_EQ(cluster().status(2), QStringLiteral("Primary")) << "an orderly stop of one of two leaves the other working";

    // The workstation's settings now name server 2; the program starts as on any day.
    using plat::Settings;
    Settings::Set(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
    Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalUser"), QStringLiteral("sotrava_test"));
    Settings::Set(QStringLiteral("Database"), QStringLiteral("LocalPassword"), cluster().password());
    Settings::Set(QStringLiteral("Database"), QStringLiteral("Socket"), QString());
    Settings::Set(QStringLiteral("Database"), QStringLiteral("Port"), QString::number(cluster().port(2)));
    Settings::Set(QStringLiteral("Database"), QStringLiteral("Name"), testenv::databaseName());
    Settings::Set(QStringLiteral("Unit"), QStringLiteral("UnitCode"), U);
    ASSERT_EQ(mdlSotrava::StartUp(), mdlSotrava::kExitOk) << testenv::prompter().texts().size();
    testenv::workAs(U, DLY, QStringLiteral("1"));
    mdlSotrava::ctx().CurrentSchemeCode = billing::kDailySale;
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT @@port")).toInt(), cluster().port(2));

    // A receipt of 250 for A1 on the first day after the bill, against its open bill.
    {
        receipts::frmCirculationReceipt r;
        ASSERT_TRUE(r.SetForm(jan(32)));
        QStringList columns(agents::kPickLocation);
        columns[agents::kPickCode - 1] = QStringLiteral("A1");
        columns[agents::kPickName - 1] = QStringLiteral("A1");
        columns[agents::kPickSerialNo - 1] = QStringLiteral("S-A1");
        columns[agents::kPickDisabled - 1] = QStringLiteral("0");
        r.Agent->take(PickedRow{columns});
        r.TxAgentCode_Enter();
        r.TxAmount->setText(QStringLiteral("250"));
        r.CmNew_Click();
        EXPECT_FALSE(r.isEntryOpen());
    }
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_receipt WHERE rec_agent_code = 'A1' "
                                         "AND rec_date = ? AND rec_total = 250"),
                          {day(32)})
                  .toInt(),
              1);
    // It is set against the lines of the bill written through server 1.
    EXPECT_EQ(db().query(QStringLiteral("SELECT SUM(a.adjust_amount) FROM circ_adjustbill a JOIN circ_dlybilldetails d "
                                        "ON d.unit_code = a.unit_code AND d.bill_trans_id = a.adjust_id "
                                        "JOIN circ_receipt r ON r.unit_code = a.unit_code AND r.rec_no = a.adjust_entry_id "
                                        "WHERE r.rec_date = ?"),
                         {day(32)})[0]
                  .dec(0),
              plat::Decimal::fromText(u"250"));
    EXPECT_EQ(billLines(db()), lines) << "the bill written through server 1 stands whole on server 2";
    EXPECT_EQ(billsPerAgent(db()), onePerAgent());
}

TEST_F(ClusterTest, TwoBillRunsOfOnePeriodStartedAtOnceOnTwoServersEndWithOneBillPerAgent)
{
    constexpr int kPairs = 40;
    moreAgents(200);
    QElapsedTimer spent;
    spent.start();
    QStringList losers;
    int pairs = 0;
    int met = 0;  // pairs whose loser got past its checks: stopped by the other run's commit or the cluster
    for (; pairs < kPairs && spent.elapsed() < 60000; ++pairs) {
        SCOPED_TRACE(pairs);
        unbill();
        Workstation one(cluster().params(1)), two(cluster().params(2));
        // Every other pair meets for certain: each run is held at the bill series (its
        // checks passed, its closings written) by a save on its own server, until both
        // are held; then one is let go to its commit, server 1's and server 2's in turn,
        // and the other after it. The other pairs start together, the second a few
        // milliseconds later, the delay changing from pair to pair, so that the runs
        // meet at different steps.
        const bool held = pairs % 2 == 0;
        const bool firstWins = pairs % 4 == 0;
        std::optional<SeriesHeld> onOne, onTwo;
        if (held) {
            onOne.emplace(1);
            onTwo.emplace(2);
        }
        std::atomic<bool> go{false};
        std::atomic<int> firstBegan{0}, otherBegan{0};
        common::BatchOutcome first, other;
        const int lag = held ? 0 : (pairs % 8) * 3;
        auto a = one.post([&](const plat::Db& on) {
            while (!go) std::this_thread::yield();
            first = bill(on, firstBegan);
        });
        auto b = two.post([&](const plat::Db& on) {
            while (!go) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(lag));
            other = bill(on, otherBegan);
        });
        go = true;
        if (held) {
            EXPECT_TRUE(testenv::waitUntilWaiting(db(), one.connectionId(), &a));
            EXPECT_TRUE(testenv::waitUntilWaiting(second(), two.connectionId(), &b));
            (firstWins ? onOne : onTwo)->release();
            (firstWins ? a : b).get();
            (firstWins ? onTwo : onOne)->release();
        }
        a.get();
        b.get();
        const int won = int(first.succeeded()) + int(other.succeeded());
        EXPECT_EQ(won, 1) << first.endMessage().toStdString() << " / " << other.endMessage().toStdString();
        if (held) { EXPECT_EQ(first.succeeded(), firstWins) << "the run let go first commits first"; }
        for (const auto& [o, began] : {std::pair{&first, &firstBegan}, std::pair{&other, &otherBegan}})
            if (!o->succeeded()) {
                losers << o->endMessage();
                EXPECT_TRUE(inTheProgramsWords(o->endMessage())) << o->endMessage().toStdString();
                if (*began > 0) ++met;
                else EXPECT_FALSE(held) << "a held run began to write";
            }
        EXPECT_EQ(billsPerAgent(db()), onePerAgent());
        EXPECT_EQ(billsPerAgent(second()), onePerAgent());
        EXPECT_EQ(billRows(second()), billRows(db()));
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails d LEFT JOIN circ_dlybill b "
                                             "ON b.unit_code = d.unit_code AND b.bill_no = d.bill_no "
                                             "WHERE b.bill_no IS NULL")).toInt(), 0) << "lines of no bill";
        if (HasFailure()) break;
    }
    EXPECT_GT(met, 0) << "no losing run was stopped by the other's commit: the runs never met";
    losers.removeDuplicates();
    printf("%d pairs in %lld ms, %d of whose losers had begun to write; the losing runs said: %s\n", pairs,
           static_cast<long long>(spent.elapsed()), met, qPrintable(losers.join(QStringLiteral(" | "))));
}

TEST_F(ClusterTest, TwoWorkstationsWritingThroughTwoServersBothTakeTheSameAgent)
{
    const mdlSotrava::LockHolder first{U, QStringLiteral("1")}, other{U, QStringLiteral("2")};
    Workstation one(cluster().params(1)), two(cluster().params(2));
    bool tookOne = false, tookTwo = false, oneHolds = true;
    one.run([&](const plat::Db& on) { tookOne = mdlSotrava::LockAgent(QStringLiteral("A1"), on, first); });
    // Server 2 does not know server 1's named locks: the row taken through server 1 looks
    // left behind by a session that is gone, and is cleared.
    two.run([&](const plat::Db& on) { tookTwo = mdlSotrava::LockAgent(QStringLiteral("A1"), on, other); });
    one.run([&](const plat::Db& on) { oneHolds = mdlSotrava::HoldsAgentLock(QStringLiteral("A1"), on, first); });
    EXPECT_TRUE(tookOne);
    EXPECT_TRUE(tookTwo);
    EXPECT_FALSE(oneHolds);
}

TEST_F(ClusterTest, ATransactionThatAWriteOfAnotherServerEndedRunsNothingMoreAndCommitsNothing)
{
    put(QStringLiteral("settings"), {{"set_key", QStringLiteral("SHARED")}, {"set_val", QStringLiteral("before")}});
    const QString value = QStringLiteral("SELECT set_val FROM settings WHERE set_key = 'SHARED'");
    Workstation one(cluster().params(1));
    auto tx = std::make_shared<std::optional<plat::Transaction>>();
    one.run([tx](const plat::Db& on) {
        tx->emplace(on);
        on.exec(QStringLiteral("UPDATE settings SET set_val = 'server 1' WHERE set_key = 'SHARED'"));
    });
    // Server 2 changes the same row and commits first; once server 1 has applied that
    // (its read waits for it), the cluster has ended server 1's transaction.
    second().exec(QStringLiteral("UPDATE settings SET set_val = 'server 2' WHERE set_key = 'SHARED'"));
    ASSERT_EQ(db().scalar(value).toString(), QStringLiteral("server 2"));

    // Each later statement of it, which would commit on its own, is refused, and so is its commit.
    QStringList said;
    one.run([tx, &said](const plat::Db& on) {
        for (const char* key : {"AFTER1", "AFTER2"}) {
            try {
                on.exec(QStringLiteral("INSERT INTO settings (set_key, set_val) VALUES (?, 'after its end')"),
                        {QString::fromLatin1(key)});
                said << QStringLiteral("ran");
            } catch (const plat::DbError& e) {
                said << e.text();
            }
        }
        try {
            (*tx)->commit();
            said << QStringLiteral("committed");
        } catch (const plat::DbError& e) {
            said << e.text();
        }
        tx->reset();
    });
    EXPECT_EQ(said, QStringList(3, plat::kLockConflictText));
    for (const plat::Db& on : {db(), second()}) {
        EXPECT_EQ(on.scalar(QStringLiteral("SELECT COUNT(*) FROM settings WHERE set_key LIKE 'AFTER%'")).toInt(), 0);
        EXPECT_EQ(on.scalar(value).toString(), QStringLiteral("server 2"));
    }
}

TEST_F(ClusterTest, AServerStoppedUnderABillRunLeavesTheBillWholeOrNotThereAtAll)
{
    moreAgents(1500);
    ASSERT_TRUE(bill(db()).succeeded());
    const QString countLines = QStringLiteral("SELECT COUNT(*) FROM circ_dlybilldetails");
    const int wholeLines = db().scalar(countLines).toInt();
    enum class Said { CutOff, ConnectionLost, ClusterChanged };
    const struct {
        const char* what;
        int leftFirst;  // a server that left the cluster in order before the run (0: none)
        int ended;
        int signal;
        int releasedAfterMs;  // how long after the signal the run may go on
        Said said;            // what a run that fails says
        bool fails;           // whether it cannot succeed
    } cases[] = {
        {"the other server of two ended: the writer is cut off", 3, 2, SIGKILL, 0, Said::CutOff, false},
        {"the writer ended", 0, 1, SIGKILL, 0, Said::ConnectionLost, false},
        // The run's commit then goes out while the cluster notices the server gone (a
        // few seconds), as the other servers' commits of that moment do.
        {"a server nobody writes through ended", 0, 3, SIGKILL, 1500, Said::ClusterChanged, false},
        {"the writer stopped in order", 0, 1, SIGTERM, 0, Said::ConnectionLost, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        unbill();
        if (c.leftFirst) {
            ASSERT_TRUE(cluster().stopNode(c.leftFirst));
            ASSERT_TRUE(waitFor([] { return cluster().status(1, QStringLiteral("wsrep_cluster_size")) == u"2"; }, 60));
        }
        // The run waits inside its transaction, everything read, at the first bill it
        // writes, whose number another workstation's save (not yet committed) holds,
        // while servers are ended; the save ends then, and the run goes on to its commit
        // as the servers left let it.
        common::BatchOutcome out;
        Workstation holder(cluster().params(1));
        {
            Workstation runner(cluster().params(1));
            // The holder's transaction, as the program keeps one: its end rolls back.
            auto held = std::make_shared<std::optional<plat::Transaction>>();
            holder.run([held](const plat::Db& on) {
                held->emplace(on);
                on.exec(QStringLiteral("INSERT INTO settings (set_key, set_val) VALUES ('HELD', 'not saved')"));
                // Read without a lock, which the run's draw of its numbers would wait for.
                const QVariant first =
                    on.scalar(QStringLiteral("SELECT no_value FROM numbersetup WHERE no_id = 'DBILL_U1'"));
                on.exec(QStringLiteral("INSERT INTO circ_dlybill (unit_code, bill_no) VALUES ('U1', ?)"), {first});
            });
            auto ran = runner.post([&out](const plat::Db& on) { out = bill(on); });
            ASSERT_TRUE(testenv::waitUntilWaiting(db(), runner.connectionId()));
            cluster().signalNode(c.ended, c.signal);
            if (c.said == Said::CutOff) {
                // Server 1 is cut off from its cluster: it takes no more work.
                EXPECT_TRUE(waitFor([] { return cluster().status(1) == QLatin1String("non-Primary"); }, 60));
                // A workstation connecting to it now is told so.
                try {
                    plat::OwnConnection late(cluster().params(1));
                    late.db().query(QStringLiteral("SELECT COUNT(*) FROM circ_dlybill"));
                    ADD_FAILURE() << "a server cut off from its cluster took work";
                } catch (const plat::DbError& e) {
                    EXPECT_EQ(e.text(), plat::kClusterUnavailableText) << e.serverText().toStdString();
                }
            }
            // The server refuses even the rollback when it is cut off or stopping: the
            // program ends the holder's session instead, which frees the bill at once.
            QThread::msleep(c.releasedAfterMs);
            holder.post([held](const plat::Db&) { held->reset(); });
            ASSERT_EQ(ran.wait_for(std::chrono::seconds(30)), std::future_status::ready);
            holder.run([held](const plat::Db&) { held->reset(); });  // on the connection's own thread
        }
        const QString said = out.succeeded() ? QString() : out.endMessage();
        switch (c.said) {
        case Said::CutOff: EXPECT_TRUE(said.isEmpty() || said == plat::kClusterUnavailableText) << said.toStdString(); break;
        case Said::ConnectionLost:
            EXPECT_TRUE(said.isEmpty() || said.startsWith(QStringLiteral("The connection to the database server was lost")))
                << said.toStdString();
            break;
        case Said::ClusterChanged: EXPECT_TRUE(said.isEmpty() || said == plat::kClusterChangedText) << said.toStdString(); break;
        }
        if (c.fails) { EXPECT_FALSE(out.succeeded()); }
        printf("%s: %s\n", c.what, out.succeeded() ? "the run succeeded" : qPrintable(said));

        // The server ended is down (an orderly stop takes a moment); the servers left
        // are the cluster, or the one left is made the cluster again; the others join it.
        ASSERT_TRUE(cluster().stopNode(c.ended));
        if (c.said == Said::CutOff) {
            ASSERT_TRUE(waitFor([] { return cluster().status(1) == QLatin1String("non-Primary"); }, 60));
            cluster().admin(1).execRaw(QStringLiteral("SET GLOBAL wsrep_provider_options = 'pc.bootstrap=YES'"));
            ASSERT_TRUE(waitFor([] { return cluster().status(1) == QLatin1String("Primary"); }, 60));
        } else {
            const int left = c.ended == 1 ? 2 : 1;
            ASSERT_TRUE(waitFor([&] { return cluster().status(left, QStringLiteral("wsrep_cluster_size")) == u"2"; }, 60));
        }
        for (const int n : {c.ended, c.leftFirst}) {
            if (n == 0) continue;
            plat::Db::close(QStringLiteral("cluster-admin-%1").arg(n));
            QString why;
            ASSERT_TRUE(cluster().startNode(n, why)) << why.toStdString();
        }
        writeThrough(1);
        plat::Db::close(QStringLiteral("server-2"));
        // The holder works on (its first read makes the connection again when its server
        // went away meanwhile): its save that was never committed stays so.
        holder.run([](const plat::Db& on) {
            on.query(QStringLiteral("SELECT 1"));
            plat::Transaction next(on);
            on.query(QStringLiteral("SELECT COUNT(*) FROM settings"));
            next.commit();
        });
        for (const plat::Db& on : {db(), second()})
            EXPECT_EQ(on.scalar(QStringLiteral("SELECT COUNT(*) FROM settings WHERE set_key = 'HELD'")).toInt(), 0);

        EXPECT_EQ(billRows(second()), billRows(db()));
        const bool billed = db().scalar(QStringLiteral("SELECT COUNT(*) FROM circ_finalize WHERE entry_type = 'BILL'"))
                                .toInt() == 1;
        EXPECT_EQ(billed, out.succeeded());
        if (out.succeeded()) {
            EXPECT_EQ(billsPerAgent(db()), onePerAgent());
            EXPECT_EQ(db().scalar(countLines).toInt(), wholeLines);
        } else {
            EXPECT_EQ(billsPerAgent(db()), QStringList{}) << "nothing of the run was kept";
            EXPECT_EQ(db().scalar(countLines).toInt(), 0);
        }
    }
}

