#pragma once
// The agent character update: rewrites the system letters of every agent's character
// text (agent_character of circ_agentmaster) from the daily's journals.
//
//   C  a dishonoured-cheque journal (account head "JE00011") dated on or after the
//      first day of the sixth month before the current month;
//   B  a bonus journal (je_bonus_per above 0) on or after the first day of the third
//      month before the current month; X, Y, Z the same with 2 %, 1.5 % and 1 %.
//
// Only journals of the daily ("DLY") count, of every unit, cancelled ones not; journals
// dated after today count. Each agent keeps every other character of its text in its
// order (the letters users give, a lower-case c among them: the test is
// case-sensitive) and gets its qualifying letters behind them in the order C, B, X, Y,
// Z; a null text reads as empty. The whole database is rewritten by one statement in
// one transaction, which writes the work column agent_char and agent_character alike:
// every reader sees the letters of before the run or of after it, and an agent saved by
// another workstation meanwhile is either rewritten from what it saved or waits for the
// run. Two runs at once are refused (the run's serial key).
//
// The run also gives, per letter, the agents whose journals set it, for the screen's
// grid: a title row, then one row per agent serial ("C" and the serial).
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "common/batch_run.h"
#include "platform/sheet.h"

namespace agents {

struct CharacterUpdateParams {
    QDate today;
};

/// The first days of the two windows for a run on `today`.
struct CharacterWindows {
    QDate chequeFrom;  ///< the first day of the sixth month before today's month
    QDate bonusFrom;   ///< the first day of the third month before today's month
};
CharacterWindows CharacterWindowsFor(const QDate& today);

/// One letter's list: its title row and the agent serials that qualify, in order.
struct CharacterList {
    QChar letter;
    QString title;
    QStringList serials;
};

/// The run's one phase: the lists read and every agent's text rewritten.
struct CharacterUpdate {
    void run(const plat::Db& db, const CharacterUpdateParams& p, common::BatchProgress& progress);
    std::vector<CharacterList> lists;  ///< C, B, X, Y, Z after a run
};

/// The plan of a run; `work` keeps the lists for the screen. It shows no end message:
/// the screen tells the time the run took.
common::BatchPlan CharacterUpdatePlan(const CharacterUpdateParams& p, std::shared_ptr<CharacterUpdate> work);

/// Writes the lists into a cleared two-column sheet: the cheque title, its rows; then
/// for each bonus letter an empty row, its title and its rows. Returns the last row.
int WriteCharacterLists(plat::SheetModel& sheet, const std::vector<CharacterList>& lists);

/// The character text an agent master's edit saves, from the text the agent was loaded
/// with, the text in the box at the save, and the text stored now (read under the save's
/// lock: the character update may have run in between):
///   - the box unchanged: the text stored now, whatever the update wrote meanwhile;
///   - nothing stored meanwhile (stored as loaded): the box's text as typed;
///   - both changed: the user's own characters as typed, then each system letter in the
///     update's order (C, B, X, Y, Z): as the user set it where the box changed it,
///     else as it is stored now.
QString MergedCharacterText(const QString& loaded, const QString& typed, const QString& stored);

/// The serial key that keeps two updates from running at once.
inline const QString kCharacterUpdateKey = QStringLiteral("agent-character-update");

} // namespace agents
