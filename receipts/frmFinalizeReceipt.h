#pragma once
// Closing entry days one at a time: one small screen that offers the day after the
// last closed day of its kind of entry (passed over the receipt holidays) and closes
// exactly that day with Finalize, after a question. The closing row is written in one
// transaction; a day closed already, here or by another workstation at the same
// moment, is refused with "... already finalized.". After a closing the bar fills,
// the next day is shown for information, and Finalize stays disabled until the screen
// is opened again.
//
// The family: receipts (frmFinalizeReceipt: the day offered is never later than
// today) and post-dated cheques (the day offered may lie after today). Each member
// gives its words, its entry type and its first day (DayClosingWords).
#include <QDate>
#include <QLabel>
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
