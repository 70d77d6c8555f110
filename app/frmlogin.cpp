#include "app/frmlogin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include "app/frmchangepassword.h"
#include "app/frmmain.h"
#include "app/frmproductlist.h"
#include "app/startup.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "common/passwords.h"
#include "common/rights.h"
#include "common/unit_access.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/ui.h"
#include "users/accounts.h"

namespace mdlSotrava {
using plat::twipsToPx;

namespace {
const QString kLoginDenied = QStringLiteral("Login Denied For This User.   ");
const QString kInvalidPassword = QStringLiteral("Invalid Password.   ");
const QString kNotAllowed = QStringLiteral("Login Denied!.... Please Contact System Administrator.   ");
const QString kPasswordExpired =
    QStringLiteral("Your password has expired: please choose a new password before you log in.   ");
// The server's refusals of a login: a wrong password (or no such account), a locked account.
constexpr int kErrAccessDenied = 1045;
constexpr int kErrAccountLocked = 4151;
// The user with at least one unit that works with this program (%1: the password column
// where the program checks it).
const QString kUserQuery = QStringLiteral("SELECT u.user_id, u.user_group_code, u.user_type, u.user_login_circ%1 "
                                          "FROM unitaccess a JOIN unitmaster m ON m.unit_code = a.unit_code "
                                          "JOIN userdetails u ON u.user_id = a.user_id "
                                          "WHERE u.user_name = ? AND m.unit_app_circ = 0 "
                                          "ORDER BY m.unit_priority, m.unit_code LIMIT 1");

// The small picture of the window: a key on a round badge.
QPixmap keyPicture()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x00, 0x80, 0x80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(0, 0, 32, 32);
    p.setBrush(QColor(0xFF, 0xD7, 0x00));
    p.drawEllipse(6, 9, 12, 12);
    p.drawRect(16, 13, 11, 4);
    p.drawRect(23, 17, 3, 5);
    p.setBrush(QColor(0x00, 0x80, 0x80));
    p.drawEllipse(10, 13, 4, 4);
    return pm;
}
} // namespace

frmLogin::frmLogin(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Varnel Sotrava  (P) Ltd"));
    setFixedSize(twipsToPx(4620), twipsToPx(1875));

    auto* pic = new QLabel(this);
    pic->setPixmap(keyPicture());
    pic->setGeometry(twipsToPx(120), twipsToPx(240), 32, 32);

    auto* lbUser = new QLabel(QStringLiteral("User Name"), this);
    lbUser->setGeometry(twipsToPx(720), twipsToPx(180), twipsToPx(1200), twipsToPx(300));
    auto* lbPwd = new QLabel(QStringLiteral("Password"), this);
    lbPwd->setGeometry(twipsToPx(720), twipsToPx(600), twipsToPx(1200), twipsToPx(300));

    // Created in tab order: password, OK, Exit, name.
    TxtPassword = new QLineEdit(this);
    TxtPassword->setObjectName(QStringLiteral("TxtPassword"));
    TxtPassword->setEchoMode(QLineEdit::Password);
    TxtPassword->setGeometry(twipsToPx(1980), twipsToPx(570), twipsToPx(2415), twipsToPx(330));

    CmOk = new QPushButton(QStringLiteral("&OK"), this);
    CmOk->setObjectName(QStringLiteral("CmOk"));
    CmOk->setGeometry(twipsToPx(1980), twipsToPx(1140), twipsToPx(1140), twipsToPx(420));

    CmExit = new QPushButton(QStringLiteral("E&xit"), this);
    CmExit->setObjectName(QStringLiteral("CmExit"));
    CmExit->setGeometry(twipsToPx(3255), twipsToPx(1140), twipsToPx(1140), twipsToPx(420));

    TxtUserName = new QLineEdit(this);
    TxtUserName->setObjectName(QStringLiteral("TxtUserName"));
    TxtUserName->setGeometry(twipsToPx(1980), twipsToPx(150), twipsToPx(2415), twipsToPx(330));

    // Enter on a button that has the focus presses it.
    CmOk->setAutoDefault(true);
    CmExit->setAutoDefault(true);

    setTabOrder(TxtPassword, CmOk);
    setTabOrder(CmOk, CmExit);
    setTabOrder(CmExit, TxtUserName);

    TxtUserName->setText(plat::Settings::Get(QStringLiteral("Login"), QStringLiteral("User")));
    TxtUserName->installEventFilter(this);
    TxtPassword->installEventFilter(this);

    connect(TxtUserName, &QLineEdit::returnPressed, this, [this] { TxtPassword->setFocus(); });
    plat::onSignal(TxtPassword, &QLineEdit::returnPressed, this, [this] {
        CmOk->setFocus();
        CmOk_Click();
    });
    plat::onSignal(CmOk, &QPushButton::clicked, this, [this] { CmOk_Click(); });
    plat::onSignal(CmExit, &QPushButton::clicked, this, [this] { CmExit_Click(); });

    showProductList = [this] {
        // The login window is gone by now: a list that cannot be read (its message
        // shown) ends the program, as one that offers nothing does.
        frmProductList* list = nullptr;
        if (!plat::guarded([&list] { list = new frmProductList(frmProductList::Mode::AtLogin); })) {
            if (endProgram) endProgram();
            return;
        }
        if (list->LvProducts->topLevelItemCount() == 0) {
            // A list that offers nothing could never be left: say so and end.
            delete list;
            plat::MsgBox(frmMain::kNoProductToChoose);
            if (endProgram) endProgram();
            return;
        }
        list->show();
    };
    showMainWindow = [] {
        frmMain* m = frmMain::instance();
        if (!m) m = new frmMain;
        m->ShowMainWindow();
    };
    endProgram = [] { QApplication::quit(); };
    stopProgram = [](int exitCode) { QApplication::exit(exitCode); };

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    TxtPassword->setFocus();
}

