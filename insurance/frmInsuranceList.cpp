/*
 * Builds the day list of enrolments on top of ListFrame: the constructor lays out the search bar,
 * the grid columns and the total, then hooks up the signals. Show, or Enter in the date, runs
 * FillInsuranceList(), whose Refresh() leads to RefreshList(), where one query fills both the grid
 * and the total. The code and name boxes search the grid as it stands and do not query again, so a
 * new date has no effect on them until the list is filled.
 */
#include "insurance/frmInsuranceList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>

#include "common/context.h"
#include "common/date_box.h"
#include "common/enter_order.h"
#include "common/screens.h"
#include "insurance/enrolment_list.h"
#include "insurance/frmInsurance.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace insurance {

frmInsuranceList::frmInsuranceList(QWidget* parent) : ListFrame(QStringLiteral("Insurance List"), parent)
{
    setObjectName(QStringLiteral("frmInsuranceList"));
    auto* bar = searchBar();
    auto* heading = new QLabel(QStringLiteral("Insurance List"), this);
    heading->setObjectName(QStringLiteral("LbHeading"));
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    bar->addWidget(heading);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Select Date"), this));
    DTCNC = new QDateEdit(QDate::currentDate(), this);
    DTCNC->setObjectName(QStringLiteral("DTCNC"));
    common::ShapeDateBox(DTCNC);
    bar->addWidget(DTCNC);
    CmShow = new QPushButton(QStringLiteral("&Show"), this);
    CmShow->setObjectName(QStringLiteral("CmShow"));
    bar->addWidget(CmShow);
    bar->addSpacing(16);
    auto box = [this, bar](const QString& name, const QString& caption, int twips) {
        bar->addWidget(new QLabel(caption, this));
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        b->setFixedWidth(plat::twipsToPx(twips));
        bar->addWidget(b);
        return b;
    };
    TxCode = box(QStringLiteral("TxCode"), QStringLiteral("Code"), 1500);
    TxSearch = box(QStringLiteral("TxSearch"), QStringLiteral("Name"), 3000);
    bar->addStretch(1);

    LbTotal = new QLabel(QStringLiteral("0.00"), this);
    LbTotal->setObjectName(QStringLiteral("LbTotal"));
    LbTotal->setMinimumWidth(plat::twipsToPx(1500));
    LbTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both widgets go in at position 0, so the caption, inserted second, ends up to the left of
    // the amount.
    buttonBar()->insertWidget(0, LbTotal);
    buttonBar()->insertWidget(0, new QLabel(QStringLiteral("Total Amt"), this));
    CmDelete->setObjectName(QStringLiteral("Command2"));

    // Column 0 has no heading and a width of 0, which is why the Column enum starts at 1.
    // Headings, widths, the enum and the values given to putRow() in RefreshList() must keep the
    // same order.
    setColumns({QString(), QStringLiteral("Code"), QStringLiteral("Subscriber Name"), QStringLiteral("Agent Name"),
                QStringLiteral("Location"), QStringLiteral("Phone")},
               {0, 1250, 3350, 2700, 2500, 1700});
    for (int c = ColCode; c <= ColPhone; ++c) Gr->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    Gr->setMinimumWidth(plat::twipsToPx(11800));
    Gr->setMinimumHeight(plat::twipsToPx(5000));
    clearList();
    setKeyColumn(ColCode);
    // NewRecord() casts the record screen to frmInsurance, so the type created here and the type
    // named there must change together.
    setRecordScreen(QStringLiteral("frmInsurance"), [] { return new frmInsurance; });

    plat::onSignal(CmShow, &QPushButton::clicked, this, [this] { FillInsuranceList(); });
    plat::onSignal(TxCode, &QLineEdit::textChanged, this, [this] { FindInList(ColCode, TxCode->text()); });
    plat::onSignal(TxSearch, &QLineEdit::textChanged, this, [this] { FindInList(ColSubName, TxSearch->text()); });
    // Enter in the date fills the list; Enter in "Code" goes to "Name"; the boxes select
    // their text when they get the focus.
    plat::installEntryKeys(this);
    new common::EnterOrder({{TxCode, TxSearch}}, this);
    // Qt runs the filter installed last first, so eventFilter() below sees Enter in the date
    // before filters put on the box earlier.
    DTCNC->installEventFilter(this);
    mdlSotrava::SetFixedFrame(this);
}

// Takes both the main Enter key and the keypad's. Returning true ends the key press here, so the
// date box does not handle it as well; other events go on to ListFrame.
bool frmInsuranceList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DTCNC && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            plat::guarded([this] { FillInsuranceList(); });
            return true;
        }
    }
    return ListFrame::eventFilter(watched, event);
}

// Rows are numbered from 1, and the total is added up in the same loop, so it matches the rows
// shown: enrolments of 100.00 and 250.50 give rows 1 and 2 and "350.50". A day without enrolments
// leaves the grid cleared.
void frmInsuranceList::RefreshList()
{
    plat::BusyGuard busy(this);
    clearList();
    plat::Decimal total;
    int n = 0;
    for (const ListedEnrolment& e : ListEnrolments(plat::Db::shared(), mdlSotrava::ctx().CurrentUnitCode, DTCNC->date())) {
        putRow(++n, {QString(), e.code, e.subName, e.agentName, e.agentLocation, e.agentPhone});
        total += e.total;
    }
    LbTotal->setText(total.format(2));
}

// The cast yields null when the record screen is not a frmInsurance, and then nothing happens. The
// result of NewEnrolment() can be ignored because that screen itself tells the user when it
// refuses.
void frmInsuranceList::NewRecord()
{
    if (auto* screen = qobject_cast<frmInsurance*>(recordScreen())) screen->NewEnrolment();
}

} // namespace insurance
