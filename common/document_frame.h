#pragma once
// The document-entry frame: the screens that enter one document at a time, a header
// and, where the document has them, lines in a grid (agents, amendments, receipts,
// journals, post-dated cheques, insurance enrolments).
//
// A document screen DESCRIBES itself:
//   - DocumentSpec (given to the constructor): its layout, the header table, its
//     number column and series, its scope, the lines table with the grid's columns,
//     whether it may be edited or cancelled, whether it takes the agent lock, and its
//     messages;
//   - after creating its controls (the twips helpers of the entry frame place them):
//     describeHeader() ties each control to its column, describeChecks() lists the
//     save's checks in order (code boxes among them), describeDetail() the detail
//     boxes that "Add To List" writes into the grid;
//   - the hooks below for what is its own: the values it computes, the statements
//     that go with the document (allocations, flags), what it re-reads inside the
//     transaction, how it loads a document with its names.
// The frame does the rest:
//   - every text box of a header column takes no more characters than its column
//     keeps;
//   - the states View, New and Edit with the entry frame's buttons and keys (F2/F5
//     New or Save, F3 Edit, F8 Cancel, F9 Close, F6 Delete where the document is
//     cancelled from its screen; none of them where the spec turns the function keys
//     off), inputs opened and closed with the entry, Enter to
//     the next input, every handler through plat::guarded;
//   - New: the inputs emptied, the series' next number shown (the save takes the
//     real one), the focus on the first input;
//   - Save: the checks, in order, before anything is written (required code boxes
//     not listed among them come last); CheckBeforeSave(); the agent lock taken again
//     when the connection was made again since it was taken (common/agent_lock.h);
//     then ONE transaction: the agent lock checked still held, ReadInside() (what the save depends on, read
//     again under the transaction), the number taken from its series under FOR
//     UPDATE, the header inserted (or updated: an edit that touches no row is
//     reported; or stored by the screen into a document already stored,
//     StoreIntoExisting()) with its scope and audit columns, the lines inserted,
//     AfterWrite();
//     commit. Any refusal or failing statement rolls everything back, the number
//     included, shows its text and leaves the entry open as typed; a transaction the
//     server broke off over another workstation's locks runs once more from its start;
//     The save writes the entry's save key (circ_savekeys, common/save_key.h) in the
//     same transaction; when the answer to its commit was lost (the server stopped or
//     the network was cut at that moment), the entry asks the server by that key
//     instead of saving again, once the lost session can no longer commit: kept, it
//     says so with the number and ends as after a save; not kept, it says nothing was
//     saved and stays open for Save; not reachable yet, the entry takes no input but
//     Save (Close stays as it was; Cancel, Edit, Delete and a list's View are refused),
//     and the next Save only asks, before any check (each press says what it did);
//   - after the commit: the number actually used shown, the view state, the agent
//     lock released, AfterSave();
//   - loadRecord(key) (a list's View): the document read with its lines into the
//     controls and the grid, in the view state; an open entry is dropped first;
//   - Cancel: the view state, the controls keep what they show (the lock is kept);
//     Close: the screen closes, the user's agent locks of the unit are released;
//   - "Add To List": the detail checks, the line the boxes belong to (an existing one
//     when the screen says which, else the first empty row), the cells written, the
//     boxes emptied; a click on a line loads it back, a double-click removes it.
// A hook refuses a save by throwing SaveRefused (its message is shown, the focus
// moved, the transaction rolled back).
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/entry_frame.h"
#include "common/save_key.h"
#include "platform/db.h"
#include "platform/flex_grid.h"

