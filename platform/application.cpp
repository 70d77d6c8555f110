/*
 * Wraps Qt's event dispatch so that an exception leaving a handler is shown and the event returns
 * false.
 */
#include "platform/application.h"

#include "platform/guard.h"

namespace plat {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCaughtException();
    }
    return false;
}

} // namespace plat
