/*
 * Runs an entry screen for one document, a header row with optional grid lines, from a description
 * instead of code of its own. The constructor builds buttons and grid from the spec; the describe
 * calls must come before Form_Load, which reads their lists for the tab order and text limits.
 * Save checks the entry and writes header, lines and save key in one transaction, while loadRecord
 * reads a stored document back into the same controls. SetEntryState decides which controls are
 * live, loadedKey names the document shown, and a pending save key blocks changes until the
 * server's answer is known.
 */
#include "common/document_frame.h"

#include <QCloseEvent>
#include <QFrame>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>

#include "common/agent_lock.h"
#include "common/audit.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/lookups.h"
#include "common/numbers.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace common {
namespace {
constexpr int kButtonWidth = 1125;
constexpr int kButtonHeight = 405;

Twips buttonPlace(Twips at)
{
    // Each side falls back on its own: a width of 0 with a height of 600 gives 1125 by 600.
    if (at.width == 0) at.width = kButtonWidth;
    if (at.height == 0) at.height = kButtonHeight;
    return at;
}

QString textOf(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    return {};
}

void setTextOf(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
}

/// A text as the column's value.
QVariant valueOfText(const QString& text, Value v)
{
    switch (v) {
    case Value::Trimmed: return text.trimmed();
    case Value::AsTyped: return text;
    case Value::Number:
    case Value::Amount: return QVariant(plat::leadingNumber(text));
    // A text that is no date becomes a null value, so the column receives NULL and not a made-up
    // date.
    case Value::Date: {
        const QDate d = plat::parseShortDate(text.trimmed());
        return d.isValid() ? QVariant(plat::dbDate(d)) : QVariant();
    }
    }
    return text;
}

/// A column's value (of a loaded row) as the text a box, label or cell shows.
QString textOfRow(const plat::Row& row, const QString& source, Value v)
{
    switch (v) {
    // A NULL amount shows as an empty text, which keeps it apart from a stored zero.
    case Value::Amount: return row.isNull(source) ? QString() : row.dec(source).format(2);
    case Value::Date: return plat::shortDate(row.date(source));
    default: return row.text(source);
    }
}

/// A control's value for its column.
QVariant valueOf(const QWidget* w, Value v)
{
    // The control's type decides first, and the value kind counts only for boxes and labels. A
    // combo box is stored as its index, -1 with nothing chosen, so reordering its items changes
    // what rows already stored mean.
    if (auto* d = qobject_cast<const QDateEdit*>(w)) return plat::dbDate(d->date());
    if (auto* t = qobject_cast<const QCheckBox*>(w)) return t->isChecked() ? 1 : 0;
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentIndex();
    return valueOfText(textOf(w), v);
}

/// A control's value as a grid cell shows it.
QString cellOf(const QWidget* w, Value v)
{
    // Writes the form that showIn reads back when a line is clicked: a short date, "1" or "0" for
    // a check box, the index for a combo box. The two functions have to change together.
    if (auto* d = qobject_cast<const QDateEdit*>(w)) return plat::shortDate(d->date());
    if (auto* t = qobject_cast<const QCheckBox*>(w)) return t->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* c = qobject_cast<const QComboBox*>(w)) return QString::number(c->currentIndex());
    const QString text = textOf(w);
    switch (v) {
    case Value::Trimmed: return text.trimmed();
    case Value::Number: return plat::leadingNumber(text).toString();
    case Value::Amount: return plat::leadingNumber(text).format(2);
    default: return text;
    }
}

/// Shows a grid cell (or a loaded value's text) in a control.
void showIn(QWidget* w, const QString& text)
{
    if (auto* d = qobject_cast<QDateEdit*>(w)) {
        const QDate date = plat::parseShortDate(text);
        // A date box cannot be empty, so a text that is no date shows today.
        d->setDate(date.isValid() ? date : QDate::currentDate());
    } else if (auto* t = qobject_cast<QCheckBox*>(w)) {
        t->setChecked(plat::leadingNumber(text).toLongLong() != 0);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        bool ok = false;
        const int i = text.trimmed().toInt(&ok);
        // With three items, "2" selects the last one, while "3", "-1" or "abc" leaves nothing
        // selected.
        c->setCurrentIndex(ok && i >= 0 && i < c->count() ? i : -1);
    } else {
        setTextOf(w, text);
    }
}

void clearControl(QWidget* w)
{
    if (qobject_cast<QDateEdit*>(w)) return;  // a date box keeps its date
    if (auto* t = qobject_cast<QCheckBox*>(w)) t->setChecked(false);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(-1);
    else setTextOf(w, {});
}
} // namespace

