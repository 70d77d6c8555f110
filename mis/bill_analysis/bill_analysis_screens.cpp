/*
 * Runs the two bill analysis requests and opens their report screens. A request screen collects
 * category, unit and billing period in boxes that BillAnalysisRequest creates; each derived
 * constructor places them in rows, binds the periods and only then locks them for a product
 * without analyses. Show checks the entries one by one, stops at the first that fails, and hands
 * the rest to OpenPeriodAnalysis or OpenCategoryAnalysis. These open the report and pass the
 * request on through SetForm. In a report a double-click hides a column and adds the totals again.
 */
#include "mis/bill_analysis/bill_analysis_screens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "billing/billed_period_box.h"
#include "billing/codes.h"
#include "common/box_check.h"
#include "common/category_box.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/enter_order.h"
#include "common/lookups.h"
#include "common/open_screen.h"
#include "common/picker_key.h"
#include "common/rights.h"
#include "common/textproc.h"
#include "common/unit_box.h"
#include "mis/bill_analysis/analysis_sheet.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/ui.h"

namespace mis {
namespace {

constexpr int kCaptionPx = plat::twipsToPx(1900);

/// The category of a position in the request's list whose members are listed (0 to 3;
/// the unit has none).
std::optional<common::AgentCategory> memberCategory(int position)
{
    // No choice (-1) arrives here as an empty value, which is not equal to Unit and is passed on
    // as none.
    const std::optional<common::AgentCategory> c = AnalysisCategoryAt(position);
    if (c == common::AgentCategory::Unit) return std::nullopt;
    return c;
}

} // namespace

// ---------------------------------------------------------------- the request base

BillAnalysisRequest::BillAnalysisRequest(const QString& name, const QString& caption, const QString& unitCategory)
{
    setObjectName(name);
    setWindowTitle(caption);
    // The screen deletes itself when closed, so a plain pointer kept to it elsewhere would dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);
    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();

    Label3 = new QLabel(caption, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont big = Label3->font();
    big.setBold(true);
    big.setPointSize(12);
    Label3->setFont(big);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Label3, 0, Qt::AlignHCenter);
    rows_ = new QVBoxLayout;
    outer->addLayout(rows_);

    TxUnitCode = new QLineEdit(this);
    TxUnitCode->setObjectName(QStringLiteral("TxUnitCode"));
    TxUnitCode->setFixedWidth(plat::twipsToPx(1200));
    TxUnitName = new QLineEdit(this);
    TxUnitName->setObjectName(QStringLiteral("TxUnitName"));
    TxUnitName->setReadOnly(true);
    TxUnitName->setFocusPolicy(Qt::NoFocus);  // shown, never typed in
    // The position in this list is what the request passes on, and AnalysisCategoryAt reads it
    // back, so the entries must keep that function's order. Only the fifth entry's wording differs
    // between the two screens.
    cbcategory = common::makeChoiceList(this, QStringLiteral("cbcategory"),
                                        {QStringLiteral("Field Inspector"), QStringLiteral("Field Promoter"),
                                         QStringLiteral("Bureau"), QStringLiteral("Route"), unitCategory});
    TxPeriod = new QLineEdit(this);
    TxPeriod->setObjectName(QStringLiteral("TxPeriod"));
    TxPeriod->setMinimumWidth(plat::twipsToPx(3600));
    // Today's date stands in both boxes until a period is picked.
    DTFrom = common::makeDateBox(this, QStringLiteral("DTFrom"), QDate::currentDate());
    DTTo = common::makeDateBox(this, QStringLiteral("DTTo"), QDate::currentDate());
    CmShow = new QPushButton(QStringLiteral("Show"), this);
    CmShow->setObjectName(QStringLiteral("CmShow"));
    CmCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmCancel->setObjectName(QStringLiteral("CmCancel"));
    // Enter on a focused button presses it, as on every screen; the focused one is
    // drawn as the default.
    for (QPushButton* b : {CmShow, CmCancel}) b->setAutoDefault(true);
    plat::onSignal(CmShow, &QPushButton::clicked, this, [this] { CmShow_Click(); });
    plat::onSignal(CmCancel, &QPushButton::clicked, this, [this] { CmCancel_Click(); });

    // The login unit; in the head office the box takes a typed code or a pick from the
    // user's units, elsewhere it stays as it is.
    TxUnitCode->setText(c.CurrentUnitCode);
    TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(c.CurrentUnitCode)));
    // The lookup is bound for the head office only. Elsewhere Unit stays unset, which is why
    // UnitPicker tests it.
    if (c.CurrentUnitCode == mdlSotrava::kHeadOfficeUnit) {
        common::CodeBoxSpec unit = common::UserUnitBox(TxUnitCode, TxUnitName);
        unit.picker.caption = QStringLiteral("Units");
        unit.picker.columns = {{0, QStringLiteral("Unit Code")}, {4000, QStringLiteral("Unit")}};
        unit.deleteClears = false;
        Unit = new common::CodeBox(std::move(unit), this);
    } else {
        // Read-only still lets the box take the focus, so the code can be selected and copied.
        TxUnitCode->setReadOnly(true);
    }
    for (QLineEdit* box : {TxUnitCode, TxUnitName, TxPeriod}) common::SelectAllOnFocus(box);
    // Left empty here; each derived screen adds its own order of boxes, as the two differ.
    enter = new common::EnterOrder(this);
}

