// The start-up that all programs of the collection share.
#pragma once

#include "platform/dialogs.h"

#include <memory>
#include <string>

namespace platform {

namespace backend {
class NativeApplication;
} // namespace backend

// The application object: the back end's start-up, the collection's icon on every window,
// and the message loop.
class Application {
public:
    Application(int& argc, char* argv[]);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the message loop until the main form closes or the program is terminated.
    int run();

private:
    std::unique_ptr<backend::NativeApplication> native_;
};

// Ends the message loop, as the menu's "Выход" does.
void terminateApplication();

// Creates the application object under `title` (empty keeps the program file's name),
// creates the main form from `formArguments`, shows it and runs the message loop.
template <typename MainForm, typename... FormArguments>
int runApplication(int argc, char* argv[], const std::string& title,
                   FormArguments&... formArguments)
{
    Application application(argc, argv);
    setApplicationTitle(title);
    MainForm form(formArguments...);
    form.show();
    return application.run();
}

} // namespace platform
