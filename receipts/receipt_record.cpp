#include "receipts/receipt_record.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "common/context.h"

namespace receipts {

QString SeriesPrefix(const QString& productCode)
{
    if (productCode == QLatin1String("DLY")) return QStringLiteral("DCIR_");
    if (productCode == QLatin1String("VSP")) return QStringLiteral("VCIR_");
    if (productCode == QLatin1String("VDLY")) return QStringLiteral("VDRCT_");
    return {};
}

std::optional<plat::Decimal> ReadReceiptAmount(const QString& text)
{
    QString t = text.trimmed();
    // Grouping commas only between digits: "1,500", "1,50,000.00"; not ",5" or "5,".
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{2,3})+(\\.\\d*)?$"));
    if (t.contains(QLatin1Char(','))) {
        if (!grouped.match(t).hasMatch()) return std::nullopt;
        t.remove(QLatin1Char(','));
    }
    try {
        return plat::Decimal::parseStrict(t);
    } catch (const plat::DecimalOverflow&) {
        return std::nullopt;
    }
}

QString PayTypeText(int position)
{
    if (position == 0) return QStringLiteral("Cash");
    if (position == 1) return QStringLiteral("Cheque");
    return QStringLiteral("DD");
}


bool SeesSecondNumber() { return mdlSotrava::ctx().CurrentUserType; }

} // namespace receipts
