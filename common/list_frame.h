#pragma once
// The list-screen frame: a list grid of records with "New - F2", "View - F3",
// "Delete - F6" and "Close - F9" below it. F5 refills the list (a list opens empty),
// F9 and Esc close the screen, and View, F3 or a double-click on a row opens that
// row's record.
//
// The hand-off to the record screen is a typed call: the list names its record
// screen once (setRecordScreen: the main window's key and how to make it), and
// opening a row finds the open record screen (or makes one), brings it forward and
// calls its loadRecord(key) (common/entry_frame.h). An open record screen therefore
// shows the newly chosen record instead of keeping the one it showed. The list holds
// the record screen through a QPointer, so a closed one is never written to; New
// reaches it the same way (recordScreen()).
//
// The grid is a flexible grid whose row 0 holds the headings; records are listed
// from row 1. A list screen derives from the frame, lays out its columns and search
// boxes, and supplies the fill (RefreshList) and, where it has them, New and Delete.
// Delete stays disabled, and F6 does nothing, unless the screen enables the button.
// Every button, key and grid event runs through plat::guarded.
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/flex_grid.h"

class QHBoxLayout;

namespace common {

class EntryFrame;

class ListFrame : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNewCaption = QStringLiteral("New - F2");
    static inline const QString kViewCaption = QStringLiteral("View - F3");
    static inline const QString kDeleteCaption = QStringLiteral("Delete - F6");
    static inline const QString kCloseCaption = QStringLiteral("Close - F9");

    // Controls.
    plat::FlexGrid* Gr = nullptr;
    QPushButton* CmNew = nullptr;
    QPushButton* CmView = nullptr;
    QPushButton* CmDelete = nullptr;
    QPushButton* CmClose = nullptr;

    // Handlers: the buttons, the keys and the grid call them; tests call them directly.
    void CmNew_Click();
    /// Opens the current row's record; nothing happens on a row without a key. A list
    /// whose View does something else (shows a figure of the row) overrides it.
    virtual void CmView_Click();
    /// A double-click on the grid: View's action unless the list opens rows otherwise.
    virtual void Gr_DblClick() { CmView_Click(); }
    /// Deletes (cancels) the current row's record; a list that checks a right before
    /// looking at the row overrides it.
    virtual void CmDelete_Click();
    void CmClose_Click();
    /// F5: the list is read again.
    void Refresh();

    /// The screen's keys: F2 New, F3 View, F5 Refresh, F6 Delete, F9 and Esc Close
    /// (less those the list ignores); a list with keys of its own adds them. True when
    /// the key had an action.
    virtual bool Form_KeyDown(int key);

    /// The first row from row 1 down whose column `col` begins with `text`
    /// (case-blind), stopping at the first row without a key; it becomes the top and
    /// current row, highlighted across. An empty text goes back to row 1. Returns the
    /// row, or -1 when nothing matches (the grid then stays as it was).
    int FindInList(int col, const QString& text);

    /// Drops every listed row and leaves `emptyRows` empty rows under the headings, the
    /// first of them at the top of the view.
    void clearList(int emptyRows = 29);
    /// Writes the n-th record (n from 1) into row n, growing the grid by 10 rows
    /// whenever n reaches its row count.
    void putRow(int n, const QStringList& cells);
    /// Takes a listed row out (a record the list has just cancelled): the rows under it
    /// move up and a free row is added at the end, so the list keeps its length.
    void dropRow(int row);

    /// The column holding each row's record key (often hidden); column 0 by default.
    void setKeyColumn(int col) { keyColumn_ = col; }
    int keyColumn() const { return keyColumn_; }
    /// Lays the columns out: headings in row 0 and widths in twips (0 hides a column).
    void setColumns(const QStringList& headings, const QList<int>& widthsTwips);

protected:
    explicit ListFrame(const QString& caption, QWidget* parent = nullptr);

    /// Reads the records into the grid (F5).
    virtual void RefreshList() = 0;
    /// Opens a row's record: the record screen (found or made) loads the key. A screen
    /// overrides it only to do more (a product to pass first ...).
    virtual void OpenRecord(const QString& key);
    /// Names the list's record screen: its key among the main window's child screens
    /// and how to make it.
    void setRecordScreen(const QString& screenKey, std::function<EntryFrame*()> make);
    /// The record screen, brought forward: the open one (this list's, or one the main
    /// window holds under the screen key) or a new one. Null when the list names none.
    EntryFrame* recordScreen();
    /// New: opens the record screen ready for a new record. Nothing by default.
    virtual void NewRecord() {}
    /// Delete of a row, for screens that enable the button. Nothing by default.
    virtual void DeleteRecord(int /*row*/) {}
    /// The key of a row: the key column's text, trimmed; "" means the row is empty.
    virtual QString rowKey(int row) const;

    /// A key of the frame that this list does not react to (F3 or F6 where View and
    /// Delete are reached with their buttons only).
    void ignoreKey(int key) { ignoredKeys_ << key; }
    /// Binds a key of the list's own (seen before the focused control) to Form_KeyDown.
    void bindListKey(int key);

    /// Where a screen puts its search boxes (above the grid).
    QHBoxLayout* searchBar() const { return searchBar_; }
    /// The button row (below the grid), for screens that add a label or a total.
    QHBoxLayout* buttonBar() const { return buttonBar_; }


private:
    QHBoxLayout* searchBar_ = nullptr;
    QHBoxLayout* buttonBar_ = nullptr;
    QString recordKey_;
    std::function<EntryFrame*()> makeRecord_;
    QPointer<EntryFrame> record_;
    int keyColumn_ = 0;
    QList<int> ignoredKeys_;
};

} // namespace common
