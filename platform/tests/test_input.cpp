// The layer's rules as a user meets them, on every back end: the pointer, the keys and the
// focus, menu items, the timer's pace, the boxes' owner and what a box blocks.
#include "platform/backend.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/testing/driver.h"
#include "platform/testing/printing.h"
#include "platform/tests/sample_form.h"
#include "platform/timer.h"

#include <doctest/doctest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using platform::testing::Driver;
using platform::testing::Key;
using platform::testing::MouseButton;
using platform::testing::SampleForm;

namespace {
// A copy of SampleForm's font for the bare Forms built here, so their text measures the same.
const Font formFont = platform::testing::sampleFont;

// A button whose keys the test sets, as a change of a kind's rule in the layer would: what
// its window hands over must follow, on every back end.
class KeyProbe : public Control {
public:
    // The native button is made under the parent's native window at shownBounds() with
    // shownFont(), and *this receives its events through attach.
    KeyProbe(Control& parent, std::string name, const Rect& bounds)
        : Control(parent, std::move(name), bounds)
    {
        attach(backend::createButton(backend::nativeOf(parent), shownBounds(), "Ключ",
                                     shownFont(), *this));
    }

    // updateKeys tells the existing window about the new set. The key test changes the set between
    // presses on the same window, so without that call each later step would meet the previous
    // set.
    void take(KeySet keys)
    {
        keys_ = keys;
        updateKeys();
    }

    // The keys the layer handed over through keyPressed and the presses that came through clicked.
    // Tests clear both before each press.
    std::vector<Key> handed;
    int clicks = 0;

private:
    // A tab stop, so that the untaken-Tab step has it in the form's walk and Tab moves on to Next.
    bool tabStop() const override { return true; }
    // Empty until take() is called, so by default the native button keeps every key for itself.
    KeySet keysTaken() const override { return keys_; }
    void keyPressed(Key key) override { handed.push_back(key); }
    void clicked() override { ++clicks; }

    KeySet keys_;
};

} // namespace

// All three clicks land on Caption, so the pointer enters it once and never leaves. It leaves only
// when the click on Press moves it, and a secondary click on the button adds no press.
TEST_CASE("only the primary button clicks a label; the pointer's coming and going is told")
{
    SampleForm form;
    Driver driver(form);
    struct Case {
        MouseButton button;
        int clicks;
    };
    const Case cases[] = {{MouseButton::Secondary, 0}, {MouseButton::Middle, 0},
                          {MouseButton::Primary, 1}};
    for (const Case& c : cases) {
        form.labelClicks = 0;
        driver.click("Caption", c.button);
        CHECK(form.labelClicks == c.clicks);
    }
    CHECK(form.enters == 1);
    CHECK(form.leaves == 0);
    driver.click("Press");
    CHECK(form.leaves == 1);
    CHECK(form.buttonClicks == 1);
    driver.click("Press", MouseButton::Secondary);
    CHECK(form.buttonClicks == 1);
}

TEST_CASE("a label sized to its caption follows it; a fixed one keeps its size")
{
    SampleForm form;
    // A sized caption is wider than zero and at least as tall as the 11-point font. When emptied
    // it shrinks to width 0, while Fixed keeps its constructor rectangle.
    const int before = form.caption_->bounds().width;
    CHECK(before > 0);
    CHECK(form.caption_->bounds().height >= 11);
    form.caption_->setCaption("Надпись намного длиннее");
    CHECK(form.caption_->bounds().width > before);
    form.caption_->setCaption("");
    CHECK(form.caption_->bounds().width == 0);
    form.fixed->setCaption("Другая, длинная надпись");
    CHECK(form.fixed->bounds() == Rect{200, 40, 50, 20});
}

