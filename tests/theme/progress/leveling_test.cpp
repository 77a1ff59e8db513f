/*
 * Checks how experience turns into a level, a bar fraction and a stored setting. The arithmetic
 * tests set currentXP on a bare Leveling and ask for the level, with no engine involved. The
 * others build the Sandcove scene and run one frame first, so that the component has started
 * before anything is awarded. AwardXp is then followed through to the meter's horizontal scale and
 * to the value kept under XP_KEY.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/log.h"
#include "support/hook_recorder.h"
#include "theme/leveling.h"
#include "theme/support/sandcove_scene.h"

namespace theme {
namespace {

// One row of the level table. With a base of 50, level n begins at 50 * (n - 1)^2 and ends at 50 *
// n^2, so level 2 covers 50 up to 200. percentToNext is a fraction from 0 to 1 in spite of its
// name: 100 experience gives (100 - 50) / (200 - 50) = 1/3.
struct LevelCase {
    int xp;
    int level;
    int xpToCurrent;
    int xpToNext;
    float percentToNext;
};

class LevelFromExperience : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelFromExperience, FollowsTheSquaresOfTheLevelTimesTheBase) {
    Leveling leveling;
    leveling.currentXP = GetParam().xp;
    // Has to come before the three checks below: on this bare component it is the only call that
    // can derive those fields from the currentXP just set.
    EXPECT_EQ(leveling.GetLevel(), GetParam().level);
    EXPECT_EQ(leveling.xpToCurrent, GetParam().xpToCurrent);
    EXPECT_EQ(leveling.xpToNext, GetParam().xpToNext);
    EXPECT_NEAR(leveling.percentToNext, GetParam().percentToNext, 1e-4);
}

// The pairs 49/50, 199/200 and 1249/1250 sit on both sides of a threshold: reaching it exactly
// already counts as the next level, with the fraction back at 0.
INSTANTIATE_TEST_SUITE_P(BaseFifty, LevelFromExperience,
                         testing::Values(LevelCase{0, 1, 0, 50, 0.0F}, LevelCase{49, 1, 0, 50, 0.98F},
                                         LevelCase{50, 2, 50, 200, 0.0F}, LevelCase{100, 2, 50, 200, 1.0F / 3.0F},
                                         LevelCase{199, 2, 50, 200, 149.0F / 150.0F}, LevelCase{200, 3, 200, 450, 0.0F},
                                         LevelCase{450, 4, 450, 800, 0.0F}, LevelCase{800, 5, 800, 1250, 0.0F},
                                         LevelCase{1250, 6, 1250, 1800, 0.0F},
                                         LevelCase{1249, 5, 800, 1250, 449.0F / 450.0F}));

TEST(Leveling, AVeryLongCareerCapsTheNextLevelInsteadOfOverflowing) {
    Leveling leveling;
    leveling.currentXP = std::numeric_limits<int>::max() - 10;
    // 6553 squared times 50 still fits; 6554 squared times 50 does not.
    EXPECT_EQ(leveling.computeLevel(), 6554);
    // 6553 * 6553 * 50 is 2147090450, which still fits an int, so the expectation itself does not
    // overflow. The next threshold would be 2147745800 and is capped at 2147483647, which leaves a
    // fraction of 393187 / 393197.
    EXPECT_EQ(leveling.xpToCurrent, 6553 * 6553 * 50);
    EXPECT_EQ(leveling.xpToNext, std::numeric_limits<int>::max());
    EXPECT_GT(leveling.percentToNext, 0.99F);
}

TEST(Leveling, WithoutABaseThereIsNoLevelAndAwardsStillCount) {
    // Zero and a negative base are treated alike: level 0 and an empty fraction, while the award
    // is still added and stored. Each base gets its own engine, so both passes count from 0 to
    // 120.
    for (int base : {0, -50}) {
        engine::Engine engine;
        testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
        engine.runFrame();
        scene.leveling->xpBase = base;
        scene.leveling->AwardXp(120);
        EXPECT_EQ(scene.leveling->GetLevel(), 0) << "base " << base;
        EXPECT_EQ(scene.leveling->currentXP, 120);
        EXPECT_EQ(scene.leveling->percentToNext, 0.0F);
        EXPECT_EQ(engine.settings().getInt(Leveling::XP_KEY), 120);
    }
}

TEST(Leveling, AnAwardMovesTheBarAndStoresTheExperience) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    scene.leveling->AwardXp(100);
    EXPECT_EQ(scene.leveling->GetLevel(), 2);
    // 100 experience is 50 into the 150 that level 2 spans. Only x carries the fraction; y stays
    // at 1.
    EXPECT_NEAR(scene.meter->transform().localScale().x, 1.0F / 3.0F, 1e-5);
    EXPECT_EQ(scene.meter->transform().localScale().y, 1.0F);
    EXPECT_EQ(engine.settings().getInt(Leveling::XP_KEY), 100);

    // The second award lands exactly on the threshold of 200, so the bar must be empty at level 3
    // and not full at level 2.
    scene.leveling->AwardXp(100);
    EXPECT_EQ(scene.leveling->GetLevel(), 3);
    EXPECT_EQ(scene.meter->transform().localScale().x, 0.0F);
    EXPECT_EQ(engine.settings().getInt(Leveling::XP_KEY), 200);
}

TEST(Leveling, ExperienceSaturatesAtTheLargestInteger) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    // Five short of the limit, so adding 2000 in plain int arithmetic would overflow; the sum has
    // to stop at the limit.
    scene.leveling->currentXP = std::numeric_limits<int>::max() - 5;
    scene.leveling->AwardXp(2000);
    EXPECT_EQ(scene.leveling->currentXP, std::numeric_limits<int>::max());
}

TEST(LevelingStart, AFirstLaunchStartsAtLevelOneWithAnEmptyBarAndRedrawsTheMeter) {
    testsupport::Journal journal;
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    scene.meter->addComponent<testsupport::HookRecorder>(journal, "meter");
    // Drops whatever was recorded while the scene was built, so that the journal holds the hooks
    // of the first frame alone.
    journal.clear();
    engine.runFrame();
    EXPECT_EQ(scene.leveling->slot, scene.slot);
    EXPECT_EQ(scene.leveling->currentXP, 0);
    EXPECT_EQ(scene.leveling->GetLevel(), 1);
    EXPECT_EQ(scene.meter->transform().localScale(), (engine::Vec3{0, 1, 1}));
    // The fallback of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(engine.settings().getInt(Leveling::XP_KEY, -1), 0);
    EXPECT_EQ(testsupport::only(journal, "disabled"), std::vector<std::string>{"meter.disabled"});
    EXPECT_EQ(testsupport::only(journal, "enabled"), std::vector<std::string>{"meter.enabled"});
}

TEST(LevelingStart, RestoresStoredExperienceOnlyWhenTheCreditsPersist) {
    for (bool persistant : {true, false}) {
        engine::Engine engine;
        // Stored before the first frame, because that is when the component starts and reads it.
        engine.settings().setInt(Leveling::XP_KEY, 100);
        testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine, {.persistant = persistant});
        engine.runFrame();
        if (persistant) {
            EXPECT_EQ(scene.leveling->currentXP, 100);
            EXPECT_NEAR(scene.meter->transform().localScale().x, 1.0F / 3.0F, 1e-5);
        } else {
            // Experience starts over and the bar keeps its scene scale until the first award.
            EXPECT_EQ(scene.leveling->currentXP, 0);
            EXPECT_EQ(scene.meter->transform().localScale().x, 0.7F);
            EXPECT_EQ(engine.settings().getInt(Leveling::XP_KEY), 100);
        }
    }
}

TEST(LevelingStart, WithoutTheMachineItReportsAndKeepsWorking) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    engine::SceneObject& meter = engine.createObject("XpMeter");
    auto& leveling = meter.addComponent<Leveling>();
    // The meter is the component's own object here, and no Sandcove object exists for the start to
    // find.
    leveling.xpMeter = &meter;
    engine.runFrame();
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "no object named Sandcove"));
    leveling.AwardXp(60);
    // 60 lies between 50 and 200, so levels are still worked out after the failed look-up.
    EXPECT_EQ(leveling.GetLevel(), 2);
}

}  // namespace
}  // namespace theme
