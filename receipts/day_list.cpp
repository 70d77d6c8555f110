/*
 * Builds a day's list screen from a Shape and keeps its grid and totals in step. The constructor
 * makes and connects the controls and ends on an empty day. A whole fill goes through showEntries,
 * which adds up the entries' own amounts; a single saved or cancelled entry goes through
 * appendEntry or entryCancelled, which count again from the text in the grid. Column 1 decides
 * whether a row is in use, so searches for a free row, keys and totals all depend on it.
 */
#include "receipts/day_list.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/rights.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {
constexpr int kColNumber = 1;
constexpr int kColAgentCode = 2;
constexpr int kColAgentName = 3;
} // namespace

DayList::DayList(const Shape& shape)
    : ListFrame(shape.caption), amountCol_(shape.amountCol), oneTotal_(shape.oneTotal)
{
    setObjectName(shape.screenName);
    const QStringList headings = shape.headings.isEmpty()
                                     ? QStringList{QStringLiteral("Receipt No"), QStringLiteral("Agency Code"),
                                                   QStringLiteral("Agency Name"), QStringLiteral("Type"),
                                                   QStringLiteral("Amount"), QStringLiteral("Mode"),
                                                   QStringLiteral("Remarks")}
                                     : shape.headings;
    const QList<int> widths = shape.widths.isEmpty() ? QList<int>{1400, 1300, 2500, 700, 1200, 700, 3450} : shape.widths;
    // Column 0 gets an empty heading and width 0, so the shape's first heading lands in column 1.
    // Headings and widths are matched by position and need the same count.
    setColumns(QStringList{QString()} + headings + shape.moreHeadings, QList<int>{0} + widths + shape.moreWidths);
    setKeyColumn(kColNumber);
    // Numbers and codes to the left like names (a number or an agent code may be all digits).
    for (int col = kColNumber; col < shape.amountCol; ++col) Gr->setColAlignment(col, Qt::AlignLeft | Qt::AlignVCenter);
    Gr->setColAlignment(shape.amountCol, Qt::AlignRight | Qt::AlignVCenter);

    // The cast is unchecked: it relies on the list frame having a vertical box as its layout.
    static_cast<QVBoxLayout*>(layout())
        ->insertWidget(0, plat::makeTitleLabel(this, QStringLiteral("Label3"), shape.heading));
    GrReceipt = Gr;
    GrReceipt->setObjectName(QStringLiteral("GrReceipt"));
    DtReceipt = common::makeDateBox(this, QStringLiteral("DtReceipt"), {0, 0, 1700, 300});
    TxCode = common::makeTextBox(this, QStringLiteral("TxCode"), {0, 0, 1300, 300});
    TxSearch = common::makeTextBox(this, QStringLiteral("TxSearch"), {0, 0, 2500, 300});
    searchBar()->addWidget(new QLabel(QStringLiteral("Date"), this));
    searchBar()->addWidget(DtReceipt);
    searchBar()->addWidget(new QLabel(QStringLiteral("Code"), this));
    searchBar()->addWidget(TxCode);
    searchBar()->addWidget(new QLabel(QStringLiteral("Name"), this));
    searchBar()->addWidget(TxSearch);
    searchBar()->addStretch();
    TxSales = common::makeTextBox(this, QStringLiteral("TxSales"), {0, 0, 1300, 300});
    // The security box is made even for a list of one total, where it is only hidden, so the code
    // that sets both totals needs no null check.
    TxSecurity = common::makeTextBox(this, QStringLiteral("TxSecurity"), {0, 0, 1300, 300});
    for (QLineEdit* t : {TxSales, TxSecurity}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
    }
    buttonBar()->insertWidget(0, new QLabel(QStringLiteral("Total"), this));
    if (shape.oneTotal) {
        buttonBar()->insertWidget(1, TxSales);
        TxSecurity->hide();
    } else {
        buttonBar()->insertWidget(1, new QLabel(QStringLiteral("Sales"), this));
        buttonBar()->insertWidget(2, TxSales);
        buttonBar()->insertWidget(3, new QLabel(QStringLiteral("Security"), this));
        buttonBar()->insertWidget(4, TxSecurity);
    }
    // The button is enabled for everyone; the right to cancel is checked on the click, in
    // CmDelete_Click.
    CmDelete->setEnabled(true);

    plat::onSignal(TxCode, &QLineEdit::textChanged, this, [this] { FindInList(kColAgentCode, TxCode->text()); });
    plat::onSignal(TxSearch, &QLineEdit::textChanged, this, [this] { FindInList(kColAgentName, TxSearch->text()); });
    connect(TxCode, &QLineEdit::returnPressed, this, [this] { TxSearch->setFocus(); });
    plat::onSignal(DtReceipt, &QDateEdit::dateChanged, this, [this] { clearDay(); });
    common::SelectAllOnFocus(TxCode);
    common::SelectAllOnFocus(TxSearch);
    // Comes last because it writes into both total boxes, which must exist by then.
    clearDay();
}

bool DayList::mayCancel()
{
    if (mdlSotrava::CurrentUserIs(mdlSotrava::kCancellingUserId)) return true;
    plat::MsgBox(mdlSotrava::kNotPermitted, plat::Buttons::Ok, plat::Icon::Critical);
    return false;
}

