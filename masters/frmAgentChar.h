#pragma once
// The agent character master: named characters with whole-number codes, shared by
// all units (circ_agentcharacter). New offers the highest code plus one; the save
// takes it under a lock, so two workstations never store one code twice. Opened from
// Circulation > Masters > "Agent Character".
#include "common/master_frame.h"

class frmAgentChar : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmAgentChar(QWidget* parent = nullptr);

    plat::FlexGrid* GrAgent = nullptr;

    void GrAgent_Click() { Grid_Click(); }

private:
    static common::MasterSpec describe();
};
