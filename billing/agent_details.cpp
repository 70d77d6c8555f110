/*
 * Builds SQL statistics over agents' scheme rows, amendments and outstanding rows, and runs them
 * either for one filter or grouped by the members of a category. A small builder turns the filter
 * into a Statistic, which scalarOf runs as one figure and groupedOf as one figure per member, so
 * both forms share the same conditions. The sale copies are the exception: they start from the
 * current copies and walk back through the amendments, in saleCopies with a query per day and in
 * SaleCopiesByMember in memory. A change to one walk must be made in the other too. The scope
 * given at construction supplies the run's unit, product and scheme where a filter leaves them out
 * or a method demands them.
 */
#include "billing/agent_details.h"

#include <QMap>
#include <QSet>
#include <climits>
#include <stdexcept>

#include "billing/codes.h"
#include "common/calendar.h"
#include "platform/text.h"

namespace billing {

using plat::Decimal;

namespace {

// A scheme row with its master row; an amendment with every scheme row of its agent;
// an outstanding row with the scheme rows of its agent code.
const QString kAgents =
    QStringLiteral("circ_agentdetails d JOIN circ_agentmaster m ON m.agent_serialno = d.agent_serialno");
// The filters below name their columns by the aliases a, d and m, so a new FROM text must use the
// same ones.
const QString kAmended = QStringLiteral("amendment a JOIN circ_agentdetails d ON d.agent_serialno = "
                                        "a.amendment_agent_serialno JOIN circ_agentmaster m ON m.agent_serialno = "
                                        "d.agent_serialno");
// Joined by agent code, so an outstanding row meets each scheme row carrying that code. With two
// such rows and no product or scheme filter, an amount of 100 adds 200 to the sum.
QString outstandingRows(const QString& table)
{
    return table + QStringLiteral(" o JOIN circ_agentdetails d ON d.agent_code = o.os_agent_code JOIN "
                                  "circ_agentmaster m ON m.agent_serialno = d.agent_serialno");
}

/// One statistic: SELECT <value> FROM <from> WHERE <where>; a sum over no rows is 0.
struct Statistic {
    // The builders fill these fields by position, so their order matters. The value must be an
    // aggregate, since groupedOf selects it beside the member's column under GROUP BY, and the
    // where part carries its bound values along with its text.
    QString from;
    QString value;
    plat::Where where;
};

void memberFilters(plat::Where& w, const AgentFilter& f)
{
    w.equalIfGiven(QStringLiteral("d.agent_promoter_code"), f.promoter);
    w.equalIfGiven(QStringLiteral("d.agent_inspector_code"), f.inspector);
    w.equalIfGiven(QStringLiteral("d.agent_route"), f.route);
    // The bureau is the one member column on the master row, so each statement using these filters
    // must join circ_agentmaster as m.
    w.equalIfGiven(QStringLiteral("m.agent_bureau_code"), f.bureau);
}

/// The filters on the scheme rows: product, scheme, unit and the members.
void agentRowFilters(plat::Where& w, const AgentFilter& f)
{
    w.equalIfGiven(QStringLiteral("d.agent_product_code"), f.product);
    w.equalIfGiven(QStringLiteral("d.agent_scheme_code"), f.scheme);
    // This is the scheme row's unit. The master row's unit is a separate column, which the
    // outstanding figures and the sale copies compare on their own.
    w.equalIfGiven(QStringLiteral("d.unit_code"), f.unit);
    memberFilters(w, f);
}

/// The column a category's members are grouped by; none for the unit, whose one
/// member is the unit filter.
QString memberColumn(common::AgentCategory c)
{
    return c == common::AgentCategory::Unit ? QString() : common::TableOf(c).agent;
}

/// The unit category's one member: the unit filter.
QString unitMember(const AgentFilter& f)
{
    // An empty unit sets no condition in agentRowFilters, so without this check the rows of every
    // unit would be summed under an empty member code.
    if (f.unit.isEmpty()) throw std::invalid_argument("the unit category needs its unit");
    return f.unit;
}

// Hands the number back as a long long so that a walk can check each step and go on computing.
// Both ends are allowed: 2147483647 passes and 2147483648 throws. Callers cast to int only after
// this check.
long long checkedCopies(long long n)
{
    if (n < INT_MIN || n > INT_MAX)
        throw std::overflow_error("A copies total of the bill analysis is beyond the range of a whole number.");
    return n;
}

Decimal scalarOf(const plat::Db& db, const Statistic& s)
{
    // The three texts go in with a single arg call, so a percent sign within one of them is not
    // taken for a placeholder. Filter values never enter the text but travel as binds.
    return Decimal::fromVariant(
        db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(s.value, s.from, s.where.sql()), s.where.binds()));
}

MemberValues<Decimal> groupedOf(const plat::Db& db, common::AgentCategory c, const AgentFilter& f, const Statistic& s)
{
    MemberValues<Decimal> out;
    const QString column = memberColumn(c);
    // The unit category has no column to group by. Its filter already holds the one unit, so the
    // plain figure is stored under that code, even when it is 0.
    if (column.isEmpty()) {
        out.add(unitMember(f), scalarOf(db, s));
        return out;
    }
    // Rows whose member column is NULL belong to no member and are left out, so the members'
    // figures can add up to less than the ungrouped one. A member without matching rows gets no
    // entry here and reads as 0 later.
    for (const plat::Row& r :
         db.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 AND %1 IS NOT NULL GROUP BY %1")
                      .arg(column, s.value, s.from, s.where.sql()),
                  s.where.binds()))
        out.add(r.value(0).toString(), r.dec(1));
    return out;
}

