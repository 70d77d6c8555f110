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
//   - the period box takes a typed text as well as a pick: a typed text that is one of
//     the unit's billed periods (letter case and trailing blanks aside) is taken as its
//     pick (the stored text, From, To and the Till Date), on Enter in the box and on
//     Show; any other text is refused in words (kNotABilledPeriod) with the focus back
//     in the box, and Show then builds nothing;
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
    static inline const QString kNotABilledPeriod =
        QStringLiteral("The Billing Period typed is not billed in this unit. Please Select the billing period (F1).   ");

    frmrptDlyCollectionAlanysis();

    billing::BilledPeriodBox* Period = nullptr;

    /// Show, after a typed period is taken as its pick (or refused: no Show).
    void CmShow_Click() override;

protected:
    Params parameters() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// A typed period text taken as the pick of that billed period (true), or refused in
    /// words with the focus in the box (false); a picked or empty text is left as it is.
    bool takeTypedPeriod();
    /// The period text the last pick set.
    QString picked_;
};

} // namespace mis
