/*
 * Shows one day's journals with their totals and passes both new and existing journals to the
 * entry screen. The constructor lays out the grid and the search and total boxes, and sets the
 * date, but runs no journal query. A refresh reads the rows for the date box's day, replaces the
 * grid and sums the two amount columns. Opening the entry screen hands it a pointer to this list,
 * and a journal saved there comes back as one appended row without another query.
 */
#include "journals/frmJournalEntryList.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "journals/frmGeneralJournal.h"
#include "journals/journal_record.h"
#include "platform/busy.h"
#include "platform/db.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "receipts/receipt_record.h"

namespace journals {

namespace {
// These positions must agree with the headings in the constructor and with the cell order in both
// RefreshList and AppendJournal. Column 0 has no heading and no width, so the data starts at 1.
constexpr int kColCode = 1;
constexpr int kColAgentName = 3;
constexpr int kColVoucher = 5;
constexpr int kColDebit = 6;
constexpr int kColCredit = 7;
} // namespace

frmJournalEntryList::frmJournalEntryList() : ListFrame(QStringLiteral("Journal Entry List"))
{
    setObjectName(QStringLiteral("frmJournalEntryList"));
    // The widths add up to 11500, and the minimum width of 12300 set below leaves 800 beyond them.
    // A wider column needs that figure raised as well.
    setColumns({QString(), QStringLiteral("Journal Code"), QStringLiteral("Agent Code"), QStringLiteral("Agent Name"),
                QStringLiteral("Journal Entry"), QStringLiteral("V NO"), QStringLiteral("Debit"),
                QStringLiteral("Credit")},
               {0, 1500, 1000, 2500, 2750, 750, 1500, 1500});
    setKeyColumn(kColCode);
    // This list's delete button has always been "Command2"; it has no action.
    CmDelete->setObjectName(QStringLiteral("Command2"));
    // Wide enough for every column beside the grid's scroll bar.
    setMinimumWidth(plat::twipsToPx(12300));
    // The cast is unchecked, so it relies on ListFrame having a QVBoxLayout as its top layout.
    // Index 0 puts the title above everything the base class has already placed.
    static_cast<QVBoxLayout*>(layout())
        ->insertWidget(0, plat::makeTitleLabel(this, QStringLiteral("LbHeading"), QStringLiteral("Journal Entry List")));
    // Numbers and codes to the left like names (an agent code or a voucher number may be
    // all digits); the amounts to the right.
    for (int col = kColCode; col <= kColVoucher; ++col) Gr->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    Gr->setColAlignment(kColDebit, Qt::AlignRight | Qt::AlignVCenter);
    Gr->setColAlignment(kColCredit, Qt::AlignRight | Qt::AlignVCenter);

    TxDate = common::makeDateBox(this, QStringLiteral("TxDate"), {0, 0, 1700, 300});
    TxCode = common::makeTextBox(this, QStringLiteral("TxCode"), {0, 0, 1500, 300});
    TxSearch = common::makeTextBox(this, QStringLiteral("TxSearch"), {0, 0, 2500, 300});
    searchBar()->addWidget(new QLabel(QStringLiteral("Select Date"), this));
    searchBar()->addWidget(TxDate);
    searchBar()->addWidget(new QLabel(QStringLiteral("Code"), this));
    searchBar()->addWidget(TxCode);
    searchBar()->addWidget(new QLabel(QStringLiteral("Name"), this));
    searchBar()->addWidget(TxSearch);
    searchBar()->addStretch();
    TxDebit = common::makeTextBox(this, QStringLiteral("TxDebit"), {0, 0, 1500, 300});
    TxCredit = common::makeTextBox(this, QStringLiteral("TxCredit"), {0, 0, 1500, 300});
    // The totals are read-only because RefreshList works them out from the rows; they show zero
    // until the first fill.
    for (QLineEdit* t : {TxDebit, TxCredit}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
        t->setText(QStringLiteral("0.00"));
    }
    buttonBar()->insertWidget(0, new QLabel(QStringLiteral("Total"), this));
    buttonBar()->insertWidget(1, TxDebit);
    buttonBar()->insertWidget(2, TxCredit);

    // NewRecord and OpenRecord cast the record screen to frmGeneralJournal, so this factory has to
    // go on making that type.
    setRecordScreen(QStringLiteral("frmGeneralJournal"), [] { return new frmGeneralJournal; });
    // Both searches run on every change of the text, not on Enter, and look only through the rows
    // already in the grid.
    plat::onSignal(TxCode, &QLineEdit::textChanged, this, [this] { FindInList(kColCode, TxCode->text()); });
    plat::onSignal(TxSearch, &QLineEdit::textChanged, this, [this] { FindInList(kColAgentName, TxSearch->text()); });
    TxDate->installEventFilter(this);
    receipts::SelectAllOnFocus(TxCode);
    receipts::SelectAllOnFocus(TxSearch);

    plat::guarded([this] { TxDate->setDate(JournalListDay()); });
    clearList();
}

// Return and the keypad's Enter arrive as different keys, so both are tested. Returning true ends
// the key press here; every other event goes on to ListFrame.
bool frmJournalEntryList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxDate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            plat::guarded([this] { FillJournalList(); });
            return true;
        }
    }
    return ListFrame::eventFilter(watched, event);
}