// The set-wise counterpart of toCount: one member out of range makes the whole call throw.
MemberValues<int> counts(const MemberValues<Decimal>& sums)
{
    return sums.mapped([](const Decimal& d) { return int(checkedCopies(d.toLongLong())); });
}

// ---- the statistics' statements, shared by the per-member and the set-wise forms

Statistic amendedCopies(const AgentFilter& f, const QDate& from, const QDate& to, const char* column)
{
    // The column name becomes part of the SQL text, so it must be a fixed name from the code and
    // never input. COALESCE turns the NULL of a sum over no rows into 0.
    Statistic s{kAmended, QStringLiteral("COALESCE(SUM(a.%1), 0)").arg(QLatin1String(column)), {}};
    s.where.between(QStringLiteral("a.amendment_date"), from, to);
    agentRowFilters(s.where, f);
    return s;
}

Statistic agentCount(const AgentFilter& f, const QDate& from, const QDate& to, int agentType, int salaried)
{
    Statistic s{kAgents, QStringLiteral("COUNT(*)"), {}};
    agentRowFilters(s.where, f);
    // The agent type is compared directly with the disabled mark: 0 selects active rows, 1
    // disabled ones.
    s.where.equal(QStringLiteral("d.agent_disabled"), agentType);
    // Any value but 0 is compared as it stands, so 1 finds rows marked 1 and not every row with a
    // mark.
    if (salaried != 0) s.where.equal(QStringLiteral("d.agent_salary"), salaried);
    // Only disabled rows are dated, by their status date. For active rows the period is ignored,
    // and the count is that of the moment of the query.
    if (agentType == 1) s.where.between(QStringLiteral("d.agent_status_date"), from, to);
    return s;
}

Statistic joined(const AgentFilter& f, const QDate& from, const QDate& to, const QString& value, int agentType)
{
    Statistic s{kAgents, value, {}};
    agentRowFilters(s.where, f);
    // The mark is today's, not that of the period's end: an agent who joined in the period and has
    // been disabled since is found with type 1 and not with type 0.
    s.where.equal(QStringLiteral("d.agent_disabled"), agentType);
    s.where.between(QStringLiteral("d.agent_doj"), from, to);
    return s;
}
Statistic newAgents(const AgentFilter& f, const QDate& from, const QDate& to)
{
    return joined(f, from, to, QStringLiteral("COUNT(*)"), 0);
}
Statistic newCopies(const AgentFilter& f, const QDate& from, const QDate& to, int agentType)
{
    // Sums the copies the rows hold now, so amendments made after the period are included.
    return joined(f, from, to, QStringLiteral("COALESCE(SUM(d.agent_current_copy), 0)"), agentType);
}

