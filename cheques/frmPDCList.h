#pragma once
// The post-dated cheque lists: frmPDCList lists the cheques due on one day (transferred
// ones included) and is the way into the cheque entry; frmTransferPDC lists the
// cheques due on or before a day that are not transferred yet and turns the chosen one
// into a receipt. Both list the current unit, product and scheme, uncancelled, in
// pdc_no order, with the sales and security totals, search by code and name, and let
// user 1 cancel a cheque (pdc_record.h). Both open empty on today; F5 fills them, and
// a change of the day empties them until F5.
//
// Both are day lists (receipts/day_list.h). Columns: 1 the cheque number, 2 agent
// code, 3 agent name, 4 "Cash"/"Cheque", 5 the amount, 6 "Sales"/"Security", 7 the
// bank (the list) or the remarks (the transfer). A row whose column 1 is empty is
// free: the entry writes a saved cheque into the first one and adds its amount to its
// total.
#include <QPointer>

#include "cheques/frmCircPDC.h"
#include "platform/decimal.h"
#include "receipts/day_list.h"

namespace cheques {

class ChequeList : public receipts::DayList {
    Q_OBJECT
protected:
    /// `dueBy`: the cheques due on or before the day and not transferred (the transfer).
    ChequeList(const QString& caption, const QString& screenName, bool dueBy);

    void RefreshList() override;
    void DeleteRecord(int row) override;

private:
    QString caption_;
    bool dueBy_;
};

class frmPDCList : public ChequeList {
    Q_OBJECT
public:
    frmPDCList();

    /// A cheque the entry saved, as the list shows it.
    struct Appended {
        QString number;
        QString agentCode;
        QString agentName;
        int payPosition = codes::kPayCash;
        plat::Decimal amount;
        bool security = false;
        QString bankText;  ///< the bank's name, ", " and its place, as the entry shows it
    };
    /// Writes a saved cheque into the first free row and adds its amount to its total.
    void AppendCheque(const Appended& r);

    /// The entry screen New opened last (tests).
    frmCircPDC* entryScreen() const { return entry_; }

protected:
    void NewRecord() override;
    void OpenRecord(const QString& key) override;

private:
    QPointer<frmCircPDC> entry_;
};

class frmTransferPDC : public ChequeList {
    Q_OBJECT
public:
    frmTransferPDC();

    /// Transfers the cheque of the current row into a receipt (after the question).
    void CmTransfer_Click();
    /// "Transfer - F3" stands where View stands on other lists.
    void CmView_Click() override { CmTransfer_Click(); }
    void Gr_DblClick() override {}
};

} // namespace cheques
