#include "circulation/po_analysis.h"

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
/// The print order columns' headings are keyed by the dates compared: 0 From, 1 To.
constexpr common::ColumnTable<Col, Col::ToPo> kColumns{{
    C(Col::SlNo, "Sl No", 1200),
    C(Col::Code, "Code", 2000),
    C(Col::Name, "Name", 6250),
    C(Col::Place, "Place", 6250),
    C(Col::FromPo, C::keyed(0, " PO"), 4000),
    C(Col::SumPlus, "Sum(+)", 2000),
    C(Col::SumMinus, "Sum(-)", 2000),
    C(Col::ToPo, C::keyed(1, " PO"), 4000),
}};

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
    int row = firstDataRow() - 1;
    const QString unit = p.unitCode;
    const mdlSotrava::LookupResult name = unitName(db, unit);
    if (!name.found()) progress.message(name.missing);
    s.setText(3, 1, QStringLiteral("Print Order Analysis Chart From ") + plat::shortDate(p.from) + QStringLiteral(" To ") +
                        plat::shortDate(p.to) + QStringLiteral(" [") + name.value + QStringLiteral("]"));
    if (!name.found() || !mayUse(db, p.scope.userId, unit)) return row;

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

    // The listing at the To date: group headings, agents, and a "SubTotal" between groups.
    struct Listed {
        int row;
        QString code;
        int group;  // the group's index, its "SubTotal" row in subTotals
    };
    std::vector<Listed> listed;
    std::vector<int> subTotals;  // the "SubTotal" row of each group but the last
    // The group's name starts empty: agents without a name at the top of the listing
    // have no heading row.
    QString groupName;
    int serial = 0;
    progress.setRange(0, int(agents.size()));
    for (const ListedAgent& a : agents) {
        if (a.groupName != groupName) {
            if (listed.empty()) {
                row = firstDataRow();
            } else {
                s.setText(row + 1, Col::SlNo, kSubTotal);
                s.setFont({row + 1, Col::SlNo, row + 1, kLastCol}, looks::arial8(true, looks::kMaroon));
                subTotals.push_back(row + 1);
                row += 3;  // a blank row between the "SubTotal" and the next group's name
            }
            groupName = a.groupName;
            s.setText(row, Col::SlNo, a.groupName);
            s.setFont({row, Col::SlNo, row, kLastCol}, looks::arial8(true));
        }
        ++row;
        s.setText(row, Col::SlNo, QString::number(++serial));
        s.setText(row, Col::Code, a.code);
        s.setText(row, Col::Name, a.name);
        s.setText(row, Col::Place, a.location);
        looks::alignRight(s, {row, Col::FromPo, row, Col::ToPo});
        s.setFont({row, Col::SlNo, row, kLastCol}, looks::arial8());
        listed.push_back({row, a.code, int(subTotals.size())});
        progress.setValue(serial);
        progress.breathe();
    }
    const int lastListed = row;

    // The two date passes: the To date into column 8, then the From date into column 5.
    const int lastSubTotal = std::max(lastListed, firstDataRow()) + 1;
    const int grandTotal = lastSubTotal + 2;
    bool totalled = false;
    for (const auto& [day, col] : {std::pair{1, int(Col::ToPo)}, std::pair{0, int(Col::FromPo)}}) {
        const QDate date = day == 1 ? p.to : p.from;
        if (mdlSotrava::IsPublishingHoliday(db, date, p.scope.unitCode, p.scope.productCode)) continue;
        long long groupSum = 0, grandSum = 0;
        int group = 0;
        for (const Listed& l : listed) {
            while (group < l.group) {
                s.setNumber(subTotals[size_t(group++)], col, groupSum);
                groupSum = 0;
            }
            if (const std::optional<long long> n = copies.copies(l.code, day)) {
                s.setNumber(l.row, col, *n);
                groupSum += *n;
                grandSum += *n;
            }
            progress.breathe();
        }
        while (group < int(subTotals.size())) {
            s.setNumber(subTotals[size_t(group++)], col, groupSum);
            groupSum = 0;
        }
        s.setText(lastSubTotal, Col::SlNo, kSubTotal);
        s.setNumber(lastSubTotal, col, groupSum);
        looks::alignRight(s, {lastSubTotal, Col::Name, lastSubTotal, kLastCol});
        s.setFont({lastSubTotal, Col::SlNo, lastSubTotal, kLastCol}, looks::arial8(true, looks::kMaroon));
        s.setText(grandTotal, Col::SlNo, kGrandTotal);
        s.setNumber(grandTotal, col, grandSum);
        looks::alignRight(s, {grandTotal, Col::Name, grandTotal, kLastCol});
        s.setFont({grandTotal, Col::SlNo, grandTotal, kLastCol}, looks::arial8(true));
        totalled = true;
    }
    row = totalled ? grandTotal : lastListed;
    s.setLastRow(row + 5);
    progress.setTopRow(s, std::max(1, row - 12));
    progress.setActiveCell(s, s.lastRow(), kLastCol);
    return row;
}

} // namespace circulation
