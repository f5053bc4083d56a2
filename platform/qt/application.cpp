// The application object and the message loop on Qt Widgets.
#include "platform/qt/application_icon.h"
#include "platform/qt/native.h"

#include <QApplication>

namespace platform::backend {
namespace {

// Under Wayland Qt draws its own title bar with every box and no window can be placed, so
// where an X display is offered (XWayland in a Wayland session) the window manager's frame and
// the centring are had on it; Wayland stays the fallback. A platform the user chose stands:
// QT_QPA_PLATFORM is left as it is, and Qt's -platform option outweighs it anyway. The
// variable is set only while Qt reads it, so that the programs the menu starts choose afresh.
class PreferredPlatform {
public:
    PreferredPlatform()
        : set_(!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
    {
        if (set_)
            qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
    // Once Qt has chosen its platform.
    void withdraw()
    {
        if (set_)
            qunsetenv("QT_QPA_PLATFORM");
        set_ = false;
    }

private:
    bool set_;
};

class Application : public NativeApplication {
public:
    Application(int& argc, char* argv[]) : application_(argc, argv)
    {
        preferred_.withdraw();
        // The layer ends the loop when the main form closes, whatever else is open.
        QApplication::setQuitOnLastWindowClosed(false);
        qt::useApplicationStyle();
        qt::loadStandInFonts();
        setApplicationIcon();
    }

private:
    PreferredPlatform preferred_;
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
