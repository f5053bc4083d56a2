// What Windows screen readers read of our windows through MSAA, the system's objects with what
// the layer tells in their place, and the live region that speaks a form's announcements.
#include "platform/win32/native.h"

#include "platform/failure.h"
#include "platform/system_error.h"

#include <utility>

namespace platform::win32 {
namespace {

// Posted to a window that a screen reader's default action clicked: the click runs from the
// message loop, since a box it opened would hold up the screen reader's call until it closed.
constexpr UINT readerClick = WM_APP + 1;

// Not in the import libraries of every toolchain.
constexpr GUID accPropServicesClass{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr GUID accPropServicesInterface{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID liveSettingProperty{
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
// UI Automation's LiveSetting: spoken when the reader is done with what it says.
constexpr LONG politeLiveSetting = 1;

// Enabled itself and in every window it lies in, as a click needs it to be.
bool usable(HWND window)
{
    for (; window && window != GetDesktopWindow(); window = GetAncestor(window, GA_PARENT))
        if (!IsWindowEnabled(window))
            return false;
    return true;
}

// Windows' own words for the action of a push button and of a text that is clicked.
const wchar_t* defaultAction(const Window& window)
{
    if (window.readerRole() == ROLE_SYSTEM_PUSHBUTTON)
        return L"Press";
    return window.told().clickable ? L"Click" : nullptr;
}

HRESULT give(const wchar_t* text, BSTR* to)
{
    *to = SysAllocString(text);
    return *to ? S_OK : E_OUTOFMEMORY;
}

// The client object of a window of ours: the system's own, asked for all that the layer does
// not tell. It finds the window by its handle at each call, since a screen reader may keep the
// object after the window is gone; it is then the system's object alone.
class ReaderObject final : public IAccessible {
public:
    ReaderObject(HWND window, IAccessible* proxy) : window_(window), proxy_(proxy) {}
    ~ReaderObject() { proxy_->Release(); }
    ReaderObject(const ReaderObject&) = delete;
    ReaderObject& operator=(const ReaderObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // How screen readers find the window and walk the children: the system's.
        if (id == __uuidof(IOleWindow) || id == __uuidof(IEnumVARIANT))
            return proxy_->QueryInterface(id, object);
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return left;
    }

    // Scripts that call by name read the system's object.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        return proxy_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return proxy_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return proxy_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrongArgument) override
    {
        return proxy_->Invoke(member, id, locale, flags, parameters, result, exception,
                              wrongArgument);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return proxy_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        return proxy_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return proxy_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // A field is named by the layer alone: the system names it by whatever caption lies
        // just before it in the window order, even one that has since named another field.
        const Window* window = itself(child);
        if (window && window->readerRole() == ROLE_SYSTEM_TEXT && window->told().name.empty()) {
            *name = nullptr;
            return S_FALSE;
        }
        return toldOrSystems(child, &Accessibility::name, &IAccessible::get_accName, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return proxy_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return toldOrSystems(child, &Accessibility::description, &IAccessible::get_accDescription,
                             description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        const Window* window = itself(child);
        if (!window)
            return proxy_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = window->readerRole();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        const HRESULT result = proxy_->get_accState(child, state);
        const Window* window = itself(child);
        if (FAILED(result) || state->vt != VT_I4 || !window)
            return result;
        // Hidden with the panel it lies in, as Windows' own objects have it, though not Wine's.
        if (!IsWindowVisible(window_))
            state->lVal |= STATE_SYSTEM_INVISIBLE;
        if (!window->told().offered)
            state->lVal |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
        // Only the form and its tab stops take the focus; the system's object calls every
        // window focusable, a caption that is only clicked too.
        if ((GetWindowLongW(window_, GWL_STYLE) & (WS_CHILD | WS_TABSTOP)) == WS_CHILD)
            state->lVal &= ~STATE_SYSTEM_FOCUSABLE;
        // The caption that the keyboard reached, for which its form holds the focus: screen
        // readers take a focus event only of an object that says it is focused.
        if (window->told().reached)
            state->lVal |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED;
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return proxy_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return proxy_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return proxy_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override
    {
        return proxy_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return proxy_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        const Window* window = itself(child);
        if (!window || !defaultAction(*window))
            return proxy_->get_accDefaultAction(child, action);
        return give(defaultAction(*window), action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override
    {
        return proxy_->accSelect(how, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override
    {
        return proxy_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return proxy_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override
    {
        return proxy_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        const Window* window = itself(child);
        if (!window || !defaultAction(*window))
            return proxy_->accDoDefaultAction(child);
        if (!usable(window_) || !PostMessageW(window_, readerClick, 0, 0))
            return E_FAIL;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return proxy_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return proxy_->put_accValue(child, value);
    }

private:
    // The window, while it is ours, when the call asks of the object itself.
    const Window* itself(const VARIANT& child) const
    {
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return nullptr;
        return windowOf(window_);
    }
    // The text the layer tells, or the system's where it tells none.
    HRESULT toldOrSystems(VARIANT child, std::string Accessibility::*told,
                          HRESULT (STDMETHODCALLTYPE IAccessible::*systems)(VARIANT, BSTR*),
                          BSTR* text) const
    {
        const Window* window = itself(child);
        if (!window || (window->told().*told).empty())
            return (proxy_->*systems)(child, text);
        return give(widen(window->told().*told).c_str(), text);
    }

    LONG references_ = 1;
    HWND window_;
    IAccessible* proxy_;
};

// The answer to WM_GETOBJECT for the window's client object, or 0 for the system's own.
LRESULT clientObject(HWND window, WPARAM wParam)
{
    // The object reaches the screen reader marshalled by COM.
    startCom();
    IAccessible* proxy = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&proxy))))
        return 0;
    auto* object = new ReaderObject(window, proxy);
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result > 0 ? result : 0;
}

// Marks the region polite for UI Automation, whose screen readers speak only the changes of a
// live region. Those that follow the WinEvent itself need no mark; nor can they all have one:
// Wine does not keep it.
void markPolite(HWND region)
{
    startCom();
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(accPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                                accPropServicesInterface, reinterpret_cast<void**>(&services))))
        return;
    VARIANT polite{};
    polite.vt = VT_I4;
    polite.lVal = politeLiveSetting;
    services->SetHwndProp(region, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                          liveSettingProperty, polite);
    services->Release();
}

// A form's live region: a STATIC child that holds the text last announced. It has no size, so
// that nothing shows it and no pointer reaches it, no tab stop, and lies below every control,
// so that no field is named by it. It is not hidden: screen readers pass over what hidden
// windows say.
HWND makeLiveRegion(HWND form)
{
    const HWND region = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX,
                                        0, 0, 0, 0, form, nullptr, GetModuleHandleW(nullptr),
                                        nullptr);
    if (!region)
        throw Failure("Cannot create a window: " + describeSystemError(GetLastError()));
    SetWindowPos(region, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    markPolite(region);
    return region;
}

} // namespace

void Window::tell(const Accessibility& accessibility, bool descriptionAnnounced)
{
    const Accessibility before = std::exchange(told_, accessibility);
    // No screen reader has read a window that never showed, as most have not at start-up.
    if (!IsWindowVisible(handle_))
        return;
    const std::pair<bool, DWORD> changes[] = {
        {before.name != told_.name, EVENT_OBJECT_NAMECHANGE},
        {before.description != told_.description && !descriptionAnnounced,
         EVENT_OBJECT_DESCRIPTIONCHANGE},
        {before.offered != told_.offered, EVENT_OBJECT_STATECHANGE},
        {before.clickable != told_.clickable, EVENT_OBJECT_DEFACTIONCHANGE},
        // As the system tells a window that takes the focus; the focus leaving it is told by
        // the next one's.
        {!before.reached && told_.reached, EVENT_OBJECT_FOCUS},
    };
    for (const auto& [changed, event] : changes)
        if (changed)
            NotifyWinEvent(event, handle_, OBJID_CLIENT, CHILDID_SELF);
}

bool Window::readerMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The object's id comes as a DWORD, widened to LPARAM with its sign or without.
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        result = clientObject(handle_, wParam);
        return result != 0;
    }
    if (message == readerClick) {
        if (usable(handle_))
            events_.clicked();
        return true;
    }
    return false;
}

void FormWindow::announce(const std::string& text)
{
    // Nobody follows live regions: nothing to make. Wine always says someone may.
    if (!IsWinEventHookInstalled(EVENT_OBJECT_LIVEREGIONCHANGED))
        return;
    if (!liveRegion_)
        liveRegion_ = makeLiveRegion(handle());
    SetWindowTextW(liveRegion_, widen(text).c_str());
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, liveRegion_, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace platform::win32
