#pragma once
// The screens the main window opens, by screen name ("frmUnitMaster", "frmrptCashBook"
// ...). The main window's menu items, tool bar buttons and Export menu name screens;
// each folder registers the screens it builds in a function of its own
// (users::registerUserScreens, masters::registerMasterScreens ...), which the
// main window runs once through mdlSotrava::registerBuiltScreens (app/screens.cpp):
//
//     registerScreen("frmUnitMaster", masterScreen<frmUnitMaster>());
//
// A name without a registration shows "... is not available yet." when chosen.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace common {
class MasterFrame;
}

namespace mdlSotrava {

/// Builds a new screen (a plain QWidget; the main window puts it in a child window).
/// nullptr when the screen decided not to open (it said why itself).
using ScreenFactory = std::function<QWidget*()>;
/// An action on an open screen (the insurance screen's CmNew_Click from the tool bar, ...).
using ScreenAction = std::function<void(QWidget*)>;

/// What the Export menu calls back on the seven-day print-order screens.
struct ExportCallbacks {
    ScreenAction ExportDespatch; ///< Export > Report
    ScreenAction ExportSummary;  ///< Export > Summary
};

void registerScreen(const QString& screenName, ScreenFactory make);
/// Registers an action under "screenName.Procedure", such as "frmInsurance.CmNew_Click".
void registerAction(const QString& key, ScreenAction action);
/// Registers the export procedures of a screen that sets ExportRequester to its name.
void registerExport(const QString& screenName, ExportCallbacks callbacks);

/// nullptr when no screen of that name is registered.
const ScreenFactory* findScreen(const QString& screenName);
const ScreenAction* findAction(const QString& key);
const ExportCallbacks* findExport(const QString& screenName);
/// Removes a registration (tests).
void unregisterScreen(const QString& screenName);
/// The names of every registered screen, sorted.
QStringList registeredScreens();

/// Gives a screen described with a fixed border its frame: the user cannot resize it,
/// and its child window has the title, the system menu and the close box but no
/// minimise or maximise button (the main window gives every screen of fixed size that
/// frame). `size` is the window's size as described (twips through plat::twipsToPx),
/// never less than its boxes need; an empty size keeps the size the screen opens at.
/// A screen calls it last in its constructor, its boxes laid out.
void SetFixedFrame(QWidget* form, QSize size = {});

/// A master screen that refused to open (a right the user lacks) is deleted: nullptr.
QWidget* unlessRefused(common::MasterFrame* screen);
/// The factory of a master screen class: made, and dropped again when it refused.
template <class Screen>
ScreenFactory masterScreen()
{
    return [] { return unlessRefused(new Screen); };
}

} // namespace mdlSotrava

