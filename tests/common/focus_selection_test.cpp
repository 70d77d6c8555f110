// A box that selects its text on focus, read-only or typed into, by the screen's entry
// keys or by its own binding: the box that keeps the focus has its text selected, a box
// the focus only passed through in the same moment shows none, and neither does one the
// user left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "common/controls.h"
#include "platform/ui.h"

namespace {

struct Binding {
    const char* name;
    std::function<void(QWidget* screen, QLineEdit* box)> bind;
};
const Binding kEntryKeys{"the screen's entry keys", [](QWidget* screen, QLineEdit*) { plat::installEntryKeys(screen); }};
const Binding kOwn{"the box's own binding", [](QWidget*, QLineEdit* box) { common::SelectAllOnFocus(box); }};

TEST(SelectionOnFocus, OnlyTheBoxThatKeepsTheFocusShowsItsTextSelected)
{
    struct Case {
        Binding binding;
        bool readOnly;
    };
    const Case cases[] = {{kEntryKeys, true}, {kEntryKeys, false}, {kOwn, true}, {kOwn, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.binding.name) + (c.readOnly ? ", read-only" : ", typed into"));
        QWidget screen;
        auto* first = new QLineEdit(QStringLiteral("TVM"), &screen);
        auto* second = new QLineEdit(QStringLiteral("01-Jan-2008 To 07-Jan-2008"), &screen);
        auto* third = new QLineEdit(QStringLiteral("P1"), &screen);
        auto* layout = new QVBoxLayout(&screen);
        for (QLineEdit* box : {first, second, third}) {
            box->setReadOnly(c.readOnly);
            layout->addWidget(box);
            c.binding.bind(&screen, box);
        }
        screen.show();
        QApplication::setActiveWindow(&screen);

        // The window opens on its first box and the screen moves the focus on at once.
        first->setFocus();
        second->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(second->hasFocus());
        EXPECT_FALSE(first->hasSelectedText()) << "selected without the focus";
        EXPECT_EQ(second->selectedText(), second->text());

        // The user clicks into the third box: the second is left without a selection.
        QTest::mouseClick(third, Qt::LeftButton, Qt::NoModifier, third->rect().center());
        QApplication::processEvents();
        ASSERT_TRUE(third->hasFocus());
        EXPECT_FALSE(second->hasSelectedText());
        EXPECT_EQ(third->selectedText(), third->text());
    }
}

} // namespace
