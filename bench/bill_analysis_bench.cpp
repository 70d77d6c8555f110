// The bill analysis over a Vesper week of 5,000 agents (bench::generateWeeklyUnit with
// its field staff, billed and its outstanding written through the Generate Bill
// driver): a plain read of the agents, amendments and outstanding rows the analysis
// reads; the agent statistics of each category set-wise, as the analysis asks them;
// the same figures member by member for the promoters (the yardstick of the tests).
// Best of three, the reference once. Prints the times.
#include "bench/billing_unit.h"
#include "bench/field_staff.h"
#include "bench/timing.h"
#include "bench/unit_generator.h"
#include "billing/agent_details.h"
#include "books/books.h"
#include "platform/text.h"
#include "tests/support/test_env.h"

namespace {

using billing::AgentFilter;
using billing::CAgentDetails;
using Category = common::AgentCategory;

class BillAnalysisBench : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        books::registerBookPhases();
    }
};

const QString kSchemeCopies = QStringLiteral("CMB00003"), kFreeCopies = QStringLiteral("CMB00002");

billing::GenerationParams weekOf(const bench::WeeklyUnit& w)
{
    billing::GenerationParams p;
    p.unitCode = w.unitCode;
    p.productCode = w.product;
    p.schemeCode = QStringLiteral("CMB00001");
    p.userId = 1;
    p.from = w.from;
    p.to = w.from.addDays(6);
    p.periodText = plat::shortDate(p.from) + QStringLiteral(" To ") + plat::shortDate(p.to);
    p.startedAt = bench::generationClockAfter(p.to);
    return p;
}

// The rows the analysis reads, each read whole once: the unit's scheme rows with their
// agents, the amendments after the week's first day, the outstanding rows of the unit.
int plainRead(const plat::Db& db, const billing::GenerationParams& p)
{
    int rows = 0;
    rows += db.query(QStringLiteral("SELECT d.*, m.agent_bureau_code FROM circ_agentdetails d JOIN circ_agentmaster m "
                                    "ON m.agent_serialno = d.agent_serialno WHERE d.unit_code = ?"),
                     {p.unitCode})
                .size();
    rows += db.query(QStringLiteral("SELECT * FROM amendment WHERE unit_code = ? AND amendment_date > ?"),
                     {p.unitCode, plat::dbDate(p.from)})
                .size();
    rows += db.query(QStringLiteral("SELECT * FROM circ_outstanding WHERE unit_code = ?"), {p.unitCode}).size();
    return rows;
}

