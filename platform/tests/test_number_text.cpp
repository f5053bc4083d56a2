// The whole-number conversion of edit-field text: accepted forms, refused forms, limits, wrap.
#include "platform/failure.h"
#include "platform/number_text.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <string>
#include <string_view>

using platform::IntToStr;
using platform::parseInteger;

// Decimal text may carry one sign and leading spaces. Hex text takes a $, x, X, 0x or 0X prefix
// and is read as 32 unsigned bits that wrap into int32, so "$80000000" gives -2147483648 and
// "-$FFFFFFFF" negates -1 to 1.
TEST_CASE("accepted texts")
{
    struct Case {
        std::string_view name;
        std::string_view text;
        std::int32_t value;
    };
    // The smallest value is written as a cast from a long long literal because 2147483648 alone
    // does not fit int32.
    const Case cases[] = {
        {"digits", "1000", 1000},
        {"zero", "0", 0},
        {"leading zeros", "007", 7},
        {"plus", "+5", 5},
        {"minus", "-5", -5},
        {"minus zero", "-0", 0},
        {"leading blanks", "   42", 42},
        {"blanks before sign", "  -42", -42},
        {"largest", "2147483647", 2147483647},
        {"smallest", "-2147483648", std::int32_t(-2147483648LL)},
        {"dollar hex", "$ff", 255},
        {"x hex", "x10", 16},
        {"X hex", "XaB", 171},
        {"0x hex", "0x7FFFFFFF", 2147483647},
        {"0X hex", "0X1", 1},
        {"signed hex", "-$10", -16},
        {"hex wraps", "$80000000", std::int32_t(-2147483648LL)},
        {"hex wraps to -1", "$FFFFFFFF", -1},
        {"negated wrapped hex", "-$FFFFFFFF", 1},
        {"hex leading zeros", "$000000000001", 1},
    };
    for (const Case& c : cases) {
        // All cases run in one test case, so INFO attaches the case's name to any failing check.
        INFO(c.name);
        CHECK(parseInteger(c.text) == c.value);
    }
}

// Each text must throw platform::Failure quoting it between doubled single quotes, e.g. "12a"
// gives ''12a'' is not a valid integer value; only leading spaces are allowed, never tabs or
// trailing blanks.
TEST_CASE("refused texts")
{
    struct Case {
        std::string_view name;
        std::string_view text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"blanks only", "   "},
        {"trailing blank", "5 "},
        {"blank after sign", "- 5"},
        {"two signs", "--5"},
        {"sign only", "-"},
        {"letters", "abc"},
        {"digits then letter", "12a"},
        {"decimal point", "1.5"},
        {"tab before", "\t5"},
        {"above largest", "2147483648"},
        {"below smallest", "-2147483649"},
        {"far too long", "99999999999999999999999"},
        // Both wrap to 1 in 64 bits: the range must be checked digit by digit.
        {"2 to the 64th plus 1", "18446744073709551617"},
        {"hex 2 to the 64th plus 1", "$10000000000000001"},
        {"hex prefix only", "$"},
        {"0x only", "0x"},
        {"hex too large", "$100000000"},
        {"hex bad digit", "$fg"},
        {"sign after prefix", "$-1"},
        {"cyrillic", "пять"},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        try {
            parseInteger(c.text);
            // FAIL_CHECK records the failure and lets the loop go on to the next case.
            FAIL_CHECK("the text was accepted");
        } catch (const platform::Failure& failure) {
            CHECK(std::string(failure.what())
                  == "''" + std::string(c.text) + "'' is not a valid integer value");
        }
    }
}

TEST_CASE("decimal text of a number")
{
    CHECK(IntToStr(0) == "0");
    // The smallest int32 has no positive counterpart in int32, so its digits cannot come from
    // negating it first.
    CHECK(IntToStr(-2147483648LL) == "-2147483648");
    CHECK(IntToStr(1001) == "1001");
}
