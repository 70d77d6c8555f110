#pragma once
// Controls placed in twips, as the screens' layouts give them: every frame makes its
// boxes, labels, date boxes, ticks and buttons with these, so a control of one kind
// looks and behaves the same on every screen.
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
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

} // namespace common
