#include "platform/sheet_grid.h"

#include "platform/date_text.h"

#include <QAbstractTableModel>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace plat {

namespace {

QString columnLetters(int c)  // 1 -> "A", 27 -> "AA"
{
    QString s;
    while (c > 0) {
        const int d = (c - 1) % 26;
        s.prepend(QChar(u'A' + d));
        c = (c - 1) / 26;
    }
    return s;
}

Qt::Alignment alignmentOf(const CellStyle& s, bool number)
{
    Qt::Alignment h;
    switch (s.halign) {
    case HAlign::General: h = number ? Qt::AlignRight : Qt::AlignLeft; break;
    case HAlign::Left: h = Qt::AlignLeft; break;
    case HAlign::Right: h = Qt::AlignRight; break;
    case HAlign::Centre:
    case HAlign::CentreAcross: h = Qt::AlignHCenter; break;
    }
    switch (s.valign) {
    case VAlign::Top: return h | Qt::AlignTop;
    case VAlign::Centre: return h | Qt::AlignVCenter;
    case VAlign::Bottom: break;
    }
    return h | Qt::AlignBottom;
}

} // namespace

// The table the views show: the model's extent, its texts as shown and its looks.
class SheetTableModel : public QAbstractTableModel {
public:
    explicit SheetTableModel(SheetModel* m, QObject* parent) : QAbstractTableModel(parent), m_(m) {}

    const SheetModel& sheet() const { return *m_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        const int r = index.row() + 1, c = index.column() + 1;
        const CellStyle& s = m_->style(r, c);
        switch (role) {
        case Qt::DisplayRole: return m_->text(r, c);
        case Qt::FontRole: return font(m_->styleId(r, c));
        case Qt::ForegroundRole: return QColor::fromRgba(s.fontColour);
        case Qt::BackgroundRole: return s.filled ? QVariant(QColor::fromRgba(s.fill)) : QVariant();
        case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(s, m_->isNumber(r, c)));
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        return o == Qt::Horizontal ? QVariant(columnLetters(section + 1)) : QVariant(section + 1);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    /// The screen font of a style; the model keeps the workbook's font name and the
    /// font system substitutes a face it has.
    const QFont& font(int styleId) const
    {
        if (styleId >= int(fonts_.size())) fonts_.resize(size_t(m_->styleCount()));
        auto& f = fonts_[size_t(styleId)];
        if (!f) {
            const CellStyle& s = m_->styleById(styleId);
            QFont q(s.fontName);
            q.setPointSizeF(s.fontSize > 0 ? s.fontSize : 10);
            q.setBold(s.bold);
            f = q;
        }
        return *f;
    }

    /// Follows the model's extent with inserted and removed rows and columns (the
    /// views keep their scroll position and selection), then redraws what is in sight.
    void sync()
    {
        if (m_->styleCount() < int(fonts_.size())) fonts_.clear();  // the model was reset
        const int rows = m_->lastRow(), cols = m_->lastCol();
        if (cols > cols_) {
            beginInsertColumns({}, cols_, cols - 1);
            cols_ = cols;
            endInsertColumns();
        } else if (cols < cols_) {
            beginRemoveColumns({}, cols, cols_ - 1);
            cols_ = cols;
            endRemoveColumns();
        }
        if (rows > rows_) {
            beginInsertRows({}, rows_, rows - 1);
            rows_ = rows;
            endInsertRows();
        } else if (rows < rows_) {
            beginRemoveRows({}, rows, rows_ - 1);
            rows_ = rows;
            endRemoveRows();
        }
        if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
    }

private:
    SheetModel* m_;
    int rows_ = 0;
    int cols_ = 0;
    mutable std::vector<std::optional<QFont>> fonts_;
};

// Paints one cell as a spreadsheet does: fill, text (overflowing into empty cells on
// its right, or centred across empty cells marked "centre across"), borders and the
// frame of the active cell. One delegate per view, since positions are the view's.
class SheetDelegate : public QStyledItemDelegate {
public:
    SheetDelegate(SheetTableModel* table, QTableView* view, const SheetGrid* grid)
        : QStyledItemDelegate(view), t_(table), v_(view), grid_(grid)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const SheetModel& m = t_->sheet();
        const int r = index.row() + 1, c = index.column() + 1;
        const CellStyle& s = m.style(r, c);
        const QRect rect = option.rect;
        p->save();
        p->fillRect(rect, s.filled ? QColor::fromRgba(s.fill) : QColor(Qt::white));
        if (option.state & QStyle::State_Selected) {
            QColor tint = option.palette.color(QPalette::Highlight);
            tint.setAlpha(70);
            p->fillRect(rect, tint);
        }

