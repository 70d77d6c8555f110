/*
 * Lets a user replace a password in one of three ways that share the same fields and the same
 * Accept handler. CmAccept_Click checks the new password and its confirmation, then picks the
 * path: renew when expired_ is set, otherwise changeAccountPassword or changeStoredPassword,
 * depending on ServerChecksPasswords. Each path reports its own refusals and returns false, which
 * leaves the window open for another try. The renewal path works before any login, so it relies on
 * the parameters given to renewExpired, while the other two need the user id and unit that the
 * login put into the context.
 */
#include "app/frmchangepassword.h"

#include <QEvent>

#include "common/audit.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "common/passwords.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "users/accounts.h"

namespace mdlSotrava {
using plat::twipsToPx;

frmChangePassword::frmChangePassword(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));
    // A title bar without close button or system menu: the window closes by its buttons.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Sizes are in twips, 1440 to the inch: at 96 dpi, 4995 by 2385 comes to 333 by 159 pixels.
    setFixedSize(twipsToPx(4995), twipsToPx(2385));

    const int labelX = twipsToPx(180), boxX = twipsToPx(2040), boxW = twipsToPx(2700), h = twipsToPx(300);
    auto label = [&](const QString& text, int y) {
        auto* l = new QLabel(text, this);
        l->setGeometry(labelX, y, twipsToPx(1800), h);
    };
    label(QStringLiteral("User Name"), twipsToPx(150));
    label(QStringLiteral("Current Password"), twipsToPx(570));
    label(QStringLiteral("New Password"), twipsToPx(990));
    label(QStringLiteral("Confirm Password"), twipsToPx(1410));

    LbUserName = new QLabel(this);
    LbUserName->setObjectName(QStringLiteral("LbUserName"));
    QFont bold = LbUserName->font();
    bold.setBold(true);
    LbUserName->setFont(bold);
    LbUserName->setGeometry(boxX, twipsToPx(150), boxW, h);

    auto box = [&](const QString& name, int y) {
        auto* t = new QLineEdit(this);
        t->setObjectName(name);
        t->setEchoMode(QLineEdit::Password);
        t->setGeometry(boxX, y, boxW, h);
        t->installEventFilter(this);
        return t;
    };
    // The rows are 420 twips apart, and each box starts 30 above its label (540 against 570). The
    // order of creation also gives the tab order: the three boxes, then Accept, then Close.
    TxCurPwd = box(QStringLiteral("TxCurPwd"), twipsToPx(540));
    TxNewPwd = box(QStringLiteral("TxNewPwd"), twipsToPx(960));
    TxConfirmPwd = box(QStringLiteral("TxConfirmPwd"), twipsToPx(1380));

    CmAccept = new QPushButton(QStringLiteral("&Accept - F5"), this);
    CmAccept->setObjectName(QStringLiteral("CmAccept"));
    CmAccept->setGeometry(twipsToPx(2040), twipsToPx(1860), twipsToPx(1300), twipsToPx(380));
    CmClose = new QPushButton(QStringLiteral("Close - F9"), this);
    CmClose->setObjectName(QStringLiteral("CmClose"));
    CmClose->setGeometry(twipsToPx(3440), twipsToPx(1860), twipsToPx(1300), twipsToPx(380));

    // Enter on a button that has the focus presses it (the confirmation box's Enter
    // leads there).
    CmAccept->setAutoDefault(true);
    CmClose->setAutoDefault(true);

    connect(TxCurPwd, &QLineEdit::returnPressed, this, [this] { TxNewPwd->setFocus(); });
    connect(TxNewPwd, &QLineEdit::returnPressed, this, [this] { TxConfirmPwd->setFocus(); });
    // Enter in the last box only moves the focus to Accept, so a second Enter is needed to change
    // the password.
    connect(TxConfirmPwd, &QLineEdit::returnPressed, this, [this] { CmAccept->setFocus(); });
    plat::onSignal(CmAccept, &QPushButton::clicked, this, [this] { CmAccept_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });
    plat::bindKey(this, QKeySequence(Qt::Key_F5), [this] { CmAccept_Click(); });
    plat::bindKey(this, QKeySequence(Qt::Key_F9), [this] { CmClose_Click(); });

    // The login stores this name once its checks have passed. The label is more than display:
    // CmAccept_Click reads the name for its queries back from it. A renewal comes before that
    // point, so renewExpired puts its own name here.
    LbUserName->setText(plat::Settings::Get(QStringLiteral("Login"), QStringLiteral("User")));
    TxCurPwd->setFocus();
}

// Selects a field's text when it gets the focus, so typing replaces the old entry. The event is
// passed on, not consumed, so the field still handles its own focus change.
bool frmChangePassword::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn)
        if (auto* le = qobject_cast<QLineEdit*>(obj)) plat::selectAllOnceFocusSettles(le);
    return QWidget::eventFilter(obj, ev);
}

namespace {
// Shown alike for a missing user row and a wrong current password, so the message does not tell
// which it was.
const QString kInvalid = QStringLiteral("Invalid Password.  ");
const QString kChanged = QStringLiteral("Your password has been changed succssfully.   ");
const QString kSameAgain = QStringLiteral("The new password must differ from the one that has expired.   ");
// The server's refusal of a login with a wrong password.
constexpr int kErrAccessDenied = 1045;
} // namespace

// Setting expired_ is what switches Accept to renew. The asterisks only stand in for the password,
// one per character: renew compares with params.password and never reads TxCurPwd.
void frmChangePassword::renewExpired(const QString& name, const plat::ConnectionParams& params,
                                     std::function<void(const QString&)> renewed)
{
    expired_ = params;
    renewed_ = std::move(renewed);
    LbUserName->setText(name);
    // The current password is the one the login took; it is not shown, nor typed again.
    TxCurPwd->setText(QString(params.password.size(), u'*'));
    TxCurPwd->setEnabled(false);
    TxNewPwd->setFocus();
}

