/*
 * Computes a form's memory from the parameters, the grade and the days passed, keeping no state of
 * its own. FirstMemory starts the chain and NextMemory continues it, choosing the same-day, lapse
 * or recall formula for stability. Both clamp their results, and the positive lower bound on
 * stability keeps later divisions and negative powers defined.
 */
#include "fsrs.h"

#include <algorithm>
#include <cmath>

namespace quil {
namespace {

double Decay(const TFsrsParams& P) {
    return P.W[20];
}

// F = 0.9^(-1/w20) - 1: the factor that makes R(S, S) = 0.9.
double Factor(const TFsrsParams& P) {
    return std::pow(0.9, -1.0 / Decay(P)) - 1.0;
}

double G(TGrade grade) {
    return static_cast<double>(static_cast<int>(grade));
}

// D0(G) before clamping: the mean reversion aims at the unclamped D0(Easy).
double RawInitialDifficulty(const TFsrsParams& P, double g) {
    // For Again the exponent is 0, which leaves W[4]; for Easy the default weights give about
    // -4.77, well below the clamped range.
    return P.W[4] - std::exp(P.W[5] * (g - 1.0)) + 1.0;
}

double ClampDifficulty(double d) {
    return std::clamp(d, 1.0, 10.0);
}

double ClampStability(double s) {
    return std::clamp(s, MinStability, MaxStability);
}

double NextDifficulty(const TFsrsParams& P, double d, TGrade grade) {
    // The step shrinks as d nears 10: full size at 1, half at 5.5, none at 10. Good leaves d as it
    // is here.
    const double damped = d - P.W[6] * (G(grade) - 3.0) * (10.0 - d) / 9.0;
    const double reverted = P.W[7] * RawInitialDifficulty(P, 4.0) + (1.0 - P.W[7]) * damped;
    return ClampDifficulty(reverted);
}

double RecallStability(const TFsrsParams& P, double d, double s, double r, TGrade grade) {
    const double hard = grade == TGrade::Hard ? P.W[15] : 1.0;
    const double easy = grade == TGrade::Easy ? P.W[16] : 1.0;
    // At r = 1 the inner bracket is 0 and s stays; the lower the recall was, the more a success
    // adds.
    return s * (1.0 + std::exp(P.W[8]) * (11.0 - d) * std::pow(s, -P.W[9]) *
                          (std::exp(P.W[10] * (1.0 - r)) - 1.0) * hard * easy);
}

double LapseStability(const TFsrsParams& P, double d, double s, double r) {
    const double lapse = P.W[11] * std::pow(d, -P.W[12]) * (std::pow(s + 1.0, P.W[13]) - 1.0) *
                         std::exp(P.W[14] * (1.0 - r));
    // The cap keeps a lapse from raising stability: with the default weights, s = 10 gives at most
    // about 9.52.
    return std::min(lapse, s / std::exp(P.W[17] * P.W[18]));
}

double SameDayStability(const TFsrsParams& P, double s, TGrade grade) {
    double factor = std::exp(P.W[17] * (G(grade) - 3.0 + P.W[18])) * std::pow(s, -P.W[19]);
    if (grade >= TGrade::Hard) {
        // Only Again may lower stability on the same day. Good at s = 10 gives a factor of about
        // 0.90 by default, raised here to 1.
        factor = std::max(factor, 1.0);
    }
    return s * factor;
}

} // namespace

double Retrievability(const TFsrsParams& P, double days, double stability) {
    return std::pow(1.0 + Factor(P) * days / stability, -Decay(P));
}

double NextInterval(const TFsrsParams& P, double stability, double retention) {
    // This solves Retrievability for the days. At retention 0.9 the bracket equals Factor, so
    // stability 10 gives 10 days, while 0.212 rounds to 0 and is raised to 1.
    const double days = stability / Factor(P) * (std::pow(retention, -1.0 / Decay(P)) - 1.0);
    return std::max(std::round(days), 1.0);
}

TMemory FirstMemory(const TFsrsParams& P, TGrade grade) {
    const int g = static_cast<int>(grade);
    // Grades run from 1 to 4 and pick W[0] to W[3], so Good starts at 2.3065 days by default.
    return {ClampStability(P.W[static_cast<std::size_t>(g - 1)]),
            ClampDifficulty(RawInitialDifficulty(P, G(grade)))};
}

TMemory NextMemory(const TFsrsParams& P, const TMemory& before, TGrade grade, int days) {
    const double s = before.Stability;
    const double d = before.Difficulty;
    double next = 0;
    if (days < 1) {
        next = SameDayStability(P, s, grade);
    } else {
        const double r = Retrievability(P, days, s);
        next = grade == TGrade::Again ? LapseStability(P, d, s, r)
                                      : RecallStability(P, d, s, r, grade);
    }
    // The stability is computed with the difficulty before this review.
    return {ClampStability(next), NextDifficulty(P, d, grade)};
}

} // namespace quil
