/*
 * Builds a text grid with column widths in twips on top of QTableWidget. Row 0 can serve as a
 * heading: applyFixedRows() then hides it in the table and shows the horizontal header, where
 * HeadingRow paints the same cells' texts and styles. Cells get items when they are first written
 * or styled. The vectors of widths and alignments run parallel to the columns, so columns must be
 * added through setCols(). Changing rows or columns also restores a current cell, and m_silentMove
 * keeps that placing out of currentCellMoved. A scroll request made before the grid is shown waits
 * in m_pendingTop until showEvent().
 */
#include "platform/flex_grid.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>

#include "platform/ui.h"

namespace plat {
namespace {

constexpr int kDefaultWidthTwips = 960;

// Text that reads as a number ("1,234.50", "-12", "0.00") sits right in a column
// without an alignment of its own; anything else sits left.
bool looksNumeric(const QString& text)
{
    const QString t = text.trimmed();
    bool digit = false;
    for (QChar ch : t) {
        if (ch.isDigit()) digit = true;
        else if (ch != u'.' && ch != u',' && ch != u'-' && ch != u'+') return false;
    }
    if (!digit) return false;
    // The character test lets "1-2" and "1.2.3" through; the parse refuses them. Commas are
    // dropped first wherever they stand, so "12,34,567" counts as a number.
    bool ok = false;
    QLocale::c().toDouble(QString(t).remove(u','), &ok);
    return ok;
}

// The heading row: row 0 of the grid's own cells, drawn in the header's place so that it
// stays above the rows while they scroll. It paints the cells' texts, not header labels.
class HeadingRow final : public QHeaderView {
public:
    explicit HeadingRow(FlexGrid* grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionsMovable(false);
        setStretchLastSection(false);
        setMinimumSectionSize(0);
        setSectionResizeMode(QHeaderView::Fixed);
    }

    QSize sizeHint() const override
    {
        // The heading is as tall as a data row: applyRowHeight() sets this default size and then
        // has the hint read again through updateGeometry().
        return QSize(QHeaderView::sizeHint().width(), m_grid->verticalHeader()->defaultSectionSize());
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int col) const override
    {
        if (!rect.isValid()) return;
        p->save();
        p->fillRect(rect, m_grid->headingBack());
        if (const QTableWidgetItem* it = m_grid->item(0, col); it && !it->text().isEmpty()) {
            const QVariant font = it->data(Qt::FontRole);
            const QVariant fore = it->data(Qt::ForegroundRole);
            const QVariant align = it->data(Qt::TextAlignmentRole);
            p->setFont(font.isValid() ? font.value<QFont>() : m_grid->font());
            p->setPen(fore.isValid() ? fore.value<QBrush>().color() : m_grid->headingText());
            p->setClipRect(rect);
            const int flags = align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
            p->drawText(rect.adjusted(3, 0, -3, 0), flags, it->text());
        }
        p->setClipping(false);
        p->setPen(m_grid->gridLineColour());
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        p->restore();
    }

private:
    FlexGrid* m_grid;
};

} // namespace

QFont FlexGrid::defaultFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(8);
    return f;
}

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    setHorizontalHeader(new HeadingRow(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets applyRowHeight() set small rows that the style's minimum height would otherwise
    // stretch.
    verticalHeader()->setMinimumSectionSize(1);
    setCornerButtonEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setShowGrid(true);

    m_headingText = palette().color(QPalette::ButtonText);
    m_headingBack = palette().color(QPalette::Button);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    // The highlight stays visible while the focus is elsewhere (the picker types in its
    // search box while the list shows the found row).
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, palette().color(QPalette::Active, QPalette::Highlight));
        pal.setColor(group, QPalette::HighlightedText, palette().color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(pal);
    setGridLineColour(QColor(0xC0, 0xC0, 0xC0));
    setGridFont(defaultFont());

    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (!m_silentMove && row >= 0 && col >= 0) emit currentCellMoved(row, col);
    });
    connect(this, qOverload<const QModelIndex&>(&QAbstractItemView::clicked), this, [this] { emit clicked(); });
    connect(this, qOverload<const QModelIndex&>(&QAbstractItemView::doubleClicked), this, [this] { emit doubleClicked(); });
    // Row 0 is hidden in the table, so a change to its cells has to repaint the header that draws
    // them.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex&) {
        if (from.row() == 0) horizontalHeader()->viewport()->update();
    });

    setCols(2);
    setRows(2);
    applyFixedRows();
}

