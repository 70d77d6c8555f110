// The outstanding reports over a 5,000-agent unit, each beside a plain read of the rows
// it reads: the daily's outstanding list of a month after the daily outstanding phase,
// and the calendar outstanding of the same month over every agent's calendar account
// (a bill before the month, a bill, a receipt and a journal in it, a calendar receipt
// after it). Prints the times, best of three.
#include <cstdio>

#include "bench/billing_unit.h"
#include "bench/timing.h"
#include "billing/codes.h"
#include "billing/daily_run.h"
#include "billing/period.h"
#include "books/books.h"
#include "books/phases.h"
#include "platform/text.h"
#include "reports/outstanding.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

class OutstandingBench : public testenv::DbTest {};

// Each daily agent also keeps a calendar account: a detail row of the calendar scheme
// and its lines around the month.
int calendarAccounts(const plat::Db& db, const QString& unit, const QDate& from, const QDate& to)
{
    const plat::Rows agents = db.query(
        QStringLiteral("SELECT agent_serialno, agent_code FROM circ_agentdetails WHERE unit_code = ? "
                       "AND agent_scheme_code = 'CMB00004' ORDER BY agent_code"),
        {unit});
    QList<QVariantList> details, lines, receipts;
    int id = 0;
    for (const plat::Row& a : agents) {
        const QString code = QStringLiteral("C") + a.text(1);
        details << QVariantList{unit, a.text(0), code, QStringLiteral("DLY"), QStringLiteral("CMB00017")};
        auto line = [&](const QDate& d, const char* kind, int copies, int debit, int credit) {
            ++id;
            lines << QVariantList{unit, QStringLiteral("CLNDR"), QStringLiteral("CB%1").arg(id), plat::dbDate(d),
                                  QString::fromLatin1(kind), copies, debit, credit, code, QStringLiteral("CT%1").arg(id)};
        };
        line(from.addDays(-1), "BILL", 2, 40, 0);
        line(from.addDays(9), "RCPT", 0, 0, 30);
        line(from.addDays(14), "JOUR", 0, 5, 2);
        line(to, "BILL", 3, 60, 0);
        receipts << QVariantList{unit, QStringLiteral("CLNDR"), plat::dbDate(to.addDays(5)), QStringLiteral("CR%1").arg(id),
                                 code, 25, 0};
    }
    db.insertRows(QStringLiteral("circ_agentdetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("agent_serialno"), QStringLiteral("agent_code"),
                   QStringLiteral("agent_product_code"), QStringLiteral("agent_scheme_code")},
                  details);
    db.insertRows(QStringLiteral("circ_calbilldetails"),
                  {QStringLiteral("unit_code"), QStringLiteral("product_code"), QStringLiteral("bill_no"),
                   QStringLiteral("bill_date"), QStringLiteral("bill_ac_code"), QStringLiteral("bill_copies"),
                   QStringLiteral("bill_debit_amount"), QStringLiteral("bill_credit_amount"),
                   QStringLiteral("bill_agent_code"), QStringLiteral("bill_trans_id")},
                  lines);
    db.insertRows(QStringLiteral("circ_receipt"),
                  {QStringLiteral("unit_code"), QStringLiteral("rec_product_code"), QStringLiteral("rec_date"),
                   QStringLiteral("rec_no"), QStringLiteral("rec_agent_code"), QStringLiteral("rec_total"),
                   QStringLiteral("rec_cancel_flag")},
                  receipts);
    return int(agents.size());
}

TEST_F(OutstandingBench, DailyListAndCalendarOverFiveThousandAgents)
{
    const plat::Db db = this->db();
    books::registerBookPhases();
    bench::DailyMonth m;
    bench::generateDailyMonth(db, m);
    const QDate to = m.month.addMonths(1).addDays(-1);
    billing::GenerationParams g;
    g.unitCode = m.unitCode;
    g.productCode = billing::kDaily;
    g.schemeCode = billing::kDailySale;
    g.userId = 1;
    g.from = m.month;
    g.to = to;
    g.periodText = billing::PeriodText(m.month, to);
    g.startedAt = QDateTime::currentDateTime();
    {
        common::BatchProgress progress;
        books::DailyOutstanding{}.run(db, g, progress);
    }
    const int calendarAgents = calendarAccounts(db, m.unitCode, m.month, to);

    reports::OutstandingParams p;
    p.scope.unitCode = m.unitCode;
    p.scope.unitName = QStringLiteral("Bench Unit");
    p.scope.productCode = billing::kDaily;
    p.scope.schemeCode = billing::kDailySale;
    p.scope.userId = QStringLiteral("1");
    p.period = g.periodText;
    p.from = m.month;
    p.to = to;
    p.unit = m.unitCode;
    p.tillDate = to.addMonths(1);
    db.exec(QStringLiteral("INSERT INTO unitaccess (user_id, unit_code) VALUES (1, ?)"), {m.unitCode});

    auto fill = [&](auto report) {
        int last = 0;
        const double ms = bestOf(3, [&] {
            plat::SheetModel sheet;
            common::QuietProgress progress;
            last = report.run(db, p, sheet, progress);
        });
        return std::pair{ms, last};
    };
    const double dailyRead = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT o.*, m.agent_name, m.agent_location FROM circ_dlyoutstanding o "
                                "JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code AND d.unit_code = o.unit_code "
                                "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
                                "WHERE o.unit_code = ? AND o.os_from_date = ? AND o.os_to_date = ?"),
                 {m.unitCode, plat::dbDate(m.month), plat::dbDate(to)});
    });
    const double calendarRead = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT bill_agent_code, bill_ac_code, SUM(bill_debit_amount), SUM(bill_credit_amount), "
                                "SUM(bill_copies) FROM circ_calbilldetails WHERE unit_code = ? "
                                "GROUP BY bill_agent_code, bill_ac_code"),
                 {m.unitCode});
    });
    const auto [dailyMs, dailyLast] = fill(reports::DailyOutstandingReport());
    const auto [calendarMs, calendarLast] = fill(reports::CalendarOutstandingReport());
    EXPECT_GT(dailyLast, 5000);
    EXPECT_GT(calendarLast, 5000);
    std::printf("outstanding reports, %d agents (%d with a calendar account):\n"
                "  %-28s %12s %12s\n"
                "  %-28s %9.0f ms %9.0f ms\n"
                "  %-28s %9.0f ms %9.0f ms\n",
                m.agents, calendarAgents, "report", "plain read", "the fill", "daily outstanding list", dailyRead,
                dailyMs, "calendar outstanding", calendarRead, calendarMs);
}

} // namespace
