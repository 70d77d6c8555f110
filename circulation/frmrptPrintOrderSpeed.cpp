/*
 * Extends the common print order screen with a choice between grouping by route and by vehicle.
 * The ChkVehicle tick drives three things: the caption beside the code box, the list that box
 * picks from, and the byVehicle flag given to the report.
 */
#include "circulation/frmrptPrintOrderSpeed.h"

#include "common/codes.h"

frmrptPrintOrderSpeed::frmrptPrintOrderSpeed() : PrintOrderScreen(QStringLiteral("Print Order Report"))
{
    setObjectName(QStringLiteral("frmrptPrintOrderSpeed"));
    ChSundry = new QCheckBox(QStringLiteral("Sundry"), this);
    ChSundry->setObjectName(QStringLiteral("ChSundry"));
    Check1 = new QCheckBox(QStringLiteral("Floating Sales"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    ChkVehicle = new QCheckBox(QStringLiteral("Vehicle"), this);
    ChkVehicle->setObjectName(QStringLiteral("ChkVehicle"));
    // Kept as a member because ChkVehicle_Click rewrites its text; it starts as "Edition" to match
    // the unticked box.
    LbRoute = label(QStringLiteral("Edition"));
    LbRoute->setObjectName(QStringLiteral("LbRoute"));
    QFont bold(QStringLiteral("Times New Roman"));
    bold.setBold(true);
    TxRoute->setFont(bold);

    QVBoxLayout* p = panel();
    addRow(QStringLiteral("Date"), DTFrom);
    p->addWidget(ChSundry);
    p->addWidget(Check1);
    p->addWidget(ChkVehicle);
    addRow(LbRoute, TxRoute);
    p->addWidget(CmShow);
    addRow(QStringLiteral("Report"), CbReport);
    p->addWidget(CmExport);
    p->addWidget(CmPrint);
    p->addWidget(CmClose);
    p->addStretch(1);

    plat::onSignal(ChkVehicle, &QCheckBox::toggled, this, [this] { ChkVehicle_Click(); });
    // The Vesper paper is always grouped by route.
    if (mdlSotrava::ctx().CurrentProductCode == codes::kVesper) ChkVehicle->setEnabled(false);
    SetupReportGrid();
}

void frmrptPrintOrderSpeed::ChkVehicle_Click()
{
    // Only the caption changes here; a code already typed stays in the box.
    LbRoute->setText(ChkVehicle->isChecked() ? QStringLiteral("Vehicle") : QStringLiteral("Edition"));
}

common::PickerSpec frmrptPrintOrderSpeed::RoutePicker() const
{
    return ChkVehicle->isChecked() ? circulation::vehiclePicker() : circulation::routePicker();
}

frmrptPrintOrderSpeed::Params frmrptPrintOrderSpeed::parameters() const
{
    Params p;
    p.scope = scope();
    p.date = DTFrom->date();
    // For the Vesper paper this stays false, because the constructor disables the box while it is
    // still unticked.
    p.byVehicle = ChkVehicle->isChecked();
    p.choice = choice();
    return p;
}
