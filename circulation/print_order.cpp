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
           FreeMinus, Sales, Free, Bonus, TotalFree, Total = DespatchLastFigure, Gap, Kind, Count };
static_assert(Kind == PrintOrderReport::kDespatchKind);
constexpr int kLastCol = Kind;  // Gap a narrow empty column
// The print order grid's columns: the figures, the row kind, a narrow empty one.
enum class GridCol { Name = PoName, Sales, Scheme, Free, Bonus, Total, Kind, Gap, Count };
static_assert(int(GridCol::Kind) == PrintOrderReport::kPrintOrderKind);

bool vesper(const PrintOrderParams& p) { return p.scope.productCode == codes::kVesper; }

using C = common::Column<Col>;
using G = common::Column<GridCol>;
using enum common::Align;
template <class K, K Last>
using Lines = common::ColumnLines<K, Last>;
/// A figure of the despatch list: summed into its route's "Sub Total" and the "Grand
/// Total"; printed right in 10.
constexpr C figure(Col c, const char* heading, int width)
{
    return C(c, heading, width).totals(common::Adds::Every).subTotal(c).prints(10, Right);
}
/// The despatch list of "VSP", whose bonus copies have columns of their own.
constexpr Lines<Col, Kind> kVesperLines{{
    C(Code, "Code", 1800).prints(10),
    C(Name, "Agent Name", 3500).prints(15),
    figure(LastDay, "Last Day", 2000),
    figure(Plus, "Plus", 1750),
    figure(Minus, "Minus", 1750),
    figure(LastDayFree, "Last Day Free", 2850),
    figure(FreePlus, "Free Plus", 2200),
    figure(FreeMinus, "Free Minus", 2500),
    figure(Sales, "Sales", 1800),
    figure(Free, "Free", 1800),
    figure(Bonus, "Bonus", 1800),
    figure(TotalFree, "Total Free", 2300),
    figure(Total, "Total", 1750),
    C(Gap, common::kUnwritten, 150),
    C(Kind, common::kUnwritten, 0).hide(),
}};
/// A figure of the print order: summed into its "Total", typed with digit grouping.
constexpr G poFigure(GridCol c, const char* heading, int width, int printWidth)
{
    return G(c, heading, width).format("#,##0").totals(common::Adds::Every).prints(printWidth, Right);
}
/// The print order grid of "VSP"; on paper the Bonus and narrower figures.
constexpr Lines<GridCol, GridCol::Gap> kVesperGridLines{{
    G(GridCol::Name, "Route", 9600).prints(10),
    poFigure(GridCol::Sales, "Sales", 3000, 7),
    poFigure(GridCol::Scheme, "Spons", 2500, 6),
    poFigure(GridCol::Free, "Free", 2500, 4),
    poFigure(GridCol::Bonus, "Bonus", 2500, 5),
    poFigure(GridCol::Total, "Total", 2500, 6),
    G(GridCol::Kind, common::kUnwritten, 0).hide(),
    G(GridCol::Gap, common::kUnwritten, 150),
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
/// Their print order grid: no bonus column, the scheme's wider, the free copies (with
/// the bonus copies) without digit grouping; on paper every figure in 7, no Bonus.
consteval Lines<GridCol, GridCol::Gap> otherGridLines()
{
    Lines<GridCol, GridCol::Gap> l = kVesperGridLines;
    auto at = [&l](GridCol c) -> G& { return l.at[int(c) - 1]; };
    at(GridCol::Scheme).heading = "Scheme";
    at(GridCol::Scheme).width = 5000;
    at(GridCol::Bonus) = at(GridCol::Bonus).hide().prints(0);
    at(GridCol::Free).numberFormat = "";
    at(GridCol::Bonus).numberFormat = "";
    for (GridCol c : {GridCol::Sales, GridCol::Scheme, GridCol::Free, GridCol::Total}) at(c).printWidth = 7;
    return l;
}
constexpr Lines<Col, Kind> kOtherLines = otherLines();
constexpr Lines<GridCol, GridCol::Gap> kOtherGridLines = otherGridLines();
using Columns = common::ColumnTable<Col>;
using GridColumns = common::ColumnTable<GridCol>;
constexpr Columns kVesperColumns{kVesperLines.at};
constexpr Columns kOtherColumns{kOtherLines.at};
constexpr GridColumns kVesperGrid{kVesperGridLines.at};
constexpr GridColumns kOtherGrid{kOtherGridLines.at};
const GridColumns& gridOf(const PrintOrderParams& p) { return vesper(p) ? kVesperGrid : kOtherGrid; }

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

/// Columns Last Day to Total of an agent's row.
void writeFigures(common::RowWriter<Col>& out, const Figures& f, bool vsp)
{
    using plat::Decimal;
    out.set(LastDay, Decimal(f.salesLastDay()));
    out.set(Plus, Decimal(f.salesPlus()));
    out.set(Minus, Decimal(f.salesMinus()));
    out.set(LastDayFree, Decimal(f.free.lastDay));
    out.set(FreePlus, Decimal(f.free.plus));
    out.set(FreeMinus, Decimal(f.free.minus));
    out.set(Sales, Decimal(f.sales()));
    out.set(Free, Decimal(vsp ? f.free.net() : f.free.net() + f.bonus));
    out.set(Bonus, Decimal(vsp ? f.bonus : 0));
    out.set(TotalFree, Decimal(f.free.net() + f.bonus));
    out.set(Total, Decimal(f.total()));
}

/// Columns Sales to Total of a route's print-order line.
void writePrintOrderFigures(common::RowWriter<GridCol>& po, const Figures& f, bool vsp)
{
    using plat::Decimal;
    po.set(GridCol::Sales, Decimal(f.sale.net() + f.billableFree.net()));
    po.set(GridCol::Scheme, Decimal(f.scheme.net()));
    po.set(GridCol::Free, Decimal(vsp ? f.free.net() : f.free.net() + f.bonus));
    po.set(GridCol::Bonus, Decimal(vsp ? f.bonus : 0));
    po.set(GridCol::Total, Decimal(f.total()));
}

} // namespace

QList<common::Field> despatchFields() { return kVesperColumns.fields(); }

void PrintOrderReport::setup(plat::SheetModel& s, const Params& p)
{
    const bool vsp = vesper(p);
    setupTitleRows(s, p.scope, kLastCol, QStringLiteral("Despatch List"));
    const Columns& columns = vsp ? kVesperColumns : kOtherColumns;
    // The gap and the kind column carry no heading.
    setupHeadings(s, columns);
    looks::alignRight(s, {4, LastDay, 4, Gap});

    const GridColumns& grid = gridOf(p);
    setupPrintOrderGrid(QStringLiteral("Print Order"), grid.headingRow(), grid.widths(), PoSales);
}

int PrintOrderReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    if (mdlSotrava::IsPublishingHoliday(db, p.date, p.scope.unitCode, p.scope.productCode))
        throw common::ReportRefused(kHolidayMessage, QString());
    const bool vsp = vesper(p);
    const QString product = p.scope.productCode;
    s.setText(3, 1, QStringLiteral("Despatch List on ") + plat::shortDate(p.date));
    printOrder.setText(1, PoName, QStringLiteral("Print Order on ") + plat::shortDate(p.date));
    printOrder.setFont(plat::Range::cell(1, PoName), looks::title(8));

    common::RowWriter<Col> out(s, body(), vsp ? kVesperColumns : kOtherColumns,
                               {{kHeading, rowLook(Code, looks::arial8(true, looks::kTeal))},
                                {kDet, rowLook(kLastCol, looks::arial8(), LastDay, Free)},
                                {kSubTotal, rowLook(kLastCol, looks::arial8(true, looks::kBlue))},
                                {kGrandTotal, rowLook(kLastCol, looks::arial8(true, looks::kMaroon))}});
    const GridColumns& grid = gridOf(p);
    const int poLastCol = printOrder.lastCol();
    common::RowWriter<GridCol> po(
        printOrder, printOrderBody(), grid,
        {{kDet, rowLook(poLastCol, looks::arial8(false, looks::kRouteLine), PoSales).withFormatsOf(grid)},
         {kGrandTotal, rowLook(poLastCol, looks::arial8(true, looks::kTeal), PoSales).withFormatsOf(grid)}});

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
        return out.row();
    };
    if (records.empty()) return end();

    const std::optional<SchemeRoles> roles = replayedRoles(product);
    const AmendmentScope scope{p.scope.unitCode, product, p.scope.userType};
    const UnitReplay replay = roles ? UnitReplay::load(db, scope, p.date, roles->all()) : UnitReplay();
    const BonusRule bonusRule = replayBonusRule(product);
    auto copies = [&](const QString& scheme, const QString& code, const QString& serial) {
        return scheme.isEmpty() ? DayCopies() : replay.copies(code, serial, scheme);
    };

    // A route: its heading, its agents and its "Sub Total" in the despatch list, one line
    // (its code) in the print order, whose figures are the route's by the print order's
    // columns.
    QString routeCode;
    Figures route;
    common::Groups<Col> routes(out,
                               {.heading = [&](common::RowWriter<Col>& w, const QString& name) {
                                    if (!w.empty()) w.blank(kBlank);
                                    w.next(kHeading);
                                    w.set(Code, name);
                                    po.next(kDet);
                                    po.set(GridCol::Name, routeCode);
                                },
                                .close = [&](common::RowWriter<Col>& w, const QString&, bool) {
                                    w.blank(kBlank);
                                    w.subTotal(kSubTotal, Code, QStringLiteral("Sub Total"));
                                    writePrintOrderFigures(po, route, vsp);
                                    route = Figures();
                                }});

    // After each record, passed over or not: the window breathes and, from row 16 on,
    // the despatch list scrolls so that the newest rows stay in view.
    auto nextRecord = [&] {
        progress.breathe();
        if (out.row() >= 16) progress.setTopRow(s, out.row() - 4);
    };

    QString lastAgent;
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
        routeCode = r.text(QStringLiteral("agent_route"));
        routes.at(r.text(QStringLiteral("edition_name")));

        // Agent step: the first record of an agent writes its row with every role.
        if (code != lastAgent) {
            lastAgent = code;
            const QString serial = r.text(QStringLiteral("agent_serialno"));
            out.next(kDet);
            out.set(Code, code);
            out.set(Name, r.text(QStringLiteral("agent_name")) + QStringLiteral(", ") +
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
            writeFigures(out, f, vsp);
            route.add(f);
        }
        nextRecord();
    }

    routes.close();
    out.blank(kBlank);
    out.total(kGrandTotal, Code, QStringLiteral("Grand Total"));

    po.blank(kDet);
    po.total(kGrandTotal, GridCol::Name, QStringLiteral("Total"));
    return end();
}

// ---- print

common::PrintPlan PrintOrderReport::despatchPlan(const plat::SheetModel&, const Params&) const
{
    return despatchListPrint(body());  // the same fields for every product
}

common::PrintPlan PrintOrderReport::printOrderPlan(const plat::SheetModel& s, const Params& p) const
{
    return printOrderPrint(s, printOrderBody(), p.date, gridOf(p).fields(), QStringLiteral("\\D\\E"),
                           QStringLiteral("\\E"));
}

} // namespace circulation
