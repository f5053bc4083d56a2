// Actions and the menu bar on Qt Widgets.
#include "platform/menu.h"

#include "platform/backend.h"
#include "platform/form.h"
#include "platform/qt/native.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>

namespace platform {

struct Menu::Native {
    QMenuBar* bar = nullptr;
    QMenu* menu = nullptr;
};

namespace {

// The entries of the bar follow each other with no gap between them.
class GaplessMenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        if (metric == PM_MenuBarItemSpacing)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QMenuBar* makeMenuBar(Form& parent, const Rect& bounds, const Font& font)
{
    auto* bar = new QMenuBar(qt::widgetOf(parent));
    auto* style = new GaplessMenuBarStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(bar);
    bar->setStyle(style);
    bar->setNativeMenuBar(false);
    bar->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    qt::keepDesktopColours(bar);
    bar->setFont(qt::makeFont(font));
    return bar;
}

} // namespace

namespace qt {

void keepDesktopColours(QWidget* widget)
{
    // Qt passes a form's colours on to every role of a child that is not marked as set, so
    // each role is set to the desktop's own.
    const QPalette desktop = QApplication::palette(widget);
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colourGroup = static_cast<QPalette::ColorGroup>(group);
            const auto colourRole = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(colourGroup, colourRole, desktop.brush(colourGroup, colourRole));
        }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace qt

Action::Action(Form& owner, std::string name, const std::string& caption)
    : Component(std::move(name)),
      native_(new Native{new QAction(qt::toQt(caption), qt::widgetOf(owner))})
{
    QObject::connect(native_->action, &QAction::triggered, [this] { execute(); });
}

Action::~Action()
{
    delete native_->action;
}

std::string Action::caption() const
{
    return qt::fromQt(native_->action->text());
}

bool Action::enabled() const
{
    return native_->action->isEnabled();
}

void Action::setEnabled(bool enabled)
{
    native_->action->setEnabled(enabled);
}

Menu::Menu(std::unique_ptr<Native> native) : native_(std::move(native)) {}

Menu::~Menu() = default;

MenuBar::MenuBar(Form& parent, std::string name, const Rect& bounds, const Font& font)
    : Control(parent, std::move(name),
              std::make_unique<Control::Native>(makeMenuBar(parent, bounds, font))),
      menu_(std::make_unique<Menu>(std::make_unique<Menu::Native>(
          Menu::Native{static_cast<QMenuBar*>(qt::widgetOf(*this)), nullptr})))
{
}

MenuBar::~MenuBar() = default;

namespace backend {

std::unique_ptr<Menu> addSubmenu(Menu::Native& menu, const std::string& caption)
{
    const QString title = qt::toQt(caption);
    return std::make_unique<Menu>(std::make_unique<Menu::Native>(
        Menu::Native{nullptr, menu.bar ? menu.bar->addMenu(title) : menu.menu->addMenu(title)}));
}

void addAction(Menu::Native& menu, Action& action)
{
    if (menu.bar)
        menu.bar->addAction(action.native().action);
    else
        menu.menu->addAction(action.native().action);
}

} // namespace backend
} // namespace platform
