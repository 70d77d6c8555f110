/*
 * Keeps one pointer, shared by the whole program, without owning its target.
 */
#include "platform/services.h"

namespace plat {
namespace {
MainWindowServices* g_services = nullptr;
}
void setMainWindow(MainWindowServices* services) { g_services = services; }
MainWindowServices* mainWindow() { return g_services; }
} // namespace plat
