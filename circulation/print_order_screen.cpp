/*
 * Builds what the print order screens are set up with: two picker specs, whose queries run later,
 * and the report frame's options. A picker function reads the login context when it is called and
 * copies the unit and product codes into its query. A spec therefore keeps asking for the codes it
 * was built with, and a change of unit or product needs a new spec.
 */
#include "circulation/print_order_screen.h"


namespace circulation {

common::PickerSpec routePicker()
{
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    common::PickerSpec p;
    p.query = [unit = c.CurrentUnitCode, product = c.CurrentProductCode] {
        // The product is bound twice, for the route's edition row and for the agent's detail row.
        // DISTINCT lists a route once however many agents it has.
        return PickerQuery{
            QStringLiteral("SELECT DISTINCT d.agent_route, e.edition_name FROM circ_agentdetails d "
                           "JOIN circ_edition e ON e.edition_code = d.agent_route AND e.edition_product_code = ? "
                           "WHERE d.agent_product_code = ? AND d.unit_code = ? ORDER BY d.agent_route"),
            {product, product, unit}};
    };
    p.caption = QStringLiteral("Route");
    p.widthTwips = 4000;
    p.columns = {{0, QStringLiteral("Route Code")}, {4000, QStringLiteral("Route Name")}};
    return p;
}

common::PickerSpec vehiclePicker()
{
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    common::PickerSpec p;
    p.query = [unit = c.CurrentUnitCode, product = c.CurrentProductCode] {
        return PickerQuery{QStringLiteral("SELECT vehicle_code, vehicle_name FROM circ_vehiclemaster "
                                          "WHERE unit_code = ? AND vehicle_product_code = ? ORDER BY vehicle_code"),
                           {unit, product}};
    };
    p.caption = QStringLiteral("Vehicle");
    p.widthTwips = 6000;
    p.columns = {{0, QStringLiteral("Vehicle Code")}, {6000, QStringLiteral("Vehicle Name")}};
    return p;
}

common::ReportFrameOptions printOrderScreenOptions()
{
    common::ReportFrameOptions o;
    o.functionKeys = false;
    o.overwriteTitle = QString();
    return o;
}

} // namespace circulation
