/*
 * Turns Enter presses into focus moves along a table of steps. The add() overloads and chain()
 * fill entries_ and install this object as event filter on each source box and its child widgets.
 * eventFilter() then maps the receiver of a key back to its declared box, runs that box's check
 * and lets advance() walk the entries. Targets are resolved at each press, so the walk follows the
 * current state of the screen.
 */
#include "common/enter_order.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include "common/box_check.h"
#include "platform/guard.h"
#include "platform/own_enter.h"

namespace common {

const char* const EnterOrder::kDeclaredProperty = plat::kOwnEnterProperty;

namespace {
bool takesFocusNow(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

bool isEnter(const QKeyEvent* ke)
{
    // The numeric pad's Enter arrives with KeypadModifier set, so that flag is masked out before
    // requiring no modifiers.
    const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
    return (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}
} // namespace

EnterOrder::EnterOrder(QObject* owner) : QObject(owner) {}

EnterOrder::EnterOrder(std::initializer_list<Step> steps, QObject* owner) : QObject(owner) { add(steps); }

void EnterOrder::add(QWidget* from, QWidget* to)
{
    // The chooser may outlive the target; QPointer makes it yield nullptr once the widget is
    // destroyed.
    QPointer<QWidget> target(to);
    add(from, Chooser([target] { return target.data(); }));
}

void EnterOrder::add(QWidget* from, Chooser to)
{
    if (!from) return;
    // Declaring a box again only swaps its target, as its property and filters are already in
    // place.
    for (Entry& e : entries_) {
        if (e.from == from) {
            e.to = std::move(to);
            return;
        }
    }
    entries_.push_back({from, std::move(to)});
    from->setProperty(kDeclaredProperty, true);
    // The box and its parts (the text part of a date box or an editable list).
    from->installEventFilter(this);
    // Only children that exist now get the filter, so a box must have its inner parts before it is
    // declared.
    for (QWidget* part : from->findChildren<QWidget*>()) part->installEventFilter(this);
}

void EnterOrder::add(std::initializer_list<Step> steps)
{
    for (const Step& s : steps) add(s.first, s.second);
}

void EnterOrder::chain(std::initializer_list<QWidget*> boxes)
{
    QWidget* previous = nullptr;
    for (QWidget* b : boxes) {
        if (previous) add(previous, b);
        previous = b;
    }
}

const EnterOrder::Entry* EnterOrder::find(const QWidget* from) const
{
    for (const Entry& e : entries_)
        if (e.from && e.from == from) return &e;
    return nullptr;
}

bool EnterOrder::declares(const QWidget* from) const { return find(from) != nullptr; }

QWidget* EnterOrder::next(QWidget* from) const
{
    const Entry* e = find(from);
    return e && e->to ? e->to() : nullptr;
}

bool EnterOrder::advance(QWidget* from)
{
    if (!declares(from)) return false;
    // Along the declared steps to the first box that can take the focus; a walk that
    // comes round again ends without moving it.
    QWidget* at = from;
    // The bound stops loops that never return to `from`: with A to B, B to C, C to B and both B
    // and C disabled, three entries allow four rounds, then focus stays on A.
    for (std::size_t steps = 0; steps <= entries_.size(); ++steps) {
        QWidget* to = next(at);
        if (!to || to == from) return true;
        if (takesFocusNow(to)) {
            to->setFocus(Qt::TabFocusReason);
            return true;
        }
        at = to;
    }
    return true;
}

QWidget* EnterOrder::declaredOwner(QObject* receiver) const
{
    // Climbs from an inner part to its declared box, stopping at the window.
    for (auto* w = qobject_cast<QWidget*>(receiver); w && !w->isWindow(); w = w->parentWidget())
        if (declares(w)) return w;
    return nullptr;
}

bool EnterOrder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    if (!isEnter(static_cast<QKeyEvent*>(event))) return false;
    QWidget* from = declaredOwner(watched);
    if (!from) return false;
    // An open list takes Enter for its row.
    if (auto* list = qobject_cast<QComboBox*>(from); list && list->view() && list->view()->isVisible()) return false;
    // A box whose text its check refuses keeps the focus (box_check.h).
    plat::guarded([&] {
        if (passesBoxCheck(from)) advance(from);
    });
    // Enter is consumed even when the check refused or the focus stayed.
    return true;
}

} // namespace common
