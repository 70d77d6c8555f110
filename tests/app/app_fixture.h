#pragma once
// Rows the start-up, login and main-window tests share: two units ("HQO" and "BRN"),
// two products with their combinations, two user groups, and users made to order.
#include <QString>
#include <QStringList>

#include "common/context.h"
#include "tests/support/test_env.h"

namespace mdlSotrava {
class frmMain;
}

namespace apptest {

struct UserRow {
    int id = 2;
    QString name = QStringLiteral("clerk");
    QString storedPassword;          ///< as stored (a hash or a legacy clear text)
    QString group = QStringLiteral("G1");
    int type = 0;
    int loginCirc = 1;
    int admin = 0;
    QString unit = QStringLiteral("HQO"); ///< the unit of the user's own row
    QStringList units{QStringLiteral("HQO")};
};

class AppTest : public testenv::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Inserts a user with its unitaccess rows.
    void addUser(const UserRow& u);
    /// Puts a logged-in user into the context (no database change).
    void loginAs(int id, const QString& name, const QString& unit = QStringLiteral("HQO"), bool type = false,
                 const QString& group = QStringLiteral("G1"));
    /// User 1 ("boss"), an administrator, added and logged in at the head office, whose
    /// masters then open.
    void loginAdministrator();
    /// The main window on the smallest display (1024 by 768), every screen registered.
    static mdlSotrava::frmMain* openWorkspace();
};

/// A table renamed away for the life of this object: every statement on it fails with
/// the server's error, as in a database fault in the middle of a window's work.
class TableGone {
public:
    TableGone(const plat::Db& db, const QString& table);
    ~TableGone();
    TableGone(const TableGone&) = delete;
    TableGone& operator=(const TableGone&) = delete;

private:
    plat::Db db_;
    QString table_;
};

/// The hash of a password, made once per text (hashing is slow on purpose).
QString hashOf(const QString& password);

} // namespace apptest
