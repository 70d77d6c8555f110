/*
 * Builds the entry screen for one fieldinspector record on top of FieldStaffRecord. describe()
 * hands the base the table, columns, messages and rows of boxes; the constructor then picks up the
 * finished boxes, adds the code label and the unit picker, and starts the form. The overrides
 * supply what is particular to inspectors: how a record is read, which inputs are required and
 * when a name counts as taken. LbInspectorCode is more than display: ShowCode() writes it, and
 * CmNew_Click() reads it to learn whether New got a code.
 */
#include "masters/frmFieldInspectorMaster.h"

#include "common/context.h"
#include "common/unit_box.h"
#include "masters/master_layout.h"

namespace {
const QString kNoName = QStringLiteral("Please Enter the Inspector Name.   ");
const QString kNoAddress = QStringLiteral("Please Enter the address.   ");
const QString kNoUnit = QStringLiteral("Please Enter the unit name.   ");
const QString kSameExists = QStringLiteral("The Same Inspector Already Exists.   ");
const QString kNameExists = QStringLiteral("Inspector Already Exists.   ");
constexpr int kWidth = 7800;
// Also the left edge of LbInspectorCode, so that the label lines up with the boxes.
constexpr int kBoxLeft = 1500;  // clear of the longest label
} // namespace

common::MasterSpec frmFieldInspectorMaster::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmFieldInspectorMaster");
    s.caption = QStringLiteral("Field Inspector Master");
    s.title = QStringLiteral("Field Inspector Master");
    s.escCloses = true;
    s.table = QStringLiteral("fieldinspector");
    s.codeColumn = QStringLiteral("ins_code");
    s.nameColumn = QStringLiteral("ins_name");
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("INSP_");
    s.seriesPerUnit = true;
    s.unitScoped = true;
    s.productColumn = QStringLiteral("ins_product_code");
    // No grid: the inspector list stands in for it. gridCol names the list's column.
    masters::Layout l(s, kWidth, kBoxLeft);
    l.reserve();  // the code's row: a label the screen places itself
    masters::DescribeStaffRows(l, QStringLiteral("ins_"), QStringLiteral("TxInspectorName"), QStringLiteral("TxAddress1"));
    // The constructor fetches these two boxes with box() under the same names, so a rename has to
    // be made in both places.
    masters::DescribeStaffParent(l, s, QStringLiteral("Unit"), QStringLiteral("TxUnitCode"), QStringLiteral("TxUnitName"),
                                 QStringLiteral("ins_unit_code"), QStringLiteral("unit_name"));
    l.finish();
    s.msgEmptyName = kNoName;
    s.msgDuplicateAdd = kSameExists;
    s.msgDuplicateEdit = kNameExists;
    s.msgNothingLoaded = QStringLiteral("No inspector is shown to edit.   ");
    s.msgNotUpdated = QStringLiteral("Not saved: this inspector is not one of the current unit's, or no longer exists.   ");
    return s;
}

// describe() runs before the base and the members exist, so it has to stay static and touch no
// widget.
frmFieldInspectorMaster::frmFieldInspectorMaster(QWidget* parent) : FieldStaffRecord(describe(), parent)
{
    TxShortName = box(QStringLiteral("TxShortName"));
    TxInspectorName = TxName;
    TxAddress1 = box(QStringLiteral("TxAddress1"));
    TxAddress2 = box(QStringLiteral("TxAddress2"));
    TxAddress3 = box(QStringLiteral("TxAddress3"));
    TxPhone = box(QStringLiteral("TxPhone"));
    TxUnitCode = box(QStringLiteral("TxUnitCode"));
    TxUnitName = box(QStringLiteral("TxUnitName"));

    const int top = masters::Layout::kFirstRowTop;
    addLabel(QStringLiteral("LbCode"), QStringLiteral("Code"), {120, top + 45});
    LbInspectorCode = addLabel(QStringLiteral("LbInspectorCode"), QString(), {kBoxLeft, top, 1365, masters::Layout::kBoxHeight});
    LbInspectorCode->setFrameShape(QFrame::Panel);
    LbInspectorCode->setFrameShadow(QFrame::Sunken);

    PickUnit = addCodeBox(masters::ParentBox(
        TxUnitCode, TxUnitName, masters::ParentPicker(QStringLiteral("Units"), QStringLiteral("Unit Code"), QStringLiteral("Unit"), [] {
            // The units the user may work in that keep circulation, in their order.
            return common::UserUnitsQuery(mdlSotrava::ctx().CurrentUserId);
        }),
        QString()));
    // Comes last: the boxes, the code label and the picker exist by now, and a virtual call made
    // from this constructor reaches this class's overrides, which it would not from the base's
    // constructor.
    Form_Load();
}

void frmFieldInspectorMaster::ShowCode(const QString& code) { LbInspectorCode->setText(code); }

void frmFieldInspectorMaster::CmNew_Click()
{
    // Taken before the base call, which can open an entry. If New is pressed while one is already
    // open, starting is false and the text typed so far is not cleared below.
    const bool starting = !isEntryOpen();
    FieldStaffRecord::CmNew_Click();
    if (starting && isEntryOpen() && LbInspectorCode->text().isEmpty()) {
        // The unit has no inspector series: nothing can be added here.
        ClearEntry();
        SetEntryState(false);
    }
}

// Two unit columns are at work: unit_code, the unit the record belongs to, limits the search,
// while ins_unit_code, the unit chosen on the screen, is joined to get its name.
plat::Rows frmFieldInspectorMaster::RecordRows(const QString& code)
{
    // Within the current unit; an inspector whose unit is missing from the unit master
    // does not load.
    return db().query(QStringLiteral("SELECT i.ins_code, i.ins_short_code, i.ins_name, i.ins_add1, i.ins_add2, i.ins_add3, "
                                     "i.ins_phone, i.ins_unit_code, u.unit_name FROM fieldinspector i "
                                     "JOIN unitmaster u ON u.unit_code = i.ins_unit_code "
                                     "WHERE i.unit_code = ? AND i.ins_code = ?"),
                      {mdlSotrava::ctx().CurrentUnitCode, code});
}

bool frmFieldInspectorMaster::CheckInputs()
{
    // Each entry holds the failing condition, its message and the box concerned. Blanks alone
    // count as empty. The code is not tested because it comes from the series, not from the user.
    return passChecks({{trimmed(TxInspectorName).isEmpty(), kNoName, TxInspectorName},
                       {trimmed(TxAddress1).isEmpty(), kNoAddress, TxAddress1},
                       {trimmed(TxUnitCode).isEmpty(), kNoUnit, TxUnitCode}});
}

bool frmFieldInspectorMaster::DuplicateOnAdd()
{
    // Over every unit and product.
    if (!OtherRowHolds({QStringLiteral("ins_name")}, {trimmed(TxInspectorName)})) return false;
    inform(kSameExists);
    focusBox(TxInspectorName);
    return true;
}

// True means the name is taken. With OldName "A", saving "A" again asks for rows equal to "A" and
// different from "A", so none is found, even if another inspector is also called "A". Changing it
// to "B" finds any row named "B".
bool frmFieldInspectorMaster::DuplicateOnEdit()
{
    // Over every unit and product; the name kept since Edit always passes.
    if (db().query(QStringLiteral("SELECT 1 FROM fieldinspector WHERE ins_name = ? AND ins_name <> ? LIMIT 1"),
                   {trimmed(TxInspectorName), OldName.trimmed()})
            .empty())
        return false;
    inform(kNameExists);
    return true;
}
