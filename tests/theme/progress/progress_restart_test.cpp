#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/store/settings.h"
#include "support/temp_dir.h"
#include "theme/support/sandcove_scene.h"

namespace theme {
namespace {

using Pots = std::array<int, Scatters::POT_COUNT>;

struct Launch {
    int xp;
    float bar;
    Pots pots;
};

// One launch of the scene on the settings file: start, optionally play a little, quit.
Launch launch(const std::filesystem::path& file, bool persistant,
              const std::function<void(testsupport::SandcoveScene&)>& play) {
    engine::Engine engine(std::make_unique<engine::FixedStepClock>(), std::make_unique<engine::Settings>(file));
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine, {.persistant = persistant});
    testsupport::holdPotsForOneFrame();
    engine.runFrame();
    Launch started{scene.leveling->currentXP, scene.meter->transform().localScale().x, scene.scatters->scatters};
    if (play) {
        play(scene);
        testsupport::holdPotsForOneFrame();
        engine.runFrame();
    }
    return started;
}

TEST(ProgressRestart, ExperienceAndPotsSurviveARestartWhileTheCreditsPersist) {
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / engine::Settings::FILE_NAME;
    launch(file, true, [](testsupport::SandcoveScene& scene) {
        scene.leveling->AwardXp(130);
        scene.scatters->scatters = {1043, 10500, 100200};
    });

    Launch second = launch(file, true, {});
    EXPECT_EQ(second.xp, 130);
    EXPECT_NEAR(second.bar, 80.0F / 150.0F, 1e-5);
    EXPECT_EQ(second.pots, (Pots{1043, 10500, 100200}));

    // Without persisting credits everything starts afresh, and the pots are stored afresh at once.
    Launch afresh = launch(file, false, {});
    EXPECT_EQ(afresh.xp, 0);
    EXPECT_EQ(afresh.pots, (Pots{1000, 10000, 100000}));
    Launch after = launch(file, true, {});
    EXPECT_EQ(after.pots, (Pots{1000, 10000, 100000}));
    // Experience is written only by an award, so the fresh launch left it stored.
    EXPECT_EQ(after.xp, 130);
}

}  // namespace
}  // namespace theme
