#pragma once
// The insured persons grid of the enrolment screen, as texts and rules without a
// window: 10 rows by 14 columns, row 0 the headings, rows 1 to 9 the persons.
//
//   0 (hidden)  1 Sl.No  2 Name of Person  3 Age  4 M/F  5 Nominee's Name
//   6 Relationship  7 Acc. Pre  8 Marriage Pre  9 Edu. Pre  10 PH Pre  11 R.A Premium
//   12 gender code (hidden)  13 relation code (hidden)
//
// The persons are the rows from row 1 down to the last before the first row without a
// name (a name of blanks is no name); the total, the save and the checks stop there.
// Every cell holds text; amounts are written "0.00" and read back by the number at the
// head of the text (none counts as 0). M/F shows "Male" or "Female" (or a text as
// typed) and keeps the gender code in column 12; Relationship shows the relation's
// word and keeps its code in column 13.
//
// One cell at a time is edited through a cell editor laid over it (the screen's text
// box; see PersonsEditor): the current cell (row, column) is the one under the editor,
// and editorText() the editor's text, which reaches the cell only when Enter, Right or
// Left stores it. keyDown() takes every key that goes down in the editor and applies
// the entry's rules:
//   - in the M/F column any key first turns an empty or "M" text into "Male" (gender 1)
//     and "F" into "Female" (gender 2), the text then selected;
//   - Enter and Right store the cell by its column's rule and move on in the entry
//     order (Name, Age, M/F, Nominee's Name, Relationship, Acc. Pre, Marriage Pre,
//     Edu. Pre, PH Pre, R.A Premium, the next row's Name; row 1 goes from Acc. Pre
//     straight to PH Pre). The premium rules: row 1 has neither a marriage nor an
//     education premium; a marriage premium only where M/F reads "Female", and there
//     marriage and education exclude each other; PH needs an accident premium and R.A
//     needs PH. Enter on an Age of 0 does nothing; an empty Relationship is refused;
//   - Left stores the cell as typed (amounts formatted) and moves one cell back;
//   - Up and Down move without storing (Down not from an empty text, Up not from row 2's
//     marriage or education premium);
//   - Shift+Delete removes the row: the rows below move up and are numbered again.
// A click moves to the clicked cell, or to the first row without a name. Every move
// loads the new cell's text into the editor (GridStep::moved), never the other way.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "common/keyfilters.h"
#include "insurance/enrolment.h"
#include "platform/decimal.h"

namespace insurance {

/// The columns of the persons grid.
constexpr int kColSlNo = 1;
constexpr int kColName = 2;
constexpr int kColAge = 3;
constexpr int kColMF = 4;
constexpr int kColNominee = 5;
constexpr int kColRelation = 6;
constexpr int kColAcc = 7;
constexpr int kColMarriage = 8;
constexpr int kColEdu = 9;
constexpr int kColPH = 10;
constexpr int kColRA = 11;
constexpr int kColGender = 12;
constexpr int kColRelationCode = 13;
constexpr int kGridRows = kMaxPersons + 1;
constexpr int kGridCols = 14;

/// A column's heading and width (twips; 0 hides it).
struct GridColumn {
    const char* heading;
    int widthTwips;
};
extern const GridColumn kGridColumns[kGridCols];

/// What a cell of a column may hold when it is a number: Age a whole number, the
/// premiums amounts of two decimals, neither below zero; the other columns: none.
const mdlSotrava::NumberText* NumberTextOf(int col);

/// What a key or a click did, for the screen to show.
struct GridStep {
    bool handled = false;       ///< the key had its meaning here (the text box does not also act on it)
    bool moved = false;         ///< the editor went to another cell: its text is that cell's, selected
    bool selectAll = false;     ///< the editor's text is to be selected (the M/F conversion)
    bool totalChanged = false;  ///< the premiums changed: the total box shows total() again
    QString message = {};       ///< an information message to show
};

class PersonsGrid {
public:
    PersonsGrid();

    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);

    /// The cell under the editor (rows 1 to 9, columns normally 2 to 11).
    int currentRow() const { return row_; }
    int currentCol() const { return col_; }
    QString editorText() const { return editor_; }
    void setEditorText(const QString& text) { editor_ = text; }

    /// Nine empty person rows numbered "1" to "9"; the editor on row 1's name.
    void clear();
    /// Rows 1 onwards from stored persons: the words of their codes and the codes.
    void load(const std::vector<Person>& persons);

    /// The person rows (see the header).
    int personCount() const;
    std::vector<Person> persons() const;
    /// The five premiums of every person row added up.
    plat::Decimal total() const;
    /// The first person row whose premiums add up to 0 (0: none).
    int zeroPremiumRow() const;
    /// The first person row whose age is 0 (0: none).
    int zeroAgeRow() const;
    /// The first cell of a person row, age before premiums, that is no number the grid
    /// takes (a whole age, a premium with at most two decimals, neither below zero):
    /// its row and column.
    std::optional<std::pair<int, int>> badNumberCell() const;
    /// A named row below the first row without a name, which the save would leave out:
    /// the empty row and that row.
    std::optional<std::pair<int, int>> strayPerson() const;

    /// Whether the current column takes digits only (Age and the premiums).
    bool takesDigitsOnly() const { return col_ == kColAge || col_ >= kColAcc; }

    /// A key going down in the editor (Qt key code and modifiers; see the header).
    GridStep keyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// A click on a cell of the grid.
    GridStep click(int row, int col);
    /// The editor to a cell, its text loaded from it (the way in from the To date, and
    /// the save's checks).
    GridStep goTo(int row, int col);

private:
    bool hasName(int row) const { return !cells_[row][kColName].trimmed().isEmpty(); }
    plat::Decimal value(int row, int col) const;
    void moveTo(GridStep& s, int row, int col);
    void convertGender(GridStep& s);
    void confirm(GridStep& s, bool enter);
    void back(GridStep& s);
    void up(GridStep& s);
    void down(GridStep& s);
    void removeRow(GridStep& s);
    void numberRows();

    QString cells_[kGridRows][kGridCols];
    int row_ = 1;
    int col_ = kColName;
    QString editor_;
};

} // namespace insurance
