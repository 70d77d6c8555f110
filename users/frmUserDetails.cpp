#include "users/frmUserDetails.h"

#include <QKeyEvent>

#include "common/audit.h"
#include "common/context.h"
#include "common/dbsettings.h"
#include "common/passwords.h"
#include "common/rights.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "users/accounts.h"

using common::MasterBox;
using common::MasterSpec;

namespace {
const QString kEmptyName = QStringLiteral("Please Enter the User Name.   ");
const QString kNoGroup = QStringLiteral("Please select the User Group (F1 lists the groups).   ");
const QString kNotHashed = QStringLiteral("The password could not be stored. Please try again.   ");
const QString kChooseUser = QStringLiteral("Please select the user to take out.   ");
const QString kNotYourself = QStringLiteral("You cannot take yourself out.   ");
const QString kTakeOut = QStringLiteral("Take the user \"%1\" out? They will no longer be able to log in.   ");
const QString kTakenOut = QStringLiteral("The user \"%1\" is taken out and can no longer log in.   ");
const QString kNoAccount = QStringLiteral("The user is saved, but their database account could not be made (%1). They "
                                          "cannot log in until the system administrator runs sotrava-setup again.   ");

bool ownAccounts() { return mdlSotrava::ctx().ServerChecksPasswords; }
} // namespace

MasterSpec frmUserDetails::describe()
{
    MasterSpec s;
    s.screenName = QStringLiteral("frmUserDetails");
    s.caption = QStringLiteral("User Details");
    s.title = QStringLiteral("User Details");
    s.titleName = QStringLiteral("Label5");
    s.titleAt = {0, 0, 6345, 345};
    s.widthTwips = 6345;
    s.heightTwips = 6255;
    s.escCloses = false;

    s.table = QStringLiteral("userdetails");
    s.codeColumn = QStringLiteral("user_id");
    s.nameColumn = QStringLiteral("user_name");
    s.codeSource = common::CodeSource::MaxPlusOne;
    s.unitScoped = true;
    s.duplicatesAllUnits = true;  // login names are unique over all units

    MasterBox group;
    group.objectName = QStringLiteral("TxUserGroup");
    group.label = QStringLiteral("User Group");
    group.labelName = QStringLiteral("Label3");
    group.labelAt = {600, 570};
    group.at = {1830, 510, 3705, 315};
    group.gridCol = 2;      // shows the group's name; the code is kept beside it
    group.locked = true;    // filled through the picker only

    MasterBox name;
    name.role = MasterBox::Role::Name;
    name.objectName = QStringLiteral("TxUserName");
    name.label = QStringLiteral("User Name");
    name.labelName = QStringLiteral("Label1");
    name.labelAt = {600, 900};
    name.at = {1830, 840, 3705, 315};
    name.column = QStringLiteral("user_name");
    name.gridCol = 1;

    MasterBox pwd;
    pwd.objectName = QStringLiteral("TxPwd");
    pwd.label = QStringLiteral("Password");
    pwd.labelName = QStringLiteral("Label2");
    pwd.labelAt = {600, 1230};
    pwd.at = {1830, 1170, 3705, 315};
    pwd.password = true;    // never loaded; written (as its hash) by an insert only

    s.boxes = {group, name, pwd};
    s.gridName = QStringLiteral("GrUserDetails");
    s.gridAt = {30, 1770, 6285, 3705};
    s.grid = {{QString(), 0, QStringLiteral("user_group_code")},
              {QStringLiteral("User Name"), 2965, QStringLiteral("user_name")},
              {QStringLiteral("User Group"), 2965, QStringLiteral("user_group_name")},
              {QString(), 0, QStringLiteral("user_id")}};
    s.keyGridCol = 3;

    s.deleteButton = true;  // takes a user out, between Edit and Cancel
    s.buttonFrameAt = {30, 5520, 6285, 735};
    s.buttonTop = 5730;
    s.newLeft = 120;
    s.editLeft = 1230;
    s.cancelLeft = 3900;
    s.closeLeft = 5040;

    s.refillOnNew = false;
    s.refillAfterEdit = false;

    s.msgEmptyName = kEmptyName;
    s.msgDuplicateAdd = QStringLiteral("User Already Exists.  May be in Other Units.   ");
    s.msgDuplicateEdit = QStringLiteral("User Name Already Exists.   ");
    s.msgNotUpdated = QStringLiteral("Not saved: this user was not added in the current unit or no longer exists.   ");
    return s;
}

