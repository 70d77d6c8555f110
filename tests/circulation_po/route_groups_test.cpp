// Route groups whose names differ only in letter case: "Alpha Route" on R01 and R03,
// "alpha route" on R05, agent codes interleaving the three (R01 holds the first and the
// last). The reports that group agents by route name and compare the names exactly show
// each name as one group: a heading and a sub total each, never a group in two runs. The
// print order list, which starts a route at a change of its code, shows each route once.
#include <gtest/gtest.h>

#include <functional>

#include "circulation/category_despatch.h"
#include "circulation/print_order.h"
#include "circulation/print_order_list.h"
#include "circulation/print_order_speed.h"
#include "tests/circulation_po/po_fixture.h"

namespace {

using common::AgentCategory;

/// The groups a report wrote: its heading rows' names, and how many sub totals.
struct Groups {
    QStringList headings;
    int subTotals = 0;
    QStringList printOrderLines;  ///< a Print Order's route lines, column 1
};

template <class R>
Groups groupsOf(const R& report, const plat::SheetModel& s, int last)
{
    Groups g;
    for (int r = report.firstDataRow(); r <= last; ++r) {
        const QString kind = report.rowKind(s, r);
        if (kind == common::kinds::kName) g.headings << s.text(r, 1);
        if (kind == common::kinds::kSubTotal) ++g.subTotals;
    }
    return g;
}

/// The route lines of a print order grid (data from row 3, a route in column 1).
QStringList routeLines(const plat::SheetModel& po)
{
    QStringList out;
    for (int r = 3; r <= po.lastRow() && !po.text(r, 1).isEmpty() && po.text(r, 1) != QLatin1String("Total"); ++r)
        out << po.text(r, 1);
    return out;
}

/// A Print Order report of the day: its groups and its print order's route lines.
template <class R>
Groups printOrderGroups(const plat::Db& db, common::QuietProgress& progress, const QDate& day)
{
    R report;
    plat::SheetModel s;
    typename R::Params p;
    p.scope = potest::scope();
    p.date = day;
    Groups g = groupsOf(report, s, report.run(db, p, s, progress));
    g.printOrderLines = routeLines(report.printOrder);
    return g;
}

class RouteGroups : public testenv::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        circrows::Rows r(db());
        r.unit(QStringLiteral("KTM"), QStringLiteral("Kottayam Unit"));
        r.product(QStringLiteral("DLY"), QStringLiteral("Daily"));
        r.route({.code = "R01", .name = "Alpha Route"});
        r.route({.code = "R03", .name = "Alpha Route"});
        r.route({.code = "R05", .name = "alpha route"});
        const struct {
            const char *serial, *code, *route;
        } agents[] = {{"S1", "A001", "R01"}, {"S2", "A002", "R05"}, {"S3", "A003", "R03"}, {"S4", "A004", "R01"}};
        int n = 0;
        for (const auto& a : agents) {
            r.agent({.serial = a.serial, .name = QStringLiteral("Agent ") + a.code, .location = "Town"});
            r.detail({.serial = a.serial, .code = a.code, .baseCopy = 10 * (n + 1), .route = a.route});
            r.amend({.code = QStringLiteral("AM%1").arg(++n, 4, 10, QLatin1Char('0')), .agentCode = a.code,
                     .serial = a.serial, .date = {2024, 3, 1}, .plus = 10 * n});
        }
    }
    common::QuietProgress progress;
};

TEST_F(RouteGroups, ANameThatDiffersInLetterCaseIsAGroupOfItsOwn)
{
    const QDate day = potest::kDay;
    struct Case {
        const char* report;
        std::function<Groups(const plat::Db&, common::QuietProgress&)> run;
        QStringList printOrderLines;  ///< empty: a report without a print order
        QStringList headings = {QStringLiteral("Alpha Route"), QStringLiteral("alpha route")};
    };
    const std::vector<Case> cases{
        {"Print Order I",
         [day](const plat::Db& db, common::QuietProgress& progress) {
             return printOrderGroups<circulation::PrintOrderReport>(db, progress, day);
         },
         // A group's line carries the route of its first agent.
         {QStringLiteral("R01"), QStringLiteral("R05")}},
        {"Print Order III",
         [day](const plat::Db& db, common::QuietProgress& progress) {
             return printOrderGroups<circulation::PrintOrderSpeedReport>(db, progress, day);
         },
         {QStringLiteral("Alpha Route"), QStringLiteral("alpha route")}},
        {"print order list of current copies",
         [](const plat::Db& db, common::QuietProgress& progress) {
             circulation::PrintOrderListReport report;
             plat::SheetModel s;
             const circulation::PrintOrderListParams p{potest::scope()};
             const int last = report.run(db, p, s, progress);
             // No kind column: a route's heading has no name beside it, its "Total" closes it.
             Groups g;
             for (int r = report.firstDataRow(); r <= last; ++r) {
                 const QString first = s.text(r, 1);
                 if (first == QLatin1String("Total")) ++g.subTotals;
                 else if (!first.isEmpty() && first != QLatin1String("Grand Total") && s.text(r, 2).isEmpty())
                     g.headings << first;
             }
             return g;
         },
         {},
         {QStringLiteral("Alpha Route"), QStringLiteral("Alpha Route"), QStringLiteral("alpha route")}},
        {"category-wise despatch list",
         [day](const plat::Db& db, common::QuietProgress& progress) {
             circulation::CategoryDespatchReport report;
             plat::SheetModel s;
             const circulation::CategoryDespatchParams p{potest::scope(), AgentCategory::Edition, {}, day};
             return groupsOf(report, s, report.run(db, p, s, progress));
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const Groups g = c.run(db(), progress);
        EXPECT_EQ(g.headings, c.headings);
        EXPECT_EQ(g.subTotals, c.headings.size());
        EXPECT_EQ(g.printOrderLines, c.printOrderLines);
    }
}

} // namespace
