/*
 * Adds a category list, a code box with the name beside it and a date to the common report frame,
 * and passes them to the category despatch report. The category and code controls are created
 * first, then handed to one CategoryBox that works them together; from there on the screen asks
 * that object, not the controls, for the chosen category and code.
 */
#include "circulation/frmrptPromoterwiseDespatchList.h"

#include <QHBoxLayout>

#include "circulation/print_order_screen.h"
#include "common/controls.h"

frmrptPromoterwiseDespatchList::frmrptPromoterwiseDespatchList()
    : ReportScreen(QStringLiteral("Promoter Wise Despatch List"), circulation::printOrderScreenOptions())
{
    setObjectName(QStringLiteral("frmrptPromoterwiseDespatchList"));
    CbCategory = new QComboBox(this);
    CbCategory->setObjectName(QStringLiteral("CbCategory"));
    LbCategory = new QLabel(QStringLiteral("Promoter"), this);
    LbCategory->setObjectName(QStringLiteral("LbCategory"));
    LbCategory->setMinimumWidth(plat::twipsToPx(1100));
    TxPromoterCode = new QLineEdit(this);
    TxPromoterCode->setObjectName(QStringLiteral("TxPromoterCode"));
    TxPromoterCode->setFixedWidth(plat::twipsToPx(1200));
    LbPromoterName = new QLabel(this);
    LbPromoterName->setObjectName(QStringLiteral("LbPromoterName"));
    LbPromoterName->setMinimumWidth(plat::twipsToPx(2500));
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate());

    common::CategoryBoxSpec spec;
    spec.list = CbCategory;
    spec.code = TxPromoterCode;
    spec.name = LbPromoterName;
    spec.label = LbCategory;
    spec.deleteClears = true;
    // The spec is moved away here, so its controls must be set before this line and it must not be
    // used after it.
    Category = new common::CategoryBox(std::move(spec), this);
    common::SelectAllOnFocus(TxPromoterCode);

    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Category"), CbCategory));
    inputBar()->addSpacing(8);
    inputBar()->addWidget(LbCategory);
    inputBar()->addWidget(TxPromoterCode);
    // The name takes the width left over in the bar, so a long one gets the most room.
    inputBar()->addWidget(LbPromoterName, 1);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Date"), DtFrom));
    mapField(QStringLiteral("category"), CbCategory);
    declareEnter({{DtFrom, TxPromoterCode}, {TxPromoterCode, CmShow}});
    SetupReportGrid();
}

frmrptPromoterwiseDespatchList::Params frmrptPromoterwiseDespatchList::parameters() const
{
    // The values go in by position, so their order must follow that of the report's parameters.
    return {scope(), Category->category(), Category->code(), DtFrom->date()};
}
