/*
 * Describes the agent character table to the common master frame, which does the listing, entry
 * and saving, so a change to this screen is mostly a change to describe().
 */
#include "masters/frmAgentChar.h"

#include "masters/master_layout.h"

common::MasterSpec frmAgentChar::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmAgentChar");
    s.caption = QStringLiteral("Agent Character");
    s.title = QStringLiteral("Agent Character");
    s.escCloses = true;
    s.table = QStringLiteral("circ_agentcharacter");
    s.codeColumn = QStringLiteral("char_code");
    s.nameColumn = QStringLiteral("char_name");
    // Gaps are not filled: with codes 1, 2 and 7 stored, New offers 8.
    s.codeSource = common::CodeSource::MaxPlusOne;
    s.gridName = QStringLiteral("GrAgent");
    // The grid copies codeColumn and nameColumn, so both must be set before this.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, s.codeColumn},
              {QStringLiteral("Agent Character"), 4925, s.nameColumn}};
    masters::Layout l(s, 6540, 900);
    l.code();
    l.name();
    l.finish();
    s.msgEmptyName = QStringLiteral("Please Enter the agent.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same Character Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Agent Character Already Exists.   ");
    return s;
}

frmAgentChar::frmAgentChar(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrAgent = Grid;
    Form_Load();
}
