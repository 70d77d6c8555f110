#pragma once
// Calendar receipts: money an agent pays for calendars, matched by hand against the
// open lines of the agent's calendar account (circ_calbilldetails, written by the
// daily's bill run).
//
// A calendar receipt is a row of circ_receipt with product "CLNDR" and scheme
// "CMB00017", numbered from the unit's "CALR_" series. Its remits are rows of
// circ_caladjustbill, numbered from the unit's "ADJ_" series: the receipt on the entry
// side ('R', rec_no), the calendar line on the other ('B', the line's own number
// bill_trans_id), and the amount put on it.
//
// Model. An open line is a line of the agent's account in the unit whose
// bill_util_flag is 0. Its balance is its own amount (bill_debit_amount) less the live
// (uncancelled) remits that name it; a line that carries no debit (a receipt or
// journal line of the bill run) is offered with what is left of nothing. The user puts
// a remit on a line by hand (CalendarRemits): never above the line's balance, and all
// remits together never above the receipt's amount; what is left of the amount stays
// on account. A line whose remit pays its whole balance is flagged settled and is no
// longer offered; a part payment leaves it open with a smaller balance. The lines of a
// bill that carry no debit go with its debit lines: settled by the save that settles
// the bill's last open debit line, reopened by the cancellation that reopens one.
//
// Two workstations. Every save and cancellation of a unit's calendar receipts takes
// the unit's "ADJ_" series row once its day is checked (below), before any other row,
// so they run one after another in a unit; a save then locks the lines it remits on
// and reads their remits again, and refuses a remit above what is now left (the
// balances on the screen are those read when the agent's lines were loaded).
//
// A cancellation (user 1, from the day list) sets the receipt's cancel flag, cancels
// its live remits and reopens the lines they named (a debit journal named with kind
// 'D' is reopened too), in one transaction.
//
// Closed days. The daily's bill run puts every calendar receipt of its period on the
// bill it makes, so a save and a cancellation check the receipt's day inside their
// transaction first, under a share lock of its closing rows (receipts/closed_days.h):
// one that comes before a bill run's closings is on the bill (a cancelled receipt is
// not), one that comes after them is refused in its closed day (kDayClosed).
//
// Days ahead. The calendar receipt list's New opens the entry on the next receipt day
// (receipts/receipt_day.h: the day after the last closed receipt day, or tomorrow
// while none is closed), so a receipt may be dated up to that day and no later: one
// dated further ahead would wait, unbilled, until the bill of its month, so a save
// refuses it and names the receipt day (CalendarDayRefusal).
//
// Nothing here reads the login context or shows a message: the screens pass the scope
// (receipts/money_scope.h) and show what is returned.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "common/codes.h"
#include "common/numbers.h"
#include "platform/db.h"
#include "platform/decimal.h"
#include "receipts/money_scope.h"

namespace receipts {

inline const QString kCalendarProduct = codes::kCalendar;
inline const QString& kCalendarScheme = codes::kCalendarSale;
inline const QString kCalendarSeries = QStringLiteral("CALR_");
inline const QString kCalendarAdjustSeries = QStringLiteral("ADJ_");

inline const QString kRemitAboveBalance = QStringLiteral("Remit cannot be greater than Balance.   ");
inline const QString kRemitBelowZero = QStringLiteral("Remit cannot be less than Zero.   ");
inline const QString kRemitAboveAmount = QStringLiteral("Remit Total cannot be greater than Receipt Amount.   ");
inline const QString kRemitTakenMeanwhile =
    QStringLiteral("Another receipt was saved against these bills meanwhile: a remit is now more than is left "
                   "on its line. Please load the agent's bills again.   ");

/// The refusal of a calendar receipt dated after the receipt day, which %1 names.
inline const QString kCalendarAfterReceiptDay =
    QStringLiteral("Receipts can be entered up to %1, the next receipt day.   ");

/// Why a calendar receipt cannot be dated `day` while `receiptDay` is the next receipt
/// day ("" when it can): a day after the receipt day, which the refusal names in the
/// program's short form.
QString CalendarDayRefusal(const QDate& day, const QDate& receiptDay);

/// One open line of an agent's calendar account.
struct CalendarLine {
    QString billNo;   ///< the monthly bill the line belongs to
    QString transId;  ///< the line's own number, which remits name
    QDate date;
    plat::Decimal amount;   ///< its debit
    plat::Decimal balance;  ///< its debit less its live remits
};

/// The open lines of an agent code in the scope's unit, by date and line number.
std::vector<CalendarLine> LoadCalendarLines(const plat::Db& db, const MoneyScope& scope, const QString& agentCode);

/// The remits a user puts on the lines of one receipt.
class CalendarRemits {
public:
    enum class Result {
        Taken,         ///< the remit stands
        AboveBalance,  ///< refused: the line keeps its earlier remit
        AboveAmount,   ///< refused: the line's remit becomes 0
        BelowZero,     ///< refused: the line keeps its earlier remit
    };

