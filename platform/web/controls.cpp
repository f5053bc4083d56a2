// The controls in the page: a label, a text field, a button, a group box, an image; each the
// page's own element in its parent's area.
#include "platform/web/native.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
namespace web {
namespace {

// Each make function gives the page the parent's element number and the bounds in the parent's
// area, and returns the new element's number. The window built from it then registers itself as a
// Receiver under that number.
EM_JS(int, makeLabel, (int parent, const char* caption, int left, int top, int width, int height), {
    return Web.createLabel(parent, Web.text(caption), left, top, width, height);
});
EM_JS(int, makeEdit, (int parent, const char* text, int left, int top, int width, int height), {
    return Web.createEdit(parent, Web.text(text), left, top, width, height);
});
EM_JS(int, makeButton, (int parent, const char* caption, int left, int top, int width, int height), {
    return Web.createButton(parent, Web.text(caption), left, top, width, height);
});
EM_JS(int, makeGroupBox, (int parent, const char* caption, int left, int top, int width, int height), {
    return Web.createGroupBox(parent, Web.text(caption), left, top, width, height);
});
EM_JS(int, makeImage, (int parent, int left, int top, int width, int height), {
    return Web.createImage(parent, left, top, width, height);
});

// The caption replaces all of the element's text content.
EM_JS(void, setLabelCaption, (int label, const char* caption), {
    Web.node(label).textContent = Web.text(caption);
});
// The colour arrives as the CSS string from cssColour. For example, red 255, green 0, blue 0
// arrives as "#ff0000".
EM_JS(void, setLabelColour, (int label, const char* colour), {
    Web.node(label).style.color = Web.text(colour);
});
// A label names one control: the one it named before, unless another label names it since,
// is let go.
EM_JS(void, labelNames, (int label, int control), {
    var node = Web.node(label);
    node.id = 'web-label-' + label;
    var before = node.webNamed ? Web.node(node.webNamed) : null;
    if (before && before.getAttribute('aria-labelledby') === node.id)
        before.removeAttribute('aria-labelledby');
    node.webNamed = control;
    Web.node(control).setAttribute('aria-labelledby', node.id);
});
// Returns the page's copy in the program's memory. text() hands it to taken, which copies it into
// a std::string and frees it, so the pointer is not used after that.
EM_JS(char*, editText, (int edit), { return Web.copyText(Web.node(edit).value); });
// After the value is set, the selection range is placed at the end. For "abc" it is 3 to 3, so the
// caret sits after the last character.
EM_JS(void, setEditText, (int edit, const char* text), {
    var node = Web.node(edit);
    node.value = Web.text(text);
    node.setSelectionRange(node.value.length, node.value.length);
});
EM_JS(void, selectEditText, (int edit), { Web.node(edit).select(); });
// Hands back to the page a typed character it held for the program. EditWindow::receive calls it
// only for a Typed event whose second value is non-zero.
EM_JS(void, takeCharacter, (int edit, int character), { Web.take(edit, character); });
// Expects room for two ints. devicePixels reads them as width, then height.
EM_JS(void, imagePixels, (int image, int* size), { Web.imagePixels(image, size); });
EM_JS(void, drawPicture, (int image, int width, int height, const std::uint8_t* rgba), {
    Web.showPicture(image, width, height, rgba);
});

// Makes the element of a control in its parent's with `make`, given the parent's element.
template <typename Make>
auto inParent(backend::NativeWindow& parent, Make make)
{
    // The returned maker holds the parent by reference, so it must run while the parent lives.
    // Each create function below calls it at once.
    return [&parent, make](const Rect& bounds) {
        // elementOf casts the parent with a reference dynamic_cast, which throws std::bad_cast if
        // the parent is not a Receiver of this back end.
        return make(elementOf(parent), bounds.left, bounds.top, bounds.width, bounds.height);
    };
}

class LabelWindow : public Element<backend::NativeLabel> {
public:
    using Element::Element;

    void setCaption(const std::string& caption) override
    {
        setLabelCaption(element(), caption.c_str());
    }
    void setTextColour(Colour colour) override
    {
        setLabelColour(element(), cssColour(colour).c_str());
    }
    void nameControl(backend::NativeWindow& control) override
    {
        // Points the control's aria-labelledby at this label's id. It also takes that attribute
        // off the control named before, but only if it still points at this label.
        labelNames(element(), elementOf(control));
    }
};

class EditWindow : public Element<backend::NativeEdit> {
public:
    using Element::Element;

