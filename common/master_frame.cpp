/*
 * Runs a maintenance screen for one table from a MasterSpec, which supplies the layout, the list
 * query, the checks and the written columns. Form_Load shows the list with the boxes closed, New
 * or Edit opens them, and Save checks, writes in a transaction and closes them again. EditMode,
 * the loaded key and OldName carry the state between these steps: they decide between insert and
 * update, and which row is meant. Table and column names go into the SQL text as the description
 * gives them, while values are bound, so the order of the binds must follow the placeholders.
 */
#include "common/master_frame.h"

#include <QDate>
#include <QFrame>
#include <QTime>

#include "common/audit.h"
#include "common/context.h"
#include "common/numbers.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace common {

MasterBox MasterBox::make(Role role, const QString& objectName, const QString& label, Twips labelAt, Twips at,
                          const QString& column, int gridCol)
{
    MasterBox b;
    b.role = role;
    b.objectName = objectName;
    b.label = label;
    // Drops the two-letter prefix: "TxPhone" gives "LbPhone". Without a label the name stays
    // unset, and the constructor adds no label.
    if (!label.isEmpty()) b.labelName = QStringLiteral("Lb") + objectName.mid(2);
    b.labelAt = labelAt;
    b.at = at;
    b.column = column;
    b.gridCol = gridCol;
    return b;
}

// Describes the common code-and-name master; a caller can add boxes and columns to the result
// before building the screen.
MasterSpec MasterSpec::standard(const QString& table, const QString& codeColumn, const QString& nameColumn,
                                const QString& nameHeading)
{
    MasterSpec s;
    s.table = table;
    s.codeColumn = codeColumn;
    s.nameColumn = nameColumn;

    MasterBox code;
    code.role = MasterBox::Role::Code;
    code.objectName = QStringLiteral("TxCode");
    code.label = QStringLiteral("Code");
    code.labelName = QStringLiteral("Label1");
    code.labelAt = {120, 810};
    code.at = {900, 750, 1365, 315};
    code.column = codeColumn;
    code.gridCol = 1;

    MasterBox name;
    name.role = MasterBox::Role::Name;
    name.objectName = QStringLiteral("TxName");
    name.label = QStringLiteral("Name");
    name.labelName = QStringLiteral("Label2");
    name.labelAt = {120, 1170};
    name.at = {900, 1110, 5535, 315};
    name.column = nameColumn;
    name.gridCol = 2;

    s.boxes = {code, name};
    // Column 0 is a hidden column without a source, so code and name sit in columns 1 and 2. The
    // gridCol of each box and keyGridCol count from this list and must change with it.
    s.grid = {{QString(), 0, QString()}, {QStringLiteral("Code"), 1200, codeColumn}, {nameHeading, 4925, nameColumn}};
    s.keyGridCol = 1;
    return s;
}