/// Which unit columns an outstanding figure compares.
enum class OsUnit {
    Master,  ///< the master row's always, the outstanding row's when given
    Detail,  ///< the scheme row's always, the outstanding row's when given
    Both,    ///< the scheme row's and the outstanding row's, when given
};

// Describes how one outstanding figure differs from the others, so that outstandingFigure can
// build them all. The column is placed in the SQL text and must be a fixed name.
struct OsFigure {
    const char* column;
    OsUnit unit;
    bool productDefault;  ///< an empty product means the run's
    bool schemeDefault;   ///< an empty scheme means the run's
};
// With no product default, an empty product sets no product condition, yet the table read is still
// the one for the run's product, as outstandingTable falls back to it.
const OsFigure kReturnAmount{"os_ret_amt", OsUnit::Master, false, false};
const OsFigure kBillAmount{"os_sale_amt", OsUnit::Master, false, false};
const OsFigure kReturnCopies{"os_ret_copy", OsUnit::Master, true, false};
const OsFigure kCollection{"os_receipt", OsUnit::Detail, true, true};
const OsFigure kOutstanding{"os_total_os", OsUnit::Both, true, true};

} // namespace

CAgentDetails::CAgentDetails(const plat::Db& db, Scope run) : db_(db), run_(std::move(run)) {}

QString CAgentDetails::outstandingTable(const QString& productCode) const
{
    const QString product = productCode.isEmpty() ? run_.productCode : productCode;
    return PeriodicOutstandingTable(product);
}

