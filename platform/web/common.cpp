// What the browser back end's files share: the receivers of the page's events, the loop's
// taking of them, and what every element does alike.
#include "platform/web/native.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace platform::web {
namespace {

std::map<int, Receiver*>& receivers()
{
    static std::map<int, Receiver*> all;
    return all;
}

WEB_ASYNC_JS(void, waitForEvent, (int timeoutMs), , { await Web.nextEvent(timeoutMs); });

EM_JS(int, takeEvent, (int* event), {
    var next = Web.queue.shift();
    if (!next)
        return 0;
    for (var i = 0; i < 4; ++i)
        HEAP32[(event >> 2) + i] = next[i];
    return 1;
});

EM_JS(bool, eventQueued, (), { return Web.queue.length > 0; });

// The page's names for the kinds of event it queues, and for the keys as a key event's `key`
// gives them.
constexpr std::pair<Event, const char*> eventNames[] = {
    {Event::Pressed, "pressed"}, {Event::Released, "released"}, {Event::Entered, "entered"},
    {Event::Left, "left"}, {Event::Moved, "moved"}, {Event::Key, "key"}, {Event::Typed, "typed"},
    {Event::Clicked, "clicked"}, {Event::Focused, "focused"}, {Event::Activated, "activated"},
    {Event::Close, "close"}, {Event::Chosen, "chosen"}, {Event::Tick, "tick"},
    {Event::BoxClosed, "boxClosed"},
};
constexpr std::pair<Key, const char*> keyNames[] = {
    {Key::Enter, "Enter"}, {Key::Space, " "}, {Key::Tab, "Tab"}, {Key::Left, "ArrowLeft"},
    {Key::Right, "ArrowRight"}, {Key::Up, "ArrowUp"}, {Key::Down, "ArrowDown"},
};
// The page's modifiers as the bits of a combination of them (Web.keyRule).
constexpr unsigned shiftBit = 1, controlBit = 2, altBit = 4, metaBit = 8, combinations = 16;

EM_JS(void, numberEvent, (const char* name, int number), { Web.event[Web.text(name)] = number; });
EM_JS(void, tellKeyRule, (const char* name, const int* keys, int count), {
    Web.keyRule[Web.text(name)] = Array.from(HEAP32.subarray(keys >> 2, (keys >> 2) + count));
});

EM_JS(void, removeElement, (int element), {
    var node = Web.node(element);
    if (node && node.remove)
        node.remove();
    if (node && node.webDescription)
        node.webDescription.remove();
    Web.elements[element] = null;
});

EM_JS(void, placeNode, (int element, int left, int top, int width, int height), {
    Web.place(Web.node(element), left, top, width, height);
});

EM_JS(void, fontOfNode, (int element, const char* family, int pixels, bool bold), {
    Web.font(Web.node(element), Web.text(family), pixels, bold);
});

EM_JS(void, showNode, (int element, bool visible), {
    Web.node(element).style.visibility = visible ? '' : 'hidden';
});

EM_JS(void, enableNode, (int element, bool enabled), {
    var node = Web.node(element);
    if ('disabled' in node)
        node.disabled = !enabled;
    node.classList.toggle('web-disabled', !enabled);
    node.setAttribute('aria-disabled', enabled ? 'false' : 'true');
});

EM_JS(void, focusNode, (int element), { Web.node(element).focus({preventScroll: true}); });

EM_JS(void, describeNode, (int element, const char* name, const char* description, bool offered,
                           bool clickable, bool reached), {
    var node = Web.node(element);
    var set = function (attribute, value) {
        if (value)
            node.setAttribute(attribute, value);
        else
            node.removeAttribute(attribute);
    };
    var named = Web.text(name);
    var group = node.classList.contains('web-group');
    // A group box is named by its caption unless the layer names it otherwise.
    var caption = group ? node.querySelector('.web-group-caption').textContent : '';
    set('aria-label', offered ? named || caption : '');
    // A button's description is told as the end of its name: a reader takes a button's name of
    // one character for a glyph and speaks the description in its place, and speaks a change
    // of a focused control's description, which the form announces already, but not of its
    // name. The name is the button itself, then an element beside it that nothing shows.
    var described = offered ? Web.text(description) : '';
    var button = node.classList.contains('web-button');
    var inName = button && !!described;
    set('aria-description', inName ? '' : described);
    if (inName && !node.webDescription) {
        node.id = node.id || 'web-control-' + element;
        node.webDescription = document.createElement('span');
        node.webDescription.id = node.id + '-description';
        node.webDescription.hidden = true;
        node.after(node.webDescription);
    }
    if (node.webDescription)
        node.webDescription.textContent = inName ? described : '';
    if (button)
        set('aria-labelledby', inName ? node.id + ' ' + node.webDescription.id : '');
    // Readers skip all that lies in an element hidden from them, but the layer tells each
    // control on its own: a group box not offered gives up its role and hides its own parts.
    if (group)
        set('role', offered ? 'group' : 'none');
    var own = group ? node.querySelectorAll(':scope > :not([data-web-id])') : [node];
    for (var part of own)
        offered ? part.removeAttribute('aria-hidden') : part.setAttribute('aria-hidden', 'true');
    if (node.classList.contains('web-label'))
        Web.offerClick(node, clickable);
    // The caption the keyboard reached is the active descendant of its form's client area, which
    // keeps the focus for it: the browser tells screen readers of it as of the focus.
    var form = node.closest('.web-form');
    var client = form ? form.webInner : null;
    if (!client)
        return;
    if (reached) {
        node.id = node.id || 'web-label-' + element;
        client.setAttribute('aria-activedescendant', node.id);
    } else if (node.id && client.getAttribute('aria-activedescendant') === node.id)
        client.removeAttribute('aria-activedescendant');
});

EM_JS(void, takeKeysOfNode, (int element, unsigned keys), { Web.takeKeys(element, keys); });

} // namespace

