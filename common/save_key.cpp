#include "common/save_key.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUuid>
#include <cstdlib>

#include "common/audit.h"
#include "common/context.h"

namespace common {
namespace {
constexpr int kErrLockWaitTimeout = 1205;
constexpr int kErrUnknownThread = 1094;
const QString kTable = QStringLiteral("circ_savekeys");
} // namespace

const QString& SaveKey::begin()
{
    if (key_.isEmpty()) key_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return key_;
}

void SaveKey::clear()
{
    key_.clear();
    pending_ = false;
}

SaveKey::Session SaveKey::readSession(const plat::Db& db)
{
    // The server's start, worked out from its uptime, tells one run of a server from the
    // next: connection ids begin again at each start.
    const plat::Rows r = db.query(QStringLiteral(
        "SELECT CONNECTION_ID(), CONCAT(@@hostname, ':', @@port, ':', IFNULL(@@socket, '')), "
        "UNIX_TIMESTAMP() - CAST(VARIABLE_VALUE AS SIGNED) FROM information_schema.GLOBAL_STATUS "
        "WHERE VARIABLE_NAME = 'UPTIME'"));
    Session s;
    s.program = db.session();
    if (r.empty()) return s;
    s.id = r[0].toLong(0);
    s.server = r[0].text(1);
    s.started = r[0].toLong(2);
    return s;
}

bool SaveKey::Session::sameServer(const Session& other) const
{
    // The start read twice may differ by the second the reads fall in.
    return id > 0 && other.id > 0 && server == other.server && std::llabs(started - other.started) <= 2;
}

void SaveKey::write(const plat::Db& db, const QString& docTable, const QString& docNo)
{
    begin();
    docTable_ = docTable;
    if (saving_.program != db.session()) saving_ = readSession(db);
    plat::ColumnValues v;
    v.add(QStringLiteral("save_key"), key_);
    v.add(QStringLiteral("unit_code"), mdlSotrava::ctx().CurrentUnitCode);
    v.add(QStringLiteral("doc_table"), docTable);
    // Never NULL: a key without a document is a claim (ask()).
    v.add(QStringLiteral("doc_no"), docNo.isNull() ? QStringLiteral("") : docNo);
    addCreated(v);
    db.insert(kTable, v);
}

std::optional<QString> SaveKey::savedUnder(const plat::Db& db, const QString& key)
{
    const plat::Rows r = db.query(
        QStringLiteral("SELECT doc_no FROM circ_savekeys WHERE save_key = ? AND doc_no IS NOT NULL"), {key});
    if (r.empty()) return std::nullopt;
    return r[0].text(0);
}

SaveKey::Claim SaveKey::claim(const plat::Db& db, QString& number) const
{
    return plat::RunRetrying(db, [&]() -> Claim {
        plat::Transaction t(db);
        plat::ColumnValues v;
        v.add(QStringLiteral("save_key"), key_);
        v.add(QStringLiteral("unit_code"), mdlSotrava::ctx().CurrentUnitCode);
        v.add(QStringLiteral("doc_table"), docTable_);
        addCreated(v);
        QStringList marks;
        for (qsizetype i = 0; i < v.columns.size(); ++i) marks << QStringLiteral("?");
        try {
            // The lost save's own row, not yet committed, is waited for: a COMMIT on its
            // way is carried out, or the session ends, before the claim goes on.
            db.exec(QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = %1 FOR INSERT INTO %2 (%3) VALUES (%4)")
                        .arg(kClaimWaitSeconds)
                        .arg(kTable, v.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    v.values);
        } catch (const plat::DbError& e) {
            if (e.serverCode() == kErrLockWaitTimeout && !e.isClusterUnavailable()) return Claim::Held;
            if (!e.isDuplicateKey()) throw;
            // The key is there, committed: the lost save's (kept), or an earlier claim of
            // this entry's whose own answer was lost (not kept).
            const std::optional<QString> kept = savedUnder(db, key_);
            if (!kept) return Claim::NotKept;
            number = *kept;
            return Claim::Kept;
        }
        t.commit();
        return Claim::NotKept;
    });
}

bool SaveKey::endLostSession(const plat::Db& db) const
{
    const Session here = readSession(db);
    // On another server (a cluster's other member, or a server started again since) the
    // number names another session, or none: the claim is left to decide there.
    if (!here.sameServer(saving_) || here.id == saving_.id) return false;
    try {
        db.execRaw(QStringLiteral("KILL CONNECTION %1").arg(saving_.id));
    } catch (const plat::DbError& e) {
        if (e.serverCode() != kErrUnknownThread) throw;  // gone already
    }
    QElapsedTimer waited;
    waited.start();
    // A session ended is listed until its transaction is rolled back and it is gone.
    while (db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?"), {saving_.id})
               .toInt() > 0) {
        if (waited.elapsed() > kEndWaitSeconds * 1000) return false;
        QThread::msleep(20);
    }
    return true;
}

SaveAnswer SaveKey::ask(const plat::Db& db)
{
    SaveAnswer a;
    try {
        // A read first: it makes the lost connection again.
        (void)db.scalar(QStringLiteral("SELECT 1"));
        Claim c = claim(db, a.number);
        if (c == Claim::Held) {
            if (!endLostSession(db)) {
                a.why = kSessionNotEnded;
                return a;
            }
            c = claim(db, a.number);
        }
        if (c == Claim::Held) {
            a.why = kSessionNotEnded;
            return a;
        }
        a.kind = c == Claim::Kept ? SaveAnswer::Kind::Kept : SaveAnswer::Kind::NotKept;
    } catch (const plat::DbError& e) {
        // The key stays: the next press asks again, and the lost save, if kept, is never
        // stored a second time.
        a.why = e.text();
        return a;
    }
    clear();
    return a;
}

} // namespace common
