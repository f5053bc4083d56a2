// Forms on Win32: fixed frames sized to their client area, centred once, and the focus rules.
#include "platform/win32/native.h"

#include "platform/failure.h"

#include <vector>

namespace platform {
namespace win32 {
namespace {

const Form* lastActiveForm = nullptr;

bool effectivelyEnabled(const Control& control)
{
    for (const Control* up = &control; up; up = up->native().parent)
        if (up->native().window && !IsWindowEnabled(up->native().window))
            return false;
    return true;
}

bool isTabStop(const Control& control)
{
    const Control::Native& native = control.native();
    return (native.kind == ControlKind::Edit || native.kind == ControlKind::Button)
           && IsWindowVisible(native.window) && effectivelyEnabled(control);
}

std::vector<Control*> tabStops(const Form& form)
{
    std::vector<Control*> stops;
    for (Component* component : form.components())
        if (auto* control = dynamic_cast<Control*>(component); control && isTabStop(*control))
            stops.push_back(control);
    return stops;
}

void focusByKeyboard(Control& control)
{
    SetFocus(control.native().window);
    // A field reached from the keyboard has its text selected, ready to be typed over.
    if (control.native().kind == ControlKind::Edit)
        SendMessageW(control.native().window, EM_SETSEL, 0, -1);
}

void focusOnActivation(Form& form)
{
    Control* holder = form.native().focusHolder;
    if (holder && isTabStop(*holder)) {
        SetFocus(holder->native().window);
        return;
    }
    // Only Tab selects a field's text; activation leaves it as it was.
    const std::vector<Control*> stops = tabStops(form);
    SetFocus(stops.empty() ? form.native().window : stops.front()->native().window);
}

// Both frames are fixed: no sizing border, no maximise or minimise box.
constexpr DWORD frameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

DWORD frameExtendedStyle(FrameStyle frame)
{
    // A tool window would have no taskbar button of its own; every form of ours has one.
    return (frame == FrameStyle::ToolWindow ? WS_EX_TOOLWINDOW : WS_EX_DLGMODALFRAME)
           | WS_EX_APPWINDOW;
}

LRESULT formMessage(Form& form, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (handleParentMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_COMMAND:
        if (lParam == 0 && HIWORD(wParam) == 0) {
            if (Action* action = actionWithId(LOWORD(wParam)))
                action->execute();
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            lastActiveForm = &form;
            focusOnActivation(form);
        }
        return 0;
    case WM_SETFOCUS:
        form.native().focusHolder = nullptr;
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, form.native().brush);
        return 1;
    }
    case WM_CLOSE:
        form.close();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK formProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Control::Native* native = nativeOf(window);
    if (!native || !native->owner)
        return DefWindowProcW(window, message, wParam, lParam);
    try {
        return formMessage(static_cast<Form&>(*native->owner), window, message, wParam, lParam);
    } catch (...) {
        showCurrentFailure();
        return 0;
    }
}

std::unique_ptr<Control::Native> createForm(const std::string& caption, FrameStyle frame,
                                            Size clientSize, Colour colour, const Font& font)
{
    registerWindowClasses();
    auto native = std::make_unique<Control::Native>();
    native->kind = ControlKind::Form;
    native->clientSize = clientSize;
    native->colour = colour;
    native->font = font;
    native->ownFont = true;
    native->brush = CreateSolidBrush(colourRef(colour));
    const HWND window = CreateWindowExW(frameExtendedStyle(frame), formClass,
                                        widen(caption).c_str(), frameStyle, CW_USEDEFAULT,
                                        CW_USEDEFAULT, clientSize.width, clientSize.height,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) {
        DeleteObject(native->brush);
        throw Failure("Cannot create a window: " + systemMessage(GetLastError()));
    }
    native->window = window;
    attachNative(window, *native);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font)), FALSE);
    return native;
}

} // namespace

void registerWindowClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = formProc;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.hIcon = applicationIcon(false);
    form.hIconSm = applicationIcon(true);
    form.lpszClassName = formClass;
    RegisterClassExW(&form);

    WNDCLASSEXW image{};
    image.cbSize = sizeof image;
    image.lpfnWndProc = imageProc;
    image.hInstance = GetModuleHandleW(nullptr);
    image.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    image.lpszClassName = imageClass;
    RegisterClassExW(&image);
}

const Form* activeForm()
{
    if (Form* active = formOf(GetActiveWindow()))
        return active;
    if (lastActiveForm && lastActiveForm->visible())
        return lastActiveForm;
    return nullptr;
}

bool holdsFocus(const Control& control)
{
    const HWND window = control.native().window;
    if (!window)
        return false;
    if (control.form().active()) {
        const HWND focus = GetFocus();
        return focus && (focus == window || IsChild(window, focus));
    }
    for (const Control* up = control.form().native().focusHolder; up; up = up->native().parent)
        if (up == &control)
            return true;
    return false;
}

void passFocusToForm(const Control& control)
{
    if (!holdsFocus(control))
        return;
    Form& form = control.form();
    form.native().focusHolder = nullptr;
    if (form.active())
        SetFocus(form.native().window);
}

void noteFocus(Control& control)
{
    control.form().native().focusHolder = &control;
}

void moveFocus(Form& form, bool forward)
{
    const std::vector<Control*> stops = tabStops(form);
    if (stops.empty())
        return;
    const Control::Native* focused = nativeOf(GetFocus());
    std::size_t next = forward ? 0 : stops.size() - 1;
    for (std::size_t i = 0; i < stops.size(); ++i)
        if (focused && stops[i] == focused->owner)
            next = (i + (forward ? 1 : stops.size() - 1)) % stops.size();
    focusByKeyboard(*stops[next]);
}

void fitFrame(Form& form)
{
    Control::Native& native = form.native();
    // A form's frame is fitted when it first shows, and at each change after that.
    if (!native.shownOnce)
        return;
    const HWND window = native.window;
    const Size wanted{native.clientSize.width, native.clientSize.height - native.barHeight};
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

} // namespace win32

using namespace win32;

Colour clBtnFace()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return {GetRValue(face), GetGValue(face), GetBValue(face)};
}

Form::Form(std::string name, const std::string& caption, FrameStyle frame, Size clientSize,
           Colour colour, const Font& font)
    : Control(this, std::move(name), createForm(caption, frame, clientSize, colour, font))
{
    formCreated(*this);
}

Form::~Form()
{
    freeComponents();
    formDestroyed(*this);
    if (lastActiveForm == this)
        lastActiveForm = nullptr;
    Native& own = native();
    if (own.window) {
        detachNative(own.window);
        DestroyWindow(own.window);
        own.window = nullptr;
    }
    DeleteObject(own.brush);
}

std::string Form::caption() const
{
    return windowText(native().window);
}

Colour Form::colour() const
{
    return native().colour;
}

void Form::show()
{
    Native& own = native();
    if (!own.shownOnce) {
        own.shownOnce = true;
        fitFrame(*this);
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        RECT frame;
        GetWindowRect(own.window, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(own.window, nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowWindow(own.window, SW_SHOW);
    SetForegroundWindow(own.window);
}

void Form::close()
{
    ShowWindow(native().window, SW_HIDE);
    formClosed(*this);
}

bool Form::active() const
{
    return native().window && GetActiveWindow() == native().window;
}

} // namespace platform
