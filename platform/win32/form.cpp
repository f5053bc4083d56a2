// The form's window on Win32: a fixed frame sized to its client area, centred once.
#include "platform/win32/native.h"

#include "platform/failure.h"
#include "platform/system_error.h"

#include <algorithm>

namespace platform {
namespace win32 {
namespace {

// Both frames are fixed: no sizing border, no maximise or minimise box.
constexpr DWORD frameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

DWORD frameExtendedStyle(FrameStyle frame)
{
    // A tool window would have no taskbar button of its own; every form of ours has one.
    return (frame == FrameStyle::ToolWindow ? WS_EX_TOOLWINDOW : WS_EX_DLGMODALFRAME)
           | WS_EX_APPWINDOW;
}

} // namespace

FormWindow::FormWindow(const backend::FormSettings& settings, backend::WindowEvents& events)
    : Window(events, ROLE_SYSTEM_WINDOW), clientSize_(settings.clientSize), colour_(settings.colour),
      brush_(CreateSolidBrush(colourRef(settings.colour)))
{
    registerWindowClasses();
    const HWND made = CreateWindowExW(frameExtendedStyle(settings.frame), formClass,
                                      widen(settings.caption).c_str(), frameStyle, CW_USEDEFAULT,
                                      CW_USEDEFAULT, clientSize_.width, clientSize_.height,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!made) {
        DeleteObject(brush_);
        throw Failure("Cannot create a window: " + describeSystemError(GetLastError()));
    }
    adopt(made);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(settings.font)), FALSE);
}

FormWindow::~FormWindow()
{
    // The window goes before its brush.
    destroy();
    DeleteObject(brush_);
}

void FormWindow::setBounds(const Rect& bounds)
{
    clientSize_ = bounds.size();
    fitFrame();
}

void FormWindow::setFont(const Font& font)
{
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font)), TRUE);
}

void FormWindow::setVisible(bool visible)
{
    visible ? show() : hide();
}

void FormWindow::setEnabled(bool enabled)
{
    EnableWindow(handle(), enabled);
}

void FormWindow::takeFocus()
{
    SetFocus(handle());
}

void FormWindow::show()
{
    if (!shownOnce_) {
        shownOnce_ = true;
        fitFrame();
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        RECT frame;
        GetWindowRect(handle(), &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(handle(), nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
}

void FormWindow::hide()
{
    ShowWindow(handle(), SW_HIDE);
}

bool FormWindow::active() const
{
    return GetActiveWindow() == handle();
}

void FormWindow::setMenu(HMENU menu, int barHeight)
{
    SetMenu(handle(), menu);
    barHeight_ = barHeight;
    for (Child* child : children_)
        child->placeAgain();
    fitFrame();
}

void FormWindow::redrawBar() const
{
    // Before a form first shows, its bar is laid out and drawn by the fitting of its frame.
    if (shownOnce_)
        DrawMenuBar(handle());
}

void FormWindow::childMade(Child& child)
{
    children_.push_back(&child);
}

void FormWindow::childGone(Child& child)
{
    std::erase(children_, &child);
}

UINT FormWindow::addCommand(std::function<void()> command)
{
    // Menu commands are 16-bit; ids below 100 are left to the system's own.
    if (nextCommand_ > 0xFFFF)
        throw Failure("Too many menu items");
    commands_[nextCommand_] = std::move(command);
    return nextCommand_++;
}

void FormWindow::removeCommand(UINT id)
{
    commands_.erase(id);
}

bool FormWindow::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (childNotification(message, wParam, lParam, result))
        return true;
    switch (message) {
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            if (const auto found = commands_.find(LOWORD(wParam)); found != commands_.end()) {
                const std::function<void()> command = found->second;
                command();
            }
            return true;
        }
        return false;
    // The layer moves the focus on activation; the default would give it to the frame.
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            events().activated();
        return true;
    case WM_SETFOCUS:
        events().focusReceived();
        return true;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(handle(), &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, brush_);
        result = 1;
        return true;
    }
    case WM_CLOSE:
        events().closeRequested();
        return true;
    }
    return false;
}

void FormWindow::fitFrame()
{
    // A form's frame is fitted when it first shows, and at each change after that.
    if (!shownOnce_)
        return;
    const HWND window = handle();
    const Size wanted{clientSize_.width, clientSize_.height - barHeight_};
    RECT client;
    GetClientRect(window, &client);
    if (client.right - client.left == wanted.width && client.bottom - client.top == wanted.height)
        return;
    RECT frame{0, 0, wanted.width, wanted.height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)),
                       GetMenu(window) != nullptr,
                       static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar's real height is known only once it is laid out; correct by what came out.
    GetClientRect(window, &client);
    const int moreWidth = wanted.width - (client.right - client.left);
    const int moreHeight = wanted.height - (client.bottom - client.top);
    if (moreWidth != 0 || moreHeight != 0) {
        RECT outer;
        GetWindowRect(window, &outer);
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + moreWidth,
                     outer.bottom - outer.top + moreHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void registerWindowClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = windowProc;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hIcon = applicationIcon(false);
    form.hIconSm = applicationIcon(true);
    form.lpszClassName = formClass;
    RegisterClassExW(&form);

    WNDCLASSEXW image{};
    image.cbSize = sizeof image;
    image.lpfnWndProc = windowProc;
    image.hInstance = GetModuleHandleW(nullptr);
    image.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    image.lpszClassName = imageClass;
    RegisterClassExW(&image);
}

} // namespace win32

namespace backend {

Colour buttonFaceColour()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

std::unique_ptr<NativeForm> createForm(const FormSettings& settings, WindowEvents& events)
{
    return std::make_unique<win32::FormWindow>(settings, events);
}

} // namespace backend
} // namespace platform
