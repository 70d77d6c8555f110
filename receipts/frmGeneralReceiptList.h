#pragma once
// The general receipt list (a day list, day_list.h): the general receipts of one day in
// the current unit with the day's total; the way into a new general receipt (New opens
// the entry on the next receipt day), into a stored one (View, a double-click) and the
// place where user 1 cancels a receipt that has not been printed (Delete).
//
// Columns: 1 the number, 2 party name, 3 the first address line, 4 scheme name, 5
// "Cash"/"Cheque" (a demand draft shows "Cheque"), 6 amount, 7 remarks. The Code box
// finds a row by the party's name, the Name box by the address. The list reacts to F2,
// F5, F9 and Esc; View and Delete work by their buttons only.
#include <QPointer>

#include "platform/decimal.h"
#include "receipts/day_list.h"

namespace receipts {

class frmCircGeneralReceipt;

class frmGeneralReceiptList : public DayList {
    Q_OBJECT
public:
    frmGeneralReceiptList();

    QLineEdit* TxTotal = nullptr;  ///< the day's total (the list's one total box)

    /// A receipt the entry saved, as the list shows it.
    struct Appended {
        QString number;
        QString partyName;
        QString address1;
        QString schemeName;
        int payPosition = codes::kPayCash;
        plat::Decimal amount;
        QString remarks;
    };
    /// Writes a saved receipt into the row holding its number or the first free row,
    /// and counts the day's total again over the rows listed.
    void AppendGeneralReceipt(const Appended& r);

    /// The entry screen New opened last (tests).
    frmCircGeneralReceipt* entryScreen() const { return entry_; }

protected:
    void RefreshList() override;
    void NewRecord() override;
    void DeleteRecord(int row) override;
    void OpenRecord(const QString& key) override;

private:
    QPointer<frmCircGeneralReceipt> entry_;
};

} // namespace receipts
