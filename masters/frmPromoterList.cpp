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
    s.productColumn = QStringLiteral("promoter_product_code");
    s.columns = {QStringLiteral("promoter_code"), QStringLiteral("promoter_name"), QStringLiteral("promoter_add1"),
                 QStringLiteral("promoter_add2"), QStringLiteral("promoter_add3"), QStringLiteral("promoter_phone")};
    s.order = QStringLiteral("promoter_code");
    s.recordScreen = QStringLiteral("frmFieldPromoterMaster");
    s.makeRecord = [] { return new frmFieldPromoterMaster; };
    return s;
}

frmPromoterList::frmPromoterList(QWidget* parent) : FieldStaffList(describe(), parent) { GrPromoter = Gr; }