MasterFrame::MasterFrame(MasterSpec description, QWidget* parent)
    : EntryFrame(parent), spec_(std::move(description))
{
    Title = setUpScreen(spec_.screenName, spec_.caption, spec_.widthTwips, spec_.heightTwips, spec_.escCloses,
                        spec_.titleName, spec_.title, spec_.titleAt);

    QWidget* previous = nullptr;
    std::vector<QWidget*> order;
    for (const MasterBox& b : spec_.boxes) {
        if (!b.label.isEmpty()) addLabel(b.labelName, b.label, {b.labelAt.left, b.labelAt.top});
        QLineEdit* e = addTextBox(b.objectName, b.at);
        if (b.password) e->setEchoMode(QLineEdit::Password);
        if (b.maxLength > 0) e->setMaxLength(b.maxLength);
        // Click focus takes the box out of the Tab chain, while the mouse can still reach it.
        if (b.skipOnEnter) e->setFocusPolicy(Qt::ClickFocus);
        // TxCode and TxName keep their initial value when no box has the role, which is why later
        // methods test them before use.
        if (b.role == MasterBox::Role::Code) TxCode = e;
        if (b.role == MasterBox::Role::Name) TxName = e;
        order.push_back(e);
    }

    // A description without columns gets no grid; the list methods check for that and do nothing.
    if (!spec_.grid.empty()) {
        Grid = new plat::FlexGrid(this);
        Grid->setObjectName(spec_.gridName);
        Grid->setGeometry(px(spec_.gridAt));
        Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        Grid->setCols(int(spec_.grid.size()));
        Grid->setFixedRows(1);
        Grid->setRows(30);
        plat::onSignal(Grid, &plat::FlexGrid::clicked, this, [this] { Grid_Click(); });
    }

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(px(spec_.buttonFrameAt));
    for (QWidget* b : {CmNew, CmEdit, CmCancel, CmClose}) b->raise();  // over the frame

    const int bw = plat::twipsToPx(1125), bh = plat::twipsToPx(405), top = plat::twipsToPx(spec_.buttonTop);
    CmNew->setGeometry(plat::twipsToPx(spec_.newLeft), top, bw, bh);
    CmEdit->setGeometry(plat::twipsToPx(spec_.editLeft), top, bw, bh);
    CmCancel->setGeometry(plat::twipsToPx(spec_.cancelLeft), top, bw, bh);
    CmClose->setGeometry(plat::twipsToPx(spec_.closeLeft), top, bw, bh);
    order.push_back(CmNew);
    order.push_back(CmEdit);
    if (spec_.deleteButton) {
        // Carried by some masters without an action or a key of its own.
        CmDelete = new QPushButton(QStringLiteral("Delete - F6"), this);
        CmDelete->setObjectName(QStringLiteral("CmDelete"));
        CmDelete->setGeometry(plat::twipsToPx(spec_.deleteLeft), top, bw, bh);
        order.push_back(CmDelete);
    }
    order.push_back(CmCancel);
    order.push_back(CmClose);
    if (Grid) order.push_back(Grid);
    // Enter walks the boxes in their order, then reaches New/Save before the grid.
    for (QWidget* w : order) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    }
    finishEntryKeys();
}

// Looks at direct children only, so a box of the same name inside a nested widget is not picked
// up. Gives null when there is none.
QLineEdit* MasterFrame::box(const QString& objectName) const
{
    return findChild<QLineEdit*>(objectName, Qt::FindDirectChildrenOnly);
}

// With series "AG" per unit and current unit "01" the result is "AG01". The number shown by
// StartNew and the one taken by IssueCode both use this id, so they draw on the same series.
QString MasterFrame::seriesId() const
{
    if (spec_.codeSource != CodeSource::Series) return {};
    return spec_.seriesPerUnit ? spec_.seriesId + mdlSotrava::ctx().CurrentUnitCode : spec_.seriesId;
}

void MasterFrame::Form_Load()
{
    // A refused screen gets neither headings nor a list.
    if (!openOrRefuse()) return;
    for (int c = 0; Grid && c < int(spec_.grid.size()); ++c) {
        Grid->setColWidthTwips(c, spec_.grid[size_t(c)].widthTwips);
        Grid->setTextMatrix(0, c, spec_.grid[size_t(c)].heading);
    }
    SetEntryState(false);
    FillGrid();
}

// applyCodeLock reads EditMode, so EditMode must be set before the boxes are opened, as
// CmEdit_Click does.
void MasterFrame::SetEntryState(bool open)
{
    for (const MasterBox& b : spec_.boxes)
        if (QLineEdit* e = box(b.objectName)) e->setEnabled(open);
    setEntryButtons(open);
    applyCodeLock();
}

