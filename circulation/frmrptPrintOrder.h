#pragma once
// Print Order I (print_order.h): the despatch list and the print order of a date for
// all routes or one, with or without the disabled and the sundry agents.
#include <QCheckBox>

#include "circulation/print_order.h"
#include "circulation/print_order_screen.h"

class frmrptPrintOrder : public circulation::PrintOrderScreen<circulation::PrintOrderReport> {
public:
    frmrptPrintOrder();

    QCheckBox* ChDisable = nullptr;
    QCheckBox* ChSundry = nullptr;

protected:
    Params parameters() const override;
};
