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
//
// Keys are not the only way in: a paste from the context menu, a middle click or a
// drop brings in text no key filter sees. So each Install... function also puts a
// guard on the box that checks its whole text after every change by the user: a
// change that leaves text the filter could never have typed (a pasted "-50" in a box
// without a sign, "12abc" in a digits box, three decimals in a two-decimal box) is
// undone. Text the program sets is not guarded (a loaded value saves as it came); a
// save checks every guarded box it shows whose text the user changed
// (FirstRefusedNumberBox) before anything is written.
#include <QObject>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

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

/// The whole text a guarded box may hold: digits, then a "." and up to `decimals`
/// digits when `decimals` is above 0 (any number of them when it is below 0), a leading
/// "-" when `negative`. Empty, "-" and "." count as being typed.
struct NumberText {
    bool negative = false;
    int decimals = 0;
};
/// Digits only (DigitsOnlyKeyFilter).
constexpr NumberText kWholeNumberText{false, 0};
/// The characters AmountKeyFilter passes, as one number: a sign, digits, one point.
constexpr NumberText kAmountText{true, -1};

/// Whether `text` is wholly what `shape` allows.
bool NumberTextAllowed(const QString& text, NumberText shape);
/// Puts the whole-text guard of `shape` on a box (or takes it off, for no shape): a box
/// whose filter is applied by its owner key by key (a grid's cell editor moving from
/// column to column) guards its text with this.
void GuardNumberText(QLineEdit* box, const NumberText* shape);
/// Whether the box's whole text is what its guard allows (a box without one: true).
bool NumberTextAllowed(const QLineEdit* box);
/// The first guarded box on `screen` (not hidden by the program) whose text the user
/// changed and its guard does not allow; none: nullptr.
QLineEdit* FirstRefusedNumberBox(const QWidget* screen);
/// What a save says of such a box.
inline const QString kCheckNumber = QStringLiteral("Please check the number entered.   ");

} // namespace mdlSotrava
