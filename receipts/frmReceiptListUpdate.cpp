/*
 * Gives listed receipts a second number: the user fills the grid for a date range, types a
 * starting number, looks over the proposal and writes it. The grid carries the data between these
 * steps. RefreshList puts the stored numbers in column 0, TxCode_KeyPress overwrites them there
 * without touching the database, and CmUpdate_Click reads column 0 back together with rec_no and
 * date. A refresh between proposing and writing therefore drops the proposal.
 */
#include "receipts/frmReceiptListUpdate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/context.h"
#include "common/controls.h"
#include "common/rights.h"
#include "platform/busy.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "receipts/receipt_entry.h"
#include "receipts/receipt_record.h"
#include "receipts/second_numbers.h"

namespace receipts {

namespace {
// The positions follow the column titles set in the constructor and the cells put in by
// RefreshList; all three must be changed together. Update reads its data from these three columns.
constexpr int kColSecond = 0;
constexpr int kColRecNo = 1;
constexpr int kColDate = 7;
} // namespace

frmReceiptListUpdate::frmReceiptListUpdate() : ListFrame(QStringLiteral("Receipt  Number Update"))
{
    setObjectName(QStringLiteral("frmReceiptListUpdate"));
    // The cast relies on the frame's own layout being a QVBoxLayout; index 0 puts the title above
    // everything the frame has already laid out.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, plat::makeTitleLabel(this, QStringLiteral("Label3"),
                                                                             QStringLiteral("Receipt Number Update")));
    GrReceipt = Gr;
    GrReceipt->setObjectName(QStringLiteral("GrReceipt"));
    // Nine columns, the last with no title and a width of 0. RefreshList puts the date into it a
    // second time.
    setColumns({QStringLiteral("ABC Rcpt No"), QStringLiteral("Receipt No"), QStringLiteral("Agency Code"),
                QStringLiteral("Agency Name"), QStringLiteral("Type"), QStringLiteral("Amount"), QStringLiteral("Mode"),
                QStringLiteral("Date"), QString()},
               {1400, 1400, 1300, 2500, 700, 1200, 700, 2050, 0});
    // View opens a receipt by rec_no, not by the second number in column 0, which may be blank or
    // only proposed.
    setKeyColumn(kColRecNo);
    // Numbers and codes to the left like names (a receipt or agent code may be all digits).
    for (int col = 1; col <= 4; ++col) Gr->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    Gr->setColAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    CmNew->hide();
    CmDelete->hide();
    CmUpdate = new QPushButton(QStringLiteral("Update - F6"), this);
    CmUpdate->setObjectName(QStringLiteral("CmUpdate"));
    // New and Delete are hidden, not removed, so CmDelete still has an index in the button bar and
    // Update can take its place there.
    buttonBar()->insertWidget(buttonBar()->indexOf(CmDelete), CmUpdate);

    DtFromDate = common::makeDateBox(this, QStringLiteral("DtFromDate"), {0, 0, 1700, 300});
    DTToDate = common::makeDateBox(this, QStringLiteral("DTToDate"), {0, 0, 1700, 300});
    TxCode = common::makeTextBox(this, QStringLiteral("TxCode"), {0, 0, 1800, 300});
    searchBar()->addWidget(new QLabel(QStringLiteral("From Date"), this));
    searchBar()->addWidget(DtFromDate);
    searchBar()->addWidget(new QLabel(QStringLiteral("To Date"), this));
    searchBar()->addWidget(DTToDate);
    searchBar()->addWidget(new QLabel(QStringLiteral("New Receipt Number"), this));
    searchBar()->addWidget(TxCode);
    searchBar()->addStretch();
    DtFromDate->setDate(QDate::currentDate());
    DTToDate->setDate(QDate::currentDate());

    setRecordScreen(QStringLiteral("frmCircReceipt"), [] { return new frmCircReceipt; });
    plat::onSignal(CmUpdate, &QPushButton::clicked, this, [this] { CmUpdate_Click(); });
    // Wrapped in guarded because an exception must not leave a slot and run into Qt's event loop.
    connect(TxCode, &QLineEdit::returnPressed, this, [this] { plat::guarded([this] { TxCode_KeyPress(); }); });
    DtFromDate->installEventFilter(this);  // Enter moves on to the closing date
    SelectAllOnFocus(TxCode);
    clearList();
}

bool frmReceiptListUpdate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DtFromDate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested. Returning true swallows the key, and the date box never sees it; other keys go
        // on to the frame.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            DTToDate->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return ListFrame::eventFilter(watched, event);
}

