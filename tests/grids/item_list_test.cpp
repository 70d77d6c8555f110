/*
 * Drives an ItemList both by code and by simulated user input, and checks which signals each path
 * raises. Products fills three columns and three rows in its constructor and connects its
 * recording lambdas only afterwards, so ticks, chosen and clicked start empty in each test. Its
 * key and mouse helpers send Qt events synchronously, so a test can read the vectors straight
 * after the call. Tests that use those helpers call show() first, because item positions depend on
 * a laid-out list.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>
#include <vector>

#include "platform/item_list.h"

using plat::ItemList;

namespace {

// Two columns like the product list: the name, and the code kept beside it.
struct Products {
    ItemList list;
    // Item index and new state, in the order the signals arrive, so a test can check the sequence
    // as well as the count.
    std::vector<std::pair<int, bool>> ticks;
    std::vector<int> chosen, clicked;

    Products()
    {
        list.addColumn(QStringLiteral("Product"), 3000, Qt::AlignLeft);
        // Width 0 makes the column hidden, yet it keeps its index 1, and its cells are read and
        // written like the others.
        list.addColumn(QStringLiteral("Code"), 0, Qt::AlignLeft);
        list.addColumn(QStringLiteral("Amount"), 1200, Qt::AlignRight);
        const char* rows[][3] = {{"Daily", "DLY", "1,250.00"}, {"Vesper", "VSP", "80.50"}, {"Weekly", "WKL", "0.00"}};
        for (auto& r : rows) {
            const int i = list.addItem(QString::fromLatin1(r[0]));
            list.setCell(i, 1, QString::fromLatin1(r[1]));
            list.setCell(i, 2, QString::fromLatin1(r[2]));
        }
        QObject::connect(&list, &ItemList::itemChecked, [this](int i, bool on) { ticks.emplace_back(i, on); });
        QObject::connect(&list, &ItemList::itemChosen, [this](int i) { chosen.push_back(i); });
        QObject::connect(&list, &ItemList::itemClickedAt, [this](int i) { clicked.push_back(i); });
    }
    void show()
    {
        list.resize(320, 160);
        list.show();
        QApplication::processEvents();
    }
    void key(int k)
    {
        // The space bar carries its text " " as a real key press would; the other keys are sent
        // without text.
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, k == Qt::Key_Space ? QStringLiteral(" ") : QString());
        QApplication::sendEvent(&list, &press);
    }
    void mouse(QEvent::Type type, QPoint at)
    {
        // Qt reports the buttons still down after the event, so a release of the left button has
        // none held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent ev(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &ev);
    }
    // A point halfway across column 0, in viewport coordinates as mouse() expects. With the column
    // 200 pixels wide this is 100 pixels right of the item's left edge, over the item itself
    // rather than at its edge. The item must be laid out, so call show() first.
    QPoint textOf(int item) const
    {
        const QRect r = list.visualItemRect(list.topLevelItem(item));
        return QPoint(r.left() + list.columnWidth(0) / 2, r.center().y());
    }
};

} // namespace

TEST(ItemList, ColumnsByHeadingAndCells)
{
    Products p;
    EXPECT_EQ(p.list.columns(), 3);
    EXPECT_EQ(p.list.columnOf(QStringLiteral("Code")), 1);
    EXPECT_EQ(p.list.columnOf(QStringLiteral("Amount")), 2);
    EXPECT_EQ(p.list.columnOf(QStringLiteral("code")), -1); // headings match exactly
    EXPECT_EQ(p.list.columnOf(QStringLiteral("Balance")), -1);
    EXPECT_TRUE(p.list.isColumnHidden(1));
    // 3000 twips at 15 twips to the pixel.
    EXPECT_EQ(p.list.columnWidth(0), 200);

    EXPECT_EQ(p.list.count(), 3);
    EXPECT_EQ(p.list.cell(1, 0), QStringLiteral("Vesper"));
    EXPECT_EQ(p.list.cell(1, 1), QStringLiteral("VSP")); // hidden, still readable
    EXPECT_EQ(p.list.cell(0, 2), QStringLiteral("1,250.00"));
    EXPECT_EQ(Qt::Alignment(p.list.topLevelItem(0)->textAlignment(2)), Qt::AlignRight | Qt::AlignVCenter);
    // One step outside on each side: with three items and three columns, index 3 is the first
    // invalid one.
    for (auto [i, c] : {std::pair{-1, 0}, {3, 0}, {0, 3}, {0, -1}}) EXPECT_EQ(p.list.cell(i, c), QString());
    p.list.setCell(7, 0, QStringLiteral("x")); // ignored
    EXPECT_EQ(p.list.count(), 3);

    p.list.setHeading(2, QStringLiteral("Balance"));
    EXPECT_EQ(p.list.columnOf(QStringLiteral("Balance")), 2);
    EXPECT_EQ(p.list.columnOf(QStringLiteral("Amount")), -1);

    // The hidden in-memory table of the analysis screens: columns rebuilt from scratch.
    p.list.clearItems();
    // The items go before the columns, and the column numbers start again at 0 for the next
    // addColumn.
    p.list.clearColumns();
    EXPECT_EQ(p.list.count(), 0);
    EXPECT_EQ(p.list.columns(), 0);
    EXPECT_EQ(p.list.columnOf(QStringLiteral("Product")), -1);
    EXPECT_EQ(p.list.addColumn(QStringLiteral("Agent"), 1500), 0);
    EXPECT_EQ(p.list.addColumn(QStringLiteral("Target"), 900, Qt::AlignRight), 1);
    EXPECT_EQ(p.list.columnOf(QStringLiteral("Target")), 1);
    EXPECT_FALSE(p.list.isColumnHidden(0));
    const int i = p.list.addItem(QStringLiteral("AG01"));
    p.list.setCell(i, 1, QStringLiteral("12"));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(p.list.cell(0, 1), QStringLiteral("12"));
}

TEST(ItemList, UserTicksAreHeardCodeTicksAreNot)
{
    Products p;
    p.list.setCheckable(true);
    p.show();

    // Code ticks and texts written by code raise no event.
    p.list.setChecked(0, true);
    p.list.setCell(0, 2, QStringLiteral("5.00"));
    EXPECT_TRUE(p.list.isChecked(0));
    EXPECT_FALSE(p.list.isChecked(1));
    EXPECT_TRUE(p.ticks.empty());

    // The user ticks with the space bar on the selected item.
    p.list.setSelected(1);
    p.list.setFocus();
    p.key(Qt::Key_Space);
    EXPECT_TRUE(p.list.isChecked(1));
    p.key(Qt::Key_Space);
    EXPECT_FALSE(p.list.isChecked(1));
    EXPECT_EQ(p.ticks, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));

    // Hiding the boxes keeps the ticks; showing them again shows the same ticks.
    p.list.setCheckable(false);
    EXPECT_TRUE(p.list.isChecked(0));
    // The check state role is empty while isChecked still answers true, so the tick cannot live in
    // that role alone.
    EXPECT_FALSE(p.list.topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    p.list.setCheckable(true);
    EXPECT_EQ(p.list.topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(p.ticks.size(), 2u);

    // Items added to a checkable list come unticked, with a box.
    const int i = p.list.addItem(QStringLiteral("Monthly"));
    EXPECT_FALSE(p.list.isChecked(i));
    EXPECT_EQ(p.list.topLevelItem(i)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(p.ticks.size(), 2u);
}

TEST(ItemList, EnterAndDoubleClickChooseTheSelectedItem)
{
    Products p;
    p.show();
    EXPECT_EQ(p.list.selected(), -1);
    p.key(Qt::Key_Return); // nothing selected: nothing chosen
    EXPECT_TRUE(p.chosen.empty());

    p.list.setSelected(2);
    EXPECT_EQ(p.list.selected(), 2);
    p.key(Qt::Key_Return);
    p.key(Qt::Key_Enter);
    EXPECT_EQ(p.chosen, (std::vector<int>{2, 2}));

    p.chosen.clear();
    const QPoint at = p.textOf(1);
    p.mouse(QEvent::MouseButtonPress, at);
    p.mouse(QEvent::MouseButtonRelease, at);
    EXPECT_EQ(p.clicked, (std::vector<int>{1}));
    EXPECT_EQ(p.list.selected(), 1);
    EXPECT_TRUE(p.chosen.empty());
    // Qt delivers a double click after a complete first click, hence the press and release above.
    // The single click only selected the item.
    p.mouse(QEvent::MouseButtonDblClick, at);
    p.mouse(QEvent::MouseButtonRelease, at);
    EXPECT_EQ(p.chosen, (std::vector<int>{1}));

    // -1 clears the selection, matching what selected() returns when there is none.
    p.list.setSelected(-1);
    EXPECT_EQ(p.list.selected(), -1);
}

TEST(ItemList, SelectionMovesAreHeard)
{
    Products p;
    p.show();
    std::vector<int> moves;
    QObject::connect(&p.list, &ItemList::selectionMoved, [&](int i) { moves.push_back(i); });
    p.list.setSelected(0);
    p.list.setFocus();
    p.key(Qt::Key_Down);
    EXPECT_EQ(p.list.selected(), 1);
    p.list.scrollTo(2);
    p.list.scrollTo(9); // outside: ignored
    // Unlike ticks, a selection made by code is heard: 0 comes from setSelected and 1 from the
    // Down key. Neither scrollTo adds an entry.
    EXPECT_EQ(moves, (std::vector<int>{0, 1}));
}
