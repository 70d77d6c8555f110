#pragma once
// The program's application object, with the last resort of the one guard
// (platform/guard.h): an exception that leaves a handler not run through guarded()
// (a slot connected without it, an event handler, a timer) reaches the event dispatch,
// which shows it as guarded() does; that event counts as not handled and the program
// goes on. Handlers still run through guarded(): this only catches what slips past.
#include <QApplication>

namespace plat {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace plat
