#include "circulation/monthly_sale.h"

#include "circulation/copies_by_day.h"
#include "circulation/print_order_common.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "common/report_columns.h"
#include "common/report_names.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace circulation {

namespace {

namespace looks = common::looks;
using Col = MonthlySaleReport::Col;

const QString& kSubTotal = common::kinds::kCollectionSubTotal;
using C = common::Column<Col>;
/// The columns before the days; a day a column follows them, headed by its date.
constexpr common::ColumnTable<Col, Col::Name> kColumns{{
    C(Col::Code, "Code", 1800),
    C(Col::Name, "Agent Name & Location", 10000),
}};
constexpr int kDayWidth = 2000;
/// The print's name and day fields.
constexpr int kPrintNameWidth = 21;
constexpr int kPrintDayWidth = 9;

/// The days a period holds, or 0 when it is refused (From after To, too many days).
int daysOf(const MonthlySaleParams& p)
{
    if (!p.from.isValid() || !p.to.isValid() || p.from > p.to) return 0;
    const qint64 n = p.from.daysTo(p.to) + 1;
    return n > MonthlySaleReport::kMaxDays ? 0 : int(n);
}

QString freeScheme(const QString& product)
{
    return product == codes::kDaily ? codes::kDailyFree : codes::kVesperFree;
}

} // namespace

void MonthlySaleReport::setup(plat::SheetModel& s, const Params& p)
{
    const int days = daysOf(p);
    setupTitleRows(s, p.scope, Col::Name + days,
                   QStringLiteral("Monthly Sales Confirmation Statement From ") + plat::shortDate(p.from) +
                       QStringLiteral("   To ") + plat::shortDate(p.to));
    QStringList headings = kColumns.headings();
    QList<int> widths = kColumns.widths();
    for (int k = 0; k < days; ++k) {
        headings << p.from.addDays(k).toString(QStringLiteral("dd-MM-yy"));
        widths << kDayWidth;
    }
    setupHeadings(s, headings, {}, widths);
    if (days > 0) looks::alignRight(s, {4, Col::FirstDay, s.lastRow(), s.lastCol()});
}

int MonthlySaleReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    if (p.from > p.to)
        throw common::ReportRefused(QStringLiteral("From Date Must Be Less Than To Date.   "), QStringLiteral("from"));
    const int days = daysOf(p);
    if (days == 0)
        throw common::ReportRefused(QStringLiteral("Report Limit Exceeded...,Please reduce the date difference.  "),
                                    QStringLiteral("from"));
    int row = firstDataRow() - 1;
    const int lastCol = s.lastCol();
    s.setText(3, 1, QStringLiteral("Monthly Sales Confirmation List From ") + plat::shortDate(p.from) +
                        QStringLiteral(" To ") + plat::shortDate(p.to));

    CopiesByDayQuery q;
    q.unitCode = p.scope.unitCode;
    q.productCode = p.scope.productCode;
    q.exceptSchemes = {freeScheme(p.scope.productCode)};
    q.visibleOnly = !p.scope.userType;
    for (int k = 0; k < days; ++k) q.days << p.from.addDays(k);
    const CopiesByDay copies = CopiesByDay::load(db, q);

    // The agents of the To date.
    const QList<ListedAgent> agents = copies.listedOn(days - 1);
    progress.setRange(0, int(agents.size()) + days);
    for (const ListedAgent& a : agents) {
        ++row;
        s.setText(row, Col::Code, a.code);
        s.setText(row, Col::Name, a.name + QStringLiteral(", ") + a.location);
        looks::alignRight(s, {row, Col::FirstDay, row, lastCol});
        s.setFont({row, Col::Code, row, lastCol}, looks::arial8());
        progress.setValue(row - firstDataRow() + 1);
        progress.breathe();
    }
    const int lastAgent = row;
    const int subTotal = lastAgent == firstDataRow() - 1 ? 7 : lastAgent + 2;

    // Each day a publishing day: the agents' copies and the day's total.
    for (int k = 0; k < days; ++k) {
        progress.setValue(int(agents.size()) + k + 1);
        if (mdlSotrava::IsPublishingHoliday(db, q.days[k], p.scope.unitCode, p.scope.productCode)) continue;
        const int col = Col::FirstDay + k;
        long long total = 0;
        for (int i = 0; i < agents.size(); ++i)
            if (const std::optional<long long> n = copies.copies(agents[i].code, k)) {
                s.setNumber(firstDataRow() + i, col, *n);
                total += *n;
            }
        s.setText(subTotal, Col::Code, kSubTotal);
        s.setNumber(subTotal, col, total);
        looks::alignRight(s, {subTotal, Col::FirstDay, subTotal, lastCol});
        s.setFont({subTotal, Col::Code, subTotal, lastCol}, looks::arial8(true));
        row = subTotal;
        progress.breathe();
    }
    s.setLastRow(row + 5);
    progress.setTopRow(s, std::max(1, row - 12));
    progress.setActiveCell(s, s.lastRow(), lastCol);
    return row;
}