frmUserDetails::frmUserDetails(QWidget* parent) : MasterFrame(describe(), parent)
{
    TxUserGroup = box(QStringLiteral("TxUserGroup"));
    TxUserName = box(QStringLiteral("TxUserName"));
    TxPwd = box(QStringLiteral("TxPwd"));
    GrUserDetails = Grid;

    common::CodeBoxSpec group;
    group.box = TxUserGroup;
    group.boxColumn = 2;  // the box shows the name ...
    group.keyColumn = 1;  // ... and keeps the code
    group.picker = {[] {
                        return PickerQuery{QStringLiteral("SELECT user_group_code, user_group_name FROM usergroups "
                                                          "ORDER BY user_group_name")};
                    },
                    2, QStringLiteral("User Groups"), 3000,
                    {{0, QStringLiteral("Code")}, {3000, QStringLiteral("User Group")}}};
    // Without a group the user would vanish from the list.
    group.noKey = {kNoGroup};
    Group = addCodeBox(std::move(group));

    plat::onSignal(CmDelete, &QPushButton::clicked, this, [this] { CmDelete_Click(); });
    bindScreenKey(Qt::Key_F6, [this] { CmDelete_Click(); });

    // Installed after the frame's Enter handling, so these see the keys first.
    TxUserGroup->installEventFilter(this);
    TxUserName->installEventFilter(this);
    Form_Load();
}

bool frmUserDetails::MayOpen() { return mdlSotrava::RequireAdmin(); }

bool frmUserDetails::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        if (watched == TxUserGroup) {
            // Enter moves on only once a group is chosen.
            if (enter && TxUserGroup->text().isEmpty()) return true;
        } else if (watched == TxUserName) {
            if (enter && TxUserName->text().trimmed().isEmpty()) return true;
        }
    }
    return MasterFrame::eventFilter(watched, event);
}

plat::Rows frmUserDetails::ListRows()
{
    // The current unit's users with their group's name; a user whose group has no
    // row is not listed (a save without a group is refused, so none is added here).
    return db().query(QStringLiteral("SELECT u.user_group_code, u.user_name, g.user_group_name, u.user_id "
                                     "FROM userdetails u JOIN usergroups g ON g.user_group_code = u.user_group_code "
                                     "WHERE u.unit_code = ? ORDER BY u.user_group_code, u.user_id"),
                      {mdlSotrava::ctx().CurrentUnitCode});
}

void frmUserDetails::LoadRow(int row)
{
    MasterFrame::LoadRow(row);
    Group->take(PickedRow{{Grid->textMatrix(row, 0).trimmed(), Grid->textMatrix(row, 2)}});
}

void frmUserDetails::WriteGridRow(int row)
{
    MasterFrame::WriteGridRow(row);
    Grid->setTextMatrix(row, 0, groupCode());
}

bool frmUserDetails::CheckInputs()
{
    // The name, then the group (the code box), then whether the name can name an
    // account, then a new user's password.
    if (!MasterFrame::CheckInputs()) return false;
    if (!common::accounts::validUserName(TxUserName->text(), db().handle().databaseName())) {
        inform(common::accounts::kUserNameRefused);
        focusBox(TxUserName);
        return false;
    }
    if (!EditMode && mdlSotrava::PasswordIsBlank(TxPwd->text())) {
        inform(mdlSotrava::kBlankPasswordRefused);
        focusBox(TxPwd);
        return false;
    }
    return true;
}

