#include "common/frmUserDetails.h"

#include <QKeyEvent>

#include "common/context.h"
#include "common/passwords.h"
#include "common/rights.h"

using common::MasterBox;
using common::MasterSpec;

namespace {
const QString kEmptyName = QStringLiteral("Please Enter the User Name.   ");
const QString kNoGroup = QStringLiteral("Please select the User Group (F1 lists the groups).   ");
const QString kNotHashed = QStringLiteral("The password could not be stored. Please try again.   ");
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
    // The name, then the group (the code box), then a new user's password.
    if (!MasterFrame::CheckInputs()) return false;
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
    const QString hash = mdlSotrava::HashPassword(TxPwd->text().trimmed());
    if (hash.isEmpty()) throw plat::DbError(kNotHashed);
    v.add(QStringLiteral("user_password"), hash);
}

void frmUserDetails::UpdateValues(common::MasterValues& v)
{
    // The password is changed by its user only, never here.
    v.add(QStringLiteral("user_group_code"), groupCode());
}
