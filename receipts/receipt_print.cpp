/*
 * Lays a receipt out as fixed-column text for the pre-printed form and sends it to the spooler
 * once per copy. A slip goes through ReceiptLines or GeneralReceiptLines, which build plain lines
 * without touching the database; PrintCopies then hands the same lines to printOne for each copy.
 * An amount that cannot be read travels on as an empty list, which printOne counts as a failed
 * copy. One failed copy does not stop the next.
 */
#include "receipts/receipt_print.h"

#include <QLocale>

#include "common/context.h"
#include "common/print_field.h"
#include "common/print_file.h"
#include "common/textproc.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
/// The one rule of every print: a text cut to its field, an amount or a date wider than
/// its field whole (the receipt's number prints whole too).
QString fit(const QString& text, int width, const char* align)
{
    return common::PrintFile::field(text, width, QString::fromLatin1(align));
}

/// The amount in words on line 11, in 80 columns, and the line after it, empty on the
/// form: what line 11 cannot hold goes on there, broken between words.
QStringList amountInWordsLines(const plat::Decimal& amount)
{
    const QStringList words = common::wrapWords(mdlSotrava::AmountInWords(amount), 80);
    // Gives two entries even when the words fit in one, so that the lines below keep their place
    // on the form. The joined remainder is not cut to 80 columns.
    return {fit(words.value(0), 80, "L"), words.mid(1).join(u' ')};
}

/// One copy: the file written and handed to the spooler, then the flag set.
bool printOne(const QStringList& lines, const QString& fileName, const PrintMark& mark, const QString& number,
              const plat::Db& db, const QString& unitCode)
{
    if (lines.isEmpty()) return false;
    // The receipt stationery is a form of 30 lines.
    common::PrintFile file(fileName, {30, 30, common::FooterOpening::None});
    if (!file.start({})) return false;
    for (const QString& l : lines) file.line(l);
    // Spooling comes before the flag, so a failed file never marks the receipt printed. If the
    // update then fails, the copy counts as failed although the spooler already has it.
    if (!file.spool().ok()) return false;
    try {
        plat::Transaction t(db);
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the mark; the values are bound.
        const int n = db.exec(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ? AND unit_code = ?")
                                  .arg(mark.table, mark.flagColumn, mark.numberColumn),
                              {number.trimmed(), unitCode});
        if (n != 1) return false;  // no receipt of that number in the unit: the flag is not set
        t.commit();
    } catch (const plat::DbError&) {
        return false;
    }
    return true;
}

} // namespace

QStringList OfficePhones()
{
    return {plat::Settings::Get(QStringLiteral("Receipt"), QStringLiteral("Phone1")),
            plat::Settings::Get(QStringLiteral("Receipt"), QStringLiteral("Phone2"))};
}

QStringList ReceiptLines(const ReceiptSlip& s, Layout layout, const QStringList& phones)
{
    const auto amount = ReadReceiptAmount(s.amountText);
    if (!amount) return {};
    const bool daily = layout == Layout::Daily;
    const QLocale en(QLocale::English);
    const auto date = [&](const QDate& d, const char* pattern) { return en.toString(d, QString::fromLatin1(pattern)); };

    QStringList l;
    l << QStringLiteral("\\R").repeated(8);
    l << blanks(32) + fit(phones.value(0), 20, "L") + blanks(14) + fit(phones.value(1), 14, "L");
    l << QString() << QString() << QString();
    l << blanks(67) + fit(s.agentCode, 13, daily ? "L" : "R");
    const QString head = blanks(5) + QStringLiteral("\\D") + common::fitWhole(s.number, 15, "L") + QStringLiteral("\\d");
    // A security receipt has 27 + 16 + 2 = 45 columns between number and date instead of 47, so
    // its date field starts two columns further left.
    if (s.security)
        l << head + blanks(27) + fit(QStringLiteral("SECURITY"), 16, "L") + blanks(2) +
                 fit(date(s.date, daily ? "dd-MMM-yyyy" : "dd-MM-yyyy"), 13, "R");
    else
        l << head + blanks(47) + fit(date(s.date, "dd-MM-yyyy"), 13, "R");
    l << QString();
    l << blanks(daily ? 17 : 20) + fit(s.agentName + QStringLiteral(", ") + s.location, 40, "L");
    l << QString();
    l << amountInWordsLines(*amount);
    l << fit(s.remarks, 80, "L");
    l << QString();
    l << QStringLiteral("\\E") + fit(amount->format(2), 12, "R") + QStringLiteral("\\e");
    l << QString();
    if (s.payPosition == codes::kPayCheque) {
        l << blanks(10) + fit(s.chequeNo, 12, "L") + blanks(10) + fit(date(s.chequeDate, "dd-MMM-yyyy"), 15, "L");
        // The daily's cheque line has no line end of its own: the empty line after it ends it.
        if (!daily) l << QString();
        l << QString();
        l << fit(s.bankText, 40, "L");
    } else {
        l << QString() << QString() << QString() << QString();
    }
    const int length = daily && s.payPosition == codes::kPayCheque ? 29 : 30;
    while (l.size() < length) l << QString();
    return l;
}

