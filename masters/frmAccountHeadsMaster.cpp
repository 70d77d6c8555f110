/*
 * Keeps the account heads on the common master frame, adding the two things its plain boxes do not
 * cover: a department chosen by picker and a debit or credit side. describe() gives the frame its
 * table, boxes, grid and messages, and the overrides fill in the rest. The side lives in two
 * buttons instead of a box, so LoadRow, WriteGridRow, InsertValues and UpdateValues each carry it
 * by hand, as 0 for debit and 1 for credit. CheckInputs refuses a head with no side, and both
 * duplicate tests go through NameTaken.
 */
#include "masters/frmAccountHeadsMaster.h"

#include <QKeyEvent>

#include "masters/head_office.h"

using common::MasterBox;
using common::MasterSpec;

namespace {
const QString kEmptyName = QStringLiteral("Please Enter the Account Head Name.   ");
const QString kNoDeptCode = QStringLiteral("Please Select then Department.   ");
const QString kNoDeptName = QStringLiteral("Please select the department.   ");
const QString kNoSide = QStringLiteral("Please Select Whether the account is debit or credit.  ");
const QString kSameExists = QStringLiteral("The Same Journal Entry Head Already Exists.   ");
const QString kNameExists = QStringLiteral("Journal Entry Head Already Exists.   ");
const QString kNotThisUnit =
    QStringLiteral("Not saved: this Journal Entry Head was added in another unit or no longer exists.   ");

// Grid columns.
constexpr int kColCode = 1, kColName = 2, kColDept = 3, kColDeptName = 4, kColSide = 5;
// The width the grid gives a column of its own (the department name and the side).
constexpr int kOwnWidth = 960;
} // namespace

MasterSpec frmAccountHeadsMaster::describe()
{
    MasterSpec s;
    s.screenName = QStringLiteral("frmAccountHeadsMaster");
    s.caption = QStringLiteral("Account Heads Master");
    s.title = QStringLiteral("Account Heads Master");
    s.titleName = QStringLiteral("Label5");
    s.titleAt = {0, 0, 8625, 345};
    s.widthTwips = 8625;
    s.heightTwips = 6015;
    s.escCloses = false;

    s.table = QStringLiteral("accountheads");
    s.codeColumn = QStringLiteral("ac_code");
    s.nameColumn = QStringLiteral("ac_name");
    s.codeSource = common::CodeSource::Series;
    s.seriesId = QStringLiteral("JE_CODE");
    // unit_code records where a head was added: every unit's heads are listed and
    // checked for duplicates, but an edit changes a head of the current unit only.
    s.unitScoped = true;
    s.listAllUnits = true;
    s.duplicatesAllUnits = true;

    MasterBox code;
    code.role = MasterBox::Role::Code;
    code.objectName = QStringLiteral("TxCode");
    code.label = QStringLiteral("Code");
    code.labelName = QStringLiteral("Label1");
    code.labelAt = {120, 585};
    code.at = {1320, 540, 1395, 285};
    code.column = s.codeColumn;
    code.gridCol = kColCode;

    MasterBox name;
    name.role = MasterBox::Role::Name;
    name.objectName = QStringLiteral("TxName");
    name.label = QStringLiteral("Name");
    name.labelName = QStringLiteral("Label2");
    name.labelAt = {120, 900};
    name.at = {1320, 855, 4695, 285};
    name.column = s.nameColumn;
    name.gridCol = kColName;

    MasterBox dept;
    dept.objectName = QStringLiteral("TxDeptCode");
    dept.label = QStringLiteral("Department");
    dept.labelName = QStringLiteral("Label3");
    dept.labelAt = {120, 1230};
    dept.at = {1320, 1185, 1395, 285};
    dept.column = QStringLiteral("ac_dept_code");
    dept.gridCol = kColDept;

    // No column is given, because the name belongs to departmentmaster: it comes from the grid row
    // or the picker and is not saved with the head.
    MasterBox deptName;
    deptName.objectName = QStringLiteral("TxDeptName");
    deptName.at = {2730, 1185, 3285, 285};
    deptName.gridCol = kColDeptName;  // after the code: the code's change empties it
    deptName.locked = true;           // filled by the picker only

    s.boxes = {code, name, dept, deptName};

    s.gridName = QStringLiteral("GrAccountHeads");
    s.gridAt = {30, 1560, 8595, 3705};
    // A column's place in this list is its grid number, so the order must match the kCol
    // constants. The department code has width 0 but must stay, since its box is loaded from it.
    // The widths add up to 10170 twips in a grid 8595 wide, so the two columns of 960 lie mostly
    // beyond the right edge.
    s.grid = {{QString(), 0, QString()},
              {QStringLiteral("Code"), 1200, QStringLiteral("ac_code")},
              {QStringLiteral("Journal Entry Heads"), 7050, QStringLiteral("ac_name")},
              {QString(), 0, QStringLiteral("ac_dept_code")},
              {QString(), kOwnWidth, QStringLiteral("dept_name")},
              {QString(), kOwnWidth, QStringLiteral("ac_dr_cr")}};
    s.keyGridCol = kColCode;

    s.buttonFrameAt = {30, 5280, 8595, 735};
    s.buttonTop = 5490;
    s.newLeft = 120;
    s.editLeft = 1230;
    s.cancelLeft = 6150;
    s.closeLeft = 7290;

    // New does not read the grid again; a saved edit rewrites its own row in place
    // (the list is sorted by name again at the next fill).
    s.refillOnNew = false;
    s.refillAfterEdit = false;

    s.msgEmptyName = kEmptyName;
    s.msgDuplicateAdd = kSameExists;
    s.msgDuplicateEdit = kNameExists;
    s.msgNotUpdated = kNotThisUnit;
    return s;
}

