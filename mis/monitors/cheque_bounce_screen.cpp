/*
 * Puts the date box in front of the monitor frame's own lists, clears the sheet whenever the date
 * changes, and hands the current choices to the report as its parameters.
 */
#include "mis/monitors/cheque_bounce_screen.h"

#include <QLabel>

#include "common/controls.h"

namespace mis {

frmDCmonitor::frmDCmonitor() : MonitorScreen(QStringLiteral("Dishonoured Cheque Monitor"))
{
    setObjectName(QStringLiteral("frmDCmonitor"));
    dtpEnd = common::makeDateBox(this, QStringLiteral("dtpEnd"), QDate::currentDate());
    inputBar()->insertWidget(0, new QLabel(QStringLiteral("Date"), this));
    inputBar()->insertWidget(1, dtpEnd);
    inputBar()->addStretch(1);
    lockWhileBuilding(dtpEnd);
    connect(dtpEnd, &QDateEdit::dateChanged, this, [this] { ClearSheet(); });
    clearOnClick(dtpEnd);
    startMonitor();
    mdlSotrava::SetFixedFrame(this);
}

frmDCmonitor::Params frmDCmonitor::parameters() const
{
    Params p;
    p.unitCode = cmbUnit->currentText();
    p.byInspector = cmbType->currentText() == common::kInspector;
    p.subType = cmbSubType->currentIndex() < 0 ? QString() : cmbSubType->currentText();
    // dtpEnd is null until the constructor has made the box, and today's date stands in until
    // then.
    p.chosen = dtpEnd ? dtpEnd->date() : QDate::currentDate();
    return p;
}

} // namespace mis
