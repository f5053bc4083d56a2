// The narrow interface between the layer and a back end: native windows that show what the
// layer tells them and report their input back. The rules live in the layer; a back end only
// realises windows and delivers input, running what it reports inside the guard
// (platform/guard.h). Only the layer, the back ends and their test drivers include this.
#pragma once

#include "platform/backend_events.h"
#include "platform/box.h"
#include "platform/picture.h"
#include "platform/values.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class Control;
class Form;

namespace backend {

// The layer's key that a press of `pressed` is with `held`, if any, the same on every back end
// as Windows' dialogs and buttons take keys: Tab with neither Ctrl nor Alt, Shift making it
// BackTab (as pressing BackTab itself is); Enter, Space and the arrows with Shift, Ctrl, both
// or none; nothing with Alt, which is the menus' and the system's, nor with the logo key, the
// system's. A back end hands over a key only where this gives one.
constexpr std::optional<Key> layerKey(Key pressed, Modifiers held)
{
    if (held.alt || held.logo)
        return std::nullopt;
    if (pressed != Key::Tab && pressed != Key::BackTab)
        return pressed;
    if (held.control)
        return std::nullopt;
    return held.shift ? Key::BackTab : pressed;
}

// A native window of a control. Its bounds are in its parent's client area.
class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    virtual void setBounds(const Rect& bounds) = 0;
    virtual void setFont(const Font& font) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Takes the keyboard focus; asked only while the window's form is active.
    virtual void takeFocus() = 0;
    // Tells screen readers what the layer derived; asked only when it changes, and not at all
    // while it is the default.
    virtual void setAccessibility(const Accessibility& accessibility) = 0;
    // The keys the layer takes of this window: pressed while the focus lies in it, each goes to
    // the layer (WindowEvents::keyPressed) from the nearest window of ours that takes it, the
    // focused one first and then each that it lies in, up to its form; the toolkit's own
    // handling never sees it. A key that none takes is the toolkit's. Told once the window is
    // made, before any input, and again whenever the set changes; none until then.
    virtual void setKeys(KeySet keys) = 0;
    // As setAccessibility, where the description changed to one that its form announces:
    // screen readers hear of that change by the announcement alone, so that none speaks it
    // twice. Where nothing speaks a description's change, telling it is enough.
    virtual void setAccessibilityAnnounced(const Accessibility& accessibility)
    {
        setAccessibility(accessibility);
    }
};

class NativeLabel : public NativeWindow {
public:
    virtual void setCaption(const std::string& caption) = 0;
    virtual void setTextColour(Colour colour) = 0;
    // Names `control` for screen readers, in place of the one it named before, which no longer
    // is.
    virtual void nameControl(NativeWindow& control) = 0;
};

class NativeEdit : public NativeWindow {
public:
    virtual std::string text() const = 0;
    // Typing goes on after the text given.
    virtual void setText(const std::string& text) = 0;
    // A field reached from the keyboard has its text selected, ready to be typed over.
    virtual void selectAll() = 0;
};

class NativeImage : public NativeWindow {
public:
    // The image's area in the screen's own pixels, one for each pixel of a picture shown.
    virtual Size devicePixels() const = 0;
    virtual void showPicture(const Picture& picture) = 0;
};

// Told which item of its menu the user chose.
using ItemChosen = std::function<void(std::size_t item)>;

class NativeMenu {
public:
    virtual ~NativeMenu() = default;
    virtual std::unique_ptr<NativeMenu> addSubmenu(const std::string& caption,
                                                   ItemChosen chosen) = 0;
    // Items are numbered from 0 in the order they are added, submenus included.
    virtual void addItem(const std::string& caption, bool enabled) = 0;
    virtual void setItemEnabled(std::size_t item, bool enabled) = 0;
};

class NativeMenuBar : public NativeWindow {
public:
    // The bar's own items.
    virtual NativeMenu& items() = 0;
};

