/*
 * Builds the entry screen for one fieldpromoter record on top of FieldStaffRecord, with a typed
 * code and a field inspector as the parent record. describe() gives the base the table, the
 * messages and the rows of boxes; the constructor takes over those boxes, binds the inspector
 * picker and starts the form. RecordRows() reads a promoter together with the inspector's name,
 * and CheckInputs() names the required inputs.
 */
#include "masters/frmFieldPromoterMaster.h"

#include "common/context.h"
#include "masters/master_layout.h"

namespace {
const QString kNoCode = QStringLiteral("Please enter the promoter code.   ");
const QString kNoName = QStringLiteral("Please Enter the Promoter Name.   ");
const QString kNoAddress = QStringLiteral("Please Enter the address.   ");
const QString kNoInspector = QStringLiteral("Please enter the inspector name.   ");
} // namespace

common::MasterSpec frmFieldPromoterMaster::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmFieldPromoterMaster");
    s.caption = QStringLiteral("Field Promoter Master");
    s.title = QStringLiteral("Field Promoter Master");
    s.escCloses = true;
    s.table = QStringLiteral("fieldpromoter");
    s.codeColumn = QStringLiteral("promoter_code");
    s.nameColumn = QStringLiteral("promoter_name");
    s.unitScoped = true;
    s.productColumn = QStringLiteral("promoter_product_code");
    // Goes with the typed code: one code stands for one promoter across all units, so the code
    // test must not stop at the current unit although the records themselves are unit scoped.
    s.codeKeyAllUnits = true;
    // No grid: the promoter list stands in for it. gridCol names the list's column.
    masters::Layout l(s, 7800, 1500);  // clear of "Field Inspector"
    l.code().objectName = QStringLiteral("TxPromoterCode");
    masters::DescribeStaffRows(l, QStringLiteral("promoter_"), QStringLiteral("TxPromoterName"), QStringLiteral("Txaddress1"));
    // The inspector is the parent here, so TxInspectorName shows the name of the inspector chosen,
    // not a name belonging to this record.
    masters::DescribeStaffParent(l, s, QStringLiteral("Field Inspector"), QStringLiteral("TxInspectorCode"),
                                 QStringLiteral("TxInspectorName"), QStringLiteral("promoter_ins_code"),
                                 QStringLiteral("ins_name"));
    l.finish();
    // Only the code has a duplicate message: both name tests, DuplicateOnAdd() and
    // DuplicateOnEdit(), return false on this screen.
    s.msgEmptyName = kNoName;
    s.msgDuplicateCode = QStringLiteral("The Same Promoter code Already Exists.   ");
    s.msgNothingLoaded = QStringLiteral("No promoter is shown to edit.   ");
    s.msgNotUpdated = QStringLiteral("Not saved: this promoter is not one of the current unit's, or no longer exists.   ");
    return s;
}

frmFieldPromoterMaster::frmFieldPromoterMaster(QWidget* parent) : FieldStaffRecord(describe(), parent)
{
    // TxPromoterCode and TxPromoterName are second names for the base's own code and name boxes,
    // not further widgets.
    TxPromoterCode = TxCode;
    TxShortName = box(QStringLiteral("TxShortName"));
    TxPromoterName = TxName;
    // The small "a" matches the name given in describe(); the two spellings must stay alike.
    Txaddress1 = box(QStringLiteral("Txaddress1"));
    TxAddress2 = box(QStringLiteral("TxAddress2"));
    TxAddress3 = box(QStringLiteral("TxAddress3"));
    TxPhone = box(QStringLiteral("TxPhone"));
    TxInspectorCode = box(QStringLiteral("TxInspectorCode"));
    TxInspectorName = box(QStringLiteral("TxInspectorName"));
    PickInspector = addCodeBox(masters::ParentBox(
        TxInspectorCode, TxInspectorName,
        masters::ParentPicker(QStringLiteral("Field Inspector"), QStringLiteral("Inspector Code"),
                              QStringLiteral("Inspector Name"), [] {
                                  // The context is read when the query is built, not when the
                                  // screen is, so the list follows the unit and product current at
                                  // that time. Sorting by code after name keeps inspectors of the
                                  // same name in a fixed order.
                                  const auto& c = mdlSotrava::ctx();
                                  return PickerQuery{QStringLiteral("SELECT ins_code, ins_name FROM fieldinspector "
                                                                    "WHERE unit_code = ? AND ins_product_code = ? "
                                                                    "ORDER BY ins_name, ins_code"),
                                                     {c.CurrentUnitCode, c.CurrentProductCode}};
                              }),
        QString()));
    // Last, once every box and the picker are in place.
    Form_Load();
}

// The inspector is matched on unit as well as code, so a row with the same code in another unit
// cannot supply the name. The product is not part of the search.
plat::Rows frmFieldPromoterMaster::RecordRows(const QString& code)
{
    // Within the current unit; a promoter whose inspector (of the same unit) is
    // missing does not load.
    return db().query(QStringLiteral("SELECT p.promoter_code, p.promoter_short_code, p.promoter_name, p.promoter_add1, "
                                     "p.promoter_add2, p.promoter_add3, p.promoter_phone, p.promoter_ins_code, i.ins_name "
                                     "FROM fieldpromoter p JOIN fieldinspector i ON i.ins_code = p.promoter_ins_code "
                                     "AND i.unit_code = p.unit_code WHERE p.unit_code = ? AND p.promoter_code = ?"),
                      {mdlSotrava::ctx().CurrentUnitCode, code});
}

bool frmFieldPromoterMaster::CheckInputs()
{
    // The code is required only while adding, since an edit keeps the stored one. The inspector is
    // tested by its code, the value the record stores, rather than by the name shown beside it.
    return passChecks({{!EditMode && trimmed(TxPromoterCode).isEmpty(), kNoCode, TxPromoterCode},
                       {trimmed(TxPromoterName).isEmpty(), kNoName, TxPromoterName},
                       {trimmed(Txaddress1).isEmpty(), kNoAddress, Txaddress1},
                       {trimmed(TxInspectorCode).isEmpty(), kNoInspector, TxInspectorCode}});
}
