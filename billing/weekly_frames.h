#pragma once
// The frame of each weekly bill run: what the run shares with its row-by-row reference
// (tests/support/reference/weekly_bills.h), so that the two differ only in how they read
// the sources and write the rows: the tables and schemes, the rows as stored (header and
// lines of each kind), the columns of the receipts and journals they read, and for the
// second daily its rates, its return journals and their numbers. billing/ and the
// reference only.
#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "billing/weekly_detail.h"
#include "common/numbers.h"
#include "platform/db.h"
#include "platform/decimal.h"

namespace billing::weekly::frames {

namespace vesper {
extern const BillTables kTables;
extern const QString& kFreeScheme;  ///< free copies: never billed

QVariantList header(const GenerationParams& p, const QString& billNo, const RunAgent& a);

struct Line {
    QDate date;
    QString kind;
    int copies = 0;
    plat::Decimal rate, commission, debit, credit;
    int type = 0;
    QVariant recNo, chqNo, chqDate;
};
QVariantList line(const GenerationParams& p, const QString& billNo, const Line& l, int serial);
Line saleLine(const QDate& d, int copies, const Terms& t);
Line returnLine(const QDate& d, int copies, const plat::Decimal& amount);
Line receiptLine(const plat::Row& r);  ///< rec_date, rec_no, rec_chq_no, rec_chq_date, rec_total
Line journalLine(const plat::Row& r);  ///< je_date, je_journal_code, je_debit_amt, je_credit_amt

// The receipts and journals the bills take, with `?` for the product, days and unit.
extern const QString kReceiptColumns;
extern const QString kReceiptsWhere;
extern const QString kJournalColumns;
extern const QString kJournalsWhere;
} // namespace vesper

namespace vdly {
extern const BillTables kTables;
extern const QString& kSaleScheme;
extern const QString& kFreeScheme;  ///< free copies: never billed
extern const QString& kReturnHead;
extern const plat::Decimal kContributionPerCopy;

/// The rates of a run: a weekday copy at the daily's sale rate, a Sunday copy at the
/// Sunday rate; a missing rate counts 0.
struct Rates {
    plat::Decimal weekday, sunday;
    plat::Decimal of(const QDate& d) const { return d.dayOfWeek() == Qt::Sunday ? sunday : weekday; }
};
Rates ReadRates(const plat::Db& db);

QVariantList header(const GenerationParams& p, const QString& billNo, const RunAgent& a);

/// One line: what varies by kind; the agent's code goes on every line.
struct Line {
    QString product = {};
    QDate date = {};
    QString kind = {};
    int copies = 0;
    plat::Decimal rate = {}, commission = {}, debit = {}, credit = {};
    int serial = 0;
    int type = 0;
    QVariant pdt = {}, secPer = {}, commPer = {}, transId = {}, recNo = {}, chqNo = {}, chqDate = {};
};
QVariantList row(const GenerationParams& p, const QString& billNo, const QString& agent, const Line& l);
Line balanceLine(const GenerationParams& p, const QString& kind, int type, int serial, const plat::Decimal& amount);
Line saleLine(const GenerationParams& p, const QDate& d, int copies, const plat::Decimal& rate, const Terms& t,
              int serial);
Line contributionLine(const GenerationParams& p, const RunAgent& a, const plat::Decimal& total);

/// A receipt or journal as read: date, number, then the kind's own columns.
struct Credit {
    QDate date;
    QString number;  ///< rec_no or je_code: the order of a day's lines
    bool journal = false;
    bool security = false;
    plat::Decimal debit, credit;
    QVariant recNo, chqNo, chqDate;
};
Line creditLine(const GenerationParams& p, const Credit& c, int serial);

/// The columns read of a receipt and of a journal, and the credit each row gives; a
/// receipt or journal without an amount stops the run (its bill cannot be made).
extern const QString kReceiptColumns;
Credit receipt(const plat::Row& r);
extern const QString kJournalColumns;
Credit journal(const plat::Row& r);

/// The return journal of one day, dated the period's last day.
QVariantList returnJournal(const GenerationParams& p, const RunAgent& a, const QString& code, const QDate& day,
                           const plat::Decimal& amount, const QString& billNo);
/// Deletes the return journals of a bill that is replaced.
void deleteReturnJournals(const plat::Db& db, const GenerationParams& p, const QString& billNo);

/// The journal series, taken at the first day with returns.
class JournalNumbers {
public:
    JournalNumbers(const plat::Db& db, const QString& unit);
    QString take();
    void finish();

private:
    plat::Db db_;
    QString id_;
    std::optional<mdlSotrava::NumberDraw> draw_;
};
} // namespace vdly

} // namespace billing::weekly::frames