void MasterFrame::applyCodeLock()
{
    for (const MasterBox& b : spec_.boxes) {
        QLineEdit* e = box(b.objectName);
        if (!e) continue;
        // Read-only is kept apart from enabled: in an open entry a locked box, or a code drawn
        // from a series, can be read and copied but not typed over.
        bool ro = b.locked;
        // A typed code is open for a new row only; an edit never changes the key.
        if (b.role == MasterBox::Role::Code) ro = ro || spec_.codeSource != CodeSource::Typed || EditMode;
        e->setReadOnly(ro);
    }
}

// The loaded key goes even when some boxes keep their text, so those leftovers cannot be taken for
// a loaded record.
void MasterFrame::ClearEntry()
{
    for (const MasterBox& b : spec_.boxes)
        if (!b.keptOnClear)
            if (QLineEdit* e = box(b.objectName)) e->clear();
    setLoadedKey({});
}

// Returns conditions that each begin with " AND", so the caller's WHERE must already hold one.
// Values are appended to binds in the same order, so the caller adds its own earlier values first.
// With unit and product both in use, two conditions and two binds are added. allUnits lifts only
// the unit condition.
QString MasterFrame::scopeWhere(QVariantList& binds, bool allUnits) const
{
    QString w;
    if (spec_.unitScoped && !allUnits) {
        w += QStringLiteral(" AND %1 = ?").arg(spec_.unitColumn);
        binds << mdlSotrava::ctx().CurrentUnitCode;
    }
    if (!spec_.productColumn.isEmpty()) {
        w += QStringLiteral(" AND %1 = ?").arg(spec_.productColumn);
        binds << ScopeProduct();
    }
    return w;
}

// Serves both the scope of the queries and the product column of an insert, so a new record falls
// within the list it was added from.
QString MasterFrame::ScopeProduct() const { return mdlSotrava::ctx().CurrentProductCode; }

plat::Rows MasterFrame::ListRows()
{
    QStringList cols;
    // Columns without a source are display only, and a source used twice is selected once.
    for (const MasterGridColumn& g : spec_.grid)
        if (!g.source.isEmpty() && !cols.contains(g.source)) cols << g.source;
    if (cols.isEmpty()) cols << spec_.codeColumn;
    QVariantList binds;
    // "1 = 1" gives the scope's leading " AND" something to follow. scopeWhere fills binds while
    // this text is built, so the query has to come after it.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 1%3 ORDER BY %4")
                            .arg(cols.join(QStringLiteral(", ")), spec_.table, scopeWhere(binds, spec_.listAllUnits),
                                 spec_.listOrder.isEmpty() ? spec_.codeColumn : spec_.listOrder);
    return db().query(sql, binds);
}

QString MasterFrame::GridText(const plat::Row& row, int /*col*/, const QString& source) { return row.text(source); }

void MasterFrame::FillGrid()
{
    if (!Grid) return;
    plat::Rows rows;
    // The rows are read before the grid is touched, so a failed query leaves the old list on the
    // screen.
    try {
        rows = ListRows();
    } catch (const plat::DbError& e) {
        inform(e.text());
        return;
    }
    // Going down to the heading row first clears the old records before the blank rows are added
    // back.
    Grid->setRows(1);
    Grid->setRows(30);
    int k = 0;
    for (const plat::Row& row : rows) {
        ++k;
        // Row 0 is the heading, so 30 rows hold 29 records; the 30th makes k = 30 and grows the
        // grid to 40.
        if (k >= Grid->rows()) Grid->setRows(Grid->rows() + 10);
        for (int c = 0; c < int(spec_.grid.size()); ++c) {
            const QString& source = spec_.grid[size_t(c)].source;
            if (!source.isEmpty()) Grid->setTextMatrix(k, c, GridText(row, c, source));
        }
    }
}

// Takes the values from the grid, not the database, so they are as fresh as the last fill. Boxes
// with a negative gridCol are left as they are.
void MasterFrame::LoadRow(int row)
{
    if (!Grid) return;
    for (const MasterBox& b : spec_.boxes)
        if (b.gridCol >= 0)
            if (QLineEdit* e = box(b.objectName)) e->setText(Grid->textMatrix(row, b.gridCol));
    setLoadedKey(Grid->textMatrix(row, spec_.keyGridCol).trimmed());
}

