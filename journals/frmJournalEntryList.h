#pragma once
// The journal list: the journals of one day of the current unit and product, with
// their debit and credit totals, and the way into the journal entry screen (New opens
// it on the day after the last closed journal day; View, F3 or a double-click shows the
// chosen journal). Nothing is changed from here: "Delete - F6" has no action.
//
// The list opens on the journal day (journal_record.h) with an empty grid; F5 or Enter
// in the date box fills it. Columns: 1 journal number, 2 agent code, 3 agent name,
// 4 head name, 5 voucher number, 6 debit, 7 credit. A row whose column 1 is empty is
// free: the entry screen writes a saved journal into the first one, without touching
// the totals and whatever day the list shows. Code and Name search columns 1 and 3.
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>

#include "common/list_frame.h"
#include "platform/decimal.h"

namespace journals {

class frmGeneralJournal;

class frmJournalEntryList : public common::ListFrame {
    Q_OBJECT
public:
    frmJournalEntryList();

    QDateEdit* TxDate = nullptr;
    QLineEdit* TxCode = nullptr;
    QLineEdit* TxSearch = nullptr;
    QLineEdit* TxDebit = nullptr;
    QLineEdit* TxCredit = nullptr;

    /// F5, Enter in the date box: the day's journals and totals.
    void FillJournalList() { Refresh(); }

    /// A journal the entry screen saved, as the list shows it.
    struct Appended {
        QString code;
        QString agentCode;
        QString agentName;
        QString headName;
        QString voucherNo;
        plat::Decimal amount;
        bool credit = false;
    };
    /// Writes a saved journal into the first free row (ten rows are added when none is
    /// free); the totals stay as they are.
    void AppendJournal(const Appended& j);

    /// The entry screen New opened last (tests).
    frmGeneralJournal* entryScreen() const { return entry_; }

protected:
    void RefreshList() override;
    void NewRecord() override;
    void OpenRecord(const QString& key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<frmGeneralJournal> entry_;
};

} // namespace journals
