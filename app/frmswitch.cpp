/*
 * Offers the current user's units in a grid and writes the chosen one into the shared login
 * context. Form_Load fills the grid while the window is being built. The Switch button, a double
 * click and Enter in the grid all end in CmSwitch_Click, which takes the code from a hidden
 * column, asks, updates the context and the main window's caption, then closes. Escape closes the
 * window with the context untouched.
 */
#include "app/frmswitch.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "app/frmmain.h"
#include "common/context.h"
#include "common/unit_access.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace mdlSotrava {
using plat::twipsToPx;

frmSwitch::frmSwitch(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSwitch"));
    setWindowTitle(QStringLiteral("Change Unit"));
    setFixedSize(twipsToPx(2580), twipsToPx(4290));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE6, 0xEE, 0xEE));
    setPalette(pal);

    GrUnit = new QTableWidget(9, 3, this);
    GrUnit->setObjectName(QStringLiteral("GrUnit"));
    GrUnit->horizontalHeader()->hide();
    GrUnit->verticalHeader()->hide();
    GrUnit->setColumnHidden(0, true);
    GrUnit->setColumnHidden(2, true);
    GrUnit->setColumnWidth(1, twipsToPx(2450));
    GrUnit->verticalHeader()->setMinimumSectionSize(1);
    GrUnit->verticalHeader()->setDefaultSectionSize(twipsToPx(375));
    GrUnit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GrUnit->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrUnit->setSelectionMode(QAbstractItemView::SingleSelection);
    GrUnit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrUnit->setGeometry(0, 0, twipsToPx(2535), twipsToPx(3765));
    GrUnit->installEventFilter(this);

    CmSwitch = new QPushButton(QStringLiteral("Switch"), this);
    CmSwitch->setObjectName(QStringLiteral("CmSwitch"));
    // The button fills what the grid leaves, 4290 - 3765 = 525 twips; height() is already right
    // because setFixedSize ran first.
    CmSwitch->setGeometry(0, twipsToPx(3765), twipsToPx(2535), height() - twipsToPx(3765));

    plat::onSignal(CmSwitch, &QPushButton::clicked, this, [this] { CmSwitch_Click(); });
    plat::onSignal(GrUnit, &QTableWidget::cellDoubleClicked, this, [this] { CmSwitch_Click(); });
    Form_Load();
    GrUnit->setFocus(); // Enter in the grid switches
}

// Puts new blank items in the cells first, so a repeated load leaves no old unit behind and rows
// past the last unit have an empty code.
void frmSwitch::Form_Load()
{
    for (int r = 0; r < GrUnit->rowCount(); ++r)
        for (int c = 0; c < 3; ++c) GrUnit->setItem(r, c, new QTableWidgetItem());
    const QList<common::UserUnit> units = common::UserUnits(plat::Db::shared(), ctx().CurrentUserId);
    for (int n = 0; n < units.size(); ++n) {
        // A tenth unit (n = 9) finds nine rows and adds one, whose cells need items before setText
        // can be called on them.
        if (n >= GrUnit->rowCount()) {
            GrUnit->setRowCount(n + 1);
            for (int c = 0; c < 3; ++c) GrUnit->setItem(n, c, new QTableWidgetItem());
        }
        GrUnit->item(n, 0)->setText(units[n].code);
        GrUnit->item(n, 1)->setText(units[n].name);
    }
    GrUnit->setCurrentCell(0, 1);
}

void frmSwitch::CmSwitch_Click()
{
    const int row = GrUnit->currentRow();
    if (row < 0) return;
    const QString code = GrUnit->item(row, 0) ? GrUnit->item(row, 0)->text() : QString();
    // Blank filler rows have no code, so choosing one does nothing and asks nothing.
    if (code.isEmpty()) return;
    if (plat::MsgBox(QStringLiteral("Do you want to change the unit... "), plat::Buttons::OkCancel,
                     plat::Icon::Information) != plat::Answer::Ok)
        return;
    ctx().CurrentUnitCode = code;
    ctx().CurrentUnitName = GrUnit->item(row, 1)->text();
    if (plat::MainWindowServices* m = plat::mainWindow()) m->setCaption(frmMain::SwitchCaption());
    close();
}

// Catches Escape when the focus is on the button; the grid's own is taken in eventFilter.
void frmSwitch::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

// Key presses for the grid arrive here before the table sees them; returning true ends their
// handling, so Enter does not also act in the table.
bool frmSwitch::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == GrUnit && ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            plat::guarded([this] { CmSwitch_Click(); });
            return true;
        }
        if (ke->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(obj, ev);
}

} // namespace mdlSotrava
