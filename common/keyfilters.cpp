/*
 * Keeps line edits to numeric text on two levels: an event filter judges each key before the box
 * sees it, and a validator judges the whole text after a user's change, which also covers drops
 * and pastes from the menu. KeyFilter turns a Qt key event into character codes and hands them to
 * the digit, amount or decimal rules, where a result of 0 means that the key is swallowed. The
 * decimal rules either rewrite the text themselves and return 0, or select the character to be
 * overwritten and let the box insert the key. FirstRefusedNumberBox() applies the validator's rule
 * to a whole screen.
 */
#include "common/keyfilters.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>

#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace mdlSotrava {
namespace {
// ASCII digits only, unlike QChar::isDigit(), which also accepts the digits of other scripts.
bool isDigit(int key) { return key >= '0' && key <= '9'; }

/// A leading "." or "-." gets its missing zero.
QString mendLeadingPoint(QString t)
{
    // ".50" becomes "0.50" and "-.50" becomes "-0.50".
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    else if (t.startsWith(QLatin1String("-.")))
        t.replace(0, 1, QStringLiteral("-0"));
    return t;
}

/// The text written in the format "0.00" (as many zeros as decimals).
QString inFormat(const QString& t, int decimals) { return plat::leadingNumber(t).format(decimals); }

// A snapshot of the box, not a live view: after the box is rewritten it has to be taken again. For
// "-12.50" with the caret at the end, p and L are 6, neg is true and start is 1.
struct BoxState {
    QString text;
    int p = 0;      ///< the caret, or the selection's start
    int selLen = 0;
    int L = 0;
    bool neg = false;
    int start = 0;  ///< where the number starts: after a leading "-"
};

BoxState stateOf(const QLineEdit* box)
{
    BoxState s;
    s.text = box->text();
    s.selLen = box->hasSelectedText() ? int(box->selectedText().size()) : 0;
    // The caret may stand at either end of a selection, so the left end is taken from
    // selectionStart().
    s.p = s.selLen > 0 ? box->selectionStart() : box->cursorPosition();
    s.L = int(s.text.size());
    s.neg = s.text.startsWith(u'-');
    s.start = s.neg ? 1 : 0;
    return s;
}

// QLineEdit::setText() moves the caret to the end, so it is put back here, bounded because the new
// text may be shorter.
void setText(QLineEdit* box, const QString& text, int caret)
{
    box->setText(text);
    box->setCursorPosition(qBound(0, caret, int(text.size())));
}

/// Delete (and Backspace) over a selection of an amount box.
void deleteSelection(QLineEdit* box, const BoxState& s, int d, const QString& format)
{
    // The number keeps its point and its count of decimals. With two decimals, deleting "5" from
    // "12.50" gives "12.00", and deleting "12" gives "0.50". A selection over the point leaves the
    // point behind: "123.45" without "3.4" becomes "12.5" and is written as "12.50"; with
    // everything selected the box returns to "0.00".
    QString t = s.text;
    const int point = int(t.indexOf(u'.'));
    const bool holdsPoint = point >= s.p && point < s.p + s.selLen;
    if (!holdsPoint) {
        const bool inDecimals = s.p >= s.L - d;
        t.remove(s.p, s.selLen);
        if (inDecimals)
            t += QString(s.selLen, u'0');
        else if (t.startsWith(u'.'))
            t.prepend(u'0');
    } else {
        t.replace(s.p, s.selLen, QStringLiteral("."));
        t = (t == QLatin1String(".")) ? format : inFormat(t, d);
    }
    setText(box, t, s.p);
}

// Returns the key when the box should carry it out, or 0 when it is refused or already done. Code
// 46 is Delete in the key-down stage but a point in the key-press stage, so eventKind must be
// tested first.
int wholeNumberKey(QLineEdit* box, int key, int maxLength, int eventKind, bool allowNegative)
{
    const BoxState s = stateOf(box);
    if (eventKind == kKeyDown) {
        if (key != 46) return key;
        // Deleting the digit of "-5" would leave a lone minus, so the box is emptied.
        if (s.L == 2 && s.neg && s.p == 1) {
            box->clear();
            return 0;
        }
        // The sign itself cannot be deleted; it is switched by the minus key in
        // ValidateDecimalKey().
        if (s.p == 0 && s.neg) return 0;
        return key;
    }
    if (key == 8) {
        // The same two rules for Backspace, with the caret one place further right.
        if (s.L == 2 && s.neg && s.p == 2) {
            box->clear();
            return 0;
        }
        if (s.p == 1 && s.neg) return 0;
        return key;
    }
    int result = isDigit(key) ? key : 0;
    if (s.selLen == 0) {
        int p = s.p;
        // A zero before the first digit of a non-zero number is refused. A zero value instead
        // sends the caret to the start, so that typing 5 over "0" gives "5" and not "05".
        if (!plat::leadingNumber(s.text).isZero()) {
            if (key == '0' && p == s.start) return 0;
        } else {
            p = s.start;
            box->setCursorPosition(p);
        }
        // Only a digit added at the end lengthens the text. Where a minus is allowed, one place is
        // kept for it: with maxLength 6, "12345" takes no further digit.
        if (p >= s.L) {
            if (s.L == maxLength || (allowNegative && !s.neg && s.L == maxLength - 1)) result = 0;
        } else {
            // Selecting the character at the caret makes the digit overwrite it: 9 typed at
            // position 1 of "123" gives "193".
            box->setSelection(p, 1);
        }
    }
    return result;
}

int decimalKey(QLineEdit* box, int key, int maxLength, int d, int eventKind, bool allowNegative)
{
    // "0." takes two places, so a maxLength of 4 has room for two decimals at most.
    if (d > maxLength - 2) {
        plat::MsgBox(QStringLiteral("Invalid decimal length ...!"), plat::Buttons::Ok, plat::Icon::Information);
        box->clear();
        return 0;
    }
    const QString format = QStringLiteral("0.") + QString(d, u'0');
    {
        // An empty box or a bare "0" is first written out as "0.00", because the steps below find
        // the decimals by counting back from the end. Text with a minus is left alone.
        const QString t = box->text();
        if (!t.startsWith(u'-') && plat::leadingNumber(t).isZero() && t != format) setText(box, format, 0);
    }
    // Taken after the rewriting above, so that the positions belong to the new text.
    const BoxState s = stateOf(box);
    QString t = s.text;
    int p = s.p;

    if (eventKind == kKeyDown) {
        if (key != 46) return key;
        if (s.selLen > 0) {
            deleteSelection(box, s, d, format);
            return 0;
        }
        // L - d is the position of the first decimal, 3 in "12.34". Deleting there moves the rest
        // left and adds a zero: "12.40".
        if (p >= s.L - d && p != s.L) {
            t.remove(p, 1);
            t += u'0';
        } else if (p < s.L - d) {
            // The point is never removed, and with the caret before a minus the first digit goes
            // instead: "-12.34" becomes "-2.34". Deleting the 5 of "5.00" gives "0.00".
            if (t[p] != u'.') {
                if (p == 0 && s.neg) p = 1;
                if (p < t.size()) t.remove(p, 1);
                t = mendLeadingPoint(t);
            }
        }
        setText(box, t, p);
        return 0;
    }

    if (key == 8) {
        if (s.selLen > 0) {
            deleteSelection(box, s, d, format);
            return 0;
        }
        // Before the point the digit left of the caret goes and the number shortens: "12.34" with
        // the caret at 2 becomes "1.34". Among the decimals a zero fills up: from the end,
        // "12.30". Directly behind the point nothing is removed.
        if (p < s.L - d) {
            if ((p > 0 && !s.neg) || (p > 1 && s.neg)) {
                t.remove(p - 1, 1);
                --p;
                t = mendLeadingPoint(t);
            }
        } else if (p > 0 && t[p - 1] != u'.') {
            t.remove(p - 1, 1);
            t += u'0';
            --p;
        }
        setText(box, t, p);
        return 0;
    }
    // A typed point is not inserted; the caret jumps behind the one already there.
    if (key == 46) {
        const int point = int(t.indexOf(u'.'));
        if (point >= 0) box->setCursorPosition(point + 1);
        return 0;
    }
    if (!isDigit(key)) return 0;

    if (s.selLen == 0 && p >= s.L) return 0; // the decimals are full
    const int point = int(t.indexOf(u'.'));
    // A selection inside the whole part is replaced by the box itself. Selected decimals are
    // zeroed first, so 7 typed over the "34" of "12.34" gives "12.70". A selection over the point
    // is closed up and formatted: 9 typed over the "3.4" of "123.45" gives "129.50".
    if (s.selLen > 0) {
        const bool holdsPoint = point >= p && point < p + s.selLen;
        if (!holdsPoint && p < s.L - d) return key;
        if (!holdsPoint) {
            t.replace(p, s.selLen, QString(s.selLen, u'0'));
            setText(box, t, p);
            box->setSelection(p, 1);
            return key;
        }
        t.replace(p, s.selLen, QStringLiteral("."));
        t = (t == QLatin1String(".")) ? format : inFormat(t, d);
        setText(box, t, p);
        if (p == 0) box->setSelection(0, 1);
        return key;
    }
    // A whole part of zero is overwritten, not extended: 7 typed before the point of "0.50" gives
    // "7.50". Otherwise a zero in front of the number is refused.
    const plat::Decimal value = plat::leadingNumber(t);
    if (value.truncate(0).isZero() && point >= 0 && p <= point) {
        p = s.start;
        box->setCursorPosition(p);
    } else if (key == '0' && p == s.start) {
        return 0;
    }
    // Digits are overwritten, but on the point the key is inserted before it: 9 at position 2 of
    // "12.50" gives "129.50". Only this case lengthens the text, so only it meets the length test
    // below.
    if (p < t.size() && t[p] != u'.') {
        box->setSelection(p, 1);
        return key;
    }
    if (s.L == maxLength || (allowNegative && !s.neg && s.L == maxLength - 1)) return 0;
    return key;
}

/// The whole-text guard of a box: a validator, which the box consults on every change
/// the user makes (keys, paste, drop) and undoes the change when it says Invalid. Only
/// Acceptable or Invalid, so that Enter and the box's signals work on every state.
class NumberGuard : public QValidator {
public:
    NumberGuard(QObject* parent, NumberText shape) : QValidator(parent), shape_(shape) {}
    State validate(QString& text, int&) const override
    {
        // As there is no Intermediate state, half-typed text such as an empty box or a lone "-"
        // has to pass as Acceptable, and NumberTextAllowed() lets it.
        return NumberTextAllowed(text, shape_) ? Acceptable : Invalid;
    }
    const NumberText& shape() const { return shape_; }

private:
    NumberText shape_;
};

enum class FilterKind { DigitsOnly, Amount, Decimal };

// Owned by the box it watches, so it goes when the box goes and box_ does not outlive its target.
class KeyFilter : public QObject {
public:
    KeyFilter(QLineEdit* box, FilterKind kind) : QObject(box), box_(box), kind_(kind) {}
    int maxLength = 12, decimals = 2, alignment = 1;
    bool allowNegative = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        // Through the guard like every handler: nothing thrown here may reach Qt's event loop.
        bool swallow = false;
        // If the filter throws, swallow is still false and the key goes on to the box.
        plat::guarded([&] { swallow = filter(static_cast<QKeyEvent*>(event)); });
        return swallow;
    }

private:
    bool filter(QKeyEvent* e)
    {
        const int ch = KeyPressCode(e);
        // Enter changes no text; it goes on to the screen, which moves the focus with it
        // whatever order the screen's key handling and this filter were installed in.
        const bool enter = ch == 13;
        // One Qt event serves both stages: Delete is settled in the key-down stage, characters and
        // Backspace in the key-press stage.
        if (kind_ == FilterKind::Decimal) {
            if (ValidateDecimalKey(box_, KeyDownCode(e), maxLength, decimals, alignment, kKeyDown, allowNegative) == 0)
                return true;
            if (ch < 0 || enter) return false;
            return ValidateDecimalKey(box_, ch, maxLength, decimals, alignment, kKeyPress, allowNegative) == 0;
        }
        if (ch < 0 || enter) return false;
        int code = ch;
        if (kind_ == FilterKind::DigitsOnly)
            DigitsOnlyKeyFilter(code);
        else
            AmountKeyFilter(code);
        return code == 0;
    }

