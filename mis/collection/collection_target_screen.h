#pragma once
// MIS > "Collection Target" (collection_target.h): the unit (the user's units), a
// category (Promoter, Inspector, Edition) and one member, Active or Inactive agents and
// the Till Date. The billing month is never picked: it is the month before the Till
// Date's month, shown in the locked period box, From and To hidden. The request is
// read once, when Show is pressed.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "mis/collection/collection_request_screen.h"
#include "mis/collection/collection_target.h"

namespace mis {

class frmrptDlyCollectionTarget : public CollectionRequestScreen<CollectionTargetReport> {
public:
    frmrptDlyCollectionTarget();


protected:
    Params parameters() const override;

private:
    /// From, To and the period box from the Till Date.
    void setPeriod();
};

} // namespace mis
