#pragma once
// MIS > "Collection Analysis Chart" (collection_analysis.h): the unit (the user's units),
// a category (Promoter, Inspector, Edition) and one member, the billed period of the
// unit and product with From and To, the Till Date, a threshold on the period's
// balance ("NB>than ") or bill ("CB>than") and Active or Inactive agents. Every choice
// of the menu item opens a further window.
//
// The screen's own rules:
//   - a pick of a period sets From (the period text's first day for the weekly billed
//     products, else the 1st of the month), To (its last day) and the Till Date (the
//     daily: today until the same day of the month after the bill month, then the
//     last day of that month; every other product: a week after the period); a close
//     of the list without a pick changes nothing;
//   - a Till Date the user sets is held to the last day of the month after the period's
//     month; with no period (or one without a readable last day) it stays as set;
//   - the period box takes its list only (F1); on the chart II and the summary it takes
//     a typed text as well (a typed text moves no date);
//   - a click on "CB>than" sets the NB amount to "0.00", one on "NB>than " the CB amount;
//   - ticking Active clears Inactive and the other way round.
// The request is read once, when Show is pressed.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "billing/billed_period_box.h"
#include "mis/collection/collection_analysis.h"
#include "mis/collection/collection_request_screen.h"
#include "platform/sheet_grid.h"

namespace mis {

class frmrptDlyCollectionAlanysisVSP : public CollectionRequestScreen<CollectionAnalysisReport> {
public:
    frmrptDlyCollectionAlanysisVSP();

    QRadioButton* ChNB = nullptr;
    QLineEdit* TxNB = nullptr;
    QRadioButton* ChCB = nullptr;
    QLineEdit* TxCB = nullptr;
    billing::BilledPeriodBox* Period = nullptr;
    /// The summary's second grid (the summary screen only).
    plat::SheetGrid* FBookSummary = nullptr;

    /// Today as the screen reads it (tests set it).
    std::function<QDate()> clock;

protected:
    /// The chart (`fieldStaff` false), the chart II, or with `summary` the summary.
    frmrptDlyCollectionAlanysisVSP(const QString& name, const QString& caption, bool fieldStaff,
                                   bool summary = false);
    Params parameters() const override;

private:
    QDate today() const { return clock ? clock() : QDate::currentDate(); }

    bool fieldStaff_ = false;
    bool summary_ = false;
};

/// MIS > "Collection Analysis Chart II": the chart's request with the agent's character,
/// promoter and inspector on the sheet. Its own rules: a Till Date the user sets is
/// held by month numbers alone (LimitTillMonth), the period box takes typing, and Enter
/// in the amounts does nothing.
class frmrptDlyCollectionAlanysisVSPII : public frmrptDlyCollectionAlanysisVSP {
public:
    frmrptDlyCollectionAlanysisVSPII();
};

/// MIS > "Collection Analysis Chart Summary": the chart's request without thresholds,
/// the Till Date held by month numbers and the period box typed as in the chart II; the
/// detail sheet grouped by the member's code above the summary sheet, one row per group.
/// Both sheets are laid out once the unit boxes are filled (row 2 the unit's name from
/// the opening); the summary grid shows no grid lines and no row or column headings.
/// Print prints the detail sheet, Export saves the summary sheet.
class frmrptDlyCollectionAlanysisVSPSummary : public frmrptDlyCollectionAlanysisVSP {
public:
    frmrptDlyCollectionAlanysisVSPSummary();
};

} // namespace mis