DocCheck DocCheck::blank(QLineEdit* box, const QString& message, QWidget* focus)
{
    // The test runs when the check does, not here, so the box must live as long as the check.
    // Without a focus widget of its own, the cursor goes to the box itself.
    return {[box] { return box->text().trimmed().isEmpty(); }, message, focus ? focus : box, nullptr};
}

DocCheck DocCheck::when(std::function<bool()> refuses, const QString& message, QWidget* focus)
{
    return {std::move(refuses), message, focus, nullptr};
}

// Carries no test or message: runChecks leaves both to the code box's own check().
DocCheck DocCheck::of(CodeBox* box) { return {{}, {}, nullptr, box}; }

DocumentFrame::DocumentFrame(DocumentSpec spec, QWidget* parent) : EntryFrame(parent), spec_(std::move(spec))
{
    Title = setUpScreen(spec_.screenName, spec_.caption, spec_.widthTwips, spec_.heightTwips, spec_.escCloses,
                        spec_.titleName, spec_.title, spec_.titleAt);

    setFunctionKeys(spec_.functionKeys);
    setKeysFollowButtons(spec_.keysFollowButtons);
    CmNew->setGeometry(px(buttonPlace(spec_.newAt)));
    CmEdit->setGeometry(px(buttonPlace(spec_.editAt)));
    CmCancel->setGeometry(px(buttonPlace(spec_.cancelAt)));
    CmClose->setGeometry(px(buttonPlace(spec_.closeAt)));
    if (spec_.deleteButton) {
        CmDelete = addButton(QStringLiteral("CmDelete"), QStringLiteral("Delete - F6"), buttonPlace(spec_.deleteAt));
        plat::onSignal(CmDelete, &QPushButton::clicked, this, [this] { CmDelete_Click(); });
        // The key goes through Form_KeyDown, where an unanswered save stops it. Without a cancel
        // flag column F6 is not bound, as CmDelete_Click would do nothing.
        if (!spec_.cancelFlagColumn.isEmpty()) bindScreenKey(Qt::Key_F6, [this] { Form_KeyDown(Qt::Key_F6); });
    }

    const DocLines& l = spec_.lines;
    // With no columns described there is no grid and Lines stays null, which is why the grid
    // methods test it first.
    if (!l.columns.empty()) {
        Lines = new plat::FlexGrid(this);
        Lines->setObjectName(l.gridName);
        Lines->setGeometry(px(l.at));
        Lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Lines->setCols(int(l.columns.size()));
        Lines->setFixedRows(1);
        for (int c = 0; c < int(l.columns.size()); ++c) {
            Lines->setColWidthTwips(c, l.columns[size_t(c)].widthTwips);
            Lines->setTextMatrix(0, c, l.columns[size_t(c)].heading);
        }
        clearLines();
        plat::onSignal(Lines, &plat::FlexGrid::clicked, this, [this] { Lines_Click(); });
        plat::onSignal(Lines, &plat::FlexGrid::doubleClicked, this, [this] { Lines_DblClick(); });
    }
}

void DocumentFrame::describeHeader(std::vector<DocField> fields) { header_ = std::move(fields); }

void DocumentFrame::describeChecks(std::vector<DocCheck> checks)
{
    checks_ = std::move(checks);
    // Rebuilt with each description, so that CheckInputs does not go on checking boxes of an
    // earlier one.
    codeBoxesChecked_.clear();
    for (const DocCheck& c : checks_)
        if (c.codeBox) codeBoxesChecked_.push_back(c.codeBox);
}

void DocumentFrame::describeDetail(DocDetail detail)
{
    detail_ = std::move(detail);
    // The button is made once. A later description replaces boxes and checks but keeps the first
    // button with its caption and place.
    if (detail_.appendAt.width > 0 && !CmAppend) {
        CmAppend = addButton(QStringLiteral("CmAppend"), detail_.appendCaption, detail_.appendAt, detail_.appendOn);
        plat::onSignal(CmAppend, &QPushButton::clicked, this, [this] { AppendLine(); });
    }
}

void DocumentFrame::placeLines(QWidget* page, const Twips& at)
{
    if (!Lines) return;
    // Qt hides a widget that is given a new parent, hence the show() below; the position is then
    // relative to the page.
    Lines->setParent(page);
    Lines->setGeometry(px(at));
    Lines->show();
}

void DocumentFrame::clearDetailBoxes()
{
    for (const DetailBox& b : detail_.boxes) clearControl(b.control);
}

