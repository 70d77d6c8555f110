/*
 * Takes a calendar receipt and spreads its amount over the agent's open lines. The lines, the
 * amount and the remits live in remits_; the grid and the two total boxes are drawn from it by
 * showLines and showRemits and are never read back. Enter in the agent code loads the lines, Enter
 * in the amount or a click places the remit box, and TakeRemit hands the typed value to remits_.
 * Within a save, ReadInside makes draw_ and checks the remits again, AfterWrite uses both to store
 * them, and AfterSave drops the draw and tells the list.
 */
#include "receipts/frmCalReceipt.h"

#include <algorithm>
#include <utility>

#include <QFocusEvent>
#include <QKeyEvent>

#include "common/codes.h"
#include "common/context.h"
#include "common/keyfilters.h"
#include "platform/guard.h"
#include "platform/text.h"
#include "receipts/closed_days.h"
#include "receipts/frmCalReceiptList.h"
#include "receipts/receipt_day.h"
#include "receipts/receipt_record.h"

namespace receipts {

namespace {

constexpr int kColKind = 0;
constexpr int kColDate = 1;
constexpr int kColBalance = 3;
constexpr int kColRemit = 4;
constexpr int kColRemaining = 5;
constexpr int kColBillNo = 6;
/// The line rows an empty grid shows.
constexpr int kEmptyLines = 6;

MoneyRecord calendarRecord()
{
    MoneyRecord r;
    r.caption = QStringLiteral("Calender Receipt");
    r.title = QStringLiteral("Calender Receipt");
    r.idleCaption = r.caption;
    r.linesTwips = 2900;
    return r;
}

// The receipt entry may have put the column in already. Its value is then replaced in place, since
// adding it again would name the column twice; columns and values are matched by index.
void setValue(plat::ColumnValues& v, const QString& column, const QVariant& value)
{
    const auto i = v.columns.indexOf(column);
    if (i < 0)
        v.add(column, value);
    else
        v.values[i] = value;
}

} // namespace

frmCalReceipt::frmCalReceipt() : ReceiptEntry(Layout::Vesper, QStringLiteral("frmCalReceipt"), calendarRecord())
{
    GrCal = new plat::FlexGrid(this);
    GrCal->setObjectName(QStringLiteral("GrCal"));
    GrCal->setGeometry(common::px({120, 3800, 9360, 2350}));
    GrCal->setCols(7);
    // The heading row stands without captions: the calendar's open lines are read by
    // their dates and "Calender Sales" beside the balance, remit and remaining amounts,
    // as this entry has always shown them.
    GrCal->setFixedRows(1);
    // Widths are in twips. The last column has width 0: it carries each line's bill number without
    // showing it.
    const int widths[] = {300, 1000, 2450, 1250, 1250, 1000, 0};
    for (int c = 0; c < 7; ++c) GrCal->setColWidthTwips(c, widths[c]);
    for (int c : {kColBalance, kColRemit, kColRemaining}) GrCal->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    GrCal->setFocusPolicy(Qt::NoFocus);
    TxAdj = new QLineEdit(this);
    TxAdj->setObjectName(QStringLiteral("TxAdj"));
    TxAdj->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxAdj->hide();
    mdlSotrava::InstallDecimalKeyFilter(TxAdj);
    mdlSotrava::InstallDecimalKeyFilter(TxAmount);
    addLabel(QStringLiteral("Label15"), QStringLiteral("Remit Total"), {3500, 6260});
    TxAdjustAmt = addTextBox(QStringLiteral("TxAdjustAmt"), {4700, 6230, 1300, 300});
    addLabel(QStringLiteral("Label16"), QStringLiteral("On Account"), {6300, 6260});
    TxOnAccount = addTextBox(QStringLiteral("TxOnAccount"), {7500, 6230, 1300, 300});
    for (QLineEdit* t : {TxAdjustAmt, TxOnAccount}) {
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
        t->setFocusPolicy(Qt::NoFocus);
    }
    showLines();

    plat::onSignal(GrCal, &plat::FlexGrid::clicked, this,
                   [this] { GrCal_Click(GrCal->currentRow(), GrCal->currentCol()); });
    // Any change of the code drops the lines at once, so the lines of one agent cannot be remitted
    // on the receipt of another.
    plat::onSignal(TxAgentCode, &QLineEdit::textChanged, this, [this] {
        remits_.setLines({});
        showLines();
    });
    plat::onSignal(TxAmount, &QLineEdit::textChanged, this, [this] { amountChanged(); });
    // After the receipt entry's own, so that these keys are seen here first.
    for (QWidget* w : std::initializer_list<QWidget*>{TxAgentCode, TxAmount, TxAdj}) w->installEventFilter(this);
    // By now the grid and boxes that AfterLoad draws into exist, and virtual calls reach this
    // class's overrides; during the base's constructor neither holds.
    loadSelectedRecord();
}

QString frmCalReceipt::SeriesId() const { return kCalendarSeries + mdlSotrava::ctx().CurrentUnitCode; }

void frmCalReceipt::CmNew_Click() { common::DocumentFrame::CmNew_Click(); }

void frmCalReceipt::ClearEntry()
{
    ReceiptEntry::ClearEntry();
    // Marks the stretch from the clearing of the entry to NewDefaults. A number shown in between
    // is New's preview, which ShowNumber may hold back; a number shown at another time goes
    // straight to the receipt entry.
    newNumber_ = true;
}

void frmCalReceipt::NewDefaults()
{
    newNumber_ = false;
    ReceiptEntry::NewDefaults();
}

void frmCalReceipt::ShowNumber(const QString& number)
{
    // New shows the next number under the daily and the Vesper paper only.
    if (std::exchange(newNumber_, false)) {
        const QString product = mdlSotrava::ctx().CurrentProductCode;
        if (product != codes::kDaily && product != codes::kVesper) {
            LbReceipt->clear();
            return;
        }
    }
    ReceiptEntry::ShowNumber(number);
}

void frmCalReceipt::LoadLines()
{
    TxAgentCode_Enter();
    remits_.setLines(LoadCalendarLines(db(), MoneyScope::current(), TxAgentCode->text()));
    // The amount may have been typed before the agent was chosen, so it is handed over again after
    // the lines. Text that does not read as an amount counts as zero.
    remits_.setAmount(ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal()));
    blankRemits_ = false;
    showLines();
}

