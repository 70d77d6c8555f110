#pragma once
// The demonstration unit the tests write (bench/demo_unit.h): sixty agents on three
// routes and two vehicles, the month of November 2026.
#include <QDate>
#include <QString>

#include "bench/demo_unit.h"
#include "bench/unit_generator.h"

namespace testenv {

inline bench::UnitSize smallDemoUnit(const QString& code)
{
    bench::UnitSize size;
    size.unitCode = code;
    size.unitName = bench::demoUnitName(code);
    size.agents = 60;
    size.routes = 3;
    size.vehicles = 2;
    size.changesPerDay = 15;
    size.monthStart = QDate(2026, 11, 1);
    return size;
}

} // namespace testenv
