#pragma once
// The screen of the batch bills and of the circulation ledger (batch_bills.h): one base,
// two settings.
//
// Inputs: "Billing Period" (F1 lists the billed periods of the Vesper paper, or of the
// daily for every other product, and sets From and To), "From", "To", "Bill no From"
// (the start agent: F1 lists the agents of the product and scheme; typing turns it to
// upper case), its name beside it, and on the ledger "Sl No" (the serial to go on
// from, "#" at opening). Enter: period -> agent -> Show, From -> To -> Show (the
// ledger's agent box moves nowhere). Show, Print, Export and Close as on every report
// screen; a double-click on an agent's heading row ("Agent" in column 1) opens that
// agent's individual ledger for the From and To in the boxes (ledger_opener.h).
//
// What the two screens differ in:
//   - a close of the period list without a pick: the bill screen empties the period
//     box and sets To today and From thirty days before (for the Vesper paper it keeps
//     both dates); the ledger changes nothing;
//   - typing in the agent box empties the name on the bill screen, not on the ledger.
// The calendar bill screen is the bill screen, except that its period box takes a
// period from the list only (read-only), a close of the period list
// without a pick under the Vesper paper empties the period box and sets To today (From
// stays), and its agent list offers the agents whatever their use flag.
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "agents/agent_picker.h"
#include "billing/billed_period_box.h"
#include "bills/batch_bills.h"
#include "bills/bill_grid.h"
#include "bills/bill_screen_boxes.h"
#include "common/code_box.h"
#include "common/codes.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/report_frame.h"
#include "platform/ui.h"

namespace bills {

template <class R>
class BatchBillScreen : public common::ReportScreen<R> {
public:
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLabel* LbName = nullptr;
    QLineEdit* TxSlNo = nullptr;  ///< the ledger only
    billing::BilledPeriodBox* Period = nullptr;
    common::CodeBox* Agent = nullptr;

    /// The double-click on a grid row (the grid calls it; tests too).
    void FBook_DblClick(int row) { OpenLedgerOfRow(this->sheet(), row, DTFrom->date(), DTTo->date()); }

protected:
    BatchBillScreen(const QString& name, const QString& caption) : common::ReportScreen<R>(caption)
    {
        this->setObjectName(name);
        const bool ledger = this->report.settings().variant == BillVariant::Ledger;
        const bool calendar = this->report.settings().variant == BillVariant::Calendar;
        TxPeriod = new QLineEdit(this);
        TxPeriod->setObjectName(QStringLiteral("TxPeriod"));
        TxPeriod->setReadOnly(calendar);  // the calendar's period comes from its list only
        DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
        DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
        TxAgentCode = new QLineEdit(this);
        TxAgentCode->setObjectName(QStringLiteral("TxAgentCode"));
        LbName = new QLabel(this);
        LbName->setObjectName(QStringLiteral("LbName"));
        LbName->setMinimumWidth(plat::twipsToPx(3000));

        auto* inputs = new QGridLayout;
        inputs->addLayout(common::labelledRow(this, QStringLiteral("Billing Period"), TxPeriod), 0, 0);
        inputs->addLayout(common::labelledRow(this, QStringLiteral("From"), DTFrom), 0, 1);
        inputs->addLayout(common::labelledRow(this, QStringLiteral("To"), DTTo), 0, 2);
        inputs->addLayout(common::labelledRow(this, QStringLiteral("Bill no From"), TxAgentCode), 1, 0);
        inputs->addWidget(LbName, 1, 1);
        if (ledger) {
            TxSlNo = new QLineEdit(QStringLiteral("#"), this);
            TxSlNo->setObjectName(QStringLiteral("TxSlNo"));
            inputs->addLayout(common::labelledRow(this, QStringLiteral("Sl No"), TxSlNo), 1, 2);
        }
        TxPeriod->setMinimumWidth(plat::twipsToPx(2800));
        this->inputBar()->addLayout(inputs);
        this->inputBar()->addStretch(1);

        const QString product = mdlSotrava::ctx().CurrentProductCode;
        billing::BilledPeriodSpec period;
        period.box = TxPeriod;
        period.from = DTFrom;
        period.to = DTTo;
        period.noPick = ledger                             ? billing::NoPeriodPicked::KeepAll
                        : product != codes::kVesper ? billing::NoPeriodPicked::EmptyLastThirtyDays
                        : calendar                        ? billing::NoPeriodPicked::EmptyToToday
                                                          : billing::NoPeriodPicked::EmptyKeepDates;
        period.connection = [this] { return this->db(); };
        Period = new billing::BilledPeriodBox(std::move(period), this);

        agents::AgentPick pick;
        pick.scheme = [] { return mdlSotrava::ctx().CurrentSchemeCode; };
        pick.schemeRequired = true;
        pick.hideFlagged = !calendar;
        common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, ledger ? common::TextSlot() : LbName, pick);
        agent.lookup = {};  // a typed code is a start, not an agent to look up
        if (ledger) agent.fills.push_back({LbName, agents::kPickName, {}, false});
        Agent = this->addCodeBox(std::move(agent));
        CapitalsAsTyped(TxAgentCode);
        common::SelectAllOnFocus(TxPeriod);
        common::SelectAllOnFocus(TxAgentCode);

        if (ledger)
            this->declareEnter({{TxPeriod, TxAgentCode}, {DTFrom, DTTo}, {DTTo, this->CmShow}});
        else
            this->declareEnter({{TxPeriod, TxAgentCode}, {TxAgentCode, this->CmShow}, {DTFrom, DTTo}, {DTTo, this->CmShow}});
        this->mapField(QStringLiteral("from"), DTFrom);
        this->mapField(QStringLiteral("period"), TxPeriod);
        this->setDrillDown([this](int row, int) { FBook_DblClick(row); });
        this->SetupReportGrid();
    }

    typename R::Params parameters() const override
    {
        typename R::Params p;
        p.scope = this->scope();
        p.period = TxPeriod->text();
        p.from = DTFrom->date();
        p.to = DTTo->date();
        p.startAgent = TxAgentCode->text();
        if (TxSlNo) p.slNo = TxSlNo->text();
        p.caption = this->windowTitle();
        return p;
    }
};

} // namespace bills