void DocumentFrame::Form_Load()
{
    // Enter walks the header's inputs in their order, the detail boxes and "Add To
    // List", then reaches New/Save before the other buttons and the grid.
    std::vector<QWidget*> order;
    for (const DocField& f : header_)
        if (f.input) order.push_back(f.control);
    for (const DetailBox& b : detail_.boxes) order.push_back(b.control);
    if (CmAppend) order.push_back(CmAppend);
    // Delete and the grid may be null on a given screen and are skipped. The casts give the list a
    // single element type.
    for (QWidget* w : {static_cast<QWidget*>(CmNew), static_cast<QWidget*>(CmEdit),
                       static_cast<QWidget*>(CmDelete), static_cast<QWidget*>(CmCancel),
                       static_cast<QWidget*>(CmClose), static_cast<QWidget*>(Lines)})
        if (w) order.push_back(w);
    // Chained in pairs: A, B, C becomes A to B, then B to C.
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    finishEntryKeys();
    limitTextBoxes();

    if (!openOrRefuse()) return;
    SetEntryState(false);
}

void DocumentFrame::limitTextBoxes()
{
    // A box takes no more than its column keeps: a longer text would only be refused
    // by the server at the save.
    if (spec_.table.isEmpty()) return;
    QHash<QString, int> lengths;
    try {
        lengths = mdlSotrava::TextColumnLengths(db(), spec_.table);
    } catch (const plat::DbError&) {
        return;  // the screen works without the limits; the save still refuses a long text
    }
    for (const DocField& f : header_) {
        auto* box = qobject_cast<QLineEdit*>(f.control);
        // The lookup uses the lower-case column name. A column without a known length yields 0,
        // and its box stays unlimited.
        const int length = lengths.value(f.column.toLower(), 0);
        if (box && length > 0) box->setMaxLength(length);
    }
}

QString DocumentFrame::SeriesId() const
{
    // An empty series means that the number is typed by the user. Otherwise each unit counts for
    // itself: prefix "INV" with unit "02" gives "INV02".
    if (spec_.seriesPrefix.isEmpty()) return {};
    return spec_.seriesPrefix + mdlSotrava::ctx().CurrentUnitCode;
}

QString DocumentFrame::scopeWhere(QVariantList& binds) const
{
    // The text starts with AND, so it can only follow a first condition, and values are appended
    // in the order of their question marks. Callers therefore put the key into binds first: key,
    // unit, product.
    QString w;
    if (spec_.unitScoped) {
        w += QStringLiteral(" AND unit_code = ?");
        binds << mdlSotrava::ctx().CurrentUnitCode;
    }
    if (!spec_.productColumn.isEmpty()) {
        w += QStringLiteral(" AND %1 = ?").arg(spec_.productColumn);
        binds << mdlSotrava::ctx().CurrentProductCode;
    }
    return w;
}

void DocumentFrame::SetEntryState(bool open)
{
    for (const DocField& f : header_)
        if (f.input) f.control->setEnabled(open);
    for (const DetailBox& b : detail_.boxes) b.control->setEnabled(open);
    if (CmAppend) CmAppend->setEnabled(open);
    if (Lines) Lines->setEnabled(open);
    // Delete works the other way round from the inputs, since it acts on a stored document and not
    // on an open entry.
    if (CmDelete) CmDelete->setEnabled(!open);
    setEntryButtons(open);
}

void DocumentFrame::ClearEntry()
{
    // Fields not marked clearOnNew carry their value over from one entry to the next.
    for (const DocField& f : header_)
        if (f.clearOnNew) clearControl(f.control);
    clearDetailBoxes();
    clearLines();
    setLoadedKey({});
}

void DocumentFrame::clearLines()
{
    if (!Lines) return;
    // Cutting the grid down to the heading row first drops the old texts; setting the final size
    // alone would keep them. A limit of 10 lines gives 11 rows with the heading, no limit gives
    // 30.
    Lines->setRows(1);
    Lines->setRows(spec_.lines.maxLines > 0 ? spec_.lines.maxLines + 1 : 30);
}

void DocumentFrame::ShowNumber(const QString& number)
{
    // Without the test for an empty number column, a field that has no column would match it and
    // be overwritten.
    for (const DocField& f : header_)
        if (!spec_.numberColumn.isEmpty() && f.column == spec_.numberColumn) setTextOf(f.control, number);
}

QWidget* DocumentFrame::FirstInput() const
{
    // Looks only at controls enabled at this moment, so SetEntryState(true) has to run before it;
    // otherwise the focus falls to New.
    for (const DocField& f : header_)
        if (f.input && f.control->isEnabled() && f.control->focusPolicy() != Qt::NoFocus) return f.control;
    return CmNew;
}

