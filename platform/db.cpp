#include "platform/db.h"
#include "platform/db_login.h"
#include "platform/read_snapshot.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <optional>
#include <utility>

#include "platform/bulk_insert.h"
#include "platform/text.h"

namespace plat {
namespace detail {
QString errorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.driverText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    return t;
}

// The error of a failed statement, with the server's error number.
DbError serverError(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    return DbError(errorText(e), ok ? code : 0);
}
} // namespace detail

namespace {
using namespace detail;

// The server's error numbers the program acts on.
constexpr int kErrLockWaitTimeout = 1205;
constexpr int kErrDeadlock = 1213;
constexpr int kErrDuplicateKey = 1062;
constexpr int kErrDataTooLong = 1406;
constexpr int kErrOutOfRange = 1264;
constexpr int kErrValueOutOfRange = 1690;
// A Galera server that is not part of the cluster's primary component: it takes no work.
constexpr int kErrWsrepNotReady = 1047;
// A statement the server stopped before it was done (KILL QUERY, a time limit).
constexpr int kErrInterrupted = 1317;

// Whether a server error is a cluster server's refusal to work while it is cut off
// from the rest of its cluster: its own error number, or the replication's words in
// an error of a commit.
bool refusedByCluster(const QString& serverText, int code)
{
    if (code == kErrWsrepNotReady) return true;
    return serverText.contains(QLatin1String("Primary Component"), Qt::CaseInsensitive) ||
           serverText.contains(QLatin1String("WSREP has not yet prepared node"), Qt::CaseInsensitive);
}

// What DbError::text() shows for a server error.
QString shownText(const QString& serverText, int code)
{
    if (refusedByCluster(serverText, code)) return kClusterUnavailableText;
    switch (code) {
    case kErrLockWaitTimeout:
    case kErrDeadlock: return kLockConflictText;
    case kErrDataTooLong: return kTextTooLongText;
    case kErrOutOfRange:
    case kErrValueOutOfRange: return kNumberTooLargeText;
    case kErrInterrupted: return kInterruptedText;
    default: return serverText;
    }
}

bool isNumericType(int id)
{
    switch (id) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// A number for each opening of a connection in this run (Db::session()).
int nextOpening()
{
    static std::atomic<int> openings{0};
    return ++openings;
}

// What the program keeps per connection name, beside Qt's own connection.
struct ConnectionState {
    int depth = 0;            // open Transactions
    int generation = 0;       // counts the times the connection was made; Statements re-prepare
    bool datesAsText = false; // rows with bound values are read through the text protocol
    QString broken;           // why an inner Transaction could not be rolled back, if one could not
    std::optional<DbError> ended;  // why the server ended the open transaction before its time
    bool cluster = false;     // the server is a server of a Galera cluster
    qsizetype maxPacket = 0;  // the server's largest packet, once read (0: not yet)
    int opening = nextOpening(); // which opening of a connection this is; with generation, Db::session()
};

QHash<QString, ConnectionState>& states()
{
    static QHash<QString, ConnectionState> all;
    return all;
}
ConnectionState& state(const QString& name) { return states()[name]; }

ValueReadHook& readHook()
{
    static ValueReadHook hook;
    return hook;
}

// A failed try of a statement: the driver's error, and whether the statement may have
// reached the server (then a change it makes may have happened).
struct Failure {
    QSqlError error;
    bool sent = false;
};

Failure failed(const QSqlError& e, bool executing)
{
    // 2006 (server gone away): the statement could not be sent at all.
    return {e, executing && e.nativeErrorCode() != QLatin1String("2006")};
}

// The client library's and server's codes of a connection that is gone: server gone
// away, lost during a statement (plain and extended), killed, closed for inactivity.
bool isLost(const QSqlError& e)
{
    static const QStringList codes{QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                   QStringLiteral("1927"), QStringLiteral("4031")};
    return codes.contains(e.nativeErrorCode());
}

// What a user is told of a connection lost inside a transaction (`why`: the client's text).
QString lostDuringWork(const QString& why)
{
    return QStringLiteral("The connection to the database server was lost during the work (%1); none of its changes "
                          "were saved. Try again.")
        .arg(why);
}

// The statement's first word, upper case ("SELECT", "COMMIT" ...).
QString firstWord(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == u'(')) ++i;
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter()) ++j;
    return sql.mid(i, j - i).toUpper();
}

// A statement that only reads may run again when its outcome is unknown; so may the
// start of a transaction, which changes nothing (a new session has none open).
bool onlyReads(const QString& sql)
{
    static const QStringList reads{QStringLiteral("SELECT"), QStringLiteral("WITH"),     QStringLiteral("SHOW"),
                                   QStringLiteral("DESCRIBE"), QStringLiteral("DESC"),   QStringLiteral("EXPLAIN"),
                                   QStringLiteral("START")};
    return reads.contains(firstWord(sql));
}

