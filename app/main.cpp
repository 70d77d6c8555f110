#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sotrava"));
    return mdlSotrava::Main();
}
