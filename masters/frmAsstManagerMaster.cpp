/*
 * Sets up a ParentMaster screen over circ_asstmanager, leaving its running to the base class and
 * coding only what differs: the description, the edition picker, the list query and one extra
 * insert value. The constructor passes the results of describe() and edition() to the base, then
 * takes over the controls found there and starts the load. The current unit and product come from
 * the shared context each time a list is read or a row is added, so they are not stored in the
 * screen.
 */
#include "masters/frmAsstManagerMaster.h"

#include "common/context.h"
#include "common/unit_access.h"
#include "masters/master_layout.h"

common::MasterSpec frmAsstManagerMaster::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmAsstManagerMaster");
    s.caption = QStringLiteral("Assistant Manager Master");
    s.title = QStringLiteral("Assistant Manager Master");
    s.escCloses = false;
    s.table = QStringLiteral("circ_asstmanager");
    s.codeColumn = QStringLiteral("mgr_code");
    s.nameColumn = QStringLiteral("mgr_name");
    // Written with the current unit and found by it; the product is written once
    // (InsertValues) and plays no part in finding the row.
    s.unitScoped = true;
    s.gridName = QStringLiteral("GrEdition");
    // The first and last columns have width 0. ListRows selects four values in the order of the
    // columns after the first, so a change here needs the same change in its select list.
    // s.codeColumn and s.nameColumn are read here and must be set above.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, s.codeColumn},
              {QStringLiteral("Sub Edition Name"), 4200, s.nameColumn},
              {QStringLiteral("Edition Name"), 2850, QStringLiteral("unit_name")},
              {QString(), 0, QStringLiteral("mgr_edition")}};
    masters::Layout l(s, 8700);
    l.code();
    l.name();
    // The two box names and the column are given again in edition(), and both places have to
    // agree.
    l.parent(QStringLiteral("Edition"), QStringLiteral("TxUnitCode"), QStringLiteral("TxUnitName"),
             QStringLiteral("mgr_edition"), 4, 3);
    l.finish();
    s.refillOnNew = false;
    s.refillAfterEdit = false;
    s.msgEmptyName = QStringLiteral("Please Enter the Manager Name.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same manager Already Exists.   ");
    s.msgDuplicateCode = masters::kSameCode;
    s.msgNotUpdated = QStringLiteral("Not saved: this manager was added in another unit or no longer exists.   ");
    return s;
}

frmAsstManagerMaster::Parent frmAsstManagerMaster::edition()
{
    Parent p;
    p.codeBox = QStringLiteral("TxUnitCode");
    p.nameBox = QStringLiteral("TxUnitName");
    p.column = QStringLiteral("mgr_edition");
    p.msgMissing = QStringLiteral("Please enter the unit code.   ");
    p.msgMovedExists = QStringLiteral("Manager Already Exists.   ");
    // The query is built inside the lambda, so the user id is read each time the picker asks for
    // it. UnitAccessCondition gets q.binds along with the column, which keeps its values together
    // with its text.
    p.picker = masters::ParentPicker(QStringLiteral("Editions"), QStringLiteral("Edition Code"), QStringLiteral("Edition Name"), [] {
        // The units the user may work in.
        PickerQuery q;
        q.sql = QStringLiteral("SELECT u.unit_code, u.unit_name FROM unitmaster u WHERE ") +
                common::UnitAccessCondition(QStringLiteral("u.unit_code"), mdlSotrava::ctx().CurrentUserId, q.binds) +
                QStringLiteral(" ORDER BY u.unit_name, u.unit_code");
        return q;
    });
    return p;
}

frmAsstManagerMaster::frmAsstManagerMaster(QWidget* parent) : ParentMaster(describe(), edition(), parent)
{
    // These are second pointers to the base's own controls. Form_Load runs here because a load
    // started in the base constructor could not reach this class's ListRows.
    TxUnitCode = ParentCode;
    TxUnitName = ParentName;
    GrEdition = Grid;
    Form_Load();
}

plat::Rows frmAsstManagerMaster::ListRows()
{
    // The managers who look after the current unit, of the current product, whichever
    // unit added them; one whose edition names no unit is not listed.
    const auto& c = mdlSotrava::ctx();
    // A manager added in unit 1 with edition 2 is listed while unit 2 is current, not while unit 1
    // is. The binds follow the order of the marks: unit, then product.
    return db().query(QStringLiteral("SELECT m.mgr_code, m.mgr_name, u.unit_name, m.mgr_edition "
                                     "FROM circ_asstmanager m JOIN unitmaster u ON u.unit_code = m.mgr_edition "
                                     "WHERE u.unit_code = ? AND m.mgr_product_code = ? ORDER BY m.mgr_edition, m.mgr_code"),
                      {c.CurrentUnitCode, c.CurrentProductCode});
}

void frmAsstManagerMaster::InsertValues(common::MasterValues& v)
{
    MasterFrame::InsertValues(v);  // the edition
    // The same product ListRows filters by, so a new row appears in the list if its edition is the
    // current unit.
    v.add(QStringLiteral("mgr_product_code"), mdlSotrava::ctx().CurrentProductCode);
}
