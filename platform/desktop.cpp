/*
 * Passes a local file to the desktop's opener, or to a replacement kept in one function-local
 * static that both public functions reach through opener().
 */
#include "platform/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace plat {
namespace {
std::function<bool(const QString&)>& opener()
{
    static std::function<bool(const QString&)> f;
    return f;
}
} // namespace

bool OpenWithDefaultProgram(const QString& path)
{
    if (opener()) return opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setDefaultProgramOpener(std::function<bool(const QString& path)> f) { opener() = std::move(f); }

} // namespace plat
