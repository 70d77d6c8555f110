#include "common/category_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/context.h"
#include "common/picker_key.h"
#include "platform/guard.h"

namespace common {

namespace {

/// Where a category's members are kept.
struct CategoryTable {
    AgentCategory category;
    CategoryWords words;
    const char* table;
    const char* codeColumn;
    const char* nameColumn;
    const char* unitColumn;
    const char* productColumn;  ///< "" : kept per unit only
};

const CategoryTable kTables[] = {
    {AgentCategory::Promoter,
     {QStringLiteral("Promoter"), QStringLiteral("Field Promoter"), QStringLiteral("Promoter Code"),
      QStringLiteral("Promoter Name")},
     "fieldpromoter", "promoter_code", "promoter_name", "unit_code", "promoter_product_code"},
    {AgentCategory::Inspector,
     {QStringLiteral("Inspector"), QStringLiteral("Field Inspector"), QStringLiteral("Inspector Code"),
      QStringLiteral("Inspector Name")},
     "fieldinspector", "ins_code", "ins_name", "unit_code", "ins_product_code"},
    {AgentCategory::AsstManager,
     {QStringLiteral("Asst Manager"), QStringLiteral("Assistant Manager"), QStringLiteral("Manager Code"),
      QStringLiteral("Manager Name")},
     "circ_asstmanager", "mgr_code", "mgr_name", "unit_code", "mgr_product_code"},
    {AgentCategory::Edition,
     {QStringLiteral("Edition"), QStringLiteral("Edition"), QStringLiteral("Edition Code"),
      QStringLiteral("Edition Name")},
     "circ_edition", "edition_code", "edition_name", "edition_master_edition", "edition_product_code"},
    {AgentCategory::Thaluk,
     {QStringLiteral("Thaluk"), QStringLiteral("Thaluk"), QStringLiteral("Thaluk Code"), QStringLiteral("Thaluk Name")},
     "thalukmaster", "thaluk_code", "thaluk_name", "unit_code", ""},
    {AgentCategory::Panchayath,
     {QStringLiteral("Panchayath"), QStringLiteral("Panchayath"), QStringLiteral("PanchayathCode"),
      QStringLiteral("Panchayath Name")},
     "panchayathmaster", "panchayath_code", "panchayath_name", "unit_code", ""},
    {AgentCategory::Bureau,
     {QStringLiteral("Bureau"), QStringLiteral("Bureau"), QStringLiteral("Bureau Code"), QStringLiteral("Bureau Name")},
     "bureaumaster", "bureau_code", "bureau_name", "unit_code", ""},
    {AgentCategory::Region,
     {QStringLiteral("Region"), QStringLiteral("Region"), QStringLiteral("Region Code"), QStringLiteral("Region Name")},
     "circ_region", "region_code", "region_name", "unit_code", ""},
    {AgentCategory::Route,
     {QStringLiteral("Route"), QStringLiteral("Route"), QStringLiteral("Route Code"), QStringLiteral("Route Name")},
     "circ_edition", "edition_code", "edition_name", "edition_master_edition", "edition_product_code"},
    {AgentCategory::Subarea,
     {QStringLiteral("Subarea"), QStringLiteral("Area"), QStringLiteral("Area Code"), QStringLiteral("Area Name")},
     "area_master", "area_code", "area_name", "unit_code", "area_product_code"},
};

const CategoryTable& tableOf(AgentCategory category)
{
    for (const CategoryTable& t : kTables)
        if (t.category == category) return t;
    return kTables[0];
}

const QString kNameIndent = QStringLiteral("  ");

} // namespace

const std::vector<AgentCategory>& AllAgentCategories()
{
    static const std::vector<AgentCategory> all = [] {
        std::vector<AgentCategory> v;
        for (const CategoryTable& t : kTables)
            if (t.category != AgentCategory::Route && t.category != AgentCategory::Subarea) v.push_back(t.category);
        return v;
    }();
    return all;
}

CategoryWords WordsOf(AgentCategory category) { return tableOf(category).words; }

std::optional<AgentCategory> CategoryNamed(const QString& text)
{
    for (const CategoryTable& t : kTables)
        if (t.words.text == text) return t.category;
    return std::nullopt;
}

PickerQuery CategoryMembersQuery(AgentCategory category, const QString& unit, const QString& product)
{
    const CategoryTable& t = tableOf(category);
    PickerQuery q;
    q.sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                .arg(QLatin1String(t.codeColumn), QLatin1String(t.nameColumn), QLatin1String(t.table),
                     QLatin1String(t.unitColumn));
    q.binds << unit;
    if (*t.productColumn) {
        q.sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(t.productColumn));
        q.binds << product;
    }
    q.sql += QStringLiteral(" ORDER BY %1, %2").arg(QLatin1String(t.nameColumn), QLatin1String(t.codeColumn));
    return q;
}

CategoryBox::CategoryBox(CategoryBoxSpec spec, QObject* owner) : QObject(owner), spec_(std::move(spec))
{
    Q_ASSERT(spec_.list && spec_.code);
    for (AgentCategory c : spec_.categories) spec_.list->addItem(WordsOf(c).text);
    spec_.list->setCurrentIndex(-1);

    CodeBoxSpec members;
    members.box = spec_.code;
    members.name = spec_.name;
    members.nameText = [](const PickedRow& r) { return kNameIndent + r.column(2); };
    members.picker = {[this]() -> PickerQuery {
                          const std::optional<AgentCategory> c = category();
                          if (!c) return {QStringLiteral("SELECT '', '' FROM DUAL WHERE FALSE"), {}};
                          const auto& ctx = mdlSotrava::ctx();
                          return CategoryMembersQuery(*c, spec_.unit ? spec_.unit().trimmed() : ctx.CurrentUnitCode,
                                                      ctx.CurrentProductCode);
                      },
                      2, QString(), 4000, {}};
    // The caption and headings name what the chosen category lists.
    members.picker.shape = [this](PickerSpec& p) {
        const std::optional<AgentCategory> c = category();
        const CategoryWords words = c ? WordsOf(*c) : CategoryWords{};
        p.caption = words.caption;
        p.columns = {{0, words.codeHeading}, {4000, words.nameHeading}};
    };
    // No member taken (no category, a list without rows): the name keeps its two blanks.
    members.onTaken = [this] {
        if (members_ && !members_->row()) spec_.name.set(kNameIndent);
    };
    members.deleteClears = spec_.deleteClears;
    members.connection = spec_.connection;
    members_ = new CodeBox(std::move(members), this);
    // Installed after the code box's own binding, so it sees F1 first.
    if (spec_.idleWithoutCategory) spec_.code->installEventFilter(this);

    plat::onSignal(spec_.list, &QComboBox::currentIndexChanged, this, [this] {
        spec_.label.set(spec_.list->currentText());
        spec_.code->clear();
    });
}

bool CategoryBox::eventFilter(QObject* watched, QEvent* event)
{
    return watched == spec_.code && event->type() == QEvent::KeyPress &&
           isPickerKey(static_cast<QKeyEvent*>(event)) && !category();
}

std::optional<AgentCategory> CategoryBox::category() const { return CategoryNamed(spec_.list->currentText()); }

int CategoryBox::position() const { return spec_.list->currentIndex(); }

QString CategoryBox::code() const { return spec_.code->text().trimmed(); }

} // namespace common
