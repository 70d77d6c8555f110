#pragma once
// The older route master over its own table routemaster (routes with a typed code
// per unit), which nothing else reads: the routes in use are those of the route
// master over circ_edition. A new route's name must be free within the unit; an edit
// may not take a name that a route of any unit holds. No menu item opens it.
#include "common/master_frame.h"

class frmRouteMaster : public common::MasterFrame {
    Q_OBJECT
public:
    explicit frmRouteMaster(QWidget* parent = nullptr);

    plat::FlexGrid* GrRoute = nullptr;

    void GrRoute_Click() { Grid_Click(); }

private:
    static common::MasterSpec describe();
};