frmAccountHeadsMaster::frmAccountHeadsMaster(QWidget* parent) : MasterFrame(describe(), parent)
{
    // box() finds a box by its objectName, so these strings must match the ones in describe().
    TxDeptCode = box(QStringLiteral("TxDeptCode"));
    TxDeptName = box(QStringLiteral("TxDeptName"));
    GrAccountHeads = Grid;

    auto makeOption = [this](const QString& name, const QString& caption, int left) {
        // Qt groups auto-exclusive buttons by their parent, so both options need the same one.
        // Another checkable auto-exclusive button placed directly on this screen would join the
        // pair.
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setCheckable(true);
        b->setAutoExclusive(true);  // one of the two, and neither until one is chosen
        b->setGeometry(plat::twipsToPx(left), plat::twipsToPx(540), plat::twipsToPx(1095), plat::twipsToPx(945));
        return b;
    };
    // At 1095 wide, Debit ends at 7365, 15 twips before Credit begins, and Credit ends at 8475,
    // inside the form's 8625.
    OpDebit = makeOption(QStringLiteral("OpDebit"), QStringLiteral("Debit"), 6270);
    OpCredit = makeOption(QStringLiteral("OpCredit"), QStringLiteral("Credit"), 7380);
    // Each call puts its second widget right after its first, so the chain is built from the
    // front: department name, Debit, Credit, New.
    setTabOrder(TxDeptName, OpDebit);
    setTabOrder(OpDebit, OpCredit);
    setTabOrder(OpCredit, CmNew);

    // Cancel and Close sit a little higher than New and Edit.
    CmCancel->move(CmCancel->x(), plat::twipsToPx(5460));
    CmClose->move(CmClose->x(), plat::twipsToPx(5460));

    common::CodeBoxSpec dept;
    dept.box = TxDeptCode;
    dept.name = TxDeptName;
    // The query is built when the picker asks for it, so it uses the box's text of that moment.
    // The text typed in the code box is matched against names: "cir" offers the departments whose
    // name begins with it.
    dept.picker = {[this] {
                       return PickerQuery{QStringLiteral("SELECT dept_code, dept_name FROM departmentmaster "
                                                         "WHERE dept_name LIKE ? ORDER BY dept_name"),
                                          {plat::likePrefix(TxDeptCode->text())}};
                   },
                   2, QStringLiteral("Departments"), 5000,
                   {{1000, QStringLiteral("Code")}, {4000, QStringLiteral("Department Name")}}};
    dept.noCode = {kNoDeptCode};
    dept.noName = {kNoDeptName, TxDeptName};
    Dept = addCodeBox(std::move(dept));

    finishEntryKeys();
    // Installed last, so that these see the keys before the frame's Enter handling.
    for (QWidget* w : std::initializer_list<QWidget*>{TxCode, TxName, TxDeptCode, OpDebit, OpCredit})
        w->installEventFilter(this);

    // Called at the end of this constructor and not in the frame's, because virtual calls reach
    // the overrides here only once the frame part is built, and SetEntryState needs both buttons
    // to exist.
    Form_Load();
}

bool frmAccountHeadsMaster::MayOpen() { return masters::RequireHeadOffice(); }

// Returning true swallows the key, so neither the box nor the frame acts on it as well; other
// keys, F1 among them, go on to the frame.
bool frmAccountHeadsMaster::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Delete is taken whole: it empties the code and the name together instead of removing one
        // character, so no half code is left beside a name.
        if (watched == TxDeptCode && ke->key() == Qt::Key_Delete) {
            TxDeptCode_KeyDown(ke->key());
            return true;
        }
        if (enter) {
            if (watched == TxCode) {
                focusBox(TxName);
                return true;
            }
            if (watched == TxName) {
                focusBox(TxDeptCode);
                return true;
            }
            // Enter goes from the department straight to New, passing over the side, which is
            // reached by Tab or the mouse. A side left out is caught by CheckInputs.
            if (watched == TxDeptCode || watched == OpDebit || watched == OpCredit) {
                focusBox(CmNew);
                return true;
            }
        }
    }
    return MasterFrame::eventFilter(watched, event);
}

