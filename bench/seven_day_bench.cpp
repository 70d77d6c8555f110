// The seven-day print orders' fill times on the generated unit of 5,000 agents
// (unit_generator.h), over 31 and 257 days, beside a plain read of the rows the fill
// starts from: the unit's scheme rows with their agents and its amendments up to the
// last day. Run through bench/run.
#include <cstdio>
#include <functional>

#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "circulation/seven_day.h"
#include "circulation/seven_day_unsold.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

class SevenDayBench : public testenv::DbTest {};

// Times the daily reports over two spans on one unit, then the unsold report on a second unit. A
// single SevenDayParams serves every run and is changed between them, so the order of the steps
// decides what each report is asked for.
TEST_F(SevenDayBench, FillsOfAUnitWithFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    const bench::GeneratedUnit unit = bench::generateUnit(db, size);
    db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, ?)"), {unit.unitCode});
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster"));
    std::printf("unit %s: %d agents, %d scheme rows, %d amendments\n\n", qPrintable(unit.unitCode), unit.agents,
                unit.detailRows, unit.amendments);

    circulation::SevenDayParams p;
    p.scope.unitCode = unit.unitCode;
    p.scope.unitName = QStringLiteral("Bench Unit");
    p.scope.productCode = QStringLiteral("DLY");
    p.scope.productName = QStringLiteral("Daily");
    p.scope.userId = QStringLiteral("1");
    p.reportUnit = unit.unitCode;
    p.from = size.monthStart;

    // The generated amendments end with the month, so both spans read the same rows; the longer
    // one adds only days, and shows what the number of days costs.
    for (int days : {31, 257}) {
        // Both ends count, hence days - 1: 31 days from the 1st end on the 31st.
        p.to = p.from.addDays(days - 1);
        long long scanned = 0;
        const double plain = bench::bestOf(3, [&] {
            scanned = db.query(QStringLiteral("SELECT d.*, m.agent_name, m.agent_location, m.agent_character "
                                              "FROM circ_agentdetails d JOIN circ_agentmaster m "
                                              "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                                              "WHERE d.unit_code = ? AND d.agent_product_code = 'DLY'"),
                               {unit.unitCode})
                          .size();
            scanned += db.query(QStringLiteral("SELECT * FROM amendment WHERE unit_code = ? "
                                               "AND amendment_product_code = 'DLY' AND amendment_date <= ?"),
                                {unit.unitCode, plat::dbDate(p.to)})
                           .size();
        });
        // Runs one report three times into one sheet and prints its best time beside this span's
        // plain read. It captures p by reference, so a report is run with the category and
        // character that p holds at the moment of the call; set them first.
        auto time = [&](const char* what, circulation::SevenDayBuilder& report) {
            plat::SheetModel sheet;
            common::QuietProgress progress;
            int rows = 0;
            const double fill = bench::bestOf(3, [&] { rows = report.run(db, p, sheet, progress); });
            std::printf("%-34s %3d days %6d rows   plain read %8.1f ms (%lld rows)   fill %8.1f ms\n", what, days, rows,
                        plain, scanned, fill);
        };
        for (bool byPromoter : {false, true}) {
            p.category = byPromoter ? circulation::SevenDayCategory::Promoter : circulation::SevenDayCategory::None;
            p.categoryText = byPromoter ? QStringLiteral("Promoter") : QString();
            circulation::SevenDayPrintOrderReport report;
            time(byPromoter ? "Seven-day print order, by promoter" : "Seven-day print order", report);
        }
        p.character = 0;
        p.characterText = QStringLiteral("LNH");
        circulation::SevenDayLnhPrintOrderReport lnh;
        time("Seven-day LNH print order, LNH", lnh);
        // p outlives the pass. Without this the reports of the 257-day pass, and the unsold one
        // after the loop, would still carry the character 0 of the LNH run, since nothing else
        // sets it back.
        p.character = -1;
        p.category = circulation::SevenDayCategory::None;
    }

    // The unsold print order over the Vesper paper's unit of 5,000 agents with a week of
    // returns, stretched to 31 days.
    bench::WeeklyUnit weekly;
    generateWeeklyUnit(db, weekly);
    db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, ?)"), {weekly.unitCode});
    // The second unit's rows came after the first ANALYZE, so the statistics are taken again, now
    // with circ_return, which the plain read below goes through.
    db.execRaw(QStringLiteral("ANALYZE TABLE amendment, circ_agentdetails, circ_agentmaster, circ_return"));
    // Carries on with the p of the loop: product, report unit and dates move to the weekly unit,
    // while the user stays 1, who has just been given access to it.
    p.scope.productCode = QStringLiteral("VSP");
    p.scope.productName = QStringLiteral("Vesper");
    p.reportUnit = weekly.unitCode;
    p.from = weekly.from;
    // The first day counts, so 30 days on makes 31 days; the 31 in the printed line is written by
    // hand and has to follow a change here.
    p.to = weekly.from.addDays(30);
    long long scanned = 0;
    const double plain = bench::bestOf(3, [&] {
        scanned = db.query(QStringLiteral("SELECT d.*, m.agent_name FROM circ_agentdetails d JOIN circ_agentmaster m "
                                          "ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                                          "WHERE d.unit_code = ? AND d.agent_product_code = 'VSP'"),
                           {weekly.unitCode})
                      .size();
        scanned += db.query(QStringLiteral("SELECT * FROM amendment WHERE unit_code = ? AND amendment_product_code = 'VSP'"),
                            {weekly.unitCode})
                       .size();
        // Of the three reads only this one is held to the period on both sides; the scheme rows
        // and the amendments are read whole for the product.
        scanned += db.query(QStringLiteral("SELECT * FROM circ_return WHERE unit_code = ? AND return_entry_date BETWEEN ? AND ?"),
                            {weekly.unitCode, plat::dbDate(p.from), plat::dbDate(p.to)})
                       .size();
    });
    {
        circulation::SevenDayUnsoldPrintOrderReport unsold;
        plat::SheetModel sheet;
        common::QuietProgress progress;
        int rows = 0;
        const double fill = bench::bestOf(3, [&] { rows = unsold.run(db, p, sheet, progress); });
        std::printf("%-34s %3d days %6d rows   plain read %8.1f ms (%lld rows)   fill %8.1f ms\n",
                    "Seven-day unsold print order (VSP)", 31, rows, plain, scanned, fill);
    }
}

} // namespace
