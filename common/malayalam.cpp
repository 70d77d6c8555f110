/*
 * Builds a new QFont from the platform's face family and point size on each call; null widgets are
 * skipped.
 */
#include "common/malayalam.h"

#include <QWidget>

#include "platform/malayalam_face.h"

namespace common {

QFont MalayalamFont()
{
    const plat::MalayalamFace face = plat::malayalamFace();
    QFont f(face.family);
    f.setPointSizeF(face.points);
    return f;
}

void UseMalayalamFont(QWidget* w)
{
    if (w) w->setFont(MalayalamFont());
}

} // namespace common