// Rows appear in the order of the calls. A box with nothing beside it gets a stretch in its place,
// so it stays at the left next to its caption.
void BillAnalysisRequest::addRow(const QString& caption, QWidget* box, QWidget* beside)
{
    QHBoxLayout* row = common::labelledRow(this, caption, box, kCaptionPx);
    if (beside) row->addWidget(beside, 1);
    else row->addStretch(1);
    rows_->addLayout(row);
}

// To be called after the last addRow, because the buttons go in below whatever rows exist by then.
void BillAnalysisRequest::finishLayout()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmShow);
    buttons->addWidget(CmCancel);
    rows_->addSpacing(plat::twipsToPx(120));
    rows_->addLayout(buttons);
}

// Both ends of the period-wise request come through here and differ only in what happens without a
// pick. The category-wise request builds its own binding, because it lists every unit's periods
// and takes the first date by another rule.
billing::BilledPeriodBox* BillAnalysisRequest::bindPeriod(QLineEdit* box, QDateEdit* from, QDateEdit* to,
                                                          bool emptyWithoutPick)
{
    billing::BilledPeriodSpec spec;
    spec.box = box;
    spec.from = from;
    spec.to = to;
    spec.products = billing::PeriodProducts::CurrentProduct;
    spec.fromRule = billing::PeriodFrom::SixDaysBefore;
    spec.noPick = emptyWithoutPick ? billing::NoPeriodPicked::EmptyToToday : billing::NoPeriodPicked::KeepAll;
    // Reads the box at the time of asking, so a unit changed later is followed without binding
    // again.
    spec.unit = [this] { return TxUnitCode->text(); };
    return new billing::BilledPeriodBox(std::move(spec), this);
}

void BillAnalysisRequest::UnitPicker()
{
    if (Unit) Unit->openPicker();
}

// The product is tested first, so the user is told why there is nothing to pick instead of getting
// a list.
void BillAnalysisRequest::PeriodPicker()
{
    if (refusedWithoutAnalyses(TxPeriod)) return;
    if (Period) Period->openPicker();
}

// The focus moves after the message is answered, so the user lands in the box to correct. Without
// a box the focus is left alone.
void BillAnalysisRequest::refuse(const QString& text, QWidget* box)
{
    plat::MsgBox(text, plat::Buttons::Ok, plat::Icon::Information);
    if (box) box->setFocus();
}

bool BillAnalysisRequest::productAnalysed() { return billing::IsWeeklyBilled(mdlSotrava::ctx().CurrentProductCode); }

QString BillAnalysisRequest::noAnalysesText()
{
    // The products by the names the product list shows, their codes where none is kept.
    const auto name = [](const QString& code) {
        // A name that is missing or only blanks would leave a gap in the message, so the code
        // takes its place.
        const QString n = mdlSotrava::GetProductName(code).value.trimmed();
        return n.isEmpty() ? code : n;
    };
    // Both names are filled in by one call, so a percent sign and digit inside the first name is
    // not taken for a place to fill.
    return QStringLiteral("Bill Analyses are made for %1 and %2 only. Please Change the Product to one of them.   ")
        .arg(name(billing::kVesper), name(billing::kSecondDaily));
}

