/*
 * Sends rows to a MariaDB server as one array per column, bound to a prepared one-row INSERT.
 * planArrays() sorts every value into a kind and settles one kind per column; arraysTake() must be
 * true before the plan goes to run(), which treats whatever is neither whole number nor date as a
 * string. run() copies as many rows as the byte limit allows, binds the arrays and executes once.
 * It starts at the plan's first row each time, so rows left over need a new plan that begins after
 * those sent.
 */
#include "platform/bulk_insert.h"

#include <QDate>
#include <limits>
#include <mysql.h>
#include <string>
#include <vector>

namespace plat::detail {
namespace {

using Kind = ArrayKind;

// What the driver would bind the value as; None when it binds it as SQL NULL: a null
// variant, or a null string or date in one.
Kind kindOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return Kind::None;
    case QMetaType::QString:
        // Only a null string becomes NULL; an empty string that is not null stays Text and is
        // stored as an empty value.
        return static_cast<const QString*>(v.constData())->isNull() ? Kind::None : Kind::Text;
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isValid() ? Kind::Date : Kind::None;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return v.isNull() ? Kind::None : Kind::Whole;
    case QMetaType::ULongLong:
        if (v.isNull()) return Kind::None;
        // The arrays carry signed 64-bit numbers. 9223372036854775807 still fits; one more makes
        // the value Other, and with it the whole column.
        return v.toULongLong() <= qulonglong(std::numeric_limits<qlonglong>::max()) ? Kind::Whole : Kind::Other;
    default:
        return v.isNull() ? Kind::None : Kind::Other;
    }
}

// A whole number's value, read straight from the variant (kindOf() said Whole).
long long wholeOf(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int*>(v.constData());
    case QMetaType::UInt: return *static_cast<const uint*>(v.constData());
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(v.constData());
    // Only an unsigned 64-bit value gets here, and kindOf() has already made sure that it fits.
    default: return v.toLongLong();
    }
}

QSqlError statementError(MYSQL_STMT* st)
{
    return QSqlError(QString(), QString::fromUtf8(mysql_stmt_error(st)), QSqlError::StatementError,
                     QString::number(mysql_stmt_errno(st)));
}

// One column's arrays: the values of one execution, one entry per row.
struct Column {
    // The kind decides which arrays are filled: wholes for Whole, dates and pointers for Date,
    // offsets, lengths and pointers for the rest. The indicators are filled for every kind.
    Kind kind = Kind::None;
    std::vector<char> indicators;
    std::vector<long long> wholes;
    std::vector<MYSQL_TIME> dates;
    std::vector<void*> pointers;  // strings and dates go as an array of pointers
    std::vector<unsigned long> lengths;
    std::vector<size_t> offsets;  // of each string in the text buffer

    void clear()
    {
        // Clearing a vector keeps its memory, so later executions of the same statement can reuse
        // it.
        indicators.clear();
        wholes.clear();
        dates.clear();
        pointers.clear();
        lengths.clear();
        offsets.clear();
    }
};

// Appends a string as UTF-8; returns its length in bytes.
size_t appendUtf8(std::string& to, const QString& s)
{
    const size_t at = to.size();
    const QChar* p = s.constData();
    const qsizetype n = s.size();
    // Room for one byte per character, which is exact for plain ASCII and spares a temporary copy.
    to.resize(at + size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i].unicode() >= 0x80) {  // not plain ASCII: converted whole
            // Drops the bytes copied so far before appending the converted string. For "Aé" the
            // buffer first grows by 2, is cut back at the é, and then takes the 3 bytes of the
            // whole string.
            to.resize(at);
            const QByteArray utf8 = s.toUtf8();
            to.append(utf8.constData(), size_t(utf8.size()));
            return size_t(utf8.size());
        }
        to[at + size_t(i)] = char(p[i].unicode());
    }
    return size_t(n);
}

} // namespace

bool ArrayPlan::arraysTake() const
{
    // A column of nothing but nulls has kind None and passes: run() sends it as strings marked
    // NULL.
    for (Kind k : columns)
        if (k == Kind::Other) return false;
    return true;
}

