/*
 * Lists the agents of the current unit, product and scheme and leads from a row to the agent
 * master. A refresh reads the boxes and ticks into a filter, turns the filter into one query and
 * fills the grid with its rows; the grid's column widths and row count then decide what Excel
 * gets. Typing in Code or Name merely searches rows already there, while a tick empties the grid.
 * listed_ holds how many grid rows are agents, so code that fills or empties the grid has to set
 * it too.
 */
#include "agents/frmAgentList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "agents/frmAgentMaster.h"
#include "common/context.h"
#include "common/entry_frame.h"
#include "common/report_frame.h"
#include "platform/db.h"
#include "platform/desktop.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/ui.h"

namespace agents {

// Conditions and bound values grow side by side, so a condition added to the text needs its value
// appended at the same point. With "12" typed as code, the three scope values are followed by the
// prefix pattern of "12" for "AND d.agent_code LIKE ?".
PickerQuery AgentListQuery(const AgentListFilter& f)
{
    const auto& c = mdlSotrava::ctx();
    PickerQuery q;
    // The names come through LEFT JOINs, so an agent without a matching promoter, inspector or
    // bureau still shows, with no name there. RefreshList() reads the columns by position, 0 to
    // 10, so a change of their order has to be made in both places.
    q.sql = QStringLiteral(
        "SELECT d.agent_code, m.agent_name, m.agent_location, m.Agent_add1, m.Agent_add2, m.Agent_add3, "
        "m.Agent_phone, d.agent_serialno, fp.promoter_name, fi.ins_name, b.bureau_name "
        "FROM circ_agentmaster m JOIN circ_agentdetails d "
        "ON d.unit_code = m.unit_code AND d.agent_serialno = m.agent_serialno "
        "LEFT JOIN fieldpromoter fp ON fp.promoter_code = d.agent_promoter_code AND fp.unit_code = m.unit_code "
        "LEFT JOIN bureaumaster b ON b.bureau_code = m.agent_bureau_code AND b.unit_code = m.unit_code "
        "LEFT JOIN fieldinspector fi ON fi.ins_code = d.agent_inspector_code AND fi.unit_code = m.unit_code "
        "WHERE m.unit_code = ? AND d.agent_product_code = ? AND d.agent_scheme_code = ?");
    q.binds << c.CurrentUnitCode << c.CurrentProductCode << c.CurrentSchemeCode;
    const struct {
        QString typed;
        const char* column;
    } prefixes[] = {{f.code, "d.agent_code"}, {f.name, "m.agent_name"}, {f.location, "m.agent_location"}};
    for (const auto& p : prefixes) {
        // An empty box adds no condition, which keeps agents whose name or location is null; a
        // LIKE would drop them.
        if (p.typed.isEmpty()) continue;
        q.sql += QStringLiteral(" AND %1 LIKE ?").arg(QString::fromLatin1(p.column));
        q.binds << plat::likePrefix(p.typed);
    }
    // One tick alone restricts the list: active without inactive asks for agent_disabled = 0, the
    // reverse for 1. Both or neither add nothing.
    if (f.active != f.inactive) q.sql += f.active ? QStringLiteral(" AND d.agent_disabled = 0")
                                                   : QStringLiteral(" AND d.agent_disabled = 1");
    if (!c.CurrentUserType) q.sql += QStringLiteral(" AND d.agent_use_flag = 0");
    q.sql += QStringLiteral(" ORDER BY d.agent_code");
    return q;
}

} // namespace agents

namespace {
// The widths the list opens with (twips); 0 hides a column, on screen and in the export.
const QList<int> kWidths = {0, 800, 2000, 2000, 2800, 2600, 0, 1290, 0, 0, 2000, 2000, 2000};
// Indexed by the Col values like kWidths, so both lists need 13 entries in the same order.
const QStringList kHeadings = {{},
                               QStringLiteral("Code"),
                               QStringLiteral("Agent Name"),
                               QStringLiteral("Location"),
                               QStringLiteral("Address 1"),
                               QStringLiteral("Address 2"),
                               QStringLiteral("Address 3"),
                               QStringLiteral("Phone"),
                               QStringLiteral("Agent Serial No"),
                               {},
                               QStringLiteral("Promoter"),
                               QStringLiteral("Field Inspector"),
                               QStringLiteral("Bureau")};
} // namespace

