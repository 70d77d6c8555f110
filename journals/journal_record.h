#pragma once
// The journal record (circ_journalentry): one debit or one credit on an agent's
// account, against an account head, for one product of one unit on one day.
//
// Keyed journals take their side from their head: a head whose ac_dr_cr is 0 makes
// the amount a debit, any other value a credit; je_aff_sec copies the head's
// ac_aff_sec. The head and the agent are read again when the journal is saved, so
// the side follows the head code and the serial number follows the agent code that
// the journal carries, whatever was picked before. Outside the head office a user of
// group "3" posts the dishonoured-cheque head only.
//
// Numbers come from the product's series ("JOUR_" for "VSP", "DJOUR_" for "DLY" and
// "CLNDR", "VDJNR_" for "VDLY", each followed by the unit code), taken under lock in
// the saving transaction (common/numbers.h); other products have no series, and their
// journals are not saved. Journals are never edited; the bill runs write journals of
// their own on the head "JE00016".
//
// Journal days: the list opens on the day after the last closed "JOUR" day (today
// itself when that is today, or when none is closed), and New starts a journal on the
// day after the last closed day (tomorrow when none is closed); both pass over the
// days on which the product is not published.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

#include "common/codes.h"
#include "platform/db.h"
#include "platform/decimal.h"

namespace journals {

/// The dishonoured-cheque head: the only head group "3" posts outside the head office.
inline const QString& kDishonouredHead = codes::kHeadDishonoured;

/// The series prefix of a product's journals ("" for a product without one).
QString JournalSeriesPrefix(const QString& productCode);

/// An account head as a journal uses it.
struct JournalHead {
    QString code;
    QString name;
    bool credit = false;  ///< ac_dr_cr other than 0
    int affSec = 0;       ///< ac_aff_sec
};

/// The head of a code (trimmed), or none.
std::optional<JournalHead> ReadHead(const plat::Db& db, const QString& code);

/// Whether the logged-in user may post on a head in the current unit: outside the head
/// office a user of group "3" posts the dishonoured-cheque head only.
bool MayPostHead(const QString& headCode);

/// The picker's (and a typed code's) heads for the logged-in user: codes beginning
/// with `typed`, limited as MayPostHead says, in code order. SQL and its values.
std::pair<QString, QVariantList> HeadQuery(const QString& typed, bool exact = false);

/// Debit and credit of a keyed journal of `amount` on a head.
struct JournalSides {
    plat::Decimal debit;
    plat::Decimal credit;
};
JournalSides SidesOf(const JournalHead& head, const plat::Decimal& amount);

/// The amount typed on the journal screen, read whole ("1,000" is 1000); anything that
/// is not a number gives none.
std::optional<plat::Decimal> ReadJournalAmount(const QString& text);

/// Inside the saving transaction: whether `day` lies in a closed (finalised or billed)
/// journal day of the unit and product. The closing rows looked at are share-locked, so
/// a closing of that day on another workstation (a finalisation, a bill run) waits for
/// the save, or the save waits for it and is then refused.
bool IsClosedJournalDay(const plat::Db& db, const QString& unitCode, const QString& productCode, const QDate& day);

/// The day the journal list shows when it opens.
QDate JournalListDay(const plat::Db& db = plat::Db::shared(), const QDate& today = QDate::currentDate());
/// The day New starts a journal on.
QDate NewJournalDay(const plat::Db& db = plat::Db::shared(), const QDate& today = QDate::currentDate());

// The messages of the journal screens.
inline const QString kNoAgentCode = QStringLiteral("Please Enter the Agent Code.   ");
inline const QString kBadAgent = QStringLiteral("Please Enter the Agent code correctly.   ");
inline const QString kNoAmount = QStringLiteral("Please Enter the amount.   ");
inline const QString kNoVoucher = QStringLiteral("Please enter the voucher no.  ");
inline const QString kNoHead = QStringLiteral("Please Select the journal Entry Head.   ");
inline const QString kCodeExists = QStringLiteral("The Journal Entry Code Already Exists.   ");
inline const QString kJournalDayClosed =
    QStringLiteral("This journal day is finalised or billed: journals can no longer be entered in it.   ");
inline const QString kEntryOpen =
    QStringLiteral("A journal is being entered: please save or cancel it first.   ");

} // namespace journals
