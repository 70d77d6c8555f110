#include "circulation/print_order_speed.h"

#include "circulation/copies_on_date.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "common/report_columns.h"

namespace circulation {

namespace {

const QString& kAgent = common::kinds::kBlank;
const QString& kBlank = common::kinds::kBlank;
const QString& kHeading = common::kinds::kName;
const QString& kSubTotal = common::kinds::kSubTotal;
const QString& kGrandTotal = common::kinds::kGrandTotal;

// The despatch list's columns.
enum Col { Code = 1, Name, Sale, Scheme, BillableFree, Free, Bonus, Total, Kind };
static_assert(Kind == PrintOrderSpeedReport::kDespatchKind);
constexpr int kLastCol = Kind;
// The print order grid's columns: the figures, a hidden empty one, the row kind.
enum GridCol { GridName = PoName, GridSales, GridScheme, GridFree, GridBonus, GridTotal, GridEmpty, GridKind };
static_assert(GridKind == PrintOrderSpeedReport::kPrintOrderKind);

using C = common::Column<Col>;
using G = common::Column<GridCol>;
/// The scheme's heading is keyed (0) by the product: "Scheme" on "DLY", "Sponsored" on
/// the others. The billable free and the bonus copies start hidden.
constexpr common::ColumnTable<Col, Kind> kColumns{{
    C(Code, "Code", 1800),
    C(Name, "Agent Name", 17350),
    C(Sale, "Sale", 2000),
    C(Scheme, C::keyed(0), 2000),
    C(BillableFree, "Billable Free", 0).hide(),
    C(Free, "Free", 1750),
    C(Bonus, "Bonus", 0).hide(),
    C(Total, "Total", 2850),
    C(Kind, "", 0).hide(),
}};
/// The print order grid; the scheme's heading keyed (0) by the product: "Spons" on
/// "VSP", "Scheme" on the others.
constexpr common::ColumnTable<GridCol, GridKind> kGrid{{
    G(GridName, "Route", 12500),
    G(GridSales, "Sales", 3500),
    G(GridScheme, G::keyed(0), 2000),
    G(GridFree, "Free", 2000),
    G(GridBonus, "Bonus", 0).hide(),
    G(GridTotal, "Total", 2500),
    G(GridEmpty, "", 0).hide(),
    G(GridKind, "", 0).hide(),
}};

/// Copies by kind, for an agent, a group or the whole report.
struct Totals {
    long long sale = 0, free = 0, scheme = 0, billableFree = 0, bonus = 0;
    long long all() const { return sale + free + scheme + billableFree + bonus; }
};

/// The products whose schemes Print Order III puts into columns.
std::optional<SchemeRoles> columnRoles(const QString& product)
{
    if (product == codes::kDaily || product == codes::kVesper || product == codes::kWeekly ||
        product == codes::kSecondDaily)
        return schemeRoles(product);
    return std::nullopt;
}

void addToCell(plat::SheetModel& s, int row, int col, long long copies)
{
    s.setNumber(row, col, s.number(row, col) + plat::Decimal(copies));
}

QString number(long long v) { return QString::number(v); }

/// A "Sub Total" or the "Grand Total" row of the despatch list; the totals as text.
void writeTotalsRow(plat::SheetModel& s, int row, const QString& label, const Totals& t, const QString& bonusCell)
{
    s.setText(row, Code, label);
    s.setText(row, Sale, number(t.sale + t.billableFree));
    s.setText(row, Scheme, number(t.scheme));
    s.setText(row, BillableFree, number(t.billableFree));
    s.setText(row, Free, number(t.free + t.bonus));
    s.setText(row, Bonus, bonusCell);
    s.setText(row, Total, number(t.all()));
}

/// A group's row or the "Total" row of the print order; the totals as text.
void writePrintOrderTotals(plat::SheetModel& po, int row, const Totals& t)
{
    po.setText(row, PoSales, number(t.sale + t.billableFree));
    po.setText(row, PoScheme, number(t.scheme));
    po.setText(row, PoFree, number(t.free + t.bonus));
    po.setText(row, PoTotal, number(t.all()));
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
    setupPrintOrderGrid(QStringLiteral("Print Order"), kGrid.headings(gridScheme).first(GridTotal), kGrid.widths(),
                        PoSales);
}

int PrintOrderSpeedReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s,
                                common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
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
    auto finish = [&] {
        progress.setActiveCell(printOrder, printOrder.lastRow(), printOrder.lastCol());
        return row;
    };
    if (records.empty()) return finish();

