#pragma once
// Data access over Qt's MariaDB driver.
//
// One shared connection is opened at start-up; a few screens open second
// connections of their own for a query and close them again. Every value a user
// typed reaches the server as a bound value: SQL text carries `?` placeholders and
// the values come in a list. A failed statement throws DbError carrying the
// server's own error text, which screens show as it stands. A Transaction rolls
// back unless it was committed.
#include "platform/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plat {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    /// The server's (or driver's) error text.
    QString text() const { return text_; }
    /// True when the server refused a duplicate of a unique key.
    bool isDuplicateKey() const;

private:
    QString text_;
};

struct ConnectionParams {
    QString host;
    int port = 3306;
    QString socket;      ///< unix socket path; used instead of host and port when set
    QString user;
    QString password;
    QString database;
    int connectTimeoutSec = 120;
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

/// One row of a result; columns by position (0-based) or by name (case-blind).
class Row {
public:
    Row(std::shared_ptr<const QStringList> names, std::shared_ptr<const std::vector<bool>> numeric,
        std::vector<QVariant> values);
    int size() const { return int(values_.size()); }
    QVariant value(int i) const;
    QVariant value(const QString& name) const;
    bool isNull(int i) const { return value(i).isNull(); }
    bool isNull(const QString& name) const { return value(name).isNull(); }
    /// As the older program showed the value: null "", dates "dd-MMM-yyyy",
    /// numbers in their shortest form.
    QString text(int i) const;
    QString text(const QString& name) const;
    /// Exact number; null or empty gives 0.
    Decimal dec(int i) const { return Decimal::fromVariant(value(i)); }
    Decimal dec(const QString& name) const { return Decimal::fromVariant(value(name)); }
    long long toLong(int i) const { return dec(i).toLongLong(); }
    long long toLong(const QString& name) const { return dec(name).toLongLong(); }
    int toInt(int i) const { return int(toLong(i)); }
    int toInt(const QString& name) const { return int(toLong(name)); }
    QDate date(int i) const;
    QDate date(const QString& name) const;
    int indexOf(const QString& name) const;

private:
    std::shared_ptr<const QStringList> names_;
    std::shared_ptr<const std::vector<bool>> numeric_;
    std::vector<QVariant> values_;
};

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

    /// Opens (or reopens) the named connection; throws DbError when the server cannot be reached.
    static Db open(const QString& connectionName, const ConnectionParams& params);
    static void close(const QString& connectionName);
    static Db shared() { return Db(); }

    bool isOpen() const;
    QString name() const { return name_; }
    QSqlDatabase handle() const;

    /// Runs a statement that returns rows.
    Rows query(const QString& sql, const QVariantList& binds = {}) const;
    /// Runs a statement that changes rows; returns the rows it matched.
    int exec(const QString& sql, const QVariantList& binds = {}) const;
    /// The first field of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) const;
    /// INSERT INTO table (columns) VALUES (?...); returns the rows inserted.
    int insert(const QString& table, const ColumnValues& v) const;
    /// UPDATE table SET column = ?... WHERE `where` (with its own `?` values after the
    /// set values); returns the rows matched.
    int update(const QString& table, const ColumnValues& set, const QString& where,
               const QVariantList& whereBinds = {}) const;
    /// Runs SQL text without bound values (schema statements, session settings).
    void execRaw(const QString& sql) const;

private:
    QString name_;
};

/// A transaction on a connection that rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(const Db& db = Db::shared());
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    /// Commits; throws DbError when the server refuses.
    void commit();

private:
    Db db_;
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

/// Escapes a typed prefix for `LIKE ?` (`%`, `_` and `\`) and appends the `%`.
QString likePrefix(const QString& typed);

} // namespace plat