frmAgentList::frmAgentList() : ListFrame(kCaption)
{
    setObjectName(QStringLiteral("frmAgentList"));
    resize(plat::twipsToPx(11400), plat::twipsToPx(7200));

    auto* search = new QGroupBox(QStringLiteral("Search"), this);
    search->setObjectName(QStringLiteral("FrSearch"));
    auto* row = new QHBoxLayout(search);
    auto box = [this, row, search](const QString& caption, const QString& name, int twips) {
        row->addWidget(new QLabel(caption, search));
        auto* b = new QLineEdit(search);
        b->setObjectName(name);
        b->setFixedWidth(plat::twipsToPx(twips));
        row->addWidget(b);
        return b;
    };
    TxCode = box(QStringLiteral("Code"), QStringLiteral("TxCode"), 1200);
    TxSearch = box(QStringLiteral("Name"), QStringLiteral("TxSearch"), 2400);
    TxLocation = box(QStringLiteral("Location"), QStringLiteral("TxLocation"), 2000);
    ChActive = new QCheckBox(QStringLiteral("Active"), search);
    ChActive->setObjectName(QStringLiteral("ChActive"));
    ChInactive = new QCheckBox(QStringLiteral("Inactive"), search);
    ChInactive->setObjectName(QStringLiteral("ChInactive"));
    row->addWidget(ChActive);
    row->addWidget(ChInactive);
    row->addStretch(1);
    searchBar()->addWidget(search);

    CmExcel = new QPushButton(QStringLiteral("Excel"), this);
    CmExcel->setObjectName(QStringLiteral("CmExcel"));
    CmColumns = new QPushButton(QStringLiteral("Columns"), this);
    CmColumns->setObjectName(QStringLiteral("CmColumns"));
    buttonBar()->insertWidget(0, CmExcel);
    buttonBar()->insertWidget(1, CmColumns);

    setColumns(kHeadings, kWidths);
    for (int c = ColCode; c <= ColPhone; ++c) Gr->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    setKeyColumn(ColSerialNo);
    setRecordScreen(QStringLiteral("frmAgentMaster"), [] { return new frmAgentMaster; });

    plat::onSignal(ChActive, &QCheckBox::toggled, this, [this] { Tick_Click(); });
    plat::onSignal(ChInactive, &QCheckBox::toggled, this, [this] { Tick_Click(); });
    plat::onSignal(TxCode, &QLineEdit::textChanged, this, [this] { FindInList(ColCode, TxCode->text()); });
    plat::onSignal(TxSearch, &QLineEdit::textChanged, this, [this] { FindInList(ColName, TxSearch->text()); });
    plat::onSignal(CmExcel, &QPushButton::clicked, this, [this] { CmExcel_Click(); });
    plat::onSignal(CmColumns, &QPushButton::clicked, this, [this] { CmColumns_Click(); });
    plat::installEntryKeys(this);

    ChActive->setChecked(true);  // empties the list, as every change of a tick does
    TxCode->setFocus();
}

void frmAgentList::Tick_Click()
{
    // 49 rows and the heading make the 50 of an empty list. With listed_ back at 0 an export made
    // now holds headings but no agents.
    clearList(49);
    listed_ = 0;
    setWindowTitle(kCaption);
}

void frmAgentList::RefreshList()
{
    agents::AgentListFilter f;
    f.code = TxCode->text();
    f.name = TxSearch->text();
    f.location = TxLocation->text();
    f.active = ChActive->isChecked();
    f.inactive = ChInactive->isChecked();
    const PickerQuery q = agents::AgentListQuery(f);
    // The query runs before the grid is touched, so a failure here leaves the rows, the count and
    // the title as this method found them.
    const plat::Rows rows = plat::Db::shared().query(q.sql, q.binds);

    // The grid grows by ten rows whenever the agents reach its end, from 30: sized once.
    int size = 30;
    while (rows.size() >= size) size += 10;
    // size counts the heading row, hence size - 1 below: 29 agents keep size 30 and fill its 29
    // rows, while 30 agents raise it to 40 and leave 9 rows empty.
    Gr->setUpdatesEnabled(false);
    clearList(size - 1);
    int n = 0;
    for (const plat::Row& r : rows) {
        ++n;
        putRow(n, {QString(), r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(0),
                   r.text(7), r.text(8), r.text(9), r.text(10)});
    }
    Gr->setUpdatesEnabled(true);
    listed_ = n;
    setWindowTitle(kCaption + QStringLiteral("      [") + QString::number(n) + QStringLiteral("   Agents]"));
}

