#include "masters/frmDroppingPointMaster.h"

#include "common/context.h"
#include "common/malayalam.h"
#include "masters/network.h"

using common::MasterBox;
using common::MasterSpec;

namespace {
const QString kNoCode = QStringLiteral("Please Dropping Point Code.   ");
const QString kEmptyName = QStringLiteral("Please Enter the Dropping Point.   ");
const QString kNoVehicle = QStringLiteral("Please Enter the Vehicle Code.   ");
const QString kUnknownRoute = QStringLiteral("The Route Code does not exist in the Route Master.   ");

// Grid columns (only the code, the name and the vehicle's name are seen).
constexpr int kColCode = 1, kColName = 2, kColVehicleName = 4, kColVehicle = 6, kColMalName = 7, kColRoute = 8,
              kColRouteName = 9;
} // namespace

MasterSpec frmDroppingPointMaster::describe()
{
    MasterSpec s;
    s.screenName = QStringLiteral("frmDroppingPointMaster");
    s.caption = QStringLiteral("Dropping Point Master");
    s.title = QStringLiteral("Dropping Point Master");
    s.titleAt = {0, 0, 10305, 345};
    s.widthTwips = 10335;
    s.heightTwips = 6825;
    s.escCloses = false;

    s.table = QStringLiteral("circ_droppingpoint");
    s.codeColumn = QStringLiteral("drop_code");
    s.nameColumn = QStringLiteral("drop_name");
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("ROUTE_");
    s.seriesPerUnit = true;
    s.unitScoped = true;
    s.productColumn = QStringLiteral("drop_product_code");

    using R = MasterBox::Role;
    MasterBox vehicle = MasterBox::make(R::Extra, QStringLiteral("TxVehicle"), QStringLiteral("Vehicle"), {120, 1605},
                                        {1680, 1560, 1395, 285}, QStringLiteral("drop_vehicle"), kColVehicle);
    vehicle.locked = true;  // chosen with F1 only
    MasterBox vehicleName = MasterBox::make(R::Extra, QStringLiteral("TxVehicleName"), QString(), {},
                                            {3090, 1560, 3885, 285}, QString(), kColVehicleName);
    vehicleName.locked = true;
    MasterBox route = MasterBox::make(R::Extra, QStringLiteral("TxRouteCode"), QStringLiteral("Route"), {120, 1920},
                                      {1680, 1875, 1395, 285}, QStringLiteral("drop_route"), kColRoute);
    route.keptOnClear = true;  // the next point starts on the same route
    MasterBox routeName = MasterBox::make(R::Extra, QStringLiteral("TxRouteName"), QString(), {}, {3090, 1875, 3885, 285},
                                          QString(), kColRouteName);
    routeName.locked = true;
    routeName.keptOnClear = true;
    // The codes before their names: a code's change empties or looks up the name.
    s.boxes = {MasterBox::make(R::Code, QStringLiteral("TxCode"), QStringLiteral("Code"), {120, 585},
                               {1680, 540, 1395, 285}, s.codeColumn, kColCode),
               MasterBox::make(R::Name, QStringLiteral("TxName"), QStringLiteral("Dropping Point"), {120, 900},
                               {1680, 855, 5295, 285}, s.nameColumn, kColName),
               // Directly under the name, without a label of its own; taller for the Malayalam face.
               MasterBox::make(R::Extra, QStringLiteral("TxMalayalamDropPoint"), QString(), {}, {1680, 1170, 5295, 360},
                               QStringLiteral("drop_mal_drop_point"), kColMalName),
               vehicle,
               vehicleName,
               route,
               routeName};

    s.gridName = QStringLiteral("GrDropPoint");
    s.gridAt = {30, 2310, 10275, 3705};
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, QStringLiteral("drop_code")},
              {QStringLiteral("Dropping Point"), 3200, QStringLiteral("drop_name")},
              {QString(), 0, QString()},
              {QStringLiteral("Vehicle"), 5550, QStringLiteral("vehicle_name")},
              {QString(), 0, QString()},
              {QString(), 0, QStringLiteral("vehicle_code")},
              {QString(), 0, QStringLiteral("drop_mal_drop_point")},
              {QString(), 0, QStringLiteral("drop_route")},
              {QString(), 0, QStringLiteral("edition_name")}};
    s.keyGridCol = kColCode;

    s.buttonFrameAt = {30, 6060, 10275, 735};
    s.buttonTop = 6270;
    s.newLeft = 120;
    s.editLeft = 1245;
    s.cancelLeft = 7905;
    s.closeLeft = 9045;

    // An extended screen: New keeps the list, a saved edit rewrites its own row.
    s.refillOnNew = false;
    s.refillAfterEdit = false;

    s.msgEmptyName = kEmptyName;
    // Names may repeat: the one "already" of an add is a code the unit holds.
    s.msgDuplicateAdd = QStringLiteral("The Same Dropping Point Already Exists.   ");
    return s;
}