void MasterFrame::WriteGridRow(int row)
{
    if (!Grid) return;
    for (const MasterBox& b : spec_.boxes)
        if (b.gridCol >= 0)
            if (QLineEdit* e = box(b.objectName)) Grid->setTextMatrix(row, b.gridCol, e->text().trimmed());
    // Written after the boxes, so the loaded key wins when the code box shares this column.
    Grid->setTextMatrix(row, spec_.keyGridCol, loadedKey());
}

int MasterFrame::rowOfKey(const QString& key) const
{
    // An empty key would match the first blank row, so it is refused. The comparison is exact,
    // including case.
    if (key.isEmpty() || !Grid) return -1;
    for (int r = 1; r < Grid->rows(); ++r)
        if (Grid->textMatrix(r, spec_.keyGridCol).trimmed() == key) return r;
    return -1;
}

// Skips a read-only code box, so with an issued code the focus lands on the next box, usually the
// name. Without a usable box the New button takes it.
QWidget* MasterFrame::FirstInput() const
{
    for (const MasterBox& b : spec_.boxes) {
        QLineEdit* e = box(b.objectName);
        if (!e) continue;
        if (b.role == MasterBox::Role::Code && e->isReadOnly()) continue;
        return e;
    }
    return CmNew;
}

// A failed preview is reported but the entry stays open, since IssueCode determines the code again
// at save.
void MasterFrame::StartNew()
{
    SetEntryState(true);
    ClearEntry();
    if (spec_.codeSource == CodeSource::Series) {
        // Shown only: the save takes the number for real, under a lock.
        try {
            ShowCode(mdlSotrava::ShowIfMissing(mdlSotrava::GetNumberSetup(seriesId(), db())));
        } catch (const plat::DbError& e) {
            inform(e.text());
        }
    } else if (spec_.codeSource == CodeSource::MaxPlusOne && TxCode) {
        try {
            // The cast compares codes as numbers; as text "9" would rank above "10". An empty
            // table gives null, which converts to 0, so the first code shown is 1.
            QVariant v = db().scalar(QStringLiteral("SELECT MAX(CAST(%1 AS SIGNED)) FROM %2").arg(spec_.codeColumn, spec_.table));
            ShowCode(QString::number(v.toLongLong() + 1));
        } catch (const plat::DbError& e) {
            inform(e.text());
        }
    }
    focusBox(FirstInput());
    if (spec_.refillOnNew) FillGrid();
}

void MasterFrame::ShowCode(const QString& code)
{
    if (TxCode) TxCode->setText(code);
}

void MasterFrame::CmEdit_Click()
{
    if (refused()) return;
    const int r = Grid ? Grid->currentRow() : -1;
    // A row counts only below the heading and with a key; blank filler rows do not.
    const bool rowHasKey = r >= 1 && !Grid->textMatrix(r, spec_.keyGridCol).trimmed().isEmpty();
    if (!rowHasKey && loadedKey().isEmpty()) {
        // Nothing to edit: no row chosen and no record in the boxes.
        inform(spec_.msgNothingLoaded);
        return;
    }
    // Must come before SetEntryState, which uses it to lock the code box.
    EditMode = true;
    // A chosen row takes precedence over a record already in the boxes; without one, the record in
    // the boxes is edited.
    if (rowHasKey) LoadRow(r);
    // Read after LoadRow, so it holds the name as listed, before the user changes it.
    // DuplicateOnEdit compares against it.
    OldName = trimmed(TxName);
    SetEntryState(true);
}

// Reacts only during an edit, where a click switches to another record and replaces what was typed
// in the boxes the grid feeds. At other times a click only moves the current row.
void MasterFrame::Grid_Click()
{
    if (refused() || !EditMode || !Grid) return;
    const int r = Grid->currentRow();
    if (r < 1 || Grid->textMatrix(r, spec_.keyGridCol).trimmed().isEmpty()) return;
    LoadRow(r);
    OldName = trimmed(TxName);
}

