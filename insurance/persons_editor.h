#pragma once
// The persons grid on the screen: a flexible grid showing the cells of a PersonsGrid
// (insurance/persons_grid.h) and the cell editor, a text box laid over the current
// cell that carries the keyboard.
//
// Every key that goes down in the editor is handed to the model first; the keys it
// takes (Enter, the arrows, Shift+Delete) never reach the text box, so Shift+Delete
// cuts nothing to the clipboard. On Age and the premiums only digits and Backspace
// are typed. A click on the grid moves the editor as the model says. After each step
// the grid shows the model's cells again, and the editor is loaded, placed over its
// cell (right-aligned on Age and the premiums) and selected when it moved. The
// editor hides itself when it loses the focus to another control (not to a message
// box); what it held and was not stored is dropped.
#include <QObject>
#include <QPointer>
#include <functional>

#include "insurance/persons_grid.h"

class QKeyEvent;
class QLineEdit;
class QWidget;
namespace plat {
class FlexGrid;
}

namespace insurance {

class PersonsEditor : public QObject {
    Q_OBJECT
public:
    /// Binds the grid and the editor (both children of `screen`) to the model. The
    /// screen shows `message`s and the total when `totalChanged` is called.
    PersonsEditor(PersonsGrid& model, plat::FlexGrid* grid, QLineEdit* editor, QWidget* screen);

    std::function<void(const QString& message)> inform;
    std::function<void()> totalChanged;

    /// Shows what a step of the model did (see the header).
    void show(const GridStep& step);
    /// The grid shows the model's cells again.
    void refresh();
    /// PlaceCellEditor: the editor over the current cell, shown and focused.
    void place();
    /// Takes the editor out of use.
    void hideEditor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPress(QKeyEvent* event);

    PersonsGrid& model_;
    QPointer<plat::FlexGrid> grid_;
    QPointer<QLineEdit> editor_;
    QPointer<QWidget> screen_;
};

} // namespace insurance
