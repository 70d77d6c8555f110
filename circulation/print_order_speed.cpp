#include "circulation/print_order_speed.h"

#include "circulation/copies_on_date.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "common/report_columns.h"

#include <map>

namespace circulation {

namespace {

const QString& kAgent = common::kinds::kBlank;
const QString& kBlank = common::kinds::kBlank;
const QString& kHeading = common::kinds::kName;
const QString& kSubTotal = common::kinds::kSubTotal;
const QString& kGrandTotal = common::kinds::kGrandTotal;

// The despatch list's columns.
enum Col { Code = 1, Name, Sale, Scheme, BillableFree, Free, Bonus, Total, Kind, Count };
static_assert(Kind == PrintOrderSpeedReport::kDespatchKind);
constexpr int kLastCol = Kind;
// The print order grid's columns: the figures, a hidden empty one, the row kind.
enum class GridCol { Name = PoName, Sales, Scheme, Free, Bonus, Total, Empty, Kind, Count };
static_assert(int(GridCol::Kind) == PrintOrderSpeedReport::kPrintOrderKind);

using C = common::Column<Col>;
using G = common::Column<GridCol>;
using enum common::Align;
/// Copies: summed into the group's "Sub Total" and the "Grand Total", written as text.
constexpr C copies(Col c, common::ColumnHeading heading, int width)
{
    return C(c, heading, width).totals(common::Adds::Every).subTotal(c).totalsAsText();
}
/// The scheme's heading is keyed (0) by the product: "Scheme" on "DLY", "Sponsored" on
/// the others. The billable free and the bonus copies start hidden; the bonus copies
/// count in Free, the Bonus column of a total row says "0" (the last group's its count).
constexpr common::ColumnTable<Col> kColumns{{
    C(Code, "Code", 1800).prints(10),
    C(Name, "Agent Name", 17350).prints(30),
    copies(Sale, "Sale", 2000).prints(10, Right),
    copies(Scheme, C::keyed(0), 2000).prints(10, Right),
    copies(BillableFree, "Billable Free", 0).hide(),
    copies(Free, "Free", 1750).prints(10, Right),
    C(Bonus, "Bonus", 0).hide(),
    copies(Total, "Total", 2850).prints(10, Right),
    C(Kind, "", 0).hide(),
}};
/// The print order grid; the scheme's heading keyed (0) by the product: "Spons" on
/// "VSP", "Scheme" on the others.
constexpr common::ColumnTable<GridCol> kGrid{{
    G(GridCol::Name, "Route", 12500).prints(20),
    G(GridCol::Sales, "Sales", 3500).prints(7, Right),
    G(GridCol::Scheme, G::keyed(0), 2000).prints(7, Right),
    G(GridCol::Free, "Free", 2000).prints(7, Right),
    G(GridCol::Bonus, "Bonus", 0).hide(),
    G(GridCol::Total, "Total", 2500).prints(7, Right),
    G(GridCol::Empty, "", 0).hide(),
    G(GridCol::Kind, "", 0).hide(),
}};

/// The products whose schemes Print Order III puts into columns.
std::optional<SchemeRoles> columnRoles(const QString& product)
{
    if (product == codes::kDaily || product == codes::kVesper || product == codes::kWeekly ||
        product == codes::kSecondDaily)
        return schemeRoles(product);
    return std::nullopt;
}

/// A group's line of the print order (or its "Total"): the figures of the despatch
/// list's total row just written.
void copyTotals(common::RowWriter<GridCol>& po, const common::RowWriter<Col>& out)
{
    po.set(GridCol::Sales, out.textAt(Sale));
    po.set(GridCol::Scheme, out.textAt(Scheme));
    po.set(GridCol::Free, out.textAt(Free));
    po.set(GridCol::Total, out.textAt(Total));
}

} // namespace

void PrintOrderSpeedReport::setup(plat::SheetModel& s, const Params& p)
{
    const QString& product = p.scope.productCode;
    setupTitleRows(s, p.scope, kLastCol, QStringLiteral("Despatch List on ") + plat::shortDate(p.date));
    const auto scheme = [&](int) {
        return product == codes::kDaily ? QStringLiteral("Scheme") : QStringLiteral("Sponsored");
    };
    // The kind column carries no heading.
    setupHeadings(s, kColumns, scheme, Total);
    looks::alignRight(s, {4, Sale, 4, kLastCol});

    const auto gridScheme = [&](int) {
        return product == codes::kVesper ? QStringLiteral("Spons") : QStringLiteral("Scheme");
    };
    setupPrintOrderGrid(QStringLiteral("Print Order"), kGrid.headings(gridScheme).first(int(GridCol::Total)), kGrid.widths(),
                        PoSales);
}

int PrintOrderSpeedReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                common::ProgressSink& progress)
{
    if (mdlSotrava::IsPublishingHoliday(db, p.date, p.scope.unitCode, p.scope.productCode))
        throw common::ReportRefused(kHolidayMessage, QString());
    const QString& product = p.scope.productCode;
    s.setText(3, 1, QStringLiteral("Despatch List on ") + plat::shortDate(p.date));
    printOrder.setText(1, PoName, QStringLiteral("Print Order on ") + plat::shortDate(p.date));
    printOrder.setFont(plat::Range::cell(1, PoName), looks::title(8));

    CopiesOnDateQuery q;
    q.amendments = {p.scope.unitCode, product, p.date, !p.scope.userType, {}, {}};
    q.grouping = p.byVehicle ? CopiesGrouping::Vehicle : CopiesGrouping::Route;
    q.routeProduct = p.scope.userType || product == codes::kVesper ? product : codes::kDaily;
    q.visibleAgentsOnly = !p.scope.userType;
    q.skipZeroCopies = true;
    const SqlText copies = copiesOnDateTable(q);
    const plat::Rows records = db.query(
        kPickedRowsOnce + QStringLiteral("SELECT c.amendment_agent_code, c.agent_name, c.agent_location, c.category_name, "
                       "c.amendment_scheme_code, c.amendment_total, c.agent_bonus FROM %1 c "
                       // Names compared exactly by the walk, ordered so: no group comes in two runs.
                       "ORDER BY c.category_name COLLATE utf8mb4_nopad_bin, c.amendment_agent_code, "
                       "c.amendment_scheme_code")
            .arg(copies.sql),
        copies.binds);
    // Finish, also when no record was found: the print order's last cell active.
    auto finish = [&](int row) {
        progress.setActiveCell(printOrder, printOrder.lastRow(), printOrder.lastCol());
        return row;
    };
    if (records.empty()) return finish(firstDataRow() - 1);

    const std::optional<SchemeRoles> roles = columnRoles(product);
    const BonusRule bonusRule = viewBonusRule(product);
    common::RowWriter<Col> out(s, body(), kColumns,
                               {{kHeading, rowLook(kLastCol, looks::arial8(true, looks::kTeal))},
                                {kAgent, rowLook(kLastCol, looks::arial8(), Sale)},
                                {kSubTotal, rowLook(kLastCol, looks::arial8(true, looks::kNavy), Sale)},
                                {kGrandTotal, rowLook(kLastCol, looks::arial8(true, looks::kMaroon), Sale)}});
    const int poLastCol = printOrder.lastCol();
    common::RowWriter<GridCol> po(printOrder, printOrderBody(), kGrid,
                                  {{kSubTotal, rowLook(poLastCol, looks::arial8(), PoSales)},
                                   {kGrandTotal, rowLook(poLastCol, looks::arial8(true, looks::kMaroon), PoSales)}});
    // The open agent's row: the copies of each column that has a record, and the
    // agent's whole total. An agent whose records go on past a group change goes on
    // in the row that stands last (the new group's heading), its total the whole
    // agent's, the group's sums only the copies of that group.
    struct AgentRow {
        std::map<Col, long long> copies;
        long long part = 0;  // the copies in this row
        long long all = 0;   // the agent's copies in every row
        bool open = true;    // its row not yet written
    };
    std::optional<AgentRow> agent;
    QString lastAgent;
    auto closeAgentRow = [&] {
        if (!agent || !agent->open) return;
        for (const auto& [col, n] : agent->copies) out.set(col, plat::Decimal(n));
        out.set(Total, plat::Decimal(agent->part));
        if (agent->all != agent->part) out.number(Total, plat::Decimal(agent->all));
        agent->copies.clear();
        agent->part = 0;
        agent->open = false;
    };
    // The bonus copies of the open group: the last group's "Sub Total" shows their count.
    long long groupBonus = 0;
    std::optional<QString> group;
    auto subTotal = [&](const QString& bonusCell) {
        closeAgentRow();
        out.subTotal(kSubTotal, Code, QStringLiteral("Sub Total"));
        out.set(Bonus, bonusCell);
        copyTotals(po, out);
        groupBonus = 0;
    };

    progress.setRange(0, records.size());
    int read = 0;
    for (const plat::Row& r : records) {
        // Group step. The first record opens a group whatever its name (an empty one too).
        const QString name = r.isNull(QStringLiteral("category_name")) ? QStringLiteral("No Route")
                                                                      : r.text(QStringLiteral("category_name"));
        if (!group || name != *group) {
            if (group) {
                subTotal(QStringLiteral("0"));
                out.blank(kBlank);
            }
            group = name;
            out.next(kHeading);
            out.set(Code, name);
            po.next(kSubTotal);
            po.set(GridCol::Name, name);
        }

        // Agent step.
        const QString code = r.text(QStringLiteral("amendment_agent_code"));
        if (!agent || code != lastAgent) {
            closeAgentRow();
            agent = AgentRow();
            lastAgent = code;
            out.next(kAgent);
            progress.breathe();
            out.set(Code, code);
            out.set(Name, r.text(QStringLiteral("agent_name")) + QStringLiteral(", ") +
                              r.text(QStringLiteral("agent_location")));
        } else if (!agent->open) {
            // Carried over a group change: on in the new group's heading row.
            out.setKind(kAgent);
            agent->open = true;
        }
        const QString scheme = r.text(QStringLiteral("amendment_scheme_code"));
        const long long copiesOnDate = r.toLong(QStringLiteral("amendment_total"));
        auto add = [&](Col col, long long n) {
            agent->copies[col] += n;
            agent->part += n;
            agent->all += n;
        };
        if (roles) {
            if (scheme == roles->sale) {
                add(Sale, copiesOnDate);
                const QString bonusBox = QStringLiteral("agent_bonus");
                if (bonusRule.earns(copiesOnDate, !r.isNull(bonusBox) && r.toLong(bonusBox) == 0)) {
                    add(Free, 1);
                    ++groupBonus;
                }
            } else if (scheme == roles->free) {
                add(Free, copiesOnDate);
            } else if (scheme == roles->scheme) {
                add(Scheme, copiesOnDate);
            } else if (!roles->billableFree.isEmpty() && scheme == roles->billableFree) {
                add(BillableFree, copiesOnDate);
                agent->copies[Sale] += copiesOnDate;  // the billable free copies count as sale
            }
        }

        // Row tail.
        s.setLastRow(out.row() + 5);
        progress.setValue(++read);
        // Past row 15 the list scrolls so that the newest rows stay in view.
        if (out.row() > 15) progress.setTopRow(s, out.row() - 4);
    }

    subTotal(QString::number(groupBonus));
    out.blank(kBlank);
    out.total(kGrandTotal, Code, QStringLiteral("Grand Total"));
    out.set(Bonus, QStringLiteral("0"));

    po.blank(kBlank);
    po.next(kGrandTotal);
    po.set(GridCol::Name, QStringLiteral("Total"));
    copyTotals(po, out);
    return finish(out.row());
}

