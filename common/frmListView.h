#pragma once
// The picker: the one modal list through which code boxes offer their choices.
//
// A screen presses F1 in a code box, builds a query (with its bound values) and
// calls frmListView::ShowForm. The picker lists the query's rows, jumps to the first
// row whose second column begins with what is typed in the search box (case-blind;
// the list itself is not filtered), and hands the chosen row's first four columns
// back in ctx().PickedCode, PickedName, PickedColumn3 and PickedColumn4, which the
// screen copies into its boxes and empties. Every move of the highlight sets the
// picks; Enter, double-click and Esc pick and close (Esc picks, it does not cancel);
// the close box leaves the picks as they stand.
//
// load() and the handlers are public so that the list can be driven without the
// modal loop; ShowForm() is load() followed by exec().
#include <QDialog>
#include <QString>
#include <QVariantList>
#include <array>
#include <initializer_list>

class QLineEdit;
namespace plat {
class Db;
class FlexGrid;
}

/// Width (twips; 0 hides the column) and heading of one picker column.
struct ListViewColumn {
    int width = 0;
    QString heading;
};

class frmListView : public QDialog {
    Q_OBJECT
public:
    explicit frmListView(QWidget* owner = nullptr);

    /// Shows the rows of `HelpQry` (with its bound values) modally and returns when the
    /// window has closed; a query with no row shows nothing and leaves the picks as
    /// they are. DisplayFields (1 to 10) fields are copied into columns 1 to 10;
    /// FormWidth and the column widths are twips; a positive IICol is shortened by 450.
    /// A failing query throws plat::DbError before any window opens.
    static void ShowForm(const QString& HelpQry, const QVariantList& binds, int DisplayFields, const QString& HelpText,
                         int FormWidth, int Icol, const QString& IcolText, int IICol, const QString& IIColText,
                         int IIICol, const QString& IIIColText, int IVCol, const QString& IVColText, int VCol,
                         const QString& VColText, int VICol, const QString& VIColText, int VIICol,
                         const QString& VIIColText, int VIIICol, const QString& VIIIColText, int IXCol,
                         const QString& IXColText, int XCol, const QString& XColText);
    /// The same with the columns as a list (missing columns: width 0, no heading).
    static void ShowForm(const QString& HelpQry, const QVariantList& binds, int DisplayFields, const QString& HelpText,
                         int FormWidth, std::initializer_list<ListViewColumn> columns);

    /// Runs the query and fills the list; false (and nothing filled) when it gives no row.
    bool load(const QString& HelpQry, const QVariantList& binds, int DisplayFields, const QString& HelpText,
              int FormWidth, const std::array<ListViewColumn, 10>& columns, const plat::Db& db);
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pickFrom(int row);
    void closeWithPick();

    int searchRow_ = 1;
    int filled_ = 0;
    bool closedByPick_ = false;
};
