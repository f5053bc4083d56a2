// Fuzz target: the whole-number conversion agrees with a plain statement of its rule.
#include "platform/failure.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The rule as a reader would state it: blanks, a sign, a base with its prefix, digits of
// that base and nothing else; decimal within 32 signed bits, hexadecimal within 32 bits.
std::optional<std::int32_t> reference(std::string_view text)
{
    const std::size_t firstNonBlank = text.find_first_not_of(' ');
    text.remove_prefix(firstNonBlank == std::string_view::npos ? text.size() : firstNonBlank);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    bool hexadecimal = false;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"})
        if (text.substr(0, prefix.size()) == prefix) {
            hexadecimal = true;
            text.remove_prefix(prefix.size());
            break;
        }
    const std::string_view digits = hexadecimal ? "0123456789abcdefABCDEF" : "0123456789";
    if (text.empty() || text.find_first_not_of(digits) != std::string_view::npos)
        return std::nullopt;

    const std::size_t firstSignificant = std::min(text.find_first_not_of('0'), text.size() - 1);
    const std::string significant(text.substr(firstSignificant));
    if (hexadecimal) {
        if (significant.size() > 8)
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(std::stoul(significant, nullptr, 16));
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    if (significant.size() > 10)
        return std::nullopt;
    const long long magnitude = std::stoll(significant);
    const long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = reference(text);
    try {
        const std::int32_t value = platform::parseInteger(text);
        if (!expected || *expected != value)
            std::abort();
    } catch (const platform::Failure& failure) {
        // Compared as C strings: what() ends at a NUL that the text may hold.
        const std::string message = "''" + text + "'' is not a valid integer value";
        if (expected || std::strcmp(failure.what(), message.c_str()) != 0)
            std::abort();
    }
    return 0;
}
