/*
 * Describes the department screen to MasterFrame, starting from the standard code-and-name
 * description and changing what differs. The constructor publishes the base's grid under its own
 * name and then loads the form. MayOpen() ties the opening to the head office check.
 */
#include "masters/frmDeptMaster.h"

#include "masters/head_office.h"

common::MasterSpec frmDeptMaster::describe()
{
    // Must come first: the assignments below replace single values of this standard description,
    // and a later call would overwrite them all.
    common::MasterSpec s = common::MasterSpec::standard(QStringLiteral("departmentmaster"), QStringLiteral("dept_code"),
                                                        QStringLiteral("dept_name"), QStringLiteral("Department Name"));
    s.screenName = QStringLiteral("frmDeptMaster");
    s.caption = QStringLiteral("Department Master");
    s.title = QStringLiteral("Department Master");
    s.titleAt = {0, 0, 6465, 345};
    s.widthTwips = 6540;
    s.heightTwips = 6030;
    s.escCloses = true;
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("DEPT_NO");
    s.gridName = QStringLiteral("GrDept");
    // Departments are never deleted here (account heads refer to them by code): the
    // button stands where the layout has it, without an action.
    s.deleteButton = true;
    s.msgEmptyName = QStringLiteral("Please Enter the Department.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Department Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Department Already Exists.   ");
    return s;
}

frmDeptMaster::frmDeptMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrDept = Grid;
    Form_Load();
}

bool frmDeptMaster::MayOpen() { return masters::RequireHeadOffice(); }
