#pragma once
// Printing a receipt on the pre-printed receipt stationery.
//
// The stationery carries the form; a print writes only the receipt's own texts at
// fixed lines and columns of a 30-line file (printer-mode marks "\R", "\D".."\d",
// "\E".."\e" included, for the spooler to act on) and hands it to the spooler. Every
// copy printed marks the receipt printed (rec_print_flag), in a transaction of its
// own, named by its own number rec_no in the current unit.
//
// Copies. The copies box holds how many copies to print (rounded halves to even, at
// most kMaxCopies, the largest count the copies box ever took); each copy is a file
// of its own ("rcpt.prn", then "rcpt2.prn", "rcpt3.prn" ...), so no copy overwrites
// another while the spooler may still be reading it. The number typed is remembered
// in the user's settings ("Receipt", "RecCount") whether or not anything was printed.
//
// The daily receipt screen prints the same layout but for four details (Layout): the
// agent code left-aligned, the security line's date with the month's name, the name
// three columns further left, and the cheque line run into the empty line after it.
#include <QDate>
#include <QString>
#include <QStringList>

#include "common/codes.h"
#include "platform/db.h"

namespace receipts {

enum class Layout {
    Daily,   ///< the daily receipt entry
    Vesper,  ///< the Vesper and second-daily entry and the receipt view
};

/// What one copy prints: the receipt as its screen shows it.
struct ReceiptSlip {
    QString number;      ///< as shown (the second number for users who see it)
    QDate date;
    QString agentCode;
    QString agentName;
    QString location;
    QString amountText;  ///< the amount box's text
    QString remarks;
    bool security = false;
    int payPosition = codes::kPayCash;  ///< the pay type's position; only a cheque prints its details
    QString chequeNo;
    QDate chequeDate;
    QString bankText;     ///< "name, place" as shown
};

/// What one general receipt prints (money from a party who is not an agent): the
/// receipt as its screen shows it.
struct GeneralReceiptSlip {
    QString number;
    QDate date;
    QString partyName;
    QString address1, address2, address3;
    QString schemeName;  ///< the scheme name box
    QString amountText;  ///< the amount box's text
    int payPosition = codes::kPayCash;  ///< the pay type's position; only a cheque prints its details
    QString chequeNo;
    QDate chequeDate;
    QString bankText;  ///< the bank name box
};

/// The row a printed copy marks: its table, print-flag column and number column (the
/// unit's row of that number).
struct PrintMark {
    QString table;
    QString flagColumn;
    QString numberColumn;
};
inline const PrintMark kReceiptPrinted{QStringLiteral("circ_receipt"), QStringLiteral("rec_print_flag"),
                                       QStringLiteral("rec_no")};
inline const PrintMark kGeneralReceiptPrinted{QStringLiteral("circ_genreceipt"), QStringLiteral("grec_print_flag"),
                                              QStringLiteral("grec_no")};

inline constexpr int kMaxCopies = 32767;
/// Print with a copies box that asks for no copy (empty, no number, 0 or below): the
/// general receipt says so rather than print nothing without a word.
inline const QString kNoCopies = QStringLiteral("Please Enter the Number of Copies to Print (Nos).   ");
inline const QString kPrintFileName = QStringLiteral("rcpt.prn");

/// The office's telephone numbers for line 2 (settings "Receipt"/"Phone1", "Phone2").
QStringList OfficePhones();

/// The lines of one copy (without line ends). An amount text that is not a number
/// gives an empty list.
QStringList ReceiptLines(const ReceiptSlip& slip, Layout layout, const QStringList& phones = OfficePhones());

/// The lines of one copy of a general receipt (29 for a cheque, else 30). An amount
/// text that is not a number gives an empty list.
QStringList GeneralReceiptLines(const GeneralReceiptSlip& slip, const QStringList& phones = OfficePhones());

/// The print file of copy `copy` (1 first): "rcpt.prn", "rcpt2.prn" ...
QString CopyFileName(int copy);

/// The number of copies a copies-box text asks for: its numeric value rounded halves to
/// even; empty, non-numeric or 0 and below give 0; above kMaxCopies gives kMaxCopies.
int CopiesWanted(const QString& copiesText);

/// Prints `lines` in the copies the copies box asks for: each copy written, handed to
/// the spooler and marked printed on the row `number` of unit `unitCode` in a
/// transaction of its own. Shows nothing: returns the copies that failed (no lines, a
/// file or spooler failure, no such row). The copies number is stored either way.
int PrintCopies(const QStringList& lines, const QString& copiesText, const PrintMark& mark, const QString& number,
                const plat::Db& db, const QString& unitCode);

/// Prints the copies: each written, handed to the spooler and flagged on the receipt
/// `recNo` of unit `unitCode`. Returns the copies that failed (each has shown "File
/// Cannot be Printed.   "); the copies number is stored either way.
int PrintReceiptCopies(const ReceiptSlip& slip, Layout layout, const QString& recNo, const QString& copiesText,
                       const plat::Db& db, const QString& unitCode);

} // namespace receipts
