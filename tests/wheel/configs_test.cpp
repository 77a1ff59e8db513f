// Configs: the wheel scene's defaults, its label texts in the chosen language, the class-wide
// look-up of the configuration in use and the formatting of coin amounts.
#include "wheel/configs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"

namespace {

using Kestrelo::Configs;
using Strings = std::vector<std::string>;

// In a scene with four UI labels and two meshes, positions 0 to 3 go to the UI labels and 4 and 5
// to the meshes, the order in which shown lists them.
const Strings BUILT_IN = {"START", "NEXT FREE SPIN IN", "CONGRATULATIONS YOU WIN!", "CLAIM", "FREE SPIN", "SPIN FOR"};
const Strings GERMAN = {"START",     "NÄCHSTER FREIER DREH IN", "GLÜCKWUNSCH, GEWONNEN!", "ABHOLEN", "FREIER DREH",
                        "DREHEN FÜR"};

// A wheel scene object with its configuration, UI labels and the spin button's two text meshes, not yet started.
struct WheelScene {
    // The engine comes first because root and configs are made from it in turn and refer to
    // objects it holds.
    engine::Engine engine;
    engine::SceneObject& root = engine.createObject("Configs");
    Configs& configs = root.addComponent<Configs>();

    // The labels are children of root, so that copying root copies them too, and they are in the
    // lists before the first frame fills them.
    explicit WheelScene(int uiLabels = 4, int meshLabels = 2) {
        for (int i = 0; i < uiLabels; ++i) {
            configs.langLabels.push_back(
                &engine.createObject("label" + std::to_string(i), &root).addComponent<engine::Text>());
        }
        for (int i = 0; i < meshLabels; ++i) {
            configs.txtMeshLabels.push_back(
                &engine.createObject("mesh" + std::to_string(i), &root).addComponent<engine::TextMesh>());
        }
    }

