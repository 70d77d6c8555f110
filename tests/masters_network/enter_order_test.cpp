// Enter on the extended network screens: from New it walks each screen's inputs in
// their own order, passing over the names that are only shown beside a code, and
// ends on New/Save.
#include <QApplication>
#include <QKeyEvent>
#include <functional>
#include <memory>

#include "masters/frmDroppingPointMaster.h"
#include "masters/frmSubEditionMaster.h"
#include "masters/frmVehicleMaster.h"
#include "tests/masters_network/network_fixture.h"

namespace {

class EnterOrderTest : public nettest::NetworkTest {};

TEST_F(EnterOrderTest, EnterWalksEachScreensInputsOntoSave)
{
    struct Case {
        const char* screen;
        std::function<common::MasterFrame*()> make;
        QStringList order;  // from where New puts the focus
    } cases[] = {
        {"route", [] { return new frmSubEditionMaster; }, {"TxCode", "TxName", "TxUnitCode", "CmNew"}},
        {"vehicle",
         [] { return new frmVehicleMaster; },
         {"TxName", "TxMalVehicle", "TxVehicleNumber", "TxVehicleStartTime", "TxVehicleType", "CmNew"}},
        {"dropping point",
         [] { return new frmDroppingPointMaster; },
         {"TxName", "TxMalayalamDropPoint", "TxVehicle", "TxRouteCode", "CmNew"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::unique_ptr<common::MasterFrame> s(c.make());
        s->show();
        s->activateWindow();
        s->CmNew_Click();
        QStringList walked;
        for (int i = 0; i < c.order.size(); ++i) {
            QWidget* w = s->focusWidget();
            ASSERT_TRUE(w);
            walked << w->objectName();
            QKeyEvent ev(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            if (w->objectName() != QLatin1String("CmNew")) QApplication::sendEvent(w, &ev);
        }
        EXPECT_EQ(walked, c.order);
        EXPECT_TRUE(shown().empty()) << lastShown().toStdString();
    }
}

} // namespace
