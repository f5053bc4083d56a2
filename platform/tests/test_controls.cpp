// The controls' shared behaviour: focus that leaves a control, caption sizing and fonts,
// clicks and key presses, the guard around handlers, the label that names a field, what screen
// readers are told and hear, the sender's class, a disabled action, input while a form is
// destroyed, and the loop that ends with the main form.
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/form.h"
#include "platform/guard.h"
#include "platform/menu.h"
#include "platform/testing/driver.h"
#include "platform/tests/sample_form.h"
#include "platform/timer.h"

#include <doctest/doctest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using platform::testing::Driver;
using platform::testing::SampleForm;

namespace {

// A small form of two buttons and a field, created as the programs create theirs.
struct TestForm : Form {
    TestForm() : Form("TestForm", "Test", FrameStyle::Dialog, {300, 200}, clBtnFace(), {"Tahoma", 11})
    {
        first = create<Button>(*this, "First", Rect{10, 10, 80, 25}, "First");
        second = create<Button>(*this, "Second", Rect{100, 10, 80, 25}, "Second");
        field = create<Edit>(*this, "Field", Rect{10, 50, 120, 21}, "");
    }
    Button* first;
    Button* second;
    Edit* field;
};

// Runs `last` when the form frees it: before every component made earlier.
class Farewell : public Component {
public:
    Farewell(Form&, std::string name, std::function<void()> last)
        : Component(std::move(name)), last_(std::move(last))
    {
    }
    ~Farewell() override { last_(); }

private:
    std::function<void()> last_;
};

} // namespace

TEST_CASE("a focused control that goes away leaves the focus to the form")
{
    TestForm form;
    Driver driver(form);
    REQUIRE(driver.focusedName() == "First");
    SUBCASE("disabled") { form.first->setEnabled(false); }
    SUBCASE("hidden") { form.first->setVisible(false); }
    CHECK(driver.focusedName() == "TestForm");
}

TEST_CASE("only the primary pointer button presses a button")
{
    TestForm form;
    Driver driver(form);
    int presses = 0;
    form.second->OnClick = [&] { ++presses; };
    driver.click("Second", platform::testing::MouseButton::Secondary);
    driver.click("Second", platform::testing::MouseButton::Middle);
    CHECK(presses == 0);
    driver.click("Second");
    CHECK(presses == 1);
}

TEST_CASE("a label sized to its caption grows with it; a fixed one keeps its bounds")
{
    TestForm form;
    const Rect fixedBounds{10, 100, 40, 20};
    auto* sized = create<Label>(form, "Sized", Rect{10, 80, 1, 1}, "A");
    auto* fixed = create<Label>(form, "Fixed", fixedBounds, "A", Sizing::Fixed);
    Driver driver(form);
    const Rect shortCaption = sized->bounds();
    CHECK(shortCaption.topLeft() == Point{10, 80});
    CHECK(shortCaption.width > 1);
    CHECK(shortCaption.height > 1);

    sized->setCaption("A much longer caption");
    fixed->setCaption("A much longer caption");
    CHECK(sized->bounds().width > shortCaption.width);
    CHECK(sized->bounds().topLeft() == Point{10, 80});
    CHECK(fixed->bounds() == fixedBounds);
}

TEST_CASE("an edit field reports each typed character and Enter before it takes them")
{
    TestForm form;
    struct Press {
        char32_t key;
        std::string textBefore;
        bool operator==(const Press&) const = default;
    };
    std::vector<Press> presses;
    form.field->OnKeyPress = [&](char32_t key) { presses.push_back({key, form.field->text()}); };
    Driver driver(form);
    driver.click("Field");
    driver.type("1ы");
    driver.press(testing::Key::Enter);
    CHECK(presses == std::vector<Press>{{U'1', ""}, {U'ы', "1"}, {U'\r', "1ы"}});
    CHECK(form.field->text() == "1ы");
}

TEST_CASE("a failure in a handler shows one error box and skips the rest of the handler")
{
    TestForm form;
    BoxRecorder boxes;
    int restRan = 0;
    form.first->OnClick = [&restRan] {
        throw Failure("''x'' is not a valid integer value");
        ++restRan;
    };
    Driver driver(form);
    driver.click("First");
    CHECK(restRan == 0);
    REQUIRE(boxes.boxes().size() == 1);
    CHECK(boxes.boxes()[0].kind == BoxKind::Error);
    CHECK(boxes.boxes()[0].text == "''x'' is not a valid integer value.");
    // The program goes on: the form still answers clicks.
    driver.click("First");
    CHECK(boxes.boxes().size() == 2);
}

