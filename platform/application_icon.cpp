// The application icon of all three programs: tiles in a frame, one cell empty (XPM).
#include "application_icon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

namespace platform {
namespace {

// XPM data as Qt reads it: a header line, then one line for each colour, then one line for each
// pixel row. Editing the picture means keeping the header's counts in step with the colour and row
// lines that follow.
const char* const iconPixels[] = {
    "32 32 4 1",
    "l c #00FF00",
    "r c #FF0000",
    "w c #FFFFFF",
    "g c #E0E0E0",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rllllllllllllllllllllllllllllllr",
    "rlwwwwwwlwwwwwwlwwwwwwlwwwwwwllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwgrrgglwggggglwggggglwgggggllr",
    "rlwgrrgglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rllllllllllllllllllllllllllllllr",
    "rlwwwwwwlwwwwwwlwwwwwwlwwwwwwllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwgrrgglwggggglwgggggllr",
    "rlwggggglwgrrgglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rllllllllllllllllllllllllllllllr",
    "rlwwwwwwlwwwwwwlwwwwwwlwwwwwwllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwgrrgglwgggggllr",
    "rlwggggglwggggglwgrrgglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rllllllllllllllllllllllllllllllr",
    "rlwwwwwwlwwwwwwlwwwwwwlllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rllllllllllllllllllllllllllllllr",
    "rllllllllllllllllllllllllllllllr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
};

} // namespace

// Builds a new image from the XPM data on each call, so callers share no image.
QImage applicationIconImage()
{
    // If the data does not parse as XPM, Qt gives a null image rather than failing.
    return QImage(iconPixels);
}

// Sets the default icon of every window in the application.
void setApplicationIcon()
{
    // A QPixmap needs a running QGuiApplication, so this only works once the application object
    // exists.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(applicationIconImage())));
}

} // namespace platform
