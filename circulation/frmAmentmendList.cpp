/*
 * Lists the amendments of a day in a grid, opens them in the entry screen and writes them to a
 * workbook. Show, F11 and Search each run their own query and hand the rows to fill(), which
 * replaces the grid's contents; ShowSavedAmendment() changes a single row instead, after a save in
 * the entry screen. The grid is the shared state: View, a double-click and Export read back from
 * it, and a row without an agent code counts as empty. New and a double-click both reach the entry
 * screen through entryScreen(), which first registers this list with it.
 */
#include "circulation/frmAmentmendList.h"

#include <QHBoxLayout>
#include <QLocale>

#include "agents/agent_picker.h"
#include "circulation/amendments.h"
#include "circulation/frmAmendments.h"
#include "common/date_box.h"
#include "masters/scheme_pick.h"
#include "common/code_box.h"
#include "common/context.h"
#include "common/enter_order.h"
#include "common/report_frame.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {
const QString kNoDetails = QStringLiteral("No details found.   ");

// One column as the grid and the workbook need it. The position in kColumns is the column number,
// so the table must keep the order of the Column enum (entry 4 is ColPrevious); the constructor
// and exportSheet() both read it that way.
struct ColumnLayout {
    const char* heading;
    int gridTwips;   ///< on screen
    int sheetWidth;  ///< in the workbook
};
// Column 0 is the list frame's own (hidden); 1 to 9 as the workbook has them.
const ColumnLayout kColumns[] = {
    {"", 0, 0},
    {"Agent Code", 1200, 3000},
    {"Agent Name", 2800, 6200},
    {"Scheme Name", 2400, 6000},
    {"Previous Copies", 1400, 4000},
    {"Plus", 900, 3000},
    {"Minus", 900, 3000},
    {"Net Copies", 1100, 3000},
    {"", 0, 0},
    {"", 0, 0},
};
} // namespace

frmAmentmendList::frmAmentmendList(QWidget* parent) : ListFrame(QStringLiteral("Amendment List"), parent)
{
    setObjectName(QStringLiteral("frmAmentmendList"));

    // Two rows above the grid, so that the screen fits the workspace: the day with
    // Show, then the scheme and agent with Search.
    auto* dayBar = searchBar();
    auto* filterBar = new QHBoxLayout;
    // insertLayout() belongs to box layouts, so the cast relies on the frame's outer layout being
    // one. The + 1 puts the filter row directly under the search bar.
    static_cast<QBoxLayout*>(layout())->insertLayout(layout()->indexOf(dayBar) + 1, filterBar);
    QHBoxLayout* bar = dayBar;
    // bar is captured by reference: once it points at filterBar, the labels made after that go to
    // the second row.
    auto label = [this, &bar](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        bar->addWidget(l);
        return l;
    };
    label(QStringLiteral("Label1"), QStringLiteral("Select Date"));
    TxDate = new QDateEdit(this);
    TxDate->setObjectName(QStringLiteral("TxDate"));
    common::ShapeDateBox(TxDate);
    bar->addWidget(TxDate);
    ChReverse = new QCheckBox(QStringLiteral("Reverse Amendment"), this);
    ChReverse->setObjectName(QStringLiteral("ChReverse"));
    bar->addWidget(ChReverse);
    bar = filterBar;
    label(QStringLiteral("Label2"), QStringLiteral("Scheme"));
    TxScheme = new QLineEdit(this);
    TxScheme->setObjectName(QStringLiteral("TxScheme"));
    TxScheme->setFixedWidth(plat::twipsToPx(1300));
    bar->addWidget(TxScheme);
    LbSchemeName = label(QStringLiteral("LbSchemeName"), {});
    LbSchemeName->setMinimumWidth(plat::twipsToPx(2200));
    label(QStringLiteral("Label3"), QStringLiteral("Agent"));
    TxAgentCode = new QLineEdit(this);
    TxAgentCode->setObjectName(QStringLiteral("TxAgentCode"));
    TxAgentCode->setFixedWidth(plat::twipsToPx(1300));
    bar->addWidget(TxAgentCode);
    LbAgentName = label(QStringLiteral("LbAgentName"), {});
    LbAgentName->setMinimumWidth(plat::twipsToPx(2200));
    CmShow = new QPushButton(QStringLiteral("Show"), this);
    CmShow->setObjectName(QStringLiteral("CmShow"));
    dayBar->addWidget(CmShow);
    dayBar->addStretch(1);
    CmSearch = new QPushButton(QStringLiteral("&Search"), this);
    CmSearch->setObjectName(QStringLiteral("CmSearch"));
    filterBar->addWidget(CmSearch);
    filterBar->addStretch(1);

    CmExcel = new QPushButton(QStringLiteral("Export - F7"), this);
    CmExcel->setObjectName(QStringLiteral("CmExcel"));
    CmExcel->setFixedSize(CmNew->size());
    buttonBar()->insertWidget(buttonBar()->indexOf(CmDelete) + 1, CmExcel);

    QStringList headings;
    QList<int> widths;
    for (const ColumnLayout& c : kColumns) {
        headings << QString::fromLatin1(c.heading);
        widths << c.gridTwips;
    }
    setColumns(headings, widths);
    for (int c = ColPrevious; c <= ColSpare; ++c) Gr->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    setKeyColumn(ColCode);
    Gr->setMinimumWidth(plat::twipsToPx(11500));
    Gr->setMinimumHeight(plat::twipsToPx(5500));

    common::CodeBoxSpec scheme;
    scheme.box = TxScheme;
    scheme.name = LbSchemeName;
    scheme.picker = masters::SchemePicker(TxScheme);
    Scheme = new common::CodeBox(std::move(scheme), this);
    // The agents of the chosen scheme (nobody before one is chosen); a typed code is
    // the search's prefix, not looked up.
    agents::AgentPick pick;
    // A function, not a copied text, so that the pick works with the scheme standing in the box
    // when it is asked for.
    pick.scheme = [this] { return TxScheme->text(); };
    pick.schemeRequired = true;
    common::CodeBoxSpec agent = agents::AgentCodeBox(TxAgentCode, LbAgentName, pick);
    agent.lookup = {};
    Agent = new common::CodeBox(std::move(agent), this);

    plat::onSignal(CmShow, &QPushButton::clicked, this, [this] { CmShow_Click(); });
    plat::onSignal(CmSearch, &QPushButton::clicked, this, [this] { CmSearch_Click(); });
    plat::onSignal(CmExcel, &QPushButton::clicked, this, [this] { CmExcel_Click(); });
    bindListKey(Qt::Key_F7);
    bindListKey(Qt::Key_F11);
    setRecordScreen(QStringLiteral("frmAmendments"), [] { return new frmAmendments; });

    TxDate->setDate(circulation::NextAmendmentDay());

    // The filter boxes select their text when they get the focus; Enter goes from the
    // scheme to the agent and from the agent to Search.
    plat::installEntryKeys(this);
    new common::EnterOrder({{TxScheme, TxAgentCode}, {TxAgentCode, CmSearch}}, this);
}

