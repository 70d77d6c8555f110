/*
 * Builds a sheet of copies per agent and day of issue, with a Diff column, SubTotals per group and
 * a Grand Total, and a summary with a row per group. SevenDayReads loads the agents' detail rows
 * and the amendments once and then steps through the days in memory. SevenDayBuilder::setup lays
 * out columns and headings; fill relies on them, lets readAgentDays collect the copies day by day
 * and then writes rows and totals. The sweep position is shared state: latest, holds, inView and
 * copies answer for the day last swept to.
 */
#include "circulation/seven_day.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>
#include <vector>

#include "circulation/print_order_common.h"
#include "common/agent_category.h"
#include "common/calendar.h"
#include "common/codes.h"
#include "common/report_columns.h"
#include "common/report_names.h"
#include "common/sheet_looks.h"
#include "common/unit_access.h"
#include "platform/text.h"

namespace circulation {

namespace looks = common::looks;

namespace {

const QString& kHeadingKind = common::kinds::kName;
const QString& kAgentKind = common::kinds::kDetail;
const QString& kSubTotalKind = common::kinds::kSubTotal;
const QString& kBlankKind = common::kinds::kBlank;
const QString& kGrandTotalKind = common::kinds::kGrandTotal;
// The label a SubTotal row shows, whereas kSubTotalKind marks the row as being one.
const QString& kSubTotal = common::kinds::kCollectionSubTotal;
const QString kGrandTotal = QStringLiteral("Grand Total");

// 7 March 2024 becomes "07-03-24". The month needs the capital MM, since mm stands for minutes in
// Qt's formats.
QString dayHeading(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yy")); }

// The values join binds in the order of their placeholders, wanted schemes before excluded ones,
// so the caller must append the returned text to its SQL before binding anything that comes later.
// An empty list sets no condition; it does not mean "no scheme".
QString schemeCondition(const QString& column, const SchemeFilter& f, QVariantList& binds)
{
    plat::Where w;
    if (!f.only.isEmpty()) w.in(column, f.only);
    if (!f.except.isEmpty()) w.in(column, f.except, true);
    binds += w.binds();
    return w.andSql();
}

/// A category's master, joined to the agent's detail row `d` and master row `m`.
struct CategoryJoin {
    QString join;     ///< the LEFT JOIN, its unit and product bound
    QString name;     ///< the group's name
    QString key;      ///< what starts a new group
    QString code;     ///< the column the category code is compared with
    QString order;    ///< the order before the agent code
    int boundValues;  ///< 1: the unit; 2: the unit and the product
};

// The master's own columns get the alias c here, while the agent's column is used just as the
// category table gives it. Whoever appends join must bind boundValues values at that point, ahead
// of those of the WHERE clause, because placeholders are matched by position.
CategoryJoin categoryJoin(SevenDayCategory c)
{
    using common::AgentCategory;
    std::optional<AgentCategory> category;
    switch (c) {
    case SevenDayCategory::Promoter: category = AgentCategory::Promoter; break;
    case SevenDayCategory::Inspector: category = AgentCategory::Inspector; break;
    case SevenDayCategory::Bureau: category = AgentCategory::Bureau; break;
    case SevenDayCategory::Route: category = AgentCategory::Route; break;
    case SevenDayCategory::Subarea: category = AgentCategory::Subarea; break;
    case SevenDayCategory::None: break;
    }
    // Without a category the key and the name are the literal NULL, so the layout read keeps the
    // same set of columns and group_key and group_name exist in either case.
    if (!category) return {QString(), QStringLiteral("NULL"), QStringLiteral("NULL"), QString(), QString(), 0};
    const common::CategoryTable& t = common::TableOf(*category);
    CategoryJoin j;
    j.join = QStringLiteral(" LEFT JOIN %1 c ON c.%2 = %3 AND c.%4 = ?").arg(t.table, t.code, t.agent, t.unit);
    j.boundValues = 1;
    // A master without a product column is joined on the unit alone. With one, its placeholder
    // follows the unit's, which is why read binds the unit first and the product second.
    if (!t.product.isEmpty()) {
        j.join += QStringLiteral(" AND c.%1 = ?").arg(t.product);
        j.boundValues = 2;
    }
    j.name = QStringLiteral("c.") + t.name;
    // Sub-areas are grouped by the area's name: two areas of one name that follow each
    // other in code order make one group.
    j.key = c == SevenDayCategory::Subarea ? j.name : t.agent;
    j.code = t.agent;
    j.order = t.agent;
    return j;
}

/// The conditions on an agent's detail row `d` and master row `m` every seven-day read
/// shares: the scheme choice, the character's letter, the hidden agents of a user of
/// type 0 and the category code.
QString agentConditions(const SevenDayParams& p, const SchemeFilter& schemeFilter, const QString& letter,
                        QVariantList& binds)
{
    QString sql = schemeCondition(QStringLiteral("d.agent_scheme_code"), schemeFilter, binds);
    if (!letter.isEmpty()) {
        sql += QStringLiteral(" AND m.agent_character LIKE ?");
        binds << QStringLiteral("%") + letter + QStringLiteral("%");
    }
    // A detail row whose flag is NULL drops out as well, since a comparison with NULL is not true
    // in SQL.
    if (!p.scope.userType) sql += QStringLiteral(" AND d.agent_use_flag = 0");
    // A blank code means the whole category. The column compared is the agent's side of the join,
    // so the condition also works where the category's master is not joined, as inside the EXISTS
    // of returnsByDay.
    if (p.category != SevenDayCategory::None && !p.categoryCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(categoryJoin(p.category).code);
        binds << p.categoryCode.trimmed();
    }
    return sql;
}


} // namespace

// The separator keeps different pairs apart: without it code "12" with serial "3" and code "1"
// with serial "23" would both give "123".
QString SevenDayReads::pairKey(const QString& code, const QString& serial) { return code + QChar(0x1f) + serial; }

// Moves forward only: next is the first amendment not yet looked at, so a run of ascending days
// touches each amendment once. The amendment that stands is the counted one with the greatest
// code, not the one with the latest date: with A1 and A3 on the 1st and A2 on the 2nd, A3 still
// stands on the 2nd. Codes compare as text, so "9" ranks above "10".
void SevenDayReads::SchemeHistory::sweepTo(const QDate& day)
{
    for (; next < amends.size() && amends[next].date <= day; ++next)
        if (amends[next].counted && (latest < 0 || amends[next].code > amends[size_t(latest)].code)) latest = int(next);
}

// The layout read gives a row per detail row, so an agent code with two schemes appears twice and
// fill has to cope with the repeats. With lastDay given, later amendments are not loaded at all
// and even amended() knows nothing of them; without it, all dates are read.
SevenDayReads SevenDayReads::read(const plat::Db& db, const SevenDayParams& p, const SchemeFilter& schemeFilter,
                                  const QString& letter, const std::optional<QDate>& lastDay)
{
    SevenDayReads out;
    const QString unit = p.reportUnit.trimmed();
    const QString product = p.scope.productCode;
    const bool visibleOnly = !p.scope.userType;
    const bool grouped = p.category != SevenDayCategory::None;
    // ---- the layout read: the unit's detail rows with their agents and category
    const CategoryJoin cat = categoryJoin(p.category);
    QVariantList binds;
    QString sql = QStringLiteral(
                      "SELECT d.agent_code, d.agent_serialno, m.agent_name, m.agent_location, m.agent_character, "
                      "d.agent_promoter_code, d.agent_inspector_code, d.agent_route, %1 AS group_key, %2 AS group_name, "
                      "sp.promoter_name, si.ins_name, se.edition_name "
                      "FROM circ_agentmaster m JOIN circ_agentdetails d ON d.unit_code = m.unit_code "
                      "AND d.agent_serialno = m.agent_serialno "
                      "LEFT JOIN fieldpromoter sp ON sp.promoter_code = d.agent_promoter_code AND sp.unit_code = d.unit_code "
                      "AND sp.promoter_product_code = d.agent_product_code "
                      "LEFT JOIN fieldinspector si ON si.ins_code = d.agent_inspector_code AND si.unit_code = d.unit_code "
                      "AND si.ins_product_code = d.agent_product_code "
                      "LEFT JOIN circ_edition se ON se.edition_code = d.agent_route AND se.edition_master_edition = d.unit_code "
                      "AND se.edition_product_code = d.agent_product_code")
                      .arg(cat.key, cat.name);
    sql += cat.join;
    // The join stands before the WHERE clause in the text, so its placeholders take the first
    // values; unit and product are then bound again for the WHERE clause itself.
    if (cat.boundValues >= 1) binds << unit;
    if (cat.boundValues >= 2) binds << product;
    sql += QStringLiteral(" WHERE d.unit_code = ? AND d.agent_product_code = ? AND ");
    binds << unit << product;
    sql += common::UnitAccessCondition(QStringLiteral("d.unit_code"), p.scope.userId, binds);
    sql += agentConditions(p, schemeFilter, letter, binds);
    // fill opens a group at each change of key from one record to the next, so without this order
    // a group would fall apart into several. The agent code behind it keeps the rows of one agent
    // together.
    sql += grouped ? QStringLiteral(" ORDER BY %1, d.agent_code, d.agent_scheme_code").arg(cat.order)
                   : QStringLiteral(" ORDER BY d.agent_code, d.agent_scheme_code");
    out.records_ = db.query(sql, binds);

    // The amendments up to the last day, of the agent codes and serial numbers above.
    // Every amendment says which agents have one; for a user of type 0 only those not
    // use-flagged count in the day sweep.
    for (const plat::Row& r : out.records_) out.pairs_.insert(pairKey(r.text(0), r.text(1)));
    // The first placeholder stands in the SELECT list, so this flag is bound before unit and
    // product. Bound as 0 it makes the last column 1 for each amendment; bound as 1 it leaves 1
    // only where the use flag is 0, and IFNULL turns a NULL flag into "does not count".
    QVariantList amendBinds{visibleOnly ? 1 : 0, unit, product};
    QString amendSql = QStringLiteral(
        "SELECT amendment_agent_code, amendment_scheme_code, amendment_date, amendment_code, amendment_agent_serialno, "
        "amendment_total, ? = 0 OR IFNULL(amendment_use_flag = 0, 0) FROM amendment "
        "WHERE unit_code = ? AND amendment_product_code = ?");
    if (lastDay) {
        amendSql += QStringLiteral(" AND amendment_date <= ?");
        amendBinds << plat::dbDate(*lastDay);
    }
    amendSql += schemeCondition(QStringLiteral("amendment_scheme_code"), schemeFilter, amendBinds);
    amendSql += QStringLiteral(" ORDER BY amendment_agent_code, amendment_scheme_code, amendment_date, amendment_code");
    // Without agent rows no amendment could belong to anyone, so the query is spared.
    const plat::Rows amendRows = out.pairs_.isEmpty() ? plat::Rows() : db.query(amendSql, amendBinds);
    {
        QString code, scheme;
        for (const plat::Row& r : amendRows) {
            const QString c = r.text(0), sc = r.text(1);
            // The rows arrive sorted by agent code and scheme, so a change in either starts a new
            // history. The test for an empty list covers a first row whose code and scheme are
            // both blank: it would equal the initial values, and back() would have no element to
            // return.
            if (out.histories_.empty() || c != code || sc != scheme) {
                code = c;
                scheme = sc;
                // An agent code refers to its histories by index, which stays good while
                // histories_ grows.
                out.historiesOf_[c].push_back(int(out.histories_.size()));
                out.histories_.emplace_back();
            }
            // The query's date order must be kept within a history, because sweepTo stops at the
            // first amendment dated after its day.
            out.histories_.back().amends.push_back({r.date(2), r.text(3), r.text(4), r.toLong(5), r.toInt(6) != 0});
        }
    }
    return out;
}

// Both end days are included. Two returns of 5 and 7 copies by one agent code on one day give 12;
// a day or an agent code without a return has no entry at all.
QHash<QDate, QHash<QString, long long>> SevenDayReads::returnsByDay(const plat::Db& db, const SevenDayParams& p,
                                                                    const SchemeFilter& schemes, const QString& letter,
                                                                    const QDate& from, const QDate& to)
{
    // Each return once: the agent's detail rows and category are a condition (EXISTS),
    // never a join that would repeat a return per scheme. Cancelled returns count too.
    QVariantList binds{p.reportUnit.trimmed(), plat::dbDate(from), plat::dbDate(to), p.scope.productCode};
    QString sql = QStringLiteral(
        "SELECT r.return_entry_date, r.return_agent_code, SUM(r.return_copies) FROM circ_return r "
        "WHERE r.unit_code = ? AND r.return_entry_date BETWEEN ? AND ? AND EXISTS (SELECT 1 FROM circ_agentdetails d "
        "JOIN circ_agentmaster m ON m.unit_code = d.unit_code AND m.agent_serialno = d.agent_serialno "
        "WHERE d.unit_code = r.unit_code AND d.agent_serialno = r.return_agent_serialno AND d.agent_product_code = ?");
    // These conditions belong inside the EXISTS, whose bracket is closed only afterwards; their
    // values follow the unit, the two dates and the product.
    sql += agentConditions(p, schemes, letter, binds);
    sql += QStringLiteral(") GROUP BY r.return_entry_date, r.return_agent_code");
    QHash<QDate, QHash<QString, long long>> out;
    for (const plat::Row& r : db.query(sql, binds)) out[r.date(0)][r.text(1)] += r.toLong(2);
    return out;
}

// Puts each history back before its first amendment without another database read. Needed before
// sweeping to a day earlier than the one already reached, which would otherwise change nothing.
void SevenDayReads::restart()
{
    for (SchemeHistory& h : histories_) {
        h.next = 0;
        h.latest = -1;
    }
}

void SevenDayReads::sweepTo(const QDate& day)
{
    for (SchemeHistory& h : histories_) h.sweepTo(day);
}

// nullptr means that the scheme has no counted amendment up to the day swept to. The pointer leads
// into histories_, so it must not outlive these reads.
const SevenDayReads::Amend* SevenDayReads::latest(int history) const
{
    const SchemeHistory& h = histories_[size_t(history)];
    return h.latest < 0 ? nullptr : &h.amends[size_t(h.latest)];
}

// Only standing amendments count. If the code's one scheme has moved from serial 5 to serial 8,
// holds is false for 5 and true for 8, while amended is true for both.
bool SevenDayReads::holds(const QString& code, const QString& serial) const
{
    for (int h : historiesOf_.value(code))
        if (const Amend* a = latest(h); a && a->serial == serial) return true;
    return false;
}

// Looks through the amendments themselves, counted or not, so the answer does not depend on the
// day swept to.
bool SevenDayReads::amended(const QString& code, const QString& serial) const
{
    for (int h : historiesOf_.value(code))
        for (const Amend& a : histories_[size_t(h)].amends)
            if (a.serial == serial) return true;
    return false;
}

// Asks by agent code alone; unlike in holds, the serial number of the standing amendment does not
// matter.
bool SevenDayReads::inView(const QString& code) const
{
    for (int h : historiesOf_.value(code))
        if (latest(h)) return true;
    return false;
}

// Adds up the standing amendments of the code's schemes: 100 in one and 20 in another give 120. An
// amendment whose code and serial number match no detail row read is passed over. The return value
// tells an agent with 0 copies from one with no amendment to count, whose cell stays empty; copies
// is 0 in both cases.
bool SevenDayReads::copies(const QString& code, long long& copies) const
{
    bool any = false;
    copies = 0;
    for (int h : historiesOf_.value(code)) {
        const Amend* a = latest(h);
        if (!a || !pairs_.contains(pairKey(code, a->serial))) continue;
        copies += a->total;
        any = true;
    }
    return any;
}

// Picked days come back as given, neither sorted nor checked, and possibly none. A range includes
// both ends, so 1 to 7 March gives seven days; an invalid date or an end before the start gives an
// empty list.
QList<QDate> SevenDayReportDays(const SevenDayParams& p)
{
    if (p.pickDays) return p.picked;
    QList<QDate> days;
    for (QDate d = p.from; p.from.isValid() && p.to.isValid() && d <= p.to; d = d.addDays(1)) days << d;
    return days;
}

// The first list of a SchemeFilter holds the only schemes wanted, the second those left out. A
// product other than the two tested here gets an empty filter, so the choice has no effect on it.
SchemeFilter SevenDaySchemes(const QString& product, SevenDaySchemeChoice choice)
{
    using enum SevenDaySchemeChoice;
    const bool vsp = product == codes::kVesper;
    if (!vsp && product != codes::kDaily) return {};
    switch (choice) {
    // For codes::kDaily this leaves out the billable free scheme along with the free one, whereas
    // None leaves out only the free one. For codes::kVesper both choices come to the same filter.
    case All:
        return vsp ? SchemeFilter{{}, {codes::kVesperFree}}
                   : SchemeFilter{{}, {codes::kDailyFree, codes::kDailyBillableFree}};
    case Sale: return {{vsp ? codes::kVesperSale : codes::kDailySale}, {}};
    case Scheme: return {{vsp ? codes::kVesperScheme : codes::kDailyScheme}, {}};
    case Free: return {{vsp ? codes::kVesperFree : codes::kDailyFree}, {}};
    case None: break;
    }
    return {{}, {vsp ? codes::kVesperFree : codes::kDailyFree}};
}

namespace {
using Col = SevenDayBuilder::Col;
using Lead = common::Column<Col>;
constexpr Lead kSlNo = Lead(Col::SlNo, "Sl.No", 1200), kCode = Lead(Col::Code, "Code", 1800),
               kNameLocation = Lead(Col::NameLocation, "Agent Name & Location", 10000);
/// The lead columns: every variant's first three, the LNH variant's six.
constexpr common::LeadingColumnTable<Col, Col::NameLocation> kLead{{kSlNo, kCode, kNameLocation}};
constexpr common::LeadingColumnTable<Col, Col::Edition> kLnhLead{{
    kSlNo,
    kCode,
    kNameLocation,
    Lead(Col::Promoter, "Promoter", 5000),
    Lead(Col::Inspector, "Inspector", 4000),
    Lead(Col::Edition, "Edition", 6000),
}};
// Columns count from 1, so Col::Count is one more than the number of lead columns. A value added
// to Col without a column in kLnhLead stops the build here.
static_assert(kLnhLead.count() + 1 == int(Col::Count), "the LNH variant's lead covers every lead column");
// The columns after the lead, made while the report runs: a day of issue (its copies
// summed into the SubTotals and the Grand Total), a day without issue (nothing in it),
// the Diff (summed for its SubTotals and the Grand Total once there is a day) and LNH
// (SevenDayBuilder::trailingColumns).
constexpr Lead kPublishedDay = Lead(Col::Count, "", 2000).totals(common::Adds::Every);
constexpr Lead kHoliday = Lead(Col::Count, "", 2000);
constexpr int kSheetWidth = plat::SheetModel::kDefaultColWidth;
constexpr Lead kDiff = Lead(Col::Count, "Diff", kSheetWidth).totals(common::Adds::Every).subTotal(Col::Count);
// Without a day there is no difference to add up, so the column keeps its heading and place but
// takes no part in the totals.
constexpr Lead kNoDiff = Lead(Col::Count, "Diff", kSheetWidth);
constexpr Lead kLnh = Lead(Col::Count, "LNH", 2000);

} // namespace

// The order is fixed: days, Diff, then LNH if asked for. fill depends on it when it takes element
// n as the Diff and n + 1 as LNH, which is 7 and 8 for seven days. A day beyond the end of
// published is treated as one without issue, so setup can pass an empty list, needing only
// headings and widths.
std::vector<std::pair<common::Column<SevenDayBuilder::Col>, QString>>
SevenDayBuilder::trailingColumns(const QList<QDate>& days, const std::vector<bool>& published, bool lnh)
{
    std::vector<std::pair<Lead, QString>> out;
    for (int j = 0; j < int(days.size()); ++j)
        out.emplace_back(j < int(published.size()) && published[size_t(j)] ? kPublishedDay : kHoliday, dayHeading(days[j]));
    out.emplace_back(days.isEmpty() ? kNoDiff : kDiff, QString::fromUtf8(kDiff.heading.text));
    if (lnh) out.emplace_back(kLnh, QString::fromUtf8(kLnh.heading.text));
    return out;
}

common::ColumnList<SevenDayBuilder::Col> SevenDayBuilder::leadColumns() const { return common::ColumnList<Col>(kLead); }

QStringList SevenDayBuilder::leadHeadings() const { return leadColumns().headings(); }

QList<int> SevenDayBuilder::leadWidths() const { return leadColumns().widths(); }

// Three cases hang on p.character: below 0 there is no LNH column and no filter, 0 gives the
// column for all agents, and above 0 the column appears and the letter also filters the agents.
QString SevenDayBuilder::characterLetter(const Params& p) const
{
    // "LNH" and none keep every agent; a letter keeps those whose character holds it.
    return p.character > 0 ? p.characterText : QString();
}

// With no single letter chosen, a character "hn" gives "NH": the test ignores case, and the
// letters come out in the order L, N, H, not as stored.
QString SevenDayBuilder::lnhCell(const Params& p, const QString& character) const
{
    if (p.character > 0) return character.contains(p.characterText, Qt::CaseInsensitive) ? p.characterText : QString();
    // "LNH": the letters L, N and H the agent's character holds.
    QString letters;
    for (QChar l : {u'L', u'N', u'H'})
        if (character.contains(l, Qt::CaseInsensitive)) letters += l;
    return letters;
}

// fill writes the serial number and the code itself; this adds the lead columns behind them, and
// the LNH variant calls it before adding its own three.
void SevenDayBuilder::writeAgentLead(common::RowWriter<Col>& out, const plat::Row& r) const
{
    out.set(NameLocation, r.text(QStringLiteral("agent_name")) + QStringLiteral(", ") + r.text(QStringLiteral("agent_location")));
}

// Has to run before fill, which takes the last column from the sheet. With three lead columns,
// seven days and LNH, the days stand in columns 4 to 10, the Diff in 11 and LNH in 12, and column
// 13, of width 0, is kept for the row kinds.
void SevenDayBuilder::setup(plat::SheetModel& s, const Params& p)
{
    s.reset();
    s.setShowGridLines(false);
    s.setShowRowHeadings(false);
    s.setShowColHeadings(false);
    const QStringList lead = leadHeadings();
    setupTitleRows(s, p.scope, int(lead.size()),
                   QStringLiteral("Monthly Sales Confirmation Statement From ") + plat::shortDate(p.from) +
                       QStringLiteral("   To ") + plat::shortDate(p.to));

    const QList<int> widths = leadWidths();
    // Sheet columns count from 1, the heading and width lists from 0.
    for (int c = SlNo; c <= lead.size(); ++c) {
        s.setText(4, c, lead[c - 1]);
        s.setColWidth(c, widths.value(c - 1));
    }
    int last = int(lead.size());
    s.setLastRow(std::max(s.lastRow(), 4));
    // A span over the limit gets the lead columns only, so that a very long range does not produce
    // a column for each of its days; fill refuses the same span.
    if (p.from.daysTo(p.to) > kSevenDaySpanLimit) {
        setupSummary(p);
        return;
    }
    QList<QDate> days = SevenDayReportDays(p);
    // While no day is picked the headings show the whole range instead. They stay without figures,
    // because fill stops at noPickedDays in that case.
    if (p.pickDays && days.isEmpty()) {
        Params range = p;
        range.pickDays = false;
        days = SevenDayReportDays(range);
    }
    for (const auto& [line, heading] : trailingColumns(days, {}, p.character >= 0)) {
        s.setText(4, ++last, heading);
        s.setColWidth(last, line.width);
    }
    s.setLastCol(last);
    s.setColWidth(last + 1, 0);  // the row kinds
    looks::headings(s, {4, SlNo, 4, last});
    looks::alignRight(s, {4, int(lead.size()) + 1, std::max(s.lastRow(), 4), last});
    setupSummary(p);
}

// The day columns begin right behind summaryLeadColumns(), and fill works out its summary columns
// from the same number, so the two have to stay in step. Lead columns beyond Category are given
// width 0.
void SevenDayBuilder::setupSummary(const Params& p)
{
    plat::SheetModel& m = summary;
    m.reset();
    m.setShowGridLines(false);
    m.setShowRowHeadings(false);
    m.setShowColHeadings(false);
    m.freeze(2);
    m.setColWidth(SummarySlNo, 1200);
    m.setColWidth(Category, 5000);
    m.setText(1, SummarySlNo, p.category == SevenDayCategory::None
                        ? QStringLiteral("Monthly Sales Confirmation Summary")
                        : p.categoryText + QStringLiteral("wise Monthly Sales Confirmation Summary"));
    m.setText(2, SummarySlNo, QStringLiteral("Sl.No"));
    m.setText(2, Category, QStringLiteral("Category"));
    int last = summaryLeadColumns();
    for (int c = Category + 1; c <= last; ++c) m.setColWidth(c, 0);
    m.setLastCol(last);
    m.setLastRow(2);
    // In these two cases the summary ends with its lead columns: no day headings and no Diff.
    if (!p.pickDays && p.from.daysTo(p.to) > kSevenDaySpanLimit) return;
    if (p.pickDays && p.picked.isEmpty()) return;
    for (const QDate& d : SevenDayReportDays(p)) {
        m.setText(2, ++last, dayHeading(d));
        if (!p.pickDays) m.setColWidth(last, 2000);
    }
    m.setText(2, ++last, QStringLiteral("Diff"));
    m.setLastCol(last);
    m.setFont({1, SummarySlNo, 1, last}, looks::arial8(true, looks::kMaroon));
    looks::headings(m, {2, SummarySlNo, 2, last});
}

// Works in two passes: the day pass collects the copies of each agent code in memory, then the
// records are written row by row. The columns have to wait for the first pass, because only a day
// of issue gets a column that is summed.
int SevenDayBuilder::fill(const plat::Db& db, const Params& p, plat::SheetModel& s, common::ProgressSink& progress)
{
    // Tested before a cell is written or the database is read, so a refused report leaves the
    // sheet as setup made it.
    if (p.from.daysTo(p.to) > kSevenDaySpanLimit) throw common::ReportRefused(kSevenDaySpanMessage, QString());
    s.setText(3, 1, QStringLiteral("Monthly Sales Confirmation List From ") + plat::shortDate(p.from) +
                        QStringLiteral(" To ") + plat::shortDate(p.to));
    const QList<QDate> days = SevenDayReportDays(p);
    if (p.pickDays && days.isEmpty()) {
        noPickedDays(progress);
        return firstDataRow() - 1;
    }
    const int n = int(days.size());
    // The last picked day limits the amendments that are read, and the sweep only moves forward,
    // so picked days have to come in ascending order.
    const QDate lastDay = p.pickDays ? days.last() : p.to;
    const int lastCol = s.lastCol();
    const bool grouped = p.category != SevenDayCategory::None;
    const bool lnh = p.character >= 0;

    SevenDayReads reads = SevenDayReads::read(db, p, schemes(p), characterLetter(p), lastDay);
    const plat::Rows& records = reads.records();
    // Has to come before readAgentDays, which asks holds for each record before it restarts the
    // sweep. The agents kept are thus those of the last day, even when that day is a holiday.
    reads.sweepTo(lastDay);
    // Only agents with an amendment up to the last day that carries their serial number
    // get a row; the copies of an agent code are written in the first row of the code.
    // The day pass: each day of issue, every agent's copies of the day swept to.
    const AgentDays agents = readAgentDays(
        db, p, reads, days, [&](const QString& code, const QString& serial) { return reads.holds(code, serial); },
        progress);
    const std::vector<bool>& kept = agents.kept;
    const QStringList& agentCodes = agents.agentCodes;
    const QHash<QString, int>& agentIndex = agents.agentIndex;
    const std::vector<AgentDays::Day>& byDay = agents.byDay;
    using Day = AgentDays::Day;
    // The day pass has taken the progress to n and set its end to n plus the number of records, so
    // the row loop counts on from n.
    int read = n;

    // ---- the columns: the lead, a column per day, the Diff (, LNH)
    common::ColumnList<Col> columns = leadColumns();
    std::vector<bool> published;
    for (const Day& d : byDay) published.push_back(d.published);
    std::vector<Col> dayCol;  // the days', then the Diff's and LNH's
    for (const auto& [line, heading] : trailingColumns(days, published, lnh)) dayCol.push_back(columns.add(line, heading));
    const Col diffCol = dayCol[size_t(n)];
    // Without an LNH column this is only a filler; the one place that writes to it tests lnh
    // first.
    const Col lnhCol = lnh ? dayCol[size_t(n) + 1] : Col(lastCol);
    const int firstDay = columns.leading() + 1;
    const bool anyPublished = std::find(published.begin(), published.end(), true) != published.end();

    // A group's heading and SubTotal in bold maroon (a SubTotal with a day's sum in bold),
    // an agent in ARIAL 8, the Grand Total in bold maroon once a day is of issue; the day
    // columns and those after them on the right, the lead columns as they are.
    auto look = [&](const plat::CellFont& font, int to, bool align = true) {
        common::RowLook l{firstDay - 1, to, {}, font};
        l.alignTexts = false;
        l.alignFigures = align;
        return l;
    };
    const common::RowLook group = look(looks::arial8(true, looks::kMaroon), lastCol);
    const common::RowLook summed = look(looks::arial8(true), lastCol);
    const common::RowLook grandTotalLook =
        anyPublished ? look(looks::arial8(true, looks::kMaroon), lastCol, false) : common::RowLook{};
    common::RowWriter<Col> out(s, body(), columns,
                               {{kHeadingKind, group}, {kSubTotalKind, group}, {kAgentKind, look(looks::arial8(), lastCol)}});

    // The summary: a row per group (its SubTotal's sums), the Grand Total.
    plat::SheetModel& m = summary;
    // Rows 1 and 2 hold the title and headings written by setupSummary, so clearing starts at row
    // 3.
    m.clear({3, SummarySlNo, std::max(m.lastRow(), 3), std::max<int>(m.lastCol(), Category)});
    const int summaryFirstDay = summaryLeadColumns() + 1;
    const int summaryDiffCol = summaryFirstDay + n;
    common::RowWriter<SummaryCol> sums(m, common::SheetBody(3),
                                       {{kHeadingKind, look(looks::arial8(false, looks::kMaroon), m.lastCol(), false)}});
    sums.withoutKinds();
    const common::RowLook summaryGrandTotal =
        anyPublished ? look(looks::arial8(true, looks::kMaroon), m.lastCol(), false) : common::RowLook{};

    bool summaryOpen = false;  // the group open above has a summary row
    int groupFirstAgent = 0;
    // The look is chosen when the row is opened, before its sums exist. subTotalOnAnyDay therefore
    // tells in advance whether writeDaySubTotal will write a day's sum; both go by subTotalOn.
    auto closeGroup = [&] {
        out.next(kSubTotalKind, subTotalOnAnyDay(agents, groupFirstAgent) ? summed : group);
        writeDaySubTotal(out, summaryOpen ? &sums : nullptr, agents, dayCol, groupFirstAgent);
    };
    QString previousKey, previousCode;
    QSet<QString> written;  // the agent codes with a row
    int serial = 0;
    for (int i = 0; i < int(records.size()); ++i) {
        progress.setValue(++read);
        if (!kept[size_t(i)]) continue;
        const plat::Row& r = records[i];
        const QString code = r.text(0);
        // A record with a NULL key opens no group: it is written under the group open above, or
        // before the first heading if there is none yet.
        if (grouped && !r.isNull(QStringLiteral("group_key"))) {
            const QString key = r.text(QStringLiteral("group_key"));
            if (key != previousKey) {
                previousKey = key;
                // Rows before the first heading come from records without a key. They get a
                // SubTotal too, but summaryOpen is still false then, so the summary has no row for
                // them.
                if (!out.empty()) {
                    closeGroup();
                    out.blank(kBlankKind);
                }
                // Codes are written in the order in which readAgentDays numbered them, so the
                // count written so far is the index of the next new agent: after agents 0 to 3 it
                // is 4.
                groupFirstAgent = int(written.size());
                out.next(kHeadingKind);
                const QString name = r.text(QStringLiteral("group_name"));
                out.set(SlNo, name);
                sums.next(kHeadingKind);
                // The groups start in row 3, so the first one gets number 1.
                sums.number(SummarySlNo, sums.row() - 2);
                sums.text(Category, name);
                summaryOpen = true;
            }
        }
        if (code != previousCode) {
            previousCode = code;
            out.next(kAgentKind);
            out.set(SlNo, QString::number(++serial));
            out.set(Code, code);
            writeAgentLead(out, r);
            // The copies belong to the agent code as a whole, so writing them again when the code
            // returns in a later group would count them twice in the totals. Such a row keeps
            // empty day cells and a Diff of 0.
            if (!written.contains(code)) {
                written.insert(code);
                const int a = agentIndex.value(code);
                for (int j = 0; j < n; ++j)
                    if (byDay[size_t(j)].published)
                        if (const std::optional<long long>& c = byDay[size_t(j)].copies[size_t(a)]) out.set(dayCol[size_t(j)], *c);
                // ---- Diff: the last day less the first, an empty cell counting 0
                if (n > 0) out.set(diffCol, agents.copiesOn(n - 1, a) - agents.copiesOn(0, a));
            } else if (n > 0) {
                out.set(diffCol, 0LL);
            }
        } else {
            // A further detail row of the agent: the row written last takes the agent's look.
            out.look(kAgentKind);
        }
        if (lnh) out.set(lnhCol, lnhCell(p, r.text(QStringLiteral("agent_character"))));
        progress.breathe();
    }
    // The Grand Total three rows below the last agent; between them the last group's
    // SubTotal and a blank row, or two blank rows.
    const int grandTotal = out.row() + 3;
    // With the last agent in row 20, the SubTotal takes row 21, a blank row 22 and the Grand Total
    // row 23; without groups rows 21 and 22 are both blank.
    if (grouped && !agentCodes.isEmpty()) closeGroup();
    while (out.row() + 1 < grandTotal) out.blank(kBlankKind);
    out.total(kGrandTotalKind, SlNo, kGrandTotal, grandTotalLook);
    sums.next(kGrandTotalKind, summaryGrandTotal);
    sums.text(SummarySlNo, kGrandTotal);
    // A day without issue stays empty in the summary instead of showing a total of 0.
    for (int j = 0; j < n; ++j)
        if (byDay[size_t(j)].published) sums.number(SummaryCol(summaryFirstDay + j), out.grandSum(dayCol[size_t(j)]));
    if (n > 0) sums.number(SummaryCol(summaryDiffCol), out.grandSum(diffCol));
    const int summaryGrandTotalRow = sums.row();

    // ---- final sizing
    looks::alignRight(m, {4, 4, std::max(summaryGrandTotalRow, 4), m.lastCol()});
    s.setLastRow(grandTotal + 6);
    m.setLastRow(std::max(30, summaryGrandTotalRow));
    // Scrolls so that the Grand Total is in view. The conditions keep the top row at 1 or above: a
    // summary total in row 7 gives top row 1, and a shorter summary is not scrolled.
    if (summaryGrandTotalRow >= 7) progress.setTopRow(m, summaryGrandTotalRow - 6);
    if (grandTotal + 1 > 12) progress.setTopRow(s, grandTotal + 1 - 12);
    progress.setActiveCell(s, s.lastRow(), s.lastCol());
    return grandTotal + 1;
}

// Numbers the kept agent codes in the order of their first record and stores copies under that
// number, so several detail rows of a code share one entry. keeps is asked while the reads still
// stand at the day the caller swept to.
SevenDayBuilder::AgentDays SevenDayBuilder::readAgentDays(
    const plat::Db& db, const Params& p, SevenDayReads& reads, const QList<QDate>& days,
    const std::function<bool(const QString& code, const QString& serial)>& keeps, common::ProgressSink& progress,
    const std::function<void(int day, const AgentDays& agents)>& swept) const
{
    AgentDays out;
    const plat::Rows& records = reads.records();
    out.kept.resize(static_cast<size_t>(records.size()));
    for (int i = 0; i < int(records.size()); ++i) {
        const QString code = records[i].text(0);
        out.kept[size_t(i)] = keeps(code, records[i].text(1));
        if (out.kept[size_t(i)] && !out.agentIndex.contains(code)) {
            out.agentIndex.insert(code, int(out.agentCodes.size()));
            out.agentCodes << code;
        }
    }
    const int n = int(days.size());
    out.byDay.resize(static_cast<size_t>(n));
    progress.setRange(0, int(records.size()) + n);
    // From here on the caller's sweep position is gone; on return the reads stand at the last day
    // of issue among days.
    reads.restart();
    for (int j = 0; j < n; ++j) {
        progress.setValue(j + 1);
        AgentDays::Day& d = out.byDay[size_t(j)];
        // A holiday's copies stay an empty list, so published must be tested before indexing them,
        // as copiesOn does. Amendments dated on a holiday are not lost: the next sweep takes in
        // everything up to its own day.
        if (mdlSotrava::IsPublishingHoliday(db, days[j], p.scope.unitCode, p.scope.productCode)) continue;
        d.published = true;
        reads.sweepTo(days[j]);
        d.copies.resize(size_t(out.agentCodes.size()));
        for (int a = 0; a < int(out.agentCodes.size()); ++a) {
            long long c = 0;
            if (reads.copies(out.agentCodes[a], c)) {
                // An agent for whom copies returns false keeps an empty optional, which leaves the
                // cell blank instead of 0. As a runs upwards, lastHeld ends as the highest index
                // with copies on that day.
                d.copies[size_t(a)] = c;
                d.lastHeld = a;
            }
            progress.breathe();
        }
        // Runs on days of issue only, while the reads stand at that very day, so the callback can
        // put its own questions to them.
        if (swept) swept(j, out);
    }
    return out;
}

// lastHeld is the day's last agent with copies in the whole report, not in the group. With
// lastHeld 6, groups starting at agents 0 and 4 get a sum, even if it is 0, and one starting at 7
// gets an empty cell. Where fillsEverySubTotal() is true, each group gets a sum on a day of issue.
bool SevenDayBuilder::subTotalOn(const AgentDays& agents, int j, int firstAgent) const
{
    const AgentDays::Day& d = agents.byDay[size_t(j)];
    return d.published && (fillsEverySubTotal() || d.lastHeld >= firstAgent);
}

bool SevenDayBuilder::subTotalOnAnyDay(const AgentDays& agents, int firstAgent) const
{
    for (int j = 0; j < int(agents.byDay.size()); ++j)
        if (subTotalOn(agents, j, firstAgent)) return true;
    return false;
}

// summary is null for a group without a summary row. The Diff follows the days in dayCol, hence
// index n, and its sum is copied to the summary even when no day has one. writeSubTotal comes
// last, after the group's sums have been read.
void SevenDayBuilder::writeDaySubTotal(common::RowWriter<Col>& out, common::RowWriter<SummaryCol>* summary,
                                       const AgentDays& agents, const std::vector<Col>& dayCol, int firstAgent) const
{
    const int n = int(agents.byDay.size());
    const int summaryFirstDay = summaryLeadColumns() + 1;
    for (int j = 0; j < n; ++j) {
        if (!subTotalOn(agents, j, firstAgent)) continue;
        const plat::Decimal sum = out.groupSum(dayCol[size_t(j)]);
        out.number(dayCol[size_t(j)], sum);
        if (summary) summary->number(SummaryCol(summaryFirstDay + j), sum);
    }
    if (summary && n > 0) summary->number(SummaryCol(summaryFirstDay + n), out.groupSum(dayCol[size_t(n)]));
    out.writeSubTotal(SlNo, kSubTotal);
}

// Gives 0 for a holiday as well as for an agent without copies, which shapes the Diff: 120 on the
// first day and 150 on the last give 30, but with the last day a holiday the result is -120.
long long SevenDayBuilder::AgentDays::copiesOn(int j, int a) const
{
    const Day& d = byDay[size_t(j)];
    return d.published ? d.copies[size_t(a)].value_or(0) : 0LL;
}

// ---- exports and print

QString SevenDayBuilder::exportFileName(const QString& caption, const Params& p) const
{
    return caption + QStringLiteral(" - ") + QStringLiteral(" ") + exportUnit(p) + QStringLiteral(" ") +
           plat::shortDate(p.from) + QStringLiteral(" To  ") + plat::shortDate(p.to);
}

// Unlike the main sheet's export name, this one carries the start date without the end date.
QString SevenDayBuilder::summaryExportName(const Params& p) const
{
    return QStringLiteral("Summary - ") + QStringLiteral(" ") + exportUnit(p) + QStringLiteral(" ") +
           plat::shortDate(p.from);
}

// The last day column is found from the headings in row 4, so setup must have run, and the text
// "Diff" here must match the heading of kDiff. With days in columns 4 to 10 and the Diff in 11 the
// search stops at 10, unless DespatchLastFigure ends it sooner.
common::PrintPlan SevenDayPrintOrderReport::printPlan(const plat::SheetModel& s, const Params&) const
{
    // The despatch list's columns, the days among them; the Diff and LNH columns are
    // not printed. "Agent Name & Location" prints as its first ten characters.
    int lastDay = firstDayColumn() - 1;
    while (lastDay < DespatchLastFigure && !s.text(4, lastDay + 1).isEmpty() && s.text(4, lastDay + 1) != QLatin1String("Diff")) ++lastDay;
    return despatchListPrint(body(), lastDay, {NameLocation});
}

// ---- the LNH variant

common::ColumnList<SevenDayBuilder::Col> SevenDayLnhPrintOrderReport::leadColumns() const
{
    // leadHeadings and leadWidths are derived from this list, so headings, widths and the first
    // day column move together: with six lead columns the days begin in column 7.
    return common::ColumnList<Col>(kLnhLead);
}

// The three names come from LEFT JOINs in the layout read, so an agent without a matching
// promoter, inspector or edition keeps its row and has NULL for that name.
void SevenDayLnhPrintOrderReport::writeAgentLead(common::RowWriter<Col>& out, const plat::Row& r) const
{
    SevenDayBuilder::writeAgentLead(out, r);
    out.set(Promoter, r.text(QStringLiteral("promoter_name")));
    out.set(Inspector, r.text(QStringLiteral("ins_name")));
    out.set(Edition, r.text(QStringLiteral("edition_name")));
}

// fill calls this when days are to be picked and none is, and returns right after it without
// writing a data row.
void SevenDayLnhPrintOrderReport::noPickedDays(common::ProgressSink& progress) const
{
    progress.refuse({kSelectDatesMessage, plat::Icon::Information, QStringLiteral("pickDate")});
}

} // namespace circulation
