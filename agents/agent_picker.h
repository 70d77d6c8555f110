#pragma once
// The agent code box of every screen that names an agent by its code (amendments,
// returns, receipts, journals, cheques, bills, insurance, reports): one query for the
// picker, one for a typed code, and the code box binding built from them.
//
// An agent is listed by its detail rows (circ_agentdetails, one per product and
// scheme, each with its own agent code) joined to its master row, of the current unit
// (or of the unit a report's unit box names) and, unless the screen says otherwise,
// of the current product. The
// picked row's columns are, in this order:
//
//   1 agent_code   2 agent_name   3 agent_serialno   4 agent_disabled   5 agent_location
//
// so a screen takes the serial number from column 3 and the disabled flag from
// column 4 as the older pickers gave them (PickedColumn3, PickedColumn4).
//
// What a screen may narrow (AgentPick): one scheme (or nobody until a scheme is
// chosen), active agents only, the typed text matched against the name as well as the
// code, and the hidden agents (use flag 1) left out for users whose user type is 0. The typed text is always a prefix,
// escaped for LIKE.
//
//     agents::AgentPick pick;
//     pick.scheme = [this] { return TxScheme->text().trimmed(); };
//     pick.activeOnly = true;
//     common::CodeBoxSpec box = agents::AgentCodeBox(TxAgentCode, TxAgentName, pick);
//     box.fills.push_back({LbSerialNo, agents::kPickSerialNo});
//     box.noCode = {"Please Enter Agent Code.   "};
//     Agent = addCodeBox(std::move(box));
#include <QString>
#include <functional>

#include "common/code_box.h"
#include "common/frmListView.h"

namespace agents {

/// The picked columns of an agent row.
constexpr int kPickCode = 1;
constexpr int kPickName = 2;
constexpr int kPickSerialNo = 3;
constexpr int kPickDisabled = 4;
constexpr int kPickLocation = 5;

/// What the agent picker lists, beyond the current unit.
struct AgentPick {
    /// The unit (none: the current unit). A report whose unit is chosen in a unit box
    /// gives that box's text, read at the moment of the query: an empty box lists nobody.
    std::function<QString()> unit = {};
    /// The product ("": the current product at the moment of the query).
    std::function<QString()> product = {};
    /// The scheme combination (none, or "": every scheme of the product).
    std::function<QString()> scheme = {};
    /// The scheme must be chosen first: an empty scheme finds no agents (screens whose
    /// document belongs to one scheme, where any scheme's agent would be a wrong pick).
    bool schemeRequired = false;
    /// Only rows not disabled (agent_disabled = 0).
    bool activeOnly = false;
    /// The typed text also matches the beginning of the agent's name.
    bool matchName = false;
    /// Rows whose use flag is 1 are listed only to users whose user type is set.
    bool hideFlagged = false;
    /// The picker lists the agents in order of name (else of agent code).
    bool orderByName = false;
    /// The picker shows the agent's location beside the name.
    bool showLocation = false;
    /// The picker's caption and window width (twips).
    QString caption = QStringLiteral("Agents");
    int widthTwips = 5000;
};

/// The picker's query: the agents whose code (or name, with matchName) begins with
/// `typed` (every agent for an empty text), in order of agent code (or of name, with
/// orderByName).
PickerQuery AgentPickerQuery(const QString& typed, const AgentPick& pick = {});

/// The row of one typed agent code (exactly, trimmed), with the picker's columns.
PickerQuery AgentCodeQuery(const QString& code, const AgentPick& pick = {});

/// The binding of an agent code box: F1 lists AgentPickerQuery of the box's text
/// (agent code 1000 twips "Agent Code", name 4000 "Agent Name", serial number,
/// disabled flag hidden, location 4000 "Location" with showLocation), a typed code is looked up on leaving the box,
/// the name goes to `name`. The screen adds its fills (serial number ...), messages
/// and reactions to the returned binding.
common::CodeBoxSpec AgentCodeBox(QLineEdit* codeBox, common::TextSlot name, const AgentPick& pick = {});

/// The same for the agents of the unit in `unitBox` (a report's unit box): the picker
/// and the look-up read that box's text when they run.
common::CodeBoxSpec AgentCodeBoxOfUnit(QLineEdit* codeBox, common::TextSlot name, QLineEdit* unitBox,
                                       AgentPick pick = {});

} // namespace agents
