#include "mis/monitors/monitor_sheet.h"

#include <QLocale>
#include <algorithm>

#include "common/codes.h"
#include "platform/sheet.h"

namespace mis {

QString MonitorScheme(const QString& productCode)
{
    if (productCode == codes::kDaily) return codes::kDailySale;
    if (productCode == codes::kVesper) return codes::kVesperSale;
    return {};
}

QString monthKey(const QDate& day) { return QLocale::c().toString(day, QStringLiteral("MMM-yyyy")); }

QString UnitCodeKey(const QString& unit, const QString& code)
{
    return plat::matchKey(unit) + QChar(0x1f) + plat::matchKey(code);
}

// ---- the walk

GroupWalk::By GroupWalk::byType(const QString& type)
{
    if (type == QLatin1String("Promoter")) return By::Promoter;
    if (type == QLatin1String("Inspector")) return By::Inspector;
    return By::None;
}

void GroupWalk::next(const QString& unit, const QString& promoter, const QString& inspector)
{
    unit_ = unit;
    inspector_ = inspector;
    promoterKey_ = promoter.isEmpty() ? kNoName : promoter;
    inspectorKey_ = inspector.isEmpty() ? kNoName : inspector;
}

bool GroupWalk::newGroup() const
{
    switch (by_) {
    case By::Promoter: return promoterKey_ != prevPromoter_;
    case By::Inspector: return inspectorKey_ != prevInspector_;
    case By::None: break;
    }
    return false;
}

QString GroupWalk::groupHeading() const
{
    if (by_ == By::Promoter && heading_ == Heading::InspectorAndPromoter)
        return inspector_ + QStringLiteral(" - ") + promoterKey_;
    return groupKey();
}

void GroupWalk::written()
{
    prevUnit_ = unit_;
    prevPromoter_ = promoterKey_;
    prevInspector_ = inspectorKey_;
}

// ---- the rows

MonitorRows::MonitorRows(plat::SheetModel& s, const MonitorGroups& groups, GroupWalk::By by)
    : s_(s), g_(groups), walk_(by), next_(groups.firstRow)
{
}

int MonitorRows::agent(const QString& unit, const QString& promoter, const QString& inspector)
{
    walk_.next(unit, promoter, inspector);
    if (walk_.newUnit()) s_.setText(next_++, g_.headingColumn, walk_.unitHeading());
    if (walk_.newGroup()) {
        if (next_ != g_.openRow) total(false);
        s_.setText(next_++, g_.headingColumn, walk_.groupHeading());
        serial_ = 0;
    }
    ++serial_;
    ++listed_;
    s_.setText(next_, g_.headingColumn, QString::number(serial_));
    return next_;
}

void MonitorRows::written(int rows)
{
    next_ += rows;
    walk_.written();
}

int MonitorRows::total(bool grand)
{
    const int row = next_;
    next_ = g_.totalBlock(s_, row, grand, listed_);
    return row;
}

int MonitorRows::close(int read)
{
    if (read == 0) return 0;
    total(false);
    return total(true);
}

// ---- the summary

int WriteGroupSummary(plat::SheetModel& sheet, const GroupSummary& g)
{
    using Line = GroupSummary::Line;
    auto looks = [&](int line, Line which) {
        if (g.looks) g.looks(line, which);
    };
    auto range = [](int from, int to) {
        std::vector<int> cols;
        for (int c = from; c <= to; ++c) cols.push_back(c);
        return cols;
    };
    const std::vector<int> figures =
        !g.figures.empty() ? g.figures : g.firstFigure > 0 ? range(g.firstFigure, g.lastFigure) : std::vector<int>{};
    const std::vector<int> counted = !g.counted.empty() ? g.counted : range(g.countFrom, g.countTo);
    auto copyFigures = [&](int from, int to) {
        for (int c : figures)
            sheet.setNumber(to, c, g.leadingNumbers ? plat::leadingNumber(sheet.text(from, c)) : sheet.number(from, c));
    };
    auto count = [&](int row) {
        if (g.countColumn <= 0) return;
        int n = 0;
        for (int c : counted)
            if (sheet.number(row, c) > plat::Decimal()) ++n;
        sheet.setNumber(row, g.countColumn, n);
    };
    int line = g.label;
    for (int r = 1; r <= g.label; ++r) {
        const QString kind = sheet.text(r, g.kindColumn);
        if (kind == common::kinds::kMonitorGroupHeading) {
            sheet.setText(++line, g.lineName, sheet.text(r, g.headingName));
            looks(line, Line::Group);
        } else if (kind == common::kinds::kMonitorSubTotal) {
            count(r);
            copyFigures(r, line);
            looks(line, Line::Totals);
        } else if (kind == common::kinds::kMonitorGrandTotal) {
            count(r);
            sheet.setText(++line, g.grandLineLabel, sheet.text(r, g.grandLabel));
            copyFigures(r, line);
            looks(line, Line::Grand);
        }
    }
    sheet.setLastRow(std::max(sheet.lastRow(), line));
    return line;
}

// ---- the agent table

int AgentTable::addColumn(const QString& key)
{
    keys << key;
    for (QStringList& row : rows) row << QString();
    return columnCount();
}

int AgentTable::columnOf(const QString& key, int from, int to) const
{
    for (int c = std::max(from, 1); c <= to && c <= columnCount(); ++c)
        if (keys.at(c - 1) == key) return c;
    return 0;
}

int AgentTable::addRow()
{
    rows << QStringList(columnCount());
    return rowCount();
}

QString AgentTable::text(int row, int col) const
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount()) return {};
    return rows[row - 1].value(col - 1);
}

void AgentTable::setText(int row, int col, const QString& text)
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount() || col > rows[row - 1].size()) return;
    rows[row - 1][col - 1] = text;
}

} // namespace mis