void frmAgentList::NewRecord()
{
    if (common::EntryFrame* screen = recordScreen()) screen->CmNew_Click();
}

void frmAgentList::SetForm(bool /*tmpAgentCode*/, bool tmpAgentName, bool tmpLocation, bool tmpAdd1, bool tmpadd2,
                           bool /*tmpadd3*/, bool tmpphone, bool tmpbureau, bool tmpinspector, bool tmppromoter)
{
    const struct {
        int col;
        bool shown;
    } cols[] = {{ColName, tmpAgentName}, {ColLocation, tmpLocation}, {ColAdd1, tmpAdd1},
                {ColAdd2, tmpadd2},      {ColPhone, tmpphone},       {ColPromoter, tmppromoter},
                {ColInspector, tmpinspector}, {ColBureau, tmpbureau}};
    // A column shown again gets its opening width from kWidths, not the width it had before it was
    // hidden.
    for (const auto& c : cols) Gr->setColWidthTwips(c.col, c.shown ? kWidths[c.col] : 0);
}

plat::SheetModel frmAgentList::ExportSheet() const
{
    plat::SheetModel s;
    int out = 0;
    // out numbers the shown columns without gaps: with Location hidden, Address 1 moves from grid
    // column 4 to sheet column 3. The rows stop at listed_, so the empty rows that pad the grid
    // stay out of the workbook.
    for (int c = 1; c < Gr->cols(); ++c) {
        if (Gr->colWidthTwips(c) <= 0) continue;
        ++out;
        s.setText(1, out, Gr->textMatrix(0, c));
        // The grid's present width is scaled in whole numbers: 800 twips give 800 * 256 / 110 =
        // 1861. The multiplication comes first, as 256 / 110 alone would be cut to 2.
        s.setColWidth(out, Gr->colWidthTwips(c) * 256 / 110);
        for (int r = 1; r <= listed_; ++r) s.setText(r + 1, out, Gr->textMatrix(r, c));
    }
    if (out > 0) {
        s.setBold(plat::Range{1, 1, 1, out}, true);
        s.freeze(1);
    }
    return s;
}

void frmAgentList::CmExcel_Click()
{
    QString path;
    // When the save reports false the click ends here; path is used after a successful save.
    if (!common::SaveSheetAsWorkbook(ExportSheet(), QStringLiteral("Agent"), &path)) return;
    if (!plat::OpenWithDefaultProgram(path))
        plat::MsgBox(QStringLiteral("The list was saved as \"%1\", but no program could open it.   ").arg(path),
                     plat::Buttons::Ok, plat::Icon::Information);
}

void frmAgentList::CmColumns_Click()
{
    frmAgentMasterOptions chooser(this);
    chooser.exec();
}

// ------------------------------------------------------------------ the column chooser

frmAgentMasterOptions::frmAgentMasterOptions(frmAgentList* list) : QDialog(list), list_(list)
{
    setObjectName(QStringLiteral("frmAgentMasterOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    LvwOptions = new QListWidget(this);
    LvwOptions->setObjectName(QStringLiteral("LvwOptions"));
    // LvwOptions_Return() reads the ticks by position, so this order is fixed. The items open
    // unticked whatever the list shows now, so Enter straight away hides the eight optional
    // columns.
    for (const char* item : {"AGENT NAME", "LOCATION", "ADDRESS 1", "ADDRESS 2", "PHONE", "BUREAU", "PROMOTER",
                             "INSPECTOR"}) {
        auto* i = new QListWidgetItem(QString::fromLatin1(item), LvwOptions);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(LvwOptions);
    setFixedSize(plat::twipsToPx(3200), plat::twipsToPx(3300));
}

void frmAgentMasterOptions::LvwOptions_Return()
{
    auto ticked = [this](int i) { return LvwOptions->item(i)->checkState() == Qt::Checked; };
    // SetForm() takes bureau, inspector, promoter, while the items run bureau (5), promoter (6),
    // inspector (7); that is why 7 is passed before 6. list_ is a QPointer and reads as null once
    // the list is destroyed.
    if (list_)
        list_->SetForm(false, ticked(0), ticked(1), ticked(2), ticked(3), false, ticked(4), ticked(5), ticked(7),
                       ticked(6));
    accept();
}

void frmAgentMasterOptions::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        plat::guarded([this] { LvwOptions_Return(); });
        return;
    }
    QDialog::keyPressEvent(event);  // Esc closes without a change
}