bool frmChangePassword::CmAccept_Click()
{
    const QString newPwd = TxNewPwd->text().trimmed();
    if (TxConfirmPwd->text().trimmed() != newPwd) {
        plat::MsgBox(QStringLiteral("Password not matching.   "));
        TxConfirmPwd->setFocus();
        return false;
    }
    // Two empty or all-space entries are equal after trimming and pass the comparison above, so
    // blankness needs its own test.
    if (PasswordIsBlank(newPwd)) {
        plat::MsgBox(kBlankPasswordRefused);
        TxNewPwd->setFocus();
        return false;
    }
    if (expired_) return renew(newPwd);
    const QString name = LbUserName->text().trimmed();
    bool idOk = false;
    // An id that is not a number becomes -1, and the row lookup is then made with that value.
    const int userId = ctx().CurrentUserId.toInt(&idOk);
    const bool changed = ctx().ServerChecksPasswords ? changeAccountPassword(name, idOk ? userId : -1, newPwd)
                                                     : changeStoredPassword(name, idOk ? userId : -1, newPwd);
    if (!changed) return false;
    plat::MsgBox(kChanged);
    close();
    return true;
}

// Needs expired_ to be set. Both passwords compared here are trimmed, since the login trims what
// it takes. A database error leaves expired_ in place, so Accept can be tried again.
bool frmChangePassword::renew(const QString& newPwd)
{
    if (newPwd == expired_->password) {
        plat::MsgBox(kSameAgain);
        TxNewPwd->setFocus();
        return false;
    }
    try {
        plat::Db::renewExpiredPassword(*expired_, common::accounts::passwordHash(newPwd));
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text());
        return false;
    }
    plat::MsgBox(kChanged);
    // The callback goes back into the login, which may ask for a new password again and delete
    // this window. The local copy keeps the function alive while it runs, and no member is touched
    // after the call.
    const auto renewed = renewed_;
    expired_.reset();
    close();
    if (renewed) renewed(newPwd);
    return true;
}

bool frmChangePassword::changeAccountPassword(const QString& name, int userId, const QString& newPwd)
{
    const LoginContext& c = ctx();
    plat::Db db = plat::Db::shared();
    try {
        // The user's own row in the current unit, as the program finds it; then the
        // server checks the current password of the user's account.
        const plat::Rows rows = db.query(
            QStringLiteral("SELECT user_id FROM userdetails WHERE user_name = ? AND user_id = ? AND unit_code = ?"),
            {name, userId, c.CurrentUnitCode});
        const QString account = common::signedInAccount();
        bool current = !rows.empty() && !account.isEmpty() && !TxCurPwd->text().trimmed().isEmpty();
        if (current) {
            try {
                // A trial login as the user tests the typed password. With a database named, the
                // server would also test access to it, which the account's role gives only after
                // login.
                plat::ConnectionParams p = common::accountConnection(c.ServerAddress, account, TxCurPwd->text().trimmed(), 20);
                p.database.clear();  // the password is all that is asked
                plat::OwnConnection check(p);
            } catch (const plat::PasswordExpired&) {
                // The right password, which the server would now have changed.
            } catch (const plat::DbError& e) {
                // Only a refused login counts as a wrong password; other errors, such as a lost
                // connection, go to the outer handler, which shows their text.
                if (e.serverCode() != kErrAccessDenied) throw;
                current = false;
            }
        }
        if (!current) {
            plat::MsgBox(kInvalid);
            TxCurPwd->setFocus();
            return false;
        }
        // Comes first: if it throws, the two steps below are skipped and the connections keep the
        // old password.
        common::accounts::changeOwnPassword(db, newPwd);
        // The connections made from now on (a lost one made again, the second ones)
        // log in with the new password.
        db.handle().setPassword(newPwd);
        common::signIn(account, newPwd);
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text());
        return false;
    }
    return true;
}

bool frmChangePassword::changeStoredPassword(const QString& name, int userId, const QString& newPwd)
{
    const LoginContext& c = ctx();
    plat::Db db = plat::Db::shared();
    try {
        const plat::Rows rows = db.query(
            QStringLiteral("SELECT user_password FROM userdetails WHERE user_name = ? AND user_id = ? AND unit_code = ?"),
            {name, userId, c.CurrentUnitCode});
        const QString stored = rows.empty() ? QString() : rows[0].value(0).toString();
        if (rows.empty() || !CheckPassword(TxCurPwd->text().trimmed(), stored)) {
            plat::MsgBox(kInvalid);
            TxCurPwd->setFocus();
            return false;
        }
        const QString hash = HashPassword(newPwd);
        if (hash.isEmpty()) throw plat::DbError(QStringLiteral("The password could not be protected."));
        plat::Transaction t(db);
        plat::ColumnValues set;
        set.add(QStringLiteral("user_password"), hash);
        common::addModified(set);
        // The old hash in the condition guards against a change made since it was read. If two
        // windows both read hash A and the first writes B, the second matches no row, n is 0, and
        // the throw comes before the commit, so B stays.
        const int n = db.update(QStringLiteral("userdetails"), set,
                                QStringLiteral("user_name = ? AND user_id = ? AND unit_code = ? AND user_password = ?"),
                                {name, userId, c.CurrentUnitCode, stored});
        if (n != 1) throw plat::DbError(QStringLiteral("The user's row changed meanwhile. Please try again."));
        t.commit();
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text());
        return false;
    }
    return true;
}

// During a renewal, closing this way does not call renewed_, so the login does not go on.
void frmChangePassword::CmClose_Click() { close(); }

} // namespace mdlSotrava
