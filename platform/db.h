#pragma once
// Data access over Qt's MariaDB driver.
//
// One shared connection is opened at start-up; a few screens open second
// connections of their own for a query and close them again. Every value a user
// typed reaches the server as a bound value: SQL text carries `?` placeholders and
// the values come in a list. A failed statement throws DbError carrying the
// server's own error text, which screens show as it stands, except for the refusals a
// user cannot act on as the server words them (a deadlock or lock wait, a text or
// number too large for its column), which DbError words in the program's own terms.
// RunRetrying runs a transaction once more when the server broke it off over another
// connection's locks, or, on a Galera cluster, when the cluster's members changed under
// it while the server stayed in the cluster.
//
// Opening a connection checks that a known date and a known amount come back equal
// through the way rows are read; a client library that loses them makes the program
// read dates as text, or, when that fails too, refuses the connection.
//
// A connection lost while idle (server restart, idle time-out) is made again by the
// next statement, which then runs once more; never inside a transaction, whose work
// the server has then thrown away, and never for a change whose outcome is unknown.
//
// A transaction the server ends before its time (a deadlock; on a Galera cluster, a
// write of another server that won over it) takes nothing more: every statement on
// the connection is refused with the conflict until the Transaction ends, and its
// commit is refused. Nothing of a transaction commits on its own even when the server
// ends it without an error (a warning only): a transaction runs with autocommit off,
// and its commit is refused when the savepoint set as it began went with the end. On a cluster
// server every read first waits until the server has applied what the cluster
// committed before it (wsrep_sync_wait), so a second server shows what the first saved.
//
// A Transaction rolls back unless it was committed; one started inside another is a
// savepoint of the outer one.
#include "platform/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QSqlQuery;