void FlexGrid::setRows(int rows)
{
    // Must be worked out before the row count changes. With one fixed row, setRows(1) on 20 rows
    // counts as emptied; on a grid already down to its heading it does not.
    const bool emptied = rows <= m_fixedRows && rowCount() > m_fixedRows;
    setRowCount(std::max(rows, m_fixedRows));
    applyFixedRows();
    // A grid emptied to be filled again shows its first rows. The view does not follow
    // by itself when the first column is hidden (a list's key column): the current cell
    // placed there scrolls nothing, and the scroll position of the old rows would stay.
    if (emptied) {
        m_pendingTop = -1;
        scrollToTop();
    }
}

void FlexGrid::setCols(int cols)
{
    cols = std::max(cols, 0);
    const int before = columnCount();
    setColumnCount(cols);
    // Columns that stay keep their width and alignment; cut ones lose them. Growing from 2 to 5
    // sets 960 twips on columns 2 to 4.
    m_widthTwips.resize(size_t(cols), kDefaultWidthTwips);
    m_align.resize(size_t(cols), Qt::Alignment());
    for (int c = before; c < cols; ++c) setColWidthTwips(c, kDefaultWidthTwips);
    placeInitialCell();
}

void FlexGrid::setFixedRows(int fixed)
{
    m_fixedRows = fixed > 0 ? 1 : 0;
    if (rowCount() < m_fixedRows) setRowCount(m_fixedRows);
    applyFixedRows();
}

void FlexGrid::applyFixedRows()
{
    if (rowCount() > 0) setRowHidden(0, m_fixedRows == 1);
    horizontalHeader()->setVisible(m_fixedRows == 1);
    // A heading row cannot be current: step down to the first data row.
    if (currentIndex().isValid() && currentIndex().row() < m_fixedRows) {
        m_silentMove = true;
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        m_silentMove = false;
    }
    placeInitialCell();
}

void FlexGrid::placeInitialCell()
{
    // Like the original control, the grid always has a current cell; placing it is not a
    // move the screens hear of.
    if (currentIndex().isValid() || rowCount() <= m_fixedRows || columnCount() == 0) return;
    m_silentMove = true;
    // NoUpdate leaves the selection alone, so the placed cell is current without being
    // highlighted.
    selectionModel()->setCurrentIndex(model()->index(m_fixedRows, 0), QItemSelectionModel::NoUpdate);
    m_silentMove = false;
}

void FlexGrid::setColWidthTwips(int col, int twips)
{
    if (col < 0 || col >= columnCount()) return;
    // A negative width asks for the default, 960 twips. The figure is kept in twips so that
    // colWidthTwips() returns it without pixel rounding.
    if (twips < 0) twips = kDefaultWidthTwips;
    m_widthTwips[size_t(col)] = twips;
    if (twips == 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, twipsToPx(twips));
    }
}

int FlexGrid::colWidthTwips(int col) const
{
    if (col < 0 || col >= int(m_widthTwips.size())) return 0;
    return m_widthTwips[size_t(col)];
}

Qt::Alignment FlexGrid::alignmentFor(int col, const QString& text) const
{
    Qt::Alignment h = col >= 0 && col < int(m_align.size()) ? m_align[size_t(col)] & Qt::AlignHorizontal_Mask
                                                             : Qt::Alignment();
    if (!h) h = looksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft;
    return h | Qt::AlignVCenter;
}

