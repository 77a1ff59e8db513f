/*
 * Checks that loading a scene replaces the objects of the current one, at once or in the
 * background, and that an unknown index leaves them in place.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

struct Loader : Component {
    std::shared_ptr<const SceneLoad> load;
    bool sawDone = false;
    void onUpdate() override {
        // Requested only once, in the first update; the load is kept so the test can follow it.
        if (!load) load = engine().loadSceneInBackground(1);
    }
};

TEST(SceneLoading, ABackgroundLoadReplacesTheSceneAtTheEndOfTheNextFrame) {
    Engine engine;
    engine.registerScene(0, [](Engine& e) { e.createObject("slot").addComponent<Loader>(); });
    engine.registerScene(1, [](Engine& e) { e.createObject("wheel"); });
    ASSERT_TRUE(engine.loadScene(0));

    engine.runFrame();
    auto* loader = engine.findFirst<Loader>();
    ASSERT_NE(loader, nullptr);
    // This copy keeps the load alive after the loader has gone with its scene.
    std::shared_ptr<const SceneLoad> load = loader->load;
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.activeSceneIndex(), 0);

    engine.runFrame();
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->succeeded());
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.findObject("slot"), nullptr);
    EXPECT_NE(engine.findObject("wheel"), nullptr);
}

TEST(SceneLoading, AnUnknownIndexIsReportedAndTheSceneStays) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    Engine engine;
    engine.registerScene(0, [](Engine& e) { e.createObject("slot"); });
    ASSERT_TRUE(engine.loadScene(0));

    EXPECT_FALSE(engine.loadScene(7));
    auto load = engine.loadSceneInBackground(7);
    engine.runFrames(2);
    // A failed background load also counts as done, so code waiting on it has to check succeeded()
    // too.
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->succeeded());
    EXPECT_NE(engine.findObject("slot"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::error, "index 7"));
}

}  // namespace
}  // namespace engine