        // The text drawn in this cell: its own, or a neighbour's running over it.
        int owner = c;
        if (m.isEmpty(r, c)) {
            owner = 0;
            for (int k = c - 1; k >= 1 && k >= c - 64; --k) {
                if (!m.isEmpty(r, k)) {
                    owner = k;
                    break;
                }
            }
        }
        // A hidden column's text stays hidden: it never runs into the cells beside it.
        if (owner > 0 && owner != c && (v_->isColumnHidden(owner - 1) || v_->columnWidth(owner - 1) == 0)) owner = 0;
        if (owner > 0) {
            const auto [first, last] = run(r, owner);
            if (c >= first && c <= last) {
                const CellStyle& os = m.style(r, owner);
                int x = v_->columnViewportPosition(first - 1);
                int w = 0;
                for (int k = first; k <= last; ++k) w += v_->columnWidth(k - 1);
                const QRect textRect(x + SheetGrid::kTextInset, rect.top() + 1, std::max(0, w - 2 * SheetGrid::kTextInset),
                                     std::max(0, rect.height() - 2));
                p->setClipRect(rect);
                const QFont font = t_->font(m.styleId(r, owner));
                p->setFont(font);
                p->setPen(QColor::fromRgba(os.fontColour));
                int flags = int(alignmentOf(os, m.isNumber(r, owner)));
                if (os.wrap) flags |= Qt::TextWordWrap;
                SheetGrid::ShownText shown{m.text(r, owner), textRect};
                // A figure in a cell of its own is seen whole or as "#" signs, never cut.
                if (first == c && last == c && SheetGrid::isFigure(m, r, c))
                    shown = grid_->placeFigure(v_, shown.text, textRect, QFontMetrics(font));
                p->drawText(shown.area, flags, shown.text);
                p->setClipping(false);
            }
        }

        // Borders, inside the cell's own rectangle.
        for (int i = 0; i < 4; ++i) {
            if (s.side[i] != Line::Thin && s.side[i] != Line::Medium) continue;
            const int width = s.side[i] == Line::Medium ? 2 : 1;
            const QColor colour = QColor::fromRgba(s.sideColour[i]);
            switch (i) {
            case 0: p->fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour); break;
            case 1: p->fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), colour); break;
            case 2: p->fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour); break;
            case 3: p->fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour); break;
            }
        }
        // The frame of the active cell goes round the whole text the cell shows, the
        // empty cells it runs into included, so that no line of it crosses the text (a
        // title in a narrow first column).
        if (const QModelIndex cur = v_->currentIndex(); cur.isValid() && cur.row() == index.row()) {
            const int cc = cur.column() + 1;
            const bool alone = m.isEmpty(r, cc) || v_->isColumnHidden(cc - 1) || v_->columnWidth(cc - 1) == 0;
            const auto [first, last] = alone ? std::pair{cc, cc} : run(r, cc);
            if (c >= first && c <= last) {
                const QColor black(Qt::black);
                p->fillRect(QRect(rect.left(), rect.top(), rect.width(), 2), black);
                p->fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 2), black);
                if (c == first) p->fillRect(QRect(rect.left(), rect.top(), 2, rect.height()), black);
                if (c == last) p->fillRect(QRect(rect.right() - 1, rect.top(), 2, rect.height()), black);
            }
        }
        p->restore();
    }

