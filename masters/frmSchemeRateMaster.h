#pragma once
// The scheme combinations and their rates: a product paired with a scheme, with the
// combination's name (the product's name, " - ", the scheme's name) and its rate per
// copy. The combination code ("CMB00001") is the scheme code every agent row,
// amendment, receipt and bill carries; codes, names and rates are shared by all
// units, so one product + scheme pair exists once over the whole table.
//
// A master of the frame with a number-series code (COMB_NO) shown in a label, the
// product chosen through its picker only, the scheme chosen through its picker or
// typed (a typed scheme code must exist in the scheme master), the name built from
// the two names, and a typed rate kept exactly and listed as "0.000". The product
// and scheme boxes are code boxes of common/code_box.h.
#include <QFrame>

#include "common/code_box.h"
#include "common/master_frame.h"
#include "platform/decimal.h"

class frmSchemeRateMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmSchemeRateMaster(QWidget* parent = nullptr);

    // Controls.
    QLabel* LbCombination = nullptr;
    QFrame* Frame2 = nullptr;
    QLineEdit* TxProductCode = nullptr;
    QLineEdit* TxProductName = nullptr;
    QLineEdit* TxSchemeCode = nullptr;
    QLineEdit* TxSchemeName = nullptr;
    QLineEdit* TxCombination = nullptr;
    QLineEdit* TxRate = nullptr;
    plat::FlexGrid* GrCombination = nullptr;
    /// The product and scheme boxes with their pickers and names.
    common::CodeBox* Product = nullptr;
    common::CodeBox* Scheme = nullptr;

    /// The combination code of the row loaded for editing.
    QString OldCode;

    // Handlers.
    void CmEdit_Click() override;
    void GrCombination_Click();
    /// A key down in the product code box: F1 opens the product picker, Delete
    /// empties the box; whatever the key, the name is built again when a scheme is there.
    void TxProductCode_KeyDown(int key);
    /// A key down in the scheme code box: F1 opens the scheme picker; whatever the
    /// key, the name is built again when a product and a scheme are there.
    void TxSchemeCode_KeyDown(int key);
    /// A change of the product or scheme code empties the combination's name (the
    /// code box itself empties the product's or scheme's name).
    void TxProductCode_Change();
    void TxSchemeCode_Change();

    /// The rate a save writes: the number the rate box begins with (0 for none), kept
    /// to the column's six decimals.
    plat::Decimal rateToSave() const;
    /// A rate as the grid lists it ("0.000").
    static QString rateText(const plat::Decimal& rate);

protected:
    plat::Rows ListRows() override;
    QString GridText(const plat::Row& row, int col, const QString& source) override;
    void LoadRow(int row) override;
    void WriteGridRow(int row) override;
    bool CheckInputs() override;
    bool DuplicateOnAdd() override;
    bool DuplicateOnEdit() override;
    void InsertValues(common::MasterValues& v) override;
    void UpdateValues(common::MasterValues& v) override;
    void ShowCode(const QString& code) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static common::MasterSpec describe();
    /// The combination's name from the names now shown.
    void BuildCombination();
    /// True when another combination (any unit; not `exceptCode`) has the boxes' pair.
    bool PairTaken(const QString& exceptCode);
};