TEST_CASE("screen readers hear a description change where the focus is, once, before any box")
{
    TestForm form;
    BoxRecorder boxes;
    std::vector<std::string> heardAtBox;
    form.first->OnClick = [&] {
        form.first->setAccessibleDescription("нажата");
        form.second->setAccessibleDescription("не в фокусе");
        form.first->setAccessibleDescription("нажата");
        ShowMessage("Готово");
    };
    Driver driver(form);
    boxes.onShow = [&](const ShownBox&) { heardAtBox = driver.takeAnnouncements(); };
    form.first->setFocus();
    driver.click("First");
    // Spoken as it changed, before the box that came after it in the same handler.
    CHECK(heardAtBox == std::vector<std::string>{"нажата"});
    CHECK(boxes.texts() == std::vector<std::string>{"Готово"});
    CHECK(driver.takeAnnouncements().empty());
    CHECK(driver.readerView("Second").description == "не в фокусе");
    CHECK(driver.readerView("First").description == "нажата");
}

TEST_CASE("what one event's handlers announce is spoken as one text, though reports nest")
{
    TestForm form;
    form.first->OnClick = [&] {
        form.first->setAccessibleDescription("нажата");
        // A native call of a handler may send its window a message that is reported in turn.
        backend::report([&] { form.field->setText("1"); });
        form.first->setAccessibleDescription("нажата снова");
    };
    Driver driver(form);
    form.first->setFocus();
    driver.click("First");
    CHECK(driver.takeAnnouncements() == std::vector<std::string>{"нажата. нажата снова"});
}

TEST_CASE("a handler that fails takes what it announced along to its error box")
{
    TestForm form;
    BoxRecorder boxes;
    form.first->OnClick = [&] {
        form.first->setAccessibleDescription("нажата");
        throw Failure("сбой");
    };
    Driver driver(form);
    form.first->setFocus();
    driver.click("First");
    CHECK(boxes.texts() == std::vector<std::string>{"сбой."});
    CHECK(driver.takeAnnouncements().empty());
}

TEST_CASE("what one handler announces in two forms is spoken by each form as its own text")
{
    TestForm form;
    Form other("Other", "Другая", FrameStyle::Dialog, {200, 100}, clBtnFace(), {"Tahoma", 11});
    form.first->OnClick = [&] {
        form.announce("один");
        other.announce("два");
        form.announce("три");
    };
    Driver otherDriver(other);
    Driver driver(form);
    driver.click("First");
    CHECK(driver.takeAnnouncements() == std::vector<std::string>{"один. три"});
    CHECK(otherDriver.takeAnnouncements() == std::vector<std::string>{"два"});
    other.close();
}

// A slide that ends while the player is in another window: its tile's new place is no news
// there, and the focus brings it back with the tile when the player returns.
TEST_CASE("a description change in a form that is not active is not spoken")
{
    TestForm form;
    auto* later = create<Timer>(form, "Later", 1);
    later->OnTimer = [&] {
        later->setEnabled(false);
        form.first->setAccessibleDescription("сдвинута");
    };
    Driver driver(form);
    REQUIRE(driver.focusedName() == "First");
    driver.activateAwayAndBack([&] {
        later->setEnabled(true);
        REQUIRE(driver.waitUntil([&] { return !later->enabled(); }, 5000));
    });
    CHECK(driver.takeAnnouncements().empty());
    CHECK(driver.readerView("First").description == "сдвинута");
}

TEST_CASE("a mark is announced only while its label shows")
{
    SampleForm form;
    auto* mark = create<Label>(*form.group, "Mark", Rect{100, 20, 0, 0}, "");
    mark->setMarkedField(*form.inner);
    form.inner->setAccessibleName("Число");
    form.inner->setText("5");
    std::function<void()> hide;
    form.button->OnClick = [&] {
        hide();
        mark->setCaption("больше");
    };
    Driver driver(form);
    SUBCASE("hidden itself") { hide = [&] { mark->setVisible(false); }; }
    SUBCASE("hidden with its panel") { hide = [&] { form.group->setVisible(false); }; }
    driver.click("Press");
    CHECK(driver.takeAnnouncements().empty());
    // The same mark once it shows is the test's control: it is spoken then.
    form.button->OnClick = [&] {
        mark->setVisible(true);
        form.group->setVisible(true);
        mark->setCaption("меньше");
    };
    driver.click("Press");
    CHECK(driver.takeAnnouncements() == std::vector<std::string>{"Число 5 меньше"});
}