// On a server of a Galera cluster, each read waits until the server has applied what
// the cluster committed before it: a report on a second server, or a workstation just
// moved to another server, reads what was saved through the first. A server without
// the replication has no such setting and needs none.
void applyClusterSession(const QSqlDatabase& h)
{
    // SHOW, not SELECT: a server cut off from its cluster still answers it.
    QSqlQuery q(h);
    const bool cluster = q.exec(QStringLiteral("SHOW VARIABLES LIKE 'wsrep_on'")) && q.next() &&
                         q.value(1).toString().compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
    state(h.connectionName()).cluster = cluster;
    if (!cluster) return;
    QSqlQuery set(h);
    if (!set.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"))) throw serverError(set.lastError());
}

// The session every connection works in, set again whenever the connection is made.
void applySession(const QSqlDatabase& h)
{
    for (const char* sql : {"SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'",
                            "SET NAMES utf8mb4 COLLATE utf8mb4_general_ci"}) {
        QSqlQuery q(h);
        if (!q.exec(QString::fromLatin1(sql))) throw serverError(q.lastError());
    }
    applyClusterSession(h);
}

// ---- a transaction the server ended before its time

// Statements that end a transaction (or part of one) rather than work in it.
bool endsTransaction(const QString& sql)
{
    const QString w = firstWord(sql);
    return w == QLatin1String("COMMIT") || w == QLatin1String("ROLLBACK") || w == QLatin1String("RELEASE");
}

// Whether the connection's transaction is still open on the server after a statement
// of it failed; false also when the server cannot say (the question failing too). On a
// cluster server the question does not wait for the cluster.
bool transactionStillOpen(const QString& name)
{
    QSqlQuery q(QSqlDatabase::database(name, false));
    const QString ask = QStringLiteral("SELECT @@in_transaction");
    return q.exec(state(name).cluster ? QStringLiteral("SET STATEMENT wsrep_sync_wait = 0 FOR ") + ask : ask) &&
           q.next() && q.value(0).toInt() == 1;
}

void dropSession(const QString& name);

// How a cluster server stands, as it says (SHOW answers without waiting for the
// cluster): ready for work (wsrep_ready ON and part of its cluster's primary
// component, wsrep_cluster_status Primary), not ready, or gone with the question.
enum class Standing { Ready, NotReady, Gone };
Standing clusterStanding(const QString& name, QString& goneWhy)
{
    QSqlQuery q(QSqlDatabase::database(name, false));
    if (!q.exec(QStringLiteral("SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_ready', 'wsrep_cluster_status')"))) {
        if (!isLost(q.lastError())) return Standing::NotReady;
        goneWhy = errorText(q.lastError());
        return Standing::Gone;
    }
    bool ready = false, primary = false;
    while (q.next()) {
        const QString value = q.value(1).toString();
        if (q.value(0).toString().compare(QLatin1String("wsrep_ready"), Qt::CaseInsensitive) == 0)
            ready = value.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
        else
            primary = value.compare(QLatin1String("Primary"), Qt::CaseInsensitive) == 0;
    }
    return ready && primary ? Standing::Ready : Standing::NotReady;
}

bool clusterReady(const QString& name)
{
    QString gone;
    return clusterStanding(name, gone) == Standing::Ready;
}

// How often, 50 ms apart, a cluster server that refused work is asked again how it
// stands before its refusal is taken for being cut off.
constexpr int kStandingAsks = 20;

// A cluster server's refusal of work as a server that takes none (or a wait for the
// cluster it gave up while not ready), told by how the server stands once asked:
//   - ready: the cluster's members changed (a server of it was lost or joined) while
//     the work was on its way through the cluster, a commit among it, and the server
//     stayed in the primary component: nothing of the work stands, and run again it
//     may well succeed (DbError::clusterChanged);
//   - gone: the server is stopping (an orderly stop leaves the cluster first and ends
//     the connections a moment later), or the connection went: the connection is lost,
//     and closed here, so that the next statement makes it again;
//   - still not ready a second later: the server is cut off from its cluster, or not
//     joined to it yet.
DbError clusterRefusal(const QString& name, const DbError& refusal)
{
    QString gone;
    for (int asked = 1; asked <= kStandingAsks; ++asked) {
        switch (clusterStanding(name, gone)) {
        case Standing::Ready: return DbError::clusterChanged(refusal);
        case Standing::Gone:
            dropSession(name);
            return DbError(lostDuringWork(gone));
        case Standing::NotReady: break;
        }
        if (asked < kStandingAsks) QThread::msleep(50);
    }
    return DbError::clusterUnavailable(refusal);
}

// The error of a statement that failed. On a cluster server, a refusal as a server
// that takes no work, or a read that gave up waiting for the cluster as if for a lock
// while the server was not ready, is told as clusterRefusal() finds the server (its
// rollback's is not: the connection ends the transaction anyway). Inside a
// transaction, when the server ended that transaction with the statement (a deadlock;
// on a cluster, another server's write that won over it, which the statement may
// report as a duplicate key, or a refusal of the cluster), the connection runs nothing
// more of it (refuseAfterEnd) and the error is the conflict it is.
DbError statementError(const QString& name, const QString& sql, const QSqlError& error)
{
    DbError e = serverError(error);
    ConnectionState& s = state(name);
    const bool byCluster =
        s.cluster && firstWord(sql) != QLatin1String("ROLLBACK") &&
        (e.isClusterUnavailable() || (e.serverCode() == kErrLockWaitTimeout && !clusterReady(name)));
    if (byCluster) e = clusterRefusal(name, e);
    if (s.depth == 0 || endsTransaction(sql)) return e;
    // A statement stopped halfway leaves its transaction without it: the rest of the work
    // would be kept without the stopped part, so nothing more of it runs.
    if (byCluster || e.serverCode() == kErrInterrupted) {
        s.ended = e;
        return e;
    }
    if (e.serverCode() != kErrDeadlock && transactionStillOpen(name)) {
        // On a cluster server, a key that another server's transaction committed while
        // this one was at work meets this one's insert as a duplicate: the work, run
        // again from its start, reads that row and refuses in its own words.
        if (s.cluster && e.isDuplicateKey()) e = DbError::duplicateOnCluster(e);
        return e;
    }
    s.ended = e.serverCode() == kErrDeadlock ? e : DbError::transactionEnded(e);
    return *s.ended;
}

// Ends the session of a connection whose transaction the server would not roll back
// (a cluster server cut off from its cluster refuses even that): left open, the
// transaction would go on under the next statements and commit with a later one. The
// server discards it with the session; the next statement makes the connection again.
void dropSession(const QString& name)
{
    QSqlDatabase h = QSqlDatabase::database(name, false);
    if (h.isOpen()) h.close();
}

// Refuses a statement in a transaction the server has ended: it would commit on its
// own. Its rollback goes through.
void refuseAfterEnd(const QString& name, const QString& sql)
{
    const ConnectionState& s = state(name);
    if (s.depth > 0 && s.ended && firstWord(sql) != QLatin1String("ROLLBACK")) throw *s.ended;
}

// Makes a lost (or closed) connection again with the parameters it was opened with.
void reconnect(const QString& name, const QString& why)
{
    QSqlDatabase h = QSqlDatabase::database(name, false);
    h.close();
    if (!h.open())
        throw DbError(QStringLiteral("The connection to the database server was lost (%1) and could not be made "
                                     "again: %2. Check that the server is running and can be reached, then try again.")
                          .arg(why, errorText(h.lastError())));
    ++state(name).generation;
    state(name).maxPacket = 0;
    applySession(h);
}

// Runs one statement through `once` (true when it ran; else it says how it failed).
// A lost connection outside a transaction is made again and the statement runs once
// more, unless it may already have changed data; inside a transaction it is not made
// again: the server has rolled that transaction back, and a new connection would
// commit each later statement of it on its own.
void runReconnecting(const QString& name, const QString& sql, const std::function<bool(Failure&)>& once)
{
    refuseAfterEnd(name, sql);
    if (QSqlDatabase::contains(name) && !QSqlDatabase::database(name, false).isOpen() && state(name).depth == 0)
        reconnect(name, QStringLiteral("it was closed"));
    Failure f;
    if (once(f)) return;
    if (!isLost(f.error)) throw statementError(name, sql, f.error);
    if (state(name).depth > 0) {
        if (f.sent && firstWord(sql) == QLatin1String("COMMIT"))
            throw DbError::lostAnswer(QStringLiteral("The connection to the database server was lost while the changes were being "
                                         "saved (%1); it is not known whether they were saved. Check them before "
                                         "entering them again.")
                              .arg(errorText(f.error)));
        throw DbError(lostDuringWork(errorText(f.error)));
    }
    reconnect(name, errorText(f.error));
    if (f.sent && !onlyReads(sql))
        throw DbError::lostAnswer(QStringLiteral("The connection to the database server was lost while a change was being saved "
                                     "(%1). The connection is made again, but it is not known whether the change was "
                                     "saved: check it before trying again.")
                          .arg(errorText(f.error)));
    Failure again;
    if (!once(again)) throw statementError(name, sql, again.error);
}

void bindAll(QSqlQuery& q, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) q.bindValue(i, binds[i]);
}

