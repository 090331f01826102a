// The memory model against the values published with FSRS-6, and the bounds of its
// formulas that the published values do not reach.
#include "fsrs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quil;

namespace {

TMemory Replay(const TFsrsParams& p, const std::vector<int>& grades, const std::vector<int>& days) {
    TMemory m = FirstMemory(p, static_cast<TGrade>(grades[0]));
    for (std::size_t i = 1; i < grades.size(); ++i) {
        m = NextMemory(p, m, static_cast<TGrade>(grades[i]), days[i]);
    }
    return m;
}

} // namespace

TEST(Fsrs, MemoryMatchesTheReferenceValues) {
    struct TCase {
        const char* Name;
        bool NoSameDayTerms; // w17 = w18 = w19 = 0
        double Stability;
        double Difficulty;
    } cases[] = {
        {"default parameters", false, 53.62691, 6.3574867},
        {"without the same-day terms", true, 53.335106, 6.3574867},
    };
    for (const TCase& c : cases) {
        TFsrsParams p;
        if (c.NoSameDayTerms) {
            p.W[17] = p.W[18] = p.W[19] = 0;
        }
        const TMemory m = Replay(p, {1, 3, 3, 3, 3, 3}, {0, 0, 1, 3, 8, 21});
        EXPECT_NEAR(m.Stability, c.Stability, 1e-4) << c.Name;
        EXPECT_NEAR(m.Difficulty, c.Difficulty, 1e-4) << c.Name;
    }
}

TEST(Fsrs, IntervalsMatchTheReferenceValues) {
    const TFsrsParams p;
    const double expected[] = {3116766, 34793, 2508, 387, 90, 27, 9, 3, 1, 1};
    for (int i = 0; i < 10; ++i) {
        const double r = (i + 1) / 10.0;
        const double interval = NextInterval(p, 1.0, r);
        if (i == 0) {
            // Published from single-precision arithmetic.
            EXPECT_NEAR(interval, expected[i], expected[i] * 1e-4) << "r = " << r;
        } else {
            EXPECT_EQ(interval, expected[i]) << "r = " << r;
        }
    }
}

TEST(Fsrs, StabilityIsTheTimeToNinetyPerCent) {
    const TFsrsParams p;
    for (double s : {0.5, 2.3065, 40.0}) {
        EXPECT_NEAR(Retrievability(p, s, s), 0.9, 1e-12);
        EXPECT_DOUBLE_EQ(Retrievability(p, 0, s), 1.0);
    }
}

TEST(Fsrs, FirstReviewTakesTheGradesStabilityAndAClampedDifficulty) {
    const TFsrsParams p;
    for (int g = 1; g <= 4; ++g) {
        const TMemory m = FirstMemory(p, static_cast<TGrade>(g));
        EXPECT_DOUBLE_EQ(m.Stability, p.W[static_cast<std::size_t>(g - 1)]);
        const double d0 = p.W[4] - std::exp(p.W[5] * (g - 1)) + 1;
        EXPECT_DOUBLE_EQ(m.Difficulty, std::clamp(d0, 1.0, 10.0)) << g;
    }
    // Easy's raw difficulty is below 1.
    EXPECT_EQ(FirstMemory(p, TGrade::Easy).Difficulty, 1.0);
}

TEST(Fsrs, TheBoundsOfTheFormulasHold) {
    const TFsrsParams p;
    const TMemory m{10.0, 5.0};
    // Hard on the same day keeps the stability; Again on the same day lowers it.
    EXPECT_DOUBLE_EQ(NextMemory(p, m, TGrade::Hard, 0).Stability, 10.0);
    EXPECT_LT(NextMemory(p, m, TGrade::Again, 0).Stability, 10.0);
    // A lapse never leaves more than S / e^(w17 w18), however long the gap.
    const double cap = 10.0 / std::exp(p.W[17] * p.W[18]);
    EXPECT_LE(NextMemory(p, {10.0, 1.0}, TGrade::Again, 3650).Stability, cap + 1e-12);
    // Stability stays within [0.001, 36500]; difficulty within [1, 10].
    TMemory strong{30000.0, 1.0};
    EXPECT_EQ(NextMemory(p, strong, TGrade::Easy, 100000).Stability, MaxStability);
    TMemory weak = FirstMemory(p, TGrade::Again);
    for (int i = 0; i < 50; ++i) {
        weak = NextMemory(p, weak, TGrade::Again, 0);
    }
    EXPECT_EQ(weak.Stability, MinStability);
    EXPECT_LE(weak.Difficulty, 10.0);
    TMemory easy = FirstMemory(p, TGrade::Good);
    for (int i = 0; i < 5; ++i) {
        easy = NextMemory(p, easy, TGrade::Easy, 1);
    }
    EXPECT_EQ(easy.Difficulty, 1.0);
}