namespace {

// The filter is taken by value because the defaults are written into it. An agent type below 0,
// the default, sets no condition on the disabled mark.
Statistic outstandingFigure(const CAgentDetails& s, const OsFigure& k, AgentFilter f, int agentType = -1)
{
    const Scope& run = s.run();
    // The defaults must be in place before the statement is built, as the product also chooses the
    // table to read.
    if (k.productDefault && f.product.isEmpty()) f.product = run.productCode;
    if (k.schemeDefault && f.scheme.isEmpty()) f.scheme = run.schemeCode;
    // The active and disabled agents' outstanding never crosses into another unit.
    if (k.unit == OsUnit::Both && f.unit.isEmpty()) f.unit = run.unitCode;

    Statistic st{outstandingRows(s.outstandingTable(f.product)),
                 QStringLiteral("COALESCE(SUM(o.%1), 0)").arg(QLatin1String(k.column)), {}};
    plat::Where& w = st.where;
    // Master and Detail compare the unit even when it is empty, which matches no unit and gives 0.
    // For Both an empty unit has already been replaced by the run's, so the condition drops out
    // only if the run has no unit either.
    switch (k.unit) {
    case OsUnit::Master: w.equal(QStringLiteral("m.unit_code"), f.unit); break;
    case OsUnit::Detail: w.equal(QStringLiteral("d.unit_code"), f.unit); break;
    case OsUnit::Both: w.equalIfGiven(QStringLiteral("d.unit_code"), f.unit); break;
    }
    w.equalIfGiven(QStringLiteral("o.unit_code"), f.unit);
    w.equalIfGiven(QStringLiteral("o.os_bill_period"), f.billPeriod);
    w.equalIfGiven(QStringLiteral("o.os_agent_code"), f.agentCode);
    // Product and scheme are set one by one because agentRowFilters would also compare the scheme
    // row's unit, which the Master figures leave open.
    w.equalIfGiven(QStringLiteral("d.agent_product_code"), f.product);
    w.equalIfGiven(QStringLiteral("d.agent_scheme_code"), f.scheme);
    memberFilters(w, f);
    if (agentType >= 0) w.equal(QStringLiteral("d.agent_disabled"), agentType);
    return st;
}

int toCount(const Decimal& d) { return int(checkedCopies(d.toLongLong())); }

// ---- the sale copies

/// The amendments the walk rolls back: those of the scheme rows that pass the filters
/// (the product compared on the amendment, the scheme on both), of the run's unit's
/// rows when `runUnit` is given.
void amendmentFilters(plat::Where& w, const AgentFilter& f, const QString& runUnit)
{
    w.equalIfGiven(QStringLiteral("a.amendment_product_code"), f.product);
    // The join pairs an amendment with every scheme row of its agent. Comparing the scheme on both
    // sides leaves the amendment's own: for an agent with rows in schemes S1 and S2, an S1
    // amendment counts once under S1 and not at all under S2. The amendment's unit is left to the
    // callers, which treat an empty one differently.
    if (!f.scheme.isEmpty()) {
        w.equal(QStringLiteral("d.agent_scheme_code"), f.scheme);
        w.equal(QStringLiteral("a.amendment_scheme_code"), f.scheme);
    }
    memberFilters(w, f);
    if (!runUnit.isEmpty()) {
        w.equal(QStringLiteral("d.unit_code"), runUnit);
        w.equal(QStringLiteral("m.unit_code"), runUnit);
    }
}

// A positive result means copies were gained, so undoing the amendments means subtracting it. Each
// sum has its own COALESCE, since a NULL on one side would make the whole difference NULL.
long long netAmended(const plat::Db& db, const plat::Where& w)
{
    return Decimal::fromVariant(
               db.scalar(QStringLiteral("SELECT COALESCE(SUM(a.amendment_plus), 0) - COALESCE(SUM(a.amendment_minus), 0) "
                                        "FROM %1 WHERE %2")
                             .arg(kAmended, w.sql()),
                         w.binds()))
        .toLongLong();
}

/// The walk of one member, day by day (the per-member form).
int saleCopies(const plat::Db& db, const Scope& run, const AgentFilter& f, const QDate& from, const QDate& to,
               bool runUnitOnly)
{
    const QString runUnit = runUnitOnly ? run.unitCode : QString();
    Statistic current{kAgents, QStringLiteral("COALESCE(SUM(d.agent_current_copy), 0)"), {}};
    agentRowFilters(current.where, f);
    if (runUnitOnly) {
        current.where.equal(QStringLiteral("d.unit_code"), run.unitCode);
        current.where.equal(QStringLiteral("m.unit_code"), run.unitCode);
    }
    plat::Where after;
    amendmentFilters(after, f, runUnit);
    // Compared even when empty, unlike the unit in the daily step below. With an empty unit filter
    // nothing after the last day is undone, and the walk starts from the current copies.
    after.equal(QStringLiteral("a.unit_code"), f.unit);
    after.add(QStringLiteral("a.amendment_date > ?"), {plat::dbDate(to)});

    // The copies at the end of the last day. With 100 copies now and a net gain of 5 since that
    // day, the walk starts at 95, which is also the first term of the total.
    long long copies = checkedCopies(scalarOf(db, current).toLongLong() - netAmended(db, after));
    long long total = copies;
    QDate d = to;
    // Undoing day d gives the copies at the end of the day before. From the 8th to the 10th,
    // starting at 95 with a net +3 on the 10th and -2 on the 9th, the terms are 95, 92 and 94, in
    // total 281. When both dates are equal, or the first is later, the loop does not run and the
    // total is the single starting term.
    for (int i = 0; i < from.daysTo(to); ++i, d = d.addDays(-1)) {
        // The loop's own step still moves d back after a continue. If the 9th in that example were
        // a day without issue, the total would stay at 187.
        if (mdlSotrava::IsPublishingHoliday(db, d, run.unitCode, run.productCode)) continue;
        plat::Where on;
        amendmentFilters(on, f, runUnit);
        on.equalIfGiven(QStringLiteral("a.unit_code"), f.unit);
        on.equal(QStringLiteral("a.amendment_date"), plat::dbDate(d));
        copies = checkedCopies(copies - netAmended(db, on));
        total = checkedCopies(total + copies);
    }
    return int(total);
}

} // namespace

// ---- per member

