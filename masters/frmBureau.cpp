/*
 * Describes a plain code-and-name master over bureaumaster, scoped to the unit, and leaves
 * listing, checking and saving to MasterFrame.
 */
#include "masters/frmBureau.h"

#include "masters/master_layout.h"

common::MasterSpec frmBureau::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmBureau");
    s.caption = QStringLiteral("Bureau");
    s.title = QStringLiteral("Bureau");
    s.escCloses = true;
    s.table = QStringLiteral("bureaumaster");
    s.codeColumn = QStringLiteral("bureau_code");
    s.nameColumn = QStringLiteral("bureau_name");
    s.unitScoped = true;
    s.gridName = QStringLiteral("GrBureau");
    // Reads s.codeColumn and s.nameColumn, so both must be set before this line.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, s.codeColumn},
              {QStringLiteral("bureau"), 4925, s.nameColumn}};
    masters::Layout l(s, 6540, 900);
    l.code();
    l.name();
    l.finish();
    s.msgEmptyName = QStringLiteral("Please Enter the Bureau.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Bureau Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Bureau Already Exists.   ");
    s.msgDuplicateCode = masters::kSameCode;
    return s;
}

frmBureau::frmBureau(QWidget* parent) : MasterFrame(describe(), parent)
{
    // Another name for the grid the base already holds, set before Form_Load starts the screen's
    // work.
    GrBureau = Grid;
    Form_Load();
}
