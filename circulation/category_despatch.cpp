/*
 * Fills, lays out and prints the despatch list. categoryAgentsQuery() builds one select that
 * yields the agents in sheet order, and fill() walks its rows once, with the copies already worked
 * out for the whole unit by UnitReplay. Groups opens and closes the groups as the name changes,
 * and the sub totals and the grand total rest on the figure columns of the column table. The
 * refusals in fill() stand before the first read, since the code below them relies on a category
 * and a served product.
 */
#include "circulation/category_despatch.h"

#include "circulation/copies_on_date.h"
#include "circulation/print_order_common.h"
#include "common/codes.h"
#include "common/report_columns.h"
#include "platform/text.h"

namespace circulation {

namespace {

using Col = CategoryDespatchReport::Col;
using common::AgentCategory;
using C = common::Column<Col>;
constexpr int kLastCol = CategoryDespatchReport::kKindColumn;
/// A figure: summed into its group's "Sub Total" and the "Grand Total"; printed right in 10.
constexpr C figure(Col c, const char* heading, int width)
{
    return C(c, heading, width).totals(common::Adds::Every).subTotal(c).prints(10, common::Align::Right);
}
constexpr common::ColumnTable<Col> kColumns{{
    C(Col::Code, "Code", 1750).prints(10),
    C(Col::Name, "Agent Name", 3500).prints(15),
    figure(Col::LastDay, "Last Day", 2000),
    figure(Col::Plus, "Plus", 1750),
    figure(Col::Minus, "Minus", 1750),
    figure(Col::LastDayFree, "Last Day Free", 2850),
    figure(Col::FreePlus, "Free Plus", 2200),
    figure(Col::FreeMinus, "Free Minus", 2500),
    figure(Col::Sales, "Sales", 1800),
    figure(Col::Free, "Free", 1800),
    figure(Col::Bonus, "Bonus", 1800),
    figure(Col::TotalFree, "Total Free", 2300),
    figure(Col::Total, "Total", 1750),
    C(Col::Gap, common::kUnwritten, 150),
    C(Col::Kind, common::kUnwritten, 0).hide(),
}};

const QString& kDet = common::kinds::kDetail;
const QString& kBlank = common::kinds::kBlank;
const QString& kHeading = common::kinds::kName;
const QString& kSubTotal = common::kinds::kSubTotal;
const QString& kGrandTotal = common::kinds::kGrandTotal;

/// The ten figures of an agent.
struct Figures {
    // Sale and scheme copies are kept apart because the bonus looks at the sale copies alone,
    // while write() adds the two together.
    DayCopies sale, scheme, free;
    long long bonus = 0;

    void write(common::RowWriter<Col>& out) const
    {
        using plat::Decimal;
        // With 52 sale, 10 scheme and 4 free copies net and a bonus of 1, Sales is 62, Total Free
        // 5 and Total 67.
        const long long sales = sale.net() + scheme.net();
        out.set(Col::LastDay, Decimal(sale.lastDay + scheme.lastDay));
        out.set(Col::Plus, Decimal(sale.plus + scheme.plus));
        out.set(Col::Minus, Decimal(sale.minus + scheme.minus));
        out.set(Col::LastDayFree, Decimal(free.lastDay));
        out.set(Col::FreePlus, Decimal(free.plus));
        out.set(Col::FreeMinus, Decimal(free.minus));
        out.set(Col::Sales, Decimal(sales));
        out.set(Col::Free, Decimal(free.net()));
        out.set(Col::Bonus, Decimal(bonus));
        out.set(Col::TotalFree, Decimal(free.net() + bonus));
        out.set(Col::Total, Decimal(sales + free.net() + bonus));
    }
};

} // namespace

SqlText categoryAgentsQuery(AgentCategory category, const QString& unit, const QString& product, const QString& code)
{
    const common::CategoryTable& t = common::TableOf(category);
    const bool edition = category == AgentCategory::Edition;
    const bool withCode = !code.isEmpty();
    SqlText q;
    q.sql = QStringLiteral("SELECT c.%1 AS sub_category, d.agent_scheme_code, d.agent_serialno, d.agent_code, "
                           "m.agent_name FROM circ_agentdetails d "
                           "JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno "
                           "JOIN %2 c ON c.%3 = %4 AND c.%5 = d.unit_code ")
                .arg(t.name, t.table, t.code, t.agent, t.unit);
    // A route's product is compared only when a code is given.
    if (edition && withCode) {
        // The join stands before the WHERE, so its product is bound first: with a code given for
        // an edition the binds run product, product, unit, code.
        q.sql += QStringLiteral("AND c.%1 = ? ").arg(t.product);
        q.binds << product;
    }
    q.sql += QStringLiteral("WHERE d.agent_product_code = ? AND d.unit_code = ? ");
    q.binds << product << unit;
    if (category != AgentCategory::Region) q.sql += QStringLiteral("AND d.agent_disabled = 0 ");
    if (withCode) {
        q.sql += QStringLiteral("AND %1 = ? ").arg(t.agent);
        q.binds << code;
    }
    // The walk compares the names exactly: names that differ only in letter case are
    // kept apart, so no group comes in two runs.
    q.sql += QStringLiteral("ORDER BY c.%1 COLLATE utf8mb4_nopad_bin, d.agent_code, d.agent_scheme_code").arg(t.name);
    return q;
}

void CategoryDespatchReport::setup(plat::SheetModel& s, const Params& p)
{
    setupTitleRows(s, p.scope, kLastCol, QStringLiteral("Despatch List"));
    // The gap and the kind column carry no heading.
    setupHeadings(s, kColumns);
    // Row 4 is the heading row, just above the data from row 5; the range covers the headings from
    // Last Day up to the empty gap column.
    looks::alignRight(s, {4, Col::LastDay, 4, Col::Gap});
}

int CategoryDespatchReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    const QString product = p.scope.productCode;
    // Checked first because the category is dereferenced for the query below; a refusal here
    // leaves nothing read and nothing written by fill().
    if (!p.category)
        throw common::ReportRefused(QStringLiteral("Select a Category.   "), QStringLiteral("category"));
    if (product == codes::kWeekly)
        throw common::ReportRefused(QStringLiteral("Code Not Written for Weekly"), QString());
    // Only these two products get past this point, so schemeRoles(product) is dereferenced for no
    // other.
    if (product != codes::kVesper && product != codes::kDaily)
        throw common::ReportRefused(QStringLiteral("Code Not Written for ") + p.scope.productName, QString());

