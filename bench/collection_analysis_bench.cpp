// The collection analysis chart over a 5,000-agent daily unit: the month's outstanding
// written by the daily outstanding phase, the receipts and journals of the month after
// it, and the chart's fill beside a plain read of the agents with their outstanding and
// the four grouped queries (journals, dishonoured cheques, cash, cheques) it stands for;
// the first daily collection analysis's fill over the same rows beside them.
// Prints the times, best of three.
#include <cstdio>

#include "bench/billing_unit.h"
#include "bench/field_staff.h"
#include "bench/month_after.h"
#include "bench/timing.h"
#include "billing/codes.h"
#include "billing/daily_run.h"
#include "billing/period.h"
#include "books/books.h"
#include "books/phases.h"
#include "mis/collection/collection_analysis.h"
#include "mis/collection/collection_target.h"
#include "mis/collection/collection_first_daily.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using bench::bestOf;

// Times four fills over the same month (chart, first daily analysis, target, summary) and then a
// fifth grouped by inspector, with a plain SQL read beside the first and the last. One parameter
// set describes the month and its collection window, and the summary and inspector variants are
// copies of it with a few fields changed. The order of the set-up matters: the outstanding is
// written from the generated month, then the later documents are added, and the field staff come
// only after the first four fills are timed.
class CollectionAnalysisBench : public testenv::DbTest {};

