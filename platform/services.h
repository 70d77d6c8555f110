#pragma once
// What child screens ask of the main window: open a child screen once or as a fresh
// copy, centre it, the save dialog, the Export pop-up menu, the caption and status
// panels. The main window implements it; tests install a stand-in.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace plat {

class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    /// Shows the child screen known by `key`: an open one is brought forward, otherwise
    /// (or always, with freshCopy) `make` builds it and it opens centred.
    virtual QWidget* showChild(const QString& key, const std::function<QWidget*()>& make, bool freshCopy = false) = 0;
    /// How many child screens are open.
    virtual int openChildCount() const = 0;
    /// Centres a child screen in the main window's client area.
    virtual void centre(QWidget* w) = 0;
    /// The save dialog: the chosen path, or nullopt on Cancel.
    virtual std::optional<QString> askSavePath(const QString& initialDir, const QString& filter,
                                               const QString& fileName) = 0;
    /// Pops up the Export menu at the mouse.
    virtual void popupExportMenu() = 0;
    virtual void setCaption(const QString& text) = 0;
    /// Status bar panels 1 to 3.
    virtual void setStatusPanel(int panel, const QString& text) = 0;
};

void setMainWindow(MainWindowServices* services);
/// The installed main window services, or nullptr before the main window opens.
MainWindowServices* mainWindow();

} // namespace plat
