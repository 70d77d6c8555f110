// Window order around message boxes: a box raised and closed in one window leaves the
// work in that window, whichever small window stands open behind it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

#include "app/frmmain.h"
#include "app/screens.h"
#include "platform/messages.h"
#include "tests/app/app_fixture.h"

namespace {
using namespace mdlSotrava;

class WindowFocusTest : public apptest::AppTest {};

// Search Insurance is opened first and the entry screen second, so the search window stands behind
// when the box closes. The test passes only if the entry window is still current and its line edit
// still has the focus.
TEST_F(WindowFocusTest, AMessageInOneWindowLeavesSearchInsuranceBehind)
{
    loginAs(2, QStringLiteral("clerk"));
    auto* m = new frmMain;
    // The hook owns the dialog it is handed: it deletes it at once, so no modal loop can hold the
    // test up.
    m->runModal = [](QDialog* d) { delete d; };
    m->endProgram = [] {};
    m->show();
    QApplication::setActiveWindow(m);
    // Handling one event may post others, so the queue is run three times.
    auto settle = [] {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    };
    auto subOf = [](QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); };
    // Stays null until OpenScreen runs the factory below, which fills it through the reference.
    QLineEdit* box = nullptr;
    registerScreen(QStringLiteral("frmTestEntry"), [&box] {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("frmTestEntry"));
        box = new QLineEdit(w);
        (new QVBoxLayout(w))->addWidget(box);
        w->setFixedSize(300, 120);
        return w;
    });

    QWidget* search = m->OpenScreen(QStringLiteral("frmInsuranceSearch"));
    ASSERT_NE(search, nullptr);
    const Qt::WindowFlags flags = subOf(search)->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint)) << "a window of fixed size";
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QWidget* entry = m->OpenScreen(QStringLiteral("frmTestEntry"));
    settle();
    box->setFocus();
    settle();
    ASSERT_EQ(m->mdiArea()->currentSubWindow(), subOf(entry));

    // A real message box, answered with Enter once it stands.
    const auto before = plat::exchangePrompter(std::make_shared<plat::GuiPrompter>());
    // MsgBox does not return until the box is closed, so a repeating timer must close it from
    // inside. A tick that finds no modal widget does nothing and the next tries again.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    answer.start(20);
    plat::MsgBox(QStringLiteral("Please enter the subscriber name."), plat::Buttons::Ok, plat::Icon::Information);
    answer.stop();
    plat::exchangePrompter(before);
    settle();
    EXPECT_EQ(m->mdiArea()->currentSubWindow(), subOf(entry)) << "the window the message came from keeps the work";
    EXPECT_EQ(QApplication::focusWidget(), box);
    delete m;
}

} // namespace