// Needs rows to reach at least from + count, and each of those rows to hold at least width values;
// neither is checked here.
ArrayPlan planArrays(const QList<QVariantList>& rows, qsizetype from, qsizetype count, int width)
{
    ArrayPlan plan;
    plan.from = from;
    plan.count = count;
    plan.width = width;
    plan.columns.assign(size_t(width), Kind::None);
    // Laid out row by row: the kind of column c in the plan's row n is at n * width + c, and run()
    // reads it back the same way.
    plan.values.resize(size_t(count) * size_t(width));
    Kind* value = plan.values.data();
    for (qsizetype r = from; r < from + count; ++r) {
        const QVariantList& row = rows[r];
        for (int c = 0; c < width; ++c) {
            const Kind k = kindOf(row[c]);
            *value++ = k;
            Kind& column = plan.columns[size_t(c)];
            if (k == Kind::None || k == column) continue;
            // The first kind met settles the column and a different one turns it into Other for
            // good: null, whole, null, text gives None, Whole, Whole, Other.
            column = column == Kind::None ? k : Kind::Other;
        }
    }
    return plan;
}

struct ArrayInsert::Impl {
    MYSQL_STMT* stmt = nullptr;
    int width = 0;
    std::vector<Column> columns;
    std::string text;  // every string value of one execution, one after the other
};

