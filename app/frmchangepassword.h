#pragma once
// Change Password: the logged-in user replaces the password that login checks.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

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

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

} // namespace mdlSotrava
