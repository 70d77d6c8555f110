#include "masters/frmInspectorList.h"

#include "masters/frmFieldInspectorMaster.h"

masters::FieldStaffListSpec frmInspectorList::describe()
{
    masters::FieldStaffListSpec s;
    s.screenName = QStringLiteral("frmInspectorList");
    s.caption = QStringLiteral("Inspector List");
    s.title = QStringLiteral("Field Inspector List");
    s.gridName = QStringLiteral("GrInspector");
    s.nameHeading = QStringLiteral("Inspector Name");
    s.keyHeading = QString();
    s.table = QStringLiteral("fieldinspector");
    s.productColumn = QStringLiteral("ins_product_code");
    s.columns = {QStringLiteral("ins_code"), QStringLiteral("ins_name"), QStringLiteral("ins_add1"),
                 QStringLiteral("ins_add2"), QStringLiteral("ins_add3"), QStringLiteral("ins_phone")};
    s.order = QStringLiteral("ins_name, ins_code");
    s.recordScreen = QStringLiteral("frmFieldInspectorMaster");
    s.makeRecord = [] { return new frmFieldInspectorMaster; };
    return s;
}

frmInspectorList::frmInspectorList(QWidget* parent) : FieldStaffList(describe(), parent) { GrInspector = Gr; }
