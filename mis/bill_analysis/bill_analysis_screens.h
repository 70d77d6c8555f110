#pragma once
// The bill analysis screens: the two request screens (MIS > "Catagory Wise Bill
// Analysis", MIS > "Period Wise Bill Analysis", one window each) and the report screens
// they hand their requests to through SetForm.
//
// A request screen: the unit (the login unit; in the head office typed or picked from
// the user's units, elsewhere locked), the category list ("Field Inspector", "Field
// Promoter", "Bureau", "Route" and the units), the billed periods of that unit (F1 in
// a period box) and, on the period-wise request, the member of the category (F1: the
// category's members of the unit). Show checks the request and hands it over; the
// request keeps its values, so the user can ask again. Cancel closes it.
//
// The bill run writes analysis tables for the Vesper paper and the second daily alone:
// under any other product (the daily's analyses are empty by design) a request offers
// no period (its period boxes are locked and F1 in them lists nothing) and F1 or Show
// says that the bill analyses are made for those two products (noAnalysesText()).
//
// A report screen opens only through SetForm, which stores the request, shows the
// screen and builds its sheet; Show builds it again, a double-click hides a column and
// totals again.
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "common/report_frame.h"
#include "mis/bill_analysis/category_analysis.h"
#include "mis/bill_analysis/period_analysis.h"

class QVBoxLayout;

namespace common {
class CodeBox;
class EnterOrder;
}  // namespace common
namespace billing {
class BilledPeriodBox;
}

namespace mis {

/// What both request screens share: the unit box, the category list, Show and Cancel.
class BillAnalysisRequest : public QWidget {
    Q_OBJECT
public:
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QComboBox* cbcategory = nullptr;
    QLineEdit* TxPeriod = nullptr;
    QDateEdit* DTFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QPushButton* CmShow = nullptr;
    QPushButton* CmCancel = nullptr;
    QLabel* Label3 = nullptr;

    virtual void CmShow_Click() = 0;
    void CmCancel_Click() { close(); }

    /// Whether the current product's bill run writes the analysis tables ("VSP", "VDLY").
    static bool productAnalysed();
    /// What a request under another product says: the two products by their names.
    static QString noAnalysesText();
    /// F1 in the unit box (the head office only).
    void UnitPicker();
    /// F1 in the first period box.
    void PeriodPicker();

protected:
    /// `unitCategory` names the fifth category ("Unit" or "Units").
    BillAnalysisRequest(const QString& name, const QString& caption, const QString& unitCategory);
    /// The rows of the screen, top to bottom, then the buttons.
    void addRow(const QString& caption, QWidget* box, QWidget* beside = nullptr);
    void finishLayout();
    /// The period box binding over the unit box's unit; `fromLast` reads From from the
    /// period's last day (E less six days), else from its text.
    billing::BilledPeriodBox* bindPeriod(QLineEdit* box, QDateEdit* from, QDateEdit* to, bool emptyWithoutPick);
    /// Shows `text` (information icon) and puts the focus on `box`.
    void refuse(const QString& text, QWidget* box);
    /// Under a product without analyses: the period boxes locked, F1 in them saying
    /// noAnalysesText() instead of listing; nothing under the two analysed products.
    void offerNoPeriodWithoutAnalyses(std::initializer_list<QLineEdit*> periodBoxes);
    /// True (after noAnalysesText(), the focus on `box`) when the product has none.
    bool refusedWithoutAnalyses(QWidget* box);
    bool eventFilter(QObject* watched, QEvent* event) override;
    common::EnterOrder* enter = nullptr;
    common::CodeBox* Unit = nullptr;
    billing::BilledPeriodBox* Period = nullptr;

private:
    QVBoxLayout* rows_ = nullptr;
    QList<QLineEdit*> lockedPeriods_;
};

/// The period-wise request: unit, category, member and the first and last period.
class frmPeriodWiseBillAnalysis : public BillAnalysisRequest {
    Q_OBJECT
public:
    frmPeriodWiseBillAnalysis();

    QLineEdit* TxSubCategoryCode = nullptr;
    QLineEdit* TxSubCategoryName = nullptr;
    QLineEdit* TxBillPeriod2 = nullptr;
    QDateEdit* DtFrom2 = nullptr;
    QDateEdit* DTTo2 = nullptr;

