// The menu items and the tool bar button of the sale confirmation, the print order
// analysis chart and the insurance screens open their screens, each once.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "app/screens.h"
#include "tests/app/app_fixture.h"

namespace {

class SaleAndInsuranceMenus : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        apptest::UserRow clerk;
        addUser(clerk);
        loginAs(2, QStringLiteral("clerk"));
    }
};

TEST_F(SaleAndInsuranceMenus, ItemsOpenTheirScreens)
{
    auto* m = new mdlSotrava::frmMain;
    const struct {
        const char* item;
        const char* screen;
    } items[] = {
        {"mnuPOAnalysisChart", "frmRptPrintOrderAnalysisChart"},
        {"mnuMonthlyPrintOrder", "frmrptMonthlyPrintOrder"},
        {"mnuInsurance", "frmInsuranceList"},
        {"mnuRptInsurance", "frmrptInsurance"},
        {"mnuSearchInsurance", "frmInsuranceSearch"},
        {"mnuInsuranceSummary", "frmInsuranceTotal"},
        {"mnuInsuranceConsolidated", "frmrptInsuranceCons"},
        {"mnuAgentIncenticeList", "frmrptIncentive"},
        {"mnuPromoterIncentiveList", "frmrptIncentivePromoter"},
    };
    auto count = [m](const char* screen) {
        int found = 0;
        for (QMdiSubWindow* sub : m->findChild<QMdiArea*>()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String(screen)) ++found;
        return found;
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        m->MenuItem_Click(QString::fromLatin1(i.item));
        m->MenuItem_Click(QString::fromLatin1(i.item));
        EXPECT_EQ(count(i.screen), 1);
    }
    EXPECT_TRUE(testenv::prompter().shown.empty()) << "no \"not available yet\"";
    // The tool bar's "Insurance Consolidated" brings the insurance report forward.
    m->tblMain_ButtonClick(QStringLiteral("Insurance Consolidated"));
    EXPECT_EQ(count("frmrptInsurance"), 1);
    delete m;
}

} // namespace