// Must follow the creation of the period bindings: Qt asks the event filter installed last first,
// and an earlier one would let the binding open its list. The product is looked at once here, when
// the screen is built; Show tests it again.
void BillAnalysisRequest::offerNoPeriodWithoutAnalyses(std::initializer_list<QLineEdit*> periodBoxes)
{
    if (productAnalysed()) return;
    for (QLineEdit* box : periodBoxes) {
        // A read-only box still takes the focus and key presses, so F1 reaches the filter and can
        // be answered with the reason.
        box->setReadOnly(true);
        // Installed after the period's binding, so it sees F1 first.
        box->installEventFilter(this);
        lockedPeriods_ << box;
    }
}

// Returns true when the request was refused, and the caller must then stop; the message has been
// shown by that time.
bool BillAnalysisRequest::refusedWithoutAnalyses(QWidget* box)
{
    if (productAnalysed()) return false;
    refuse(noAnalysesText(), box);
    return true;
}

bool BillAnalysisRequest::eventFilter(QObject* watched, QEvent* event)
{
    // The cast gives null for anything but a line edit, and null is never in the locked list, so
    // other widgets fall through to the base class.
    if (event->type() == QEvent::KeyPress && lockedPeriods_.contains(qobject_cast<QLineEdit*>(watched)) &&
        common::isPickerKey(static_cast<QKeyEvent*>(event))) {
        plat::guarded([&] { refusedWithoutAnalyses(static_cast<QWidget*>(watched)); });
        // Consumes the key, so the period's own binding does not react to it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- period-wise request

frmPeriodWiseBillAnalysis::frmPeriodWiseBillAnalysis()
    : BillAnalysisRequest(QStringLiteral("frmPeriodWiseBillAnalysis"), QStringLiteral("Period Wise Bill Analysis"),
                          QStringLiteral("Unit"))
{
    TxSubCategoryCode = new QLineEdit(this);
    TxSubCategoryCode->setObjectName(QStringLiteral("TxSubCategoryCode"));
    TxSubCategoryCode->setFixedWidth(plat::twipsToPx(1200));
    TxSubCategoryName = new QLineEdit(this);
    TxSubCategoryName->setObjectName(QStringLiteral("TxSubCategoryName"));
    TxBillPeriod2 = new QLineEdit(this);
    TxBillPeriod2->setObjectName(QStringLiteral("TxBillPeriod2"));
    TxBillPeriod2->setMinimumWidth(plat::twipsToPx(3600));
    DtFrom2 = common::makeDateBox(this, QStringLiteral("DtFrom2"), QDate::currentDate());
    DTTo2 = common::makeDateBox(this, QStringLiteral("DTTo2"), QDate::currentDate());
    // The dates follow the picks; the user reads the periods.
    for (QDateEdit* d : {DTFrom, DTTo, DtFrom2, DTTo2}) d->setVisible(false);

    addRow(QStringLiteral("Unit"), TxUnitCode, TxUnitName);
    addRow(QStringLiteral("Category"), cbcategory);
    addRow(QString(), TxSubCategoryCode, TxSubCategoryName);
    addRow(QStringLiteral("Billing Period From"), TxPeriod);
    addRow(QStringLiteral("Billing Period To"), TxBillPeriod2);
    finishLayout();

    // The member of the chosen category, of the unit in the unit box.
    common::CodeBoxSpec member;
    // One binding serves all four member categories. The query and the headings are worked out
    // from the category and unit on the screen when they are asked for, so nothing is bound again
    // when either changes.
    member.box = TxSubCategoryCode;
    member.name = TxSubCategoryName;
    member.picker = {[this]() -> ::PickerQuery {
                         const std::optional<common::AgentCategory> c = memberCategory(cbcategory->currentIndex());
                         // An empty query: the unit, or no choice at all, has no members to list.
                         if (!c) return {};
                         return common::CategoryMembersQuery(*c, TxUnitCode->text().trimmed(),
                                                             mdlSotrava::ctx().CurrentProductCode);
                     },
                     2, QString(), 4000, {}};
    // Caption and headings must follow the category like the query does, or a list of bureaus
    // could open under the words of the category chosen before.
    member.picker.shape = [this](common::PickerSpec& p) {
        const std::optional<common::AgentCategory> c = memberCategory(cbcategory->currentIndex());
        const common::CategoryWords words = c ? common::WordsOf(*c) : common::CategoryWords{};
        p.caption = words.caption;
        p.columns = {{0, words.codeHeading}, {4000, words.nameHeading}};
    };
    Member = new common::CodeBox(std::move(member), this);
    // Installed after the member's binding, so it sees F1 first: the unit, or no
    // category, lists no member.
    TxSubCategoryCode->installEventFilter(this);

    // The two ends differ in their last argument: without a pick the first period keeps its dates,
    // while an emptied second period falls back to today.
    Period = bindPeriod(TxPeriod, DTFrom, DTTo, false);
    Period2 = bindPeriod(TxBillPeriod2, DtFrom2, DTTo2, true);
    // Stands after both bindings, as its filter has to be the later one on each box.
    offerNoPeriodWithoutAnalyses({TxPeriod, TxBillPeriod2});

    // A new unit empties the member and both periods; a new category the member.
    plat::onSignal(TxUnitCode, &QLineEdit::textChanged, this, [this] {
        TxUnitName->clear();
        TxSubCategoryCode->clear();
        TxPeriod->clear();
        TxBillPeriod2->clear();
    });
    // Emptying the code sets off the handler below, which empties the name, so the member's code
    // and name go together. Qt sends textChanged only when the text really changes, so an empty
    // code sets off nothing.
    plat::onSignal(cbcategory, &QComboBox::currentIndexChanged, this, [this] { TxSubCategoryCode->clear(); });
    plat::onSignal(TxSubCategoryCode, &QLineEdit::textChanged, this, [this] { TxSubCategoryName->clear(); });
    common::ClearOnDelete(TxBillPeriod2);
    for (QLineEdit* box : {TxSubCategoryCode, TxSubCategoryName, TxBillPeriod2}) common::SelectAllOnFocus(box);
    // Enter and Tab follow the same path through the boxes; a box added to one order belongs in
    // the other too.
    enter->chain({TxUnitCode, cbcategory, TxSubCategoryCode, TxPeriod, TxBillPeriod2, CmShow});
    setTabOrder(TxUnitCode, cbcategory);
    setTabOrder(cbcategory, TxSubCategoryCode);
    setTabOrder(TxSubCategoryCode, TxPeriod);
    setTabOrder(TxPeriod, TxBillPeriod2);
    setTabOrder(TxBillPeriod2, CmShow);
    // Taken last, when every row is in the layout and the size hint counts them all. The width is
    // at least 7200 twips and grows if the contents need more.
    setFixedSize(sizeHint().expandedTo(QSize(plat::twipsToPx(7200), 0)));
}

bool frmPeriodWiseBillAnalysis::listsMembers() const { return memberCategory(cbcategory->currentIndex()).has_value(); }

// Does nothing, without a message, while the unit or no category is chosen.
void frmPeriodWiseBillAnalysis::SubCategoryPicker()
{
    if (listsMembers()) Member->openPicker();
}

// Swallows F1 in the member box when the category has no members. Everything else must go on to
// the base class, which answers F1 in the locked period boxes.
bool frmPeriodWiseBillAnalysis::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxSubCategoryCode && event->type() == QEvent::KeyPress &&
        common::isPickerKey(static_cast<QKeyEvent*>(event)) && !listsMembers())
        return true;
    return BillAnalysisRequest::eventFilter(watched, event);
}

