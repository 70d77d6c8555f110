#pragma once
// Closing a receipt day: one small screen that offers the day after the last closed
// receipt day (never later than today, then past the receipt holidays) and closes
// exactly that day with Finalize, after a question. The closing row is written in one
// transaction; a day closed already, here or by another workstation at the same
// moment, is refused with "Receipts for ... already finalized.". After a closing the
// bar fills, the next day is shown for information, and Finalize stays disabled until
// the screen is opened again.
#include <QDate>
#include <QLabel>

#include "common/batch_frame.h"

namespace receipts {

class frmFinalizeReceipt : public common::BatchFrame {
    Q_OBJECT
public:
    frmFinalizeReceipt();

    QLabel* Title = nullptr;
    QLabel* LbDate = nullptr;
    QPushButton* CmFinalize = nullptr;

    /// The day on offer (the label's tag).
    QDate day() const { return day_; }

protected:
    std::optional<common::BatchPlan> PlanRun() override;
    void RunFinished(const common::BatchOutcome& outcome) override;

private:
    void showDay(const QDate& day);
    QString caption() const;

    QDate day_;
    bool closed_ = false;
};

} // namespace receipts
