// The pseudo-random generator: a seed fixes the draws, draws stay in range, bad ranges are refused.
#include "platform/failure.h"
#include "platform/random.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using platform::Random;

namespace {

// The seed source returns the same seed on every call, so each Random built here gives one fixed
// sequence of draws.
Random fixedSeed(std::uint32_t seed)
{
    return Random([seed] { return seed; });
}

// The message of the Failure that `call` throws, or "" when it throws none.
std::string failureOf(const std::function<void()>& call)
{
    // Only platform::Failure is caught; any other exception leaves the helper and fails the test
    // case itself.
    try {
        call();
    } catch (const platform::Failure& failure) {
        return failure.what();
    }
    return {};
}

} // namespace

TEST_CASE("the same seed gives the same draws")
{
    Random first = fixedSeed(7);
    Random second = fixedSeed(7);
    Random other = fixedSeed(8);
    std::vector<std::uint64_t> a, b, c;
    for (int i = 0; i < 20; ++i) {
        a.push_back(first.random(1000));
        b.push_back(second.random(1000));
        c.push_back(other.random(1000));
    }
    CHECK(a == b);
    // Seed 8 must give a different sequence of 20 draws from seed 7, or the seed would have no
    // effect.
    CHECK(a != c);
}

TEST_CASE("randomize takes the seed source again")
{
    std::uint32_t seed = 1;
    // The seed is captured by reference, so changing it later changes what the next randomize
    // reads.
    Random random([&seed] { return seed; });
    const auto firstDraw = random.random(1u << 30);
    // randomize asks the source again; with the seed still 1 the generator starts over and repeats
    // its first draw.
    random.randomize();
    CHECK(random.random(1u << 30) == firstDraw);
    seed = 2;
    random.randomize();
    CHECK(random.random(1u << 30) != firstDraw);
}

TEST_CASE("draws stay in their range")
{
    struct Case {
        std::string_view name;
        std::int64_t low;
        std::int64_t high;
    };
    // The last case spans max − 4294967295 to max, which is exactly 2^32 numbers, the widest
    // allowed, ending on the largest int64.
    const Case cases[] = {
        {"one value", 5, 5},
        {"two values", -1, 0},
        {"default interval", 1, 1000},
        {"whole 32-bit range", -2147483648LL, 2147483647},
        {"2^32 numbers at the top of the 64-bit range",
         std::numeric_limits<std::int64_t>::max() - 4294967295LL,
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        // Each case starts again from seed 12345, so a failing value can be reproduced.
        Random random = fixedSeed(12345);
        for (int i = 0; i < 200; ++i) {
            const std::int64_t value = random.between(c.low, c.high);
            CAPTURE(value);
            REQUIRE((value >= c.low && value <= c.high));
        }
    }
}

TEST_CASE("a small range reaches every value")
{
    Random random = fixedSeed(99);
    std::set<std::uint64_t> seen;
    // With 400 draws over 16 values, reaching each is near certain for a fixed seed; a largest
    // value of 15 shows random(n) draws from 0 to n − 1.
    for (int i = 0; i < 400; ++i)
        seen.insert(random.random(16));
    CHECK(seen.size() == 16);
    CHECK(*seen.rbegin() == 15);
}

// With seed 5489, std::mt19937 draws 3499211612 first and 581869302 second. For n above 2^31
// the limit of accepted draws is n itself, so choosing n around the first draw puts that draw
// on, just above or just below the limit.
TEST_CASE("draws at or above the limit are thrown back")
{
    struct Case {
        std::string_view name;
        std::uint64_t n;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"first draw equal to the limit: the second is taken", 3499211612u, 581869302u},
        {"first draw just above the limit: the second is taken", 3499211611u, 581869302u},
        {"first draw just below the limit: it is taken", 3499211613u, 3499211612u},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        // Reseeding in every case makes 3499211612 the first draw each time, so only n decides
        // whether it is kept.
        Random random = fixedSeed(5489);
        CHECK(random.random(c.n) == c.expected);
    }
}

TEST_CASE("the widest ranges are allowed")
{
    Random random = fixedSeed(5489);
    // n of exactly 2^32 is accepted, and the first draw comes back unchanged.
    CHECK(random.random(std::uint64_t{1} << 32) == 3499211612u);
    // The same generator goes on: between(0, 2^32 − 1) holds 2^32 numbers and takes the second
    // draw, 581869302, offset by the low end 0.
    CHECK(random.between(0, 4294967295LL) == 581869302);
}

TEST_CASE("an empty or too wide range is refused")
{
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::string_view name;
        std::function<void(Random&)> draw;
        std::string_view message;
    };
    // An empty range is refused before its width is checked, so a reversed pair is reported as
    // lying above, not as too wide.
    const Case cases[] = {
        {"n of 0", [](Random& r) { r.random(0); },
         "Random draw from an empty range: n is 0"},
        {"n one above 2^32", [](Random& r) { r.random((std::uint64_t{1} << 32) + 1); },
         "Random draw from too wide a range: n is 4294967297, more than 2^32"},
        {"largest n", [](Random& r) { r.random(std::numeric_limits<std::uint64_t>::max()); },
         "Random draw from too wide a range: n is 18446744073709551615, more than 2^32"},
        {"low one above high", [](Random& r) { r.between(5, 4); },
         "Random draw from an empty range: 5 lies above 4"},
        {"reversed 64-bit ends", [=](Random& r) { r.between(int64Max, int64Min); },
         "Random draw from an empty range: 9223372036854775807 lies above -9223372036854775808"},
        {"2^32 + 1 numbers", [](Random& r) { r.between(0, 4294967296LL); },
         "Random draw from too wide a range: 0 to 4294967296 holds more than 2^32 numbers"},
        {"whole 64-bit range", [=](Random& r) { r.between(int64Min, int64Max); },
         "Random draw from too wide a range: -9223372036854775808 to 9223372036854775807 holds "
         "more than 2^32 numbers"},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        Random random = fixedSeed(1);
        // The whole message is compared, and a draw that throws nothing gives the empty string,
        // which matches no case.
        CHECK(failureOf([&] { c.draw(random); }) == c.message);
    }
}