namespace plat {

class DbError : public std::runtime_error {
public:
    /// An error of the program's own (`serverCode` 0), or the server's refusal of a
    /// statement with its text and error number.
    explicit DbError(const QString& text, int serverCode = 0);
    /// What a user is shown: the server's (or driver's) text, except for the refusals
    /// whose server wording tells a user nothing they can act on (a deadlock, a lock wait
    /// given up, a text too long for its column, a number out of its column's range),
    /// which read in the program's own words.
    QString text() const { return text_; }
    /// The server's own text as it came (for tests and logs, never shown).
    QString serverText() const { return serverText_; }
    /// The server's error number; 0 for an error of the program's own.
    int serverCode() const { return code_; }
    /// True when the server refused a duplicate of a unique key.
    bool isDuplicateKey() const;
    /// True when the server broke off the work over another connection's locks: it gave
    /// up waiting for a lock (the statement undone) or ended a deadlock (the whole
    /// transaction undone), or, on a cluster, another server's write won over this
    /// transaction's (endedTransaction()) or the cluster changed under the work
    /// (isClusterChanged()). The same work may well succeed when it is run again.
    bool isLockConflict() const;
    /// True when the server cannot take work now: a server of a Galera cluster cut off
    /// from the rest of it (it lost the cluster's primary component) or not yet joined
    /// to it. Running the work again at once would meet the same refusal.
    bool isClusterUnavailable() const;
    /// True when a server of a Galera cluster refused the work as one that takes none
    /// while the cluster's members changed (a server of it lost or joined), and was part
    /// of the cluster's primary component again when asked: nothing of the work stands,
    /// and run again it may well succeed (isLockConflict() holds too).
    bool isClusterChanged() const { return clusterChanged_; }
    /// True when the server ended the whole transaction the statement ran in, whatever
    /// the statement's own error said (on a cluster, a write replicated from another
    /// server ends the transaction it meets, and the statement then may read as a
    /// duplicate key): nothing of the transaction stands.
    bool endedTransaction() const { return endedTransaction_; }
    /// The refusal of a statement whose transaction the server ended with it: told in
    /// the program's words for a conflict, the server's own error kept for logs.
    static DbError transactionEnded(const DbError& statementError);
    /// A refusal the server gave because it is a cluster server that cannot take work
    /// (a wait for the cluster given up reads as a lock wait): told in the program's words.
    static DbError clusterUnavailable(const DbError& statementError);
    /// True when the connection was lost after a change (a commit, or a statement that
    /// commits on its own) had been sent, before the server's answer came: the change may
    /// or may not have been kept. The work must not simply be run again; what it saved is
    /// to be asked of the server (a document's save key, common/document_frame.h).
    bool outcomeUnknown() const { return outcomeUnknown_; }
    /// The error of such a lost answer, with its text.
    static DbError lostAnswer(const QString& text);
    /// A duplicate key that a cluster server reported in a transaction still open (it may
    /// be another server's row committed meanwhile): a duplicate still, and a conflict too.
    static DbError duplicateOnCluster(const DbError& statementError);
    /// The same refusal of a cluster server that is working again, its cluster changed
    /// under the work (isClusterChanged()): told in the program's words.
    static DbError clusterChanged(const DbError& statementError);

private:
    void setShown(const QString& text);
    QString text_;
    QString serverText_;
    int code_ = 0;
    bool endedTransaction_ = false;
    bool clusterUnavailable_ = false;
    bool outcomeUnknown_ = false;
    /// A duplicate key a cluster server reported in a transaction still open: the row of
    /// another server's work that committed meanwhile, as likely as a duplicate of this
    /// work's own; isLockConflict() too, so that the work runs once more.
    bool duplicateOnCluster_ = false;
    bool clusterChanged_ = false;
};

/// The program's words for the server refusals that DbError::text() rewords.
inline const QString kLockConflictText =
    QStringLiteral("Another workstation was working on the same entries at the same moment, so this could not be "
                   "done. Please try again.   ");
inline const QString kTextTooLongText =
    QStringLiteral("A text is longer than the database can keep. Please shorten it and try again.   ");
/// A statement the database server stopped before it was done (an administrator's KILL).
inline const QString kInterruptedText =
    QStringLiteral("The database server stopped this work before it was finished, so nothing of it was saved. "
                   "Please try again.   ");
inline const QString kNumberTooLargeText =
    QStringLiteral("A number is larger than the database can keep. Please check it and try again.   ");
/// A server of a cluster that cannot take work (DbError::isClusterUnavailable()).
inline const QString kClusterUnavailableText =
    QStringLiteral("The database server is cut off from the other servers of its cluster and takes no work until "
                   "it is joined to them again, so this could not be done. Check afterwards whether what was being "
                   "saved was kept. The workstations may be moved to a server of the cluster that still works.   ");
/// A server of a cluster that refused the work while the cluster changed, and works on
/// (DbError::isClusterChanged()).
inline const QString kClusterChangedText =
    QStringLiteral("The servers of the database's cluster changed while this was being done (one of them left the "
                   "cluster or joined it), so this could not be done and none of it was saved. The database server "
                   "still works: please do it again.   ");

/// Db::open's refusal of a client library that loses dates or amounts: its text says
/// which library and what to do, and start-up shows it instead of the usual message.
class ClientLibraryFault : public DbError {
public:
    using DbError::DbError;
};

/// Db::open's refusal of a secure connection: the server's certificate did not verify
/// (not signed by the certificate authority given, or made out to another name), the
/// server offered no TLS, or the certificate authority's file cannot be read. Its text
/// says so in the program's words; start-up shows it instead of the usual message.
class ServerNotVerified : public DbError {
public:
    using DbError::DbError;
};

/// Db::open's refusal of an account whose password has expired (an administrator made
/// it so, to be changed at the next login): the server takes the account's password
/// and then nothing but a new password (renewExpiredPassword). canRenew() is false when
/// the server ends such a login at once (its setting disconnect_on_expired_password).
class PasswordExpired : public DbError {
public:
    PasswordExpired(const QString& text, int serverCode, bool canRenew)
        : DbError(text, serverCode), canRenew_(canRenew)
    {
    }
    bool canRenew() const { return canRenew_; }

private:
    bool canRenew_;
};

class Statement;

struct ConnectionParams {
    QString host;
    int port = 3306;
    QString socket;      ///< unix socket path; used instead of host and port when set
    QString user;
    QString password;
    QString database;
    int connectTimeoutSec = 120;
    /// A connection over the network (not through `socket`) in TLS: the server's
    /// certificate must verify against the certificate authority of the file `tlsCa` and
    /// be made out to `host` (a name or an address), or the connection is refused before
    /// the account logs in (ServerNotVerified); so is a server that offers no TLS.
    bool tls = false;
    QString tlsCa;
};

/// Column-and-value pairs of an insert or an update (values are bound, never spliced;
/// the column names come from the program, never from what a user typed).
struct ColumnValues {
    QStringList columns;
    QVariantList values;
    void add(const QString& column, const QVariant& value)
    {
        columns << column;
        values << value;
    }
    bool empty() const { return columns.isEmpty(); }
};

/// One row of a result; columns by position (0-based) or by name (case-blind). A name
/// or position the result does not have throws std::logic_error naming the column
/// and the columns present (a misspelt name is a fault of the program, not a blank).
class Row {
public:
    Row(std::shared_ptr<const QStringList> names, std::shared_ptr<const std::vector<bool>> numeric,
        std::vector<QVariant> values);
    int size() const { return int(values_.size()); }
    QVariant value(int i) const { return at(i); }
    QVariant value(const QString& name) const;
    bool isNull(int i) const { return at(i).isNull(); }
    bool isNull(const QString& name) const { return value(name).isNull(); }
    /// As the older program showed the value: null "", dates "dd-MMM-yyyy",
    /// numbers in their shortest form.
    QString text(int i) const;
    QString text(const QString& name) const;
    /// Exact number; null or empty gives 0.
    Decimal dec(int i) const { return Decimal::fromVariant(at(i)); }
    Decimal dec(const QString& name) const { return Decimal::fromVariant(value(name)); }
    long long toLong(int i) const { return dec(i).toLongLong(); }
    long long toLong(const QString& name) const { return dec(name).toLongLong(); }
    int toInt(int i) const { return int(toLong(i)); }
    int toInt(const QString& name) const { return int(toLong(name)); }
    QDate date(int i) const;
    QDate date(const QString& name) const;
    /// The position of a column, -1 when the result has none of that name.
    int indexOf(const QString& name) const;
    bool has(const QString& name) const { return indexOf(name) >= 0; }

private:
    friend class Db;
    int column(const QString& name) const;
    /// The value at a position, read where it lies.
    const QVariant& at(int i) const;