// One try of a statement with bound values as a prepared statement.
bool tryPrepared(QSqlQuery& q, const QString& sql, const QVariantList& binds, Failure& f)
{
    if (!q.prepare(sql)) {
        f = failed(q.lastError(), false);
        return false;
    }
    bindAll(q, binds);
    if (!q.exec()) {
        f = failed(q.lastError(), true);
        return false;
    }
    return true;
}

// One try of a statement that returns rows with bound values, its rows coming back as
// text: the values (and the statement itself) go into session variables through a
// prepared statement that returns nothing, and the server runs the statement with them
// as a text-protocol query. For client libraries that lose dates of binary results.
bool tryDatesAsText(QSqlQuery& q, const QSqlDatabase& h, const QString& sql, const QVariantList& binds, Failure& f)
{
    QStringList sets{QStringLiteral("@sotrava_sql = ?")}, uses;
    for (int i = 1; i <= binds.size(); ++i) {
        sets << QStringLiteral("@sotrava_p%1 = ?").arg(i);
        uses << QStringLiteral("@sotrava_p%1").arg(i);
    }
    QSqlQuery set(h);
    // Setting the variables changes nothing: it is safe to run again whatever happened.
    if (!tryPrepared(set, QStringLiteral("SET ") + sets.join(u','), QVariantList{sql} + binds, f)) {
        f.sent = false;
        return false;
    }
    QString run = QStringLiteral("EXECUTE IMMEDIATE @sotrava_sql");
    if (!uses.isEmpty()) run += QStringLiteral(" USING ") + uses.join(u',');
    if (!q.exec(run)) {
        f = failed(q.lastError(), true);
        return false;
    }
    return true;
}

