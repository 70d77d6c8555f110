#pragma once
// The category box of the MIS and report screens: a list of agent categories
// (promoter, inspector, assistant manager, edition, thaluk, panchayath, bureau,
// region; a screen offers the ones it groups by), a code box for one member of the
// chosen category and the member's name beside it.
//
// The binding does, on any frame:
//   - the list holds the screen's categories in the order given, none chosen;
//   - choosing a category empties the code (and so the name) and shows the category's
//     text in the screen's label, where it has one;
//   - F1 in the code box lists the members of the category named by the list's text
//     (compared exactly): code hidden, name 4000 twips wide, in a window 4000 wide,
//     ordered by name, of the unit the screen gives (the current one unless it says
//     otherwise) and, where the category belongs to a product, of the current product.
//     With no category (or a text that names none) no list opens. Afterwards the code
//     box holds the picked code and the name two blanks and the picked name: a
//     picker without rows, or no category, leaves the code empty and the name "  ";
//   - every change of the code empties the name;
//   - Delete in the code box empties code and name, where the screen asks for it.
//
//     common::CategoryBoxSpec spec;
//     spec.list = CbCategory;
//     spec.code = TxPromoterCode;
//     spec.name = LbPromoterName;
//     spec.label = LbCategory;
//     Category = new common::CategoryBox(std::move(spec), this);
//
// The fill reads the chosen category by position in the screen's own list (position())
// or as a category (category()), and the code (code()).
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/agent_category.h"
#include "common/code_box.h"
#include "common/frmListView.h"

class QComboBox;
class QLineEdit;

namespace common {

/// Code and name of the category's members of `unit` (and of `product`, for the
/// categories kept per product: promoter, inspector, assistant manager, edition),
/// ordered by name.
PickerQuery CategoryMembersQuery(AgentCategory category, const QString& unit, const QString& product);

struct CategoryBoxSpec {
    QComboBox* list = nullptr;  ///< the category list (CbCategory)
    QLineEdit* code = nullptr;  ///< the member's code
    TextSlot name = {};         ///< two blanks and the member's name
    TextSlot label = {};        ///< shows the chosen category's text (none: no label)
    std::vector<AgentCategory> categories = AllAgentCategories();
    /// The unit whose members are listed (none: the current unit, read at F1).
    std::function<QString()> unit = {};
    /// Delete in the code box empties code and name.
    bool deleteClears = false;
    /// The connection the picker runs on (the shared one unless given).
    std::function<plat::Db()> connection = {};
};

class CategoryBox : public QObject {
    Q_OBJECT
public:
    /// Fills the list and binds the boxes; the binding belongs to `owner` (the screen).
    CategoryBox(CategoryBoxSpec spec, QObject* owner);

    /// The chosen category (none when nothing is chosen or the text names none).
    std::optional<AgentCategory> category() const;
    /// The chosen position in the screen's list (-1: none).
    int position() const;
    /// The code box's text, trimmed.
    QString code() const;
    /// F1 in the code box (see the header).
    void openPicker() { members_->openPicker(); }
    /// The code box's binding.
    CodeBox* members() const { return members_; }

private:
    CategoryBoxSpec spec_;
    CodeBox* members_ = nullptr;
};

} // namespace common
