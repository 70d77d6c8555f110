#pragma once
// The busy guard: while long work runs (a fill, a bill run, a finalisation, a batch
// update) the pointer shows the hourglass, a second start is refused, and the main
// window refuses to exit. Long loops call yield() so the window stays responsive.
#include <QString>

namespace plat {

class BusyGuard {
public:
    explicit BusyGuard(const QString& job = {});
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    /// True while any guard lives.
    static bool isBusy();
    /// The name of the outermost running job ("" when idle or unnamed).
    static QString currentJob();
    /// Lets pending window events run.
    static void yield();
};

} // namespace plat