    static Strings shown(const Configs& configs) {
        Strings texts;
        for (const engine::Text* label : configs.langLabels) texts.push_back(label->text);
        for (const engine::TextMesh* label : configs.txtMeshLabels) texts.push_back(label->text);
        return texts;
    }
    Strings shown() const { return shown(configs); }
};

TEST(WheelConfigs, ANewConfigurationHasEightEmptyPrizesAndTheBuiltInStrings) {
    WheelScene scene;
    // No frame has run, so these are the values a new component is built with.
    const Configs& configs = scene.configs;
    EXPECT_EQ(Configs::freeSpinTime, 10);
    ASSERT_EQ(configs.prizes.size(), 8U);
    for (const Kestrelo::RewardItem& prize : configs.prizes) {
        EXPECT_EQ(prize.rewardSprite, nullptr);
        EXPECT_EQ(prize.rewardQuantity, 0);
        EXPECT_EQ(static_cast<int>(prize.rewardType), 0);
    }
    EXPECT_EQ(configs.defLangStrs, BUILT_IN);
    EXPECT_EQ(configs.langId, 0);
    EXPECT_EQ(configs.speedMultiplier, 0);
    EXPECT_EQ(configs.duration, 0);
    EXPECT_EQ(configs.spinTurnCost, 0);
    EXPECT_EQ(configs.SelectedReward, 0);
    EXPECT_EQ(configs.animationCurve.keyCount(), 0U);
}

TEST(WheelConfigs, StartFillsTheLabelsFromTheSelectedLanguageOrTheBuiltInStrings) {
    struct Case {
        const char* name;
        int langId;
        Strings expected;
    };
    // Two languages: 0 English as built in, 1 German.
    const Case cases[] = {
        {"the second language", 1, GERMAN},
        {"one below the first language", -1, BUILT_IN},
        {"one past the last language", 2, BUILT_IN},
        {"far outside the list", INT_MIN, BUILT_IN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelScene scene;
        // The English strings differ from BUILT_IN, so clamping -1 to the first language would
        // show GO, and clamping 2 to the last would show the German texts. Both must give the
        // built-in strings instead.
        scene.configs.langs = {{"English", {"GO", "NEXT IN", "YOU WIN!", "TAKE", "FREE", "PAY"}}, {"Deutsch", GERMAN}};
        scene.configs.langId = c.langId;
        scene.engine.runFrame();
        EXPECT_EQ(scene.shown(), c.expected);
    }
}

TEST(WheelConfigs, TheLabelsKeepTheLanguageTheyStartedWith) {
    WheelScene scene;
    scene.configs.langs = {{"Deutsch", GERMAN}};
    // With a single language, 5 is out of range and the first frame fills in the built-in strings.
    // The id becomes valid only afterwards, and two more frames must not bring the German texts
    // in: the labels are filled once, at start.
    scene.configs.langId = 5;
    scene.engine.runFrame();
    scene.configs.langId = 0;
    scene.engine.runFrames(2);
    EXPECT_EQ(scene.shown(), BUILT_IN);
}

TEST(WheelConfigs, TheTextMeshesTakeTheLastTwoPositionsOfTheBuiltInList) {
    // A translation one string longer than the built-in list: the UI labels take all but its last two, while the
    // meshes keep to positions 4 and 5, the built-in list's last two.
    WheelScene scene(5);
    scene.configs.langs = {{"Long", {"a", "b", "c", "d", "e", "f", "g"}}};
    scene.engine.runFrame();
    // Seven strings less two give the five UI labels a to e. The meshes take positions 4 and 5, so
    // e appears twice and g nowhere.
    EXPECT_EQ(scene.shown(), (Strings{"a", "b", "c", "d", "e", "e", "f"}));
}

TEST(WheelConfigs, AnIncompleteConfigurationFillsTheLabelsItHas) {
    struct Case {
        const char* name;
        int uiLabels;
        int meshLabels;
        Strings language;
        Strings expected;
    };
    // In the first row the UI labels end at position 1, yet the mesh still reads position 4. In
    // the second, four strings less two leave a and b for the UI labels, and positions 4 and 5 do
    // not exist, so the other four labels stay empty.
    const Case cases[] = {
        {"two UI labels and one mesh", 2, 1, BUILT_IN, {"START", "NEXT FREE SPIN IN", "FREE SPIN"}},
        {"a language with four strings", 4, 2, {"a", "b", "c", "d"}, {"a", "b", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WheelScene scene(c.uiLabels, c.meshLabels);
        scene.configs.langs = {{"Only", c.language}};
        scene.engine.runFrame();
        EXPECT_EQ(scene.shown(), c.expected);
    }
}

TEST(WheelConfigs, ACopiedSceneFillsItsOwnLabels) {
    WheelScene scene;
    // Switched off before any frame, the original does not start, so its six labels must still be
    // empty at the end.
    scene.root.setActive(false);
    engine::SceneObject& copy = scene.engine.instantiate(scene.root);
    copy.setActive(true);
    scene.engine.runFrame();
    Configs* copied = copy.getComponent<Configs>();
    ASSERT_NE(copied, nullptr);
    // The copied lists have to point at the copy's own children; pointers still aimed at the
    // original's labels would show the original as parent.
    EXPECT_EQ(copied->langLabels[0]->object().parent(), &copy);
    EXPECT_EQ(copied->txtMeshLabels[1]->object().parent(), &copy);
    EXPECT_EQ(WheelScene::shown(*copied), BUILT_IN);
    EXPECT_EQ(scene.shown(), Strings(6, ""));
}

TEST(WheelConfigsInstance, IsTheFirstActiveConfigurationAndIsLookedUpAgainOnceItIsDestroyed) {
    engine::Engine engine;
    // The look-up is class-wide, so this also demands that configurations from earlier tests in
    // the same run are forgotten.
    EXPECT_EQ(Configs::Instance(), nullptr);

    engine::SceneObject& disabledObject = engine.createObject("disabled");
    // Created first but disabled, so a look-up by age alone would return it.
    disabledObject.addComponent<Configs>().setEnabled(false);
    engine::SceneObject& firstObject = engine.createObject("first");
    Configs& first = firstObject.addComponent<Configs>();
    EXPECT_EQ(Configs::Instance(), &first);

    Configs& second = engine.createObject("second").addComponent<Configs>();
    EXPECT_EQ(Configs::Instance(), &first);
    engine.destroy(firstObject);
    engine.runFrame();
    EXPECT_EQ(Configs::Instance(), &second);

    engine.destroy(second.object());
    engine.destroy(disabledObject);
    engine.runFrame();
    EXPECT_EQ(Configs::Instance(), nullptr);
}

TEST(WheelConfigs, ValuesAreFormattedWithDigitGroupingAndNoDecimals) {
    struct Case {
        int value;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {-1000, "-1,000"}, {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Configs::GetValueFormated(c.value, "en-US"), c.expected) << c.value;
        // The slot scene's form whatever the device's culture, so that both scenes read coins alike.
        EXPECT_EQ(Configs::GetValueFormated(c.value), c.expected) << c.value;
    }
}

}  // namespace