void MasterFrame::CmCancel_Click()
{
    ClearEntry();
    SetEntryState(false);
}

bool MasterFrame::loadRecord(const QString& key)
{
    if (refused()) return false;
    // An entry in progress is dropped as Cancel drops it; the list is read afresh, so
    // a record added elsewhere since the screen opened is found too.
    ClearEntry();
    SetEntryState(false);
    FillGrid();
    const int r = rowOfKey(key.trimmed());
    // Without a grid rowOfKey gives -1, so the lines below can use Grid freely. The boxes stay
    // cleared when the key is not listed.
    if (r < 0) return false;
    Grid->setCurrentCell(r, spec_.keyGridCol);
    LoadRow(r);
    return true;
}

// The typed code is required for a new record only, because an edit cannot change it. Each
// condition tests its pointer first, since the whole list is evaluated before any check is acted
// on.
bool MasterFrame::CheckInputs()
{
    return passes({{TxName && !spec_.nameColumn.isEmpty() && trimmed(TxName).isEmpty(), spec_.msgEmptyName, TxName},
                   {!EditMode && TxCode && spec_.codeSource == CodeSource::Typed && trimmed(TxCode).isEmpty(),
                    spec_.msgEmptyCode, TxCode}}) &&
           checkCodeBoxes();
}

// Columns and values pair up by position. Two columns with exceptCode "7" give two equalities and
// a "<>" on the code, with three binds; an empty exceptCode leaves no row out, as a new record
// needs. At least one condition is required. No unit or product scope applies, so the whole table
// is searched.
bool MasterFrame::OtherRowHolds(const QStringList& columns, const QVariantList& values,
                                const QString& exceptCode) const
{
    QStringList conditions;
    for (const QString& c : columns) conditions << c + QStringLiteral(" = ?");
    QVariantList binds = values;
    if (!exceptCode.isEmpty()) {
        conditions << spec_.codeColumn + QStringLiteral(" <> ?");
        binds << exceptCode;
    }
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                            .arg(spec_.table, conditions.join(QStringLiteral(" AND ")));
    return !db().query(sql, binds).empty();
}

bool MasterFrame::DuplicateOnAdd()
{
    if (spec_.nameColumn.isEmpty() || !TxName) return false;
    // The name is bound first because its placeholder precedes those of scopeWhere.
    QVariantList binds{trimmed(TxName)};
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3 LIMIT 1")
                            .arg(spec_.table, spec_.nameColumn, scopeWhere(binds, spec_.duplicatesAllUnits));
    if (db().query(sql, binds).empty()) return false;
    inform(spec_.msgDuplicateAdd);
    focusBox(TxName);
    return true;
}

// Leaves out rows that still bear the old name, so saving with the name unchanged finds nothing:
// no row can both equal and differ from it. Either of the two all-units flags widens the search.
bool MasterFrame::DuplicateOnEdit()
{
    if (spec_.nameColumn.isEmpty() || !TxName) return false;
    QVariantList binds{trimmed(TxName), OldName.trimmed()};
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %2 <> ?%3 LIMIT 1")
                            .arg(spec_.table, spec_.nameColumn,
                                 scopeWhere(binds, spec_.duplicatesAllUnits || spec_.editDuplicatesAllUnits));
    if (db().query(sql, binds).empty()) return false;
    inform(spec_.msgDuplicateEdit);
    return true;
}

