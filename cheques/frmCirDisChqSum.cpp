#include "cheques/frmCirDisChqSum.h"

#include <QElapsedTimer>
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

int DishonourSummaryReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet,
                                 common::ProgressSink& progress)
{
    QElapsedTimer clock;
    clock.start();
    const int last = FillDishonourSummary(db, p.end, sheet, progress);
    sheet.freeze(2);
    progress.message(common::timeTakenText(clock.elapsed()));
    return last;
}

namespace {
/// Display, Excel and Exit without keys; the fill over the screen's own connection; Excel
/// saves the sheet whatever it holds.
common::ReportFrameOptions summaryOptions()
{
    common::ReportFrameOptions o;
    o.functionKeys = false;
    o.privateConnection = true;
    o.exportGate = common::RowGate::None;
    return o;
}
} // namespace

frmCirDisChqSum::frmCirDisChqSum() : ReportScreen(kCaption, summaryOptions())
{
    setObjectName(QStringLiteral("frmCirDisChqSum"));
    cmdDisplay = CmShow;
    cmdExcel = CmExport;
    cmdExit = CmClose;
    cmdDisplay->setText(QStringLiteral("Display"));
    cmdExcel->setText(QStringLiteral("Excel"));
    cmdExit->setText(QStringLiteral("Exit"));
    dtpEnd = common::makeDateBox(this, QStringLiteral("dtpEnd"), {0, 0, 1500, 300});
    dtpEnd->setDate(QDate::currentDate());
    inputBar()->addWidget(new QLabel(QStringLiteral("Date"), this));
    inputBar()->addWidget(dtpEnd);
    inputBar()->addStretch();
    SetupReportGrid();
    plat::onSignal(dtpEnd, &QDateEdit::dateChanged, this, [this] { SetupReportGrid(); });
}

frmCirDisChqSum::Params frmCirDisChqSum::parameters() const
{
    return {scope(), dtpEnd->date()};
}

void frmCirDisChqSum::fillMessage(const QString& text)
{
    plat::MsgBox(text, plat::Buttons::Ok, plat::Icon::Information, kCaption);
}

} // namespace cheques
