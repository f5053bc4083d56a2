// Group boxes: framed panels with a caption.
#include "platform/controls.h"

#include "platform/backend.h"

namespace platform {

GroupBox::GroupBox(Control& parent, std::string name, const Rect& bounds,
                   const std::string& caption)
    : Control(parent, std::move(name), bounds), caption_(caption)
{
    attach(backend::createGroupBox(backend::nativeOf(parent), shownBounds(), caption, shownFont(),
                                   *this));
}

} // namespace platform
