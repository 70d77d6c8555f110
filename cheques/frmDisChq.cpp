/*
 * Collects a unit, two dates, a category and a highlight threshold and passes them to the
 * monitor's report as one Params. The unit drives To through LatestOutstanding, and To drives
 * From, so a From set by hand lasts only until To next changes. The frame brings the main grid and
 * the Show button; the summary grid, which shows the report's second sheet, is added here.
 */
#include "cheques/frmDisChq.h"

#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/ui.h"

namespace cheques {

namespace {

const QString kCaption = QStringLiteral("Dishonour Cheque Monitor");

/// From: the first day of the month six months before To's month.
QDate fromFor(const QDate& to) { return QDate(to.year(), to.month(), 1).addMonths(-6); }

} // namespace

// The monitor binds no function keys: the key names stand in the captions only.
frmDisChq::frmDisChq() : ReportScreen(kCaption, common::ReportFrameOptions{false})
{
    setObjectName(QStringLiteral("frmDisChq"));
    FBookSummary = new plat::SheetGrid(&report.summary, this);
    FBookSummary->setObjectName(QStringLiteral("FBookSummary"));
    // Stretch 0 and a fixed height keep the summary grid from taking the room gained when the
    // window grows.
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
    // A function and not a value, so that the category box reads the unit as it stands when it
    // asks, not as it stood when the screen opened.
    category.unit = [this] { return TxUnitCode->text(); };
    Category = new common::CategoryBox(std::move(category), this);

    const QDate today = QDate::currentDate();
    DtFrom->setDate(today);
    DtTo->setDate(today);
    SetupReportGrid();
    // The unit is set before textChanged is connected, so the dates are worked out once, by the
    // guarded call below.
    TxUnitCode->setText(mdlSotrava::ctx().CurrentUnitCode);
    TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(mdlSotrava::ctx().CurrentUnitCode)));
    plat::guarded([this] { SetDatesFromUnit(); });

    plat::onSignal(TxUnitCode, &QLineEdit::textChanged, this, [this] {
        // An emptied unit box leaves the dates as they are.
        if (!TxUnitCode->text().trimmed().isEmpty()) SetDatesFromUnit();
    });
    // To 15 March 2024 gives From 1 September 2023: the day of the month in To plays no part.
    plat::onSignal(DtTo, &QDateEdit::dateChanged, this, [this] { DtFrom->setDate(fromFor(DtTo->date())); });
    connect(FBook, &plat::SheetGrid::cellDoubleClicked, this,
            [this](int r, int c) { plat::guarded([this, r, c] { FBook_DblClick(r, c); }); });
    for (QWidget* w : std::initializer_list<QWidget*>{DtFrom, DtTo}) w->installEventFilter(this);
}

void frmDisChq::SetDatesFromUnit()
{
    const QDate latest = LatestOutstanding(plat::Db::shared(), TxUnitCode->text().trimmed());
    // Without a latest outstanding To keeps its value. addMonths stops at the end of a shorter
    // month: 31 January 2023 gives To 28 February 2023, and From becomes 1 August 2022.
    if (latest.isValid()) DtTo->setDate(latest.addMonths(1));
    // From is set here too and not left to the signal of DtTo, which is not yet connected on the
    // first call and does not fire when To keeps its value.
    DtFrom->setDate(fromFor(DtTo->date()));
}

void frmDisChq::FBook_DblClick(int, int col)
{
    // Width 0 hides the column; column 0 is left alone. The width is set in the sheet, not in the
    // grid, so the grid has to be refreshed to show it.
    if (col >= 1) sheet().setColWidth(col, 0);
    FBook->refresh();
}

frmDisChq::Params frmDisChq::parameters() const
{
    Params p;
    p.scope = scope();
    p.input.from = DtFrom->date();
    p.input.to = DtTo->date();
    // The unit's code and name come from the boxes, but the sheet's unit name, the product and the
    // scheme come from the frame's scope, so the two may name different units.
    p.input.unitCode = TxUnitCode->text().trimmed();
    p.input.unitName = TxUnitName->text().trimmed();
    p.input.sheetUnitName = p.scope.unitName;
    p.input.productCode = p.scope.productCode;
    p.input.productName = p.scope.productName;
    p.input.schemeCode = p.scope.schemeCode;
    p.input.category = CbCategory->currentText();
    p.input.categoryCode = TxCategoryCode->text().trimmed();
    // The threshold goes over as typed; an empty or non-numeric text is not judged here.
    p.input.highlight = TxCount->text();
    p.summary = ChSummary->isChecked();
    return p;
}

bool frmDisChq::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter are separate keys in Qt, so both are tested. Returning
        // true ends the key press here: the date box does not see it, and the focus moves to Show
        // without starting it.
        if ((watched == DtFrom || watched == DtTo) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            CmShow->setFocus();
            return true;
        }
    }
    return ReportScreen::eventFilter(watched, event);
}

} // namespace cheques