void frmLogin::closeEvent(QCloseEvent* e)
{
    if (leaving_)
        QWidget::closeEvent(e);
    else
        e->ignore();
}

bool frmLogin::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn) {
        if (auto* le = qobject_cast<QLineEdit*>(obj)) plat::selectAllOnceFocusSettles(le);
    }
    return QWidget::eventFilter(obj, ev);
}

QString frmLogin::UnitNotGrantedMessage(const QString& unitName)
{
    return QStringLiteral("Login Denied!.... You may not work in the unit ") + unitName +
           QStringLiteral(". Please Contact System Administrator.   ");
}

void frmLogin::refuseWrongPassword(bool firstUser)
{
    if (firstUser) {
        plat::MsgBox(kInvalidPassword, plat::Buttons::Ok, plat::Icon::Information);
        TxtPassword->clear();
    } else {
        plat::MsgBox(kInvalidPassword, plat::Buttons::Ok, plat::Icon::Critical);
    }
    TxtPassword->setFocus();
}

void frmLogin::endWith(int exitCode)
{
    leaving_ = true;
    close();
    if (stopProgram) stopProgram(exitCode);
}

bool frmLogin::CmOk_Click()
{
    const QString typedName = TxtUserName->text();
    const QString typedPassword = TxtPassword->text().trimmed();
    plat::Db db = plat::Db::shared();
    const bool ownAccount = ctx().ServerChecksPasswords;
    // The user's own connection, when the server checks the password.
    const plat::ConnectionParams settings = common::connectionFor(ctx().ServerAddress);
    const QString account = common::accounts::accountName(settings.database, typedName);
    std::optional<plat::OwnConnection> own;
    plat::Rows rows;
    try {
        if (ownAccount) {
            // The server checks the name and the password first, and tells an unknown
            // name from a wrong password to nobody: both are one refusal. A name that
            // cannot name an account, and no password, are refused the same way.
            if (account.isEmpty() || typedPassword.isEmpty()) {
                refuseWrongPassword(false);
                return false;
            }
            plat::ConnectionParams params = common::accountConnection(ctx().ServerAddress, account, typedPassword);
            // Without the database: an account gets the role that may use it only once logged in.
            const QString database = params.database;
            params.database.clear();
            try {
                own.emplace(params);
            } catch (const plat::PasswordExpired& e) {
                if (!e.canRenew()) throw;
                askNewPassword(typedName, params);
                return false;
            } catch (const plat::DbError& e) {
                if (e.serverCode() == kErrAccountLocked) {
                    plat::MsgBox(kNotAllowed, plat::Buttons::Ok, plat::Icon::Critical);
                    return false;
                }
                if (e.serverCode() == kErrAccessDenied) {
                    refuseWrongPassword(false);
                    return false;
                }
                // A server that cannot be verified ends the program as start-up would;
                // one that cannot be reached may be tried again.
                const int rc = ConnectionRefused(e);
                if (dynamic_cast<const plat::ClientLibraryFault*>(&e) || dynamic_cast<const plat::ServerNotVerified*>(&e))
                    endWith(rc);
                return false;
            }
            common::accounts::enableRole(own->db(), database);
            own->db().execRaw(QStringLiteral("USE ") + common::accounts::sqlIdentifier(database));
            // Start-up's checks, over the user's connection, before the login's own.
            if (const int rc = CheckReleaseAndUnit(own->db()); rc != kExitOk) {
                endWith(rc);
                return false;
            }
            rows = own->db().query(kUserQuery.arg(QString()), {typedName});
        } else {
            rows = db.query(kUserQuery.arg(QStringLiteral(", u.user_password")), {typedName});
        }
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Critical);
        return false;
    }
    if (rows.empty()) {
        plat::MsgBox(kLoginDenied, plat::Buttons::Ok, plat::Icon::Critical);
        TxtUserName->setFocus();
        return false;
    }
    const plat::Row& u = rows[0];
    const int userId = u.toInt(QStringLiteral("user_id"));

    bool needsUpgrade = false;
    QString stored;
    if (!ownAccount) {
        stored = u.value(QStringLiteral("user_password")).toString();
        if (!CheckPassword(typedPassword, stored, &needsUpgrade)) {
            refuseWrongPassword(userId == kCancellingUserId);
            return false;
        }
    }
    if (u.toInt(QStringLiteral("user_login_circ")) != 1) {
        plat::MsgBox(kNotAllowed, plat::Buttons::Ok, plat::Icon::Critical);
        return false;
    }

    try {
        const plat::Db& checks = own ? own->db() : db;
        // The workstation's unit must be one of the user's units.
        if (!common::IsUserUnit(checks, QString::number(userId), ctx().CurrentUnitCode)) {
            plat::MsgBox(UnitNotGrantedMessage(ctx().CurrentUnitName), plat::Buttons::Ok, plat::Icon::Critical);
            return false;
        }
        if (needsUpgrade) {
            // A password kept as typed (or hashed with weaker settings) is replaced by
            // its hash before the login goes on.
            const QString hash = HashPassword(typedPassword);
            if (hash.isEmpty()) throw plat::DbError(QStringLiteral("The password could not be protected."));
            plat::Transaction t(db);
            const int n = db.exec(QStringLiteral("UPDATE userdetails SET user_password = ? WHERE user_id = ? AND "
                                                 "user_password = ?"),
                                  {hash, userId, stored});
            if (n != 1) throw plat::DbError(QStringLiteral("The user's row changed meanwhile. Please try again."));
            t.commit();
        }
        if (own) {
            // From here on the program works as the user: the shared connection and every
            // second one log in with the user's own account.
            own.reset();
            common::signIn(account, typedPassword);
            plat::Db::open(QString::fromLatin1(plat::Db::kSharedName),
                           common::accountConnection(ctx().ServerAddress, account, typedPassword));
            common::accounts::enableRole(plat::Db::shared(), plat::Db::shared().handle().databaseName());
        }
    } catch (const plat::DbError& e) {
        if (ownAccount && !common::signedInAccount().isEmpty()) {
            // The user's connection could not take the shared one's place: the login
            // window goes on with no connection, as before the login.
            common::signIn({}, {});
            plat::Db::close(QString::fromLatin1(plat::Db::kSharedName));
        }
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Critical);
        return false;
    }

    // Every check passed: remember the name and fill the user part of the context.
    plat::Settings::Set(QStringLiteral("Login"), QStringLiteral("User"), typedName);
    LoginContext& c = ctx();
    c.CurrentUserName = typedName;
    c.CurrentUserId = QString::number(userId);
    c.CurrentUserGroupCode = u.text(QStringLiteral("user_group_code"));
    c.CurrentUserType = u.toInt(QStringLiteral("user_type")) != 0;

    leaving_ = true;
    close();
    if (IsProductChoiceGroup(c.CurrentUserGroupCode)) {
        if (showProductList) showProductList();
    } else {
        c.CurrentProductCode = codes::kDaily;
        c.CurrentSchemeCode = codes::kDailySale;
        if (showMainWindow) showMainWindow();
    }
    return true;
}

void frmLogin::askNewPassword(const QString& typedName, const plat::ConnectionParams& params)
{
    plat::MsgBox(kPasswordExpired, plat::Buttons::Ok, plat::Icon::Information);
    delete PasswordChange;
    PasswordChange = new frmChangePassword;
    PasswordChange->setAttribute(Qt::WA_DeleteOnClose);
    // Over the login window, which waits for it.
    PasswordChange->setWindowModality(Qt::ApplicationModal);
    PasswordChange->renewExpired(typedName, params, [this](const QString& fresh) {
        // The new password holds: the login goes on with it.
        TxtPassword->setText(fresh);
        CmOk_Click();
    });
    PasswordChange->show();
}

void frmLogin::CmExit_Click()
{
    leaving_ = true;
    close();
    if (endProgram) endProgram();
}

} // namespace mdlSotrava