void frmPeriodWiseBillAnalysis::LastPeriodPicker()
{
    if (refusedWithoutAnalyses(TxBillPeriod2)) return;
    Period2->openPicker();
}

// The checks run from the general to the particular, and each failure puts the focus where it can
// be mended. The box checks come before the tests for empty text because they may change what a
// period box holds.
void frmPeriodWiseBillAnalysis::CmShow_Click()
{
    if (refusedWithoutAnalyses(cbcategory)) return;
    if (!common::passesBoxChecks(this)) return;  // a typed period taken as its pick, or refused
    if (TxPeriod->text().isEmpty()) return refuse(kNoStart, TxPeriod);
    if (TxBillPeriod2->text().isEmpty()) return refuse(kNoEnd, TxBillPeriod2);
    // Compares the first dates of the two periods. The same period at both ends passes and gives
    // an analysis of that one period; a start on the 8th with an end period starting on the 1st is
    // refused, and only the second box is emptied.
    if (DTFrom->date() > DtFrom2->date()) {
        plat::MsgBox(kOrder, plat::Buttons::Ok, plat::Icon::Information);
        TxBillPeriod2->clear();
        TxBillPeriod2->setFocus();
        return;
    }
    // The unit is analysed as a whole and needs no member. A missing category gives none, which
    // also differs from Unit, so an empty member box is refused in that case too.
    if (AnalysisCategoryAt(cbcategory->currentIndex()) != common::AgentCategory::Unit &&
        TxSubCategoryCode->text().isEmpty())
        return refuse(kNoMember, TxSubCategoryCode);
    // The periods travel as the texts shown in the boxes; the hidden dates served only for the
    // order test.
    OpenPeriodAnalysis(cbcategory->currentIndex(), TxSubCategoryCode->text(), TxSubCategoryName->text(),
                       TxUnitCode->text(), TxPeriod->text(), TxBillPeriod2->text());
}

