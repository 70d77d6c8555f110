/*
 * Replaces one unit's analysis rows for a billing period, in the table chosen by product and
 * category. A run clears the period's rows, lists the members, fetches each kind of figure for the
 * whole category at once, and then only looks values up while it builds a row per member. The
 * column list and the row values are put together in separate places and matched by position
 * alone, so a change to one needs the same change in the other.
 */
#include "billing/bill_analysis.h"

#include "billing/codes.h"
#include "billing/row_batch.h"
#include "common/codes.h"
#include "platform/text.h"

namespace billing {

using plat::Decimal;

namespace {

/// The scheme copies and free copies of a product.
struct ProductSchemes {
    QString scheme, free;
};
ProductSchemes schemesOf(const QString& product)
{
    // Any product other than the second daily gets the Vesper codes, in step with AnalysisTable(),
    // which gives such a product the Vesper table.
    if (product == kSecondDaily) return {codes::kSecondDailyScheme, codes::kSecondDailyFree};
    return {kVesperSponsored, codes::kVesperFree};
}

/// The category's word in the names of its analysis table and member column.
QString categoryName(common::AgentCategory c)
{
    // These words become part of table and column names, so they must match the database schema
    // exactly.
    switch (c) {
    case common::AgentCategory::Promoter: return QStringLiteral("promoter");
    case common::AgentCategory::Inspector: return QStringLiteral("inspector");
    case common::AgentCategory::Route: return QStringLiteral("route");
    case common::AgentCategory::Bureau: return QStringLiteral("bureau");
    case common::AgentCategory::Unit: return QStringLiteral("unit");
    default: return {};
    }
}

/// The members of the category in the run's unit (of the run's product, where the
/// category is kept per product), in code order.
QStringList membersOf(const plat::Db& db, common::AgentCategory c, const GenerationParams& p)
{
    // The category's own table description supplies the table and column names. An empty product
    // column means the category is not kept per product, and the product condition is then left
    // out.
    const common::CategoryTable& t = common::TableOf(c);
    plat::Where w;
    w.equal(t.unit, p.unitCode);
    if (!t.product.isEmpty()) w.equal(t.product, p.productCode);
    QStringList out;
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1").arg(t.code, t.table, w.sql()), w.binds()))
        out << r.value(0).toString();
    return out;
}

// The order matters: run() appends its 27 values in exactly this sequence, from the billing days
// to the value of returned copies. A measure inserted here without its value at the same place in
// the row would shift the figures after it into the wrong columns.
const QStringList kMeasures = {
    QStringLiteral("bill_days"),
    QStringLiteral("bill_sale_copies"),
    QStringLiteral("bill_avg_sale_copies"),
    QStringLiteral("bill_scheme_copies"),
    QStringLiteral("bill_avg_scheme_copies"),
    QStringLiteral("bill_free_copies"),
    QStringLiteral("bill_avg_free_copies"),
    QStringLiteral("bill_total_copies"),
    QStringLiteral("bill_avg_copies"),
    QStringLiteral("bill_current_amount"),
    QStringLiteral("bill_previous_amount"),
    QStringLiteral("bill_collection_previous"),
    QStringLiteral("bill_active_os"),
    QStringLiteral("bill_inactive_os"),
    QStringLiteral("bill_active_agents"),
    QStringLiteral("bill_new_agents"),
    QStringLiteral("bill_copies_inc"),
    QStringLiteral("bill_inactive_agents"),
    QStringLiteral("bill_copies_lost"),
    QStringLiteral("bill_salary_agents"),
    QStringLiteral("bill_new_salary_agents"),
    QStringLiteral("bill_inactive_salary_agents"),
    QStringLiteral("bill_positive_sale_copies"),
    QStringLiteral("bill_negative_sale_copies"),
    QStringLiteral("bill_progress"),
    QStringLiteral("bill_unsold"),
    QStringLiteral("bill_unsold_amt"),
};

Decimal whole(const Decimal& d) { return d.round(0); }

/// Copies per billing day: the exact quotient; 0 for a period without billing days.
Decimal perDay(long long copies, int days) { return days == 0 ? Decimal() : Decimal(copies) / Decimal(days); }

} // namespace

QString AnalysisTable(const QString& productCode, common::AgentCategory category)
{
    // For the second daily's routes this gives "circ_vdlyroute_bill_analysis"; for the Vesper
    // paper's routes the first marker is empty and it gives "circ_route_bill_analysis".
    return QStringLiteral("circ_%1%2_bill_analysis")
        .arg(productCode == kSecondDaily ? QStringLiteral("vdly") : QString(), categoryName(category));
}

QString AnalysisMemberColumn(common::AgentCategory category)
{
    return category == common::AgentCategory::Unit ? QString() : categoryName(category) + QStringLiteral("_code");
}

QString PreviousBillPeriod(const plat::Db& db, const CAgentDetails& stats, const GenerationParams& p)
{
    // MAX over no rows still returns one row, holding nulls, so the null checks below catch a unit
    // without earlier outstanding. The run's own dates then stand in. With a run from 8 January
    // and an earlier row of 1 to 7 January, the result names 1 to 7 January. run() uses this text
    // as a bill period filter, so its form has to agree with the stored period texts.
    const plat::Rows r = db.query(QStringLiteral("SELECT MAX(os_from_date), MAX(os_to_date) FROM %1 WHERE unit_code = ? "
                                                 "AND os_from_date < ?")
                                      .arg(stats.outstandingTable(p.productCode)),
                                  {p.unitCode, plat::dbDate(p.from)});
    const QDate from = r.empty() || r[0].isNull(0) ? p.from : r[0].date(0);
    const QDate to = r.empty() || r[0].isNull(1) ? p.to : r[0].date(1);
    return plat::shortDate(from) + QStringLiteral(" To ") + plat::shortDate(to);
}

void BillAnalysis::run(const plat::Db& db, const GenerationParams& p, common::BatchProgress& progress) const
{
    const CAgentDetails stats(db, p.scope());
    // The table and the scheme codes come from this object's `product`, while the figures are
    // filtered by the run's p.productCode. The caller has to keep the two in agreement.
    const QString table = AnalysisTable(product, category);
    const QString period = p.periodText;
    const ProductSchemes own = schemesOf(product);

    const int days = stats.GetTotalWorkingDays({.product = p.productCode, .unit = p.unitCode}, p.from, p.to);
    // Deleting first lets the same period be generated again without doubling its rows. It happens
    // before the members are listed, so a category that has become empty also loses its old rows.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE bill_period = ? AND unit_code = ?").arg(table), {period, p.unitCode});
    const QStringList members = membersOf(db, category, p);
    progress.start(int(members.size()));
    const QString previous = PreviousBillPeriod(db, stats, p);
    if (members.isEmpty()) return;

    // Every figure of every member, a few grouped reads each.
    const common::AgentCategory c = category;
    const AgentFilter f{.product = p.productCode, .scheme = p.schemeCode, .unit = p.unitCode, .billPeriod = period};
    // Copies the common filter and changes only scheme and period; product and unit stay those of
    // the run.
    auto with = [&](const QString& scheme, const QString& billPeriod) {
        AgentFilter g = f;
        g.scheme = scheme;
        g.billPeriod = billPeriod;
        return g;
    };
    // One call reads all three schemes; the results are then split by scheme code, so the loop
    // below needs no further queries.
    const auto copies = stats.SaleCopiesByMember(c, f, {p.schemeCode, own.scheme, own.free}, p.from, p.to);
    const MemberValues<int> sale = copies.value(p.schemeCode), scheme = copies.value(own.scheme),
                            free = copies.value(own.free);
    const auto bill = stats.BillAmountByMember(c, f);
    // Only the categories other than the unit add this to their current amount.
    const auto billSchemeCopies = stats.BillAmountByMember(c, with(own.scheme, period));
    const auto billBefore = stats.BillAmountByMember(c, with(p.schemeCode, previous));
    const auto collected = stats.CollectionAmountByMember(c, f);
    // The outstanding is asked without a unit, except by the unit itself.
    AgentFilter owing = f;
    if (c != common::AgentCategory::Unit) owing.unit.clear();
    const auto active = stats.OutstandingByMember(c, owing, 0), inactive = stats.OutstandingByMember(c, owing, 1);
    // The last two arguments select disabled agents and salaried agents, in that order: 1, 0 gives
    // the stopped ones and 0, 1 the salaried ones.
    const auto agents = stats.ActiveAgentsByMember(c, f, p.from, p.to, 0, 0);
    const auto stopped = stats.ActiveAgentsByMember(c, f, p.from, p.to, 1, 0);
    const auto salaried = stats.ActiveAgentsByMember(c, f, p.from, p.to, 0, 1);
    const auto stoppedSalaried = stats.ActiveAgentsByMember(c, f, p.from, p.to, 1, 1);
    const auto joined = stats.NewAgentsByMember(c, f, p.from, p.to);
    const auto copiesIn = stats.NewCopiesByMember(c, f, p.from, p.to, 0);
    const auto copiesLost = stats.NewCopiesByMember(c, f, p.from, p.to, 1);
    const auto plus = stats.PlusCopiesByMember(c, f, p.from, p.to);
    const auto minus = stats.MinusCopiesByMember(c, f, p.from, p.to);
    const auto returned = stats.ReturnCopiesByMember(c, f);
    // Promoters are shown the value of the previous period's returns, the other categories that of
    // this period. The returned copies above are this period's for every category.
    const auto returnValue =
        stats.ReturnAmountByMember(c, c == common::AgentCategory::Promoter ? with(p.schemeCode, previous) : f);

    const bool unit = c == common::AgentCategory::Unit, promoter = c == common::AgentCategory::Promoter;
    QStringList columns{QStringLiteral("unit_code")};
    // The unit tables have no member column, as unit_code already names the member. The row below
    // leaves out the member code under the same condition, giving 30 values for a unit and 31 for
    // the others.
    if (!unit) columns << AnalysisMemberColumn(c);
    columns << QStringLiteral("bill_product_code") << QStringLiteral("bill_period") << kMeasures;
    RowBatch rows(db, table, columns);
    for (const QString& m : members) {
        const long long saleCopies = sale.value(m), schemeCopies = scheme.value(m), freeCopies = free.value(m);
        // The int counts were widened to long long first, so adding three large ones cannot
        // overflow.
        const long long total = saleCopies + schemeCopies + freeCopies;
        Decimal current = bill.value(m);
        if (!unit) current += billSchemeCopies.value(m);
        Decimal before = billBefore.value(m), collection = collected.value(m), os = active.value(m),
                osStopped = inactive.value(m), unsold = returned.value(m), unsoldValue = returnValue.value(m);
        // Rounding comes after the two bills are summed: 10.40 and 10.40 give 20.80 and are stored
        // as 21, whereas rounding each first would give 20. Inspectors, routes and bureaus keep
        // the decimals of their amounts.
        if (unit || promoter) {
            current = whole(current);
            unsold = whole(unsold);
            unsoldValue = whole(unsoldValue);
        }
        if (promoter) {
            before = whole(before);
            collection = whole(collection);
            os = whole(os);
            osStopped = whole(osStopped);
        }
        QVariantList row{p.unitCode};
        if (!unit) row << m;
        // Product and period come first, then the values in the order of kMeasures. The averages
        // divide the unrounded counts by the billing days, so 100 copies over 8 days are stored as
        // 12.5.
        row << p.productCode << period << days << saleCopies << perDay(saleCopies, days).toDbValue() << schemeCopies
            << perDay(schemeCopies, days).toDbValue() << freeCopies << perDay(freeCopies, days).toDbValue() << total
            << perDay(total, days).toDbValue() << current.toDbValue() << before.toDbValue() << collection.toDbValue()
            << os.toDbValue() << osStopped.toDbValue() << agents.value(m) << joined.value(m) << copiesIn.value(m)
            << stopped.value(m) << copiesLost.value(m) << salaried.value(m) << joined.value(m)
            << stoppedSalaried.value(m) << plus.value(m) << minus.value(m) << plus.value(m) - minus.value(m)
            << unsold.toLongLong() << unsoldValue.toDbValue();
        rows.add(row);
        progress.step();
    }
    // Rows still waiting in the batch are written here, after the last member.
    rows.flush();
}

} // namespace billing
