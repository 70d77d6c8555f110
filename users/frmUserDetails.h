#pragma once
// The users screen: the people who may log in, kept in userdetails. A master screen
// whose code is the user's number (the highest user_id plus one, taken under a lock
// in the saving transaction), whose name is the login name (unique over all units),
// with the user's group chosen through its picker (a code box of common/code_box.h
// whose box shows the group's name and keeps its code) and a password stored as its hash.
// It lists and edits the users added in the current unit only, and opens for an
// administrator only. Delete (F6) takes the chosen user out: they may no longer log in.
//
// Where each user is a database account of their own (LoginContext::
// ServerChecksPasswords, users/accounts.h), the account belongs to the user's number:
// a new user's account is made with the password typed (the server keeps it: the row
// holds none) once the row is written (a user whose account cannot be made is kept, and
// told), a name's change renames the account after the row (a name the account cannot
// take is put back), and a user taken out has the account locked.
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
    /// Takes the user of the grid's current row out (after a question): the row's
    /// user_login_circ becomes 0, and the user's account is locked.
    void CmDelete_Click();

protected:
    bool MayOpen() override;
    plat::Rows ListRows() override;
    void LoadRow(int row) override;
    void WriteGridRow(int row) override;
    bool CheckInputs() override;
    void InsertValues(common::MasterValues& v) override;
    void UpdateValues(common::MasterValues& v) override;
    void SetEntryState(bool open) override;
    void AfterCommit(bool editing, const QString& code) override;
    void WriteFailed(bool editing, const QString& code) override;
    void Saved(bool edited) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static common::MasterSpec describe();
};
