#pragma once
// The About box: a frame grows from the centre to the window's size, then the
// credits scroll up through the drawing box until the user clicks "EXIT". All of it
// is drawn inside the box's own window.
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace mdlSotrava {

class ScrollBox;

class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    ScrollBox* picScroll;
    QLabel* lblExit;

    /// The credits, line by line.
    static QString CreditsText();
    /// A click on "EXIT": the window shrinks, the scrolling stops, the window closes.
    void lblExit_Click();
    /// One step of the opening effect (0..1000 frames drawn so far).
    int effectFrames() const { return effect_; }
    bool scrolling() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    void effectStep();
    void shrinkStep();

    QTimer effectTimer_;
    QTimer shrinkTimer_;
    int effect_ = 0;
};

/// The drawing box of the credits: every 25 ms it clears itself, draws the text
/// centred in its rectangle and moves the rectangle up by one pixel; when the text has
/// left at the top it comes in again from the bottom.
class ScrollBox : public QWidget {
    Q_OBJECT
public:
    explicit ScrollBox(QWidget* parent);
    void setText(const QString& text) { text_ = text; }
    /// Measures the text and places it just below the box; false when it cannot be measured.
    bool start();
    void stop();
    bool running() const { return timer_.isActive(); }
    /// Moves the text one pixel up (one step of the timer).
    void step();
    int textTop() const { return top_; }
    int textHeight() const { return textHeight_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    QTimer timer_;
    int top_ = 0;
    int textHeight_ = 0;
};

} // namespace mdlSotrava
