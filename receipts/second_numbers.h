#pragma once
// The second receipt numbering: a continuous second number (x_rec_no) for the
// receipts of a date range, which users whose user type is not 0 see in place of the
// receipt's own number.
//
// The receipts of the range (both use flags, uncancelled, of the current unit, product
// and scheme) are listed by date and number; the numbers proposed continue from a
// typed number (NextCode of it for the first, and so on). Writing them runs in one
// transaction: every receipt named must still be there, and no second number may end
// up on two uncancelled receipts of the product and scheme being numbered (one from an
// earlier numbering of an overlapping range, or one another workstation is writing at
// the same moment): then nothing is written and the number is named. Cancelled receipts
// and those of other products and schemes keep whatever second number they had.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db.h"
#include "receipts/money_scope.h"

namespace receipts {

/// The numbers after `typed`, `count` of them, each NextCode of the one before.
QStringList ProposeSecondNumbers(const QString& typed, int count);

struct SecondNumber {
    QString recNo;       ///< the receipt's own number
    QDate recDate;
    QString secondNo;    ///< the second number to give it
};

/// Writes the second numbers of receipts of the scope's unit and product in one
/// transaction. Returns "" when written, else the refusal or the database's error text
/// (nothing written).
QString WriteSecondNumbers(const plat::Db& db, const MoneyScope& scope, const std::vector<SecondNumber>& numbers);

} // namespace receipts
