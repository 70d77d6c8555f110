#pragma once
// The categories agents are grouped and chosen by: their words, and where a category's
// members are kept (one table for the category box, the reports that group by a
// category and the bill analysis), without the category box's widgets (category_box.h).
//
// A member is a row of its category's master (a field promoter of fieldpromoter, a
// route of circ_edition ...), found by its code column and named by its name column,
// of the unit its unit column holds (routes: edition_master_edition) and, where the
// category is kept per product, of the product its product column holds. An agent
// names his member in the agent column: on his detail row ("d.", circ_agentdetails)
// for the categories kept per product, on his master row ("m.", circ_agentmaster) for
// the rest; the unit's one member is the unit itself (unitmaster, d.unit_code).
#include <QString>
#include <optional>
#include <vector>

namespace common {

/// The categories agents are grouped and chosen by. Route (the routes of circ_edition
/// under their own words) and Subarea (area_master) serve the seven-day print orders;
/// Unit (the unit itself as the one member) the bill analysis.
enum class AgentCategory {
    Promoter,
    Inspector,
    AsstManager,
    Edition,
    Thaluk,
    Panchayath,
    Bureau,
    Region,
    Route,
    Subarea,
    Unit
};

/// The eight categories in the order of the MIS screens' list (Route, Subarea and Unit
/// are offered only where a screen names them).
const std::vector<AgentCategory>& AllAgentCategories();

/// How a category is named: the list's text and the picker's caption and headings.
struct CategoryWords {
    QString text;
    QString caption;
    QString codeHeading;
    QString nameHeading;
};
CategoryWords WordsOf(AgentCategory category);
/// The category a category box's list text names (exactly, capitals counting); none for
/// any other text (Unit is no box's).
std::optional<AgentCategory> CategoryNamed(const QString& text);

/// Where a category's members are kept (program text, spliced into statements).
struct CategoryTable {
    QString table;    ///< the master ("fieldpromoter")
    QString code;     ///< the member's code ("promoter_code")
    QString name;     ///< the member's name ("promoter_name")
    QString unit;     ///< the unit the member belongs to ("unit_code"; routes "edition_master_edition")
    QString product;  ///< the product it is kept under; "" for a category kept per unit only
    QString agent;    ///< the agent's column naming the member, with its row's alias ("d.agent_promoter_code")
};
const CategoryTable& TableOf(AgentCategory category);

} // namespace common