void frmUserDetails::InsertValues(common::MasterValues& v)
{
    v.add(QStringLiteral("user_group_code"), groupCode());
    if (ownAccounts()) {
        // The server keeps the password. A user added here may log in (the units
        // still come from outside), as the account made for them can.
        v.add(QStringLiteral("user_login_circ"), 1);
        return;
    }
    const QString hash = mdlSotrava::HashPassword(TxPwd->text().trimmed());
    if (hash.isEmpty()) throw plat::DbError(kNotHashed);
    v.add(QStringLiteral("user_password"), hash);
}

void frmUserDetails::UpdateValues(common::MasterValues& v)
{
    // The password is changed by its user only, never here.
    v.add(QStringLiteral("user_group_code"), groupCode());
}

void frmUserDetails::SetEntryState(bool open)
{
    MasterFrame::SetEntryState(open);
    // A user is taken out from the list, not from an entry.
    CmDelete->setEnabled(!open);
}

void frmUserDetails::AfterCommit(bool editing, const QString& code)
{
    if (!ownAccounts()) return;
    if (editing) {
        // The user's account takes the name the row now holds.
        common::accounts::renameAccount(db(), code.toInt());
        return;
    }
    try {
        common::accounts::createAccount(db(), code.toInt(), TxPwd->text().trimmed());
    } catch (const plat::DbError& e) {
        // The user is kept: sotrava-setup makes the account of a user who has none.
        inform(kNoAccount.arg(e.text()));
    }
}

void frmUserDetails::WriteFailed(bool editing, const QString& code)
{
    if (!ownAccounts() || !editing) return;
    // The account keeps its name: so does the user.
    try {
        plat::Transaction t(db());
        plat::ColumnValues set;
        set.add(QStringLiteral("user_name"), OldName.trimmed());
        common::addModified(set);
        if (db().update(spec_.table, set, QStringLiteral("user_id = ? AND unit_code = ?"),
                        {code.toInt(), mdlSotrava::ctx().CurrentUnitCode}) != 1)
            throw plat::DbError(spec_.msgNotUpdated);
        t.commit();
    } catch (const plat::DbError& e) {
        inform(QStringLiteral("The user's name could not be put back as it was (") + e.text() +
               QStringLiteral("). Please tell the system administrator.   "));
    }
}

void frmUserDetails::Saved(bool edited)
{
    // The administrator renamed: their own connections log in under the new name.
    if (!edited || !ownAccounts() || loadedKey() != mdlSotrava::ctx().CurrentUserId) return;
    const QString account = common::accounts::accountName(db().handle().databaseName(), TxUserName->text());
    if (account.isEmpty() || account == common::signedInAccount()) return;
    common::signIn(account, db().handle().password());
    plat::Db::shared().handle().setUserName(account);
}

void frmUserDetails::CmDelete_Click()
{
    if (refused() || isEntryOpen()) return;
    const int r = Grid->currentRow();
    const QString id = r >= 1 ? Grid->textMatrix(r, 3).trimmed() : QString();
    const QString name = r >= 1 ? Grid->textMatrix(r, 1).trimmed() : QString();
    if (id.isEmpty()) {
        inform(kChooseUser);
        return;
    }
    if (id == mdlSotrava::ctx().CurrentUserId.trimmed()) {
        inform(kNotYourself);
        return;
    }
    if (plat::MsgBox(kTakeOut.arg(name), plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) !=
        plat::Answer::Yes)
        return;
    try {
        // The account first: a row left as it was keeps a user who still cannot log in.
        if (ownAccounts()) common::accounts::lockAccount(db(), id.toInt());
        plat::Transaction t(db());
        plat::ColumnValues set;
        set.add(QStringLiteral("user_login_circ"), 0);
        common::addModified(set);
        if (db().update(spec_.table, set, QStringLiteral("user_id = ? AND unit_code = ?"),
                        {id.toInt(), mdlSotrava::ctx().CurrentUnitCode}) != 1) {
            inform(spec_.msgNotUpdated);
            return;
        }
        t.commit();
    } catch (const plat::DbError& e) {
        inform(e.text());
        return;
    }
    inform(kTakenOut.arg(name));
}