private:
    // The columns a cell's text occupies: itself, plus the empty cells on its right it
    // centres across or a long left-aligned text runs into.
    std::pair<int, int> run(int r, int c) const
    {
        const SheetModel& m = t_->sheet();
        const CellStyle& s = m.style(r, c);
        const int lastCol = m.lastCol();
        int last = c;
        if (s.halign == HAlign::CentreAcross) {
            while (last < lastCol && m.isEmpty(r, last + 1) && m.style(r, last + 1).halign == HAlign::CentreAcross) ++last;
            return {c, last};
        }
        if (m.isNumber(r, c) || s.wrap || (s.halign != HAlign::General && s.halign != HAlign::Left)) return {c, c};
        const int need = QFontMetrics(t_->font(m.styleId(r, c))).horizontalAdvance(m.text(r, c)) + 2 * SheetGrid::kTextInset;
        int width = v_->columnWidth(c - 1);
        while (width < need && last < lastCol && m.isEmpty(r, last + 1)) {
            ++last;
            width += v_->columnWidth(last - 1);
        }
        return {c, last};
    }

    SheetTableModel* t_;
    QTableView* v_;
    const SheetGrid* grid_;
};

// ---------------------------------------------------------------- SheetGrid

SheetGrid::SheetGrid(QWidget* parent) : QWidget(parent), own_(std::make_unique<SheetModel>()), model_(own_.get())
{
    build();
}

SheetGrid::SheetGrid(SheetModel* model, QWidget* parent) : QWidget(parent), model_(model)
{
    build();
}

SheetGrid::~SheetGrid() = default;

qreal SheetGrid::characterWidth()
{
    // The unit of a column width is the width of a digit of the sheet's default font
    // (Arial 10), measured in the face and at the resolution the cells are drawn with:
    // a width written for the workbook's fonts then holds the same texts on screen,
    // whatever face stands in for Arial. 7 pixels where no font can be measured.
    static const qreal width = [] {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 7.0;
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(10);
        const qreal w = QFontMetricsF(f).horizontalAdvance(QLatin1Char('0'));
        return w > 0 ? std::max<qreal>(w, 7.0) : 7.0;
    }();
    return width;
}

int SheetGrid::widthToPixels(int units)
{
    // A column keeps 5 pixels of margin beside its characters: the text's inset on
    // either side and the grid line.
    return units <= 0 ? 0 : int(std::ceil(units * characterWidth() / 256.0)) + 2 * kTextInset + 1;
}

int SheetGrid::heightToPixels(int twips)
{
    return qRound(twips / 15.0);
}

QTableView* SheetGrid::makeView(QWidget* parent)
{
    auto* v = new QTableView(parent);
    v->setModel(table_);
    v->setItemDelegate(new SheetDelegate(table_, v, this));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::ContiguousSelection);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setWordWrap(false);
    v->setCornerButtonEnabled(false);
    for (QHeaderView* h : {v->horizontalHeader(), v->verticalHeader()}) {
        h->setMinimumSectionSize(0);
        h->setSectionResizeMode(QHeaderView::Interactive);
        h->setHighlightSections(false);
    }
    v->horizontalHeader()->setDefaultSectionSize(widthToPixels(SheetModel::kDefaultColWidth));
    v->verticalHeader()->setDefaultSectionSize(heightToPixels(SheetModel::kDefaultRowHeight));
    v->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(v, &QTableView::clicked, this, [this](const QModelIndex& i) { emit cellClicked(i.row() + 1, i.column() + 1); });
    connect(v, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row() + 1, i.column() + 1); });
    return v;
}

