// What the browser back end's files share: each native window is an element of the page,
// known to both sides by its number; the page queues the elements' input, and the message
// loop hands each event to the window it is about.
#pragma once

#include "platform/backend.h"
#include "platform/guard.h"

#include <emscripten.h>

#include <string>

// A call into the page that the program waits on. It always answers, failing too: an exception
// in it, or a promise that rejects, would never wake the program again. A failure is told on the
// console and answered with `failed`.
#define WEB_ASYNC_JS(type, name, params, failed, ...) \
    EM_ASYNC_JS(type, name, params, { \
        try __VA_ARGS__ catch (error) { console.error(#name + ': ' + error); return failed; } \
    })

namespace platform::web {

using backend::report;

// The kinds of event the page queues, which has their numbers from numberPageInput.
enum class Event {
    Pressed = 1,
    Released,
    Entered,
    Left,
    Moved,
    Key,
    Typed,
    Clicked,
    Focused,
    Activated,
    Close,
    Chosen,
    Tick,
    BoxClosed,
};

// What receives the events of one element of the page, while it lives.
class Receiver {
public:
    explicit Receiver(int element);
    virtual ~Receiver();
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    int element() const { return element_; }
    // An event about the element, inside the guard.
    virtual void receive(Event event, int first, int second) = 0;

private:
    int element_;
};

// Gives the page, which knows them by name, the numbers of the kinds of event and of the keys:
// as the application starts, before any element is made.
void numberPageInput();

// Waits for the page's next event, `timeoutMs` at most when it is not negative, then hands
// every queued event to its receiver.
void dispatchEvents(int timeoutMs);

// The element of a native window of ours.
int elementOf(const backend::NativeWindow& native);

// An element that realises one of the layer's interfaces, and reports what it is told of to
// the layer's events.
template <typename Interface>
class Element : public Interface, public Receiver {
public:
    Element(int element, backend::WindowEvents& events) : Receiver(element), events_(events) {}

    void setBounds(const Rect& bounds) override;
    void setFont(const Font& font) override;
    void setVisible(bool visible) override;
    void setEnabled(bool enabled) override;
    void takeFocus() override;
    void setAccessibility(const Accessibility& accessibility) override;
    void setKeys(KeySet keys) override;

    void receive(Event event, int first, int second) override;

protected:
    backend::WindowEvents& events_;
};

// What the common part of an element does, for every element alike.
void placeElement(int element, const Rect& bounds);
void setElementFont(int element, const Font& font);
void showElement(int element, bool visible);
void enableElement(int element, bool enabled);
void focusElement(int element);
void describeElement(int element, const Accessibility& accessibility);
void takeKeys(int element, KeySet keys);
void deliver(backend::WindowEvents& events, Event event, int first, int second);

template <typename Interface>
void Element<Interface>::setBounds(const Rect& bounds)
{
    placeElement(element(), bounds);
}

template <typename Interface>
void Element<Interface>::setFont(const Font& font)
{
    setElementFont(element(), font);
}

template <typename Interface>
void Element<Interface>::setVisible(bool visible)
{
    showElement(element(), visible);
}

template <typename Interface>
void Element<Interface>::setEnabled(bool enabled)
{
    enableElement(element(), enabled);
}

template <typename Interface>
void Element<Interface>::takeFocus()
{
    focusElement(element());
}

template <typename Interface>
void Element<Interface>::setAccessibility(const Accessibility& accessibility)
{
    describeElement(element(), accessibility);
}

template <typename Interface>
void Element<Interface>::setKeys(KeySet keys)
{
    takeKeys(element(), keys);
}

template <typename Interface>
void Element<Interface>::receive(Event event, int first, int second)
{
    deliver(events_, event, first, second);
}

// A control's element, made by `make` in its parent's, placed and in its font.
template <typename Native, typename Make>
std::unique_ptr<Native> placed(Make make, const Rect& bounds, const Font& font,
                               backend::WindowEvents& events)
{
    auto native = std::make_unique<Native>(make(bounds), events);
    native->setFont(font);
    return native;
}

// The CSS colour of a colour.
std::string cssColour(Colour colour);

// The text of a copy the page made in the program's memory (Web.copyText), which is freed.
std::string taken(char* copy);

} // namespace platform::web
