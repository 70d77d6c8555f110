#include "common/write_grants.h"

#include <QHash>
#include <QSet>

#include "common/sql_quote.h"

namespace common::writes {
namespace {
// The tables of the users, their groups and their units: every user reads them, the
// Administration screens change what they declare.
const QStringList kUserTables{QStringLiteral("userdetails"), QStringLiteral("usergroups"),
                              QStringLiteral("unitaccess")};
// The accounts' own list, which no program user reads.
const QString kAccountsTable = QStringLiteral("dbaccounts");
// The column of userdetails no program user but an administrator reads.
const QString kPasswordColumn = QStringLiteral("user_password");

std::vector<Declared>& table()
{
    static std::vector<Declared> all;
    return all;
}

QString ident(const QString& name) { return accounts::sqlIdentifier(name); }

QStringList latin(std::initializer_list<const char*> names)
{
    QStringList out;
    for (const char* n : names) out << QString::fromLatin1(n);
    return out;
}

// Columns of one privilege as they add up: every column once any declaration leaves
// them unnamed, else the union of those named.
struct Columns {
    bool any = false;   // the privilege is held
    bool all = false;   // on every column
    QStringList named;  // in the order first named
    void add(const QStringList& columns)
    {
        any = true;
        if (columns.isEmpty()) all = true;
        for (const QString& c : columns)
            if (!named.contains(c, Qt::CaseInsensitive)) named << c;
    }
};
struct Adding {
    Columns insert, update;
    bool remove = false;
};

QString withColumns(const QString& privilege, const QStringList& columns)
{
    if (columns.isEmpty()) return privilege;
    QStringList quoted;
    for (const QString& c : columns) quoted << ident(c);
    return privilege + QStringLiteral(" (") + quoted.join(QStringLiteral(", ")) + u')';
}

QStringList baseTables(const plat::Db& admin, const QString& database)
{
    QStringList out;
    for (const plat::Row& r : admin.query(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                         "table_schema = ? AND table_type = 'BASE TABLE' ORDER BY 1"),
                                          {database}))
        out << r.text(0);
    return out;
}
} // namespace

