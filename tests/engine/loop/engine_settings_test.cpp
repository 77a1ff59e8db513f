#include <gtest/gtest.h>

#include <filesystem>

#include "engine/loop/engine.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

struct EngineSettingsTest : testing::Test {
    testsupport::TempDir directory;
    std::filesystem::path file = directory.path() / "settings.json";

    std::unique_ptr<Engine> makeEngine() {
        return std::make_unique<Engine>(std::make_unique<FixedStepClock>(1.0 / 60.0), std::make_unique<Settings>(file));
    }
    // Opens the file afresh, so it sees only what was written out and not the engine's values in
    // memory; -1 means nothing is stored.
    int32_t storedCredits() const { return Settings(file).getInt("_credits", -1); }
};

TEST_F(EngineSettingsTest, AChangeIsWrittenOutWithinASecondOfFrames) {
    auto engine = makeEngine();
    engine->runFrame();
    engine->settings().setInt("_credits", 4990);
    EXPECT_EQ(storedCredits(), -1);
    // 60 frames of 1/60 second make up one second.
    engine->runFrames(60);
    EXPECT_EQ(storedCredits(), 4990);
}

TEST_F(EngineSettingsTest, PausingAndQuittingWriteOutAtOnce) {
    auto engine = makeEngine();
    engine->settings().setInt("_credits", 10);
    engine->setPaused(true);
    EXPECT_EQ(storedCredits(), 10);
    engine->settings().setInt("_credits", 20);
    engine->quit();
    EXPECT_EQ(storedCredits(), 20);
    // Changed after quitting, so only the engine's destruction can write it out.
    engine->settings().setInt("_credits", 30);
    engine.reset();
    EXPECT_EQ(storedCredits(), 30);
}

TEST_F(EngineSettingsTest, LowMemoryWritesOutAtOnce) {
    auto engine = makeEngine();
    engine->settings().setInt("_credits", 10);
    EXPECT_TRUE(engine->deliver(AppEvent::lowMemory));
    EXPECT_EQ(storedCredits(), 10);
}

}  // namespace
}  // namespace engine
