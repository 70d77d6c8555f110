/*
 * Describes the usergroups table to the shared master screen, which does the work, and adds only
 * the administrator check.
 */
#include "users/frmUserGroups.h"

#include "common/rights.h"

common::MasterSpec frmUserGroups::describe()
{
    common::MasterSpec s = common::MasterSpec::standard(QStringLiteral("usergroups"), QStringLiteral("user_group_code"),
                                                        QStringLiteral("user_group_name"), QStringLiteral("User Group"));
    s.screenName = QStringLiteral("frmUserGroups");
    s.caption = QStringLiteral("User Groups");
    s.title = QStringLiteral("User Groups");
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("GRP_");
    s.seriesPerUnit = true;
    s.unitScoped = true;
    s.listAllUnits = true;     // every unit's groups are listed
    s.listOrder = QStringLiteral("user_group_code");
    s.gridName = QStringLiteral("GrUser");
    // Indexes columns that standard() has already put in the grid, so these widths must be set
    // after that call.
    s.grid[1].widthTwips = 0;  // the code stays hidden; the name fills the grid
    s.grid[2].widthTwips = 6125;
    s.msgEmptyName = QStringLiteral("Please enter the group name.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same user group already exists for this unit.   ");
    s.msgDuplicateEdit = QStringLiteral("User Group already exists for this unit.   ");
    // Listing every unit while saving by unit lets a user choose a row that the save will not
    // change; this text explains why.
    s.msgNotUpdated = QStringLiteral("Not saved: this user group belongs to another unit and can be changed there only.   ");
    return s;
}

// describe() is static because it runs before the base class is constructed.
frmUserGroups::frmUserGroups(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrUser = Grid;
    // Loading comes last, once GrUser points at the base's grid.
    Form_Load();
}

bool frmUserGroups::MayOpen() { return mdlSotrava::RequireAdmin(); }
