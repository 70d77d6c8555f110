// Every screen of the table of screens opens inside the main window's workspace at its
// opening size, on the smallest display the program is used on (1024 by 768): nothing
// of it starts left of or above the workspace or runs past its right or bottom edge.
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/frmmain.h"
#include "app/screens.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;

class ScreensFitTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        apptest::UserRow admin;
        admin.id = 1;
        admin.name = QStringLiteral("boss");
        admin.admin = 1;
        addUser(admin);
        loginAs(1, QStringLiteral("boss"));
    }
};

TEST_F(ScreensFitTest, EveryScreenOpensInsideTheWorkspace)
{
    auto* m = new frmMain;
    m->runModal = [](QDialog* d) { delete d; };
    m->endProgram = [] {};
    m->resize(1024, 768);
    m->show();
    QApplication::processEvents();
    registerBuiltScreens();
    const QSize area = m->mdiArea()->viewport()->size();
    ASSERT_GE(area.width(), 1000);
    ASSERT_GE(area.height(), 550);

    int opened = 0;
    for (const QString& name : registeredScreens()) {
        SCOPED_TRACE(name.toStdString());
        testenv::prompter().clear();
        QWidget* screen = m->OpenScreen(name, name, true);
        QApplication::processEvents();
        if (!screen) continue;  // refused to open (it said why)
        auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        if (!sub) {
            // A window of its own, outside the workspace: it must fit the display.
            EXPECT_LE(screen->frameGeometry().width(), 1024);
            EXPECT_LE(screen->frameGeometry().height(), 768);
            screen->close();
            continue;
        }
        ++opened;
        const QRect at = sub->geometry();
        EXPECT_GE(at.left(), 0) << at.width() << " wide in " << area.width();
        EXPECT_GE(at.top(), 0) << at.height() << " high in " << area.height();
        EXPECT_LE(at.right(), area.width() - 1) << at.width() << " wide in " << area.width();
        EXPECT_LE(at.bottom(), area.height() - 1) << at.height() << " high in " << area.height();
        sub->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(opened, 40) << "the screens of every folder were opened";
    testenv::prompter().clear();
    delete m;
}

} // namespace
