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
constexpr common::ColumnTable<Col, Col::Kind> kColumns{{
    C(Col::Code, "Code", 1750),
    C(Col::Name, "Agent Name", 3500),
    C(Col::LastDay, "Last Day", 2000),
    C(Col::Plus, "Plus", 1750),
    C(Col::Minus, "Minus", 1750),
    C(Col::LastDayFree, "Last Day Free", 2850),
    C(Col::FreePlus, "Free Plus", 2200),
    C(Col::FreeMinus, "Free Minus", 2500),
    C(Col::Sales, "Sales", 1800),
    C(Col::Free, "Free", 1800),
    C(Col::Bonus, "Bonus", 1800),
    C(Col::TotalFree, "Total Free", 2300),
    C(Col::Total, "Total", 1750),
    C(Col::Gap, common::kUnwritten, 150),
    C(Col::Kind, common::kUnwritten, 0).hide(),
}};

const QString& kDet = common::kinds::kDetail;
const QString& kBlank = common::kinds::kBlank;
const QString& kHeading = common::kinds::kName;
const QString& kSubTotal = common::kinds::kSubTotal;
const QString& kGrandTotal = common::kinds::kGrandTotal;

/// The ten figures of an agent, a group or the list.
struct Figures {
    DayCopies sale, scheme, free;
    long long bonus = 0;

    void add(const Figures& o)
    {
        for (auto [mine, theirs] : {std::pair{&sale, &o.sale}, {&scheme, &o.scheme}, {&free, &o.free}}) {
            mine->lastDay += theirs->lastDay;
            mine->plus += theirs->plus;
            mine->minus += theirs->minus;
        }
        bonus += o.bonus;
    }
    void write(plat::SheetModel& s, int row) const
    {
        const long long sales = sale.net() + scheme.net();
        s.setNumber(row, Col::LastDay, sale.lastDay + scheme.lastDay);
        s.setNumber(row, Col::Plus, sale.plus + scheme.plus);
        s.setNumber(row, Col::Minus, sale.minus + scheme.minus);
        s.setNumber(row, Col::LastDayFree, free.lastDay);
        s.setNumber(row, Col::FreePlus, free.plus);
        s.setNumber(row, Col::FreeMinus, free.minus);
        s.setNumber(row, Col::Sales, sales);
        s.setNumber(row, Col::Free, free.net());
        s.setNumber(row, Col::Bonus, bonus);
        s.setNumber(row, Col::TotalFree, free.net() + bonus);
        s.setNumber(row, Col::Total, sales + free.net() + bonus);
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
    looks::alignRight(s, {4, Col::LastDay, 4, Col::Gap});
}

int CategoryDespatchReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    const QString product = p.scope.productCode;
    if (!p.category)
        throw common::ReportRefused(QStringLiteral("Select a Category.   "), QStringLiteral("category"));
    if (product == codes::kWeekly)
        throw common::ReportRefused(QStringLiteral("Code Not Written for Weekly"), QString());
    if (product != codes::kVesper && product != codes::kDaily)
        throw common::ReportRefused(QStringLiteral("Code Not Written for ") + p.scope.productName, QString());

    int row = firstDataRow() - 1;
    s.setText(3, 1, QStringLiteral("Despatch List on ") + plat::shortDate(p.date));
    const SqlText q = categoryAgentsQuery(*p.category, p.scope.unitCode, product, p.code.trimmed());
    const plat::Rows records = db.query(q.sql, q.binds);
    if (records.empty()) return row;

    const SchemeRoles roles = *schemeRoles(product);
    const UnitReplay replay = UnitReplay::load(db, {p.scope.unitCode, product, true}, p.date,
                                               {roles.sale, roles.scheme, roles.free}, ReplayRows::ByCodeAndSerialNo);

    Figures group, list;
    auto closeGroup = [&] {
        setRowKind(s, ++row, kBlank);
        ++row;
        s.setText(row, Col::Code, QStringLiteral("Sub Total"));
        group.write(s, row);
        setRowKind(s, row, kSubTotal);
        s.setFont({row, Code, row, kLastCol}, looks::arial8(true, looks::kBlue));
        list.add(group);
        group = Figures();
    };

    // The group's name starts empty: agents without a name at the top of the list have
    // no heading, only their sub total.
    const int start = row;
    QString groupName, lastAgent;
    progress.setRange(0, int(records.size()));
    int read = 0;
    for (const plat::Row& r : records) {
        progress.setValue(++read);
        const QString name = r.text(QStringLiteral("sub_category"));
        if (name != groupName) {
            const bool first = row == start;
            if (!first) closeGroup();
            groupName = name;
            if (!first) setRowKind(s, ++row, kBlank);
            ++row;
            s.setText(row, Col::Code, name);
            setRowKind(s, row, kHeading);
            s.setFont({row, Code, row, kLastCol}, plat::CellFont{QStringLiteral("ARIAL"), 9, true, QColor(128, 64, 64)});
        }
        const QString code = r.text(QStringLiteral("agent_code"));
        if (code != lastAgent) {
            lastAgent = code;
            const QString serial = r.text(QStringLiteral("agent_serialno"));
            Figures f;
            f.sale = replay.copies(code, serial, roles.sale);
            f.scheme = replay.copies(code, serial, roles.scheme);
            f.free = replay.copies(code, serial, roles.free);
            f.bonus = f.sale.net() > 50 ? 1 : 0;
            ++row;
            s.setText(row, Col::Code, code);
            s.setText(row, Col::Name, r.text(QStringLiteral("agent_name")));
            f.write(s, row);
            setRowKind(s, row, kDet);
            s.setFont({row, Code, row, kLastCol}, looks::arial8());
            looks::alignRight(s, {row, Col::LastDay, row, Col::Free});
            group.add(f);
        }
        progress.breathe();
        if (row >= 16) progress.setTopRow(s, row - 13);
    }
    closeGroup();
    setRowKind(s, ++row, kBlank);
    ++row;
    s.setText(row, Col::Code, QStringLiteral("Grand Total"));
    list.write(s, row);
    setRowKind(s, row, kGrandTotal);
    s.setFont({row, Code, row, kLastCol}, looks::arial8(true, looks::kMaroon));
    return row;
}

common::PrintPlan CategoryDespatchReport::printPlan(const plat::SheetModel&, const Params&) const
{
    return categoryDespatchPrint(body(), HeaderOnlyPage::NoFooter);
}

} // namespace circulation
