#pragma once
// The agent type master: the short list of agent types every unit shares
// (agenttypemaster). Codes are typed; the list here is ordered by code. Agents keep
// their type as its place in the list of types in the order they were added (see
// masters::AgentTypeNames), so types are never deleted and a rename keeps every
// agent on its type. Opened from Circulation > Masters > "Agent Type  Master".
#include "common/master_frame.h"

class frmAgentType : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmAgentType(QWidget* parent = nullptr);

    plat::FlexGrid* GrAgent = nullptr;

    void GrAgent_Click() { Grid_Click(); }

private:
    static common::MasterSpec describe();
};
