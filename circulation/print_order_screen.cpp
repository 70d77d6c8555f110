#include "circulation/print_order_screen.h"

#include "common/frmListView.h"

namespace circulation {

namespace {
/// Opens the picker and puts its pick's code (or nothing) into the box.
void pickInto(QLineEdit* box, const QString& sql, const QVariantList& binds, const QString& caption, int width,
              const QString& codeHeading, const QString& nameHeading)
{
    const std::optional<PickedRow> row =
        frmListView::ShowForm(sql, binds, 2, caption, width, {{0, codeHeading}, {width, nameHeading}});
    box->setText(row ? row->code() : QString());
}
} // namespace

void pickRoute(QLineEdit* box, const QString& unitCode, const QString& productCode)
{
    pickInto(box,
             QStringLiteral("SELECT DISTINCT d.agent_route, e.edition_name FROM circ_agentdetails d "
                            "JOIN circ_edition e ON e.edition_code = d.agent_route AND e.edition_product_code = ? "
                            "WHERE d.agent_product_code = ? AND d.unit_code = ? ORDER BY d.agent_route"),
             {productCode, productCode, unitCode}, QStringLiteral("Route"), 4000, QStringLiteral("Route Code"),
             QStringLiteral("Route Name"));
}

void pickVehicle(QLineEdit* box, const QString& unitCode, const QString& productCode)
{
    pickInto(box,
             QStringLiteral("SELECT vehicle_code, vehicle_name FROM circ_vehiclemaster "
                            "WHERE unit_code = ? AND vehicle_product_code = ? ORDER BY vehicle_code"),
             {unitCode, productCode}, QStringLiteral("Vehicle"), 6000, QStringLiteral("Vehicle Code"),
             QStringLiteral("Vehicle Name"));
}

common::ReportFrameOptions printOrderScreenOptions()
{
    common::ReportFrameOptions o;
    o.functionKeys = false;
    o.overwriteTitle = QString();
    return o;
}

} // namespace circulation
