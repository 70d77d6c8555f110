#pragma once
// Masters whose rows belong to a parent chosen through the picker: the district of a
// thaluk, the thaluk of a panchayath, the religion of a caste, the bureau of an area,
// the edition (unit) of an assistant manager, the unit of a field inspector and the
// inspector of a field promoter.
//
// The parent's code box and the name box beside it take no typing: F1 in the code
// box opens the picker over the parent's rows (code hidden, name shown) through the
// code box binding (common/code_box.h), which fills both, empties the name whenever
// the code changes, and refuses a save without a parent.
//
// ParentMaster is the master frame for a row with one such parent, whose name is
// unique within its parent: a new row is refused when a row of the same parent has
// its name; an edit is tested only when it moves the row to another parent (a rename
// within the parent is not tested), in the screen's scope (the current unit on
// unit-scoped tables).
#include <QLineEdit>
#include <QString>
#include <functional>

#include "common/code_box.h"
#include "common/master_frame.h"

namespace masters {

/// The picker of a parent: its rows (code, then name) listed by `query` when F1 is
/// pressed, the code column hidden, the name `widthTwips` wide.
common::PickerSpec ParentPicker(const QString& caption, const QString& codeHeading, const QString& nameHeading,
                                std::function<PickerQuery()> query, int widthTwips = 4000);
/// The picker of every district, by name.
common::PickerSpec DistrictPicker();
/// The binding of a parent's code box and name: picked only, and required when
/// `missing` is given (shown for an empty code or name, the focus in the code box).
common::CodeBoxSpec ParentBox(QLineEdit* code, QLineEdit* name, common::PickerSpec picker, const QString& missing);

class ParentMaster : public common::MasterFrame {
    Q_OBJECT
public:
    struct Parent {
        QString codeBox;          ///< object name of the parent's code box
        QString nameBox;          ///< ... and of the name beside it
        QString column;           ///< the row's parent column
        QString msgMissing;       ///< a row saved without a parent
        QString msgMovedExists;   ///< an edit that moves the row to a parent holding its name
        bool addAllUnits = false; ///< the add's test looks at the parent's rows of every unit
        common::PickerSpec picker;
    };

    QLineEdit* ParentCode = nullptr;
    QLineEdit* ParentName = nullptr;
    common::CodeBox* ParentPick = nullptr;
    /// The parent's code the boxes showed when the row was taken into editing (by
    /// Edit, or by a click on a grid row while editing).
    QString ParentBeforeEdit;

    void CmEdit_Click() override;

protected:
    ParentMaster(common::MasterSpec description, Parent parent, QWidget* parentWidget = nullptr);

    void LoadRow(int row) override;
    bool DuplicateOnAdd() override;
    bool DuplicateOnEdit() override;

private:
    /// True when a row of the chosen parent has the name (in the scope).
    bool NameInParent(bool allUnits) const;

    Parent parent_;
};

} // namespace masters
