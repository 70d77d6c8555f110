#pragma once
// What the three seven-day screens share: the report grid over the top, the summary
// grid below it on the left and, beside it, the frame of inputs (FrControls) with the
// buttons. The screens differ only in their report, caption, the caption of the
// All box, the category list's fourth entry and the characters offered (SevenDayLook).
//
// The inputs:
//   - the report unit (the user's units: F1 lists them, Delete empties the unit);
//   - the day mode: "From Date" (every day From..To) or "Pick Date" (the days listed in
//     GrDate). The two ticks exclude each other; ticking one enables its own dates and
//     disables the other's; unticking From Date by hand enables the picking while the
//     mode stays From..To. To never precedes From (a To set before From takes From's
//     date); a From moved past To is left alone;
//   - the picked days: ">>>" (or Enter in the pick box) adds the day, kept ascending
//     without repeats (a repeat changes nothing); a double-click asks "Do You want to
//     remove this date" and OK removes the row (the only row left is emptied instead);
//   - the category with one of its values (F1 lists them, of the unit in the unit box);
//     choosing a category, or any key in its list, empties the value; Delete in the
//     list leaves no category; a changed value empties its name;
//   - the character (Delete leaves none);
//   - the scheme choice: ticking All clears Sale, Scheme and Free; unticking it by hand
//     sets Sale; setting an option unticks All.
// Show reads the inputs once into the parameters; a From..To span of more than 256
// days is refused by the fill ("Report Limit Exceeded...,Please reduce the date
// difference.  "). A double-click on the frame of inputs hides it; a click in the
// summary grid shows it again. The function keys named in the captions are not bound.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "circulation/seven_day.h"
#include "circulation/seven_day_unsold.h"
#include "common/category_box.h"
#include "common/code_box.h"
#include "common/report_frame.h"

namespace circulation {

/// What sets one seven-day screen apart.
struct SevenDayLook {
    QString name;     ///< the screen's name ("frmrptSevenDayPrintOrder")
    QString caption;  ///< "Seven Day Print Order "
    QString allCaption = QStringLiteral("All Sales");
    common::AgentCategory fourthCategory = common::AgentCategory::Route;
    QStringList characters = {QStringLiteral("LNH"), QStringLiteral("L"), QStringLiteral("N"), QStringLiteral("H")};
    /// What the Summary export asks first: the report's row counter past 4, or nothing.
    common::RowGate summaryGate = common::RowGate::RowCounter;
};

/// The widgets and rules of the seven-day screens, apart from the report they host.
class SevenDayInputs {
public:
    QFrame* FrControls = nullptr;
    QLineEdit* TxUnitCode = nullptr;
    QLineEdit* TxUnitName = nullptr;
    QCheckBox* ChkFromDate = nullptr;
    QDateEdit* DtFrom = nullptr;
    QDateEdit* DTTo = nullptr;
    QCheckBox* ChPickDate = nullptr;
    QDateEdit* DtPick = nullptr;
    QPushButton* CmAdd = nullptr;
    QTableWidget* GrDate = nullptr;
    QComboBox* CbCategory = nullptr;
    QLineEdit* TxCategoryCode = nullptr;
    QLineEdit* TxCategoryName = nullptr;
    QComboBox* CbCharacter = nullptr;
    QCheckBox* ChkAll = nullptr;
    QRadioButton* ChkSale = nullptr;
    QRadioButton* ChkScheme = nullptr;
    QRadioButton* ChkFree = nullptr;
    common::CodeBox* Unit = nullptr;
    common::CategoryBox* Category = nullptr;

    // Handlers: the controls call them; tests call them directly.
    void ChkFromDate_Click();
    void ChPickDate_Click();
    /// Adds the pick box's day to the list.
    void CmAdd_Click();
    /// Removes the list's current row after the question.
    void GrDate_DblClick();
    /// To never before From.
    void DTTo_Change();
    void ChkAll_Click();
    /// An option set by the user: All unticked.
    void Option_Click();
    void FrControls_DblClick() { FrControls->hide(); }
    void FBookSummary_Click() { FrControls->show(); }

