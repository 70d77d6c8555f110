#include "common/malayalam.h"

#include <QWidget>

#include "platform/settings.h"

namespace common {

QFont MalayalamFont()
{
    QString family = plat::Settings::Get(QStringLiteral("Fonts"), QStringLiteral("Malayalam")).trimmed();
    if (family.isEmpty()) family = QStringLiteral("Rachana");
    bool ok = false;
    double points = plat::Settings::Get(QStringLiteral("Fonts"), QStringLiteral("MalayalamSize")).trimmed().toDouble(&ok);
    if (!ok || points <= 0) points = 9.75;
    QFont f(family);
    f.setPointSizeF(points);
    return f;
}

void UseMalayalamFont(QWidget* w)
{
    if (w) w->setFont(MalayalamFont());
}

} // namespace common
