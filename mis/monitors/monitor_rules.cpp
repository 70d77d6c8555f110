#include "mis/monitors/monitor_rules.h"

#include <QSet>

#include "platform/sheet.h"
#include "platform/text.h"

namespace mis {

namespace {
const QString kRuq = QStringLiteral("RUQ");
const QString kMrv = QStringLiteral("MRV");

/// Codes of unit "RUQ" listed whatever their letters: SC001 to SC015, SC018, SC020, SM003.
const QSet<QString>& ruqKeepList()
{
    static const QSet<QString> codes = [] {
        QSet<QString> s;
        for (int i = 1; i <= 15; ++i) s.insert(QStringLiteral("SC%1").arg(i, 3, 10, QLatin1Char('0')));
        s << QStringLiteral("SC018") << QStringLiteral("SC020") << QStringLiteral("SM003");
        return s;
    }();
    return codes;
}

bool leftOutByLetters(const QString& code, const QString& unit, AgentCodeRule rule)
{
    static const QString letters = QStringLiteral("SFBDXL");
    const bool mrvChart = rule == AgentCodeRule::Chart && unit == kMrv;
    for (const QChar ch : code) {
        if (letters.contains(ch)) return true;
        if (mrvChart && (ch == QLatin1Char('A') || ch == QLatin1Char('C'))) return true;
    }
    static const QStringList pairs{QStringLiteral("KP"), QStringLiteral("TH"), QStringLiteral("AC"),
                                   QStringLiteral("AK")};
    for (int i = 0; i + 1 < code.size(); ++i) {
        const QString pair = code.mid(i, 2);
        if (pairs.contains(pair)) return true;
        if (pair == QStringLiteral("KC") && unit == kMrv) return true;
    }
    return false;
}
} // namespace

QString MonitorScheme(const QString& productCode)
{
    if (productCode == QLatin1String("DLY")) return QStringLiteral("CMB00004");
    if (productCode == QLatin1String("VSP")) return QStringLiteral("CMB00001");
    return {};
}

QString MonitorAgentsSql()
{
    return QStringLiteral(
        "SELECT m.agent_serialno, d.agent_code, m.agent_name, m.agent_location, m.unit_code, p.promoter_name, "
        " i.ins_name, m.agent_character "
        "FROM circ_agentmaster m "
        "JOIN circ_agentdetails d ON d.agent_serialno = m.agent_serialno AND d.unit_code = m.unit_code "
        " AND d.agent_scheme_code = ? "
        "JOIN fieldpromoter p ON p.promoter_code = d.agent_promoter_code "
        "JOIN fieldinspector i ON i.ins_code = d.agent_inspector_code AND i.unit_code = d.unit_code ");
}

QString UnitCodeKey(const QString& unit, const QString& code)
{
    return plat::matchKey(unit) + QChar(0x1f) + plat::matchKey(code);
}

void GroupWalk::next(const QString& unit, const QString& promoter, const QString& inspector)
{
    unit_ = unit;
    promoter_ = promoter;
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
    return by_ == By::Inspector ? inspectorKey_ : inspector_ + QStringLiteral(" - ") + promoterKey_;
}

void GroupWalk::written()
{
    prevUnit_ = unit_;
    prevPromoter_ = promoterKey_;
    prevInspector_ = inspectorKey_;
}

bool IsRegularAgentCode(const QString& agentCode, const QString& unitCode, AgentCodeRule rule)
{
    if (!leftOutByLetters(agentCode, unitCode, rule)) return true;
    if (unitCode == kRuq && ruqKeepList().contains(agentCode)) return true;
    if (rule == AgentCodeRule::Chart && unitCode == kMrv &&
        (agentCode == QStringLiteral("AT174") || agentCode == QStringLiteral("AT182") ||
         agentCode == QStringLiteral("AT225")))
        return true;
    return false;
}

void WriteColumnTotals(plat::SheetModel& sheet, int col, const ColumnTotals& settings)
{
    using Adds = ColumnTotals::Adds;
    plat::Decimal group;
    plat::Decimal grand;
    for (int r = settings.firstRow; r <= sheet.lastRow(); ++r) {
        const QString kind = sheet.text(r, settings.kindColumn);
        if (kind == QStringLiteral("st")) {
            sheet.setNumber(r, col, group);
            group = plat::Decimal();
        } else if (kind == QStringLiteral("gt")) {
            sheet.setNumber(r, col, grand);
        } else {
            const plat::Decimal value = settings.adds == Adds::LeadingAboveZero ? plat::leadingNumber(sheet.text(r, col))
                                                                                 : sheet.number(r, col);
            if (settings.adds != Adds::Every && !(value > plat::Decimal())) continue;
            group += value;
            grand += value;
        }
    }
}

int AgentTable::addColumn(const QString& key)
{
    headings_ << key;
    if (!keys_.contains(key)) keys_.insert(key, int(headings_.size()));
    for (QStringList& row : rows_) row << QString();
    return int(headings_.size());
}

int AgentTable::addRow()
{
    QStringList row;
    for (int i = 0; i < headings_.size(); ++i) row << QString();
    rows_ << row;
    return int(rows_.size());
}

void AgentTable::clear()
{
    rows_.clear();
    headings_.clear();
    keys_.clear();
}

QString AgentTable::text(int row, int col) const
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount()) return {};
    return rows_[row - 1][col - 1];
}

void AgentTable::setText(int row, int col, const QString& text)
{
    if (row < 1 || row > rowCount() || col < 1 || col > columnCount()) return;
    rows_[row - 1][col - 1] = text;
}

plat::Decimal AgentTable::number(int row, int col) const
{
    return plat::leadingNumber(text(row, col));
}

void AgentTable::add(int row, const QString& key, const plat::Decimal& value)
{
    const int col = column(key);
    setText(row, col, (number(row, col) + value).toString());
}

} // namespace mis
