/*
 * Lays out a record list as a search row, a grid and a button row, and sends clicks, double-clicks
 * and keys to one set of handlers. Opening a row runs from CmView_Click through rowKey to
 * OpenRecord, which loads the key into the screen recordScreen gives. New, Delete and Refresh
 * check what they can here and leave the work to the deriving screen. A row counts as listed only
 * while its key column holds text, a rule that opening, deleting and searching share.
 * setRecordScreen has to run before a row is opened, or opening does nothing.
 */
#include "common/list_frame.h"

#include "common/open_screen.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "common/entry_frame.h"
#include "common/textproc.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace common {

ListFrame::ListFrame(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(caption);
    // Closing destroys the object, so a caller must not use a plain pointer to the list after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    mdlSotrava::CentreOnFirstShow(this);

    auto* outer = new QVBoxLayout(this);
    searchBar_ = new QHBoxLayout;
    outer->addLayout(searchBar_);

    Gr = new plat::FlexGrid(this);
    Gr->setObjectName(QStringLiteral("Gr"));
    Gr->setFixedRows(1);
    outer->addWidget(Gr, 1);

    buttonBar_ = new QHBoxLayout;
    buttonBar_->addStretch(1);
    auto makeButton = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(true);
        b->setFixedSize(plat::twipsToPx(1395), plat::twipsToPx(435));
        buttonBar_->addWidget(b);
        return b;
    };
    CmNew = makeButton(QStringLiteral("CmNew"), kNewCaption);
    CmView = makeButton(QStringLiteral("CmView"), kViewCaption);
    CmDelete = makeButton(QStringLiteral("CmDelete"), kDeleteCaption);
    CmClose = makeButton(QStringLiteral("CmClose"), kCloseCaption);
    // CmDelete_Click tests this state too, so the one switch governs both the button and F6.
    CmDelete->setEnabled(false);
    outer->addLayout(buttonBar_);

    plat::onSignal(CmNew, &QPushButton::clicked, this, [this] { CmNew_Click(); });
    plat::onSignal(CmView, &QPushButton::clicked, this, [this] { CmView_Click(); });
    plat::onSignal(CmDelete, &QPushButton::clicked, this, [this] { CmDelete_Click(); });
    plat::onSignal(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });
    plat::onSignal(Gr, &plat::FlexGrid::doubleClicked, this, [this] { Gr_DblClick(); });

    // The screen sees these keys before the focused control does.
    for (int key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_F9, Qt::Key_Escape}) bindListKey(key);
}

// The handler is looked up when the key is pressed, so a derived Form_KeyDown runs even for keys
// bound in this constructor. Its result is dropped here.
void ListFrame::bindListKey(int key)
{
    plat::bindKey(this, QKeySequence(key), [this, key] { Form_KeyDown(key); });
}

bool ListFrame::Form_KeyDown(int key)
{
    // Tested at each press, so a screen can call ignoreKey after the frame has already bound the
    // key.
    if (ignoredKeys_.contains(key)) return false;
    switch (key) {
    case Qt::Key_F2: CmNew_Click(); return true;
    case Qt::Key_F3: CmView_Click(); return true;
    case Qt::Key_F5: Refresh(); return true;
    case Qt::Key_F6: CmDelete_Click(); return true;
    case Qt::Key_F9:
    case Qt::Key_Escape: CmClose_Click(); return true;
    default: return false;
    }
}

void ListFrame::CmNew_Click() { NewRecord(); }

void ListFrame::CmView_Click()
{
    const int row = Gr->currentRow();
    // Turns away the heading row and a negative row number.
    if (row < Gr->fixedRows()) return;
    const QString key = rowKey(row);
    if (key.isEmpty()) return;
    OpenRecord(key);
}

void ListFrame::setRecordScreen(const QString& screenKey, std::function<EntryFrame*()> make)
{
    recordKey_ = screenKey;
    makeRecord_ = std::move(make);
}

// record_ becomes null by itself once the record screen is destroyed, so the next call goes to
// makeRecord_ and not to a dead screen.
EntryFrame* ListFrame::recordScreen()
{
    if (!makeRecord_) return nullptr;
    // The main window brings forward the screen it holds under the key and makes one
    // only when none is open; the list's own pointer stands in where none is held.
    record_ = OpenScreen<EntryFrame>(recordKey_, ScreenCopy::Reuse,
                                     [this]() -> EntryFrame* { return record_ ? record_.data() : makeRecord_(); });
    return record_;
}

void ListFrame::OpenRecord(const QString& key)
{
    if (EntryFrame* screen = recordScreen()) screen->loadRecord(key);
}

void ListFrame::CmDelete_Click()
{
    // F6 calls this method directly, so the disabled button alone would not stop it.
    if (!CmDelete->isEnabled()) return;
    const int row = Gr->currentRow();
    if (row < Gr->fixedRows() || rowKey(row).isEmpty()) return;
    DeleteRecord(row);
}

void ListFrame::CmClose_Click() { close(); }

void ListFrame::Refresh()
{
    try {
        RefreshList();
    } catch (const plat::DbError& e) {
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::Information);
    }
}

QString ListFrame::rowKey(int row) const { return Gr->textMatrix(row, keyColumn_).trimmed(); }

// With "ra" and names Anil, Ravi, Rajan in rows 1 to 3, row 2 is returned. An empty text selects
// the first row without testing its key.
int ListFrame::FindInList(int col, const QString& text)
{
    const int first = Gr->fixedRows();
    if (Gr->rows() <= first) return -1;
    int found = -1;
    if (text.isEmpty()) {
        found = first;
    } else {
        for (int r = first; r < Gr->rows(); ++r) {
            // Rows after the first keyless one are taken as filler, so a gap in the keys ends the
            // search.
            if (rowKey(r).isEmpty()) break;
            if (Gr->textMatrix(r, col).startsWith(text, Qt::CaseInsensitive)) {
                found = r;
                break;
            }
        }
    }
    if (found < 0) return -1;
    Gr->setTopRow(found);
    Gr->setCurrentCell(found, 0);
    Gr->highlightRow(found);
    return found;
}

void ListFrame::clearList(int emptyRows)
{
    // Cutting back to the headings first drops the old rows; the rows added next start empty.
    Gr->setRows(Gr->fixedRows());
    Gr->setRows(Gr->fixedRows() + emptyRows);
}

// With 30 rows (0 to 29), n = 30 grows the grid to 40. Surplus cells are ignored, and columns
// without a cell keep their text.
void ListFrame::putRow(int n, const QStringList& cells)
{
    while (n >= Gr->rows()) Gr->setRows(Gr->rows() + 10);
    for (int c = 0; c < cells.size() && c < Gr->cols(); ++c) Gr->setTextMatrix(n, c, cells[c]);
}

void ListFrame::dropRow(int row)
{
    if (row < Gr->fixedRows() || row >= Gr->rows()) return;
    Gr->removeRow(row);
    Gr->setRows(Gr->rows() + 1);
}

void ListFrame::setColumns(const QStringList& headings, const QList<int>& widthsTwips)
{
    Gr->setCols(int(headings.size()));
    // Adds rows only when none exist under the headings: 1 + 29 gives 30. A grid already holding
    // rows keeps its count.
    if (Gr->rows() < Gr->fixedRows() + 1) Gr->setRows(Gr->fixedRows() + 29);
    for (int c = 0; c < headings.size(); ++c) {
        Gr->setTextMatrix(0, c, headings[c]);
        Gr->setColWidthTwips(c, c < widthsTwips.size() ? widthsTwips[c] : 1500);
    }
}

} // namespace common
