// The menu bar on Qt Widgets: a QMenuBar at its stored place, its entries with no gap, in the
// desktop's menu colours.
#include "platform/qt/native.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

#include <vector>

namespace platform {
namespace qt {
namespace {

// Gives a bar's extension button, when it first shows, the icon the bar would have given it
// as it was made. It is asked for the button itself: the application's style withholds it
// from a bar only (platform/qt/style.cpp).
class ExtensionIconOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* button = static_cast<QToolButton*>(watched);
            button->setIcon(button->style()->standardIcon(
                QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, button));
            button->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// The items of a QMenu or of the bar, numbered as the layer numbers them.
class MenuItems : public backend::NativeMenu {
public:
    MenuItems(QWidget* menu, backend::ItemChosen chosen) : menu_(menu), chosen_(std::move(chosen)) {}

    std::unique_ptr<backend::NativeMenu> addSubmenu(const std::string& caption,
                                                    backend::ItemChosen chosen) override
    {
        auto* submenu = new QMenu(toQt(caption), menu_);
        items_.push_back(submenu->menuAction());
        menu_->addAction(submenu->menuAction());
        return std::make_unique<MenuItems>(submenu, std::move(chosen));
    }
    void addItem(const std::string& caption, bool enabled) override
    {
        auto* item = new QAction(toQt(caption), menu_);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered,
                         [this, index = items_.size()] { report([&] { chosen_(index); }); });
        items_.push_back(item);
        menu_->addAction(item);
    }
    void setItemEnabled(std::size_t item, bool enabled) override
    {
        items_.at(item)->setEnabled(enabled);
    }

private:
    QWidget* menu_;
    backend::ItemChosen chosen_;
    std::vector<QAction*> items_;
};

class MenuBarWindow : public Window<backend::NativeMenuBar> {
public:
    MenuBarWindow(QMenuBar* bar, backend::ItemChosen chosen, backend::WindowEvents& events)
        : Window(bar, events), items_(bar, std::move(chosen))
    {
    }

    backend::NativeMenu& items() override { return items_; }

private:
    MenuItems items_;
};

} // namespace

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

namespace backend {

using namespace qt;

std::unique_ptr<NativeMenuBar> createMenuBar(NativeForm& form, const Rect& bounds,
                                             const Font& font, ItemChosen chosen,
                                             WindowEvents& events)
{
    auto* bar = new QMenuBar(widgetOf(form));
    if (auto* extension = bar->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        extension->installEventFilter(new ExtensionIconOnShow(extension));
    bar->setNativeMenuBar(false);
    keepDesktopColours(bar);
    auto native = std::make_unique<MenuBarWindow>(bar, std::move(chosen), events);
    native->setBounds(bounds);
    native->setFont(font);
    return native;
}

} // namespace backend
} // namespace platform
