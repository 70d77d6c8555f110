#pragma once
// The login window: the user types a name and a password; the program finds the
// user, checks the password, the user's permission to use this program and the
// user's right to work in the workstation's unit, remembers the name, fills the
// user part of the login context and opens the product choice (group "3") or the
// main window (everybody else, with the daily's sale scheme).
//
// Where each user is a database account of their own (LoginContext::
// ServerChecksPasswords), there is no connection before the login: the name and
// password open the user's own connection first, and the server checks the password.
// An unknown name and a wrong password are one refusal ("Invalid Password.   ", the
// error icon, the password kept), so that nobody learns which names are users; user
// 1's wrong password is told the same way, since telling it apart would tell its name.
// Over that connection start-up's checks follow (the released version, the
// workstation's unit), then the checks of the user's row; it then becomes the shared
// connection. A password that has expired is replaced in the Change Password window
// first (PasswordChange), then the login goes on.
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
    /// Ends the program with an exit code, where the login meets what start-up refuses
    /// (another released version, a unit the database lacks, a server that cannot be
    /// verified) over the user's own connection.
    std::function<void(int exitCode)> stopProgram;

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
    void endWith(int exitCode);
    void askNewPassword(const QString& typedName, const plat::ConnectionParams& params);
    bool leaving_ = false;
};

} // namespace mdlSotrava
