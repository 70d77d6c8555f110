#pragma once
// Keeping the focus across a dialog: the control that had it gets it back when the dialog
// closes, its window made active again, so that the screen's keys work at once after a
// message box or a file dialog.
#include <QPointer>
#include <QWidget>

namespace plat {

/// Gives the focus back, when it ends, to the control that had it when it began.
class FocusKeeper {
public:
    FocusKeeper();
    ~FocusKeeper();
    FocusKeeper(const FocusKeeper&) = delete;
    FocusKeeper& operator=(const FocusKeeper&) = delete;

private:
    QPointer<QWidget> had_;
};

} // namespace plat
