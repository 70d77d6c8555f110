// The busy guard keeps the user's input away from every screen but the busy one, and
// the handlers of keys run through the guard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/busy.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "platform/ui.h"
#include "tests/support/test_env.h"

namespace {

// A small screen: a box, a button, and F5 bound on the screen; counts what reached it.
struct Screen {
    QWidget w;
    QLineEdit* box = nullptr;
    QPushButton* button = nullptr;
    int clicks = 0;
    int keys = 0;

    Screen()
    {
        box = new QLineEdit(&w);
        button = new QPushButton(QStringLiteral("Save"), &w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(box);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        plat::bindKey(&w, QKeySequence(Qt::Key_F5), [this] { ++keys; });
        w.show();
        QApplication::processEvents();
    }
};

void click(QPushButton* b) { testenv::click(b); }

void pressF5(Screen& s) { testenv::pressKey(&s.w, s.box, Qt::Key_F5); }

} // namespace

TEST(BusyGuardInput, OnlyTheBusyScreenGetsClicksAndKeys)
{
    Screen busyScreen;
    Screen other;
    enum class Guard { None, OnBusyScreen, NoScreen };
    struct Case {
        Guard guard;
        bool busyScreenGets;
        bool otherGets;
    };
    const Case cases[] = {
        {Guard::None, true, true},
        {Guard::OnBusyScreen, true, false},
        {Guard::NoScreen, false, false},
    };
    for (const Case& c : cases) {
        busyScreen.clicks = busyScreen.keys = other.clicks = other.keys = 0;
        std::unique_ptr<plat::BusyGuard> guard;
        if (c.guard == Guard::OnBusyScreen) guard = std::make_unique<plat::BusyGuard>(&busyScreen.w, QStringLiteral("run"));
        if (c.guard == Guard::NoScreen) guard = std::make_unique<plat::BusyGuard>(QStringLiteral("fill"));
        click(busyScreen.button);
        pressF5(busyScreen);
        click(other.button);
        pressF5(other);
        // Events that wait in the queue meet the same rule when the work lets them run.
        testenv::click(other.button, /*queued=*/true);
        plat::BusyGuard::yield();
        const int gets = c.busyScreenGets ? 1 : 0;
        const int otherGets = c.otherGets ? 1 : 0;
        EXPECT_EQ(busyScreen.clicks, gets) << int(c.guard);
        EXPECT_EQ(busyScreen.keys, gets) << int(c.guard);
        EXPECT_EQ(other.clicks, 2 * otherGets) << int(c.guard);
        EXPECT_EQ(other.keys, otherGets) << int(c.guard);
    }
    // The guard gone, the other screen takes input again.
    other.clicks = 0;
    click(other.button);
    EXPECT_EQ(other.clicks, 1);
    EXPECT_FALSE(plat::BusyGuard::isBusy());
}

TEST(BusyGuardInput, TheOutermostGuardDecidesAndTheLastOneLetsGo)
{
    Screen busyScreen;
    Screen other;
    {
        plat::BusyGuard outer(&busyScreen.w, QStringLiteral("Bill run"));
        {
            plat::BusyGuard inner(QStringLiteral("a fill inside it"));
            EXPECT_EQ(plat::BusyGuard::currentScreen(), &busyScreen.w);
            EXPECT_EQ(plat::BusyGuard::currentJob(), QStringLiteral("Bill run"));
            click(busyScreen.button);
            click(other.button);
        }
        click(other.button);  // the outer guard still holds
    }
    EXPECT_EQ(busyScreen.clicks, 1);
    EXPECT_EQ(other.clicks, 0);
    EXPECT_EQ(plat::BusyGuard::currentScreen(), nullptr);
    click(other.button);
    EXPECT_EQ(other.clicks, 1);
}

TEST(GuardedKeys, AKeyHandlerThatMeetsADatabaseErrorShowsItAndTheScreenGoesOn)
{
    auto& p = testenv::prompter();
    p.clear();
    Screen s;
    int calls = 0;
    bool fail = true;
    plat::bindKey(&s.w, QKeySequence(Qt::Key_F8), [&] {
        ++calls;
        if (fail) throw plat::DbError(QStringLiteral("Lost connection to server during query"));
    });
    testenv::pressKey(&s.w, s.box, Qt::Key_F8);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].text, QStringLiteral("Lost connection to server during query"));
    EXPECT_EQ(p.shown[0].icon, plat::Icon::Critical);

    // The screen is still there and its keys and buttons still work.
    fail = false;
    testenv::pressKey(&s.w, s.box, Qt::Key_F8);
    EXPECT_EQ(calls, 2);
    pressF5(s);
    EXPECT_EQ(s.keys, 1);
    click(s.button);
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(p.shown.size(), 1u);
}
