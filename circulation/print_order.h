#pragma once
// Print Order I: the despatch list and the print order of one date, from the agents'
// copies replayed amendment by amendment (copies_on_date.h, the replay).
//
// The despatch list (the main sheet, 15 columns, the row kind in column 15) holds one
// row per agent, grouped by route name: a heading row ("edname"), the agents ("det"),
// a blank row ("x") and the route's "Sub Total" ("subtot"), a blank row between
// routes, and at the end a blank row and the "Grand Total" ("gtot"). An agent row
// gives, for the sale, scheme and billable-free roles together, the copies of the last
// day, those added and taken off on the date, then the same for the free copies, the
// sales, the free copies, the bonus copy and the total.
//
// The print order (printOrder, 8 columns, the kind in column 7) holds one line per
// route, with the route's code ("det"), a blank line ("det") and the "Total" ("gtot").
//
// Agents come from the unit's detail rows of the product (one record per agent and
// scheme) on the routes of the Vesper paper for "VSP" and of the daily for every other
// product, in route-name and agent-code order; the route box narrows them to one route,
// "Include Disabled" adds the disabled ones, and the sundry agents are left out unless
// "Include Sundry" is ticked. The copies of the whole unit are replayed in two queries
// before the walk (UnitReplay), with the same result as the look-ups agent by agent.
//
// Print: "dlist.prn" (the despatch list) or "dd.prn" (the print order, the day of the
// date); Export: the chosen grid as a workbook.
#include <QDate>
#include <QString>

#include "circulation/print_order_common.h"

namespace circulation {

struct PrintOrderParams {
    common::ReportScope scope;
    QDate date;
    QString route;  ///< a route code; empty or blanks for every route
    bool includeDisabled = false;
    bool includeSundry = false;
    PrintOrderChoice choice = PrintOrderChoice::Despatch;
};

class PrintOrderReport : public DespatchAndPrintOrder<PrintOrderParams> {
public:
    /// The despatch list's row kind column (after a narrow empty one), and the print
    /// order's (after its figures).
    static constexpr int kDespatchKind = 15;
    static constexpr int kPrintOrderKind = PoTotal + 1;
    PrintOrderReport() : DespatchAndPrintOrder(kDespatchKind, kPrintOrderKind) {}

    void setup(plat::SheetModel& s, const Params& p) override;
    int fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress) override;

protected:
    common::PrintPlan despatchPlan(const plat::SheetModel& s, const Params& p) const override;
    common::PrintPlan printOrderPlan(const plat::SheetModel& s, const Params& p) const override;
};

} // namespace circulation
