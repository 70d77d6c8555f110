#pragma once
// The users screen: the people who may log in, kept in userdetails. A master screen
// whose code is the user's number (the highest user_id plus one, taken under a lock
// in the saving transaction), whose name is the login name (unique over all units),
// with the user's group chosen through its picker (a code box of common/code_box.h
// whose box shows the group's name and keeps its code) and a password stored as its hash.
// It lists and edits the users added in the current unit only, and opens for an
// administrator only.
#include "common/code_box.h"
#include "common/master_frame.h"

class frmUserDetails : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmUserDetails(QWidget* parent = nullptr);

    QLineEdit* TxUserGroup = nullptr;
    QLineEdit* TxUserName = nullptr;
    QLineEdit* TxPwd = nullptr;
    plat::FlexGrid* GrUserDetails = nullptr;
    /// The group box: F1 picks a group, whose name it shows and whose code it keeps (a
    /// picker closed without a choice empties both).
    common::CodeBox* Group = nullptr;

    /// The chosen group's code, kept beside the group box (which shows its name).
    QString groupCode() const { return Group->key(); }

    // Handlers.
    void GrUserDetails_Click() { Grid_Click(); }

protected:
    bool MayOpen() override;
    plat::Rows ListRows() override;
    void LoadRow(int row) override;
    void WriteGridRow(int row) override;
    bool CheckInputs() override;
    void InsertValues(common::MasterValues& v) override;
    void UpdateValues(common::MasterValues& v) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static common::MasterSpec describe();
};
