/*
 * Collects a date and a unit and passes them to the report through parameters(). The constructor
 * creates the boxes before it binds the unit picker and Enter order to them, then fills in the
 * login unit and sets up the grid. eventFilter gives two keys in the date box a meaning of their
 * own and leaves the rest to ReportScreen.
 */
#include "circulation/frmRptAmendment.h"

#include <QHBoxLayout>
#include <QKeyEvent>

#include "common/context.h"
#include "common/controls.h"
#include "common/lookups.h"
#include "common/unit_box.h"
#include "platform/ui.h"

frmRptAmendment::frmRptAmendment() : ReportScreen(QStringLiteral("Daily Amendment"))
{
    setObjectName(QStringLiteral("frmRptAmendment"));
    DTAmend = common::makeDateBox(this, QStringLiteral("DTAmend"), QDate::currentDate());
    TxUnitCode = new QLineEdit(this);
    TxUnitCode->setObjectName(QStringLiteral("TxUnitCode"));
    TxUnitCode->setFixedWidth(plat::twipsToPx(1200));
    TxUnitName = new QLineEdit(this);
    TxUnitName->setObjectName(QStringLiteral("TxUnitName"));
    TxUnitName->setReadOnly(true);
    // Read-only and out of the focus order, because the name follows from the code.
    TxUnitName->setFocusPolicy(Qt::NoFocus);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Date"), DTAmend));
    inputBar()->addSpacing(12);
    inputBar()->addLayout(common::labelledRow(this, QStringLiteral("Unit"), TxUnitCode));
    inputBar()->addWidget(TxUnitName, 1);
    Unit = addCodeBox(common::UserUnitBox(TxUnitCode, TxUnitName));
    common::SelectAllOnFocus(TxUnitCode);
    declareEnter({{TxUnitCode, CmShow}});
    // Without this the date box would handle its keys itself and eventFilter would not see them.
    DTAmend->installEventFilter(this);

    const mdlSotrava::LoginContext& c = mdlSotrava::ctx();
    TxUnitCode->setText(c.CurrentUnitCode);
    TxUnitName->setText(mdlSotrava::ShowIfMissing(mdlSotrava::GetUnitName(c.CurrentUnitCode)));
    SetupReportGrid();
    mdlSotrava::SetFixedFrame(this, {plat::twipsToPx(11745), plat::twipsToPx(6825)});
}

frmRptAmendment::Params frmRptAmendment::parameters() const
{
    return {scope(), DTAmend->date(), TxUnitCode->text()};
}

bool frmRptAmendment::eventFilter(QObject* watched, QEvent* event)
{
    // Delete in the date moves to the unit box; Enter there does nothing.
    if (watched == DTAmend && event->type() == QEvent::KeyPress) {
        // Returning true consumes the key, so Delete does not also clear part of the date.
        // Key_Return is the main key and Key_Enter the one on the keypad, so both are tested.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete) {
            TxUnitCode->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return ReportScreen::eventFilter(watched, event);
}
