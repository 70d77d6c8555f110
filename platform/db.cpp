#include "platform/db.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "platform/text.h"

namespace plat {
namespace {
QString errorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty()) t = e.driverText().trimmed();
    if (t.isEmpty()) t = e.text().trimmed();
    return t;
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

QSqlQuery run(const QSqlDatabase& handle, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(handle);
    q.setForwardOnly(true);
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        if (!q.prepare(sql)) throw DbError(errorText(q.lastError()));
        for (int i = 0; i < binds.size(); ++i) q.bindValue(i, binds[i]);
        ok = q.exec();
    }
    if (!ok) throw DbError(errorText(q.lastError()));
    return q;
}
} // namespace

bool DbError::isDuplicateKey() const
{
    return text_.contains(QLatin1String("Duplicate entry"), Qt::CaseInsensitive);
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

QVariant Row::value(int i) const
{
    if (i < 0 || i >= size()) return {};
    return values_[size_t(i)];
}

QVariant Row::value(const QString& name) const { return value(indexOf(name)); }

QString Row::text(int i) const
{
    QVariant v = value(i);
    if (v.isNull()) return {};
    if (i < int(numeric_->size()) && (*numeric_)[size_t(i)] && v.metaType().id() == QMetaType::QString)
        return Decimal::fromText(v.toString()).toString();
    return legacyText(v);
}

QString Row::text(const QString& name) const { return text(indexOf(name)); }

QDate Row::date(int i) const
{
    QVariant v = value(i);
    if (v.metaType().id() == QMetaType::QDate) return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
    return parseDbDate(v.toString());
}

QDate Row::date(const QString& name) const { return date(indexOf(name)); }

Db::Db(const QString& connectionName) : name_(connectionName) {}

Db Db::open(const QString& connectionName, const ConnectionParams& p)
{
    if (QSqlDatabase::contains(connectionName)) close(connectionName);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
        db.setDatabaseName(p.database);
        db.setUserName(p.user);
        db.setPassword(p.password);
        QStringList opts{QStringLiteral("CLIENT_FOUND_ROWS"),
                         QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(p.connectTimeoutSec)};
        if (!p.socket.isEmpty()) {
            opts << QStringLiteral("UNIX_SOCKET=%1").arg(p.socket);
            db.setHostName(QStringLiteral("localhost"));
        } else {
            db.setHostName(p.host);
            db.setPort(p.port);
        }
        db.setConnectOptions(opts.join(u';'));
        db.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!db.open()) {
            QString err = errorText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw DbError(err);
        }
    }
    Db d(connectionName);
    d.execRaw(QStringLiteral(
        "SET SESSION sql_mode='STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'"));
    d.execRaw(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_general_ci"));
    return d;
}

void Db::close(const QString& connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool Db::isOpen() const { return QSqlDatabase::contains(name_) && handle().isOpen(); }

QSqlDatabase Db::handle() const { return QSqlDatabase::database(name_, false); }

Rows Db::query(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q = run(handle(), sql, binds);
    Rows rows;
    QSqlRecord rec = q.record();
    auto names = std::make_shared<QStringList>();
    auto numeric = std::make_shared<std::vector<bool>>();
    for (int i = 0; i < rec.count(); ++i) {
        names->append(rec.fieldName(i));
        numeric->push_back(isNumericType(rec.field(i).metaType().id()));
    }
    rows.names_ = names;
    if (q.size() > 0) rows.rows_.reserve(size_t(q.size()));
    while (q.next()) {
        std::vector<QVariant> values;
        values.reserve(size_t(rec.count()));
        for (int i = 0; i < rec.count(); ++i) values.push_back(q.value(i));
        rows.rows_.emplace_back(names, numeric, std::move(values));
    }
    return rows;
}

int Db::exec(const QString& sql, const QVariantList& binds) const
{
    QSqlQuery q = run(handle(), sql, binds);
    return q.numRowsAffected();
}

QVariant Db::scalar(const QString& sql, const QVariantList& binds) const
{
    Rows r = query(sql, binds);
    if (r.empty() || r[0].size() == 0) return {};
    QVariant v = r[0].value(0);
    if (v.isNull()) return QVariant(v.metaType()); // a null of the column's type
    return v;
}

int Db::insert(const QString& table, const ColumnValues& v) const
{
    QStringList marks;
    for (int i = 0; i < v.columns.size(); ++i) marks << QStringLiteral("?");
    return exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, v.columns.join(u','), marks.join(u',')),
                v.values);
}

int Db::update(const QString& table, const ColumnValues& set, const QString& where, const QVariantList& whereBinds) const
{
    QStringList assigns;
    for (const QString& c : set.columns) assigns << c + QStringLiteral(" = ?");
    return exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, assigns.join(QStringLiteral(", ")), where),
                set.values + whereBinds);
}

void Db::execRaw(const QString& sql) const { run(handle(), sql, {}); }

Transaction::Transaction(const Db& db) : db_(db)
{
    QSqlDatabase h = db_.handle();
    if (!h.transaction()) throw DbError(errorText(h.lastError()));
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_) db_.handle().rollback();
}

void Transaction::commit()
{
    QSqlDatabase h = db_.handle();
    if (!h.commit()) {
        QString err = errorText(h.lastError());
        h.rollback();
        open_ = false;
        throw DbError(err);
    }
    open_ = false;
}

OwnConnection::OwnConnection(const ConnectionParams& params)
    : db_(Db::open(QStringLiteral("own-") + QUuid::createUuid().toString(QUuid::WithoutBraces), params))
{
}

OwnConnection::~OwnConnection() { Db::close(db_.name()); }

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

} // namespace plat