// Whether a known date, date and time and amount come back equal through the way
// this connection reads rows with bound values: empty when they do, else what came back.
QString readBackFault(const Db& db)
{
    const QDate day(2024, 2, 29);
    const QDateTime moment(QDate(2031, 12, 31), QTime(23, 59, 58));
    const Decimal amount = Decimal::fromText(u"-123456789012.345678");
    try {
        const Rows r = db.query(QStringLiteral("SELECT CAST(? AS DATE) AS probe_day, CAST(? AS DATETIME) AS probe_moment, "
                                               "CAST(? AS DECIMAL(18,6)) AS probe_amount"),
                                {day, QStringLiteral("2031-12-31 23:59:58"), amount});
        if (r.size() != 1) return QStringLiteral("no row came back");
        QStringList wrong;
        const QVariant d = r[0].value(0), m = r[0].value(1);
        if (r[0].date(0) != day)
            wrong << QStringLiteral("the date 2024-02-29 came back as \"%1\"").arg(d.toString());
        if (m.toDateTime().date() != moment.date() || m.toDateTime().time() != moment.time())
            wrong << QStringLiteral("the date and time 2031-12-31 23:59:58 came back as \"%1\"").arg(m.toString());
        if (r[0].dec(2) != amount)
            wrong << QStringLiteral("the amount %1 came back as \"%2\"").arg(amount.toString(), r[0].value(2).toString());
        return wrong.join(QStringLiteral("; "));
    } catch (const DbError& e) {
        // A cluster server that takes no work (or whose cluster changed under the read)
        // reads nothing, nor does one that went away, nor an account whose password has
        // expired: that is no fault of the library.
        if (e.isClusterUnavailable() || e.isClusterChanged() || !db.isOpen() ||
            e.serverCode() == kErrMustChangePassword)
            throw;
        return QStringLiteral("reading them failed: ") + e.text();
    } catch (const std::exception& e) {
        return QStringLiteral("reading them failed: ") + QString::fromUtf8(e.what());
    }
}
} // namespace

DbError::DbError(const QString& text, int serverCode)
    : std::runtime_error(shownText(text, serverCode).toStdString()),
      text_(shownText(text, serverCode)),
      serverText_(text),
      code_(serverCode)
{
}

bool DbError::isDuplicateKey() const
{
    // A duplicate met after the transaction was ended is no refusal of this work's own.
    if (endedTransaction_) return false;
    return code_ == kErrDuplicateKey || serverText_.contains(QLatin1String("Duplicate entry"), Qt::CaseInsensitive);
}

bool DbError::isLockConflict() const
{
    if (clusterChanged_ || duplicateOnCluster_) return true;
    if (clusterUnavailable_) return false;
    return endedTransaction_ || code_ == kErrLockWaitTimeout || code_ == kErrDeadlock;
}

bool DbError::isClusterUnavailable() const
{
    return !clusterChanged_ && (clusterUnavailable_ || refusedByCluster(serverText_, code_));
}

void DbError::setShown(const QString& text)
{
    text_ = text;
    static_cast<std::runtime_error&>(*this) = std::runtime_error(text.toStdString());
}

DbError DbError::transactionEnded(const DbError& statementError)
{
    DbError e = statementError;
    e.endedTransaction_ = true;
    e.setShown(kLockConflictText);
    return e;
}

DbError DbError::duplicateOnCluster(const DbError& statementError)
{
    DbError e = statementError;
    e.duplicateOnCluster_ = true;
    return e;
}

DbError DbError::lostAnswer(const QString& text)
{
    DbError e(text);
    e.outcomeUnknown_ = true;
    return e;
}

DbError DbError::clusterUnavailable(const DbError& statementError)
{
    DbError e = statementError;
    e.clusterUnavailable_ = true;
    e.setShown(kClusterUnavailableText);
    return e;
}

DbError DbError::clusterChanged(const DbError& statementError)
{
    DbError e = statementError;
    e.clusterChanged_ = true;
    e.setShown(kClusterChangedText);
    return e;
}

Row::Row(std::shared_ptr<const QStringList> names, std::shared_ptr<const std::vector<bool>> numeric,
         std::vector<QVariant> values)
    : names_(std::move(names)), numeric_(std::move(numeric)), values_(std::move(values))
{
}

