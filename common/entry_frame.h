#pragma once
// The entry-screen frame: what every screen that keeps records shares, the master
// frame (common/master_frame.h) and the document frame (common/document_frame.h)
// alike.
//
// The four buttons and their keys: "New - F2" turns into "Save - F5" while a record
// is open; "Edit - F3", "Cancel - F8" and "Close - F9" beside it. F2 and F5 both
// press New/Save whatever its caption says, F3, F8 and F9 press Edit, Cancel and
// Close, and Esc closes the screens that ask for it. The keys act whether or not
// their button is enabled, except on a screen that limits them to enabled buttons
// (setKeysFollowButtons): there F9 during an entry does not close the screen and F3
// during a new entry does nothing, as the disabled buttons would. Every button and
// key runs through plat::guarded, so a database error is shown and never ends the
// program. Enter moves to the next input,
// a text box selects its text when it gets the focus, and the screen centres itself
// in the main window the first time it shows.
//
// A screen that reacts to none of the function keys (only to Esc) turns them off
// with setFunctionKeys(false).
//
// The states: View (inputs closed, "New - F2"), New and Edit (inputs open, "Save -
// F5"; Edit with EditMode set). Closing the entry clears EditMode. The key of the
// record the screen shows (loadedKey) is what an edit addresses; Edit is refused
// until one is loaded.
//
// A list hands a record to its record screen through loadRecord(key) (common/
// list_frame.h): an open record screen shows the new record instead of keeping the
// one it showed.
//
// A screen derives from a frame, creates its controls (the twips helpers place them
// as the layouts give them), places the buttons and calls finishEntryKeys() once
// every control exists.
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "common/controls.h"
#include "platform/db.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace common {

class CodeBox;
struct CodeBoxSpec;

/// Focus to a control when it can take it, bringing its tab page to the front first.
void focusControl(QWidget* w);

class EntryFrame : public QWidget {
    Q_OBJECT
public:
    static inline const QString kNewCaption = QStringLiteral("New - F2");
    static inline const QString kSaveCaption = QStringLiteral("Save - F5");
    static inline const QString kEditCaption = QStringLiteral("Edit - F3");
    static inline const QString kCancelCaption = QStringLiteral("Cancel - F8");
    static inline const QString kCloseCaption = QStringLiteral("Close - F9");

    enum class State { View, New, Edit };

    // Controls.
    QPushButton* CmNew = nullptr;
    QPushButton* CmEdit = nullptr;
    QPushButton* CmCancel = nullptr;
    QPushButton* CmClose = nullptr;

    // State kept while the screen is open: set by Edit, cleared when the entry closes.
    bool EditMode = false;

    // Handlers: the buttons and the keys call them; tests call them directly.
    /// New in the view state (StartNew()), Save in the entry state (Save()); nothing
    /// on a screen that refused to open.
    virtual void CmNew_Click();
    virtual void CmEdit_Click() {}
    virtual void CmCancel_Click() {}
    /// Closes the screen; what was typed and not saved is dropped without a question.
    virtual void CmClose_Click();

    /// The screen's keys: F2/F5 New or Save, F3 Edit, F8 Cancel, F9 Close, Esc Close
    /// where the screen closes on Esc. True when the key had an action.
    virtual bool Form_KeyDown(int key);

    /// True while a record is open (the New button reads "Save - F5").
    bool isEntryOpen() const { return CmNew->text() == kSaveCaption; }
    State state() const;

    /// Shows the record `key` in the view state, as a list's View or double-click
    /// asks: an entry in progress is dropped (as Cancel drops it) and the record is
    /// read afresh, also when the screen showed another one. False when the record is
    /// not found (the screen then shows none) or the screen keeps no records by key.
    virtual bool loadRecord(const QString& key);

    /// The key of the record the screen shows ("" when none is loaded).
    QString loadedKey() const { return loadedKey_; }

    /// The connection the screen reads and saves on (the shared one unless set; a
    /// second connection stands for a second workstation in tests).
    void useConnection(const plat::Db& db) { db_ = db; }
    const plat::Db& db() const { return db_; }

    /// True when the screen refused to open (MayOpen() said no): it closes at once and
    /// its handlers do nothing.
    bool refused() const { return refused_; }

protected:
    explicit EntryFrame(QWidget* parent = nullptr);

