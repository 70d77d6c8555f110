/*
 * Rebuilds a unit's slip rows of one product. The product selects a member, whose settings shape
 * both the SQL that reads the agents and the way each agent's row is turned into slips. Each
 * agent's copies, with the bonus copy if earned, are cut into bundles, and every bundle becomes
 * one row of a single insert. The run opens no transaction of its own, so its caller must hold one
 * around the delete and the insert.
 */
#include "circulation/slips.h"

#include "common/codes.h"

#include <QRegularExpression>
#include <array>
#include <limits>


namespace circulation {

// Divides first, then decides whether the remainder earns its own bundle. With maxCopies 50 and
// margin 5, 107 copies leave 7 and become 50, 50 and 7, while 104 leave 4 and become 50 and 54. A
// maxCopies of 0 would divide by zero.
QList<Bundle> Bundles(int copies, int maxCopies, int margin)
{
    const int full = copies / maxCopies;
    const int rest = copies % maxCopies;
    const int bundles = rest > margin ? full + 1 : full;
    // Also catches a count of 0: 3 copies with margin 5 give no full bundle and no bundle for the
    // rest, yet must still go out as one bundle of 3.
    if (bundles < 2) return {{copies, 1, 1}};
    QList<Bundle> out;
    out.reserve(bundles);
    for (int k = 1; k < bundles; ++k) out.append({maxCopies, k, bundles});
    // The last bundle is what the full ones before it leave, which covers both a small rest of its
    // own and a full bundle with the margin added, so the bundles sum to the copies.
    out.append({copies - (bundles - 1) * maxCopies, bundles, bundles});
    return out;
}

const SlipMember* SlipMemberOf(const QString& product)
{
    // Static, so the pointers handed out stay valid after the call and callers must not delete
    // them.
    static const std::array<SlipMember, 4> members{{
        // product, dropping points, use flag, by priority, sale scheme, its product, from, flag, language, none, progress
        {codes::kVesper, {}, false, false, codes::kVesperSale, {}, 51, false, false, {}, false},
        {codes::kSecondDaily, {}, false, false, codes::kSecondDailySale, {}, 51, false, false, {}, false},
        {codes::kDaily, codes::kDaily, true, true, codes::kDailySale, codes::kDaily, 25,
         true, true, kSlipsNoRecords, true},
        // The weekly's rows carry the dropping point of the agent's daily rows.
        {codes::kWeekly, codes::kDaily, false, true, {}, {}, 0, false, true, {}, false},
    }};
    for (const SlipMember& m : members)
        if (m.product == product) return &m;
    return nullptr;
}

bool BonusCopy(const SlipMember& member, int saleCopies, int agentBonus)
{
    // Must come before the comparison: a member without a sale scheme has bonusFrom 0 and reads 0
    // sale copies, so 0 >= 0 would give every agent a bonus copy.
    if (member.saleScheme.isEmpty()) return false;
    if (member.bonusFlagRule && agentBonus != 0) return false;
    return saleCopies >= member.bonusFrom;
}

// Reads sign, whole part and fraction by pattern: "50 copies" and "50.00" give 50, while "12.5",
// ".5", "-3" and "0" give none.
std::optional<int> SlipCount(const QString& text)
{
    // The number the text begins with, as the older screens read their boxes.
    static const QRegularExpression leading(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = leading.match(text);
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.isEmpty() || m.captured(1) == QLatin1String("-")) return std::nullopt;
    if (!fraction.isEmpty() && fraction.count(QLatin1Char('0')) != fraction.size()) return std::nullopt;
    bool ok = false;
    const qlonglong n = whole.toLongLong(&ok);
    // The range is checked while the number is still 64 bits wide, before it is narrowed to int.
    if (!ok || n < 1 || n > std::numeric_limits<int>::max()) return std::nullopt;
    return int(n);
}

namespace {

// The unit's agents of the member, one entry per agent code in the member's order,
// with the sale copies of each agent's sale row joined in.
plat::Rows readAgents(const plat::Db& db, const SlipMember& m, const SlipParams& p)
{
    // These belong to the WHERE clause, whose placeholders come last in the text; the join values
    // are gathered apart and put in front when the query runs.
    QVariantList binds{p.unit, p.product};
    QString sql = QStringLiteral(
        "SELECT d.agent_code, SUM(d.agent_current_copy) AS copies, MAX(d.agent_bonus) AS bonus, "
        "MAX(m.agent_use_malayalam) AS use_malayalam, MIN(m.agent_name) AS agent_name, "
        "MIN(m.agent_location) AS agent_location, MIN(m.agent_mal_name) AS agent_mal_name, "
        "MIN(m.agent_mal_loc) AS agent_mal_loc, MIN(e.edition_name) AS route_name, "
        "MIN(d.agent_route) AS route, MIN(d.agent_dropping_point) AS drop_code, "
        "MIN(d.agent_mal_dropping_point) AS agent_mal_drop, ");
    // Both branches yield the same column aliases, so the rows can be read by the same names for
    // every member.
    if (m.dropProduct.isEmpty())
        sql += QStringLiteral("NULL AS drop_name, NULL AS drop_mal, NULL AS drop_order, ");
    else
        sql += QStringLiteral("MIN(p.drop_name) AS drop_name, MIN(p.drop_mal_drop_point) AS drop_mal, "
                              "MIN(p.drop_priority) AS drop_order, ");
    sql += m.saleScheme.isEmpty() ? QStringLiteral("0 AS sale_copies ")
                                  : QStringLiteral("COALESCE(MAX(sale.agent_current_copy), 0) AS sale_copies ");
    // These are inner joins: an agent row without a matching master or edition row gets no slip.
    // The copies are summed after joining, so a join that matched twice would count them twice.
    sql += QStringLiteral(
        "FROM circ_agentdetails d "
        "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
        "JOIN circ_edition e ON e.edition_code = d.agent_route AND e.edition_master_edition = ? "
        "AND e.edition_product_code = ? ");
    QVariantList joinBinds{p.unit, p.product};
    if (!m.dropProduct.isEmpty()) {
        sql += QStringLiteral("JOIN circ_droppingpoint p ON p.unit_code = ? AND p.drop_code = d.agent_dropping_point "
                              "AND p.drop_product_code = ? ");
        joinBinds << p.unit << m.dropProduct;
    }
    // A left join, so agents without a sale row stay in the list and count 0 sale copies.
    if (!m.saleScheme.isEmpty()) {
        sql += QStringLiteral("LEFT JOIN circ_agentdetails sale ON sale.unit_code = d.unit_code "
                              "AND sale.agent_serialno = d.agent_serialno AND sale.agent_scheme_code = ? ");
        joinBinds << m.saleScheme;
        if (!m.saleProduct.isEmpty()) {
            sql += QStringLiteral("AND sale.agent_product_code = ? ");
            joinBinds << m.saleProduct;
        }
    }
    sql += QStringLiteral("WHERE d.unit_code = ? AND d.agent_product_code = ? AND d.agent_current_copy > 0 "
                          "AND d.agent_disabled = 0 AND d.agent_slip = 0 ");
    if (m.useFlagRule && !p.userType) sql += QStringLiteral("AND d.agent_use_flag = 0 ");
    // An agent with several rows gets one entry with its copies summed; MIN and MAX settle the
    // other columns on one value each.
    sql += QStringLiteral("GROUP BY d.agent_code ");
    sql += m.orderByDropPriority ? QStringLiteral("ORDER BY drop_order, d.agent_code")
                                 : QStringLiteral("ORDER BY route, d.agent_code");
    return db.query(sql, joinBinds + binds);
}

} // namespace

void SlipGeneration::run(const plat::Db& db, const SlipParams& p, common::BatchProgress& progress)
{
    const SlipMember* m = SlipMemberOf(p.product);
    // Returns before the delete, so a product without slips leaves the table untouched.
    if (!m) return;
    agents_ = 0;
    // The old rows go even when no agent qualifies, which leaves the unit with no slips of the
    // product.
    db.exec(QStringLiteral("DELETE FROM circ_slip WHERE unit_code = ? AND product_code = ?"), {p.unit, p.product});
    const plat::Rows agents = readAgents(db, *m, p);
    if (m->progress && !agents.empty()) progress.start(agents.size());

    QStringList columns{
        QStringLiteral("unit_code"),          QStringLiteral("product_code"),       QStringLiteral("agent_code"),
        QStringLiteral("agent_name"),         QStringLiteral("agent_loc"),          QStringLiteral("agent_dropping_point"),
        QStringLiteral("agent_route"),        QStringLiteral("agent_current_copies"), QStringLiteral("agent_max_copies"),
        QStringLiteral("agent_current_bundles"), QStringLiteral("agent_max_bundles"), QStringLiteral("created_by"),
        QStringLiteral("created_date"),       QStringLiteral("created_time"),       QStringLiteral("slno"),
        QStringLiteral("agent_drop_code")};
    if (m->languageByAgent) columns << QStringLiteral("agent_mal_slip");
    const QDate day = p.clock.date();
    const QString time = p.clock.time().toString(QStringLiteral("HH:mm:ss"));

    QList<QVariantList> rows;
    int slno = 1;
    for (const plat::Row& a : agents) {
        int copies = a.toInt(QStringLiteral("copies"));
        // The bonus copy is added before the cut, so it counts in the bundles and in the agent's
        // total.
        if (BonusCopy(*m, a.toInt(QStringLiteral("sale_copies")), a.toInt(QStringLiteral("bonus")))) ++copies;
        const bool malayalam = !m->languageByAgent || a.toInt(QStringLiteral("use_malayalam")) == 1;
        const auto text = [&](const char* column) { return a.value(QString::fromLatin1(column)); };
        const QVariant name = malayalam ? text("agent_mal_name") : text("agent_name");
        const QVariant place = malayalam ? text("agent_mal_loc") : text("agent_location");
        const QVariant drop = m->dropProduct.isEmpty() ? text("agent_mal_drop")
                              : malayalam              ? text("drop_mal")
                                                       : text("drop_name");
        for (const Bundle& b : Bundles(copies, p.maxCopies, p.margin)) {
            // Values stand in the order of the columns list. An agent with 107 copies in bundles
            // of 50, margin 5, gets 50 of 107 as bundle 1 of 3, then 2 of 3, then 7 of 107 as 3 of
            // 3. The serial number runs on across agents.
            QVariantList row{p.unit,     p.product, text("agent_code"), name,    place,    drop,
                             text("route_name"), b.copies, copies,       b.number, b.of,    p.userId,
                             day,        time,      slno++,             text("drop_code")};
            // Goes with the extra column added above under the same flag; one without the other
            // would leave rows and columns of different length.
            if (m->languageByAgent) row << (malayalam ? 1 : 0);
            rows.append(row);
        }
        ++agents_;
        if (m->progress) progress.step();
    }
    if (!rows.isEmpty()) db.insertRows(QStringLiteral("circ_slip"), columns, rows);
}

common::BatchPlan SlipPlan(const SlipParams& p, std::shared_ptr<SlipGeneration> work)
{
    // The work is shared, so a caller that keeps its own pointer can ask it for agents() after the
    // run.
    common::BatchPlan plan;
    plan.phases.push_back(common::makePhase(QStringLiteral("Generate Slip"), std::move(work), p));
    return plan;
}

} // namespace circulation
