/*
 * Turns an exception thrown by a handler's work into a critical message box, with guarded()
 * returning false to its caller.
 */
#include "platform/guard.h"

#include "platform/db.h"
#include "platform/messages.h"

namespace plat {

QString exceptionText(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->text();
    return QString::fromUtf8(e.what());
}

void showException(const std::exception& e) { MsgBox(exceptionText(e), Buttons::Ok, Icon::Critical); }

void showCaughtException()
{
    try {
        // Rethrowing sorts the exception by type; with none being handled, this throw ends the
        // program.
        throw;
    } catch (const std::exception& e) {
        showException(e);
    } catch (...) {
        MsgBox(kUnexpectedError, Buttons::Ok, Icon::Critical);
    }
}

bool guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (...) {
        showCaughtException();
    }
    return false;
}

} // namespace plat
