/*
 * Lists one unit's agents whose current copies in the daily's sale scheme are 0, with their copies
 * in four schemes beside them. The fill reads the agents first, then gathers the copies of the
 * four schemes into a hash, and writes the sheet in one pass over the agents, looking each cell up
 * by key. One MonitorOrder both sorts the query and drives the group rows, so the two must stay
 * the same or groups would break up. The column table serves the headings, the row writer and the
 * totals alike.
 */
#include "mis/monitors/no_sales.h"

#include <QElapsedTimer>
#include <QHash>

#include "common/codes.h"
#include "mis/monitors/monitor_rules.h"
#include "mis/monitors/monitor_sheet.h"
#include "platform/db.h"
#include "platform/sheet.h"
#include "platform/text.h"

namespace mis {

namespace {
using R = NoSalesReport;
using C = common::Column<R::Col>;
using common::Adds;
using By = GroupWalk::By;
/// The daily's sale scheme: its agents without copies are listed.
const QString kSaleScheme = MonitorScheme(codes::kDaily);

// Entries follow the order of Col. Hidden columns are still filled for each agent row, and Kind
// stays last because the row looks and the sheet body both end on it.
constexpr common::ColumnTable<R::Col> kColumns{{
    C(R::Sl, "Sl", 1000),
    C(R::Code, "Code", 1500),
    C(R::Name, "Name", 4000),
    C(R::Location, "Location", 4000),
    C(R::Serial, "Ag.Serial", 0).hide(),
    C(R::Promoter, "Promoter", 0).hide(),
    C(R::Inspector, "Inspector", 0).hide(),
    C(R::Unit, "Unit", 0).hide(),
    C(R::Gap, " ", 150),
    C(R::Scheme, "Scheme", 2000).totals(Adds::AboveZero),
    C(R::Sponsor, "Sponsor", 2000).totals(Adds::AboveZero),
    C(R::Free, "Free", 2000).totals(Adds::AboveZero),
    C(R::BFree, "B.Free", 2000).totals(Adds::AboveZero),
    C(R::Kind, "", 0).hide(),
}};

/// The copies columns and the scheme each shows, in the order they are filled.
struct CopiesColumn {
    NoSalesReport::Col col;
    // A pointer, because the address of a static string is a constant expression even where the
    // string itself is not, which lets the array be constexpr.
    const QString* scheme;
};
// The query in fill binds these four by index to four placeholders, so another entry needs a
// placeholder and a bound value there too.
constexpr CopiesColumn kCopies[] = {{NoSalesReport::Scheme, &codes::kDailyScheme},
                                    {NoSalesReport::Sponsor, &codes::kDailySponsored},
                                    {NoSalesReport::Free, &codes::kDailyFree},
                                    {NoSalesReport::BFree, &codes::kDailyBillableFree}};

/// An agent's scheme row by unit, serial number and scheme, as the server matches them.
QString copiesKey(const QString& unit, const QString& serial, const QString& scheme)
{
    // The separator keeps the parts from running together: without it a serial ending in "1"
    // before scheme "23" would read like one ending in "12" before scheme "3".
    return UnitCodeKey(unit, serial) + QChar(0x1f) + plat::matchKey(scheme);
}
} // namespace

const common::ColumnTable<NoSalesReport::Col>& noSalesColumns() { return kColumns; }

MonitorOrder noSalesOrder(GroupWalk::By by) { return {.by = by}; }

// The label column matches the one fill uses when it writes the two closing rows by hand.
common::GroupRows<NoSalesReport::Col>::Rules noSalesRows() { return {.headingCol = R::Sl, .labelCol = R::Name}; }

void NoSalesReport::setup(plat::SheetModel& s, const Params& p)
{
    // Title and headings take rows 1 and 2, so the body starts in row 3, as the constructor's
    // SheetBody and the active cell set by fill expect.
    kColumns.lay(s, 2);
    s.setText(1, 1, QStringLiteral("No Sales Agents Report as on ") + plat::shortDate(p.openedOn));
    s.freeze(2);
    s.setLastRow(3);
}

// Without a unit, or with no agent found, no row is written, but the view is still reset and the
// time shown. The result is the row the writer stands on at the end.
int NoSalesReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    QElapsedTimer clock;
    clock.start();
    const By by = p.byInspector ? By::Inspector : By::Promoter;
    const MonitorOrder order = noSalesOrder(by);
    // The sub totals in blue.
    common::RowWriter<Col> out(s, body(), kColumns,
                               {{common::kinds::kMonitorSubTotal,
                                 {.textTo = Kind, .lastCol = Kind,
                                  .font = {QStringLiteral("Arial"), 10, false, QColor(0, 0, 255)}, .alignTexts = false}}});
    // Shares the row writer with the cell calls below: rows.agent moves to the agent's row, and
    // out.set then fills that row.
    MonitorWriter<Col> rows(out, order, noSalesRows());
    if (!p.unitCode.isEmpty()) {
        // The agents with no sale copies: a typed code lists that agent of the unit,
        // whatever name is chosen.
        MonitorAgentQuery query(kSaleScheme);
        // These tests apply to the agent's row in the sale scheme. A null copies value does not
        // equal 0 in SQL, so such a row is not listed.
        query.where(plat::Where()
                        .add(QStringLiteral("d.agent_current_copy = 0 AND d.agent_disabled = 0 AND d.agent_use_flag = 0"))
                        .equal(QStringLiteral("m.unit_code"), p.unitCode));
        if (!p.agentCode.isEmpty()) query.where(plat::Where().equal(QStringLiteral("d.agent_code"), p.agentCode));
        else query.ofGroup(by, p.subType);
        const plat::Rows agents = query.orderedFor(order).read(db);

        // The copies of the four schemes in one read: a cell only where the agent's
        // scheme has exactly one row.
        QHash<QString, plat::Decimal> copies;
        if (!agents.empty()) {
            // The bound values follow the placeholders in order: unit, product, four schemes, then
            // unit and sale scheme for the inner select. The inner select ignores the chosen name
            // and typed code, so the result may hold agents that are not listed; their entries are
            // simply not looked up.
            const plat::Rows rows = db.query(
                QStringLiteral("SELECT d.unit_code, d.agent_serialno, d.agent_scheme_code, COUNT(*) AS n, "
                               " MAX(d.agent_current_copy) AS copies "
                               "FROM circ_agentdetails d "
                               "WHERE d.unit_code = ? AND d.agent_product_code = ? "
                               " AND d.agent_scheme_code IN (?, ?, ?, ?) "
                               " AND d.agent_disabled = 0 AND d.agent_use_flag = 0 "
                               " AND d.agent_serialno IN (SELECT s.agent_serialno FROM circ_agentdetails s "
                               "  WHERE s.unit_code = ? AND s.agent_scheme_code = ? AND s.agent_current_copy = 0 "
                               "  AND s.agent_disabled = 0 AND s.agent_use_flag = 0) "
                               "GROUP BY d.unit_code, d.agent_serialno, d.agent_scheme_code"),
                {p.unitCode, codes::kDaily, *kCopies[0].scheme, *kCopies[1].scheme, *kCopies[2].scheme,
                 *kCopies[3].scheme, p.unitCode, kSaleScheme});
            // MAX is the agent's own figure only while the group has one row. Two live rows of 10
            // and 15 copies give n = 2, so nothing is stored and the cell stays empty rather than
            // showing 15.
            for (const plat::Row& r : rows)
                if (r.toInt("n") == 1 && !r.isNull("copies"))
                    copies.insert(copiesKey(r.text("unit_code"), r.text("agent_serialno"), r.text("agent_scheme_code")),
                                  r.dec("copies"));
        }

        progress.setRange(0, agents.size());
        int read = 0;
        for (const plat::Row& r : agents) {
            // Counted before the code rule can skip the agent, so the bar still reaches its full
            // range.
            progress.setValue(++read);
            const QString code = r.text("agent_code");
            const QString unit = r.text("unit_code");
            // Skipped before rows.agent is called, so a left-out agent opens no group and takes no
            // number.
            if (!IsRegularAgentCode(code, unit, AgentCodeRule::Monitor)) continue;
            const QString promoter = r.text("promoter_name");
            const QString inspector = r.text("ins_name");
            const QString serial = r.text("agent_serialno");
            rows.agent(unit, promoter, inspector);
            out.set(Code, code);
            out.set(Name, r.text("agent_name"));
            out.set(Location, r.text("agent_location"));
            out.set(Serial, serial);
            out.set(Promoter, promoter);
            out.set(Inspector, inspector);
            out.set(Unit, unit);
            out.set(Gap, QStringLiteral(" "));
            // Agents of a unit without a serial number would share one key, so they get no copies
            // at all.
            if (!serial.isEmpty())
                for (const CopiesColumn& c : kCopies)
                    if (const auto it = copies.constFind(copiesKey(unit, serial, *c.scheme)); it != copies.constEnd())
                        out.set(c.col, *it);
            // Keeps the newest row at the bottom of a window of fifteen: at row 40 the top row
            // becomes 26, showing 26 to 40.
            if (out.row() >= 15) progress.setTopRow(s, out.row() + 1 - 15);
            progress.breathe();
        }
        // Closing writes the last sub total and the grand total, and needs at least one listed
        // agent.
        if (rows.groups().listed() > 0) {
            rows.groups().close();
        } else if (!agents.empty()) {
            // Every agent read left out by its code: the closing rows alone, plain.
            out.blank(common::kinds::kMonitorSubTotal);
            out.set(Name, QStringLiteral("Sub Total"));
            out.blank(common::kinds::kMonitorGrandTotal);
            out.set(Name, QStringLiteral("Grand Total"));
        }
    }
    // Undoes the scrolling done while the rows were written.
    progress.setTopRow(s, 1);
    progress.setActiveCell(s, 3, 1);
    progress.message(common::timeTakenText(clock.elapsed()));
    return out.row();
}

} // namespace mis