namespace common {

/// How a text (a box, a label, a grid cell) becomes a column's value and back. Date
/// boxes, tick boxes and lists carry their own kind: "yyyy-MM-dd", 1 or 0, and the
/// chosen position (-1 for none).
enum class Value {
    Trimmed,  ///< the text without leading and trailing blanks
    AsTyped,  ///< the text as it stands
    Number,   ///< the number the text begins with (0 for none), exactly; shown in its shortest form
    Amount,   ///< the same, shown as "0.00"
    Date,     ///< a date shown "dd-MMM-yyyy", written "yyyy-MM-dd" (empty: NULL)
};

/// One control of the header and the column it holds.
struct DocField {
    QWidget* control = nullptr;  ///< QLineEdit, QLabel, QDateEdit, QCheckBox or QComboBox
    QString column = {};         ///< the header column it is saved to ("": not saved)
    Value value = Value::Trimmed;
    QString loadFrom = {};   ///< the load query's column it shows ("": the column; "-": not loaded)
    bool input = true;       ///< opened and closed with the entry (false: a label, the number)
    bool clearOnNew = true;  ///< New empties it (a date box keeps its date)
    bool onUpdate = true;    ///< an edit writes it
};

/// One column of the lines' grid.
struct DocLineColumn {
    QString heading = {};
    int widthTwips = 0;   ///< 0 hides the column
    QString column = {};  ///< the line table's column ("": shown only)
    Value value = Value::Trimmed;
    QString loadFrom = {};  ///< the lines query's column ("": the column; "-": not loaded)
};

struct DocLines {
    QString table = {};         ///< "": the document has no lines
    QString numberColumn = {};  ///< the line table's column holding the document's number
    bool unitScoped = true;     ///< unit_code written with each line and read
    QString orderBy = {};       ///< ORDER BY of the lines' load (their order of entry)
    QString gridName = QStringLiteral("GrLines");
    Twips at = {};
    std::vector<DocLineColumn> columns = {};  ///< column 0 first
    int keyCol = 1;                           ///< a row whose cell here is empty ends the lines
    int maxLines = 0;                         ///< the lines the grid holds (0: it grows by ten)
    bool replaceOnEdit = true;                ///< an edit writes the lines again (false: leaves them)
};

/// One detail box and the grid column "Add To List" writes it to.
struct DetailBox {
    QWidget* control = nullptr;
    int gridCol = 0;
    Value value = Value::Trimmed;
    bool clearAfter = true;  ///< emptied once the line is written
};

/// A check of a save (or of "Add To List"), run in order; the first that refuses
/// shows its message and moves the focus.
struct DocCheck {
    std::function<bool()> refuses = {};
    QString message = {};  ///< "" : the check has shown its own message
    QWidget* focus = nullptr;
    class CodeBox* codeBox = nullptr;  ///< or a code box's own checks

    /// Refused while the box's text is blank.
    static DocCheck blank(QLineEdit* box, const QString& message, QWidget* focus = nullptr);
    /// Refused while the condition holds.
    static DocCheck when(std::function<bool()> refuses, const QString& message, QWidget* focus);
    /// The code box's required checks.
    static DocCheck of(class CodeBox* box);
};

struct DocDetail {
    std::vector<DetailBox> boxes = {};
    std::vector<DocCheck> checks = {};
    /// The line (a row with a key) that the boxes rewrite; none: always a new line.
    std::function<bool(int row)> sameLine = {};
    QString appendCaption = QStringLiteral("Add To List");
    Twips appendAt = {};  ///< where the "Add To List" button stands (no width: no button)
    QWidget* appendOn = nullptr;  ///< the page it stands on (the screen when null)
    QWidget* focusAfter = nullptr;  ///< where the focus goes once a line is written (the first box when null)
    QString msgFull = QStringLiteral("No more lines can be added.   ");
    QString msgRemove = {};  ///< the question before a double-click removes a line ("": none)
};

/// How a refused agent lock is shown.
enum class LockRefusal {
    Caption,  ///< the caption reads the in-use text and the entry is cancelled (receipts, cheques)
    Message,  ///< a message box (bill adjustment)
};

struct DocumentSpec {
    // The screen.
    QString screenName = {};
    QString caption = {};
    QString title = {};
    QString titleName = QStringLiteral("Label3");
    Twips titleAt = {};
    int widthTwips = 9000;
    int heightTwips = 6000;
    bool escCloses = false;
    /// The buttons' function keys act (false: the screen reacts to none, only to Esc).
    bool functionKeys = true;
    /// Each function key acts only while its button is enabled.
    bool keysFollowButtons = false;
    /// The buttons (0 width: 1125 by 405 twips).
    Twips newAt = {}, editAt = {}, cancelAt = {}, closeAt = {}, deleteAt = {};

    // The header table.
    QString table = {};
    QString numberColumn = {};   ///< the document's number, the key a load and an edit address
    QString seriesPrefix = {};   ///< its numbersetup series: this prefix and the unit's code ("": none)
    bool unitScoped = true;      ///< unit_code written, and every read and write filtered
    QString productColumn = {};  ///< written with the current product and filtered on it ("": none)
    bool audit = true;           ///< created_... on insert, modified_... on edit

    // Edit and cancellation.
    bool editable = false;
    QString msgNoEdit = {};  ///< Edit on a document that is never edited ("": Edit does nothing)
    QString msgNothingLoaded = QStringLiteral("Please select a record to edit.   ");
    QString msgNotUpdated =
        QStringLiteral("Not saved: this record does not belong to the current unit or no longer exists.   ");
    QString msgNoNumber = QStringLiteral("This document has no number: it cannot be saved.   ");
    QString msgNotFound = {};       ///< loadRecord() of a key not found ("": the screen just shows none)
    QString msgDuplicate = {};      ///< a duplicate refused by the table's key ("": the server's text)
    bool deleteButton = false;      ///< a "Delete - F6" button
    QString cancelFlagColumn = {};  ///< Delete sets this flag to 1 ("": the button has no action)
    QString msgDeleteQuestion = {};
    QString msgAlreadyCancelled = QStringLiteral("This record is already cancelled or no longer exists.   ");

