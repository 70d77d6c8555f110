#pragma once
// The receipt record (circ_receipt): what every receipt screen shares about it.
//
// A receipt is money an agent pays to a unit, for one product and scheme, on the
// receipt day (receipt_day.h): sales money or a security deposit, in cash, by cheque or
// by demand draft. It is named by its unit and its number rec_no, taken from the
// product's series in the saving transaction ("DCIR_", "VCIR_", "VDRCT_" and the unit
// code); users whose user type is not 0 see it under its second number x_rec_no once
// the renumbering has given one. Receipts are never edited: a cancellation sets
// rec_cancel_flag and undoes its adjustments (allocation.h); printing sets
// rec_print_flag.
#include <QString>
#include <optional>

class QLineEdit;

#include "common/code_box.h"
#include "common/controls.h"
#include "platform/decimal.h"
#include "receipts/pay_types.h"

namespace receipts {

/// The series prefix of a product's receipt numbers ("" for a product without one).
QString SeriesPrefix(const QString& productCode);

/// The amount typed in a receipt's amount box, read whole: digit grouping commas are
/// allowed ("1,500" is 1500); anything else that is not a number ("12abc", "") gives
/// none.
std::optional<plat::Decimal> ReadReceiptAmount(const QString& text);

/// Whether the amount box's text counts as zero at a save: an amount that is zero to the
/// paisa, or a text with no number in front (empty, "abc"). A text that begins with a
/// number but is not wholly one ("12abc") is not zero: it is refused as no amount.
bool ReceiptAmountIsZero(const QString& text);

/// Why an amount cannot be saved as it stands ("" when it can): it has more than two
/// decimals (an amount is kept to the paisa and never rounded silently once typed), or
/// more whole digits than an amount column keeps.
QString AmountRefusal(const plat::Decimal& amount);

/// The bank code box of the money entries: F1 lists every bank by name and place
/// (captions as the agent picker's); a pick shows "name, place" in the name box.
common::CodeBoxSpec BankCodeBox(QLineEdit* code, QLineEdit* name);

/// "Security" or "Sales".
inline QString ModeText(bool security) { return security ? QStringLiteral("Security") : QStringLiteral("Sales"); }

/// Makes a search or number box select its whole text whenever it gets the focus
/// (common/controls.h).
using common::SelectAllOnFocus;

/// The number a user sees for a receipt: rec_no, or x_rec_no for a user whose user
/// type is not 0.
bool SeesSecondNumber();

// The messages of the receipt screens.
inline const QString kNoAgent = QStringLiteral("Please Enter Agent Code.   ");
inline const QString kZeroAmount = QStringLiteral("Receipt amount Cannot be Zero.   ");
inline const QString kBadAmount = QStringLiteral("Please enter the receipt amount as a positive number.   ");
inline const QString kAmountPlaces = QStringLiteral("Please enter the amount with no more than two decimals.   ");
inline const QString kAmountTooLarge = QStringLiteral("The amount is too large to be kept.   ");
inline const QString kNoChequeTypeAtSave = QStringLiteral("Please Select the Cheque Type.  ");
inline const QString kNoChequeType = QStringLiteral("Please Select the Cheque Type.   ");
inline const QString kNoChequeNo = QStringLiteral("Please Enter the Cheque No.   ");
inline const QString kNoEdit = QStringLiteral("Editing Receipts is not Allowed.   ");
inline const QString kSameNumber = QStringLiteral("The Same Receipt No Already Exists.   ");
inline const QString kDayClosed =
    QStringLiteral("This receipt day is finalised or billed: receipts can no longer be entered or cancelled in it.   ");
inline const QString kNotReceiptDay = QStringLiteral("Receipts are entered on the receipt day only: ");
inline const QString kEntryOpen =
    QStringLiteral("A receipt is being entered: please save or cancel it first.   ");
inline const QString kNoSuchReceipt = QStringLiteral("This receipt does not exist in this unit and product.   ");
inline const QString kNoSuchUnitReceipt = QStringLiteral("This receipt does not exist in this unit.   ");
inline const QString kAlreadyCancelled = QStringLiteral("This receipt is already cancelled.   ");
inline const QString kPrintUnsaved = QStringLiteral("Only a saved receipt can be printed.   ");
inline const QString kDailyBlocked = QStringLiteral(" Receipts For DAILY AGENTS is Blocked in this Software.   ");
inline const QString kCompanyTitle = QStringLiteral("Varnel Sotrava (P) Ltd. ");
/// The one unit that enters receipts of the daily.
inline const QString kDailyReceiptUnit = QStringLiteral("ZET");

} // namespace receipts