// Works only for typed codes and when the description supplies a message. The search covers the
// current unit, or the whole table when codes are unique across units; the product plays no part.
bool MasterFrame::DuplicateCodeOnAdd()
{
    if (spec_.msgDuplicateCode.isEmpty() || spec_.codeSource != CodeSource::Typed || !TxCode) return false;
    QVariantList binds{trimmed(TxCode)};
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(spec_.table, spec_.codeColumn);
    if (spec_.unitScoped && !spec_.codeKeyAllUnits) {
        sql += QStringLiteral(" AND %1 = ?").arg(spec_.unitColumn);
        binds << mdlSotrava::ctx().CurrentUnitCode;
    }
    if (db().query(sql + QStringLiteral(" LIMIT 1"), binds).empty()) return false;
    inform(spec_.msgDuplicateCode);
    focusBox(TxCode);
    return true;
}

// Reports the first failure only and moves the focus to its box. The caller has evaluated every
// condition beforehand, so a later one cannot rely on an earlier one having passed.
bool MasterFrame::passChecks(std::initializer_list<InputCheck> checks)
{
    for (const InputCheck& c : checks) {
        if (!c.failed) continue;
        inform(c.message);
        focusBox(c.focus);
        return false;
    }
    return true;
}

// Covers the Extra boxes alone; AddRecord adds code, name, unit and product itself, and a column
// named twice would break the insert.
void MasterFrame::InsertValues(MasterValues& v)
{
    for (const MasterBox& b : spec_.boxes)
        if (b.role == MasterBox::Role::Extra && !b.column.isEmpty() && b.onInsert)
            v.add(b.column, trimmed(box(b.objectName)));
}

void MasterFrame::UpdateValues(MasterValues& v)
{
    for (const MasterBox& b : spec_.boxes)
        if (b.role == MasterBox::Role::Extra && !b.column.isEmpty() && b.onUpdate)
            v.add(b.column, trimmed(box(b.objectName)));
}

// Called before the commit, so a DbError thrown by an override takes the main record back with it.
void MasterFrame::AfterWrite(const plat::Db&, const QString&) {}

// Needs an open transaction around it: the row lock of the highest code lasts only until that
// transaction ends, and the new record must be inserted before then.
QString MasterFrame::IssueCode(const plat::Db& db)
{
    switch (spec_.codeSource) {
    case CodeSource::Typed:
        return trimmed(TxCode);
    case CodeSource::Series:
        return mdlSotrava::TakeNextNumber(db, seriesId());
    case CodeSource::MaxPlusOne: {
        // The locking read waits for any other workstation's unfinished add, so two
        // adds at once take two numbers.
        plat::Rows r = db.query(QStringLiteral("SELECT CAST(%1 AS SIGNED) FROM %2 ORDER BY CAST(%1 AS SIGNED) DESC "
                                               "LIMIT 1 FOR UPDATE")
                                    .arg(spec_.codeColumn, spec_.table));
        // A highest code of 41 gives "42", and an empty table gives "1".
        const long long top = r.empty() ? 0 : r[0].toLong(0);
        return QString::number(top + 1);
    }
    }
    return {};
}

void MasterFrame::Save()
{
    if (!inputsPass()) return;
    // Kept aside because EditMode is reset below, before Saved needs to know which kind of save it
    // was.
    const bool editing = EditMode;
    // A failed write returns here with the boxes open and EditMode unchanged, so the user can
    // correct the entry and save again.
    if (!(editing ? UpdateRecord() : AddRecord())) return;
    if (editing) {
        EditMode = false;
        const int r = rowOfKey(loadedKey());
        // Updates the row where it stands, so a changed name does not move it in the list unless
        // refillAfterEdit asks for a new read.
        if (r > 0) WriteGridRow(r);
        SetEntryState(false);
        if (spec_.refillAfterEdit) FillGrid();
    } else {
        SetEntryState(false);
        FillGrid();
    }
    Saved(editing);
}

