// Start-up of the sliding puzzle.
#include "application_icon.h"
#include "dialogs.h"
#include "random.h"
#include "texts.h"
#include "unit15.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    platform::setApplicationIcon();
    platform::setApplicationTitle(QString::fromUtf8(puzzle::texts::ApplicationTitle));
    platform::Random random;
    TMainForm form(random);
    form.show();
    return application.exec();
}
