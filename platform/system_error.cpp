// The system's own words for a failure: strerror on POSIX, FormatMessageW on Windows.
#include "platform/system_error.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cstring>
#endif

namespace platform {
namespace {

// Strips trailing carriage returns, line feeds and spaces, then at most one full stop; for example
// "File not found.\r\n" becomes "File not found".
std::string withoutClosingStop(std::string text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

#ifdef _WIN32
std::string systemText(unsigned long code)
{
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the buffer itself and returns its
    // length in wide characters, or 0 on failure; language 0 lets the system choose it, and
    // ignoring inserts leaves placeholders such as %1 as text.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // One UTF-16 unit never needs more than three UTF-8 bytes, so length * 3 bytes hold the whole
    // text; the string is then cut to the count written, which is 0, and the text empty, when
    // conversion fails.
    std::string text(length * 3, '\0');
    text.resize(static_cast<std::size_t>(WideCharToMultiByte(
        CP_UTF8, 0, buffer, static_cast<int>(length), text.data(), static_cast<int>(text.size()),
        nullptr, nullptr)));
    LocalFree(buffer);
    return text;
}
#else
std::string systemText(unsigned long code)
{
    return std::strerror(static_cast<int>(code));
}
#endif

} // namespace

std::string describeSystemError(unsigned long code)
{
    const std::string text = withoutClosingStop(systemText(code));
    // An empty description falls back to the number, as "System error 1234".
    return text.empty() ? "System error " + std::to_string(code) : text;
}

} // namespace platform
