#pragma once
// Screen geometry and the key handling every screen shares.
#include <QKeySequence>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <functional>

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
/// when it gains the focus. Installed once per screen; runs through the guard.
void installEntryKeys(QWidget* screen);

/// Runs `action` when `key` is pressed anywhere in `screen` (F-keys of the frames),
/// through the guard: an error it meets is shown and the screen stays usable. On a
/// screen with installEntryKeys the screen's key wins over a control's own use of it
/// (Ctrl+U in a text box).
void bindKey(QWidget* screen, const QKeySequence& key, std::function<void()> action);

} // namespace plat
