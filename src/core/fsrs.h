// The memory model of one form: FSRS-6, the spaced-repetition model fitted to the open
// benchmark of learners' reviews. It knows no clock: the caller passes the days between
// reviews. Stability S is the number of days after which recall falls to 90%; difficulty
// D runs from 1 to 10.
#pragma once

#include <array>

namespace quil {

// The learner's grade of one review. The exercise never gives Easy (see GradeOf).
enum class TGrade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

struct TFsrsParams {
    // w0 ... w20, the published defaults of FSRS-6.
    std::array<double, 21> W = {0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                                0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                                1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    // The recall the intervals aim at.
    double DesiredRetention = 0.9;
};

inline constexpr double MinStability = 0.001;
inline constexpr double MaxStability = 36500;

struct TMemory {
    double Stability = 0;
    double Difficulty = 0;
};

// The chance of recall after `days` (not negative) at stability S.
double Retrievability(const TFsrsParams& P, double days, double stability);

// The interval in whole days (at least 1) after which recall falls to `retention`.
double NextInterval(const TFsrsParams& P, double stability, double retention);

// The memory after the first review of a form.
TMemory FirstMemory(const TFsrsParams& P, TGrade grade);

// The memory after a later review, `days` whole days after the one before (0 on the same
// day).
TMemory NextMemory(const TFsrsParams& P, const TMemory& before, TGrade grade, int days);

} // namespace quil