int CAgentDetails::GetPlusCopies(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const
{
    return toCount(scalarOf(db_, amendedCopies(f, FromDate, ToDate, "amendment_plus")));
}

int CAgentDetails::GetMinusCopies(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const
{
    return toCount(scalarOf(db_, amendedCopies(f, FromDate, ToDate, "amendment_minus")));
}

int CAgentDetails::GetTotalWorkingDays(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const
{
    // Counts rows, not distinct dates, and compares unit and product even when they are empty.
    const int holidays = db_.scalar(QStringLiteral("SELECT COUNT(*) FROM holiday_master WHERE holiday_date BETWEEN ? "
                                                   "AND ? AND unit_code = ? AND product_code = ?"),
                                    {plat::dbDate(FromDate), plat::dbDate(ToDate), f.unit, f.product})
                             .toInt();
    // daysTo leaves out one end of the period: 1 to 30 April gives 29, and with 4 holiday rows the
    // result is 25.
    return int(FromDate.daysTo(ToDate)) - holidays;
}

int CAgentDetails::GetCurrentSalecopies(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const
{
    // The last argument also holds the scheme row and its master row to the run's unit, on top of
    // the filter's own unit.
    return saleCopies(db_, run_, f, FromDate, ToDate, true);
}

int CAgentDetails::GetSalecopiesForThePeriod(const AgentFilter& f, const QDate& FromDate, const QDate& ToDate) const
{
    return saleCopies(db_, run_, f, FromDate, ToDate, false);
}

int CAgentDetails::GetActiveAgents(const AgentFilter& f, const QDate& xDatefrom, const QDate& xDateTo, int xAgentType,
                                   int xSaleryAgent) const
{
    return toCount(scalarOf(db_, agentCount(f, xDatefrom, xDateTo, xAgentType, xSaleryAgent)));
}

int CAgentDetails::GetNewAgents(const AgentFilter& f, const QDate& xDatefrom, const QDate& xDateTo) const
{
    return toCount(scalarOf(db_, newAgents(f, xDatefrom, xDateTo)));
}

int CAgentDetails::GetNewCopies(const AgentFilter& f, const QDate& xDatefrom, const QDate& xDateTo,
                                int xAgentType) const
{
    return toCount(scalarOf(db_, newCopies(f, xDatefrom, xDateTo, xAgentType)));
}

int CAgentDetails::GetNewSalaryAgents(const AgentFilter& f, const QDate& xDatefrom, const QDate& xDateTo) const
{
    return GetNewAgents(f, xDatefrom, xDateTo);
}

Decimal CAgentDetails::GetReturnAmount(const AgentFilter& f) const
{
    // Unlike the counts, the outstanding figures stay Decimal and skip the 32-bit check.
    return scalarOf(db_, outstandingFigure(*this, kReturnAmount, f));
}

Decimal CAgentDetails::GetBillAmount(const AgentFilter& f) const
{
    return scalarOf(db_, outstandingFigure(*this, kBillAmount, f));
}

Decimal CAgentDetails::GetReturnCopies(const AgentFilter& f) const
{
    return scalarOf(db_, outstandingFigure(*this, kReturnCopies, f));
}

Decimal CAgentDetails::GetCollectionAmount(const AgentFilter& f) const
{
    return scalarOf(db_, outstandingFigure(*this, kCollection, f));
}

Decimal CAgentDetails::GetOutstanding(const AgentFilter& f, int xAgentTpye) const
{
    return scalarOf(db_, outstandingFigure(*this, kOutstanding, f, xAgentTpye));
}

// ---- set-wise

MemberValues<int> CAgentDetails::PlusCopiesByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from,
                                                    const QDate& to) const
{
    return counts(groupedOf(db_, c, f, amendedCopies(f, from, to, "amendment_plus")));
}

MemberValues<int> CAgentDetails::MinusCopiesByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from,
                                                     const QDate& to) const
{
    return counts(groupedOf(db_, c, f, amendedCopies(f, from, to, "amendment_minus")));
}

MemberValues<int> CAgentDetails::ActiveAgentsByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from,
                                                      const QDate& to, int agentType, int salaried) const
{
    return counts(groupedOf(db_, c, f, agentCount(f, from, to, agentType, salaried)));
}

MemberValues<int> CAgentDetails::NewAgentsByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from,
                                                   const QDate& to) const
{
    return counts(groupedOf(db_, c, f, newAgents(f, from, to)));
}

