// GUIMgr: indexing a group's children by name, the look-ups and their typed
// getters, the two panel operations, the class-wide look-up and the switch to
// the lucky-wheel scene.
#include "theme/gui_mgr.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace {

using engine::LogLevel;
using theme::GUIMgr;

// A registry object with the named children, the registry added after them so that it indexes them.
struct Registry {
    // Members are built in the order written and destroyed in reverse, so capturing starts before
    // the engine exists and ends after the engine is gone.
    engine::CapturingLogSink log;
    engine::ScopedLogSink scoped{log};
    engine::Engine engine;
    engine::SceneObject& root = engine.createObject("GUI");
    GUIMgr* gui = nullptr;

    // Children are created in list order under the root, so child(i) is the i-th name: with {"A",
    // "B", "C"}, child(1) is "B".
    explicit Registry(std::initializer_list<const char*> children) {
        for (const char* name : children) engine.createObject(name, &root);
    }

    // The const does not reach through the reference member root, so tests still get an object
    // they can change.
    engine::SceneObject& child(std::size_t index) const { return root.child(index); }

    // Kept apart from the constructor because the indexing happens as the component is added:
    // grandchildren and inactive states have to be set up before this call.
    GUIMgr& create() {
        gui = &root.addComponent<GUIMgr>();
        return *gui;
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& entry : log.entries()) out.push_back(entry.message);
        return out;
    }
};

TEST(GUIMgr, IndexesTheDirectChildrenByNameWhenCreated) {
    Registry registry({"A", "B", "C"});
    // Sits under B, one level below the indexed children, so the count stays at 3 and its name is
    // an unknown key.
    engine::SceneObject& grandchild = registry.engine.createObject("Deep", &registry.child(1));
    GUIMgr& gui = registry.create();
    EXPECT_EQ(gui.elements.size(), 3U);
    EXPECT_EQ(gui.getUI("B"), &registry.child(1));
    EXPECT_EQ(registry.lines(), std::vector<std::string>{"GUI indexed 3 items."});

    // Drops the line written at creation, so that the list compared below holds the two misses
    // alone.
    registry.log.clear();
    EXPECT_EQ(gui.getUI(grandchild.name()), nullptr);
    EXPECT_EQ(gui.getButton("Nowhere"), nullptr);
    EXPECT_EQ(registry.lines(), (std::vector<std::string>{"key not found = Deep", "key not found = Nowhere"}));
}

TEST(GUIMgr, ANameGivenTwiceStopsTheIndexingThereWithoutACount) {
    // The second A, at index 2, ends the indexing: A and B are in by then, and C at index 3 is not
    // reached.
    Registry registry({"A", "B", "A", "C"});
    GUIMgr& gui = registry.create();
    EXPECT_EQ(gui.getUI("A"), &registry.child(0));
    EXPECT_NE(gui.getUI("B"), nullptr);
    // Asks the map directly, since getUI would log a miss of its own for an absent key.
    EXPECT_EQ(gui.elements.count("C"), 0U);
    EXPECT_EQ(registry.lines().front(), "key exists: A");
    for (const std::string& line : registry.lines()) EXPECT_EQ(line.find("GUI indexed"), std::string::npos) << line;
}

TEST(GUIMgr, AddChildrenKeysByPathAndReportsTakenKeys) {
    // The second direct child is itself named "Panel/Ok", which is the path key that addChildren
    // forms for Panel's child Ok, so the clash is built in.
    Registry registry({"Panel", "Panel/Ok"});
    registry.engine.createObject("Ok", &registry.child(0));
    registry.engine.createObject("Cancel", &registry.child(0));
    GUIMgr& gui = registry.create();
    registry.log.clear();
    // Ok comes first and finds its key taken, which stops the walk before Cancel, so no key is
    // added.
    gui.addChildren(registry.child(0), "Panel");
    EXPECT_EQ(gui.getUI("Panel/Cancel"), nullptr);
    EXPECT_EQ(gui.elements.count("Panel/Cancel"), 0U);
    // The look-up of Panel/Cancel above may log its own miss, so just the first line is compared.
    EXPECT_EQ(registry.lines().front(), "key exists: Panel/Ok");
    EXPECT_EQ(gui.getUI("Panel/Ok"), &registry.child(1));
}

TEST(GUIMgr, TypedGettersFindTheirComponentOrNoneWithoutALogLine) {
    Registry registry({"Label", "Field", "Volume", "Icon", "Spin", "Empty"});
    auto& text = registry.child(0).addComponent<engine::Text>();
    auto& field = registry.child(1).addComponent<engine::InputField>();
    auto& slider = registry.child(2).addComponent<engine::Slider>();
    auto& image = registry.child(3).addComponent<engine::Image>();
    auto& button = registry.child(4).addComponent<engine::Button>();
    GUIMgr& gui = registry.create();
    registry.log.clear();
    EXPECT_EQ(gui.getText("Label"), &text);
    EXPECT_EQ(gui.getInputField("Field"), &field);
    EXPECT_EQ(gui.getSlider("Volume"), &slider);
    EXPECT_EQ(gui.getImage("Icon"), &image);
    EXPECT_EQ(gui.getButton("Spin"), &button);
    // Empty is indexed but has no Text, and Label has a Text but no Button. Both keys are found,
    // so the null result comes without a "key not found" line.
    EXPECT_EQ(gui.getText("Empty"), nullptr);
    EXPECT_EQ(gui.getButton("Label"), nullptr);
    EXPECT_TRUE(registry.log.entries().empty());
}