void frmAccountHeadsMaster::TxDeptCode_KeyDown(int key)
{
    if (refused()) return;
    if (key == Qt::Key_Delete) Dept->clear();
    if (key == Qt::Key_F1) Dept->openPicker();
}

int frmAccountHeadsMaster::side() const
{
    if (OpDebit->isChecked()) return 0;
    if (OpCredit->isChecked()) return 1;
    return -1;
}

void frmAccountHeadsMaster::SetEntryState(bool open)
{
    // The options are not boxes of the spec, so they are opened and closed here, in step with the
    // frame's own boxes.
    MasterFrame::SetEntryState(open);
    OpDebit->setEnabled(open);
    OpCredit->setEnabled(open);
}

// The columns come in grid order, 1 to 5, under the names the grid spec gives them. ac_code
// settles the order of equal names, which heads of different departments may have.
plat::Rows frmAccountHeadsMaster::ListRows()
{
    // Every unit's heads whose department exists, with its name, by name.
    return db().query(QStringLiteral("SELECT a.ac_code, a.ac_name, a.ac_dept_code, d.dept_name, a.ac_dr_cr "
                                     "FROM accountheads a JOIN departmentmaster d ON d.dept_code = a.ac_dept_code "
                                     "ORDER BY a.ac_name, a.ac_code"));
}

void frmAccountHeadsMaster::LoadRow(int row)
{
    MasterFrame::LoadRow(row);
    // "0" checks Debit; any other text, an empty one included, checks Credit.
    const QString s = Grid->textMatrix(row, kColSide).trimmed();
    (s != QLatin1String("0") ? OpCredit : OpDebit)->setChecked(true);
    // Read after the frame has filled the box, or it would hold the department of the head shown
    // before.
    OldDeptCode = trimmed(TxDeptCode);
}

void frmAccountHeadsMaster::WriteGridRow(int row)
{
    MasterFrame::WriteGridRow(row);
    // Written as the digit LoadRow reads back. The grid is not filled again after an edit, so a
    // stale digit here would check the wrong option at the next click on the row.
    Grid->setTextMatrix(row, kColSide, QString::number(side() == 1 ? 1 : 0));
}

bool frmAccountHeadsMaster::CheckInputs()
{
    // The first failure ends the check, so the user sees one message at a time, in the order name,
    // department, side, with the focus put where the entry is missing.
    if (trimmed(TxName).isEmpty()) {
        inform(kEmptyName);
        focusBox(TxName);
        return false;
    }
    // The department's code and name.
    if (!checkCodeBoxes()) return false;
    if (side() < 0) {
        inform(kNoSide);
        focusBox(OpDebit);
        return false;
    }
    return true;
}

bool frmAccountHeadsMaster::NameTaken(const QString& exceptCode)
{
    // Both columns must match in the same row: "Bonus" under departments 1 and 2 makes two heads,
    // a second "Bonus" under 1 is refused. An empty exceptCode, as on add, leaves no head out.
    return OtherRowHolds({QStringLiteral("ac_name"), QStringLiteral("ac_dept_code")},
                         {trimmed(TxName), trimmed(TxDeptCode)}, exceptCode);
}

bool frmAccountHeadsMaster::DuplicateOnAdd()
{
    // The same name under another department is allowed.
    if (!NameTaken(QString())) return false;
    inform(kSameExists);
    focusBox(TxName);
    return true;
}

// The head's own code is left out of the test; otherwise saving it with its name unchanged would
// find itself and be refused.
bool frmAccountHeadsMaster::DuplicateOnEdit()
{
    // Any other head of the chosen department with the name, whether the head moves
    // to another department or keeps its own: a rename cannot make a duplicate.
    if (!NameTaken(loadedKey())) return false;
    inform(kNameExists);
    return true;
}

void frmAccountHeadsMaster::InsertValues(common::MasterValues& v)
{
    MasterFrame::InsertValues(v);  // the department code
    // The frame adds the values of the boxes, and the side has none. As CheckInputs refuses a side
    // of -1, 0 here means a chosen debit.
    v.add(QStringLiteral("ac_dr_cr"), side() == 1 ? 1 : 0);
}

void frmAccountHeadsMaster::UpdateValues(common::MasterValues& v)
{
    MasterFrame::UpdateValues(v);
    // Without this an edit would keep the old side in the table while WriteGridRow showed the new
    // one.
    v.add(QStringLiteral("ac_dr_cr"), side() == 1 ? 1 : 0);
}
