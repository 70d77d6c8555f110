#pragma once
// "Vesper Returns" (Reports > Returns): the daily return report (daily_returns.h) between
// two entry dates, for every return or for one promoter's agents. Enter walks From ->
// To -> promoter -> Show (without pressing it); F1 in the promoter box lists the login
// unit's promoters of the product, and the pick's name shows after two blanks; a code
// typed by hand stands without a name. No print, no function keys.
#include <QDateEdit>
#include <QLineEdit>

#include "circulation/daily_returns.h"
#include "common/code_box.h"
#include "common/report_frame.h"

namespace circulation {

class frmRptReturn : public common::ReportScreen<DailyReturnReport> {
    Q_OBJECT
public:
    frmRptReturn();

    QDateEdit* DtFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QLineEdit* TxPromoterCode = nullptr;
    QLineEdit* TxPromoterName = nullptr;
    common::CodeBox* Promoter = nullptr;

protected:
    Params parameters() const override;
};

} // namespace circulation
