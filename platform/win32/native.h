// What the Win32 back end's files share: the common part of its native windows, the form's
// window, what screen readers read of them, text conversion and fonts.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <oleacc.h>

#include "platform/backend.h"
#include "platform/guard.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

HFONT fontHandle(const Font& font);
COLORREF colourRef(Colour colour);

using backend::report;

// COM on the program's thread, started at its first use; it lasts as long as the process.
void startCom();

// Every window of ours: its handle carries a pointer to it, and it reports to the layer.
class Window {
public:
    // `readerRole` is the MSAA role screen readers are told, whatever the system's own object
    // of the window says.
    Window(backend::WindowEvents& events, LONG readerRole)
        : events_(events), readerRole_(readerRole)
    {
    }
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND handle() const { return handle_; }
    backend::WindowEvents& events() const { return events_; }

    // A message to this window, before the default handling; true when it is handled.
    virtual bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // A message that this window sends its parent about itself: WM_COMMAND, WM_CTLCOLOR*.
    virtual bool notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // What screen readers read of the window beyond the system's own object of it, and what
    // they ask of it; every kind alike (accessibility.cpp).
    LONG readerRole() const { return readerRole_; }
    const Accessibility& told() const { return told_; }
    // `descriptionAnnounced`: the form announces the new description, and screen readers
    // that follow description changes of the focus would speak it again.
    void tell(const Accessibility& accessibility, bool descriptionAnnounced = false);
    bool readerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The keys the layer takes of the window, which the message loop hands it (common.cpp).
    KeySet keys() const { return keys_; }
    void tellKeys(KeySet keys) { keys_ = keys; }

protected:
    // Takes the handle of the window just made, which this object now stands for.
    void adopt(HWND handle);
    void destroy();
    // Passes the notification of a child to the child itself.
    static bool childNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    HWND handle_ = nullptr;
    backend::WindowEvents& events_;
    LONG readerRole_;
    Accessibility told_;
    KeySet keys_;
};

// The window a handle stands for, when it is one of ours.
Window* windowOf(HWND handle);
HWND handleOf(const backend::NativeWindow& native);
HWND handleOf(const Control& control);

class Child;

// The form's window: a fixed frame sized to its client area, the native menu bar above it.
class FormWindow : public backend::NativeForm, public Window {
public:
    FormWindow(const backend::FormSettings& settings, backend::WindowEvents& events);
    ~FormWindow() override;

    void setBounds(const Rect& bounds) override;
    void setFont(const Font& font) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void takeFocus() override;
    void show() override;
    void hide() override;
    bool active() const override;
    void setAccessibility(const Accessibility& accessibility) override { tell(accessibility); }
    void setKeys(KeySet keys) override { tellKeys(keys); }
    void setAccessibilityAnnounced(const Accessibility& accessibility) override
    {
        tell(accessibility, true);
    }
    void announce(const std::string& text) override;

    HBRUSH brush() const { return brush_; }
    Colour colour() const { return colour_; }

    // The native menu bar lies above the client area: the form's own children are placed
    // higher by its stored height, and the client area is that much shorter.
    void setMenu(HMENU menu, int barHeight);
    int barHeight() const { return barHeight_; }
    void redrawBar() const;
    void childMade(Child& child);
    void childGone(Child& child);

    // Menu commands, by the id their items carry.
    UINT addCommand(std::function<void()> command);
    void removeCommand(UINT id);

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void fitFrame();

    Size clientSize_;
    Colour colour_;
    HBRUSH brush_;
    bool shownOnce_ = false;
    int barHeight_ = 0;
    std::vector<Child*> children_;
    std::map<UINT, std::function<void()>> commands_;
    UINT nextCommand_ = 100;
    // What the form announces, made at its first announcement (accessibility.cpp).
    HWND liveRegion_ = nullptr;
};

// A control's window: a child of its form or of a group box.
class Child : public Window {
public:
    Child(backend::NativeWindow& parent, backend::WindowEvents& events, LONG readerRole);
    ~Child() override;

    FormWindow& form() const { return form_; }
    // Places the window at the bounds, given in the parent's client area as the form has it.
    void place(const Rect& bounds);
    void placeAgain() { place(bounds_); }

protected:
    // Makes the window of a system class or of our own, at its bounds, in the font.
    void make(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, const Rect& bounds,
              const std::string& text, const Font& font);

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    Window& parent_;
    FormWindow& form_;
    Rect bounds_;
};

// A control's window that realises one of the layer's interfaces.
template <typename Interface>
class ChildOf : public Interface, public Child {
public:
    using Child::Child;

    void setBounds(const Rect& bounds) override { place(bounds); }
    void setFont(const Font& font) override
    {
        SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font)), TRUE);
    }
    void setVisible(bool visible) override { ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE); }
    void setEnabled(bool enabled) override { EnableWindow(handle(), enabled); }
    void takeFocus() override { SetFocus(handle()); }
    void setAccessibility(const Accessibility& accessibility) override { tell(accessibility); }
    void setKeys(KeySet keys) override { tellKeys(keys); }
    void setAccessibilityAnnounced(const Accessibility& accessibility) override
    {
        tell(accessibility, true);
    }
};

// The window procedure of our own window classes: a form's and the image's.
LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

// The window class of forms and of the image, registered once.
inline constexpr wchar_t formClass[] = L"GameCollectionForm";
inline constexpr wchar_t imageClass[] = L"GameCollectionImage";
void registerWindowClasses();
HICON applicationIcon(bool small);

// The message loop's own handling of a message before it is dispatched.
void dispatchMessage(MSG& message);

} // namespace platform::win32
