/*
 * Runs the consolidated insurance screen, whose rows lead to the single-unit report. The
 * constructor builds the boxes and wires the keys, the double-click and the refresh tick box.
 * Ticking ChAuto starts the frame's auto refresh, which asks the RefreshCounter whether a Show is
 * due; unticking stops it. Shows take their dates from the boxes through parameters().
 */
#include "insurance/frmrptInsuranceCons.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/controls.h"
#include "common/keyfilters.h"
#include "insurance/frmrptInsurance.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace insurance {

frmrptInsuranceCons::frmrptInsuranceCons() : ReportScreen(QStringLiteral("Insurance Report - Consolidated"), captionKeysOnly())
{
    setObjectName(QStringLiteral("frmrptInsuranceCons"));
    CmExport->setText(QStringLiteral("Excel- F6"));
    CmExport->setObjectName(QStringLiteral("CmExcel"));
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    ChAuto = common::makeTick(this, QStringLiteral("ChAuto"), QStringLiteral("Auto Refresh Every"));
    TxSec = new QLineEdit(QStringLiteral("10"), this);
    TxSec->setObjectName(QStringLiteral("TxSec"));
    TxSec->setAlignment(Qt::AlignRight);
    TxSec->setFixedWidth(plat::twipsToPx(600));
    mdlSotrava::InstallAmountKeyFilter(TxSec);
    common::SelectAllOnFocus(TxSec);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("From Date"), DTFrom));
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("To Date"), DTTo));
    inputBar()->addSpacing(16);
    inputBar()->addWidget(ChAuto);
    inputBar()->addWidget(TxSec);
    inputBar()->addWidget(new QLabel(QStringLiteral("Secs."), this));
    inputBar()->addStretch(1);

    // The same key that the report's refusal carries, which ties a wrong range to the From box.
    mapField(QStringLiteral("from"), DTFrom);
    declareEnter({{DTFrom, DTTo}, {DTTo, CmShow}});
    setDrillDown([this](int row, int) { FBook_DblClick(row); });
    plat::bindKey(this, QKeySequence(Qt::Key_Escape), [this] { CmClose_Click(); });
    // TxSec is read again at each tick, so a changed number of seconds counts without ticking the
    // box anew.
    plat::onSignal(ChAuto, &QCheckBox::toggled, this, [this] {
        if (ChAuto->isChecked())
            startAutoRefresh([this] { return refresh.tick(TxSec->text()); });
        else
            stopAutoRefresh();
    });
    SetupReportGrid();
}

frmrptInsuranceCons::Params frmrptInsuranceCons::parameters() const { return {scope(), DTFrom->date(), DTTo->date()}; }

void frmrptInsuranceCons::FBook_DblClick(int row)
{
    const QString unit = cell(row, InsuranceConsReport::Unit);
    // Titles and headings lie above the first data row, the spacer line has no unit, and the total
    // line carries its label in the unit column; none of them names a unit to open.
    if (row < report.firstDataRow() || unit.isEmpty() || unit == InsuranceConsReport::kGrandTotal) return;
    OpenInsuranceReport(unit, DTFrom->date(), DTTo->date());
}

} // namespace insurance
