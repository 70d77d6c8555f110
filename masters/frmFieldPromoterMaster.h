#pragma once
// The record screen of a field promoter (fieldpromoter), opened from the promoter
// list only. The code is typed and stands on one row of the whole table, every unit
// and product together; agents and insurance enrolments carry it. A promoter belongs
// to the unit and product it was added in and works under one of that unit's and
// product's field inspectors, chosen through the picker. Only user 1 edits.
#include "masters/field_staff.h"
#include "masters/parent_master.h"

class frmFieldPromoterMaster : public masters::FieldStaffRecord {
    Q_OBJECT
public:
    explicit frmFieldPromoterMaster(QWidget* parent = nullptr);

    QLineEdit* TxPromoterCode = nullptr;
    QLineEdit* TxShortName = nullptr;
    QLineEdit* TxPromoterName = nullptr;
    QLineEdit* Txaddress1 = nullptr;
    QLineEdit* TxAddress2 = nullptr;
    QLineEdit* TxAddress3 = nullptr;
    QLineEdit* TxPhone = nullptr;
    QLineEdit* TxInspectorCode = nullptr;
    QLineEdit* TxInspectorName = nullptr;
    common::CodeBox* PickInspector = nullptr;

protected:
    plat::Rows RecordRows(const QString& code) override;
    bool CheckInputs() override;
    /// A new promoter is tested on its code alone (the frame's code test, over the table).
    bool DuplicateOnAdd() override { return false; }
    /// An edit keeps the code, and names may repeat: nothing to test.
    bool DuplicateOnEdit() override { return false; }

private:
    static common::MasterSpec describe();
};
