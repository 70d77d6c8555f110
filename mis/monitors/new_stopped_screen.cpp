/*
 * Builds the input bar of the new versus stopped agents screen and turns its state into the
 * report's parameters. The constructor creates the controls with their opening values, regroups
 * the bar inherited from the monitor frame, and only then connects the signals, so setting the
 * defaults clears nothing. From then on a changed input empties the sheet through ClearSheet, and
 * parameters() reads the controls afresh whenever it is called. The measure boxes are reached by
 * index through measureBox, whose order ties each box to its Measure.
 */
#include "mis/monitors/new_stopped_screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/codes.h"
#include "common/controls.h"
#include "platform/guard.h"
#include "platform/sheet_grid.h"
#include "platform/ui.h"

namespace mis {

frmNewStoppedAgents::frmNewStoppedAgents()
    : MonitorScreen(NewStoppedReport::kCaption, common::ReportFrameOptions::secondServerSummary().focusingGrid())
{
    setObjectName(QStringLiteral("frmNewStoppedAgents"));
    optStart = new QRadioButton(QStringLiteral("Start Date"), this);
    optStart->setObjectName(QStringLiteral("optStart"));
    optStop = new QRadioButton(QStringLiteral("Stop Date"), this);
    optStop->setObjectName(QStringLiteral("optStop"));
    // The two buttons share a parent, so Qt keeps them exclusive: choosing one unticks the other.
    // That is why listening to optStart alone catches a switch in either direction.
    optStart->setChecked(true);
    const QDate today = QDate::currentDate();
    // On 10 March 2024 the range opens at 1 September 2023, which gives seven month columns, 10 to
    // 16.
    dtpStart = common::makeDateBox(this, QStringLiteral("dtpStart"), NewStoppedDefaultStart(today));
    dtpEnd = common::makeDateBox(this, QStringLiteral("dtpEnd"), today);
    txtAgentCode = common::makeTextBox(this, QStringLiteral("txtAgentCode"), {0, 0, 1500, 315});
    txtAgentCode->setFixedWidth(plat::twipsToPx(1500));
    cmbProduct = common::makeList(this, QStringLiteral("cmbProduct"), {0, 0, 1000, 315},
                                  {codes::kDaily, codes::kVesper});
    cmbProduct->setCurrentIndex(0);
    // Disabled and hidden at index 0, the list still supplies the product code that parameters()
    // reads from it.
    cmbProduct->setEnabled(false);
    cmbProduct->hide();

    struct Box {
        QCheckBox** box;
        const char* name;
        const char* caption;
        bool ticked, enabled;
    };
    // The opening ticks make seven measures, so an agent's block starts out seven rows high.
    const Box boxes[] = {
        {&chkBill, "chkBill", "Bill", true, true},          {&chkCash, "chkCash", "Cash", false, true},
        {&chkCheque, "chkCheque", "Cheque", true, true},    {&chkNetColl, "chkNetColl", "Total Coll", true, true},
        {&chkMshort, "chkMshort", "M.Short", false, false}, {&chkDisChq, "chkDisChq", "Dis.Chq", true, true},
        {&chkClBal, "chkClBal", "Cl.Bal", true, true},      {&chkSecDep, "chkSecDep", "Sec.Dep", true, true},
        {&chkAvgSale, "chkAvgSale", "Avg.Sale", true, true}, {&chkAvgScheme, "chkAvgScheme", "Avg.Scheme", false, false},
    };
    for (const Box& b : boxes) {
        *b.box = common::makeTick(this, QString::fromLatin1(b.name), QString::fromLatin1(b.caption));
        (*b.box)->setChecked(b.ticked);
        (*b.box)->setEnabled(b.enabled);
    }

    // The bar: the option, the range, the lists, the agent code; under it the measures.
    auto* bar = new QHBoxLayout;
    auto* options = new QVBoxLayout;
    options->addWidget(optStart);
    options->addWidget(optStop);
    bar->addLayout(options);
    bar->addWidget(dtpStart);
    bar->addWidget(dtpEnd);
    while (QLayoutItem* item = inputBar()->takeAt(0)) bar->addItem(item);
    auto* code = new QGroupBox(QStringLiteral("Agent Code"), this);
    code->setObjectName(QStringLiteral("fraAgentCode"));
    auto* codeRow = new QHBoxLayout(code);
    codeRow->addWidget(txtAgentCode);
    bar->addWidget(code);
    bar->addWidget(cmbProduct);
    bar->addStretch(1);
    auto* measures = new QHBoxLayout;
    const QList<QList<QCheckBox*>> groups{{chkBill},
                                          {chkCash, chkCheque, chkNetColl},
                                          {chkMshort, chkDisChq},
                                          {chkClBal, chkSecDep},
                                          {chkAvgSale, chkAvgScheme}};
    for (const QList<QCheckBox*>& g : groups) {
        auto* frame = new QGroupBox(this);
        auto* row = new QHBoxLayout(frame);
        for (QCheckBox* b : g) row->addWidget(b);
        measures->addWidget(frame);
    }
    measures->addStretch(1);
    auto* panel = new QVBoxLayout;
    panel->addLayout(bar);
    panel->addLayout(measures);
    // The loop above has moved the inherited items into the new bar, ownership included, so the
    // panel becomes the input bar's one item and the measures stand under the lists, not beside
    // them.
    inputBar()->addLayout(panel);

    lockWhileBuilding(optStart);
    lockWhileBuilding(optStop);
    lockWhileBuilding(dtpStart);
    lockWhileBuilding(dtpEnd);
    lockWhileBuilding(txtAgentCode);
    // Boxes disabled in the table stay out of the lock, so that locking and releasing cannot
    // change their state.
    for (int m = 0; m < kMeasureCount; ++m)
        if (measureBox(m)->isEnabled()) lockWhileBuilding(measureBox(m));

    // Every change lays the title and the months out afresh (the rows go).
    plat::onSignal(optStart, &QRadioButton::toggled, this, [this] { ClearSheet(); });
    plat::onSignal(dtpStart, &QDateEdit::dateChanged, this, [this] { ClearSheet(); });
    plat::onSignal(dtpEnd, &QDateEdit::dateChanged, this, [this] { ClearSheet(); });
    clearOnClick(dtpEnd);  // the end picker's click too, as a name chosen does
    plat::onSignal(txtAgentCode, &QLineEdit::textChanged, this, [this] { ClearSheet(); });
    for (int m = 0; m < kMeasureCount; ++m)
        plat::onSignal(measureBox(m), &QCheckBox::toggled, this, [this] { ClearSheet(); });
    // Has to come last: during the base constructor parameters() would not yet resolve to this
    // class, and the control pointers would still be null.
    startMonitor();
}

// The order must follow Measure: index 5 gives chkDisChq for Measure::DisChq. A measure added
// without a box here leaves a null entry that the loops over kMeasureCount would dereference. The
// index is not checked.
QCheckBox* frmNewStoppedAgents::measureBox(int m) const
{
    QCheckBox* const boxes[kMeasureCount] = {chkBill,   chkCash,  chkCheque, chkNetColl, chkMshort,
                                             chkDisChq, chkClBal, chkSecDep, chkAvgSale, chkAvgScheme};
    return boxes[m];
}

frmNewStoppedAgents::Params frmNewStoppedAgents::parameters() const
{
    Params p;
    p.productCode = cmbProduct->currentText();
    p.unitCode = cmbUnit->currentText();
    p.type = cmbType->currentText();
    // With no entry selected the name is empty, which the report takes as every name.
    p.subType = cmbSubType->currentIndex() < 0 ? QString() : cmbSubType->currentText();
    p.agentCode = txtAgentCode->text();
    p.stopped = !optStart->isChecked();
    p.from = dtpStart->date();
    p.to = dtpEnd->date();
    for (int m = 0; m < kMeasureCount; ++m) p.measures[size_t(m)] = measureBox(m)->isChecked();
    return p;
}

} // namespace mis
