#pragma once
// The vehicle master: the delivery vehicles of the current unit and product, kept in
// circ_vehiclemaster. Codes come from the unit's series "VEH_" (one series for the
// unit's products, and one code per vehicle in the unit); the code is taken for real
// in the saving transaction, so two workstations never store one code. Names, numbers
// and types may repeat. The Malayalam name is kept as typed and shown in the
// Malayalam typeface; start time, number and type are free text.
#include "common/master_frame.h"

class frmVehicleMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmVehicleMaster(QWidget* parent = nullptr);

    // Controls.
    QLineEdit* TxMalVehicle = nullptr;
    QLineEdit* TxVehicleNumber = nullptr;
    QLineEdit* TxVehicleStartTime = nullptr;
    QLineEdit* TxVehicleType = nullptr;
    plat::FlexGrid* GrVehicle = nullptr;

    void GrVehicle_Click() { Grid_Click(); }

protected:
    bool DuplicateOnAdd() override { return false; }
    bool DuplicateOnEdit() override { return false; }

private:
    static common::MasterSpec describe();
};
