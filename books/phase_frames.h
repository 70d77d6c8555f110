#pragma once
// The frame of each book phase: what the phase shares with its row-by-row reference
// (tests/support/reference/books.h), so that the two differ only in how they work the
// rows out: the start (the delete of the period's rows, the count the progress shows,
// the notes), the captions, the columns written and the fixed values of the book.
// books/ and the reference only.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <utility>

#include "books/phases.h"
#include "platform/db.h"
#include "platform/decimal.h"

namespace books::frames {

namespace trial_balance {
/// Deletes the period's rows and counts the agents; false when nothing more is to be done
/// (no agents, or a product other than the daily).
bool start(const plat::Db& db, const GenerationParams& p, BatchProgress& progress);
QString caption(const QString& agent);
} // namespace trial_balance

namespace book_debts {
/// The days of the agents' opening lines (June 2006).
extern const QString kOpeningFrom;
extern const QString kOpeningTo;
extern const QStringList kColumns;
/// The agents of the unit and the login scheme (`?`: unit, scheme).
extern const QString kAgents;
/// Deletes the day's rows and counts the agents; 0 ends the phase without a word.
int start(const plat::Db& db, const GenerationParams& p, BatchProgress& progress);
QString caption(int done, int total);
} // namespace book_debts

namespace daily_outstanding {
extern const QStringList kColumns;
/// The last day of the period before, whose outstanding row gives the bill before.
QDate previousTo(const GenerationParams& p);
/// Needs the period text; deletes the period's rows (or the one agent's) and counts the
/// agents; false when nothing more is to be done.
bool start(const plat::Db& db, const GenerationParams& p, BatchProgress& progress);
QString caption(const QString& agent, int n, int total);
/// The kinds of line outside the bill amount.
const QStringList& outsideBill();
} // namespace daily_outstanding

namespace sales_day_book {
extern const QStringList kColumns;
/// The period's bills with their agents (`?`: unit, first and last day).
extern const QString kBillsOfPeriod;
/// Deletes the book's rows of the period and counts the bills; 0 when there are none.
int start(const plat::Db& db, const GenerationParams& p, const QString& book, BatchProgress& progress);
} // namespace sales_day_book

namespace weekly_outstanding {
/// What differs between the two products.
struct Kind {
    QString table;         ///< circ_outstanding
    QString header;        ///< circ_bill
    QString lines;         ///< circ_billdetails
    QString defaultScheme; ///< the scheme of an empty scheme box
    bool vesper;           ///< the security is carried on; else it is 0
};
extern const Kind kVesper;
extern const Kind kVdly;
extern const QStringList kColumns;
/// The outstanding scheme of the run: the box's, or the product's sale scheme.
QString schemeOf(const Kind& k, const GenerationParams& p);
/// The period text, the delete, the count; false when nothing more is to be done.
bool start(const Kind& k, const plat::Db& db, const GenerationParams& p, const QString& scheme,
           BatchProgress& progress);
/// The first and last day of the week before.
std::pair<QDate, QDate> previousWeek(const Kind& k, const plat::Db& db, const GenerationParams& p);
/// The scheme whose amendments undo the current copies back to the week's last day.
QString amendedScheme(const Kind& k, const QString& scheme);
QString caption(const QString& agent);
} // namespace weekly_outstanding

namespace control_account {
/// The amounts of the twenty heads, by priority - 1.
using Amounts = std::array<plat::Decimal, 20>;
extern const QStringList kColumns;
/// The form: its use flag, and the conditions it adds to the lines, receipts and
/// journals it reads.
struct Form {
    int use;
    QString lines;     ///< " AND bill_use_flag = 0" or ""
    QString receipts;  ///< " AND rec_use_flag = 0" or ""
    QString fromSecurity;
    QString toSecurity;
};
Form form(bool flagged);
void deleteRows(const plat::Db& db, const GenerationParams& p, int use);
/// The derived heads, from the others as they stand.
void derive(Amounts& h);
/// A head's row as stored.
QVariantList row(const GenerationParams& p, int use, int priority, const plat::Decimal& amount);
inline plat::Decimal r2(const plat::Decimal& d) { return d.round(2); }
/// Security receipts and the two transfer heads, from the receipts and journals.
plat::Decimal securityReceipts(const plat::Db& db, const GenerationParams& p, const Form& f);
plat::Decimal transfers(const plat::Db& db, const GenerationParams& p, bool from, const Form& f);
} // namespace control_account

} // namespace books::frames
