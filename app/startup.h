#pragma once
#include <QString>

namespace mdlSotrava {
/// Starts the program: connects and opens the main window. Returns the exit code.
int Main();
}