int DocumentFrame::lineCount() const
{
    if (!Lines) return 0;
    int n = 0;
    // The first row with a blank key ends the lines. Keys A, B, blank, C count as 2, and C would
    // not be saved, so whatever writes to the grid must leave no gap.
    for (int r = 1; r < Lines->rows() && !Lines->textMatrix(r, spec_.lines.keyCol).trimmed().isEmpty(); ++r) ++n;
    return n;
}

bool DocumentFrame::Form_KeyDown(int key)
{
    // A save not yet answered for: Edit, Delete and Cancel do nothing (Save asks).
    if (saveKey_.pending() && (key == Qt::Key_F3 || key == Qt::Key_F6 || key == Qt::Key_F8)) {
        if (key == Qt::Key_F8) inform(kMsgSaveUnanswered);
        return true;
    }
    if (key == Qt::Key_F6 && CmDelete && !spec_.cancelFlagColumn.isEmpty()) {
        CmDelete_Click();
        return true;
    }
    return EntryFrame::Form_KeyDown(key);
}

// ------------------------------------------------------------------ New, Edit, Cancel

void DocumentFrame::StartNew()
{
    saveKey_.clear();
    SetEntryState(true);
    // Has to come before the number and NewDefaults, whose values it would wipe. It also empties
    // the loaded key, so the entry no longer refers to the document shown before.
    ClearEntry();
    const QString series = SeriesId();
    if (!series.isEmpty()) {
        // Shown only: the save takes the number for real, under a lock.
        try {
            ShowNumber(mdlSotrava::ShowIfMissing(mdlSotrava::GetNumberSetup(series, db())));
        } catch (const plat::DbError& e) {
            // A failure here costs only the preview: the entry stays open, and InsertDocument
            // takes its number separately.
            inform(e.text());
        }
    }
    NewDefaults();
    focusBox(FirstInput());
}

void DocumentFrame::CmEdit_Click()
{
    if (refused()) return;
    if (!spec_.editable) {
        if (!spec_.msgNoEdit.isEmpty()) plat::MsgBox(spec_.msgNoEdit, plat::Buttons::Ok, plat::Icon::Critical);
        return;
    }
    // The update finds its row by the loaded key, so there must be one before an edit can start.
    if (loadedKey().isEmpty()) {
        inform(spec_.msgNothingLoaded);
        return;
    }
    if (isEntryOpen()) return;
    // Save reads this to choose between updating and inserting, and to decide whether the agent's
    // lock is needed.
    EditMode = true;
    SetEntryState(true);
    focusBox(FirstInput());
}

void DocumentFrame::CmCancel_Click()
{
    // The controls keep what they show; the agent's lock stays held.
    SetEntryState(false);
}

// ------------------------------------------------------------------ Save

bool DocumentFrame::runChecks(const std::vector<DocCheck>& checks) const
{
    // The order of the description is the order of the messages: the first check that refuses ends
    // the run, and the later ones are not evaluated.
    for (const DocCheck& c : checks) {
        if (c.codeBox) {
            if (!c.codeBox->check()) return false;
            continue;
        }
        if (c.refuses && c.refuses()) {
            if (!c.message.isEmpty()) inform(c.message);
            focusBox(c.focus);
            return false;
        }
    }
    return true;
}

// The code boxes are gone through together only after the ordered checks have all passed.
bool DocumentFrame::CheckInputs() { return runChecks(checks_) && checkCodeBoxes(codeBoxesChecked_); }

// ------------------------------------------------------------------ save keys
//
// Every save writes, in its own transaction, the key the entry made for it
// (common/save_key.h). A save whose commit was sent but whose answer never came is asked
// about by that key, once the lost session can no longer commit, instead of being saved
// again.

void DocumentFrame::holdInputs(bool hold, QWidget* asks)
{
    if (!hold) {
        // Only controls that this method disabled are enabled again, so one that was off for
        // another reason stays off. The guarded pointer turns null if the control has been
        // destroyed meanwhile.
        for (const QPointer<QWidget>& w : held_)
            if (w) w->setEnabled(true);
        held_.clear();
        return;
    }
    if (!held_.empty()) return;
    for (QWidget* w : findChildren<QWidget*>()) {
        // The asking button and Close stay usable, so the user can ask again or leave. Parents are
        // listed before their children: the line edit inside a spin box is already disabled
        // through it, is skipped here, and comes back with it.
        if (w == asks || w == CmClose || w->testAttribute(Qt::WA_Disabled)) continue;
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                           qobject_cast<QAbstractItemView*>(w);
        if (!input) continue;
        w->setEnabled(false);
        held_.emplace_back(w);
    }
}

