#include "platform/busy.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace plat {
namespace {

/// The events by which a user starts something.
bool isUserInput(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

/// Keeps user input from every widget but the busy screen's own (and modal dialogs).
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* screen) : screen_(screen) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (!isUserInput(ev->type())) return false;
        QWidget* target = qobject_cast<QWidget*>(obj);
        if (!target) {
            // Window-system objects pass the input on to their widgets, where it is
            // judged; a shortcut or menu action is judged by the widget it belongs to.
            if (ev->type() != QEvent::Shortcut) return false;
            for (QObject* o = obj->parent(); o && !target; o = o->parent()) target = qobject_cast<QWidget*>(o);
            if (!target) return true;
        }
        return !mayReceive(target);
    }

private:
    bool mayReceive(QWidget* w) const
    {
        if (QWidget* top = w->window(); top && top->isModal()) return true;
        if (!screen_) return false;
        // Up through the parents, across the windows a screen opens (drop-down lists,
        // calendar pop-ups).
        for (QWidget* p = w; p; p = p->parentWidget())
            if (p == screen_) return true;
        return false;
    }

    QPointer<QWidget> screen_;
};

int g_depth = 0;
QString g_job;
QPointer<QWidget> g_screen;
InputBlocker* g_blocker = nullptr;

void begin(QWidget* screen, const QString& job)
{
    if (g_depth++ != 0) return;
    g_job = job;
    g_screen = screen;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        g_blocker = new InputBlocker(screen);
        QCoreApplication::instance()->installEventFilter(g_blocker);
    }
}
} // namespace

BusyGuard::BusyGuard(const QString& job) { begin(nullptr, job); }

BusyGuard::BusyGuard(QWidget* screen, const QString& job) { begin(screen, job); }

BusyGuard::~BusyGuard()
{
    if (--g_depth == 0) {
        g_job.clear();
        g_screen = nullptr;
        if (g_blocker) {
            if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(g_blocker);
            delete g_blocker;
            g_blocker = nullptr;
        }
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
    }
}

bool BusyGuard::isBusy() { return g_depth > 0; }
QString BusyGuard::currentJob() { return g_job; }
QWidget* BusyGuard::currentScreen() { return g_screen; }

void BusyGuard::yield()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace plat