    QLineEdit* box_;
    FilterKind kind_;
};
} // namespace

void DigitsOnlyKeyFilter(int& keyAscii)
{
    if (keyAscii != 8 && !isDigit(keyAscii)) keyAscii = 0;
}

// Judges the character alone, not where it stands: the second point of "1.2.3" gets through here
// and is left to the text guard.
void AmountKeyFilter(int& keyAscii)
{
    if (!isDigit(keyAscii) && keyAscii != 46 && keyAscii != 8 && keyAscii != 45) keyAscii = 0;
}

// Returns 0 for a key that was refused or already carried out, otherwise the key for the box to
// handle. Without a box the key comes back unchanged.
int ValidateDecimalKey(QLineEdit* box, int key, int maxLength, int decimals, int alignment, int eventKind,
                       bool allowNegative)
{
    if (!box) return key;
    if (box->maxLength() != maxLength) {
        // Setting the maximum length rewrites the text and puts the caret at its end:
        // keep where the user was.
        const int caret = box->cursorPosition();
        const int selStart = box->selectionStart();
        const int selLen = int(box->selectedText().size());
        box->setMaxLength(maxLength);
        if (selStart >= 0 && selLen > 0)
            box->setSelection(selStart, selLen);
        else
            box->setCursorPosition(caret);
    }
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    box->setAlignment(h | Qt::AlignVCenter);
    // With another eventKind the call only sets the length and alignment.
    if (eventKind != kKeyDown && eventKind != kKeyPress) return key;

    // The minus key switches the sign wherever the caret is, and the caret keeps its place between
    // the digits: "12.50" with the caret at 2 becomes "-12.50" with it at 3, and pressing again
    // undoes both.
    if (eventKind == kKeyPress && allowNegative && key == 45) {
        const BoxState s = stateOf(box);
        if (!s.neg)
            setText(box, QStringLiteral("-") + s.text, s.p + 1);
        else
            setText(box, s.text.mid(1), qMax(s.p - 1, 0));
        return 0;
    }
    if (decimals <= 0) return wholeNumberKey(box, key, maxLength, eventKind, allowNegative);
    return decimalKey(box, key, maxLength, decimals, eventKind, allowNegative);
}

