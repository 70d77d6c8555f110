// Reports > "Circulation Slip" and "Routewise Slip" (after it) open their screens.
#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "app/frmmain.h"
#include "tests/circulation_slips/slip_fixture.h"

namespace {

using sliptest::S;
using SlipMenuTest = sliptest::SlipTest;

QWidget* openScreen(QMdiArea* area, const QString& name)
{
    for (QMdiSubWindow* w : area->subWindowList())
        if (w->widget() && w->widget()->objectName() == name) return w->widget();
    return nullptr;
}

TEST_F(SlipMenuTest, TheReportsMenuOpensTheSlipScreens)
{
    mdlSotrava::ctx().CurrentUserId = S("1");
    auto* m = new mdlSotrava::frmMain;
    testenv::prompter().clear();  // the main window's own look-ups of a user this test did not set up

    // "Routewise Slip" stands right after "Circulation Slip".
    QMenu* reports = m->findChild<QMenu*>(S("mnuReports"));
    ASSERT_TRUE(reports);
    const QList<QAction*> items = reports->actions();
    const auto at = [&](const char* name) {
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i]->objectName() == QLatin1String(name)) return int(i);
        return -1;
    };
    ASSERT_GE(at("mnuRepSlip"), 0);
    EXPECT_EQ(at("mnuRepSlipRoutewise"), at("mnuRepSlip") + 1);
    EXPECT_EQ(items[at("mnuRepSlipRoutewise")]->text(), S("Routewise Slip"));

    for (auto [item, screen] : {std::pair{"mnuRepSlip", "frmSlipOptions"},
                                std::pair{"mnuRepSlipRoutewise", "frmSlipRoutewise"}}) {
        SCOPED_TRACE(item);
        m->MenuItem_Click(QString::fromLatin1(item));
        EXPECT_TRUE(openScreen(m->mdiArea(), QString::fromLatin1(screen)));
    }
    EXPECT_TRUE(testenv::prompter().shown.empty()) << testenv::prompter().last().toStdString();

    // A screen of fixed size that becomes active while a slip viewer stands maximized
    // is shown as it is, not maximized.
    m->show();
    QWidget* viewer = m->showChild(S("SlipViewer"), [] { return new QWidget; }, true);
    auto* viewerWindow = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_TRUE(viewerWindow);
    viewerWindow->showMaximized();
    QCoreApplication::processEvents();
    m->MenuItem_Click(S("mnuRepSlip"));
    QCoreApplication::processEvents();
    QWidget* options = openScreen(m->mdiArea(), S("frmSlipOptions"));
    ASSERT_TRUE(options);
    ASSERT_EQ(m->mdiArea()->activeSubWindow(), options->parentWidget());
    EXPECT_FALSE(qobject_cast<QMdiSubWindow*>(options->parentWidget())->isMaximized());
    delete m;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
