/*
 * Adds two tick boxes to the common print order screen, stacks them with that screen's own
 * controls in its panel, and turns the state of them all into the report's parameters.
 */
#include "circulation/frmrptPrintOrder.h"

frmrptPrintOrder::frmrptPrintOrder() : PrintOrderScreen(QStringLiteral("Print Order Report"))
{
    setObjectName(QStringLiteral("frmrptPrintOrder"));
    ChDisable = new QCheckBox(QStringLiteral("Include Disabled"), this);
    ChDisable->setObjectName(QStringLiteral("ChDisable"));
    ChSundry = new QCheckBox(QStringLiteral("Include Sundry"), this);
    ChSundry->setObjectName(QStringLiteral("ChSundry"));

    // Controls stand from top to bottom in the order they are added here; the stretch at the end
    // keeps them together at the top.
    QVBoxLayout* p = panel();
    addRow(QStringLiteral("Date"), DTFrom);
    addRow(QStringLiteral("Route"), TxRoute);
    p->addWidget(ChDisable);
    p->addWidget(ChSundry);
    p->addWidget(CmShow);
    addRow(QStringLiteral("Report"), CbReport);
    p->addWidget(CmExport);
    p->addWidget(CmPrint);
    p->addWidget(CmClose);
    p->addStretch(1);
    SetupReportGrid();
}

frmrptPrintOrder::Params frmrptPrintOrder::parameters() const
{
    Params p;
    p.scope = scope();
    p.date = DTFrom->date();
    p.route = TxRoute->text();
    p.includeDisabled = ChDisable->isChecked();
    p.includeSundry = ChSundry->isChecked();
    p.choice = choice();
    return p;
}