std::optional<QString> DocumentFrame::settleLostSave(const LostAnswerWords& words, QWidget* asks)
{
    const SaveAnswer a = saveKey_.ask(db());
    switch (a.kind) {
    case SaveAnswer::Kind::Kept:
        // Released before the caller runs finishSave. The other way round, it would enable the
        // inputs that SetEntryState(false) had just closed.
        holdInputs(false);
        inform(words.kept.arg(a.number));
        return a.number;
    case SaveAnswer::Kind::NotKept:
        holdInputs(false);
        inform(words.notKept);
        return std::nullopt;
    case SaveAnswer::Kind::NotAsked: break;
    }
    // The document may or may not be stored, so the entry is frozen as it was sent. Editing it now
    // would leave the screen differing from what a later answer confirms.
    holdInputs(true, asks);
    inform(words.notAsked.arg(a.why));
    return std::nullopt;
}

void DocumentFrame::finishSave(const QString& number)
{
    // Must stay the same condition as in Save. A screen that locks on edit only gives false for a
    // new document, so no release is tried for a lock that Save never asked for.
    const bool locked = spec_.agentLock && (EditMode || !spec_.agentLockOnEditOnly);
    saveKey_.clear();
    setLoadedKey(number);
    ShowNumber(number);
    SetEntryState(false);
    // The document is saved: what follows cannot undo it, and each step's failure is
    // shown on its own.
    if (locked) plat::guarded([this] { mdlSotrava::ReleaseAgentLocks(db()); });
    plat::guarded([this, number] { AfterSave(number); });
}

void DocumentFrame::Save()
{
    // The last save's answer was lost and the server could not be asked then: this
    // press asks, before any check of the entry, and does nothing else.
    if (saveKey_.pending()) {
        if (const std::optional<QString> kept = settleLostSave(kEntryWords, CmNew)) finishSave(*kept);
        return;
    }
    if (!inputsPass()) return;
    const bool editing = EditMode;
    const bool locked = spec_.agentLock && (editing || !spec_.agentLockOnEditOnly);
    // Made once per press and outside the retried block, so a repeated attempt writes the same key
    // and one question covers them all.
    saveKey_.begin();
    QString number = loadedKey();
    try {
        if (!CheckBeforeSave()) return;
        // The connection made again since the agent was taken (a server restart): the
        // agent went with the old session, and is taken again unless another has it.
        if (locked && mdlSotrava::TakeAgentLockAgain(lockedAgentCode(), db()) ==
                          mdlSotrava::LockAfterReconnect::TakenElsewhere)
            throw SaveRefused{spec_.msgLockTakenElsewhere, lockBox_};
        // Broken off over another workstation's locks, the whole save runs once more:
        // everything it read and wrote went with the transaction.
        number = plat::RunRetrying(db(), [&] {
            // Read afresh in each attempt, so that a number taken by a broken-off attempt is not
            // carried into the next.
            QString saved = loadedKey();
            plat::Transaction t(db());
            // Asked within each attempt, because a retry may run well after the check made before
            // the first one.
            if (locked && !mdlSotrava::HoldsAgentLock(lockedAgentCode(), db()))
                throw SaveRefused{spec_.msgLockLost, lockBox_};
            ReadInside(db());
            if (editing) {
                UpdateDocument();
            } else if (std::optional<QString> stored = StoreIntoExisting(db())) {
                saved = *stored;
            } else {
                saved = InsertDocument();
            }
            AfterWrite(db(), saved);
            // Written in the document's own transaction, so the key is found later exactly if the
            // document was committed, together with its number.
            saveKey_.write(db(), spec_.table, saved);
            t.commit();
            return saved;
        });
    } catch (const SaveRefused& r) {
        inform(r.message);
        focusBox(r.focus);
        return;
    } catch (const plat::DbError& e) {
        if (e.outcomeUnknown()) {
            // Neither success nor failure may be assumed here. The key is marked as lost before
            // asking; reporting a plain error would invite a second save of the same document.
            saveKey_.lost();
            if (const std::optional<QString> kept = settleLostSave(kEntryWords, CmNew)) finishSave(*kept);
            return;
        }
        inform(e.isDuplicateKey() && !spec_.msgDuplicate.isEmpty() ? spec_.msgDuplicate : e.text());
        return;
    }
    finishSave(number);
}

