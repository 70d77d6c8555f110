/*
 * Describes the agent type table to the common master frame, which lists, checks and saves the
 * types; the constructor just names the grid and loads the form.
 */
#include "masters/frmAgentType.h"

#include "masters/master_layout.h"

common::MasterSpec frmAgentType::describe()
{
    common::MasterSpec s;
    s.screenName = QStringLiteral("frmAgentType");
    s.caption = QStringLiteral("Agent Type");
    s.title = QStringLiteral("Agent Type");
    s.escCloses = true;
    s.table = QStringLiteral("agenttypemaster");
    s.codeColumn = QStringLiteral("type_code");
    s.nameColumn = QStringLiteral("type_name");
    s.gridName = QStringLiteral("GrAgent");
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, s.codeColumn},
              {QStringLiteral("agent Name"), 4925, s.nameColumn}};
    masters::Layout l(s, 6540, 900);
    l.code();
    l.name();
    l.finish();
    s.msgEmptyName = QStringLiteral("Please Enter the agent.   ");
    s.msgDuplicateAdd = QStringLiteral("The Same agent type Already Exists.   ");
    s.msgDuplicateEdit = QStringLiteral("Agent Type Already Exists.   ");
    // codeSource is left at its default here, and codes are typed, so a user can enter one already
    // in use. That case needs this message, which a master that numbers its own rows can do
    // without.
    s.msgDuplicateCode = masters::kSameCode;
    return s;
}

frmAgentType::frmAgentType(QWidget* parent) : MasterFrame(describe(), parent)
{
    GrAgent = Grid;
    Form_Load();
}