    s.setText(3, 1, QStringLiteral("Despatch List on ") + plat::shortDate(p.date));
    const SqlText q = categoryAgentsQuery(*p.category, p.scope.unitCode, product, p.code.trimmed());
    const plat::Rows records = db.query(q.sql, q.binds);
    // With no agents the result is the row above the first data row, and neither a sub total nor a
    // grand total is written.
    if (records.empty()) return firstDataRow() - 1;

    const SchemeRoles roles = *schemeRoles(product);
    // Loaded once before the walk, so the loop below needs no query per agent. Agent code and
    // serial number are both matched, and a pair without a replayed entry falls back to its base
    // copies.
    const UnitReplay replay = UnitReplay::load(db, {p.scope.unitCode, product, true}, p.date,
                                               {roles.sale, roles.scheme, roles.free}, ReplayRows::ByCodeAndSerialNo);

    common::RowWriter<Col> out(s, body(), kColumns,
                               {{kHeading, rowLook(kLastCol, plat::CellFont{QStringLiteral("ARIAL"), 9, true, QColor(128, 64, 64)})},
                                {kDet, rowLook(kLastCol, looks::arial8(), Col::LastDay, Col::Free)},
                                {kSubTotal, rowLook(kLastCol, looks::arial8(true, looks::kBlue))},
                                {kGrandTotal, rowLook(kLastCol, looks::arial8(true, looks::kMaroon))}});
    // The group's name starts empty: agents without a name at the top of the list have
    // no heading, only their sub total; a blank row goes between groups.
    common::Groups<Col> groups(out,
                               {.heading = [](common::RowWriter<Col>& w, const QString& name) {
                                    if (!w.empty()) w.blank(kBlank);
                                    w.next(kHeading);
                                    w.set(Col::Code, name);
                                },
                                .close = [](common::RowWriter<Col>& w, const QString&, bool) {
                                    w.blank(kBlank);
                                    w.subTotal(kSubTotal, Col::Code, QStringLiteral("Sub Total"));
                                }},
                               QString());
    QString lastAgent;
    progress.setRange(0, int(records.size()));
    int read = 0;
    for (const plat::Row& r : records) {
        progress.setValue(++read);
        // Called for each record, also for one whose agent row is skipped below, so that a change
        // of name is not missed.
        groups.at(r.text(QStringLiteral("sub_category")));
        const QString code = r.text(QStringLiteral("agent_code"));
        // The query returns one row per scheme, so an agent with three schemes comes three times
        // running; comparing with the code before is enough to list it once, and the replay
        // already covers the three roles.
        if (code != lastAgent) {
            lastAgent = code;
            const QString serial = r.text(QStringLiteral("agent_serialno"));
            Figures f;
            f.sale = replay.copies(code, serial, roles.sale);
            f.scheme = replay.copies(code, serial, roles.scheme);
            f.free = replay.copies(code, serial, roles.free);
            // 51 sale copies earn one bonus copy and 50 none; scheme copies do not count towards
            // it.
            f.bonus = f.sale.net() > 50 ? 1 : 0;
            out.next(kDet);
            out.set(Col::Code, code);
            out.set(Col::Name, r.text(QStringLiteral("agent_name")));
            f.write(out);
        }
        progress.breathe();
        // From row 16 on the view follows the writing: at row 16 the top row is 3, so the newest
        // row stays 13 rows below the top.
        if (out.row() >= 16) progress.setTopRow(s, out.row() - 13);
    }
    // No further name arrives to end the last group, so it is closed here, before the grand total
    // is written.
    groups.close();
    out.blank(kBlank);
    return out.total(kGrandTotal, Col::Code, QStringLiteral("Grand Total"));
}

common::PrintPlan CategoryDespatchReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return categoryDespatchPrint(body(), HeaderOnlyPage::NoFooter, kColumns.fields());
}

} // namespace circulation
