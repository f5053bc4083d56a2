// The test driver on Win32: real input through SendInput, which reaches the windows the way a
// user's pointer and keyboard do, and the program's own message loop.
#include "platform/testing/driver.h"
#include "platform/testing/probe.h"

#include "platform/desktop.h"
#include "platform/system_error.h"
#include "platform/win32/native.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {
namespace {

using Clock = std::chrono::steady_clock;

bool loopEnding()
{
    return platform::desktop().loopRunning && platform::desktop().loopEnding;
}

// Takes the next message, or the next but a timer's tick.
bool nextMessage(MSG& message, bool ticks)
{
    if (ticks)
        return PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    return PeekMessageW(&message, nullptr, 0, WM_TIMER - 1, PM_REMOVE)
           || PeekMessageW(&message, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE);
}

// Dispatches the next message, or the next but a timer's tick; false when there was none to
// dispatch. Once the program's own loop is to end, its WM_QUIT is left for it.
bool dispatchNext(bool ticks = true)
{
    if (loopEnding())
        return false;
    MSG message;
    if (!nextMessage(message, ticks))
        return false;
    if (message.message == WM_QUIT) {
        if (loopEnding())
            PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    win32::dispatchMessage(message);
    return true;
}

void pump(bool ticks = true)
{
    while (dispatchNext(ticks)) {
    }
}

void pumpFor(std::chrono::milliseconds time)
{
    const auto end = Clock::now() + time;
    for (;;) {
        pump();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()),
                                  QS_ALLINPUT);
    }
}

// Lets the input just sent arrive and be handled: until the queue stays empty over two looks,
// in which Wine also turns what the X server reported into messages. A running timer's ticks
// are left to the test's own waiting, so that what the input starts is seen from its start.
void settle()
{
    constexpr UINT allButTicks = QS_ALLINPUT & ~QS_TIMER;
    const auto end = Clock::now() + std::chrono::milliseconds(200);
    int quietWaits = 0;
    while (quietWaits < 2 && Clock::now() < end) {
        if (HIWORD(GetQueueStatus(allButTicks)) != 0) {
            pump(false);
            quietWaits = 0;
        } else {
            ++quietWaits;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, allButTicks);
        }
    }
    pump(false);
}

void send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    settle();
}

INPUT keyInput(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    const bool extended = key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void tap(std::vector<INPUT>& inputs, WORD key, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        inputs.push_back(keyInput(key, false));
        inputs.push_back(keyInput(key, true));
    }
}

void movePointer(POINT to)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((to.x * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>((to.y * 65536LL + height - 1) / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    send({input});
    POINT now;
    if (GetCursorPos(&now) && (now.x != to.x || now.y != to.y)) {
        SetCursorPos(to.x, to.y);
        settle();
    }
}

// Each text by the form window that its live region lies in.
probe::Heard<HWND>& heardAnnouncements()
{
    static probe::Heard<HWND> heard;
    return heard;
}

struct Releasing {
    void operator()(IUnknown* object) const { object->Release(); }
};
using ReaderObject = std::unique_ptr<IAccessible, Releasing>;

VARIANT itself()
{
    VARIANT child{};
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// A text a call gave, freed.
std::string taken(BSTR text)
{
    std::string utf8 = text ? win32::narrow(text) : std::string();
    SysFreeString(text);
    return utf8;
}

std::vector<std::string>& focusMoves()
{
    static std::vector<std::string> moves;
    return moves;
}

// A live region that changed, or an object that took the focus, is what screen readers on
// Windows speak at once: its name, as they read it when the event comes, a live region's as
// the window's that it lies in.
void CALLBACK hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                   DWORD)
{
    IAccessible* accessible = nullptr;
    VARIANT which{};
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                         static_cast<DWORD>(child), &accessible, &which))
        || !accessible)
        return;
    const ReaderObject heard(accessible);
    BSTR name = nullptr;
    heard->get_accName(which, &name);
    if (event == EVENT_OBJECT_FOCUS)
        focusMoves().push_back(taken(name));
    else
        heardAnnouncements().add(GetAncestor(window, GA_ROOT), taken(name));
}

