/*
 * Describes the caste screen and hands it to ParentMaster. describe() gives the table, grid, boxes
 * and messages, religion() the parent's boxes and picker, and ListRows() the rows of the grid. The
 * religion boxes and the column caste_religion_code are named in both descriptions, so a change to
 * one has to be made in the other.
 */
#include "masters/frmCaste.h"

#include "masters/master_layout.h"

common::MasterSpec frmCaste::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmCaste");
    s.caption = QStringLiteral("Caste Master");
    s.title = QStringLiteral("Caste");
    s.escCloses = false;
    s.table = QStringLiteral("castemaster");
    s.codeColumn = QStringLiteral("caste_code");
    s.nameColumn = QStringLiteral("caste_name");
    s.gridName = QStringLiteral("GrCaste");
    // codeColumn and nameColumn are copied here, so they must be set first. The other keys are
    // columns that ListRows() selects; the last one has no width and carries the religion's code
    // unseen.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1050, s.codeColumn},
              {QStringLiteral("Caste"), 3000, s.nameColumn},
              {QStringLiteral("Religion"), 2000, QStringLiteral("religion_name")},
              {QString(), 0, QStringLiteral("caste_religion_code")}};
    masters::Layout l(s, 6540);
    l.code();
    l.name(QStringLiteral("Caste"));
    // 4 and 3 are the grid columns of the religion's code and name, counted from 0, and must
    // follow any change to the grid above.
    l.parent(QStringLiteral("Religion"), QStringLiteral("TxReligionCode"), QStringLiteral("TxReligionName"),
             QStringLiteral("caste_religion_code"), 4, 3);
    l.finish();
    s.refillOnNew = false;
    s.refillAfterEdit = false;
    s.msgEmptyName = QStringLiteral("Please Enter the Caste.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Caste Already Exists.   ");
    s.msgDuplicateCode = masters::kSameCode;
    return s;
}

frmCaste::Parent frmCaste::religion()
{
    Parent p;
    p.codeBox = QStringLiteral("TxReligionCode");
    p.nameBox = QStringLiteral("TxReligionName");
    p.column = QStringLiteral("caste_religion_code");
    p.msgMissing = QStringLiteral("Please Select the Religion.   ");
    p.msgMovedExists = QStringLiteral("A Caste of this Name Already Exists in the Religion.   ");
    p.picker = masters::ParentPicker(QStringLiteral("Religion"), QStringLiteral("Religion Code"),
                                     QStringLiteral("Religion Name"), [] {
                                         return PickerQuery{QStringLiteral("SELECT religion_code, religion_name "
                                                                           "FROM religionmaster "
                                                                           "ORDER BY religion_name, religion_code")};
                                     });
    return p;
}

frmCaste::frmCaste(QWidget* parent) : ParentMaster(describe(), religion(), parent)
{
    TxReligionCode = ParentCode;
    TxReligionName = ParentName;
    GrCaste = Grid;
    // Called here because a virtual call made while the base is still being built would not reach
    // this class's ListRows().
    Form_Load();
}

plat::Rows frmCaste::ListRows()
{
    // Castes whose religion exists, by religion name.
    return db().query(QStringLiteral("SELECT c.caste_code, c.caste_name, r.religion_name, c.caste_religion_code "
                                     "FROM castemaster c JOIN religionmaster r ON r.religion_code = c.caste_religion_code "
                                     "ORDER BY r.religion_name, c.caste_code"));
}
