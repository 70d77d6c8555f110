#pragma once
// The lists of money taken on a day (the receipt list, the post-dated cheque list and
// the cheque transfer) as one screen base, DayList, over the list frame:
//
//   - the heading above the grid and the day box, the code and name searches above it
//     (each search runs on every change of its box and selects its whole text when it
//     takes the focus; Enter in the code box moves to the name box), the read-only
//     sales and security totals below it;
//   - the grid GrReceipt: 1 the number, 2 agent code, 3 agent name, 4 the kind of
//     payment, 5 amount ("0.00", right), 6 "Sales"/"Security", 7 remarks, then the
//     list's own hidden columns; numbers and codes stand left, as names do (a number
//     or an agent code may be all digits);
//   - a change of the day empties the list (twenty free rows) and both totals until
//     the list is filled again; a fill lists the day's entries from row 1, in view
//     from the top, with their totals;
//   - the entry screen writes a saved entry into the first free row (a row whose
//     column 1 is empty, or the row already holding its number), and a cancellation
//     takes its row out; either way the totals are counted again over the rows listed,
//     "0.00" as a fill shows them, so a list shows what its entry just did without F5;
//   - Delete is user 1's alone: anyone else is refused in an error box before the row
//     is looked at, a free row included; user 1 on a free row is asked nothing.
//
// A list derives from DayList, gives its shape (caption, heading, columns after
// "Remarks") and supplies the fill (RefreshList, ending with showEntries), its
// cancellation (DeleteRecord) and, where it has them, New and View.
#include <QDateEdit>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <vector>

#include "common/codes.h"
#include "common/list_frame.h"
#include "platform/decimal.h"

namespace receipts {

class DayList : public common::ListFrame {
    Q_OBJECT
public:
    plat::FlexGrid* GrReceipt = nullptr;  ///< the list's grid (the frame's Gr)
    QDateEdit* DtReceipt = nullptr;
    QLineEdit* TxCode = nullptr;
    QLineEdit* TxSearch = nullptr;
    QLineEdit* TxSales = nullptr;
    QLineEdit* TxSecurity = nullptr;

    /// Delete: only user 1 cancels; anyone else is refused before the row is looked at.
    void CmDelete_Click() override;

    /// One entry as the list shows it.
    struct Entry {
        QString number;
        QString agentCode;
        QString agentName;
        QString payment;  ///< "Cash", "Cheque", "DD"
        plat::Decimal amount;
        bool security = false;
        QString remarks;
        QStringList hidden = {};  ///< the list's own columns after the remarks
    };

    /// A receipt an entry screen saved, as its day list takes it in.
    struct SavedReceipt {
        QString number;
        QString agentCode;
        QString agentName;
        int payPosition = codes::kPayCash;
        plat::Decimal amount;
        bool security = false;
        QString remarks;
    };

protected:
    struct Shape {
        QString caption;
        QString heading;
        QString screenName;
        /// Columns after "Remarks": headings and widths in twips (0 hides).
        QStringList moreHeadings = {};
        QList<int> moreWidths = {};
        /// Headings and widths (twips) of columns 1 to 7 in place of the receipts' own
        /// (the general receipts: party, address, scheme ...).
        QStringList headings = {};
        QList<int> widths = {};
        /// The amount's column (right-aligned); the columns before it stand left.
        int amountCol = 5;
        /// One total ("Total", TxSales) in place of the sales and security totals.
        bool oneTotal = false;
    };
    explicit DayList(const Shape& shape);

    /// Lists the day's entries from row 1, scrolled to the top, with both totals.
    void showEntries(const std::vector<Entry>& entries);
    /// Writes a saved entry into the first free row (ten rows are added when none is
    /// free), or the row already holding its number, counts the totals again and
    /// scrolls to it from row 22 on. Returns the row.
    int appendEntry(const Entry& entry);
    /// A row whose record was just cancelled: taken out of the list, the totals
    /// counted again.
    void entryCancelled(int row);
    /// The totals counted over the rows listed (a row with a number in column 1): its
    /// amount to the security total when column 6 says "Security", else to the sales
    /// total (a list of one total: every amount to it); shown "0.00".
    void countTotals();
    /// The row a saved entry goes into: the one already holding its number, else the
    /// first free row (ten rows are added when none is free).
    int rowFor(const QString& number);
    /// Empties the list (twenty free rows) and shows both totals as 0.00.
    void clearDay();

    /// The key of a row that shows one number in column 1 and keeps its own number in
    /// column `ownCol` (the entry screens write their own number into column 1 alone):
    /// the own number, else column 1; "" for a free row (column 1 empty).
    QString ownNumberKey(int row, int ownCol) const;

    /// The cancellation's question on the number the row shows; true when answered Yes.
    bool confirmCancel(int row) const;

    /// True for user 1; anyone else is told so in an error box.
    static bool mayCancel();

    /// Widens the number column to its widest number (showEntries and appendEntry do).
    void fitNumbers();

private:
    static QStringList cells(const Entry& e);
    int amountCol_ = 5;
    bool oneTotal_ = false;
};

} // namespace receipts
