#pragma once
// The dishonoured-cheque summary screen (dishonour_summary.h): the end date, Display
// (lays the sheet out and fills it over the screen's own connection, the frame's private
// connection, then tells how long it took), Excel (the sheet as a workbook, whatever it
// holds) and Exit. A new
// date lays the sheet out again, which clears the figures.
#include <QDateEdit>

#include "cheques/dishonour_summary.h"
#include "common/display_buttons.h"
#include "common/report_frame.h"

namespace cheques {

class frmCirDisChqSum : public common::ReportScreen<DishonourSummaryReport>, public common::DisplayExcelExit {
    Q_OBJECT
public:
    frmCirDisChqSum();

    QDateEdit* dtpEnd = nullptr;

protected:
    Params parameters() const override;
};

} // namespace cheques
