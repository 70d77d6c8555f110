#pragma once
// Print Order III (print_order_speed.h): the despatch list and the print order of a
// date by route or, with "Vehicle" ticked, by vehicle. Every menu choice opens a window
// of its own. The route box, "Sundry" and "Floating Sales" can be set but change
// nothing in the report.
#include <QCheckBox>

#include "circulation/print_order_screen.h"
#include "circulation/print_order_speed.h"

class frmrptPrintOrderSpeed : public circulation::PrintOrderScreen<circulation::PrintOrderSpeedReport> {
public:
    frmrptPrintOrderSpeed();

    QCheckBox* ChSundry = nullptr;
    QCheckBox* Check1 = nullptr;  ///< "Floating Sales"
    QCheckBox* ChkVehicle = nullptr;
    QLabel* LbRoute = nullptr;

    /// "Vehicle" ticked or not: the box is a vehicle box or a route box.
    void ChkVehicle_Click();

protected:
    Params parameters() const override;
    common::PickerSpec RoutePicker() const override;
};
