// The collection target chart over the generated 5,000-agent unit with seven months of
// figures (a closing outstanding row, about four receipts, two journals and an open
// cheque now and then per agent and month), beside a plain read of the same rows:
// Display's collection and sheet fill for an end date in the seventh month. Prints the
// times, best of three.
#include <QRandomGenerator>
#include <cstdio>

#include "bench/field_staff.h"
#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "mis/monitors/target_chart.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

class TargetChartBench : public testenv::DbTest {};

// A random amount as text. The lower bound is included and the upper one is not: amount(random, 0,
// 9000) has a whole part of 0 to 8999. Each call takes two draws from the generator, so an added
// or dropped call shifts every figure after it.
QString amount(QRandomGenerator& random, int from, int to)
{
    return QStringLiteral("%1.%2").arg(random.bounded(from, to)).arg(random.bounded(100));
}

// Gathers the rows of all seven months in lists and writes each table with one insertRows call,
// then returns how many rows it made. The first day has to be the 1st of a month, since each later
// month is counted from it.
int sevenMonthsOfFigures(const plat::Db& db, const QString& unit, const QDate& first)
{
    // The unit generator gives every agent a CMB00004 row, so filtering on that scheme brings each
    // agent once, where the whole table would repeat those with several schemes.
    const plat::Rows agents = db.query(QStringLiteral("SELECT agent_code, agent_serialno FROM circ_agentdetails "
                                                      "WHERE unit_code = ? AND agent_scheme_code = 'CMB00004'"),
                                       {unit});
    // A fixed seed, so that the figures stay the same from run to run and times can be compared.
    QRandomGenerator random(17);
    QList<QVariantList> receipts, journals, outstanding, cheques;
    // One counter for receipts, journals and cheques: the first agent gets T1 to T4, then J5 and
    // J6, and the next number goes to its cheque if it has one.
    int n = 0;
    for (int month = 0; month < 7; ++month) {
        const QDate start = first.addMonths(month);
        // The offset runs from 0 to the month's length less one, so the day never leaves the
        // month: 0 to 28 for February 2024.
        auto day = [&] { return plat::dbDate(start.addDays(int(random.bounded(start.daysInMonth())))); };
        for (const plat::Row& a : agents) {
            // One closing row per agent and month, its period running from the 1st to the month's
            // last day, reached by a month forward and a day back: 1 February 2024 gives 29
            // February.
            outstanding << QVariantList{unit, a.text(0), amount(random, 0, 9000), amount(random, 500, 6000),
                                        amount(random, 0, 20000), int(random.bounded(10, 3000)),
                                        plat::dbDate(start), plat::dbDate(start.addMonths(1).addDays(-1))};
            for (int k = 0; k < 4; ++k) {
                // One roll settles three columns: below 60 pay type 0, 60 to 89 pay type 1, the
                // rest pay type 2. Rolls 97 and 98 set the sales security and the cancel flag, so
                // no receipt has both and the flagged ones are all of pay type 2.
                const int roll = int(random.bounded(100));
                receipts << QVariantList{unit, QStringLiteral("T%1").arg(++n), QStringLiteral("DLY"), day(), a.text(0),
                                         a.text(1), roll < 60 ? 0 : roll < 90 ? 1 : 2, amount(random, 50, 3000),
                                         roll == 97 ? 1 : 0, roll == 98 ? 1 : 0};
            }
            for (int k = 0; k < 2; ++k) {
                // Rolls 0 to 9 give JE00011, 10 to 14 JE00004 and the rest JE00003. An odd roll
                // fills the debit and an even one the credit, never both; roll 99 alone is
                // cancelled, hence a JE00003 debit.
                const int roll = int(random.bounded(100));
                journals << QVariantList{unit, QStringLiteral("J%1").arg(++n), QStringLiteral("DLY"), day(), a.text(0),
                                         a.text(1),
                                         roll < 10 ? QStringLiteral("JE00011") : roll < 15 ? QStringLiteral("JE00004")
                                                                                          : QStringLiteral("JE00003"),
                                         roll % 2 ? amount(random, 1, 500) : QStringLiteral("0"),
                                         roll % 2 ? QStringLiteral("0") : amount(random, 1, 500), roll == 99 ? 1 : 0};
            }
            // About one agent in ten has a cheque in a given month.
            if (random.bounded(10) == 0)
                cheques << QVariantList{unit, QStringLiteral("C%1").arg(++n), QStringLiteral("DLY"), day(), a.text(0),
                                        a.text(1), amount(random, 100, 2000)};
        }
    }
    db.insertRows(QStringLiteral("circ_dlyoutstanding"),
                  {QStringLiteral("unit_code"), QStringLiteral("os_agent_code"), QStringLiteral("os_ledger_bal"),
                   QStringLiteral("os_bill_amt"), QStringLiteral("os_sec_bal"), QStringLiteral("os_copy"),
                   QStringLiteral("os_from_date"), QStringLiteral("os_to_date")},
                  outstanding);
    db.insertRows(QStringLiteral("circ_receipt"),
                  {QStringLiteral("unit_code"), QStringLiteral("rec_no"), QStringLiteral("rec_product_code"),
                   QStringLiteral("rec_date"), QStringLiteral("rec_agent_code"), QStringLiteral("rec_agent_serialno"),
                   QStringLiteral("rec_pay_type"), QStringLiteral("rec_total"), QStringLiteral("rec_sales_security"),
                   QStringLiteral("rec_cancel_flag")},
                  receipts);
    db.insertRows(QStringLiteral("circ_journalentry"),
                  {QStringLiteral("unit_code"), QStringLiteral("je_code"), QStringLiteral("je_product_code"),
                   QStringLiteral("je_date"), QStringLiteral("je_agent_code"), QStringLiteral("je_agent_serialno"),
                   QStringLiteral("je_journal_code"), QStringLiteral("je_debit_amt"), QStringLiteral("je_credit_amt"),
                   QStringLiteral("je_cancel_flag")},
                  journals);
    db.insertRows(QStringLiteral("circ_pdc"),
                  {QStringLiteral("unit_code"), QStringLiteral("pdc_no"), QStringLiteral("pdc_product_code"),
                   QStringLiteral("pdc_date"), QStringLiteral("pdc_agent_code"), QStringLiteral("pdc_agent_serialno"),
                   QStringLiteral("pdc_total")},
                  cheques);
    return int(receipts.size() + journals.size() + outstanding.size() + cheques.size());
}

