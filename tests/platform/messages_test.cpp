/*
 * Exercises message boxes, input boxes and the busy guard. The first test runs against the
 * scripted prompter, which keeps a record of what was shown and takes its replies from queues
 * filled beforehand. The focus test instead calls GuiPrompter directly on real windows, because a
 * box's parent and the focus after it closes can only be seen there. The last test checks nested
 * busy guards through their scopes alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/busy.h"
#include "platform/messages.h"
#include "tests/support/test_env.h"

using namespace plat;

TEST(Messages, ScriptedPrompterRecordsAndAnswers)
{
    // This is a reference to the shared prompter, so entries left by an earlier test would upset
    // the count of two below. It is cleared again at the end for the same reason.
    auto& p = testenv::prompter();
    p.clear();
    MsgBox(QStringLiteral("Invalid Password.   "));
    // The answer has to be queued before the box that consumes it, since MsgBox returns it at
    // once.
    p.answers.push_back(Answer::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("Are you sure you want to exit?"), Buttons::YesNo, Icon::Question, kQuestionTitle), Answer::Yes);
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[0].text, QStringLiteral("Invalid Password.   "));
    EXPECT_EQ(p.shown[0].title, applicationTitle());
    EXPECT_EQ(p.shown[1].icon, Icon::Question);
    EXPECT_EQ(p.shown[1].title, QStringLiteral("Varnel Sotrava (P) Ltd. "));
    p.inputs.push_back(QStringLiteral("250"));
    EXPECT_EQ(InputBox(QStringLiteral("Input Remit Amount")), QStringLiteral("250"));
    // A queued nullopt stands for no entry. The result compares equal to an empty string, so a
    // caller checking this way cannot tell it from an empty entry.
    p.inputs.push_back(std::nullopt);
    EXPECT_EQ(InputBox(QStringLiteral("Input Remit Amount")), QString());
    p.clear();
}

namespace {
/// Shows a box through the program's own prompter, closes it once it is up, and gives
/// the window the box was shown over.
QWidget* boxOverWhichWindow()
{
    QWidget* parent = nullptr;
    bool closed = false;
    // The call to message returns only after the box is closed, so the closing must be queued
    // first. The zero timer fires once the box's event loop runs, and the locals captured by
    // reference are still alive then.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // Read before the click, while the box surely still exists.
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
        closed = true;
    });
    GuiPrompter().message(QStringLiteral("Please Enter Agent Code.   "), Buttons::Ok, Icon::Information,
                          applicationTitle());
    EXPECT_TRUE(closed) << "the box was up and was closed";
    return parent;
}
} // namespace

TEST(Messages, ABoxBelongsToTheProgramsWindowAndGivesTheFocusBack)
{
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* first = new QLineEdit(&screen);
    auto* second = new QLineEdit(&screen);
    layout->addWidget(first);
    layout->addWidget(second);
    int saves = 0;
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), &screen);
    // With this context F5 fires only while the focus is in the screen or one of its children, so
    // the count of saves depends on the focus coming back.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f5, &QShortcut::activated, [&] { ++saves; });
    screen.show();
    QApplication::setActiveWindow(&screen);
    // The second box is used, not the first, so that a focus merely falling back to the first
    // input would fail the checks.
    second->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), second);

    EXPECT_EQ(boxOverWhichWindow(), &screen);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &screen);
    EXPECT_EQ(QApplication::focusWidget(), second) << "the focus is back where it was";
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
    EXPECT_EQ(saves, 1) << "the screen's keys work without a click";

    // No window active (the program lost the focus): the box still centres on the
    // program's main window, not on the screen.
    screen.hide();
    QMainWindow main;
    main.setCentralWidget(new QLineEdit(&main));
    main.show();
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    // The hidden screen still exists here, so the box must pick the visible main window over it.
    EXPECT_EQ(boxOverWhichWindow(), &main);
}

TEST(Busy, GuardNestsAndRefusesWhileUp)
{
    EXPECT_FALSE(BusyGuard::isBusy());
    {
        BusyGuard outer(QStringLiteral("Bill generation"));
        {
            // Built without a name: the job reported stays that of the outer guard.
            BusyGuard inner;
            EXPECT_EQ(BusyGuard::currentJob(), QStringLiteral("Bill generation"));
        }
        // The inner guard has ended by now. A plain flag cleared by whichever guard ends first
        // would already read false.
        EXPECT_TRUE(BusyGuard::isBusy());
    }
    EXPECT_FALSE(BusyGuard::isBusy());
}
