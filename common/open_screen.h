#pragma once
// One way for a screen to open another: find the open one in the main window (or open a
// new one), bring it forward and hand it back typed, held by a QPointer so a window the
// user closes meanwhile is never written to.
//
//   if (QPointer<frmCircPDC> s = common::OpenScreen<frmCircPDC>(QStringLiteral("frmCircPDC")))
//       s->ShowPDC(pdcNo);
//   auto ledger = common::OpenScreen<frmIndividualLedger>(name, common::ScreenCopy::Fresh);
//
// The screen is known to the main window by `name` (its registration name): an open one
// is brought forward, otherwise `make` builds it and the main window opens it centred.
// Without a main window (a test or a tool) the screen is built and shown on its own.
// The returned screen is raised and activated; null when it could not be made or is of
// another type. When it closes while the user works in it, the main window gives the
// work back to the window it was opened from (an entry to its list), whichever window
// the workspace would choose.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace common {

/// Whether OpenScreen brings forward an open screen of that name or always opens a
/// window of its own.
enum class ScreenCopy { Reuse, Fresh };

/// The untyped step of OpenScreen: the main window's showChild, or `make` and show
/// without a main window; the result raised and activated.
QWidget* OpenScreenWidget(const QString& name, const std::function<QWidget*()>& make, ScreenCopy copy);

/// Finds or opens the screen `name` of type Screen in the main window and returns it
/// (null when none could be had). `make` builds a new one; by default `new Screen`
/// (a screen type without a default constructor must give `make`).
/// A `make` may hand back a screen it already holds (a list's own record screen), which
/// is then shown again.
template <class Screen>
QPointer<Screen> OpenScreen(const QString& name, ScreenCopy copy = ScreenCopy::Reuse,
                            std::function<Screen*()> make = nullptr)
{
    std::function<QWidget*()> build;
    if (make)
        build = [make]() -> QWidget* { return make(); };
    else if constexpr (std::is_default_constructible_v<Screen>)
        build = []() -> QWidget* { return new Screen; };
    if (!build) return nullptr;
    return QPointer<Screen>(dynamic_cast<Screen*>(OpenScreenWidget(name, build, copy)));
}

} // namespace common
