#pragma once
// Daily Amendment (daily_amendments.h): the date, and the unit box of the user's units
// (the login unit and its name when the screen opens; F1 lists the user's units, Delete
// empties code and name). Delete in the date moves to the unit box; Enter in the unit box
// moves to Show without pressing it. Show lists, Export saves the sheet; no print.
#include <QDateEdit>
#include <QLineEdit>

#include "circulation/daily_amendments.h"
#include "common/report_frame.h"

namespace common {
class CodeBox;
}

class frmRptAmendment : public common::ReportScreen<circulation::DailyAmendmentReport> {
public:
    frmRptAmendment();

    QDateEdit* DTAmend = nullptr;
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    common::CodeBox* Unit = nullptr;

protected:
    Params parameters() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
