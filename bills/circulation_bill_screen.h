#pragma once
// The Vesper Bill screen (Circulation > Transactions > "Vesper Bill", under every
// product but the daily; circulation_bills.h): a new window at every use of the menu.
//
// Inputs: "Billing Period" (read-only; F1 lists the billed periods of the current
// product and unit; a pick puts the period's text in the box, From at the period's
// first day under "VSP" and "VDLY", To at its last day; a close without a pick empties
// the box and sets To today), "Bill From Agent Code" (F1 lists the agents of the
// product, scheme and unit whose code begins with the typed text, any use flag; the
// pick puts the name beside it; typing turns the code to upper case and empties the
// name). From and To are hidden. Enter: period -> agent -> Show. Show, Print
// ("bll.prn"), Export (the caption, " - " and From) and Close as on every report
// screen; a double-click on an agent's heading row opens that agent's individual ledger
// for From and To (ledger_opener.h). The caption is a single blank.
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "billing/billed_period_box.h"
#include "bills/circulation_bills.h"
#include "common/code_box.h"
#include "common/report_frame.h"

class frmCirculationBill : public common::ReportScreen<bills::CirculationBillReport> {
public:
    frmCirculationBill();

    QLineEdit* TxPeriod = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLabel* LbAgentName = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    billing::BilledPeriodBox* Period = nullptr;
    common::CodeBox* Agent = nullptr;

    /// The double-click on a grid row (the grid calls it; tests too).
    void FBook_DblClick(int row);

protected:
    Params parameters() const override;
};