class NativeForm : public NativeWindow {
public:
    // The first showing centres the frame in the work area; each showing activates it.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool active() const = 0;
    // Screen readers speak the text at once, politely, wherever the focus is.
    virtual void announce(const std::string& text) = 0;
    // The form itself takes the keyboard focus.
    virtual void takeFocus() override = 0;
};

struct FormSettings {
    std::string caption;
    FrameStyle frame;
    Size clientSize;
    Colour colour;
    Font font;
};

std::unique_ptr<NativeForm> createForm(const FormSettings& settings, WindowEvents& events);
std::unique_ptr<NativeLabel> createLabel(NativeWindow& parent, const Rect& bounds,
                                         const std::string& caption, const Font& font,
                                         WindowEvents& events);
std::unique_ptr<NativeEdit> createEdit(NativeWindow& parent, const Rect& bounds,
                                       const std::string& text, const Font& font,
                                       WindowEvents& events);
std::unique_ptr<NativeWindow> createButton(NativeWindow& parent, const Rect& bounds,
                                           const std::string& caption, const Font& font,
                                           WindowEvents& events);
std::unique_ptr<NativeWindow> createGroupBox(NativeWindow& parent, const Rect& bounds,
                                             const std::string& caption, const Font& font,
                                             WindowEvents& events);
std::unique_ptr<NativeImage> createImage(NativeWindow& parent, const Rect& bounds,
                                         WindowEvents& events);
// The form's menu bar; see MenuBar for where each back end puts it.
std::unique_ptr<NativeMenuBar> createMenuBar(NativeForm& form, const Rect& bounds,
                                             const Font& font, ItemChosen chosen,
                                             WindowEvents& events);

// The desktop's colour of button faces.
Colour buttonFaceColour();

// The size a single-line caption takes in the font: its width, and the height of a line as
// the system gives it.
Size measureCaption(const Font& font, const std::string& caption);

// The screen's pixels per inch, in the pixels that windows are placed in: on a toolkit that
// scales windows itself, its own device-independent ones.
int screenPixelsPerInch();

// The screen's refresh rate in hertz, or 0 when the system does not tell it (or not yet).
double screenRefreshRate();

// Ticks every `intervalMs` on the user-interface thread while started. It may be stopped from
// its own tick.
class NativeTicker {
public:
    virtual ~NativeTicker() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};
std::unique_ptr<NativeTicker> createTicker(std::function<void()> tick);

// The back end's start-up: the toolkit or system libraries, the icon of every window.
class NativeApplication {
public:
    virtual ~NativeApplication() = default;
};
std::unique_ptr<NativeApplication> startApplication(int& argc, char* argv[]);

// The message loop: runs until quitLoop.
int runLoop();
void quitLoop();

// The box itself, modal to its owner when it has one, centred on the screen.
void showBox(const ShownBox& box, NativeForm* owner);

// The running program file's name, without its folder.
std::string programFileName();

// Why a program could not be started: the full path the system looked for, and the
// system's description of the reason.
struct StartFailure {
    std::string fullPath;
    std::string reason;
};

// Starts the program file, relative to the current directory, as a process of its own with
// no arguments and no working directory, so that it inherits the current directory; nothing
// waits for it. `owner` is the form that any window of the system's about it belongs to.
std::optional<StartFailure> startProgram(const std::string& file, NativeForm* owner);

// The native window of a control or form, for the layer and the back ends' test drivers;
// the public headers only name this, so forms cannot reach a native window.
struct Access {
    static NativeWindow& native(const Control& control);
    static NativeForm& native(const Form& form);
    // See settleFocus.
    static void settleFocus(Form& form);
};

// Each form whose focus went out of use while the handlers ran, and was given to nothing in
// use since, has it now; what went out of use meanwhile goes out natively. Once the outermost
// report is done, and before a box opens, which returns the native focus where it lay.
void settleFocus();

inline NativeWindow& nativeOf(const Control& control)
{
    return Access::native(control);
}

inline NativeForm& nativeOf(const Form& form)
{
    return Access::native(form);
}

} // namespace backend
} // namespace platform