// With "57" in column 1 and "A12" in the own column the key is "A12"; with the own column blank it
// is "57".
QString DayList::ownNumberKey(int row, int ownCol) const
{
    // A free row (column 1 empty) has no key, whatever the own column holds.
    if (Gr->textMatrix(row, kColNumber).trimmed().isEmpty()) return {};
    const QString own = Gr->textMatrix(row, ownCol).trimmed();
    return own.isEmpty() ? Gr->textMatrix(row, kColNumber).trimmed() : own;
}

bool DayList::confirmCancel(int row) const
{
    const QString shown = Gr->textMatrix(row, kColNumber).trimmed();
    return plat::MsgBox(QStringLiteral("Are you sure you want to delete the selected receipt .. [") + shown +
                            QStringLiteral("]"),
                        plat::Buttons::YesNo, plat::Icon::Question, kCompanyTitle) == plat::Answer::Yes;
}

void DayList::CmDelete_Click()
{
    if (!mayCancel()) return;
    ListFrame::CmDelete_Click();
}

void DayList::clearDay()
{
    clearList(20);
    TxSales->setText(QStringLiteral("0.00"));
    TxSecurity->setText(QStringLiteral("0.00"));
}

// The order here is the column order: the number lands in column 1, the amount in 5 and the mode
// in 6, and the hidden values follow from column 8.
QStringList DayList::cells(const Entry& e)
{
    return QStringList{QString(), e.number, e.agentCode, e.agentName, e.payment, e.amount.format(2),
                       ModeText(e.security), e.remarks} +
           e.hidden;
}

void DayList::showEntries(const std::vector<Entry>& entries)
{
    // The old rows go first, since the new entries are written from row 1 and a shorter day would
    // otherwise leave rows of the longer one below it.
    clearList();
    plat::Decimal sales, security;
    int n = 0;
    for (const Entry& e : entries) {
        putRow(++n, cells(e));
        (e.security ? security : sales) += e.amount;
    }
    TxSales->setText(sales.format(2));
    TxSecurity->setText(security.format(2));
    fitNumbers();
}

void DayList::fitNumbers()
{
    // The numbers of a series (13 characters: the unit's code, the series' letters and
    // eight digits) never print cut: a number wider than its column widens the column.
    const QFontMetrics metrics(Gr->font());
    int widest = 0;
    for (int row = Gr->fixedRows(); row < Gr->rows(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(Gr->textMatrix(row, kColNumber).trimmed()));
    // Three average characters are added as margin. A widest number of 90 pixels with an average
    // of 7 needs 111: a column of 100 grows to 111, one of 120 stays, as the column is never
    // narrowed here.
    const int need = widest + 3 * metrics.averageCharWidth();
    if (widest > 0 && need > Gr->columnWidth(kColNumber)) Gr->setColumnWidth(kColNumber, need);
}

// The search stops at a free row or at the number, whichever comes first, so a number already
// listed is found only while no free row stands above it.
int DayList::rowFor(const QString& entryNumber)
{
    const QString number = entryNumber.trimmed();
    int row = Gr->fixedRows();
    for (; row < Gr->rows(); ++row) {
        const QString cell = Gr->textMatrix(row, kColNumber).trimmed();
        if (cell.isEmpty() || cell == number) break;
    }
    // With the grid full, row already equals the row count, which is the index of the first row
    // added here: 21 rows in use give row 21 of 31.
    if (row >= Gr->rows()) Gr->setRows(Gr->rows() + 10);
    return row;
}

int DayList::appendEntry(const Entry& entry)
{
    const int row = rowFor(entry.number);
    const QStringList c = cells(entry);
    for (int col = 0; col < c.size(); ++col) Gr->setTextMatrix(row, col, c[col]);
    // Leaves fifteen rows in view above the new one: row 22 puts row 7 at the top, row 30 puts row
    // 15 there.
    if (row >= 22) Gr->setTopRow(row - 15);
    fitNumbers();
    countTotals();
    return row;
}

void DayList::entryCancelled(int row)
{
    // The row must be gone before the count, or the cancelled amount would stay in the totals.
    dropRow(row);
    countTotals();
}

void DayList::countTotals()
{
    constexpr int kColMode = 6;
    plat::Decimal sales, security;
    for (int row = Gr->fixedRows(); row < Gr->rows(); ++row) {
        if (Gr->textMatrix(row, kColNumber).trimmed().isEmpty()) continue;
        // Commas are taken out before the text is read as a number, so "1,250.00" counts as
        // 1250.00.
        const plat::Decimal amount = plat::leadingNumber(Gr->textMatrix(row, amountCol_).remove(u','));
        // A list of one total never looks at column 6, which may hold something else under its own
        // headings. Otherwise the text is compared with the same ModeText that cells writes, so
        // the two cannot drift apart.
        const bool toSecurity = !oneTotal_ && Gr->textMatrix(row, kColMode).trimmed() == ModeText(true);
        (toSecurity ? security : sales) += amount;
    }
    TxSales->setText(sales.format(2));
    TxSecurity->setText(security.format(2));
}

} // namespace receipts
