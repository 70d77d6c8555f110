/*
 * Builds the window of the two incentive screens, one by agent and one by promoter. Both
 * constructors pass only a caption and an object name to their shared template base, which calls
 * setupIncentiveScreen for the date boxes, the Escape key and the fixed frame.
 */
#include "insurance/frmrptIncentive.h"

#include <QHBoxLayout>

#include "common/controls.h"
#include "platform/ui.h"

namespace insurance {

// The box pointers come in by reference because the caller maps DTFrom and chains the Enter key
// right after this returns.
void setupIncentiveScreen(common::ReportFrame& screen, QHBoxLayout* bar, QDateEdit*& from, QDateEdit*& to)
{
    screen.CmExport->setText(QStringLiteral("Excel- F6"));
    screen.CmExport->setObjectName(QStringLiteral("CmExcel"));
    from = common::makeDateBox(&screen, QStringLiteral("DTFrom"), QDate::currentDate());
    to = common::makeDateBox(&screen, QStringLiteral("DTTo"), QDate::currentDate());
    bar->addLayout(common::labelledRow(&screen, QStringLiteral("From Date"), from));
    bar->addLayout(common::labelledRow(&screen, QStringLiteral("To Date"), to));
    bar->addStretch(1);
    plat::bindKey(&screen, QKeySequence(Qt::Key_Escape), [&screen] { screen.CmClose_Click(); });
    mdlSotrava::SetFixedFrame(&screen);
}

frmrptIncentive::frmrptIncentive()
    : IncentiveScreen(QStringLiteral("Incentive Report [Agent Wise ] - Consolidated"), QStringLiteral("frmrptIncentive"))
{
}

frmrptIncentivePromoter::frmrptIncentivePromoter()
    : IncentiveScreen(QStringLiteral("Incentive Report [Promoter Wise ] - Consolidated"),
                      QStringLiteral("frmrptIncentivePromoter"))
{
}

} // namespace insurance
