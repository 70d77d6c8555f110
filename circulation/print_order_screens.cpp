/*
 * Ties the names by which the print order and related screens are opened to functions that create
 * them. Registration itself constructs none of the screens listed here: a lambda makes its screen
 * when it is called and returns a plain pointer, so two calls give two separate objects. The
 * seven-day screens are added through a function of their own.
 */
#include "circulation/print_order_screens.h"

#include "circulation/frmAgencyStatus.h"
#include "circulation/frmRptAmendment.h"
#include "circulation/frmRptPrintOrderAnalysisChart.h"
#include "circulation/frmrptMonthlyPrintOrder.h"
#include "circulation/frmRptReturn.h"
#include "circulation/frmrptPromoterwiseDespatchList.h"
#include "circulation/frmrpPrintOrder.h"
#include "circulation/frmrptPrintOrder.h"
#include "circulation/frmrptPrintOrderCons.h"
#include "circulation/frmrptPrintOrderSpeed.h"
#include "circulation/seven_day_screen.h"
#include "common/screens.h"

namespace circulation {

void registerPrintOrderScreens()
{
    using mdlSotrava::registerScreen;
    registerScreen(QStringLiteral("frmrptPrintOrder"), [] { return new frmrptPrintOrder; });
    registerScreen(QStringLiteral("frmrptPrintOrderSpeed"), [] { return new frmrptPrintOrderSpeed; });
    registerScreen(QStringLiteral("frmrptPrintOrderCons"), [] { return new frmrptPrintOrderCons; });
    // This name lacks the "t" of "frmrptPrintOrder" above. The two create different classes, so a
    // slip of one letter opens the wrong screen.
    registerScreen(QStringLiteral("frmrpPrintOrder"), [] { return new frmrpPrintOrder; });
    registerScreen(QStringLiteral("frmAgencyStatus"), [] { return new frmAgencyStatus; });
    registerScreen(QStringLiteral("frmRptAmendment"), [] { return new frmRptAmendment; });
    registerScreen(QStringLiteral("frmrptPromoterwiseDespatchList"), [] { return new frmrptPromoterwiseDespatchList; });
    registerScreen(QStringLiteral("frmRptPrintOrderAnalysisChart"), [] { return new frmRptPrintOrderAnalysisChart; });
    registerScreen(QStringLiteral("frmrptMonthlyPrintOrder"), [] { return new frmrptMonthlyPrintOrder; });
    registerSevenDayScreens();
    registerScreen(QStringLiteral("frmRptReturn"), [] { return new frmRptReturn; });
}

} // namespace circulation
