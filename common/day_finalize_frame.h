#pragma once
// The day-finalisation screens: one small window per kind of entry closed day by day
// (receipts, journals, post-dated cheques) that offers one day and closes exactly
// that day with "Finalize", after a question.
//
// The day on offer when the window opens is the day after the kind's last closed day
// (the day after today when none is closed), held to today where the kind says so,
// then passed over the receipt holidays (which may carry it past today). The closing
// row is written in one transaction (common/finalize.h); a day closed already, here or
// by another workstation at the same moment, is refused with "<already> <caption>
// already finalized." (only that very day: a later closed day does not refuse it),
// before anything is written. After a closing the bar fills in ten ticks of a
// 10-millisecond timer, then the confirmation is shown, the next day (past the receipt
// holidays, no limit to today) is shown for information, and Finalize stays disabled
// until the window is opened again; closing the window while the bar fills keeps the
// row and confirms nothing. A failed write shows the database's text and leaves the
// same day on offer.
//
// A member of the family describes itself with a DayFinalizeDescription: its name, caption,
// entry type, the limit to today, and the beginnings of its three messages.
#include <QDate>
#include <QLabel>
#include <QTimer>

#include "common/batch_frame.h"
#include "common/finalize.h"

namespace common {

struct DayFinalizeDescription {
    QString screenName;
    QString caption;    ///< the window's caption and its heading
    QString entryType;  ///< the circ_finalize entry type closed
    bool limitToToday = true;
    QString question;   ///< before the day's caption; " ?" follows
    QString already;    ///< before the day's caption; " already finalized." follows
    QString done;       ///< before the day; " finalized. " follows
};

/// The day a finalisation offers when it opens (see the header).
QDate DayToFinalize(const plat::Db& db, const mdlSotrava::ClosingScope& scope, const QString& entryType,
                    bool limitToToday, const QDate& today = QDate::currentDate());

/// The first day from `day` on that is not a receipt holiday of the current product in
/// the current unit.
QDate SkipReceiptHolidays(const QDate& day);

class DayFinalizeFrame : public BatchFrame {
    Q_OBJECT
public:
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
    const DayFinalizeDescription& description() const { return words_; }

protected:
    explicit DayFinalizeFrame(DayFinalizeDescription description);

    std::optional<BatchPlan> PlanRun() override;
    void RunFinished(const BatchOutcome& outcome) override;

private:
    void showDay(const QDate& day);
    QString dayCaption() const;

    DayFinalizeDescription words_;
    QDate day_;
    bool closed_ = false;
};

} // namespace common
