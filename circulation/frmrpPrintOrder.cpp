/*
 * Fits the common report frame to a list that needs no input: plain captions on the buttons, then
 * the grid and a fixed frame.
 */
#include "circulation/frmrpPrintOrder.h"

#include "circulation/print_order_screen.h"

frmrpPrintOrder::frmrpPrintOrder() : ReportScreen(QStringLiteral("PrintOrder"), circulation::printOrderScreenOptions())
{
    setObjectName(QStringLiteral("frmrpPrintOrder"));
    CmShow->setText(QStringLiteral("Show"));
    CmExport->setText(QStringLiteral("Export"));
    CmClose->setText(QStringLiteral("Close"));
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this);  // at 8985 x 6810 twips its copy columns would be cut
}