void numberPageInput()
{
    for (const auto& [event, name] : eventNames)
        numberEvent(name, static_cast<int>(event));
    // The page's listener decides as the key is pressed, before the program runs: it is told
    // the layer's rule, as the layer's key (or -1) of each key with each combination held.
    for (const auto& [pressed, name] : keyNames) {
        int keys[combinations];
        for (unsigned held = 0; held < combinations; ++held) {
            const auto key = backend::layerKey(
                pressed, {.shift = (held & shiftBit) != 0, .control = (held & controlBit) != 0,
                          .alt = (held & altBit) != 0, .logo = (held & metaBit) != 0});
            keys[held] = key ? static_cast<int>(*key) : -1;
        }
        tellKeyRule(name, keys, combinations);
    }
}

Receiver::Receiver(int element) : element_(element)
{
    receivers()[element] = this;
}

Receiver::~Receiver()
{
    receivers().erase(element_);
    removeElement(element_);
}

void dispatchEvents(int timeoutMs)
{
    if (!eventQueued())
        waitForEvent(timeoutMs);
    int event[4];
    while (takeEvent(event)) {
        const auto found = receivers().find(event[0]);
        if (found != receivers().end()) {
            Receiver* receiver = found->second;
            report([&] { receiver->receive(static_cast<Event>(event[1]), event[2], event[3]); });
        }
    }
}

int elementOf(const backend::NativeWindow& native)
{
    return dynamic_cast<const Receiver&>(native).element();
}

void placeElement(int element, const Rect& bounds)
{
    placeNode(element, bounds.left, bounds.top, bounds.width, bounds.height);
}

void setElementFont(int element, const Font& font)
{
    fontOfNode(element, font.family.c_str(), font.pixelHeight, font.bold);
}

void showElement(int element, bool visible)
{
    showNode(element, visible);
}

void enableElement(int element, bool enabled)
{
    enableNode(element, enabled);
}

void focusElement(int element)
{
    focusNode(element);
}

void describeElement(int element, const Accessibility& accessibility)
{
    describeNode(element, accessibility.name.c_str(), accessibility.description.c_str(),
                 accessibility.offered, accessibility.clickable, accessibility.reached);
}

void takeKeys(int element, KeySet keys)
{
    takeKeysOfNode(element, keys.bits());
}

void deliver(backend::WindowEvents& events, Event event, int first, int second)
{
    switch (event) {
    case Event::Pressed: events.pointerPressed(first != 0); break;
    case Event::Released: events.pointerReleased(first != 0, second != 0); break;
    case Event::Entered: events.pointerEntered(); break;
    case Event::Left: events.pointerLeft(); break;
    case Event::Moved: events.pointerMoved(); break;
    case Event::Key: events.keyPressed(static_cast<Key>(first)); break;
    case Event::Typed: events.characterTyped(static_cast<char32_t>(first)); break;
    case Event::Clicked: events.clicked(); break;
    case Event::Focused: events.focusReceived(); break;
    case Event::Activated: events.activated(); break;
    case Event::Close: events.closeRequested(); break;
    default: break;
    }
}

std::string cssColour(Colour colour)
{
    char css[8];
    std::snprintf(css, sizeof css, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return css;
}

std::string taken(char* copy)
{
    std::string text(copy);
    std::free(copy);
    return text;
}

} // namespace platform::web
