/*
 * Holds the rules the receipt screens share for amounts, number series, the bank picker and the
 * current user's scope. Amount text is read strictly by ReadReceiptAmount, on which the zero test
 * builds; AmountRefusal then judges a value already read. The scope and the second-number test
 * read the shared application context at the moment of the call.
 */
#include "receipts/receipt_record.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "common/codes.h"
#include "common/context.h"
#include "platform/text.h"
#include "receipts/money_scope.h"

namespace receipts {

QString SeriesPrefix(const QString& productCode)
{
    if (productCode == codes::kDaily) return QStringLiteral("DCIR_");
    if (productCode == codes::kVesper) return QStringLiteral("VCIR_");
    if (productCode == codes::kSecondDaily) return QStringLiteral("VDRCT_");
    return {};
}

std::optional<plat::Decimal> ReadReceiptAmount(const QString& text)
{
    QString t = text.trimmed();
    // Grouping commas only between digits: "1,500", "1,50,000.00"; not ",5" or "5,".
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d{1,3}(,\\d{2,3})+(\\.\\d*)?$"));
    // Text with commas must match the grouping pattern before they are removed: "1,50,000.00"
    // becomes "150000.00", while "1500,00" is refused rather than read as 150000.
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

bool ReceiptAmountIsZero(const QString& text)
{
    const auto a = ReadReceiptAmount(text);
    // "0.004" rounds to 0.00 and counts as zero; "12abc" cannot be read strictly, so its leading
    // 12 decides and it does not.
    return a ? a->round(2).isZero() : plat::leadingNumber(text).isZero();
}

QString AmountRefusal(const plat::Decimal& amount)
{
    // Amount columns keep twelve whole digits (DECIMAL(18,6)).
    static const plat::Decimal kLimit = *plat::Decimal::parseStrict(u"1000000000000");
    // 10.005 changes when rounded and is refused for its decimals. The limit itself is refused
    // too, in either sign, but a negative amount within it passes here.
    if (amount.round(2) != amount) return kAmountPlaces;
    if (amount >= kLimit || -amount >= kLimit) return kAmountTooLarge;
    return {};
}

common::CodeBoxSpec BankCodeBox(QLineEdit* code, QLineEdit* name)
{
    common::CodeBoxSpec bank;
    bank.box = code;
    bank.name = name;
    // Columns count from 1 in the order of the SELECT below, so reordering that query would change
    // the name shown.
    bank.nameText = [](const PickedRow& r) { return r.column(2) + QStringLiteral(", ") + r.column(3); };
    bank.picker = {[] {
                       return PickerQuery{QStringLiteral("SELECT bank_code, bank_name, bank_location FROM bankmaster "
                                                         "ORDER BY bank_name, bank_location"),
                                          {}};
                   },
                   3, QStringLiteral("Agents"), 9200,
                   {{1200, QStringLiteral("Agent Code")}, {5000, QStringLiteral("Bank Name")},
                    {3000, QStringLiteral("Location")}}};
    return bank;
}


bool SeesSecondNumber() { return mdlSotrava::ctx().CurrentUserType; }

MoneyScope MoneyScope::current()
{
    const auto& c = mdlSotrava::ctx();
    return {c.CurrentUnitCode, c.CurrentProductCode, c.CurrentSchemeCode, c.CurrentUserId, c.CurrentUserType};
}

} // namespace receipts
