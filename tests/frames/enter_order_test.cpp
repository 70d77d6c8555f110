// The declared Enter order: Enter follows the declared pairs, past the name box the tab
// order would visit, through a date box and an editable list, past a closed box, by a
// chooser; undeclared boxes keep the tab-order Enter of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "common/enter_order.h"
#include "platform/ui.h"
#include "tests/support/test_env.h"

namespace {

struct Screen {
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    QLineEdit* code = add<QLineEdit>("code");
    QLineEdit* name = add<QLineEdit>("name");  // next in the tab order, passed over by Enter
    QDateEdit* date = add<QDateEdit>("date");
    QComboBox* list = add<QComboBox>("list");
    QLineEdit* closed = add<QLineEdit>("closed");
    QCheckBox* tick = add<QCheckBox>("tick");
    QLineEdit* free = add<QLineEdit>("free");  // undeclared: the tab order
    QLineEdit* after = add<QLineEdit>("after");
    QPushButton* show = add<QPushButton>("show");
    common::EnterOrder* order = nullptr;

    template <class W>
    W* add(const char* objectName)
    {
        if (!w->layout()) new QVBoxLayout(w.get());
        auto* c = new W(w.get());
        c->setObjectName(QString::fromLatin1(objectName));
        w->layout()->addWidget(c);
        return c;
    }

    Screen()
    {
        list->setEditable(true);
        list->addItems({QStringLiteral("A"), QStringLiteral("B")});
        closed->setEnabled(false);
        plat::installEntryKeys(w.get());
        order = new common::EnterOrder({{code, date}, {date, list}, {list, closed}, {closed, tick}}, w.get());
        order->add(tick, [this] { return tick->isChecked() ? static_cast<QWidget*>(show) : code; });
        // The screen's tab-order Enter put on again after the order, as a frame does
        // after adding boxes: the declared boxes keep their order all the same.
        plat::installEntryKeys(w.get());
        w->show();
    }

    // Enter as the user presses it: on the widget that has the focus.
    QWidget* enterFrom(QWidget* box)
    {
        QApplication::setActiveWindow(w.get());
        box->setFocus();
        QCoreApplication::processEvents();
        QWidget* focused = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(focused ? focused : box, &press);
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
};

TEST(EnterOrder, EnterFollowsTheDeclaredPairs)
{
    Screen s;
    EXPECT_EQ(s.enterFrom(s.code), s.date);   // past the name box
    EXPECT_EQ(s.enterFrom(s.date), s.list);   // out of the date box's text part
    // Out of the editable list, past the closed box to the closed box's own next.
    QWidget* afterList = s.enterFrom(s.list);
    EXPECT_EQ(afterList, s.tick);
    s.closed->setEnabled(true);
    EXPECT_EQ(s.enterFrom(s.list), s.closed);
    // A chooser: where Enter goes depends on the tick.
    EXPECT_EQ(s.enterFrom(s.tick), s.code);
    s.tick->setChecked(true);
    EXPECT_EQ(s.enterFrom(s.tick), s.show);
    // An undeclared box keeps the screen's tab-order Enter.
    EXPECT_EQ(s.enterFrom(s.free), s.after);
}

TEST(EnterOrder, AWalkWithNoBoxToTakeTheFocusLeavesItWhereItIs)
{
    Screen s;
    s.order->chain({s.free, s.closed});  // free -> closed (disabled) -> tick (hidden)
    s.tick->hide();
    s.order->add(s.tick, s.free);
    EXPECT_EQ(s.enterFrom(s.free), s.free);
    EXPECT_EQ(s.order->next(s.code), s.date);
    EXPECT_TRUE(s.order->declares(s.free));
    EXPECT_FALSE(s.order->declares(s.after));
    // A later pair for a box replaces its earlier one.
    s.order->add(s.code, s.after);
    EXPECT_EQ(s.enterFrom(s.code), s.after);
}

} // namespace
