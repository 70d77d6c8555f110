#pragma once
// The list-screen frame: a list grid of records with "New - F2", "View - F3",
// "Delete - F6" and "Close - F9" below it. F5 refills the list (a list opens empty),
// Esc closes the screen, and View, F3 or a double-click on a row opens that row's
// record: the row's key goes into the selected-record key of the login context
// (SelectedRecordKey), which the record screen reads and empties when it loads.
//
// A list screen derives from the frame, lays out its grid's columns and search
// boxes, and supplies the fill (RefreshList), the opening of a record (OpenRecord)
// and, where the screen has one, New and Delete. Delete is disabled unless the
// screen enables it. Rows and columns of the grid count from 0 (Qt's own indexing).
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace common {

class ListFrame : public QWidget {
    Q_OBJECT
public:
    explicit ListFrame(const QString& caption, QWidget* parent = nullptr);

    // Controls.
    QTableWidget* Gr = nullptr;
    QPushButton* CmNew = nullptr;
    QPushButton* CmView = nullptr;
    QPushButton* CmDelete = nullptr;
    QPushButton* CmClose = nullptr;

    // Handlers (the buttons and keys call them; tests call them directly).
    void CmNew_Click();
    /// Opens the current row's record; nothing happens when the row has no key.
    void CmView_Click();
    void CmDelete_Click();
    void CmClose_Click();
    /// F5: the list is read again.
    void Refresh();

    /// The first row, from the top, whose column `col` begins with `text` (case-blind),
    /// stopping at the first row whose key column is empty; it becomes the current and
    /// top row. An empty text goes back to row 0. -1 (and no change) when nothing matches.
    int FindInList(int col, const QString& text);

    /// Empties the list (rows only; the headings stay).
    void clearList();
    /// Appends a row of texts; returns its index.
    int addRow(const QStringList& cells);
    /// Text of a cell ("" outside the grid).
    QString cellText(int row, int col) const;

    /// The column holding each row's record key (often hidden); 0 by default.
    void setKeyColumn(int col) { keyColumn_ = col; }
    int keyColumn() const { return keyColumn_; }
    /// Lays the columns out: headings and widths in pixels (0 hides a column).
    void setColumns(const QStringList& headings, const QList<int>& widths);

protected:
    /// Reads the records into the grid (F5).
    virtual void RefreshList() = 0;
    /// Opens the record screen on the key, which is already in SelectedRecordKey.
    virtual void OpenRecord(const QString& key) = 0;
    /// New: opens the record screen ready for a new record. Nothing by default.
    virtual void NewRecord() {}
    /// Delete of the current row, for screens that enable it. Nothing by default.
    virtual void DeleteRecord(int /*row*/) {}
    /// The key of a row: the key column's text (trimmed); "" means the row is empty.
    virtual QString rowKey(int row) const;

    /// Where a screen puts its search boxes (above the grid).
    QHBoxLayout* searchBar() const { return searchBar_; }
    /// The button row (below the grid), for screens that add a label or a total.
    QHBoxLayout* buttonBar() const { return buttonBar_; }

private:
    QHBoxLayout* searchBar_ = nullptr;
    QHBoxLayout* buttonBar_ = nullptr;
    int keyColumn_ = 0;
};

} // namespace common
