#pragma once
// The report-style list of the matching screens, the product and scheme choices and the
// option lists: headed columns (widths in twips), one line per item whose first column is
// the item's text and whose further columns are its sub-texts, optional check boxes.
// Items are addressed by their index from 0, in the order they were added.
#include <QIcon>
#include <QTreeWidget>
#include <vector>

namespace plat {

class ItemList : public QTreeWidget {
    Q_OBJECT
public:
    explicit ItemList(QWidget* parent = nullptr);

    /// Appends a headed column; a width of 0 hides it (its texts stay readable).
    /// Returns the column's index.
    int addColumn(const QString& heading, int widthTwips, Qt::Alignment align = Qt::AlignLeft);
    /// The first column with this heading (exact text), -1 when there is none.
    int columnOf(const QString& heading) const;
    void setHeading(int col, const QString& text);
    QString heading(int col) const;
    /// Column count as added (0 after clearColumns).
    int columns() const { return int(m_align.size()); }
    /// Removes every column (the items stay, without their texts).
    void clearColumns();
    /// Removes every item.
    void clearItems();

    /// Appends an item with the text of column 0; returns its index.
    int addItem(const QString& text, const QIcon& icon = QIcon());
    int count() const { return topLevelItemCount(); }
    /// The text of a cell; outside the list "".
    QString cell(int item, int col) const;
    /// Writes a cell (items and columns outside the list are ignored).
    void setCell(int item, int col, const QString& text);

    /// Shows or hides the items' check boxes; hiding them clears no tick.
    void setCheckable(bool on);
    bool isCheckable() const { return m_checkable; }
    bool isChecked(int item) const;
    /// Ticks or unticks from code; itemChecked is not emitted (only the user's ticks are).
    void setChecked(int item, bool on);

    /// The selected item's index, -1 when none.
    int selected() const;
    /// Makes the item the selected (and current) one; -1 clears the selection.
    void setSelected(int item);
    /// Scrolls the item into view.
    void scrollTo(int item);
    using QTreeWidget::scrollTo;

signals:
    /// A mouse click on an item.
    void itemClickedAt(int item);
    /// The user ticked or unticked an item's check box.
    void itemChecked(int item, bool on);
    /// Double-click on an item, or Enter with an item selected.
    void itemChosen(int item);
    /// Every change of the selected item (mouse, keys or code); -1 when none is left.
    void selectionMoved(int item);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* at(int item) const;
    int indexOf(const QTreeWidgetItem* it) const;
    void applyCheckable(QTreeWidgetItem* it);

    std::vector<Qt::Alignment> m_align;
    bool m_checkable = false;
    bool m_silentCheck = false;
};

} // namespace plat
