#pragma once
// The agent character update: "Update" rewrites the system letters of every agent
// (agents/character_update.h) and lists, per letter, the agents whose journals set it;
// a message gives the time the run took. "Excel" saves the lists as a workbook.
#include <QDate>
#include <QElapsedTimer>
#include <memory>

#include "agents/character_update.h"
#include "common/batch_frame.h"
#include "platform/sheet_grid.h"

class frmUpdateChar : public common::BatchFrame {
    Q_OBJECT
public:
    explicit frmUpdateChar(QWidget* parent = nullptr);

    plat::SheetGrid* FBook = nullptr;
    QPushButton* cmdUpdate = nullptr;  ///< the frame's run button
    QPushButton* cmdExcel = nullptr;

    void cmdUpdate_Click() { CmRun_Click(); }
    void cmdExcel_Click();

    /// The day the windows are counted from; none: today, as the run starts.
    QDate today;

    static inline const QString kCaption = QStringLiteral("Update Agent Character");
    static inline const QString kTimeTaken = QStringLiteral("Time taken to update Agency Character - ");

protected:
    std::optional<common::BatchPlan> PlanRun() override;
    void RunFinished(const common::BatchOutcome& outcome) override;

private:
    void clearGrid();

    std::shared_ptr<agents::CharacterUpdate> work_;
    QElapsedTimer clock_;
};