// Follows the program's live regions and focus as a screen reader does: the events come
// through the message queue, and the hooks last as long as the process.
void listenAsScreenReader()
{
    static const HWINEVENTHOOK hooks[] = {
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        hear, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT),
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, hear,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT),
    };
    (void)hooks;
}

} // namespace

// What showing queued is left to the waiting and the first input: pumped here, it told a
// control where the last test left the pointer that the pointer came in.
void probe::show(Form& form)
{
    listenAsScreenReader();
    heardAnnouncements().clear();
    focusMoves().clear();
    form.show();
}

bool probe::holdsFocus(const Control& control)
{
    const HWND focus = GetFocus();
    return focus && win32::handleOf(control) == focus;
}

bool probe::focusNowhere()
{
    return !GetFocus();
}

// One message at a time: on a busy machine a timer's next tick may be due before its last one
// is handled, and one pump would take both.
void probe::handleNext()
{
    if (!dispatchNext())
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
}

namespace {

HWND windowToClick(const Control& control)
{
    const HWND window = win32::handleOf(control);
    if (!window)
        throw std::logic_error("the control " + control.name() + " has no window to click");
    return window;
}

void moveToMiddle(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    movePointer({(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
}

// The primary button going down or up, whichever physical button it is.
INPUT primaryButton(bool down)
{
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (down)
        input.mi.dwFlags = swapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    else
        input.mi.dwFlags = swapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    return input;
}

} // namespace

Rect Driver::shownBounds(const Control& control) const
{
    const HWND window = win32::handleOf(control);
    const int barHeight = dynamic_cast<win32::FormWindow&>(backend::nativeOf(form_)).barHeight();
    RECT rect;
    if (&control == &form_) {
        GetClientRect(window, &rect);
        return {0, 0, rect.right, rect.bottom + barHeight};
    }
    GetWindowRect(window, &rect);
    const HWND parent = GetParent(window);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    // Controls straight on the form lie the bar's place higher than the layer places them.
    const int offset = parent == win32::handleOf(form_) ? barHeight : 0;
    return {rect.left, rect.top + offset, rect.right - rect.left, rect.bottom - rect.top};
}

namespace {

HFONT fontOf(const Control& control)
{
    return reinterpret_cast<HFONT>(SendMessageW(win32::handleOf(control), WM_GETFONT, 0, 0));
}

} // namespace

int Driver::shownFontHeight(const Control& control) const
{
    LOGFONTW font{};
    GetObjectW(fontOf(control), sizeof font, &font);
    return font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
}

Size Driver::shownCaptionSize(const Label& label) const
{
    const HWND window = win32::handleOf(label);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, fontOf(label));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return {extent.cx, metrics.tmHeight};
}

bool Driver::menuBarInOneRow() const
{
    const HWND window = win32::handleOf(form_);
    const HMENU bar = GetMenu(window);
    std::vector<LONG> tops;
    for (int item = 0; item < GetMenuItemCount(bar); ++item) {
        RECT rect;
        if (!GetMenuItemRect(window, bar, static_cast<UINT>(item), &rect))
            return false;
        tops.push_back(rect.top);
    }
    return !tops.empty() && std::adjacent_find(tops.begin(), tops.end(), std::not_equal_to<>())
                                == tops.end();
}

bool Driver::itemShownEnabled(std::string_view actionName) const
{
    const std::vector<std::size_t> path = menuPath(find<Action>(actionName));
    HMENU menu = GetMenu(win32::handleOf(form_));
    for (std::size_t depth = 0; depth + 1 < path.size(); ++depth)
        menu = GetSubMenu(menu, static_cast<int>(path[depth]));
    const UINT state = GetMenuState(menu, static_cast<UINT>(path.back()), MF_BYPOSITION);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

double Driver::devicePixelRatio() const
{
    return 1;
}

Picture Driver::shownPixels(const Control& control) const
{
    const HWND window = win32::handleOf(control);
    UpdateWindow(window);
    RECT client;
    GetClientRect(window, &client);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    const HDC shown = GetDC(window);
    const HDC memory = CreateCompatibleDC(shown);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(shown, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, client.right, client.bottom, shown, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    Picture pixels{client.right, client.bottom, {}};
    // Each pixel of the section is blue, green, red and a byte unused.
    const auto* bytes = static_cast<const std::uint8_t*>(bits);
    for (long pixel = 0; pixel < long(client.right) * client.bottom; ++pixel)
        pixels.rgb.insert(pixels.rgb.end(),
                          {bytes[pixel * 4 + 2], bytes[pixel * 4 + 1], bytes[pixel * 4]});
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, shown);
    return pixels;
}

void Driver::click(std::string_view control, MouseButton button)
{
    moveToMiddle(windowToClick(find(control)));

    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    DWORD down = MOUSEEVENTF_LEFTDOWN;
    DWORD up = MOUSEEVENTF_LEFTUP;
    if ((button == MouseButton::Primary) == swapped) {
        down = MOUSEEVENTF_RIGHTDOWN;
        up = MOUSEEVENTF_RIGHTUP;
    }
    if (button == MouseButton::Middle) {
        down = MOUSEEVENTF_MIDDLEDOWN;
        up = MOUSEEVENTF_MIDDLEUP;
    }
    INPUT press{};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = down;
    INPUT release = press;
    release.mi.dwFlags = up;
    send({press, release});
}

void Driver::pressAndSlideOff(std::string_view control)
{
    const HWND window = windowToClick(find(control));
    moveToMiddle(window);
    send({primaryButton(true)});
    RECT frame;
    GetWindowRect(window, &frame);
    movePointer({frame.right + 5, (frame.top + frame.bottom) / 2});
    send({primaryButton(false)});
}

void Driver::pressAndSlideOnto(std::string_view from, std::string_view to)
{
    const HWND end = windowToClick(find(to));
    moveToMiddle(windowToClick(find(from)));
    send({primaryButton(true)});
    moveToMiddle(end);
    send({primaryButton(false)});
}

void Driver::choose(std::string_view actionName)
{
    const Action& action = find<Action>(actionName);
    const std::vector<std::size_t> path = menuPath(action);

    // F10 selects the bar's first entry; the arrows walk to the item, Enter chooses it.
    std::vector<INPUT> keys;
    tap(keys, VK_F10);
    tap(keys, VK_RIGHT, static_cast<int>(path[0]));
    for (std::size_t depth = 1; depth < path.size(); ++depth) {
        tap(keys, depth == 1 ? VK_DOWN : VK_RIGHT);
        tap(keys, VK_DOWN, static_cast<int>(path[depth]));
    }
    tap(keys, VK_RETURN);
    // A greyed item does nothing and leaves the menu open; the user leaves it with Escape.
    if (!action.enabled())
        tap(keys, VK_ESCAPE, static_cast<int>(path.size()) + 1);
    send(keys);
}

void Driver::type(std::string_view utf8Text)
{
    for (const wchar_t unit : win32::widen(utf8Text)) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wScan = unit;
        down.ki.dwFlags = KEYEVENTF_UNICODE;
        INPUT up = down;
        up.ki.dwFlags |= KEYEVENTF_KEYUP;
        send({down, up});
    }
}

void Driver::press(Key key, Modifiers held)
{
    std::vector<WORD> modifiers;
    if (held.shift || key == Key::BackTab)
        modifiers.push_back(VK_SHIFT);
    if (held.control)
        modifiers.push_back(VK_CONTROL);
    if (held.alt)
        modifiers.push_back(VK_MENU);
    if (held.logo)
        modifiers.push_back(VK_LWIN);
    std::vector<INPUT> keys;
    for (const WORD modifier : modifiers)
        keys.push_back(keyInput(modifier, false));
    switch (key) {
    case Key::Enter: tap(keys, VK_RETURN); break;
    case Key::Space: tap(keys, VK_SPACE); break;
    case Key::Tab:
    case Key::BackTab: tap(keys, VK_TAB); break;
    case Key::Left: tap(keys, VK_LEFT); break;
    case Key::Right: tap(keys, VK_RIGHT); break;
    case Key::Up: tap(keys, VK_UP); break;
    case Key::Down: tap(keys, VK_DOWN); break;
    }
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        keys.push_back(keyInput(*modifier, true));
    send(keys);
}

namespace {

// What a screen reader reads of the control, given by the system as it gives it any screen
// reader, through WM_GETOBJECT: the client object of its window, or for the bar, which has no
// window of its own, the form's menu.
ReaderObject readerObjectOf(const Control& control, const Form& form)
{
    const HWND window = win32::handleOf(control);
    const LONG object = window ? OBJID_CLIENT : OBJID_MENU;
    IAccessible* accessible = nullptr;
    const HRESULT result =
        AccessibleObjectFromWindow(window ? window : win32::handleOf(form),
                                   static_cast<DWORD>(object), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&accessible));
    if (FAILED(result) || !accessible)
        throw std::runtime_error("no accessible object of " + control.name() + ": "
                                 + describeSystemError(static_cast<unsigned long>(result)));
    return ReaderObject(accessible);
}

ReaderRole readerRole(const VARIANT& role)
{
    if (role.vt != VT_I4)
        return ReaderRole::Other;
    switch (role.lVal) {
    case ROLE_SYSTEM_WINDOW:
    case ROLE_SYSTEM_DIALOG: return ReaderRole::Window;
    case ROLE_SYSTEM_STATICTEXT: return ReaderRole::Label;
    case ROLE_SYSTEM_TEXT: return ReaderRole::Field;
    case ROLE_SYSTEM_PUSHBUTTON: return ReaderRole::Button;
    case ROLE_SYSTEM_GROUPING: return ReaderRole::Panel;
    case ROLE_SYSTEM_GRAPHIC: return ReaderRole::Image;
    case ROLE_SYSTEM_MENUBAR: return ReaderRole::MenuBar;
    default: return ReaderRole::Other;
    }
}

} // namespace

ReaderView Driver::readerView(const Control& control) const
{
    const ReaderObject object = readerObjectOf(control, form_);
    BSTR name = nullptr;
    BSTR description = nullptr;
    BSTR value = nullptr;
    BSTR action = nullptr;
    VARIANT role{};
    VARIANT state{};
    object->get_accName(itself(), &name);
    object->get_accDescription(itself(), &description);
    object->get_accValue(itself(), &value);
    object->get_accDefaultAction(itself(), &action);
    object->get_accRole(itself(), &role);
    object->get_accState(itself(), &state);
    const LONG states = state.vt == VT_I4 ? state.lVal : 0;
    return {readerRole(role), taken(name), taken(description), taken(value),
            (states & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0,
            (states & STATE_SYSTEM_UNAVAILABLE) == 0, !taken(action).empty(),
            (states & STATE_SYSTEM_FOCUSED) != 0};
}

std::vector<std::string> Driver::takeAnnouncements()
{
    settle();
    return heardAnnouncements().take(win32::handleOf(form_));
}

std::vector<std::string> Driver::takeFocusMoves()
{
    settle();
    return std::exchange(focusMoves(), {});
}

void Driver::doDefaultAction(std::string_view control)
{
    const ReaderObject object = readerObjectOf(find(control), form_);
    if (FAILED(object->accDoDefaultAction(itself())))
        throw std::logic_error("no default action on " + std::string(control));
    settle();
}

void Driver::activateAwayAndBack(const std::function<void()>& whileAway)
{
    const HWND other = CreateWindowExW(WS_EX_APPWINDOW, win32::formClass, L"", WS_OVERLAPPEDWINDOW,
                                       0, 0, 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr),
                                       nullptr);
    ShowWindow(other, SW_SHOW);
    SetForegroundWindow(other);
    waitUntil([other] { return GetActiveWindow() == other; }, 5000);
    if (whileAway)
        whileAway();
    SetForegroundWindow(win32::handleOf(form_));
    waitUntil([this] { return form_.active(); }, 5000);
    DestroyWindow(other);
    settle();
}

void Driver::processEvents(int milliseconds)
{
    if (milliseconds > 0)
        pumpFor(std::chrono::milliseconds(milliseconds));
    else
        pump();
}

void Driver::holdEvents(int milliseconds)
{
    Sleep(static_cast<DWORD>(milliseconds));
}

} // namespace platform::testing
