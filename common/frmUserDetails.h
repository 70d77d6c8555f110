#pragma once
// The users screen: the people who may log in, kept in userdetails. A master screen
// whose code is the user's number (the highest user_id plus one, taken under a lock
// in the saving transaction), whose name is the login name (unique over all units),
// with the user's group chosen through the picker and a password stored as its hash.
// It lists and edits the users added in the current unit only, and opens for an
// administrator only.
#include "common/master_frame.h"

class frmUserDetails : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmUserDetails(QWidget* parent = nullptr);

    QLineEdit* TxUserGroup = nullptr;
    QLineEdit* TxUserName = nullptr;
    QLineEdit* TxPwd = nullptr;
    plat::FlexGrid* GrUserDetails = nullptr;

    /// The chosen group's code, kept beside the group box (which shows its name).
    QString groupCode() const { return groupCode_; }

    // Handlers.
    void GrUserDetails_Click() { Grid_Click(); }
    /// F1 opens the group picker.
    void TxUserGroup_KeyDown(int key);
    /// Takes the picker's choice: the code is kept, the name shown, the picks emptied
    /// (a picker closed without a choice empties both).
    void TakeGroupPick();

protected:
    bool MayOpen() override;
    void ClearEntry() override;
    plat::Rows ListRows() override;
    void LoadRow(int row) override;
    void WriteGridRow(int row) override;
    bool CheckInputs() override;
    void InsertValues(common::MasterValues& v) override;
    void UpdateValues(common::MasterValues& v) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static common::MasterSpec describe();
    QString groupCode_;
};
