/*
 * Describes the district screen to MasterFrame and loads it. The class overrides nothing of the
 * base, so what sets this screen apart lies in the description: table, columns, boxes and
 * messages.
 */
#include "masters/frmDistrict.h"

#include "masters/master_layout.h"

common::MasterSpec frmDistrict::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmDistrict");
    s.caption = QStringLiteral("District");
    s.title = QStringLiteral("District");
    s.escCloses = true;
    s.table = QStringLiteral("districtmaster");
    s.codeColumn = QStringLiteral("district_code");
    s.nameColumn = QStringLiteral("district_name");
    s.gridName = QStringLiteral("GrDistrict");
    // Takes the column names from the fields set above, so those assignments have to stay before
    // this one.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, s.codeColumn},
              {QStringLiteral("District"), 4925, s.nameColumn}};
    masters::Layout l(s, 6540, 900);
    l.code();
    l.name();
    l.finish();
    s.msgEmptyName = QStringLiteral("Please Enter the District.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same District Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("District Already Exists.   ");
    s.msgDuplicateCode = masters::kSameCode;
    return s;
}

frmDistrict::frmDistrict(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrDistrict = Grid;
    Form_Load();
}
