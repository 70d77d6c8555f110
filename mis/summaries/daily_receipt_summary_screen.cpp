/*
 * Gathers the input for the monthly collection summary and starts it. The constructor makes the
 * boxes, fills the unit list over a connection of its own and lays out an empty sheet; after that
 * each change of a month or day lays the sheet out again. Display takes one snapshot of the boxes
 * through parameters(), checks the days, then the order of the ranges, and only then locks the
 * boxes and lets the base class run the report.
 */
#include "mis/summaries/daily_receipt_summary_screen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>

#include "common/context.h"
#include "common/controls.h"
#include "common/entry_frame.h"
#include "common/monitor_frame.h"
#include "platform/busy.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/ui.h"

namespace mis {

namespace {
const QString kCaption = QStringLiteral("Monthly Collection Summary for selected date range");

/// Two boxes side by side in a frame, "To" between them.
QGroupBox* rangeFrame(QWidget* parent, const QString& name, const QString& caption, QWidget* from, QWidget* to)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("To"), frame));
    row->addWidget(to);
    return frame;
}

QLineEdit* dayBox(QWidget* parent, const QString& name, const QString& text)
{
    QLineEdit* box = common::makeTextBox(parent, name, {0, 0, 600, 315});
    // Two characters are enough for 31, but letters can still be typed, so CmShow_Click() has to
    // check the text.
    box->setMaxLength(2);
    box->setText(text);
    common::SelectAllOnFocus(box);
    return box;
}
} // namespace

frmCirRcptSumDaily::frmCirRcptSumDaily() : ReportScreen(kCaption, common::ReportFrameOptions::secondServerSummary()), DisplayExcelExit(this)
{
    setObjectName(QStringLiteral("frmCirRcptSumDaily"));

    const QDate today = QDate::currentDate();
    // The last day of the month six months before this one: seven months in all.
    QDate start = today;
    // Going back from the first of the month works whatever the month's length: from 15 August the
    // passes give 31 July, 30 June, 31 May, 30 April, 31 March and the last day of February.
    for (int i = 0; i < 6; ++i) start = QDate(start.year(), start.month(), 1).addDays(-1);
    dtpStart = common::makeDateBox(this, QStringLiteral("dtpStart"), start);
    dtpEnd = common::makeDateBox(this, QStringLiteral("dtpEnd"), today);
    txtStartDate = dayBox(this, QStringLiteral("txtStartDate"), QStringLiteral("1"));
    txtEndDate = dayBox(this, QStringLiteral("txtEndDate"), QString::number(today.day()));
    Frame4 = rangeFrame(this, QStringLiteral("Frame4"), QStringLiteral("Month Range"), dtpStart, dtpEnd);
    Frame3 = rangeFrame(this, QStringLiteral("Frame3"), QStringLiteral("Date Range"), txtStartDate, txtEndDate);

    lvUnits = new QTreeWidget(this);
    lvUnits->setObjectName(QStringLiteral("lvUnits"));
    lvUnits->setHeaderLabels({QStringLiteral("unit_code"), QStringLiteral("unit_name")});
    lvUnits->setRootIsDecorated(false);
    lvUnits->setColumnWidth(0, plat::twipsToPx(1000));
    lvUnits->setFixedSize(plat::twipsToPx(4200), plat::twipsToPx(1300));

    inputBar()->addWidget(lvUnits);
    inputBar()->addWidget(Frame4);
    inputBar()->addWidget(Frame3);
    inputBar()->addStretch(1);
    // These names must equal the field names dayRefusal() gives, so that a refusal finds its box.
    mapField(QStringLiteral("startDay"), txtStartDate);
    mapField(QStringLiteral("endDay"), txtEndDate);
    declareEnter({{dtpStart, dtpEnd}, {dtpEnd, txtStartDate}, {txtStartDate, txtEndDate}, {txtEndDate, cmdDisplay}});

    // The units are loaded before the first layout because parameters() reads them from the list.
    // The signals are connected last, so setting the boxes up triggers no layout.
    LoadUnitList();
    ClearReport();
    // A new month or day range clears the figures at once, the title following the days.
    plat::onSignal(dtpStart, &QDateEdit::dateChanged, this, [this] { ClearReport(); });
    plat::onSignal(dtpEnd, &QDateEdit::dateChanged, this, [this] { ClearReport(); });
    plat::onSignal(txtStartDate, &QLineEdit::textChanged, this, [this] { ClearReport(); });
    plat::onSignal(txtEndDate, &QLineEdit::textChanged, this, [this] { ClearReport(); });
}

std::unique_ptr<plat::OwnConnection> frmCirRcptSumDaily::Lin_Open()
{
    return common::OpenMonitorConnection([this](const QString& text) { fillMessage(text); });
}

void frmCirRcptSumDaily::LoadUnitList()
{
    lvUnits->clear();
    const std::unique_ptr<plat::OwnConnection> own = Lin_Open();
    if (!own) return;
    QList<SummaryUnit> units;
    try {
        // The mis:: is needed: inside the class the method of the same name hides the free
        // function.
        units = mis::LoadUnitList(own->db(), mdlSotrava::ctx().CurrentUserId);
    } catch (const plat::DbError& e) {
        fillMessage(e.text());
        return;
    }
    for (const SummaryUnit& u : units) lvUnits->addTopLevelItem(new QTreeWidgetItem(QStringList{u.code, u.name}));
}

frmCirRcptSumDaily::Params frmCirRcptSumDaily::parameters() const
{
    Params p;
    p.scope = scope();
    p.monthFrom = dtpStart->date();
    p.monthTo = dtpEnd->date();
    p.startDay = txtStartDate->text();
    p.endDay = txtEndDate->text();
    // The list itself is the store of the units: column 0 must stay the code and column 1 the
    // name, and the sheet follows the list's order.
    for (int i = 0; i < lvUnits->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvUnits->topLevelItem(i);
        p.units.append({item->text(0), item->text(1)});
    }
    return p;
}

void frmCirRcptSumDaily::lockInputs(bool locked)
{
    // Excel is locked too, so a half-filled sheet cannot be saved. Display is not in the list;
    // isBuilding() turns a second click away.
    for (QWidget* w : std::initializer_list<QWidget*>{lvUnits, dtpStart, dtpEnd, txtStartDate, txtEndDate, cmdExcel})
        w->setEnabled(!locked);
}

void frmCirRcptSumDaily::CmShow_Click()
{
    if (isBuilding() || plat::BusyGuard::isBusy()) return;
    const Params p = parameters();
    if (const auto refusal = CollectionSummaryReport::dayRefusal(p)) {
        showRefusal(*refusal);
        return;
    }
    // Comes after dayRefusal(), so both day boxes are known to hold whole numbers from 1 to 31
    // here.
    if (CollectionSummaryReport::reversed(p)) return;
    // The fill reads over the frame's private connection; the boxes stay locked meanwhile.
    struct Unlock {
        // A destructor does the unlocking so that the boxes come back even when the run below
        // throws.
        frmCirRcptSumDaily* screen;
        ~Unlock() { screen->lockInputs(false); }
    } unlock{this};
    lockInputs(true);
    ReportScreen::CmShow_Click();
    FBook->setTopRow(1);
    FBook->setActiveCell(2, CollectionSummaryReport::Marker);
}

} // namespace mis
