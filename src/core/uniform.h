// The one rule by which a draw turns the engine's output into a number below n.
#pragma once

#include <cstdint>
#include <limits>
#include <random>

namespace quil {

// Uniform over 0 .. n - 1 (0 for n <= 1, without drawing). The standard library's
// distributions differ between implementations while its engines do not, so that a seed
// repeats its questions only under a rule of our own: an output below 2^64 mod n is drawn
// again, and the rest of the range, a whole multiple of n, is taken modulo n.
template <class Engine>
std::uint64_t UniformBelow(Engine& engine, std::uint64_t n) {
    static_assert(Engine::min() == 0 && Engine::max() == std::numeric_limits<std::uint64_t>::max(),
                  "a 64-bit engine, such as std::mt19937_64");
    if (n <= 1) {
        return 0;
    }
    const std::uint64_t rejected = (0 - n) % n; // 2^64 mod n
    std::uint64_t x = engine();
    while (x < rejected) {
        x = engine();
    }
    return x % n;
}

// The engine of an exercise's draws: its outputs are fixed by the standard.
using TEngine = std::mt19937_64;

// UniformBelow for the counts of the draws: uniform over 0 .. n - 1, 0 for n <= 1
// without drawing.
inline int DrawBelow(TEngine& Engine, int n) {
    return n <= 1 ? 0 : static_cast<int>(UniformBelow(Engine, static_cast<std::uint64_t>(n)));
}

} // namespace quil
