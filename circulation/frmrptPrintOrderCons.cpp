#include "circulation/frmrptPrintOrderCons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "circulation/print_order_screen.h"
#include "platform/guard.h"
#include "platform/ui.h"

frmrptPrintOrderCons::frmrptPrintOrderCons()
    : ReportScreen(QStringLiteral("Consolidated Print Order Report"), circulation::printOrderScreenOptions())
{
    setObjectName(QStringLiteral("frmrptPrintOrderCons"));
    FBookPO = FBook;
    FBookPO->setObjectName(QStringLiteral("FBookPO"));
    const QDate today = QDate::currentDate();
    DTFrom = circulation::makeDateBox(this, QStringLiteral("DTFrom"), today.addDays(-7));
    DTTo = circulation::makeDateBox(this, QStringLiteral("DTTo"), today);
    DTFrom->installEventFilter(this);
    DTTo->installEventFilter(this);

    takeButtons();
    QHBoxLayout* bar = inputBar();
    bar->addWidget(new QLabel(QStringLiteral("From"), this));
    bar->addWidget(DTFrom);
    bar->addWidget(new QLabel(QStringLiteral("To"), this));
    bar->addWidget(DTTo);
    bar->addStretch(1);
    for (QPushButton* b : {CmShow, CmExport, CmPrint, CmClose}) bar->addWidget(b);
    setFixedSize(plat::twipsToPx(9615), plat::twipsToPx(6825));
    SetupReportGrid();
}

void frmrptPrintOrderCons::DT_KeyDown(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) CmShow->setFocus();
}

bool frmrptPrintOrderCons::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == DTFrom || watched == DTTo) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            plat::guarded([&] { DT_KeyDown(key); });
            return true;
        }
    }
    return ReportScreen::eventFilter(watched, event);
}

frmrptPrintOrderCons::Params frmrptPrintOrderCons::parameters() const
{
    return {scope(), DTFrom->date(), DTTo->date()};
}