void frmReceiptListUpdate::RefreshList()
{
    const auto& c = mdlSotrava::ctx();
    setWindowTitle(QStringLiteral("Fetching Receipts.............."));
    plat::BusyGuard busy(this);
    plat::Rows rows;
    try {
        // Both ends of the range are included, so equal dates list a single day, and a first date
        // later than the last lists nothing. Unlike the receipt list, rows are not filtered by the
        // use flag. The order by date and then rec_no matters: proposed numbers are handed out
        // down the rows in this order.
        rows = plat::Db::shared().query(
            QStringLiteral("SELECT r.x_rec_no, r.rec_no, r.rec_agent_code, m.agent_name, r.rec_pay_type, r.rec_total, "
                           "r.rec_sales_security, r.rec_date FROM circ_receipt r "
                           "JOIN circ_agentmaster m ON m.agent_serialno = r.rec_agent_serialno "
                           "JOIN circ_agentdetails d ON d.agent_serialno = r.rec_agent_serialno AND d.unit_code = r.unit_code "
                           "AND d.agent_code = r.rec_agent_code AND d.agent_product_code = r.rec_product_code "
                           "WHERE r.rec_date >= ? AND r.rec_date <= ? AND r.unit_code = ? AND r.rec_product_code = ? "
                           "AND d.agent_scheme_code = r.rec_scheme_code AND r.rec_scheme_code = ? AND r.rec_cancel_flag = 0 "
                           "ORDER BY r.rec_date, r.rec_no"),
            {plat::dbDate(DtFromDate->date()), plat::dbDate(DTToDate->date()), c.CurrentUnitCode, c.CurrentProductCode,
             c.CurrentSchemeCode});
    } catch (...) {
        // Puts the title back before passing the error on; the earlier rows stay, since the grid
        // is cleared only after a successful query.
        setWindowTitle(QStringLiteral("Receipts List"));
        throw;
    }
    clearList();
    int n = 0;
    for (const auto& r : rows)
        putRow(++n, {r.text(0), r.text(1), r.text(2), r.text(3), PayTypeText(r.toInt(4)), r.dec(5).format(2),
                     ModeText(r.toInt(6) != 0), plat::shortDate(r.date(7)), plat::shortDate(r.date(7))});
    setWindowTitle(QStringLiteral("Receipts List"));
}

void frmReceiptListUpdate::TxCode_KeyPress()
{
    // Counts the filled rows from row 1, row 0 being the titles. With 20 grid rows and receipts in
    // rows 1 to 3, count goes from 0 to 3 and stops at the blank row 4. The test against rows()
    // ends the count when the grid is full to its last row.
    int count = 0;
    while (count + 1 < Gr->rows() && !Gr->textMatrix(count + 1, kColRecNo).trimmed().isEmpty()) ++count;
    const QStringList numbers = ProposeSecondNumbers(TxCode->text(), count);
    // Entry i belongs to grid row i + 1: numbers[0] goes to row 1 and numbers[2] to row 3. The
    // list must hold at least count entries. Nothing is stored until Update is pressed.
    for (int i = 0; i < count; ++i) Gr->setTextMatrix(i + 1, kColSecond, numbers[i]);
}

void frmReceiptListUpdate::CmUpdate_Click()
{
    // Only the Administration menu leads here: the writing checks the right itself.
    if (!mdlSotrava::RequireAdmin()) return;
    std::vector<SecondNumber> numbers;
    for (int row = 1; row < Gr->rows(); ++row) {
        const QString second = Gr->textMatrix(row, kColSecond).trimmed();
        const QString recNo = Gr->textMatrix(row, kColRecNo).trimmed();
        // Stops at the first gap instead of skipping it: if row 3 of five has no second number,
        // rows 1 and 2 are written and rows 4 and 5 are left out even if they have one.
        if (second.isEmpty() || recNo.isEmpty()) break;
        // The date is read back from the cell's text, so parseShortDate has to understand exactly
        // what shortDate wrote there in RefreshList.
        numbers.push_back({recNo, plat::parseShortDate(Gr->textMatrix(row, kColDate)), second});
    }
    const QString refusal = WriteSecondNumbers(plat::Db::shared(), MoneyScope::current(), numbers);
    // A refusal and the success message share one box; the grid is not refilled afterwards.
    plat::MsgBox(refusal.isEmpty() ? QStringLiteral("Completed.   ") : refusal, plat::Buttons::Ok,
                 plat::Icon::Information);
}

void frmReceiptListUpdate::OpenRecord(const QString& key)
{
    // If the record screen is not a ReceiptEntry the cast gives null and nothing opens. No list is
    // handed to the screen here, as frmReceiptList does.
    auto* screen = qobject_cast<ReceiptEntry*>(recordScreen());
    if (!screen) return;
    screen->ShowReceipt(key);
}

} // namespace receipts
