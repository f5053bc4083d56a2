// The Win32 back end as the form tests cannot see it: frames, focus rules, real pointer and
// key input, the menu bar, the timer's pace, the boxes' owner and the painted picture.
#include "platform/win32/native.h"

#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/shell.h"
#include "platform/testing/driver.h"

#include <doctest/doctest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace platform;
using platform::testing::Driver;
using platform::testing::Key;
using platform::testing::MouseButton;

namespace {

const Font formFont{"Tahoma", 11, false};

// A form with one of each control, and counts of what their events reported.
class SampleForm : public Form {
public:
    explicit SampleForm(FrameStyle frame = FrameStyle::ToolWindow, bool withBar = true,
                        const std::string& caption = "Проба")
        : Form("SampleForm", caption, frame, {320, 240}, clLime, formFont)
    {
        if (withBar) {
            bar = create<MenuBar>(*this, "Bar", Rect{0, 0, 320, 25}, formFont);
            onBar = create<Action>(*this, "OnBar", "Сразу");
            inMenu = create<Action>(*this, "InMenu", "Второй");
            Action* first = create<Action>(*this, "First", "Первый");
            bar->menu().addAction(*onBar);
            Menu& game = bar->menu().addSubmenu("Игра");
            game.addAction(*first);
            game.addAction(*inMenu);
            onBar->OnExecute = [this] { ++onBarRuns; };
            inMenu->OnExecute = [this] { ++inMenuRuns; };
            first->OnExecute = [this] { ++firstRuns; };
        }
        caption_ = create<Label>(*this, "Caption", Rect{10, 40, 10, 10}, "Надпись");
        fixed = create<Label>(*this, "Fixed", Rect{200, 40, 50, 20}, "Неподвижная", Sizing::Fixed);
        field = create<Edit>(*this, "Field", Rect{10, 70, 100, 21}, "");
        button = create<Button>(*this, "Press", Rect{120, 70, 75, 25}, "Жми");
        group = create<GroupBox>(*this, "Group", Rect{10, 110, 200, 80}, "Рамка");
        inner = create<Edit>(*group, "Inner", Rect{10, 20, 80, 21}, "");
        image = create<Image>(*this, "Picture", Rect{220, 110, 60, 60});
        caption_->OnClick = [this] { ++labelClicks; };
        caption_->OnMouseEnter = [this] { ++enters; };
        caption_->OnMouseLeave = [this] { ++leaves; };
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

HWND windowOf(const Control& control)
{
    return control.native().window;
}

RECT clientOf(const Control& control)
{
    RECT client;
    GetClientRect(windowOf(control), &client);
    return client;
}

RECT workArea()
{
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

} // namespace

TEST_CASE("the client area is as asked, below the menu bar when there is one")
{
    SampleForm withBar(FrameStyle::ToolWindow, true);
    SampleForm withoutBar(FrameStyle::Dialog, false);
    Driver first(withBar);
    Driver second(withoutBar);
    CHECK(clientOf(withBar).right == 320);
    CHECK(clientOf(withBar).bottom == 240 - 25);
    CHECK(clientOf(withoutBar).right == 320);
    CHECK(clientOf(withoutBar).bottom == 240);

    // A control at y in the form's area lies y - 25 below the top of the Win32 client area.
    RECT field;
    GetWindowRect(windowOf(*withBar.field), &field);
    POINT origin{0, 0};
    ClientToScreen(windowOf(withBar), &origin);
    CHECK(field.left - origin.x == 10);
    CHECK(field.top - origin.y == 70 - 25);
    CHECK(withBar.field->bounds() == Rect{10, 70, 100, 21});
    CHECK(withBar.bar->bounds() == Rect{0, 0, 320, 25});

    RECT inner;
    GetWindowRect(windowOf(*withBar.inner), &inner);
    POINT groupOrigin{0, 0};
    ClientToScreen(windowOf(*withBar.group), &groupOrigin);
    CHECK(inner.left - groupOrigin.x == 10);
    CHECK(inner.top - groupOrigin.y == 20);
}

TEST_CASE("the frames: a tool window or a dialog frame, fixed, with only a close box")
{
    struct Case {
        const char* name;
        FrameStyle frame;
        DWORD extendedStyle;
    };
    const Case cases[] = {
        {"tool window", FrameStyle::ToolWindow, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW},
        {"dialog", FrameStyle::Dialog, WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        SampleForm form(c.frame, false, "");
        const HWND window = windowOf(form);
        const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
        const auto extended = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
        CHECK((extended & c.extendedStyle) == c.extendedStyle);
        CHECK((style & WS_SYSMENU) != 0);
        CHECK((style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX)) == 0);
        CHECK(GetWindowTextLengthW(window) == 0);
        CHECK(form.caption().empty());
    }
}

TEST_CASE("the first showing centres the frame in the work area; later ones do not move it")
{
    SampleForm form;
    Driver driver(form);
    RECT frame;
    GetWindowRect(windowOf(form), &frame);
    const RECT work = workArea();
    CHECK(std::abs((frame.left - work.left) - (work.right - frame.right)) <= 1);
    CHECK(std::abs((frame.top - work.top) - (work.bottom - frame.bottom)) <= 1);

    SetWindowPos(windowOf(form), nullptr, 17, 23, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    form.setVisible(false);
    form.show();
    driver.waitUntil([&] { return form.active(); }, 2000);
    GetWindowRect(windowOf(form), &frame);
    CHECK(frame.left == 17);
    CHECK(frame.top == 23);
}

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
    driver.press(Key::Tab);
    CHECK(driver.focusedName() == "Field");
    form.button->setVisible(false);
    driver.press(Key::Tab);
    CHECK(driver.focusedName() == "Field");
}

TEST_CASE("a focused button is pressed by Space and Enter; the arrows leave it")
{
    struct Case {
        Key key;
        int clicks;
        const char* focused;
    };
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

TEST_CASE("an edit reports each typed character before it takes it, Enter as CR")
{
    SampleForm form;
    Driver driver(form);
    form.field->setFocus();
    driver.type("Да 7");
    driver.press(Key::Enter);
    CHECK(form.typed == U"Да 7\r");
    CHECK(form.field->text() == "Да 7");
    std::string textWhenReported;
    form.field->OnKeyPress = [&](char32_t) { textWhenReported = form.field->text(); };
    driver.type("x");
    CHECK(textWhenReported == "Да 7");
    CHECK(form.field->text() == "Да 7x");
}

TEST_CASE("menu items run their actions; a disabled action's item is greyed and does nothing")
{
    SampleForm form;
    Driver driver(form);
    driver.choose("OnBar");
    driver.choose("InMenu");
    driver.choose("First");
    CHECK(form.onBarRuns == 1);
    CHECK(form.inMenuRuns == 1);
    CHECK(form.firstRuns == 1);

    form.onBar->setEnabled(false);
    form.inMenu->setEnabled(false);
    const HMENU bar = GetMenu(windowOf(form));
    CHECK((GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED) != 0);
    CHECK((GetMenuState(GetSubMenu(bar, 1), 1, MF_BYPOSITION) & MF_GRAYED) != 0);
    driver.choose("OnBar");
    driver.choose("InMenu");
    CHECK(form.onBarRuns == 1);
    CHECK(form.inMenuRuns == 1);
    // The keyboard is the form's again.
    form.field->setFocus();
    driver.type("z");
    CHECK(form.field->text() == "z");

    form.onBar->setEnabled(true);
    CHECK((GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED) == 0);
    driver.choose("OnBar");
    CHECK(form.onBarRuns == 2);
}

TEST_CASE("the timer ticks no faster than one frame of the screen, and at that pace")
{
    SampleForm form;
    Driver driver(form);
    Timer* timer = create<Timer>(form, "Ticker", 1);
    CHECK_FALSE(timer->enabled());
    const int interval = timer->deliveredIntervalMs();
    const HDC screen = GetDC(nullptr);
    const int rate = GetDeviceCaps(screen, VREFRESH);
    ReleaseDC(nullptr, screen);
    CAPTURE(rate);
    CHECK(interval * (rate > 1 ? rate : 60) >= 1000);
    CHECK(interval <= 34);
    int ticks = 0;
    timer->OnTimer = [&] { ++ticks; };
    timer->setEnabled(true);
    const auto start = std::chrono::steady_clock::now();
    driver.processEvents(600);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start).count();
    timer->setEnabled(false);
    const int expected = static_cast<int>(elapsed / interval);
    CAPTURE(interval);
    CAPTURE(elapsed);
    CHECK(ticks <= expected + 1);
    CHECK(ticks >= expected / 2);
    const int stopped = ticks;
    driver.processEvents(100);
    CHECK(ticks == stopped);
}

TEST_CASE("boxes belong to the active form, or to none before a form shows")
{
    BoxRecorder recorder;
    ShowMessage("before");
    {
        SampleForm form;
        Driver driver(form);
        ShowMessage("during");
        SampleForm other;
        Driver otherDriver(other);
        ShowError("other");
        CHECK(recorder.boxes().size() == 3);
        CHECK(recorder.boxes()[0].owner == nullptr);
        CHECK(recorder.boxes()[1].owner == &form);
        CHECK(recorder.boxes()[2].owner == &other);
    }
}

TEST_CASE("a failure in a handler shows the error box and the program goes on")
{
    BoxRecorder recorder;
    SampleForm form;
    Driver driver(form);
    form.button->OnClick = [] { throw Failure("Сбой в обработчике"); };
    driver.click("Press");
    driver.click("Caption");
    REQUIRE(recorder.boxes().size() == 1);
    CHECK(recorder.boxes()[0].kind == BoxKind::Error);
    CHECK(recorder.boxes()[0].text == "Сбой в обработчике.");
    CHECK(form.labelClicks == 1);
}

TEST_CASE("a program that cannot start is told with its full path and the system's reason")
{
    BoxRecorder recorder;
    SampleForm form;
    Driver driver(form);
    startProgram("Data\\Нет такой.exe");
    REQUIRE(recorder.boxes().size() == 1);
    std::wstring directory(MAX_PATH, L'\0');
    directory.resize(GetCurrentDirectoryW(MAX_PATH, directory.data()));
    const std::string text = recorder.boxes()[0].text;
    CHECK(text.rfind("Cannot start \"" + platform::win32::narrow(directory)
                         + "\\Data\\Нет такой.exe\". ", 0) == 0);
    CHECK(text.find("\r") == std::string::npos);
    CHECK(text.substr(text.size() - 2) != "..");
    CHECK(recorder.boxes()[0].owner == &form);
    CHECK(programFile("Data\\Zazavado.exe") == "Data\\Zazavado.exe");
}

TEST_CASE("the image paints its picture from the top-left corner, the form's colour beside it")
{
    SampleForm form;
    Driver driver(form);
    Picture picture;
    picture.width = 3;
    picture.height = 2;
    picture.rgb = {255, 0, 0, 0, 0, 255, 0, 0, 255, 10, 20, 30, 10, 20, 30, 10, 20, 30};
    form.image->setPicture(picture);
    CHECK(form.image->pictureSize() == Size{3, 2});
    UpdateWindow(windowOf(*form.image));
    driver.processEvents(50);
    const HDC dc = GetDC(windowOf(*form.image));
    CHECK(GetPixel(dc, 0, 0) == RGB(255, 0, 0));
    CHECK(GetPixel(dc, 1, 0) == RGB(0, 0, 255));
    CHECK(GetPixel(dc, 2, 1) == RGB(10, 20, 30));
    CHECK(GetPixel(dc, 10, 10) == RGB(0, 255, 0));
    ReleaseDC(windowOf(*form.image), dc);
}

TEST_CASE("typing goes on after the text a field was made with or given")
{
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
