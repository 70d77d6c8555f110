/*
 * Builds the printed dispatch slips and trip sheets as data: a page layout, an SQL statement, its
 * bind values and the texts for the layout's text objects. Nothing is queried or drawn here; the
 * public functions return the finished description. Two slip layouts and one trip layout are
 * varied by name, typeface and optional parts, and shared column lists and joins are glued to
 * conditions and orderings to form the statements. The parts agree by position: selected columns
 * follow the layout's field list, and bind values follow the question marks, so a change to one
 * needs the same change in the other.
 */
#include "circulation/slip_reports.h"

#include "common/codes.h"
#include "platform/text.h"

namespace circulation {

namespace {

using plat::SlipFont;
using plat::SlipItem;
using plat::SlipLayout;

// Converts as Latin-1, so only plain literals belong here; Malayalam text reaches the reports
// through the query results instead.
QString S(const char* s) { return QString::fromLatin1(s); }

// The trip sheet's header also spells this name out inside its text as {SlipDateText}, so renaming
// it means changing both places.
const QString kDateText = S("SlipDateText");
const QString kVehicleText = S("SlipVehicleText");
const QString kProductText = S("SlipProductText");
// The column that gives a row's language on the routewise screen's reports.
const QString kMalSlip = S("mal_slip");

// Same order as the columns of kSlipColumns. The names differ from the database's (ag_dr_pt takes
// s.agent_dropping_point), so only the position ties a value to its field.
const QStringList kSlipFields{S("ag_code"),   S("ag_name"),   S("ag_loc"),    S("ag_dr_pt"), S("ag_route"),
                              S("ag_cur_cp"), S("ag_max_cp"), S("ag_cur_bn"), S("ag_max_bn")};
// Same order as kTripColumns. The sixth, agent_mal_name, receives d.drop_mal_drop_point, the
// dropping point's name and not the agent's.
const QStringList kTripFields{S("agentcode"),   S("agentname"),    S("agentloc"),       S("agent_max_bundles"),
                              S("agent_drop_code"), S("agent_mal_name"), S("drop_name"), S("drop_veh"),
                              S("drop_route"),  S("vehicle_name"), S("edition_name"),  S("drop_priority")};

// How the names of a slip are drawn: all in the Malayalam face, all in the plain one,
// or each record by its language.
enum class Face { Malayalam, English, ByRow };

// Works on its own copy of the item. With ByRow the plain face is the default and the item refers
// to the mal_slip field, so the layout must list that field and the query must select it.
SlipItem named(SlipItem item, Face face)
{
    item.font.malayalam = face == Face::Malayalam;
    if (face == Face::ByRow) item.malayalamWhen = kMalSlip;
    return item;
}

// A slip: two across and five down an A4 sheet, in a frame; the code and "k/m" at the
// top, the name, place, dropping point and route, then the copies of the agent's total
// and the date (and on the daily's Malayalam slip the vehicle and the product).
SlipLayout slipLayout(const QString& name, Face face, bool vehicleLine)
{
    // Item rectangles are left, top, width and height: the bundle count starts at 2640 and is 2413
    // wide, ending at 5053, where the rule below it ends too. The frame reaches down to 60 + 2950
    // = 3010, inside the detail height of 3070.
    SlipLayout slip;
    slip.name = name;
    slip.fields = kSlipFields;
    slip.textObjects = {kDateText};
    if (vehicleLine) slip.textObjects << kVehicleText << kProductText;
    slip.across = 2;
    slip.detail.height = 3070;
    const SlipFont big{.points = 14, .bold = true};
    slip.detail.items = {
        SlipItem::box({60, 60, 5113, 2950}, 20),
        SlipItem::field(S("ag_code"), {200, 140, 2400, 440}, big),
        SlipItem::text(S("{ag_cur_bn}/{ag_max_bn}"), {2640, 140, 2413, 440}, big, Qt::AlignRight),
        SlipItem::line({200, 600}, {5053, 600}),
        named(SlipItem::field(S("ag_name"), {200, 660, 4853, 480}, {.points = 14, .bold = true}), face),
        named(SlipItem::field(S("ag_loc"), {200, 1160, 4853, 400}, {.points = 12}), face),
        named(SlipItem::field(S("ag_dr_pt"), {200, 1580, 4853, 380}, {.points = 11}), face),
        SlipItem::field(S("ag_route"), {200, 1980, 4853, 340}, {.points = 10}),
        SlipItem::text(S("Copies {ag_cur_cp} of {ag_max_cp}"), {200, 2340, 2900, 400}, {.points = 12, .bold = true}),
        SlipItem::textObject(kDateText, {3100, 2340, 1953, 400}, {.points = 11}, Qt::AlignRight)};
    // This line ends at 2740 + 260 = 3000, just above the frame's lower edge at 3010; a taller
    // font or box would run into it.
    if (vehicleLine) {
        slip.detail.items << SlipItem::textObject(kVehicleText, {200, 2740, 3400, 260}, {.points = 8})
                          << SlipItem::textObject(kProductText, {3600, 2740, 1453, 260}, {.points = 8}, Qt::AlignRight);
    }
    return slip;
}

// A blank slip: the frame, the code, "k/m", the copies and the date.
SlipLayout blankLayout(const QString& name)
{
    SlipLayout slip;
    slip.name = name;
    // All nine fields are declared though few are printed, because the blank slips use the same
    // column list as the full ones.
    slip.fields = kSlipFields;
    slip.textObjects = {kDateText};
    slip.across = 2;
    slip.detail.height = 3070;
    const SlipFont big{.points = 14, .bold = true};
    slip.detail.items = {SlipItem::box({60, 60, 5113, 2950}, 20),
                         SlipItem::field(S("ag_code"), {200, 140, 2400, 440}, big),
                         SlipItem::text(S("{ag_cur_bn}/{ag_max_bn}"), {2640, 140, 2413, 440}, big, Qt::AlignRight),
                         SlipItem::text(S("Copies {ag_cur_cp}"), {200, 2340, 2900, 400}, {.points = 12, .bold = true}),
                         SlipItem::textObject(kDateText, {3100, 2340, 1953, 400}, {.points = 11}, Qt::AlignRight)};
    return slip;
}

// The trip sheet: under the vehicle, the date and the page, one line per agent.
SlipLayout tripLayout(Face face)
{
    SlipLayout sheet;
    sheet.name = S("vesroutewise");
    sheet.fields = kTripFields;
    sheet.textObjects = {kDateText};
    const SlipFont head{.points = 9, .bold = true};
    sheet.pageHeader.height = 1300;
    // The order matters: the routewise variant removes the date by its index, 2, counting from the
    // title at 0. An item inserted before the date would shift it.
    sheet.pageHeader.items = {
        SlipItem::label(S("Trip Sheet"), {0, 0, 10466, 420}, {.family = S("Times New Roman"), .points = 14, .bold = true},
                        Qt::AlignHCenter),
        SlipItem::text(S("Vehicle: {vehicle_name}"), {0, 480, 5200, 320}, {.points = 10, .bold = true}),
        SlipItem::text(S("Date: {SlipDateText}"), {5200, 480, 2800, 320}, {.points = 10}),
        SlipItem::text(S("Page {PageNumber}/{PageCount}"), {8000, 480, 2466, 320}, {.points = 10}, Qt::AlignRight),
        SlipItem::line({0, 860}, {10466, 860}),
        SlipItem::label(S("Code"), {0, 900, 1000, 300}, head),
        SlipItem::label(S("Agent"), {1000, 900, 3300, 300}, head),
        SlipItem::label(S("Dropping Point"), {4300, 900, 3800, 300}, head),
        SlipItem::label(S("Route"), {8100, 900, 1500, 300}, head),
        SlipItem::label(S("Bundles"), {9600, 900, 866, 300}, head, Qt::AlignRight),
        SlipItem::line({0, 1240}, {10466, 1240})};
    sheet.detail.height = 340;
    const SlipFont line{.points = 9};
    // The dropping point is printed twice under its one heading, in plain type at 4300 and in
    // Malayalam at 6200; the second keeps the Malayalam face whichever face the sheet is given.
    sheet.detail.items = {
        SlipItem::field(S("agentcode"), {0, 20, 1000, 300}, line),
        named(SlipItem::field(S("agentname"), {1000, 20, 3250, 300}, line), face),
        SlipItem::field(S("drop_name"), {4300, 20, 1850, 300}, line),
        named(SlipItem::field(S("agent_mal_name"), {6200, 20, 1850, 300}, line), Face::Malayalam),
        SlipItem::field(S("edition_name"), {8100, 20, 1500, 300}, line),
        SlipItem::field(S("agent_max_bundles"), {9600, 20, 866, 300}, line, Qt::AlignRight)};
    if (face == Face::ByRow) {
        // The routewise screen's trip sheet is given no date.
        sheet.fields << kMalSlip;
        // Index 2 is the date text, after the title and the vehicle.
        sheet.pageHeader.items.removeAt(2);
    }
    return sheet;
}

QString slipDate(const QDate& d) { return plat::formatDate(d, S("dd-MM-yy")); }

// A code of blanks counts as no vehicle. The trimming serves this test only; the queries bind the
// code as it was given.
bool vehicleChosen(const SlipChoice& c) { return !c.vehicleCode.trimmed().isEmpty(); }

// The weekly's dropping points, vehicles and routes are the daily's.
QString routeProduct(const QString& product) { return product == codes::kWeekly ? codes::kDaily : product; }

// Has no trailing space, so whatever follows must begin with a space or a comma.
const QString kSlipColumns =
    S("s.agent_code, s.agent_name, s.agent_loc, s.agent_dropping_point, s.agent_route, s.agent_current_copies, "
      "s.agent_max_copies, s.agent_current_bundles, s.agent_max_bundles");

// The slips of the unit and product whose dropping point is served by the vehicle, with
// the dropping point, the vehicle and the route all present.
const QString kVehicleJoins =
    S("FROM circ_slip s "
      "JOIN circ_droppingpoint d ON d.unit_code = s.unit_code AND d.drop_code = s.agent_drop_code "
      "JOIN circ_vehiclemaster v ON v.unit_code = s.unit_code AND v.vehicle_code = d.drop_vehicle "
      "JOIN circ_edition e ON e.edition_code = d.drop_route AND e.edition_master_edition = s.unit_code "
      "AND e.edition_product_code = ? "
      "WHERE s.unit_code = ? AND s.product_code = ? AND d.drop_vehicle = ? ");

// In the order of the question marks in kVehicleJoins. Only the edition's product is mapped: for
// the weekly the routes are looked up under the daily, while the slips are still selected as the
// weekly's.
QVariantList vehicleBinds(const QString& unit, const QString& product, const QString& vehicle)
{
    return {routeProduct(product), unit, product, vehicle};
}

// Reports that leave out the texts pass none for the layout's text objects.
plat::SlipReport report(SlipLayout layout, QString sql, QVariantList binds, QMap<QString, QString> texts = {})
{
    return {std::move(layout), std::move(sql), std::move(binds), std::move(texts)};
}

// The slips of a vehicle when one is chosen, else every slip of the unit, with a
// further condition and the order of each.
plat::SlipReport vehicleOrUnit(SlipLayout layout, const SlipChoice& c, const QString& condition,
                               const QString& vehicleOrder, const QString& unitOrder)
{
    // The condition is empty or starts with AND and ends with a space, since it is placed directly
    // between the WHERE clause and ORDER BY.
    if (vehicleChosen(c))
        return report(std::move(layout),
                      S("SELECT ") + kSlipColumns + S(" ") + kVehicleJoins + condition + S("ORDER BY ") + vehicleOrder,
                      vehicleBinds(c.unit, c.product, c.vehicleCode), {{kDateText, slipDate(c.date)}});
    // Only circ_slip is read here, so the condition and unitOrder may use the alias s alone;
    // d.drop_priority is valid only in the vehicle's order. Slips without a matching dropping
    // point, vehicle or route are included too.
    return report(std::move(layout),
                  S("SELECT ") + kSlipColumns + S(" FROM circ_slip s WHERE s.unit_code = ? AND s.product_code = ? ") +
                      condition + S("ORDER BY ") + unitOrder,
                  {c.unit, c.product}, {{kDateText, slipDate(c.date)}});
}

// %1 stands for the agent's name, which the two trip sheets select differently. The dropping
// point's priority is selected though not printed, because a DISTINCT query is sorted by it.
const QString kTripColumns =
    S("s.agent_code, %1, s.agent_loc, s.agent_max_bundles, d.drop_code, d.drop_mal_drop_point, d.drop_name, "
      "d.drop_vehicle, d.drop_route, v.vehicle_name, e.edition_name, d.drop_priority");

} // namespace

// The one layout with the vehicle line, so its report has to supply the vehicle and product texts
// as well as the date.
SlipLayout DailySlipLayout() { return slipLayout(S("frmRptDaily"), Face::Malayalam, true); }
SlipLayout EnglishSlipLayout() { return slipLayout(S("frmRptDailyEng"), Face::English, false); }
SlipLayout BlankSlipLayout() { return blankLayout(S("frmRptBlankDaily")); }
SlipLayout VesperSlipLayout() { return slipLayout(S("frmRptVesper"), Face::Malayalam, false); }
SlipLayout BlankVesperSlipLayout() { return blankLayout(S("frmRptBlankVesper")); }
SlipLayout TripSheetLayout() { return tripLayout(Face::Malayalam); }

// Selects by vehicle without falling back to the whole unit. The vehicle master is not joined; the
// printed vehicle name comes from the choice.
plat::SlipReport MalayalamSlips(const SlipChoice& c)
{
    // Every slip of the second daily; of the daily and the weekly those in Malayalam; of
    // any other product none. The route is found by its name (the lowest code of a name).
    QString condition;
    // The condition 0 = 1 yields no rows while leaving the statement and its five bind values the
    // same for every product.
    if (c.product == codes::kDaily || c.product == codes::kWeekly)
        condition = S("AND s.agent_mal_slip = 1 ");
    else if (c.product != codes::kSecondDaily)
        condition = S("AND 0 = 1 ");
    // Grouping by name gives at most one edition per route name: if codes 12 and 15 share a name,
    // the slip prints once with 12, where a direct join would print it twice. A slip whose route
    // name matches no edition is kept, with an empty route.
    const QString sql =
        S("SELECT s.agent_code, s.agent_name, s.agent_loc, s.agent_dropping_point, COALESCE(r.edition_code, ''), "
          "s.agent_current_copies, s.agent_max_copies, s.agent_current_bundles, s.agent_max_bundles "
          "FROM circ_slip s "
          "JOIN circ_droppingpoint d ON d.unit_code = s.unit_code AND d.drop_code = s.agent_drop_code "
          "LEFT JOIN (SELECT edition_name, MIN(edition_code) AS edition_code FROM circ_edition "
          "WHERE edition_master_edition = ? AND edition_product_code = ? GROUP BY edition_name) r "
          "ON r.edition_name = s.agent_route "
          "WHERE s.unit_code = ? AND s.product_code = ? AND d.drop_vehicle = ? ") +
        condition + S("ORDER BY s.slno, s.agent_code");
    // The first unit and product belong to the edition subquery, the second pair and the vehicle
    // to the outer WHERE.
    return report(DailySlipLayout(), sql, {c.unit, c.product, c.unit, c.product, c.vehicleCode},
                  {{kDateText, slipDate(c.date)}, {kVehicleText, c.vehicleName}, {kProductText, c.productLabel}});
}

// Malayalam slips only, with or without a vehicle, and in the same order either way.
plat::SlipReport BlankSlips(const SlipChoice& c)
{
    return vehicleOrUnit(BlankSlipLayout(), c, S("AND s.agent_mal_slip = 1 "), S("s.slno, s.agent_code"),
                         S("s.slno, s.agent_code"));
}

// Always limited to the vehicle. A slip whose language flag is null equals neither 0 nor 1, so it
// appears neither here nor among the blank slips.
plat::SlipReport EnglishSlips(const SlipChoice& c)
{
    return report(EnglishSlipLayout(),
                  S("SELECT ") + kSlipColumns + S(" ") + kVehicleJoins +
                      S("AND s.agent_mal_slip = 0 ORDER BY s.slno, s.agent_code"),
                  vehicleBinds(c.unit, c.product, c.vehicleCode), {{kDateText, slipDate(c.date)}});
}

// No language condition. Within a vehicle the slips follow the dropping points' priority; for the
// whole unit, the serial number alone.
plat::SlipReport VesperSlips(const SlipChoice& c)
{
    return vehicleOrUnit(VesperSlipLayout(), c, {}, S("d.drop_priority, s.slno"), S("s.slno"));
}

plat::SlipReport BlankVesperSlips(const SlipChoice& c)
{
    return vehicleOrUnit(BlankVesperSlipLayout(), c, {}, S("d.drop_priority, s.slno"), S("s.slno"));
}

// Name and place share one column as "name, place"; a null part becomes empty text, but the comma
// stays. Both sort columns are in the select list, as DISTINCT requires.
plat::SlipReport TripSheet(const SlipChoice& c)
{
    return report(TripSheetLayout(),
                  S("SELECT DISTINCT ") +
                      kTripColumns.arg(S("CONCAT(COALESCE(s.agent_name, ''), ', ', COALESCE(s.agent_loc, ''))")) +
                      S(" ") + kVehicleJoins + S("AND s.agent_mal_slip = 1 ORDER BY d.drop_priority, s.agent_code"),
                  vehicleBinds(c.unit, c.product, c.vehicleCode), {{kDateText, plat::shortDate(c.date)}});
}

// The language flag is appended last to both the fields and the columns, so each slip picks its
// own typeface. No date text is passed.
plat::SlipReport RoutewiseSlips(const QString& unit, const QString& product)
{
    SlipLayout layout = slipLayout(S("frmRptVesper"), Face::ByRow, false);
    layout.fields << kMalSlip;
    return report(layout,
                  S("SELECT ") + kSlipColumns +
                      S(", s.agent_mal_slip FROM circ_slip s WHERE s.unit_code = ? AND s.product_code = ? "
                        "ORDER BY s.slno"),
                  {unit, product});
}

// The flag again comes last in both lists, matching the field tripLayout adds for ByRow. Unlike
// TripSheet, it takes agents of both languages and prints the name without the place.
plat::SlipReport RoutewiseTripSheet(const QString& unit, const QString& product, const QString& vehicleCode)
{
    return report(tripLayout(Face::ByRow),
                  S("SELECT DISTINCT ") + kTripColumns.arg(S("s.agent_name")) + S(", s.agent_mal_slip ") +
                      kVehicleJoins + S("ORDER BY d.drop_priority, s.agent_code"),
                  vehicleBinds(unit, product, vehicleCode));
}

} // namespace circulation
