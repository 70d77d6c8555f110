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

    /// Enter in either date moves the focus to Show (without pressing it).
    void DT_KeyDown(int key);

protected:
    Params parameters() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
