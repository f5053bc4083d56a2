// The application in the page: the files of its current directory, the message loop, the
// boxes modal inside the page, the ticker paced by the page's frames, and the screen's facts.
#include "platform/web/native.h"

namespace platform {
namespace web {
namespace {

bool quitting = false;

EM_JS(int, makeBox, (int owner, bool error, const char* caption, const char* text), {
    return Web.showBox(owner, error, Web.text(caption), Web.text(text));
});
EM_JS(int, makeTicker, (), { return Web.add({}); });
EM_JS(void, startTicker, (int ticker, int intervalMs, int run), {
    Web.startTicker(ticker, intervalMs, run);
});
EM_JS(void, stopTicker, (int ticker), { Web.node(ticker).run = 0; });
EM_JS(double, pageFrameMs, (), { return Web.frameMs; });
EM_JS(void, measureText, (const char* family, int pixels, bool bold, const char* caption, int* size), {
    Web.measure(Web.text(family), pixels, bold, Web.text(caption), size);
});
EM_JS(char*, pageProgramName, (), { return Web.copyText(Module['programName'] || 'program'); });

// A box closes as its "OK" is pressed; until then the loop runs inside it.
class Box : public Receiver {
public:
    using Receiver::Receiver;

    bool open() const { return open_; }
    void receive(Event event, int, int) override
    {
        if (event == Event::BoxClosed)
            open_ = false;
    }

private:
    bool open_ = true;
};

// Each start is a run of its own: a tick the page queued before a stop, or for an earlier
// run, is dropped, as a stopped desktop timer ticks no more.
class Ticker : public backend::NativeTicker, public Receiver {
public:
    explicit Ticker(std::function<void()> tick) : Receiver(makeTicker()), tick_(std::move(tick)) {}
    ~Ticker() override { stopTicker(element()); }

    void start(int intervalMs) override
    {
        run_ = ++runs_;
        startTicker(element(), intervalMs, run_);
    }
    void stop() override
    {
        run_ = 0;
        stopTicker(element());
    }
    void receive(Event event, int run, int) override
    {
        if (event == Event::Tick && run == run_)
            tick_();
    }

private:
    std::function<void()> tick_;
    int runs_ = 0;
    // The run under way, numbered from 1; 0 while stopped.
    int run_ = 0;
};

// A page that a starter opened, given the folder that stands for its current directory as the
// menu gives it, goes as its program ends, as a program's window goes on the desktop; a page
// whose address gives no folder (opened by hand) stays, empty. The menu opens pages with no
// opener, so the query is what tells.
EM_JS(void, closeStartedPage, (), {
    if (new URLSearchParams(location.search).has('directory'))
        window.close();
});

class Application : public backend::NativeApplication {
public:
    ~Application() override { closeStartedPage(); }
};

} // namespace
} // namespace web

namespace backend {

using namespace web;

std::unique_ptr<NativeApplication> startApplication(int&, char*[])
{
    numberPageInput();
    return std::make_unique<web::Application>();
}

int runLoop()
{
    quitting = false;
    while (!quitting)
        dispatchEvents(-1);
    return 0;
}

void quitLoop()
{
    quitting = true;
}

void showBox(const ShownBox& box, NativeForm* owner)
{
    Box shown(makeBox(owner ? elementOf(*owner) : 0, box.kind == BoxKind::Error,
                      box.caption.c_str(), box.text.c_str()));
    while (shown.open())
        dispatchEvents(-1);
}

std::unique_ptr<NativeTicker> createTicker(std::function<void()> tick)
{
    return std::make_unique<Ticker>(std::move(tick));
}

Size measureCaption(const Font& font, const std::string& caption)
{
    int size[2];
    measureText(font.family.c_str(), font.pixelHeight, font.bold, caption.c_str(), size);
    return {size[0], size[1]};
}

int screenPixelsPerInch()
{
    // The browser scales the page by its zoom and the screen's device pixel ratio; the layer
    // lays forms out at its own 96.
    return 96;
}

double screenRefreshRate()
{
    // The rate of the page's own frames, once the page has measured its first few.
    const double frame = pageFrameMs();
    return frame > 0 ? 1000 / frame : 0;
}

std::string programFileName()
{
    return taken(pageProgramName());
}

} // namespace backend
} // namespace platform
