#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/base/log.h"
#include "theme/scatters.h"
#include "theme/support/sandcove_scene.h"

namespace theme {
namespace {

using Pots = std::array<int, Scatters::POT_COUNT>;

// Reads the pots as the settings hold them. A pot that was never stored reads -1, which no
// expected value here equals.
Pots storedPots(engine::Engine& engine) {
    Pots pots{};
    for (std::size_t pot = 0; pot < pots.size(); ++pot) {
        pots[pot] = engine.settings().getInt(Scatters::POT_KEYS[pot], -1);
    }
    return pots;
}

// Fills the settings as an earlier launch would have. It has to run before the first frame, in
// which Scatters starts and reads them.
void storePots(engine::Engine& engine, Pots pots) {
    for (std::size_t pot = 0; pot < pots.size(); ++pot) engine.settings().setInt(Scatters::POT_KEYS[pot], pots[pot]);
}

TEST(ScattersStart, AFirstLaunchStartsThePotsAtTheirResetValues) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    EXPECT_EQ(scene.scatters->scatters, (Pots{0, 0, 0}));
    // Comes directly before the frame it is meant for: a lucky growth draw in that frame would add
    // a unit and upset the exact amounts below.
    testsupport::holdPotsForOneFrame();
    engine.runFrame();
    EXPECT_EQ(scene.scatters->slot, scene.slot);
    EXPECT_EQ(scene.scatters->scatters, (Pots{1000, 10000, 100000}));
    EXPECT_EQ(scene.scatters->scatterResets, (Pots{1000, 10000, 100000}));
    EXPECT_EQ(storedPots(engine), (Pots{1000, 10000, 100000}));
}

TEST(ScattersStart, StoredPotsComeBackOnlyWhenTheCreditsPersist) {
    for (bool persistant : {true, false}) {
        engine::Engine engine;
        storePots(engine, {1043, 12000, 150000});
        testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine, {.persistant = persistant});
        testsupport::holdPotsForOneFrame();
        engine.runFrame();
        Pots expected = persistant ? Pots{1043, 12000, 150000} : Pots{1000, 10000, 100000};
        EXPECT_EQ(scene.scatters->scatters, expected) << "persistant " << persistant;
        // The first frame stores the pots either way, overwriting what a non-persistent start ignored.
        EXPECT_EQ(storedPots(engine), expected) << "persistant " << persistant;
    }
}

// draw is the first random number of a frame, compared with the threshold of 9951; potDraw is the
// second and gives the index of the pot that grows by one.
struct GrowthCase {
    int draw;
    int potDraw;
    Pots expected;
};

class PotGrowth : public testing::TestWithParam<GrowthCase> {};

TEST_P(PotGrowth, AFrameGrowsThePotTheSecondDrawNamesWhenTheFirstReachesTheThreshold) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    testsupport::holdPotsForOneFrame();
    engine.runFrame();
    const GrowthCase& growth = GetParam();
    // Looks for a generator state whose next two draws are the wanted ones. The predicate must
    // draw with the same ranges and in the same order as a frame of Scatters does, or the frame
    // below would see other numbers. The starting frame is already over, so it cannot use up these
    // draws.
    engine::Random::generator().setState(testsupport::stateWhose([&growth](engine::PseudoRandom& generator) {
        return generator.next(1, 10000) == growth.draw && generator.next(0, 3) == growth.potDraw;
    }));
    engine.runFrame();
    EXPECT_EQ(scene.scatters->scatters, growth.expected);
    EXPECT_EQ(storedPots(engine), growth.expected);
}

// 9950 and 9951 are the two sides of the threshold: the first leaves all pots alone although a pot
// is named, the second adds one unit.
INSTANTIATE_TEST_SUITE_P(Draws, PotGrowth,
                         testing::Values(GrowthCase{9950, 2, {1000, 10000, 100000}},
                                         GrowthCase{9951, 0, {1001, 10000, 100000}},
                                         GrowthCase{9951, 1, {1000, 10001, 100000}},
                                         GrowthCase{9999, 2, {1000, 10000, 100001}}));

TEST(PotGrowth, APotAtTheLargestAmountGrowsNoFurther) {
    constexpr int MAX = std::numeric_limits<int>::max();
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    // The scene is built with its default options, under which stored pots are restored, so these
    // amounts become the live ones in the first frame.
    storePots(engine, {MAX, MAX - 1, 5});
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    testsupport::holdPotsForOneFrame();
    engine.runFrame();
    // Pot 0 is full from the start and must stay so. Pot 1 is drawn twice: the first draw takes it
    // from MAX - 1 to MAX, the second must leave it there.
    for (int pot : {0, 1, 1}) {
        engine::Random::generator().setState(testsupport::stateWhose([pot](engine::PseudoRandom& generator) {
            return generator.next(1, 10000) == 9999 && generator.next(0, 3) == pot;
        }));
        engine.runFrame();
    }
    EXPECT_EQ(scene.scatters->scatters, (Pots{MAX, MAX, 5}));
    EXPECT_EQ(storedPots(engine), (Pots{MAX, MAX, 5}));
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "grows no further"));
}

