// The Win32 back end in its own terms: frames, the client area below the native menu bar,
// greyed menu items, the screen's refresh rate, the system's words, the painted picture, the
// tracking of a caption's leaving, the events that tell screen readers of a change, the live
// region of announcements, and the system's words for what screen readers do.
#include "platform/win32/native.h"

#include "platform/dialogs.h"
#include "platform/failure.h"
#include "platform/shell.h"
#include "platform/timer.h"
#include "platform/testing/driver.h"
#include "platform/tests/sample_form.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using platform::testing::Driver;
using platform::testing::Key;
using platform::testing::MouseButton;

namespace {

const Font formFont = platform::testing::sampleFont;
using platform::testing::SampleForm;

HWND windowOf(const Control& control)
{
    return platform::win32::handleOf(control);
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

// The WinEvents of this process, as screen readers follow them.
std::vector<std::pair<DWORD, HWND>> winEvents;

void CALLBACK noteWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                           DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        winEvents.emplace_back(event, window);
}

std::vector<HWND> childrenOf(HWND window)
{
    std::vector<HWND> children;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The text of the form's live region: its child of no size.
std::wstring liveRegionText(HWND form)
{
    for (const HWND child : childrenOf(form)) {
        RECT bounds;
        GetWindowRect(child, &bounds);
        if (!IsRectEmpty(&bounds))
            continue;
        wchar_t text[64] = {};
        GetWindowTextW(child, text, 64);
        return text;
    }
    return {};
}

// What a screen reader reads of the control's client object: its default action and
// whether it takes the focus.
struct ReaderFacts {
    std::wstring defaultAction;
    bool focusable = false;
};

ReaderFacts readerFactsOf(const Control& control)
{
    IAccessible* object = nullptr;
    REQUIRE(SUCCEEDED(AccessibleObjectFromWindow(windowOf(control),
                                                 static_cast<DWORD>(OBJID_CLIENT),
                                                 __uuidof(IAccessible),
                                                 reinterpret_cast<void**>(&object))));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR action = nullptr;
    VARIANT state{};
    object->get_accDefaultAction(self, &action);
    object->get_accState(self, &state);
    object->Release();
    ReaderFacts facts{action ? action : L"",
                      state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_FOCUSABLE) != 0};
    SysFreeString(action);
    return facts;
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

TEST_CASE("a disabled action's items are greyed in the window's own menu")
{
    SampleForm form;
    Driver driver(form);
    const HMENU bar = GetMenu(windowOf(form));
    form.onBar->setEnabled(false);
    form.inMenu->setEnabled(false);
    CHECK((GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED) != 0);
    CHECK((GetMenuState(GetSubMenu(bar, 1), 1, MF_BYPOSITION) & MF_GRAYED) != 0);
    CHECK((GetMenuState(GetSubMenu(bar, 1), 0, MF_BYPOSITION) & MF_GRAYED) == 0);
    form.onBar->setEnabled(true);
    CHECK((GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED) == 0);
}

TEST_CASE("the timer is paced by the screen's refresh rate as the system tells it")
{
    SampleForm form;
    Timer* timer = create<Timer>(form, "Ticker", 1);
    const HDC screen = GetDC(nullptr);
    const int rate = GetDeviceCaps(screen, VREFRESH);
    ReleaseDC(nullptr, screen);
    CAPTURE(rate);
    CHECK(timer->deliveredIntervalMs() * (rate > 1 ? rate : 60) >= 1000);
    CHECK(timer->deliveredIntervalMs() == frameMs(rate));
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

// A game started from the menu opens its window over the pointer, which need not move: only
// the tracking of the pointer's leaving can tell the caption. Windows ends that tracking when
// a press captures the pointer, so the release must start it again before the click's
// handler runs. Wine keeps the tracking through the capture; here the caption's coming ends
// it, as Windows' capture would.
TEST_CASE("a click's handler runs with the caption's leaving tracked again after the capture")
{
    SampleForm form;
    Driver driver(form);
    const HWND caption = windowOf(*form.caption_);
    form.caption_->OnMouseEnter = [caption] {
        TRACKMOUSEEVENT cancel{sizeof cancel, TME_CANCEL | TME_LEAVE, caption, 0};
        TrackMouseEvent(&cancel);
    };
    TRACKMOUSEEVENT tracked{sizeof tracked, TME_QUERY, nullptr, 0};
    form.caption_->OnClick = [&tracked] { TrackMouseEvent(&tracked); };
    driver.click("Press");
    driver.click("Caption");
    CHECK(tracked.hwndTrack == caption);
    CHECK((tracked.dwFlags & TME_LEAVE) != 0);
}

TEST_CASE("screen readers following a shown window are told when what they read changes")
{
    SampleForm form;
    Driver driver(form);
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                        noteWinEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    struct Case {
        const char* name;
        std::function<void()> change;
        const Control& control;
        DWORD event;
    };
    const Case cases[] = {
        {"a name", [&] { form.caption_->setAccessibleName("Имя"); }, *form.caption_,
         EVENT_OBJECT_NAMECHANGE},
        {"a description", [&] { form.button->setAccessibleDescription("Описание"); },
         *form.button, EVENT_OBJECT_DESCRIPTIONCHANGE},
        {"out of view", [&] { form.fixed->moveTo({320, 40}); }, *form.fixed,
         EVENT_OBJECT_STATECHANGE},
        {"back in view", [&] { form.fixed->moveTo({200, 40}); }, *form.fixed,
         EVENT_OBJECT_STATECHANGE},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        driver.processEvents();
        winEvents.clear();
        c.change();
        driver.processEvents();
        const std::pair<DWORD, HWND> told{c.event, windowOf(c.control)};
        CHECK(std::count(winEvents.begin(), winEvents.end(), told) == 1);
    }
    UnhookWinEvent(hook);
}

// Screen readers speak what the live region says as it changes. A sighted player sees nothing
// of it, no key reaches it, and no field is named by it, as Windows names a field by the text
// before it.
TEST_CASE("announcements are said by a live region that nothing shows and nothing reaches")
{
    SampleForm form;
    Driver driver(form);
    std::string said;
    form.button->OnClick = [&] { form.button->setAccessibleDescription(said); };
    form.button->setFocus();
    // A press that says nothing, so that the button looks pressed by a key before as after.
    driver.press(Key::Space);
    driver.processEvents(50);
    REQUIRE(driver.takeAnnouncements().empty());
    const HWND window = windowOf(form);
    const Picture pixels = driver.shownPixels(form);
    const std::vector<HWND> controls = childrenOf(window);
    const std::string fieldName = driver.readerView("Field").name;

    said = "один";
    driver.press(Key::Space);
    CHECK(driver.takeAnnouncements() == std::vector<std::string>{"один"});
    said = "два";
    driver.press(Key::Space);
    CHECK(driver.takeAnnouncements() == std::vector<std::string>{"два"});
    driver.processEvents(50);

    std::vector<HWND> made;
    for (const HWND child : childrenOf(window))
        if (std::find(controls.begin(), controls.end(), child) == controls.end())
            made.push_back(child);
    REQUIRE(made.size() == 1);
    wchar_t text[16] = {};
    GetWindowTextW(made[0], text, 16);
    CHECK(std::wstring(text) == L"два");
    RECT bounds;
    GetWindowRect(made[0], &bounds);
    CHECK(IsRectEmpty(&bounds));
    CHECK((GetWindowLongW(made[0], GWL_STYLE) & WS_TABSTOP) == 0);
    CHECK(driver.shownPixels(form).rgb == pixels.rgb);
    CHECK(driver.focusedName() == "Press");
    CHECK(driver.readerView("Field").name == fieldName);
}

TEST_CASE("screen readers are told the system's words for a default action, and what takes the focus")
{
    SampleForm form;
    Driver driver(form);
    struct Case {
        const char* name;
        const Control& control;
        const wchar_t* defaultAction;
        bool focusable;
    };
    const Case cases[] = {
        {"a button", *form.button, L"Press", true},
        {"a caption that is clicked", *form.caption_, L"Click", false},
        {"a caption that is not", *form.fixed, L"", false},
        {"a field", *form.field, nullptr, true},
        {"a panel", *form.group, nullptr, false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const ReaderFacts facts = readerFactsOf(c.control);
        if (c.defaultAction)
            CHECK(facts.defaultAction == c.defaultAction);
        CHECK(facts.focusable == c.focusable);
    }
}

// The tile that slid says its new place by the live region; a screen reader that speaks each
// description change of the focus would say it again.
TEST_CASE("a description change that the form announces is not told again as a change")
{
    SampleForm form;
    form.button->OnClick = [&] { form.button->setAccessibleDescription("сдвинута"); };
    Driver driver(form);
    form.button->setFocus();
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                        noteWinEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    driver.processEvents();
    winEvents.clear();
    driver.press(Key::Space);
    CHECK(driver.takeAnnouncements() == std::vector<std::string>{"сдвинута"});
    driver.processEvents(50);
    CHECK(winEvents.empty());
    CHECK(driver.readerView("Press").description == "сдвинута");
    UnhookWinEvent(hook);
}

TEST_CASE("each form's announcement is said by that form's own live region")
{
    SampleForm form;
    SampleForm other(FrameStyle::Dialog, false, "Другая");
    form.button->OnClick = [&] {
        form.announce("один");
        other.announce("два");
    };
    Driver otherDriver(other);
    Driver driver(form);
    driver.click("Press");
    CHECK(driver.takeAnnouncements() == std::vector<std::string>{"один"});
    CHECK(otherDriver.takeAnnouncements() == std::vector<std::string>{"два"});
    CHECK(liveRegionText(windowOf(form)) == L"один");
    CHECK(liveRegionText(windowOf(other)) == L"два");
    other.close();
}
