#pragma once
// MIS > Receipt Summary: the monthly collection summary (collection_summary.h) on a screen
// of its own. The units it covers (lvUnits, the user's circulation units, read over the
// screen's own connection when it opens), the range of months (dtpStart, dtpEnd), the
// days taken in every month (txtStartDate, txtEndDate), Display, Excel and Exit; no
// Print and no function keys. A change of a picker or a day box lays the sheet out
// afresh, which clears the figures. Display reads over the frame's private connection
// (the workstation's connection mode); the boxes are locked while it runs, and the time
// taken is told at the end. Excel saves the sheet as it stands.
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

#include "common/display_buttons.h"
#include "common/report_frame.h"
#include "mis/summaries/daily_receipt_summary.h"

namespace plat {
class OwnConnection;
}

namespace mis {

class frmCirRcptSumDaily : public common::ReportScreen<CollectionSummaryReport>, public common::DisplayExcelExit {
public:
    frmCirRcptSumDaily();

    QTreeWidget* lvUnits = nullptr;
    QGroupBox* Frame4 = nullptr;  ///< "Month Range"
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QGroupBox* Frame3 = nullptr;  ///< "Date Range"
    QLineEdit* txtStartDate = nullptr;
    QLineEdit* txtEndDate = nullptr;

    /// Display: a day box that is not a whole number from 1 to 31 is refused; days or
    /// months the wrong way round do nothing; otherwise the figures over the screen's own
    /// connection.
    void CmShow_Click() override;
    /// The empty sheet of the boxes as they stand.
    void ClearReport() { SetupReportGrid(); }
    /// Fills lvUnits over the screen's own connection; a failure is told and leaves it empty.
    void LoadUnitList();

protected:
    Params parameters() const override;

private:
    /// The screen's own connection by the workstation's connection mode; null (after
    /// saying why) when the mode names no server or the server cannot be reached.
    std::unique_ptr<plat::OwnConnection> Lin_Open();
    void lockInputs(bool locked);
};

} // namespace mis
