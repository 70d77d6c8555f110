#include "cheques/frmDisChq.h"

#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace cheques {

namespace {

const QString kCaption = QStringLiteral("Dishonour Cheque Monitor");
const QString kLimitOpening = QStringLiteral("Outstanding of ");

/// From: the first day of the month six months before To's month.
QDate fromFor(const QDate& to) { return QDate(to.year(), to.month(), 1).addMonths(-6); }

} // namespace

// ---- the report

void DishonourReport::setup(plat::SheetModel& sheet, const Params& p) { SetupDishonourSheets(sheet, summary, p.input); }

int DishonourReport::fill(const plat::Db& db, const Params& p, plat::SheetModel& sheet, common::ProgressSink& progress)
{
    const QString refusal = OutstandingLimitRefusal(db, p.input.unitCode, p.input.from, p.input.to);
    if (!refusal.isEmpty()) throw common::ReportRefused(refusal, QStringLiteral("to"), plat::Icon::Critical);
    return BuildDishonourMonitor(db, p.input, sheet, summary, progress);
}

common::PrintPlan DishonourReport::printPlan(const plat::SheetModel&, const Params&) const
{
    using common::PrintLine;
    // Cells joined by one blank, left-aligned but the sixth (kDhInspector), which goes
    // through "0.00" and stands right.
    auto line = [](const QString& open, const QList<int>& cols, const QList<int>& widths, const QString& close) {
        QList<common::Field> fields;
        for (int i = 0; i < cols.size(); ++i)
            fields.append({cols[i], widths[i], cols[i] == kDhInspector ? common::Align::Right : common::Align::Left,
                           cols[i] == kDhInspector ? common::FieldFormat::Fixed2 : common::FieldFormat::AsShown});
        return PrintLine::cells(open, fields, close, QStringLiteral(" "));
    };
    // The columns from SNo to Avg Copy.
    QList<int> tenCols;
    for (int c = kDhSNo; c <= kDhAvgCopy; ++c) tenCols << c;
    common::PrintPlan plan;
    plan.page = {72, 62, common::FooterOpening::AlwaysRule};
    plan.body = body();
    plan.header = common::pageHeader(
        common::titleLines(QStringLiteral("\\D\\C"), 136),
        {line(QStringLiteral("\\C\\D"), tenCols, {10, 10, 10, 25, 8, 12, 20, 10, 10, 15}, QStringLiteral("\\d\\c"))
             .onRow(4)});
    // The sheet has no kind column: its rows are told apart by their cells. The agents,
    // group headings and totals print down to the grand total; the empty row before it
    // is passed over.
    plan.lastRow = [](const plat::SheetModel& s) { return s.usedRows(); };
    plan.kindOf = [](const plat::SheetModel& s, int r) {
        const QString label = s.text(r, kDhUnit);
        if (label == QLatin1String("Sub Total")) return common::kinds::kSubTotal;
        if (label == QLatin1String("Grand Total")) return common::kinds::kGrandTotal;
        return s.text(r, kDhSNo).isEmpty() && s.text(r, kDhCode).isEmpty() ? common::kinds::kBlank
                                                                         : common::kinds::kDetail;
    };
    // A total line's first 30 columns hold SNo (the grand total's number of agents) and
    // its label ("Sub Total", "Grand Total") where a detail line has SNo and Unit.
    common::RowPrint total{{PrintLine::rule(), line(QStringLiteral("\\C\\D"), tenCols,
                                                    {10, 19, 10, 25, 8, 12, 20, 10, 10, 12}, QStringLiteral("\\d\\c"))}};
    plan.kinds[common::kinds::kSubTotal] = total;
    total.ends = true;
    plan.kinds[common::kinds::kGrandTotal] = total;
    plan.kinds[common::kinds::kBlank].pageTest = false;
    plan.otherKinds = {
        {line(QStringLiteral("\\C"), tenCols, {10, 10, 10, 25, 8, 12, 20, 10, 10, 12}, QStringLiteral("\\c"))}};
    return plan;
}

QString OutstandingLimitRefusal(const plat::Db& db, const QString& unitCode, const QDate& from, const QDate& to)
{
    const QDate latest = LatestOutstanding(db, unitCode);
    if (!latest.isValid()) return {};
    const QDate next = QDate(latest.year(), latest.month(), 1).addMonths(1);
    const QDate limit = next.addDays(next.daysInMonth() - 1);
    if (to <= limit) return {};
    return kLimitOpening + QLocale(QLocale::English).toString(from, QStringLiteral("MMMM")) +
           QStringLiteral(" Not yet Generated.  Please Pick a date less than or equal to") + plat::shortDate(limit);
}

// ---- the screen

