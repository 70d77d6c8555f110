#pragma once
// Controls placed in twips, as the screens' layouts give them: every frame makes its
// boxes, labels, date boxes, ticks and buttons with these, so a control of one kind
// looks and behaves the same on every screen.
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace common {

/// A place in twips: left, top, width, height (0 width or height: the control's own).
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// The rectangle of a place in twips, in pixels.
QRect px(const Twips& t);

// Each control is made on `parent`, named as the layouts name it, and placed.
QLineEdit* makeTextBox(QWidget* parent, const QString& name, const Twips& at);
/// A caption or a display label; its own size when `at` has no width.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const Twips& at);
/// A date box showing "dd-MMM-yyyy" with English month names, set to today.
QDateEdit* makeDateBox(QWidget* parent, const QString& name, const Twips& at);
/// A drop-down list to choose from (no typing).
QComboBox* makeList(QWidget* parent, const QString& name, const Twips& at, const QStringList& items = {});
QCheckBox* makeTick(QWidget* parent, const QString& name, const QString& caption, const Twips& at);
/// A button that Enter presses when it has the focus.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const Twips& at);

// ---- boxes placed by a layout (the report screens' input bars and panels)

/// A date box showing "dd-MMM-yyyy" with English month names and a calendar to pick
/// from, set to `date`.
QDateEdit* makeDateBox(QWidget* parent, const QString& name, const QDate& date);
/// A list to choose from (no typing), nothing chosen; Delete in it leaves no item
/// chosen again when `deleteClears`.
QComboBox* makeChoiceList(QWidget* parent, const QString& name, const QStringList& items, bool deleteClears = true);
/// A tick box with its caption, unticked.
QCheckBox* makeTick(QWidget* parent, const QString& name, const QString& caption);
/// A caption and its box side by side (the caption `captionPx` wide when above 0), for
/// a layout to take.
QHBoxLayout* labelledRow(QWidget* parent, const QString& caption, QWidget* box, int captionPx = 0);
/// The same with a caption label of the screen's own (one whose text changes).
QHBoxLayout* labelledRow(QLabel* caption, QWidget* box, int captionPx = 0);

// ---- key and focus behaviour of a box

/// The box selects its whole text whenever it gets the focus.
void SelectAllOnFocus(QLineEdit* box);
/// Delete in the box runs `clear` (a code box and its name emptied), by default empties
/// the box. Runs through the guard.
void ClearOnDelete(QLineEdit* box, std::function<void()> clear = {});
/// Delete in the list leaves no item chosen.
void ClearOnDelete(QComboBox* list);

} // namespace common