void FlexGrid::setColAlignment(int col, Qt::Alignment align)
{
    if (col < 0 || col >= columnCount()) return;
    // Only the horizontal part is kept, so a value without one returns the column to alignment by
    // text. The heading cell is realigned too.
    m_align[size_t(col)] = align & Qt::AlignHorizontal_Mask;
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* it = item(r, col)) it->setTextAlignment(alignmentFor(col, it->text()));
    }
}

// Returns the cell's item, making it on first use; the table owns it from setItem() on. Row and
// column must be in range, which the callers check. The flags leave out editing.
QTableWidgetItem* FlexGrid::cellItem(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, col, it);
    }
    return it;
}

QString FlexGrid::textMatrix(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return QString();
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
    // An empty write to a cell without an item changes nothing, so none is made. An existing item
    // keeps its style when its text is emptied.
    if (text.isEmpty() && !item(row, col)) return;
    QTableWidgetItem* it = cellItem(row, col);
    it->setText(text);
    it->setTextAlignment(alignmentFor(col, text));
}

int FlexGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    // With just the heading row left nothing is current, and the result, 1, lies past the last
    // row; textMatrix() reads "" there.
    return i.isValid() ? i.row() : m_fixedRows;
}

int FlexGrid::currentCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void FlexGrid::setCurrentCell(int row, int col)
{
    if (row < m_fixedRows) row = m_fixedRows;
    if (row >= rowCount() || col < 0 || col >= columnCount()) return;
    selectionModel()->setCurrentIndex(model()->index(row, col), QItemSelectionModel::ClearAndSelect);
}

// The view does not scroll to a cell in a hidden column, so applyTopRow() needs a shown one; -1
// means every column is hidden.
int FlexGrid::firstShownCol() const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c)) return c;
    return -1;
}

void FlexGrid::setTopRow(int row)
{
    // With ten rows and one heading, 50 becomes 9 and 0 becomes 1. The inner max keeps the upper
    // bound from falling below the lower one when there is no data row, which std::clamp does not
    // allow.
    m_pendingTop = std::clamp(row, m_fixedRows, std::max(m_fixedRows, rowCount() - 1));
    applyTopRow();
}

void FlexGrid::applyTopRow()
{
    // Until the grid is shown its viewport has no final height, so the scroll range is
    // not known yet; showEvent applies the request.
    if (m_pendingTop < 0 || !isVisible()) return;
    // Rows may have been cut since the request was made.
    const int row = std::min(m_pendingTop, rowCount() - 1);
    m_pendingTop = -1;
    const int col = firstShownCol();
    if (row < m_fixedRows || col < 0) return;
    // Row changes still waiting for layout would leave the scroll range out of date.
    executeDelayedItemsLayout();
    scrollTo(model()->index(row, col), QAbstractItemView::PositionAtTop);
}

int FlexGrid::topRow() const
{
    // A request still waiting is reported as the top row, so a caller reads back what it set.
    if (m_pendingTop >= 0) return m_pendingTop;
    const int r = rowAt(0);
    return r < 0 ? m_fixedRows : r;
}

void FlexGrid::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    applyTopRow();
}

void FlexGrid::highlightRow(int row)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0) return;
    // Selecting through the view would follow its one-cell mode; the selection model takes the
    // whole range, hidden columns included.
    const QItemSelection sel(model()->index(row, 0), model()->index(row, columnCount() - 1));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::removeRow(int row)
{
    if (row < m_fixedRows || row >= rowCount()) return;
    // Two rows with one heading leave one data row, so its items go and the row stays. takeItem()
    // hands over ownership, hence the delete; a cell without an item gives null, which is
    // harmless.
    if (rowCount() - m_fixedRows <= 1) {
        for (int c = 0; c < columnCount(); ++c) delete takeItem(row, c);
        return;
    }
    QTableWidget::removeRow(row);
}

