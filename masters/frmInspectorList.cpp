/*
 * Sets up the inspector list by describing it to FieldStaffList, which gets the table, the sort
 * order and a factory for the record screen from describe().
 */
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
    s.prefix = QStringLiteral("ins_");
    s.order = QStringLiteral("ins_name, ins_code");
    // The same text as the screenName set in frmFieldInspectorMaster::describe(); keep the two
    // equal.
    s.recordScreen = QStringLiteral("frmFieldInspectorMaster");
    s.makeRecord = [] { return new frmFieldInspectorMaster; };
    return s;
}

frmInspectorList::frmInspectorList(QWidget* parent) : FieldStaffList(describe(), parent) { GrInspector = Gr; }
