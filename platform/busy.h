#pragma once
// The busy guard: while long work runs (a fill, a bill run, a finalisation, a batch
// update) the pointer shows the hourglass, a second start is refused, and the main
// window refuses to exit. Long loops call yield() so the window stays responsive.
//
// Everything runs on the one shared connection, so while the work lets the window
// breathe no other screen may start a statement on it: the guard keeps the user's
// input (mouse buttons, wheel, keys, shortcuts, menus, the tool bar, context menus,
// drops) from reaching any screen but the one doing the work, and from every screen
// when the work names none. A modal dialog still gets its input, so a box that is up
// can always be answered. Input already handled before the guard began is not undone.
// Timers are no user input: a screen's timer still ticks while another screen works,
// so a timer that writes on the shared connection checks isBusy() first.
#include <QString>

class QWidget;

namespace plat {

class BusyGuard {
public:
    /// Busy with `job`; no screen gets user input while it lasts.
    explicit BusyGuard(const QString& job = {});
    /// Busy with `job` run by `screen`: user input still reaches `screen` (and what it
    /// opens), so that its own Cancel can be pressed; every other screen gets none.
    explicit BusyGuard(QWidget* screen, const QString& job = {});
    ~BusyGuard();
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    /// True while any guard lives.
    static bool isBusy();
    /// The name of the outermost running job ("" when idle or unnamed).
    static QString currentJob();
    /// The screen of the outermost running job (null when idle or when it names none).
    static QWidget* currentScreen();
    /// Lets pending window events run.
    static void yield();
};

} // namespace plat