int Row::indexOf(const QString& name) const
{
    for (int i = 0; i < names_->size(); ++i)
        if ((*names_)[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int Row::column(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw std::logic_error(QStringLiteral("The result has no column \"%1\"; its columns are: %2.")
                                   .arg(name, names_->join(QStringLiteral(", ")))
                                   .toStdString());
    return i;
}

const QVariant& Row::at(int i) const
{
    if (i < 0 || i >= size())
        throw std::logic_error(QStringLiteral("The result has no column %1; it has %2 (%3).")
                                   .arg(i)
                                   .arg(size())
                                   .arg(names_->join(QStringLiteral(", ")))
                                   .toStdString());
    return values_[size_t(i)];
}

QVariant Row::value(const QString& name) const { return value(column(name)); }

QString Row::text(int i) const
{
    const QVariant& v = at(i);
    if (v.isNull()) return {};
    if (i < int(numeric_->size()) && (*numeric_)[size_t(i)] && v.metaType().id() == QMetaType::QString)
        return Decimal::fromText(v.toString()).toString();
    return legacyText(v);
}

QString Row::text(const QString& name) const { return text(column(name)); }

QDate Row::date(int i) const
{
    const QVariant& v = at(i);
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return parseDbDate(v.toString());
}

QDate Row::date(const QString& name) const { return date(column(name)); }

Db::Db(const QString& connectionName) : name_(connectionName) {}


Db Db::open(const QString& connectionName, const ConnectionParams& p)
{
    if (QSqlDatabase::contains(connectionName)) close(connectionName);
    try {
        openHandle(connectionName, p, p.database);
    } catch (const ServerNotVerified&) {
        throw;
    } catch (const DbError& e) {
        if (e.serverCode() == kErrMustChangePassword || e.serverCode() == kErrMustChangePasswordLogin)
            throw expired(p, e);
        throw;
    }
    states().insert(connectionName, ConnectionState{});
    Db d(connectionName);
    try {
        QString fault;
        try {
            applySession(d.handle());
            // A client library that loses dates (or amounts) of prepared statements' rows
            // would have every screen show them empty and write the blanks back. Read them
            // as text then; refuse the connection when that loses them too.
            fault = readBackFault(d);
        } catch (const DbError& e) {
            if (e.serverCode() == kErrMustChangePassword) throw expired(p, e);
            throw;
        }
        if (!fault.isEmpty()) {
            state(connectionName).datesAsText = true;
            if (!readBackFault(d).isEmpty())
                throw ClientLibraryFault(QStringLiteral("The database client library %1 does not read dates and amounts back as "
                                             "they were written (%2); working with it would lose data. Update the "
                                             "package libmariadb3 (as root: apt-get update && apt-get install "
                                             "libmariadb3), then start again.")
                                  .arg(clientLibrary(), fault));
            static bool told = false; // once a run, not at every connection
            if (!std::exchange(told, true))
                qWarning("sotrava: the database client library %s loses dates of prepared statements (%s); rows are "
                         "read as text. Update the package libmariadb3.",
                         qPrintable(clientLibrary()), qPrintable(fault));
        }
    } catch (...) {
        close(connectionName);
        throw;
    }
    return d;
}

void Db::close(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    states().remove(connectionName);
}

bool Db::isOpen() const { return QSqlDatabase::contains(name_) && handle().isOpen(); }

QSqlDatabase Db::handle() const { return QSqlDatabase::database(name_, false); }

bool Db::inTransaction() const { return state(name_).depth > 0; }

qint64 Db::session() const
{
    const ConnectionState& s = state(name_);
    return (qint64(s.opening) << 32) | quint32(s.generation);
}

bool Db::readsDatesAsText() const { return state(name_).datesAsText; }

QString Db::clientLibrary()
{
    // The driver loads the library; ask the loaded one for its version and file.
    QString version, file;
    if (void* lib = dlopen("libmariadb.so.3", RTLD_NOW | RTLD_NOLOAD)) {
        if (auto info = reinterpret_cast<const char* (*)()>(dlsym(lib, "mysql_get_client_info"))) {
            version = QString::fromLatin1(info());
            Dl_info where;
            if (dladdr(reinterpret_cast<void*>(info), &where) && where.dli_fname)
                file = QString::fromLocal8Bit(where.dli_fname);
        }
        dlclose(lib);
    }
    if (version.isEmpty()) return QStringLiteral("(libmariadb, version unknown)");
    return QStringLiteral("MariaDB Connector/C %1 (%2)").arg(version, file);
}

namespace {
// The column names of a result, and which columns hold numbers.
std::pair<std::shared_ptr<QStringList>, std::shared_ptr<std::vector<bool>>> columnsOf(const QSqlRecord& rec)
{
    auto names = std::make_shared<QStringList>();
    auto numeric = std::make_shared<std::vector<bool>>();
    for (int i = 0; i < rec.count(); ++i) {
        names->append(rec.fieldName(i));
        numeric->push_back(isNumericType(rec.field(i).metaType().id()));
    }
    return {names, numeric};
}

// The values of the row the query stands on, as the read hook (if any) gives them.
void readValues(QSqlQuery& q, bool prepared, std::vector<QVariant>& into)
{
    const ValueReadHook& hook = readHook();
    for (size_t i = 0; i < into.size(); ++i) {
        QVariant v = q.value(int(i));
        into[i] = hook ? hook(v, prepared) : std::move(v);
    }
}
} // namespace

Rows Db::readRows(QSqlQuery& q, bool prepared)
{
    Rows rows;
    const QSqlRecord rec = q.record();
    const int count = rec.count();
    const auto [names, numeric] = columnsOf(rec);
    rows.names_ = names;
    if (q.size() > 0) rows.rows_.reserve(size_t(q.size()));
    while (q.next()) {
        std::vector<QVariant> values(static_cast<size_t>(count));
        readValues(q, prepared, values);
        rows.rows_.emplace_back(names, numeric, std::move(values));
    }
    return rows;
}

void Db::run(const QString& sql, const QVariantList& binds, std::optional<QSqlQuery>& q, bool& prepared) const
{
    const bool asText = binds.isEmpty() || state(name_).datesAsText;
    runReconnecting(name_, sql, [&](Failure& f) {
        q.emplace(handle());
        q->setForwardOnly(true);
        if (binds.isEmpty()) {
            if (q->exec(sql)) return true;
            f = failed(q->lastError(), true);
            return false;
        }
        return asText ? tryDatesAsText(*q, handle(), sql, binds, f) : tryPrepared(*q, sql, binds, f);
    });
    prepared = !asText;
}

Rows Db::query(const QString& sql, const QVariantList& binds) const
{
    std::optional<QSqlQuery> q;
    bool prepared = false;
    run(sql, binds, q, prepared);
    return readRows(*q, prepared);
}

void Db::forEach(const QString& sql, const QVariantList& binds, const std::function<void(const Row&)>& each) const
{
    std::optional<QSqlQuery> q;
    bool prepared = false;
    run(sql, binds, q, prepared);
    const QSqlRecord rec = q->record();
    const int count = rec.count();
    const auto [names, numeric] = columnsOf(rec);
    // One row, its values read over again for every row of the result.
    Row row(names, numeric, std::vector<QVariant>(size_t(count)));
    while (q->next()) {
        readValues(*q, prepared, row.values_);
        each(row);
    }
}

int Db::exec(const QString& sql, const QVariantList& binds) const
{
    std::optional<QSqlQuery> q;
    runReconnecting(name_, sql, [&](Failure& f) {
        q.emplace(handle());
        q->setForwardOnly(true);
        if (!binds.isEmpty()) return tryPrepared(*q, sql, binds, f);
        if (q->exec(sql)) return true;
        f = failed(q->lastError(), true);
        return false;
    });
    return q->numRowsAffected();
}

QVariant Db::scalar(const QString& sql, const QVariantList& binds) const
{
    Rows r = query(sql, binds);
    if (r.empty() || r[0].size() == 0) return {};
    QVariant v = r[0].value(0);
    if (v.isNull()) return QVariant(v.metaType()); // a null of the column's type
    return v;
}

int Db::insert(const QString& table, const ColumnValues& v, const QString& onDuplicate) const
{
    QStringList marks;
    for (int i = 0; i < v.columns.size(); ++i) marks << QStringLiteral("?");
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, v.columns.join(u','), marks.join(u','));
    if (!onDuplicate.isEmpty()) sql += QStringLiteral(" ON DUPLICATE KEY UPDATE ") + onDuplicate;
    return exec(sql, v.values);
}

int Db::update(const QString& table, const ColumnValues& set, const QString& where, const QVariantList& whereBinds) const
{
    QStringList assigns;
    for (const QString& c : set.columns) assigns << c + QStringLiteral(" = ?");
    return exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assigns.join(QStringLiteral(", ")), where),
                set.values + whereBinds);
}

