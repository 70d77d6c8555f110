/*
 * Describes the field promoters to the shared staff list, which does the work, and keeps that
 * list's grid under a second name.
 */
#include "masters/frmPromoterList.h"

#include "masters/frmFieldPromoterMaster.h"

masters::FieldStaffListSpec frmPromoterList::describe()
{
    masters::FieldStaffListSpec s;
    s.screenName = QStringLiteral("frmPromoterList");
    s.caption = QStringLiteral("Promoter List");
    s.title = QStringLiteral("Field Promoter List");
    s.gridName = QStringLiteral("GrPromoter");
    s.nameHeading = QStringLiteral("Promoter Name");
    s.keyHeading = QStringLiteral("promoter_code");
    s.table = QStringLiteral("fieldpromoter");
    s.prefix = QStringLiteral("promoter_");
    s.order = QStringLiteral("promoter_code");
    s.recordScreen = QStringLiteral("frmFieldPromoterMaster");
    // Each call makes a new record screen without a parent and keeps no pointer to it, so the
    // caller has to look after it.
    s.makeRecord = [] { return new frmFieldPromoterMaster; };
    return s;
}

frmPromoterList::frmPromoterList(QWidget* parent) : FieldStaffList(describe(), parent) { GrPromoter = Gr; }
