#include "platform/busy.h"

#include <QApplication>
#include <QCursor>

namespace plat {
namespace {
int g_depth = 0;
QString g_job;
}

BusyGuard::BusyGuard(const QString& job)
{
    if (g_depth++ == 0) {
        g_job = job;
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

BusyGuard::~BusyGuard()
{
    if (--g_depth == 0) {
        g_job.clear();
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::restoreOverrideCursor();
    }
}

bool BusyGuard::isBusy() { return g_depth > 0; }
QString BusyGuard::currentJob() { return g_job; }

void BusyGuard::yield()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace plat
