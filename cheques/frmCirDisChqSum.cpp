/*
 * Gives the summary report its one input, an end date, and lays the sheet out afresh whenever that
 * date changes, so the headings follow the box.
 */
#include "cheques/frmCirDisChqSum.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/context.h"
#include "common/controls.h"
#include "platform/guard.h"
#include "platform/messages.h"

namespace cheques {

namespace {
const QString kCaption = QStringLiteral("Circulation - Dishonoured Cheque Summary");
}

frmCirDisChqSum::frmCirDisChqSum() : ReportScreen(kCaption, common::ReportFrameOptions::secondServerSummary()), DisplayExcelExit(this)
{
    setObjectName(QStringLiteral("frmCirDisChqSum"));
    dtpEnd = common::makeDateBox(this, QStringLiteral("dtpEnd"), {0, 0, 1500, 300});
    dtpEnd->setDate(QDate::currentDate());
    inputBar()->addWidget(new QLabel(QStringLiteral("Date"), this));
    inputBar()->addWidget(dtpEnd);
    inputBar()->addStretch();
    // Called by hand because the date was set before the signal was connected, so no change has
    // laid the sheet out yet.
    SetupReportGrid();
    plat::onSignal(dtpEnd, &QDateEdit::dateChanged, this, [this] { SetupReportGrid(); });
}

frmCirDisChqSum::Params frmCirDisChqSum::parameters() const
{
    return {scope(), dtpEnd->date()};
}

} // namespace cheques
