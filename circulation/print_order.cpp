#include "circulation/print_order.h"

#include "circulation/copies_on_date.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "common/report_columns.h"

namespace circulation {

namespace {

const QString& kDet = common::kinds::kDetail;
const QString& kBlank = common::kinds::kBlank;
const QString& kHeading = common::kinds::kName;
const QString& kSubTotal = common::kinds::kSubTotal;
const QString& kGrandTotal = common::kinds::kGrandTotal;

// The despatch list's columns.
enum Col { Code = DespatchCode, Name = DespatchName, LastDay = DespatchFirstFigure, Plus, Minus, LastDayFree, FreePlus,
           FreeMinus, Sales, Free, Bonus, TotalFree, Total = DespatchLastFigure, Gap, Kind };
static_assert(Kind == PrintOrderReport::kDespatchKind);
constexpr int kLastCol = Kind;  // Gap a narrow empty column
// The print order grid's columns: the figures, the row kind, a narrow empty one.
enum GridCol { GridName = PoName, GridSales, GridScheme, GridFree, GridBonus, GridTotal, GridKind, GridGap };
static_assert(GridKind == PrintOrderReport::kPrintOrderKind);

bool vesper(const PrintOrderParams& p) { return p.scope.productCode == codes::kVesper; }

using C = common::Column<Col>;
using G = common::Column<GridCol>;
template <class K, K Last>
using Lines = common::ColumnLines<K, Last>;
/// The despatch list of "VSP", whose bonus copies have columns of their own.
constexpr Lines<Col, Kind> kVesperLines{{
    C(Code, "Code", 1800),
    C(Name, "Agent Name", 3500),
    C(LastDay, "Last Day", 2000),
    C(Plus, "Plus", 1750),
    C(Minus, "Minus", 1750),
    C(LastDayFree, "Last Day Free", 2850),
    C(FreePlus, "Free Plus", 2200),
    C(FreeMinus, "Free Minus", 2500),
    C(Sales, "Sales", 1800),
    C(Free, "Free", 1800),
    C(Bonus, "Bonus", 1800),
    C(TotalFree, "Total Free", 2300),
    C(Total, "Total", 1750),
    C(Gap, common::kUnwritten, 150),
    C(Kind, common::kUnwritten, 0).hide(),
}};
/// The print order grid of "VSP".
constexpr Lines<GridCol, GridGap> kVesperGridLines{{
    G(GridName, "Route", 9600),
    G(GridSales, "Sales", 3000),
    G(GridScheme, "Spons", 2500),
    G(GridFree, "Free", 2500),
    G(GridBonus, "Bonus", 2500),
    G(GridTotal, "Total", 2500),
    G(GridKind, common::kUnwritten, 0).hide(),
    G(GridGap, common::kUnwritten, 150),
}};
/// The other products' despatch list: the bonus copies count as free, the name wider.
consteval Lines<Col, Kind> otherLines()
{
    Lines<Col, Kind> l = kVesperLines;
    l.at[Name - 1].width = 7600;
    l.at[Bonus - 1] = l.at[Bonus - 1].hide();
    l.at[TotalFree - 1] = l.at[TotalFree - 1].hide();
    return l;
}
/// Their print order grid: no bonus column, the scheme's wider.
consteval Lines<GridCol, GridGap> otherGridLines()
{
    Lines<GridCol, GridGap> l = kVesperGridLines;
    l.at[GridScheme - 1].heading = "Scheme";
    l.at[GridScheme - 1].width = 5000;
    l.at[GridBonus - 1] = l.at[GridBonus - 1].hide();
    return l;
}
constexpr Lines<Col, Kind> kOtherLines = otherLines();
constexpr Lines<GridCol, GridGap> kOtherGridLines = otherGridLines();
using Columns = common::ColumnTable<Col, Kind>;
using GridColumns = common::ColumnTable<GridCol, GridGap>;
constexpr Columns kVesperColumns{kVesperLines.at};
constexpr Columns kOtherColumns{kOtherLines.at};
constexpr GridColumns kVesperGrid{kVesperGridLines.at};
constexpr GridColumns kOtherGrid{kOtherGridLines.at};

/// The products whose copies Print Order I replays; every other product's figures are 0.
std::optional<SchemeRoles> replayedRoles(const QString& product)
{
    if (product == codes::kDaily || product == codes::kVesper || product == codes::kWeekly ||
        product == codes::kPanchangam)
        return schemeRoles(product);
    return std::nullopt;
}

/// The thirteen figures of an agent row, a route or the whole list: the replay's counts
/// of each role and the bonus copies.
struct Figures {
    DayCopies sale, scheme, billableFree, free;
    long long bonus = 0;