    std::shared_ptr<const QStringList> names_;
    std::shared_ptr<const std::vector<bool>> numeric_;
    std::vector<QVariant> values_;
};

/// `expression` (a DECIMAL column or sum, program text) read as its text: the exact value,
/// as Row::dec() reads it, without the double that Qt's driver would also work out of every
/// DECIMAL value it reads (a fifth of a large read's time). Row::dec() and isNull() read it
/// as they read the column; Row::text() gives the server's text ("12.500000").
inline QString exactText(const QString& expression)
{
    return QStringLiteral("CAST(") + expression + QStringLiteral(" AS CHAR)");
}

/// A whole result, read at once (the server's result is buffered anyway).
class Rows {
public:
    int size() const { return int(rows_.size()); }
    bool empty() const { return rows_.empty(); }
    const Row& operator[](int i) const { return rows_[size_t(i)]; }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    const QStringList& columns() const { return *names_; }

private:
    friend class Db;
    std::shared_ptr<const QStringList> names_ = std::make_shared<QStringList>();
    std::vector<Row> rows_;
};

class Db {
public:
    static constexpr const char* kSharedName = "sotrava";

    /// A handle on a connection already opened under that name (the shared one by default).
    explicit Db(const QString& connectionName = QString::fromLatin1(kSharedName));

    /// Opens (or reopens) the named connection with the session settings (strict mode,
    /// utf8mb4) and checks that a known date and amount read back equal. Throws DbError
    /// when the server cannot be reached; ClientLibraryFault when the client library
    /// loses dates or amounts either way it can read them (the text names the library
    /// and says to update the package libmariadb3); PasswordExpired when the account's
    /// password has expired. The server's refusal of the account keeps its error number
    /// (DbError::serverCode()).
    static Db open(const QString& connectionName, const ConnectionParams& params);
    /// Gives an account whose password has expired (PasswordExpired) its new password:
    /// logs in with `params` (the expired password) and sets the server's hash of the new
    /// one (`newPasswordHash`, "*" and 40 hexadecimal digits, so that the password itself
    /// never reaches the server). Throws DbError when the server refuses.
    static void renewExpiredPassword(const ConnectionParams& params, const QString& newPasswordHash);
    static void close(const QString& connectionName);
    static Db shared() { return Db(); }

    bool isOpen() const;
    QString name() const { return name_; }
    QSqlDatabase handle() const;

