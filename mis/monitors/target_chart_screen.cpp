/*
 * Builds the chart's window and passes user input to the report object it holds. The constructor
 * makes the controls, lets the frame start up and only then connects the handlers. Display and
 * Apply Filter each snapshot the controls through parameters(); Display refills the agent table,
 * while Apply Filter lists the table already held. Changes to what is read go through ClearSheet,
 * whose layout comes back here in sheetCleared(), whereas filter changes empty the data rows
 * alone. GridRow keeps the last row Apply Filter listed, and the hidden lvAgent mirrors the agent
 * table after each layout and Display.
 */
#include "mis/monitors/target_chart_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/codes.h"
#include "common/controls.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace mis {

namespace {

// The width is set on the widget itself because a line edit in a grid layout would otherwise
// stretch beyond the size it was made with.
QLineEdit* amountBox(QWidget* parent, const QString& name)
{
    QLineEdit* box = common::makeTextBox(parent, name, {0, 0, 800, 315});
    box->setFixedWidth(plat::twipsToPx(800));
    return box;
}

} // namespace

// The order matters. sheetCleared() uses dtpEnd, chkPrev, chkShort3 and lvAgent, so they must
// exist before startMonitor() lays the chart out. The handlers are connected last, so that setting
// the start values does not set them off.
frmCollTargetChart::frmCollTargetChart()
    : MonitorScreen(TargetChartReport::kCaption, common::ReportFrameOptions::secondServerSummary(),
                    codes::kDaily, common::MonitorListsLook{.captions = false, .deleteClears = false})
{
    setObjectName(QStringLiteral("frmCollTargetChart"));
    takeButtons();

    dtpEnd = common::makeDateBox(this, QStringLiteral("dtpEnd"), QDate::currentDate());
    cmbSubType->setMinimumWidth(plat::twipsToPx(2400));
    // The user cannot see or change this list, but parameters() still reads its current text as
    // the product, so it needs its items and a selection.
    cmbProduct = common::makeChoiceList(this, QStringLiteral("cmbProduct"), {}, false);
    cmbProduct->hide();
    chkInactive = common::makeTick(this, QStringLiteral("chkInactive"), QStringLiteral("Inactive"));
    chkActive = common::makeTick(this, QStringLiteral("chkActive"), QStringLiteral("Active"));
    txtAgCode = common::makeTextBox(this, QStringLiteral("txtAgCode"), {0, 0, 1200, 315});
    txtAgCode->setFixedWidth(plat::twipsToPx(1200));

    fraAmount = new QGroupBox(QStringLiteral("Amount Filter"), this);
    fraAmount->setObjectName(QStringLiteral("fraAmount"));
    auto* grid = new QGridLayout(fraAmount);
    // The tick and boxes are held as addresses of the class's own pointers, so the loop below can
    // create each widget and store it in its field.
    struct Filter {
        QCheckBox** tick;
        const char* name;
        const char* caption;
        QLineEdit** min;
        const char* minName;
        QLineEdit** max;
        const char* maxName;
        int row, col;
    };
    // Row and column place a filter in the grid. This order affects creation only; the order the
    // report relies on is set in parameters().
    const Filter filters[] = {
        {&chkPrev, "chkPrev", "Previous Short >", &txtPreShortMin, "txtPreShortMin", &txtPreShortMax, "txtPreShortMax", 0, 0},
        {&chkCur, "chkCur", "Current Short >", &txtCurShortMin, "txtCurShortMin", &txtCurShortMax, "txtCurShortMax", 1, 0},
        {&chkTar, "chkTar", "Target Short >", &txtTarShortMin, "txtTarShortMin", &txtTarShortMax, "txtTarShortMax", 0, 4},
        {&chkArr, "chkArr", "Arrear Short >", &txtArrShortMin, "txtArrShortMin", &txtArrShortMax, "txtArrShortMax", 1, 4},
        {&chkOld, "chkOld", "Old Arrear >", &txtOldArrMin, "txtOldArrMin", &txtOldArrMax, "txtOldArrMax", 2, 0},
        {&chk3m, "chk3m", "3M Short >", &txt3mSrtMin, "txt3mSrtMin", &txt3mSrtMax, "txt3mSrtMax", 2, 4},
    };
    for (const Filter& f : filters) {
        *f.tick = common::makeTick(fraAmount, QString::fromLatin1(f.name), QString::fromLatin1(f.caption));
        *f.min = amountBox(fraAmount, QString::fromLatin1(f.minName));
        *f.max = amountBox(fraAmount, QString::fromLatin1(f.maxName));
        // A filter takes four neighbouring cells: tick, minimum, "and <" and maximum. Target
        // Short, starting at column 4, fills columns 4 to 7 beside Previous Short in columns 0 to
        // 3, so a start column must be a multiple of four.
        grid->addWidget(*f.tick, f.row, f.col);
        grid->addWidget(*f.min, f.row, f.col + 1);
        grid->addWidget(new QLabel(QStringLiteral("and <"), fraAmount), f.row, f.col + 2);
        grid->addWidget(*f.max, f.row, f.col + 3);
    }

    fraChar = new QGroupBox(QStringLiteral("Character Filter"), this);
    fraChar->setObjectName(QStringLiteral("fraChar"));
    auto* charRow = new QHBoxLayout(fraChar);
    txtChar1 = common::makeTextBox(fraChar, QStringLiteral("txtChar1"), {0, 0, 500, 315});
    txtChar2 = common::makeTextBox(fraChar, QStringLiteral("txtChar2"), {0, 0, 500, 315});
    txtChar1->setFixedWidth(plat::twipsToPx(500));
    txtChar2->setFixedWidth(plat::twipsToPx(500));
    charRow->addWidget(new QLabel(QStringLiteral("Contains"), fraChar));
    charRow->addWidget(txtChar1);
    charRow->addWidget(new QLabel(QStringLiteral("or"), fraChar));
    charRow->addWidget(txtChar2);
    chkShort3 = common::makeTick(this, QStringLiteral("chkShort3"), QStringLiteral("3 Months Short"));
    cmdFilter = new QPushButton(QStringLiteral("Apply Filter"), this);
    cmdFilter->setObjectName(QStringLiteral("cmdFilter"));

    // The list is a child of the sheet widget and in no layout, hence the explicit geometry. Qt
    // deletes it together with FBook.
    lvAgent = new QTreeWidget(FBook);
    lvAgent->setObjectName(QStringLiteral("lvAgent"));
    lvAgent->setRootIsDecorated(false);
    lvAgent->setGeometry(plat::twipsToPx(1500), plat::twipsToPx(600), plat::twipsToPx(9000), plat::twipsToPx(3000));
    lvAgent->hide();

    // The bar (the frame's lists among the screen's own boxes), then the filters under it.
    auto* panel = new QVBoxLayout;
    // The frame's own items are moved into this row by taking the first one until none is left,
    // which keeps their order. This must happen before the panel is added to inputBar(), or the
    // panel would be taken out as well.
    auto* bar = new QHBoxLayout;
    auto* ticks = new QVBoxLayout;
    ticks->addWidget(chkInactive);
    ticks->addWidget(chkActive);
    bar->addWidget(cmdDisplay);
    bar->addWidget(dtpEnd);
    while (QLayoutItem* item = inputBar()->takeAt(0)) bar->addItem(item);
    bar->addLayout(ticks);
    bar->addLayout(common::labelledRow(this, QStringLiteral("Ag.Code"), txtAgCode));
    bar->addWidget(cmdExit);
    bar->addStretch(1);
    auto* filtersRow = new QHBoxLayout;
    filtersRow->addWidget(fraAmount);
    filtersRow->addWidget(fraChar);
    auto* actions = new QGridLayout;
    actions->addWidget(chkShort3, 0, 0, 1, 2);
    actions->addWidget(cmdExcel, 1, 0);
    actions->addWidget(cmdFilter, 1, 1);
    filtersRow->addLayout(actions);
    filtersRow->addStretch(1);
    panel->addLayout(bar);
    panel->addLayout(filtersRow);
    inputBar()->addLayout(panel);
    inputBar()->addStretch(1);

    // Start-up: the ticks, the product; the frame's lists (the type chosen before any
    // unit, then the units, which fill the names) and the layout for today.
    chkShort3->setChecked(true);
    chkActive->setChecked(true);
    cmbProduct->addItems({codes::kDaily, codes::kVesper});
    cmbProduct->setCurrentIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{dtpEnd, chkInactive, chkActive, txtAgCode, fraAmount, fraChar,
                                                      chkShort3, cmdFilter, cmdExit})
        lockWhileBuilding(w);
    // Called in this constructor's body, where virtual calls already reach this class's overrides;
    // from a base constructor they would not.
    startMonitor();

    // What is read: a change lays the chart out afresh (the frame's lists do so too).
    // Picking the name already shown rebuilds as well.
    plat::onSignal(cmbSubType, &QComboBox::activated, this, [this] { ClearSheet(); });
    plat::onSignal(dtpEnd, &QDateEdit::dateChanged, this, [this] { ClearSheet(); });
    plat::onSignal(chkActive, &QCheckBox::toggled, this, [this] { ClearSheet(); });
    plat::onSignal(chkInactive, &QCheckBox::toggled, this, [this] { ClearSheet(); });
    // textChanged fires on every keystroke, so typing a code drops the agents read before, and
    // Display is needed again.
    plat::onSignal(txtAgCode, &QLineEdit::textChanged, this, [this] { ClearSheet(); });
    // The filters: a change empties the data rows and keeps the table.
    for (QCheckBox* tick : {chkPrev, chkCur, chkTar, chkArr, chkOld, chk3m})
        plat::onSignal(tick, &QCheckBox::toggled, this, [this] { ClearTargetSheet(); });
    for (QLineEdit* box : {txtPreShortMin, txtPreShortMax, txtCurShortMin, txtCurShortMax, txtTarShortMin,
                           txtTarShortMax, txtArrShortMin, txtArrShortMax, txtOldArrMin, txtOldArrMax, txt3mSrtMin,
                           txt3mSrtMax, txtChar1, txtChar2})
        plat::onSignal(box, &QLineEdit::textChanged, this, [this] { ClearTargetSheet(); });
    plat::onSignal(chkShort3, &QCheckBox::toggled, this, [this] { chkShort3_Click(); });
    plat::onSignal(cmdFilter, &QPushButton::clicked, this, [this] { cmdFilter_Click(); });
    mdlSotrava::SetFixedFrame(this);
}