TEST_CASE("a new caption renames the field it names, though nothing else changes")
{
    SampleForm form;
    form.caption_->setFocusControl(*form.field);
    Driver driver(form);
    REQUIRE(driver.readerView("Field").name == "Надпись");
    // An emptied caption leaves the field no name: a name kept from before would be heard
    // where a reader finds the label's text empty.
    const std::string captions[] = {"Подпись", "", "Надпись"};
    for (const std::string& caption : captions) {
        CAPTURE(caption);
        form.caption_->setCaption(caption);
        CHECK(driver.readerView("Field").name == caption);
    }
}

// The fixed caption is 50 by 20 in a client area of 320 by 240: a control whose edge lies on
// the area's edge shows no pixel of it.
TEST_CASE("a control is offered to screen readers while one of its pixels lies in view")
{
    SampleForm form;
    Driver driver(form);
    struct Case {
        Point at;
        bool offered;
    };
    const Case cases[] = {
        {{-50, 40}, false}, {{-49, 40}, true},  {{200, -20}, false}, {{200, -19}, true},
        {{320, 40}, false}, {{319, 40}, true},  {{200, 240}, false}, {{200, 239}, true},
    };
    for (const Case& c : cases) {
        CAPTURE(c.at.x);
        CAPTURE(c.at.y);
        form.fixed->moveTo(c.at);
        CHECK(driver.readerView("Fixed").offered == c.offered);
    }
}

TEST_CASE("a panel that moves tells screen readers anew what lies in it")
{
    SampleForm form;
    create<Label>(*form.group, "Inside", Rect{100, 20, 40, 16}, "Внутри", Sizing::Fixed);
    Driver driver(form);
    REQUIRE(driver.readerView("Inside").offered);
    form.group->moveTo({10, 240});
    CHECK_FALSE(driver.readerView("Inside").offered);
    form.group->moveTo({10, 110});
    CHECK(driver.readerView("Inside").offered);
}

TEST_CASE("what lies beyond the client area is offered to screen readers only if keys reach it")
{
    SampleForm form;
    Driver driver(form);
    CHECK(driver.readerView("Caption").offered);
    form.caption_->moveTo({320, 40});
    CHECK_FALSE(driver.readerView("Caption").offered);
    form.caption_->moveTo({10, -30});
    CHECK_FALSE(driver.readerView("Caption").offered);
    // Its last pixel in view is enough.
    form.caption_->moveTo({319, 40});
    CHECK(driver.readerView("Caption").offered);
    // A panel moved out takes what lies in it along.
    form.group->moveTo({10, 240});
    CHECK_FALSE(driver.readerView("Group").offered);
    // A field can still take the focus by Tab, so it is offered wherever it lies.
    CHECK(driver.readerView("Inner").offered);
    form.group->moveTo({10, 110});
    CHECK(driver.readerView("Group").offered);
    form.button->moveTo({400, 300});
    CHECK(driver.readerView("Press").offered);
}

TEST_CASE("a label names one field at a time: naming a second lets the first go")
{
    SampleForm form;
    Driver driver(form);
    form.caption_->setFocusControl(*form.field);
    CHECK(driver.readerView("Field").name == "Надпись");
    form.caption_->setFocusControl(*form.inner);
    CHECK(driver.readerView("Inner").name == "Надпись");
    CHECK(driver.readerView("Field").name == "");
    // Nor does the first follow the caption any longer.
    form.caption_->setCaption("Другая");
    CHECK(driver.readerView("Inner").name == "Другая");
    CHECK(driver.readerView("Field").name == "");
}

TEST_CASE("senderAs gives the sender as its own class and fails for another")
{
    TestForm form;
    Component& sender = *form.first;
    CHECK(&senderAs<Button>(sender) == form.first);
    CHECK_THROWS_WITH_AS(senderAs<Edit>(sender), "Invalid class typecast", Failure);
}

TEST_CASE("a disabled action does nothing when executed")
{
    TestForm form;
    auto* action = create<Action>(form, "Action1", "Новая игра");
    int runs = 0;
    action->OnExecute = [&runs] { ++runs; };
    action->execute();
    CHECK(runs == 1);
    action->setEnabled(false);
    action->execute();
    CHECK(runs == 1);
    action->setEnabled(true);
    action->execute();
    CHECK(runs == 2);
}

