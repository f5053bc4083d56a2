// The application's style on Qt Widgets: the desktop's own, with the rules of the menu bars.
#include "platform/qt/native.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>

namespace platform::qt {
namespace {

// A bar's entries follow each other with no gap between them. A bar asks for the icon of its
// extension button, which shows only when its entries do not fit, as it is made; loading that
// icon loads every image-format plug-in, some two million instructions at start-up, so the
// bar gets none, and the menu bar's window gives its button the icon when it first shows.
class ApplicationStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_MenuBarItemSpacing)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton && qobject_cast<const QMenuBar*>(widget))
            return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

} // namespace

void useApplicationStyle()
{
    // With no style of its own to build on, a proxy takes the one the desktop or the command
    // line names, as the application would have.
    QApplication::setStyle(new ApplicationStyle);
}

} // namespace platform::qt
