/*
 * Describes a master with typed codes, kept per unit, to the shared frame and adds no behaviour of
 * its own.
 */
#include "masters/frmRouteMaster.h"

common::MasterSpec frmRouteMaster::describe()
{
    common::MasterSpec s = common::MasterSpec::standard(QStringLiteral("routemaster"), QStringLiteral("route_code"),
                                                        QStringLiteral("route_name"), QStringLiteral("Route Name"));
    s.screenName = QStringLiteral("frmRouteMaster");
    s.caption = QStringLiteral("Route Master");
    s.title = QStringLiteral("Route  Master");
    s.gridName = QStringLiteral("GrRoute");
    s.codeSource = common::CodeSource::Typed;
    s.unitScoped = true;
    // Widens the name test for edits only. If another unit has a route "North", this unit may
    // still add its own "North", but may not rename an existing route to it.
    s.editDuplicatesAllUnits = true;
    // A typed code that another route (of any unit) holds is told in the server's words.
    s.keyRefusalIsDuplicate = false;
    s.msgEmptyName = QStringLiteral("Please Enter the Route.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Route Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Route Name Already Exists.   ");
    return s;
}

frmRouteMaster::frmRouteMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrRoute = Grid;
    Form_Load();
}
