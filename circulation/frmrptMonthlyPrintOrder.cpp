/*
 * Adds two date boxes to the common report frame and hands their values to the monthly sale
 * report. The dates start as a period of eight days, since both ends count: the 1st to the 8th,
 * for example.
 */
#include "circulation/frmrptMonthlyPrintOrder.h"

#include <QHBoxLayout>

#include "common/controls.h"

frmrptMonthlyPrintOrder::frmrptMonthlyPrintOrder() : ReportScreen(QStringLiteral("Monthly Sales Confirmation Report"))
{
    setObjectName(QStringLiteral("frmrptMonthlyPrintOrder"));
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), QDate::currentDate().addDays(-7));
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("From Date"), DtFrom));
    inputBar()->addSpacing(12);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("To Date"), DTTo));
    inputBar()->addStretch(1);
    // The report's refusals name the field "from"; this ties that name to the box, so both
    // spellings must stay the same.
    mapField(QStringLiteral("from"), DtFrom);
    declareEnter({{DTTo, CmShow}});
    SetupReportGrid();
}

frmrptMonthlyPrintOrder::Params frmrptMonthlyPrintOrder::parameters() const
{
    return {scope(), DtFrom->date(), DTTo->date()};
}
