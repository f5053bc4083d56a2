// The native window of a group box on Qt Widgets: a QGroupBox, opaque in its form's colour.
#include "platform/qt/native.h"

#include <QGroupBox>

namespace platform {
namespace backend {

using namespace qt;

std::unique_ptr<NativeWindow> createGroupBox(NativeWindow& parent, const Rect& bounds,
                                             const std::string& caption, const Font& font,
                                             WindowEvents&)
{
    auto* box = new QGroupBox(toQt(caption), widgetOf(parent));
    // Opaque in the form's colour over what lies behind it.
    box->setAutoFillBackground(true);
    return placed<Window<NativeWindow>>(box, bounds, font);
}

} // namespace backend
} // namespace platform