TEST(PotGrowth, AveragesAboutOneUnitEveryTenSecondsSpreadOverThePots) {
    // Seed 20261223; 36000 frames are ten minutes at 60 frames a second, where
    // 36000 * 49 / 9999 = 176.4 units are expected (sd 13.3; the bound is 4 sd).
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    // Seeded after the scene is built, so the long run below starts from a known state and gives
    // the same gains each time.
    engine::Random::initState(20261223);
    engine.runFrames(36000);
    Pots gained{};
    for (std::size_t pot = 0; pot < gained.size(); ++pot) {
        gained[pot] = scene.scatters->scatters[pot] - Scatters::RESET_VALUES[pot];
        // A third of 176.4 is 58.8 per pot. Its standard deviation is about 7.7, so 31 is again
        // roughly four of them.
        EXPECT_NEAR(gained[pot], 58.8, 31) << "pot " << pot;
    }
    EXPECT_NEAR(std::accumulate(gained.begin(), gained.end(), 0), 176.4, 53);
    // Growth is written to the settings as it happens, so nothing is left unsaved after the last
    // frame.
    EXPECT_EQ(storedPots(engine), scene.scatters->scatters);
}

// The pots grow with game time, not with frames: one draw a frame at 60 frames a second, as they always have there,
// and from the same seed the same pots after a minute at any other frame rate.
TEST(PotGrowth, FollowsGameTimeAtAnyFrameRate) {
    constexpr int SEED = 20270101;
    constexpr int SECONDS = 60;
    auto potsAfterAMinute = [](double frame) {
        engine::Engine engine{std::make_unique<engine::FixedStepClock>(frame)};
        testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
        engine::Random::initState(SEED);
        engine.runFrames(std::llround(SECONDS / frame));
        return scene.scatters->scatters;
    };
    engine::Random::initState(SEED);
    Pots oneDrawAFrame{1000, 10000, 100000};
    for (int frame = 0; frame < SECONDS * 60; ++frame) {
        if (engine::Random::range(1, 10000) >= Scatters::GROWTH_THRESHOLD) {
            ++oneDrawAFrame[static_cast<std::size_t>(engine::Random::range(0, Scatters::POT_COUNT))];
        }
    }
    ASSERT_NE(oneDrawAFrame, (Pots{1000, 10000, 100000}));
    for (double frame : {1.0 / 60.0, 1.0 / 120.0, 1.0 / 30.0, 1.0 / 144.0, 1.0 / 3.0}) {
        EXPECT_EQ(potsAfterAMinute(frame), oneDrawAFrame) << "frames of 1/" << std::llround(1 / frame) << " s";
    }
}

TEST(Scatters, PayingAPotResetsItWhateverItHeld) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    // Overwrites whatever the first frame left, which is why that frame needs no fixed draws. No
    // frame runs afterwards, so no growth can disturb the amounts.
    scene.scatters->scatters = {1043, 12345, 123456};
    scene.scatters->ResetScatter(1);
    EXPECT_EQ(scene.scatters->GetScatter(0), 1043);
    EXPECT_EQ(scene.scatters->GetScatter(1), 10000);
    EXPECT_EQ(scene.scatters->GetScatter(2), 123456);
}

TEST(Scatters, IndicesOutsideThePotsReadZeroAndResetNothing) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    scene.scatters->scatters = {1043, 12345, 123456};
    // -1 and 3 are the nearest indices outside the valid 0 to 2.
    for (int index : {-1, 3, 100}) {
        EXPECT_EQ(scene.scatters->GetScatter(index), 0);
        scene.scatters->ResetScatter(index);
    }
    EXPECT_EQ(scene.scatters->scatters, (Pots{1043, 12345, 123456}));
}

TEST(ScattersStart, WithoutTheMachineThePotsStartAfreshAndGrow) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    // Stored but expected to be ignored: without a machine the start falls back to the reset
    // values, so pot 0 reads 1000.
    engine.settings().setInt(Scatters::POT_KEYS[0], 5555);
    auto& scatters = engine.createObject("Jackpots").addComponent<Scatters>();
    testsupport::holdPotsForOneFrame();
    engine.runFrame();
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "no object named Sandcove"));
    EXPECT_EQ(scatters.scatters, (Pots{1000, 10000, 100000}));
}

}  // namespace
}  // namespace theme