    void add(const Figures& o)
    {
        for (auto [mine, theirs] : {std::pair{&sale, &o.sale}, {&scheme, &o.scheme},
                                    {&billableFree, &o.billableFree}, {&free, &o.free}}) {
            mine->lastDay += theirs->lastDay;
            mine->plus += theirs->plus;
            mine->minus += theirs->minus;
        }
        bonus += o.bonus;
    }
    long long salesLastDay() const { return sale.lastDay + scheme.lastDay + billableFree.lastDay; }
    long long salesPlus() const { return sale.plus + scheme.plus + billableFree.plus; }
    long long salesMinus() const { return sale.minus + scheme.minus + billableFree.minus; }
    long long sales() const { return sale.net() + scheme.net() + billableFree.net(); }
    long long total() const { return sales() + free.net() + bonus; }
};

/// Columns Last Day to Total of a despatch row (an agent, a Sub Total or the Grand Total).
void writeFigures(plat::SheetModel& s, int row, const Figures& f, bool vsp)
{
    s.setNumber(row, LastDay, f.salesLastDay());
    s.setNumber(row, Plus, f.salesPlus());
    s.setNumber(row, Minus, f.salesMinus());
    s.setNumber(row, LastDayFree, f.free.lastDay);
    s.setNumber(row, FreePlus, f.free.plus);
    s.setNumber(row, FreeMinus, f.free.minus);
    s.setNumber(row, Sales, f.sales());
    s.setNumber(row, Free, vsp ? f.free.net() : f.free.net() + f.bonus);
    s.setNumber(row, Bonus, vsp ? f.bonus : 0);
    s.setNumber(row, TotalFree, f.free.net() + f.bonus);
    s.setNumber(row, Total, f.total());
}

/// A print-order figure as the grid takes a typed number with digit grouping.
void setGrouped(plat::SheetModel& po, int row, int col, long long value)
{
    po.setNumber(row, col, value);
    po.setNumberFormat(plat::Range::cell(row, col), QStringLiteral("#,##0"));
}

/// Columns Sales to Total of a print-order line (a route or the Total).
void writePrintOrderFigures(plat::SheetModel& po, int row, const Figures& f, bool vsp)
{
    setGrouped(po, row, PoSales, f.sale.net() + f.billableFree.net());
    setGrouped(po, row, PoScheme, f.scheme.net());
    if (vsp) {
        setGrouped(po, row, PoFree, f.free.net());
        setGrouped(po, row, PoBonus, f.bonus);
    } else {
        po.setNumber(row, PoFree, f.free.net() + f.bonus);
        po.setNumber(row, PoBonus, 0);
    }
    setGrouped(po, row, PoTotal, f.total());
}

} // namespace

void PrintOrderReport::setup(plat::SheetModel& s, const Params& p)
{
    const bool vsp = vesper(p);
    setupTitleRows(s, p.scope, kLastCol, QStringLiteral("Despatch List"));
    const Columns& columns = vsp ? kVesperColumns : kOtherColumns;
    // The gap and the kind column carry no heading.
    setupHeadings(s, columns);
    looks::alignRight(s, {4, LastDay, 4, Gap});

    const GridColumns& grid = vsp ? kVesperGrid : kOtherGrid;
    setupPrintOrderGrid(QStringLiteral("Print Order"), grid.headingRow(), grid.widths(), PoSales);
}

int PrintOrderReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    int row = firstDataRow() - 1;
    if (mdlSotrava::IsPublishingHoliday(db, p.date, p.scope.unitCode, p.scope.productCode))
        throw common::ReportRefused(kHolidayMessage, QString());
    const bool vsp = vesper(p);
    const QString product = p.scope.productCode;
    s.setText(3, 1, QStringLiteral("Despatch List on ") + plat::shortDate(p.date));
    printOrder.setText(1, PoName, QStringLiteral("Print Order on ") + plat::shortDate(p.date));
    printOrder.setFont(plat::Range::cell(1, PoName), looks::title(8));

