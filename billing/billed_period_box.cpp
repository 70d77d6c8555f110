/*
 * Lets a text box take a billed period, by picking from a list or by typing, and sets a From and a
 * To date to match. Both ways use the same query and end in take(), which fills the box and dates
 * and calls the screen back. The text last taken is remembered, so an unchanged box passes its
 * check without another query. The key filter opens the list and, where no Enter order is
 * declared, runs the check on Enter.
 */
#include "billing/billed_period_box.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "billing/codes.h"
#include "billing/period.h"
#include "common/box_check.h"
#include "common/context.h"
#include "common/enter_order.h"
#include "common/entry_frame.h"
#include "common/finalize.h"
#include "common/picker_key.h"
#include "platform/guard.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace billing {

// The column order is part of the contract: take() reads the first column as the period's last day
// and the second as its text.
PickerQuery BilledPeriodsQuery(const QString& unit, const QString& product)
{
    return {QStringLiteral("SELECT entry_date, entry_period FROM circ_finalize "
                           "WHERE entry_type = ? AND unit_code = ? AND product_code = ? ORDER BY entry_date"),
            {mdlSotrava::kBilledPeriod, unit, product}};
}

PickerQuery BilledPeriodsOfEveryUnitQuery(const QString& product)
{
    // Units may have billed the same last day under different texts. Grouping by date offers that
    // day once, with the text that sorts first.
    return {QStringLiteral("SELECT entry_date, MIN(entry_period) FROM circ_finalize "
                           "WHERE entry_type = ? AND product_code = ? GROUP BY entry_date ORDER BY entry_date"),
            {mdlSotrava::kBilledPeriod, product}};
}

QString PeriodProductFor(PeriodProducts products, const QString& currentProduct)
{
    if (products == PeriodProducts::CurrentProduct) return currentProduct;
    // Every product but the Vesper paper shares the daily's periods here, so the second daily is
    // looked up under kDaily.
    return currentProduct == kVesper ? kVesper : kDaily;
}

PeriodDates PickedPeriodDates(PeriodFrom rule, const QString& product, const QDate& lastDay,
                              const QString& periodText, const PeriodDates& shown, const QDate& today)
{
    // Without a readable last day the rule is not applied: From comes from the period text, or
    // stays as shown when that has no date either, and To becomes today.
    if (!lastDay.isValid()) {
        const QDate first = PeriodFirstDay(periodText);
        return {first.isValid() ? first : shown.from, today};
    }
    const QDate firstOfMonth(lastDay.year(), lastDay.month(), 1);
    switch (rule) {
    // Both ends count, so six days back makes a week: a last day of 14 January gives 8 to 14
    // January. For other products a last day of 31 March gives 1 to 31 March.
    case PeriodFrom::ByProduct: return {product == kVesper ? lastDay.addDays(-6) : firstOfMonth, lastDay};
    case PeriodFrom::SixDaysBefore: return {lastDay.addDays(-6), lastDay};
    case PeriodFrom::FirstOfMonth: return {firstOfMonth, lastDay};
    case PeriodFrom::PeriodTextStart: {
        const QDate first = PeriodFirstDay(periodText);
        return {first.isValid() ? first : shown.from, lastDay};
    }
    case PeriodFrom::Unchanged: break;
    }
    return {shown.from, lastDay};
}

BilledPeriodBox::BilledPeriodBox(BilledPeriodSpec spec, QObject* owner) : QObject(owner), spec_(std::move(spec))
{
    // The box and both date fields are required; the callbacks in the spec are optional and are
    // tested before use.
    Q_ASSERT(spec_.box && spec_.from && spec_.to);
    spec_.box->installEventFilter(this);
    common::setBoxCheck(spec_.box, [this] { return takeTyped(); });
}

QDate BilledPeriodBox::today() const { return spec_.today ? spec_.today() : QDate::currentDate(); }

// Worked out anew at each call, so a change of unit or product on the screen or in the login
// context takes effect at the next pick or check.
PickerQuery BilledPeriodBox::periodsQuery() const
{
    const auto& c = mdlSotrava::ctx();
    const QString unit = spec_.unit ? spec_.unit().trimmed() : c.CurrentUnitCode;
    const QString product = PeriodProductFor(spec_.products, c.CurrentProductCode);
    return spec_.everyUnit ? BilledPeriodsOfEveryUnitQuery(product) : BilledPeriodsQuery(unit, product);
}