namespace {
// insertRows through bound values, the full batches through one prepared statement.
int insertBound(const Db& db, const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                int batchSize)
{
    const int width = int(columns.size());
    // The server takes at most 65535 placeholders in one statement.
    const int batch = std::clamp(batchSize, 1, 65535 / width);
    const QString oneRow = QStringLiteral("(?") + QStringLiteral(",?").repeated(width - 1) + u')';
    const auto sqlFor = [&](int count) {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, columns.join(u',')) + oneRow +
               (u',' + oneRow).repeated(count - 1);
    };
    std::optional<Statement> full;
    int inserted = 0;
    for (qsizetype start = 0; start < rows.size(); start += batch) {
        const int count = int(std::min<qsizetype>(batch, rows.size() - start));
        QVariantList binds;
        binds.reserve(qsizetype(count) * width);
        for (qsizetype r = start; r < start + count; ++r) binds += rows[r];
        if (count == batch) {
            if (!full) full.emplace(db.prepare(sqlFor(batch)));
            inserted += full->exec(binds);
        } else {
            inserted += db.exec(sqlFor(count), binds);
        }
    }
    return inserted;
}
} // namespace

int Db::insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows, int batchSize) const
{
    const int width = int(columns.size());
    if (width == 0) throw std::invalid_argument("insertRows: no columns");
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].size() != width)
            throw std::invalid_argument(QStringLiteral("insertRows into %1: row %2 has %3 values for %4 columns")
                                            .arg(table)
                                            .arg(i + 1)
                                            .arg(rows[i].size())
                                            .arg(width)
                                            .toStdString());
    if (rows.isEmpty()) return 0;
    const int batch = std::max(batchSize, 1);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?").arg(table, columns.join(u',')) +
                        QStringLiteral(",?").repeated(width - 1) + u')';

    // The rows go as arrays bound to one prepared statement (platform/bulk_insert.h), each
    // execution well under the largest packet the server takes. Rows with values of
    // another kind go through the driver's binding, batch by batch.
    std::unique_ptr<detail::ArrayInsert> arrays;
    int preparedFor = -1;  // the connection's generation the statement was prepared on
    // The server does not take them. Nor does a cluster server: a write replicated from
    // another server that ends the transaction in the middle of the arrays ends it without
    // an error, and the rows after it are stored each on its own.
    bool noArrays = state(name_).cluster;
    long long inserted = 0;
    for (qsizetype start = 0; start < rows.size();) {
        const qsizetype count = std::min<qsizetype>(batch, rows.size() - start);
        const detail::ArrayPlan plan =
            noArrays ? detail::ArrayPlan{} : detail::planArrays(rows, start, count, width);
        if (noArrays || !plan.arraysTake()) {
            inserted += insertBound(*this, table, columns, rows.mid(start, count), batch);
            start += count;
            continue;
        }
        qsizetype sent = 0;
        runReconnecting(name_, sql, [&](Failure& f) {
            if (state(name_).maxPacket == 0)
                state(name_).maxPacket = query(QStringLiteral("SELECT @@max_allowed_packet"))[0].toLong(0);
            ConnectionState& s = state(name_);
            if (!arrays || preparedFor != s.generation) {
                arrays.reset();
                const QVariant mysql = handle().driver()->handle();
                // The driver's handle is the client library's connection (MYSQL*, st_mysql*).
                const QByteArray type = mysql.typeName();
                if ((type != "MYSQL*" && type != "st_mysql*") || !*static_cast<void* const*>(mysql.constData())) {
                    noArrays = true;
                    return true;
                }
                QSqlError error;
                arrays = detail::ArrayInsert::prepare(*static_cast<void* const*>(mysql.constData()), sql, width, error);
                if (!arrays) {
                    if (error.nativeErrorCode().isEmpty()) {  // the server takes no arrays of rows
                        noArrays = true;
                        return true;
                    }
                    f = failed(error, false);
                    return false;
                }
                preparedFor = s.generation;
            }
            long long n = 0;
            QSqlError error;
            if (!arrays->run(rows, plan, std::min<qsizetype>(s.maxPacket, 64 << 20) / 2, sent, n, error)) {
                f = failed(error, true);
                return false;
            }
            inserted += n;
            return true;
        });
        start += sent;
    }
    return int(inserted);
}

