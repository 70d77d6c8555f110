#pragma once
// The main window: the one multiple-document frame every screen opens in. It shows
// who works in which unit, product and scheme (caption and status bar), decides once
// which menus this unit and user see, carries the whole menu tree, the tool bar, the
// save dialog of every export and the Export menu of the seven-day print orders, and
// ends the program.
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>
#include <functional>

#include "platform/services.h"

class QDialog;
class QKeyEvent;

namespace mdlSotrava {

class frmMain : public QMainWindow, public plat::MainWindowServices {
    Q_OBJECT
public:
    /// Builds the window and runs its load (status bar, menus, caption).
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;
    /// The open main window, or nullptr.
    static frmMain* instance();

    /// "Close All forms and try again!!!!"
    static const QString kCloseAllForms;
    static const QString kExitQuestion;
    /// Shown instead of a product or scheme list that would offer nothing (such a list
    /// could never be left).
    static const QString kNoProductToChoose;
    static const QString kNoSchemeToChoose;

    /// The caption of the load and of a product choice.
    static QString MainCaption(const QString& productName);
    /// The caption Change Unit writes.
    static QString SwitchCaption();

    QMdiArea* mdiArea() const { return mdi_; }
    QToolBar* tblMain() const { return tblMain_; }
    /// A menu item or menu (its menu action) by control name; nullptr when none.
    QAction* item(const QString& controlName) const;
    QMenu* menu(const QString& controlName) const;
    /// The screen a menu item opens ("" for items with a procedure of their own).
    QString screenOf(const QString& controlName) const;
    QString statusPanel(int panel) const;

    // MainWindowServices.
    QWidget* showChild(const QString& key, const std::function<QWidget*()>& make, bool freshCopy = false) override;
    int openChildCount() const override;
    void centre(QWidget* w) override;
    std::optional<QString> askSavePath(const QString& initialDir, const QString& filter,
                                       const QString& fileName) override;
    void popupExportMenu() override;
    void setCaption(const QString& text) override;
    void setStatusPanel(int panel, const QString& text) override;

    /// The load: status bar, admin flag, menus, selected-record key, caption.
    void Form_Load();
    /// Shows the window (maximised the first time) and brings it forward.
    void ShowMainWindow();
    /// Vesper Returns by product: "VDLY Return", "VESPER Return", or disabled.
    void SetReturnsItem(const QString& productCode);

    /// Opens a screen by name as a child window (or brings it forward; with `newWindow`
    /// always a further window); a screen that is not built yet shows "<caption> is not
    /// available yet.".
    QWidget* OpenScreen(const QString& screenName, const QString& caption = {}, bool newWindow = false);
    /// What choosing a menu item does (menu items call it with their control name).
    void MenuItem_Click(const QString& controlName);
    /// The tool bar's buttons by their text ("Products", "Exit" ...).
    void tblMain_ButtonClick(const QString& buttonText);
    void MDIForm_DblClick();

    void mnuChangeProduct_Click();
    void mnuChangeScheme_Click();
    void mnuChangeUnit_Click();
    void mnuAbout_Click();
    /// Opening the Quit menu: the exit question; true when the program ends.
    bool mnuQuit_Click();
    void mnuRpt_Click();
    void mnuSummary_Click();

    /// Windows of the program that are loaded, this window included (`except` not counted).
    int LoadedFormCount(const QWidget* except = nullptr) const;
    /// With another window loaded: "Close All forms and try again!!!!" and true.
    bool RefuseWhileFormsOpen(const QWidget* except = nullptr);
    /// The exit question (refused while a long job runs); on Yes the user's agent locks
    /// of the current unit are deleted and true is returned.
    bool ExitQuestion();

    /// Shows a modal list (Change Product, Change Scheme); tests replace it.
    std::function<void(QDialog*)> runModal;
    /// Ends the program at once, whatever window is open; tests replace it.
    std::function<void()> endProgram;
    /// Shows the About box; tests replace it.
    std::function<void()> showAbout;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* addItem(QMenu* parent, const QString& name, const QString& caption, const QString& screen,
                     const QKeySequence& shortcut = {});
    void addSeparator(QMenu* parent, const QString& name);
    void runExport(bool summary);
    void quitMenuAboutToShow();

    /// True when `key` reaches a widget of this window (a child window's text box ...)
    /// and is the shortcut of one of its enabled menu items.
    bool isMenuShortcut(QObject* receiver, const QKeyEvent* key) const;

    QMdiArea* mdi_;
    QPointer<QWidget> about_;
    QToolBar* tblMain_ = nullptr;
    QLabel* panels_[4] = {};
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, QString> screens_;
    QHash<QString, QPointer<QMdiSubWindow>> children_;
    bool ending_ = false;
    bool quitAnswered_ = false;
    bool shownOnce_ = false;
};

} // namespace mdlSotrava