bool MasterFrame::AddRecord()
{
    QString code;
    bool committed = false;  // the record is in, and is taken out again unless AfterCommit() holds
    try {
        // Checked before a code is issued, so a refused duplicate uses up no number.
        if (DuplicateOnAdd() || DuplicateCodeOnAdd()) return false;
        {
            // The code, the insert and AfterWrite share this transaction; an exception in any of
            // them leaves the block before commit().
            plat::Transaction t(db());
            code = IssueCode(db());
            MasterValues v;
            if (!spec_.codeColumn.isEmpty()) v.add(spec_.codeColumn, code);
            if (!spec_.nameColumn.isEmpty() && TxName) v.add(spec_.nameColumn, trimmed(TxName));
            InsertValues(v);
            if (spec_.unitScoped) v.add(spec_.unitColumn, mdlSotrava::ctx().CurrentUnitCode);
            if (!spec_.productColumn.isEmpty()) v.add(spec_.productColumn, ScopeProduct());
            addCreated(v);
            db().insert(spec_.table, v);
            AfterWrite(db(), code);
            t.commit();
        }
        // From here on a failure can no longer roll back, so the handler calls WriteFailed for a
        // record that is already stored.
        committed = true;
        AfterCommit(false, code);
        // Set only once AfterCommit has succeeded, so a failed add does not become the loaded
        // record.
        setLoadedKey(code);
        ShowCode(code);
        return true;
    } catch (const plat::DbError& e) {
        // The earlier checks can pass while another workstation adds the same value; the table's
        // own key then refuses the insert, and the user sees the familiar duplicate message
        // instead of the database's text.
        const bool told = e.isDuplicateKey() && spec_.keyRefusalIsDuplicate && !spec_.msgDuplicateAdd.isEmpty();
        inform(told ? spec_.msgDuplicateAdd : e.text());
        if (committed) WriteFailed(false, code);
        return false;
    }
}

bool MasterFrame::UpdateRecord()
{
    bool committed = false;  // the update is in, and is undone unless AfterCommit() holds
    try {
        if (DuplicateOnEdit()) return false;
        // WriteUpdate has already told the user why when it returns false.
        if (!WriteUpdate()) return false;
        committed = true;
        AfterCommit(true, loadedKey());
        return true;
    } catch (const plat::DbError& e) {
        const bool told = e.isDuplicateKey() && spec_.keyRefusalIsDuplicate && !spec_.msgDuplicateEdit.isEmpty();
        inform(told ? spec_.msgDuplicateEdit : e.text());
        if (committed) WriteFailed(true, loadedKey());
        return false;
    }
}

bool MasterFrame::WriteUpdate()
{
    plat::Transaction t(db());
    MasterValues v;
    if (!spec_.nameColumn.isEmpty() && TxName) v.add(spec_.nameColumn, trimmed(TxName));
    UpdateValues(v);
    addModified(v);
    QStringList sets;
    for (const QString& c : v.columns) sets << c + QStringLiteral(" = ?");
    QVariantList binds = v.values;
    // The binds run in placeholder order: the SET values, the key, then the scope. Two changed
    // columns in a unit-scoped table give four binds: both values, the key and the unit.
    binds << loadedKey();
    // The unit scope applies here even when the list shows all units, so a listed record of
    // another unit matches nothing and is reported below.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(spec_.table, sets.join(QStringLiteral(", ")), spec_.codeColumn) +
                        scopeWhere(binds, false);
    const int matched = db().exec(sql, binds);
    if (matched > 1) {
        // A table without a key on its code (the agent types) may hold a code twice:
        // one edit must not rewrite several records.
        inform(QStringLiteral("Not saved: more than one record has this code.   "));
        return false;  // the transaction rolls back
    }
    if (matched == 0) {
        // Nothing matched: another unit's row, or one removed meanwhile.
        QString text = spec_.msgNotUpdated;
        if (text.isEmpty())
            text = spec_.unitScoped
                       ? QStringLiteral("Not saved: this record does not belong to the current unit or no longer exists.   ")
                       : QStringLiteral("Not saved: this record no longer exists.   ");
        inform(text);
        return false;
    }
    AfterWrite(db(), loadedKey());
    t.commit();
    return true;
}

} // namespace common
