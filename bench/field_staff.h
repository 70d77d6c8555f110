#pragma once
// Field staff for a generated unit's agents, as the demonstration unit has them
// (bench/demo_unit.h): field inspectors, each with two promoters of the product,
// bureaus, and routes of the product; every agent gets a bureau on its master row,
// and on each of its scheme rows of the product a promoter with that promoter's
// inspector and a route, spread evenly over them in serial-number order. The unit's
// unitmaster row is written when it is missing. Meant for the units of
// bench/billing_unit.h and bench/unit_generator.h, whose agents have none; the codes
// are the unit's code followed by "FI", "PR", "BU" or "RT" and a number.
#include <QString>

#include "platform/db.h"

namespace bench {

struct FieldStaff {
    int inspectors = 3;  ///< each with two promoters
    int bureaus = 2;
    int routes = 8;
};

/// Writes the staff of `unit` for `product` and hands it out to the unit's agents.
void giveFieldStaff(const plat::Db& db, const QString& unit, const QString& product, const FieldStaff& staff = {});

} // namespace bench
