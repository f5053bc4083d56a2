// The test driver in the browser: real input events, dispatched by the runner that drives the
// browser as the browser's own, and screen readers' views read from its accessibility tree.
#include "platform/testing/driver.h"
#include "platform/testing/probe.h"
#include "platform/web/testing/test_driver.h"

#include "platform/web/native.h"

#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace platform::testing {
namespace {

using web::dispatchEvents;
using web::taken;

// Page calls name an element by this integer handle, from the control's backend native object;
// holdsFocus compares it with the handle focusedElement gives.
int elementOf(const Control& control)
{
    return web::elementOf(backend::nativeOf(control));
}

// Primary, and any value not listed, is the page's "left" button.
const char* buttonName(MouseButton button)
{
    switch (button) {
    case MouseButton::Secondary: return "right";
    case MouseButton::Middle: return "middle";
    case MouseButton::Primary: break;
    }
    return "left";
}

// probe::show calls this first, before the pointer rests and the form shows.
EM_JS(void, listenAsScreenReader, (), { WebDriver.listen(); });
// Each WEB_ASYNC_JS body returns true once its awaits complete; the value after the parameter list
// (false, or -1 for counts) marks failure, which answered() turns into an exception.
WEB_ASYNC_JS(bool, clickElement, (int element, const char* button), false, {
    await WebDriver.click(Web.node(element), UTF8ToString(button));
    return true;
});
// Starts at the element's centre and ends 5 pixels right of its box, at half its height: a box
// with right 200, top 40 and height 20 ends at (205, 50).
WEB_ASYNC_JS(bool, slideOff, (int element), false, {
    var box = Web.node(element).getBoundingClientRect();
    await WebDriver.slide(WebDriver.centre(Web.node(element)), {x: box.right + 5, y: box.top + box.height / 2});
    return true;
});
WEB_ASYNC_JS(bool, slideOnto, (int from, int to), false, {
    await WebDriver.slide(WebDriver.centre(Web.node(from)), WebDriver.centre(Web.node(to)));
    return true;
});
WEB_ASYNC_JS(bool, restPointer, (), false, { await WebDriver.rest(); return true; });
// HEAP32 is indexed in 4-byte units, so the byte address `path` is shifted right by 2 before
// `length` entries are copied.
WEB_ASYNC_JS(bool, chooseItem, (int bar, const int* path, int length), false, {
    await WebDriver.choose(bar, Array.from(HEAP32.subarray(path >> 2, (path >> 2) + length)));
    return true;
});
// Only aria-disabled equal to 'true' makes the item read as disabled.
EM_JS(bool, itemEnabled, (int bar, const int* path, int length), {
    var item = WebDriver.itemAt(bar, Array.from(HEAP32.subarray(path >> 2, (path >> 2) + length)));
    return item.getAttribute('aria-disabled') !== 'true';
});
WEB_ASYNC_JS(bool, typeText, (const char* text), false, {
    await WebDriver.type(UTF8ToString(text));
    return true;
});
// The held modifiers go to the page by name, with `logo` passed as meta.
WEB_ASYNC_JS(bool, pressKey, (int key, bool shift, bool control, bool alt, bool logo), false, {
    await WebDriver.press(key, {shift: shift, control: control, alt: alt, meta: logo});
    return true;
});
EM_JS(void, elementBounds, (int element, int* bounds), { WebDriver.bounds(element, bounds); });
// The computed font size in CSS pixels, rounded to a whole number.
EM_JS(int, elementFontHeight, (int element), {
    return Math.round(parseFloat(getComputedStyle(Web.node(element)).fontSize));
});
EM_JS(void, elementTextSize, (int element, int* size), { WebDriver.textSize(element, size); });
// False for a bar with no items; otherwise true only when every item shares the first one's top.
EM_JS(bool, barInOneRow, (int bar), {
    var tops = Web.node(bar).webItems.map(function (item) { return item.getBoundingClientRect().top; });
    return tops.length > 0 && tops.every(function (top) { return top === tops[0]; });
});
// Falls back to 1 when the page gives no ratio.
EM_JS(double, pageDevicePixelRatio, (), { return window.devicePixelRatio || 1; });
EM_JS(int, focusedElement, (), { return WebDriver.focused(); });
// Fills WebDriver.answer, the object readerText and readerFlag read; every read below follows its
// own ask.
WEB_ASYNC_JS(bool, askReader, (int element), false, { await WebDriver.ask({reader: element}); return true; });
// A missing field is turned into the text "undefined" by String().
EM_JS(char*, readerText, (const char* field), {
    return Web.copyText(String(WebDriver.answer[UTF8ToString(field)]));
});
// An absent field reads as false.
EM_JS(bool, readerFlag, (const char* field), { return !!WebDriver.answer[UTF8ToString(field)]; });
// The count of announcements taken for the form's element, or -1 when the page fails the call;
// heardText then reads them by index from WebDriver.announced.
WEB_ASYNC_JS(int, takeHeard, (int form), -1, { return (await WebDriver.announcedNow(form)).length; });
EM_JS(char*, heardText, (int index), { return Web.copyText(WebDriver.announced[index]); });
// As takeHeard, for what the page holds, read by heldText from WebDriver.held.
WEB_ASYNC_JS(int, takeHeld, (), -1, { return (await WebDriver.heldNow()).length; });
EM_JS(char*, heldText, (int index), { return Web.copyText(WebDriver.held[index]); });
// Element handles in the order the focus moved; forgetFocusMoves empties the list so each move is
// taken once.
EM_JS(int, focusMoveCount, (), { return WebDriver.focusMovesNow().length; });
EM_JS(int, focusMoveElement, (int index), { return WebDriver.focusMoves[index]; });
EM_JS(void, forgetFocusMoves, (), { WebDriver.focusMoves = []; });
// A screen reader's default action is the browser's click of the element, as its
// accessibility gives it: a click event with no pointer behind it.
EM_JS(void, clickAsReader, (int element), { Web.node(element).click(); });
WEB_ASYNC_JS(bool, goAway, (), false, { await WebDriver.goAway(); return true; });
EM_JS(void, watchElement, (int element), { WebDriver.watch(element); });
EM_JS(int, watchedCount, (), { return WebDriver.watched.length; });
EM_JS(void, watchedPlace, (int index, int* at), {
    HEAP32[at >> 2] = WebDriver.watched[index][0];
    HEAP32[(at >> 2) + 1] = WebDriver.watched[index][1];
});
// Once the frame being drawn has been watched too: a tick handled now is drawn in it.
WEB_ASYNC_JS(bool, stopWatching, (), false, {
    await new Promise(function (resolve) { requestAnimationFrame(resolve); });
    WebDriver.watching = null;
    return true;
});
WEB_ASYNC_JS(bool, comeBack, (int form), false, { await WebDriver.comeBack(form); return true; });
// Width and height go into `size[0]` and `size[1]`; capturedPixels reads the same capture
// afterwards.
WEB_ASYNC_JS(bool, captureElement, (int element, int* size), false, {
    await WebDriver.capture(element);
    HEAP32[size >> 2] = WebDriver.captured.width;
    HEAP32[(size >> 2) + 1] = WebDriver.captured.height;
    return true;
});
// Drops alpha: each 4 bytes of RGBA become 3 of RGB, so a 2 by 2 capture of 16 bytes fills 12, the
// size shownPixels allocates.
EM_JS(void, capturedPixels, (std::uint8_t* rgb), {
    var rgba = WebDriver.captured.data;
    for (var from = 0, to = rgb; from < rgba.length; from += 4, to += 3)
        HEAPU8.set(rgba.subarray(from, from + 3), to);
});

// What the page answered to a call into it: a failure there is the test's.
void answered(bool done)
{
    // Every page call this file awaits goes through here, so a failed one ends the test rather
    // than letting it check against input never delivered.
    if (!done)
        throw std::runtime_error("the page failed a call of the test driver (on the console)");
}
// The page goes on drawing frames and queueing what comes, while the program does not wait
// for it.
WEB_ASYNC_JS(bool, letPageRun, (int milliseconds), false, {
    await new Promise(function (resolve) { setTimeout(resolve, milliseconds); });
    return true;
});
// The names pressChord joins with '+' are split back into one chord's keys.
WEB_ASYNC_JS(bool, pressKeys, (const char* names), false, {
    await WebDriver.chord(UTF8ToString(names).split('+'));
    return true;
});
// As a screen reader moves its focus: the element's own focus(), with no key behind it.
EM_JS(void, focusByReader, (int element), { Web.node(element).focus(); });
// Tab past the page's last element leaves it for the browser's own parts; the next brings
// the focus back in at the page's start.
WEB_ASYNC_JS(bool, tabIntoPage, (), false, {
    if (document.activeElement)
        document.activeElement.blur();
    for (var tries = 0; tries < 2 && document.activeElement === document.body; ++tries)
        await WebDriver.press(2, {});
    return true;
});
// `entry` indexes the bar's webItems.
WEB_ASYNC_JS(bool, clickEntry, (int bar, int entry), false, {
    await WebDriver.click(Web.node(bar).webItems[entry], 'left');
    return true;
});
EM_JS(bool, anyMenuOpen, (), { return Web.openMenus().length > 0; });
EM_JS(bool, menuHoldsFocus, (), {
    return !!document.activeElement && document.activeElement.classList.contains('web-menuitem');
});
EM_JS(bool, anyBoxOpen, (), { return !!WebDriver.box(); });
// WebDriver.box() is not checked here, nor in clickClose and clickOk, so these are called only
// while boxOpen() is true.
EM_JS(bool, boxHoldsFocus, (), { return WebDriver.box().contains(document.activeElement); });
EM_JS(bool, boxAbove, (), { return WebDriver.boxOnTop(); });
WEB_ASYNC_JS(bool, askReaderOfBox, (), false, { await WebDriver.ask({readerOfBox: true}); return true; });
// Asks for the box as readers see it, the answer that boxToReaders reads field by field.
WEB_ASYNC_JS(bool, askBoxToReaders, (), false, { await WebDriver.ask({boxToReaders: true}); return true; });
EM_JS(void, clickClose, (), { WebDriver.box().querySelector('.web-close').click(); });
WEB_ASYNC_JS(bool, clickOk, (), false, {
    await WebDriver.click(WebDriver.box().querySelector('.web-box-buttons .web-button'), 'left');
    return true;
});

// The loop takes what the input queued, and what handling it queued in turn.
void settle()
{
    dispatchEvents(0);
}

ReaderRole readerRole(const std::string& role)
{
    // A form is an application's window to readers, a box an alert.
    if (role == "application" || role == "dialog")
        return ReaderRole::Window;
    // Any role not listed, including "undefined" when the page gives none, maps to Other.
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

// The first MenuBar of the form, or null; Driver::choose and itemShownEnabled dereference it
// unchecked, so they need a form with a menu bar, while menuBarInOneRow checks first.
const MenuBar* menuBarOf(const Form& form)
{
    for (Component* component : form.components())
        if (auto* bar = dynamic_cast<MenuBar*>(component))
            return bar;
    return nullptr;
}

// Narrows each position to the int that HEAP32 holds.
std::vector<int> positions(const std::vector<std::size_t>& path)
{
    return {path.begin(), path.end()};
}

} // namespace

// Nothing here waits for the form to report itself active; the settle after show handles only what
// is queued by then.
void probe::show(Form& form)
{
    listenAsScreenReader();
    // As when a program starts, the pointer is not where the last test left it, over a
    // control that the new form may show in the same place.
    answered(restPointer());
    settle();
    form.show();
    // The page makes the form active at once; what the layer does then waits in the queue.
    settle();
}

bool probe::holdsFocus(const Control& control)
{
    // A focused handle of 0, meaning no element, never matches a control.
    const int focused = focusedElement();
    return focused != 0 && elementOf(control) == focused;
}

bool probe::focusNowhere()
{
    return focusedElement() == 0;
}

void probe::handleNext()
{
    // One step of at most 10 ms of event handling, for callers that poll a condition.
    dispatchEvents(10);
}

void Driver::click(std::string_view control, MouseButton button)
{
    // Each input: the control is found by name, the page delivers the input and must report
    // success, then settle runs the program's handlers before the test looks.
    answered(clickElement(elementOf(find(control)), buttonName(button)));
    settle();
}

void Driver::pressAndSlideOff(std::string_view control)
{
    answered(slideOff(elementOf(find(control))));
    settle();
}

void Driver::pressAndSlideOnto(std::string_view from, std::string_view to)
{
    answered(slideOnto(elementOf(find(from)), elementOf(find(to))));
    settle();
}

void Driver::choose(std::string_view actionName)
{
    const std::vector<int> path = positions(menuPath(find<Action>(actionName)));
    // The action's menu path, copied as ints for the page to read from HEAP32.
    answered(chooseItem(elementOf(*menuBarOf(form_)), path.data(), static_cast<int>(path.size())));
    settle();
}

bool Driver::itemShownEnabled(std::string_view actionName) const
{
    const std::vector<int> path = positions(menuPath(find<Action>(actionName)));
    // Reads the page only, without settling, so what the program still has queued is not
    // reflected.
    return itemEnabled(elementOf(*menuBarOf(form_)), path.data(), static_cast<int>(path.size()));
}

Rect Driver::shownBounds(const Control& control) const
{
    int bounds[4];
    // Four integers, taken in the Rect's field order.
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

Picture Driver::shownPixels(const Control& control) const
{
    int size[2];
    // The capture must finish before its size is known; the sizes are multiplied as size_t, not
    // int.
    answered(captureElement(elementOf(control), size));
    Picture pixels{size[0], size[1], {}};
    // capturedPixels writes width times height times 3 bytes, so the buffer is sized before the
    // copy.
    pixels.rgb.resize(std::size_t(size[0]) * std::size_t(size[1]) * 3);
    capturedPixels(pixels.rgb.data());
    return pixels;
}

void Driver::type(std::string_view utf8Text)
{
    answered(typeText(std::string(utf8Text).c_str()));
    settle();
}

void Driver::press(Key key, Modifiers held)
{
    answered(pressKey(static_cast<int>(key), held.shift, held.control, held.alt, held.logo));
    settle();
}

ReaderView Driver::readerView(const Control& control) const
{
    // The ask comes before the reads; the eight values fill ReaderView in its declared order,
    // "focused" last.
    answered(askReader(elementOf(control)));
    const std::string role = taken(readerText("role"));
    return {readerRole(role), taken(readerText("name")), taken(readerText("description")),
            taken(readerText("value")), readerFlag("offered"), readerFlag("available"),
            readerFlag("clickable"), readerFlag("focused")};
}

std::vector<std::string> Driver::takeAnnouncements()
{
    settle();
    // Settling first lets handling still queued make its announcements; a -1 from a failed call is
    // rejected before the loop reads any text.
    const int count = takeHeard(elementOf(form_));
    answered(count >= 0);
    std::vector<std::string> heard;
    for (int i = 0; i < count; ++i)
        heard.push_back(taken(heardText(i)));
    return heard;
}

std::vector<std::string> Driver::takeFocusMoves()
{
    settle();
    // All handles are read and the list cleared before the first askReader, since each ask leaves
    // one answer to read and the loop below asks once per element.
    std::vector<int> moves;
    for (int i = 0, count = focusMoveCount(); i < count; ++i)
        moves.push_back(focusMoveElement(i));
    forgetFocusMoves();
    std::vector<std::string> names;
    for (const int element : moves) {
        // Each element the focus moved to is named as readers would name it.
        answered(askReader(element));
        names.push_back(taken(readerText("name")));
    }
    return names;
}

void Driver::doDefaultAction(std::string_view control)
{
    // A control readers are told cannot be clicked gets a logic_error instead of a click.
    if (!readerView(control).clickable)
        throw std::logic_error("no default action on " + std::string(control));
    clickAsReader(elementOf(find(control)));
    settle();
}

void Driver::activateAwayAndBack(const std::function<void()>& whileAway)
{
    // The form must be inactive after going away, or the test throws; whileAway runs meanwhile,
    // and after coming back the form is awaited as active.
    answered(goAway());
    settle();
    if (form_.active())
        throw std::runtime_error("the other window of the test did not become active");
    if (whileAway)
        whileAway();
    answered(comeBack(elementOf(form_)));
    // The page makes the form active at once; what the layer does then waits in the queue.
    settle();
    waitUntilActive();
}

void Driver::processEvents(int milliseconds)
{
    // Zero or less handles only what is queued now.
    if (milliseconds <= 0) {
        settle();
        return;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // Each pass gives the loop the time remaining: of 50 ms, if the first call takes 20, the next
    // is given about 30.
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
        dispatchEvents(static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count()));
}

void Driver::holdEvents(int milliseconds)
{
    // The program handles nothing during this, so what the page does piles up in the queue.
    answered(letPageRun(milliseconds));
}

void watchFrames(const Control& control)
{
    // Recording ends in framesWatched, which waits a frame before stopping.
    watchElement(elementOf(control));
}

void pressChord(const std::vector<std::string>& keys)
{
    std::string names;
    // {"Shift", "Tab"} becomes "Shift+Tab".
    for (const std::string& key : keys)
        names += (names.empty() ? "" : "+") + key;
    answered(pressKeys(names.c_str()));
    settle();
}

void focusAsReader(const Control& control)
{
    focusByReader(elementOf(control));
    settle();
}

void tabFromOutside()
{
    answered(tabIntoPage());
    settle();
}

void clickBarEntry(const MenuBar& bar, int entry)
{
    answered(clickEntry(elementOf(bar), entry));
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

BoxToReaders boxToReaders()
{
    answered(askBoxToReaders());
    // The nine values fill BoxToReaders in declared order, the six texts first and the three flags
    // after.
    return {taken(readerText("role")), taken(readerText("name")), taken(readerText("description")),
            taken(readerText("alertRole")), taken(readerText("alertName")), taken(readerText("text")), readerFlag("captionOffered"), readerFlag("closeOffered"),
            readerFlag("okFocused")};
}

std::vector<std::string> liveRegionsHold()
{
    // Unlike takeAnnouncements, this does not settle first, so it reads what the page holds as
    // things stand.
    const int count = takeHeld();
    answered(count >= 0);
    std::vector<std::string> held;
    for (int i = 0; i < count; ++i)
        held.push_back(taken(heldText(i)));
    return held;
}

std::string ownNameToReaders(const Control& control)
{
    answered(askReader(elementOf(control)));
    // The control's own name as readers get it, from the same kind of ask readerView makes.
    return taken(readerText("ownName"));
}

std::string ownDescriptionToReaders(const Control& control)
{
    answered(askReader(elementOf(control)));
    return taken(readerText("ownDescription"));
}

bool boxModalToReaders()
{
    // Only the "modal" flag of this answer is read.
    answered(askReaderOfBox());
    return readerFlag("modal");
}

void clickBoxOk()
{
    answered(clickOk());
    settle();
}

void closeBox()
{
    clickClose();
    settle();
}

std::vector<Point> framesWatched()
{
    // Awaits one animation frame before the watch ends, then returns the places in recorded order.
    answered(stopWatching());
    std::vector<Point> places;
    for (int i = 0, count = watchedCount(); i < count; ++i) {
        int at[2];
        watchedPlace(i, at);
        places.push_back({at[0], at[1]});
    }
    return places;
}

} // namespace platform::testing