void SheetGrid::build()
{
    table_ = new SheetTableModel(model_, this);
    view_ = makeView(this);
    setFocusProxy(view_);  // the focus given to the grid goes to its cells
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    // The frozen panes are further views of the same table laid over the main one,
    // sharing its selection; they never scroll the way they are frozen.
    rowPane_ = makeView(view_);
    colPane_ = makeView(view_);
    cornerPane_ = makeView(view_);
    for (QTableView* pane : {rowPane_, colPane_, cornerPane_}) {
        pane->setSelectionModel(view_->selectionModel());
        pane->setFocusPolicy(Qt::NoFocus);
        pane->setFrameShape(QFrame::NoFrame);
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane->setAutoScroll(false);
        pane->hide();
    }
    // A pane scrolls only the way it is not frozen, and then only with the main view.
    auto pin = [](QScrollBar* bar, std::function<int()> wanted) {
        connect(bar, &QScrollBar::valueChanged, bar, [bar, wanted](int v) {
            if (v != wanted()) bar->setValue(wanted());
        });
    };
    QScrollBar* mainH = view_->horizontalScrollBar();
    QScrollBar* mainV = view_->verticalScrollBar();
    pin(rowPane_->verticalScrollBar(), [] { return 0; });
    pin(rowPane_->horizontalScrollBar(), [mainH] { return mainH->value(); });
    pin(colPane_->horizontalScrollBar(), [] { return 0; });
    pin(colPane_->verticalScrollBar(), [mainV] { return mainV->value(); });
    pin(cornerPane_->verticalScrollBar(), [] { return 0; });
    pin(cornerPane_->horizontalScrollBar(), [] { return 0; });
    view_->viewport()->stackUnder(rowPane_);
    // Where a figure stands depends on the edges of the piece of its cell in sight (the
    // view's right edge, the frozen columns' pane): a sideways scroll, which moves what
    // is painted already and paints only the strip it uncovers, would leave a figure
    // moved past an edge, cut. Every sideways scroll paints the view afresh.
    for (QTableView* v : {view_, rowPane_})
        connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, v->viewport(), qOverload<>(&QWidget::update));
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, rowPane_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, colPane_->verticalScrollBar(), &QScrollBar::setValue);
    for (QHeaderView* h : {view_->horizontalHeader(), view_->verticalHeader()})
        connect(h, &QHeaderView::geometriesChanged, this, &SheetGrid::placePanes);
    // A column or row the user widens on screen widens in every pane.
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int size) {
        for (QTableView* pane : {rowPane_, colPane_, cornerPane_}) pane->setColumnWidth(i, size);
        placePanes();
    });
    connect(view_->verticalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int size) {
        for (QTableView* pane : {rowPane_, colPane_, cornerPane_}) pane->setRowHeight(i, size);
        placePanes();
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur) {
                if (cur.isValid()) onCurrentChanged(cur.row() + 1, cur.column() + 1);
            });

    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &SheetGrid::refresh);
    timer_->start();
    refresh();
    setActiveCell(1, 1);
}

void SheetGrid::onCurrentChanged(int r, int c)
{
    activeRow_ = r;
    activeCol_ = c;
    // The frame may span cells beside the active one: every pane is painted afresh.
    for (QTableView* pane : {view_, rowPane_, colPane_, cornerPane_})
        if (pane) pane->viewport()->update();
}

void SheetGrid::refresh()
{
    refreshNow();
    applyTopRow();
}

void SheetGrid::refreshNow()
{
    const bool layoutChanged = model_->layoutRevision() != seenLayout_;
    if (!layoutChanged && model_->contentRevision() == seenContent_) return;
    seenContent_ = model_->contentRevision();
    table_->sync();
    if (layoutChanged) {
        seenLayout_ = model_->layoutRevision();
        syncLayout();
        // Scroll ranges now, not at the next paint, so that scrolling calls that follow
        // see the new extent.
        for (QTableView* v : {view_, rowPane_, colPane_, cornerPane_}) v->doItemsLayout();
        placePanes();
    }
}

void SheetGrid::syncLayout()
{
    const SheetModel& m = *model_;
    shownFrozenRows_ = m.frozenRows();
    shownFrozenCols_ = m.frozenCols();
    for (QTableView* v : {view_, rowPane_, colPane_, cornerPane_}) {
        for (int c = 1; c <= m.lastCol(); ++c) {
            const int units = m.colWidth(c);
            v->setColumnHidden(c - 1, units == 0);
            if (units > 0) v->setColumnWidth(c - 1, std::max(widthToPixels(units), figureWidths_.value(c)));
        }
        const int defaultHeight = heightToPixels(SheetModel::kDefaultRowHeight);
        for (int r : std::as_const(sizedRows_))
            if (r <= m.lastRow()) v->setRowHeight(r - 1, defaultHeight);
        for (auto it = m.rowHeights().cbegin(); it != m.rowHeights().cend() && it.key() <= m.lastRow(); ++it)
            v->setRowHeight(it.key() - 1, heightToPixels(it.value()));
        v->setShowGrid(m.showGridLines());
        v->verticalHeader()->setVisible(m.showRowHeadings());
        v->horizontalHeader()->setVisible(m.showColHeadings());
    }
    sizedRows_ = m.rowHeights().keys();
    // The panes show the headings of their own rows and columns only.
    rowPane_->horizontalHeader()->hide();
    colPane_->verticalHeader()->hide();
    if (activeRow_ > m.lastRow() || activeCol_ > m.lastCol())
        setActiveCell(std::min(activeRow_, m.lastRow()), std::min(activeCol_, m.lastCol()));
    placePanes();
}

