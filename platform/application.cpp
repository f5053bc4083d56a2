// The application object: the back end's start-up and the message loop.
#include "platform/application.h"

#include "platform/backend.h"
#include "platform/desktop.h"

namespace platform {

Application::Application(int& argc, char* argv[]) : native_(backend::startApplication(argc, argv))
{
}

Application::~Application() = default;

int Application::run()
{
    Desktop& state = desktop();
    state.loopRunning = true;
    state.loopEnding = false;
    const int exitCode = backend::runLoop();
    state.loopRunning = false;
    state.loopEnding = false;
    return exitCode;
}

void terminateApplication()
{
    desktop().endLoop();
}

} // namespace platform
