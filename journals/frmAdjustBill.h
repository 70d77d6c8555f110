#pragma once
// Bill adjustment: an agent's open credits matched against its open debits by hand
// (the model and Apply: journals/bill_matching.h).
//
// F1 in the code box empties the lists, releases the user's agent locks and opens the
// agent picker; Enter loads the agent in the box: its lock is taken first (held by
// anyone, the user's own included: "Database in use !"), then its debits (left) and
// credits (right) are listed. "Debit" chooses a debit in the left list and ticks the
// credits that pay it; "Credit" the reverse. Ticking asks the remit ("Input Remit
// Amount", read whole and asked again until it is above 0); Apply writes the
// adjustments and then opens the picker afresh. Only F1 and Enter in the code box act
// as keys; Close (the button, or closing the window) releases the user's locks.
//
// Apply is a keyed save (common/save_key.h): when the answer to its commit is lost, the
// screen asks the server whether the adjustments were kept, as the document entries do
// (DocumentFrame::settleLostSave), and says so in kApplyWords; kept, it goes on as after
// an Apply. After the connection was made again, Apply takes the agent again first.
#include <QRadioButton>

#include "common/document_frame.h"
#include "journals/bill_matching.h"
#include "platform/item_list.h"

namespace journals {

/// What Apply says after the answer to its commit was lost.
inline const common::LostAnswerWords kApplyWords{
    QStringLiteral("The connection to the database server was lost while these adjustments were being saved, but "
                   "the server had kept them: %1 is adjusted. Do not adjust it again.   "),
    QStringLiteral("The connection to the database server was lost while these adjustments were being saved, and "
                   "the server did not keep them: nothing was adjusted. Press Apply again to adjust.   "),
    QStringLiteral("The connection to the database server was lost while these adjustments were being saved, and "
                   "the server cannot be asked yet whether it kept them (%1). Press Apply again once the server can "
                   "be reached, to ask it; until then the screen takes no changes.   "),
};

class frmAdjustBill : public common::DocumentFrame {
    Q_OBJECT
public:
    frmAdjustBill();

    // Controls.
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QRadioButton* optDebit = nullptr;
    QRadioButton* optCredit = nullptr;
    plat::ItemList* lvDebit = nullptr;
    plat::ItemList* lvCredit = nullptr;
    QPushButton* cmdApply = nullptr;
    common::CodeBox* Agent = nullptr;

    // Handlers.
    /// F1 in the code box: lists emptied, locks released, the picker.
    void TxAgentCode_F1();
    /// Enter in the code box: the lock, then the agent's lists.
    void TxAgentCode_Enter();
    /// A click (or a move of the selection) in a list: in the chosen list, the item
    /// becomes the chosen one.
    void List_Click(plat::ItemList* list, int item);
    /// A tick or untick in the ticked list.
    void List_ItemCheck(plat::ItemList* list, int item, bool on);
    void cmdApply_Click();

    const BillMatching& matching() const { return matching_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startMode(MatchMode mode, int chosen = 0);
    void showLists();
    plat::ItemList* chosenView() const;
    plat::ItemList* tickedView() const;

    BillMatching matching_;
    bool showing_ = false;
};

} // namespace journals
