// Ticks on Win32: a thread timer with the system's finest resolution while it runs, and the
// screen's refresh rate.
#include "platform/win32/native.h"

#include "platform/failure.h"
#include "platform/system_error.h"

#include <timeapi.h>

namespace platform::backend {
namespace {

class Ticker;

// The running tickers, by the id the system gave their timer.
std::map<UINT_PTR, Ticker*>& running()
{
    static std::map<UINT_PTR, Ticker*> byId;
    return byId;
}

class Ticker : public NativeTicker {
public:
    explicit Ticker(std::function<void()> tick) : tick_(std::move(tick)) {}
    ~Ticker() override { stop(); }

    void start(int intervalMs) override
    {
        // Ticks as short as one frame need the system's finest timer resolution, asked only
        // while a timer runs.
        timeBeginPeriod(1);
        id_ = SetTimer(nullptr, 0, static_cast<UINT>(intervalMs), ticked);
        if (!id_) {
            const DWORD error = GetLastError();
            timeEndPeriod(1);
            throw Failure("Cannot start a timer: " + describeSystemError(error));
        }
        running()[id_] = this;
    }
    void stop() override
    {
        if (!id_)
            return;
        KillTimer(nullptr, id_);
        timeEndPeriod(1);
        running().erase(id_);
        id_ = 0;
    }

private:
    static void CALLBACK ticked(HWND, UINT, UINT_PTR id, DWORD)
    {
        const auto found = running().find(id);
        if (found != running().end())
            win32::report(found->second->tick_);
    }

    std::function<void()> tick_;
    UINT_PTR id_ = 0;
};

} // namespace

std::unique_ptr<NativeTicker> createTicker(std::function<void()> tick)
{
    return std::make_unique<Ticker>(std::move(tick));
}

double screenRefreshRate()
{
    const HDC screen = GetDC(nullptr);
    const int rate = GetDeviceCaps(screen, VREFRESH);
    ReleaseDC(nullptr, screen);
    // 0 and 1 stand for the hardware's default rate, which is not told.
    return rate > 1 ? rate : 0;
}

} // namespace platform::backend