    // Each call asks the page afresh for the value; nothing is cached here.
    std::string text() const override { return taken(editText(element())); }
    void setText(const std::string& text) override { setEditText(element(), text.c_str()); }
    void selectAll() override { selectEditText(element()); }

    // A character the page kept back for the program is taken once it has been reported. The
    // handler may have closed the form: only the element's number is used after it.
    void receive(Event event, int first, int second) override
    {
        // The number is read before the handler runs because the handler may destroy this window.
        // Only the local copy is used after it.
        const int edit = element();
        Element::receive(event, first, second);
        // A non-zero second value marks a character the page kept back. first is the code point
        // that deliver passes to characterTyped.
        if (event == Event::Typed && second != 0)
            takeCharacter(edit, first);
    }
};

class ImageWindow : public Element<backend::NativeImage> {
public:
    using Element::Element;

    Size devicePixels() const override
    {
        int size[2];
        imagePixels(element(), size);
        return {size[0], size[1]};
    }
    void showPicture(const Picture& picture) override
    {
        // The canvas takes four bytes a pixel; made here, as the page's own loop is slower.
        std::vector<std::uint8_t> rgba(picture.rgb.size() / 3 * 4, 255);
        // Each three-byte pixel fills the first three of four bytes, and the fourth keeps the 255
        // from the fill. Two pixels, for example, make six bytes in and eight out: from 0 and 3 go
        // to 0 and 4.
        for (std::size_t from = 0, to = 0; from < picture.rgb.size(); from += 3, to += 4)
            std::copy_n(&picture.rgb[from], 3, &rgba[to]);
        drawPicture(element(), picture.width, picture.height, rgba.data());
    }
};

} // namespace
} // namespace web

namespace backend {

using namespace web;

std::unique_ptr<NativeLabel> createLabel(NativeWindow& parent, const Rect& bounds,
                                         const std::string& caption, const Font& font,
                                         WindowEvents& events)
{
    // placed calls the maker with bounds, builds the LabelWindow from the returned number, then
    // sets the font. The caption is captured by reference and used only during that call.
    return placed<LabelWindow>(inParent(parent, [&](int in, int l, int t, int w, int h) {
        return makeLabel(in, caption.c_str(), l, t, w, h);
    }), bounds, font, events);
}

std::unique_ptr<NativeEdit> createEdit(NativeWindow& parent, const Rect& bounds,
                                       const std::string& text, const Font& font,
                                       WindowEvents& events)
{
    return placed<EditWindow>(inParent(parent, [&](int in, int l, int t, int w, int h) {
        return makeEdit(in, text.c_str(), l, t, w, h);
    }), bounds, font, events);
}

// A button has no interface of its own. A plain Element<NativeWindow> gives it the common
// behaviour, and its events reach the layer through deliver.
std::unique_ptr<NativeWindow> createButton(NativeWindow& parent, const Rect& bounds,
                                           const std::string& caption, const Font& font,
                                           WindowEvents& events)
{
    return placed<Element<NativeWindow>>(inParent(parent, [&](int in, int l, int t, int w, int h) {
        return makeButton(in, caption.c_str(), l, t, w, h);
    }), bounds, font, events);
}

// A group box is likewise a plain Element; its caption goes to the page only when the element is
// made.
std::unique_ptr<NativeWindow> createGroupBox(NativeWindow& parent, const Rect& bounds,
                                             const std::string& caption, const Font& font,
                                             WindowEvents& events)
{
    return placed<Element<NativeWindow>>(inParent(parent, [&](int in, int l, int t, int w, int h) {
        return makeGroupBox(in, caption.c_str(), l, t, w, h);
    }), bounds, font, events);
}

std::unique_ptr<NativeImage> createImage(NativeWindow& parent, const Rect& bounds,
                                         WindowEvents& events)
{
    // An image takes no font, so it skips placed. The maker is called at once with bounds, and the
    // window is built from the number it returns.
    return std::make_unique<ImageWindow>(
        inParent(parent, [](int in, int l, int t, int w, int h) { return makeImage(in, l, t, w, h); })(bounds),
        events);
}

} // namespace backend
} // namespace platform
