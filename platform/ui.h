#pragma once
// Screen geometry and the key handling every screen shares.
#include <QKeySequence>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace plat {

/// Twips (1/1440 inch) to pixels at 96 dots per inch: 15 twips make a pixel.
constexpr int twipsToPx(int twips) { return (twips + 7) / 15; }

/// A rectangle given in twips (left, top, width, height), in pixels.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

/// The title line across the top of a screen: Times New Roman 14.25 bold, navy, centred.
QLabel* makeTitleLabel(QWidget* parent, const QString& objectName, const QString& text);

/// Enter in a box moves the focus to the next input; a line box selects its text
/// when it gains the focus (selectAllOnceFocusSettles). Installed once per screen; runs
/// through the guard.
void installEntryKeys(QWidget* screen);

/// Selects the whole text of a box that has just gained the focus, once the focus
/// change has settled (a mouse click would otherwise undo the selection), and only when
/// the box still has the focus then: a box the focus only passed through (the first box
/// of a window that opens, before the screen moves the focus on) shows no selection.
/// Every box that selects its text on focus goes through it.
void selectAllOnceFocusSettles(QLineEdit* box);

/// Runs `action` when `key` is pressed anywhere in `screen` (F-keys of the frames),
/// through the guard: an error it meets is shown and the screen stays usable. On a
/// screen with installEntryKeys the screen's key wins over a control's own use of it
/// (Ctrl+U in a text box).
void bindKey(QWidget* screen, const QKeySequence& key, std::function<void()> action);

} // namespace plat
