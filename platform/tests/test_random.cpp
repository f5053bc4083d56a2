// The pseudo-random generator: a seed fixes the draws, and every draw stays in its range.
#include "random.h"

#include <doctest/doctest.h>

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

using platform::Random;

namespace {

Random fixedSeed(std::uint32_t seed)
{
    return Random([seed] { return seed; });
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
    CHECK(a != c);
}

TEST_CASE("randomize takes the seed source again")
{
    std::uint32_t seed = 1;
    Random random([&seed] { return seed; });
    const auto firstDraw = random.random(1u << 30);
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
    const Case cases[] = {
        {"one value", 5, 5},
        {"two values", -1, 0},
        {"default interval", 1, 1000},
        {"whole 32-bit range", -2147483648LL, 2147483647},
    };
    for (const Case& c : cases) {
        INFO(c.name);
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
    for (int i = 0; i < 400; ++i)
        seen.insert(random.random(16));
    CHECK(seen.size() == 16);
    CHECK(*seen.rbegin() == 15);
}

