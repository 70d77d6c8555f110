#pragma once
// Closing a receipt day: one small screen that offers the day after the last closed
// receipt day (never later than today, then past the receipt holidays) and closes
// exactly that day with Finalize, after a question. A day closed already is refused
// with "Receipts for ... already finalized." before anything is written; the closing
// row is written in one transaction (a day another workstation closes at the same
// moment is refused the same way by the table's key). After a closing the bar fills
// in ten ticks of a 10-millisecond timer, then the closing is confirmed and the next
// day shown for information; Finalize stays disabled until the screen is opened
// again. Closing the window while the bar fills keeps the row and confirms nothing.
#include <QDate>
#include <QLabel>
#include <QTimer>

#include "common/batch_frame.h"

namespace receipts {

class frmFinalizeReceipt : public common::BatchFrame {
    Q_OBJECT
public:
    frmFinalizeReceipt();

    QLabel* Title = nullptr;
    QLabel* LbDate = nullptr;
    QPushButton* CmFinalize = nullptr;
    QProgressBar* Pbar = nullptr;  ///< the frame's bar
    QTimer* Timer1 = nullptr;      ///< fills the bar after a closing

    /// One tick of the timer: the bar moves on by ten; full, the closing is confirmed
    /// and the next day shown.
    void Timer1_Timer();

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
