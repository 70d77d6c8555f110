// Bound lists and conditions (db.h).
#include "platform/db.h"
#include "platform/text.h"

namespace plat {

// Builds SQL condition text together with the values for its ? marks. Conditions and values are
// appended in the same order, so the marks and binds_ line up when the caller binds them by
// position. Column names go into the text as given; only values are bound.
QString bindList(qsizetype count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

QString bindList(const QStringList& values, QVariantList& binds)
{
    for (const QString& v : values) binds << v;
    return bindList(values.size());
}

Where& Where::equal(const QString& column, const QVariant& value)
{
    return add(column + QStringLiteral(" = ?"), {value});
}

Where& Where::equalIfGiven(const QString& column, const QString& value)
{
    return value.isEmpty() ? *this : equal(column, value);
}

Where& Where::between(const QString& column, const QDate& from, const QDate& to)
{
    return add(column + QStringLiteral(" BETWEEN ? AND ?"), {dbDate(from), dbDate(to)});
}

Where& Where::in(const QString& column, const QStringList& values, bool negate)
{
    // SQL takes no empty IN (): nothing is in an empty list, so IN becomes false for every row and
    // NOT IN true.
    if (values.isEmpty()) return add(negate ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0"));
    QVariantList binds;
    const QString marks = bindList(values, binds);
    return add(column + (negate ? QStringLiteral(" NOT IN (") : QStringLiteral(" IN (")) + marks + u')', binds);
}

// A condition containing OR must bring its own parentheses, since the joining AND binds tighter.
Where& Where::add(const QString& condition, const QVariantList& values)
{
    conditions_ << condition;
    binds_ += values;
    return *this;
}

Where& Where::add(const Where& other)
{
    conditions_ += other.conditions_;
    binds_ += other.binds_;
    return *this;
}

QString Where::sql() const { return empty() ? QStringLiteral("1") : conditions_.join(QStringLiteral(" AND ")); }

// For appending after an existing condition: a and b give " AND a AND b", none gives an empty
// string.
QString Where::andSql() const
{
    QString out;
    for (const QString& c : conditions_) out += QStringLiteral(" AND ") + c;
    return out;
}

} // namespace plat