void frmCalReceipt::showLines()
{
    // The box goes first, since the row it stands on may belong to another line, or to none, after
    // the redraw.
    hideRemitBox();
    // Two lines give 1 + max(6, 3) = 7 grid rows; six lines give 1 + max(6, 7) = 8: the heading,
    // the lines and the free row.
    const int n = int(remits_.lines().size());
    GrCal->clearData();
    // Always a free row under the last line, for the remit box to step onto.
    GrCal->setRows(1 + std::max(kEmptyLines, n + 1));
    // Line i stands on grid row i + 1, below the heading. The remit box counts in grid rows and
    // takes 1 off again when it asks remits_.
    for (int i = 0; i < n; ++i) {
        const CalendarLine& l = remits_.lines()[size_t(i)];
        GrCal->setTextMatrix(i + 1, kColKind, QStringLiteral("B"));
        GrCal->setTextMatrix(i + 1, kColDate, plat::shortDate(l.date));
        GrCal->setTextMatrix(i + 1, 2, QStringLiteral("Calender Sales"));
        GrCal->setTextMatrix(i + 1, kColBillNo, l.billNo);
    }
    showRemits();
}

void frmCalReceipt::showRemits()
{
    for (int i = 0; i < int(remits_.lines().size()); ++i) {
        // A line without a remit shows "0.00" after a load, but an empty cell once a new amount
        // has wiped the remits.
        const auto remit = remits_.remitOf(i);
        GrCal->setTextMatrix(i + 1, kColBalance, remits_.lines()[size_t(i)].balance.format(2));
        GrCal->setTextMatrix(i + 1, kColRemit,
                             remit ? remit->format(2) : (blankRemits_ ? QString() : QStringLiteral("0.00")));
        GrCal->setTextMatrix(i + 1, kColRemaining, remits_.remaining(i).format(2));
    }
    TxAdjustAmt->setText(remits_.total().format(2));
    TxOnAccount->setText(remits_.onAccount().format(2));
}

