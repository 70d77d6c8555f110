#pragma once
// Masters whose rows belong to a parent chosen through the picker: the district of a
// thaluk, the thaluk of a panchayath, the religion of a caste, the bureau of an area,
// the edition (unit) of an assistant manager, the unit of a field inspector and the
// inspector of a field promoter.
//
// ParentPick binds one parent's two boxes: the code box and the name box beside it
// take no typing; F1 in the code box opens the picker over the parent's rows (code
// hidden, name shown); the chosen code goes into the code box and then its name into
// the name box, and the picks are emptied, so a picker that lists nothing leaves both
// boxes empty. Every change of the code empties the name, so loading a row writes
// the code first and the name after it.
//
// ParentMaster is the master frame for a row with one such parent, whose name is
// unique within its parent: a new row needs its name and its parent; a new row is
// refused when a row of the same parent has its name; an edit is tested only when it
// moves the row to another parent (a rename within the parent is not tested), in the
// screen's scope (the current unit on unit-scoped tables).
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

#include "common/master_frame.h"

namespace masters {

/// A query with its bound values.
struct PickQuery {
    QString sql;
    QVariantList binds;
};

class ParentPick : public QObject {
    Q_OBJECT
public:
    struct Spec {
        QString caption;       ///< the picker's caption ("District")
        QString codeHeading;   ///< heading of the hidden code column
        QString nameHeading;   ///< heading of the name column
        int width = 4000;      ///< the picker's width and its name column's, in twips
        /// The parent rows, code first and name second, built when F1 is pressed (it
        /// may read the screen's boxes and the login context).
        std::function<PickQuery()> query;
    };

    /// Binds F1 in `code` and the emptying of `name`; owned by the code box.
    ParentPick(QLineEdit* code, QLineEdit* name, Spec spec);

    /// F1: the picker over query(), then take(). A failing query is shown and leaves
    /// the boxes as they were.
    void open();
    /// Copies PickedCode into the code box and PickedName into the name box, then
    /// empties the picks.
    void take();
    PickQuery query() const { return spec_.query(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* code_;
    QLineEdit* name_;
    Spec spec_;
};

/// The picker of every district, by name.
ParentPick::Spec DistrictPick();

class ParentMaster : public common::MasterFrame {
    Q_OBJECT
public:
    struct Parent {
        QString codeBox;          ///< object name of the parent's code box
        QString nameBox;          ///< ... and of the name beside it
        QString column;           ///< the row's parent column
        QString msgMissing;       ///< a new row without a parent
        QString msgMovedExists;   ///< an edit that moves the row to a parent holding its name
        bool addAllUnits = false; ///< the add's test looks at the parent's rows of every unit
        ParentPick::Spec pick;
    };

    QLineEdit* ParentCode = nullptr;
    QLineEdit* ParentName = nullptr;
    ParentPick* Pick = nullptr;
    /// The parent's code when the row was taken into editing.
    QString ParentBeforeEdit;

protected:
    ParentMaster(common::MasterSpec description, Parent parent, QWidget* parentWidget = nullptr);

    void LoadRow(int row) override;
    bool CheckInputs() override;
    bool DuplicateOnAdd() override;
    bool DuplicateOnEdit() override;

private:
    /// True when a row of the chosen parent has the name (in the scope).
    bool NameInParent(bool allUnits) const;

    Parent parent_;
};

} // namespace masters
