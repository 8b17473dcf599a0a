/*
 * Computes Pest Control points and target-level progress from raw experience and a target level,
 * leaving the level table to NextLevel and NextLevelExp. Both functions share the same early
 * exits: experience above kBelowLevel99 counts as done, and a zero experience or target gives no
 * answer.
 */
#include "core/SkillTargets.h"

#include "core/mdlRuneScape.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"

namespace mdlRuneScape {

PestControlResult PestControlPoints(int32_t skill, double experience, double targetLevel)
{
    const double X = experience;
    const double T = targetLevel;
    if (X > kBelowLevel99)
        return {PestControlOutcome::Reached99};
    if (X == 0 || T == 0)
        return {PestControlOutcome::NotEnoughInformation};
    // The current level: NextLevel is at least 2, so a point is always worth some experience.
    const int32_t C = NextLevel(vb::CLng(X)) - 1;
    const double divisor = skill == Prayer ? 12 : 6;
    // Experience per point at level C is C*C*0.35/6, or /12 for Prayer. At level 60 that is
    // 60/6*60*0.35 = 210, and 189 for Ranged or Magic after the 10% cut.
    double E = C / divisor * C * 0.35;
    if (skill == Ranged || skill == Magic)
        E = E - E * 0.1;
    const int32_t N = NextLevelExp(vb::CLng(T) - 1, vb::CLng(X));
    // vb::Int cuts N / E down to a whole number of points.
    return {PestControlOutcome::Points, E, static_cast<long long>(vb::Int(N / E))};
}

int32_t TargetLevelProgress(double experience, double targetLevel)
{
    const double X = experience;
    const double T = targetLevel;
    if (X > kBelowLevel99)
        return 100;
    if (X == 0 || T == 0)
        return 0;
    const int32_t E = NextLevelExp(vb::CLng(T) - 1, 0);
    // Raised explicitly because dividing a double by zero would give infinity rather than an
    // error.
    if (E == 0)
        vb::raise(vb::kDivisionByZero);
    // X is rounded by vb::CLng before the division, and vb::Int then cuts the percentage: 500
    // experience against a target whose experience is 1000 gives 50.
    return vb::CLng(vb::Int(static_cast<double>(vb::CLng(X)) / E * 100));
}

} // namespace mdlRuneScape
