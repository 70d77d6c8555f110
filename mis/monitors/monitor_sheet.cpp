#include "mis/monitors/monitor_sheet.h"

#include <QLocale>
#include <algorithm>

#include "platform/sheet.h"

namespace mis {

QString MonitorScheme(const QString& productCode)
{
    if (productCode == QLatin1String("DLY")) return QStringLiteral("CMB00004");
    if (productCode == QLatin1String("VSP")) return QStringLiteral("CMB00001");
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

// ---- the totals

void WriteColumnTotals(plat::SheetModel& sheet, int col, const ColumnTotals& settings)
{
    WriteColumnTotals(sheet, col, col, settings);
}

void WriteColumnTotals(plat::SheetModel& sheet, int firstCol, int lastCol, const ColumnTotals& settings)
{
    using Adds = ColumnTotals::Adds;
    const int cols = lastCol - firstCol + 1;
    if (cols <= 0) return;
    const int measures = settings.measureOf ? int(settings.measureAdds.size()) : 1;
    // Per measure and column: the group's running sum and the grand sum.
    std::vector<plat::Decimal> group(size_t(measures * cols)), grand(size_t(measures * cols));
    for (int r = settings.firstRow; r <= sheet.lastRow(); ++r) {
        int m = 0;
        if (settings.measureOf) {
            m = settings.measureOf(r);
            if (m < 0 || m >= measures) continue;
        }
        const Adds adds = settings.measureOf ? settings.measureAdds[size_t(m)] : settings.adds;
        const QString kind = sheet.text(r, settings.kindColumn);
        const bool subTotal = kind == settings.subTotal;
        const bool grandTotal = !subTotal && kind == settings.grandTotal;
        for (int i = 0; i < cols; ++i) {
            const int col = firstCol + i;
            plat::Decimal& groupSum = group[size_t(m * cols + i)];
            plat::Decimal& grandSum = grand[size_t(m * cols + i)];
            if (subTotal) {
                sheet.setNumber(r, col, groupSum);
                groupSum = plat::Decimal();
            } else if (grandTotal) {
                sheet.setNumber(r, col, grandSum);
            } else {
                const plat::Decimal value =
                    adds == Adds::LeadingAboveZero ? plat::leadingNumber(sheet.text(r, col)) : sheet.number(r, col);
                if (adds != Adds::Every && !(value > plat::Decimal())) continue;
                groupSum += value;
                grandSum += value;
            }
        }
    }
}

// ---- the summary

int WriteGroupSummary(plat::SheetModel& sheet, const GroupSummary& g)
{
    using Line = GroupSummary::Line;
    auto looks = [&](int line, Line which) {
        if (g.looks) g.looks(line, which);
    };
    auto copyFigures = [&](int from, int to) {
        if (g.firstFigure <= 0) return;
        for (int c = g.firstFigure; c <= g.lastFigure; ++c)
            sheet.setNumber(to, c, g.leadingNumbers ? plat::leadingNumber(sheet.text(from, c)) : sheet.number(from, c));
    };
    auto count = [&](int row) {
        if (g.countColumn <= 0) return;
        int n = 0;
        for (int c = g.countFrom; c <= g.countTo; ++c)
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
