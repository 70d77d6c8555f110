#pragma once
// The post-dated cheque entry: a cheque an agent hands in before its due day.
//
// It is the daily receipt entry (receipts/receipt_entry.h) in every way that matters
// for the money: the agent from the picker, the agent lock on Enter in the code box
// (refused: the caption tells so and the entry is cancelled), the agent's open debits
// with the amount allocated over them as it is typed (read whole: "1,000" is 1000),
// Security setting nothing against them, the dishonoured-cheque alerts. What differs:
//   - the cheque is stored in circ_pdc under the product's cheque series (pdc_no);
//   - a retyped agent code clears the picked serial number as well as the name;
//   - the open debits show flagged bill lines and journals to users whose user type is
//     set, and a journal's description is its head's name alone;
//   - its date is the due day, which must lie after today: a change to today or an
//     earlier day is refused at once, and the save checks it again;
//   - at save the agent is looked up again (its code, serial number and scheme in the
//     unit) and the open debits are read again under lock and allocated afresh, so the
//     adjustments and the cheque's settled flag follow the debits as they stand then;
//   - a saved cheque goes into the post-dated cheque list that opened the screen;
//   - Print has no action.
// New comes from the list (only for the daily); Edit is refused.
#include <QPointer>

#include "receipts/receipt_entry.h"

namespace cheques {

class frmPDCList;

class frmCircPDC : public receipts::ReceiptEntry {
    Q_OBJECT
public:
    frmCircPDC();

    /// The list the saved cheques are written into.
    void setChequeList(frmPDCList* list) { list_ = list; }
    /// Shows the saved cheque of this number (the list's View).
    void ShowPDC(const QString& pdcNo);
    /// The user moved the due day: today or earlier is refused and today put back,
    /// whether or not a cheque is being entered.
    void DtReceipt_Change();
    /// Shows a saved cheque; its own due day is shown as it stands, past or not.
    bool loadRecord(const QString& key) override;
    void CmPrint_Click() override {}
    /// New only while the product is the daily (whose bill lines are the debits);
    /// Save whenever a cheque is open.
    void CmNew_Click() override;

protected:
    QString SeriesId() const override;
    void SetEntryState(bool open) override;
    void CheckDayInside(const plat::Db& db) override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    void AfterSave(const QString& number) override;
    plat::Rows LoadHeader(const QString& key) override;
    void AfterAgentLoad() override;

private:
    QPointer<frmPDCList> list_;
    bool resettingDay_ = false;  ///< the screen itself sets the due day
};

} // namespace cheques
