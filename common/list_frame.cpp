#include "common/list_frame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "common/context.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "platform/services.h"
#include "platform/ui.h"

namespace common {

ListFrame::ListFrame(const QString& caption, QWidget* parent) : QWidget(parent)
{
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* outer = new QVBoxLayout(this);
    searchBar_ = new QHBoxLayout;
    outer->addLayout(searchBar_);

    Gr = new QTableWidget(this);
    Gr->setObjectName(QStringLiteral("Gr"));
    Gr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Gr->setSelectionBehavior(QAbstractItemView::SelectRows);
    Gr->setSelectionMode(QAbstractItemView::SingleSelection);
    Gr->verticalHeader()->setVisible(false);
    Gr->verticalHeader()->setDefaultSectionSize(20);
    outer->addWidget(Gr, 1);

    buttonBar_ = new QHBoxLayout;
    buttonBar_->addStretch(1);
    auto makeButton = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setFixedSize(plat::twipsToPx(1395), plat::twipsToPx(435));
        buttonBar_->addWidget(b);
        return b;
    };
    CmNew = makeButton(QStringLiteral("CmNew"), QStringLiteral("New - F2"));
    CmView = makeButton(QStringLiteral("CmView"), QStringLiteral("View - F3"));
    CmDelete = makeButton(QStringLiteral("CmDelete"), QStringLiteral("Delete - F6"));
    CmClose = makeButton(QStringLiteral("CmClose"), QStringLiteral("Close - F9"));
    CmDelete->setEnabled(false);
    outer->addLayout(buttonBar_);

    connect(CmNew, &QPushButton::clicked, this, [this] { CmNew_Click(); });
    connect(CmView, &QPushButton::clicked, this, [this] { CmView_Click(); });
    connect(CmDelete, &QPushButton::clicked, this, [this] { CmDelete_Click(); });
    connect(CmClose, &QPushButton::clicked, this, [this] { CmClose_Click(); });
    connect(Gr, &QTableWidget::cellDoubleClicked, this, [this](int, int) { CmView_Click(); });

    plat::bindKey(this, QKeySequence(Qt::Key_F2), [this] { CmNew_Click(); });
    plat::bindKey(this, QKeySequence(Qt::Key_F3), [this] { CmView_Click(); });
    plat::bindKey(this, QKeySequence(Qt::Key_F6), [this] { CmDelete_Click(); });
    plat::bindKey(this, QKeySequence(Qt::Key_F5), [this] { Refresh(); });
    plat::bindKey(this, QKeySequence(Qt::Key_F9), [this] { CmClose_Click(); });
    plat::bindKey(this, QKeySequence(Qt::Key_Escape), [this] { CmClose_Click(); });
}

void ListFrame::CmNew_Click() { NewRecord(); }

void ListFrame::CmView_Click()
{
    const int row = Gr->currentRow();
    if (row < 0) return;
    const QString key = rowKey(row);
    if (key.isEmpty()) return;
    mdlSotrava::ctx().SelectedRecordKey = key;
    OpenRecord(key);
}

void ListFrame::CmDelete_Click()
{
    // The key reaches a disabled button too; a screen without Delete ignores it.
    if (!CmDelete->isEnabled()) return;
    const int row = Gr->currentRow();
    if (row < 0 || rowKey(row).isEmpty()) return;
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

QString ListFrame::rowKey(int row) const { return cellText(row, keyColumn_).trimmed(); }

int ListFrame::FindInList(int col, const QString& text)
{
    if (Gr->rowCount() == 0) return -1;
    int found = -1;
    if (text.isEmpty()) {
        found = 0;
    } else {
        for (int r = 0; r < Gr->rowCount(); ++r) {
            if (rowKey(r).isEmpty()) break;
            if (cellText(r, col).startsWith(text, Qt::CaseInsensitive)) {
                found = r;
                break;
            }
        }
    }
    if (found < 0) return -1;
    Gr->setCurrentCell(found, 0);
    Gr->selectRow(found);
    if (QTableWidgetItem* it = Gr->item(found, 0)) Gr->scrollToItem(it, QAbstractItemView::PositionAtTop);
    return found;
}

void ListFrame::clearList() { Gr->setRowCount(0); }

int ListFrame::addRow(const QStringList& cells)
{
    const int row = Gr->rowCount();
    Gr->insertRow(row);
    for (int c = 0; c < cells.size() && c < Gr->columnCount(); ++c) Gr->setItem(row, c, new QTableWidgetItem(cells[c]));
    return row;
}

QString ListFrame::cellText(int row, int col) const
{
    if (row < 0 || col < 0 || row >= Gr->rowCount() || col >= Gr->columnCount()) return {};
    const QTableWidgetItem* it = Gr->item(row, col);
    return it ? it->text() : QString();
}

void ListFrame::setColumns(const QStringList& headings, const QList<int>& widths)
{
    Gr->setColumnCount(int(headings.size()));
    Gr->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < headings.size(); ++c) {
        const int w = c < widths.size() ? widths[c] : 100;
        Gr->setColumnHidden(c, w == 0);
        if (w > 0) Gr->setColumnWidth(c, w);
    }
}

} // namespace common
