#include "platform/ui.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

#include "platform/guard.h"
#include "platform/own_enter.h"

namespace plat {
namespace {
// Moves the focus to the next widget of the tab order that takes it, passing over the
// parts of the box it leaves (the text part of a date box or an editable list).
void focusNext(QWidget* from)
{
    if (QWidget* p = from->parentWidget(); p && (qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QComboBox*>(p)))
        from = p;
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (from->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == from->window()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Whether the box (or the date box or list it is part of) handles its own Enter: a
// declared Enter order (common/enter_order.h) marks its boxes with this property.
bool ownsEnter(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->property(kOwnEnterProperty).toBool()) return true;
    return false;
}

class EntryKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::ShortcutOverride) return screenKey(static_cast<QKeyEvent*>(ev));
        if (ev->type() != QEvent::FocusIn && ev->type() != QEvent::KeyPress) return false;
        // Through the guard like every handler: nothing thrown here may reach Qt's event loop.
        bool handled = false;
        plat::guarded([&] { handled = filter(obj, ev); });
        return handled;
    }

private:
    // A key the screen binds (bindKey) goes to the screen even where the focused control
    // has a use of its own for it (Ctrl+U in a text box): the control does not claim it.
    bool screenKey(const QKeyEvent* ke) const
    {
        const QKeySequence pressed(ke->keyCombination());
        auto* screen = qobject_cast<QWidget*>(parent());
        if (!screen) return false;
        for (const QShortcut* sc : screen->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly))
            if (sc->isEnabled() && sc->key() == pressed) return true;
        return false;
    }

    static bool filter(QObject* obj, QEvent* ev)
    {
        if (ev->type() == QEvent::FocusIn) {
            if (auto* le = qobject_cast<QLineEdit*>(obj)) {
                // After the focus change settles, or the mouse click would undo the selection.
                // A box that keeps its text unselected undoes the selection a Tab makes.
                if (le->property(kKeepSelectionProperty).toBool())
                    QTimer::singleShot(0, le, [le] { le->deselect(); });
                else
                    selectAllOnceFocusSettles(le);
            }
        } else if (ev->type() == QEvent::KeyPress) {
            auto* ke = static_cast<QKeyEvent*>(ev);
            if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && ke->modifiers() == Qt::NoModifier) {
                auto* w = qobject_cast<QWidget*>(obj);
                bool isInput = qobject_cast<QLineEdit*>(obj) || qobject_cast<QComboBox*>(obj) ||
                               qobject_cast<QAbstractSpinBox*>(obj) || qobject_cast<QCheckBox*>(obj) ||
                               qobject_cast<QRadioButton*>(obj);
                if (w && isInput && !ownsEnter(w)) {
                    if (auto* cb = qobject_cast<QComboBox*>(obj); cb && cb->view() && cb->view()->isVisible())
                        return false;
                    focusNext(w);
                    return true;
                }
            }
        }
        return false;
    }
};

void installOn(QWidget* w, EntryKeys* filter)
{
    for (QWidget* child : w->findChildren<QWidget*>()) child->installEventFilter(filter);
}
} // namespace

void selectAllOnceFocusSettles(QLineEdit* box)
{
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
    });
}

void installEntryKeys(QWidget* screen)
{
    // Found by name: the filter class has no meta-object of its own, so a lookup by
    // type would take any child object.
    static const QString kName = QStringLiteral("sotrava-entry-keys");
    auto* filter = static_cast<EntryKeys*>(screen->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    if (!filter) {
        filter = new EntryKeys(screen);
        filter->setObjectName(kName);
    }
    installOn(screen, filter);
}

QLabel* makeTitleLabel(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(objectName);
    QFont tf(QStringLiteral("Times New Roman"));
    tf.setPointSizeF(14.25);
    tf.setBold(true);
    title->setFont(tf);
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
    title->setPalette(pal);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

void bindKey(QWidget* screen, const QKeySequence& key, std::function<void()> action)
{
    auto* sc = new QShortcut(key, screen);
    sc->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(sc, &QShortcut::activated, screen, [action = std::move(action)] { guarded(action); });
}

} // namespace plat
