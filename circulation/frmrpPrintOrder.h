#pragma once
// Print Order II (print_order_list.h): the agents' current copies route by route. It
// asks for nothing: Show fills the list, Export saves it, Close closes; no print, and
// the buttons act on click only.
#include "circulation/print_order_list.h"
#include "common/report_frame.h"

class frmrpPrintOrder : public common::ReportScreen<circulation::PrintOrderListReport> {
public:
    frmrpPrintOrder();

protected:
    Params parameters() const override { return {scope()}; }
};
