#pragma once
// The general receipt entry: money from a party who is not an agent (general_receipts.h),
// one receipt at a time: the party's name and three address lines, the scheme the
// money is for (F1 lists circ_scheme by name), the amount and how it was paid (cash,
// cheque or demand draft, with bank, cheque type, number and date).
//
// The general receipt list opens it: New calls SetForm(next receipt day), which starts
// a new receipt with the unit's "GRCPT_" number shown; View shows a stored receipt in
// the view state. A stored receipt is never edited. Cash closes and empties the bank
// and cheque inputs; a cheque needs its type and number. The save refuses an amount of
// 0 (or no number), a negative one, a scheme that is empty or not in circ_scheme, and
// a closed receipt day of the current product (checked first in the saving transaction);
// a receipt already stored under the shown number, scheme and day refuses it before
// anything is written. The number is taken under lock in the saving transaction. A
// saved receipt goes into the list's grid; Print prints a stored receipt on the
// receipt stationery, in the copies the Nos box asks for; a box that asks for none
// (empty, no number, 0) is refused in words, with the focus in it.
#include <QPointer>

#include "common/document_frame.h"

namespace receipts {

class frmGeneralReceiptList;

class frmCircGeneralReceipt : public common::DocumentFrame {
    Q_OBJECT
public:
    frmCircGeneralReceipt();

    // Controls.
    QDateEdit* DtReceipt = nullptr;
    QLabel* LbReceipt = nullptr;
    QLineEdit* TxSchemeCode = nullptr;
    QLineEdit* TxSchemeName = nullptr;
    QLineEdit* TxAgentName = nullptr;  ///< the party's name
    QLineEdit* TxAddress1 = nullptr;
    QLineEdit* TxAddress2 = nullptr;
    QLineEdit* TxAddress3 = nullptr;
    QComboBox* CbPayType = nullptr;
    QLineEdit* TxBankCode = nullptr;
    QLineEdit* TxBankName = nullptr;
    QComboBox* CbChequeType = nullptr;
    QLineEdit* TxChqNo = nullptr;
    QDateEdit* DtChq = nullptr;
    QLineEdit* TxRemarks = nullptr;
    QLineEdit* TxAmount = nullptr;
    QLineEdit* TxRecCount = nullptr;
    QPushButton* CmPrint = nullptr;
    common::CodeBox* Scheme = nullptr;
    common::CodeBox* Bank = nullptr;

    /// The list's New: the day into the date box, then a new receipt. An entry still
    /// open is never saved silently: false, with the screen brought forward.
    bool SetForm(const QDate& day);
    /// The pay type's rule: cash empties and closes the bank and cheque inputs.
    void CbPayType_Click();
    void CmPrint_Click();

    /// The list the saved receipts are written into.
    void setGeneralList(frmGeneralReceiptList* list) { list_ = list; }

protected:
    void SetEntryState(bool open) override;
    void NewDefaults() override;
    bool CheckBeforeSave() override;
    void ReadInside(const plat::Db& db) override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    void AfterSave(const QString& number) override;
    plat::Rows LoadHeader(const QString& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setChequeInputs(bool open);

    QPointer<frmGeneralReceiptList> list_;
};

} // namespace receipts
