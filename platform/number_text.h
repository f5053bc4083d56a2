// Whole numbers to and from the text of edit fields, with the collection's own conversion rules.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The platform's StrToInt. Reads optional leading blanks, one optional sign, then decimal
// digits or a hexadecimal number after "$", "x", "X", "0x" or "0X". Nothing may follow. Decimal values must fit
// 32 signed bits; hexadecimal ones up to FFFFFFFF are accepted and wrap to negative.
// Throws Failure("''text'' is not a valid integer value") for anything else.
std::int32_t parseInteger(std::string_view text);

std::string IntToStr(std::int64_t value);

} // namespace platform
