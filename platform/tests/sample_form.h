// A form with a menu bar and one of each control, and counts of what their events reported,
// for the tests of the layer's rules on every back end.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"

#include <string>

namespace platform::testing {

// The font given to the form and its menu bar; test_input takes its formFont from it so that its
// bare forms match this one.
inline const Font sampleFont{"Tahoma", 11, false};

class SampleForm : public Form {
public:
    // The client area is 320 by 240 and the menu bar, when there is one, spans its top 25 pixels.
    // With withBar false, bar, onBar and inMenu stay null.
    explicit SampleForm(FrameStyle frame = FrameStyle::ToolWindow, bool withBar = true,
                        const std::string& caption = "Проба")
        : Form("SampleForm", caption, frame, {320, 240}, clLime, sampleFont)
    {
        if (withBar) {
            bar = create<MenuBar>(*this, "Bar", Rect{0, 0, 320, 25}, sampleFont);
            onBar = create<Action>(*this, "OnBar", "Сразу");
            inMenu = create<Action>(*this, "InMenu", "Второй");
            // Not kept in a field: tests reach it by its name "First", as driver.choose("First")
            // does.
            Action* first = create<Action>(*this, "First", "Первый");
            // OnBar sits on the bar itself, while First and then InMenu go into the submenu in
            // that order.
            bar->menu().addAction(*onBar);
            Menu& game = bar->menu().addSubmenu("Игра");
            game.addAction(*first);
            game.addAction(*inMenu);
            onBar->OnExecute = [this] { ++onBarRuns; };
            inMenu->OnExecute = [this] { ++inMenuRuns; };
            first->OnExecute = [this] { ++firstRuns; };
        }
        // Caption is sized to its text, so its 10 by 10 is only where it starts. Fixed keeps its
        // 50 by 20 whatever its text.
        caption_ = create<Label>(*this, "Caption", Rect{10, 40, 10, 10}, "Надпись");
        fixed = create<Label>(*this, "Fixed", Rect{200, 40, 50, 20}, "Неподвижная", Sizing::Fixed);
        // Creation order sets the tab order Field, Press, Inner; test_input's Tab, arrow and
        // reactivation cases expect exactly that walk.
        field = create<Edit>(*this, "Field", Rect{10, 70, 100, 21}, "");
        button = create<Button>(*this, "Press", Rect{120, 70, 75, 25}, "Жми");
        group = create<GroupBox>(*this, "Group", Rect{10, 110, 200, 80}, "Рамка");
        inner = create<Edit>(*group, "Inner", Rect{10, 20, 80, 21}, "");
        image = create<Image>(*this, "Picture", Rect{220, 110, 60, 60});
        // Caption is the only label with a click handler, which is how the arrow-lighting case in
        // test_input tells it from Fixed.
        caption_->OnClick = [this] { ++labelClicks; };
        caption_->OnMouseEnter = [this] { ++enters; };
        caption_->OnMouseLeave = [this] { ++leaves; };
        // Every key the field reports is kept, Enter included as U'\r'.
        field->OnKeyPress = [this](char32_t key) { typed.push_back(key); };
        button->OnClick = [this] { ++buttonClicks; };
    }

    MenuBar* bar = nullptr;
    Action* onBar = nullptr;
    Action* inMenu = nullptr;
    Label* caption_ = nullptr;
    Label* fixed = nullptr;
    Edit* field = nullptr;
    Button* button = nullptr;
    GroupBox* group = nullptr;
    Edit* inner = nullptr;
    Image* image = nullptr;

    int onBarRuns = 0, inMenuRuns = 0, firstRuns = 0;
    int labelClicks = 0, enters = 0, leaves = 0, buttonClicks = 0;
    std::u32string typed;
};

} // namespace platform::testing