bool frmAmentmendList::Form_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_F7: CmExcel_Click(); return true;
    case Qt::Key_F11: SchemeOrderList(); return true;
    default: return ListFrame::Form_KeyDown(key);
    }
}

// Replaces the whole list. The empty first cell stands for the hidden column 0, so field c of a
// row lands in column c + 1: field 0 is the agent code, field 7 the amendment's code. The queries
// used here must therefore return these eight fields in the grid's order. Without rows the grid
// stays cleared and no current cell is set.
void frmAmentmendList::fill(const plat::Rows& rows)
{
    clearList();
    int n = 0;
    for (const plat::Row& r : rows) {
        QStringList cells{QString()};
        for (int c = 0; c < 8; ++c) cells << r.text(c);
        putRow(++n, cells);
    }
    if (n > 0) Gr->setCurrentCell(1, ColAgentCode);
}

void frmAmentmendList::CmShow_Click()
{
    fill(circulation::ListAmendments(plat::Db::shared(),
                                     ChReverse->isChecked() ? circulation::AmendmentListing::Reversals
                                                            : circulation::AmendmentListing::Day,
                                     TxDate->date()));
}

// Depends on the date alone: neither the "Reverse Amendment" tick nor the scheme and agent boxes
// change this listing.
void frmAmentmendList::SchemeOrderList()
{
    fill(circulation::ListAmendments(plat::Db::shared(), circulation::AmendmentListing::DayBySchemes, TxDate->date()));
}

void frmAmentmendList::CmSearch_Click()
{
    fill(circulation::SearchAmendments(plat::Db::shared(), TxDate->date(), TxAgentCode->text(), TxScheme->text()));
}

void frmAmentmendList::CmView_Click()
{
    // The agent is the one of the current grid row, not the one typed in the search box.
    const QString agentCode = Gr->textMatrix(Gr->currentRow(), ColAgentCode);
    plat::MsgBox(circulation::DailyCopiesText(plat::Db::shared(), agentCode), plat::Buttons::Ok,
                 plat::Icon::Information);
}

// The entry screen holds the list through a guarded pointer, so the list hands itself over each
// time the screen is fetched. Null when the frame gives no screen of this type; both callers test
// for it.
frmAmendments* frmAmentmendList::entryScreen()
{
    auto* screen = qobject_cast<frmAmendments*>(recordScreen());
    if (screen) screen->setAmendmentList(this);
    return screen;
}

void frmAmentmendList::NewRecord()
{
    // Asked for again at each New, so an amendment is entered on the open day even while the list
    // shows another one.
    const QDate day = circulation::NextAmendmentDay();
    if (frmAmendments* screen = entryScreen()) screen->SetForm(day);
}

