// Whole-number conversion of edit-field text.
#include "platform/number_text.h"

#include "platform/failure.h"

#include <optional>

namespace platform {
namespace {

// Hex letters count in either case. A character outside `base`, such as 'a' in base 10, is
// rejected like any other.
std::optional<int> digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    if (value < 0 || value >= base)
        return std::nullopt;
    return value;
}

// Accumulates the digits of `text` in `base` as long as the value stays within `limit`.
std::optional<std::uint64_t> readDigits(std::string_view text, int base, std::uint64_t limit)
{
    // An empty run of digits, as in "-" or "0x", is no number.
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        const auto digit = digitValue(c, base);
        if (!digit)
            return std::nullopt;
        value = value * base + *digit;
        // Checked after each digit. The limit is below 2^32 and the base at most 16, so the uint64
        // never overflows before the check.
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

std::size_t hexPrefixLength(std::string_view rest)
{
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return 2;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        return 1;
    return 0;
}

std::optional<std::int32_t> parse(std::string_view text)
{
    std::string_view rest = text;
    // Only spaces are skipped, and only before the sign, so trailing blanks fail.
    while (rest.starts_with(' '))
        rest.remove_prefix(1);
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+'))
        rest.remove_prefix(1);

    // The sign comes before the prefix, so "-$10" is -16.
    if (const std::size_t prefix = hexPrefixLength(rest)) {
        const auto magnitude = readDigits(rest.substr(prefix), 16, 0xFFFFFFFFu);
        if (!magnitude)
            return std::nullopt;
        // Hexadecimal is a bit pattern: it wraps, and so does its negation.
        const auto bits = static_cast<std::uint32_t>(*magnitude);
        // For example, "-0x1" gives 0u - 1 = 0xFFFFFFFF, which reads as -1; "0xFFFFFFFF" is -1 as
        // well.
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }

    // The negative limit is one higher, so "-2147483648" is accepted and "2147483648" fails.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto magnitude = readDigits(rest, 10, limit);
    if (!magnitude)
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::int32_t parseInteger(std::string_view text)
{
    if (const auto value = parse(text))
        return *value;
    // The text is shown between doubled single quotes.
    throw Failure("''" + std::string(text) + "'' is not a valid integer value");
}

std::string IntToStr(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace platform