    /// Runs a statement that returns rows.
    Rows query(const QString& sql, const QVariantList& binds = {}) const;
    /// Runs a statement that returns rows and hands each row to `each` as it is read,
    /// keeping none: for a reader that turns thousands of rows into values of its own.
    /// The row given is valid during the call only.
    void forEach(const QString& sql, const QVariantList& binds, const std::function<void(const Row&)>& each) const;
    /// Runs a statement that changes rows; returns the rows it matched.
    int exec(const QString& sql, const QVariantList& binds = {}) const;
    /// The first field of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) const;
    /// INSERT INTO table (columns) VALUES (?...), with `ON DUPLICATE KEY UPDATE <onDuplicate>`
    /// when that is given (program text, such as "a = VALUES(a)"); returns the rows the
    /// server counts.
    int insert(const QString& table, const ColumnValues& v, const QString& onDuplicate = {}) const;
    /// UPDATE table SET column = ?... WHERE `where` (with its own `?` values after the
    /// set values); returns the rows matched.
    int update(const QString& table, const ColumnValues& set, const QString& where,
               const QVariantList& whereBinds = {}) const;
    /// INSERT INTO table (columns) VALUES (?, ...) for many rows: the rows go as arrays of
    /// bound values, at most `batchSize` rows an execution (fewer under the server's largest
    /// packet; platform/bulk_insert.h); every value bound as insert() binds it (whole numbers,
    /// strings, dates and nulls as arrays, other kinds through the driver; on a server of a
    /// Galera cluster as multi-row inserts, which its conflicts end whole). Every row
    /// carries one value per column (else std::invalid_argument before anything is
    /// written). Run it inside the caller's Transaction so that a failing batch leaves
    /// none of the rows. Returns the rows inserted.
    int insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                   int batchSize = 300) const;
    /// Runs SQL text without bound values (schema statements, session settings).
    void execRaw(const QString& sql) const;
    /// A statement prepared once and run many times with different values (loops).
    Statement prepare(const QString& sql) const;

    /// True while a Transaction is open on this connection.
    bool inTransaction() const;
    /// The server session this connection works in, as this program numbers them: a new
    /// number whenever the connection is made (opened, or made again after it was lost),
    /// never the same twice in a run. What the server kept for a session (its named
    /// locks) went with it: a lock taken under an earlier number is no longer held.
    qint64 session() const;
    /// True when this connection reads rows with dates as text (the client library
    /// loses dates of prepared statements; see open()).
    bool readsDatesAsText() const;
    /// The client library in use, for messages: "MariaDB Connector/C 3.3.20 (/lib/.../libmariadb.so.3)".
    static QString clientLibrary();

private:
    friend class Statement;
    static Rows readRows(QSqlQuery& q, bool prepared);
    /// Runs a statement that returns rows into `q`; false in `prepared` when it ran as text.
    void run(const QString& sql, const QVariantList& binds, std::optional<QSqlQuery>& q, bool& prepared) const;
    QString name_;
};

/// A statement prepared once on a connection and run many times with different values
/// (Db::prepare). After the connection was made again it is prepared anew.
class Statement {
public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    ~Statement();
    /// Runs it as a statement that returns rows.
    Rows query(const QVariantList& binds = {});
    /// Runs it as a statement that changes rows; returns the rows it matched.
    int exec(const QVariantList& binds = {});
    const QString& sql() const { return sql_; }

private:
    friend class Db;
    Statement(const Db& db, const QString& sql);
    Db db_;
    QString sql_;
    std::unique_ptr<QSqlQuery> q_;
    int generation_ = -1;
};

/// A transaction on a connection that rolls back unless commit() was called. One
/// started while another is open on the same connection is a savepoint: its commit
/// keeps its work for the outer transaction to commit or roll back, its end without
/// commit rolls back to where it began and the outer one goes on. Transactions end
/// innermost first.
class Transaction {
public:
    explicit Transaction(const Db& db = Db::shared());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// Commits (the outermost) or keeps the work for the outer one (an inner); throws
    /// DbError when the server refuses, std::logic_error while an inner one is open.
    void commit();

private:
    void rollbackQuietly() noexcept;
    Db db_;
    int level_ = 0; ///< 0 the outermost, n the n-th savepoint inside it
    bool open_ = false;
};

