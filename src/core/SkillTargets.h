#pragma once
// How far a skill's experience is from a target level: the Pest Control points still needed to
// reach it, and the share of the target level's experience already reached. The experience and
// the target are the leading numbers of the skill calculators' boxes (0 for an empty box).

#include <cstdint>

namespace mdlRuneScape {

// Experience above this has reached level 99 (level 99 takes one more).
inline constexpr int32_t kBelowLevel99 = 13034430;

enum class PestControlOutcome { Reached99, NotEnoughInformation, Points };

struct PestControlResult {
    PestControlOutcome outcome = PestControlOutcome::NotEnoughInformation;
    // With Points: the experience one point is worth at the current level (above 0), and the whole
    // number of points that reach the target (below 0 for a target already passed).
    double experiencePerPoint = 0;
    long long points = 0;
};

// skill is a lite-page skill index (Prayer points are worth half, Ranged and Magic points 10% less).
PestControlResult PestControlPoints(int32_t skill, double experience, double targetLevel);

// The share of the target level's whole experience that the experience reaches, in whole percent:
// 100 above level 99's experience, 0 when the experience or the target is 0. A target of level 1
// (no experience at all) fails with "Division by zero".
int32_t TargetLevelProgress(double experience, double targetLevel);

} // namespace mdlRuneScape