void BilledPeriodBox::openPicker()
{
    const PickerQuery q = periodsQuery();
    // The list runs its own event loop: the screen may be closed before it returns.
    const QPointer<BilledPeriodBox> self(this);
    const QPointer<QLineEdit> box(spec_.box);
    const std::optional<PickedRow> picked =
        frmListView::pick(q, 2, QStringLiteral("Billing Periods"), 3000,
                          {{0, QStringLiteral("Entry Date")}, {3000, QStringLiteral("Billing Periods")}},
                          spec_.connection ? spec_.connection() : plat::Db::shared());
    // Checked before any member is touched, since this object or the box may have been destroyed
    // while the list was open.
    if (!self || !box) return;
    take(picked);
    if (box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
}

void BilledPeriodBox::take(const std::optional<PickedRow>& row)
{
    // A cancelled list and a row with an empty text are treated alike, as no period picked; the
    // screen's `noPick` choice then decides what is cleared.
    const QString text = row ? row->column(2) : QString();
    if (text.isEmpty()) {
        switch (spec_.noPick) {
        case NoPeriodPicked::KeepAll: break;
        case NoPeriodPicked::EmptyKeepDates:
            lastDay_ = {};
            picked_.clear();
            spec_.box->clear();
            break;
        case NoPeriodPicked::EmptyToToday:
        case NoPeriodPicked::EmptyLastThirtyDays:
            lastDay_ = {};
            picked_.clear();
            spec_.box->clear();
            spec_.to->setDate(today());
            if (spec_.noPick == NoPeriodPicked::EmptyLastThirtyDays) spec_.from->setDate(today().addDays(-30));
            break;
        }
    } else {
        // The list shows dates as the screens do; a text in the database's form is read too.
        const QString code = row->column(1).trimmed();
        QDate last = plat::parseShortDate(code);
        if (!last.isValid()) last = plat::parseDbDate(code);
        // The dates on screen are read before either field is set, because rules that keep From
        // need its value from before the pick.
        const PeriodDates dates =
            PickedPeriodDates(spec_.fromRule, mdlSotrava::ctx().CurrentProductCode, last, text,
                              {spec_.from->date(), spec_.to->date()}, today());
        lastDay_ = last;
        // To before From: a screen whose From follows its To gets the period's From.
        spec_.to->setDate(dates.to);
        spec_.from->setDate(dates.from);
        spec_.box->setText(text);
        // Keeping the text lets takeTyped() recognise an untouched box and leave dates the user
        // has since edited alone.
        picked_ = text;
        if (spec_.onPicked) spec_.onPicked();
    }
    // Runs after every call, picked or not, while onPicked runs only when a period was taken.
    if (spec_.onTaken) spec_.onTaken();
}

bool BilledPeriodBox::takeTyped()
{
    const QString typed = spec_.box->text();
    // A read-only box, an empty one and one still holding the last taken text pass without a
    // query. Any other text must name a listed period.
    if (spec_.box->isReadOnly() || typed.trimmed().isEmpty() || typed == picked_) return true;
    // The periods the list offers, matched as the server matches texts.
    const PickerQuery q = periodsQuery();
    const plat::Db db = spec_.connection ? spec_.connection() : plat::Db::shared();
    const QString key = plat::matchKey(typed.trimmed());
    for (const plat::Row& r : db.query(q.sql, q.binds))
        if (plat::matchKey(r.text(1)) == key) {
            // Going through take() sets the dates as a pick would and replaces the typed text with
            // the stored spelling.
            take(PickedRow{{r.text(0), r.text(1)}});
            return true;
        }
    plat::MsgBox(kNotABilledPeriod, plat::Buttons::Ok, plat::Icon::Information);
    // The focus returns to the box and false tells the caller not to move on.
    common::focusControl(spec_.box);
    return false;
}

QString BilledPeriodBox::period() const { return spec_.box->text().trimmed(); }

bool BilledPeriodBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == spec_.box && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (common::isPickerKey(ke)) {
            plat::guarded([this] { openPicker(); });
            return true;
        }
        // Enter in a box of no declared Enter order: the check here (a declared order
        // runs it before it moves on).
        const bool enter = (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
                           (ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // The keypad's Enter carries a modifier of its own, masked out above so that both Enter
        // keys count. Skipping boxes with a declared order keeps the check from running twice.
        if (enter && !spec_.box->property(common::EnterOrder::kDeclaredProperty).toBool()) {
            bool taken = false;
            // If the check fails or is broken off by an error, the key is swallowed and Enter has
            // no further effect. After a successful check it goes on to the box as usual.
            if (!plat::guarded([&] { taken = takeTyped(); }) || !taken) return true;
        }
    }
    return false;
}

} // namespace billing
