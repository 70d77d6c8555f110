#pragma once
// The account heads (journal entry heads): the kinds of journal entry on an agent's
// account. A head belongs to a department and is a debit head or a credit head; its
// side decides whether a journal entry's amount is a debit or a credit to the agent.
//
// A master of the frame with a number-series code (JE_CODE, one series for all
// units), the department chosen through its picker (a code box of
// common/code_box.h), and the side chosen on two
// button-shaped options. The list shows every unit's heads; an edit changes only a
// head added in the current unit, and an edit that finds no such head says so. A
// name is unique within its department, on add and on edit alike. Opened from the
// Master menu, in the head office only.
#include <QPushButton>

#include "common/code_box.h"
#include "common/master_frame.h"

class frmAccountHeadsMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmAccountHeadsMaster(QWidget* parent = nullptr);

    // Controls.
    QLineEdit* TxDeptCode = nullptr;
    QLineEdit* TxDeptName = nullptr;
    QPushButton* OpDebit = nullptr;
    QPushButton* OpCredit = nullptr;
    plat::FlexGrid* GrAccountHeads = nullptr;
    /// The department box with its picker (the departments whose name begins with the
    /// box's text) and its name, filled by the picker only.
    common::CodeBox* Dept = nullptr;

    /// The department code of the head loaded for editing.
    QString OldDeptCode;

    // Handlers.
    void GrAccountHeads_Click() { Grid_Click(); }
    /// A key down in the department code box: F1 opens the department picker (a
    /// picker closed without a choice, or not shown, leaves both boxes empty); Delete
    /// empties both boxes.
    void TxDeptCode_KeyDown(int key);

    /// The side chosen: 0 debit, 1 credit, -1 none.
    int side() const;

protected:
    bool MayOpen() override;
    void SetEntryState(bool open) override;
    plat::Rows ListRows() override;
    void LoadRow(int row) override;
    void WriteGridRow(int row) override;
    bool CheckInputs() override;
    bool DuplicateOnAdd() override;
    bool DuplicateOnEdit() override;
    void InsertValues(common::MasterValues& v) override;
    void UpdateValues(common::MasterValues& v) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static common::MasterSpec describe();
    /// True when another head (not `exceptCode`) of the chosen department has the name.
    bool NameTaken(const QString& exceptCode);
};