void SheetGrid::placePanes()
{
    if (!view_ || !rowPane_) return;
    const SheetModel& m = *model_;
    const int fr = std::min(m.frozenRows(), m.lastRow());
    const int fc = std::min(m.frozenCols(), m.lastCol());
    QHeaderView* vh = view_->verticalHeader();
    QHeaderView* hh = view_->horizontalHeader();
    const int frame = view_->frameWidth();
    const int vhW = vh->isVisible() ? vh->width() : 0;
    const int hhH = hh->isVisible() ? hh->height() : 0;
    const int rowsH = fr > 0 ? vh->sectionPosition(fr - 1) + vh->sectionSize(fr - 1) : 0;
    const int colsW = fc > 0 ? hh->sectionPosition(fc - 1) + hh->sectionSize(fc - 1) : 0;
    const QRect vp = view_->viewport()->geometry();

    for (QTableView* pane : {rowPane_, colPane_, cornerPane_}) {
        pane->verticalHeader()->setFixedWidth(vhW);
        pane->horizontalHeader()->setFixedHeight(hhH);
    }
    if (fr > 0) {
        rowPane_->setGeometry(frame, frame + hhH, vhW + vp.width(), std::min(rowsH, vp.height()));
        rowPane_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value());
        rowPane_->verticalScrollBar()->setValue(0);
        rowPane_->show();
    } else {
        rowPane_->hide();
    }
    if (fc > 0) {
        colPane_->setGeometry(frame + vhW, frame, std::min(colsW, vp.width()), hhH + vp.height());
        colPane_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value());
        colPane_->horizontalScrollBar()->setValue(0);
        colPane_->show();
    } else {
        colPane_->hide();
    }
    if (fr > 0 && fc > 0) {
        cornerPane_->setGeometry(frame, frame, vhW + std::min(colsW, vp.width()), hhH + std::min(rowsH, vp.height()));
        cornerPane_->horizontalScrollBar()->setValue(0);
        cornerPane_->verticalScrollBar()->setValue(0);
        cornerPane_->show();
        cornerPane_->raise();
    } else {
        cornerPane_->hide();
    }
}

void SheetGrid::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placePanes();
}

