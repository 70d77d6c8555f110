/*
 * Builds the window that asks for a billing period and a start agent for the weekly bill run. The
 * constructor makes the boxes, then ties them to the period box and the agent code box, which fill
 * them on a pick. The hidden From and To carry the picked period: parameters() copies them for the
 * run, and a double-click on an agent's heading passes them to the individual ledger.
 */
#include "bills/circulation_bill_screen.h"

#include "agents/agent_picker.h"
#include "bills/bill_screen_boxes.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/controls.h"
#include "platform/ui.h"

frmCirculationBill::frmCirculationBill() : ReportScreen(QStringLiteral(" "))
{
    setObjectName(QStringLiteral("frmCirculationBill"));
    TxPeriod = new QLineEdit(this);
    TxPeriod->setObjectName(QStringLiteral("TxPeriod"));
    TxPeriod->setReadOnly(true);
    TxPeriod->setMinimumWidth(plat::twipsToPx(2800));
    TxAgentCode = new QLineEdit(this);
    TxAgentCode->setObjectName(QStringLiteral("TxAgentCode"));
    LbAgentName = new QLabel(this);
    LbAgentName->setObjectName(QStringLiteral("LbAgentName"));
    LbAgentName->setMinimumWidth(plat::twipsToPx(3000));
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    DTFrom->hide();
    DTTo->hide();
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod));
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Bill From Agent Code"), TxAgentCode));
    inputBar()->addWidget(LbAgentName);
    inputBar()->addStretch(1);

    // The product is read once, while the window is built, so the rule for From stays as chosen
    // here. Outside the two weekly products a pick leaves From as it stands.
    const QString product = mdlSotrava::ctx().CurrentProductCode;
    const bool weekly = product == codes::kVesper || product == codes::kSecondDaily;
    billing::BilledPeriodSpec period;
    period.box = TxPeriod;
    period.from = DTFrom;
    period.to = DTTo;
    period.products = billing::PeriodProducts::CurrentProduct;
    period.fromRule = weekly ? billing::PeriodFrom::PeriodTextStart : billing::PeriodFrom::Unchanged;
    period.noPick = billing::NoPeriodPicked::EmptyToToday;
    period.connection = [this] { return db(); };
    Period = new billing::BilledPeriodBox(std::move(period), this);

    agents::AgentPick pick;
    // Passed as a function, so the scheme is the one current when the picker asks, not when the
    // window was built.
    pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
    pick.schemeRequired = true;
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, LbAgentName, pick);
    agent.lookup = {};  // a typed code counts only once picked
    Agent = addCodeBox(std::move(agent));
    bills::CapitalsAsTyped(TxAgentCode);
    common::SelectAllOnFocus(TxPeriod);
    common::SelectAllOnFocus(TxAgentCode);

    declareEnter({{TxPeriod, TxAgentCode}, {TxAgentCode, CmShow}});
    mapField(QStringLiteral("period"), TxPeriod);
    mapField(QStringLiteral("agent"), TxAgentCode);
    setDrillDown([this](int row, int) { FBook_DblClick(row); });
    // Comes last, when every box that parameters() reads exists.
    SetupReportGrid();
}

void frmCirculationBill::FBook_DblClick(int row) { bills::OpenLedgerOfRow(sheet(), row, DTFrom->date(), DTTo->date()); }

frmCirculationBill::Params frmCirculationBill::parameters() const
{
    Params p;
    p.scope = scope();
    p.period = TxPeriod->text();
    p.from = DTFrom->date();
    p.to = DTTo->date();
    p.startAgent = TxAgentCode->text();
    // An empty name beside a typed code tells the run that the code was not picked, and the run is
    // then refused.
    p.agentName = LbAgentName->text();
    p.caption = windowTitle();
    return p;
}
