#pragma once
// The older twin of the route master over the same table circ_edition: the same
// boxes, grid, checks and messages, with two differences. Its list names each route's
// unit from editionmaster (edition_code holding the unit code) in place of the unit
// master, so a unit without an editionmaster row lists nothing; and it lists and
// writes the routes of the current product under every product, where the route
// master uses the routes of DLY for the products without routes of their own.
// No menu opens it.
#include "masters/frmSubEditionMaster.h"

class frmDropPoint : public frmSubEditionMaster {
    Q_OBJECT
public:
    explicit frmDropPoint(QWidget* parent = nullptr);

protected:
    plat::Rows ListRows() override;
    QString ScopeProduct() const override;
};
