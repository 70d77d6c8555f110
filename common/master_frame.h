#pragma once
// The master-screen frame: the small screens that keep one code table each (units,
// departments, products, schemes, banks, users, user groups, routes, districts ...).
//
// A master screen DESCRIBES itself in a MasterSpec: its table, where its codes come
// from (typed, a number series, or the highest code plus one), its boxes and the
// columns they hold, its grid columns, its scope (unit, product), its messages and
// its layout in twips. The frame does the rest:
//   - the states View, New and Edit (SetEntryState, ClearEntry, EditMode, OldName);
//   - the buttons and keys of the entry frame; Enter to the next input;
//   - FillGrid: one heading row over 29 empty data rows, growing by 10 rows;
//   - Edit and a grid click during an edit load a row into the boxes;
//   - Save: the required-input checks, then the duplicate-name check, both before the
//     transaction; then one transaction that issues the code (a series row or the
//     highest code read FOR UPDATE, so two workstations never take one code),
//     inserts or updates the row with its audit columns, and commits;
//   - codes and names taken trimmed; the code locked during an edit; Edit refused
//     until a record is loaded; an update that touches no row reported as a failure;
//     a duplicate refused by the table's key shown as the screen's "already" message;
//   - every read and write of a unit-scoped table carries the current unit.
// A screen departs from the pattern by overriding the hooks below (extra checks, an
// own list query, values kept beside the boxes, another duplicate test).
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <initializer_list>
#include <vector>

#include "common/entry_frame.h"
#include "platform/db.h"
#include "platform/flex_grid.h"

namespace common {

/// Where a new record's code comes from.
enum class CodeSource {
    Typed,       ///< typed by the user in the new state, locked during an edit
    Series,      ///< the next code of a numbersetup series; locked at all times
    MaxPlusOne,  ///< the highest code of the table plus one; locked at all times
};

/// One text box of a master screen.
struct MasterBox {
    enum class Role { Code, Name, Extra };
    Role role = Role::Extra;
    QString objectName;        ///< "TxCode", "TxName", "TxLocation" ...
    QString label;             ///< the caption of its label ("" for none)
    QString labelName;         ///< the label's object name ("Label1")
    Twips labelAt;             ///< left and top of the label
    Twips at;                  ///< the box
    QString column;            ///< the table column it holds ("" when it only shows a value)
    int gridCol = -1;          ///< the grid column it is loaded from and written back to
    bool onInsert = true;      ///< written by an insert (Extra boxes with a column)
    bool onUpdate = true;      ///< written by an update (Extra boxes with a column)
    bool locked = false;       ///< never accepts typing (filled by a picker or the program)
    bool keptOnClear = false;  ///< New and Cancel leave it as it stands (the unit shown from the
                               ///< login context, the route carried on to the next row)
    bool password = false;     ///< shows bullets
    bool skipOnEnter = false;  ///< Enter and Tab pass it by (the name shown beside a parent's code); a click still reaches it
    int maxLength = 0;         ///< the most characters it takes (0: no limit of its own)

    /// A box with its label at a place (label "" for none; the label is named after the
    /// box: "TxVehicleNumber" gets "LbVehicleNumber"), holding `column` and loaded from
    /// and written back to grid column `gridCol`.
    static MasterBox make(Role role, const QString& objectName, const QString& label, Twips labelAt, Twips at,
                          const QString& column = {}, int gridCol = -1);
};

/// One column of the grid: its heading, its width and the list query's column it shows.
struct MasterGridColumn {
    QString heading;
    int widthTwips = 0;
    QString source;            ///< column of the list query ("" leaves the cells empty)
};

struct MasterSpec {
    // The screen.
    QString screenName;        ///< object name, "frmUnitMaster"
    QString caption;           ///< window caption
    QString title;             ///< the title line across the top
    QString titleName = QStringLiteral("Label3");
    Twips titleAt{30, 0, 6465, 345};
    int widthTwips = 6540;     ///< the screen's inner size (the unit master's)
    int heightTwips = 6030;
    bool escCloses = true;

