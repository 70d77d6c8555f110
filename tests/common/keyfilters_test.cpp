/*
 * Drives the number filters of text boxes and checks the text, caret, selection and messages they
 * leave. Most tests send key events, which reach a box's installed filter before the box itself;
 * others call the filter functions directly, paste past them, or ask the check that runs before a
 * save. The expected values fix a layout rule: a decimal box keeps its point and its full count of
 * decimals through typing and deleting. Many steps act on the same box in sequence, so a step's
 * expected text depends on the text and caret the step before it left.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include "common/keyfilters.h"
#include "tests/support/test_env.h"

using namespace mdlSotrava;

namespace {
// Real key events, as the keyboard delivers them to the box.
void key(QLineEdit& box, int qtKey, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The box inserts the event's text, not its key code, so a printable key needs both. sendEvent
    // returns only after the event is handled, which is why the box can be read right after.
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(&box, &release);
}

// Upper and lower case give the same key, as on a keyboard; the case survives only in the event's
// text. '7' becomes Key_0 + 7 and 'c' becomes Key_A + 2, which holds for the plain letters A to Z
// only.
int qtKeyOf(QChar c)
{
    if (c == u'.') return Qt::Key_Period;
    if (c == u'-') return Qt::Key_Minus;
    if (c == u' ') return Qt::Key_Space;
    if (c.isDigit()) return Qt::Key_0 + c.digitValue();
    if (c.isLetter()) return Qt::Key_A + (c.toUpper().unicode() - 'A');
    return Qt::Key_unknown;
}

// One key at a time, so each character meets the text and caret that the one before it left.
void type(QLineEdit& box, const QString& chars)
{
    for (QChar c : chars) key(box, qtKeyOf(c), QString(c));
}

// The text and the caret position expected together after a key: an edit can give the right text
// and still leave the caret in the wrong place.
struct Caret {
    QString text;
    int caret;
};
Caret state(const QLineEdit& box) { return {box.text(), box.cursorPosition()}; }

// A box with the filter's default settings, which the tests below show to be 12 characters, two
// decimals and no sign. The test framework builds a new fixture for each test, so no text or caret
// carries over between them.
class DecimalBox : public ::testing::Test {
protected:
    void SetUp() override { InstallDecimalKeyFilter(&box); }
    // Puts the text in without key events, so the filter has no part in it. The caret is set
    // second because setText moves it to the end.
    void start(const QString& text, int caret)
    {
        box.setText(text);
        box.setCursorPosition(caret);
    }
    QLineEdit box;
};
} // namespace

// The bare filters change the character code in place: an allowed code stays, a refused one
// becomes 0. So '.' gives 0 from the digits filter and stays '.' in the amount filter, while 13
// gives 0 from both.
TEST(KeyFilterProcedures, DigitsOnlyAndAmountCharacters)
{
    struct Case {
        int ch;
        bool digitsOnly;
        bool amount;
    };
    const Case cases[] = {
        {'0', true, true}, {'7', true, true}, {'9', true, true}, {8, true, true},   {'.', false, true},
        {'-', false, true}, {13, false, false}, {'a', false, false}, {'Z', false, false}, {' ', false, false},
        {'+', false, false}, {',', false, false}, {22, false, false},
    };
    for (const Case& c : cases) {
        // Each filter gets its own copy, since the first would otherwise hand its 0 on to the
        // second.
        int d = c.ch, a = c.ch;
        DigitsOnlyKeyFilter(d);
        AmountKeyFilter(a);
        EXPECT_EQ(d, c.digitsOnly ? c.ch : 0) << c.ch;
        EXPECT_EQ(a, c.amount ? c.ch : 0) << c.ch;
    }
}

TEST(KeyFilterProcedures, FiltersOnBoxesSwallowWhatTheyDoNotAllow)
{
    QLineEdit digits, amount;
    InstallDigitsOnlyKeyFilter(&digits);
    InstallAmountKeyFilter(&amount);
    type(digits, QStringLiteral("1a2.-3 b"));
    // The bare amount filter lets '-' through wherever it is typed; the filter on the box also
    // looks at the place. After "12." the sign is refused and the 3 still goes in, giving "12.3".
    type(amount, QStringLiteral("1a2.-3 b"));
    EXPECT_EQ(digits.text(), QStringLiteral("123"));
    EXPECT_EQ(amount.text(), QStringLiteral("12.3"));  // a sign inside the number is no number
    key(digits, Qt::Key_Backspace);
    EXPECT_EQ(digits.text(), QStringLiteral("12"));
    // Moving keys still move the caret.
    key(digits, Qt::Key_Home);
    EXPECT_EQ(digits.cursorPosition(), 0);
    // Pasting could bring in anything: swallowed like a letter.
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    key(digits, Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(digits.text(), QStringLiteral("12"));
}

TEST_F(DecimalBox, AnEmptyBoxShowsTheFormatFromItsFirstKeyEvent)
{
    key(box, Qt::Key_Right);
    EXPECT_EQ(box.text(), QStringLiteral("0.00"));
    EXPECT_EQ(box.cursorPosition(), 1); // the right arrow passed after the caret went to 0
    EXPECT_EQ(box.maxLength(), 12);
    EXPECT_TRUE(box.alignment() & Qt::AlignRight);

    QLineEdit other;
    // Called directly, with no filter and no key event. The return value is the key left for the
    // box to handle, and 0 would mean it is swallowed. The function itself only lays out "0.00"
    // and selects the first 0, so the 5 is not in the text yet.
    EXPECT_EQ(ValidateDecimalKey(&other, '5', 12, 2, 1, kKeyPress, false), '5');
    EXPECT_EQ(other.text(), QStringLiteral("0.00"));
    EXPECT_EQ(other.selectedText(), QStringLiteral("0")); // the digit will replace the first 0
}

// The steps run on one box without a reset. The 5 takes the place of the 0, the 3 is inserted
// before the point, and the typed point only moves the caret over the one already there. From then
// on digits overwrite the decimals, 53.70 and then 53.75, and the 6 finds no place left.
TEST_F(DecimalBox, TypingFillsTheWholePartThenTheDecimals)
{
    const std::pair<const char*, Caret> steps[] = {
        {"5", {"5.00", 1}}, {"3", {"53.00", 2}}, {".", {"53.00", 3}}, {"7", {"53.70", 4}},
        {"5", {"53.75", 5}}, {"6", {"53.75", 5}}, // the decimals are full
    };
    for (const auto& [typed, after] : steps) {
        type(box, QString::fromLatin1(typed));
        EXPECT_EQ(box.text(), after.text) << typed;
        EXPECT_EQ(box.cursorPosition(), after.caret) << typed;
    }
}

TEST_F(DecimalBox, DigitsInTheWholePart)
{
    struct Case {
        const char* text;
        int caret;
        const char* typed;
        const char* after;
    };
    // A digit replaces the one after the caret, but right before the point there is none to
    // replace, so it is inserted and the whole part grows. That needs room: "123456789.00" already
    // has 12 characters, the limit, so the 5 is dropped.
    const Case cases[] = {
        {"5.00", 0, "0", "5.00"},           // no leading zero
        {"0.00", 1, "0", "0.00"},           // anywhere in the whole part of 0
        {"0.00", 1, "4", "4.00"},           // the caret jumps to the start of a zero number
        {"53.75", 1, "9", "59.75"},         // replaces the digit after the caret
        {"53.75", 2, "1", "531.75"},        // right before the point: inserted
        {"123456789.00", 9, "5", "123456789.00"}, // the box is full
        {"53.75", 0, "a", "53.75"},         // letters, "-" and blanks are swallowed
        {"53.75", 0, "-", "53.75"},
        {"53.75", 0, " ", "53.75"},
    };
    for (const Case& c : cases) {
        start(QString::fromLatin1(c.text), c.caret);
        type(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after)) << c.text << " " << c.caret << " " << c.typed;
    }
    // Return carries a text of its own, "\r", which must not end up in the number.
    start(QStringLiteral("53.75"), 5);
    key(box, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(box.text(), QStringLiteral("53.75"));
}

// Backspace in the decimals leaves a 0 at the end instead of a shorter number, 53.75 to 53.70 to
// 53.00. With the caret right after the point it changes nothing, so the point can't be removed.
// In the whole part digits do go, and when the last one is gone a 0 takes its place.
TEST_F(DecimalBox, BackspaceAndDeleteKeepTheLayout)
{
    start(QStringLiteral("53.75"), 5);
    const Caret backspaces[] = {{"53.70", 4}, {"53.00", 3}, {"53.00", 3}};
    for (const Caret& after : backspaces) {
        key(box, Qt::Key_Backspace);
        EXPECT_EQ(state(box).text, after.text);
        EXPECT_EQ(state(box).caret, after.caret);
    }
    box.setCursorPosition(2);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(state(box).text, QStringLiteral("5.00"));
    EXPECT_EQ(state(box).caret, 1);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(state(box).text, QStringLiteral("0.00"));
    EXPECT_EQ(state(box).caret, 0);

    struct Case {
        int caret;
        const char* after;
    };
    // Delete at 3 removes the 7, the 5 moves up and a 0 fills the end, 53.50. At 2 the point is
    // next and stays; at 5 nothing follows the caret. The caret doesn't move in any of the four.
    for (const Case& c : {Case{3, "53.50"}, Case{2, "53.75"}, Case{0, "3.75"}, Case{5, "53.75"}}) {
        start(QStringLiteral("53.75"), c.caret);
        key(box, Qt::Key_Delete);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after)) << c.caret;
        EXPECT_EQ(box.cursorPosition(), c.caret);
    }
    start(QStringLiteral("3.75"), 0);
    key(box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("0.75")); // a leading point gets its zero
}

// setSelection takes a start and a length, so (3, 2) covers both decimals of 53.75. Each part sets
// the text again first, which also drops the old selection.
TEST_F(DecimalBox, SelectionsAreReplacedWithinTheLayout)
{
    start(QStringLiteral("53.75"), 0);
    box.selectAll();
    type(box, QStringLiteral("8"));
    EXPECT_EQ(box.text(), QStringLiteral("8.00"));

    box.setText(QStringLiteral("53.75"));
    box.setSelection(3, 2);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("53.00"));
    EXPECT_EQ(box.cursorPosition(), 3);

    box.setText(QStringLiteral("53.75"));
    box.setSelection(3, 2);
    type(box, QStringLiteral("4"));
    EXPECT_EQ(box.text(), QStringLiteral("53.40"));

    box.setText(QStringLiteral("53.75"));
    // A 5 is left on each side of the gap. The point goes back between them and a 0 fills the
    // second decimal: 5.50.
    box.setSelection(1, 3); // "3.7" holds the point
    key(box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("5.50"));

    box.setText(QStringLiteral("53.75"));
    box.setSelection(0, 1);
    key(box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("3.75"));

    box.setText(QStringLiteral("53.75"));
    box.setSelection(0, 2);
    type(box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("9.75"));
}

// Keys that only move the caret have to reach the box unchanged, and the text must come through
// them as it was.
TEST_F(DecimalBox, MovingKeysPass)
{
    start(QStringLiteral("53.75"), 2);
    key(box, Qt::Key_Left);
    EXPECT_EQ(box.cursorPosition(), 1);
    key(box, Qt::Key_End);
    EXPECT_EQ(box.cursorPosition(), 5);
    key(box, Qt::Key_Home);
    EXPECT_EQ(box.cursorPosition(), 0);
    EXPECT_EQ(box.text(), QStringLiteral("53.75"));
}

// A box of 5 characters with no decimals and a sign allowed. The minus works as a switch: typed
// anywhere, it goes to the front, or comes off if it is there already. The caret moves along with
// the digits, from 2 to 3 as 72 becomes -72.
TEST(ValidateDecimalKeyTest, WholeNumbersAndTheSign)
{
    QLineEdit box;
    InstallDecimalKeyFilter(&box, 5, 0, 0, true);
    type(box, QStringLiteral("12"));
    EXPECT_EQ(box.text(), QStringLiteral("12"));
    box.setCursorPosition(0);
    type(box, QStringLiteral("0"));
    EXPECT_EQ(box.text(), QStringLiteral("12")); // no leading zero
    type(box, QStringLiteral("7"));
    EXPECT_EQ(box.text(), QStringLiteral("72")); // overwrites the digit after the caret
    box.setCursorPosition(2);
    type(box, QStringLiteral("-"));
    EXPECT_EQ(box.text(), QStringLiteral("-72"));
    EXPECT_EQ(box.cursorPosition(), 3);
    type(box, QStringLiteral("34"));
    EXPECT_EQ(box.text(), QStringLiteral("-7234"));
    type(box, QStringLiteral("5"));
    EXPECT_EQ(box.text(), QStringLiteral("-7234")); // full
    type(box, QStringLiteral("-"));
    EXPECT_EQ(box.text(), QStringLiteral("7234"));
    // Four digits are the most without a sign, though the box holds five characters; otherwise a
    // later minus would have no room.
    box.setCursorPosition(4);
    type(box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("7234")); // the last place stays free for the sign
    type(box, QStringLiteral("x."));
    EXPECT_EQ(box.text(), QStringLiteral("7234"));

    // A minus never stays behind alone: when the last digit goes, the sign goes with it and the
    // box is empty. Whole numbers get no 0 put back, unlike a box with decimals.
    box.setText(QStringLiteral("-5"));
    box.setCursorPosition(2);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QString());
    box.setText(QStringLiteral("-5"));
    box.setCursorPosition(0);
    key(box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QStringLiteral("-5")); // the minus stays
    box.setCursorPosition(1);
    key(box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), QString());
    box.setText(QStringLiteral("345"));
    box.setCursorPosition(3);
    key(box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), QStringLiteral("34"));
}

// Even "0.00" needs four characters, so a length of 3 with two decimals can't work. The key is
// swallowed, the 12 already in the box is erased and one message is shown. The prompter is shared
// between tests, so it is cleared first to make the count of 1 mean this call.
TEST(ValidateDecimalKeyTest, DecimalsThatCannotFitAreRefusedWithAMessage)
{
    testenv::prompter().clear();
    QLineEdit box;
    box.setText(QStringLiteral("12"));
    EXPECT_EQ(ValidateDecimalKey(&box, '5', 3, 2, 1, kKeyPress, false), 0);
    EXPECT_EQ(box.text(), QString());
    ASSERT_EQ(testenv::prompter().shown.size(), 1u);
    EXPECT_EQ(testenv::prompter().last(), QStringLiteral("Invalid decimal length ...!"));
    EXPECT_EQ(testenv::prompter().shown[0].icon, plat::Icon::Information);
    testenv::prompter().clear();
    // Another event kind is not handled at all.
    box.setText(QStringLiteral("abc"));
    EXPECT_EQ(ValidateDecimalKey(&box, 'x', 12, 2, 1, 7, false), 'x');
    EXPECT_EQ(box.text(), QStringLiteral("abc"));
}

TEST(KeyFilterGuards, APasteIsTakenOnlyWhenTheWholeTextIsWhatTheFilterTypes)
{
    // The context menu's Paste (QLineEdit::paste) and a drop go past the key filters;
    // the guard undoes what leaves text the filter could never have typed.
    QLineEdit digits, amount, remit, signedWhole;
    InstallDigitsOnlyKeyFilter(&digits);
    InstallAmountKeyFilter(&amount);
    InstallDecimalKeyFilter(&remit);
    InstallDecimalKeyFilter(&signedWhole, 5, 0, 0, true);
    struct Case {
        QLineEdit* box;
        const char* before;
        const char* pasted;
        const char* after;
    };
    // The starting text is empty in these cases, so a refused paste leaves an empty box. A paste
    // is taken or undone as a whole: "12abc" doesn't leave 12, and "12.345" isn't cut to two
    // decimals. The same "-72" that a signed box takes would be refused by the digits box.
    const Case cases[] = {
        {&digits, "", "-5", ""},          {&digits, "", "12abc", ""},     {&digits, "", "35", "35"},
        {&digits, "", "1e5", ""},         {&amount, "", "1-2", ""},       {&amount, "", "-12.5", "-12.5"},
        {&amount, "", "1,500", ""},       {&amount, "", "1.2.3", ""},     {&remit, "", "-50", ""},
        {&remit, "", "12.345", ""},       {&remit, "", "12.34", "12.34"}, {&remit, "", "abc", ""},
        {&signedWhole, "", "-72", "-72"}, {&signedWhole, "", "7.5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pasted) + " into " + c.box->objectName().toStdString());
        c.box->setText(QString::fromLatin1(c.before));
        c.box->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        c.box->paste();
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.after));
    }
}

TEST(KeyFilterGuards, TheWholeTextRulesAndTheSavesCheck)
{
    // A shape says whether a sign may stand in front and how many decimals may follow. "-0.50"
    // fails {false, 2} and passes {true, 2}; "0.001" fails for its third decimal. Text still being
    // typed has to pass too, such as "-", "12." or nothing at all, or the guard would undo it
    // halfway.
    struct Case {
        const char* text;
        NumberText shape;
        bool allowed;
    };
    const Case cases[] = {
        {"", kWholeNumberText, true},        {"007", kWholeNumberText, true},   {"-1", kWholeNumberText, false},
        {"1.0", kWholeNumberText, false},    {" 1", kWholeNumberText, false},   {"-", kAmountText, true},
        {"-.5", kAmountText, true},          {"12.123456", kAmountText, true},  {"12-", kAmountText, false},
        {"1e5", kAmountText, false},         {"0.00", {false, 2}, true},        {"0.001", {false, 2}, false},
        {"-0.50", {false, 2}, false},        {"-0.50", {true, 2}, true},        {"12.", {false, 2}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberTextAllowed(QString::fromLatin1(c.text), c.shape), c.allowed) << c.text;

    // A save looks at every guarded box its screen shows whose text the user changed;
    // text the program put in is not guarded on its way in, and saves as it came.
    QWidget screen;
    auto* a = new QLineEdit(&screen);
    auto* b = new QLineEdit(&screen);
    auto* hidden = new QLineEdit(&screen);
    auto* plain = new QLineEdit(&screen);
    InstallDigitsOnlyKeyFilter(a);
    InstallDecimalKeyFilter(b);
    InstallDigitsOnlyKeyFilter(hidden);
    a->setText(QStringLiteral("12"));
    b->setText(QStringLiteral("0.00"));
    hidden->setText(QStringLiteral("x"));
    // Set after the text, because setText marks a box as unmodified. This box now has refused text
    // and a user's change, so being hidden is the only thing that keeps it out of the check.
    hidden->setModified(true);
    hidden->hide();
    plain->setText(QStringLiteral("anything"));
    // The screen itself is never shown here, yet b is found further down. The check must therefore
    // go by whether a box was hidden on its screen, not by whether it is visible at the moment.
    EXPECT_EQ(FirstRefusedNumberBox(&screen), nullptr);
    b->setText(QStringLiteral("-60.00"));
    EXPECT_EQ(FirstRefusedNumberBox(&screen), nullptr) << "as the program set it";
    b->setModified(true);  // as a user's change (an undo, a drop) leaves it
    EXPECT_EQ(FirstRefusedNumberBox(&screen), b);
    EXPECT_FALSE(NumberTextAllowed(b));
    // A box whose guard follows its column: none, then digits.
    QLineEdit cell;
    cell.setText(QStringLiteral("-5"));
    GuardNumberText(&cell, nullptr);
    EXPECT_TRUE(NumberTextAllowed(&cell));
    // A second call replaces the box's rule, and a null one lifts it. Asking about a single box
    // ignores whether the user changed it: the -5 was set by the program and is still refused
    // under the digits rule.
    GuardNumberText(&cell, &kWholeNumberText);
    EXPECT_FALSE(NumberTextAllowed(&cell));
    GuardNumberText(&cell, nullptr);
    EXPECT_TRUE(NumberTextAllowed(&cell));
}
