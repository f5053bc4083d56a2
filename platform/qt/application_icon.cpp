// The application icon of all three programs, on Qt, from the pixels every back end shares.
#include "platform/qt/application_icon.h"

#include "platform/icon_pixels.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace platform {

QImage applicationIconImage()
{
    return QImage(applicationIconXpm);
}

void setApplicationIcon()
{
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(applicationIconImage())));
}

} // namespace platform
