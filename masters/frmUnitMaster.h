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

    /// The longest unit code. A unit's number series issue codes of the unit code, a
    /// two-letter head and up to eight digits, and the amendments and returns keep
    /// theirs in 20-character columns: ten characters leave room for every series.
    static constexpr int kMaxCodeLength = 10;
    /// "The Unit Code may have at most 10 characters.   "
    static QString CodeTooLongMessage();

    // Handlers.
    void GrUnit_Click() { Grid_Click(); }

protected:
    bool MayOpen() override;
    bool CheckInputs() override;
    void AfterWrite(const plat::Db& db, const QString& code) override;

private:
    static common::MasterSpec describe();
};
