#pragma once
// The journal entry screen: one journal at a time, an amount on one agent's account
// against one account head, for the current unit and product, on the day in its date
// box. The journal list opens it: New calls SetForm(journal day), which starts a new
// journal with the series' next number shown; View shows one journal in the view
// state. Journals are never edited or deleted: Edit and Delete have no action.
//
// The agent comes from the picker (F1 in its code box) or is typed and looked up on
// leaving the box; the head likewise (F1 lists the heads the user may post). The save
// checks, in order: agent code, agent name, a positive amount (read whole), voucher
// number, head. Then, before anything is written, a journal already saved under the
// shown number on that day in the unit refuses the save (the next number is then
// shown). In one transaction the head and the agent are read again (the side and the
// security mark follow the head code, the serial number follows the agent code, and
// the head must be one the user may post), the number is taken from the product's
// series under lock, and the journal is inserted. A saved journal is written into the
// journal list's grid.
#include <QPointer>

#include "common/document_frame.h"
#include "journals/journal_record.h"

namespace journals {

class frmJournalEntryList;

class frmGeneralJournal : public common::DocumentFrame {
    Q_OBJECT
public:
    frmGeneralJournal();

    // Controls.
    QDateEdit* DtJournal = nullptr;
    QLabel* LbJournal = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLabel* LbSerialNo = nullptr;
    QLineEdit* TxJournalCode = nullptr;
    QLineEdit* TxJournalName = nullptr;
    QLineEdit* TxAmount = nullptr;
    QLineEdit* TxVoucherNo = nullptr;
    QLineEdit* TxNarration = nullptr;
    common::CodeBox* Agent = nullptr;
    common::CodeBox* Head = nullptr;

    /// The list's New: the journal day into the date box, then a new journal. An entry
    /// still open is never saved silently: false, with the screen brought forward.
    bool SetForm(const QDate& day);
    /// The list the saved journals are written into.
    void setJournalList(frmJournalEntryList* list) { list_ = list; }
    /// The head marks: 1 for a credit head (0 debit), and the security mark.
    int debitCreditMark() const { return drCr_; }
    int securityMark() const { return affSec_; }
    QString SeriesId() const override;

protected:
    bool CheckBeforeSave() override;
    void ReadInside(const plat::Db& db) override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    void AfterSave(const QString& number) override;
    plat::Rows LoadHeader(const QString& key) override;
    void AfterLoad(const plat::Row& row) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readMarks();
    void AppendToJournalList();

    int drCr_ = 0;
    int affSec_ = 0;
    std::optional<JournalHead> head_;  ///< the head read at save
    QPointer<frmJournalEntryList> list_;
};

} // namespace journals
