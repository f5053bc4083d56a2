// The application object on Qt Widgets.
#include "application.h"

#include "application_icon.h"
#include "native.h"

#include <QApplication>

namespace platform {

struct Application::Native {
    Native(int& argc, char* argv[]) : application(argc, argv) {}
    QApplication application;
};

Application::Application(int& argc, char* argv[]) : native_(std::make_unique<Native>(argc, argv))
{
    qt::loadStandInFonts();
    setApplicationIcon();
}

Application::~Application() = default;

int Application::run()
{
    return QApplication::exec();
}

void terminateApplication()
{
    QCoreApplication::quit();
}

} // namespace platform
