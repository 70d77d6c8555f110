#pragma once
// The batch bill screen (Reports > "Circulation Bill"), the circulation ledger screen
// (Reports > "Ledger") and the calendar bill screen (Reports > "Calender Bill"):
// batch_bill_screen.h with their settings.
#include "bills/batch_bill_screen.h"

class frmDailyBill : public bills::BatchBillScreen<bills::DailyBillReport> {
public:
    frmDailyBill() : BatchBillScreen(QStringLiteral("frmDailyBill"), QStringLiteral("Daily Bill")) {}
};

class frmCirculationLedger : public bills::BatchBillScreen<bills::CirculationLedgerReport> {
public:
    frmCirculationLedger() : BatchBillScreen(QStringLiteral("frmCirculationLedger"), QStringLiteral("Circulation Ledger")) {}
};

class frmCalenderBill : public bills::BatchBillScreen<bills::CalendarBillReport> {
public:
    frmCalenderBill() : BatchBillScreen(QStringLiteral("frmCalenderBill"), QStringLiteral("Calender Bill")) {}
};
