#pragma once
// A code box with its picker: one declarative binding of a code box, the name beside
// it and whatever else a pick fills (an agent's serial number, a location), used by
// every kind of screen.
//
// The screen describes the binding once (CodeBoxSpec); the binding then does the rest:
//   - F1 in the code box opens the picker (frmListView) with the query the screen's
//     builder returns at that moment, so the query can read the current unit and
//     product and the other boxes; the picked row's columns fill the code box, the
//     name and the other targets. A picker that shows nothing (no rows) or closes
//     without a row empties them, as the older screens did.
//   - Any change of the code box's text, by the user or by the program, empties the
//     name, the other targets and the picked row: a name or key never stays beside
//     a code it does not belong to. Fill the code before the name when loading.
//   - Leaving the box (Enter, Tab, a click elsewhere) after typing a code looks the
//     code up with the screen's look-up query (when it gives one) and fills the name
//     and targets from the row found, as a pick would; an unknown code shows the
//     screen's message (when it gives one) or leaves the name empty.
//   - check(), which the frames call at save, refuses a missing code, name or key
//     with the screen's messages, in that order, moving the focus.
//   - Where the screen asks for it (deleteClears), Delete in the code box empties the
//     code and every target, as the report screens' unit and category boxes do.
// Everything the binding does on a key or on leaving runs through plat::guarded.
//
//     CodeBoxSpec agent;
//     agent.box = TxAgentCode;
//     agent.name = TxAgentName;
//     agent.fills = {{LbSerialNo, 3}};          // the serial number, column 3
//     agent.picker = {[this] { return agentQuery(); }, 3, "Agents", 5000,
//                     {{1000, "Agent Code"}, {4000, "Agent Name"}, {0, {}}}};
//     agent.noCode = {"Please Enter the Agent Code.   "};
//     Agent = addCodeBox(std::move(agent));      // (EntryFrame) reads on the screen's connection
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "common/frmListView.h"
#include "platform/db.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace common {

/// A control whose text a pick sets: a text box or a label.
class TextSlot {
public:
    TextSlot() = default;
    TextSlot(QLineEdit* box);  // NOLINT: either kind is taken as it is
    TextSlot(QLabel* label);   // NOLINT
    void set(const QString& text) const;
    QString text() const;
    QWidget* widget() const;
    bool isNull() const { return widget() == nullptr; }

private:
    QPointer<QLineEdit> box_;
    QPointer<QLabel> label_;
};

/// What F1 lists: the query (built when F1 is pressed) and how the picker shows it.
struct PickerSpec {
    std::function<PickerQuery()> query = {};
    int fields = 2;  ///< columns shown (and picked), 1 to 10
    QString caption = {};
    int widthTwips = 5000;
    std::vector<ListViewColumn> columns = {};  ///< width (twips, 0 hides) and heading of each
    /// When set, called at F1 on a copy of this description: a picker whose caption and
    /// headings follow another control (a chosen kind of row) sets them here.
    std::function<void(PickerSpec&)> shape = {};
};

/// A further control a pick fills.
struct PickFill {
    TextSlot target = {};
    int column = 0;                                      ///< the picked column it shows
    std::function<QString(const PickedRow&)> text = {};  ///< or a text built from the row
    bool clearOnTyping = true;                           ///< emptied when the code changes
};

/// A refusal of check(): its message, and where the focus goes (the code box when null).
struct Refusal {
    QString message = {};  ///< "" : not checked
    QWidget* focus = nullptr;
};

struct CodeBoxSpec {
    QLineEdit* box = nullptr;  ///< the code box
    int boxColumn = 1;         ///< the picked column the code box shows
    TextSlot name = {};        ///< the name beside it (column 2 unless nameText)
    std::function<QString(const PickedRow&)> nameText = {};
    std::vector<PickFill> fills = {};
    int keyColumn = 0;       ///< a picked column kept without a control (key())
    PickerSpec picker = {};  ///< no query: F1 does nothing
    /// The row of a typed code (its columns as the picker's), read when the box is left.
    /// None: a typed code is not looked up and its name stays empty.
    std::function<PickerQuery(const QString& code)> lookup = {};
    QString msgUnknown = {};  ///< shown when the look-up finds no row ("": none)
    Refusal noCode = {};      ///< the code box blank at save
    Refusal noName = {};      ///< the name blank at save
    Refusal noKey = {};       ///< no picked key at save
    /// Runs after every pick, look-up or take() (the screen's own reactions).
    std::function<void()> onTaken = {};
    /// The connection the queries run on (the shared one unless given).
    std::function<plat::Db()> connection = {};
    /// Delete in the code box empties it and every target (instead of deleting a character).
    bool deleteClears = false;
};

class CodeBox : public QObject {
    Q_OBJECT
public:
    /// Binds the boxes; the binding belongs to `owner` (the screen).
    CodeBox(CodeBoxSpec spec, QObject* owner);

    /// F1: runs the picker and takes its pick. A failing query throws plat::DbError.
    void openPicker();
    /// Leaving the box: a typed code not yet looked up is looked up (see the header).
    /// False when an unknown code was refused with the screen's message (the focus is
    /// then back in the box).
    bool lookUp();
    /// Fills the code box and every target from a row (none, or a row without a code:
    /// all emptied), in that order, as a pick does; a screen loading a record gives the
    /// stored values this way.
    void take(const std::optional<PickedRow>& row);
    /// Empties the code box and every target.
    void clear() { take(std::nullopt); }

    /// The required checks, in order (code, name, key): the first that fails shows its
    /// message, moves the focus and gives false.
    bool check() const;
    /// Whether check() tests anything.
    bool isRequired() const;

    /// The code box's text, trimmed.
    QString code() const;
    /// The name's text, trimmed.
    QString name() const;
    /// The picked key column ("" when none was picked since the code last changed).
    QString key() const;
    /// The row taken (picked, looked up or given) since the code last changed.
    const std::optional<PickedRow>& row() const { return row_; }
    QLineEdit* box() const { return spec_.box; }
    const CodeBoxSpec& description() const { return spec_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void codeChanged();
    plat::Db db() const;

    CodeBoxSpec spec_;
    std::optional<PickedRow> row_;
    bool resolved_ = true;  ///< no typed code waits for its look-up
    bool taking_ = false;
};

} // namespace common
