/*
 * Keeps one constant row per agent category, pairing the words shown for it with the table and
 * column names that hold its members. Lookups by category scan these rows and return a row's words
 * or its table part, while a lookup by text goes the other way, from a list text to the category.
 * The general list of categories is drawn from the same rows, so their order is also the order of
 * that list. Nothing changes the rows after start-up, so calls may come in any order once they are
 * initialized.
 */
#include "common/agent_category.h"

namespace common {

namespace {

struct Category {
    AgentCategory category;
    CategoryWords words;
    CategoryTable table;
};

// Must stay defined above kCategories, whose rows copy it: objects in one source file are
// initialized in the order they are defined.
const QString kUnitCode = QStringLiteral("unit_code");

// The strings fill CategoryWords and CategoryTable by position, so two swapped ones still compile.
// The {} in some rows holds the place of an empty product, so that the last string lands in agent.
// The alias cannot be told from the product alone: Thaluk has no product and uses "m.", Unit has
// none either but uses "d.". Edition and Route share the same table data and differ only in their
// words.
const Category kCategories[] = {
    {AgentCategory::Promoter,
     {QStringLiteral("Promoter"), QStringLiteral("Field Promoter"), QStringLiteral("Promoter Code"),
      QStringLiteral("Promoter Name")},
     {QStringLiteral("fieldpromoter"), QStringLiteral("promoter_code"), QStringLiteral("promoter_name"), kUnitCode,
      QStringLiteral("promoter_product_code"), QStringLiteral("d.agent_promoter_code")}},
    {AgentCategory::Inspector,
     {QStringLiteral("Inspector"), QStringLiteral("Field Inspector"), QStringLiteral("Inspector Code"),
      QStringLiteral("Inspector Name")},
     {QStringLiteral("fieldinspector"), QStringLiteral("ins_code"), QStringLiteral("ins_name"), kUnitCode,
      QStringLiteral("ins_product_code"), QStringLiteral("d.agent_inspector_code")}},
    {AgentCategory::AsstManager,
     {QStringLiteral("Asst Manager"), QStringLiteral("Assistant Manager"), QStringLiteral("Manager Code"),
      QStringLiteral("Manager Name")},
     {QStringLiteral("circ_asstmanager"), QStringLiteral("mgr_code"), QStringLiteral("mgr_name"), kUnitCode,
      QStringLiteral("mgr_product_code"), QStringLiteral("d.agent_mgr_code")}},
    {AgentCategory::Edition,
     {QStringLiteral("Edition"), QStringLiteral("Edition"), QStringLiteral("Edition Code"),
      QStringLiteral("Edition Name")},
     {QStringLiteral("circ_edition"), QStringLiteral("edition_code"), QStringLiteral("edition_name"),
      QStringLiteral("edition_master_edition"), QStringLiteral("edition_product_code"), QStringLiteral("d.agent_route")}},
    {AgentCategory::Thaluk,
     {QStringLiteral("Thaluk"), QStringLiteral("Thaluk"), QStringLiteral("Thaluk Code"), QStringLiteral("Thaluk Name")},
     {QStringLiteral("thalukmaster"), QStringLiteral("thaluk_code"), QStringLiteral("thaluk_name"), kUnitCode, {},
      QStringLiteral("m.agent_thaluk_code")}},
    {AgentCategory::Panchayath,
     {QStringLiteral("Panchayath"), QStringLiteral("Panchayath"), QStringLiteral("PanchayathCode"),
      QStringLiteral("Panchayath Name")},
     {QStringLiteral("panchayathmaster"), QStringLiteral("panchayath_code"), QStringLiteral("panchayath_name"),
      kUnitCode, {}, QStringLiteral("m.agent_panchayath_code")}},
    {AgentCategory::Bureau,
     {QStringLiteral("Bureau"), QStringLiteral("Bureau"), QStringLiteral("Bureau Code"), QStringLiteral("Bureau Name")},
     {QStringLiteral("bureaumaster"), QStringLiteral("bureau_code"), QStringLiteral("bureau_name"), kUnitCode, {},
      QStringLiteral("m.agent_bureau_code")}},
    {AgentCategory::Region,
     {QStringLiteral("Region"), QStringLiteral("Region"), QStringLiteral("Region Code"), QStringLiteral("Region Name")},
     {QStringLiteral("circ_region"), QStringLiteral("region_code"), QStringLiteral("region_name"), kUnitCode, {},
      QStringLiteral("m.agent_region")}},
    {AgentCategory::Route,
     {QStringLiteral("Route"), QStringLiteral("Route"), QStringLiteral("Route Code"), QStringLiteral("Route Name")},
     {QStringLiteral("circ_edition"), QStringLiteral("edition_code"), QStringLiteral("edition_name"),
      QStringLiteral("edition_master_edition"), QStringLiteral("edition_product_code"), QStringLiteral("d.agent_route")}},
    {AgentCategory::Subarea,
     {QStringLiteral("Subarea"), QStringLiteral("Area"), QStringLiteral("Area Code"), QStringLiteral("Area Name")},
     {QStringLiteral("area_master"), QStringLiteral("area_code"), QStringLiteral("area_name"), kUnitCode,
      QStringLiteral("area_product_code"), QStringLiteral("d.agent_area")}},
    {AgentCategory::Unit,
     {QStringLiteral("Unit"), QStringLiteral("Units"), QStringLiteral("Unit Code"), QStringLiteral("Unit Name")},
     {QStringLiteral("unitmaster"), kUnitCode, QStringLiteral("unit_name"), kUnitCode, {}, QStringLiteral("d.unit_code")}},
};

const Category& categoryOf(AgentCategory category)
{
    for (const Category& c : kCategories)
        if (c.category == category) return c;
    // A category without a row gets the first one, Promoter's, so a new enumerator needs its own
    // row above.
    return kCategories[0];
}

/// Offered by a screen's own list only.
bool ownListOnly(AgentCategory c)
{
    // A category missing here is offered in the general list as soon as it has a row.
    return c == AgentCategory::Route || c == AgentCategory::Subarea || c == AgentCategory::Unit;
}

} // namespace

const std::vector<AgentCategory>& AllAgentCategories()
{
    // Built once, on the first call; later calls return the same vector. Of the eleven rows three
    // are held back, which leaves Promoter to Region.
    static const std::vector<AgentCategory> all = [] {
        std::vector<AgentCategory> v;
        for (const Category& c : kCategories)
            if (!ownListOnly(c.category)) v.push_back(c.category);
        return v;
    }();
    return all;
}

CategoryWords WordsOf(AgentCategory category) { return categoryOf(category).words; }

// Compares with the list text, not the caption: "Subarea" gives Subarea, but its caption "Area"
// gives nothing.
std::optional<AgentCategory> CategoryNamed(const QString& text)
{
    // Unit has a row with the text "Unit", so it must be skipped explicitly. Route and Subarea are
    // still found, although the general list omits them.
    for (const Category& c : kCategories)
        if (c.category != AgentCategory::Unit && c.words.text == text) return c.category;
    return std::nullopt;
}

// The reference points into the constant rows, so it stays valid until the program ends.
const CategoryTable& TableOf(AgentCategory category) { return categoryOf(category).table; }

} // namespace common
