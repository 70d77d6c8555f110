/*
 * Supplies the pickers and boxes for choosing a row's parent, and a master frame that keeps names
 * unique within it. The frame remembers the parent a row had when editing began, and the edit test
 * compares the chosen parent with it.
 */
#include "masters/parent_master.h"

namespace masters {

common::PickerSpec ParentPicker(const QString& caption, const QString& codeHeading, const QString& nameHeading,
                                std::function<PickerQuery()> query, int widthTwips)
{
    return {std::move(query), 2, caption, widthTwips, {{0, codeHeading}, {widthTwips, nameHeading}}};
}

common::PickerSpec DistrictPicker()
{
    return ParentPicker(QStringLiteral("District"), QStringLiteral("District Code"), QStringLiteral("District Name"), [] {
        return PickerQuery{QStringLiteral("SELECT district_code, district_name FROM districtmaster "
                                          "ORDER BY district_name, district_code")};
    });
}

common::CodeBoxSpec ParentBox(QLineEdit* code, QLineEdit* name, common::PickerSpec picker, const QString& missing)
{
    common::CodeBoxSpec b;
    b.box = code;
    b.name = name;
    b.picker = std::move(picker);
    // An empty text leaves the parent optional. A missing name points to the code box, because
    // that is where the picker opens.
    if (!missing.isEmpty()) {
        b.noCode = {missing};
        b.noName = {missing, code};
    }
    return b;
}

ParentMaster::ParentMaster(common::MasterSpec description, Parent parent, QWidget* parentWidget)
    : MasterFrame(std::move(description), parentWidget), parent_(std::move(parent))
{
    ParentCode = box(parent_.codeBox);
    ParentName = box(parent_.nameBox);
    ParentPick = addCodeBox(ParentBox(ParentCode, ParentName, parent_.picker, parent_.msgMissing));
}

void ParentMaster::LoadRow(int row)
{
    // The base call comes first because it loads the row; read earlier, ParentCode would still
    // hold the previous row's parent.
    MasterFrame::LoadRow(row);
    ParentBeforeEdit = trimmed(ParentCode);
}

void ParentMaster::CmEdit_Click()
{
    MasterFrame::CmEdit_Click();
    // Also when Edit takes the row the boxes show without a grid row (one just added
    // for a parent the grid does not list).
    if (EditMode) ParentBeforeEdit = trimmed(ParentCode);
}

bool ParentMaster::NameInParent(bool allUnits) const
{
    // Name and parent must stand first, matching the first two placeholders. The scope's condition
    // comes last, and scopeWhere is handed binds, so the SQL is built before the query uses them.
    QVariantList binds{trimmed(TxName), trimmed(ParentCode)};
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?%4 LIMIT 1")
                            .arg(description().table, description().nameColumn, parent_.column,
                                 scopeWhere(binds, allUnits));
    return !db().query(sql, binds).empty();
}

bool ParentMaster::DuplicateOnAdd()
{
    if (!NameInParent(parent_.addAllUnits)) return false;
    inform(description().msgDuplicateAdd);
    focusBox(TxName);
    return true;
}

// Unlike the add, this ignores addAllUnits and always looks within the screen's scope.
bool ParentMaster::DuplicateOnEdit()
{
    // Only a move to another parent is tested; there the row itself cannot match.
    if (trimmed(ParentCode) == ParentBeforeEdit || !NameInParent(false)) return false;
    inform(parent_.msgMovedExists);
    return true;
}

} // namespace masters
