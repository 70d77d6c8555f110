// The opening-balance test over a 5,000-agent unit billed for two months (the daily's
// generated March, and the same bills again a month later), as on the 15th of April:
// the fill beside a plain read of the bill lines it reads, and (unless
// SOTRAVA_BENCH_QUICK) the agent-by-agent figure of each agent. Prints the times,
// best of three.
#include <cstdio>

#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "platform/text.h"
#include "reports/audit_books.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

class AuditBooksBench : public testenv::DbTest {};

TEST_F(AuditBooksBench, OpeningBalanceTestOverFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::DailyMonth m;
    const int march = bench::generateDailyMonth(db, m);
    // April: March's bills once more, a month later.
    bench::repeatDailyBillsAMonthLater(db, m.unitCode);

    reports::AuditParams p;
    p.scope.unitCode = m.unitCode;
    p.scope.unitName = QStringLiteral("Bench Unit");
    p.scope.productCode = QStringLiteral("DLY");
    p.scope.schemeCode = QStringLiteral("CMB00004");
    p.scope.userId = QStringLiteral("1");
    p.from = m.month.addMonths(1).addDays(14);
    p.to = p.from;
    const reports::BalanceRange range = reports::OpeningBalanceRange(p.from);

    int lines = 0;
    const double plainRead = bestOf(3, [&] {
        lines = db.query(QStringLiteral("SELECT l.bill_agent_code, l.bill_type, l.bill_ac_code, l.bill_debit_amount, "
                                        "l.bill_credit_amount, l.bill_copies, l.bill_sec_per FROM circ_dlybilldetails l "
                                        "JOIN circ_dlybill b ON b.bill_no = l.bill_no AND b.unit_code = l.unit_code "
                                        "WHERE l.unit_code = ? AND l.bill_date >= ? AND l.bill_date <= ?"),
                         {m.unitCode, plat::dbDate(range.first), plat::dbDate(range.last)})
                    .size();
    });
    int last = 0;
    plat::SheetModel sheet;
    const double fill = bestOf(3, [&] {
        sheet = {};
        common::QuietProgress progress;
        reports::OpeningBalanceReport report;
        last = report.run(db, p, sheet, progress);
    });
    EXPECT_GT(last, 5000);
    std::printf("opening-balance test, %d agents, %d bill lines a month, %d lines read:\n"
                "  %-34s %9.0f ms\n  %-34s %9.0f ms\n",
                m.agents, march, lines, "plain read of its bill lines", plainRead, "the fill (two queries)", fill);
    if (bench::quick()) return;
    // The same figures agent by agent, one query each, and they agree.
    int differ = 0;
    const double byAgent = bench::timeMs([&] {
        for (int row = 5; row < last - 1; ++row) {
            const QString code = sheet.text(row, 1);
            const plat::Decimal one =
                reports::GetAgentBalanceAsOn(db, m.unitCode, code, range.first, range.last);
            const plat::Decimal shown = sheet.isEmpty(row, 4) ? -sheet.number(row, 5) : sheet.number(row, 4);
            differ += one != shown;
        }
    });
    EXPECT_EQ(differ, 0);
    std::printf("  %-34s %9.0f ms\n", "agent by agent (the reference)", byAgent);
}

} // namespace