    // The table.
    QString table;
    QString codeColumn;        ///< the key the edit addresses
    QString nameColumn;        ///< the name the duplicate checks look at ("" for none)
    CodeSource codeSource = CodeSource::Typed;
    QString seriesId;          ///< the numbersetup id, or its prefix when seriesPerUnit
    bool seriesPerUnit = false;///< the id is seriesId followed by the current unit's code
    bool unitScoped = false;   ///< the table has a unit column: inserted, and every read and write filtered
    QString unitColumn = QStringLiteral("unit_code");  ///< that column
    QString productColumn;     ///< "" or the table's product column: inserted with ScopeProduct(),
                               ///< and every read and write filtered on it like the unit
    bool listAllUnits = false; ///< the list shows every unit's rows (where the screen says so)
    bool duplicatesAllUnits = false; ///< the duplicate checks look over every unit
    bool editDuplicatesAllUnits = false; ///< the edit's duplicate check looks over every unit
                                         ///< (the add's stays within the unit)
    bool keyRefusalIsDuplicate = true;   ///< a key the table already holds is told as the
                                         ///< screen's "already" message (else the database's text)

    // The boxes, in the order Enter walks them.
    std::vector<MasterBox> boxes;

    // The grid. A record screen of a list (the list stands in for its grid) has none:
    // leave `grid` empty; Edit then works on the record loaded into the boxes.
    QString gridName = QStringLiteral("GrUnit");
    Twips gridAt{30, 1530, 6465, 3705};
    std::vector<MasterGridColumn> grid;  ///< column 0 first
    int keyGridCol = 1;        ///< the grid column holding the code; an empty cell is an empty row
    QString listOrder;         ///< ORDER BY of the default list query ("" : the code)

    // The buttons.
    Twips buttonFrameAt{30, 5280, 6465, 735};
    int buttonTop = 5490;
    int newLeft = 120, editLeft = 1245, cancelLeft = 4170, closeLeft = 5310;
    bool deleteButton = false; ///< a "Delete - F6" button without an action
    int deleteLeft = 2370;

    // What the grid does around a save.
    bool refillOnNew = true;       ///< New reads the grid again
    bool refillAfterEdit = true;   ///< a saved edit reads the grid again (else only its row is rewritten)

    // Messages.
    QString msgEmptyName;          ///< a Save with an empty name
    QString msgEmptyCode = QStringLiteral("Please Enter the Code.   ");  ///< typed-code masters
    QString msgDuplicateAdd;       ///< a new row whose name exists ("The Same ... Already Exists.   ")
    QString msgDuplicateEdit;      ///< an edited name held by another row ("... Already Exists.   ")
    QString msgDuplicateCode;      ///< a new typed code already held within the key's scope ("" : not tested)
    bool codeKeyAllUnits = false;  ///< a unit-scoped table whose codes are unique over every unit
    QString msgNotUpdated;         ///< an update that touched no row ("" : the frame's own text)
    QString msgNothingLoaded = QStringLiteral("Please select a row to edit.   ");

    /// The layout of the unit master: code and name boxes over a two-column grid
    /// ("Code" and the name heading), the four buttons in their places.
    static MasterSpec standard(const QString& table, const QString& codeColumn, const QString& nameColumn,
                               const QString& nameHeading);
};

/// Column-and-value pairs of an insert or an update.
using MasterValues = plat::ColumnValues;

class MasterFrame : public EntryFrame {
    Q_OBJECT
public:
    // Controls: the code and name boxes (null on a screen without one), the grid (null
    // on a record screen without one), the title and the frame behind the buttons.
    QLineEdit* TxCode = nullptr;
    QLineEdit* TxName = nullptr;
    plat::FlexGrid* Grid = nullptr;
    QLabel* Title = nullptr;
    QPushButton* CmDelete = nullptr;

    // State kept while the screen is open (beside EditMode).
    QString OldName;

    // Handlers.
    /// Opening: grid columns and headings, the view state, the grid filled. The
    /// screen calls it at the end of its constructor.
    virtual void Form_Load();
    void CmEdit_Click() override;
    void CmCancel_Click() override;
    /// A click on a grid row: while editing, a row with a code is loaded.
    void Grid_Click();

    /// Shows the record of that code: the grid is read again, the record's row becomes
    /// the current row and its boxes are filled, in the view state. False (and the boxes
    /// empty) when the list holds no such record.
    bool loadRecord(const QString& key) override;

    /// A box by its object name (null when there is none).
    QLineEdit* box(const QString& objectName) const;
    const MasterSpec& description() const { return spec_; }

    /// The series id of the current unit ("" when the codes come from no series).
    QString seriesId() const;

protected:
    explicit MasterFrame(MasterSpec description, QWidget* parent = nullptr);

    // The pattern's procedures; screens extend them.
    void StartNew() override;
    void Save() override;
    /// Opens (true) or closes (false) the boxes; closing clears EditMode.
    void SetEntryState(bool open) override;
    /// Empties the boxes and forgets the loaded record.
    virtual void ClearEntry();
    /// Reads the list into the grid.
    void FillGrid();

