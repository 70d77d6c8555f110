/*
 * Presents a flat list on QTreeWidget, with items addressed by row number and columns added one at
 * a time. Each item keeps its tick under kTickRole, apart from the visible check box, so
 * setCheckable() can hide and show the boxes without losing ticks. The itemChanged handler turns a
 * user's click on a box into itemChecked, while m_silentCheck mutes it for ticks set by code.
 * Double click and Enter both end in itemChosen.
 */
#include "platform/item_list.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "platform/flex_grid.h"
#include "platform/ui.h"

namespace plat {
namespace {
// The tick as the screens set it, kept whether or not the check boxes are shown.
constexpr int kTickRole = Qt::UserRole + 7;
} // namespace

ItemList::ItemList(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    headerItem()->setText(0, QString());
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setItemsExpandable(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTextElideMode(Qt::ElideRight);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(0);
    setFont(FlexGrid::defaultFont());

    // The chosen item stays marked while the user works in another list or box.
    QPalette pal = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    setPalette(pal);

    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) {
        if (const int i = indexOf(it); i >= 0) emit itemClickedAt(i);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int) {
        if (const int i = indexOf(it); i >= 0) emit itemChosen(i);
    });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { emit selectionMoved(selected()); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int col) {
        // Only a change of the shown check box by the user is a tick; texts written by
        // code and ticks set by code pass silently.
        if (m_silentCheck || !m_checkable || col != 0) return;
        const bool on = it->checkState(0) == Qt::Checked;
        // A text change in column 0 arrives here too; box and stored tick then agree, so it stops.
        // Storing the tick raises itemChanged again, hence the flag around it.
        if (on == it->data(0, kTickRole).toBool()) return;
        m_silentCheck = true;
        it->setData(0, kTickRole, on);
        m_silentCheck = false;
        if (const int i = indexOf(it); i >= 0) emit itemChecked(i, on);
    });
}

QTreeWidgetItem* ItemList::at(int item) const
{
    return item >= 0 && item < topLevelItemCount() ? topLevelItem(item) : nullptr;
}

int ItemList::indexOf(const QTreeWidgetItem* it) const
{
    return it ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(it)) : -1;
}

int ItemList::addColumn(const QString& heading, int widthTwips, Qt::Alignment align)
{
    const int col = int(m_align.size());
    m_align.push_back((align & Qt::AlignHorizontal_Mask) ? (align & Qt::AlignHorizontal_Mask) : Qt::AlignLeft);
    // The tree starts with one column, so the first call reuses column 0 and the second grows the
    // tree to two.
    if (columnCount() < col + 1) setColumnCount(col + 1);
    headerItem()->setText(col, heading);
    headerItem()->setTextAlignment(col, m_align.back() | Qt::AlignVCenter);
    for (int i = 0; i < topLevelItemCount(); ++i) topLevelItem(i)->setTextAlignment(col, m_align.back() | Qt::AlignVCenter);
    // Zero or a negative width hides the column; its texts stay readable through cell().
    if (widthTwips <= 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, twipsToPx(widthTwips));
    }
    return col;
}

int ItemList::columnOf(const QString& heading) const
{
    // The match is exact and case-sensitive, and the first of two equal headings wins.
    for (int c = 0; c < columns(); ++c)
        if (headerItem()->text(c) == heading) return c;
    return -1;
}

void ItemList::setHeading(int col, const QString& text)
{
    if (col >= 0 && col < columns()) headerItem()->setText(col, text);
}

QString ItemList::heading(int col) const
{
    return col >= 0 && col < columns() ? headerItem()->text(col) : QString();
}

void ItemList::clearColumns()
{
    m_align.clear();
    setColumnCount(1);
    headerItem()->setText(0, QString());
    // addColumn() may have hidden column 0 through a zero width.
    setColumnHidden(0, false);
}

void ItemList::clearItems()
{
    clear();
}

int ItemList::addItem(const QString& text, const QIcon& icon)
{
    auto* it = new QTreeWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setText(0, text);
    if (!icon.isNull()) it->setIcon(0, icon);
    for (int c = 0; c < columns(); ++c) it->setTextAlignment(c, m_align[size_t(c)] | Qt::AlignVCenter);
    // applyCheckable() reads the tick, so it is stored first.
    it->setData(0, kTickRole, false);
    applyCheckable(it);
    m_silentCheck = true;
    addTopLevelItem(it);
    m_silentCheck = false;
    return topLevelItemCount() - 1;
}

QString ItemList::cell(int item, int col) const
{
    const QTreeWidgetItem* it = at(item);
    // The tree has one column even before addColumn(), so column 0 can be read and written then.
    if (!it || col < 0 || col >= std::max(1, columns())) return QString();
    return it->text(col);
}

void ItemList::setCell(int item, int col, const QString& text)
{
    QTreeWidgetItem* it = at(item);
    if (!it || col < 0 || col >= std::max(1, columns())) return;
    it->setText(col, text);
}

void ItemList::applyCheckable(QTreeWidgetItem* it)
{
    // Restoring the earlier value, rather than false, keeps a caller's own silent stretch going.
    const bool wasSilent = m_silentCheck;
    m_silentCheck = true;
    if (m_checkable) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, it->data(0, kTickRole).toBool() ? Qt::Checked : Qt::Unchecked);
    } else {
        it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
        // An empty value removes the box; Qt::Unchecked would still draw one. The tick under
        // kTickRole stays.
        it->setData(0, Qt::CheckStateRole, QVariant());
    }
    m_silentCheck = wasSilent;
}

void ItemList::setCheckable(bool on)
{
    m_checkable = on;
    for (int i = 0; i < topLevelItemCount(); ++i) applyCheckable(topLevelItem(i));
}

bool ItemList::isChecked(int item) const
{
    const QTreeWidgetItem* it = at(item);
    return it && it->data(0, kTickRole).toBool();
}

void ItemList::setChecked(int item, bool on)
{
    QTreeWidgetItem* it = at(item);
    if (!it) return;
    // Without the flag, ticking an unticked item would undo itself: after the first write the tick
    // is true and the box still unchecked, so the handler would take that for a user's change and
    // store false again. With the boxes hidden just the stored tick changes, and
    // setCheckable(true) shows it later.
    m_silentCheck = true;
    it->setData(0, kTickRole, on);
    if (m_checkable) it->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    m_silentCheck = false;
}

int ItemList::selected() const
{
    const QList<QTreeWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? -1 : indexOf(sel.first());
}

void ItemList::setSelected(int item)
{
    QTreeWidgetItem* it = at(item);
    if (!it) {
        // Qt keeps the selection and the current item apart, so both are cleared. If an item was
        // selected, selectionMoved reports -1.
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(it, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ItemList::scrollTo(int item)
{
    if (QTreeWidgetItem* it = at(item)) scrollToItem(it);
}

void ItemList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Taken even when nothing is selected, so Enter does not reach a dialog's default button.
        event->accept();
        if (const int i = selected(); i >= 0) emit itemChosen(i);
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace plat
