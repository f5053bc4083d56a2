// The application object on Qt Widgets.
#include "platform/application.h"

#include "platform/qt/application_icon.h"
#include "platform/qt/native.h"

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
