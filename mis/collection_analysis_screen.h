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
#include "common/category_box.h"
#include "common/report_frame.h"
#include "mis/collection_analysis.h"
#include "platform/sheet_grid.h"

namespace mis {

/// The boxes the collection screens share (unit, period, dates, category and member,
/// Active and Inactive), read into a request.
/// A box of the collection requests: named, at most `widthTwips` wide, read-only when asked.
QLineEdit* CollectionTextBox(QWidget* parent, const QString& name, int widthTwips, bool readOnly = false);

template <class Screen>
void ReadCollectionBoxes(const Screen& s, CollectionRequest& rq)
{
    rq.unitCode = s.TxUnitCode->text();
    rq.unitName = s.TxUnitName->text();
    rq.period = s.TxPeriod->text();
    rq.from = s.DTFrom->date();
    rq.to = s.DTTo->date();
    rq.till = s.DTDate->date();
    if (s.Category && s.CbCategory->currentIndex() >= 0) {
        rq.category = s.Category->category();
        rq.categoryText = s.CbCategory->currentText();
    }
    rq.categoryCode = s.TxCategoryCode->text();
    rq.categoryName = s.TxCategoryName->text();
    rq.activeOnly = s.ChkActive->isChecked();
    rq.inactiveOnly = s.ChkInactive->isChecked();
}

class frmrptDlyCollectionAlanysisVSP : public common::ReportScreen<CollectionAnalysisReport> {
public:
    frmrptDlyCollectionAlanysisVSP();

    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QComboBox* CbCategory = nullptr;
    QLineEdit* TxCategoryCode = nullptr;
    QLineEdit* TxCategoryName = nullptr;
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QDateEdit* DTDate = nullptr;
    QRadioButton* ChNB = nullptr;
    QLineEdit* TxNB = nullptr;
    QRadioButton* ChCB = nullptr;
    QLineEdit* TxCB = nullptr;
    QCheckBox* ChkActive = nullptr;
    QCheckBox* ChkInactive = nullptr;
    common::CodeBox* Unit = nullptr;
    common::CategoryBox* Category = nullptr;
    billing::BilledPeriodBox* Period = nullptr;
    /// The summary's second grid (the summary screen only).
    plat::SheetGrid* FBookSummary = nullptr;

    /// Today as the screen reads it (tests set it).
    std::function<QDate()> clock;

    /// Show reads the request and runs the build.
    void CmShow_Click() override;

protected:
    /// The chart (`fieldStaff` false), the chart II, or with `summary` the summary.
    frmrptDlyCollectionAlanysisVSP(const QString& name, const QString& caption, bool fieldStaff,
                                   bool summary = false);
    Params parameters() const override;

private:
    QDate today() const { return clock ? clock() : QDate::currentDate(); }
    /// Sets the Till Date from code: the user's limit does not apply.
    void setTillDate(const QDate& date);

    bool settingTill_ = false;
    bool titled_ = false;
    bool fieldStaff_ = false;
    bool summary_ = false;
};

/// MIS > "Collection Analysis Chart II": the chart's request with the agent's character,
/// promoter and inspector on the sheet. Its own rules: a Till Date the user sets is
/// held by month numbers alone (LimitTillMonth), and Enter in the amounts does nothing.
class frmrptDlyCollectionAlanysisVSPII : public frmrptDlyCollectionAlanysisVSP {
public:
    frmrptDlyCollectionAlanysisVSPII();
};

/// MIS > "Collection Analysis Chart Summary": the chart's request without thresholds,
/// the Till Date held by month numbers as in the chart II; the detail sheet grouped by
/// the member's code above the summary sheet, one row per group. Print prints the
/// detail sheet, Export saves the summary sheet.
class frmrptDlyCollectionAlanysisVSPSummary : public frmrptDlyCollectionAlanysisVSP {
public:
    frmrptDlyCollectionAlanysisVSPSummary();
};

} // namespace mis