// The monitor binds no function keys: the key names stand in the captions only.
frmDisChq::frmDisChq() : ReportScreen(kCaption, common::ReportFrameOptions{false})
{
    setObjectName(QStringLiteral("frmDisChq"));
    FBookSummary = new plat::SheetGrid(&report.summary, this);
    FBookSummary->setObjectName(QStringLiteral("FBookSummary"));
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        outer->insertWidget(1, FBookSummary, 0);
        FBookSummary->setFixedHeight(plat::twipsToPx(2200));
    }

    TxUnitCode = common::makeTextBox(this, QStringLiteral("TxUnitCode"), {0, 0, 900, 300});
    TxUnitName = common::makeTextBox(this, QStringLiteral("TxUnitName"), {0, 0, 2200, 300});
    TxUnitCode->setReadOnly(true);
    TxUnitName->setReadOnly(true);
    DtFrom = common::makeDateBox(this, QStringLiteral("DtFrom"), {0, 0, 1500, 300});
    DtTo = common::makeDateBox(this, QStringLiteral("DtTo"), {0, 0, 1500, 300});
    mapField(QStringLiteral("to"), DtTo);  // the refusals of the dates put the focus here
    CbCategory = new QComboBox(this);
    CbCategory->setObjectName(QStringLiteral("CbCategory"));
    TxCategoryCode = common::makeTextBox(this, QStringLiteral("TxCategoryCode"), {0, 0, 900, 300});
    TxCategoryName = common::makeTextBox(this, QStringLiteral("TxCategoryName"), {0, 0, 2200, 300});
    TxCategoryName->setReadOnly(true);
    TxCount = common::makeTextBox(this, QStringLiteral("TxCount"), {0, 0, 500, 300});
    ChSummary = new QCheckBox(QStringLiteral("Summary"), this);
    ChSummary->setObjectName(QStringLiteral("ChSummary"));
    // Two rows, so that the window fits the main window: the unit and the dates, then
    // the grouping and the highlight.
    auto* rows = new QVBoxLayout;
    auto* unitRow = new QHBoxLayout;
    auto* groupRow = new QHBoxLayout;
    rows->addLayout(unitRow);
    rows->addLayout(groupRow);
    inputBar()->addLayout(rows);
    unitRow->addWidget(TxUnitCode);
    unitRow->addWidget(TxUnitName);
    unitRow->addWidget(new QLabel(QStringLiteral("From Date"), this));
    unitRow->addWidget(DtFrom);
    unitRow->addWidget(new QLabel(QStringLiteral("To Date"), this));
    unitRow->addWidget(DtTo);
    unitRow->addStretch();
    groupRow->addWidget(new QLabel(QStringLiteral("Category"), this));
    groupRow->addWidget(CbCategory);
    groupRow->addWidget(TxCategoryCode);
    groupRow->addWidget(TxCategoryName);
    groupRow->addWidget(new QLabel(QStringLiteral("Highlight Bounce Greater than or Equal To"), this));
    groupRow->addWidget(TxCount);
    groupRow->addWidget(ChSummary);
    groupRow->addStretch();

    // The units the user may work in.
    Unit = new common::CodeBox(common::UserUnitBox(TxUnitCode, TxUnitName), this);

    // One promoter, inspector or route of the unit in the unit box and the product.
    common::CategoryBoxSpec category;
    category.list = CbCategory;
    category.code = TxCategoryCode;
    category.name = TxCategoryName;
    category.categories = {common::AgentCategory::Promoter, common::AgentCategory::Inspector,
                           common::AgentCategory::Edition};
    category.unit = [this] { return TxUnitCode->text(); };
    Category = new common::CategoryBox(std::move(category), this);

    const QDate today = QDate::currentDate();
    DtFrom->setDate(today);
    DtTo->setDate(today);
    SetupReportGrid();
    TxUnitCode->setText(mdlSotrava::ctx().CurrentUnitCode);
    TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(mdlSotrava::ctx().CurrentUnitCode)));
    plat::guarded([this] { SetDatesFromUnit(); });

    plat::onSignal(TxUnitCode, &QLineEdit::textChanged, this, [this] {
        if (!TxUnitCode->text().trimmed().isEmpty()) SetDatesFromUnit();
    });
    plat::onSignal(DtTo, &QDateEdit::dateChanged, this, [this] { DtFrom->setDate(fromFor(DtTo->date())); });
    connect(FBook, &plat::SheetGrid::cellDoubleClicked, this,
            [this](int r, int c) { plat::guarded([this, r, c] { FBook_DblClick(r, c); }); });
    for (QWidget* w : std::initializer_list<QWidget*>{DtFrom, DtTo}) w->installEventFilter(this);
}

void frmDisChq::SetDatesFromUnit()
{
    const QDate latest = LatestOutstanding(plat::Db::shared(), TxUnitCode->text().trimmed());
    if (latest.isValid()) DtTo->setDate(latest.addMonths(1));
    DtFrom->setDate(fromFor(DtTo->date()));
}

void frmDisChq::FBook_DblClick(int, int col)
{
    if (col >= 1) sheet().setColWidth(col, 0);
    FBook->refresh();
}

frmDisChq::Params frmDisChq::parameters() const
{
    Params p;
    p.scope = scope();
    p.input.from = DtFrom->date();
    p.input.to = DtTo->date();
    p.input.unitCode = TxUnitCode->text().trimmed();
    p.input.unitName = TxUnitName->text().trimmed();
    p.input.sheetUnitName = p.scope.unitName;
    p.input.productCode = p.scope.productCode;
    p.input.productName = p.scope.productName;
    p.input.schemeCode = p.scope.schemeCode;
    p.input.category = CbCategory->currentText();
    p.input.categoryCode = TxCategoryCode->text().trimmed();
    p.input.highlight = TxCount->text();
    p.summary = ChSummary->isChecked();
    return p;
}

bool frmDisChq::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((watched == DtFrom || watched == DtTo) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            CmShow->setFocus();
            return true;
        }
    }
    return ReportScreen::eventFilter(watched, event);
}

} // namespace cheques
