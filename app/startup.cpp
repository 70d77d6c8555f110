#include "app/startup.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

#include "common/dbsettings.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "platform/settings.h"

namespace mdlSotrava {

int Main()
{
    const QString server = plat::Settings::Get(QStringLiteral("ServerIp"), QStringLiteral("ServerIP"));
    try {
        plat::Db::open(QString::fromLatin1(plat::Db::kSharedName), common::connectionFor(server));
    } catch (const plat::DbError&) {
        plat::MsgBox(QStringLiteral("Connecting to the server failed.. Please Try again.. "));
        return 1;
    }
    QMainWindow w;
    w.setWindowTitle(plat::applicationTitle());
    w.setCentralWidget(new QMdiArea(&w));
    w.statusBar()->showMessage(QStringLiteral("Connected"));
    w.resize(1024, 700);
    w.show();
    return QApplication::exec();
}

} // namespace mdlSotrava
