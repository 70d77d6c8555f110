#pragma once
// The receipt entry screens: frmCirculationReceipt takes the receipts of the daily,
// frmCircReceipt those of the Vesper paper and the second daily and shows any one
// receipt of the unit (the receipt list's View, the drill-downs of reports). Both are
// this one document screen; the daily's adds the agent lock and the open-debit list
// with its allocation.
//
// Entry. The receipt list's New calls SetForm(receipt day). The agent comes from the
// picker (F1 in the code box); on the daily, Enter in the code box then takes the
// agent's lock (refused: the caption tells so and the entry is cancelled) and lists
// the agent's open debits, over which the amount is allocated as it is typed and
// whenever Security is ticked. The amount is read whole ("1,500" is 1500) and must be
// a positive number; letters typed into it on the daily empty it. On the Vesper screen
// Enter in the code box looks the agent's place up instead, and New leaves the bank
// and cheque inputs closed until a pay type is chosen. Enter walks the inputs in the
// clerk's order and passes over the bank's name, which only the bank picker fills.
//
// Save, in one transaction: the receipt day must be the day shown and not closed;
// on the daily the agent's lock must still be held (after a lost connection, a server
// restart, it is taken again when no other workstation took the agent meanwhile;
// common/agent_lock.h), and the open debits are read
// again under lock and the amount allocated afresh (what was shown while typing is
// only a preview); the number is taken from the product's series; the receipt, its
// adjustments, the settled flags and both series are written. Then the receipt goes
// into the receipt list's grid and the lock is released.
//
// Print (Print- F7) prints the receipt shown once it is saved or loaded
// (receipt_print.h). Edit is refused: receipts are never edited.
#include <QPointer>

#include "common/codes.h"
#include "common/document_frame.h"
#include "platform/item_list.h"
#include "receipts/allocation.h"
#include "receipts/frmReceiptList.h"
#include "receipts/receipt_print.h"

namespace receipts {

/// The table a money entry is stored in: receipts (circ_receipt, columns "rec_...")
/// and post-dated cheques (circ_pdc, columns "pdc_...") name their columns alike.
struct MoneyRecord {
    QString table = QStringLiteral("circ_receipt");
    QString prefix = QStringLiteral("rec_");
    QString caption = QStringLiteral("Receipt");
    QString title = QStringLiteral("Receipt Master");
    /// The caption the screen returns to after an agent load or a key in the code box.
    QString idleCaption = QStringLiteral("Receipts");
    /// The daily's agent picker lists the agents by name (else by agent code).
    bool agentsByName = true;
    /// The bank's place has a box of its own beside the bank's name (TxBankLocation);
    /// without it the name box shows "name, place".
    bool bankLocation = false;
    /// The pay type chosen when the screen opens: the receipt entry opens on cash, the
    /// cheque entry on the cheque.
    int payTypeAtLoad = codes::kPayCash;
    /// The rules of the open-debit list (the cheque entry shows flagged debits to users
    /// whose type is set).
    OpenItemsFor openItems = OpenItemsFor::Allocation;
    /// A debit journal's description is its head's name alone (else the product, " - "
    /// and the name, as for a bill line).
    bool headNameAlone = false;
    /// Room (twips) between the amount and the buttons for a screen's own grid.
    int linesTwips = 0;

    /// The column of this table with the receipt's suffix ("no" gives "rec_no").
    QString column(const char* suffix) const { return prefix + QLatin1String(suffix); }
};

class ReceiptEntry : public common::DocumentFrame {
    Q_OBJECT
public:
    // Controls.
    QLabel* LbReceipt = nullptr;
    QDateEdit* DtReceipt = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLabel* LbSerialNo = nullptr;
    QLineEdit* TxLocation = nullptr;
    QComboBox* CbPayType = nullptr;
    QCheckBox* ChSecurity = nullptr;
    QLineEdit* TxBankCode = nullptr;
    QLineEdit* TxBankName = nullptr;
    QLineEdit* TxBankLocation = nullptr;  ///< the bank's place (null unless the record asks for it)
    QComboBox* CbChequeType = nullptr;
    QLineEdit* TxChqNo = nullptr;
    QDateEdit* DtChq = nullptr;
    QLineEdit* TxRemarks = nullptr;
    QLineEdit* TxAmount = nullptr;
    QLabel* LbTotal = nullptr;
    QLineEdit* TxRecCount = nullptr;
    QPushButton* CmPrint = nullptr;
    plat::ItemList* lvDebit = nullptr;  ///< the daily's open debits (null on the Vesper screen)
    common::CodeBox* Agent = nullptr;
    common::CodeBox* Bank = nullptr;

