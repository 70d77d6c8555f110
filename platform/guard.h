#pragma once
// One guard for every handler. Buttons, keys, menu items, grid events and screen
// factories run their work through guarded(): a database error (DbError) or any
// other exception is shown as a message and the program goes on. Nothing a handler
// meets ends the program; the application's event dispatch (plat::Application,
// platform/application.h) keeps a last resort of the same kind for anything that
// slips past.
//
//   plat::onSignal(CmSave, &QPushButton::clicked, this, [this] { CmSave_Click(); });
//
// connects a signal to a handler through the guard (the handler takes no arguments;
// capture what it needs).
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace plat {

/// Runs `work`; a DbError shows the server's text, any other exception its text
/// (Critical icon, the application's title). True when `work` ran to its end.
bool guarded(const std::function<void()>& work);

/// What guarded() shows for an exception that is not a std::exception.
inline const QString kUnexpectedError = QStringLiteral("An unexpected error stopped this action.   ");

/// The text guarded() shows for an exception (tests and the last resort use it).
QString exceptionText(const std::exception& e);
/// Shows an exception's text as guarded() does.
void showException(const std::exception& e);
/// Shows the exception being handled as guarded() does; only inside a catch block.
void showCaughtException();

/// connect() whose slot runs through guarded().
template <class Sender, class Signal, class Fn>
QMetaObject::Connection onSignal(Sender* sender, Signal signal, QObject* context, Fn handler)
{
    return QObject::connect(sender, signal, context, [h = std::move(handler)] { guarded(h); });
}

} // namespace plat
