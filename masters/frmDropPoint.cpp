/*
 * Runs the inherited route screen under its own name and titles, with its own list and product
 * scope. Both the unit and the product are read from the context at each call, not kept from the
 * opening.
 */
#include "masters/frmDropPoint.h"

#include "common/context.h"

frmDropPoint::frmDropPoint(QWidget* parent)
    : frmSubEditionMaster(describe(QStringLiteral("frmDropPoint"), QStringLiteral("Route  Master"),
                                   QStringLiteral("Route Master")),
                          parent)
{
    // Loading waits until here so that virtual calls reach this class's ListRows() and
    // ScopeProduct().
    Form_Load();
}

QString frmDropPoint::ScopeProduct() const { return mdlSotrava::ctx().CurrentProductCode; }

plat::Rows frmDropPoint::ListRows()
{
    return db().query(QStringLiteral("SELECT e.edition_code, e.edition_name, m.edition_name AS unit_name, "
                                     "e.edition_master_edition FROM circ_edition e "
                                     "JOIN editionmaster m ON m.edition_code = e.edition_master_edition "
                                     "WHERE e.edition_master_edition = ? AND e.edition_product_code = ? "
                                     "ORDER BY e.edition_code, e.edition_master_edition"),
                      {mdlSotrava::ctx().CurrentUnitCode, ScopeProduct()});
}