    /// New lines: every remit empty.
    void setLines(std::vector<CalendarLine> lines);
    /// A new amount: every remit emptied.
    void setAmount(const plat::Decimal& amount);
    /// The same lines with their balances as they stand now; the remits stay.
    void updateBalances(const std::vector<CalendarLine>& lines);
    /// Puts `value` on line `i` (see Result).
    Result remit(int i, const plat::Decimal& value);

    const std::vector<CalendarLine>& lines() const { return lines_; }
    const plat::Decimal& amount() const { return amount_; }
    /// The remit of line `i`; none while it was never typed (or emptied by a new amount).
    std::optional<plat::Decimal> remitOf(int i) const { return remits_[size_t(i)]; }
    /// The line's balance less its remit.
    plat::Decimal remaining(int i) const;
    plat::Decimal total() const;
    /// The amount less the remits.
    plat::Decimal onAccount() const { return amount_ - total(); }
    /// The receipt's settled flag: 1 once nothing of the amount stays on account.
    int utilFlag() const { return onAccount().sign() <= 0 ? 1 : 0; }

private:
    std::vector<CalendarLine> lines_;
    std::vector<std::optional<plat::Decimal>> remits_;
    plat::Decimal amount_;
};

/// Inside the saving transaction, first of all: takes the unit's adjustment series
/// (locked until the transaction ends; a missing series row throws its message as a
/// plat::DbError), locks the remitted lines and reads their remits again. A line
/// settled or paid further meanwhile, so that its remit is above what is left, gives
/// kRemitTakenMeanwhile; "" when the remits still stand. The lines' balances are
/// brought up to date.
QString RecheckRemits(const plat::Db& db, const MoneyScope& scope, CalendarRemits& remits);

/// Inside the saving transaction, after RecheckRemits(): one adjustment per remit
/// other than 0, numbered from `draw` in line order, and the lines paid in full
/// flagged settled. The series is written back. Returns the adjustments written.
int WriteCalendarRemits(const plat::Db& db, const MoneyScope& scope, mdlSotrava::NumberDraw& draw,
                        const QString& recNo, const CalendarRemits& remits);

/// Cancels calendar receipt `recNo` (its own number) of the scope's unit in one
/// transaction: its flag, its live remits, the lines and journals they settled
/// reopened. Refused in a closed (finalised or billed) day. Returns "" when done, else
/// what to show (nothing is written then).
QString CancelCalendarReceipt(const plat::Db& db, const MoneyScope& scope, const QString& recNo);

/// One calendar receipt of a day list.
struct ListedCalendarReceipt {
    QString shownNo;  ///< x_rec_no for a user who sees flagged rows, else rec_no
    QString recNo;
    QString agentCode;
    QString agentName;
    int payType = codes::kPayCash;
    plat::Decimal amount;
    bool security = false;
    QString remarks;
};

/// The uncancelled calendar receipts of a day in the scope's unit whose agent has a
/// detail row of the calendar scheme, by rec_no; rows whose use flag is set only for a
/// user who sees them.
std::vector<ListedCalendarReceipt> ListCalendarReceipts(const plat::Db& db, const MoneyScope& scope, const QDate& day);

} // namespace receipts
