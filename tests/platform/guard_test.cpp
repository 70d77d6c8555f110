// The one guard of every handler, and its last resort in the event dispatch: whatever a
// handler throws is shown, and the program goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "platform/application.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "tests/support/test_env.h"

namespace {
using namespace plat;

// What a handler may throw, and what the user is shown for it.
struct Thrown {
    const char* kind;
    std::function<void()> raise;
    QString shown;
};
const std::vector<Thrown>& thrown()
{
    static const std::vector<Thrown> cases = {
        {"database error", [] { throw DbError(QStringLiteral("Table 'sotrava.circ_receipt' doesn't exist")); },
         QStringLiteral("Table 'sotrava.circ_receipt' doesn't exist")},
        {"other exception", [] { throw std::runtime_error("bad allocation of a grid row"); },
         QStringLiteral("bad allocation of a grid row")},
        {"anything else", [] { throw 42; }, kUnexpectedError},
    };
    return cases;
}

TEST(Guard, AnExceptionIsShownAndTheHandlerEnds)
{
    for (const Thrown& c : thrown()) {
        SCOPED_TRACE(c.kind);
        testenv::prompter().clear();
        bool after = false;
        EXPECT_FALSE(guarded([&] {
            c.raise();
            after = true;
        }));
        EXPECT_FALSE(after);
        ASSERT_EQ(testenv::prompter().shown.size(), 1u);
        EXPECT_EQ(testenv::prompter().last(), c.shown);
        EXPECT_EQ(testenv::prompter().shown[0].icon, Icon::Critical);
    }
    testenv::prompter().clear();
    EXPECT_TRUE(guarded([] {}));
    EXPECT_TRUE(testenv::prompter().shown.empty());
}

TEST(Guard, ASignalConnectedThroughTheGuardShowsWhatItsHandlerThrows)
{
    QPushButton button;
    int runs = 0;
    onSignal(&button, &QPushButton::clicked, &button, [&runs] {
        if (++runs == 1) throw DbError(QStringLiteral("Lost connection to server during query"));
    });
    testenv::prompter().clear();
    button.click();
    EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{QStringLiteral("Lost connection to server during query")});
    button.click(); // the button still works
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(testenv::prompter().shown.size(), 1u);
}

// An object whose event handler throws, as one that forgot the guard would.
class Throwing : public QObject {
public:
    std::function<void()> raise;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) raise();
        return QObject::event(e);
    }
};

TEST(Guard, TheEventDispatchShowsWhatSlipsPastAHandler)
{
    ASSERT_TRUE(qobject_cast<Application*>(QCoreApplication::instance())) << "the tests run on the program's application";
    for (const Thrown& c : thrown()) {
        SCOPED_TRACE(c.kind);
        testenv::prompter().clear();
        Throwing target;
        target.raise = c.raise;
        QEvent sent(QEvent::User);
        EXPECT_FALSE(QCoreApplication::sendEvent(&target, &sent));
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.shown});

        // Posted events reach it through the event loop, which goes on.
        testenv::prompter().clear();
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&target, QEvent::User);
        EXPECT_EQ(testenv::prompter().texts(), std::vector<QString>{c.shown});
    }
    testenv::prompter().clear();
}

} // namespace