Writes operator+(Writes a, const Writes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TableWrite rows(const char* t) { return {QString::fromLatin1(t), Insert | Update | Delete, {}, {}}; }
TableWrite inserts(const char* t, const QStringList& columns) { return {QString::fromLatin1(t), Insert, columns, {}}; }
TableWrite updates(const char* t, const QStringList& columns) { return {QString::fromLatin1(t), Update, {}, columns}; }
TableWrite deletes(const char* t) { return {QString::fromLatin1(t), Delete, {}, {}}; }

Writes saved(const char* t) { return {inserts(t), updates(t)}; }
QStringList created(QStringList columns) { return columns << latin({"created_by", "created_date", "created_time"}); }
QStringList modified(QStringList columns) { return columns << latin({"modified_by", "modified_date", "modified_time"}); }

Writes numberSeries()
{
    // The next number of a series; a unit's series made where one is missing (an
    // existing one left as it is by an update of its key to itself).
    return {inserts("numbersetup"), updates("numbersetup")};
}
Writes agentLock() { return {inserts("circ_lockmaster"), deletes("circ_lockmaster")}; }
Writes saveKeys() { return {inserts("circ_savekeys")}; }
Writes finalization() { return {inserts("circ_finalize")}; }

void declareWrites(const QString& screen, Who who, Writes writes)
{
    for (Declared& d : table())
        if (d.screen == screen && d.who == who) {
            d.writes = std::move(d.writes) + writes;
            return;
        }
    table().push_back({screen, who, std::move(writes)});
}

const std::vector<Declared>& declared() { return table(); }

QString TableGrant::privileges() const
{
    QStringList p;
    if (select) p << withColumns(QStringLiteral("SELECT"), selectColumns);
    if (ops & Insert) p << withColumns(QStringLiteral("INSERT"), insertColumns);
    if (ops & Update) p << withColumns(QStringLiteral("UPDATE"), updateColumns);
    if (ops & Delete) p << QStringLiteral("DELETE");
    return p.join(QStringLiteral(", "));
}

RoleGrants computeGrants(const std::vector<Declared>& declarations, const QStringList& tables,
                         const QStringList& userDetailsColumns)
{
    if (declarations.empty())
        throw plat::DbError(QStringLiteral("No screen of the program declares what it writes, so the users' rights "
                                           "cannot be worked out (the program's screens were not registered)."));
    QSet<QString> known;
    for (const QString& t : tables) known.insert(t.toLower());
    QHash<QString, Adding> users, admins;
    for (const Declared& d : declarations)
        for (const TableWrite& w : d.writes) {
            if (!known.contains(w.table.toLower()) || w.table.compare(kAccountsTable, Qt::CaseInsensitive) == 0)
                throw plat::DbError(QStringLiteral("The screen %1 declares writes of the table %2, which the database "
                                                   "does not hold.")
                                        .arg(d.screen, w.table));
            Adding& a = (d.who == Who::EveryUser ? users : admins)[w.table.toLower()];
            if (w.ops & Insert) a.insert.add(w.insertColumns);
            if (w.ops & Update) a.update.add(w.updateColumns);
            if (w.ops & Delete) a.remove = true;
        }
    const auto apply = [](TableGrant& g, const Adding& a) {
        if (a.insert.any) {
            g.ops |= Insert;
            g.insertColumns = a.insert.all ? QStringList() : a.insert.named;
        }
        if (a.update.any) {
            g.ops |= Update;
            g.updateColumns = a.update.all ? QStringList() : a.update.named;
        }
        if (a.remove) g.ops |= Delete;
    };
    QStringList readable;  // userdetails as every user reads it
    for (const QString& c : userDetailsColumns)
        if (c.compare(kPasswordColumn, Qt::CaseInsensitive) != 0) readable << c;

    RoleGrants out;
    for (const QString& t : tables) {
        if (t.compare(kAccountsTable, Qt::CaseInsensitive) == 0) continue;
        TableGrant u{t, true, {}, 0, {}, {}};
        if (t.compare(QStringLiteral("userdetails"), Qt::CaseInsensitive) == 0) u.selectColumns = readable;
        apply(u, users.value(t.toLower()));
        out.users.push_back(u);
        TableGrant a{t, kUserTables.contains(t, Qt::CaseInsensitive), {}, 0, {}, {}};
        apply(a, admins.value(t.toLower()));
        if (a.select || a.ops) out.admins.push_back(a);
    }
    return out;
}

void grantTables(const plat::Db& admin, const QString& database, const QString& phoneList, const QString& usersRole,
                 const QString& adminsRole)
{
    QStringList userDetails;
    for (const plat::Row& c : admin.query(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                                         "WHERE table_schema = ? AND table_name = 'userdetails' "
                                                         "ORDER BY ordinal_position"),
                                          {database}))
        userDetails << c.text(0);
    const RoleGrants g = computeGrants(declared(), baseTables(admin, database), userDetails);
    // A database name in a table's grant is taken as it is written, never as a pattern
    // (where '_' would stand for any character).
    const auto grant = [&](const TableGrant& t, const QString& db, const QString& to) {
        const QString p = t.privileges();
        if (!p.isEmpty())
            admin.execRaw(QStringLiteral("GRANT %1 ON %2.%3 TO %4").arg(p, ident(db), ident(t.table), accounts::sqlString(to)));
    };
    for (const TableGrant& t : g.users) grant(t, database, usersRole);
    for (const TableGrant& t : g.admins) grant(t, database, adminsRole);
    // The phone list is read only: no screen writes it.
    for (const QString& t : baseTables(admin, phoneList)) grant(TableGrant{t, true, {}, 0, {}, {}}, phoneList, usersRole);
}

} // namespace common::writes
