/*
 * Shows a picture read from a file. A double-click runs DblClick(), which gets a path from askFile
 * and hands it to loadPicture(); hasPicture_ changes together with the pixmap, there and in
 * clearPicture().
 */
#include "common/picture_box.h"

#include <QFileDialog>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>

#include "platform/guard.h"
#include "platform/messages.h"

namespace common {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setScaledContents(true);
    askFile = [](QWidget* owner) { return QFileDialog::getOpenFileName(owner); };
}

bool PictureBox::loadPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage image = reader.read();
    // Tested before setPixmap(), so a failed read keeps the earlier picture and its flag.
    if (image.isNull()) {
        plat::MsgBox(kInvalidPicture, plat::Buttons::Ok, plat::Icon::Information);
        return false;
    }
    setPixmap(QPixmap::fromImage(image));
    hasPicture_ = true;
    return true;
}

void PictureBox::clearPicture()
{
    clear();
    hasPicture_ = false;
}

void PictureBox::DblClick()
{
    // askFile can be replaced, even by an empty function, and calling that would throw.
    if (!isEnabled() || !askFile) return;
    const QString path = askFile(window());
    if (path.isEmpty()) return;
    loadPicture(path);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    plat::guarded([this] { DblClick(); });
}

} // namespace common
