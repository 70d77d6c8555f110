/*
 * Checks that Enter moves the focus between inputs and that twips convert to pixels. Both key
 * tests install the entry keys on a small screen, show and activate it, and set the focus. They
 * let the event loop run before sending Return, since the focus must have settled first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui.h"

TEST(EntryKeys, EnterMovesToTheNextInputWhateverTheScreensFirstChild)
{
    QWidget screen;
    auto* first = new QPushButton(QStringLiteral("first child"), &screen); // not an input
    auto* a = new QLineEdit(&screen);
    auto* b = new QLineEdit(&screen);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(a);
    layout->addWidget(b);
    // The button is the first child created but the last in the layout, so the two orders differ.
    layout->addWidget(first);
    plat::installEntryKeys(&screen);
    plat::installEntryKeys(&screen); // twice: still one filter, one move per Enter
    screen.show();
    QApplication::setActiveWindow(&screen);
    a->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(a->hasFocus());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(a, &enter);
    EXPECT_TRUE(b->hasFocus());
}

TEST(EntryKeys, EnterLeavesADateBox)
{
    QWidget screen;
    auto* date = new QDateEdit(&screen);
    auto* after = new QLineEdit(&screen);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(date);
    layout->addWidget(after);
    plat::installEntryKeys(&screen);
    screen.show();
    QApplication::setActiveWindow(&screen);
    date->setFocus();
    QApplication::processEvents();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to whichever widget really holds the focus, without assuming it is the date box
    // itself.
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    EXPECT_TRUE(after->hasFocus());
}

TEST(Geometry, FifteenTwipsMakeAPixel)
{
    // 6540 / 15 is exactly 436, so no rounding is involved.
    EXPECT_EQ(plat::twipsToPx(6540), 436);
    EXPECT_EQ(plat::twipsToPx(15), 1);
    EXPECT_EQ(plat::twipsToPx(0), 0);
}