QString DocumentFrame::InsertDocument()
{
    auto& c = mdlSotrava::ctx();
    QString number;
    const QString series = SeriesId();
    if (!series.isEmpty())
        number = mdlSotrava::TakeNextNumber(db(), series);  // throws for a missing series
    else
        for (const DocField& f : header_)
            if (f.column == spec_.numberColumn) number = textOf(f.control).trimmed();
    // A document is never stored without its number.
    if (!spec_.numberColumn.isEmpty() && number.isEmpty()) throw SaveRefused{spec_.msgNoNumber};

    plat::ColumnValues v;
    if (!spec_.numberColumn.isEmpty()) v.add(spec_.numberColumn, number);
    if (spec_.unitScoped) v.add(QStringLiteral("unit_code"), c.CurrentUnitCode);
    if (!spec_.productColumn.isEmpty()) v.add(spec_.productColumn, c.CurrentProductCode);
    for (const DocField& f : header_)
        if (!f.column.isEmpty() && f.column != spec_.numberColumn) v.add(f.column, valueOf(f.control, f.value));
    HeaderValues(v, true);
    if (spec_.audit) addCreated(v);
    db().insert(spec_.table, v);
    WriteLines(number);
    return number;
}

void DocumentFrame::UpdateDocument()
{
    plat::ColumnValues v;
    // Fields without onUpdate keep the value stored when the document was created, even if the
    // control shows another.
    for (const DocField& f : header_)
        if (!f.column.isEmpty() && f.column != spec_.numberColumn && f.onUpdate)
            v.add(f.column, valueOf(f.control, f.value));
    HeaderValues(v, false);
    if (spec_.audit) addModified(v);
    QVariantList binds{loadedKey()};
    const QString where = spec_.numberColumn + QStringLiteral(" = ?") + scopeWhere(binds);
    // Nothing matched: another unit's document, or one removed meanwhile.
    if (!v.empty() && db().update(spec_.table, v, where, binds) == 0) throw SaveRefused{spec_.msgNotUpdated};
    // Lines are not compared: the stored ones are deleted and the grid is written anew within
    // Save's transaction. Without replaceOnEdit, an edit leaves them as they are.
    if (!spec_.lines.table.isEmpty() && spec_.lines.replaceOnEdit) {
        QVariantList lb{loadedKey()};
        QString lw = spec_.lines.numberColumn + QStringLiteral(" = ?");
        if (spec_.lines.unitScoped) {
            lw += QStringLiteral(" AND unit_code = ?");
            lb << mdlSotrava::ctx().CurrentUnitCode;
        }
        db().exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(spec_.lines.table, lw), lb);
        WriteLines(loadedKey());
    }
}

std::vector<plat::ColumnValues> DocumentFrame::LineValues() const
{
    std::vector<plat::ColumnValues> lines;
    const int n = lineCount();
    for (int r = 1; r <= n; ++r) {
        plat::ColumnValues v;
        for (int c = 0; c < int(spec_.lines.columns.size()); ++c) {
            const DocLineColumn& col = spec_.lines.columns[size_t(c)];
            // Grid columns without a database column are for display only and are left out.
            if (!col.column.isEmpty()) v.add(col.column, valueOfText(Lines->textMatrix(r, c), col.value));
        }
        lines.push_back(std::move(v));
    }
    return lines;
}

void DocumentFrame::WriteLines(const QString& number)
{
    if (spec_.lines.table.isEmpty()) return;
    // A copy, so the number and unit code can be added. LineValues cannot supply the number, which
    // for a new document is known only once InsertDocument has taken it.
    for (plat::ColumnValues v : LineValues()) {
        v.add(spec_.lines.numberColumn, number);
        if (spec_.lines.unitScoped) v.add(QStringLiteral("unit_code"), mdlSotrava::ctx().CurrentUnitCode);
        db().insert(spec_.lines.table, v);
    }
}

// ------------------------------------------------------------------ Load

plat::Rows DocumentFrame::LoadHeader(const QString& key)
{
    // A document of another unit or product yields no rows, so loadRecord reports it as not found.
    QVariantList binds{key};
    return db().query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?%3")
                          .arg(spec_.table, spec_.numberColumn, scopeWhere(binds)),
                      binds);
}

