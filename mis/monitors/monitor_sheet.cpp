/*
 * Holds what the monitors share: scheme and key look-ups, the walk that finds where a unit or
 * group changes, and an in-memory table of texts. For each agent the walk needs next(), then the
 * newUnit() and newGroup() questions, then written(), which makes that agent the one the next is
 * compared with.
 */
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
    // The separator keeps unit "AB" with code "C1" apart from unit "A" with code "BC1".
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
    // The previous keys start empty, so a first agent without a name still opens a group, under
    // kNoName.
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
    // column() gives 0 for an unknown key, which ends here without a write. The row's own size is
    // checked as well, since rows is public and a row may be shorter than keys.
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount() || col > rows[row - 1].size()) return;
    rows[row - 1][col - 1] = text;
}

} // namespace mis