    // Hooks where a screen departs from the pattern (MayOpen() is the entry frame's).
    /// The rows of the list; the grid columns' sources name its columns. By default
    /// every row of the table (in the current unit and product where scoped) ordered
    /// by listOrder.
    virtual plat::Rows ListRows();
    /// The text of one grid cell of a list row (column `source` of the row by default).
    virtual QString GridText(const plat::Row& row, int col, const QString& source);
    /// Copies grid row `row` into the boxes (and values kept beside them).
    virtual void LoadRow(int row);
    /// Writes the boxes (and values kept beside them) into grid row `row`.
    virtual void WriteGridRow(int row);
    /// The required inputs, in order, before anything is read: by default an empty
    /// name, on a typed-code master an empty code, then the required code boxes
    /// (addCodeBox()). Shows its message, moves the focus, and gives false on the
    /// first that fails.
    bool CheckInputs() override;
    /// The duplicate test of a new row: by default a row whose name equals the trimmed
    /// name (in the scope). True when one exists (its message already shown).
    virtual bool DuplicateOnAdd();
    /// The duplicate test of an edit: a row whose name equals the new name and differs
    /// from OldName. True when one exists (its message already shown).
    virtual bool DuplicateOnEdit();
    /// The code test of a new row, after DuplicateOnAdd: on a typed-code screen with
    /// msgDuplicateCode, a row holding the trimmed code in the key's scope (the unit on
    /// unit-scoped tables unless codeKeyAllUnits; the product is never part of it).
    /// True when one exists (the message shown, the focus in the code box).
    virtual bool DuplicateCodeOnAdd();
    /// Columns an insert writes besides the code, the name, the scope and the audit
    /// columns: by default the Extra boxes that have a column.
    virtual void InsertValues(MasterValues& v);
    /// Columns an update writes besides the name and the audit columns.
    virtual void UpdateValues(MasterValues& v);
    /// Runs inside the saving transaction after the insert or update (further rows of
    /// the same document); a DbError rolls everything back.
    virtual void AfterWrite(const plat::Db& db, const QString& code);
    /// Work the save needs that the server commits on its own (a user's database
    /// account), done once the saving transaction has committed the record of `code`
    /// (`editing`: an update, else an insert); a DbError refuses the save, its text
    /// shown, and WriteFailed() then puts the record back.
    virtual void AfterCommit(bool /*editing*/, const QString& /*code*/) {}
    /// Puts the record of `code` back as it was before the save, when AfterCommit()
    /// failed; it tells a failure of its own itself.
    virtual void WriteFailed(bool /*editing*/, const QString& /*code*/) {}
    /// Where New puts the focus: the first box that is not a locked code box.
    virtual QWidget* FirstInput() const;
    /// After a save has gone through and the screen is back in view (`edited`: an
    /// update, else an insert); a record screen tells its list here.
    virtual void Saved(bool /*edited*/) {}
    /// Shows a code: the next one of the series when New starts, the one used after
    /// an add. In the code box by default (a screen may show it in a label instead).
    virtual void ShowCode(const QString& code);

    /// True when a row of the table other than the one whose code is `exceptCode` (when
    /// given) holds `values` in `columns`, whatever its unit (the screens' own duplicate tests).
    bool OtherRowHolds(const QStringList& columns, const QVariantList& values, const QString& exceptCode = {}) const;
    /// The scope conditions " AND unit_code = ? ..." and their values.
    QString scopeWhere(QVariantList& binds, bool allUnits = false) const;
    /// The product the rows of a product-scoped screen carry: the current product by
    /// default (a screen whose rows belong to another product overrides it).
    virtual QString ScopeProduct() const;
    /// The grid row whose code cell holds `key` (-1 when none).
    int rowOfKey(const QString& key) const;

    /// One required input: when `failed`, `message` is shown and the focus goes to `focus`.
    struct InputCheck {
        bool failed;
        QString message;
        QWidget* focus;
    };
    /// The checks in their order; the first that fails is told. True when none fails.
    static bool passChecks(std::initializer_list<InputCheck> checks);

    MasterSpec spec_;

private:
    bool AddRecord();
    bool UpdateRecord();
    /// The update's transaction; false (told) when it wrote nothing.
    bool WriteUpdate();
    QString IssueCode(const plat::Db& db);
    void applyCodeLock();
};

} // namespace common
