/*
 * Builds the input area of the arrear monitor window and turns its boxes into the report's
 * parameters. The constructor makes the boxes, rearranges the frame's input bar around them, and
 * connects their changes to ClearSheet before it starts the monitor. Nothing is computed here:
 * parameters() copies the boxes' current state into a fresh ArrearParams, which the report's code
 * works from.
 */
#include "mis/monitors/arrear_monitor_screen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/controls.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace mis {

frmArrearMonitor::frmArrearMonitor() : MonitorScreen(ArrearMonitorReport::kCaption)
{
    setObjectName(QStringLiteral("frmArrearMonitor"));
    dtpEnd = common::makeDateBox(this, QStringLiteral("dtpEnd"), QDate::currentDate());
    chkInactive = common::makeTick(this, QStringLiteral("chkInactive"), QStringLiteral("Inactive"));
    chkActive = common::makeTick(this, QStringLiteral("chkActive"), QStringLiteral("Active"));
    // Ticked before the toggled signal is connected below, so this default does not itself clear
    // the sheet.
    chkActive->setChecked(true);
    // Widths are given in twips; the fixed pixel width keeps the layout from stretching the box.
    auto box = [this](const char* name, int width) {
        QLineEdit* b = common::makeTextBox(this, QString::fromLatin1(name), {0, 0, width, 315});
        b->setFixedWidth(plat::twipsToPx(width));
        return b;
    };
    txtAmtFilterMin = box("txtAmtFilterMin", 1200);
    txtAmtFilterMax = box("txtAmtFilterMax", 1200);
    txtMinMonths = box("txtMinMonths", 600);

    // The bar (date, lists, ticks), and under it the amount and month filters.
    auto* bar = new QHBoxLayout;
    // The date goes in first, then the loop moves over whatever the frame had put in its input
    // bar, in the same order, until takeAt finds nothing left.
    bar->addWidget(dtpEnd);
    while (QLayoutItem* item = inputBar()->takeAt(0)) bar->addItem(item);
    auto* ticks = new QVBoxLayout;
    ticks->addWidget(chkInactive);
    ticks->addWidget(chkActive);
    bar->addLayout(ticks);
    bar->addStretch(1);
    auto* amount = new QGroupBox(QStringLiteral("Amount Filter"), this);
    amount->setObjectName(QStringLiteral("fraAmountFilter"));
    auto* amountRow = new QHBoxLayout(amount);
    amountRow->addWidget(new QLabel(QStringLiteral("Sort between"), amount));
    amountRow->addWidget(txtAmtFilterMin);
    amountRow->addWidget(new QLabel(QStringLiteral("and"), amount));
    amountRow->addWidget(txtAmtFilterMax);
    auto* months = new QGroupBox(QStringLiteral("Month Filter"), this);
    months->setObjectName(QStringLiteral("fraMonthFilter"));
    auto* monthsRow = new QHBoxLayout(months);
    monthsRow->addWidget(new QLabel(QStringLiteral("Minimim Months"), months));
    monthsRow->addWidget(txtMinMonths);
    auto* filters = new QHBoxLayout;
    filters->addWidget(amount);
    filters->addWidget(months);
    filters->addStretch(1);
    auto* panel = new QVBoxLayout;
    panel->addLayout(bar);
    panel->addLayout(filters);
    // The emptied input bar now holds the whole panel, so the filters sit under the bar instead of
    // beside it.
    inputBar()->addLayout(panel);
    for (QWidget* w : std::initializer_list<QWidget*>{dtpEnd, chkInactive, chkActive, txtAmtFilterMin, txtAmtFilterMax,
                                                      txtMinMonths})
        lockWhileBuilding(w);

    // Every change clears the sheet and lays the months out for the chosen date.
    plat::onSignal(dtpEnd, &QDateEdit::dateChanged, this, [this] { ClearSheet(); });
    // dateChanged stays silent when the same date is picked again, so a click needs its own
    // connection.
    clearOnClick(dtpEnd);
    plat::onSignal(chkActive, &QCheckBox::toggled, this, [this] { ClearSheet(); });
    plat::onSignal(chkInactive, &QCheckBox::toggled, this, [this] { ClearSheet(); });
    // textChanged fires on each keystroke, so the sheet is already cleared while a figure is being
    // typed.
    for (QLineEdit* b : {txtAmtFilterMin, txtAmtFilterMax, txtMinMonths})
        plat::onSignal(b, &QLineEdit::textChanged, this, [this] { ClearSheet(); });
    startMonitor();
    mdlSotrava::SetFixedFrame(this);
}

frmArrearMonitor::Params frmArrearMonitor::parameters() const
{
    Params p;
    p.unitCode = cmbUnit->currentText();
    p.type = cmbType->currentText();
    // With no entry selected the name is empty, which the report takes as every name.
    p.subType = cmbSubType->currentIndex() < 0 ? QString() : cmbSubType->currentText();
    p.active = chkActive->isChecked();
    p.inactive = chkInactive->isChecked();
    // The filter texts are passed on unparsed, so blank or non-numeric input reaches the report as
    // it stands.
    p.amountMin = txtAmtFilterMin->text();
    p.amountMax = txtAmtFilterMax->text();
    p.minMonths = txtMinMonths->text();
    p.chosen = dtpEnd->date();
    return p;
}

} // namespace mis
