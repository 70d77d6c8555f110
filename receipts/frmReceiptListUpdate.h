#pragma once
// The second receipt numbering screen: lists the receipts of a date range (F5),
// proposes continuous second numbers from the number typed (Enter in TxCode) into
// column 0, and writes them (Update) in one transaction (second_numbers.h).
#include <QDateEdit>
#include <QLineEdit>

#include "common/list_frame.h"

namespace receipts {

class frmReceiptListUpdate : public common::ListFrame {
    Q_OBJECT
public:
    frmReceiptListUpdate();

    plat::FlexGrid* GrReceipt = nullptr;  ///< the list's grid (the frame's Gr)
    QDateEdit* DtFromDate = nullptr;
    QDateEdit* DTToDate = nullptr;
    QLineEdit* TxCode = nullptr;
    QPushButton* CmUpdate = nullptr;

    /// Enter in TxCode: the listed receipts numbered on from the typed number.
    void TxCode_KeyPress();
    /// Writes the numbers of column 0, up to the first row without one.
    void CmUpdate_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void RefreshList() override;
    void OpenRecord(const QString& key) override;
};

} // namespace receipts