    // One record per agent and scheme; every product but the Vesper paper stands on the
    // daily's routes.
    QString sql = QStringLiteral(
        "SELECT e.edition_name, d.agent_scheme_code, d.agent_bonus, d.agent_serialno, d.agent_code, "
        "m.agent_name, m.agent_location, d.agent_route FROM circ_agentdetails d "
        "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
        "JOIN circ_edition e ON e.edition_code = d.agent_route AND e.edition_product_code = ? "
        "WHERE d.agent_product_code = ? AND d.unit_code = ?");
    QVariantList binds{vsp ? codes::kVesper : codes::kDaily, product, p.scope.unitCode};
    if (!p.includeDisabled) sql += QStringLiteral(" AND d.agent_disabled = 0");
    if (!p.route.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND d.agent_route = ?");
        binds << p.route;
    }
    // The walk compares route names exactly: names that differ only in letter case are
    // kept apart, so no route comes in two runs.
    sql += QStringLiteral(" ORDER BY e.edition_name COLLATE utf8mb4_nopad_bin, d.agent_code, d.agent_scheme_code");
    const plat::Rows records = db.query(sql, binds);
    // The last step, also when no record was found: the print order's last cell active.
    auto end = [&] {
        progress.setActiveCell(printOrder, printOrder.lastRow(), printOrder.lastCol());
        return row;
    };
    if (records.empty()) return end();

    const std::optional<SchemeRoles> roles = replayedRoles(product);
    const AmendmentScope scope{p.scope.unitCode, product, p.scope.userType};
    const UnitReplay replay = roles ? UnitReplay::load(db, scope, p.date, roles->all()) : UnitReplay();
    const BonusRule bonusRule = replayBonusRule(product);
    auto copies = [&](const QString& scheme, const QString& code, const QString& serial) {
        return scheme.isEmpty() ? DayCopies() : replay.copies(code, serial, scheme);
    };

    const int poLastCol = printOrder.lastCol();
    int poRow = printOrderBody().firstRow() - 1;
    bool routeOpen = false;
    QString lastRoute;
    QString lastAgent;
    Figures route, grand;

    auto closeRoute = [&] {
        setRowKind(s, ++row, kBlank);
        ++row;
        s.setText(row, Code, QStringLiteral("Sub Total"));
        writeFigures(s, row, route, vsp);
        grand.add(route);
        writePrintOrderFigures(printOrder, poRow, route, vsp);
        printOrderBody().setKind(printOrder, poRow, kDet);
        printOrder.setFont({poRow, PoName, poRow, poLastCol}, looks::arial8(false, looks::kRouteLine));
        looks::alignRight(printOrder, {poRow, PoSales, poRow, poLastCol});
        setRowKind(s, row, kSubTotal);
        s.setFont({row, Code, row, kLastCol}, looks::arial8(true, looks::kBlue));
        route = Figures();
    };

    // After each record, passed over or not: the window breathes and, from row 16 on,
    // the despatch list scrolls so that the newest rows stay in view.
    auto nextRecord = [&] {
        progress.breathe();
        if (row >= 16) progress.setTopRow(s, row - 4);
    };

