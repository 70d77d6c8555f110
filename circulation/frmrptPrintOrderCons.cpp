/*
 * Fits the consolidated report into a fixed window with a single input strip. The constructor
 * names the frame's grid anew, adds two date boxes, puts the frame's buttons into the same strip
 * and only then sets up the grid. The report's period is read from the two boxes each time the
 * parameters are asked for.
 */
#include "circulation/frmrptPrintOrderCons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "circulation/print_order_screen.h"
#include "platform/guard.h"
#include "platform/ui.h"

frmrptPrintOrderCons::frmrptPrintOrderCons()
    : ReportScreen(QStringLiteral("Consolidated Print Order Report"), circulation::printOrderScreenOptions())
{
    setObjectName(QStringLiteral("frmrptPrintOrderCons"));
    // Both names point to one grid, so the frame's own work on FBook shows here too; only the
    // object name changes.
    FBookPO = FBook;
    FBookPO->setObjectName(QStringLiteral("FBookPO"));
    const QDate today = QDate::currentDate();
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), today.addDays(-7));
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), today);
    declareEnter({{DTFrom, CmShow}, {DTTo, CmShow}});  // to Show, without pressing it

    takeButtons();
    // One strip under the grid: the two dates and the four buttons, narrow enough to
    // fit the window's fixed width with the dates shown whole.
    if (auto* outer = qobject_cast<QBoxLayout*>(layout())) {
        outer->setContentsMargins(3, 3, 3, 3);
        outer->setSpacing(3);
    }
    for (QDateEdit* d : {DTFrom, DTTo}) d->setMinimumWidth(plat::twipsToPx(1500));
    // The four buttons take 4 x 1215 = 4860 twips and the dates at least 2 x 1500 = 3000, which
    // leaves 1755 of the window's 9615 for labels, gaps and margins.
    for (QPushButton* b : {CmShow, CmExport, CmPrint, CmClose}) b->setFixedWidth(plat::twipsToPx(1215));
    QHBoxLayout* bar = inputBar();
    bar->setSpacing(4);
    bar->addWidget(new QLabel(QStringLiteral("From"), this));
    bar->addWidget(DTFrom);
    bar->addWidget(new QLabel(QStringLiteral("To"), this));
    bar->addWidget(DTTo);
    bar->addStretch(1);
    for (QPushButton* b : {CmShow, CmExport, CmPrint, CmClose}) bar->addWidget(b);
    setFixedSize(plat::twipsToPx(9615), plat::twipsToPx(6825));
    SetupReportGrid();
}

frmrptPrintOrderCons::Params frmrptPrintOrderCons::parameters() const
{
    return {scope(), DTFrom->date(), DTTo->date()};
}