plat::Rows DocumentFrame::LoadLines(const QString& key)
{
    if (spec_.lines.table.isEmpty()) return {};
    QVariantList binds{key};
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(spec_.lines.table, spec_.lines.numberColumn);
    if (spec_.lines.unitScoped) {
        sql += QStringLiteral(" AND unit_code = ?");
        binds << mdlSotrava::ctx().CurrentUnitCode;
    }
    // Without an order the server may return the lines in a different sequence each time.
    if (!spec_.lines.orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + spec_.lines.orderBy;
    return db().query(sql, binds);
}

bool DocumentFrame::loadRecord(const QString& key)
{
    if (refused()) return false;
    // An entry whose save the server has not answered for is not dropped unasked.
    if (saveKey_.pending()) {
        inform(kMsgSaveUnanswered);
        return false;
    }
    // An entry in progress is dropped as Cancel drops it; whatever was shown goes.
    SetEntryState(false);
    saveKey_.clear();
    for (const DocField& f : header_)
        if (f.loadFrom != QLatin1String("-")) clearControl(f.control);
    clearLines();
    // Stays empty until the load has succeeded, so after an error Edit and Delete have no document
    // to act on.
    setLoadedKey({});
    const QString k = key.trimmed();
    plat::Rows header;
    plat::Rows lines;
    // Header and lines are both read before either is shown; an error in the second query leaves
    // an empty screen, not a header without its lines.
    try {
        header = LoadHeader(k);
        if (!header.empty()) lines = LoadLines(k);
    } catch (const plat::DbError& e) {
        inform(e.text());
        return false;
    }
    if (header.empty()) {
        if (!spec_.msgNotFound.isEmpty()) inform(spec_.msgNotFound);
        return false;
    }
    fillHeader(header[0]);
    fillLines(lines);
    // Set before AfterLoad, so that step can already rely on the loaded key.
    setLoadedKey(k);
    AfterLoad(header[0]);
    return true;
}

void DocumentFrame::fillHeader(const plat::Row& row)
{
    // In the described order: a code box before its name (the code's change empties it).
    for (const DocField& f : header_) {
        if (f.loadFrom == QLatin1String("-")) continue;
        // The source falls back to the field's own column. A field with neither, such as one
        // filled by other code, is passed over.
        const QString source = f.loadFrom.isEmpty() ? f.column : f.loadFrom;
        if (source.isEmpty()) continue;
        if (auto* d = qobject_cast<QDateEdit*>(f.control)) {
            const QDate date = row.date(source);
            d->setDate(date.isValid() ? date : QDate::currentDate());
        } else if (qobject_cast<QCheckBox*>(f.control) || qobject_cast<QComboBox*>(f.control)) {
            showIn(f.control, row.text(source));
        } else {
            setTextOf(f.control, textOfRow(row, source, f.value));
        }
    }
}

void DocumentFrame::fillLines(const plat::Rows& rows)
{
    if (!Lines) return;
    int r = 0;
    for (const plat::Row& row : rows) {
        ++r;
        if (r >= Lines->rows()) Lines->setRows(r + (spec_.lines.maxLines > 0 ? 1 : 10));
        for (int c = 0; c < int(spec_.lines.columns.size()); ++c) {
            const DocLineColumn& col = spec_.lines.columns[size_t(c)];
            const QString source = col.loadFrom.isEmpty() ? col.column : col.loadFrom;
            if (source.isEmpty() || source == QLatin1String("-")) continue;
            Lines->setTextMatrix(r, c, textOfRow(row, source, col.value));
        }
    }
}

// ------------------------------------------------------------------ Lines

void DocumentFrame::AppendLine()
{
    if (!Lines || !isEntryOpen() || saveKey_.pending()) return;
    if (!runChecks(detail_.checks)) return;
    // Finds the row to write. Filled rows are offered to sameLine, and a match is overwritten; the
    // search ends at the first empty row, so lines stay without gaps.
    int target = -1;
    for (int r = 1; r < Lines->rows(); ++r) {
        if (Lines->textMatrix(r, spec_.lines.keyCol).trimmed().isEmpty()) {
            target = r;  // the first empty row ends the lines: a new line
            break;
        }
        if (detail_.sameLine && detail_.sameLine(r)) {
            target = r;
            break;
        }
    }
    if (target < 0) {
        if (spec_.lines.maxLines > 0) {
            inform(detail_.msgFull);
            return;
        }
        // The row count is the index of the first row to be added: with 30 rows, the line goes
        // into row 30 and the grid grows to 40.
        target = Lines->rows();
        Lines->setRows(Lines->rows() + 10);
    }
    for (const DetailBox& b : detail_.boxes) Lines->setTextMatrix(target, b.gridCol, cellOf(b.control, b.value));
    // Runs after the cells are written but before the boxes are cleared, so both can still be
    // read.
    LineWritten(target);
    for (const DetailBox& b : detail_.boxes)
        if (b.clearAfter) clearControl(b.control);
    if (detail_.focusAfter)
        focusBox(detail_.focusAfter);
    else if (!detail_.boxes.empty())
        focusBox(detail_.boxes.front().control);
}

void DocumentFrame::Lines_Click()
{
    if (!Lines || !isEntryOpen()) return;
    const int r = Lines->currentRow();
    // Row 0 holds the headings, and a negative row means that none is current.
    if (r < 1 || Lines->textMatrix(r, spec_.lines.keyCol).trimmed().isEmpty()) return;
    // The line stays in the grid. Adding it again replaces it only if sameLine recognises the row;
    // otherwise it becomes a further line.
    for (const DetailBox& b : detail_.boxes) showIn(b.control, Lines->textMatrix(r, b.gridCol));
}

void DocumentFrame::Lines_DblClick()
{
    if (!Lines || !isEntryOpen() || saveKey_.pending()) return;
    const int r = Lines->currentRow();
    if (r < 1 || Lines->textMatrix(r, spec_.lines.keyCol).trimmed().isEmpty()) return;
    if (!detail_.msgRemove.isEmpty() &&
        plat::MsgBox(detail_.msgRemove, plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) !=
            plat::Answer::Yes)
        return;
    const int rows = Lines->rows();
    Lines->removeRow(r);  // the lines below move up: no gap
    // Gives back the row just removed as an empty one at the end. With a limit of 10 lines, 11
    // rows would otherwise shrink to 10 and leave room for only 9.
    if (Lines->rows() < rows) Lines->setRows(rows);
}

// ------------------------------------------------------------------ Delete (cancel flag)

void DocumentFrame::CmDelete_Click()
{
    // Also guards the paths that do not depend on the button being enabled, such as the F6 key
    // during an open entry.
    if (refused() || spec_.cancelFlagColumn.isEmpty() || isEntryOpen() || loadedKey().isEmpty()) return;
    if (!MayDelete()) return;
    if (plat::MsgBox(spec_.msgDeleteQuestion, plat::Buttons::YesNo, plat::Icon::Question, plat::kQuestionTitle) !=
        plat::Answer::Yes)
        return;
    try {
        plat::RunRetrying(db(), [&] {
            plat::Transaction t(db());
            plat::ColumnValues v;
            // Deleting only sets the flag; the header row and its lines stay stored.
            v.add(spec_.cancelFlagColumn, 1);
            if (spec_.audit) addModified(v);
            QVariantList binds{loadedKey()};
            const QString where = spec_.numberColumn + QStringLiteral(" = ?") + scopeWhere(binds) +
                                  QStringLiteral(" AND %1 = 0").arg(spec_.cancelFlagColumn);
            // The condition that the flag is still 0 makes the second of two workstations match no
            // row. It is then told so, and AfterCancelFlag does not run twice.
            if (db().update(spec_.table, v, where, binds) == 0) throw SaveRefused{spec_.msgAlreadyCancelled};
            AfterCancelFlag(db(), loadedKey());
            t.commit();
        });
    } catch (const SaveRefused& r) {
        inform(r.message);
        return;
    } catch (const plat::DbError& e) {
        inform(e.text());
        return;
    }
    loadRecord(loadedKey());
}

// ------------------------------------------------------------------ The agent lock

QString DocumentFrame::lockedAgentCode() const { return lockBox_ ? lockBox_->text().trimmed() : QString(); }

bool DocumentFrame::TakeAgentLock()
{
    if (mdlSotrava::LockAgent(lockedAgentCode(), db())) return true;
    // The two refusals differ in effect: the caption variant also closes the entry through
    // CmCancel_Click, while the message variant leaves it open. Callers get false from both.
    if (spec_.lockRefusal == LockRefusal::Caption) {
        setWindowTitle(mdlSotrava::kAgentInUseCaption);
        CmCancel_Click();
    } else {
        plat::MsgBox(mdlSotrava::kAgentInUseMessage, plat::Buttons::Ok, plat::Icon::Information,
                     mdlSotrava::kAgentInUseTitle);
    }
    return false;
}

void DocumentFrame::closeEvent(QCloseEvent* event)
{
    // Cancel leaves the lock held, so closing the screen is what gives it up. The release is
    // guarded so that a database error does not keep the event from the base class.
    if (spec_.agentLock && !refused()) plat::guarded([this] { mdlSotrava::ReleaseAgentLocks(db()); });
    EntryFrame::closeEvent(event);
}

} // namespace common