// Each case gets a fresh form. The last one hides the group by name while the focus is on Inner
// inside it, so hiding a parent counts as taking its child away.
TEST_CASE("hiding or disabling the focused control gives the focus to the form")
{
    struct Case {
        const char* name;
        const char* control;
        void (*takeAway)(Control&);
    };
    const Case cases[] = {
        {"hide the field", "Field", [](Control& c) { c.setVisible(false); }},
        {"disable the field", "Field", [](Control& c) { c.setEnabled(false); }},
        {"hide the button", "Press", [](Control& c) { c.setVisible(false); }},
        {"hide the group around the focused field", "Inner",
         [](Control& c) { static_cast<Control*>(c.form().findComponent("Group"))->setVisible(false); }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        SampleForm form;
        Driver driver(form);
        Control& control = driver.find(c.control);
        control.setFocus();
        REQUIRE(driver.focusedName() == c.control);
        c.takeAway(control);
        CHECK(driver.focusedName() == "SampleForm");
        CHECK(form.focused());
    }
}

// A handler that takes the focused control out of use and then gives the focus on: screen
// readers hear the focus go straight to where it is given, with no stop at the form; a box
// coming meanwhile finds the focus on the form, where it returns it.
TEST_CASE("within a handler, the focus goes from a control taken out of use straight on")
{
    // Each case focuses a control and runs its handler on Enter, then compares the focus holder
    // and the names of focus moves heard. For example, hiding Field and focusing Press is heard
    // only as the button's caption, with no stop at the form. Giving nothing leaves the form,
    // heard by its caption. Hiding and reshowing the field before refocusing it is heard as
    // nothing.
    struct Case {
        std::string name;
        const char* focused;
        void (*handler)(SampleForm&);
        const char* focusedAfter;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"the field hidden, the button focused", "Field",
         [](SampleForm& form) {
             form.field->setVisible(false);
             form.button->setFocus();
         },
         "Press", {"Жми"}},
        {"the group around the focused field hidden, the button focused", "Inner",
         [](SampleForm& form) {
             form.group->setVisible(false);
             form.button->setFocus();
         },
         "Press", {"Жми"}},
        {"the field disabled, then its group hidden, the button focused", "Field",
         [](SampleForm& form) {
             form.field->setEnabled(false);
             form.group->setVisible(false);
             form.button->setFocus();
         },
         "Press", {"Жми"}},
        {"the focus given to the hidden button, which then shows, as the field goes", "Field",
         [](SampleForm& form) {
             form.button->setVisible(false);
             form.field->setVisible(false);
             form.button->setFocus();
             form.button->setVisible(true);
         },
         "Press", {"Жми"}},
        {"the field disabled and given nothing", "Field",
         [](SampleForm& form) { form.field->setEnabled(false); }, "SampleForm", {"Проба"}},
        {"the field hidden, then shown again", "Field",
         [](SampleForm& form) {
             form.field->setVisible(false);
             form.field->setVisible(true);
             form.field->setFocus();
         },
         "Field", {}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        SampleForm form;
        Driver driver(form);
        Control& focused = driver.find(c.focused);
        focused.setFocus();
        REQUIRE(driver.focusedName() == c.focused);
        // The cast holds because every case's starting control is Field or Inner, both Edits. Only
        // U'\r' (Enter) runs the handler.
        static_cast<Edit&>(focused).OnKeyPress = [&](char32_t key) {
            if (key == U'\r')
                c.handler(form);
        };
        // Drains the moves made by setFocus above, so that only the handler's moves are compared.
        driver.takeFocusMoves();
        driver.press(Key::Enter);
        CHECK(driver.focusedName() == c.focusedAfter);
        CHECK(driver.takeFocusMoves() == c.heard);
        // The field is offered to screen readers exactly when it is visible, in each case.
        CHECK(form.field->visible() == driver.readerView("Field").offered);
    }

    // A box shown from the handler that hid the focused field must find the focus on the form, and
    // the hidden field is still not offered afterwards.
    SampleForm form;
    Driver driver(form);
    form.field->setFocus();
    std::string focusedUnderBox;
    BoxRecorder recorder;
    recorder.onShow = [&](const ShownBox&) { focusedUnderBox = driver.focusedName(); };
    form.field->OnKeyPress = [&](char32_t) {
        form.field->setVisible(false);
        ShowMessage("Открыт");
    };
    driver.press(Key::Enter);
    CHECK(focusedUnderBox == "SampleForm");
    CHECK_FALSE(driver.readerView("Field").offered);
}

// The first showing gives the focus to Field. When Field is hidden, the form holds the focus, and
// on reactivation it goes to Press, the next tab stop in creation order. A control focused before
// leaving gets the focus back instead.
TEST_CASE("a form that becomes active with the focus on itself gives it to the first tab stop")
{
    SampleForm form;
    Driver driver(form);
    // The first showing already did.
    CHECK(driver.focusedName() == "Field");

    form.field->setVisible(false);
    CHECK(driver.focusedName() == "SampleForm");
    driver.activateAwayAndBack();
    CHECK(driver.focusedName() == "Press");

    // A control that held the focus gets it back.
    form.inner->setFocus();
    driver.activateAwayAndBack();
    CHECK(driver.focusedName() == "Inner");
}

// A label is no tab stop, so the form is left holding the focus both at first showing and after
// reactivation.
TEST_CASE("with no tab stop at all, the form keeps the focus")
{
    Form form("Bare", "", FrameStyle::Dialog, {100, 100}, clBtnFace(), formFont);
    create<Label>(form, "Only", Rect{10, 10, 10, 10}, "Текст");
    Driver driver(form);
    CHECK(driver.focusedName() == "Bare");
    driver.activateAwayAndBack();
    CHECK(driver.focusedName() == "Bare");
}

TEST_CASE("Tab and Shift+Tab walk edits and buttons in the order of creation")
{
    SampleForm form;
    Driver driver(form);
    form.field->setFocus();
    struct Step {
        Key key;
        const char* focused;
    };
    // Tab goes Field to Press to Inner and wraps to Field; Shift+Tab walks back.
    const Step steps[] = {
        {Key::Tab, "Press"}, {Key::Tab, "Inner"}, {Key::Tab, "Field"},
        {Key::BackTab, "Inner"}, {Key::BackTab, "Press"},
    };
    REQUIRE(driver.focusedName() == "Field");
    for (const Step& step : steps) {
        driver.press(step.key);
        CHECK(driver.focusedName() == step.focused);
    }
    // Hidden and disabled controls are no tab stops.
    form.inner->setEnabled(false);
    // With Inner disabled, Tab from Field skips it and wraps to Field. With Press hidden too,
    // Field is the only stop and Tab stays on it.
    driver.press(Key::Tab);
    CHECK(driver.focusedName() == "Field");
    form.button->setVisible(false);
    driver.press(Key::Tab);
    CHECK(driver.focusedName() == "Field");
}

TEST_CASE("with the focus on the form itself, Tab goes to the first tab stop, Shift+Tab to the last")
{
    struct Case {
        Key key;
        std::string focused;
    };
    // From the form itself, Tab goes to the first stop in creation order (Field) and Shift+Tab to
    // the last (Inner).
    const Case cases[] = {{Key::Tab, "Field"}, {Key::BackTab, "Inner"}};
    for (const Case& c : cases) {
        SampleForm form;
        Driver driver(form);
        form.setFocus();
        REQUIRE(driver.focusedName() == "SampleForm");
        driver.press(c.key);
        CHECK(driver.focusedName() == c.focused);
    }
}

TEST_CASE("a field reached from the keyboard has its text selected, so typing replaces it")
{
    struct Case {
        std::string name;
        Key key;
        std::string field;
    };
    // From the button between the two fields.
    const Case cases[] = {
        {"Tab", Key::Tab, "Inner"},
        {"Shift+Tab", Key::BackTab, "Field"},
        {"an arrow that leaves the button", Key::Down, "Inner"},
    };
    // Press lies between the two fields, so Tab and Down reach Inner and Shift+Tab reaches Field.
    // Typing "500" must replace "1000" and not give "1000500".
    for (const Case& c : cases) {
        CAPTURE(c.name);
        SampleForm form;
        form.field->setText("1000");
        form.inner->setText("1000");
        Driver driver(form);
        form.button->setFocus();
        driver.press(c.key);
        REQUIRE(driver.focusedName() == c.field);
        driver.type("500");
        CHECK(driver.find<Edit>(c.field).text() == "500");
    }
}

TEST_CASE("a focused button is pressed by Space and Enter; the arrows leave it")
{
    struct Case {
        Key key;
        int clicks;
        const char* focused;
    };
    // Space and Enter press the button where it stands. Right and Down move to the next stop
    // (Inner), Left and Up to the previous one (Field), with no press.
    const Case cases[] = {
        {Key::Space, 1, "Press"}, {Key::Enter, 1, "Press"}, {Key::Right, 0, "Inner"},
        {Key::Down, 0, "Inner"},  {Key::Left, 0, "Field"},  {Key::Up, 0, "Field"},
    };
    for (const Case& c : cases) {
        SampleForm form;
        Driver driver(form);
        form.button->setFocus();
        driver.press(c.key);
        CHECK(form.buttonClicks == c.clicks);
        CHECK(driver.focusedName() == c.focused);
    }
}

TEST_CASE("while the form keeps the focus, the arrows light its caption and Enter or Space clicks it")
{
    SampleForm form;
    Driver driver(form);
    form.setFocus();
    REQUIRE(driver.focusedName() == "SampleForm");
    driver.takeFocusMoves();
    // The only caption with a click handler; the fixed label has none and is passed over.
    for (const Key key : {Key::Down, Key::Right, Key::Up, Key::Left}) {
        driver.press(key);
        CHECK(driver.focusedName() == "SampleForm");
    }
    CHECK(form.enters == 1);
    CHECK(form.leaves == 0);
    CHECK(driver.readerView("Caption").focused);
    CHECK_FALSE(driver.readerView("Fixed").focused);
    CHECK(driver.takeFocusMoves() == std::vector<std::string>{"Надпись"});
    // Enter and Space on the lit caption each count as a click, giving 2.
    driver.press(Key::Enter);
    driver.press(Key::Space);
    CHECK(form.labelClicks == 2);

    // A form with tab stops keeps Tab for them; the caption the keyboard left is no longer lit.
    driver.press(Key::Tab);
    CHECK(driver.focusedName() == "Field");
    CHECK(form.leaves == 1);
    CHECK_FALSE(driver.readerView("Caption").focused);
    // Enter and the arrows in a field are the field's.
    driver.press(Key::Enter);
    driver.press(Key::Down);
    // In the field, Enter is reported as U'\r' and Down neither clicks nor relights the caption.
    CHECK(form.typed == U"\r");
    CHECK(form.labelClicks == 2);
    CHECK(form.enters == 1);
    CHECK(driver.focusedName() == "Field");
}

TEST_CASE("a caption hidden or disabled is not reached, and not clicked while lit")
{
    struct Case {
        const char* name;
        void (*takeAway)(Label&);
    };
    const Case cases[] = {
        {"hidden", [](Label& caption) { caption.setVisible(false); }},
        {"disabled", [](Label& caption) { caption.setEnabled(false); }},
    };
    // The caption is lit first, then taken away. Enter must not click it, and Down finds nothing
    // to light, so enters stays at 1.
    for (const Case& c : cases) {
        CAPTURE(c.name);
        SampleForm form;
        Driver driver(form);
        form.setFocus();
        driver.press(Key::Down);
        REQUIRE(form.enters == 1);
        c.takeAway(*form.caption_);
        driver.press(Key::Enter);
        CHECK(form.labelClicks == 0);
        driver.press(Key::Down);
        CHECK(form.enters == 1);
    }
}

TEST_CASE("a window hands the layer the keys its control takes, and only those, as they change")
{
    Form form("Keys", "", FrameStyle::Dialog, {200, 100}, clBtnFace(), formFont);
    auto* probe = create<KeyProbe>(form, "Probe", Rect{10, 10, 80, 25});
    create<Button>(form, "Next", Rect{100, 10, 80, 25}, "Дальше");
    Driver driver(form);
    struct Step {
        std::string name;
        KeySet taken;
        Key key;
        std::vector<Key> handed;
        int clicks;
        std::string focused;
    };
    // Space is the one key that every back end's button handles itself, by a press.
    const Step steps[] = {
        {"Space, not taken, presses the button", {}, Key::Space, {}, 1, "Probe"},
        {"Space taken goes to the layer instead", {Key::Space, Key::Left}, Key::Space,
         {Key::Space}, 0, "Probe"},
        {"as does any key taken", {Key::Space, Key::Left}, Key::Left, {Key::Left}, 0, "Probe"},
        {"Space given back presses the button again", {}, Key::Space, {}, 1, "Probe"},
        {"Tab taken by the control is its own before its form's", {Key::Tab}, Key::Tab,
         {Key::Tab}, 0, "Probe"},
        {"Tab not taken is the form's, which walks its tab stops", {}, Key::Tab, {}, 0, "Next"},
    };
    for (const Step& step : steps) {
        CAPTURE(step.name);
        probe->take(step.taken);
        probe->setFocus();
        REQUIRE(driver.focusedName() == "Probe");
        probe->handed.clear();
        probe->clicks = 0;
        driver.press(step.key);
        CHECK(probe->handed == step.handed);
        CHECK(probe->clicks == step.clicks);
        CHECK(driver.focusedName() == step.focused);
    }
}

// Enter, Right and Up test keysTaken on the button; Tab tests tabTaken. The expected focus after
// Tab is Press when Tab is not the layer's; otherwise Shift sends it back to Field and no Shift
// sends it on to Inner. For example, Ctrl+Shift keeps Enter and the arrows but not Tab, so the
// focus stays on Press.
TEST_CASE("a key with modifiers held is the layer's by one rule: Tab without Ctrl or Alt, the others without Alt")
{
    struct Case {
        std::string name;
        Modifiers held;
        // Enter clicks the focused button, an arrow leaves it, Space is handed to a control
        // that takes it.
        bool keysTaken;
        bool tabTaken;
    };
    const Case cases[] = {
        {"none", {}, true, true},
        {"Shift", {.shift = true}, true, true},
        {"Ctrl", {.control = true}, true, false},
        {"Ctrl+Shift", {.shift = true, .control = true}, true, false},
        {"Alt", {.alt = true}, false, false},
        {"Alt+Shift", {.shift = true, .alt = true}, false, false},
        {"Ctrl+Alt", {.control = true, .alt = true}, false, false},
        {"logo", {.logo = true}, false, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        SampleForm form;
        Driver driver(form);
        form.button->setFocus();
        driver.press(Key::Enter, c.held);
        CHECK(form.buttonClicks == (c.keysTaken ? 1 : 0));
        CHECK(driver.focusedName() == "Press");
        driver.press(Key::Right, c.held);
        CHECK(driver.focusedName() == (c.keysTaken ? "Inner" : "Press"));
        // The focus is put back on the button before each key, so each press starts from Press.
        form.button->setFocus();
        driver.press(Key::Up, c.held);
        CHECK(driver.focusedName() == (c.keysTaken ? "Field" : "Press"));
        form.button->setFocus();
        // Shift+Tab walks back.
        driver.press(Key::Tab, c.held);
        CHECK(driver.focusedName() == (!c.tabTaken ? "Press" : c.held.shift ? "Field" : "Inner"));
    }
    // Space is a button's own; a control that takes it is handed it by the same rule. Alt
    // alone with Space opens a window's system menu on Windows, which no test can close.
    Form form("Keys", "", FrameStyle::Dialog, {200, 100}, clBtnFace(), formFont);
    auto* probe = create<KeyProbe>(form, "Probe", Rect{10, 10, 80, 25});
    Driver driver(form);
    // The probe takes only Space, and the loop skips the cases with Alt but no Ctrl. Ctrl+Alt and
    // the logo key still run and must hand over nothing.
    probe->take({Key::Space});
    for (const Case& c : cases) {
        if (c.held.alt && !c.held.control)
            continue;
        CAPTURE(c.name);
        probe->setFocus();
        probe->handed.clear();
        driver.press(Key::Space, c.held);
        CHECK(probe->handed == (c.keysTaken ? std::vector{Key::Space} : std::vector<Key>{}));
    }
}

TEST_CASE("an edit reports each typed character before it takes it, Enter as CR")
{
    SampleForm form;
    Driver driver(form);
    form.field->setFocus();
    driver.type("Да 7");
    driver.press(Key::Enter);
    // Enter is reported as U'\r' but adds nothing to the text.
    CHECK(form.typed == U"Да 7\r");
    CHECK(form.field->text() == "Да 7");
    std::string textWhenReported;
    // The handler replaced here sees the text before "x" goes in.
    form.field->OnKeyPress = [&](char32_t) { textWhenReported = form.field->text(); };
    driver.type("x");
    CHECK(textWhenReported == "Да 7");
    CHECK(form.field->text() == "Да 7x");
}

TEST_CASE("what an edit's handler does to it comes before the character it reports")
{
    struct Case {
        std::string name;
        void (*handle)(SampleForm&);
        std::string fieldText;
    };
    // The handler's effect lands before the reported character. A new text "Нет" gets "!" appended
    // after it. Moving the focus to Inner still puts "!" into Field, and Inner stays empty.
    const Case cases[] = {
        {"a new text: typing goes on after it", [](SampleForm& f) { f.field->setText("Нет"); },
         "Нет!"},
        {"the focus moved on: the field typed in takes it still",
         [](SampleForm& f) { f.inner->setFocus(); }, "Да!"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        SampleForm form;
        form.field->setText("Да");
        Driver driver(form);
        form.field->setFocus();
        form.field->OnKeyPress = [&](char32_t) { c.handle(form); };
        driver.type("!");
        CHECK(form.field->text() == c.fieldText);
        CHECK(form.inner->text().empty());
    }
}

TEST_CASE("boxes belong to the active form, or to none before a form shows")
{
    BoxRecorder recorder;
    // With no form shown yet, the first box has a null owner.
    ShowMessage("before");
    {
        SampleForm form;
        Driver driver(form);
        ShowMessage("during");
        // Showing the second form makes it the active one, so the error box belongs to it. The
        // block ends the forms' lives before the recorder's.
        SampleForm other;
        Driver otherDriver(other);
        ShowError("other");
        CHECK(recorder.boxes().size() == 3);
        CHECK(recorder.boxes()[0].owner == nullptr);
        CHECK(recorder.boxes()[1].owner == &form);
        CHECK(recorder.boxes()[2].owner == &other);
    }
}

TEST_CASE("a box that comes while another window is active belongs to the form active last, while it shows")
{
    BoxRecorder recorder;
    SampleForm form;
    Driver driver(form);
    // While another window is active, a box goes to the form that was active last, but only while
    // that form shows. Hidden, it gives a null owner. The form is shown again before the callback
    // returns.
    driver.activateAwayAndBack([&] {
        REQUIRE_FALSE(form.active());
        ShowMessage("away");
        form.setVisible(false);
        ShowMessage("hidden");
        form.show();
    });
    REQUIRE(recorder.boxes().size() == 2);
    CHECK(recorder.boxes()[0].owner == &form);
    CHECK(recorder.boxes()[1].owner == nullptr);
}

TEST_CASE("while a box is open, nothing activates a control of any form, whatever asks")
{
    // runs points at the counter of SampleForm that each case should move. The form is made after
    // other, so it is the one active last and owns the box. Inside onShow, while the box is open,
    // every act on both forms must move neither counter. Once onShow is cleared, the same act on
    // form counts 1.
    struct Case {
        std::string name;
        void (*act)(Driver&);
        int SampleForm::*runs;
    };
    const Case cases[] = {
        {"a screen reader's default action on a caption",
         [](Driver& driver) { driver.doDefaultAction("Caption"); }, &SampleForm::labelClicks},
        {"a screen reader's default action on a button",
         [](Driver& driver) { driver.doDefaultAction("Press"); }, &SampleForm::buttonClicks},
        {"a click on a caption", [](Driver& driver) { driver.click("Caption"); },
         &SampleForm::labelClicks},
        {"a click on a button", [](Driver& driver) { driver.click("Press"); },
         &SampleForm::buttonClicks},
        {"Enter on a button",
         [](Driver& driver) {
             driver.find("Press").setFocus();
             driver.press(Key::Enter);
         },
         &SampleForm::buttonClicks},
        {"a menu item", [](Driver& driver) { driver.choose("InMenu"); }, &SampleForm::inMenuRuns},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // The box belongs to the form active last; the other form is under it too, where the
        // pointer, a screen reader and its menu still reach it (a key reaches the active form).
        SampleForm other;
        Driver otherDriver(other);
        SampleForm form;
        Driver driver(form);
        BoxRecorder recorder;
        recorder.onShow = [&](const ShownBox& box) {
            REQUIRE(box.owner == &form);
            c.act(driver);
            c.act(otherDriver);
        };
        ShowMessage("Открыт");
        CHECK(form.*c.runs == 0);
        CHECK(other.*c.runs == 0);
        // Closed, the same activates it.
        recorder.onShow = {};
        c.act(driver);
        CHECK(form.*c.runs == 1);
    }
}

TEST_CASE("a failure in a handler shows the error box and the program goes on")
{
    BoxRecorder recorder;
    SampleForm form;
    Driver driver(form);
    // The button's failure becomes one error box with a full stop, and the caption clicked
    // afterwards still counts.
    form.button->OnClick = [] { throw Failure("Сбой в обработчике"); };
    driver.click("Press");
    driver.click("Caption");
    REQUIRE(recorder.boxes().size() == 1);
    CHECK(recorder.boxes()[0].kind == BoxKind::Error);
    CHECK(recorder.boxes()[0].text == "Сбой в обработчике.");
    CHECK(form.labelClicks == 1);
}

TEST_CASE("typing goes on after the text a field was made with or given")
{
    // Typing after a setFocus from code goes on after the existing text: "12" becomes "123", and
    // text given by setText, "ab", becomes "abc".
    Form form("Fields", "", FrameStyle::Dialog, {200, 100}, clBtnFace(), formFont);
    Edit* made = create<Edit>(form, "Made", Rect{10, 10, 80, 21}, "12");
    Edit* given = create<Edit>(form, "Given", Rect{10, 40, 80, 21}, "");
    Driver driver(form);
    made->setFocus();
    driver.type("3");
    CHECK(made->text() == "123");
    given->setText("ab");
    given->setFocus();
    driver.type("c");
    CHECK(given->text() == "abc");
}
TEST_CASE("menu items run their actions; a disabled action's item does nothing")
{
    SampleForm form;
    Driver driver(form);
    driver.choose("OnBar");
    driver.choose("InMenu");
    driver.choose("First");
    CHECK(form.onBarRuns == 1);
    CHECK(form.inMenuRuns == 1);
    CHECK(form.firstRuns == 1);

    // Chosen while disabled, the items run nothing. Afterwards the field still takes typing, so
    // the menu has left the keyboard to the form.
    form.onBar->setEnabled(false);
    form.inMenu->setEnabled(false);
    driver.choose("OnBar");
    driver.choose("InMenu");
    CHECK(form.onBarRuns == 1);
    CHECK(form.inMenuRuns == 1);
    // The keyboard is the form's again.
    form.field->setFocus();
    driver.type("z");
    CHECK(form.field->text() == "z");

    form.onBar->setEnabled(true);
    driver.choose("OnBar");
    CHECK(form.onBarRuns == 2);
}

TEST_CASE("an action's items show it greyed while it is disabled, from the time they are added")
{
    SampleForm form;
    Menu& more = form.bar->menu().addSubmenu("Ещё");
    struct Case {
        std::string name;
        bool onBar;
        bool enabledWhenAdded;
    };
    // Actions are created and added before the Driver first shows the form, as the games do. Each
    // item's greyed state must match its enabled state at showing and then follow the opposite
    // setEnabled.
    const Case cases[] = {
        {"DisabledOnBar", true, false},
        {"DisabledInMenu", false, false},
        {"EnabledInMenu", false, true},
    };
    // As the games set up their menus: before the form first shows.
    for (const Case& c : cases) {
        Action* action = create<Action>(form, c.name, "Принять вариант");
        action->setEnabled(c.enabledWhenAdded);
        (c.onBar ? form.bar->menu() : more).addAction(*action);
    }
    Driver driver(form);
    for (const Case& c : cases) {
        CAPTURE(c.name);
        CHECK(driver.itemShownEnabled(c.name) == c.enabledWhenAdded);
        driver.find<Action>(c.name).setEnabled(!c.enabledWhenAdded);
        CHECK(driver.itemShownEnabled(c.name) == !c.enabledWhenAdded);
    }
    // Items added enabled, the action disabled later.
    form.onBar->setEnabled(false);
    form.inMenu->setEnabled(false);
    CHECK_FALSE(driver.itemShownEnabled("OnBar"));
    CHECK_FALSE(driver.itemShownEnabled("InMenu"));
    CHECK(driver.itemShownEnabled("First"));
}

TEST_CASE("the timer ticks at its delivered pace, and not once stopped")
{
    SampleForm form;
    Driver driver(form);
    Timer* timer = create<Timer>(form, "Ticker", 1);
    CHECK_FALSE(timer->enabled());
    // The timer asks for 1 ms but runs at the delivered interval, which must lie between 2 and 34
    // ms.
    const int interval = timer->deliveredIntervalMs();
    // No faster than a frame at the fastest screens sold, no slower than at 30 Hz.
    CHECK(interval >= 2);
    CHECK(interval <= 34);
    int ticks = 0;
    timer->OnTimer = [&] { ++ticks; };
    timer->setEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    driver.processEvents(600);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start).count();
    timer->setEnabled(false);
    // With elapsed 600 and interval 17, expected is 35, so at most 36 ticks are allowed and at
    // least 1 is needed. After the timer stops, 100 ms more must bring no tick.
    const int expected = static_cast<int>(elapsed / interval);
    CAPTURE(interval);
    CAPTURE(elapsed);
    // Never faster than its pace. How close it keeps to it is the benchmark's to say (the
    // slide's time between steps): a busy machine delivers fewer ticks.
    CHECK(ticks <= expected + 1);
    CHECK(ticks >= 1);
    const int stopped = ticks;
    driver.processEvents(100);
    CHECK(ticks == stopped);
}

TEST_CASE("a timer stopped while a tick is due ticks no more")
{
    SampleForm form;
    Driver driver(form);
    Timer* timer = create<Timer>(form, "Ticker", 1);
    int ticks = 0;
    timer->OnTimer = [&] { ++ticks; };
    timer->setEnabled(true);
    REQUIRE(driver.waitUntil([&] { return ticks > 0; }, 2000));
    // Several ticks' time passes before the loop goes on, as after a long handler.
    driver.holdEvents(100);
    timer->setEnabled(false);
    const int stopped = ticks;
    driver.processEvents(100);
    CHECK(ticks == stopped);
}

TEST_CASE("a frame of the screen, rounded up to whole milliseconds")
{
    struct Case {
        double rateHz;
        int frameMs;
    };
    // 0 and 1 stand for a rate the system does not tell: 60 Hz is assumed.
    const Case cases[] = {{60, 17}, {59.94, 17}, {50, 20}, {75, 14}, {120, 9},
                          {144, 7}, {240, 5},    {0, 17},  {1, 17}};
    for (const Case& c : cases) {
        CAPTURE(c.rateHz);
        CHECK(frameMs(c.rateHz) == c.frameMs);
        // Rounding up makes a frame at least one refresh long, so frameMs times the rate reaches
        // 1000. Rates of 0 and 1 are skipped because their frame is the 60 Hz one.
        if (c.rateHz > 1)
            CHECK(frameMs(c.rateHz) * c.rateHz >= 1000);
    }
}
