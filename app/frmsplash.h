#pragma once
// The splash window: the product's picture in a teal frame, shown after start-up. It
// closes itself on the twentieth tick of its 1-millisecond timer and opens the login
// window.
#include <QTimer>
#include <QWidget>
#include <functional>

namespace mdlSotrava {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QTimer* Timer1;
    /// Opens the login window (tests replace it).
    std::function<void()> showLogin;

    /// One tick of Timer1.
    void Timer1_Timer();
    int ticks() const { return ticks_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    int ticks_ = 0;
};

} // namespace mdlSotrava
