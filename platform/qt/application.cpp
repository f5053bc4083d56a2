// The application object and the message loop on Qt Widgets.
#include "platform/qt/application_icon.h"
#include "platform/qt/native.h"

#include <QApplication>

namespace platform::backend {
namespace {

class Application : public NativeApplication {
public:
    Application(int& argc, char* argv[]) : application_(argc, argv)
    {
        // The layer ends the loop when the main form closes, whatever else is open.
        QApplication::setQuitOnLastWindowClosed(false);
        qt::useApplicationStyle();
        qt::loadStandInFonts();
        setApplicationIcon();
    }

private:
    QApplication application_;
};

} // namespace

std::unique_ptr<NativeApplication> startApplication(int& argc, char* argv[])
{
    return std::make_unique<Application>(argc, argv);
}

int runLoop()
{
    return QApplication::exec();
}

void quitLoop()
{
    // Not quit(), which would first ask every window to close.
    QCoreApplication::exit(0);
}

} // namespace platform::backend
