// The native parts of the layer's classes on Win32, and the helpers the back end's files share.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/application.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "platform/timer.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ControlKind { Form, Label, Edit, Button, GroupBox, Image, MenuBar };

struct Control::Native {
    ControlKind kind;
    HWND window = nullptr;
    Control* owner = nullptr;
    Control* parent = nullptr;
    // As the form asked, in the parent's client area with the menu bar at its top.
    Rect bounds;
    Font font;
    bool ownFont = false;

    // Labels
    Sizing sizing = Sizing::Fixed;
    Colour fontColour{};
    bool pointerInside = false;
    bool pressed = false;

    // Edits: the first half of a character outside the basic plane.
    wchar_t highSurrogate = 0;

    // Images: bottom-up rows of BGR pixels, each padded to four bytes, as a DIB wants them.
    Size pictureSize;
    std::vector<std::uint8_t> dib;

    // Forms
    Size clientSize;
    Colour colour{};
    HBRUSH brush = nullptr;
    bool shownOnce = false;
    // The height of the menu bar in the form's own coordinates (0 without a bar).
    int barHeight = 0;
    // The control that held the focus when the form was last active, or none.
    Control* focusHolder = nullptr;
};

struct Action::Native {
    struct Place {
        HMENU menu;
        HWND window;
    };
    UINT id = 0;
    std::string caption;
    bool enabled = true;
    std::vector<Place> places;
};

struct Menu::Native {
    HMENU menu = nullptr;
    // The window whose bar shows it, redrawn when an item changes.
    HWND window = nullptr;
};

struct Timer::Native {
    UINT_PTR id = 0;
    int intervalMs = 0;
};

namespace win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);
std::string windowText(HWND window);

// The system's description of an error code, without its closing line break and full stop.
std::string systemMessage(DWORD error);

HFONT fontHandle(const Font& font);
COLORREF colourRef(Colour colour);

// The class names of the back end's own windows.
inline constexpr wchar_t formClass[] = L"GameCollectionForm";
inline constexpr wchar_t imageClass[] = L"GameCollectionImage";
void registerWindowClasses();
LRESULT CALLBACK imageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HICON applicationIcon(bool small);

// Every window of a control or form carries its native part.
void attachNative(HWND window, Control::Native& native);
void detachNative(HWND window);
Control::Native* nativeOf(HWND window);
Form* formOf(HWND window);

// Messages that controls send to their parent, handled alike for forms and group boxes.
bool handleParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The focus rules of a form.
bool holdsFocus(const Control& control);
void passFocusToForm(const Control& control);
void moveFocus(Form& form, bool forward);
void noteFocus(Control& control);

// A move of the pointer over a window tells the label it left that it was left.
void pointerMovedOver(HWND window);
void forgetPointer(Control::Native& native);

// The message loop's own handling of a message before it is dispatched.
void dispatchMessage(MSG& message);
// Whether the control lies straight in its form, not inside another control.
bool inForm(const Control::Native& native);
// Places a control's window where its bounds ask, below the form's menu bar.
void placeWindow(Control::Native& native);
// Sizes a form's frame to its client area, with or without the menu bar.
void fitFrame(Form& form);
void fitToCaption(Control::Native& native);

// The action whose menu items carry this command id, or none.
Action* actionWithId(UINT id);

// The application's account of its forms: the first one made is the main form, whose closing
// ends the message loop.
void formCreated(Form& form);
void formClosed(Form& form);
void formDestroyed(Form& form);
// The message loop runs and was asked to end: its WM_QUIT is on the way.
bool loopEnding();

// The form that was active last, for boxes that come while no form of ours is active.
const Form* activeForm();

} // namespace win32
} // namespace platform