// Every figure the analysis asks of a category, set-wise.
void setWise(const CAgentDetails& s, Category c, const billing::GenerationParams& p)
{
    AgentFilter f{.product = p.productCode, .scheme = p.schemeCode, .unit = p.unitCode, .billPeriod = p.periodText};
    AgentFilter schemeCopies = f, owing = f;
    schemeCopies.scheme = kSchemeCopies;
    if (c != Category::Unit) owing.unit.clear();
    s.SaleCopiesByMember(c, f, {p.schemeCode, kSchemeCopies, kFreeCopies}, p.from, p.to);
    s.BillAmountByMember(c, f);
    s.BillAmountByMember(c, schemeCopies);
    s.BillAmountByMember(c, f);  // the previous period's, here the same period
    s.CollectionAmountByMember(c, f);
    s.OutstandingByMember(c, owing, 0);
    s.OutstandingByMember(c, owing, 1);
    for (auto [type, salaried] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        s.ActiveAgentsByMember(c, f, p.from, p.to, type, salaried);
    s.NewAgentsByMember(c, f, p.from, p.to);
    s.NewCopiesByMember(c, f, p.from, p.to, 0);
    s.NewCopiesByMember(c, f, p.from, p.to, 1);
    s.PlusCopiesByMember(c, f, p.from, p.to);
    s.MinusCopiesByMember(c, f, p.from, p.to);
    s.ReturnCopiesByMember(c, f);
    s.ReturnAmountByMember(c, f);
}

// The same figures for one promoter, method by method.
void perMember(const CAgentDetails& s, const QString& m, const billing::GenerationParams& p)
{
    const QString P = p.productCode, S = p.schemeCode, U = p.unitCode, Per = p.periodText;
    const AgentFilter f{.product = P, .scheme = S, .unit = U, .promoter = m};
    AgentFilter bill = f, schemeCopies = f, owing = f;
    bill.billPeriod = schemeCopies.billPeriod = owing.billPeriod = Per;
    schemeCopies.scheme = kSchemeCopies;
    owing.unit.clear();
    for (const QString& scheme : {S, kSchemeCopies, kFreeCopies}) {
        AgentFilter sale = f;
        sale.scheme = scheme;
        s.GetCurrentSalecopies(sale, p.from, p.to);
    }
    s.GetBillAmount(bill);
    s.GetBillAmount(schemeCopies);
    s.GetBillAmount(bill);
    s.GetCollectionAmount(bill);
    s.GetOutstanding(owing, 0);
    s.GetOutstanding(owing, 1);
    for (auto [type, salaried] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        s.GetActiveAgents(f, p.from, p.to, type, salaried);
    s.GetNewAgents(f, p.from, p.to);
    s.GetNewCopies(f, p.from, p.to, 0);
    s.GetNewCopies(f, p.from, p.to, 1);
    s.GetPlusCopies(f, p.from, p.to);
    s.GetMinusCopies(f, p.from, p.to);
    s.GetReturnCopies(bill);
    s.GetReturnAmount(bill);
}

TEST_F(BillAnalysisBench, AVesperWeekOfFiveThousandAgents)
{
    const plat::Db db = this->db();
    bench::WeeklyUnit w;
    bench::generateWeeklyUnit(db, w);
    bench::giveFieldStaff(db, w.unitCode, w.product);
    const billing::GenerationParams p = weekOf(w);
    {
        common::BatchProgress progress;
        const common::BatchOutcome out = common::RunBatch(
            db, billing::PlanGeneration(p, {billing::Step::Bill, billing::Step::Outstanding}, true), progress);
        ASSERT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    }
    int rows = 0;
    const double read = bench::bestOf(3, [&] { rows = plainRead(db, p); });
    std::printf("Bill analysis of a Vesper week, %d agents: plain read of its agents, amendments and outstanding "
                "(%d rows) %.0f ms\n",
                w.agents, rows, read);

    const CAgentDetails stats(db, p.scope());
    const std::pair<Category, const char*> categories[] = {{Category::Promoter, "promoters"},
                                                           {Category::Inspector, "inspectors"},
                                                           {Category::Route, "routes"},
                                                           {Category::Bureau, "bureaus"},
                                                           {Category::Unit, "unit"}};
    double all = 0;
    for (const auto& [c, name] : categories) {
        const double ms = bench::bestOf(3, [&] { setWise(stats, c, p); });
        all += ms;
        std::printf("  agent statistics set-wise, %-10s %7.0f ms\n", name, ms);
    }
    std::printf("  agent statistics set-wise, the five      %7.0f ms\n", all);

    const plat::Rows promoters =
        db.query(QStringLiteral("SELECT promoter_code FROM fieldpromoter WHERE unit_code = ? ORDER BY promoter_code"),
                 {p.unitCode});
    const double reference = bench::timeMs([&] {
        for (const plat::Row& r : promoters) perMember(stats, r.text(0), p);
    });
    std::printf("  the promoters' figures member by member (%d members) %.0f ms\n", promoters.size(), reference);

    // The five MIS phases as Generate Bill runs them, each writing its table.
    const double phases = bench::timeMs([&] {
        common::BatchProgress progress;
        const common::BatchOutcome out = common::RunBatch(
            db,
            billing::PlanGeneration(p, {billing::Step::MisPromoter, billing::Step::MisInspector, billing::Step::MisRoute,
                                        billing::Step::MisBureau, billing::Step::MisUnit},
                                    true),
            progress);
        EXPECT_TRUE(out.succeeded()) << out.endMessage().toStdString();
    });
    std::printf("  the five MIS phases through Generate Bill %.0f ms\n", phases);
}

} // namespace
