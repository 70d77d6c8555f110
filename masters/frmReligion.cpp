/*
 * Sets up a code and name master over religionmaster, building its description from an empty one
 * with the layout helper and adding no behaviour to the frame's.
 */
#include "masters/frmReligion.h"

#include "masters/master_layout.h"

common::MasterSpec frmReligion::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmReligion");
    s.caption = QStringLiteral("Religion");
    s.title = QStringLiteral("Religion");
    s.escCloses = true;
    s.table = QStringLiteral("religionmaster");
    s.codeColumn = QStringLiteral("religion_code");
    s.nameColumn = QStringLiteral("religion_name");
    s.gridName = QStringLiteral("GrReligion");
    // Copies s.codeColumn and s.nameColumn, so both must be set before this line; set later, the
    // grid columns would have no source.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, s.codeColumn},
              {QStringLiteral("Religion"), 4925, s.nameColumn}};
    masters::Layout l(s, 6540, 900);
    l.code();
    l.name();
    l.finish();
    s.msgEmptyName = QStringLiteral("Please Enter the Religion.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Religion Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Religion Already Exists.   ");
    s.msgDuplicateCode = masters::kSameCode;
    return s;
}

frmReligion::frmReligion(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrReligion = Grid;
    Form_Load();
}