    void CmShow_Click() override;
    /// F1 in the member box: the members of the chosen category; with the unit, or no
    /// category, no list and nothing changes.
    void SubCategoryPicker();
    /// F1 in the last period box.
    void LastPeriodPicker();

    static inline const QString kNoStart = QStringLiteral("Please Enter the Start Billing Period.   ");
    static inline const QString kNoEnd = QStringLiteral("Please Enter the End Billing Period.   ");
    static inline const QString kOrder =
        QStringLiteral("Second Billing Period Must Be Greater Than Or Equal To First.   ");
    static inline const QString kNoMember = QStringLiteral("Please Select the Sub Category .   ");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether the chosen category has members to list.
    bool listsMembers() const;

    common::CodeBox* Member = nullptr;
    billing::BilledPeriodBox* Period2 = nullptr;
};

/// The period-wise report ("Period Wise Bill Analysis"), opened by SetForm only.
/// A bill analysis report opened by its request only: the request it was handed is
/// what every Show builds, with the screen's scope.
template <class Report>
class RequestedAnalysisScreen : public common::ReportScreen<Report> {
public:
    using Params = typename Report::Params;
    using common::ReportScreen<Report>::ReportScreen;

protected:
    /// Keeps the request, shows the screen and builds the sheet; nothing while a build
    /// runs.
    void take(const Params& request)
    {
        if (this->isBuilding()) return;
        request_ = request;
        this->show();
        this->setFocus();
        this->CmShow_Click();
    }
    Params parameters() const override
    {
        Params p = request_;
        p.scope = this->scope();
        return p;
    }

private:
    Params request_;
};

class frmrptCategoryAnalysis : public RequestedAnalysisScreen<PeriodAnalysisReport> {
public:
    frmrptCategoryAnalysis();

    /// Stores the request, shows the screen and builds the sheet; nothing while a build
    /// runs.
    void SetForm(int tmpCategory, const QString& tmpSubCategory, const QString& tmpSubCategoryName,
                 const QString& TmpUnitcode, const QString& TmpPeriod1, const QString& TmpPeriod2);
    /// A double-click on a cell: its column hidden, the totals again.
    void FBook_DblClick(int row, int col);
    /// Export; once the workbook is written the sheet's last cell is selected again.
    void CmExport_Click() override;
};

/// The category-wise request: category, unit and one billed period (of every unit).
class frmBillAnalysis : public BillAnalysisRequest {
    Q_OBJECT
public:
    frmBillAnalysis();

    void CmShow_Click() override;

    static inline const QString kNoCategory = QStringLiteral("Please Select the category.  ");
    static inline const QString kNoPeriod = QStringLiteral("Please Select the billing period.   ");
};

/// The category-wise report ("BillWise Category Report"), opened by SetForm only: Show,
/// Export and Close (F5, F11, F9), no print; the three buttons in the strip under the
/// grid.
class frmrptBillWiseCategoryAnalysis : public RequestedAnalysisScreen<CategoryAnalysisReport> {
public:
    frmrptBillWiseCategoryAnalysis();

    /// The strip along the bottom that holds the buttons.
    QWidget* Frame1 = nullptr;

    /// Stores the request, shows the screen and builds the sheet; nothing while a build
    /// runs.
    void SetForm(int tmpCategory, const QString& TmpUnitcode, const QDate& tmpDtFrom, const QDate& tmpDtTo,
                 const QString& TmpPeriod);
    /// A double-click on a cell: its column hidden, the totals again.
    void FBook_DblClick(int row, int col);
};

/// Opens the category-wise report (or brings the open one forward) and runs its SetForm.
frmrptBillWiseCategoryAnalysis* OpenCategoryAnalysis(int category, const QString& unit, const QDate& from,
                                                     const QDate& to, const QString& period);

/// Opens the period-wise report (or brings the open one forward) and runs its SetForm.
frmrptCategoryAnalysis* OpenPeriodAnalysis(int category, const QString& member, const QString& memberName,
                                           const QString& unit, const QString& firstPeriod,
                                           const QString& lastPeriod);

} // namespace mis