void frmJournalEntryList::RefreshList()
{
    const auto& c = mdlSotrava::ctx();
    plat::BusyGuard busy(this);
    // The inner joins drop a journal whose agent or head has no master row, from the grid and so
    // from the totals too. Cancelled journals are left out, and a null amount counts as 0.
    QString sql = QStringLiteral(
        "SELECT j.je_code, j.je_agent_code, m.agent_name, h.ac_name, j.je_voucher_no, "
        "IFNULL(j.je_debit_amt, 0), IFNULL(j.je_credit_amt, 0) FROM circ_journalentry j "
        "JOIN circ_agentmaster m ON m.agent_serialno = j.je_agent_serialno "
        "JOIN accountheads h ON h.ac_code = j.je_journal_code "
        "WHERE j.je_date = ? AND j.je_product_code = ? AND j.unit_code = ? AND j.je_cancel_flag = 0");
    // Without a CurrentUserType the user sees only journals whose je_use_flag is 0, and the totals
    // then cover just those. The condition has to be added before ORDER BY.
    if (!c.CurrentUserType) sql += QStringLiteral(" AND j.je_use_flag = 0");
    sql += QStringLiteral(" ORDER BY j.je_code");
    plat::Rows rows;
    try {
        // The values follow the order of the question marks: date, product, unit.
        rows = plat::Db::shared().query(sql, {plat::dbDate(TxDate->date()), c.CurrentProductCode, c.CurrentUnitCode});
    } catch (const plat::DbError& e) {
        // The server's text in a plain box; the grid and the totals stay as they were.
        plat::MsgBox(e.text(), plat::Buttons::Ok, plat::Icon::None);
        return;
    }
    clearList();
    // The sums are taken from the decimals, not from the formatted cells: debits of 100.50 and 20
    // give 120.50.
    plat::Decimal debit, credit;
    int n = 0;
    for (const auto& r : rows) {
        putRow(++n, {QString(), r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.dec(5).format(2),
                     r.dec(6).format(2)});
        debit += r.dec(5);
        credit += r.dec(6);
    }
    TxDebit->setText(debit.format(2));
    TxCredit->setText(credit.format(2));
}

void frmJournalEntryList::NewRecord()
{
    auto* screen = qobject_cast<frmGeneralJournal*>(recordScreen());
    // The cast gives null when there is no screen or it is of another type, and nothing is opened
    // then.
    if (!screen) return;
    entry_ = screen;
    // The list is set before the form starts, so the screen already knows where to write the
    // journal when it is saved.
    screen->setJournalList(this);
    screen->SetForm(NewJournalDay());
}

void frmJournalEntryList::OpenRecord(const QString& key)
{
    auto* screen = qobject_cast<frmGeneralJournal*>(recordScreen());
    if (!screen) return;
    entry_ = screen;
    screen->setJournalList(this);
    screen->loadRecord(key);
}

void frmJournalEntryList::AppendJournal(const Appended& j)
{
    int row = 1;
    while (row < Gr->rows() && !Gr->textMatrix(row, kColCode).trimmed().isEmpty()) ++row;
    // The search stops at rows() when no row is free. With 30 rows all in use it ends at 30, the
    // grid grows to 40, and row 30 is the first new one.
    if (row >= Gr->rows()) Gr->setRows(Gr->rows() + 10);
    const QString amount = j.amount.format(2);
    // Only the side the journal was posted on is filled; the other cell stays blank.
    const QStringList cells{QString(),   j.code,      j.agentCode, j.agentName, j.headName,
                            j.voucherNo, j.credit ? QString() : amount, j.credit ? amount : QString()};
    for (int col = 0; col < cells.size(); ++col) Gr->setTextMatrix(row, col, cells[col]);
    // Scrolls far down the grid so that the new row shows with 15 rows above it: row 22 makes row
    // 7 the top one, while row 21 moves nothing.
    if (row > 21) Gr->setTopRow(row - 15);
}

} // namespace journals