// ---- print

namespace {

using common::Field;
using common::PrintLine;

/// A total line: the label's field 12 and the name's 28, the figures as an agent's.
QList<Field> totalFields()
{
    QList<Field> line = kColumns.fields();
    line[0].width = 12;
    line[1].width = 28;
    return line;
}
/// The print order's line: the route or vehicle in 20, the figures expanded.
QList<Field> printOrderFields()
{
    QList<Field> line = kGrid.fields();
    line[1].open = QStringLiteral("\\E");
    return line;
}

} // namespace

common::PrintPlan PrintOrderSpeedReport::despatchPlan(const plat::SheetModel&, const Params&) const
{
    common::PrintPlan plan =
        despatchPrint(body(), PrintLine::cells(QStringLiteral("\\D"), kColumns.fields(), QStringLiteral("\\d")));
    const PrintLine total = PrintLine::cells(QStringLiteral("\\D"), totalFields(), QStringLiteral("\\d"));
    plan.kinds = {
        {kHeading, groupHeadingPrint()},
        {kSubTotal, {{PrintLine::rule(), total, PrintLine::rule()}}},
        {kGrandTotal, {{PrintLine::rule(), total}}},
    };
    // Agent rows and blank rows alike ("x"; the fill writes no other kind).
    plan.otherKinds = {{PrintLine::cells({}, kColumns.fields(), {})}};
    return plan;
}

common::PrintPlan PrintOrderSpeedReport::printOrderPlan(const plat::SheetModel& s, const Params& p) const
{
    return printOrderPrint(s, printOrderBody(), p.date, printOrderFields(), QStringLiteral("\\D"), QString());
}

} // namespace circulation
