#pragma once
// The bank master: the banks, branch by branch, on which cheques and drafts are
// drawn, kept in bankmaster, one list for all units. Codes come from the series
// "bank_no"; beside the name each bank has a location. One bank name may stand at
// several locations: a new bank is a duplicate only when its name and its location
// both exist together, while an edited name is checked alone.
#include "common/master_frame.h"

class frmBankMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmBankMaster(QWidget* parent = nullptr);

    QLineEdit* TxLocation = nullptr;
    plat::FlexGrid* GrBank = nullptr;

    // Handlers.
    void GrBank_Click() { Grid_Click(); }

protected:
    bool DuplicateOnAdd() override;

private:
    static common::MasterSpec describe();
};
