/*
 * Works out agents' copies on a date in two ways. The replay finds the last amendment date up to
 * the report date and folds that day's rows through DayFold; it runs for one agent and scheme in
 * ReplayCopies() or for a whole unit in UnitReplay, where load() reads and copies() only looks up.
 * The other way builds SQL instead of figures: latestAmendmentsTable() gives the highest amendment
 * code per agent code and scheme, and copiesOnDateTable() joins it to the amendment, the agent and
 * a category. Binds are appended in the order their placeholders stand in the text.
 */
#include "circulation/copies_on_date.h"

#include "platform/text.h"

namespace circulation {

namespace {

/// "?, ?, ?" for n values.
void addAll(QVariantList& binds, const QStringList& values)
{
    for (const QString& v : values) binds << v;
}

/// The day's amendments, in the order they were entered, folded into the counts.
class DayFold {
public:
    // Whether the last amendment date is the report date itself is settled once here, since it
    // changes what the rows mean: on the day they are movements, before it only their end result
    // matters.
    DayFold(const QDate& lastDate, const QDate& reportDate) : onReportDay_(lastDate == reportDate) {}

    void add(long long previous, long long plus, long long minus, long long total)
    {
        // Rows of 100 + 10 = 110 and 110 - 5 = 105 give, on the report date, last day 100, plus 10
        // and minus 5; dated earlier, they give last day 105 with no plus or minus.
        if (onReportDay_) {
            if (rows_ == 0) counts_.lastDay = previous;
            counts_.plus += plus;
            counts_.minus += minus;
        } else {
            counts_.lastDay = total;  // the last one entered wins
        }
        ++rows_;
    }
    bool any() const { return rows_ > 0; }
    /// Applies the fold to counts the caller prepared: untouched when there was no row.
    void applyTo(DayCopies& counts) const
    {
        if (!any()) return;
        // The last day is replaced, while plus and minus are added to what the caller already
        // holds.
        counts.lastDay = counts_.lastDay;
        counts.plus += counts_.plus;
        counts.minus += counts_.minus;
    }

private:
    bool onReportDay_;
    int rows_ = 0;
    DayCopies counts_;
};

// The amendments of one agent and scheme on its last date are read by the serial
// number, within the unit and the product. The product is implied by the scheme (a
// scheme combination belongs to one product); naming it lets the server use the
// amendment table's serial-number index.
const QString kDayOrder = QStringLiteral(" ORDER BY created_date, created_time, amendment_code");

} // namespace

// ---- the replay, one agent and scheme at a time

QDate GetLastAmendmentDate(const plat::Db& db, const AmendmentScope& scope, const QString& agentCode,
                           const QDate& date, const QString& schemeCode)
{
    QString sql = QStringLiteral(
        "SELECT amendment_date FROM amendment WHERE unit_code = ? AND amendment_product_code = ? "
        "AND amendment_agent_code = ? AND amendment_scheme_code = ? AND amendment_date <= ?");
    if (!scope.allAmendments) sql += QStringLiteral(" AND amendment_use_flag = 0");
    sql += QStringLiteral(" ORDER BY amendment_date DESC LIMIT 1");
    const plat::Rows rows =
        db.query(sql, {scope.unitCode, scope.productCode, agentCode, schemeCode, plat::dbDate(date)});
    // An invalid date means no amendment up to the day; GetDayAmendments() takes it as the sign to
    // use the base copies.
    return rows.empty() ? QDate() : rows[0].date(0);
}

long long GetBaseCopy(const plat::Db& db, const AmendmentScope& scope, const QString& serialNo,
                      const QString& schemeCode)
{
    const plat::Rows rows = db.query(
        QStringLiteral("SELECT agent_base_copy FROM circ_agentdetails WHERE unit_code = ? AND agent_product_code = ? "
                       "AND agent_scheme_code = ? AND agent_serialno = ? LIMIT 1"),
        {scope.unitCode, scope.productCode, schemeCode, serialNo});
    return rows.empty() ? 0 : rows[0].toLong(0);
}

void GetDayAmendments(const plat::Db& db, const AmendmentScope& scope, const QString& schemeCode,
                      const QDate& lastDate, const QString& serialNo, const QDate& reportDate, DayCopies& counts)
{
    if (!lastDate.isValid()) {
        counts.lastDay = GetBaseCopy(db, scope, serialNo, schemeCode);
        return;
    }
    QString sql = QStringLiteral(
        "SELECT amendment_previous_copies, amendment_plus, amendment_minus, amendment_total FROM amendment "
        "WHERE unit_code = ? AND amendment_product_code = ? AND amendment_agent_serialno = ? "
        "AND amendment_scheme_code = ? AND amendment_date = ?");
    // The use flag condition has to match the one in GetLastAmendmentDate(); otherwise the date
    // found could have no rows here.
    if (!scope.allAmendments) sql += QStringLiteral(" AND amendment_use_flag = 0");
    const plat::Rows rows = db.query(sql + kDayOrder, {scope.unitCode, scope.productCode, serialNo, schemeCode,
                                                       plat::dbDate(lastDate)});
    DayFold fold(lastDate, reportDate);
    for (const plat::Row& r : rows) fold.add(r.toLong(0), r.toLong(1), r.toLong(2), r.toLong(3));
    // A date found by the agent code may have no row under this serial number; the counts then
    // stay at what the caller passed, and the base copies are not read.
    fold.applyTo(counts);
}

DayCopies ReplayCopies(const plat::Db& db, const AmendmentScope& scope, const QString& agentCode,
                       const QString& serialNo, const QString& schemeCode, const QDate& date)
{
    DayCopies counts;
    const QDate last = GetLastAmendmentDate(db, scope, agentCode, date, schemeCode);
    GetDayAmendments(db, scope, schemeCode, last, serialNo, date, counts);
    return counts;
}

// ---- the replay for a whole unit

QString UnitReplay::key(const QString& a, const QString& b, const QString& c)
{
    // Codes compare as the database compares them: without regard to case.
    return a.toUpper() + QChar(u'\x1f') + b.toUpper() + QChar(u'\x1f') + c.toUpper();
}

UnitReplay UnitReplay::load(const plat::Db& db, const AmendmentScope& scope, const QDate& date,
                            const QStringList& schemes, ReplayRows rowsRead)
{
    UnitReplay out;
    out.rows_ = rowsRead;
    // An IN list needs at least one value; without schemes the object stays empty and copies()
    // answers 0.
    if (schemes.isEmpty()) return out;
    const bool byCode = rowsRead == ReplayRows::ByCodeAndSerialNo;
    // The inner table and the outer join both call the amendment table a, so this one text fits
    // both places, and the last date and its rows are chosen under the same condition.
    const QString useFlag = scope.allAmendments ? QString() : QStringLiteral(" AND a.amendment_use_flag = 0");
    const QString schemeList = plat::bindList(schemes.size());

    // Each agent code and serial number of the unit's detail rows, with the last date of
    // each scheme found by the agent code, and the amendments of that date that carry
    // the serial number (none: the counts stay 0), in the order they were entered.
    const QString sql =
        QStringLiteral(
            "SELECT p.agent_code, p.agent_serialno, ld.amendment_scheme_code, ld.last_date, a.amendment_code, "
            "a.amendment_previous_copies, a.amendment_plus, a.amendment_minus, a.amendment_total "
            "FROM (SELECT DISTINCT agent_code, agent_serialno FROM circ_agentdetails "
            "      WHERE unit_code = ? AND agent_product_code = ?) p "
            "JOIN (SELECT a.amendment_agent_code, a.amendment_scheme_code, MAX(a.amendment_date) AS last_date "
            "      FROM amendment a WHERE a.unit_code = ? AND a.amendment_product_code = ? "
            "      AND a.amendment_date <= ? AND a.amendment_scheme_code IN (%1)%2 "
            "      GROUP BY a.amendment_agent_code, a.amendment_scheme_code) ld "
            "  ON ld.amendment_agent_code = p.agent_code "
            "LEFT JOIN amendment a ON a.unit_code = ? AND a.amendment_product_code = ? "
            "  AND a.amendment_agent_serialno = p.agent_serialno "
            "  AND a.amendment_scheme_code = ld.amendment_scheme_code AND a.amendment_date = ld.last_date%2%3 "
            "ORDER BY p.agent_code, p.agent_serialno, ld.amendment_scheme_code, "
            "a.created_date, a.created_time, a.amendment_code")
            .arg(schemeList, useFlag,
                 byCode ? QStringLiteral(" AND a.amendment_agent_code = p.agent_code") : QString());
    // The order follows the text: the detail rows' unit and product, the last date's unit,
    // product, day and schemes, then the outer join's unit and product.
    QVariantList binds{scope.unitCode, scope.productCode, scope.unitCode, scope.productCode, plat::dbDate(date)};
    addAll(binds, schemes);
    binds << scope.unitCode << scope.productCode;
    const plat::Rows rows = db.query(sql, binds);

    QString current;
    DayFold fold(QDate(), date);
    auto close = [&] {
        if (current.isNull()) return;
        // Read by code and serial number, a last date without a row of the agent's own
        // leaves the base copies.
        if (byCode && !fold.any()) return;
        // Read by serial number alone, a date without rows is stored as zeros, and that entry
        // keeps copies() from falling back to the base copies, in line with GetDayAmendments().
        DayCopies counts;
        fold.applyTo(counts);
        out.replayed_.insert(current, counts);
    };
    for (const plat::Row& r : rows) {
        const QString k = key(r.text(0), r.text(1), r.text(2));
        // The query's order keeps the rows of one code, serial number and scheme together, so a
        // change of key ends the run; the rows of a run share one last date.
        if (k != current) {
            close();
            current = k;
            fold = DayFold(r.date(3), date);
        }
        // The left join gives a null amendment code when no amendment fits; such a row opens the
        // key without adding to the fold.
        if (!r.isNull(4)) fold.add(r.toLong(5), r.toLong(6), r.toLong(7), r.toLong(8));
    }
    close();

    QVariantList baseBinds{scope.unitCode, scope.productCode};
    addAll(baseBinds, schemes);
    const plat::Rows base = db.query(
        QStringLiteral("SELECT agent_serialno, agent_scheme_code, agent_base_copy, agent_code FROM circ_agentdetails "
                       "WHERE unit_code = ? AND agent_product_code = ? AND agent_scheme_code IN (%1)")
            .arg(schemeList),
        baseBinds);
    // The key starts with the serial number, unlike that of the replayed counts, and holds the
    // agent code only when rows are read by code; if two rows share a key, the later one read
    // stays.
    for (const plat::Row& r : base)
        out.baseCopies_.insert(key(r.text(0), r.text(1), byCode ? r.text(3) : QString()), r.toLong(2));
    return out;
}

DayCopies UnitReplay::copies(const QString& agentCode, const QString& serialNo, const QString& schemeCode) const
{
    const auto found = replayed_.constFind(key(agentCode, serialNo, schemeCode));
    // A replayed entry wins even when it holds zeros; the base copies serve only a key without
    // one, as the last day with no plus or minus.
    if (found != replayed_.constEnd()) return found.value();
    DayCopies base;
    base.lastDay =
        baseCopies_.value(key(serialNo, schemeCode, rows_ == ReplayRows::ByCodeAndSerialNo ? agentCode : QString()), 0);
    return base;
}

// ---- the latest amendment

SqlText latestAmendmentsTable(const LatestAmendmentConditions& c)
{
    SqlText t;
    // The highest code counts as the latest amendment, whatever its date. Serial number and code
    // are each a maximum of their own and need not come from one row, so copiesOnDateTable() takes
    // the serial number from the amendment it joins by code.
    t.sql = QStringLiteral(
        "(SELECT amendment_agent_code, MAX(amendment_agent_serialno) AS amendment_agent_serialno, "
        "amendment_scheme_code, MAX(amendment_code) AS amendment_code FROM amendment "
        "WHERE unit_code = ? AND amendment_product_code = ? AND amendment_date <= ?");
    t.binds = {c.unitCode, c.productCode, plat::dbDate(c.date)};
    if (c.visibleOnly) t.sql += QStringLiteral(" AND amendment_use_flag = 0");
    if (!c.onlySchemes.isEmpty()) {
        t.sql += QStringLiteral(" AND amendment_scheme_code IN (%1)").arg(plat::bindList(c.onlySchemes.size()));
        addAll(t.binds, c.onlySchemes);
    }
    if (!c.exceptSchemes.isEmpty()) {
        t.sql += QStringLiteral(" AND amendment_scheme_code NOT IN (%1)").arg(plat::bindList(c.exceptSchemes.size()));
        addAll(t.binds, c.exceptSchemes);
    }
    t.sql += QStringLiteral(" GROUP BY amendment_agent_code, amendment_scheme_code)");
    return t;
}

SqlText copiesOnDateTable(const CopiesOnDateQuery& q)
{
    const QString& unit = q.amendments.unitCode;
    const QString& product = q.amendments.productCode;
    const SqlText latest = latestAmendmentsTable(q.amendments);
    const bool byRoute = q.grouping == CopiesGrouping::Route;
    const QString routeJoin = QStringLiteral(
        " JOIN circ_edition e ON e.edition_code = d.agent_route AND e.edition_master_edition = ? "
        "AND e.edition_product_code = ?");

    SqlText t;
    QString category;
    switch (q.grouping) {
    case CopiesGrouping::None: category = QStringLiteral("NULL AS category_code, NULL AS category_name"); break;
    case CopiesGrouping::Route: category = QStringLiteral("e.edition_code AS category_code, e.edition_name AS category_name"); break;
    case CopiesGrouping::Vehicle: category = QStringLiteral("v.vehicle_code AS category_code, v.vehicle_name AS category_name"); break;
    }
    t.sql = QStringLiteral(
                "(SELECT am.unit_code, am.amendment_agent_code, am.amendment_agent_serialno, am.amendment_scheme_code, "
                "am.amendment_code, am.amendment_date, am.amendment_total, d.agent_code, m.agent_name, m.agent_location, "
                "d.agent_bonus, d.agent_route, d.agent_vehicle_code, d.agent_disabled, d.agent_use_flag, %1 "
                "FROM %2 la "
                "JOIN amendment am ON am.unit_code = ? AND am.amendment_product_code = ? "
                "AND am.amendment_code = la.amendment_code AND am.amendment_agent_code = la.amendment_agent_code ")
                .arg(category, latest.sql);
    t.binds = latest.binds;
    t.binds << unit << product;

    // The detail row that speaks for the agent: the lowest scheme among those that take part.
    t.sql += QStringLiteral(
        "JOIN (SELECT d.agent_code, d.agent_serialno, MIN(d.agent_scheme_code) AS agent_scheme_code "
        "FROM circ_agentdetails d JOIN circ_agentmaster m ON m.unit_code = d.unit_code "
        "AND m.agent_serialno = d.agent_serialno");
    // Joined here too, so that the lowest scheme is picked only among rows whose route has its
    // edition row; otherwise the pick could fall on a row that the outer join then drops.
    if (byRoute) {
        t.sql += routeJoin;
        t.binds << unit << q.routeProduct;
    }
    t.sql += QStringLiteral(" WHERE d.unit_code = ? AND d.agent_product_code = ?");
    t.binds << unit << product;
    if (q.visibleAgentsOnly) t.sql += QStringLiteral(" AND d.agent_use_flag = 0");
    t.sql += QStringLiteral(
        " GROUP BY d.agent_code, d.agent_serialno) pick ON pick.agent_code = am.amendment_agent_code "
        "AND pick.agent_serialno = am.amendment_agent_serialno "
        "JOIN circ_agentdetails d ON d.unit_code = ? AND d.agent_serialno = pick.agent_serialno "
        "AND d.agent_scheme_code = pick.agent_scheme_code "
        "JOIN circ_agentmaster m ON m.unit_code = ? AND m.agent_serialno = d.agent_serialno");
    t.binds << unit << unit;
    if (byRoute) {
        t.sql += routeJoin;
        t.binds << unit << q.routeProduct;
    } else if (q.grouping == CopiesGrouping::Vehicle) {
        // A left join keeps agents without a vehicle, with an empty category, whereas the route's
        // plain join leaves out agents whose route is not found.
        t.sql += QStringLiteral(
            " LEFT JOIN circ_vehiclemaster v ON v.unit_code = ? AND v.vehicle_code = d.agent_vehicle_code "
            "AND v.vehicle_product_code = ?");
        t.binds << unit << product;
    }
    // Tested after the latest amendment is chosen: an agent and scheme whose latest total is 0
    // drops out and does not fall back to an earlier amendment.
    if (q.skipZeroCopies) t.sql += QStringLiteral(" WHERE am.amendment_total <> 0");
    t.sql += QStringLiteral(")");
    return t;
}

} // namespace circulation
