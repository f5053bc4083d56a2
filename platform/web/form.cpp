// The form's window in the page: a frame of the page's own elements, its caption with only
// the close box (the tool window's smaller), centred in the visible area when first shown.
#include "platform/web/native.h"

namespace platform {
namespace web {
namespace {

EM_JS(int, makeForm, (const char* caption, bool tool, int width, int height, const char* colour), {
    return Web.createForm(Web.text(caption), tool, width, height, Web.text(colour));
});

EM_JS(void, sizeForm, (int form, int width, int height), {
    var client = Web.node(form).webInner;
    client.style.width = width + 'px';
    client.style.height = height + 'px';
});

EM_JS(void, showForm, (int form), { Web.showForm(form); });
EM_JS(void, hideForm, (int form), { Web.hideForm(form); });
EM_JS(bool, formActive, (int form), { return Web.activeForm === form; });
EM_JS(void, focusForm, (int form), { Web.node(form).webInner.focus({preventScroll: true}); });
EM_JS(void, announceInForm, (int form, const char* text), { Web.announce(form, Web.text(text)); });

class FormWindow : public Element<backend::NativeForm> {
public:
    using Element::Element;

    void setBounds(const Rect& bounds) override { sizeForm(element(), bounds.width, bounds.height); }
    void setVisible(bool visible) override { visible ? show() : hide(); }
    void takeFocus() override { focusForm(element()); }
    void show() override { showForm(element()); }
    void hide() override { hideForm(element()); }
    bool active() const override { return formActive(element()); }
    void announce(const std::string& text) override { announceInForm(element(), text.c_str()); }
};

} // namespace
} // namespace web

namespace backend {

using namespace web;

Colour buttonFaceColour()
{
    // The colour of the page's buttons, as the desktop's are in the classic scheme.
    return {240, 240, 240};
}

std::unique_ptr<NativeForm> createForm(const FormSettings& settings, WindowEvents& events)
{
    const int element = makeForm(settings.caption.c_str(), settings.frame == FrameStyle::ToolWindow,
                                 settings.clientSize.width, settings.clientSize.height,
                                 cssColour(settings.colour).c_str());
    auto native = std::make_unique<FormWindow>(element, events);
    native->setFont(settings.font);
    return native;
}

} // namespace backend
} // namespace platform
