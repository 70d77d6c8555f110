// The receipt summaries over the generated 5,000-agent unit with seven months of
// receipts (about four a month per agent, every pay type, a few cancelled, security
// deposits and hidden ones), each beside a plain read of the receipts it sums: the
// monthly collection summary of the seven months on the days 1 to 31, and the
// circulation receipt summary of the seven months. Prints the times, best of three.
#include <QRandomGenerator>
#include <cstdio>

#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "mis/summaries/daily_receipt_summary.h"
#include "platform/text.h"
#include "reports/receipt_summary.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

class ReceiptSummaryBench : public testenv::DbTest {};

int sevenMonthsOfReceipts(const plat::Db& db, const QString& unit, const QDate& first)
{
    const plat::Rows agents = db.query(QStringLiteral("SELECT agent_code, agent_serialno FROM circ_agentdetails "
                                                      "WHERE unit_code = ? AND agent_scheme_code = 'CMB00004'"),
                                       {unit});
    QRandomGenerator random(11);
    QList<QVariantList> rows;
    int n = 0;
    for (int month = 0; month < 7; ++month) {
        const QDate start = first.addMonths(month);
        for (const plat::Row& a : agents)
            for (int k = 0; k < 4; ++k) {
                const int roll = int(random.bounded(100));
                rows << QVariantList{unit,
                                     QStringLiteral("B%1").arg(++n),
                                     QStringLiteral("DLY"),
                                     QStringLiteral("CMB00004"),
                                     plat::dbDate(start.addDays(int(random.bounded(start.daysInMonth())))),
                                     a.text(0),
                                     a.text(1),
                                     roll < 60 ? 0 : roll < 90 ? 1 : 2,
                                     QStringLiteral("%1.%2").arg(random.bounded(50, 5000)).arg(random.bounded(100)),
                                     roll == 97 ? 1 : 0,
                                     roll == 98 ? 1 : 0,
                                     roll == 99 ? 1 : 0};
            }
    }
    db.insertRows(QStringLiteral("circ_receipt"),
                  {QStringLiteral("unit_code"), QStringLiteral("rec_no"), QStringLiteral("rec_product_code"),
                   QStringLiteral("rec_scheme_code"), QStringLiteral("rec_date"), QStringLiteral("rec_agent_code"),
                   QStringLiteral("rec_agent_serialno"), QStringLiteral("rec_pay_type"), QStringLiteral("rec_total"),
                   QStringLiteral("rec_sales_security"), QStringLiteral("rec_cancel_flag"),
                   QStringLiteral("rec_use_flag")},
                  rows);
    return int(rows.size());
}

TEST_F(ReceiptSummaryBench, SevenMonthsOfTheFiveThousandAgentUnit)
{
    const plat::Db db = this->db();
    bench::UnitSize size;
    const bench::GeneratedUnit unit = bench::generateUnit(db, size);
    const QDate first(2024, 1, 1);
    const QDate last = first.addMonths(7).addDays(-1);
    const int receipts = sevenMonthsOfReceipts(db, unit.unitCode, first);
    db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, ?)"), {unit.unitCode});

    const double plainRead = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT rec_date, rec_pay_type, rec_total FROM circ_receipt WHERE unit_code = ? "
                                "AND rec_date BETWEEN ? AND ? AND rec_sales_security = 0 AND rec_cancel_flag = 0 "
                                "AND rec_scheme_code = 'CMB00004' AND rec_use_flag = 0"),
                 {unit.unitCode, plat::dbDate(first), plat::dbDate(last)});
    });

    mis::CollectionSummaryParams monthly;
    monthly.monthFrom = first;
    monthly.monthTo = last;
    monthly.startDay = QStringLiteral("1");
    monthly.endDay = QStringLiteral("31");
    monthly.units = mis::LoadUnitList(db, QStringLiteral("1"));
    int monthlyLast = 0;
    const double monthlyMs = bestOf(3, [&] {
        mis::CollectionSummaryReport report;
        plat::SheetModel sheet;
        common::QuietProgress progress;
        monthlyLast = report.run(db, monthly, sheet, progress);
    });

    reports::ReceiptSummaryParams summary;
    summary.scope.productCode = QStringLiteral("DLY");
    summary.scope.userId = QStringLiteral("1");
    summary.from = first;
    summary.to = last;
    int summaryLast = 0;
    const double summaryMs = bestOf(3, [&] {
        reports::ReceiptSummaryReport report;
        plat::SheetModel sheet;
        common::QuietProgress progress;
        summaryLast = report.run(db, summary, sheet, progress);
    });
    EXPECT_GT(monthlyLast, 10);
    EXPECT_GT(summaryLast, 5);
    std::printf("receipt summaries, %d agents, %d receipts over seven months:\n"
                "  %-34s %9.0f ms\n"
                "  %-34s %9.0f ms\n"
                "  %-34s %9.0f ms\n",
                unit.agents, receipts, "plain read of the receipts", plainRead, "monthly collection summary (fill)",
                monthlyMs, "circulation receipt summary (fill)", summaryMs);
}

} // namespace
