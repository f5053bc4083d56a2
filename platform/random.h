// The pseudo-random generator of the collection: an object, so that a seed fixes a whole game.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace platform {

class Random {
public:
    // Gives the seed that randomize() takes; the programs read the high-resolution clock.
    using SeedSource = std::function<std::uint32_t()>;

    static std::uint32_t clockSeed();

    explicit Random(SeedSource seedSource = clockSeed);

    void randomize();

    // A whole number from 0 to n - 1, each with equal chance; n from 1 to 2^32.
    // Throws Failure for any other n.
    std::uint64_t random(std::uint64_t n);

    // A whole number from low to high, both included, each with equal chance; low <= high
    // and at most 2^32 numbers in the range. Throws Failure for any other range.
    std::int64_t between(std::int64_t low, std::int64_t high);

private:
    SeedSource seedSource_;
    std::mt19937 engine_;
};

} // namespace platform
