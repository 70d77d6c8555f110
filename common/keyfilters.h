#pragma once
// Key filters of text boxes: whole numbers only, amounts and copy counts, and the
// amount box with a fixed number of decimals that keeps its "0.00" layout while the
// user types, deletes and selects.
//
// The procedures work on the two kinds of key event the boxes know: a key-down,
// which names the key pressed (46 is Delete), and a key-press, which names the
// character typed (8 Backspace, 13 Enter, 45 "-", 46 ".", 48 to 57 the digits). A
// result or code of 0 swallows the key. The Install... functions put them on a
// QLineEdit as an event filter, which turns each Qt key event into a key-down and,
// for keys that type a character, a key-press. The procedures swallow Enter; the
// filters let it go on to the screen (it changes no text), so that Enter moves to
// the next box whichever key handling was installed first.
#include <QObject>

class QKeyEvent;
class QLineEdit;

namespace mdlSotrava {

/// Backspace and the digits pass; every other character is set to 0.
void DigitsOnlyKeyFilter(int& keyAscii);
/// The digits, ".", "-" and Backspace pass; every other character is set to 0.
void AmountKeyFilter(int& keyAscii);

/// The event kinds of ValidateDecimalKey.
constexpr int kKeyDown = 0;
constexpr int kKeyPress = 1;

/// Handles one key event of an amount box with `decimals` decimals (0 or less: a
/// whole number) and at most `maxLength` characters; alignment 0 left, 1 right, 2
/// centred. Returns the key to pass on, or 0 to swallow it; may change the box's
/// text, caret and selection so that the passed key does the right thing.
int ValidateDecimalKey(QLineEdit* box, int key, int maxLength, int decimals, int alignment, int eventKind,
                       bool allowNegative);

/// The character a Qt key event types as a key-press code (8 Backspace, 13 Enter;
/// the paste, cut, undo and redo shortcuts as their control characters), or -1 when
/// it types none (arrows, Home, End, copy, select all ...).
int KeyPressCode(const QKeyEvent* e);
/// The key-down code of a Qt key event (46 Delete, 8 Backspace, 13 Enter, 35 End,
/// 36 Home, 37-40 arrows, letters and digits as their capitals and digits); any
/// other key gives 255.
int KeyDownCode(const QKeyEvent* e);

/// Filters a box through DigitsOnlyKeyFilter; the filter belongs to the box.
void InstallDigitsOnlyKeyFilter(QLineEdit* box);
/// Filters a box through AmountKeyFilter; the filter belongs to the box.
void InstallAmountKeyFilter(QLineEdit* box);
/// Filters a box through ValidateDecimalKey for both its key-down and key-press;
/// the callers' values are 12 characters, 2 decimals, right-aligned, no negatives.
void InstallDecimalKeyFilter(QLineEdit* box, int maxLength = 12, int decimals = 2, int alignment = 1,
                             bool allowNegative = false);

} // namespace mdlSotrava