TEST(GUIMgr, ADestroyedElementReadsAsNone) {
    Registry registry({"A"});
    GUIMgr& gui = registry.create();
    registry.engine.destroy(registry.child(0));
    // The index was filled before the destruction and is not rebuilt here, so the look-up itself
    // has to notice that the object is gone.
    registry.engine.runFrame();
    EXPECT_EQ(gui.getUI("A"), nullptr);
}

TEST(GUIMgr, ActivatePanelShowsAnInactivePanelAboveItsSiblingsAtOnce) {
    // Zero, positive and negative fade times must give the same result, and no frame runs before
    // the checks, so the time may not delay the panel.
    for (float fadeInTime : {0.0F, 2.5F, -1.0F}) {
        Registry registry({"Popup", "Hud", "Shop"});
        engine::SceneObject& popup = registry.child(0);
        // Made inactive before the registry is created, so the index has to take in inactive
        // children too.
        popup.setActive(false);
        GUIMgr& gui = registry.create();
        gui.activatePanel("Popup", fadeInTime);
        EXPECT_TRUE(popup.activeInHierarchy()) << fadeInTime;
        // Three siblings have the indices 0 to 2, so the popup has moved from the first place to
        // the last.
        EXPECT_EQ(popup.siblingIndex(), 2U) << fadeInTime;
    }
}

TEST(GUIMgr, DeactivatePanelStopsInputButLeavesThePanelShown) {
    Registry registry({"Popup"});
    // The group's interactable flag is what the call clears, while the object itself stays active.
    auto& group = registry.child(0).addComponent<engine::CanvasGroup>();
    GUIMgr& gui = registry.create();
    gui.deactivatePanel("Popup");
    EXPECT_FALSE(group.interactable);
    EXPECT_TRUE(registry.child(0).activeInHierarchy());
}

TEST(GUIMgr, DeactivatePanelWithoutACanvasGroupSaysSoAndGoesOn) {
    Registry registry({"Popup"});
    GUIMgr& gui = registry.create();
    registry.log.clear();
    gui.deactivatePanel("Popup");
    EXPECT_EQ(registry.lines(), std::vector<std::string>{"deactivatePanel: Popup has no canvas group"});
}

TEST(GUIMgr, InsFollowsTheLoadedScenesAndForgetsOnQuit) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink scoped{log};
    engine::Engine engine;
    // Scene 0 holds a registry and scene 2 holds none, so going 0, 2, 0 shows the cached pointer
    // being dropped and then found anew.
    engine.registerScene(0, [](engine::Engine& e) { e.createObject("GUI").addComponent<GUIMgr>(); });
    engine.registerScene(2, [](engine::Engine& e) { e.createObject("Other"); });
    engine.loadScene(0);
    GUIMgr* first = GUIMgr::ins();
    ASSERT_NE(first, nullptr);
    engine.loadScene(2);
    engine.runFrame();
    EXPECT_EQ(GUIMgr::ins(), nullptr);
    engine.loadScene(0);
    GUIMgr* second = GUIMgr::ins();
    ASSERT_NE(second, nullptr);

    // A registry made inactive stays cached; once the app has quit, the look-up runs again and finds none.
    second->object().setActive(false);
    EXPECT_EQ(GUIMgr::ins(), second);
    second->object().setActive(true);
    engine.quit();
    // Inactive again, because an active registry would be found by a new look-up and the result
    // could not tell a kept cache from a dropped one.
    second->object().setActive(false);
    EXPECT_EQ(GUIMgr::ins(), nullptr);
}

TEST(GUIMgr, LoadSpinLuckyWheelSceneReplacesTheSceneWithSceneOne) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink scoped{log};
    engine::Engine engine;
    engine.registerScene(0,
                         [](engine::Engine& e) { e.createObject("GUI").addComponent<GUIMgr>().luckyWheelScene = 1; });
    engine.registerScene(1, [](engine::Engine& e) { e.createObject("Wheel"); });
    engine.loadScene(0);
    GUIMgr::ins()->LoadSpinLuckyWheelScene();
    EXPECT_EQ(engine.activeSceneIndex(), 0);
    for (int frame = 0; frame < 3 && engine.activeSceneIndex() != 1; ++frame) engine.runFrame();
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_NE(engine.findObject("Wheel"), nullptr);
}

}  // namespace
