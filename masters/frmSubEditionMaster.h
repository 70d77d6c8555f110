#pragma once
// The route master: the routes (editions) of the current unit, kept in circ_edition,
// whose unit column is edition_master_edition. Codes are typed. The products VSP and
// VDLY have routes of their own; every other product lists, adds and edits the routes
// of DLY, so a route saved under any product is always in the list it was saved from.
// The unit boxes show the current unit from the moment the screen opens and are never
// typed into. A route's name is unique within its unit and product, on add and on edit.
#include "common/master_frame.h"

class frmSubEditionMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmSubEditionMaster(QWidget* parent = nullptr);

    // Controls.
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    plat::FlexGrid* GrEdition = nullptr;

    /// The unit code box as it stood when a route was taken into editing.
    QString UnitBeforeEdit;

    // Handlers.
    void GrEdition_Click() { Grid_Click(); }
    /// A change of the unit code empties the unit's name.
    void TxUnitCode_Change();

protected:
    /// The twin screen's constructor: another description, the same behaviour.
    frmSubEditionMaster(common::MasterSpec description, QWidget* parent);

    plat::Rows ListRows() override;
    void LoadRow(int row) override;
    bool CheckInputs() override;
    bool DuplicateOnEdit() override;
    QString ScopeProduct() const override;

    /// The route screens' common description, under a caption and a title.
    static common::MasterSpec describe(const QString& screenName, const QString& caption, const QString& title);

private:
    void init();
};
