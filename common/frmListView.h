#pragma once
// The picker: the one modal list through which code boxes offer their choices.
//
// A code box's F1 builds a query (with its bound values) and calls frmListView::pick
// (common/code_box.h does this for every code box). The picker lists the query's
// rows, jumps to the first row whose second column begins with what is typed in the
// search box (case-blind; the list itself is not filtered), and returns the chosen
// row as a PickedRow: its shown columns, column 1 the code and column 2 the name.
// Every move of the highlight sets the pick; Enter, double-click and Esc pick and
// close (Esc picks, it does not cancel); the close box leaves the pick as it stands.
// A query without rows opens no window and returns no pick.
//
// load() and the handlers are public so that the list can be driven without the
// modal loop; pick() is load() followed by exec().
#include <QDialog>
#include <QString>
#include <QVariantList>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "common/picker_query.h"

class QLineEdit;
namespace plat {
class Db;
class FlexGrid;
}

/// Width (twips; 0 hides the column) and heading of one picker column.
struct ListViewColumn {
    int width = 0;
    QString heading = {};
};

/// The row chosen in the picker: the texts of its shown columns, in order.
struct PickedRow {
    QStringList columns = {};
    /// Column n, counted from 1 as the picker's columns are ("" beyond the last).
    QString column(int n) const { return n >= 1 && n <= columns.size() ? columns[n - 1] : QString(); }
    QString code() const { return column(1); }
    QString name() const { return column(2); }
    bool operator==(const PickedRow&) const = default;
};

class frmListView : public QDialog {
    Q_OBJECT
public:
    explicit frmListView(QWidget* owner = nullptr);

    /// Shows the rows of `query` modally and returns the pick when the window has
    /// closed; a query with no row shows nothing and returns no pick. DisplayFields (1
    /// to 10) fields are copied into columns 1 to 10; FormWidth and the column widths
    /// are twips; a positive second column width is shortened by 450. A failing query
    /// throws plat::DbError before any window opens.
    static std::optional<PickedRow> pick(const PickerQuery& query, int DisplayFields, const QString& HelpText,
                                         int FormWidth, const std::vector<ListViewColumn>& columns,
                                         const plat::Db& db);
    /// The same over the shared connection, with the columns as a list.
    static std::optional<PickedRow> ShowForm(const QString& HelpQry, const QVariantList& binds, int DisplayFields,
                                             const QString& HelpText, int FormWidth,
                                             std::initializer_list<ListViewColumn> columns);
    /// The same with ten width-and-heading pairs.
    static std::optional<PickedRow> ShowForm(const QString& HelpQry, const QVariantList& binds, int DisplayFields, const QString& HelpText,
                         int FormWidth, int Icol, const QString& IcolText, int IICol, const QString& IIColText,
                         int IIICol, const QString& IIIColText, int IVCol, const QString& IVColText, int VCol,
                         const QString& VColText, int VICol, const QString& VIColText, int VIICol,
                         const QString& VIIColText, int VIIICol, const QString& VIIIColText, int IXCol,
                         const QString& IXColText, int XCol, const QString& XColText);

    /// Runs the query and fills the list; false (and nothing filled) when it gives no row.
    bool load(const QString& HelpQry, const QVariantList& binds, int DisplayFields, const QString& HelpText,
              int FormWidth, const std::vector<ListViewColumn>& columns, const plat::Db& db);
    bool load(const QString& HelpQry, const QVariantList& binds, int DisplayFields, const QString& HelpText,
              int FormWidth, std::initializer_list<ListViewColumn> columns);

    // Handlers (the widgets' signals and keys call them; tests call them directly).
    /// Every change of the search text: the prefix search.
    void txtSearch_Change();
    /// Enter in the search box: picks the search row and closes. After a search that
    /// found nothing the search row is a blank row: Enter then picks nothing and the
    /// list stays open.
    void txtSearch_Return();
    /// Down arrow in the search box: the focus goes to the list.
    void txtSearch_Down();
    /// The list's current cell moved: picks from the current row.
    void GrHelp_RowColChange();
    /// Double-click or Enter in the list: picks the current row and closes.
    void GrHelp_DblClick();
    void GrHelp_Return();
    /// Esc wherever the focus is: picks the search row and closes; after a search that
    /// found nothing it closes without picking, like the close box.
    void Form_Escape();

    plat::FlexGrid* GrHelp = nullptr;
    QLineEdit* txtSearch = nullptr;

    /// The row that Enter in the search box and Esc pick.
    int searchRow() const { return searchRow_; }
    /// How many rows the query filled.
    int filledRows() const { return filled_; }
    /// True once a pick or Esc has closed the window.
    bool closedByPick() const { return closedByPick_; }
    /// The pick as it stands: none until the highlight first moves.
    const std::optional<PickedRow>& picked() const { return picked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pickFrom(int row);
    void closeWithPick();

    int searchRow_ = 1;
    int filled_ = 0;
    int fields_ = 0;
    std::optional<PickedRow> picked_;
    bool closedByPick_ = false;
};