ArrayInsert::ArrayInsert(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

ArrayInsert::~ArrayInsert()
{
    if (d->stmt) mysql_stmt_close(d->stmt);
}

std::unique_ptr<ArrayInsert> ArrayInsert::prepare(void* mysql, const QString& sql, int width, QSqlError& error)
{
    auto* handle = static_cast<MYSQL*>(mysql);
    auto impl = std::make_unique<Impl>();
    impl->width = width;
    impl->columns.resize(size_t(width));
    impl->stmt = mysql_stmt_init(handle);
    if (!impl->stmt) {
        error = QSqlError(QString(), QString::fromUtf8(mysql_error(handle)), QSqlError::StatementError,
                          QString::number(mysql_errno(handle)));
        return nullptr;
    }
    // From here the object owns the statement, so the early returns below close it through the
    // destructor.
    std::unique_ptr<ArrayInsert> insert(new ArrayInsert(std::move(impl)));
    MYSQL_STMT* st = insert->d->stmt;
    // MariaDB servers run arrays of rows; a MySQL server, or one too old, does not.
    unsigned long capabilities = 0, extended = 0;
    // The extended flags come as a number of their own holding the upper 32 bits, hence the shift
    // of the constant.
    if (mariadb_get_infov(handle, MARIADB_CONNECTION_SERVER_CAPABILITIES, &capabilities) != 0 ||
        mariadb_get_infov(handle, MARIADB_CONNECTION_EXTENDED_SERVER_CAPABILITIES, &extended) != 0 ||
        (capabilities & CLIENT_MYSQL) != 0 || (extended & (MARIADB_CLIENT_STMT_BULK_OPERATIONS >> 32)) == 0) {
        error = QSqlError(QString(), QStringLiteral("The server does not take arrays of rows."),
                          QSqlError::StatementError);
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(st, text.constData(), text.size()) != 0) {
        error = statementError(st);
        return nullptr;
    }
    return insert;
}

bool ArrayInsert::run(const QList<QVariantList>& rows, const ArrayPlan& plan, qsizetype maxBytes, qsizetype& sent,
                      long long& inserted, QSqlError& error)
{
    const qsizetype from = plan.from, available = plan.count;
    std::vector<Column>& cols = d->columns;
    // Empties what an earlier run left and takes over the column kinds of this plan.
    for (int c = 0; c < d->width; ++c) {
        cols[size_t(c)].clear();
        cols[size_t(c)].kind = plan.columns[size_t(c)];
    }
    std::string& text = d->text;
    text.clear();

    // Fill the arrays row by row while the values stay within the bytes allowed.
    qsizetype n = 0, bytes = 0;
    for (; n < available; ++n) {
        const QVariantList& row = rows[from + n];
        const Kind* kinds = plan.values.data() + size_t(n) * size_t(d->width);
        const size_t textBefore = text.size();
        qsizetype rowBytes = 0;
        for (int c = 0; c < d->width; ++c) {
            Column& col = cols[size_t(c)];
            const QVariant& v = row[c];
            const bool null = kinds[c] == Kind::None;
            // A null still adds an entry to the value arrays below, so that entry n of every array
            // belongs to row n.
            col.indicators.push_back(null ? STMT_INDICATOR_NULL : STMT_INDICATOR_NONE);
            rowBytes += 10;  // the indicator, a length or a fixed-size value
            switch (col.kind) {
            case Kind::Whole:
                col.wholes.push_back(null ? 0 : wholeOf(v));
                break;
            case Kind::Date: {
                MYSQL_TIME t{};
                if (!null) {
                    const QDate day = v.toDate();
                    t.year = unsigned(day.year());
                    t.month = unsigned(day.month());
                    t.day = unsigned(day.day());
                }
                t.time_type = MYSQL_TIMESTAMP_DATE;
                col.dates.push_back(t);
                break;
            }
            case Kind::Text:
            case Kind::None:
            case Kind::Other: {
                // An offset is kept, not a pointer, because the text buffer may move while it
                // grows.
                col.offsets.push_back(text.size());
                const size_t length = null ? 0 : appendUtf8(text, *static_cast<const QString*>(v.constData()));
                col.lengths.push_back(static_cast<unsigned long>(length));
                break;
            }
            }
        }
        rowBytes += qsizetype(text.size() - textBefore);
        // The first row goes however large it is, so a run always makes progress. A row with a
        // whole number and "ABC" counts 10 + 10 + 3 = 23 bytes: with a limit of 50 two rows go
        // (46) and the third (69) is taken back.
        if (n > 0 && bytes + rowBytes > maxBytes) {
            // This row goes with the next execution: take its values back.
            text.resize(textBefore);
            // Each array loses exactly the entry this row added; the pointers are not made yet.
            for (Column& col : cols) {
                col.indicators.pop_back();
                if (col.kind == Kind::Whole) col.wholes.pop_back();
                else if (col.kind == Kind::Date) col.dates.pop_back();
                else {
                    col.offsets.pop_back();
                    col.lengths.pop_back();
                }
            }
            break;
        }
        bytes += rowBytes;
    }

    // Bind the arrays: fixed-size values side by side, strings and dates by pointer.
    std::vector<MYSQL_BIND> binds(size_t(d->width));
    for (int c = 0; c < d->width; ++c) {
        Column& col = cols[size_t(c)];
        MYSQL_BIND& b = binds[size_t(c)];
        b = MYSQL_BIND{};
        b.u.indicator = col.indicators.data();
        switch (col.kind) {
        case Kind::Whole:
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = col.wholes.data();
            break;
        case Kind::Date:
            b.buffer_type = MYSQL_TYPE_DATE;
            // Pointers are taken only now that dates and text have stopped growing; taken earlier
            // they could point into memory already given up.
            for (MYSQL_TIME& t : col.dates) col.pointers.push_back(&t);
            b.buffer = col.pointers.data();
            break;
        case Kind::Text:
        case Kind::None:
        case Kind::Other:
            b.buffer_type = MYSQL_TYPE_STRING;
            for (size_t offset : col.offsets) col.pointers.push_back(text.data() + offset);
            b.buffer = col.pointers.data();
            b.length = col.lengths.data();
            break;
        }
    }
    unsigned int count = static_cast<unsigned int>(n);
    MYSQL_STMT* st = d->stmt;
    // The library reads the arrays while executing, so nothing may change them between the bind
    // and the execute.
    if (mysql_stmt_attr_set(st, STMT_ATTR_ARRAY_SIZE, &count) != 0 || mysql_stmt_bind_param(st, binds.data()) != 0 ||
        mysql_stmt_execute(st) != 0) {
        error = statementError(st);
        return false;
    }
    // Both results are set on success only; after a failure the caller's variables keep their old
    // values.
    sent = n;
    inserted = static_cast<long long>(mysql_stmt_affected_rows(st));
    return true;
}

} // namespace plat::detail