void frmCollTargetChart::sheetCleared()
{
    // No listed row is left after a layout. The caption follows the end date: a date in February
    // 2008 gives "Jan-2008 Short >".
    GridRow = 0;
    chkPrev->setText(TargetMonths::of(dtpEnd->date()).e1 + QStringLiteral(" Short >"));
    // The layout always gives columns 10 to 15 their widths, whatever the tick says.
    showTable();
}

void frmCollTargetChart::ClearTargetSheet()
{
    // A filter change must not empty rows while Display is still writing them.
    if (isBuilding()) return;
    // The qualifier is required: inside the class the plain name finds this member, which takes no
    // argument and hides the free function.
    mis::ClearTargetSheet(sheet());
}

void frmCollTargetChart::chkShort3_Click() { ShowShortColumns(sheet(), chkShort3->isChecked()); }

void frmCollTargetChart::cmdFilter_Click()
{
    // Apply Filter writes the sheet without yielding: nothing can come between.
    if (isBuilding() || plat::BusyGuard::isBusy()) return;
    plat::guarded([this] {
        const int last = report.applyFilter(sheet(), parameters());
        // Zero means the agent table was empty and nothing was listed, so GridRow and the active
        // cell stay as they were. Row 4 is the first data row.
        if (last > 0) {
            GridRow = last;
            FBook->setActiveCell(4, kTgSlNo);
        }
    });
}

