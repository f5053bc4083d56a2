// The layout of the three forms, read from forms built in the test process.
#include "launcher/tests/form_layout.h"

#include "guess/unit1.h"
#include "launcher/unit1.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/random.h"
#include "puzzle/unit15.h"

#include <QApplication>
#include <QMenuBar>

#include <doctest/doctest.h>

#include <optional>

namespace endtoend {
namespace {

template <typename ComponentType = platform::Control>
ComponentType& find(const platform::Form& form, const char* name)
{
    auto* found = dynamic_cast<ComponentType*>(form.findComponent(name));
    REQUIRE_MESSAGE(found, "the form has no " << name);
    return *found;
}

// The stored bounds, in the form's client area however deep the control lies.
QRect boundsInForm(const platform::Control& control)
{
    const platform::Rect own = control.bounds();
    QRect bounds(own.left, own.top, own.width, own.height);
    for (const platform::Control* parent = control.parent(); parent && parent->parent();
         parent = parent->parent())
        bounds.translate(parent->bounds().left, parent->bounds().top);
    return bounds;
}

QColor toQt(platform::Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

QSize clientOf(const platform::Form& form)
{
    return QSize(form.bounds().width, form.bounds().height);
}

// The layer stores where the bar lies, not where its entries do: that is the back end's
// layout of the bar, read from the one bar of the form, the only one in the process.
GameLayout gameLayout(const platform::Form& form)
{
    GameLayout layout;
    layout.client = clientOf(form);
    layout.menuBar = boundsInForm(find<platform::MenuBar>(form, "ActionMainMenuBar1"));
    QMenuBar* bar = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* found = qobject_cast<QMenuBar*>(widget)) {
            REQUIRE_MESSAGE(!bar, "more than one menu bar");
            bar = found;
        }
    REQUIRE(bar);
    REQUIRE(!bar->actions().isEmpty());
    const QRect entry = bar->actionGeometry(bar->actions().first());
    layout.firstMenuEntry = QRect(bar->mapTo(bar->window(), entry.topLeft()), entry.size());
    REQUIRE_MESSAGE(layout.menuBar.contains(layout.firstMenuEntry),
                    "the first entry lies outside the bar");
    REQUIRE(!layout.firstMenuEntry.isEmpty());
    return layout;
}

FormLayouts readLayouts()
{
    // The forms are only looked at; a box one of them raises (the guess game's picture is
    // not in the test's directory) is recorded, not shown.
    platform::BoxRecorder boxes;
    FormLayouts layouts;
    {
        launcher::TForm1 menu;
        layouts.menu.client = clientOf(menu);
        layouts.menu.puzzleCaption = boundsInForm(find(menu, "Label1"));
        layouts.menu.guessCaption = boundsInForm(find(menu, "Label2"));
        layouts.menu.otherCaption = boundsInForm(find(menu, "Label3"));
        auto& caption = find<platform::Label>(menu, "Label2");
        layouts.menu.captionColour = toQt(caption.fontColour());
        caption.OnMouseEnter();
        layouts.menu.litCaptionColour = toQt(caption.fontColour());
        REQUIRE(layouts.menu.litCaptionColour != layouts.menu.captionColour);
    }
    platform::Random random;
    {
        guess::TForm1 guess(random);
        static_cast<GameLayout&>(layouts.guess) = gameLayout(guess);
        layouts.guess.imageArea = boundsInForm(find(guess, "Image1"));
        layouts.guess.setIntervalButton = boundsInForm(find(guess, "Zad"));
        layouts.guess.playersPanel = boundsInForm(find(guess, "GroupBox2"));
        layouts.guess.guessField = boundsInForm(find(guess, "tx1"));
    }
    {
        puzzle::TMainForm puzzle(random);
        layouts.puzzle = gameLayout(puzzle);
    }
    return layouts;
}

} // namespace

const FormLayouts& formLayouts()
{
    static std::optional<FormLayouts> layouts;
    if (!layouts)
        layouts = readLayouts();
    return *layouts;
}

} // namespace endtoend