int KeyPressCode(const QKeyEvent* e)
{
    // Backspace and Enter are answered first, because their control characters would fall under
    // the -1 at the end.
    switch (e->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    default: break;
    }
    // Shortcuts that would bring in or take out text arrive as their control characters,
    // which the filters swallow like any character they do not allow.
    if (e->matches(QKeySequence::Paste)) return 22;
    if (e->matches(QKeySequence::Cut)) return 24;
    if (e->matches(QKeySequence::Undo)) return 26;
    if (e->matches(QKeySequence::Redo)) return 25;
    const QString text = e->text();
    // -1 means no character, and KeyFilter lets such keys through to the box.
    if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127) return -1;
    return text[0].unicode();
}

int KeyDownCode(const QKeyEvent* e)
{
    const int k = e->key();
    switch (k) {
    case Qt::Key_Delete: return 46;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    // Qt's values for these keys equal their ASCII codes. The period key must not be returned the
    // same way: its value is 46, the code for Delete here. The 255 for other keys need only be
    // neither 0, which would swallow the key, nor 46.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return k;
    return 255;
}

void InstallDigitsOnlyKeyFilter(QLineEdit* box)
{
    if (!box) return;
    box->installEventFilter(new KeyFilter(box, FilterKind::DigitsOnly));
    GuardNumberText(box, &kWholeNumberText);
}

void InstallAmountKeyFilter(QLineEdit* box)
{
    if (!box) return;
    box->installEventFilter(new KeyFilter(box, FilterKind::Amount));
    GuardNumberText(box, &kAmountText);
}

// The settings are only stored here; ValidateDecimalKey() applies the length and alignment at the
// first key press.
void InstallDecimalKeyFilter(QLineEdit* box, int maxLength, int decimals, int alignment, bool allowNegative)
{
    if (!box) return;
    auto* f = new KeyFilter(box, FilterKind::Decimal);
    f->maxLength = maxLength;
    f->decimals = decimals;
    f->alignment = alignment;
    f->allowNegative = allowNegative;
    box->installEventFilter(f);
    // A negative count would mean unlimited decimals to NumberTextAllowed(), while the key rules
    // treat it as a whole number, so it is raised to 0.
    const NumberText shape{allowNegative, std::max(decimals, 0)};
    GuardNumberText(box, &shape);
}

// Walks over an optional minus, digits, a point and more digits, and accepts only if that reaches
// the end. With a minus and two decimals allowed, "-12.5" passes, "12.345" has too many places,
// and "1.2.3" stops at its second point.
bool NumberTextAllowed(const QString& text, NumberText shape)
{
    int i = 0;
    const int n = int(text.size());
    if (shape.negative && i < n && text[i] == u'-') ++i;
    while (i < n && isDigit(text[i].unicode())) ++i;
    // A count of 0 allows no point, a positive one limits the places, and a negative one leaves
    // them unlimited.
    if (i < n && text[i] == u'.' && shape.decimals != 0) {
        ++i;
        int places = 0;
        while (i < n && isDigit(text[i].unicode())) {
            ++i;
            ++places;
        }
        if (shape.decimals > 0 && places > shape.decimals) return false;
    }
    return i == n;
}

void GuardNumberText(QLineEdit* box, const NumberText* shape)
{
    if (!box) return;
    // The cast finds only guards made here: a validator of another kind is replaced but not
    // deleted.
    auto* old = const_cast<NumberGuard*>(dynamic_cast<const NumberGuard*>(box->validator()));
    if (shape && old && old->shape().negative == shape->negative && old->shape().decimals == shape->decimals) return;
    // QLineEdit does not own its validator, so the old guard is deleted by hand, and only after
    // the box has stopped using it. A null shape removes the guard.
    box->setValidator(shape ? new NumberGuard(box, *shape) : nullptr);
    delete old;
}

bool NumberTextAllowed(const QLineEdit* box)
{
    // A box without a guard, or no box at all, counts as allowed.
    const auto* guard = box ? dynamic_cast<const NumberGuard*>(box->validator()) : nullptr;
    return !guard || NumberTextAllowed(box->text(), guard->shape());
}

QLineEdit* FirstRefusedNumberBox(const QWidget* screen)
{
    if (!screen) return nullptr;
    // The search goes through nested containers too. isHidden() concerns the box itself, so a box
    // on a page that is not showing is still checked.
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        // Only what the user changed: a value the program loaded saves as it came.
        if (box->isHidden() || !box->isModified()) continue;
        if (!NumberTextAllowed(box)) return box;
    }
    return nullptr;
}

} // namespace mdlSotrava
