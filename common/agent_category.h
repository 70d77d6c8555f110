#pragma once
// The categories agents are grouped and chosen by, and their words: what the reports that
// group by a category read, without the category box's widgets (category_box.h).
#include <QString>
#include <optional>
#include <vector>

namespace common {

/// The categories agents are grouped and chosen by. Route (the routes of circ_edition
/// under their own words) and Subarea (area_master) serve the seven-day print orders.
enum class AgentCategory { Promoter, Inspector, AsstManager, Edition, Thaluk, Panchayath, Bureau, Region, Route, Subarea };

/// The eight categories in the order of the MIS screens' list (Route and Subarea are
/// offered only where a screen names them).
const std::vector<AgentCategory>& AllAgentCategories();

/// How a category is named: the list's text and the picker's caption and headings.
struct CategoryWords {
    QString text;
    QString caption;
    QString codeHeading;
    QString nameHeading;
};
CategoryWords WordsOf(AgentCategory category);
/// The category a list text names (exactly, capitals counting); none for any other text.
std::optional<AgentCategory> CategoryNamed(const QString& text);

} // namespace common
