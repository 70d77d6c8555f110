#pragma once
// The slip reports: the bundle slips and a vehicle's trip sheet, printed from the slip
// work table (circulation/slips.h) through the platform's slip renderer and viewer
// (platform/slip_layout.h, platform/slip_viewer.h). Each report is its layout as data,
// its query with bound values and its text values; the screens hand it to
// plat::showSlipReport, and the tests read its records and pages without a window.
//
//   frmRptDaily        Malayalam slips of a vehicle (every product but the Vesper paper)
//   frmRptBlankDaily   blank slips, of a vehicle or of the whole unit
//   frmRptDailyEng     English slips of a vehicle
//   frmRptVesper       the Vesper paper's slips, of a vehicle or of the whole unit
//   frmRptBlankVesper  its blank slips
//   vesroutewise       the trip sheet of a vehicle: a line per agent, in the order of
//                      the vehicle's dropping points
//
// The slips stand two across and five down an A4 sheet; the trip sheet is a list under
// the vehicle and the date with "Page n/N". The routewise slip screen shows the unit's
// slips and prints its trip sheet with every agent, each row in the face of its slip's
// language (an eleventh column, agent_mal_slip, chooses it).
#include <QDate>
#include <QString>

#include "platform/slip_layout.h"

namespace circulation {

/// What the slip options screen gives the slip reports.
struct SlipChoice {
    QString unit;
    QString product;
    QString vehicleCode;
    QString vehicleName;
    QDate date;
    QString productLabel;  ///< the product code the screen shows
};

/// The viewer windows' caption.
inline const QString kSlipViewerCaption = QStringLiteral("Vesper Slip");

// The report layouts (fields of a bundle slip: ag_code, ag_name, ag_loc, ag_dr_pt,
// ag_route, ag_cur_cp, ag_max_cp, ag_cur_bn, ag_max_bn; of the trip sheet: agentcode,
// agentname, agentloc, agent_max_bundles, agent_drop_code, agent_mal_name, drop_name,
// drop_veh, drop_route, vehicle_name, edition_name, drop_priority).
plat::SlipLayout DailySlipLayout();        ///< frmRptDaily
plat::SlipLayout EnglishSlipLayout();      ///< frmRptDailyEng
plat::SlipLayout BlankSlipLayout();        ///< frmRptBlankDaily
plat::SlipLayout VesperSlipLayout();       ///< frmRptVesper
plat::SlipLayout BlankVesperSlipLayout();  ///< frmRptBlankVesper
plat::SlipLayout TripSheetLayout();        ///< vesroutewise

/// The reports of the slip options screen.
plat::SlipReport MalayalamSlips(const SlipChoice& c);
plat::SlipReport BlankSlips(const SlipChoice& c);
plat::SlipReport EnglishSlips(const SlipChoice& c);
plat::SlipReport VesperSlips(const SlipChoice& c);
plat::SlipReport BlankVesperSlips(const SlipChoice& c);
plat::SlipReport TripSheet(const SlipChoice& c);

/// The reports of the routewise slip screen: every slip of the unit and product in
/// slip order on the Vesper paper's slip, and the trip sheet of a vehicle with all its
/// agents, whatever the language of their slips.
plat::SlipReport RoutewiseSlips(const QString& unit, const QString& product);
plat::SlipReport RoutewiseTripSheet(const QString& unit, const QString& product, const QString& vehicleCode);

} // namespace circulation
