#pragma once
// The consolidated print order (print_order_cons.h): the copies of every unit of the
// user for each publishing day from From to To.
#include <QDateEdit>

#include "circulation/print_order_cons.h"
#include "common/report_frame.h"

class frmrptPrintOrderCons : public common::ReportScreen<circulation::PrintOrderConsReport> {
public:
    frmrptPrintOrderCons();

    /// The report's grid (the frame's FBook under the name the screen gives it).
    plat::SheetGrid* FBookPO = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;

protected:
    Params parameters() const override;
};
