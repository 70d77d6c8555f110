#pragma once
// The department master: the departments the account heads belong to, kept in
// departmentmaster, shared by all units. Codes come from the series "DEPT_NO" and
// are never typed. Opened from the Master menu, in the head office only.
#include "common/master_frame.h"

class frmDeptMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmDeptMaster(QWidget* parent = nullptr);

    plat::FlexGrid* GrDept = nullptr;

    // Handlers.
    void GrDept_Click() { Grid_Click(); }

protected:
    bool MayOpen() override;

private:
    static common::MasterSpec describe();
};