QString MonthlySaleReport::exportFileName(const QString& caption, const Params& p) const
{
    return caption + QStringLiteral(" -  ") + p.scope.unitCode + QLatin1Char(' ') + plat::shortDate(p.from) +
           QStringLiteral(" To  ") + plat::shortDate(p.to);
}

plat::SheetModel MonthlySaleReport::printSheetOf(const plat::SheetModel& s)
{
    constexpr int kKinds = kBlockKind;
    plat::SheetModel out;
    out.setLastCol(kKinds);
    for (int r = 1; r <= 3; ++r) out.setText(r, Col::Code, s.text(r, Col::Code));

    // The data rows: an agent, or the "SubTotal".
    std::vector<int> agents;
    int subTotal = 0;
    for (int r = 5; r <= s.lastRow(); ++r) {
        const QString code = s.text(r, Col::Code);
        if (code.isEmpty()) continue;
        if (code == kSubTotal) {
            subTotal = r;
            break;
        }
        agents.push_back(r);
    }
    const int days = std::max(0, s.lastCol() - Col::Name);
    const int blocks = std::max(1, (days + kBlockDays - 1) / kBlockDays);
    int row = 4;
    for (int b = 0; b < blocks; ++b) {
        const int first = Col::FirstDay + b * kBlockDays;
        const int last = std::min(s.lastCol(), first + kBlockDays - 1);
        auto copyRow = [&](int from, int to, const QString& kind) {
            out.setText(to, Col::Code, s.text(from, Col::Code));
            out.setText(to, Col::Name, s.text(from, Col::Name));
            for (int c = first; c <= last; ++c) out.setText(to, Col::FirstDay + c - first, s.text(from, c));
            if (!kind.isEmpty()) out.setText(to, kKinds, kind);
        };
        if (b > 0) ++row;
        copyRow(4, row, b > 0 ? QStringLiteral("block") : QString());
        for (int a : agents) copyRow(a, ++row, common::kinds::kDetail);
        if (subTotal > 0) {
            out.setText(++row, kKinds, QStringLiteral("x"));
            copyRow(subTotal, ++row, common::kinds::kSubTotal);
        }
    }
    out.setLastRow(std::max(row, 5));
    return out;
}

common::PrintPlan MonthlySaleReport::blockPlan(const plat::SheetModel& blocks)
{
    using common::PrintLine;
    common::PrintPlan plan = categoryDespatchPrint(common::SheetBody(5, kBlockKind), HeaderOnlyPage::Footer);
    // Each block's heading row: row 4 for the first, its "block" row for the others.
    QList<int> headings{4};
    for (int r = 5; r <= blocks.lastRow(); ++r)
        if (blocks.text(r, kBlockKind) == QLatin1String("block")) headings << r;
    // The name as wide as its heading ("Agent Name & Location"), the days nine
    // columns each: every line keeps its figures under their day's heading (130
    // columns).
    const QList<common::Field> line = QList<common::Field>{{Col::Code, 10}, {Col::Name, kPrintNameWidth}} +
                                      common::columnFields(Col::FirstDay, Col::FirstDay + kBlockDays - 1, kPrintDayWidth);
    const QString bold = QStringLiteral("\\C\\D"), boldClose = QStringLiteral("\\d\\c");
    plan.header = common::pageHeader(
        common::titleLines(),
        {PrintLine::cells(bold, line, boldClose)
             .onRowOf([headings](const common::PageInfo& page) { return headings.value(page.document - 1, 4); })});
    plan.kinds[common::kinds::kSubTotal] = {{PrintLine::rule(), PrintLine::cells(bold, line, boldClose)}};
    plan.otherKinds = {{PrintLine::cells(QStringLiteral("\\C"), line, QStringLiteral("\\c"))}};
    common::RowPrint next;
    next.newDocument = true;
    plan.kinds[QStringLiteral("block")] = next;
    return plan;
}

common::PrintResult MonthlySaleReport::print(const plat::SheetModel& s, const Params&) const
{
    const plat::SheetModel blocks = printSheetOf(s);
    return printSheet(blocks, blockPlan(blocks));
}

} // namespace circulation