    progress.setRange(0, records.size());
    int read = 0;
    for (const plat::Row& r : records) {
        progress.setValue(++read);
        const QString code = r.text(QStringLiteral("agent_code"));
        if (!p.includeSundry && isSundryAgent(code)) {
            nextRecord();
            continue;
        }
        // Route step: a new route name closes the open route and opens the next. The
        // first route opens whatever its name, an empty one included.
        const QString routeName = r.text(QStringLiteral("edition_name"));
        if (!routeOpen || routeName != lastRoute) {
            if (routeOpen) closeRoute();
            lastRoute = routeName;
            if (routeOpen) setRowKind(s, ++row, kBlank);
            ++row;
            s.setText(row, Code, routeName);
            setRowKind(s, row, kHeading);
            s.setFont(plat::Range::cell(row, Code), looks::arial8(true, looks::kTeal));
            ++poRow;
            printOrder.setText(poRow, PoName, r.text(QStringLiteral("agent_route")));
            printOrder.setFont(plat::Range::cell(poRow, PoName), looks::arial8());
            routeOpen = true;
        }

        // Agent step: the first record of an agent writes its row with every role.
        if (code != lastAgent) {
            lastAgent = code;
            ++row;
            const QString serial = r.text(QStringLiteral("agent_serialno"));
            s.setText(row, Code, code);
            s.setText(row, Name, r.text(QStringLiteral("agent_name")) + QStringLiteral(", ") +
                                     r.text(QStringLiteral("agent_location")));
            Figures f;
            if (roles) {
                f.sale = copies(roles->sale, code, serial);
                f.scheme = copies(roles->scheme, code, serial);
                f.billableFree = copies(roles->billableFree, code, serial);
                f.free = copies(roles->free, code, serial);
            }
            const QString bonusBox = QStringLiteral("agent_bonus");
            f.bonus = bonusRule.earns(f.sale.net(), !r.isNull(bonusBox) && r.toLong(bonusBox) == 0) ? 1 : 0;
            writeFigures(s, row, f, vsp);
            route.add(f);
            setRowKind(s, row, kDet);
            looks::alignRight(s, {row, LastDay, row, Free});
            s.setFont({row, Code, row, kLastCol}, looks::arial8());
        }
        nextRecord();
    }

    if (routeOpen) closeRoute();
    setRowKind(s, ++row, kBlank);
    ++row;
    s.setText(row, Code, QStringLiteral("Grand Total"));
    writeFigures(s, row, grand, vsp);

    printOrderBody().setKind(printOrder, ++poRow, kDet);
    ++poRow;
    printOrder.setText(poRow, PoName, QStringLiteral("Total"));
    writePrintOrderFigures(printOrder, poRow, grand, vsp);
    printOrderBody().setKind(printOrder, poRow, kGrandTotal);
    printOrder.setFont({poRow, PoName, poRow, poLastCol}, looks::arial8(true, looks::kTeal));
    looks::alignRight(printOrder, {poRow, PoSales, poRow, poLastCol});

    setRowKind(s, row, kGrandTotal);
    s.setFont({row, Code, row, kLastCol}, looks::arial8(true, looks::kMaroon));
    return end();
}

// ---- print

namespace {

using enum common::Align;
using common::Field;
using common::PrintLine;

// The print order's line: the Vesper paper's carries the Bonus and narrower figures.
QList<Field> printOrderFields(bool vsp)
{
    if (vsp)
        return {{PoName, 10},     {PoSales, 7, Right}, {PoScheme, 6, Right},
                {PoFree, 4, Right}, {PoBonus, 5, Right}, {PoTotal, 6, Right}};
    return {{PoName, 10}, {PoSales, 7, Right}, {PoScheme, 7, Right}, {PoFree, 7, Right}, {PoTotal, 7, Right}};
}

} // namespace

common::PrintPlan PrintOrderReport::despatchPlan(const plat::SheetModel&, const Params&) const
{
    return despatchListPrint(body());
}

common::PrintPlan PrintOrderReport::printOrderPlan(const plat::SheetModel& s, const Params& p) const
{
    return printOrderPrint(s, printOrderBody(), p.date, printOrderFields(vesper(p)), QStringLiteral("\\D\\E"),
                           QStringLiteral("\\E"));
}

} // namespace circulation
