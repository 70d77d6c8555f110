// The group rows each monitor writes (MonitorWriter): unit and group headings,
// numbering, sub totals and the grand total, with the open-group rule of each, and the
// order its agent query reads them in.
#include <gtest/gtest.h>

#include <functional>

#include "mis/monitors/arrear_monitor.h"
#include "mis/monitors/cheque_bounce.h"
#include "mis/monitors/cheque_bounce_layout.h"
#include "mis/monitors/monitor_rules.h"
#include "mis/monitors/new_stopped.h"
#include "mis/monitors/no_sales.h"
#include "mis/monitors/target_chart.h"
#include "platform/sheet.h"

namespace {

using By = mis::GroupWalk::By;

// An empty name stands for an agent without a promoter or inspector. The names are plain Latin-1
// text, turned into QString where the rows are written.
struct Agent {
    const char* unit;
    const char* promoter;
    const char* inspector;
};

// Ravi's agents come under two inspectors; the unnamed promoter's group runs on into
// the next unit; Mini has no inspector.
const QList<Agent> kAgents{{"TVM", "Ravi", "Babu"},
                           {"TVM", "Ravi", "Anand"},
                           {"TVM", "", "Anand"},
                           {"KTM", "", "Anand"},
                           {"KTM", "Mini", ""}};

// Parameters with two measures ticked. The number of ticks sets the height of an agent's block, so
// the newStopped writer below, which adds one plain row per agent, must change along with it. The
// dates are left for the caller to set.
mis::NewStoppedParams twoMeasures()
{
    mis::NewStoppedParams p;
    p.measures[size_t(mis::Measure::Bill)] = true;
    p.measures[size_t(mis::Measure::Cash)] = true;
    return p;
}

// The rows of the monitors on their row writer's group layer (MonitorWriter): the open
// group is the writer's, so a group without a unit heading above it closes all the same.
template <class Col, class Table>
QStringList writtenRows(const Table& table, const common::SheetBody& body, const mis::MonitorOrder& order,
                        const typename common::GroupRows<Col>::Rules& rules, const QList<Agent>& agents,
                        bool closesWhenNoneRead)
{
    plat::SheetModel s;
    // The width comes from the monitor's own column table, so the sheet spans the columns that
    // monitor declares.
    s.setLastCol(table.count());
    common::RowWriter<Col> out(s, body, table);
    mis::MonitorWriter<Col> rows(out, order, rules);
    // Agents go in as listed, with no sorting here. kAgents has Babu before Anand, which is not
    // the order the queries ask for: a group ends when the next agent's key differs from the last
    // one's, so equal keys must stand next to each other.
    for (const Agent& a : agents)
        rows.agent(QString::fromLatin1(a.unit), QString::fromLatin1(a.promoter), QString::fromLatin1(a.inspector));
    // Closing writes the last group's sub total and the grand total, which no further agent would
    // bring about. For an empty list the flag decides: the arrear monitor and the chart still get
    // both closing rows, while cheque bounce and no sales stay without a row.
    if (!agents.empty() || closesWhenNoneRead) rows.groups().close();
    QStringList written;
    // The kind column is asked of the body, not passed in, so the rows are read back where this
    // monitor's layout puts their kind.
    const int kind = body.kindColumn(s);
    // Reads back from the first data row to the writer's last one. With nothing written the writer
    // stands above the first data row, so the loop does not run and the list is empty. The "#"
    // tells a number cell from text: cheque bounce gives "#1||" where no sales gives "1||".
    for (int r = body.firstRow(); r <= out.row(); ++r)
        written << (s.isNumber(r, rules.headingCol) ? QStringLiteral("#") : QString()) + s.text(r, rules.headingCol) +
                       QLatin1Char('|') + s.text(r, rules.labelCol) + QLatin1Char('|') + s.text(r, kind);
    return written;
}

// Each case makes two separate checks: the rows written for a fixed list of agents, and the ORDER
// BY text of the query. No database is read, so the agents need not follow the order the query
// names.
TEST(MonitorGroups, TheRowsOnTheWriter)
{
    struct Case {
        const char* monitor;
        // Holds the grouping it was made with; the agents are passed at the call.
        std::function<QStringList(const QList<Agent>&)> write;
        // Built apart from the writer, so a case has to name the same grouping here as in write.
        std::function<mis::MonitorOrder()> order;
        QList<Agent> agents;
        QString orderBy;    // the agent query's ORDER BY
        QStringList rows;   // from the first data row: heading column ("#" a number cell), label, kind
    };
    // The inner lambda keeps its own copy of the grouping, since it is stored in the case and
    // called after this outer call has returned.
    auto chequeBounce = [](By by) {
        return [by](const QList<Agent>& agents) {
            return writtenRows<mis::ChequeBounceReport::Col>(mis::cheque_bounce::kColumns,
                                                             common::SheetBody(3, mis::ChequeBounceReport::Kind),
                                                             mis::chequeBounceOrder(by), mis::chequeBounceRows(),
                                                             agents, false);
        };
    };
    auto noSales = [](By by) {
        return [by](const QList<Agent>& agents) {
            return writtenRows<mis::NoSalesReport::Col>(mis::noSalesColumns(),
                                                        common::SheetBody(3, mis::NoSalesReport::Kind),
                                                        mis::noSalesOrder(by), mis::noSalesRows(), agents, false);
        };
    };
    // Data starts at row 4 here, against row 3 for cheque bounce, no sales and arrear. The closing
    // flag is true, so an empty list still gives a sub total and a grand total.
    auto chart = [](By by) {
        return [by](const QList<Agent>& agents) {
            return writtenRows<mis::TargetSheetCol>(mis::targetChartColumns(),
                                                    common::SheetBody(4, mis::TargetChartReport::kKindCol),
                                                    mis::targetChartOrder(by), mis::targetChartRows(), agents, true);
        };
    };
    auto arrear = [](By by) {
        return [by](const QList<Agent>& agents) {
            return writtenRows<mis::ArrearMonitorReport::Col>(mis::arrearColumns(),
                                                              common::SheetBody(3, mis::ArrearMonitorReport::Kind),
                                                              mis::arrearOrder(by), mis::arrearRows(), agents, true);
        };
    };
    // The new and stopped agents: blocks of the two ticked measures, an agent's block two
    // rows (its first the numbered one).
    auto newStopped = [](By by) {
        // Has its own loop instead of writtenRows because each agent takes a second row, which the
        // shared helper does not write.
        return [by](const QList<Agent>& agents) {
            using N = mis::NewStoppedReport;
            mis::NewStoppedParams p = twoMeasures();
            p.from = QDate(2008, 1, 1);
            p.to = QDate(2008, 2, 10);
            // These columns are made from the parameters, so the measures and both dates have to
            // be set before this call.
            const common::ColumnList<N::Col> columns = mis::newStoppedColumns(p);
            plat::SheetModel s;
            s.setLastCol(columns.count());
            common::RowWriter<N::Col> out(s, common::SheetBody(4, N::Key), columns);
            mis::newStoppedSums(out);
            mis::MonitorWriter<N::Col> rows(out, mis::newStoppedOrder(by), mis::newStoppedRows(p));
            for (const Agent& a : agents) {
                // Writes whatever headings are due and then the numbered first row; the plain row
                // after it completes the block, giving "1||" and "||".
                rows.agent(QString::fromLatin1(a.unit), QString::fromLatin1(a.promoter), QString::fromLatin1(a.inspector));
                out.plain();
            }
            if (!agents.empty()) rows.groups().close();
            QStringList written;
            // The 4 must match the first row given to the SheetBody above, or headings would be
            // missed or blank rows read.
            for (int r = 4; r <= out.row(); ++r)
                written << (s.isNumber(r, N::Sl) ? QStringLiteral("#") : QString()) + s.text(r, N::Sl) +
                               QLatin1Char('|') + s.text(r, N::Name) + QLatin1Char('|') + s.text(r, N::Key);
            return written;
        };
    };
    // Ends the order of the cases grouped by a name, except cheque bounce, which ends on its own
    // two columns.
    const QString tail = QStringLiteral(", d.agent_code");
    // The inspector's name sorts ahead of the promoter's, so one promoter's agents under two
    // inspectors can be read apart. The collation compares names by their bytes and counts
    // trailing spaces, so names differing just in case or in such spaces stay distinct.
    const QString byPromoter =
        "m.unit_code, i.ins_name COLLATE utf8mb4_nopad_bin, p.promoter_name COLLATE utf8mb4_nopad_bin";
    // Numbers restart with a group, not with a unit: "No Name" has 1 in TVM and 2 under the KTM
    // heading, with one sub total after both. A missing promoter reads "No Name", while a missing
    // inspector before a promoter leaves the front blank, as in " - Mini". Where the grand total
    // carries a count, it counts agents, not rows: the groups of 2, 2 and 1 give 5, although the
    // new and stopped blocks fill ten rows.
    const Case cases[] = {
        {"new and stopped agents: blocks of the two ticked measures", newStopped(By::Promoter),
         [] { return mis::newStoppedOrder(By::Promoter); }, kAgents, byPromoter + tail,
         {"Unit : TVM||", "Babu - Ravi||", "1||", "||", "2||", "||", "|Sub|St", "|Total|St", "Anand - No Name||",
          "1||", "||", "Unit : KTM||", "2||", "||", "|Sub|St", "|Total|St", " - Mini||", "1||", "||", "|Sub|St",
          "|Total|St", "5|Grand|Gt", "|Total|Gt"}},
        {"new and stopped agents without a type: by serial", newStopped(By::None),
         [] { return mis::newStoppedOrder(By::None); }, kAgents.mid(4), "m.agent_serialno",
         {"Unit : KTM||", "1||", "||", "|Sub|St", "|Total|St", "1|Grand|Gt", "|Total|Gt"}},
        {"new and stopped agents, none read: nothing", newStopped(By::Promoter),
         [] { return mis::newStoppedOrder(By::Promoter); }, {}, byPromoter + tail, {}},
        // Without a unit heading the first group closes as every other does.
        {"new and stopped agents, agents of no unit", newStopped(By::Promoter),
         [] { return mis::newStoppedOrder(By::Promoter); }, {{"", "Ravi", "Babu"}}, byPromoter + tail,
         {"Babu - Ravi||", "1||", "||", "|Sub|St", "|Total|St", "1|Grand|Gt", "|Total|Gt"}},
        {"no sales", noSales(By::Promoter), [] { return mis::noSalesOrder(By::Promoter); }, kAgents, byPromoter + tail,
         {"Unit : TVM||", "Babu - Ravi||", "1||", "2||", "|Sub Total|st", "Anand - No Name||", "1||", "Unit : KTM||",
          "2||", "|Sub Total|st", " - Mini||", "1||", "|Sub Total|st", "|Grand Total|gt"}},
        {"no sales by inspector", noSales(By::Inspector), [] { return mis::noSalesOrder(By::Inspector); }, kAgents,
         "m.unit_code, i.ins_name COLLATE utf8mb4_nopad_bin" + tail,
         {"Unit : TVM||", "Babu||", "1||", "|Sub Total|st", "Anand||", "1||", "2||", "Unit : KTM||", "3||",
          "|Sub Total|st", "No Name||", "1||", "|Sub Total|st", "|Grand Total|gt"}},
        {"no sales, none read: nothing", noSales(By::Promoter), [] { return mis::noSalesOrder(By::Promoter); }, {},
         byPromoter + tail, {}},
        // Without a unit heading the first group closes as every other does.
        {"no sales, agents of no unit", noSales(By::Promoter), [] { return mis::noSalesOrder(By::Promoter); },
         {{"", "Ravi", "Babu"}, {"", "Mini", "Babu"}}, byPromoter + tail,
         {"Babu - Ravi||", "1||", "|Sub Total|st", "Babu - Mini||", "1||", "|Sub Total|st", "|Grand Total|gt"}},
        {"cheque bounce: by both names, numbered in number cells", chequeBounce(By::Promoter),
         [] { return mis::chequeBounceOrder(By::Promoter); }, kAgents, byPromoter + ", je_agent_code, agent_serialno",
         {"Unit : TVM||", "Ravi||sth", "#1||", "#2||", "|Total|st", "No Name||sth", "#1||", "Unit : KTM||", "#2||",
          "|Total|st", "Mini||sth", "#1||", "|Total|st", "#5|Grand Total|gt"}},
        {"cheque bounce by inspector, still ordered by both names", chequeBounce(By::Inspector),
         [] { return mis::chequeBounceOrder(By::Inspector); }, kAgents.mid(0, 2),
         byPromoter + ", je_agent_code, agent_serialno",
         {"Unit : TVM||", "Babu||sth", "#1||", "|Total|st", "Anand||sth", "#1||", "|Total|st", "#2|Grand Total|gt"}},
        {"arrear: by the promoter alone, agent rows of kind \" \"", arrear(By::Promoter),
         [] { return mis::arrearOrder(By::Promoter); }, kAgents,
         "m.unit_code, p.promoter_name COLLATE utf8mb4_nopad_bin" + tail,
         {"Unit : TVM||", "Ravi||sth", "1|| ", "2|| ", "|Sub Total|st", "No Name||sth", "1|| ", "Unit : KTM||",
          "2|| ", "|Sub Total|st", "Mini||sth", "1|| ", "|Sub Total|st", "5|Grand Total|gt"}},
        {"arrear without a type: no groups, no order", arrear(By::None), [] { return mis::arrearOrder(By::None); },
         kAgents.mid(3), "", {"Unit : KTM||", "1|| ", "2|| ", "|Sub Total|st", "2|Grand Total|gt"}},
        {"arrear, none read: the closing rows and the count", arrear(By::Promoter),
         [] { return mis::arrearOrder(By::Promoter); }, {}, "m.unit_code, p.promoter_name COLLATE utf8mb4_nopad_bin" + tail,
         {"|Sub Total|st", "0|Grand Total|gt"}},
        {"collection target chart", chart(By::Promoter), [] { return mis::targetChartOrder(By::Promoter); }, kAgents,
         byPromoter + tail,
         {"Unit : TVM||", "Babu - Ravi||sth", "1||", "2||", "|Sub Total|st", "Anand - No Name||sth", "1||",
          "Unit : KTM||", "2||", "|Sub Total|st", " - Mini||sth", "1||", "|Sub Total|st", "5|Grand Total|gt"}},
        {"collection target chart, none read: no count", chart(By::Inspector),
         [] { return mis::targetChartOrder(By::Inspector); }, {}, "m.unit_code, i.ins_name COLLATE utf8mb4_nopad_bin" + tail,
         {"|Sub Total|st", "|Grand Total|gt"}},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining cases run after a mismatch, and the monitor text says which
        // one failed.
        EXPECT_EQ(c.write(c.agents), c.rows) << c.monitor;
        const QString sql = mis::MonitorAgentQuery(QStringLiteral("CMB00004")).orderedFor(c.order()).sql();
        const qsizetype at = sql.indexOf(QStringLiteral(" ORDER BY "));
        // The 10 is the length of " ORDER BY " with both its spaces. Everything after it is
        // compared, so the clause has to be the last in the statement. A query without one gives
        // an empty string, as the arrear case without a type expects.
        EXPECT_EQ(at < 0 ? QString() : sql.mid(at + 10), c.orderBy) << c.monitor;
    }
}

} // namespace