MemberValues<int> CAgentDetails::NewCopiesByMember(common::AgentCategory c, const AgentFilter& f, const QDate& from,
                                                   const QDate& to, int agentType) const
{
    return counts(groupedOf(db_, c, f, newCopies(f, from, to, agentType)));
}

MemberValues<Decimal> CAgentDetails::ReturnAmountByMember(common::AgentCategory c, const AgentFilter& f) const
{
    return groupedOf(db_, c, f, outstandingFigure(*this, kReturnAmount, f));
}

MemberValues<Decimal> CAgentDetails::BillAmountByMember(common::AgentCategory c, const AgentFilter& f) const
{
    return groupedOf(db_, c, f, outstandingFigure(*this, kBillAmount, f));
}

MemberValues<Decimal> CAgentDetails::ReturnCopiesByMember(common::AgentCategory c, const AgentFilter& f) const
{
    return groupedOf(db_, c, f, outstandingFigure(*this, kReturnCopies, f));
}

MemberValues<Decimal> CAgentDetails::CollectionAmountByMember(common::AgentCategory c, const AgentFilter& f) const
{
    return groupedOf(db_, c, f, outstandingFigure(*this, kCollection, f));
}

MemberValues<Decimal> CAgentDetails::OutstandingByMember(common::AgentCategory c, const AgentFilter& f, int agentType) const
{
    // The unit category still needs f.unit here. The run's unit is filled into outstandingFigure's
    // own copy of the filter, while groupedOf looks at the caller's and throws if it is empty.
    return groupedOf(db_, c, f, outstandingFigure(*this, kOutstanding, f, agentType));
}

