#pragma once
// Db::insertRows' way of sending many rows (platform/ only).
//
// The rows go to the server as arrays bound to one prepared INSERT of one row, which
// MariaDB runs for every set of values in one round trip (the client library's array
// binding, the server's bulk execution). Of the ways MariaDB takes tens of thousands of
// rows from a client this costs the server least: it parses the statement once and takes
// every value as a bound value, with no text to read and no escaping. Measured against a
// multi-row INSERT written as text (the statement parsed, every literal converted) and
// LOAD DATA LOCAL INFILE from a stream (which also turns duplicate keys and bad values
// into warnings, so the rows could be stored short without an error).
//
// The values travel as the driver binds them one by one: whole numbers as 64-bit
// integers, strings as UTF-8 text, dates as dates, NULL for a null value (also a null
// string or date). A column whose values are of other kinds, or of two kinds, is left
// to the driver's own binding (arraysTake() false).
#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <memory>
#include <vector>

namespace plat::detail {

/// What a value travels as: None for one bound as NULL (a null value, string or date).
enum class ArrayKind : char { None, Whole, Text, Date, Other };

/// The kinds of rows [from, from + count), each value looked at once: every value's, row
/// by row, and every column's (None when all its values are null, Other when one is of a
/// kind the arrays do not carry or two kinds meet).
struct ArrayPlan {
    qsizetype from = 0;
    qsizetype count = 0;
    int width = 0;
    std::vector<ArrayKind> columns;
    std::vector<ArrayKind> values;

    /// True when the rows can go as arrays: each column's non-null values are all whole
    /// numbers, all strings or all dates.
    bool arraysTake() const;
};

ArrayPlan planArrays(const QList<QVariantList>& rows, qsizetype from, qsizetype count, int width);

/// One prepared INSERT of one row on a connection of the client library, run with arrays
/// of rows. `mysql` is the library's connection handle (the driver's handle()).
class ArrayInsert {
public:
    /// Prepares `sql` (INSERT ... VALUES (?, ...) with `width` marks). False, with the
    /// error, when the server refuses it or does not run arrays of rows.
    static std::unique_ptr<ArrayInsert> prepare(void* mysql, const QString& sql, int width, QSqlError& error);
    ~ArrayInsert();
    ArrayInsert(const ArrayInsert&) = delete;
    ArrayInsert& operator=(const ArrayInsert&) = delete;

    /// Sends the planned rows from the plan's first on (a plan that arraysTake()), no more
    /// than about `maxBytes` of values (at least one row); `sent` says how many went.
    /// False, with the server's error, when the statement failed.
    bool run(const QList<QVariantList>& rows, const ArrayPlan& plan, qsizetype maxBytes, qsizetype& sent,
             long long& inserted, QSqlError& error);

private:
    struct Impl;
    explicit ArrayInsert(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

} // namespace plat::detail
