#pragma once
// The receipt list (a day list, day_list.h): the receipts of one day of the current
// unit, product and scheme with the day's sales and security totals; the way into a
// new receipt (New opens the product's entry screen on the receipt day), into the
// receipt view (View, a double-click) and the place where user 1 cancels a receipt
// (Delete).
//
// Columns: 1 the number the user sees (rec_no, or x_rec_no for a user whose user type
// is not 0), 2 agent code, 3 agent name, 4 "Cash"/"Cheque"/"DD", 5 amount, 6
// "Sales"/"Security", 7 remarks, 8 rec_no itself. View and Delete address a receipt by
// rec_no (column 8, or column 1 of a row an entry screen appended, which holds rec_no).
// A row whose column 1 is empty is free: the entry screens write a saved receipt into
// the first one and add its amount to the total.
//
// Cancellation, in one transaction: the receipt must exist, be uncancelled and lie in
// an open receipt day; its flag is set and its adjustments undone (allocation.h).
#include <QPointer>

#include "platform/db.h"
#include "platform/decimal.h"
#include "receipts/day_list.h"

namespace receipts {

class ReceiptEntry;

class frmReceiptList : public DayList {
    Q_OBJECT
public:
    frmReceiptList();

    using Appended = SavedReceipt;
    /// Writes a saved receipt into the first free row (or the row holding its number)
    /// and adds its amount to its total.
    void AppendReceipt(const Appended& r);

    /// The entry screen New opened last (tests).
    ReceiptEntry* entryScreen() const { return entry_; }

protected:
    void RefreshList() override;
    void NewRecord() override;
    void DeleteRecord(int row) override;
    void OpenRecord(const QString& key) override;
    QString rowKey(int row) const override;

private:
    QPointer<ReceiptEntry> entry_;
};

} // namespace receipts
