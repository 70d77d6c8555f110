/*
 * Fills a modal grid from a database query and turns one of its rows into a PickedRow. pick()
 * builds the dialog on the stack, lets load() run the query, enters the modal loop and then reads
 * picked_. Two values carry the choice: searchRow_, which the prefix search sets and which Enter
 * in the search box and Esc use, and picked_, which pickFrom() rewrites for the grid's handlers
 * and for a search that hits. The handlers read rows back from the grid, not from the query, so
 * load() has to come first.
 */
#include "common/frmListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/db.h"
#include "platform/flex_grid.h"
#include "platform/guard.h"
#include "platform/ui.h"

namespace {
constexpr int kFormHeightTwips = 5010;
constexpr int kListTopTwips = 30;
constexpr int kListHeightTwips = 4665;
constexpr int kSearchTopTwips = 4710;
constexpr int kSearchHeightTwips = 285;
// Row 0 is the heading, so 100 rows hold 99 data rows; load() adds kGrowRows before it writes the
// last of them.
constexpr int kStartRows = 100;
constexpr int kGrowRows = 10;
constexpr int kShownRows = 15;
constexpr int kCols = 11;

// The classic system colours the list was drawn in: headings white on the inactive
// caption's grey, the selection white on the active caption's navy.
const QColor kInactiveCaption(0x80, 0x80, 0x80);
const QColor kActiveCaption(0x00, 0x00, 0x80);
} // namespace

frmListView::frmListView(QWidget* owner) : QDialog(owner)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    QPalette sp = txtSearch->palette();
    sp.setColor(QPalette::Base, QColor(0x80, 0x40, 0x40));
    sp.setColor(QPalette::Text, Qt::white);
    txtSearch->setPalette(sp);

    GrHelp = new plat::FlexGrid(this);
    GrHelp->setObjectName(QStringLiteral("GrHelp"));
    GrHelp->setCols(kCols);
    GrHelp->setFixedRows(1);
    GrHelp->setRows(kStartRows);
    GrHelp->setHeadingColours(Qt::white, kInactiveCaption);
    GrHelp->setGridLineColour(QColor(0x80, 0x80, 0x80));
    GrHelp->setSelectionColours(Qt::white, kActiveCaption);
    // Column 0 stays empty and hidden, so the grid's column numbers agree with the 1-based numbers
    // of PickedRow::column().
    GrHelp->setColWidthTwips(0, 0);
    GrHelp->setColAlignment(2, Qt::AlignLeft);
    GrHelp->setColAlignment(3, Qt::AlignLeft);

    // The search box comes first in the tab order, so it has the focus at opening.
    setTabOrder(txtSearch, GrHelp);
    txtSearch->setFocus();

    // Connected after the grid is set up, so that a cell move during the set-up cannot store a
    // pick.
    plat::onSignal(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    plat::onSignal(GrHelp, &plat::FlexGrid::currentCellMoved, this, [this] { GrHelp_RowColChange(); });
    plat::onSignal(GrHelp, &plat::FlexGrid::doubleClicked, this, [this] { GrHelp_DblClick(); });
    plat::onSignal(GrHelp, &plat::FlexGrid::enterPressed, this, [this] { GrHelp_Return(); });
    // Keys reach the window before its controls: Esc works wherever the focus is.
    txtSearch->installEventFilter(this);
    GrHelp->installEventFilter(this);

    // A provisional width only: load() fixes the real size from FormWidth.
    resize(plat::twipsToPx(4000), plat::twipsToPx(kFormHeightTwips));
}

