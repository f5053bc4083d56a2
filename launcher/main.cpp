// Start-up of the game menu. It sets no application title: the program file's name stands.
#include "application_icon.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::setApplicationIcon();
    TForm1 form;
    form.show();
    return application.exec();
}
