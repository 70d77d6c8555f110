#include "circulation/po_analysis.h"

#include "circulation/print_order_common.h"

#include "common/codes.h"
#include "common/report_columns.h"
#include "common/report_names.h"
#include "common/unit_access.h"
#include "common/calendar.h"
#include "common/lookups.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace circulation {

namespace {

namespace looks = common::looks;
using Col = PoAnalysisReport::Col;

const QString& kSubTotal = common::kinds::kCollectionSubTotal;
const QString kGrandTotal = QStringLiteral("Grand Total");
constexpr int kLastCol = Col::ToPo;
using C = common::Column<Col>;
using Lines = common::ColumnLines<Col, Col::ToPo>;
/// The print order columns' headings are keyed by the dates compared: 0 From, 1 To.
constexpr Lines kLines{{
    C(Col::SlNo, "Sl No", 1200),
    C(Col::Code, "Code", 2000),
    C(Col::Name, "Name", 6250),
    C(Col::Place, "Place", 6250),
    C(Col::FromPo, C::keyed(0, " PO"), 4000),
    C(Col::SumPlus, "Sum(+)", 2000),
    C(Col::SumMinus, "Sum(-)", 2000),
    C(Col::ToPo, C::keyed(1, " PO"), 4000),
}};
/// The table of a chart whose From and To dates are counted or not: a date that is a
/// publishing holiday gets no figures and no sums.
consteval Lines counting(bool from, bool to)
{
    Lines l = kLines;
    for (const auto& [counts, col] : {std::pair{from, Col::FromPo}, std::pair{to, Col::ToPo}})
        if (counts) l.at[col - 1] = l.at[col - 1].totals(common::Adds::Every).subTotal(col);
    return l;
}
constexpr Lines kNeitherLines = counting(false, false), kFromLines = counting(true, false),
                kToLines = counting(false, true), kBothLines = counting(true, true);
constexpr common::ColumnTable<Col> kColumns{kLines.at};
/// By whether the From date counts, then the To date.
constexpr common::ColumnTable<Col> kCounted[2][2] = {{{kNeitherLines.at}, {kToLines.at}},
                                                     {{kFromLines.at}, {kBothLines.at}}};

// The rows' kinds name their looks alone: the sheet has no kind column. The last
// "SubTotal" is aligned as the "Grand Total" is, the ones between groups are not.
const QString& kGroup = common::kinds::kName;
const QString& kAgent = common::kinds::kDetail;
const QString kLastSubTotal = QStringLiteral("last SubTotal");

/// The unit's name read on the fill's connection; a unit without a master row gives ""
/// and its message.
mdlSotrava::LookupResult unitName(const plat::Db& db, const QString& unit)
{
    const plat::Rows rows = db.query(QStringLiteral("SELECT unit_name FROM unitmaster WHERE unit_code = ?"), {unit});
    if (rows.empty()) return mdlSotrava::MissingRow(QStringLiteral("Error in Unit Master!!!.   "));
    return {rows[0].text(0), {}};
}

bool mayUse(const plat::Db& db, const QString& userId, const QString& unit)
{
    return !unit.isEmpty() && common::MayWorkIn(db, userId, unit);
}

} // namespace

void PoAnalysisReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, kLastCol, QStringLiteral("Amendment Report"));
    const auto dates = [&](int k) { return plat::shortDate(k == 0 ? p.from : p.to); };
    setupHeadings(s, kColumns, dates);
    looks::alignRight(s, {4, Col::ToPo, s.lastRow(), Col::ToPo});
}

int PoAnalysisReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    if (p.from > p.to)
        throw common::ReportRefused(QStringLiteral("From Date Must Be Less Than To Date.   "), QStringLiteral("from"));
    const QString unit = p.unitCode;
    const mdlSotrava::LookupResult name = unitName(db, unit);
    if (!name.found()) progress.message(name.missing);
    s.setText(3, 1, QStringLiteral("Print Order Analysis Chart From ") + plat::shortDate(p.from) + QStringLiteral(" To ") +
                        plat::shortDate(p.to) + QStringLiteral(" [") + name.value + QStringLiteral("]"));
    if (!name.found() || !mayUse(db, p.scope.userId, unit)) return firstDataRow() - 1;

    CopiesByDayQuery q;
    q.unitCode = unit;
    q.productCode = p.scope.productCode;
    q.exceptSchemes = {codes::kDailyFree};
    q.visibleOnly = !p.scope.userType;
    q.group = p.group;
    q.groupCode = p.groupCode.trimmed();
    q.days = {p.from, p.to};
    const CopiesByDay copies = CopiesByDay::load(db, q);
    const QList<ListedAgent> agents = copies.listedOn(1);
    // Day 0 the From date, 1 the To date.
    const bool counts[2] = {!mdlSotrava::IsPublishingHoliday(db, p.from, p.scope.unitCode, p.scope.productCode),
                            !mdlSotrava::IsPublishingHoliday(db, p.to, p.scope.unitCode, p.scope.productCode)};
    const Col figure[2] = {Col::FromPo, Col::ToPo};

    const plat::CellFont subTotalFont = looks::arial8(true, looks::kMaroon);
    common::RowWriter<Col> out(s, body(), kCounted[counts[0]][counts[1]],
                               {{kGroup, circulation::rowLook(kLastCol, looks::arial8(true))},
                                {kAgent, circulation::rowLook(kLastCol, looks::arial8(), Col::FromPo, Col::ToPo)},
                                {kSubTotal, circulation::rowLook(kLastCol, subTotalFont)},
                                {kLastSubTotal, circulation::rowLook(kLastCol, subTotalFont, Col::Name)},
                                {kGrandTotal, circulation::rowLook(kLastCol, looks::arial8(true), Col::Name)}});
    out.withoutKinds();
    // The listing at the To date: group headings, agents, and a "SubTotal" and a blank
    // row between groups. The group's name starts empty: agents without a name at the
    // top of the listing have no heading row.
    common::Groups<Col> groups(out,
                               {.heading = [](common::RowWriter<Col>& w, const QString& name) {
                                    w.next(kGroup);
                                    w.set(Col::SlNo, name);
                                },
                                .close = [](common::RowWriter<Col>& w, const QString&,
                                            bool last) {
                                    if (last) return;
                                    w.subTotal(kSubTotal, Col::SlNo, kSubTotal);
                                    w.blank(kAgent);
                                }},
                               QString());
    int serial = 0;
    progress.setRange(0, int(agents.size()));
    for (const ListedAgent& a : agents) {
        groups.at(a.groupName);
        out.next(kAgent);
        out.set(Col::SlNo, QString::number(++serial));
        out.set(Col::Code, a.code);
        out.set(Col::Name, a.name);
        out.set(Col::Place, a.location);
        for (int day : {0, 1})
            if (counts[day])
                if (const std::optional<long long> n = copies.copies(a.code, day)) out.set(figure[day], plat::Decimal(*n));
        progress.setValue(serial);
        progress.breathe();
    }
    groups.close();

    // After the last agent its group's "SubTotal" and, two rows below, the "Grand Total"
    // (row 6 and row 8 when no agent is listed), unless both dates are holidays.
    if (counts[0] || counts[1]) {
        if (out.empty()) out.blank(kAgent);
        out.subTotal(kLastSubTotal, Col::SlNo, kSubTotal);
        out.blank(kAgent);
        out.total(kGrandTotal, Col::SlNo, kGrandTotal);
    }
    const int row = out.row();
    s.setLastRow(row + 5);
    progress.setTopRow(s, std::max(1, row - 12));
    progress.setActiveCell(s, s.lastRow(), kLastCol);
    return row;
}

} // namespace circulation