// ---------------------------------------------------------------- period-wise report

frmrptCategoryAnalysis::frmrptCategoryAnalysis() : RequestedAnalysisScreen(QStringLiteral("Period Wise Bill Analysis"))
{
    setObjectName(QStringLiteral("frmrptCategoryAnalysis"));
    setDrillDown([this](int row, int col) { FBook_DblClick(row, col); });
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this);
}

// Gathers the arguments into one request and hands it to the base class. The category stays the
// list position here, not the category value itself.
void frmrptCategoryAnalysis::SetForm(int tmpCategory, const QString& tmpSubCategory,
                                     const QString& tmpSubCategoryName, const QString& TmpUnitcode,
                                     const QString& TmpPeriod1, const QString& TmpPeriod2)
{
    Params request;
    request.category = tmpCategory;
    request.member = tmpSubCategory;
    request.memberName = tmpSubCategoryName;
    request.unit = TmpUnitcode;
    request.firstPeriod = TmpPeriod1;
    request.lastPeriod = TmpPeriod2;
    take(request);
}

// The row plays no part, as a double-click anywhere in a column hides all of it. The total's place
// is asked of the report, since it moves with the number of periods.
void frmrptCategoryAnalysis::FBook_DblClick(int, int col)
{
    HideAnalysisColumn(sheet(), col, PeriodAnalysisReport::totalColumn(sheet()));
}

void frmrptCategoryAnalysis::CmExport_Click()
{
    // Only an export that went through moves the active cell, to the last row and column of the
    // sheet.
    if (ExportGridToExcel()) FBook->setActiveCell(sheet().lastRow(), sheet().lastCol());
}

frmrptCategoryAnalysis* OpenPeriodAnalysis(int category, const QString& member, const QString& memberName,
                                           const QString& unit, const QString& firstPeriod,
                                           const QString& lastPeriod)
{
    // The pointer turns null if the screen is deleted while SetForm runs, so the caller gets null
    // and not a dangling address. When no screen was opened, SetForm is skipped and null comes
    // back as well.
    QPointer<frmrptCategoryAnalysis> screen =
        common::OpenScreen<frmrptCategoryAnalysis>(QStringLiteral("frmrptCategoryAnalysis"));
    if (screen) screen->SetForm(category, member, memberName, unit, firstPeriod, lastPeriod);
    return screen;
}

// ---------------------------------------------------------------- category-wise request

frmBillAnalysis::frmBillAnalysis()
    : BillAnalysisRequest(QStringLiteral("frmBillAnalysis"), QStringLiteral("Category Wise Bill Analysis"),
                          QStringLiteral("Units"))
{
    // The dates follow the pick; the user reads the period.
    for (QDateEdit* d : {DTFrom, DTTo}) d->setVisible(false);
    addRow(QStringLiteral("Category"), cbcategory);
    addRow(QStringLiteral("Unit"), TxUnitCode, TxUnitName);
    addRow(QStringLiteral("Billing Period"), TxPeriod);
    finishLayout();

    // The billed periods of every unit: From the period's first day, To its last.
    billing::BilledPeriodSpec spec;
    // No unit is given to this binding, because it offers the periods of every unit.
    spec.box = TxPeriod;
    spec.from = DTFrom;
    spec.to = DTTo;
    spec.products = billing::PeriodProducts::CurrentProduct;
    spec.fromRule = billing::PeriodFrom::PeriodTextStart;
    spec.noPick = billing::NoPeriodPicked::KeepAll;
    spec.everyUnit = true;
    Period = new billing::BilledPeriodBox(std::move(spec), this);
    // After the binding, for the same order of filters as on the period-wise request.
    offerNoPeriodWithoutAnalyses({TxPeriod});

    // The period stays when the unit changes, since the list it came from does not depend on the
    // unit. The period-wise request has to empty its periods here.
    plat::onSignal(TxUnitCode, &QLineEdit::textChanged, this, [this] { TxUnitName->clear(); });
    // Each pair reads from box to next box. Category comes first on this screen, so the order
    // differs from the period-wise one.
    enter->add({{cbcategory, TxUnitCode}, {TxUnitCode, TxPeriod}, {TxPeriod, CmShow}});
    setTabOrder(cbcategory, TxUnitCode);
    setTabOrder(TxUnitCode, TxPeriod);
    setTabOrder(TxPeriod, CmShow);
    setFixedSize(sizeHint().expandedTo(QSize(plat::twipsToPx(6600), 0)));
}

