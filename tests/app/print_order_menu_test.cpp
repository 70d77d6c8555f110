// The Print Order menu opens the three print-order screens: Print Order I and the
// consolidated print order once (a second choice brings the open window forward),
// Print Order III in a further window at every choice. The print order analysis chart,
// the monthly sale confirmation and the insurance screens open once, and the tool bar's
// "Insurance Consolidated" brings the insurance report forward.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "app/screens.h"
#include "tests/app/app_fixture.h"

namespace {

class PrintOrderMenu : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        apptest::UserRow clerk;
        addUser(clerk);
        loginAs(2, QStringLiteral("clerk"));
    }
};

TEST_F(PrintOrderMenu, ItemsOpenTheirScreens)
{
    auto* m = new mdlSotrava::frmMain;
    const struct {
        const char* item;
        const char* screen;
        int windowsAfterTwoChoices;
    } items[] = {
        {"mnuPrintorder1", "frmrptPrintOrder", 1},
        {"mnuPrintOrderIII", "frmrptPrintOrderSpeed", 2},
        {"mnuRpPrintOrderCons", "frmrptPrintOrderCons", 1},
        {"mnuPOAnalysisChart", "frmRptPrintOrderAnalysisChart", 1},
        {"mnuMonthlyPrintOrder", "frmrptMonthlyPrintOrder", 1},
        {"mnuInsurance", "frmInsuranceList", 1},
        {"mnuRptInsurance", "frmrptInsurance", 1},
        {"mnuSearchInsurance", "frmInsuranceSearch", 1},
        {"mnuInsuranceSummary", "frmInsuranceTotal", 1},
        {"mnuInsuranceConsolidated", "frmrptInsuranceCons", 1},
        {"mnuAgentIncenticeList", "frmrptIncentive", 1},
        {"mnuPromoterIncentiveList", "frmrptIncentivePromoter", 1},
    };
    int open = 0;
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        m->MenuItem_Click(QString::fromLatin1(i.item));
        m->MenuItem_Click(QString::fromLatin1(i.item));
        open += i.windowsAfterTwoChoices;
        EXPECT_EQ(m->openChildCount(), open);
        int found = 0;
        for (QMdiSubWindow* sub : m->findChild<QMdiArea*>()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String(i.screen)) ++found;
        EXPECT_EQ(found, i.windowsAfterTwoChoices);
    }
    EXPECT_TRUE(testenv::prompter().shown.empty()) << "no \"not available yet\"";
    m->tblMain_ButtonClick(QStringLiteral("Insurance Consolidated"));
    EXPECT_EQ(m->openChildCount(), open);
    delete m;
}

} // namespace