void frmCollTargetChart::CmShow_Click()
{
    if (isBuilding() || plat::BusyGuard::isBusy()) return;
    // The destructor refreshes the agent list however this method is left, even by an exception
    // from the frame's Display. It is declared after the busy check, so a refused click leaves the
    // list alone.
    struct Shown {
        frmCollTargetChart* screen;
        ~Shown() { screen->showTable(); }
    } shown{this};
    MonitorScreen::CmShow_Click();
    FBook->setActiveCell(4, kTgSlNo);
}

void frmCollTargetChart::showTable()
{
    // clear() deletes the old items, and the tree takes ownership of the new ones added below, so
    // none has to be freed here.
    lvAgent->clear();
    lvAgent->setHeaderLabels(report.table.keys);
    for (int c = 1; c <= report.table.keys.size(); ++c) {
        using T = TargetTable;
        // The tests run from left to right through the columns, and their order counts. Columns 1
        // to 5 get 1000, and 6 and 7 get 1500, as do OldArrear and SumShort further right. The
        // Short3 test therefore meets only columns 8 to 10, which shrink to nothing while "3
        // Months Short" is unticked.
        int width = 1200;
        if (c <= T::Promoter) width = 1000;
        else if (c <= T::Location || c == T::OldArrear || c == T::SumShort) width = 1500;
        else if (c <= T::Short3 && !chkShort3->isChecked()) width = 0;
        // Table columns count from 1 and tree columns from 0.
        lvAgent->setColumnWidth(c - 1, plat::twipsToPx(width));
    }
    QList<QTreeWidgetItem*> items;
    for (const QStringList& row : report.table.rows) items << new QTreeWidgetItem(row);
    lvAgent->addTopLevelItems(items);
    lvAgent->hide();
}

// Reads the controls afresh at each call, so Apply Filter sees the current filter texts. Texts are
// passed on as typed, with no check or conversion here.
frmCollTargetChart::Params frmCollTargetChart::parameters() const
{
    Params p;
    p.scope = scope();
    p.endDate = dtpEnd->date();
    p.product = cmbProduct->currentText();
    p.unit = cmbUnit->currentText();
    p.type = cmbType->currentText();
    p.subType = cmbSubType->currentText();
    p.agentCode = txtAgCode->text();
    p.active = chkActive->isChecked();
    p.inactive = chkInactive->isChecked();
    p.short3 = chkShort3->isChecked();
    p.char1 = txtChar1->text();
    p.char2 = txtChar2->text();
    // The position is the filter's meaning: it must match the order documented at
    // TargetChartParams::filters. Swapping two entries would still compile but would apply one
    // figure's limits to another.
    const std::array<std::tuple<QCheckBox*, QLineEdit*, QLineEdit*>, 6> boxes{
        {{chkPrev, txtPreShortMin, txtPreShortMax},
         {chkCur, txtCurShortMin, txtCurShortMax},
         {chkTar, txtTarShortMin, txtTarShortMax},
         {chkArr, txtArrShortMin, txtArrShortMax},
         {chkOld, txtOldArrMin, txtOldArrMax},
         {chk3m, txt3mSrtMin, txt3mSrtMax}}};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [tick, min, max] = boxes[i];
        p.filters[i] = {tick->isChecked(), min->text(), max->text()};
    }
    return p;
}

} // namespace mis