QString CopyFileName(int copy)
{
    return copy <= 1 ? kPrintFileName : QStringLiteral("rcpt%1.prn").arg(copy);
}

int CopiesWanted(const QString& copiesText)
{
    const plat::Decimal n = plat::leadingNumber(copiesText);
    // Halves go to the even neighbour: "2.5" gives 2, "3.5" gives 4, and "0.5" gives 0, which
    // prints nothing.
    const long long copies = n.roundHalfEven(0).toLongLong();
    if (copies <= 0) return 0;
    return copies > kMaxCopies ? kMaxCopies : int(copies);
}

QStringList GeneralReceiptLines(const GeneralReceiptSlip& s, const QStringList& phones)
{
    const auto amount = ReadReceiptAmount(s.amountText);
    if (!amount) return {};
    const QLocale en(QLocale::English);
    const auto date = [&](const QDate& d) { return en.toString(d, QStringLiteral("dd-MMM-yyyy")); };
    const QString comma = QStringLiteral(", ");

    QStringList l;
    l << QStringLiteral("\\R").repeated(8) + blanks(32) + fit(phones.value(0), 20, "L") + blanks(14) +
             fit(phones.value(1), 14, "L");
    l << QString() << QString() << QString() << QString();
    l << blanks(67) + fit(QStringLiteral("GENERAL"), 13, "L");
    l << blanks(2) + QStringLiteral("\\D") + common::fitWhole(s.number, 15, "L") + QStringLiteral("\\d") + blanks(50) +
             fit(date(s.date), 13, "L");
    l << QString();
    l << blanks(20) + fit(s.partyName + comma + s.address1, 55, "L");
    l << fit(s.address2 + comma + s.address3, 80, "L");
    l << amountInWordsLines(*amount);
    l << blanks(17) + fit(s.schemeName, 40, "L");
    l << QString();
    l << QStringLiteral("\\E") + fit(amount->format(2), 12, "R") + QStringLiteral("\\e");
    l << QString();
    if (s.payPosition == codes::kPayCheque) {
        l << blanks(10) + fit(s.chequeNo, 12, "L") + blanks(10) + fit(date(s.chequeDate), 15, "L");
        l << QString();
        l << fit(s.bankText, 40, "L");
    } else {
        l << QString() << QString() << QString() << QString();
    }
    // Brings 19 entries to 29 with a cheque, and 20 to 30 without.
    for (int i = 0; i < 10; ++i) l << QString();
    return l;
}

int PrintCopies(const QStringList& lines, const QString& copiesText, const PrintMark& mark, const QString& number,
                const plat::Db& db, const QString& unitCode)
{
    const int copies = CopiesWanted(copiesText);
    int failed = 0;
    for (int c = 1; c <= copies; ++c)
        if (!printOne(lines, CopyFileName(c), mark, number, db, unitCode)) ++failed;
    // Stores the number as read, before rounding and the cap: "2.5" prints two copies but is not
    // stored as 2.
    plat::Settings::Set(QStringLiteral("Receipt"), QStringLiteral("RecCount"), plat::leadingNumber(copiesText).toString());
    return failed;
}

int PrintReceiptCopies(const ReceiptSlip& slip, Layout layout, const QString& recNo, const QString& copiesText,
                       const plat::Db& db, const QString& unitCode)
{
    const QStringList lines = CopiesWanted(copiesText) > 0 ? ReceiptLines(slip, layout) : QStringList();
    // Called even when no copy is wanted, so that the number typed is still stored. The row is
    // found by recNo because slip.number may be the second number.
    const int failed = PrintCopies(lines, copiesText, kReceiptPrinted, recNo, db, unitCode);
    for (int i = 0; i < failed; ++i)
        plat::MsgBox(common::PrintFile::kCannotPrint, plat::Buttons::Ok, plat::Icon::Information);
    return failed;
}

} // namespace receipts
