/*
 * Shows an about window that opens with a growing frame, scrolls its credits in a loop and shrinks
 * away on exit. Three timers drive it: showEvent starts the opening effect, the last effectStep
 * shows the child widgets and starts the ScrollBox, and lblExit_Click starts the shrinking, whose
 * last shrinkStep closes the window. closeEvent stops all three, at whatever stage the window is
 * closed.
 */
#include "app/frmabout.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "platform/messages.h"
#include "platform/ui.h"

namespace mdlSotrava {
using plat::twipsToPx;

namespace {
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kLightCyan(0xC0, 0xFF, 0xFF);
} // namespace

ScrollBox::ScrollBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picScroll"));
    timer_.setInterval(25);
    connect(&timer_, &QTimer::timeout, this, &ScrollBox::step);
    setMouseTracking(true);
}

// Measures the text in the current font and width, so both have to be set before the call. Text
// without any height gives false and does not start the timer; otherwise the text begins just
// below the lower edge.
bool ScrollBox::start()
{
    const QFontMetrics fm(font());
    const QRect r = fm.boundingRect(QRect(0, 0, width(), 100000), Qt::AlignHCenter | Qt::TextWordWrap, text_);
    textHeight_ = r.height();
    if (textHeight_ <= 0) return false;
    top_ = height();
    timer_.start();
    return true;
}

void ScrollBox::stop() { timer_.stop(); }

void ScrollBox::step()
{
    --top_;
    // Starts over once the text has passed wholly above the upper edge. In a box 170 high with
    // text 200 high, top_ runs from 170 to -200: 371 positions of 25 ms, about 9.3 seconds a
    // round.
    if (top_ < -textHeight_) top_ = height();
    update();
}

void ScrollBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kGrey);
    p.setFont(font());
    p.setPen(palette().color(QPalette::Highlight));
    // The flags and the width match the measuring in start(), so the lines break at the same
    // places and the text fits textHeight_.
    p.drawText(QRect(0, top_, width(), textHeight_), Qt::AlignHCenter | Qt::TextWordWrap, text_);
}

frmAbout::frmAbout(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Application"));
    // Closing also deletes the window, so it has to be created with new, and pointers to it must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPx(5985), twipsToPx(4185));
    setMouseTracking(true);

    picScroll = new ScrollBox(this);
    picScroll->setGeometry(twipsToPx(360), twipsToPx(720), twipsToPx(5175), twipsToPx(2535));
    QFont f(QStringLiteral("Liberation Serif"));
    f.setBold(true);
    f.setPointSize(14);
    picScroll->setFont(f);
    picScroll->setText(CreditsText());

    lblExit = new QLabel(QStringLiteral("EXIT"), this);
    lblExit->setObjectName(QStringLiteral("lblExit"));
    QFont ef(QStringLiteral("Liberation Serif"));
    ef.setPointSizeF(9.75);
    ef.setBold(true);
    lblExit->setFont(ef);
    lblExit->setStyleSheet(QStringLiteral("color: #C0FFFF; background: transparent;"));
    lblExit->setGeometry(width() - twipsToPx(900), height() - twipsToPx(540), twipsToPx(600), twipsToPx(300));
    lblExit->setCursor(Qt::PointingHandCursor);
    lblExit->setMouseTracking(true);
    lblExit->installEventFilter(this);
    picScroll->installEventFilter(this);

    effectTimer_.setInterval(10);
    connect(&effectTimer_, &QTimer::timeout, this, &frmAbout::effectStep);
    shrinkTimer_.setInterval(5);
    connect(&shrinkTimer_, &QTimer::timeout, this, &frmAbout::shrinkStep);

    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

QString frmAbout::CreditsText()
{
    return QStringLiteral("\n"
                          "Developed by\n"
                          "Varnel Sotrava (P) Ltd.\n"
                          "\n"
                          "Head Office\n"
                          "Circulation Department\n"
                          "\n"
                          "Design and Programming\n"
                          "In-house Development Team\n"
                          "\n");
}

bool frmAbout::scrolling() const { return picScroll->running(); }

void frmAbout::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (effect_ == 0) {
        picScroll->hide();
        lblExit->hide();
        effectTimer_.start();
    }
}

void frmAbout::effectStep()
{
    // The frame grows from the centre to the window's size in 1000 steps, 40 a tick.
    effect_ = std::min(1000, effect_ + 40);
    update();
    if (effect_ < 1000) return;
    // Without this stop, further ticks would call start() again and keep putting the text back at
    // the lower edge.
    effectTimer_.stop();
    picScroll->show();
    lblExit->show();
    if (!picScroll->start())
        plat::MsgBox(QStringLiteral("Error scrolling text"), plat::Buttons::Ok, plat::Icon::Exclamation);
}

void frmAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kGrey);
    if (effect_ >= 1000) return;
    p.setPen(QColor(0x20, 0x20, 0x20));
    const QPoint c = rect().center();
    // Draws one centred outline for each step so far. In a window 400 wide with effect_ at 400,
    // the largest is 400 * 400 / 1000 = 160 wide. The pen adds a pixel to the size given to
    // drawRect, hence w - 1 and h - 1.
    for (int i = 40; i <= effect_; i += 40) {
        const int w = width() * i / 1000, h = height() * i / 1000;
        p.drawRect(c.x() - w / 2, c.y() - h / 2, w - 1, h - 1);
    }
}

bool frmAbout::eventFilter(QObject* obj, QEvent* ev)
{
    // The pointer over the label turns it red, over the credits yellow, and these events still go
    // on to the widget. A release on the label is consumed, as it starts the exit.
    if (ev->type() == QEvent::MouseMove || ev->type() == QEvent::Enter) {
        lblExit->setStyleSheet(obj == lblExit ? QStringLiteral("color: red; background: transparent;")
                                              : QStringLiteral("color: yellow; background: transparent;"));
    } else if (obj == lblExit && ev->type() == QEvent::MouseButtonRelease) {
        lblExit_Click();
        return true;
    }
    return QWidget::eventFilter(obj, ev);
}

void frmAbout::mouseMoveEvent(QMouseEvent* e)
{
    lblExit->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    QWidget::mouseMoveEvent(e);
}

void frmAbout::lblExit_Click()
{
    if (!isVisible()) {
        picScroll->stop();
        close();
        return;
    }
    setMinimumHeight(0);
    shrinkTimer_.start();
}

void frmAbout::shrinkStep()
{
    if (height() > 1) {
        // Takes one pixel off per tick of 5 ms, so a window 280 high needs 279 ticks, about 1.4
        // seconds, to come down to 1.
        setFixedHeight(std::max(1, height() - 1));
        return;
    }
    shrinkTimer_.stop();
    setFixedHeight(twipsToPx(30));
    picScroll->stop();
    close();
}

void frmAbout::closeEvent(QCloseEvent* e)
{
    picScroll->stop();
    effectTimer_.stop();
    shrinkTimer_.stop();
    QWidget::closeEvent(e);
}

} // namespace mdlSotrava
