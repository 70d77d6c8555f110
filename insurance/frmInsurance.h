#pragma once
// The enrolment screen: one readers' insurance enrolment at a time, a subscriber
// enrolled through an agent of the current unit, product and scheme, with up to nine
// insured persons in the grid and their premiums.
//
// Ways in: the tool bar's "Insurance" starts a new enrolment (NewEnrolment(); refused
// while an entry is open, so that it never saves one behind the user's back); a list
// or report hands an enrolment's code through loadRecord(), or through
// SelectedRecordKey when it opens the screen, and the enrolment is shown in the view
// state (an open entry is never dropped for it).
//
// New empties the subscriber, agent, promoter and total boxes and the grid and shows
// the unit's next code of the "INS_" series; the dates and the new-subscriber mark
// stay. The agent comes from the picker (F1 in its code box: the agents of the
// current product and scheme), which also fills its location, phone and promoter; the
// alternate promoter starts as that promoter and has a picker of its own (F1; Delete
// empties it). Changing a code empties what was taken with it, the agent's serial
// number included. The persons are typed in the grid through its cell editor
// (insurance/persons_editor.h); the total follows the premiums and cannot be typed.
//
// Save checks, in order: subscriber name, address, agent name, a first person, a total
// above 0, every person's age, every person's premiums, and no person below a row
// without a name (the save would leave them out). Then, in one transaction, the
// agent's serial number is read again from the code shown (refused when the agent is
// no longer there), the code is taken from the series under lock, and the enrolment
// and its persons are written (an edit rewrites the enrolment of the current unit and
// replaces its persons; it must find the row). That save is the add and the update of
// an enrolment (AddInsurance, UpdateInsurance): the document frame's one transaction,
// with the enrolment's rows from Enrolment::headerColumns() and personColumns().
// Edit is offered only on an enrolment of the current unit that is loaded or was just
// saved; New forgets it.
#include "common/document_frame.h"
#include "insurance/enrolment.h"
#include "insurance/persons_grid.h"

class QGroupBox;

namespace common {
class CodeBox;
}

namespace insurance {

class PersonsEditor;

class frmInsurance : public common::DocumentFrame {
    Q_OBJECT
public:
    frmInsurance();

    // Controls.
    QLabel* LbInsCode = nullptr;
    QDateEdit* DtIns = nullptr;
    QGroupBox* FrSubscriber = nullptr;
    QLineEdit* TxSubName = nullptr;
    QLineEdit* TxSubAdd1 = nullptr;
    QLineEdit* TxSubAdd2 = nullptr;
    QLineEdit* TxSubAdd3 = nullptr;
    QLineEdit* TxSubPIN = nullptr;
    QLineEdit* TxSubPhone = nullptr;
    QLineEdit* TxSubQual = nullptr;
    QLineEdit* TxSubOccupation = nullptr;
    QLineEdit* TxSubFamilyNos = nullptr;
    QLineEdit* TxSubIncome = nullptr;
    QGroupBox* FrAgent = nullptr;
    QLabel* LbSerialNo = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxAgentLocation = nullptr;
    QLineEdit* TxAgentPhone = nullptr;
    QLineEdit* TxPromoterCode = nullptr;
    QLineEdit* TxPromoterName = nullptr;
    QLineEdit* TxAltPromoterCode = nullptr;
    QLineEdit* TxAltPromoterName = nullptr;
    QComboBox* CbType = nullptr;
    QCheckBox* ChNew = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    plat::FlexGrid* GrIns = nullptr;
    QLineEdit* TxMove = nullptr;
    QLineEdit* TxTotal = nullptr;
    QPushButton* CmPrint = nullptr;
    common::CodeBox* Agent = nullptr;
    common::CodeBox* AltPromoter = nullptr;

    /// The persons grid's cells and its editor's place.
    PersonsGrid Persons;

    // Handlers.
    /// The tool bar's New: a new enrolment, unless one is being entered (then the
    /// screen says so and keeps it): false.
    bool NewEnrolment();
    void CmEdit_Click() override;
    /// Cancel; after an Edit the stored enrolment is shown again, so that what the
    /// screen shows (and Print prints) is what is stored.
    void CmCancel_Click() override;
    void CmPrint_Click();
    /// F1 in the agent code box: the picker, then the agent's location, phone and
    /// promoter.
    void TxAgentCode_F1();
    /// Enter in the To date: the editor on row 1's name.
    void DTTo_Enter();
    /// The editor over the current cell.
    void PlaceCellEditor();
    /// The total box shows the persons' premiums added up.
    void ComputeTotalAmount();
    /// False (with the message, the editor on the row's accident premium) when a
    /// person's premiums add up to 0.
    bool CheckPremiums();

    /// Shows the enrolment of the current unit with that code in the view state.
    bool loadRecord(const QString& key) override;

    /// The enrolment as the screen shows it, and the other way round.
    Enrolment Shown() const;
    void Show(const Enrolment& e);

protected:
    bool CheckInputs() override;
    void ReadInside(const plat::Db& db) override;
    void HeaderValues(plat::ColumnValues& v, bool insert) override;
    std::vector<plat::ColumnValues> LineValues() const override;
    void ClearEntry() override;
    void SetEntryState(bool open) override;
    QWidget* FirstInput() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void readAgentDetails();
    void placeEditorAt(int row, int col);

    PersonsEditor* editor_ = nullptr;
    Enrolment saving_;  ///< what the save writes, taken inside its transaction
};

} // namespace insurance
