// The native window of a group box on Qt Widgets: a QGroupBox, opaque in its form's colour.
#include "platform/qt/native.h"

#include <QGroupBox>

#include <utility>

namespace platform {
namespace qt {
namespace {

// A group box lays its title out in its font as soon as it has both, and so loads that font:
// a panel made hidden in its form's font and given its own right after would load a font it
// does not show. The title is given when the box first shows.
class GroupBoxWidget : public QGroupBox, public ReaderWidget {
public:
    GroupBoxWidget(const QString& title, QWidget* parent) : QGroupBox(parent), title_(title) {}

    QAccessible::Role readerRole() const override { return QAccessible::Grouping; }
    QString readerCaption() const override { return title_.isEmpty() ? title() : title_; }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (!title_.isEmpty())
            setTitle(std::exchange(title_, QString()));
        QGroupBox::showEvent(event);
    }

private:
    QString title_;
};

} // namespace
} // namespace qt

namespace backend {

using namespace qt;

std::unique_ptr<NativeWindow> createGroupBox(NativeWindow& parent, const Rect& bounds,
                                             const std::string& caption, const Font& font,
                                             WindowEvents& events)
{
    auto* box = new GroupBoxWidget(toQt(caption), widgetOf(parent));
    // Opaque in the form's colour over what lies behind it.
    box->setAutoFillBackground(true);
    return placed<Window<NativeWindow>>(box, bounds, font, events);
}

} // namespace backend
} // namespace platform
