#pragma once
// MIS > "Collection Target" (collection_target.h): the unit (the user's units), a
// category (Promoter, Inspector, Edition) and one member, Active or Inactive agents and
// the Till Date. The billing month is never picked: it is the month before the Till
// Date's month, shown in the locked period box, From and To hidden. The request is
// read once, when Show is pressed.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "common/category_box.h"
#include "common/report_frame.h"
#include "mis/collection_target.h"

namespace mis {

class frmrptDlyCollectionTarget : public common::ReportScreen<CollectionTargetReport> {
public:
    frmrptDlyCollectionTarget();

    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QComboBox* CbCategory = nullptr;
    QLineEdit* TxCategoryCode = nullptr;
    QLineEdit* TxCategoryName = nullptr;
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QDateEdit* DTDate = nullptr;
    QCheckBox* ChkActive = nullptr;
    QCheckBox* ChkInactive = nullptr;
    common::CodeBox* Unit = nullptr;
    common::CategoryBox* Category = nullptr;

    /// Show reads the request and runs the build.
    void CmShow_Click() override;

protected:
    Params parameters() const override;

private:
    /// From, To and the period box from the Till Date.
    void setPeriod();

    bool titled_ = false;
};

} // namespace mis
