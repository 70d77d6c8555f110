#pragma once
// MIS > "First Daily Collection Analysis" (first_collection_analysis.h), captioned
// "Collection Analysis Chart": the unit (the user's units), a category (Promoter,
// Inspector, Bureau, Edition) and one member, the billed period of the unit and product
// with From and To, the Till Date, Active or Inactive agents. Every choice of the menu
// item opens a further window.
//
// The screen's own rules:
//   - a pick of a period sets To (its last day), From (six days before it for "VSP",
//     else the 1st of its month) and the Till Date (the last day of the month after
//     it); a close of the list without a pick changes nothing;
//   - a Till Date the user sets is held to the last day of the month after the period's
//     month; with no period (or one without a readable last day) it stays as set;
//   - the period box takes a typed text as well as a pick: a typed text is taken as the
//     pick of that billed period of the unit (the stored text, From, To and the Till
//     Date) or refused, as every billing period box does (billing/billed_period_box.h);
//   - row 2 of the sheet holds the login unit's name from the opening;
//   - ticking Active clears Inactive and the other way round.
// The request is read once, when Show is pressed.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "billing/billed_period_box.h"
#include "mis/collection/collection_request_screen.h"
#include "mis/collection/collection_first_daily.h"

namespace mis {

class frmrptDlyCollectionAlanysis : public CollectionRequestScreen<FirstCollectionAnalysisReport> {
public:
    frmrptDlyCollectionAlanysis();

    billing::BilledPeriodBox* Period = nullptr;

protected:
    Params parameters() const override;
};

} // namespace mis