    const std::optional<SchemeRoles> roles = columnRoles(product);
    const BonusRule bonusRule = viewBonusRule(product);
    const int poLastCol = printOrder.lastCol();
    int poRow = printOrderBody().firstRow() - 1;
    bool groupOpen = false;
    QString lastGroup;
    QString lastAgent;
    bool agentOpen = false;
    Totals agent, group, grand;

    auto groupHeading = [&](const QString& name) {
        ++row;
        s.setText(row, Code, name);
        setRowKind(s, row, kHeading);
        s.setFont({row, Code, row, kLastCol}, looks::arial8(true, looks::kTeal));
        ++poRow;
        printOrder.setText(poRow, PoName, name);
        printOrder.setFont({poRow, PoName, poRow, poLastCol}, looks::arial8());
        looks::alignRight(printOrder, {poRow, PoSales, poRow, poLastCol});
    };
    auto subTotal = [&](const QString& bonusCell) {
        ++row;
        writeTotalsRow(s, row, QStringLiteral("Sub Total"), group, bonusCell);
        setRowKind(s, row, kSubTotal);
        s.setFont({row, Code, row, kLastCol}, looks::arial8(true, looks::kNavy));
        looks::alignRight(s, {row, Sale, row, kLastCol});
    };
    auto groupTotals = [&](int poGroupRow) {
        writePrintOrderTotals(printOrder, poGroupRow, group);
        printOrderBody().setKind(printOrder, poGroupRow, kSubTotal);
        group = Totals();
    };

    progress.setRange(0, records.size());
    int read = 0;
    for (const plat::Row& r : records) {
        // Group step. The first record opens a group whatever its name (an empty one too).
        const QString name = r.isNull(QStringLiteral("category_name")) ? QStringLiteral("No Route")
                                                                      : r.text(QStringLiteral("category_name"));
        if (!groupOpen) {
            groupOpen = true;
            lastGroup = name;
            groupHeading(name);
        } else if (name != lastGroup) {
            lastGroup = name;
            subTotal(QStringLiteral("0"));
            setRowKind(s, ++row, kBlank);
            groupHeading(name);
            groupTotals(poRow - 1);
        }

        // Agent step.
        const QString code = r.text(QStringLiteral("amendment_agent_code"));
        if (!agentOpen || code != lastAgent) {
            agentOpen = true;
            agent = Totals();
            lastAgent = code;
            ++row;
            progress.breathe();
            s.setText(row, Code, code);
            s.setText(row, Name, r.text(QStringLiteral("agent_name")) + QStringLiteral(", ") +
                                     r.text(QStringLiteral("agent_location")));
        }
        const QString scheme = r.text(QStringLiteral("amendment_scheme_code"));
        const long long copiesOnDate = r.toLong(QStringLiteral("amendment_total"));
        auto feed = [&](long long Totals::*kind) {
            agent.*kind += copiesOnDate;
            group.*kind += copiesOnDate;
            grand.*kind += copiesOnDate;
        };
        if (roles) {
            if (scheme == roles->sale) {
                addToCell(s, row, Sale, copiesOnDate);
                feed(&Totals::sale);
                const QString bonusBox = QStringLiteral("agent_bonus");
                if (bonusRule.earns(copiesOnDate, !r.isNull(bonusBox) && r.toLong(bonusBox) == 0)) {
                    addToCell(s, row, Free, 1);
                    ++agent.bonus;
                    ++group.bonus;
                    ++grand.bonus;
                }
            } else if (scheme == roles->free) {
                addToCell(s, row, Free, copiesOnDate);
                feed(&Totals::free);
            } else if (scheme == roles->scheme) {
                addToCell(s, row, Scheme, copiesOnDate);
                feed(&Totals::scheme);
            } else if (!roles->billableFree.isEmpty() && scheme == roles->billableFree) {
                addToCell(s, row, BillableFree, copiesOnDate);
                addToCell(s, row, Sale, copiesOnDate);
                feed(&Totals::billableFree);
            }
        }
        s.setNumber(row, Total, agent.all());
        setRowKind(s, row, kAgent);

        // Row tail.
        looks::alignRight(s, {row, Sale, row, kLastCol});
        s.setFont({row, Code, row, kLastCol}, looks::arial8());
        s.setLastRow(row + 5);
        progress.setValue(++read);
        // Past row 15 the list scrolls so that the newest rows stay in view.
        if (row > 15) progress.setTopRow(s, row - 4);
    }