// The query runs before a widget is touched, so a result without rows leaves the form as it was.
bool frmListView::load(const QString& HelpQry, const QVariantList& binds, int DisplayFields, const QString& HelpText,
                       int FormWidth, const std::vector<ListViewColumn>& columns, const plat::Db& db)
{
    const plat::Rows rows = db.query(HelpQry, binds);
    if (rows.empty()) return false;

    setWindowTitle(HelpText);
    const int width = plat::twipsToPx(FormWidth);
    // The list is 80 twips narrower than the form and centred: a FormWidth of 5000 gives a list of
    // 4920 with about 40 on each side.
    const int listWidth = plat::twipsToPx(FormWidth - 80);
    setFixedSize(width, plat::twipsToPx(kFormHeightTwips));
    const int left = (width - listWidth) / 2;
    GrHelp->setGeometry(left, plat::twipsToPx(kListTopTwips), listWidth, plat::twipsToPx(kListHeightTwips));
    txtSearch->setGeometry(left, plat::twipsToPx(kSearchTopTwips), listWidth, plat::twipsToPx(kSearchHeightTwips));

    GrHelp->setColWidthTwips(0, 0);
    for (int c = 1; c <= 10; ++c) {
        // Columns not given: width 0, no heading.
        const ListViewColumn col = size_t(c - 1) < columns.size() ? columns[size_t(c - 1)] : ListViewColumn{};
        // A second column given as 3000 becomes 2550; one given as 400 would become -50, which
        // qMax below turns into 0, a hidden column.
        int w = col.width;
        if (c == 2 && w > 0) w -= 450;
        GrHelp->setColWidthTwips(c, qMax(w, 0));
        GrHelp->setTextMatrix(0, c, col.heading);
    }

    // Bounded by the query's own columns so that row.text(f) stays in range: asking for 12 fields
    // of a three-column query gives 3, asking for 0 gives 1.
    const int fields = qBound(1, DisplayFields, qMin(10, rows.columns().size()));
    fields_ = fields;
    int counter = 0;
    for (const plat::Row& row : rows) {
        // Counted up before use, because the first data row belongs in grid row 1, below the
        // heading.
        ++counter;
        // Growing one row early keeps a blank row after the data, which the search takes as its
        // end: with 100 rows, data row 99 first makes the grid 110 rows long.
        if (counter >= GrHelp->rows() - 1) GrHelp->setRows(GrHelp->rows() + kGrowRows);
        for (int f = 0; f < fields; ++f) GrHelp->setTextMatrix(counter, f + 1, row.text(f));
    }
    filled_ = counter;
    // A long list opens scrolled towards its end: 40 rows make row 25 the top one.
    if (counter > kShownRows) GrHelp->setTopRow(counter - kShownRows);
    return true;
}

bool frmListView::load(const QString& HelpQry, const QVariantList& binds, int DisplayFields, const QString& HelpText,
                       int FormWidth, std::initializer_list<ListViewColumn> columns)
{
    return load(HelpQry, binds, DisplayFields, HelpText, FormWidth, std::vector<ListViewColumn>(columns),
                plat::Db::shared());
}

std::optional<PickedRow> frmListView::pick(const PickerQuery& query, int DisplayFields, const QString& HelpText,
                                           int FormWidth, const std::vector<ListViewColumn>& columns,
                                           const plat::Db& db)
{
    // With no active window this is null: the list then opens without a parent and no window is
    // activated afterwards.
    const QPointer<QWidget> owner = QApplication::activeWindow();
    frmListView form(owner);
    if (!form.load(query.sql, query.binds, DisplayFields, HelpText, FormWidth, columns, db)) return std::nullopt;
    form.txtSearch->setFocus();
    // The result of exec() is ignored, since picked_ alone decides the answer: a window closed by
    // its close box still returns the row of the last move.
    form.exec();
    // The window the list was opened from takes the keys again, its F-keys included
    // (on a display without a window manager nothing else hands them back).
    if (owner) owner->activateWindow();
    // Returned by value, so the pick is copied out before the local form is destroyed.
    return form.picked();
}

// Folds the ten pairs into a column list; a pair of width 0 still takes its place, so the later
// columns keep their numbers.
std::optional<PickedRow> frmListView::ShowForm(const QString& HelpQry, const QVariantList& binds, int DisplayFields,
                           const QString& HelpText, int FormWidth, int Icol, const QString& IcolText, int IICol,
                           const QString& IIColText, int IIICol, const QString& IIIColText, int IVCol,
                           const QString& IVColText, int VCol, const QString& VColText, int VICol,
                           const QString& VIColText, int VIICol, const QString& VIIColText, int VIIICol,
                           const QString& VIIIColText, int IXCol, const QString& IXColText, int XCol,
                           const QString& XColText)
{
    return ShowForm(HelpQry, binds, DisplayFields, HelpText, FormWidth,
             {{Icol, IcolText}, {IICol, IIColText}, {IIICol, IIIColText}, {IVCol, IVColText}, {VCol, VColText},
              {VICol, VIColText}, {VIICol, VIIColText}, {VIIICol, VIIIColText}, {IXCol, IXColText}, {XCol, XColText}});
}

std::optional<PickedRow> frmListView::ShowForm(const QString& HelpQry, const QVariantList& binds, int DisplayFields,
                                               const QString& HelpText, int FormWidth,
                                               std::initializer_list<ListViewColumn> columns)
{
    return pick({HelpQry, binds}, DisplayFields, HelpText, FormWidth, std::vector<ListViewColumn>(columns),
                plat::Db::shared());
}

// Copies the texts of the shown fields, columns of width 0 included, which is how a hidden code
// reaches the caller. The lower bound of 1 ensures that a pick has at least one column, as
// txtSearch_Change() relies on.
void frmListView::pickFrom(int row)
{
    PickedRow p;
    for (int c = 1; c <= qMax(fields_, 1); ++c) p.columns << GrHelp->textMatrix(row, c);
    picked_ = std::move(p);
}

