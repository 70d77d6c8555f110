#pragma once
// The unit master: the units (offices) in which circulation is run, kept in
// unitmaster. A master screen with a typed code; creating a unit also creates the
// unit's number series in the same saving transaction, so the new unit can issue
// codes from its first day. The Master menu holds it, in the head office only; the
// screen checks that again when it opens.
#include "common/master_frame.h"

class frmUnitMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmUnitMaster(QWidget* parent = nullptr);

    plat::FlexGrid* GrUnit = nullptr;

    // Handlers.
    void GrUnit_Click() { Grid_Click(); }

protected:
    bool MayOpen() override;
    void AfterWrite(const plat::Db& db, const QString& code) override;

private:
    static common::MasterSpec describe();
};
