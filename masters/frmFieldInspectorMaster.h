#pragma once
// The record screen of a field inspector (fieldinspector), opened from the inspector
// list only. Codes come from the unit's series "INSP_" plus the unit code and are
// shown in a label: at New as the next code, after a save as the code stored. An
// inspector belongs to the unit and product it was added in; the unit chosen for it
// under "Unit" is one of the user's units. A name is unique over every unit and
// product. Only user 1 edits.
#include "masters/field_staff.h"
#include "masters/parent_master.h"

class frmFieldInspectorMaster : public masters::FieldStaffRecord {
    Q_OBJECT
public:
    explicit frmFieldInspectorMaster(QWidget* parent = nullptr);

    QLabel* LbInspectorCode = nullptr;
    QLineEdit* TxShortName = nullptr;
    QLineEdit* TxInspectorName = nullptr;
    QLineEdit* TxAddress1 = nullptr;
    QLineEdit* TxAddress2 = nullptr;
    QLineEdit* TxAddress3 = nullptr;
    QLineEdit* TxPhone = nullptr;
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    common::CodeBox* PickUnit = nullptr;

    /// New opens an entry only when the unit's series gives a code; otherwise (its
    /// message shown) the screen stays in view with empty boxes.
    void CmNew_Click() override;

protected:
    plat::Rows RecordRows(const QString& code) override;
    bool CheckInputs() override;
    bool DuplicateOnAdd() override;
    bool DuplicateOnEdit() override;
    void ShowCode(const QString& code) override;

private:
    static common::MasterSpec describe();
};
