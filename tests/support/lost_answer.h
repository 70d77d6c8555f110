#pragma once
// An entry's Save whose commit answer is lost (tests/support/commit_cutter.h), as the
// clerk meets it: the entry asks the server by the save's key and says what was kept;
// when nothing was, Save is pressed again. The entry is saved once either way.
#include <gtest/gtest.h>

#include "common/document_frame.h"
#include "tests/support/commit_cutter.h"
#include "tests/support/test_env.h"

namespace testenv {

/// Saves `entry` (open and filled) with the answer of its commit lost as `cut` says, and
/// checks what the clerk is told: kept as `number`, or not kept, after which Save is
/// pressed again and goes through without a word.
inline void saveLosingTheAnswer(common::DocumentFrame& entry, CommitCutter& cutter, CommitCutter::Cut cut,
                                const QString& number)
{
    cutter.arm(cut);
    prompter().clear();
    entry.CmNew_Click();
    ASSERT_TRUE(cutter.cutMade());
    if (cut == CommitCutter::AfterTheServerAnswers) {
        EXPECT_EQ(prompter().texts(), std::vector<QString>{common::kMsgSaveKept.arg(number)});
    } else {
        EXPECT_EQ(prompter().texts(), std::vector<QString>{common::kMsgSaveNotKept});
        EXPECT_TRUE(entry.isEntryOpen()) << "Save may be pressed again";
        prompter().clear();
        entry.CmNew_Click();
        EXPECT_EQ(prompter().texts(), std::vector<QString>{});
    }
    EXPECT_FALSE(entry.isEntryOpen());
}

} // namespace testenv
