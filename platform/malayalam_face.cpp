/*
 * Takes the family and the size from the settings independently, so an unusable size leaves the
 * configured family in force.
 */
#include "platform/malayalam_face.h"

#include "platform/settings.h"

#include <cmath>

namespace plat {

MalayalamFace malayalamFace()
{
    MalayalamFace face;
    face.family = Settings::Get(QStringLiteral("Fonts"), QStringLiteral("Malayalam")).trimmed();
    if (face.family.isEmpty()) face.family = QStringLiteral("Rachana");
    bool ok = false;
    const double points = Settings::Get(QStringLiteral("Fonts"), QStringLiteral("MalayalamSize")).trimmed().toDouble(&ok);
    if (ok && std::isfinite(points) && points > 0) face.points = points;
    return face;
}

} // namespace plat
