#pragma once
// Monthly Sale Confirmation (monthly_sale.h): From (today less 7 days) and To (today);
// Enter in To moves to Show. Show lists, Print writes "dlist.prn", Export saves the
// sheet; F5, F7, F11 and F9 work as their captions say.
#include <QDateEdit>

#include "circulation/monthly_sale.h"
#include "common/report_frame.h"

class frmrptMonthlyPrintOrder : public common::ReportScreen<circulation::MonthlySaleReport> {
public:
    frmrptMonthlyPrintOrder();

    QDateEdit* DtFrom = nullptr;
    QDateEdit* DTTo = nullptr;

protected:
    Params parameters() const override;
};
