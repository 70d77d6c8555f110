#include "circulation/monthly_sale.h"

#include <algorithm>

#include "circulation/copies_by_day.h"
#include "circulation/print_order_common.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "common/report_columns.h"
#include "common/report_names.h"
#include "common/report_rows.h"
#include "common/sheet_looks.h"
#include "platform/text.h"

namespace circulation {

namespace {

namespace looks = common::looks;
using Col = MonthlySaleReport::Col;

const QString& kSubTotal = common::kinds::kCollectionSubTotal;
using C = common::Column<Col>;
using enum common::Align;
/// The columns before the days; on paper the name as wide as its heading ("Agent
/// Name & Location").
constexpr common::LeadingColumnTable<Col, Col::Name> kLead{{
    C(Col::Code, "Code", 1800).prints(10),
    C(Col::Name, "Agent Name & Location", 10000).prints(21),
}};
/// A day a column after them, headed by its date: its copies right-aligned, on paper
/// nine columns each so that the figures stand under their day's heading; a publishing
/// day's copies are totalled in the "SubTotal" row, a day without issue stays empty there.
constexpr C kDay = C(Col::FirstDay, "", 2000).right().prints(9, Right);
constexpr C kPublishedDay = kDay.totals(common::Adds::Every);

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

/// The columns of a period: the leading ones, then a day a column headed "dd-MM-yy";
/// `published` tells the publishing days (none given: every day untotalled).
common::ColumnList<Col> dayColumns(const MonthlySaleParams& p, const std::vector<bool>& published = {})
{
    common::ColumnList<Col> columns(kLead);
    const int days = daysOf(p);
    for (int k = 0; k < days; ++k)
        columns.add(k < int(published.size()) && published[size_t(k)] ? kPublishedDay : kDay,
                    p.from.addDays(k).toString(QStringLiteral("dd-MM-yy")));
    return columns;
}

} // namespace

void MonthlySaleReport::setup(plat::SheetModel& s, const Params& p)
{
    const common::ColumnList<Col> columns = dayColumns(p);
    setupTitleRows(s, p.scope, columns.count(),
                   QStringLiteral("Monthly Sales Confirmation Statement From ") + plat::shortDate(p.from) +
                       QStringLiteral("   To ") + plat::shortDate(p.to));
    setupHeadings(s, columns);
    if (columns.count() > Col::Name) columns.formatColumns(s, 4, s.lastRow());
}

int MonthlySaleReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    if (p.from > p.to)
        throw common::ReportRefused(QStringLiteral("From Date Must Be Less Than To Date.   "), QStringLiteral("from"));
    const int days = daysOf(p);
    if (days == 0)
        throw common::ReportRefused(QStringLiteral("Report Limit Exceeded...,Please reduce the date difference.  "),
                                    QStringLiteral("from"));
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
    // The publishing days of the login unit: only they show copies and a total.
    std::vector<bool> published(static_cast<size_t>(days), false);
    for (int k = 0; k < days; ++k)
        published[size_t(k)] = !mdlSotrava::IsPublishingHoliday(db, q.days[k], p.scope.unitCode, p.scope.productCode);
    const common::ColumnList<Col> columns = dayColumns(p, published);

    // The agents of the To date, the name's columns as they stand, the days right-aligned.
    const common::RowLook agentLook{.textTo = Col::Name, .lastCol = lastCol, .font = looks::arial8(), .alignTexts = false};
    common::RowLook subTotalLook = agentLook;
    subTotalLook.font = looks::arial8(true);
    common::RowWriter<Col> out(s, body(), columns, {{common::kinds::kDetail, agentLook}, {kSubTotal, subTotalLook}});
    out.withoutKinds();
    const QList<ListedAgent> agents = copies.listedOn(days - 1);
    progress.setRange(0, int(agents.size()) + days);
    for (const ListedAgent& a : agents) {
        out.next(common::kinds::kDetail);
        out.set(Col::Code, a.code);
        out.set(Col::Name, a.name + QStringLiteral(", ") + a.location);
        for (int k = 0; k < days; ++k)
            if (published[size_t(k)])
                if (const std::optional<long long> n = copies.copies(a.code, k))
                    out.set(Col(Col::FirstDay + k), plat::Decimal(*n));
        progress.setValue(out.row() - firstDataRow() + 1);
        progress.breathe();
    }
    for (int k = 0; k < days; ++k) {
        progress.setValue(int(agents.size()) + k + 1);
        if (published[size_t(k)]) progress.breathe();
    }
    // Each publishing day's total two rows below the last agent (row 7 when there is
    // none); none when no day of the period is one.
    int row = out.row();
    if (std::find(published.begin(), published.end(), true) != published.end()) {
        out.moveTo(out.empty() ? 6 : out.row() + 1);
        row = out.total(kSubTotal, Col::Code, kSubTotal);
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
            for (int c = 1; c <= kLead.count(); ++c) out.setText(to, c, s.text(from, c));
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
    // A block's columns: the leading ones and eleven days (130 columns on paper).
    common::ColumnList<Col> blockColumns(kLead);
    for (int k = 0; k < kBlockDays; ++k) blockColumns.add(kDay, {});
    const QList<common::Field> line = blockColumns.fields();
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