/// A second connection of its own, open for the life of this object (the monitors'
/// per-query connections). Throws DbError when it cannot be opened.
class OwnConnection {
public:
    explicit OwnConnection(const ConnectionParams& params);
    ~OwnConnection();
    OwnConnection(const OwnConnection&) = delete;
    OwnConnection& operator=(const OwnConnection&) = delete;
    const Db& db() const { return db_; }

private:
    Db db_;
};

/// Runs `work`, one whole transaction of its own (begun and ended inside it); when the
/// server broke it off over another connection's locks or its cluster changed under it
/// (DbError::isLockConflict()), runs it once more, and a second conflict is thrown as it came. Inside a transaction that
/// is already open `work` runs once: the outer work is the one to run again.
template <class Work>
auto RunRetrying(const Db& db, Work&& work) -> decltype(work())
{
    if (db.inTransaction()) return work();
    try {
        return work();
    } catch (const DbError& e) {
        if (!e.isLockConflict()) throw;
    }
    return work();
}

/// Server-side named locks (GET_LOCK): a name is held by one session at a time, from
/// take() until release() or until the session ends, however it ends: the server frees
/// every named lock of a session that is gone (the program killed, the connection cut).
/// They are no part of any transaction: a rollback keeps them and a commit does not
/// free them. A name belongs to the connection's database (two databases on one
/// server never share one), and `key` is the program's own text, compared as given.
namespace namedlock {
/// Who holds a name.
enum class Holder { Nobody, ThisSession, AnotherSession };
Holder holder(const Db& db, const QString& key);
/// Takes the name for this session, waiting up to `waitSeconds` while another session
/// holds it; false when it is still held elsewhere then. A session that holds it
/// already holds it once more (as many releases free it).
bool take(const Db& db, const QString& key, int waitSeconds = 0);
/// Frees the name when this session holds it; nothing otherwise.
void release(const Db& db, const QString& key);
} // namespace namedlock

// ---- bound lists and conditions
//
// A list of placeholders for `IN (...)` and a set of conditions joined by AND, each with
// its values in the order they are written. Column names and conditions are program
// text; only values are bound.

/// "?, ?, ?": `count` placeholders, for values bound by the caller.
QString bindList(qsizetype count);
/// The placeholders of `values`, the values appended to `binds` in order.
QString bindList(const QStringList& values, QVariantList& binds);

/// Conditions joined by AND with their bound values, in the order they were added.
///
///     plat::Where w;
///     w.equal("d.unit_code", unit).equalIfGiven("d.agent_route", route).in("d.agent_scheme_code", schemes);
///     db.query("SELECT COUNT(*) FROM circ_agentdetails d WHERE " + w.sql(), w.binds());
class Where {
public:
    /// `column = ?`.
    Where& equal(const QString& column, const QVariant& value);
    /// `column = ?` when `value` is not empty; nothing otherwise (an empty text sets no condition).
    Where& equalIfGiven(const QString& column, const QString& value);
    /// `column BETWEEN ? AND ?` of two days ("yyyy-MM-dd").
    Where& between(const QString& column, const QDate& from, const QDate& to);
    /// `column IN (?, ...)`, or `column NOT IN (?, ...)` when `negate`; a list without
    /// values is a condition no row meets (none meets NOT IN of it: every row).
    Where& in(const QString& column, const QStringList& values, bool negate = false);
    /// Any condition with the values of its placeholders.
    Where& add(const QString& condition, const QVariantList& values = {});
    /// Every condition of `other` after these.
    Where& add(const Where& other);

    bool empty() const { return conditions_.isEmpty(); }
    /// "a AND b ...", "1" without conditions (for `WHERE`).
    QString sql() const;
    /// " AND a AND b ...", "" without conditions (after conditions of the caller's own).
    QString andSql() const;
    const QVariantList& binds() const { return binds_; }

private:
    QStringList conditions_;
    QVariantList binds_;
};

/// Escapes a typed prefix for `LIKE ?` (`%`, `_` and `\`) and appends the `%`.
QString likePrefix(const QString& typed);

/// Tests only: replaces how a value of a result is read. The hook gets the value as
/// the driver gave it and whether it came from a prepared statement's binary result;
/// what it returns is what the row holds. An empty hook restores the driver's read.
using ValueReadHook = std::function<QVariant(const QVariant& value, bool prepared)>;
void setValueReadHook(ValueReadHook hook);

} // namespace plat
