// Pictures of the agent screens for the README: an agent with two product lines just
// added (both tabs of the agent master), the list that finds it, and Unlock Agent.
// Runs only when SOTRAVA_SCREENSHOT_DIR names a folder.
#include <QApplication>
#include <QDir>
#include <QFile>

#include "agent_screens.h"
#include "agents/frmAgentList.h"
#include "agents/frmUnlockAgent.h"
#include "platform/desktop.h"

namespace {
using agenttest::AgentScreenTest;
using agenttest::Line;

class AgentPicturesTest : public AgentScreenTest {};

TEST_F(AgentPicturesTest, Picture)
{
    const QString dir = qEnvironmentVariable("SOTRAVA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "SOTRAVA_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    auto shot = [&dir](QWidget& w, const char* file) {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(file)));
    };

    auto s = screen();
    s->show();
    s->CmNew_Click();
    fillAgent(*s);
    s->TxPhone->setText(QStringLiteral("0497 2700123"));
    addLine(*s, {QStringLiteral("A001")});
    addLine(*s, {QStringLiteral("A001"), QStringLiteral("WKLY"), QStringLiteral("CMB00008"), QStringLiteral("4")});
    s->CmNew_Click();
    ASSERT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();
    s->TbAgent->setCurrentIndex(0);
    shot(*s, "agent-master.png");
    // Edit, with the weekly line loaded back into the detail boxes.
    s->GrAgent->setCurrentCell(2, 1);
    s->CmEdit_Click();
    s->Lines_Click();
    s->TbAgent->setCurrentIndex(1);
    shot(*s, "agent-master-lines.png");
    s->CmCancel_Click();

    frmAgentList list;
    list.show();
    list.TxSearch->setText(QStringLiteral("Anil"));
    list.GridFill();
    shot(list, "agent-list.png");
    // Its export, saved beside the pictures (opened by hand in the spreadsheet program).
    QStringList opened;
    plat::setDefaultProgramOpener([&opened](const QString& path) {
        opened << path;
        return true;
    });
    const QString workbook = dir + QStringLiteral("/agent-list.xlsx");
    QFile::remove(workbook);
    testenv::mainWindow().savePaths.push_back(workbook);
    list.CmExcel_Click();
    plat::setDefaultProgramOpener({});
    EXPECT_EQ(opened, QStringList{workbook});

    frmUnlockAgent unlock;
    unlock.show();
    shot(unlock, "unlock-agent.png");
}

} // namespace
