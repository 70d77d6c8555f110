#include "circulation/daily_returns.h"

#include "common/report_columns.h"
#include "common/sheet_looks.h"
#include "platform/decimal.h"
#include "platform/text.h"

namespace circulation {

namespace looks = common::looks;

namespace {

using enum DailyReturnReport::Col;
using C = common::Column<DailyReturnReport::Col>;
/// The sale and net columns start hidden; the last is a narrow empty one. The returned
/// copies and their amount are written as texts ("12", "16.20"), summed by entry date
/// and over the report.
constexpr common::ColumnTable<DailyReturnReport::Col> kColumns{{
    C(Date, "Date", 3500),
    C(Code, "Code", 2500),
    C(AgentName, "Agent Name", 8000),
    C(SaleCopy, "Sale Copy", 0).hide(),
    C(SaleAmount, "Sale Amount", 0).hide(),
    C(RetCopies, "Ret. Copies", 3000).asText(0).totals(common::Adds::Every).subTotal(RetCopies),
    C(RetAmount, "Ret. Amount", 3000).asText(2).totals(common::Adds::Every).subTotal(RetAmount),
    C(NetCopies, "Net Copies", 0).hide(),
    C(NetAmount, "Net Amount", 0).hide(),
    C(Last, "", 150),
    C(Kind, common::kUnwritten, 0).hide(),
}};
const plat::Decimal kRate = plat::Decimal::fromText(u"1.35");

} // namespace

void DailyReturnReport::setup(plat::SheetModel& s, const Params& p)
{
    s.reset();
    s.setShowGridLines(false);
    s.setShowRowHeadings(false);
    s.setShowColHeadings(false);
    setupTitleRows(s, p.scope, Last, QStringLiteral("Daily Return Report"));
    setupHeadings(s, kColumns);
    looks::alignRight(s, {4, SaleCopy, 4, Last});
}

int DailyReturnReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    if (p.from > p.to) throw common::ReportRefused(kDatesRefusal, QStringLiteral("from"));
    QString title = p.from == p.to ? QStringLiteral("Daily Return Report On ") + plat::shortDate(p.from)
                                   : QStringLiteral("Daily Return Report From ") + plat::shortDate(p.from) +
                                         QStringLiteral(" To ") + plat::shortDate(p.to);
    if (!p.promoterName.isEmpty()) title += QStringLiteral(" Of ") + p.promoterName;
    s.setText(3, 1, title);

    const QString unit = p.scope.unitCode;
    QVariantList binds{unit, plat::dbDate(p.from), plat::dbDate(p.to)};
    QString sql;
    if (p.promoterCode.isEmpty()) {
        sql = QStringLiteral(
            "SELECT r.return_entry_date, r.return_agent_code, m.agent_name, r.return_copies FROM circ_return r "
            "JOIN circ_agentmaster m ON m.unit_code = r.unit_code AND m.agent_serialno = r.return_agent_serialno "
            "WHERE r.unit_code = ? AND r.return_entry_date BETWEEN ? AND ? ORDER BY r.return_entry_date, r.return_code");
    } else {
        // One row per agent of the promoter: its copies of the range, under its earliest
        // entry date in the range.
        sql = QStringLiteral(
            "SELECT MIN(r.return_entry_date) AS return_entry_date, r.return_agent_code, MIN(m.agent_name) AS agent_name, "
            "SUM(r.return_copies) AS return_copies FROM circ_return r "
            "JOIN circ_agentmaster m ON m.unit_code = r.unit_code AND m.agent_serialno = r.return_agent_serialno "
            "JOIN circ_agentdetails d ON d.unit_code = r.unit_code AND d.agent_serialno = r.return_agent_serialno "
            "AND d.agent_product_code = ? AND d.agent_scheme_code = ? "
            "JOIN fieldpromoter f ON f.unit_code = r.unit_code AND f.promoter_code = d.agent_promoter_code "
            "AND f.promoter_product_code = ? "
            "WHERE r.unit_code = ? AND r.return_entry_date BETWEEN ? AND ? AND d.agent_promoter_code = ? "
            "GROUP BY r.return_agent_code ORDER BY 1, r.return_agent_code");
        binds = {p.scope.productCode, p.scope.schemeCode, p.scope.productCode, unit, plat::dbDate(p.from),
                 plat::dbDate(p.to), p.promoterCode};
    }
    const plat::Rows rows = db.query(sql, binds);
    if (rows.empty()) {
        progress.message(kNoReturns);
        return firstDataRow() - 1;
    }

    // A return's line in ARIAL 8, the date's and the report's totals in bold red and
    // maroon; the texts on the left, the figures on the right.
    namespace kinds = common::kinds;
    auto line = [](const plat::CellFont& font) { return common::RowLook{AgentName, Last, {}, font}; };
    common::RowWriter<DailyReturnReport::Col> out(
        s, body(), kColumns,
        {{kinds::kDetail, line(looks::arial8())},
         {kinds::kSubTotal, line(looks::arial8(true, looks::kRed))},
         {kinds::kGrandTotal, line(looks::arial8(true, looks::kMaroon))}});
    QDate previous;
    progress.setRange(0, rows.size());
    int read = 0;
    for (const plat::Row& r : rows) {
        progress.setValue(++read);
        const QDate entered = r.date(QStringLiteral("return_entry_date"));
        const bool newDate = entered != previous;
        // Each entry date's block closes with its total and an empty line.
        if (newDate && !out.empty()) {
            out.subTotal(kinds::kSubTotal, Date, QStringLiteral("Total"));
            out.blank(kinds::kBlank);
        }
        out.next(kinds::kDetail);
        if (newDate) {
            out.set(Date, plat::shortDate(entered));
            previous = entered;
        }
        const long long copies = r.toLong(QStringLiteral("return_copies"));
        out.set(Code, r.text(QStringLiteral("return_agent_code")));
        out.set(AgentName, r.text(QStringLiteral("agent_name")));
        out.set(RetCopies, copies);
        // The amount as shown, two places; the totals add what is shown.
        out.set(RetAmount, (plat::Decimal(copies) * kRate).round(2));
        progress.breathe();
        if (out.row() > 15) progress.setTopRow(s, out.row() - 12);
    }
    out.subTotal(kinds::kSubTotal, Date, QStringLiteral("Total"));
    out.blank(kinds::kBlank);
    return out.total(kinds::kGrandTotal, Date, QStringLiteral("Grand Total"));
}

} // namespace circulation
