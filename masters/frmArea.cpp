/*
 * Keeps the areas, each tied to a bureau, on the parent-and-child form of the master frame.
 * describe() lays out the boxes and grid, and bureau() tells ParentMaster which boxes and column
 * hold the parent and how to pick one. An area row carries no unit, so the picker and ListRows
 * both limit by the bureau's unit.
 */
#include "masters/frmArea.h"

#include "common/context.h"
#include "masters/master_layout.h"

common::MasterSpec frmArea::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmArea");
    s.caption = QStringLiteral("Area Master");
    s.title = QStringLiteral("Area Master");
    s.escCloses = false;
    s.table = QStringLiteral("areamaster");
    s.codeColumn = QStringLiteral("area_code");
    s.nameColumn = QStringLiteral("area_name");
    s.gridName = QStringLiteral("GrArea");
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1050, s.codeColumn},
              {QStringLiteral("Area"), 3000, s.nameColumn},
              {QStringLiteral("Bureau"), 2325, QStringLiteral("bureau_name")},
              {QString(), 0, QStringLiteral("area_bureau_code")}};
    masters::Layout l(s, 6840);
    l.code();
    l.name(QStringLiteral("Area"));
    // 4 and 3 are the grid columns of the bureau's code and name, in that order: the code sits in
    // the hidden last column, the name in the shown one before it.
    l.parent(QStringLiteral("Bureau"), QStringLiteral("TxBureauCode"), QStringLiteral("TxBureauName"),
             QStringLiteral("area_bureau_code"), 4, 3);
    l.finish();
    s.refillOnNew = false;
    s.refillAfterEdit = false;
    s.msgEmptyName = QStringLiteral("Please Enter the Area.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Area Already Exists.   ");
    s.msgDuplicateCode = masters::kSameCode;
    return s;
}

frmArea::Parent frmArea::bureau()
{
    Parent p;
    // The box names and the column must be the same strings as in describe(), or the parent's
    // boxes would not be found.
    p.codeBox = QStringLiteral("TxBureauCode");
    p.nameBox = QStringLiteral("TxBureauName");
    p.column = QStringLiteral("area_bureau_code");
    p.msgMissing = QStringLiteral("Please Select the Bureau.   ");
    p.msgMovedExists = QStringLiteral("An Area of this Name Already Exists in the Bureau.   ");
    // The lambda captures nothing and reads the current unit each time it runs, so the bureaus
    // offered follow a change of unit.
    p.picker = masters::ParentPicker(QStringLiteral("bureau"), QStringLiteral("bureau Code"), QStringLiteral("bureau Name"), [] {
        return PickerQuery{QStringLiteral("SELECT bureau_code, bureau_name FROM bureaumaster "
                                          "WHERE unit_code = ? ORDER BY bureau_name, bureau_code"),
                           {mdlSotrava::ctx().CurrentUnitCode}};
    });
    return p;
}

// describe() and bureau() are static because they run before the base class is built.
frmArea::frmArea(QWidget* parent) : ParentMaster(describe(), bureau(), parent)
{
    TxBureauCode = ParentCode;
    TxBureauName = ParentName;
    GrArea = Grid;
    Form_Load();
}

// The inner join leaves out an area whose bureau does not exist. Areas of one bureau follow each
// other by code.
plat::Rows frmArea::ListRows()
{
    // The areas of the current unit's bureaus, by bureau name.
    return db().query(QStringLiteral("SELECT a.area_code, a.area_name, b.bureau_name, a.area_bureau_code "
                                     "FROM areamaster a JOIN bureaumaster b ON b.bureau_code = a.area_bureau_code "
                                     "WHERE b.unit_code = ? ORDER BY b.bureau_name, a.area_code"),
                      {mdlSotrava::ctx().CurrentUnitCode});
}