    // Handlers and public operations.
    /// Sets the receipt day into the date boxes and starts a new receipt. An entry
    /// still open is never saved silently: false, with the screen brought forward.
    bool SetForm(const QDate& day);
    /// The product and scheme a receipt key is looked up with (loadRecord()).
    void GetPdt(const QString& productCode, const QString& schemeCode);
    /// A list's View: the receipt of this number (its own number, rec_no) of the current
    /// product and scheme, in the view state, with the focus.
    void ShowReceipt(const QString& recNo);
    /// A receipt of another product and scheme (a calendar receipt: "CLNDR",
    /// "CMB00017") by its own number, in the view state, with the focus.
    void ShowReceiptOf(const QString& productCode, const QString& schemeCode, const QString& recNo);
    /// Enter in the agent code box: on the daily, the lock and the open debits.
    void TxAgentCode_Enter();
    /// The pay type's reaction: cash empties and closes the bank and cheque inputs.
    void CbPayType_Click();
    /// The amount or Security changed: the allocation shown again (daily).
    void Allocate();
    virtual void CmPrint_Click();
    /// New, Save, and nothing on the Vesper screen for the daily.
    void CmNew_Click() override;

    /// The list the saved receipts are written into (the list that opened the screen).
    void setReceiptList(frmReceiptList* list) { list_ = list; }
    /// The open debits shown, with the allocation of the amount typed (daily).
    const OpenDebits& debits() const { return debits_; }
    /// The receipt number (rec_no) of the receipt shown ("" when none is saved or loaded).
    QString receiptNo() const { return recNo_; }
    Layout layout() const { return layout_; }

protected:
    ReceiptEntry(Layout layout, const QString& screenName, MoneyRecord record = {});

    /// The record whose key SelectedRecordKey holds, shown once; the screens call it at
    /// the end of their constructors (their own loading hooks are in place then).
    void loadSelectedRecord();
    /// Inside the saving transaction: the day the entry is dated in may take it (a
    /// receipt: the open receipt day). Throws SaveRefused.
    virtual void CheckDayInside(const plat::Db& db);
    /// After an agent load on the daily (the lock taken and the debits listed).
    virtual void AfterAgentLoad() {}
    /// The dishonoured-cheque journals of the agent shown in the last 210 days: the
    /// newest one's day is named after `text` (critical icon); none: nothing is shown.
    void AlertDishonouredCheque(const QString& text);
    /// The entry's own settled flag: 0 with no open debit listed, else 1 once nothing
    /// of the amount stays unallocated.
    int utilFlag() const;
    const MoneyRecord& record() const { return record_; }

    void NewDefaults() override;
    void SetEntryState(bool open) override;
    void ReadInside(const plat::Db& db) override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    void AfterWrite(const plat::Db& db, const QString& number) override;
    void AfterSave(const QString& number) override;
    plat::Rows LoadHeader(const QString& key) override;
    void AfterLoad(const plat::Row& row) override;
    QString SeriesId() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showDebits();
    void checkDishonouredCheques();
    ReceiptSlip slip() const;
    bool chequeChosen() const;
    void setChequeInputs(bool open);

    Layout layout_;
    MoneyRecord record_;
    OpenDebits debits_;
    plat::Decimal unallocated_;
    QString recNo_;
    QString keptProduct_, keptScheme_;
    bool byShownNumber_ = false;  ///< a key handed as the number the user sees
    QPointer<frmReceiptList> list_;
};

/// The daily's receipt entry.
class frmCirculationReceipt : public ReceiptEntry {
    Q_OBJECT
public:
    frmCirculationReceipt();
};

/// The Vesper and second-daily receipt entry, and the receipt view.
class frmCircReceipt : public ReceiptEntry {
    Q_OBJECT
public:
    frmCircReceipt();
};

} // namespace receipts
