// Clock-seeded, unbiased pseudo-random draws.
#include "random.h"

#include <cassert>
#include <chrono>

namespace platform {

std::uint32_t Random::clockSeed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
}

Random::Random(SeedSource seedSource) : seedSource_(std::move(seedSource))
{
    randomize();
}

void Random::randomize()
{
    engine_.seed(seedSource_());
}

std::uint64_t Random::random(std::uint64_t n)
{
    constexpr std::uint64_t range = std::uint64_t{1} << 32;
    assert(n >= 1 && n <= range);
    // Draws past the largest multiple of n are thrown back, so every result is equally likely.
    const std::uint64_t acceptedLimit = range - range % n;
    std::uint64_t draw = 0;
    do {
        draw = engine_();
    } while (draw >= acceptedLimit);
    return draw % n;
}

std::int64_t Random::between(std::int64_t low, std::int64_t high)
{
    assert(low <= high);
    return low + static_cast<std::int64_t>(random(static_cast<std::uint64_t>(high - low) + 1));
}

} // namespace platform
