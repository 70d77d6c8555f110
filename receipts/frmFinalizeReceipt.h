#pragma once
// Closing entry days one at a time: one small screen that offers the day after the
// last closed day of its kind of entry (passed over the receipt holidays) and closes
// exactly that day with Finalize, after a question. A day closed already is refused
// with "... already finalized." before anything is written; the closing row is
// written in one transaction (a day another workstation closes at the same moment is
// refused the same way by the table's key). After a closing the bar fills in ten
// ticks of a 10-millisecond timer, then the closing is confirmed and the next day
// shown for information; Finalize stays disabled until the screen is opened again.
// Closing the window while the bar fills keeps the row and confirms nothing.
//
// The family: receipts (frmFinalizeReceipt: the day offered is never later than
// today) and post-dated cheques (the day offered may lie after today). Each member
// gives its words, its entry type and its first day (DayClosingWords).
#include <QDate>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "common/batch_frame.h"

namespace receipts {

/// What a member of the family says and closes.
struct DayClosingWords {
    QString screenName;  ///< "frmFinalizeReceipt"
    QString caption;     ///< the window's caption and heading
    QString entryType;   ///< the circ_finalize entry type ("RCPT", "PDC")
    QString question;    ///< before the day's caption and " ?"
    QString already;     ///< before the day's caption and " already finalized."
    QString done;        ///< before the day ("dd-MMM-yyyy") and " finalized. "
    /// The day on offer when the screen opens.
    std::function<QDate(const plat::Db&)> firstDay;
};

class DayFinalizeScreen : public common::BatchFrame {
    Q_OBJECT
public:
    explicit DayFinalizeScreen(DayClosingWords words);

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

    DayClosingWords words_;
    QDate day_;
    bool closed_ = false;
};

class frmFinalizeReceipt : public DayFinalizeScreen {
    Q_OBJECT
public:
    frmFinalizeReceipt();
};

} // namespace receipts