    subTotal(QString::number(group.bonus));
    groupTotals(poRow);
    setRowKind(s, ++row, kBlank);
    ++row;
    writeTotalsRow(s, row, QStringLiteral("Grand Total"), grand, QStringLiteral("0"));
    setRowKind(s, row, kGrandTotal);
    s.setFont({row, Code, row, kLastCol}, looks::arial8(true, looks::kMaroon));
    looks::alignRight(s, {row, Sale, row, kLastCol});

    printOrderBody().setKind(printOrder, ++poRow, kBlank);
    ++poRow;
    printOrder.setText(poRow, PoName, QStringLiteral("Total"));
    writePrintOrderTotals(printOrder, poRow, grand);
    printOrderBody().setKind(printOrder, poRow, kGrandTotal);
    printOrder.setFont({poRow, PoName, poRow, poLastCol}, looks::arial8(true, looks::kMaroon));
    looks::alignRight(printOrder, {poRow, PoSales, poRow, poLastCol});
    return finish();
}

// ---- print

namespace {

using enum common::Align;
using common::Field;
using common::PrintLine;

const QList<Field> kFigures{{Sale, 10, Right}, {Scheme, 10, Right}, {Free, 10, Right}, {Total, 10, Right}};
const QList<Field> kAgentLine = QList<Field>{{Code, 10}, {Name, 30}} + kFigures;
const QList<Field> kTotal = QList<Field>{{Code, 12}, {Name, 28}} + kFigures;
// The route or vehicle in 20, the figures expanded.
const QList<Field> kPrintOrder{
    {PoName, 20}, {PoSales, 7, Right, {}, QStringLiteral("\\E")}, {PoScheme, 7, Right}, {PoFree, 7, Right}, {PoTotal, 7, Right}};

} // namespace

common::PrintPlan PrintOrderSpeedReport::despatchPlan(const plat::SheetModel&, const Params&) const
{
    common::PrintPlan plan =
        despatchPrint(body(), PrintLine::cells(QStringLiteral("\\D"), kAgentLine, QStringLiteral("\\d")));
    const PrintLine total = PrintLine::cells(QStringLiteral("\\D"), kTotal, QStringLiteral("\\d"));
    plan.kinds = {
        {kHeading, groupHeadingPrint()},
        {kSubTotal, {{PrintLine::rule(), total, PrintLine::rule()}}},
        {kGrandTotal, {{PrintLine::rule(), total}}},
    };
    // Agent rows and blank rows alike ("x"; the fill writes no other kind).
    plan.otherKinds = {{PrintLine::cells({}, kAgentLine, {})}};
    return plan;
}

common::PrintPlan PrintOrderSpeedReport::printOrderPlan(const plat::SheetModel& s, const Params& p) const
{
    return printOrderPrint(s, printOrderBody(), p.date, kPrintOrder, QStringLiteral("\\D"), QString());
}

} // namespace circulation
