// The category-wise despatch list's fill on a generated unit of 5,000 agents
// (unit_generator.h, a month of amendments), grouped by route ("Edition"), beside a
// plain read of the rows it starts from. Run through bench/run.
#include <cstdio>

#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "circulation/category_despatch.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

// Times two pieces of work on one generated unit: a direct read of the agent and amendment rows,
// then the report's fill of a sheet. Both take the unit code and the day from the same variables,
// so they cover the same unit up to the same date. The unit has to be written and its table
// statistics refreshed before either is timed.
class CategoryDespatchBench : public testenv::DbTest {};

TEST_F(CategoryDespatchBench, ByRouteOnAUnitOfFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    bench::GeneratedUnit unit = bench::generateUnit(db, size);
    // Bulk inserts can leave the optimiser with stale row estimates; fresh statistics let it
    // choose its plans from the real table sizes.
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster, circ_edition"));
    // With a month starting on the 1st this is the 20th, so the amendment read below stops there
    // and leaves out later rows.
    const QDate day = size.monthStart.addDays(19);

    // Assigned by the first query and added to by the second, so a repeat starts the count afresh
    // instead of piling up.
    long long scanned = 0;
    const double plain = bench::bestOf(3, [&] {
        scanned = db.query(QStringLiteral("SELECT d.*, m.agent_name FROM circ_agentdetails d "
                                          "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                                          "WHERE d.unit_code = ? AND d.agent_product_code = 'DLY'"),
                           {unit.unitCode})
                      .size();
        scanned += db.query(QStringLiteral("SELECT * FROM amendment WHERE unit_code = ? AND amendment_product_code = 'DLY' "
                                           "AND amendment_date <= ?"),
                            {unit.unitCode, plat::dbDate(day)})
                       .size();
    });

    circulation::CategoryDespatchReport report;
    circulation::CategoryDespatchParams params;
    params.scope.unitCode = unit.unitCode;
    params.scope.unitName = QStringLiteral("Bench Unit");
    // Has to match the 'DLY' written into the plain read, or the two times stand for different
    // rows.
    params.scope.productCode = QStringLiteral("DLY");
    params.scope.productName = QStringLiteral("Daily");
    params.scope.userId = QStringLiteral("1");
    params.category = common::AgentCategory::Edition;
    params.date = day;
    plat::SheetModel sheet;
    common::QuietProgress progress;
    int rows = 0;
    const double fill = bench::bestOf(3, [&] { rows = report.run(db, params, sheet, progress); });
    std::printf("unit %s: %d agents, %d scheme rows, %d amendments\n", qPrintable(unit.unitCode), unit.agents,
                unit.detailRows, unit.amendments);
    std::printf("%-48s %8d rows   plain read %8.1f ms (%lld rows)   fill %8.1f ms\n",
                "Category-wise despatch list by route", rows, plain, scanned, fill);
    // Only a floor against a nearly empty fill; it doesn't check the figures.
    EXPECT_GT(rows, 4);
}

} // namespace
