#include "uniform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace quil;

namespace {

constexpr std::uint64_t Max = UINT64_MAX;
constexpr std::uint64_t Half = std::uint64_t(1) << 63;

// Gives the outputs it was told, and counts them; one too many throws.
struct ScriptedEngine {
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return Max; }
    std::vector<result_type> outputs;
    std::size_t drawn = 0;
    result_type operator()() { return outputs.at(drawn++); }
};

} // namespace

TEST(UniformBelow, DrawsAgainBelowTheLastWholeMultiple) {
    struct Case {
        std::uint64_t n;
        std::vector<std::uint64_t> outputs;
        std::uint64_t value;
    };
    const Case cases[] = {
        {0, {}, 0},
        {1, {}, 0}, // one value takes no draw
        {2, {5}, 1},
        {2, {Max}, 1},
        {3, {0, 7}, 1}, // 2^64 mod 3 = 1: 0 is drawn again
        {3, {1}, 1},
        {3, {Max}, 0},
        {21, {15, 0, 16}, 16}, // 2^64 mod 21 = 16
        {21, {37}, 16},
        {Half, {Max}, Half - 1}, // a power of two keeps every output
        {Half + 1, {Half - 2, Half - 1}, Half - 1}, // nearly half the range drawn again
        {Half + 1, {Max}, Half - 2},
    };
    for (const Case& c : cases) {
        ScriptedEngine engine{c.outputs};
        EXPECT_EQ(UniformBelow(engine, c.n), c.value) << c.n;
        EXPECT_EQ(engine.drawn, c.outputs.size()) << c.n;
    }
}

// The engine's outputs are fixed by the standard, and the rule is ours: these draws are
// the same with every standard library.
TEST(UniformBelow, TheSameSeedDrawsTheSameEverywhere) {
    std::mt19937_64 engine(2026);
    std::vector<std::uint64_t> drawn;
    for (std::uint64_t n : {21, 21, 21, 21, 2, 2, 3, 3, 101, 101}) {
        drawn.push_back(UniformBelow(engine, n));
    }
    EXPECT_EQ(drawn, (std::vector<std::uint64_t>{14, 9, 15, 14, 0, 1, 0, 0, 60, 41}));
}
