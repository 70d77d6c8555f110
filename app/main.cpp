#include "app/startup.h"
#include "platform/application.h"

int main(int argc, char** argv)
{
    plat::Application app(argc, argv); // shows what a handler let slip instead of ending
    QApplication::setApplicationName(QStringLiteral("Sotrava"));
    return mdlSotrava::Main();
}
