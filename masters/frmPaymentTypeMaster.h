#pragma once
// The modes of payment the receipt screens offer. Documents store the position of
// the chosen mode in the list ordered by payment_code (0 cash, 1 cheque, 2 demand
// draft), not its code, so the first three rows must keep their places: a new
// payment type whose code would sort among them is refused. Codes come from the
// series payment_no and never change, so an edit cannot move a row.
//
// A master of the frame with a number-series code; it departs from the pattern only
// in that guard. Opened from the Master menu, in the head office only.
#include "common/master_frame.h"

class frmPaymentTypeMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmPaymentTypeMaster(QWidget* parent = nullptr);

    /// The refusal of a new code that would move one of the first three rows.
    static const QString kWouldMove;

    plat::FlexGrid* GrPayment = nullptr;

    // Handlers.
    void GrPayment_Click() { Grid_Click(); }

protected:
    bool MayOpen() override;
    void AfterWrite(const plat::Db& db, const QString& code) override;

private:
    static common::MasterSpec describe();
};
