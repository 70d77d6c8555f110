#pragma once
// The login window: the user types a name and a password; the program finds the
// user, checks the password, the user's permission to use this program and the
// user's right to work in the workstation's unit, remembers the name, fills the
// user part of the login context and opens the product choice (group "3") or the
// main window (everybody else, with the daily's sale scheme).
//
// Where each user is a database account of their own (LoginContext::
// ServerChecksPasswords), the server checks the password: the name and password open
// the user's own connection, which then takes the place of the pre-login one, and the
// checks of the user's row run over it. A password that has expired is replaced in
// the Change Password window first (PasswordChange), then the login goes on.
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "platform/db.h"

namespace mdlSotrava {

class frmChangePassword;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    QLineEdit* TxtPassword;
    QPushButton* CmOk;
    QPushButton* CmExit;
    QLineEdit* TxtUserName;

    /// What a successful login opens (tests replace them).
    std::function<void()> showProductList;
    std::function<void()> showMainWindow;
    /// Ends the program (Exit).
    std::function<void()> endProgram;

    /// Runs the login; true when the user is logged in.
    bool CmOk_Click();
    void CmExit_Click();

    /// Shown when the workstation's unit is not among the user's units.
    static QString UnitNotGrantedMessage(const QString& unitName);

    /// The window in which a user whose password has expired chooses a new one (open
    /// while it is asked); once it holds, the login goes on with it.
    QPointer<frmChangePassword> PasswordChange;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    /// The window closes only by Exit or by a successful login: a close asked by the
    /// window system (Alt+F4) would leave the program running with no window at all.
    void closeEvent(QCloseEvent* e) override;

private:
    void refuseWrongPassword(bool firstUser);
    void askNewPassword(const QString& typedName, const plat::ConnectionParams& params);
    bool leaving_ = false;
};

} // namespace mdlSotrava
