// The start-up that all programs of the collection share.
#pragma once

#include "application_icon.h"
#include "dialogs.h"

#include <QApplication>
#include <QString>

namespace platform {

// Creates the application object, gives it the collection's icon and `title` (none keeps
// the program file's name), creates the main form from `formArguments` and runs the
// message loop until the form closes or the program is asked to end.
template <typename MainForm, typename... FormArguments>
int runApplication(int argc, char* argv[], const QString& title, FormArguments&... formArguments)
{
    QApplication application(argc, argv);
    setApplicationIcon();
    setApplicationTitle(title);
    MainForm form(formArguments...);
    form.show();
    return application.exec();
}

} // namespace platform
