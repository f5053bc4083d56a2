// The test driver in the browser: real input events, dispatched by the runner that drives the
// browser as the browser's own, and screen readers' views read from its accessibility tree.
#include "platform/testing/driver.h"
#include "platform/testing/web_frames.h"

#include "platform/web/native.h"

#include <chrono>
#include <cstdlib>

namespace platform::testing {
namespace {

using web::dispatchEvents;

// Every page call below names an element by this integer handle, reached through the control's
// backend native object; focusedName compares the handle from focusedElement against it.
int elementOf(const Control& control)
{
    return web::elementOf(backend::nativeOf(control));
}

// Primary, and any value outside the cases, falls through to "left", the name the page's click
// takes for the main button.
const char* buttonName(MouseButton button)
{
    switch (button) {
    case MouseButton::Secondary: return "right";
    case MouseButton::Middle: return "middle";
    case MouseButton::Primary: break;
    }
    return "left";
}

// The constructor calls this before it shows the form, so the page listens from the form's first
// appearance on.
EM_JS(void, listenAsScreenReader, (), { WebDriver.listen(); });
// Each EM_ASYNC_JS call suspends the program until its awaited promise settles, so the page has
// delivered the input before control returns; the program's handling of that input still waits for
// settle().
EM_ASYNC_JS(void, clickElement, (int element, const char* button), {
    await WebDriver.click(Web.node(element), UTF8ToString(button));
});
// The slide starts at the element's centre and ends 5 pixels right of its box, level with its
// middle: a box with right 90, top 20 and height 30 ends at (95, 35).
EM_ASYNC_JS(void, slideOff, (int element), {
    var box = Web.node(element).getBoundingClientRect();
    await WebDriver.slide(WebDriver.centre(Web.node(element)), {x: box.right + 5, y: box.top + box.height / 2});
});
EM_ASYNC_JS(void, slideOnto, (int from, int to), {
    await WebDriver.slide(WebDriver.centre(Web.node(from)), WebDriver.centre(Web.node(to)));
});
EM_ASYNC_JS(void, restPointer, (), { await WebDriver.rest(); });
// `path` is a byte address, and `>> 2` makes it an index into the 4-byte HEAP32 view: a path of
// length 2 at address 4096 is read from HEAP32[1024] and HEAP32[1025].
EM_ASYNC_JS(void, chooseItem, (int bar, const int* path, int length), {
    await WebDriver.choose(bar, Array.from(HEAP32.subarray(path >> 2, (path >> 2) + length)));
});
// Only an aria-disabled of exactly 'true' counts as disabled; an item without the attribute is
// shown enabled.
EM_JS(bool, itemEnabled, (int bar, const int* path, int length), {
    var item = WebDriver.itemAt(bar, Array.from(HEAP32.subarray(path >> 2, (path >> 2) + length)));
    return item.getAttribute('aria-disabled') !== 'true';
});
EM_ASYNC_JS(void, typeText, (const char* text), { await WebDriver.type(UTF8ToString(text)); });
EM_ASYNC_JS(void, pressKey, (int key), { await WebDriver.press(key); });
EM_JS(void, elementBounds, (int element, int* bounds), { WebDriver.bounds(element, bounds); });
// The computed font size in CSS pixels, rounded: a "13.5px" size gives 14.
EM_JS(int, elementFontHeight, (int element), {
    return Math.round(parseFloat(getComputedStyle(Web.node(element)).fontSize));
});
EM_JS(void, elementTextSize, (int element, int* size), { WebDriver.textSize(element, size); });
// A bar with no items gives false; otherwise every item's top must equal the first one's exactly.
EM_JS(bool, barInOneRow, (int bar), {
    var tops = Web.node(bar).webItems.map(function (item) { return item.getBoundingClientRect().top; });
    return tops.length > 0 && tops.every(function (top) { return top === tops[0]; });
});
// A missing or zero devicePixelRatio counts as 1.
EM_JS(double, pageDevicePixelRatio, (), { return window.devicePixelRatio || 1; });
// Zero stands for no focused element, which focusedName treats as the form itself.
EM_JS(int, focusedElement, (), { return WebDriver.focused(); });
// Fills WebDriver.answer, which readerText and readerFlag read, so each ask must come before its
// reads.
EM_ASYNC_JS(void, askReader, (int element), { await WebDriver.ask({reader: element}); });
// The text goes into a buffer from _malloc that the caller owns; taken copies and frees it. A
// missing field comes back as "undefined", since String() is applied to it.
EM_JS(char*, readerText, (const char* field), {
    var text = String(WebDriver.answer[UTF8ToString(field)]);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// A missing field reads as false.
EM_JS(bool, readerFlag, (const char* field), { return !!WebDriver.answer[UTF8ToString(field)]; });
EM_JS(int, heardCount, (), { return WebDriver.heardNow().length; });
EM_JS(char*, heardText, (int index), {
    var text = WebDriver.heard[index];
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// Emptied after each take, so takeAnnouncements returns each announcement only once.
EM_JS(void, forgetHeard, (), { WebDriver.heard = []; });
// A screen reader's default action is the browser's click of the element, as its
// accessibility gives it: a click event with no pointer behind it.
EM_JS(void, clickAsReader, (int element), { Web.node(element).click(); });
EM_ASYNC_JS(void, goAway, (), { await WebDriver.goAway(); });
EM_JS(void, watchElement, (int element), { WebDriver.watch(element); });
EM_JS(int, watchedCount, (), { return WebDriver.watched.length; });
// Each watched entry gives two integers, written into `at[0]` and `at[1]`.
EM_JS(void, watchedPlace, (int index, int* at), {
    HEAP32[at >> 2] = WebDriver.watched[index][0];
    HEAP32[(at >> 2) + 1] = WebDriver.watched[index][1];
});
// Once the frame being drawn has been watched too: a tick handled now is drawn in it.
EM_ASYNC_JS(void, stopWatching, (), {
    await new Promise(function (resolve) { requestAnimationFrame(resolve); });
    WebDriver.watching = null;
});
EM_ASYNC_JS(void, comeBack, (int form), { await WebDriver.comeBack(form); });
// The page goes on drawing frames and queueing what comes, while the program does not wait
// for it.
EM_ASYNC_JS(void, letPageRun, (int milliseconds), {
    await new Promise(function (resolve) { setTimeout(resolve, milliseconds); });
});
// pressChord joins the key names with '+'; here they are split back into the list of keys for one
// chord.
EM_ASYNC_JS(void, pressKeys, (const char* names), {
    await WebDriver.chord(UTF8ToString(names).split('+'));
});
// As a screen reader moves its focus: the element's own focus(), with no key behind it.
EM_JS(void, focusByReader, (int element), { Web.node(element).focus(); });
// Tab past the page's last element leaves it for the browser's own parts; the next brings
// the focus back in at the page's start.
EM_ASYNC_JS(void, tabIntoPage, (), {
    if (document.activeElement)
        document.activeElement.blur();
    for (var tries = 0; tries < 2 && document.activeElement === document.body; ++tries)
        await WebDriver.press(2);
});
// `entry` indexes the bar's items in the order of webItems.
EM_ASYNC_JS(void, clickEntry, (int bar, int entry), {
    await WebDriver.click(Web.node(bar).webItems[entry], 'left');
});
EM_JS(bool, anyMenuOpen, (), { return Web.openMenus().length > 0; });
EM_JS(bool, menuHoldsFocus, (), {
    return !!document.activeElement && document.activeElement.classList.contains('web-menuitem');
});
EM_JS(bool, anyBoxOpen, (), { return !!WebDriver.box(); });
// WebDriver.box() is used unchecked here and in clickClose and clickOk, so these are called only
// while boxOpen() holds.
EM_JS(bool, boxHoldsFocus, (), { return WebDriver.box().contains(document.activeElement); });
EM_JS(bool, boxAbove, (), { return WebDriver.boxOnTop(); });
EM_ASYNC_JS(void, askReaderOfBox, (), { await WebDriver.ask({readerOfBox: true}); });
EM_JS(void, clickClose, (), { WebDriver.box().querySelector('.web-close').click(); });
EM_ASYNC_JS(void, clickOk, (), {
    await WebDriver.click(WebDriver.box().querySelector('.web-box-buttons .web-button'), 'left');
});

// Takes a _malloc'd copy from readerText or heardText: the text is copied into the string before
// the buffer is freed.
std::string taken(char* copy)
{
    std::string text(copy);
    std::free(copy);
    return text;
}

// The loop takes what the input queued, and what handling it queued in turn.
void settle()
{
    dispatchEvents(0);
}

// Maps the role the page reports onto ReaderRole; either spelling listed for a role maps alike,
// and anything else, including "undefined" for a missing role, is Other.
ReaderRole readerRole(const std::string& role)
{
    if (role == "dialog" || role == "alertdialog")
        return ReaderRole::Window;
    if (role == "StaticText" || role == "generic")
        return ReaderRole::Label;
    if (role == "textbox")
        return ReaderRole::Field;
    if (role == "button")
        return ReaderRole::Button;
    if (role == "group")
        return ReaderRole::Panel;
    if (role == "image" || role == "img")
        return ReaderRole::Image;
    if (role == "menubar" || role == "MenuBar")
        return ReaderRole::MenuBar;
    return ReaderRole::Other;
}

// The first MenuBar among the form's components, or null when it has none; choose and
// itemShownEnabled dereference the result, so they need a form with a menu bar, while
// menuBarInOneRow checks for null.
const MenuBar* menuBarOf(const Form& form)
{
    for (Component* component : form.components())
        if (auto* bar = dynamic_cast<MenuBar*>(component))
            return bar;
    return nullptr;
}

// Narrows each position to int, the element size of the HEAP32 copy that chooseItem and
// itemEnabled read.
std::vector<int> positions(const std::vector<std::size_t>& path)
{
    return {path.begin(), path.end()};
}

// The condition is checked before the deadline, so one already true returns true even with a
// timeout of 0; between checks the loop handles events for up to 10 ms, so a 5000 ms wait can run
// over by about that much.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        dispatchEvents(10);
    }
    return true;
}

// A window that does not become active would let the test go on against the wrong one. The
// page makes it active at once; what the layer does then waits in the queue.
void waitUntilActive(const Form& form)
{
    settle();
    if (!waitFor([&form] { return form.active(); }, 5000))
        throw std::runtime_error("a window of the test did not become active");
}

} // namespace

// Listening comes first, then the pointer is rested and what that queued is handled before the
// form shows, so none of it reaches the new form; the constructor returns only once the form is
// active.
Driver::Driver(Form& form) : form_(form)
{
    listenAsScreenReader();
    // As when a program starts, the pointer is not where the last test left it, over a
    // control that the new form may show in the same place.
    restPointer();
    settle();
    form_.show();
    waitUntilActive(form_);
}

void Driver::click(std::string_view control, MouseButton button)
{
    // Each input below follows this pattern: find the control by name, have the page deliver the
    // input, then settle so the program's handlers have run before the test checks anything.
    clickElement(elementOf(find(control)), buttonName(button));
    settle();
}

void Driver::pressAndSlideOff(std::string_view control)
{
    slideOff(elementOf(find(control)));
    settle();
}

void Driver::pressAndSlideOnto(std::string_view from, std::string_view to)
{
    slideOnto(elementOf(find(from)), elementOf(find(to)));
    settle();
}

void Driver::choose(std::string_view actionName)
{
    const std::vector<int> path = positions(menuPath(find<Action>(actionName)));
    chooseItem(elementOf(*menuBarOf(form_)), path.data(), static_cast<int>(path.size()));
    settle();
}

bool Driver::itemShownEnabled(std::string_view actionName) const
{
    // Reads the page only, with no settle, so a change still queued in the program is not yet
    // shown.
    const std::vector<int> path = positions(menuPath(find<Action>(actionName)));
    return itemEnabled(elementOf(*menuBarOf(form_)), path.data(), static_cast<int>(path.size()));
}

Rect Driver::shownBounds(const Control& control) const
{
    // The page writes four integers, taken in order as the Rect's fields.
    int bounds[4];
    elementBounds(elementOf(control), bounds);
    return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

int Driver::shownFontHeight(const Control& control) const
{
    return elementFontHeight(elementOf(control));
}

Size Driver::shownCaptionSize(const Label& label) const
{
    int size[2];
    elementTextSize(elementOf(label), size);
    return {size[0], size[1]};
}

bool Driver::menuBarInOneRow() const
{
    const MenuBar* bar = menuBarOf(form_);
    return bar && barInOneRow(elementOf(*bar));
}

double Driver::devicePixelRatio() const
{
    return pageDevicePixelRatio();
}

void Driver::type(std::string_view utf8Text)
{
    typeText(std::string(utf8Text).c_str());
    settle();
}

void Driver::press(Key key)
{
    pressKey(static_cast<int>(key));
    settle();
}

// An element that belongs to no control of the form gives an empty name.
std::string Driver::focusedName() const
{
    const int focused = focusedElement();
    // No focused element, or the form's own element, counts as the form having focus.
    if (focused == 0 || focused == elementOf(form_))
        return form_.name();
    for (const Component* component : form_.components())
        if (const auto* control = dynamic_cast<const Control*>(component))
            if (elementOf(*control) == focused)
                return control->name();
    return {};
}

ReaderView Driver::readerView(const Control& control) const
{
    // The ask comes before every read of its answer; the fields then fill ReaderView in its
    // declared order.
    askReader(elementOf(control));
    const std::string role = taken(readerText("role"));
    return {readerRole(role), taken(readerText("name")), taken(readerText("description")),
            taken(readerText("value")), readerFlag("offered"), readerFlag("available"),
            readerFlag("clickable")};
}

std::vector<std::string> Driver::takeAnnouncements()
{
    // Settling first lets announcements made by handling still queued be heard before they are
    // read.
    settle();
    std::vector<std::string> heard;
    for (int i = 0, count = heardCount(); i < count; ++i)
        heard.push_back(taken(heardText(i)));
    forgetHeard();
    return heard;
}

void Driver::doDefaultAction(std::string_view control)
{
    // Throws logic_error rather than clicking a control that readers are told cannot be clicked.
    if (!readerView(control).clickable)
        throw std::logic_error("no default action on " + std::string(control));
    clickAsReader(elementOf(find(control)));
    settle();
}

void Driver::activateAwayAndBack(const std::function<void()>& whileAway)
{
    // After goAway and settle the form must have become inactive, or the test throws; whileAway
    // runs while the other window is active, and the form must be active again within 5 seconds of
    // coming back.
    goAway();
    settle();
    if (form_.active())
        throw std::runtime_error("the other window of the test did not become active");
    if (whileAway)
        whileAway();
    comeBack(elementOf(form_));
    waitUntilActive(form_);
}

void Driver::processEvents(int milliseconds)
{
    // Zero or less handles only what is queued now.
    if (milliseconds <= 0) {
        settle();
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Each pass hands the loop what remains of the time: with 100 ms, a first call that returns
    // after 30 ms is followed by one given about 70.
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        dispatchEvents(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()));
}

void Driver::holdEvents(int milliseconds)
{
    // The program handles nothing while the page runs, so events pile up in its queue for a later
    // settle or processEvents.
    letPageRun(milliseconds);
}

bool Driver::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return waitFor(done, timeoutMs);
}

// Pairs with framesWatched, which stops the watch and reads what was recorded.
void watchFrames(const Control& control)
{
    watchElement(elementOf(control));
}

void pressChord(const std::vector<std::string>& keys)
{
    // Keys {"Control", "S"} become "Control+S".
    std::string names;
    for (const std::string& key : keys)
        names += (names.empty() ? "" : "+") + key;
    pressKeys(names.c_str());
    settle();
}

void focusAsReader(const Control& control)
{
    focusByReader(elementOf(control));
    settle();
}

void tabFromOutside()
{
    tabIntoPage();
    settle();
}

void clickBarEntry(const MenuBar& bar, int entry)
{
    clickEntry(elementOf(bar), entry);
    settle();
}

bool menuOpen()
{
    return anyMenuOpen();
}

bool menuFocused()
{
    return menuHoldsFocus();
}

bool boxOpen()
{
    return anyBoxOpen();
}

bool boxFocused()
{
    return boxHoldsFocus();
}

bool boxOnTop()
{
    return boxAbove();
}

bool boxModalToReaders()
{
    // The box is asked apart from readerView, and only the "modal" flag of its answer is read.
    askReaderOfBox();
    return readerFlag("modal");
}

void clickBoxOk()
{
    clickOk();
    settle();
}

void closeBox()
{
    clickClose();
    settle();
}

std::vector<Point> framesWatched()
{
    // Stops only after one more animation frame, then reads each recorded place as a Point in
    // recorded order.
    stopWatching();
    std::vector<Point> places;
    for (int i = 0, count = watchedCount(); i < count; ++i) {
        int at[2];
        watchedPlace(i, at);
        places.push_back({at[0], at[1]});
    }
    return places;
}

} // namespace platform::testing
