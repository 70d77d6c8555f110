/*
 * Joins a category list to a code box through a CodeBoxSpec whose query, caption and headings are
 * worked out from the list at each F1. The CodeBox runs the picker and fills code and name. A
 * change in the list clears the code, and the CodeBox's own change handling then empties the name.
 * The CodeBox is a child of this object, so its callbacks that capture `this` end with it.
 */
#include "common/category_box.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/context.h"
#include "common/picker_key.h"
#include "platform/guard.h"

namespace common {

namespace {

const QString kNameIndent = QStringLiteral("  ");

} // namespace

// Table and column names go in through arg() because SQL cannot bind them; unit and product are
// bound. The code must stay first and the name second, as the code box reads them as picked
// columns 1 and 2.
PickerQuery CategoryMembersQuery(AgentCategory category, const QString& unit, const QString& product)
{
    const CategoryTable& t = TableOf(category);
    PickerQuery q;
    q.sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?").arg(t.code, t.name, t.table, t.unit);
    q.binds << unit;
    if (!t.product.isEmpty()) {
        q.sql += QStringLiteral(" AND %1 = ?").arg(t.product);
        q.binds << product;
    }
    q.sql += QStringLiteral(" ORDER BY %1, %2").arg(t.name, t.code);
    return q;
}

CategoryBox::CategoryBox(CategoryBoxSpec spec, QObject* owner) : QObject(owner), spec_(std::move(spec))
{
    Q_ASSERT(spec_.list && spec_.code);
    for (AgentCategory c : spec_.categories) spec_.list->addItem(WordsOf(c).text);
    // Qt selects the first item added to an empty combo box, so that choice is undone here, before
    // the change handler is connected.
    spec_.list->setCurrentIndex(-1);

    // No lookup is set, so a typed code keeps an empty name until a member is picked.
    CodeBoxSpec members;
    members.box = spec_.code;
    members.name = spec_.name;
    members.nameText = [](const PickedRow& r) { return kNameIndent + r.column(2); };
    members.picker = {[this]() -> PickerQuery {
                          const std::optional<AgentCategory> c = category();
                          // A query without rows ends as no pick, which empties the code and lets
                          // onTaken write the two blanks.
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

// Returning true stops the key here, so a code already typed stays; the empty pick would have
// cleared it.
bool CategoryBox::eventFilter(QObject* watched, QEvent* event)
{
    return watched == spec_.code && event->type() == QEvent::KeyPress &&
           isPickerKey(static_cast<QKeyEvent*>(event)) && !category();
}

std::optional<AgentCategory> CategoryBox::category() const { return CategoryNamed(spec_.list->currentText()); }

int CategoryBox::position() const { return spec_.list->currentIndex(); }

QString CategoryBox::code() const { return spec_.code->text().trimmed(); }

} // namespace common
