#pragma once
// Print Order Analysis Chart (po_analysis.h): the unit box of the user's units (the login
// unit and its name when the screen opens; F1 lists the user's units, Delete empties
// code and name; Enter moves to Show), From (today less 7 days) and To (today), the
// grouping ("Inspector" chosen, or "Promoter") and one member's code (F1 lists the
// members of the unit box's unit, when the user may work in it). Show lists, Export
// saves the sheet; no print. F5, F11 and F9 work as their captions say.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "circulation/po_analysis.h"
#include "common/report_frame.h"

namespace common {
class CategoryBox;
class CodeBox;
}  // namespace common

class frmRptPrintOrderAnalysisChart : public common::ReportScreen<circulation::PoAnalysisReport> {
public:
    frmRptPrintOrderAnalysisChart();

    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QComboBox* CbCategory = nullptr;
    QLineEdit* TxCategoryCode = nullptr;
    QLineEdit* TxCategoryName = nullptr;
    common::CodeBox* Unit = nullptr;
    common::CategoryBox* Category = nullptr;

protected:
    Params parameters() const override;
};
