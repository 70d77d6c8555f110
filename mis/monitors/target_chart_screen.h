#pragma once
// MIS > Collection Target Chart: the collection target chart (target_chart.h) on its
// screen. The bar: Display, the end date, the unit (the user's units by priority), the
// type ("Promoter", "Inspector") and the name of one promoter or inspector, "Inactive"
// and "Active", "Ag.Code", Exit; below it the six amount filters, the character filter,
// "3 Months Short", Excel and Apply Filter.
//
// Two kinds of change: one of what is read (unit, type, name, end date, Active,
// Inactive, agent code) lays the chart out afresh and empties the agent table, so
// Display is next; one of a filter box or an amount tick empties the sheet's data rows
// and keeps the table, so Apply Filter lists the same agents again without a query.
// "3 Months Short" only shows or hides sheet columns 10 to 15.
//
// The screen stands on the monitor frame (common/monitor_frame.h): its unit, type and
// name lists (in its own bar, without captions, no Delete in the name list), every query
// over a read-only connection of the screen's own, the inputs locked while Display runs.
// A change of what is read is the frame's clearing of the sheet (the layout afresh).
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <array>

#include "common/monitor_frame.h"
#include "mis/monitors/target_chart.h"

namespace mis {

class frmCollTargetChart : public common::MonitorScreen<TargetChartReport> {
public:
    frmCollTargetChart();

    QDateEdit* dtpEnd = nullptr;
    QComboBox* cmbProduct = nullptr;  ///< hidden, "DLY"
    QCheckBox* chkInactive = nullptr;
    QCheckBox* chkActive = nullptr;
    QLineEdit* txtAgCode = nullptr;

    QGroupBox* fraAmount = nullptr;  ///< "Amount Filter"
    QCheckBox* chkPrev = nullptr;
    QCheckBox* chkCur = nullptr;
    QCheckBox* chkTar = nullptr;
    QCheckBox* chkArr = nullptr;
    QCheckBox* chkOld = nullptr;
    QCheckBox* chk3m = nullptr;
    QLineEdit *txtPreShortMin = nullptr, *txtPreShortMax = nullptr;
    QLineEdit *txtCurShortMin = nullptr, *txtCurShortMax = nullptr;
    QLineEdit *txtTarShortMin = nullptr, *txtTarShortMax = nullptr;
    QLineEdit *txtArrShortMin = nullptr, *txtArrShortMax = nullptr;
    QLineEdit *txtOldArrMin = nullptr, *txtOldArrMax = nullptr;
    QLineEdit *txt3mSrtMin = nullptr, *txt3mSrtMax = nullptr;
    QGroupBox* fraChar = nullptr;  ///< "Character Filter"
    QLineEdit* txtChar1 = nullptr;
    QLineEdit* txtChar2 = nullptr;
    QCheckBox* chkShort3 = nullptr;
    QPushButton* cmdFilter = nullptr;
    QTreeWidget* lvAgent = nullptr;

    // Handlers (the controls call them; tests call them directly).
    /// A filter changed: the data rows emptied, the agent table kept.
    void ClearTargetSheet();
    void chkShort3_Click();
    void cmdFilter_Click();
    void CmShow_Click() override;

protected:
    Params parameters() const override;
    /// The layout afresh (SetupTargetColumns): the previous month's caption of the first
    /// filter, the agent table emptied.
    void sheetCleared() override;

private:
    void showTable();
};

} // namespace mis
