#pragma once
// The screens the main window opens, by screen name ("frmUnitMaster", "frmrptCashBook"
// ...). The main window's menu items, tool bar buttons and Export menu name screens;
// a screen becomes reachable by one registration line in app/screens.cpp:
//
//     registerScreen("frmUnitMaster", [] { return new frmUnitMaster; });
//
// A name without a registration shows "... is not available yet." when chosen.
#include <QString>
#include <QWidget>
#include <functional>

namespace mdlSotrava {

/// Builds a new screen (a plain QWidget; the main window puts it in a child window).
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

/// The registrations of every built screen (app/screens.cpp); run once by the main window.
void registerBuiltScreens();

} // namespace mdlSotrava
