#pragma once
// What each screen and run writes, and the database privileges that follows from it.
//
// The server lets an account change only what the program would change for its user:
// the users' role may insert, update and delete only the rows of the tables that the
// screens and runs open to every user write (and update only the columns they set,
// where a column is named), the administrators' role adds what the Administration
// screens write, and what no screen writes (the released version, a unit's
// unit_app_circ, the users' units and administrator flag) changes only through
// sotrava-setup or its administrator. Reading is another matter: every user reads
// every table but the users' passwords and the accounts' own list.
//
// Each folder declares what its screens and runs write beside their registration, in
// the same function (masters::registerMasterScreens ...), one declaration per menu
// item or run:
//
//     registerScreen(QStringLiteral("frmUnitMaster"), masterScreen<frmUnitMaster>());
//     declareWrites(QStringLiteral("frmUnitMaster"), Who::EveryUser,
//                   {inserts("unitmaster", {"unit_code", "unit_name"}), updates("unitmaster", {"unit_name"})}
//                       + numberSeries());
//
// A screen opened from another (an entry from its list) is declared with the menu item
// that opens it. A screen that uses a shared procedure which writes (the number
// series, the agent lock, a save key, a day's finalisation) adds that procedure's
// writes (numberSeries(), agentLock() ...), declared once here beside the others.
// sotrava-setup grants what the declarations add up to on every run, and takes away
// what no declaration names any more; the tests run the saving screens again on an
// account that holds exactly these grants, so a save that touches an undeclared table
// or column fails there.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"

namespace common::writes {

/// Who may open a screen or start a run.
enum class Who {
    EveryUser,       ///< every logged-in user (the users' role)
    Administrators,  ///< the Administration menu's screens (the administrators' role)
};

/// What a screen does to the rows of one table.
enum Op : unsigned { Insert = 1, Update = 2, Delete = 4 };

/// The writes of one table. Columns name what INSERT and UPDATE may set; empty: every
/// column of the table.
struct TableWrite {
    QString table;
    unsigned ops = 0;
    QStringList insertColumns;
    QStringList updateColumns;
};
using Writes = std::vector<TableWrite>;
Writes operator+(Writes a, const Writes& b);

/// INSERT, UPDATE and DELETE of every column.
TableWrite rows(const char* table);
TableWrite inserts(const char* table, const QStringList& columns = {});
TableWrite updates(const char* table, const QStringList& columns = {});
TableWrite deletes(const char* table);
/// A master screen's save: new rows and changed rows (INSERT and UPDATE).
Writes saved(const char* table);
/// The audit columns a save sets beside its own (common/audit.h).
QStringList created(QStringList columns);
QStringList modified(QStringList columns);

// The shared procedures' writes, for the screens that use them.
/// The number series (common/numbers.h): the next number, a unit's series made when missing.
Writes numberSeries();
/// The agent lock (common/agent_lock.h) taken while an agent's document is open.
Writes agentLock();
/// A money document's save key (common/document_frame.h), asked after a lost answer.
Writes saveKeys();
/// A day's finalisation row (common/finalize.h).
Writes finalization();

/// One declaration: a menu item's screen (or a run) by its screen name, who opens it,
/// and what it writes.
struct Declared {
    QString screen;
    Who who = Who::EveryUser;
    Writes writes;
};

/// Adds a declaration (each folder's registration function calls it). A second
/// declaration of one screen adds to the first.
void declareWrites(const QString& screen, Who who, Writes writes);
/// Every declaration made so far, in the order made.
const std::vector<Declared>& declared();

/// The privileges one role holds on one table.
struct TableGrant {
    QString table;
    bool select = false;
    QStringList selectColumns;  ///< SELECT on these columns only (empty: the whole table, when select)
    unsigned ops = 0;           ///< Op
    QStringList insertColumns;  ///< empty: the whole table, when Insert
    QStringList updateColumns;  ///< empty: the whole table, when Update
    /// The GRANT statement's privilege list ("SELECT, INSERT, UPDATE (`a`, `b`)"); "" for none.
    QString privileges() const;
};
/// What the two roles hold on the tables of the program's database, by table name
/// (every table of `tables`, in its order, that a role may read or change).
struct RoleGrants {
    std::vector<TableGrant> users;
    std::vector<TableGrant> admins;
};

/// The grants the declarations add up to, over the tables the schema holds (`tables`,
/// with their columns in `columnsOf` for the users' view of userdetails). Throws
/// plat::DbError when nothing is declared, or a declaration names a table the schema
/// lacks.
RoleGrants computeGrants(const std::vector<Declared>& declarations, const QStringList& tables,
                         const QStringList& userDetailsColumns);

/// Gives the roles `usersRole` and `adminsRole` (which hold nothing when this runs)
/// their privileges on the tables of `database` and of the phone list's database
/// (`phoneList`, read only), over an administrator's connection, from declared().
void grantTables(const plat::Db& admin, const QString& database, const QString& phoneList, const QString& usersRole,
                 const QString& adminsRole);

} // namespace common::writes
