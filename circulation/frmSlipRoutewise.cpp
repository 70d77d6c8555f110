/*
 * Builds a small fixed-size window that opens two slip reports, each from its own button. The
 * constructor places the controls and ties the vehicle code and name boxes to a lookup over the
 * current product's vehicles. Both report buttons take the unit and product from the shared
 * context at the moment of the click, so a change made there while the window is open counts in
 * the next report. Only the trip sheet also uses the vehicle code.
 */
#include "circulation/frmSlipRoutewise.h"

#include "circulation/slip_reports.h"
#include "circulation/slip_screens.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/controls.h"
#include "common/enter_order.h"
#include "common/textproc.h"
#include "platform/busy.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/slip_viewer.h"
#include "platform/ui.h"

namespace {
const QString kCaption = QStringLiteral("Routewise Slip");
QString S(const char* s) { return QString::fromLatin1(s); }
} // namespace

frmSlipRoutewise::frmSlipRoutewise(QWidget* parent) : QWidget(parent)
{
    plat::installEntryKeys(this);
    // Closing destroys the window, so it must be created with new, and a pointer kept to it is
    // dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);
    setObjectName(S("frmSlipRoutewise"));
    setWindowTitle(kCaption);
    setFixedSize(plat::twipsToPx(5700), plat::twipsToPx(2500));

    plat::makeTitleLabel(this, S("Label1"), kCaption)->setGeometry(common::px({0, 150, 5700, 420}));
    common::makeLabel(this, S("Label2"), S("Route"), {300, 850, 800, 315});
    TxVehicleCode = common::makeTextBox(this, S("TxVehicleCode"), {1100, 850, 1500, 315});
    TxVehicleName = common::makeTextBox(this, S("TxVehicleName"), {2650, 850, 2750, 315});
    CmPrint = common::makeButton(this, S("CmPrint"), S("Print - F5"), {300, 1550, 1600, 420});
    CmShow = common::makeButton(this, S("CmShow"), S("Show - F5"), {2050, 1550, 1600, 420});
    CmClose = common::makeButton(this, S("CmClose"), S("Close - F5"), {3800, 1550, 1600, 420});
    plat::onSignal(CmPrint, &QPushButton::clicked, this, [this] { CmPrint_Click(); });
    plat::onSignal(CmShow, &QPushButton::clicked, this, [this] { CmShow_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });

    // The vehicles of the current product.
    Vehicle = circulation::BindVehicleBox(
        this, TxVehicleCode, TxVehicleName, [] { return mdlSotrava::ctx().CurrentProductCode; }, 4000);
    // Enter in the code box goes straight to Print and passes over the name box.
    new common::EnterOrder({{TxVehicleCode, CmPrint}}, this);
    plat::installEntryKeys(this);
}

void frmSlipRoutewise::CmShow_Click()
{
    // A click while a job is running is dropped, not kept for later.
    if (plat::BusyGuard::isBusy()) return;
    const auto& c = mdlSotrava::ctx();
    plat::showSlipReport(plat::Db::shared(), circulation::RoutewiseSlips(c.CurrentUnitCode, c.CurrentProductCode),
                         kCaption, circulation::kSlipViewerCaption);
}

void frmSlipRoutewise::CmPrint_Click()
{
    if (plat::BusyGuard::isBusy()) return;
    const auto& c = mdlSotrava::ctx();
    // The code goes in as it stands in the box, an empty one included.
    plat::showSlipReport(plat::Db::shared(),
                         circulation::RoutewiseTripSheet(c.CurrentUnitCode, c.CurrentProductCode, TxVehicleCode->text()),
                         kCaption, circulation::kSlipViewerCaption);
}

void frmSlipRoutewise::CmClose_Click() { close(); }
