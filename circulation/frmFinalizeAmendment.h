#pragma once
// The finalisation of amendment days: offers the day open for amendments of the
// current unit and product, closes it after a question, and then offers the next day
// while "Finalize" stays disabled: one opening of the screen closes one day.
#include <QDate>
#include <QLabel>

#include "common/batch_frame.h"

class frmFinalizeAmendment : public common::BatchFrame {
    Q_OBJECT
public:
    explicit frmFinalizeAmendment(QWidget* parent = nullptr);

    QLabel* LbDate = nullptr;
    QPushButton* CmFinalize = nullptr;  ///< the frame's run button

    /// The day offered.
    QDate offeredDay() const { return day_; }

protected:
    std::optional<common::BatchPlan> PlanRun() override;
    void RunFinished(const common::BatchOutcome& outcome) override;

private:
    void offer(const QDate& day);

    QDate day_;
};