TEST_F(TargetChartBench, SevenMonthsOfTheFiveThousandAgentUnit)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    const bench::GeneratedUnit unit = bench::generateUnit(db, size);
    bench::giveFieldStaff(db, unit.unitCode, QStringLiteral("DLY"));
    const QDate first(2024, 1, 1);
    const int rows = sevenMonthsOfFigures(db, unit.unitCode, first);

    mis::TargetChartParams p;
    p.endDate = QDate(2024, 7, 20);
    p.unit = unit.unitCode;
    p.active = p.inactive = false;
    // The journals, closings and receipts are read from 1 February to 20 July. Closings go by
    // os_to_date, so each agent brings five, February to June: July's is dated the 31st.
    const QString from = plat::dbDate(QDate(2024, 2, 1)), to = plat::dbDate(p.endDate);

    const double plainRead = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT je_date, je_debit_amt, je_credit_amt FROM circ_journalentry WHERE unit_code = ? "
                                "AND je_date BETWEEN ? AND ?"),
                 {unit.unitCode, from, to});
        db.query(QStringLiteral("SELECT os_to_date, os_ledger_bal, os_bill_amt FROM circ_dlyoutstanding "
                                "WHERE unit_code = ? AND os_to_date BETWEEN ? AND ?"),
                 {unit.unitCode, from, to});
        db.query(QStringLiteral("SELECT rec_date, rec_total FROM circ_receipt WHERE unit_code = ? "
                                "AND rec_date BETWEEN ? AND ?"),
                 {unit.unitCode, from, to});
        // Cheques are read from the end date onwards, with no upper bound; the generated ones end
        // with July.
        db.query(QStringLiteral("SELECT pdc_total FROM circ_pdc WHERE unit_code = ? AND pdc_date >= ?"),
                 {unit.unitCode, to});
    });

    int last = 0, agents = 0;
    // Report, sheet and progress are made anew inside each run, so that no run can profit from
    // what an earlier one collected; their making is part of the time. The two counts are those of
    // the last run.
    const double displayMs = bestOf(3, [&] {
        mis::TargetChartReport report;
        plat::SheetModel sheet;
        common::QuietProgress progress;
        last = report.run(db, p, sheet, progress);
        agents = int(report.table.rows.size());
    });
    // Keeps the time from being that of a nearly empty chart: over a thousand agents must be read,
    // and the value run returns must exceed their number.
    EXPECT_GT(agents, 1000);
    EXPECT_GT(last, agents);
    std::printf("collection target chart, %d agents read, %d rows over seven months:\n"
                "  %-34s %9.0f ms\n"
                "  %-34s %9.0f ms\n",
                agents, rows, "plain read of the same rows", plainRead, "Display (collection and sheet)", displayMs);
}

} // namespace
