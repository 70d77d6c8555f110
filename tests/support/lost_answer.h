#pragma once
// An entry's Save whose commit answer is lost (tests/support/commit_cutter.h), as the
// clerk meets it: the entry asks the server by the save's key, once the lost session can
// no longer commit, and says what was kept; when nothing was, Save is pressed again. The
// words of each press say what that press did, and the entry is saved once either way.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/document_frame.h"
#include "tests/support/commit_cutter.h"
#include "tests/support/test_env.h"

namespace testenv {

/// How the answer is lost, and whether the server can be asked at once.
struct LostAnswer {
    const char* name;
    CommitCutter::Cut cut;
    bool askedLater = false;  ///< the server cannot be reached at the first ask, only at the next press
    /// Whether the server keeps the save.
    bool kept() const { return cut == CommitCutter::AfterTheServerAnswers || cut == CommitCutter::ForwardedLater; }
};

/// The ways every keyed entry is tried: the commit carried out and its answer lost, not
/// carried out, carried out 50 ms after the program was cut off (asked at once: the
/// answer waits for it), and the first two told only at the next press.
inline const std::vector<LostAnswer> kLostAnswers{
    {"kept", CommitCutter::AfterTheServerAnswers},
    {"not kept", CommitCutter::BeforeTheServerSeesIt},
    {"kept a moment after the cut", CommitCutter::ForwardedLater},
    {"kept, asked at the next press", CommitCutter::AfterTheServerAnswers, true},
    {"not kept, asked at the next press", CommitCutter::BeforeTheServerSeesIt, true},
};
/// The COMMIT never forwarded, the server holding the lost session with its transaction
/// open: the asking connection ends it, and nothing was kept.
inline const LostAnswer kHeldBack{"held back until the session is ended", CommitCutter::HeldBack};

/// The start of the words said while the server cannot be asked.
inline QString notAskedWords() { return common::kMsgSaveNotAsked.section(QStringLiteral("(%1)"), 0, 0); }

/// Saves `entry` (open and filled) with the answer of its commit lost as `how` says, and
/// checks what each press tells and does: kept as `number` (the entry then ends as after
/// a save); or not kept, nothing stored by that press, after which Save is pressed again
/// and saves without a word. `stored` counts the entry's documents in the database.
inline void saveLosingTheAnswer(common::DocumentFrame& entry, CommitCutter& cutter, const LostAnswer& how,
                                const QString& number, const std::function<int()>& stored)
{
    cutter.arm(how.cut);
    cutter.refuseConnections(how.askedLater);
    prompter().clear();
    entry.CmNew_Click();
    ASSERT_TRUE(cutter.cutMade());
    if (how.askedLater) {
        ASSERT_EQ(prompter().texts().size(), 1u);
        EXPECT_TRUE(prompter().last().startsWith(notAskedWords())) << prompter().last().toStdString();
        EXPECT_TRUE(entry.isEntryOpen());
        cutter.refuseConnections(false);
        prompter().clear();
        entry.CmNew_Click();  // asks, and only asks
    }
    if (how.kept()) {
        EXPECT_EQ(prompter().texts(), std::vector<QString>{common::kMsgSaveKept.arg(number)});
    } else {
        EXPECT_EQ(prompter().texts(), std::vector<QString>{common::kMsgSaveNotKept});
        EXPECT_TRUE(entry.isEntryOpen()) << "Save may be pressed again";
        EXPECT_EQ(stored(), 0) << "the press that told nothing was saved saved nothing";
        prompter().clear();
        entry.CmNew_Click();
        EXPECT_EQ(prompter().texts(), std::vector<QString>{});
    }
    EXPECT_FALSE(entry.isEntryOpen());
    EXPECT_EQ(stored(), 1);
}

} // namespace testenv