    /// The picked days, from the first row down to the first empty one.
    QList<QDate> pickedDays() const;
    /// The inputs as the fill reads them.
    void readInto(SevenDayParams& p) const;

protected:
    /// Makes the controls on `owner` inside FrControls and binds their rules.
    void buildInputs(QWidget* owner, const SevenDayLook& look);
    /// The defaults of a screen opened afresh.
    void loadDefaults();
    /// The buttons, in a row at the foot of the frame of inputs.
    void addButtons(const QList<QPushButton*>& buttons);
    /// The screens' fixed size, inside the main window of a 1024 x 768 screen.
    static const QSize kScreenSize;
    /// Keys of the inputs: Enter in the pick box adds the day, any key in the category
    /// list empties the value. True when the event is taken.
    bool inputKey(QObject* watched, QEvent* event);

private:
    void setDateModeEnabled(bool fromTo);
    void clearOptions();
    QButtonGroup* options_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

/// Binds a seven-day screen's widgets around its report.
template <class R>
class SevenDayScreen : public common::ReportScreen<R>, public SevenDayInputs {
public:
    plat::SheetGrid* FBookSummary = nullptr;

protected:
    explicit SevenDayScreen(const SevenDayLook& look)
        : common::ReportScreen<R>(look.caption, options())
    {
        this->setObjectName(look.name);
        FBookSummary = new plat::SheetGrid(&this->report.summary, this);
        FBookSummary->setObjectName(QStringLiteral("FBookSummary"));
        this->inputBar()->addWidget(FBookSummary, 1);
        buildInputs(this, look);
        this->inputBar()->addWidget(FrControls);
        this->takeButtons();
        addButtons({this->CmShow, this->CmPrint, this->CmExport, this->CmClose});
        this->CmPrint->setVisible(this->report.prints());  // the unsold print order has no print
        this->setFixedSize(kScreenSize);
        QObject::connect(FBookSummary, &plat::SheetGrid::cellClicked, this, [this] { FBookSummary_Click(); });
        this->declareEnter({{DTTo, this->CmShow}});
        this->mapField(QStringLiteral("pickDate"), ChPickDate);
        // Export names the screen to the main window's Export menu, whose "Report" and
        // "Summary" save the report grid and the summary.
        this->addExport(common::ExportItem::Report,
                        {[this]() -> const plat::SheetModel& { return this->sheet(); },
                         [this] { return this->report.exportFileName(this->caption(), parameters()); }});
        this->addExport(common::ExportItem::Summary,
                        {[this]() -> const plat::SheetModel& { return this->report.summary; },
                         [this] { return this->report.summaryExportName(parameters()); }, look.summaryGate});
        loadDefaults();
        this->SetupReportGrid();
    }

    typename R::Params parameters() const override
    {
        typename R::Params p;
        p.scope = common::ReportFrame::scope();
        readInto(p);
        return p;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (inputKey(watched, event)) return true;
        return common::ReportScreen<R>::eventFilter(watched, event);
    }

private:
    static common::ReportFrameOptions options()
    {
        common::ReportFrameOptions o;
        o.functionKeys = false;
        o.overwriteTitle = QString();
        return o;
    }
};

/// The seven-day print order ("Seven Day PO"; "Seven Day Unsold PO" under "DLY").
class frmrptSevenDayPrintOrder : public SevenDayScreen<SevenDayPrintOrderReport> {
    Q_OBJECT
public:
    frmrptSevenDayPrintOrder();
};

/// The seven-day LNH print order ("Seven Day LNH Print Order").
class frmrptSevenDayLNHPrintOrder : public SevenDayScreen<SevenDayLnhPrintOrderReport> {
    Q_OBJECT
public:
    frmrptSevenDayLNHPrintOrder();
};

/// The seven-day unsold print order ("Seven Day Unsold PO" under every product but the
/// daily); no print.
class frmrptSevenDayPrintOrderVSP : public SevenDayScreen<SevenDayUnsoldPrintOrderReport> {
    Q_OBJECT
public:
    frmrptSevenDayPrintOrderVSP();
};

/// Registers the seven-day screens and their exports.
void registerSevenDayScreens();

} // namespace circulation
