#pragma once
// Unlock Agent (Tools menu): the repair of a half-saved agent (agents/agent_repair.h)
// on the next serial number of the current unit. The screen shows the serial number,
// the master row's name and location and the detail rows' codes and products; "Unlock
// Agent" repairs what it shows, asking first when rows are to be deleted, and shows
// the serial's rows again afterwards. It first clears the unit's agent locks whose
// workstation is gone (common/agent_lock.h), which would otherwise keep their agents
// from every money entry.
#include <QLabel>

#include "agents/agent_repair.h"
#include "common/batch_frame.h"
#include "platform/flex_grid.h"

class frmUnlockAgent : public common::BatchFrame {
    Q_OBJECT
public:
    frmUnlockAgent();

    QLabel* LbSerialNo = nullptr;
    QLabel* LbName = nullptr;
    QLabel* LbLocation = nullptr;
    plat::FlexGrid* GrList = nullptr;
    QPushButton* CmUnlock = nullptr;  ///< the frame's run button

    /// Reads and shows what stands under the next serial number.
    void ShowNextSerial();
    const agents::HalfSavedAgent& shown() const { return shown_; }

protected:
    std::optional<common::BatchPlan> PlanRun() override;
    void RunFinished(const common::BatchOutcome&) override { ShowNextSerial(); }

private:
    agents::HalfSavedAgent shown_;
};
