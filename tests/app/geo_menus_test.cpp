// The menu items of the geography and field-staff masters and of the phone list open
// their screens inside the main window.
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "tests/app/app_fixture.h"

namespace {

class GeoMenusTest : public apptest::AppTest {};

TEST_F(GeoMenusTest, EachItemOpensItsScreen)
{
    loginAs(1, QStringLiteral("boss"));
    const struct {
        const char* item;
        const char* screen;
    } items[] = {
        {"mnuDistrictMaster", "frmDistrict"},     {"mnuThalukMaster", "frmThaluk"},
        {"mnuPanchayathMaster", "frmPanchayath"}, {"mnuBureauMaster", "frmBureau"},
        {"mnuAreaMaster", "frmArea"},             {"mnuSubarea", "frmSubArea"},
        {"mnuReligionMaster", "frmReligion"},     {"mnuCasteMaster", "frmCaste"},
        {"mnuAssistantManager", "frmAsstManagerMaster"}, {"mnuFieldInspector", "frmInspectorList"},
        {"mnuMasterPromoter", "frmPromoterList"}, {"mnuAgentTypeMaster", "frmAgentType"},
        {"mnuAgentCharacter", "frmAgentChar"},    {"mnuCUGBSNL", "frmCUGBSNL"},
    };
    auto* m = new mdlSotrava::frmMain;
    m->endProgram = [] {};
    for (const auto& i : items) {
        SCOPED_TRACE(i.item);
        m->MenuItem_Click(QString::fromLatin1(i.item));
        ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
        QMdiSubWindow* sub = m->mdiArea()->activeSubWindow();
        ASSERT_TRUE(sub && sub->widget());
        EXPECT_EQ(sub->widget()->objectName(), QString::fromLatin1(i.screen));
    }
    EXPECT_EQ(m->openChildCount(), int(std::size(items)));
    delete m;
}

} // namespace