void frmBillAnalysis::CmShow_Click()
{
    if (refusedWithoutAnalyses(cbcategory)) return;
    if (!common::passesBoxChecks(this)) return;  // a typed period taken as its pick, or refused
    // Position -1 means nothing is chosen. It is refused here because this screen has no member
    // box whose check would catch it.
    if (cbcategory->currentIndex() < 0) return refuse(kNoCategory, cbcategory);
    if (TxPeriod->text().isEmpty()) return refuse(kNoPeriod, TxPeriod);
    // Passes the period both as dates and as text, unlike the period-wise request, which passes
    // texts alone.
    OpenCategoryAnalysis(cbcategory->currentIndex(), TxUnitCode->text(), DTFrom->date(), DTTo->date(),
                         TxPeriod->text());
}

// ---------------------------------------------------------------- category-wise report

frmrptBillWiseCategoryAnalysis::frmrptBillWiseCategoryAnalysis()
    : RequestedAnalysisScreen(QStringLiteral("BillWise Category Report"))
{
    setObjectName(QStringLiteral("frmrptBillWiseCategoryAnalysis"));
    setDrillDown([this](int row, int col) { FBook_DblClick(row, col); });
    SetupReportGrid();
    // The grid over the window's width, the strip of the three buttons along the bottom:
    // Show, Export and Close at their places in it.
    takeButtons();
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFixedHeight(plat::twipsToPx(885));
    // Lefts and sizes are in twips within the strip and turned into pixels by px. All three
    // buttons share top, width and height, so only the left edge varies.
    for (const auto& [button, left] : {std::pair{CmShow, 4320}, std::pair{CmExport, 5700}, std::pair{CmClose, 7095}}) {
        button->setParent(Frame1);
        button->setGeometry(common::px({left, 300, 1395, 435}));
        // Qt hides a widget when it gets a new parent, so each button has to be shown again.
        button->show();
    }
    // The margins and spacing go to 0 so that the grid reaches the window's edges and the strip,
    // added last, sits directly below it.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        outer->addWidget(Frame1);
    }
    setTabOrder(CmShow, CmExport);
    setTabOrder(CmExport, CmClose);
    setFixedSize(plat::twipsToPx(11835), plat::twipsToPx(6840));
}

// Only the fields this report works with are filled in; the request's other fields keep their
// defaults.
void frmrptBillWiseCategoryAnalysis::SetForm(int tmpCategory, const QString& TmpUnitcode, const QDate& tmpDtFrom,
                                             const QDate& tmpDtTo, const QString& TmpPeriod)
{
    Params request;
    request.category = tmpCategory;
    request.unit = TmpUnitcode;
    request.from = tmpDtFrom;
    request.to = tmpDtTo;
    request.period = TmpPeriod;
    take(request);
}

void frmrptBillWiseCategoryAnalysis::FBook_DblClick(int, int col)
{
    // The total is the sheet's last column here, so its place is read from the sheet itself.
    // Columns hidden before stay at width 0 and so stay out of the new totals.
    HideAnalysisColumn(sheet(), col, sheet().lastCol());
}

frmrptBillWiseCategoryAnalysis* OpenCategoryAnalysis(int category, const QString& unit, const QDate& from,
                                                     const QDate& to, const QString& period)
{
    // Guarded like the period-wise opening: no screen means no SetForm call and a null result.
    QPointer<frmrptBillWiseCategoryAnalysis> screen =
        common::OpenScreen<frmrptBillWiseCategoryAnalysis>(QStringLiteral("frmrptBillWiseCategoryAnalysis"));
    if (screen) screen->SetForm(category, unit, from, to, period);
    return screen;
}

} // namespace mis
