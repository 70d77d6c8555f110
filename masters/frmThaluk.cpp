/*
 * Sets up the thaluk screen on the parent master, with the district as the parent. The base
 * receives two descriptions, one of the screen and one of the district, which must name the same
 * boxes and column. The screen supplies its own list, since the district's name comes from another
 * table.
 */
#include "masters/frmThaluk.h"

#include "common/context.h"
#include "masters/master_layout.h"

common::MasterSpec frmThaluk::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmThaluk");
    s.caption = QStringLiteral("Thaluk Master");
    s.title = QStringLiteral("Thaluk");
    s.escCloses = false;
    s.table = QStringLiteral("thalukmaster");
    s.codeColumn = QStringLiteral("thaluk_code");
    s.nameColumn = QStringLiteral("thaluk_name");
    s.unitScoped = true;
    s.gridName = QStringLiteral("GrThaluk");
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1050, s.codeColumn},
              {QStringLiteral("Thaluk"), 3000, s.nameColumn},
              {QStringLiteral("District"), 1980, QStringLiteral("district_name")},
              {QString(), 0, QStringLiteral("thaluk_district_code")}};
    masters::Layout l(s, 6540);
    l.code();
    l.name(QStringLiteral("Thaluk"));
    // The closing numbers are grid columns: the district's code comes from the column without
    // width at 4 and its name from 3. They must follow any change to the grid above.
    l.parent(QStringLiteral("District"), QStringLiteral("TxDistrictCode"), QStringLiteral("TxDistrictName"),
             QStringLiteral("thaluk_district_code"), 4, 3);
    l.finish();
    s.refillOnNew = false;
    s.refillAfterEdit = false;
    s.msgEmptyName = QStringLiteral("Please Enter the Thaluk.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Thaluk Already Exists.   ");
    s.msgDuplicateCode = masters::kSameCode;
    return s;
}

frmThaluk::Parent frmThaluk::district()
{
    Parent p;
    p.codeBox = QStringLiteral("TxDistrictCode");
    p.nameBox = QStringLiteral("TxDistrictName");
    p.column = QStringLiteral("thaluk_district_code");
    p.msgMissing = QStringLiteral("Please Select the District.   ");
    p.msgMovedExists = QStringLiteral("A Thaluk of this Name Already Exists in the District.   ");
    // The name of a new thaluk is tested against the district's thaluks in all units, not just the
    // current one.
    p.addAllUnits = true;
    p.picker = masters::DistrictPicker();
    return p;
}

// Both describe() and district() are static because they run before the base exists. The district
// boxes belong to the base and are only given this screen's names here.
frmThaluk::frmThaluk(QWidget* parent) : ParentMaster(describe(), district(), parent)
{
    TxDistrictCode = ParentCode;
    TxDistrictName = ParentName;
    GrThaluk = Grid;
    Form_Load();
}

plat::Rows frmThaluk::ListRows()
{
    // The unit's thaluks whose district exists, by district name.
    return db().query(QStringLiteral("SELECT t.thaluk_code, t.thaluk_name, d.district_name, t.thaluk_district_code "
                                     "FROM thalukmaster t JOIN districtmaster d ON d.district_code = t.thaluk_district_code "
                                     "WHERE t.unit_code = ? ORDER BY d.district_name, t.thaluk_code"),
                      {mdlSotrava::ctx().CurrentUnitCode});
}
