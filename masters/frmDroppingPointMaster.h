#pragma once
// The dropping point master: the places where a vehicle drops the bundles for the
// agents who collect there, per unit and product, kept in circ_droppingpoint. Codes
// come from the unit's series "ROUTE_" and are taken for real in the saving
// transaction. Each point names its vehicle (chosen with F1 only) and its route (F1,
// or typed: a typed route must be one of the unit's routes, whose name then shows).
// A new point goes to the end of its vehicle's run; the order screen arranges the
// run. The route boxes keep their route from one new point to the next.
#include "common/code_box.h"
#include "common/master_frame.h"

class frmDroppingPointMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmDroppingPointMaster(QWidget* parent = nullptr);

    // Controls.
    QLineEdit* TxMalayalamDropPoint = nullptr;
    QLineEdit* TxVehicle = nullptr;
    QLineEdit* TxVehicleName = nullptr;
    QLineEdit* TxRouteCode = nullptr;
    QLineEdit* TxRouteName = nullptr;
    plat::FlexGrid* GrDropPoint = nullptr;

    /// The vehicle (F1 lists the unit's vehicles of the current product) and the route
    /// (F1 lists the unit's routes; a typed code is looked up when the box is left).
    common::CodeBox* Vehicle = nullptr;
    common::CodeBox* Route = nullptr;

    // Handlers.
    void GrDropPoint_Click() { Grid_Click(); }

protected:
    plat::Rows ListRows() override;
    bool CheckInputs() override;
    bool DuplicateOnAdd() override { return false; }
    bool DuplicateOnEdit() override { return false; }
    void InsertValues(common::MasterValues& v) override;

private:
    static common::MasterSpec describe();
    /// The unit's route of a code (code and name), as the route look-up and the save read it.
    static PickerQuery routeOf(const QString& code);
};