    /// New and Save, as the frame does them.
    virtual void StartNew() {}
    virtual void Save() {}
    /// The checks of a save, before anything is written: false (its message shown, the
    /// focus moved) at the first that refuses.
    virtual bool CheckInputs() { return true; }
    /// CheckInputs(), a database error among its reads shown as its text (and refusing).
    bool inputsPass();
    /// Asked first when the screen opens (a right the menu alone guarded); false closes
    /// the screen before anything is read. Any message is the hook's own.
    virtual bool MayOpen() { return true; }
    /// Asks MayOpen(); on a refusal (or a right that cannot be read, whose text is
    /// shown) the screen closes its entry, disables New and Edit, closes once the
    /// opener has shown it, and false is returned.
    bool openOrRefuse();
    /// Opens (true) or closes (false) the entry: the frames open and close their inputs
    /// beside the buttons.
    virtual void SetEntryState(bool open) { setEntryButtons(open); }

    /// Whether Esc closes the screen (it does not by default; a screen that leaves Esc
    /// alone is free to give it an action of its own).
    void setEscCloses(bool closes);
    /// Whether the buttons' function keys (F2, F5, F3, F8, F9) act on this screen; a
    /// screen that reacts to none of them (only to Esc) turns them off, and the keys
    /// then reach the focused control as any other key.
    void setFunctionKeys(bool on);
    bool functionKeys() const { return functionKeys_; }
    /// Whether each function key acts only while its button is enabled (F2 and F5
    /// New/Save, F3 Edit, F8 Cancel, F9 Close).
    void setKeysFollowButtons(bool on) { keysFollowButtons_ = on; }
    bool escCloses() const { return escCloses_; }
    /// The New/Save caption for an open or a closed entry.
    void setNewCaption(bool open) { CmNew->setText(open ? kSaveCaption : kNewCaption); }
    /// The buttons of an open or a closed entry: New/Save's caption, Edit and Close
    /// closed while the entry is open, Cancel open; closing clears EditMode.
    void setEntryButtons(bool open);
    /// Enter-to-next and select-on-focus for every control made so far; call it after
    /// the last control is created (again after adding controls later).
    void finishEntryKeys();
    /// Binds a key of the screen (seen before the focused control) to a handler that
    /// runs through plat::guarded.
    void bindScreenKey(int key, std::function<void()> handler);

    void setLoadedKey(const QString& key) { loadedKey_ = key; }

    /// The screen's object name, caption, font, fixed size (twips) and Esc, and its
    /// title line across the top, which is returned.
    QLabel* setUpScreen(const QString& name, const QString& caption, int widthTwips, int heightTwips, bool escCloses,
                        const QString& titleName, const QString& title, const Twips& titleAt);

    /// A code box with its picker and name look-up on this screen, reading over this
    /// screen's connection (common/code_box.h).
    CodeBox* addCodeBox(CodeBoxSpec spec);
    /// The required checks of the screen's code boxes, in the order they were added,
    /// leaving out those in `except` (checked elsewhere): false at the first refusal.
    bool checkCodeBoxes(const std::vector<CodeBox*>& except = {}) const;

    // Controls placed in twips (on `parent`, the screen when null), named as the
    // layouts name them (common/controls.h).
    QLineEdit* addTextBox(const QString& name, const Twips& at, QWidget* parent = nullptr);
    /// A caption or a display label; its own size when `at` has no width.
    QLabel* addLabel(const QString& name, const QString& text, const Twips& at, QWidget* parent = nullptr);
    /// A date box showing "dd-MMM-yyyy" with English month names, set to today.
    QDateEdit* addDateBox(const QString& name, const Twips& at, QWidget* parent = nullptr);
    /// A drop-down list to choose from (no typing).
    QComboBox* addList(const QString& name, const Twips& at, const QStringList& items = {}, QWidget* parent = nullptr);
    QCheckBox* addTick(const QString& name, const QString& caption, const Twips& at, QWidget* parent = nullptr);
    QPushButton* addButton(const QString& name, const QString& caption, const Twips& at, QWidget* parent = nullptr);
    /// A tab control with one page per caption; controls go on a page through their
    /// `parent` (tabs->widget(i)). focusControl() brings a control's page forward.
    QTabWidget* addTabs(const QString& name, const Twips& at, const QStringList& pages, QWidget* parent = nullptr);

    /// The trimmed text of a box ("" for a null box).
    static QString trimmed(const QLineEdit* b);
    /// An information message.
    static void inform(const QString& text);
    /// Focus to a control (focusControl()).
    static void focusBox(QWidget* w) { focusControl(w); }
    /// One required-input test of a save: whether it failed, what is then said and
    /// where the focus goes.
    struct InputCheck {
        bool failed;
        QString message;
        QWidget* focus;
    };
    /// The tests in their order: the first that failed shows its message, takes the
    /// focus to its control and gives false; true when none failed.
    static bool passes(std::initializer_list<InputCheck> checks);


private:
    plat::Db db_;
    QString loadedKey_;
    bool refused_ = false;
    bool escCloses_ = false;
    bool escBound_ = false;
    bool functionKeys_ = true;
    bool keysFollowButtons_ = false;
};

} // namespace common