TEST_CASE("a label kept to its caption follows a new font, its own or its parent's")
{
    TestForm form;
    auto* group = create<GroupBox>(form, "Group", Rect{10, 80, 200, 100}, "Group");
    auto* inGroup = create<Label>(*group, "InGroup", Rect{8, 16, 1, 1}, "Первый игрок:");
    auto* own = create<Label>(*group, "Own", Rect{8, 40, 1, 1}, "Первый игрок:");
    auto* fixed = create<Label>(*group, "Fixed", Rect{8, 64, 40, 20}, "Первый игрок:", Sizing::Fixed);
    const Font small{"Tahoma", 11};
    const Font large{"Tahoma", 22};
    own->setFont(small);
    Driver driver(form);
    const Rect before = inGroup->bounds();
    CHECK(own->bounds().size() == before.size());

    group->setFont(large);
    CHECK(inGroup->font() == large);
    CHECK(inGroup->bounds().topLeft() == before.topLeft());
    CHECK(inGroup->bounds().width > before.width);
    CHECK(inGroup->bounds().height > before.height);
    // A control given a font of its own keeps it.
    CHECK(own->font() == small);
    CHECK(own->bounds().size() == before.size());
    CHECK(fixed->bounds() == Rect{8, 64, 40, 20});

    own->setFont(large);
    CHECK(own->bounds().size() == inGroup->bounds().size());
}

TEST_CASE("a control's font is the one asked for, whatever stands in for it")
{
    TestForm form;
    const Font asked{"Cordia New", 13, true};
    form.first->setFont(asked);
    CHECK(form.first->font() == asked);
    // The others keep the form's.
    CHECK(form.second->font() == Font{"Tahoma", 11});
}

TEST_CASE("a caption clicks only when pressed and released on it with the primary button")
{
    TestForm form;
    auto* caption = create<Label>(form, "Caption", Rect{10, 100, 0, 0}, "Zazavado");
    int clicks = 0;
    caption->OnClick = [&clicks] { ++clicks; };
    Driver driver(form);
    // A user who slides off the caption takes the click back.
    driver.pressAndSlideOff("Caption");
    driver.click("Caption", platform::testing::MouseButton::Secondary);
    CHECK(clicks == 0);
    driver.click("Caption");
    CHECK(clicks == 1);
}

// A user takes a click back by sliding off the caption, then presses on another and slides
// onto the first: neither press ended where it began, so neither is a click.
TEST_CASE("a press that slid off a caption leaves no click behind for a press begun elsewhere")
{
    TestForm form;
    auto* caption = create<Label>(form, "Caption", Rect{10, 100, 0, 0}, "Zazavado");
    create<Label>(form, "Other", Rect{150, 100, 0, 0}, "Тайномер");
    int clicks = 0;
    caption->OnClick = [&clicks] { ++clicks; };
    Driver driver(form);
    driver.pressAndSlideOff("Caption");
    driver.pressAndSlideOnto("Other", "Caption");
    CHECK(clicks == 0);
    driver.click("Caption");
    CHECK(clicks == 1);
}

// Closing a window with the pointer over a caption: a toolkit may tell the control left under
// the pointer that it came in while the controls over it go, with the form half destroyed.
TEST_CASE("pointer input that a form's destruction sets off reaches none of its handlers")
{
    int handled = 0;
    auto form = std::make_unique<TestForm>();
    auto* caption = create<Label>(*form, "Caption", Rect{10, 100, 0, 0}, "Zazavado");
    caption->OnMouseEnter = [&handled] { ++handled; };
    caption->OnMouseLeave = [&handled] { ++handled; };
    caption->OnClick = [&handled] { ++handled; };
    form->first->OnClick = [&handled] { ++handled; };
    Driver driver(*form);
    // While the form lives, the same input reaches them: the pointer comes from elsewhere.
    driver.click("Second");
    driver.click("Caption");
    driver.click("Second");
    REQUIRE(handled == 3);
    handled = 0;
    create<Farewell>(*form, "Farewell", [&driver] {
        driver.click("Caption");
        driver.click("First");
    });
    form.reset();
    CHECK(handled == 0);
}

TEST_CASE("the message loop runs until the main form closes, whatever other form is open")
{
    // The first form made while none exists is the main form.
    TestForm main;
    Form other("Other", "Other", FrameStyle::Dialog, {200, 100}, clBtnFace(), {"Tahoma", 11});
    auto* ticks = create<Timer>(main, "Ticks", 1);
    auto* giveUp = create<Timer>(other, "GiveUp", 3000);
    int tick = 0;
    bool gaveUp = false;
    ticks->OnTimer = [&] {
        ++tick;
        // Closing the other form ends nothing; closing the main form ends the loop while
        // the other, shown again, is still open.
        if (tick == 1)
            other.close();
        if (tick == 3)
            other.show();
        if (tick == 5)
            main.close();
    };
    giveUp->OnTimer = [&] {
        gaveUp = true;
        terminateApplication();
    };
    main.show();
    other.show();
    ticks->setEnabled(true);
    giveUp->setEnabled(true);
    CHECK(platform::testing::testApplication().run() == 0);
    CHECK_FALSE(gaveUp);
    CHECK(tick == 5);
    CHECK(other.visible());
    ticks->setEnabled(false);
    giveUp->setEnabled(false);
    other.close();
}
