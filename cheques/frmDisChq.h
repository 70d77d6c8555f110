#pragma once
// The dishonoured-cheque monitor screen: the monitor's two sheets
// (dishonour_monitor.h) for a unit the user may work in, a range of dates, a
// category with an optional code, and a highlight threshold.
//
// Opening: both dates today and the sheets laid out for them; then the unit is the
// current one, and the dates follow it: To one month after the unit's latest
// outstanding (when it has one), From the first of the month six months before To.
// A new To moves From the same way. Show lays the sheets out again and builds them,
// unless To lies after the last day of the month after the latest outstanding (a
// unit without outstanding has no such limit). Print writes "rpt.prn" from the main
// sheet; Export saves the main sheet, or the summary when "Summary" is ticked. A
// double-click on the main sheet hides that column until the next Show.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "cheques/dishonour_report.h"
#include "common/category_box.h"
#include "common/code_box.h"
#include "common/report_frame.h"

namespace cheques {

class frmDisChq : public common::ReportScreen<DishonourReport> {
    Q_OBJECT
public:
    frmDisChq();

    plat::SheetGrid* FBookSummary = nullptr;
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;
    QComboBox* CbCategory = nullptr;
    QLineEdit* TxCategoryCode = nullptr;
    QLineEdit* TxCategoryName = nullptr;
    QLineEdit* TxCount = nullptr;
    QCheckBox* ChSummary = nullptr;
    common::CodeBox* Unit = nullptr;
    common::CategoryBox* Category = nullptr;

    /// The dates from the unit in the unit box (its latest outstanding).
    void SetDatesFromUnit();
    /// A double-click on the main sheet: the column hidden.
    void FBook_DblClick(int row, int col);

protected:
    Params parameters() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cheques
