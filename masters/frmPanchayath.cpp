/*
 * Describes a master over panchayathmaster to the shared frame and supplies what is particular to
 * it: the list query, two linked parent pickers and the duplicate tests. The constructor works in
 * a fixed order: describe() lays out the boxes, box() fetches them by name, the pickers are
 * attached to them, and Form_Load comes last. The district code box steers the thaluk picker,
 * whose query reads it. The current unit of the context bounds the list, the thaluk picker and the
 * edit test alike.
 */
#include "masters/frmPanchayath.h"

#include "common/context.h"
#include "masters/master_layout.h"

namespace {
const QString kNoDistrict = QStringLiteral("Please Select the District.   ");
const QString kNoThalukCode = QStringLiteral("Please enter the thaluk code.   ");
const QString kNoThalukName = QStringLiteral("Please select the thaluk.   ");
const QString kNameExists = QStringLiteral("Panchayath Name Already Exists.   ");
} // namespace

// Static because it runs as an argument of the base constructor, when no member of this class
// exists yet.
common::MasterSpec frmPanchayath::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmPanchayath");
    s.caption = QStringLiteral("Panchayath Master");
    s.title = QStringLiteral("Panchayath");
    s.escCloses = false;
    s.table = QStringLiteral("panchayathmaster");
    s.codeColumn = QStringLiteral("panchayath_code");
    s.nameColumn = QStringLiteral("panchayath_name");
    s.unitScoped = true;
    s.gridName = QStringLiteral("GrPanchayath");
    // Columns count from 0, the blank one, so the hidden ThalukCode is 5 and the hidden
    // DistrictCode is 6. The parent boxes below refer to these positions, and a column moved here
    // must be moved there too.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1050, s.codeColumn},
              {QStringLiteral("Panchayath"), 3000, s.nameColumn},
              {QStringLiteral("District"), 2000, QStringLiteral("district_name")},
              {QStringLiteral("Thaluk"), 1585, QStringLiteral("thaluk_name")},
              {QStringLiteral("ThalukCode"), 0, QStringLiteral("panchayath_thaluk_code")},
              {QStringLiteral("DistrictCode"), 0, QStringLiteral("thaluk_district_code")}};
    masters::Layout l(s, 8040);
    l.code();
    l.name(QStringLiteral("Panchayath"));
    // The district is shown and narrows the thaluks; only the thaluk is saved.
    l.parent(QStringLiteral("District"), QStringLiteral("TxDistrictCode"), QStringLiteral("TxDistrictName"), QString(), 6, 3);
    // The last two numbers are the grid columns of the code and the name: 5 is ThalukCode and 4 is
    // Thaluk, as 6 and 3 are DistrictCode and District above. The column name given here is what
    // makes the thaluk a saved value; the district passes an empty one.
    l.parent(QStringLiteral("Thaluk"), QStringLiteral("TxThalukCode"), QStringLiteral("TxThalukName"),
             QStringLiteral("panchayath_thaluk_code"), 5, 4);
    l.finish();
    s.refillOnNew = false;
    s.refillAfterEdit = false;
    s.msgEmptyName = QStringLiteral("Please Enter the Panchayath.   ");
    s.msgDuplicateCode = QStringLiteral("The Same Panchayath code Already Exists.   ");
    return s;
}

frmPanchayath::frmPanchayath(QWidget* parent) : MasterFrame(describe(), parent)
{
    TxDistrictCode = box(QStringLiteral("TxDistrictCode"));
    TxDistrictName = box(QStringLiteral("TxDistrictName"));
    TxThalukCode = box(QStringLiteral("TxThalukCode"));
    TxThalukName = box(QStringLiteral("TxThalukName"));
    GrPanchayath = Grid;
    // The district is required before the thaluk, whose picker it narrows.
    PickDistrict = addCodeBox(masters::ParentBox(TxDistrictCode, TxDistrictName, masters::DistrictPicker(), kNoDistrict));
    // The query is built inside a lambda so that it takes the district and the unit as they are
    // when the picker asks, not as they were at construction.
    common::CodeBoxSpec thaluk = masters::ParentBox(
        TxThalukCode, TxThalukName,
        masters::ParentPicker(QStringLiteral("Thaluk"), QStringLiteral("Thaluk Code"), QStringLiteral("Thaluk Name"), [this] {
            // The unit's thaluks of the district shown (none without a district).
            return PickerQuery{QStringLiteral("SELECT thaluk_code, thaluk_name FROM thalukmaster "
                                              "WHERE thaluk_district_code = ? AND unit_code = ? "
                                              "ORDER BY thaluk_name, thaluk_code"),
                               {trimmed(TxDistrictCode), mdlSotrava::ctx().CurrentUnitCode}};
        }),
        QString());
    // A missing code and a missing name have different texts, so both refusals are set here and
    // ParentBox gets an empty text. The refusal for the name carries the code box.
    thaluk.noCode = {kNoThalukCode};
    thaluk.noName = {kNoThalukName, TxThalukCode};
    PickThaluk = addCodeBox(std::move(thaluk));
    Form_Load();
}

// The join compares unit_code as well as the thaluk code: if two units held the same thaluk code,
// a panchayath would otherwise be listed once for each. The code as second sort key gives
// panchayaths of equal name a steady order.
plat::Rows frmPanchayath::ListRows()
{
    // The unit's panchayaths whose thaluk (of the same unit) and district exist, by name.
    return db().query(QStringLiteral("SELECT p.panchayath_code, p.panchayath_name, d.district_name, t.thaluk_name, "
                                     "p.panchayath_thaluk_code, t.thaluk_district_code FROM panchayathmaster p "
                                     "JOIN thalukmaster t ON t.thaluk_code = p.panchayath_thaluk_code "
                                     "AND t.unit_code = p.unit_code "
                                     "JOIN districtmaster d ON d.district_code = t.thaluk_district_code "
                                     "WHERE p.unit_code = ? ORDER BY p.panchayath_name, p.panchayath_code"),
                      {mdlSotrava::ctx().CurrentUnitCode});
}

// A new panchayath is tested on its code alone (the frame's code test, in the unit).
bool frmPanchayath::DuplicateOnAdd() { return false; }

// Passing loadedKey() leaves the edited row out of the test, so saving it with its name unchanged
// is accepted. The same name may stand under two thaluks, but moving one of the two to the other's
// thaluk is refused.
bool frmPanchayath::DuplicateOnEdit()
{
    if (!OtherRowHolds({QStringLiteral("unit_code"), QStringLiteral("panchayath_name"), QStringLiteral("panchayath_thaluk_code")},
                       {mdlSotrava::ctx().CurrentUnitCode, trimmed(TxName), trimmed(TxThalukCode)}, loadedKey()))
        return false;
    inform(kNameExists);
    return true;
}
