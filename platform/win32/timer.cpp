// The timer on Win32: a thread timer, paced no faster than one frame of the screen.
#include "platform/win32/native.h"

#include "platform/failure.h"

#include <timeapi.h>

#include <algorithm>
#include <map>

namespace platform {
namespace {

std::map<UINT_PTR, Timer*>& timers()
{
    static std::map<UINT_PTR, Timer*> byId;
    return byId;
}

int frameMs()
{
    const HDC screen = GetDC(nullptr);
    const int rate = GetDeviceCaps(screen, VREFRESH);
    ReleaseDC(nullptr, screen);
    // 0 and 1 stand for the hardware's default rate, which is not told; 60 Hz is assumed.
    // Rounded up, so that no tick comes within one frame.
    return rate > 1 ? (1000 + rate - 1) / rate : 17;
}

void CALLBACK timerTicked(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto found = timers().find(id);
    if (found != timers().end())
        found->second->OnTimer();
}

} // namespace

Timer::Timer(Form&, std::string name, int intervalMs)
    : Component(std::move(name)), native_(std::make_unique<Native>())
{
    native_->intervalMs = std::max(intervalMs, frameMs());
}

Timer::~Timer()
{
    setEnabled(false);
}

bool Timer::enabled() const
{
    return native_->id != 0;
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == this->enabled())
        return;
    if (enabled) {
        // Ticks as short as one frame need the system's finest timer resolution, asked
        // only while a timer runs.
        timeBeginPeriod(1);
        native_->id = SetTimer(nullptr, 0, static_cast<UINT>(native_->intervalMs), timerTicked);
        if (!native_->id) {
            const DWORD error = GetLastError();
            timeEndPeriod(1);
            throw Failure("Cannot start a timer: " + win32::systemMessage(error));
        }
        timers()[native_->id] = this;
    } else {
        timeEndPeriod(1);
        KillTimer(nullptr, native_->id);
        timers().erase(native_->id);
        native_->id = 0;
    }
}

int Timer::deliveredIntervalMs() const
{
    return native_->intervalMs;
}

} // namespace platform