QHash<QString, MemberValues<int>> CAgentDetails::SaleCopiesByMember(common::AgentCategory c, const AgentFilter& f,
                                                                     const QStringList& schemes, const QDate& from,
                                                                     const QDate& to) const
{
    const QString member = memberColumn(c);
    const QString fixedMember = member.isEmpty() ? unitMember(f) : QString();
    // A first day after the last gives 0 days rather than a negative number, so the result is the
    // starting copies alone, as in saleCopies.
    const int days = int(std::max<qint64>(0, from.daysTo(to)));
    // Looked up once per day and shared by all members and schemes. The days run from the last
    // back to the one after the first; the first day is never asked about, because its amendments
    // are not undone.
    QSet<QDate> holidays;
    for (int i = 0; i < days; ++i)
        if (mdlSotrava::IsPublishingHoliday(db_, to.addDays(-i), run_.unitCode, run_.productCode))
            holidays.insert(to.addDays(-i));

    // What the walk of one member and scheme starts from.
    struct Walk {
        long long copies = 0;  ///< the current copies, then less the amendments after the last day
        QHash<QDate, long long> net;  ///< the net change of each day of the walk
    };
    QHash<QString, QHash<QString, Walk>> walks;  // scheme key -> member key -> walk

    // The schemes come from the list, so the filter's own scheme must not narrow the two reads.
    AgentFilter rows = f;
    rows.scheme.clear();
    // One pass for the named schemes (grouped by scheme) and one for an empty scheme
    // (no scheme condition), each with one read of the copies and one of the amendments.
    QStringList named;
    bool anyScheme = false;
    for (const QString& s : schemes) {
        if (s.isEmpty())
            anyScheme = true;
        else
            named << s;
    }
    // Both kinds of pass fill the same walks. Rows read without a scheme condition go under the
    // empty scheme key.
    auto pass = [&](bool byScheme) {
        // An empty literal stands in for a column that is not grouped by, which keeps the column
        // positions the same in every variant of the two queries.
        const QString memberSql = member.isEmpty() ? QStringLiteral("''") : member;
        const QString schemeSql = byScheme ? QStringLiteral("d.agent_scheme_code") : QStringLiteral("''");
        plat::Where inList;
        if (byScheme) inList.in(QStringLiteral("d.agent_scheme_code"), named);
        // Returns scheme first and member second, the reverse of the selected columns. Both go
        // through AgentKey, so codes that it maps to the same key share one walk, which is why the
        // figures are added and not assigned.
        auto key = [&](const plat::Row& r) {
            return std::pair{byScheme ? AgentKey(r.value(1).toString()) : QString(),
                             member.isEmpty() ? AgentKey(fixedMember) : AgentKey(r.value(0).toString())};
        };

        plat::Where current;
        agentRowFilters(current, rows);
        current.equal(QStringLiteral("d.unit_code"), run_.unitCode);
        current.equal(QStringLiteral("m.unit_code"), run_.unitCode);
        current.add(inList);
        if (!member.isEmpty()) current.add(member + QStringLiteral(" IS NOT NULL"));
        for (const plat::Row& r :
             db_.query(QStringLiteral("SELECT %1, %2, COALESCE(SUM(d.agent_current_copy), 0) FROM %3 WHERE %4 "
                                      "GROUP BY %1, %2")
                           .arg(memberSql, schemeSql, kAgents, current.sql()),
                       current.binds())) {
            const auto [s, m] = key(r);
            walks[s][m].copies += r.toLong(2);
        }

        plat::Where amended;
        amendmentFilters(amended, rows, run_.unitCode);
        amended.add(inList);
        // Takes the place of the scheme comparison in amendmentFilters, which is skipped because
        // the scheme in rows was cleared.
        if (byScheme) amended.add(QStringLiteral("a.amendment_scheme_code = d.agent_scheme_code"));
        amended.equalIfGiven(QStringLiteral("a.unit_code"), f.unit);
        // One read serves the days of the walk and the time after it. Amendments of the first day
        // itself are not needed, as the last term is the copies at that day's end.
        amended.add(QStringLiteral("a.amendment_date > ?"), {plat::dbDate(from)});
        if (!member.isEmpty()) amended.add(member + QStringLiteral(" IS NOT NULL"));
        for (const plat::Row& r :
             db_.query(QStringLiteral("SELECT %1, %2, a.amendment_date, COALESCE(SUM(a.amendment_plus), 0) - "
                                      "COALESCE(SUM(a.amendment_minus), 0) FROM %3 WHERE %4 GROUP BY %1, %2, "
                                      "a.amendment_date")
                           .arg(memberSql, schemeSql, kAmended, amended.sql()),
                       amended.binds())) {
            const auto [s, m] = key(r);
            // Creates the walk if the first query found no rows for this member and scheme; it
            // then starts from 0 copies, as the sum in saleCopies would.
            Walk& w = walks[s][m];
            const QDate day = r.date(2);
            // After the last day: rolled back only for amendments of the unit filter.
            if (day > to) {
                if (!f.unit.isEmpty()) w.copies -= r.toLong(3);
            } else {
                w.net[day] += r.toLong(3);
            }
        }
    };
    // Skipped without named schemes, so the IN list is never empty.
    if (!named.isEmpty()) pass(true);
    if (anyScheme) pass(false);

    QHash<QString, MemberValues<int>> bySchemeKey;
    for (auto s = walks.cbegin(); s != walks.cend(); ++s) {
        MemberValues<int>& out = bySchemeKey[s.key()];
        for (auto m = s.value().cbegin(); m != s.value().cend(); ++m) {
            long long copies = checkedCopies(m.value().copies);
            long long total = copies;
            // The same walk as in saleCopies. Starting at 40 copies over two steps, with a net +10
            // on the last day and nothing on the day before, the terms are 40, 30 and 30, in total
            // 100. If the last day had no issue, its +10 would not be undone and the total would
            // be 80.
            for (int i = 0; i < days; ++i) {
                const QDate d = to.addDays(-i);
                if (holidays.contains(d)) continue;
                // A day without amendments has no entry and reads as 0, so the copies carry over
                // unchanged and still add a term.
                copies = checkedCopies(copies - m.value().net.value(d));
                total = checkedCopies(total + copies);
            }
            out.add(m.key(), int(total));
        }
    }
    QHash<QString, MemberValues<int>> out;
    // Figures go back under each scheme as the caller wrote it. A scheme for which nothing was
    // read gets an empty set, whose members all read as 0.
    for (const QString& s : schemes) out.insert(s, bySchemeKey.value(s.isEmpty() ? QString() : AgentKey(s)));
    return out;
}

} // namespace billing