void Db::execRaw(const QString& sql) const { exec(sql); }

Statement Db::prepare(const QString& sql) const { return Statement(*this, sql); }

Statement::Statement(const Db& db, const QString& sql) : db_(db), sql_(sql) {}
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

int Statement::exec(const QVariantList& binds)
{
    runReconnecting(db_.name(), sql_, [&](Failure& f) {
        // Prepared once per connection: again after the connection was made again.
        const int generation = state(db_.name()).generation;
        if (!q_ || generation_ != generation) {
            q_ = std::make_unique<QSqlQuery>(db_.handle());
            q_->setForwardOnly(true);
            if (!q_->prepare(sql_)) {
                f = failed(q_->lastError(), false);
                q_.reset();
                return false;
            }
            generation_ = generation;
        }
        bindAll(*q_, binds);
        if (q_->exec()) return true;
        f = failed(q_->lastError(), true);
        return false;
    });
    return q_->numRowsAffected();
}

Rows Statement::query(const QVariantList& binds)
{
    if (state(db_.name()).datesAsText && !binds.isEmpty()) return db_.query(sql_, binds);
    exec(binds);
    Rows rows = Db::readRows(*q_, true);
    q_->finish();
    return rows;
}

namespace {
// The savepoint every outermost transaction sets as it begins. It belongs to that
// transaction and goes with it: when the server ended the transaction before its
// commit (with a warning only, or without a word), the savepoint is no longer there.
const QString kWholeSavepoint = QStringLiteral("sotrava_whole");
// The server's "SAVEPOINT ... does not exist".
constexpr int kErrNoSuchSavepoint = 1305;

// After the outermost transaction ended: statements outside a transaction commit each
// on its own again. A session that would not take it is ended, and the next statement
// makes the connection again, with the server's default.
void autocommitAgain(const Db& db) noexcept
{
    if (!db.handle().isOpen()) return;  // ended already: made again as the server starts sessions
    try {
        db.execRaw(QStringLiteral("SET autocommit = 1"));
    } catch (const std::exception&) {
        dropSession(db.name());
    }
}
} // namespace

// Nothing of a transaction's work ever commits on its own, whatever the server does to
// the transaction: it runs with autocommit off, so that a statement after the server
// ended the transaction (a deadlock told only as a warning; on a cluster, another
// server's write that won over it) opens a new transaction of the server's instead of
// committing by itself; and its commit first releases the savepoint set as it began,
// which is gone when the transaction it belonged to was ended. Then all of it is rolled
// back and the work is refused as a conflict (it may well succeed when run again).
Transaction::Transaction(const Db& db) : db_(db)
{
    level_ = state(db_.name()).depth;
    if (level_ == 0) {
        // The only statement that may make a lost connection again: from here on the
        // transaction's statements run on this session or not at all.
        db_.execRaw(QStringLiteral("START TRANSACTION"));
        state(db_.name()).broken.clear();
        state(db_.name()).ended.reset();
        state(db_.name()).depth = 1;
        open_ = true;
        try {
            db_.execRaw(QStringLiteral("SET autocommit = 0"));
            db_.execRaw(QStringLiteral("SAVEPOINT ") + kWholeSavepoint);
        } catch (...) {
            rollbackQuietly();
            throw;
        }
        return;
    }
    db_.execRaw(QStringLiteral("SAVEPOINT sotrava_tx_%1").arg(level_));
    state(db_.name()).depth = level_ + 1;
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_) rollbackQuietly();
}