// The flag is set before done(), because done() emits the dialog's finishing signals and a slot
// may already ask closedByPick().
void frmListView::closeWithPick()
{
    closedByPick_ = true;
    done(QDialog::Accepted);
}

void frmListView::txtSearch_Change()
{
    const QString typed = txtSearch->text();
    if (typed.isEmpty()) {
        GrHelp->setTopRow(1);
        GrHelp->setCurrentCell(1, GrHelp->currentCol());
        // pickFrom() builds picked_ afresh, so the clearing below has to follow it; it also
        // guarantees that picked_ holds a value with a first column to clear.
        pickFrom(1);
        GrHelp->highlightRow(1);
        // An emptied search picks no code and no name (the other columns stay).
        picked_->columns[0].clear();
        if (picked_->columns.size() > 1) picked_->columns[1].clear();
        return;
    }
    // The prefix length comes from the typed text, not from its upper-case form, which can be
    // longer: "straß" has 5 characters and "STRASS" 6. Each name is cut to 5 first and raised
    // afterwards, so "Straße" still matches.
    const QString wanted = typed.toUpper();
    const int n = int(typed.size());
    searchRow_ = 1;
    // searchRow_ moves along with the loop, so either return leaves it on the hit or on the blank
    // row. Without a hit, picked_ and the highlight stay as they were. Column 1 must be filled in
    // each data row, as an empty one counts as the end.
    for (int r = 1; r < GrHelp->rows(); ++r) {
        searchRow_ = r;
        // The first blank row ends the data: the search row stays on it.
        if (GrHelp->textMatrix(r, 1).isEmpty()) return;
        // Rows are tried in the query's order, so of several names with the same beginning the
        // first listed wins.
        if (GrHelp->textMatrix(r, 2).left(n).toUpper() == wanted) {
            GrHelp->setTopRow(r);
            GrHelp->setCurrentCell(r, GrHelp->currentCol());
            GrHelp->highlightRow(r);
            pickFrom(r);
            return;
        }
    }
    // A list filled to its last row leaves no blank row: the search row passes the end.
    searchRow_ = GrHelp->rows();
}

// searchRow_ starts at 1, so Enter before anything is typed picks the first row.
void frmListView::txtSearch_Return()
{
    // A search that found nothing leaves the search row on a blank row; picking it
    // would empty the caller's boxes, so Enter waits for a better search.
    if (GrHelp->textMatrix(searchRow_, 1).isEmpty()) return;
    pickFrom(searchRow_);
    closeWithPick();
}

void frmListView::txtSearch_Down() { GrHelp->setFocus(); }

// A move onto a blank row below the data stores a pick of empty texts, which is not the same as
// having no pick.
void frmListView::GrHelp_RowColChange() { pickFrom(GrHelp->currentRow()); }

// Picks once more instead of relying on the last move: if the highlight has not moved since
// opening, picked_ is still without a value.
void frmListView::GrHelp_DblClick()
{
    pickFrom(GrHelp->currentRow());
    closeWithPick();
}

void frmListView::GrHelp_Return()
{
    pickFrom(GrHelp->currentRow());
    closeWithPick();
}

// Goes by the search row, not by the grid's current row: after a search that hit row 3 and arrow
// keys down to row 7, Esc returns row 3. On a blank search row it closes with whatever picked_
// already held.
void frmListView::Form_Escape()
{
    if (!GrHelp->textMatrix(searchRow_, 1).isEmpty()) pickFrom(searchRow_);
    closeWithPick();
}

// Returning true keeps the key from the control and so from QDialog, which would answer Esc with
// reject(). Enter is taken here for the search box only; in the grid it passes on and comes back
// as enterPressed.
bool frmListView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        if (e->key() == Qt::Key_Escape) {
            Form_Escape();
            return true;
        }
        if (watched == txtSearch) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                txtSearch_Return();
                return true;
            }
            if (e->key() == Qt::Key_Down) {
                txtSearch_Down();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == txtSearch) {
        // When a click gives the focus, the mouse press that follows sets the caret and would drop
        // a selection made at this moment. The event itself goes on to the box, which needs it to
        // show its caret.
        plat::selectAllOnceFocusSettles(txtSearch);
    }
    return QDialog::eventFilter(watched, event);
}

void frmListView::keyPressEvent(QKeyEvent* event)
{
    // Esc with the focus on the window itself picks too, rather than cancelling.
    if (event->key() == Qt::Key_Escape) {
        Form_Escape();
        return;
    }
    QDialog::keyPressEvent(event);
}