frmDroppingPointMaster::frmDroppingPointMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    TxMalayalamDropPoint = box(QStringLiteral("TxMalayalamDropPoint"));
    TxVehicle = box(QStringLiteral("TxVehicle"));
    TxVehicleName = box(QStringLiteral("TxVehicleName"));
    TxRouteCode = box(QStringLiteral("TxRouteCode"));
    TxRouteName = box(QStringLiteral("TxRouteName"));
    GrDropPoint = Grid;

    QFont bold = TxCode->font();
    bold.setBold(true);
    TxCode->setFont(bold);
    common::UseMalayalamFont(TxMalayalamDropPoint);
    // Every column reads from the left, a name of digits too.
    for (int c = 0; c < GrDropPoint->cols(); ++c) GrDropPoint->setColAlignment(c, Qt::AlignLeft);
    // Enter passes over the names beside the codes: they are only shown.
    TxVehicleName->setFocusPolicy(Qt::ClickFocus);
    TxRouteName->setFocusPolicy(Qt::ClickFocus);

    common::CodeBoxSpec vehicle;
    vehicle.box = TxVehicle;
    vehicle.name = TxVehicleName;
    vehicle.picker = masters::VehiclePicker(QStringLiteral("Vehicle"), 4000, QStringLiteral("Vehicle Code"),
                                            QStringLiteral("Vehicle Name"), false);
    vehicle.noCode = {kNoVehicle};
    Vehicle = addCodeBox(std::move(vehicle));

    common::CodeBoxSpec route;
    route.box = TxRouteCode;
    route.name = TxRouteName;
    route.picker = {[] {
                        return PickerQuery{QStringLiteral("SELECT edition_code, edition_name FROM circ_edition "
                                                          "WHERE edition_master_edition = ? AND edition_product_code = ? "
                                                          "ORDER BY edition_code"),
                                           {mdlSotrava::ctx().CurrentUnitCode,
                                            masters::RouteProduct(mdlSotrava::ctx().CurrentProductCode)}};
                    },
                    2, QStringLiteral("Edition"), 4000,
                    {{0, QStringLiteral("Edition Code")}, {4000, QStringLiteral("Edition Name")}}};
    route.lookup = [](const QString& code) { return routeOf(code); };
    route.msgUnknown = kUnknownRoute;
    Route = addCodeBox(std::move(route));

    Form_Load();
}

PickerQuery frmDroppingPointMaster::routeOf(const QString& code)
{
    return {QStringLiteral("SELECT edition_code, edition_name FROM circ_edition WHERE edition_code = ? "
                           "AND edition_master_edition = ? AND edition_product_code = ?"),
            {code, mdlSotrava::ctx().CurrentUnitCode, masters::RouteProduct(mdlSotrava::ctx().CurrentProductCode)}};
}

plat::Rows frmDroppingPointMaster::ListRows()
{
    // Each point with its vehicle (of the unit and product: a point without one is not
    // listed) and its route's name (when the unit has that route); all vehicles' points
    // in one list by their place on the run.
    const auto& c = mdlSotrava::ctx();
    return db().query(
        QStringLiteral("SELECT d.drop_code, d.drop_name, v.vehicle_name, v.vehicle_code, d.drop_mal_drop_point, "
                       "d.drop_route, e.edition_name FROM circ_droppingpoint d "
                       "JOIN circ_vehiclemaster v ON v.vehicle_code = d.drop_vehicle AND v.unit_code = d.unit_code "
                       "AND v.vehicle_product_code = d.drop_product_code "
                       "LEFT JOIN circ_edition e ON e.edition_code = d.drop_route "
                       "AND e.edition_master_edition = d.unit_code AND e.edition_product_code = ? "
                       "WHERE d.unit_code = ? AND d.drop_product_code = ? ORDER BY d.drop_priority, d.drop_code"),
        {masters::RouteProduct(c.CurrentProductCode), c.CurrentUnitCode, c.CurrentProductCode});
}

bool frmDroppingPointMaster::CheckInputs()
{
    if (!passes({{trimmed(TxCode).isEmpty(), kNoCode, TxCode}, {trimmed(TxName).isEmpty(), kEmptyName, TxName}}) ||
        !checkCodeBoxes())
        return false;
    // A route, when given, is one of the unit's routes: the slips and trip sheets
    // find the point's route by this code.
    if (!Route->code().isEmpty()) {
        const PickerQuery q = routeOf(Route->code());
        if (db().query(q.sql, q.binds).empty()) return passes({{true, kUnknownRoute, TxRouteCode}});
    }
    return true;
}

void frmDroppingPointMaster::InsertValues(common::MasterValues& v)
{
    MasterFrame::InsertValues(v);  // the Malayalam name, the vehicle and the route
    // Inside the saving transaction: the end of the vehicle's run.
    const auto& c = mdlSotrava::ctx();
    v.add(QStringLiteral("drop_priority"),
          masters::NextDropPriority(db(), c.CurrentUnitCode, c.CurrentProductCode, trimmed(TxVehicle)));
}