void Transaction::rollbackQuietly() noexcept
{
    try {
        if (level_ == 0) {
            try {
                db_.execRaw(QStringLiteral("ROLLBACK"));
            } catch (const std::exception&) {
                dropSession(db_.name());
            }
        } else if (!state(db_.name()).ended) {  // else no savepoint is left to go back to
            db_.execRaw(QStringLiteral("ROLLBACK TO SAVEPOINT sotrava_tx_%1").arg(level_));
            db_.execRaw(QStringLiteral("RELEASE SAVEPOINT sotrava_tx_%1").arg(level_));
        }
    } catch (const std::exception& e) {
        // The server ended the transaction before its time (a deadlock, a statement that
        // commits by itself, a lost connection): the outer one must not commit as if whole.
        if (level_ > 0) state(db_.name()).broken = QString::fromUtf8(e.what());
    }
    state(db_.name()).depth = level_;
    if (level_ == 0) {
        state(db_.name()).ended.reset();
        autocommitAgain(db_);
    }
    open_ = false;
}

void Transaction::commit()
{
    if (!open_) throw std::logic_error("This transaction has already ended.");
    if (state(db_.name()).depth != level_ + 1)
        throw std::logic_error("A transaction cannot be committed while a transaction inside it is still open.");
    if (const std::optional<DbError> ended = state(db_.name()).ended) {
        // The server ended it before its time: nothing of it stands.
        rollbackQuietly();
        throw *ended;
    }
    if (level_ == 0 && !state(db_.name()).broken.isEmpty()) {
        const QString why = state(db_.name()).broken;
        rollbackQuietly();
        throw DbError(QStringLiteral("This work was cut short: the database server ended its transaction before it was "
                                     "finished (%1), so part of it may have been saved and part not. Check it before "
                                     "entering it again.")
                          .arg(why));
    }
    try {
        if (level_ == 0) {
            try {
                db_.execRaw(QStringLiteral("RELEASE SAVEPOINT ") + kWholeSavepoint);
            } catch (const DbError& e) {
                if (e.serverCode() != kErrNoSuchSavepoint) throw;
                // The transaction it began is gone: what ran after its end is in another
                // transaction of the server's, which is rolled back with it.
                throw DbError::transactionEnded(DbError(
                    QStringLiteral("The server ended the transaction before its commit without an error.")));
            }
            db_.execRaw(QStringLiteral("COMMIT"));
        } else {
            db_.execRaw(QStringLiteral("RELEASE SAVEPOINT sotrava_tx_%1").arg(level_));
        }
    } catch (const DbError&) {
        rollbackQuietly();
        throw;
    }
    state(db_.name()).depth = level_;
    open_ = false;
    if (level_ == 0) autocommitAgain(db_);
}

ReadSnapshot::ReadSnapshot(const Db& db) : db_(db)
{
    if (state(db_.name()).depth > 0) return;
    db_.execRaw(QStringLiteral("START TRANSACTION READ ONLY, WITH CONSISTENT SNAPSHOT"));
    state(db_.name()).broken.clear();
    state(db_.name()).ended.reset();
    state(db_.name()).depth = 1;
    open_ = true;
}

ReadSnapshot::~ReadSnapshot()
{
    if (!open_) return;
    try {
        db_.execRaw(QStringLiteral("ROLLBACK"));  // nothing was written: nothing to keep
    } catch (const std::exception&) {
        // The connection went away (the server has ended the snapshot with it), or the
        // server would not end it.
        dropSession(db_.name());
    }
    state(db_.name()).depth = 0;
    state(db_.name()).ended.reset();
}

OwnConnection::OwnConnection(const ConnectionParams& params)
    : db_(Db::open(QStringLiteral("own-") + QUuid::createUuid().toString(QUuid::WithoutBraces), params))
{
}

OwnConnection::~OwnConnection() { Db::close(db_.name()); }

namespace namedlock {
namespace {
// The server's name of a key: the program's prefix and a digest of the database's name
// and the key (a name holds at most 64 characters).
QString serverName(const Db& db, const QString& key)
{
    const QByteArray digest = QCryptographicHash::hash(
        (db.handle().databaseName() + QChar(0x1F) + key).toUtf8(), QCryptographicHash::Md5);
    return QStringLiteral("sotrava:") + QString::fromLatin1(digest.toHex());
}
} // namespace

Holder holder(const Db& db, const QString& key)
{
    const Rows r = db.query(QStringLiteral("SELECT IS_USED_LOCK(?) = CONNECTION_ID(), IS_USED_LOCK(?) IS NULL"),
                            {serverName(db, key), serverName(db, key)});
    if (r.empty() || r[0].toInt(1) == 1) return Holder::Nobody;
    return r[0].toInt(0) == 1 ? Holder::ThisSession : Holder::AnotherSession;
}

bool take(const Db& db, const QString& key, int waitSeconds)
{
    return db.scalar(QStringLiteral("SELECT GET_LOCK(?, ?)"), {serverName(db, key), std::max(waitSeconds, 0)}).toInt() ==
           1;
}

void release(const Db& db, const QString& key)
{
    if (holder(db, key) == Holder::ThisSession)
        db.query(QStringLiteral("SELECT RELEASE_LOCK(?)"), {serverName(db, key)});
}
} // namespace namedlock

QString likePrefix(const QString& typed)
{
    QString out;
    out.reserve(typed.size() + 1);
    for (QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out + u'%';
}

void setValueReadHook(ValueReadHook hook) { readHook() = std::move(hook); }

} // namespace plat
