#pragma once
// Change Password: the logged-in user replaces the password that login checks.
//
// Where each user is a database account of their own (LoginContext::
// ServerChecksPasswords), the server checks the current password and the new one is the
// account's. The same window asks a user whose password has expired for a new one
// before the login (renewExpired).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "platform/db.h"

namespace mdlSotrava {

class frmChangePassword : public QWidget {
    Q_OBJECT
public:
    explicit frmChangePassword(QWidget* parent = nullptr);

    QLabel* LbUserName;
    QLineEdit* TxCurPwd;
    QLineEdit* TxNewPwd;
    QLineEdit* TxConfirmPwd;
    QPushButton* CmAccept;
    QPushButton* CmClose;

    /// Changes the password; true when it was changed (the window then closes).
    bool CmAccept_Click();
    void CmClose_Click();

    /// Asks the user `name`, whose password has expired, for a new one: the current
    /// password is the one typed at the login (`params`, kept out of sight); Accept sets
    /// the new one (which must differ from it) and hands it to `renewed`.
    void renewExpired(const QString& name, const plat::ConnectionParams& params,
                      std::function<void(const QString&)> renewed);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    /// Checks the current password and sets the new one (the account's, or the row's).
    bool changeAccountPassword(const QString& name, int userId, const QString& newPwd);
    bool changeStoredPassword(const QString& name, int userId, const QString& newPwd);
    bool renew(const QString& newPwd);

    std::optional<plat::ConnectionParams> expired_;
    std::function<void(const QString&)> renewed_;
};

} // namespace mdlSotrava
