/*
 * Registers two slip screens by name, each with the table it may write, and builds the vehicle box
 * they bind to a pair of line edits. The box keeps a query builder rather than a finished query,
 * so its list follows the screen's state.
 */
#include "circulation/slip_screens.h"

#include <QLineEdit>

#include "circulation/frmSlipOptions.h"
#include "circulation/frmSlipRoutewise.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/screens.h"
#include "common/write_grants.h"

namespace circulation {

void registerSlipScreens()
{
    using mdlSotrava::registerScreen;
    using namespace common::writes;
    // The despatch slips are laid out in a table of their own.
    registerScreen(QStringLiteral("frmSlipOptions"), [] { return new frmSlipOptions; });
    declareWrites(QStringLiteral("frmSlipOptions"), Who::EveryUser, {rows("circ_slip")});
    registerScreen(QStringLiteral("frmSlipRoutewise"), [] { return new frmSlipRoutewise; });
    declareWrites(QStringLiteral("frmSlipRoutewise"), Who::EveryUser, {rows("circ_slip")});
}

common::CodeBox* BindVehicleBox(QObject* screen, QLineEdit* code, QLineEdit* name, std::function<QString()> product,
                                int widthTwips)
{
    // Qt still gives a read-only edit focus and key presses, so the box can be worked by keys
    // while typing leaves the code alone.
    code->setReadOnly(true);
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    common::CodeBoxSpec vehicle;
    vehicle.box = code;
    vehicle.name = name;
    // The product function is moved into the lambda and called there, so each query built takes
    // the product and unit of that moment, not those at binding.
    vehicle.picker = {[product = std::move(product)] {
                          return PickerQuery{
                              QStringLiteral("SELECT vehicle_code, vehicle_name FROM circ_vehiclemaster "
                                             "WHERE unit_code = ? AND vehicle_product_code = ? ORDER BY vehicle_name"),
                              {mdlSotrava::ctx().CurrentUnitCode, product()}};
                      },
                      2,
                      QStringLiteral("Route"),
                      widthTwips,
                      {{0, QStringLiteral("Route Code")}, {widthTwips, QStringLiteral("Route")}}};
    vehicle.deleteClears = true;
    return new common::CodeBox(std::move(vehicle), screen);
}

} // namespace circulation
