// The skill calculators' formulas: Pest Control points to a target level and the progress towards it.

#include "core/SkillTargets.h"

#include "TestSandbox.h"
#include "core/mdlRuneScape.h"
#include "runtime/VbError.h"

#include <gtest/gtest.h>

using namespace mdlRuneScape;

TEST(PestControlPoints, OutcomePointValueAndPoints)
{
    TestSandbox sb;
    using O = PestControlOutcome;
    // At 1,000,000 experience the current level is 73: a point is worth 73 / 6 x 73 x 0.35.
    const double attackPoint = 73.0 / 6 * 73 * 0.35;
    struct Case {
        int32_t skill;
        double experience, target;
        O outcome;
        double perPoint;
        long long points;
    };
    const Case cases[] = {
        {Attack, 1000000, 80, O::Points, attackPoint, 3172},
        {Prayer, 1000000, 80, O::Points, 73.0 / 12 * 73 * 0.35, 6344},
        {Ranged, 1000000, 80, O::Points, 279.7725, 3524},
        {Magic, 1000000, 80, O::Points, 279.7725, 3524},
        // A target already reached or passed.
        {Attack, 13034430, 99, O::Points, 98.0 / 6 * 98 * 0.35, 0},
        {Attack, 1000000, 70, O::Points, attackPoint, -845},
        // Above level 99's experience the target does not matter.
        {Attack, 13034431, 0, O::Reached99, 0, 0},
        {Strength, 200000000, 5, O::Reached99, 0, 0},
        {Attack, 0, 80, O::NotEnoughInformation, 0, 0},
        {Defence, 500, 0, O::NotEnoughInformation, 0, 0},
    };
    for (const Case &c : cases) {
        const PestControlResult r = PestControlPoints(c.skill, c.experience, c.target);
        SCOPED_TRACE(testing::Message() << c.skill << ": " << c.experience << " -> " << c.target);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == O::Points) {
            EXPECT_DOUBLE_EQ(r.experiencePerPoint, c.perPoint);
            EXPECT_EQ(r.points, c.points);
        }
    }
    // At level 1 a point is still worth some experience.
    const PestControlResult first = PestControlPoints(Attack, 1, 2);
    EXPECT_EQ(first.outcome, O::Points);
    EXPECT_GT(first.experiencePerPoint, 0);
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << sb.errorLogLines().join('\n').toStdString();
}

TEST(TargetLevelProgress, ShareOfTheTargetLevelsExperience)
{
    struct Case {
        double experience, target;
        int32_t percent;
    };
    const Case cases[] = {
        {1000000, 80, 50},  {500, 10, 43},
        // Past the target the share goes over 100.
        {2000000, 70, 271}, {13034430, 2, 15704132}, {13034430, 99, 99},
        // Above level 99's experience it is full, whatever the target.
        {13034431, 0, 100}, {999999999, 50, 100},
        {0, 50, 0},         {500, 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TargetLevelProgress(c.experience, c.target), c.percent) << c.experience << " -> " << c.target;
}

TEST(TargetLevelProgress, ATargetOfLevelOneFails)
{
    try {
        TargetLevelProgress(1000, 1);
        FAIL() << "no failure";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.description(), QString::fromLatin1(vb::kDivisionByZero));
    }
}