    // The agent lock.
    bool agentLock = false;
    /// The lock guards edits only: a new record names no agent yet (the agent master).
    bool agentLockOnEditOnly = false;
    LockRefusal lockRefusal = LockRefusal::Caption;
    QString msgLockLost = QStringLiteral("This agent is no longer held for you (it was released meanwhile). "
                                         "Please take the agent again before saving.   ");
    /// The connection to the server was lost under the entry, and another workstation
    /// took the agent before this one could take it again.
    QString msgLockTakenElsewhere =
        QStringLiteral("The connection to the database server was lost while this entry was open, and another "
                       "workstation has taken this agent meanwhile. It cannot be saved until that workstation "
                       "lets the agent go.   ");

    DocLines lines = {};
};

/// Said while the server has not answered whether it kept the entry's earlier save, to
/// what would drop the entry (Cancel, a list's View).
inline const QString kMsgSaveUnanswered =
    QStringLiteral("The server has not answered yet whether it kept the earlier save of this entry: press Save to "
                   "ask it before anything else is done with the entry.   ");

/// Thrown by a hook to refuse the save: the message is shown, the focus moved, and the
/// transaction rolled back.
struct SaveRefused {
    QString message = {};
    QWidget* focus = nullptr;
};

class DocumentFrame : public EntryFrame {
    Q_OBJECT
public:
    // Controls.
    QLabel* Title = nullptr;
    QPushButton* CmDelete = nullptr;
    QPushButton* CmAppend = nullptr;
    plat::FlexGrid* Lines = nullptr;  ///< null when the document has no lines

    // Handlers.
    /// Opening: the grid's columns, the view state. The screen calls it at the end of
    /// its constructor, once its controls are described.
    virtual void Form_Load();
    void CmEdit_Click() override;
    void CmCancel_Click() override;
    /// Sets the cancel flag of the document shown, after the question.
    virtual void CmDelete_Click();
    bool Form_KeyDown(int key) override;
    /// "Add To List".
    void AppendLine();
    /// A click on a line: the line back into the detail boxes.
    void Lines_Click();
    /// A double-click on a line: removed (after the question, when there is one).
    void Lines_DblClick();

    bool loadRecord(const QString& key) override;

    /// The agent lock of the code in the lock's code box (useAgentLock()): true when
    /// taken; otherwise the refusal is shown as the spec says and false is returned.
    bool TakeAgentLock();
    /// The code of the agent whose lock a save needs ("" when the screen takes none):
    /// the lock's code box by default.
    virtual QString lockedAgentCode() const;

    /// The series id of the current unit ("" when the document has no series): the
    /// spec's prefix and the unit's code, unless the screen says otherwise (a series by
    /// product). New shows its next number and a save takes it.
    virtual QString SeriesId() const;
    /// The lines in use: rows from 1 up to the first without a key.
    int lineCount() const;
    /// The number of the document a save of that key stored, if the server kept one.
    static std::optional<QString> SavedUnderKey(const plat::Db& db, const QString& key)
    {
        return SaveKey::savedUnder(db, key);
    }
    /// The key the entry's next save writes ("" until a save is begun; a new one after
    /// each save, New and load).
    const QString& saveKey() const { return saveKey_.key(); }
    const DocumentSpec& description() const { return spec_; }

protected:
    explicit DocumentFrame(DocumentSpec spec, QWidget* parent = nullptr);

    // The description.
    void describeHeader(std::vector<DocField> fields);
    void describeChecks(std::vector<DocCheck> checks);
    void describeDetail(DocDetail detail);
    /// The code box whose agent the lock names.
    void useAgentLock(QLineEdit* agentCodeBox) { lockBox_ = agentCodeBox; }
    /// Puts the lines' grid on a page of the screen (a tab page) at `at`.
    void placeLines(QWidget* page, const Twips& at);
    /// Empties the detail boxes ("Add To List"'s inputs).
    void clearDetailBoxes();

