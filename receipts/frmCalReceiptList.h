#pragma once
// The calendar receipt list (a day list, day_list.h): the calendar receipts of one day
// in the current unit with the day's sales and security totals; the way into a new
// calendar receipt (New opens the entry on the next receipt day), into the receipt
// view (View, a double-click: the receipt screen on the calendar product and scheme)
// and the place where user 1 cancels a receipt with its remits (Delete).
//
// Columns: 1 the number the user sees (rec_no, or x_rec_no for a user whose user type
// is not 0), 2 agent code, 3 agent name, 4 "Cash"/"Cheque"/"DD", 5 amount, 6
// "Sales"/"Security", 7 remarks, 8 rec_no itself, which View and Delete act on. The
// list reacts to F2, F5, F9 and Esc; View and Delete work by their buttons only.
#include <QPointer>

#include "platform/decimal.h"
#include "receipts/day_list.h"

namespace receipts {

class frmCalReceipt;

class frmCalReceiptList : public DayList {
    Q_OBJECT
public:
    frmCalReceiptList();

    using Appended = SavedReceipt;
    /// Writes a saved receipt into the first free row (or the row holding its number)
    /// and counts the totals again.
    void AppendCalendarReceipt(const Appended& r);

    /// The entry screen New opened last (tests).
    frmCalReceipt* entryScreen() const { return entry_; }

protected:
    void RefreshList() override;
    void NewRecord() override;
    void DeleteRecord(int row) override;
    void OpenRecord(const QString& key) override;
    QString rowKey(int row) const override;

private:
    QPointer<frmCalReceipt> entry_;
};

} // namespace receipts
