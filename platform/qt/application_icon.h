// The one application icon that the three programs share.
#pragma once

#include <QImage>

namespace platform {

QImage applicationIconImage();

// Gives every window of the program the icon.
void setApplicationIcon();

} // namespace platform