void SheetGrid::select(const Range& range)
{
    refreshNow();
    const Range n = range.normalized();
    const int r1 = std::clamp(n.r1, 1, model_->lastRow()), r2 = std::clamp(n.r2, 1, model_->lastRow());
    const int c1 = std::clamp(n.c1, 1, model_->lastCol()), c2 = std::clamp(n.c2, 1, model_->lastCol());
    const QItemSelection sel(table_->index(r1 - 1, c1 - 1), table_->index(r2 - 1, c2 - 1));
    view_->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

Range SheetGrid::selection() const
{
    const QItemSelection sel = view_->selectionModel()->selection();
    if (sel.isEmpty()) return Range::cell(activeRow_, activeCol_);
    Range out{INT_MAX, INT_MAX, 0, 0};
    for (const QItemSelectionRange& part : sel) {
        out.r1 = std::min(out.r1, part.top() + 1);
        out.c1 = std::min(out.c1, part.left() + 1);
        out.r2 = std::max(out.r2, part.bottom() + 1);
        out.c2 = std::max(out.c2, part.right() + 1);
    }
    return out;
}

void SheetGrid::setActiveCell(int r, int c)
{
    refreshNow();
    r = std::clamp(r, 1, model_->lastRow());
    c = std::clamp(c, 1, model_->lastCol());
    activeRow_ = r;
    activeCol_ = c;
    // The cursor moves without scrolling: the builders place the view themselves.
    view_->setAutoScroll(false);
    view_->selectionModel()->setCurrentIndex(table_->index(r - 1, c - 1), QItemSelectionModel::ClearAndSelect);
    view_->setAutoScroll(true);
}

void SheetGrid::setTopRow(int r)
{
    // A fill moves the top row after every row it writes; scrolling (and repainting)
    // that often would cost more than the fill, so a move that follows another
    // within a moment is left to the timer, which keeps the latest.
    pendingTopRow_ = std::max(1, r);
    if (!lastScroll_.isValid() || lastScroll_.elapsed() >= 40) applyTopRow();
}

void SheetGrid::applyTopRow()
{
    const int r0 = pendingTopRow_;
    if (r0 <= 0) return;
    if (r0 > table_->rowCount() || model_->frozenRows() != shownFrozenRows_) refreshNow();
    QHeaderView* vh = view_->verticalHeader();
    const int fr = std::min(model_->frozenRows(), table_->rowCount());
    const int r = std::clamp(r0, 1, std::max(1, table_->rowCount()));
    const int frozenH = fr > 0 ? vh->sectionPosition(fr - 1) + vh->sectionSize(fr - 1) : 0;
    const int target = r <= fr ? 0 : std::max(0, vh->sectionPosition(r - 1) - frozenH);
    QScrollBar* bar = view_->verticalScrollBar();
    bar->setValue(target);
    lastScroll_.start();
    // Rows the view has not taken in yet cut the scroll short: finish it when they come.
    pendingTopRow_ = bar->value() < target && model_->lastRow() > table_->rowCount() ? r0 : 0;
}

void SheetGrid::showRow(int r)
{
    if (r > table_->rowCount() || model_->frozenRows() != shownFrozenRows_) refreshNow();
    const int rows = table_->rowCount();
    const int fr = std::min(model_->frozenRows(), rows);
    if (r <= fr || r > rows) return;
    QHeaderView* vh = view_->verticalHeader();
    const int frozenH = fr > 0 ? vh->sectionPosition(fr - 1) + vh->sectionSize(fr - 1) : 0;
    const int room = view_->viewport()->height() - frozenH;
    const int top = std::max(topRow(), fr + 1);
    if (r < top) {
        setTopRow(r);
        return;
    }
    auto height = [vh](int row) { return vh->sectionSize(row - 1); };
    int used = 0;
    for (int i = top; i <= r; ++i) used += height(i);
    if (used <= room) return;
    // Row r at the bottom: the first row of the longest run down to it that fits.
    int first = r;
    used = height(r);
    while (first - 1 > fr && used + height(first - 1) <= room) used += height(--first);
    setTopRow(first);
}

void SheetGrid::setLeftCol(int c)
{
    if (c > table_->columnCount() || model_->frozenCols() != shownFrozenCols_) refresh();
    QHeaderView* hh = view_->horizontalHeader();
    const int fc = std::min(model_->frozenCols(), table_->columnCount());
    c = std::clamp(c, 1, std::max(1, table_->columnCount()));
    const int frozenW = fc > 0 ? hh->sectionPosition(fc - 1) + hh->sectionSize(fc - 1) : 0;
    view_->horizontalScrollBar()->setValue(c <= fc ? 0 : std::max(0, hh->sectionPosition(c - 1) - frozenW));
}

void SheetGrid::showFromStart()
{
    setTopRow(1);
    setLeftCol(1);
}

bool SheetGrid::isFigure(const SheetModel& m, int r, int c)
{
    if (m.isNumber(r, c)) return true;
    if (m.isEmpty(r, c)) return false;
    // An amount written as text: decimals ("1250.00", "-3.5") or digit grouping ("1,250").
    static const QRegularExpression amount(QStringLiteral("^-?[0-9][0-9,]*\\.[0-9]+$|^-?[0-9]{1,3}(,[0-9]{2,3})+$"));
    return amount.match(m.text(r, c).trimmed()).hasMatch();
}

bool SheetGrid::isDate(const SheetModel& m, int r, int c)
{
    return !m.isNumber(r, c) && !m.isEmpty(r, c) && isDateText(m.text(r, c));
}

SheetGrid::ShownText SheetGrid::placeFigure(const QTableView* view, const QString& text, const QRect& textArea,
                                            const QFontMetrics& fm) const
{
    // The frozen columns' pane covers the left of the views that scroll sideways.
    int left = 0;
    if (view == view_ || view == rowPane_) {
        const int fc = std::min(model_->frozenCols(), model_->lastCol());
        const QHeaderView* hh = view_->horizontalHeader();
        if (fc > 0) left = hh->sectionPosition(fc - 1) + hh->sectionSize(fc - 1);
    }
    QRect sight = textArea;
    sight.setLeft(std::max(textArea.left(), left));
    sight.setRight(std::min(textArea.right(), view->viewport()->width() - 1));
    if (sight.width() <= 0) return {};
    if (fm.horizontalAdvance(text) <= sight.width()) return {text, sight};
    // A cell cut by the edge shows nothing of a figure it has no room for (its heading,
    // cut too, tells that the column goes on); a column too narrow for its figure shows
    // "#" signs, as a spreadsheet does.
    if (sight.width() < textArea.width()) return {};
    const int hashes = sight.width() / std::max(1, fm.horizontalAdvance(QLatin1Char('#')));
    return {QString(hashes, QLatin1Char('#')), sight};
}

SheetGrid::ShownText SheetGrid::shownText(int r, int c) const
{
    const SheetModel& m = *model_;
    if (r < 1 || c < 1 || r > table_->rowCount() || c > table_->columnCount() || m.isEmpty(r, c)) return {};
    if (view_->isColumnHidden(c - 1) || view_->columnWidth(c - 1) == 0) return {};
    const QRect rect = view_->visualRect(table_->index(r - 1, c - 1));
    if (!rect.intersects(QRect(QPoint(0, 0), view_->viewport()->size()))) return {};
    const QRect area(rect.left() + kTextInset, rect.top() + 1, std::max(0, rect.width() - 2 * kTextInset),
                     std::max(0, rect.height() - 2));
    if (!isFigure(m, r, c)) return {m.text(r, c), area};
    return placeFigure(view_, m.text(r, c), area, QFontMetrics(table_->font(m.styleId(r, c))));
}

void SheetGrid::fitFigures()
{
    refreshNow();
    const SheetModel& m = *model_;
    QHash<int, int> widths;
    std::map<int, QFontMetrics> metrics;  // by style
    for (int c = 1; c <= m.lastCol(); ++c) {
        if (m.colWidth(c) == 0) continue;  // a hidden column stays hidden
        int widest = 0;
        for (int r = 1; r <= m.lastRow(); ++r) {
            // A date, like a figure, is read whole: a heading of the To date too.
            if (!isFigure(m, r, c) && !isDate(m, r, c)) continue;
            const int id = m.styleId(r, c);
            auto it = metrics.find(id);
            if (it == metrics.end()) it = metrics.emplace(id, QFontMetrics(table_->font(id))).first;
            widest = std::max(widest, it->second.horizontalAdvance(m.text(r, c)));
        }
        // The text's inset on either side and the grid line.
        const int need = widest + 2 * kTextInset + 1;
        if (widest > 0 && need > widthToPixels(m.colWidth(c))) widths.insert(c, need);
    }
    if (widths == figureWidths_) return;
    figureWidths_ = widths;
    syncLayout();
}

int SheetGrid::topRow() const
{
    if (pendingTopRow_ > 0) return std::min(std::max(pendingTopRow_, model_->frozenRows() + 1), model_->lastRow());
    QHeaderView* vh = view_->verticalHeader();
    const int fr = std::min(model_->frozenRows(), model_->lastRow());
    const int frozenH = fr > 0 ? vh->sectionPosition(fr - 1) + vh->sectionSize(fr - 1) : 0;
    const int logical = vh->logicalIndexAt(frozenH);
    return logical < 0 ? 1 : logical + 1;
}

int SheetGrid::leftCol() const
{
    QHeaderView* hh = view_->horizontalHeader();
    const int fc = std::min(model_->frozenCols(), model_->lastCol());
    const int frozenW = fc > 0 ? hh->sectionPosition(fc - 1) + hh->sectionSize(fc - 1) : 0;
    const int logical = hh->logicalIndexAt(frozenW);
    return logical < 0 ? 1 : logical + 1;
}

} // namespace plat
