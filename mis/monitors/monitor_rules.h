#pragma once
// What the MIS monitors share beside their screen frame (common/monitor_frame.h):
//   - IsRegularAgentCode: whether an agent is listed at all, from its code and its own
//     unit alone. Letters and pairs of letters in the code leave an agent out (a
//     special agent: subscription, free, bulk ...); keep-lists of whole codes bring
//     some back. The monitors use one variant, the collection target chart another.
//   - WriteColumnTotals: the group and grand totals of one column, found by the row
//     kinds of the sheet's kind column ("st" a group total, "gt" the grand total); each
//     screen sets where the kinds stand, the first row walked and what a cell adds.
//   - AgentTable: an in-memory table of agent rows whose columns are found by their key
//     texts (month keys such as "Jan-10.Srt"); every cell is text and reads as the
//     number it starts with.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/decimal.h"

namespace plat {
class SheetModel;
}

namespace mis {

/// A missing promoter's or inspector's name in group headings and group keys.
inline const QString kNoName = QStringLiteral("No Name");

/// The scheme whose agents a monitor lists: "CMB00004" for "DLY", "CMB00001" for
/// "VSP", "" (no agent) for any other product.
QString MonitorScheme(const QString& productCode);

/// The monitors' agent query up to its conditions: each agent of the scheme (bound
/// first) with its promoter and its unit's inspector (an inspector code names one
/// inspector of a unit; inner joins: an agent without either is not listed); columns
/// agent_serialno, agent_code, agent_name, agent_location, unit_code, promoter_name,
/// ins_name, agent_character. The caller adds "WHERE ...".
QString MonitorAgentsSql();

/// The key by which a monitor finds an agent's rows of another query by the agent's unit
/// and code (or serial number), as the server matches both (plat::matchKey). Documents
/// read for the chosen unit alone are found by plat::matchKey of the serial number.
QString UnitCodeKey(const QString& unit, const QString& code);

/// A monitor's walk over its agents in unit and group order: whether the agent about to
/// be written starts a unit ("Unit : " heading) and a group (by promoter: the promoter's
/// name is the key and "<inspector> - <promoter>" the heading; by inspector: the
/// inspector's name both; a missing name counts as "No Name"). Without a type there are
/// no groups.
class GroupWalk {
public:
    enum class By { Promoter, Inspector, None };
    explicit GroupWalk(By by) : by_(by) {}
    /// The agent about to be written.
    void next(const QString& unit, const QString& promoter, const QString& inspector);
    bool newUnit() const { return unit_ != prevUnit_; }
    bool newGroup() const;
    QString unitHeading() const { return QStringLiteral("Unit : ") + unit_; }
    QString groupHeading() const;
    /// The agent was written: the next one is compared with it.
    void written();

private:
    By by_;
    QString unit_, promoter_, inspector_, promoterKey_, inspectorKey_;
    QString prevUnit_, prevPromoter_, prevInspector_;
};

/// Which screens' rule applies: the monitors', or the collection target chart's, which
/// also leaves out "A" and "C" in unit "MRV" and keeps three of its codes.
enum class AgentCodeRule { Monitor, Chart };

/// True when the agent of `agentCode` in its own unit `unitCode` is listed. Both texts
/// compare exactly as stored: case-sensitive, untrimmed.
bool IsRegularAgentCode(const QString& agentCode, const QString& unitCode, AgentCodeRule rule);

/// How a screen's column totals are written.
struct ColumnTotals {
    int kindColumn = 0;  ///< where "st" and "gt" stand
    int firstRow = 1;    ///< the first row walked
    enum class Adds {
        Every,           ///< every cell's number, negatives included
        AboveZero,       ///< only numbers above 0
        LeadingAboveZero ///< only numbers above 0, read as the number the cell's text starts with
    } adds = Adds::Every;
};

/// Walks the rows from settings.firstRow to the last: an "st" row gets the group sum
/// (which starts again), a "gt" row the grand sum; every other row adds its cell of
/// `col` to both. Empty and text cells add nothing.
void WriteColumnTotals(plat::SheetModel& sheet, int col, const ColumnTotals& settings);

/// The in-memory agent table: columns by key, rows of texts.
class AgentTable {
public:
    /// Adds a column under `key`; its number (from 1). A key given twice finds the
    /// first column.
    int addColumn(const QString& key);
    /// The column of a key, 0 when none.
    int column(const QString& key) const { return keys_.value(key, 0); }
    int columnCount() const { return int(headings_.size()); }
    QString heading(int col) const { return col >= 1 && col <= columnCount() ? headings_[col - 1] : QString(); }

    /// Adds an empty row; its number (from 1).
    int addRow();
    int rowCount() const { return int(rows_.size()); }
    /// Removes every row; the columns stay.
    void clearRows() { rows_.clear(); }
    /// Removes rows and columns.
    void clear();

    QString text(int row, int col) const;
    QString text(int row, const QString& key) const { return text(row, column(key)); }
    /// Writes a cell; a key without column, or a row out of range, writes nothing.
    void setText(int row, int col, const QString& text);
    void setText(int row, const QString& key, const QString& text) { setText(row, column(key), text); }
    /// The number the cell's text starts with (0 for an empty text or none).
    plat::Decimal number(int row, int col) const;
    plat::Decimal number(int row, const QString& key) const { return number(row, column(key)); }
    /// Adds `value` to the cell's number and writes the sum back as text.
    void add(int row, const QString& key, const plat::Decimal& value);

private:
    QStringList headings_;
    QHash<QString, int> keys_;
    QList<QStringList> rows_;
};

} // namespace mis
