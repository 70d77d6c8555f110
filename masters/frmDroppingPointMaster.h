#pragma once
// The dropping point master: the places where a vehicle drops the bundles for the
// agents who collect there, per unit and product, kept in circ_droppingpoint. Codes
// come from the unit's series "ROUTE_" and are taken for real in the saving
// transaction. Each point names its vehicle (chosen with F1 only) and its route (F1,
// or typed: a typed route must be one of the unit's routes, whose name then shows).
// A new point goes to the end of its vehicle's run; the order screen arranges the
// run. The route boxes keep their route from one new point to the next.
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

    // Handlers.
    void GrDropPoint_Click() { Grid_Click(); }
    /// F1 in the vehicle code box: the unit's vehicles of the current product.
    void TxVehicle_KeyDown(int key);
    /// F1 in the route code box: the unit's routes.
    void TxRouteCode_KeyDown(int key);
    /// Takes the vehicle picker's choice into the vehicle boxes and empties the picks.
    void TakeVehiclePick();
    /// Takes the route picker's choice into the route boxes and empties the picks.
    void TakeRoutePick();
    /// A change of the vehicle code empties the vehicle's name.
    void TxVehicle_Change();
    /// A change of the route code shows the name of the unit's route of that code
    /// (none when there is no such route).
    void TxRouteCode_Change();

protected:
    plat::Rows ListRows() override;
    bool CheckInputs() override;
    bool DuplicateOnAdd() override { return false; }
    bool DuplicateOnEdit() override { return false; }
    void InsertValues(common::MasterValues& v) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static common::MasterSpec describe();
    /// The product whose routes the points of the current product lie on.
    static QString routeProduct();
};
