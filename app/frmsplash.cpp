/*
 * Paints a start picture in code, keeps it up for a short count of timer ticks, then closes itself
 * and calls showLogin. The count begins when the window is shown, not when it is built, so
 * showLogin can be replaced in between.
 */
#include "app/frmsplash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/frmlogin.h"
#include "platform/ui.h"

namespace mdlSotrava {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("frmSplash"));
    // close() deletes the window through a deferred delete, so it must be created with new, and
    // Timer1_Timer can still read showLogin after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(plat::twipsToPx(10020), plat::twipsToPx(5925));
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
    showLogin = [] {
        auto* login = new frmLogin;
        login->show();
    };
}

void frmSplash::showEvent(QShowEvent* e)
{
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    QWidget::showEvent(e);
    Timer1->start();
}

void frmSplash::Timer1_Timer()
{
    // The first 19 ticks return here and the 20th goes on: at 1 ms each, about 20 ms at the least.
    // The timer stops before the login opens, since a further tick would open a second one.
    if (++ticks_ < 20) return;
    Timer1->stop();
    close();
    if (showLogin) showLogin();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The picture: a light page with the publisher's and the program's names.
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(0xF4, 0xF1, 0xE6));
    bg.setColorAt(1, QColor(0xDD, 0xE8, 0xE8));
    p.fillRect(rect(), bg);

    // The frame: 10 pixels wide, 60 twips inside the edge (9915 x 5805 twips).
    const int inset = plat::twipsToPx(60);
    QPen frame(QColor(0x00, 0x80, 0x80), 10);
    frame.setJoinStyle(Qt::MiterJoin);
    p.setPen(frame);
    p.setBrush(Qt::NoBrush);
    // The pen is centred on the line it draws, so moving the rectangle in by 5, half the pen's 10,
    // keeps the frame's outer edge at the inset.
    p.drawRect(QRect(inset, inset, plat::twipsToPx(9915), plat::twipsToPx(5805)).adjusted(5, 5, -5, -5));

    p.setPen(QColor(0x00, 0x50, 0x50));
    QFont big(QStringLiteral("Liberation Serif"), 34, QFont::Bold);
    p.setFont(big);
    p.drawText(QRect(0, height() / 2 - 90, width(), 60), Qt::AlignCenter, QStringLiteral("Sotrava Circulation"));
    QFont mid(QStringLiteral("Liberation Sans"), 14);
    p.setFont(mid);
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawText(QRect(0, height() / 2 - 20, width(), 30), Qt::AlignCenter,
               QStringLiteral("Varnel Sotrava (P) Ltd."));
    QFont small(QStringLiteral("Liberation Sans"), 10);
    p.setFont(small);
    p.drawText(QRect(0, height() / 2 + 20, width(), 24), Qt::AlignCenter,
               QStringLiteral("Circulation department: agents, copies, bills and collections"));
    p.drawText(QRect(0, height() - 70, width(), 24), Qt::AlignCenter, QStringLiteral("Version V11"));
}

} // namespace mdlSotrava