void frmCalReceipt::amountChanged()
{
    const plat::Decimal amount = ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal());
    // An edit that leaves the amount the same keeps the remits already entered; only a different
    // value goes on to empty them.
    if (amount == remits_.amount()) return;
    remits_.setAmount(amount);
    blankRemits_ = true;
    hideRemitBox();
    showRemits();
}

void frmCalReceipt::GrCal_Click(int row, int col)
{
    // The heading and the free rows below the lines take no click; the free row is reached only by
    // stepping down from the last line.
    if (row < 1 || row > int(remits_.lines().size()) || col == kColDate) return;
    PlaceRemitBox(row);
}

void frmCalReceipt::hideRemitBox()
{
    // Hiding a box that has the focus can raise a FocusOut, which leads back here through
    // eventFilter. The row is already 0 by then, so the second pass changes nothing.
    adjRow_ = 0;
    if (TxAdj) TxAdj->hide();
}

void frmCalReceipt::PlaceRemitBox(int row)
{
    // The box steps onto the free row below the last line too; Enter there goes to Save.
    if (row < 1 || row > int(remits_.lines().size()) + 1) {
        hideRemitBox();
        focusBox(CmNew);
        return;
    }
    adjRow_ = row;
    // The cell is made current before its rectangle is read, because that may scroll the grid.
    GrCal->setCurrentCell(row, kColRemit);
    // The free row has no line behind it, so remitOf is not asked there and the box shows "0.00".
    const auto remit = row <= int(remits_.lines().size()) ? remits_.remitOf(row - 1) : std::nullopt;
    TxAdj->setText(remit ? remit->format(2) : QStringLiteral("0.00"));
    const QRect cell = GrCal->cellRect(row, kColRemit);
    // The cell's rectangle is relative to the grid's viewport while the box is a child of the
    // form, so the corner has to be mapped.
    TxAdj->setGeometry(QRect(GrCal->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    TxAdj->show();
    TxAdj->raise();
    TxAdj->setFocus(Qt::OtherFocusReason);
    TxAdj->selectAll();
}

void frmCalReceipt::TakeRemit(int step)
{
    // Kept in a local, because hideRemitBox sets adjRow_ to 0 and the box may be hidden while a
    // message is open.
    const int row = adjRow_;
    if (row < 1 || row > int(remits_.lines().size())) {
        hideRemitBox();
        focusBox(CmNew);
        return;
    }
    // Rounded to two decimals before the check, so the value compared with the balance is the one
    // the grid shows.
    const plat::Decimal value = ReadReceiptAmount(TxAdj->text()).value_or(plat::Decimal()).round(2);
    const auto result = remits_.remit(row - 1, value);
    showRemits();
    if (result == CalendarRemits::Result::Taken) {
        PlaceRemitBox(row + step);
        return;
    }
    inform(result == CalendarRemits::Result::AboveBalance ? kRemitAboveBalance
           : result == CalendarRemits::Result::BelowZero  ? kRemitBelowZero
                                                           : kRemitAboveAmount);
    // After a refusal the box returns to the same line, filled from remits_ and not with the
    // refused text.
    PlaceRemitBox(row);
}

bool frmCalReceipt::CheckBeforeSave()
{
    const auto& c = mdlSotrava::ctx();
    const QString shown = LbReceipt->text().trimmed();
    // New leaves the number blank under products other than the daily and the Vesper paper; there
    // is then nothing to compare.
    if (shown.isEmpty()) return true;
    const auto found = db().query(QStringLiteral("SELECT 1 FROM circ_receipt WHERE rec_product_code = ? "
                                                 "AND rec_scheme_code = ? AND unit_code = ? AND rec_no = ? AND rec_date = ?"),
                                  {kCalendarProduct, kCalendarScheme, c.CurrentUnitCode, shown,
                                   plat::dbDate(DtReceipt->date())});
    if (found.empty()) return true;
    inform(kSameNumber);
    focusBox(CmNew);
    return false;
}

void frmCalReceipt::ReadInside(const plat::Db& db)
{
    // Any day the user gives up to the receipt day the list's New proposes, but not one
    // closed meanwhile: the daily's bill run puts the calendar receipts of its period on
    // the bill it makes.
    hideRemitBox();
    const auto& c = mdlSotrava::ctx();
    // The latest day allowed follows the current product, as the list's proposal does, whereas the
    // closed-day test below asks for the calendar product.
    const QString ahead =
        CalendarDayRefusal(DtReceipt->date(), NextReceiptDay(c.CurrentUnitCode, c.CurrentProductCode, db));
    if (!ahead.isEmpty()) throw common::SaveRefused{ahead, DtReceipt};
    // Asked before the remitted lines are locked, so that saves and closings meet at the closing
    // rows first.
    if (IsClosedDay(db, c.CurrentUnitCode, kCalendarProduct, DtReceipt->date()))
        throw common::SaveRefused{kDayClosed, DtReceipt};
    // A save that failed after this point leaves its draw behind, since only AfterSave resets it.
    // emplace replaces it with one bound to this transaction.
    draw_.emplace(db, kCalendarAdjustSeries + c.CurrentUnitCode);
    const QString refusal = RecheckRemits(db, MoneyScope::current(), remits_);
    // Drawn before a refusal is thrown, so the user sees the remits as the recheck left them.
    showRemits();
    if (!refusal.isEmpty()) throw common::SaveRefused{refusal, TxAmount};
}

void frmCalReceipt::HeaderValues(plat::ColumnValues& v, bool insert)
{
    // The receipt entry fills its values first; the calendar's product, scheme and flag must come
    // after it to replace them.
    ReceiptEntry::HeaderValues(v, insert);
    setValue(v, QStringLiteral("rec_product_code"), kCalendarProduct);
    setValue(v, QStringLiteral("rec_scheme_code"), kCalendarScheme);
    setValue(v, QStringLiteral("rec_util_flag"), remits_.utilFlag());
}

void frmCalReceipt::AfterWrite(const plat::Db& db, const QString& number)
{
    // Needs the draw made by ReadInside in the same save; without it this would dereference an
    // empty optional.
    WriteCalendarRemits(db, MoneyScope::current(), *draw_, number, remits_);
}

void frmCalReceipt::AfterSave(const QString& number)
{
    draw_.reset();
    ReceiptEntry::AfterSave(number);
    // The pointer turns null by itself when the list is destroyed, and the save then simply has no
    // grid to update. The row is built from the boxes as they stand after ReceiptEntry::AfterSave.
    if (calList_)
        calList_->AppendCalendarReceipt({number, TxAgentCode->text().trimmed(), TxAgentName->text().trimmed(),
                                         CbPayType->currentIndex(),
                                         ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal()),
                                         ChSecurity->isChecked(), TxRemarks->text().trimmed()});
}

void frmCalReceipt::AfterLoad(const plat::Row& row)
{
    ReceiptEntry::AfterLoad(row);
    // A stored receipt is shown without open lines, so lines from the entry before it do not stay
    // in the grid.
    remits_.setLines({});
    showLines();
}

bool frmCalReceipt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxAdj && event->type() == QEvent::FocusOut) {
        // A message box or a menu takes the focus for a moment; anything else drops
        // what was typed.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) hideRemitBox();
        // Returning false lets the box handle its own loss of focus as well.
        return false;
    }
    if (event->type() != QEvent::KeyPress) return ReceiptEntry::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == TxAdj) {
        if (enter || key == Qt::Key_Down || key == Qt::Key_Up) {
            plat::guarded([&] { TakeRemit(key == Qt::Key_Up ? -1 : 1); });
            // The key counts as handled, so neither the box nor the receipt entry's filter acts on
            // it a second time.
            return true;
        }
        return false;
    }
    if (watched == TxAgentCode && enter) {
        LbTotal->setText(QStringLiteral("0.00"));
        plat::guarded([this] { LoadLines(); });
        return true;
    }
    if (watched == TxAmount && enter) {
        const plat::Decimal amount = ReadReceiptAmount(TxAmount->text()).value_or(plat::Decimal());
        // With no amount there is nothing to spread: Enter is swallowed and the focus stays in the
        // box.
        if (amount.isZero()) return true;
        // Without open lines the whole amount stays on account, so the focus goes straight to
        // Save.
        if (!remits_.lines().empty())
            PlaceRemitBox(1);
        else
            focusBox(CmNew);
        return true;
    }
    return ReceiptEntry::eventFilter(watched, event);
}

} // namespace receipts
