// What a back end's native windows report to the layer: the input they receive.
#pragma once

#include "platform/values.h"

namespace platform::backend {

// What a native window reports. Each call comes from the back end's event dispatch; the
// layer runs the handlers it leads to inside the one guard.
class WindowEvents {
public:
    // A pointer button went down over the window, and up again: the release is the pressed
    // window's wherever it happens, as a desktop window keeps a pressed mouse, and `inside`
    // tells whether the pointer was within it then. A press taken away (by a box, say) is a
    // release outside.
    virtual void pointerPressed(bool primary) = 0;
    virtual void pointerReleased(bool primary, bool inside) = 0;
    virtual void pointerEntered() = 0;
    virtual void pointerLeft() = 0;
    // The pointer moves over the window itself, not over a window that lies in it; the back
    // end may tell it of any window of ours.
    virtual void pointerMoved() = 0;
    // One of the keys the window was told the layer takes (NativeWindow::setKeys) was pressed
    // while the focus lay in it, and no window in it took the key first; the window itself
    // leaves it alone.
    virtual void keyPressed(Key key) = 0;
    virtual void characterTyped(char32_t character) = 0;
    // A native push button was clicked with the primary button or pressed with Space; or a
    // screen reader's default action clicked the window.
    virtual void clicked() = 0;
    // The window took the keyboard focus, by a click or from the system.
    virtual void focusReceived() = 0;
    // Forms: the window became the active window; the user asked to close it.
    virtual void activated() = 0;
    virtual void closeRequested() = 0;

protected:
    ~WindowEvents() = default;
};

} // namespace platform::backend
