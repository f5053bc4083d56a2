// Clock-seeded, unbiased pseudo-random draws.
#include "platform/random.h"

#include "platform/failure.h"

#include <chrono>
#include <string>

namespace platform {
namespace {

// The engine gives 32 bits a draw, so no range may hold more numbers than that.
constexpr std::uint64_t drawRange = std::uint64_t{1} << 32;

} // namespace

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
    // Checked in every build: a release build would otherwise divide by zero below.
    if (n == 0)
        throw Failure("Random draw from an empty range: n is 0");
    if (n > drawRange)
        throw Failure("Random draw from too wide a range: n is " + std::to_string(n)
                      + ", more than 2^32");
    // Draws past the largest multiple of n are thrown back, so every result is equally likely.
    const std::uint64_t acceptedLimit = drawRange - drawRange % n;
    std::uint64_t draw = 0;
    do {
        draw = engine_();
    } while (draw >= acceptedLimit);
    return draw % n;
}

std::int64_t Random::between(std::int64_t low, std::int64_t high)
{
    if (low > high)
        throw Failure("Random draw from an empty range: " + std::to_string(low) + " lies above "
                      + std::to_string(high));
    // Unsigned, since high - low overflows a signed number for ends far apart.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    if (span >= drawRange)
        throw Failure("Random draw from too wide a range: " + std::to_string(low) + " to "
                      + std::to_string(high) + " holds more than 2^32 numbers");
    return low + static_cast<std::int64_t>(random(span + 1));
}

} // namespace platform
