#pragma once
// Workstations meeting in one test: each is a connection of its own to this program's
// database, opened on a thread of its own, where the work posted to it runs in turn. A
// workstation's work may wait for another connection's locks while the test goes on;
// the test sees it waiting (waitUntilWaiting) and lets it go by ending what it waits
// for. A third workstation that holds a row lock pauses one side inside its
// transaction at the moment that matters:
//
//     Workstation third, bill;
//     third.run([](const plat::Db& db) { db.execRaw("START TRANSACTION");
//                                        db.query("SELECT ... FOR UPDATE"); });
//     auto done = bill.post([](const plat::Db& db) { ... });   // stops at that row
//     ASSERT_TRUE(waitUntilWaiting(db(), bill.connectionId()));
//     ...                                                       // the other side acts
//     third.run([](const plat::Db& db) { db.execRaw("ROLLBACK"); });
//     done.get();                                               // rethrows its failure
//
// The work runs off the test's thread: it must not touch widgets, and reads the scope
// it is given rather than the login context.
#include <QElapsedTimer>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/db.h"
#include "tests/support/test_env.h"

namespace testenv {

class Workstation {
public:
    using Work = std::function<void(const plat::Db&)>;

    /// Opens the connection on the workstation's thread (to this program's database on
    /// the test server, or to the server `params` name); returns once it is open.
    explicit Workstation(std::optional<plat::ConnectionParams> params = std::nullopt) : params_(std::move(params))
    {
        std::promise<QString> opened;
        std::future<QString> id = opened.get_future();
        thread_ = std::thread([this, &opened] { loop(opened); });
        connectionId_ = id.get();
    }
    ~Workstation()
    {
        {
            std::lock_guard<std::mutex> l(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    /// Runs `work` on the workstation's connection after what was posted before;
    /// returns at once. The future rethrows what `work` threw.
    std::shared_future<void> post(Work work)
    {
        auto task = std::make_shared<std::packaged_task<void(const plat::Db&)>>(std::move(work));
        std::shared_future<void> done = task->get_future().share();
        {
            std::lock_guard<std::mutex> l(mutex_);
            queue_.push_back(task);
        }
        wake_.notify_all();
        return done;
    }
    /// Runs `work` and waits for it.
    void run(Work work) { post(std::move(work)).get(); }
    /// The connection's id on the server.
    QString connectionId() const { return connectionId_; }

private:
    void loop(std::promise<QString>& opened)
    {
        std::unique_ptr<plat::OwnConnection> own;
        try {
            plat::ConnectionParams p = serverParams();
            p.database = databaseName();
            own = std::make_unique<plat::OwnConnection>(params_ ? *params_ : p);
            opened.set_value(own->db().scalar(QStringLiteral("SELECT CONNECTION_ID()")).toString());
        } catch (...) {
            opened.set_exception(std::current_exception());
            return;
        }
        for (;;) {
            std::shared_ptr<std::packaged_task<void(const plat::Db&)>> task;
            {
                std::unique_lock<std::mutex> l(mutex_);
                wake_.wait(l, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                task = queue_.front();
                queue_.pop_front();
            }
            (*task)(own->db());
        }
    }

    std::optional<plat::ConnectionParams> params_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<std::packaged_task<void(const plat::Db&)>>> queue_;
    bool stopping_ = false;
    QString connectionId_;
};

/// Whether connection `connectionId` waits for a lock now: a row lock (the server's
/// InnoDB report, which lists every waiting transaction with its thread; its
/// information_schema table leaves some out), or a named lock; `watcher` is a
/// connection of the asking thread's own.
inline bool isWaiting(const plat::Db& watcher, const QString& connectionId)
{
    if (watcher
            .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ? "
                                   "AND state = 'User lock'"),
                    {connectionId})
            .toInt() > 0)
        return true;
    const plat::Rows status = watcher.query(QStringLiteral("SHOW ENGINE INNODB STATUS"));
    if (status.empty()) return false;
    const QString thread = QStringLiteral("MariaDB thread id ") + connectionId + u',';
    for (const QString& trx : status[0].text(2).split(QStringLiteral("---TRANSACTION")))
        if (trx.contains(thread) && trx.contains(QStringLiteral("LOCK WAIT"))) return true;
    return false;
}

/// Waits (up to 30 seconds) until connection `connectionId` waits for a lock, or until
/// `done` (when given) is ready; false when neither came.
inline bool waitUntilWaiting(const plat::Db& watcher, const QString& connectionId,
                             const std::shared_future<void>* done = nullptr)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        if (done && done->wait_for(std::chrono::milliseconds(0)) == std::future_status::ready) return true;
        if (isWaiting(watcher, connectionId)) return true;
        QThread::msleep(20);
    }
    return false;
}

/// Ends connection `connectionId` from `killer` (KILL CONNECTION), as a server restart
/// or a cut cable ends it for its client, and waits (up to 30 seconds) until the server
/// has let go of all the session held (its transaction, its named locks); false when
/// it had not by then.
inline bool killConnection(const plat::Db& killer, const QString& connectionId)
{
    killer.execRaw(QStringLiteral("KILL CONNECTION %1").arg(connectionId.toLongLong()));
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        if (killer.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?"),
                          {connectionId})
                .toInt() == 0)
            return true;
        QThread::msleep(20);
    }
    return false;
}

} // namespace testenv
