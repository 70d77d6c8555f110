/*
 * Sets up the packer master by filling in a standard MasterSpec for packermaster and leaving the
 * work to MasterFrame; codes come from a series kept per unit.
 */
#include "masters/frmPackerMaster.h"

common::MasterSpec frmPackerMaster::describe()
{
    common::MasterSpec s = common::MasterSpec::standard(QStringLiteral("packermaster"), QStringLiteral("packer_code"),
                                                        QStringLiteral("packer_name"), QStringLiteral("packer Name"));
    s.screenName = QStringLiteral("frmPackerMaster");
    s.caption = QStringLiteral("Packer Master");
    s.title = QStringLiteral("Packer Master");
    s.gridName = QStringLiteral("GrPacker");
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("PKR_");
    s.seriesPerUnit = true;
    s.unitScoped = true;
    // Widens the duplicate test of an edit beyond the current unit, although the records are unit
    // scoped.
    s.editDuplicatesAllUnits = true;
    s.msgEmptyName = QStringLiteral("Please Enter the packer name.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same packer Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("packer Name Already Exists.   ");
    return s;
}

frmPackerMaster::frmPackerMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrPacker = Grid;
    // Runs after GrPacker is set, so the grid is reachable under both names.
    Form_Load();
}
