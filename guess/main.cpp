// Start-up of the number-guessing game.
#include "application_icon.h"
#include "dialogs.h"
#include "random.h"
#include "texts.h"
#include "unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::setApplicationIcon();
    platform::setApplicationTitle(QString::fromUtf8(guess::texts::ApplicationTitle));
    platform::Random random;
    TForm1 form(random);
    form.show();
    return application.exec();
}
