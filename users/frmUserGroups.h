#pragma once
// The user groups screen: the groups users are put in, kept in usergroups. A master
// screen whose code comes from the current unit's series "GRP_" plus the unit code.
// It lists the groups of every unit (users of any unit may be put in any group, found
// by its code alone), but adds and edits groups of the current unit only; group names
// are unique within a unit. It opens for an administrator only.
#include "common/master_frame.h"

class frmUserGroups : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmUserGroups(QWidget* parent = nullptr);

    plat::FlexGrid* GrUser = nullptr;

    // Handlers.
    void GrUser_Click() { Grid_Click(); }

protected:
    bool MayOpen() override;

private:
    static common::MasterSpec describe();
};