    // Hooks.
    void StartNew() override;
    void Save() override;
    /// Opens (true) or closes (false) the entry: the described inputs, the detail boxes,
    /// the grid and "Add To List", and the buttons.
    void SetEntryState(bool open) override;
    /// New's emptying: the header fields that ask for it, the detail boxes, the lines.
    virtual void ClearEntry();
    /// After New has emptied the entry and shown the number: the screen's defaults.
    virtual void NewDefaults() {}
    /// The checks before anything is written: describeChecks()'s in order, then the
    /// required code boxes not among them. A database error is shown as its text.
    bool CheckInputs() override;
    /// Reads before the transaction (a duplicate number of the day ...) and asks the
    /// save's questions; false refuses (its message already shown).
    virtual bool CheckBeforeSave() { return true; }
    /// Inside the saving transaction, before anything is written: reads again what the
    /// save depends on (marks, open amounts, the agent's row), locking what it must.
    virtual void ReadInside(const plat::Db&) {}
    /// A new document that the screen's rules store into one already stored (an
    /// amendment of an agent, scheme and day that has one changes it): inside the
    /// transaction, after ReadInside(), the screen writes it itself and returns the
    /// stored document's number; nothing lets the frame insert a new document under a
    /// new number.
    virtual std::optional<QString> StoreIntoExisting(const plat::Db&) { return std::nullopt; }
    /// Values the header insert (or update: `insert` false) carries besides its fields.
    virtual void HeaderValues(plat::ColumnValues&, bool /*insert*/) {}
    /// The lines to insert: by default the grid's lines, column by column.
    virtual std::vector<plat::ColumnValues> LineValues() const;
    /// Further statements of the document (allocations, flags, another series), after
    /// the header and lines, inside the transaction.
    virtual void AfterWrite(const plat::Db&, const QString& /*number*/) {}
    /// After the commit (the number used is shown, the view state entered, the lock
    /// released): what the screen does with a saved document (its list's grid ...).
    virtual void AfterSave(const QString& /*number*/) {}
    /// The header row of a document (the described fields' sources by name): by default
    /// every column of the header table, in the scope.
    virtual plat::Rows LoadHeader(const QString& key);
    /// Its lines (the grid columns' sources by name), in their order.
    virtual plat::Rows LoadLines(const QString& key);
    /// After a document was loaded, with its header row.
    virtual void AfterLoad(const plat::Row&) {}
    /// After "Add To List" wrote grid row `row`.
    virtual void LineWritten(int /*row*/) {}
    /// Whether Delete may cancel the document shown (a right); false refuses (its
    /// message already shown).
    virtual bool MayDelete() { return true; }
    /// Inside the cancelling transaction, after the flag: what the cancellation undoes.
    virtual void AfterCancelFlag(const plat::Db&, const QString& /*number*/) {}
    /// Shows a number (the series' next one on New, the one used after a save): in the
    /// header field of the number column by default.
    virtual void ShowNumber(const QString& number);
    /// Where New puts the focus: the first described input that takes it.
    virtual QWidget* FirstInput() const;

    /// The screen's keyed save: Save()'s, and that of a screen that saves through a button
    /// of its own (bill adjustment's Apply), which begins it, writes it in its
    /// transaction and marks its lost answer as Save() does.
    SaveKey& keyedSave() { return saveKey_; }
    /// The one way every keyed save meets a lost answer: called when the answer to its
    /// commit was lost, and at every press of `asks` (the button that saves) while the
    /// save is pending, before anything else. Asks the server by the key
    /// (SaveKey::ask) and says what it answered in `words`. While the server cannot be
    /// asked, the screen takes no input but `asks` (Close keeps its state; F3, F6 and F8
    /// do nothing, a list's View is refused), so that a save found kept is told over
    /// the figures it stored; the press that asks only asks. The kept save's number
    /// when kept.
    std::optional<QString> settleLostSave(const LostAnswerWords& words, QWidget* asks);

    /// The scope of the header table: " AND unit_code = ? ..." and its values.
    QString scopeWhere(QVariantList& binds) const;

    void closeEvent(QCloseEvent* event) override;

    DocumentSpec spec_;

private:
    QString InsertDocument();
    void UpdateDocument();
    /// Closes (true) or opens again (false) every input of the screen but `asks` and Close
    /// (which keeps its state).
    void holdInputs(bool hold, QWidget* asks = nullptr);
    /// After a save the server kept: the number shown, the view state, the lock freed.
    void finishSave(const QString& number);
    void WriteLines(const QString& number);
    bool runChecks(const std::vector<DocCheck>& checks) const;
    void fillHeader(const plat::Row& row);
    void fillLines(const plat::Rows& rows);
    void clearLines();
    void limitTextBoxes();

    std::vector<DocField> header_;
    std::vector<DocCheck> checks_;
    DocDetail detail_;
    std::vector<class CodeBox*> codeBoxesChecked_;
    QLineEdit* lockBox_ = nullptr;
    SaveKey saveKey_;
    std::vector<QPointer<QWidget>> held_;  ///< the inputs holdInputs() closed
};

} // namespace common
