#pragma once
// Generate Bill: the period-end generation of the current unit and product for one
// billing period, on the batch-run frame.
//
// When it opens it proposes the period after the last billed one (billing/period.h);
// the user may change the dates (the daily's period always runs one month from its
// first day; a weekly period's last day may be moved), narrow the bill to one agent,
// choose the scheme of the Vesper outstanding from its picker (the box takes no typing)
// and tick the steps to run. Generate refuses at once a unit's first bill whose period
// starts too early or too late (billing/first_period.h), asks before a bill and then
// runs the ticked steps in their fixed order (billing/generation.h): the status line,
// the bar, the percentage and the caption follow each step; a step that fails or is
// refused stops the run and is told at the end. The screen keeps the period it
// generated until the dates are changed.
//
// What it reads when a run starts is all a run uses: the dates and period text, the
// agent and scheme boxes, the interest box and the login context. Every input, the
// interest box included, stays disabled until the run ends, so nothing a run reads can
// change under it.
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <map>

#include "billing/generation.h"
#include "common/batch_frame.h"
#include "common/code_box.h"

class frmGenerateBill : public common::BatchFrame {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Generate Bill");
    static inline const QString kPickScheme = QStringLiteral("Please choose the scheme from its list (F1).   ");

    /// The screen, when the user may open it (the head office's Corporate Office work);
    /// otherwise shows "You are not permitted to do this task.    " and gives null.
    static frmGenerateBill* Open();

    /// `registry`: the built procedures the steps run (the program's own by default).
    explicit frmGenerateBill(const billing::PhaseRegistry& registry = billing::PhaseRegistry::builtIn(),
                             QWidget* parent = nullptr);

    // Controls.
    QLabel* LbUnitCode = nullptr;
    QLabel* LbUnitName = nullptr;
    QLabel* LbProductCode = nullptr;
    QLabel* LbProductName = nullptr;
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DtTo = nullptr;
    QLabel* LbFrom = nullptr;  ///< the weekday of From
    QLabel* LbTo = nullptr;    ///< the weekday of To
    QLineEdit* TxPeriod = nullptr;
    QLineEdit* TxAgentCode = nullptr;
    QLineEdit* TxAgentName = nullptr;
    QLineEdit* TxSerialNo = nullptr;
    QLineEdit* TxScheme = nullptr;
    QLineEdit* TxSchemeName = nullptr;
    QCheckBox* ChInterestOnSecurity = nullptr;
    QCheckBox* ChBill = nullptr;
    QCheckBox* ChOs = nullptr;
    QCheckBox* ChMISPromoter = nullptr;
    QCheckBox* ChMISInsp = nullptr;
    QCheckBox* ChMISRoute = nullptr;
    QCheckBox* ChMISBureau = nullptr;
    QCheckBox* ChMISUnit = nullptr;
    QCheckBox* ChSalesDayBook = nullptr;
    QCheckBox* ChWeeklySalesDayBook = nullptr;
    QCheckBox* ChTrialBalance = nullptr;
    QCheckBox* ChControl = nullptr;
    QCheckBox* ChBankDebts = nullptr;
    QCheckBox* ChTarget = nullptr;
    QPushButton* CmGenerate = nullptr;  ///< the frame's run button

    /// The agent and scheme boxes with their pickers (F1).
    common::CodeBox* AgentBox = nullptr;
    common::CodeBox* SchemeBox = nullptr;

    // Handlers: the controls call them; tests call them directly.
    /// Unit and product, the proposed period, the interest box.
    void Form_Load();
    /// From changed: To follows (a week, or a month less a day), then the texts and,
    /// for the daily, the interest box.
    void DtFrom_Change();
    /// To changed: a weekly period keeps it; any other goes back to a month from From.
    void DtTo_Change();
    /// Generate: runs the ticked steps (the frame's run).
    void GenerateBills() { CmRun_Click(); }

    /// The check box of a step.
    QCheckBox* box(billing::Step step) const { return boxes_.at(step); }
    /// The parameters a run would take now from the boxes and the login context.
    billing::GenerationParams params() const;

protected:
    std::optional<common::BatchPlan> PlanRun() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPeriod();
    void decideInterest();

    const billing::PhaseRegistry& registry_;
    std::map<billing::Step, QCheckBox*> boxes_;
    bool settingDates_ = false;
};
