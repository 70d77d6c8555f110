/*
 * Prepares the database rows, the login context and the stored settings that the application tests
 * start from, and clears up after them. Set-up fills the tables and resets the one shared context;
 * a test then adds its own users and either logs one in directly through the context or goes
 * through the login window. Adding a user changes only the database and logging in here changes
 * only the context, so a test that needs both calls both. A separate guard object renames a table
 * away and back to provoke database errors.
 */
#include "tests/app/app_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QHash>

#include "app/frmmain.h"
#include "app/screens.h"
#include "common/passwords.h"
#include "platform/settings.h"

namespace apptest {

QString hashOf(const QString& password)
{
    // The cache lives as long as the process, so one text gives the same hash in every test,
    // although hashing it afresh would give another because of the salt.
    static QHash<QString, QString> cache;
    auto it = cache.find(password);
    if (it == cache.end()) it = cache.insert(password, mdlSotrava::HashPassword(password));
    return it.value();
}

TableGone::TableGone(const plat::Db& db, const QString& table) : db_(db), table_(table)
{
    // Both markers take the same name: "productmaster" becomes "productmaster_gone". A table name
    // cannot be a bound value, hence the text substitution.
    db_.execRaw(QStringLiteral("RENAME TABLE %1 TO %1_gone").arg(table_));
}

// Renaming back in the destructor restores the table even when a failed assertion leaves the test
// early.
TableGone::~TableGone() { db_.execRaw(QStringLiteral("RENAME TABLE %1_gone TO %1").arg(table_)); }

void AppTest::SetUp()
{
    DbTest::SetUp();
    plat::Db d = db();
    // The flags work in reverse of what one may expect: unit_app_circ 1 marks the unit that does
    // not work with this program, and product_isvisible 1 a product that is not offered.
    d.exec(QStringLiteral("INSERT INTO unitmaster (unit_code, unit_name, unit_priority, unit_app_circ) VALUES "
                          "('HQO', 'Head Office', 1, 0), ('BRN', 'Branch', 2, 0), ('OLD', 'Closed Unit', 3, 1)"));
    d.exec(QStringLiteral("INSERT INTO productmaster (product_code, product_name, product_priority, product_isvisible) "
                          "VALUES ('DLY', 'Daily', 1, 0), ('VSP', 'Vesper', 2, 0), ('HID', 'Hidden', 3, 1)"));
    d.exec(QStringLiteral(
        "INSERT INTO schemecombination (comb_code, comb_scheme_code, comb_product_code, comb_combination, "
        "comb_use_flag) VALUES ('CMB00004', 'SCH00000001', 'DLY', 'Daily - SALE', 0), "
        "('CMB00005', 'SCH00000002', 'DLY', 'Daily - FREE', 1), "
        "('CMB00001', 'SCH00000001', 'VSP', 'Vesper - SALE', 0)"));
    d.exec(QStringLiteral("INSERT INTO usergroups (unit_code, user_group_code, user_group_name) VALUES "
                          "('HQO', 'G1', 'Clerks'), ('HQO', '3', 'Product Group')"));
    mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    // The context outlives a single test, so it is replaced whole before the head office is set;
    // otherwise the last test's user and product would remain.
    c = mdlSotrava::LoginContext();
    c.CurrentUnitCode = QStringLiteral("HQO");
    c.CurrentUnitName = QStringLiteral("Head Office");
    // The remembered user name is emptied too, as settings are kept outside the context.
    plat::Settings::Set(QStringLiteral("Login"), QStringLiteral("User"), QString());
    plat::Settings::Set(QStringLiteral("Version"), QStringLiteral("VersionCode"), QStringLiteral("V11"));
}

void AppTest::TearDown()
{
    // The main window must go before the base class takes the database down.
    delete mdlSotrava::frmMain::instance();
    DbTest::TearDown();
}

void AppTest::loginAdministrator()
{
    UserRow admin;
    admin.id = 1;
    admin.name = QStringLiteral("boss");
    admin.admin = 1;
    addUser(admin);
    loginAs(1, QStringLiteral("boss"));
    // loginAs leaves the start-up unit alone, so it is set here.
    mdlSotrava::ctx().StartupUnitCode = QStringLiteral("HQO");
}

mdlSotrava::frmMain* AppTest::openWorkspace()
{
    auto* m = new mdlSotrava::frmMain;
    // Modal dialogs are dropped unseen and ending the program does nothing, so neither can stop
    // the test run.
    m->runModal = [](QDialog* d) { delete d; };
    m->endProgram = [] {};
    m->resize(1024, 768);
    m->show();
    QApplication::processEvents();
    mdlSotrava::registerBuiltScreens();
    return m;
}

void AppTest::addUser(const UserRow& u)
{
    plat::Db d = db();
    d.exec(QStringLiteral("INSERT INTO userdetails (unit_code, user_id, user_name, user_group_code, user_password, "
                          "user_admin, user_type, user_login_circ) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
           {u.unit, u.id, u.name, u.group, u.storedPassword, u.admin, u.type, u.loginCirc});
    // The unit of the user's own row and the granted units are independent: a user of "HQO" may be
    // granted only "BRN".
    for (const QString& unit : u.units)
        d.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (?, ?)"), {u.id, unit});
}

void AppTest::loginAs(int id, const QString& name, const QString& unit, bool type, const QString& group)
{
    mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    c.CurrentUserId = QString::number(id);
    c.CurrentUserName = name;
    c.CurrentUnitCode = unit;
    // Every unit other than "HQO" is named "Branch" here, whatever unitmaster says.
    c.CurrentUnitName = unit == QLatin1String("HQO") ? QStringLiteral("Head Office") : QStringLiteral("Branch");
    c.CurrentUserType = type;
    c.CurrentUserGroupCode = group;
    // Product and combination belong together: CMB00004 is the "Daily - SALE" row added in SetUp.
    c.CurrentProductCode = QStringLiteral("DLY");
    c.CurrentSchemeCode = QStringLiteral("CMB00004");
}

} // namespace apptest
