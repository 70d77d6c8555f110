#pragma once
// The calendar receipt entry: money an agent pays for calendars, spread by hand over
// the agent's open calendar lines (calendar_receipts.h). It is the receipt entry of the
// Vesper paper (receipt_entry.h: the agent picker, pay type, bank and cheque, Security,
// the copies and the print) with the calendar's own number series ("CALR_"), product
// ("CLNDR") and scheme ("CMB00017"), any day the user gives up to the next receipt
// day (the day the list's New proposes) that is not closed (receipts/closed_days.h),
// and the grid of open lines.
//
// The calendar receipt list opens it: New calls SetForm(next receipt day). The agent
// comes from the picker (F1); Enter in the code box lists the code's open lines in the
// unit with what is still owed on each. Enter in the amount (not 0) opens the remit box
// on the first line; a click on a line (not on its date) opens it there. Enter or Down
// takes the remit and moves down (from the last line onto the free row below it, where
// Enter gives Save the focus), Up moves up; a remit above the line's balance, or
// remits above the amount together, are refused. Leaving the box otherwise drops what
// was typed. A new amount empties every remit. What is not remitted stays on account.
//
// Save, in one transaction: the day is checked first (a day after the next receipt day
// is refused, naming that day), under a share lock of its closing rows (a day closed
// meanwhile refuses it), the remitted lines are read again under lock (another
// workstation may have paid them meanwhile), the receipt is numbered and stored, its
// remits written and the lines paid in full flagged settled (calendar_receipts.h). The saved receipt goes into the
// list's grid. The number shows on New only under the daily and the Vesper paper (the
// save takes the real one).
#include <QPointer>
#include <optional>

#include "common/numbers.h"
#include "platform/flex_grid.h"
#include "receipts/calendar_receipts.h"
#include "receipts/receipt_entry.h"

namespace receipts {

class frmCalReceiptList;

class frmCalReceipt : public ReceiptEntry {
    Q_OBJECT
public:
    frmCalReceipt();

    // Controls.
    plat::FlexGrid* GrCal = nullptr;
    QLineEdit* TxAdj = nullptr;  ///< the remit box over the remit cell
    QLineEdit* TxAdjustAmt = nullptr;
    QLineEdit* TxOnAccount = nullptr;

    // Handlers.
    /// New and Save under every product (the Vesper screen's refusal of the daily does
    /// not apply).
    void CmNew_Click() override;
    /// A click on a grid cell: the remit box on that line (not on the date column).
    void GrCal_Click(int row, int col);
    /// The remit box on grid row `row`, a line's or the free row below the last line
    /// (any other row: the box is hidden and Save takes the focus).
    void PlaceRemitBox(int row);
    /// Enter, Down (+1) or Up (-1) in the remit box: its value taken into its line.
    void TakeRemit(int step);
    /// Enter in the agent code box: the place, then the code's open lines.
    void LoadLines();

    /// The list the saved receipts are written into.
    void setCalendarList(frmCalReceiptList* list) { calList_ = list; }
    const CalendarRemits& remits() const { return remits_; }
    /// The grid row the remit box stands on (0: none).
    int remitRow() const { return adjRow_; }

    QString SeriesId() const override;

protected:
    void ClearEntry() override;
    void NewDefaults() override;
    void ShowNumber(const QString& number) override;
    bool CheckBeforeSave() override;
    void ReadInside(const plat::Db& db) override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    void AfterWrite(const plat::Db& db, const QString& number) override;
    void AfterSave(const QString& number) override;
    void AfterLoad(const plat::Row& row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLines();
    void showRemits();
    void amountChanged();
    void hideRemitBox();

    CalendarRemits remits_;
    std::optional<mdlSotrava::NumberDraw> draw_;
    QPointer<frmCalReceiptList> calList_;
    int adjRow_ = 0;
    bool blankRemits_ = false;  ///< a new amount emptied the remit cells
    bool newNumber_ = false;    ///< New is showing the series' number
};

} // namespace receipts
