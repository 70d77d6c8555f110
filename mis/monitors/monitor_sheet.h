#pragma once
// The sheet of the MIS monitors (no sales, cheque bounce, arrear, new and stopped agents,
// the collection target chart): what all five write the same way, each with the columns
// and looks of its own.
//
// A monitor lists its agents in the order given once (MonitorOrder: its agent query's
// ORDER BY and the walk's breaks) and writes each agent's row whole over its column
// table, the row writer's group layer writing every row but the agents' own cells
// (MonitorWriter over common::GroupRows):
//
//   Unit : TVM                    unit heading, where the unit changes (GroupWalk)
//   Babu - Ravi          "sth"    group heading, where the group changes
//   1  A001  ...                  the agents of the group, numbered within it
//   Sub Total            "st"     closing the open group, before the next group's heading
//   Grand Total          "gt"     after the last group
//   (blank)
//   Summary                       a line per group with its totals, then the grand
//   Babu - Ravi                   total's
//   Grand Total
//
// The kinds stand in the sheet's hidden kind column (common::kinds: kMonitorGroupHeading,
// kMonitorSubTotal, kMonitorGrandTotal; the new versus stopped agents report closes
// its groups with blocks of a row per measure, kMonitorMeasureSubTotal and
// kMonitorMeasureGrandTotal, from the writer's sums of each measure). The totals are the
// writer's sums of the columns the monitor's column table totals, summed as the agents'
// figures are set; the summary copies the columns that table marks from the groups'
// figures kept as they close.
//
// The arrear monitor and the collection target chart gather their agents' figures first
// in an in-memory table (AgentTable): columns keyed by their heading texts (month keys
// such as "Feb-08.Arr" or "Feb-2008.Srt"), every cell a text that reads as the number
// it starts with (plat::leadingNumber), an untouched figure empty.
//
// Documents read by other queries find their agents in memory as the server matches
// them (UnitCodeKey over plat::matchKey).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/report_columns.h"
#include "common/report_rows.h"
#include "common/report_names.h"
#include "platform/decimal.h"
#include "platform/sheet.h"
#include "platform/text.h"

namespace mis {

/// A missing promoter's or inspector's name in group headings and group keys.
inline const QString kNoName = QStringLiteral("No Name");

/// The sale scheme whose agents a monitor lists: "CMB00004" for "DLY", "CMB00001" for
/// "VSP", "" (no agent) for any other product.
QString MonitorScheme(const QString& productCode);

/// A month's key in the chart's and the new versus stopped agents' columns: "Mar-2008"
/// for any day of March 2008, English month names.
QString monthKey(const QDate& day);

/// The key by which a monitor finds an agent's rows of another query by the agent's unit
/// and code (or serial number), as the server matches both (plat::matchKey). Documents
/// read for the chosen unit alone are found by plat::matchKey of the serial number.
QString UnitCodeKey(const QString& unit, const QString& code);

/// A monitor's walk over its agents in unit and group order: whether the agent about to
/// be written starts a unit ("Unit : " heading) and a group (by promoter the promoter's
/// name is the key, by inspector the inspector's; a missing name counts as "No Name").
/// Without a type there are no groups. Before the first agent the unit is empty: an
/// agent of an empty unit code starts none. A new group closes the one before it (its
/// total first) where one is open (MonitorWriter: the row writer's last group key). A
/// monitor does not walk it by hand: MonitorWriter calls next() before each agent's
/// cells and written() after them.
class GroupWalk {
public:
    enum class By { Promoter, Inspector, None };
    /// How a group heading reads: by promoter "<inspector> - <promoter>" (the no-sales,
    /// new and stopped agents and chart), or the group's key alone (cheque bounce,
    /// arrear); by inspector always the key.
    enum class Heading { InspectorAndPromoter, Key };
    explicit GroupWalk(By by, Heading heading = Heading::InspectorAndPromoter) : by_(by), heading_(heading) {}
    /// "Promoter" and "Inspector" as the type lists say them; any other text no groups.
    static By byType(const QString& type);

    /// The agent about to be written.
    void next(const QString& unit, const QString& promoter, const QString& inspector);
    bool newUnit() const { return unit_ != prevUnit_; }
    bool newGroup() const;
    QString unitHeading() const { return QStringLiteral("Unit : ") + unit_; }
    /// The group's key: the promoter's or the inspector's name, "No Name" for none.
    QString groupKey() const { return by_ == By::Inspector ? inspectorKey_ : promoterKey_; }
    QString groupHeading() const;
    /// The agent was written: the next one is compared with it.
    void written();

private:
    By by_;
    Heading heading_;
    QString unit_, inspector_, promoterKey_, inspectorKey_;
    QString prevUnit_, prevPromoter_, prevInspector_;
};

/// The order a monitor lists its agents in, which is also where its rows break: the unit
/// (a unit heading), the group's name by `by` (promoter or inspector: a group heading
/// and its sub total; both names with `bothNames`, compared exactly), then `within` a
/// group; without a type `ungrouped` alone ("": in no order). The one key gives the
/// agent query's ORDER BY (MonitorAgentQuery::orderedFor) and the walk's breaks (walk()).
struct MonitorOrder {
    GroupWalk::By by = GroupWalk::By::None;
    GroupWalk::Heading heading = GroupWalk::Heading::InspectorAndPromoter;
    bool bothNames = false;
    QString within = QStringLiteral("d.agent_code");
    QString ungrouped = {};