void FlexGrid::swapRows(int a, int b)
{
    if (a == b || a < 0 || b < 0 || a >= rowCount() || b >= rowCount()) return;
    for (int c = 0; c < columnCount(); ++c) {
        // Both items leave the table before either is put back, because setItem() deletes an item
        // it replaces. The current cell stays at its position and does not follow the texts.
        QTableWidgetItem* ia = takeItem(a, c);
        QTableWidgetItem* ib = takeItem(b, c);
        if (ib) setItem(a, c, ib);
        if (ia) setItem(b, c, ia);
    }
}

void FlexGrid::setCellStyle(int row, int col, bool bold, bool underline, const QColor& colour)
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return;
    QTableWidgetItem* it = cellItem(row, col);
    QFont f = font();
    f.setBold(bold);
    f.setUnderline(underline);
    it->setFont(f);
    // An invalid colour clears the role, so the palette's text colour or, in the heading,
    // headingText() applies.
    it->setData(Qt::ForegroundRole, colour.isValid() ? QVariant(QBrush(colour)) : QVariant());
    it->setTextAlignment(alignmentFor(col, it->text()));
}

QRect FlexGrid::cellRect(int row, int col) const
{
    if (row < 0 || row >= rowCount() || col < 0 || col >= columnCount()) return QRect();
    if (row < m_fixedRows) {
        const int h = horizontalHeader()->height();
        // A heading 17 pixels high covers y from -17 to -1, just above the viewport.
        return QRect(columnViewportPosition(col), -h, isColumnHidden(col) ? 0 : columnWidth(col), h);
    }
    return visualRect(model()->index(row, col));
}

void FlexGrid::setGridFont(const QFont& f)
{
    setFont(f);
    horizontalHeader()->setFont(f);
    // Styled cells keep their bold and underline in the new face.
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it || !it->data(Qt::FontRole).isValid()) continue;
            const QFont old = it->font();
            QFont nf = f;
            nf.setBold(old.bold());
            nf.setUnderline(old.underline());
            it->setFont(nf);
        }
    }
    applyRowHeight();
}

void FlexGrid::applyRowHeight()
{
    // A font height of 13 gives rows of 17. The default size serves rows added later and the
    // heading's size hint; the loop resizes the rows already there.
    const int h = QFontMetrics(font()).height() + 4;
    verticalHeader()->setDefaultSectionSize(h);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, h);
    horizontalHeader()->updateGeometry();
    updateGeometries();
}

void FlexGrid::clearData()
{
    // Deleting the items takes their fonts and colours along, which emptying the texts would leave
    // behind. The row count stays.
    for (int r = m_fixedRows; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) delete takeItem(r, c);
}

void FlexGrid::setHeadingColours(const QColor& text, const QColor& back)
{
    m_headingText = text;
    m_headingBack = back;
    horizontalHeader()->viewport()->update();
}

void FlexGrid::setGridLineColour(const QColor& colour)
{
    // HeadingRow draws its lines from this field while the data rows take theirs from the style
    // sheet, so both are set. The sheet replaces an earlier one on the grid.
    m_gridLine = colour;
    // The style mixes its own grid colour from the window colour; a style sheet rule is
    // the one way to name it.
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(colour.name()));
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void FlexGrid::setSelectionColours(const QColor& text, const QColor& back)
{
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, back);
        pal.setColor(group, QPalette::HighlightedText, text);
    }
    setPalette(pal);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Accepted here so that the key does not travel on to the window, where a dialog would
        // press its default button.
        event->accept();
        emit enterPressed();
        return;
    }
    // Sent before the move: during this signal currentRow() still gives the old row.
    emit keyPressed(key);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        QTableWidget::keyPressEvent(event);
        return;
    default:
        // Typed letters do not jump to rows here (the screens search by themselves), and
        // the window may want the key (Esc closes a dialog).
        event->ignore();
        return;
    }
}

} // namespace plat