TEST_F(CollectionAnalysisBench, ChartOverFiveThousandAgents)
{
    const plat::Db db = this->db();
    books::registerBookPhases();
    bench::DailyMonth m;
    bench::generateDailyMonth(db, m);
    // The last day of the month: a month starting on 1 June gives 30 June.
    const QDate to = m.month.addMonths(1).addDays(-1);
    // QDate keeps the day of the month and cuts it back where the next month is shorter: 30 June
    // gives 30 July, while 31 January gives the last day of February.
    const QDate till = to.addMonths(1);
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
        // Writes the outstanding that the reads below join, so it has to run before anything is
        // timed.
        books::DailyOutstanding{}.run(db, g, progress);
    }
    // The count is used only in the printed heading.
    const int documents = bench::generateMonthsAfter(db, m);

    mis::CollectionAnalysisParams p;
    p.scope.unitCode = m.unitCode;
    p.scope.productCode = billing::kDaily;
    p.scope.schemeCode = billing::kDailySale;
    p.scope.userId = QStringLiteral("1");
    p.request.unitCode = m.unitCode;
    p.request.period = g.periodText;
    p.request.from = m.month;
    p.request.to = to;
    p.request.till = till;

    // Bound in the order of the placeholders: unit, then the two dates. The queries compare with >
    // for the first date and <= for the second, so the closing day of the billed month is left out
    // and the last day of the window counts.
    const QVariantList window{m.unitCode, plat::dbDate(to), plat::dbDate(till)};
    const double plain = bestOf(3, [&] {
        // The period is tested in the join condition, so an agent without an outstanding row for
        // it still comes back, with nulls. Moved to the WHERE clause, the same test would drop
        // that agent.
        db.query(QStringLiteral("SELECT d.agent_code, m.agent_name, m.agent_location, o.* FROM circ_agentdetails d "
                                "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                                "LEFT JOIN circ_dlyoutstanding o ON o.os_agent_code = d.agent_code "
                                "AND o.unit_code = d.unit_code AND o.os_from_date = ? AND o.os_to_date = ? "
                                "WHERE d.unit_code = ? AND d.agent_product_code = 'DLY' "
                                "AND d.agent_scheme_code = 'CMB00004' ORDER BY d.agent_code"),
                 {plat::dbDate(m.month), plat::dbDate(to), m.unitCode});
        // The first pass adds up all journals of the window, the second only those under JE00011,
        // so the latter are part of both sums.
        for (const char* head : {"", " AND je_journal_code = 'JE00011'"})
            db.query(QStringLiteral("SELECT je_agent_code, SUM(je_debit_amt), SUM(je_credit_amt) FROM circ_journalentry "
                                    "WHERE unit_code = ? AND je_date > ? AND je_date <= ?%1 GROUP BY je_agent_code")
                         .arg(QString::fromLatin1(head)),
                     window);
        // The operator goes into the text through %1, while the pay type is bound last, after the
        // three values of the window. The first pass takes cash and the second every other pay
        // type.
        for (const char* pay : {"=", "<>"})  // drafts count with cheques here
            db.query(QStringLiteral("SELECT rec_agent_code, SUM(rec_total) FROM circ_receipt WHERE unit_code = ? "
                                    "AND rec_date > ? AND rec_date <= ? AND rec_pay_type %1 ? AND rec_cancel_flag = 0 "
                                    "AND rec_sales_security = 0 GROUP BY rec_agent_code")
                         .arg(QString::fromLatin1(pay)),
                     window + QVariantList{codes::kPayCash});
    });
    int last = 0;
    // Each repeat gets a new sheet and progress, so no repeat writes over the cells of the one
    // before.
    const double fill = bestOf(3, [&] {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        last = mis::CollectionAnalysisReport().run(db, p, sheet, progress);
    });
    // The result has to exceed the agent count, so a fill that stops short of the agents fails.
    // The expectation doesn't end the test, and the times are still printed.
    EXPECT_GT(last, m.agents);
    int firstLast = 0;
    const double first = bestOf(3, [&] {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        firstLast = mis::FirstCollectionAnalysisReport().run(db, p, sheet, progress);
    });
    EXPECT_GT(firstLast, m.agents);
    int targetLast = 0;
    const double target = bestOf(3, [&] {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        targetLast = mis::CollectionTargetReport().run(db, p, sheet, progress);
    });
    EXPECT_GT(targetLast, m.agents);
    // A copy, so the summary flag doesn't reach p, from which the inspector variant is taken
    // later.
    mis::CollectionAnalysisParams ps = p;
    ps.summary = true;
    int summaryLast = 0;
    const double summary = bestOf(3, [&] {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        mis::CollectionAnalysisReport report;
        summaryLast = report.run(db, ps, sheet, progress);
    });
    EXPECT_GT(summaryLast, m.agents);
    std::printf("collection analysis chart, %d agents, %d documents of the month after:\n"
                "  %-28s %9.0f ms\n  %-28s %9.0f ms\n  %-28s %9.0f ms\n  %-28s %9.0f ms\n"
                "  %-28s %9.0f ms\n",
                m.agents, documents, "plain read (agents + 4)", plain, "the chart's fill", fill,
                "the first daily analysis", first, "the collection target", target,
                "the summary", summary);

    // The chart II: the same with the agents' field staff, by inspector, beside the
    // plain read of the agents with their character, promoter and inspector.
    bench::giveFieldStaff(db, m.unitCode, billing::kDaily);
    // Promoter and inspector are inner joins: an agent lacking either would vanish from this read,
    // which is why the staff are given out first. The four grouped queries aren't repeated here,
    // so this time covers the agent rows alone.
    const double plainII = bestOf(3, [&] {
        db.query(QStringLiteral("SELECT d.agent_code, m.agent_name, m.agent_location, m.agent_character, "
                                "p.promoter_name, i.ins_name, o.* FROM circ_agentdetails d "
                                "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                                "JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code "
                                "AND p.unit_code = d.unit_code AND p.promoter_product_code = 'DLY' "
                                "JOIN fieldinspector i ON i.ins_code = d.agent_inspector_code "
                                "AND i.unit_code = d.unit_code AND i.ins_product_code = 'DLY' "
                                "LEFT JOIN circ_dlyoutstanding o ON o.os_agent_code = d.agent_code "
                                "AND o.unit_code = d.unit_code AND o.os_from_date = ? AND o.os_to_date = ? "
                                "WHERE d.unit_code = ? AND d.agent_product_code = 'DLY' "
                                "AND d.agent_scheme_code = 'CMB00004' ORDER BY i.ins_name, d.agent_code"),
                 {plat::dbDate(m.month), plat::dbDate(to), m.unitCode});
    });
    // Taken from p and not from ps, so this is the full chart and not the summary.
    mis::CollectionAnalysisParams pII = p;
    pII.fieldStaff = true;
    pII.request.category = common::AgentCategory::Inspector;
    pII.request.categoryText = QStringLiteral("Inspector");
    int lastII = 0;
    const double fillII = bestOf(3, [&] {
        plat::SheetModel sheet;
        common::QuietProgress progress;
        lastII = mis::CollectionAnalysisReport().run(db, pII, sheet, progress);
    });
    EXPECT_GT(lastII, m.agents);
    std::printf("collection analysis chart II by inspector:\n  %-28s %9.0f ms\n  %-28s %9.0f ms\n",
                "plain read (agents + staff)", plainII, "the chart II's fill", fillII);
}

} // namespace