    /// The walk that finds the breaks of this order.
    GroupWalk walk() const { return GroupWalk(by, heading); }
};

/// A monitor's rows on the row writer over its column table: the walk of its order
/// (MonitorOrder) finds where the unit and the group change, the writer's group layer
/// (common::GroupRows) writes the headings, numbers, sub totals, grand total and
/// summary, the sums kept by the writer as the agents' figures are set:
///
///     common::RowWriter<Col> out(s, body(), kColumns);
///     MonitorWriter<Col> rows(out, order, {.headingCol = Sl, .labelCol = Name, ...});
///     for (const plat::Row& a : agents) {
///         rows.agent(unit, promoter, inspector);   // headings, the closing total, number
///         out.set(Code, ...);                       // the agent's own cells
///     }
///     rows.groups().close();
template <class Col>
class MonitorWriter {
public:
    MonitorWriter(common::RowWriter<Col>& out, const MonitorOrder& order, typename common::GroupRows<Col>::Rules rules,
                  common::RowLook unitLook = {})
        : walk_(order.walk()), groups_(out, std::move(rules)), unitLook_(std::move(unitLook))
    {
    }

    /// Before an agent's row: the unit heading where the unit changes, where the group
    /// changes the open group's total and the group's heading; then the agent's row,
    /// numbered within its group. Returns it.
    int agent(const QString& unit, const QString& promoter, const QString& inspector)
    {
        walk_.next(unit, promoter, inspector);
        if (walk_.newUnit()) groups_.heading(walk_.unitHeading(), unitLook_);
        if (walk_.newGroup()) groups_.group(walk_.groupKey(), walk_.groupHeading());
        walk_.written();
        return groups_.item();
    }
    common::GroupRows<Col>& groups() { return groups_; }

private:
    GroupWalk walk_;
    common::GroupRows<Col> groups_;
    common::RowLook unitLook_;
};

/// The in-memory agent table: columns by key, rows of texts. Row r (from 1) is rows[r - 1],
/// its cell under column k (from 1) rows[r - 1][k - 1]; every row has a cell per column.
class AgentTable {
public:
    QStringList keys;
    QList<QStringList> rows;

    /// Adds a column under `key` (every row gets an empty cell); its number. A key given
    /// twice finds the first column.
    int addColumn(const QString& key);
    /// The column of a key, 0 when none.
    int column(const QString& key) const { return columnOf(key, 1, columnCount()); }
    /// The column keyed `key` among columns [from, to]; 0 when none.
    int columnOf(const QString& key, int from, int to) const;
    int columnCount() const { return int(keys.size()); }
    QString heading(int col) const { return col >= 1 && col <= columnCount() ? keys[col - 1] : QString(); }

    /// Adds an empty row; its number.
    int addRow();
    int rowCount() const { return int(rows.size()); }
    /// Removes every row; the columns stay.
    void clearRows() { rows.clear(); }
    /// Removes rows and columns.
    void clear() { keys.clear(), rows.clear(); }

    QString text(int row, int col) const;
    QString text(int row, const QString& key) const { return text(row, column(key)); }
    /// Writes a cell; a key without column, or a row out of range, writes nothing.
    void setText(int row, int col, const QString& text);
    void setText(int row, const QString& key, const QString& text) { setText(row, column(key), text); }
    /// The number the cell's text starts with (0 for an empty text or none).
    plat::Decimal number(int row, int col) const { return plat::leadingNumber(text(row, col)); }
    plat::Decimal number(int row, const QString& key) const { return number(row, column(key)); }
    /// Writes a figure as its text.
    void setNumber(int row, int col, const plat::Decimal& value) { setText(row, col, value.toString()); }
    /// Adds `value` to the cell's number and writes the sum back as text.
    void add(int row, int col, const plat::Decimal& value) { setNumber(row, col, number(row, col) + value); }
    void add(int row, const QString& key, const plat::Decimal& value) { add(row, column(key), value); }

    /// The same on one row of `rows`, for passes that walk them.
    static plat::Decimal number(const QStringList& row, int col) { return plat::leadingNumber(row.at(col - 1)); }
    static void setNumber(QStringList& row, int col, const plat::Decimal& value) { row[col - 1] = value.toString(); }
    static void add(QStringList& row, int col, const plat::Decimal& value)
    {
        setNumber(row, col, number(row, col) + value);
    }
};

} // namespace mis
