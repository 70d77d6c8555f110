#include <gtest/gtest.h>

#include "platform/busy.h"
#include "platform/messages.h"
#include "tests/support/test_env.h"

using namespace plat;

TEST(Messages, ScriptedPrompterRecordsAndAnswers)
{
    auto& p = testenv::prompter();
    p.clear();
    MsgBox(QStringLiteral("Invalid Password.   "));
    p.answers.push_back(Answer::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("Are you sure you want to exit?"), Buttons::YesNo, Icon::Question, kQuestionTitle), Answer::Yes);
    ASSERT_EQ(p.shown.size(), 2u);
    EXPECT_EQ(p.shown[0].text, QStringLiteral("Invalid Password.   "));
    EXPECT_EQ(p.shown[0].title, applicationTitle());
    EXPECT_EQ(p.shown[1].icon, Icon::Question);
    EXPECT_EQ(p.shown[1].title, QStringLiteral("Varnel Sotrava (P) Ltd. "));
    p.inputs.push_back(QStringLiteral("250"));
    EXPECT_EQ(InputBox(QStringLiteral("Input Remit Amount")), QStringLiteral("250"));
    p.inputs.push_back(std::nullopt);
    EXPECT_EQ(InputBox(QStringLiteral("Input Remit Amount")), QString());
    p.clear();
}

TEST(Busy, GuardNestsAndRefusesWhileUp)
{
    EXPECT_FALSE(BusyGuard::isBusy());
    {
        BusyGuard outer(QStringLiteral("Bill generation"));
        {
            BusyGuard inner;
            EXPECT_EQ(BusyGuard::currentJob(), QStringLiteral("Bill generation"));
        }
        EXPECT_TRUE(BusyGuard::isBusy());
    }
    EXPECT_FALSE(BusyGuard::isBusy());
}