void frmAmentmendList::Gr_DblClick()
{
    // Only the amendments of the day open for amendments are opened from the list.
    if (TxDate->date() != circulation::NextAmendmentDay()) return;
    // Row 0 is the heading row, and a row without an agent code has no amendment to open.
    const int row = Gr->currentRow();
    if (row < 1 || Gr->textMatrix(row, ColAgentCode).trimmed().isEmpty()) return;
    OpenRecord(rowKey(row));
}

void frmAmentmendList::OpenRecord(const QString& key)
{
    frmAmendments* screen = entryScreen();
    if (!screen) return;
    if (key.isEmpty())
        screen->CmCancel_Click();  // a row without its code: the screen comes forward as it is
    else
        screen->loadRecord(key);
}

int frmAmentmendList::amendmentRows() const
{
    int n = 0;
    for (int r = 1; r < Gr->rows(); ++r)
        if (!Gr->textMatrix(r, ColAgentCode).trimmed().isEmpty()) ++n;
    return n;
}

// The cells come without the hidden column 0, so the code is at index ColCode - 1 = 7. The scan
// looks for the row with that code and remembers the first empty row on the way. An empty code
// matches no row, and a removed amendment that is not listed changes nothing.
void frmAmentmendList::ShowSavedAmendment(const QStringList& cells, bool removed)
{
    const QString code = cells.value(ColCode - 1).trimmed();
    int row = -1;
    int firstEmpty = -1;
    for (int r = 1; r < Gr->rows(); ++r) {
        if (Gr->textMatrix(r, ColAgentCode).trimmed().isEmpty()) {
            if (firstEmpty < 0) firstEmpty = r;
            continue;
        }
        if (!code.isEmpty() && Gr->textMatrix(r, ColCode).trimmed() == code) row = r;
    }
    if (removed) {
        if (row >= 0) Gr->removeRow(row);
        return;
    }
    // An amendment not listed yet takes the first empty row, else the number just past the last
    // row.
    if (row < 0) row = firstEmpty >= 0 ? firstEmpty : Gr->rows();
    putRow(row, QStringList{QString()} + cells);
    // Scrolls so that a row far down comes into view with 17 rows above it: row 25 gives top row
    // 8. Up to row 21 the scroll position is left alone.
    if (row > 21) Gr->setTopRow(row - 17);
}

// Copies the grid column by column under the same numbers, the amendment's code in column 8
// included, which has width 0 in the sheet. Previous, plus, minus and net copies are written as
// numbers, so that the workbook can calculate with them; the other cells are texts.
plat::SheetModel frmAmentmendList::exportSheet() const
{
    plat::SheetModel s;
    const int cols = ColSpare;
    s.setLastCol(cols);
    const plat::CellFont arial8{QStringLiteral("Arial"), 8, false, Qt::black};
    for (int c = 1; c <= cols; ++c) {
        s.setColWidth(c, kColumns[c].sheetWidth);
        s.setText(1, c, QString::fromLatin1(kColumns[c].heading));
    }
    const plat::Range heading{1, 1, 1, cols};
    plat::CellFont bold = arial8;
    bold.bold = true;
    s.setFont(heading, bold);
    s.setBorder(heading, plat::Border::allThin());
    s.setFill(heading, QColor(192, 192, 192));
    int row = 1;
    for (int r = 1; r < Gr->rows(); ++r) {
        // Empty grid rows are left out without a gap, as row advances for filled ones only: grid
        // rows 1, 2 and 4 become sheet rows 2, 3 and 4.
        if (Gr->textMatrix(r, ColAgentCode).trimmed().isEmpty()) continue;
        ++row;
        for (int c = 1; c <= cols; ++c) {
            const QString text = Gr->textMatrix(r, c);
            if (c >= ColPrevious && c <= ColNet)
                s.setNumber(row, c, plat::leadingNumber(text));
            else if (!text.isEmpty())
                s.setText(row, c, text);
        }
    }
    // With headings alone row is still 1, and a range from row 2 to row 1 would be upside down.
    if (row > 1) s.setFont({2, 1, row, cols}, arial8);
    s.setAlignment({1, ColPrevious, row, cols}, plat::HAlign::Right, plat::VAlign::Centre);
    s.setLastRow(row);
    return s;
}

void frmAmentmendList::CmExcel_Click()
{
    // Tested before this export takes its own guard, which then lasts until the workbook is saved.
    // The message for an empty list comes before the guard too.
    if (plat::BusyGuard::isBusy()) return;
    if (amendmentRows() == 0) {
        plat::MsgBox(kNoDetails, plat::Buttons::Ok, plat::Icon::Information);
        return;
    }
    plat::BusyGuard busy(windowTitle());
    common::SaveSheetAsWorkbook(exportSheet(), QStringLiteral("AMD ") + mdlSotrava::ctx().CurrentUnitCode +
                                                   QStringLiteral(" - ") + plat::shortDate(TxDate->date()));
}
