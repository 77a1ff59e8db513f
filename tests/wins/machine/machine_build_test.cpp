// Building machines from their files: templates, the machine object, and what reaches its components.
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "core/machine/machine_fixture.h"
#include "core/payline_colors.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "core/slot_symbol.h"
#include "engine/draw/animator.h"
#include "engine/draw/line_renderer.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "wins/machine_build.h"
#include "wins/slot_compute.h"
#include "wins/slot_lines.h"
#include "wins/slot_wins.h"

namespace core {
namespace {

using testsupport::machineFixtures;
using testsupport::patchedMachine;
using testsupport::readMachine;
using wins::buildMachine;
using wins::loadMachine;

// Loads a fixture into the given engine, under the given parent if there is one. A failed load is
// recorded with ADD_FAILURE, because the ASSERT macros cannot be used in a function that returns a
// value. The first error is reported, and an empty object named "failed" keeps the returned
// reference valid.
engine::SceneObject& loadFixture(engine::Engine& engine, const char* name, engine::SceneObject* parent = nullptr) {
    MachineResult<engine::SceneObject*> built = loadMachine(engine, machineFixtures() / name, parent);
    if (!built) {
        ADD_FAILURE() << describe(built.error().front());
        return engine.createObject("failed");
    }
    return *built.value();
}

TEST(MachineBuilding, TheMachineObjectCarriesItsFiveComponentsInOrderAndItsReels) {
    engine::Engine engine;
    engine::SceneObject& machine = loadFixture(engine, "five_by_five.json");
    EXPECT_EQ(machine.name(), "FiveByFive");
    EXPECT_TRUE(machine.activeInHierarchy());
    EXPECT_EQ(engine.findObject("FiveByFive"), &machine);
    // The count is asserted first because the components are then read by index. typeid compares
    // the exact dynamic type, so a derived class in one of these places would fail.
    ASSERT_EQ(machine.componentCount(), 5U);
    EXPECT_EQ(typeid(machine.component(0)), typeid(Slot));
    EXPECT_EQ(typeid(machine.component(1)), typeid(SlotCredits));
    EXPECT_EQ(typeid(machine.component(2)), typeid(wins::SlotCompute));
    EXPECT_EQ(typeid(machine.component(3)), typeid(wins::SlotWins));
    EXPECT_EQ(typeid(machine.component(4)), typeid(wins::SlotLines));

    // Activation ran the controller's creation: reels, pools and sibling references.
    auto& slot = static_cast<Slot&>(machine.component(0));
    // Reels are keyed from 0 but named from 1, so key 4 holds "Reel5".
    ASSERT_EQ(slot.reels.size(), 5U);
    EXPECT_EQ(slot.reels.at(4)->object().name(), "Reel5");
    EXPECT_EQ(slot.reels.at(0)->symbols.size(), 5U);
    EXPECT_EQ(slot.pool.size(), 9U);
    // The controller's reference must be the very component on this machine, hence a comparison of
    // addresses.
    EXPECT_EQ(slot.refs.credits, &machine.component(1));
    EXPECT_EQ(slot.reelCenter, &machine);
}

TEST(MachineBuilding, SymbolTemplatesShowTheirPictureAndNameTheirSymbol) {
    engine::Engine engine;
    auto& slot = *loadFixture(engine, "three_reel.json").getComponent<Slot>();
    ASSERT_EQ(slot.symbolTemplates.size(), 6U);
    const char* pictures[] = {"art/shell.svg",          "art/starfish.svg",
                              "art/pearl.svg",          "art/lighthouse_bottom.svg",
                              "art/lighthouse_mid.svg", "art/lighthouse_top.svg"};
    // The pictures stand in symbol order, so i is at once the place in the list, the expected
    // symbolIndex and the picture to look for.
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject* symbol = slot.symbolTemplates[static_cast<std::size_t>(i)];
        ASSERT_NE(symbol, nullptr);
        EXPECT_TRUE(symbol->isTemplate());
        // A template is registered under the picture's path as the machine file writes it, whereas
        // the sprite's own path below includes the fixture directory.
        EXPECT_EQ(engine.resources().findTemplate(pictures[i]), symbol);
        ASSERT_NE(symbol->getComponent<SlotSymbol>(), nullptr);
        EXPECT_EQ(symbol->getComponent<SlotSymbol>()->symbolIndex, i);
        EXPECT_NE(symbol->getComponent<engine::Animator>(), nullptr);
        auto* renderer = symbol->getComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sprite, nullptr);
        EXPECT_EQ(renderer->sprite->width, 100);
        EXPECT_EQ(renderer->sprite->path, machineFixtures() / pictures[i]);
    }
    EXPECT_TRUE(slot.symbolTemplates[1]->getComponent<SlotSymbol>()->isWild);
    EXPECT_EQ(slot.symbolTemplates[3]->getComponent<SlotSymbol>()->linkPosition, LinkPosition::Bottom);
    // Every pooled copy and every copy on a reel names its symbol too.
    for (const auto& [key, reel] : slot.reels) {
        // The index on a copy leads back to its template, and both must hold the same sprite
        // object: a copy with index 3 shows the sprite of symbolTemplates[3], the lighthouse
        // bottom. A wrong index or a separately loaded sprite would fail here.
        for (engine::SceneObject* symbol : reel->symbols) {
            int index = symbol->getComponent<SlotSymbol>()->symbolIndex;
            EXPECT_EQ(symbol->getComponent<engine::SpriteRenderer>()->sprite,
                      slot.symbolTemplates.at(static_cast<std::size_t>(index))
                          ->getComponent<engine::SpriteRenderer>()
                          ->sprite);
        }
    }
}

TEST(MachineBuilding, DecorationsShareOneTemplatePerPictureAndCarryNoSymbol) {
    engine::Engine engine;
    // The shell's picture also serves as a background, and winboxes stop after the second symbol.
    MachineResult<MachineFile> file = readMachine(patchedMachine(
        R"({"/symbolBgTemplates": ["art/shell.svg", "art/sand.svg"], "/winboxTemplates": ["art/winbox.svg",
            "art/winbox.svg"], "/lineboxTemplate": "art/linebox.svg"})"));
    ASSERT_TRUE(file.ok());
    MachineResult<engine::SceneObject*> built = buildMachine(engine, file.value());
    ASSERT_TRUE(built.ok()) << describe(built.error().front());
    auto& slot = *built.value()->getComponent<Slot>();

    engine::SceneObject* background = slot.symbolBgTemplates.at(0);
    // Sharing a picture does not mean sharing a template between a symbol and a decoration. The
    // symbol's template carries a SlotSymbol, which a background must not have.
    EXPECT_NE(background, slot.symbolTemplates[0]);
    EXPECT_EQ(background->getComponent<SlotSymbol>(), nullptr);
    // The symbol has already taken the plain name, so the background is registered with " (2)"
    // added. The suffix belongs to the template's name alone; the sprite still comes from the
    // unchanged file path.
    EXPECT_EQ(engine.resources().findTemplate("art/shell.svg (2)"), background);
    EXPECT_EQ(background->getComponent<engine::SpriteRenderer>()->sprite->path, machineFixtures() / "art/shell.svg");

    // The file names two winboxes, but the list is filled up to one entry for each of the six
    // symbols. Entries 2 to 5 are null, so it can be indexed by symbol without a length check.
    ASSERT_EQ(slot.winboxTemplates.size(), 6U);
    // Naming one picture twice within the winboxes gives one template, unlike the symbol and
    // background pair above.
    EXPECT_EQ(slot.winboxTemplates[0], slot.winboxTemplates[1]);
    EXPECT_EQ(slot.winboxTemplates[0], engine.resources().findTemplate("art/winbox.svg"));
    for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(slot.winboxTemplates[i], nullptr) << i;
    EXPECT_EQ(slot.lineboxTemplate, engine.resources().findTemplate("art/linebox.svg"));
    // The shared winbox template gives the two symbols one pool list.
    EXPECT_EQ(slot.poolWinbox.at(0), slot.poolWinbox.at(1));
}

TEST(MachineBuilding, AuthoredFieldsReachTheControllerAndItsSiblings) {
    engine::Engine engine;
    MachineResult<MachineFile> file =
        readMachine(patchedMachine(R"({"/position": [2, -1, 0], "/scale": [0.5, 0.5, 1], "/activeRNG": "RngCrypto",
                                       "/spinTime": 1.25, "/credits": {"persistant": false, "credits": 700,
                                       "betPerLineDefaultIndex": 0, "linesPlayed": 2},
                                       "/wins": {"showWinTime": 3, "delayBetweenShowingWins": 0.5}})"));
    ASSERT_TRUE(file.ok());
    // The parent has to be in the same engine before the machine is built, as it is handed to
    // buildMachine.
    engine::SceneObject& parent = engine.createObject("Table");
    MachineResult<engine::SceneObject*> built = buildMachine(engine, file.value(), &parent);
    ASSERT_TRUE(built.ok()) << describe(built.error().front());
    engine::SceneObject& machine = *built.value();
    EXPECT_EQ(machine.parent(), &parent);
    // Local values are compared, because the file's position and scale are relative to the parent.
    EXPECT_EQ(machine.transform().localPosition(), (engine::Vec3{2, -1, 0}));
    EXPECT_EQ(machine.transform().localScale(), (engine::Vec3{0.5F, 0.5F, 1}));

    const Slot& slot = *machine.getComponent<Slot>();
    EXPECT_EQ(slot.activeRNG, pRNGs::RngCrypto);
    EXPECT_FLOAT_EQ(slot.spinTime, 1.25F);
    // The lines, set pays, set names and linebox setting are not in the patch above. They show
    // that the untouched fields of the file arrive together with the patched ones.
    EXPECT_EQ(slot.lines.size(), 2U);
    EXPECT_EQ(slot.setPays.at(1).anticipate, (std::vector<bool>{false, true}));
    EXPECT_EQ(slot.symbolSetNames, (std::vector<std::string>{"Shells", "Pearls"}));
    EXPECT_EQ(slot.displayLineBoxes, 3);

    const SlotCredits& credits = *machine.getComponent<SlotCredits>();
    EXPECT_FALSE(credits.persistant);
    EXPECT_EQ(credits.credits, 700);
    EXPECT_EQ(credits.linesPlayed, 2);
    // The file gives betPerLineDefaultIndex as 0, yet the bet is 1: the index is not itself the
    // bet.
    EXPECT_EQ(credits.betPerLine, 1);
    const wins::SlotWins& display = *machine.getComponent<wins::SlotWins>();
    EXPECT_FLOAT_EQ(display.showWinTime, 3);
    EXPECT_FLOAT_EQ(display.delayBetweenShowingWins, 0.5F);
}

TEST(MachineBuilding, ThePaylineLookOfTheFileReachesTheDrawerAndItsPolylines) {
    engine::Engine engine;
    MachineResult<MachineFile> file = readMachine(patchedMachine(
        R"({"/linesZorder": -0.5, "/linesShader": "Lines/Additive", "/payLineWidth": 0.2, "/strokeWidth": 0.05,
            "/payLineColor1": [1, 0.5, 0], "/payLineColor2": [0, 0.5, 1, 0.5], "/strokeColor": [0.2, 0.2, 0.2]})"));
    ASSERT_TRUE(file.ok());
    MachineResult<engine::SceneObject*> built = buildMachine(engine, file.value());
    ASSERT_TRUE(built.ok()) << describe(built.error().front());
    engine.runFrame();
    const wins::SlotLines& drawer = *built.value()->getComponent<wins::SlotLines>();
    EXPECT_TRUE(drawer.linesEnabled);
    EXPECT_FLOAT_EQ(drawer.linesZorder, -0.5F);
    EXPECT_EQ(drawer.linesShader, "Lines/Additive");

    // The line and its outline, forward then backward.
    ASSERT_EQ(drawer.lineRenderers.size(), 2U);
    engine::SceneObject& line = *drawer.lineRenderers[0];
    ASSERT_EQ(line.childCount(), 4U);
    const auto& payline = *line.child(0).getComponent<engine::LineRenderer>();
    const auto& outline = *line.child(1).getComponent<engine::LineRenderer>();
    EXPECT_FLOAT_EQ(payline.startWidth, 0.2F);
    // The file's line colours are read, but each line is drawn in its own colour.
    EXPECT_EQ(drawer.payLineColor1, (engine::Color{1, 0.5F, 0, 1}));
    EXPECT_EQ(drawer.payLineColor2, (engine::Color{0, 0.5F, 1, 0.5F}));
    EXPECT_EQ(payline.startColor, core::paylineColor(0));
    EXPECT_EQ(payline.endColor, core::paylineColor(0));
    ASSERT_TRUE(payline.material.has_value());
    EXPECT_EQ(payline.material->shader, "Lines/Additive");
    EXPECT_FLOAT_EQ(payline.positions().at(0).z, -0.5F);
    EXPECT_FLOAT_EQ(outline.startWidth, 0.25F);
    EXPECT_EQ(outline.startColor, (engine::Color{0.2F, 0.2F, 0.2F, 1}));
}

TEST(MachineBuilding, AFileWithoutThePaylineLookKeepsTheDrawersDefaults) {
    engine::Engine engine;
    MachineResult<engine::SceneObject*> built = buildMachine(engine, readMachine(testsupport::baseMachine()).value());
    ASSERT_TRUE(built.ok()) << describe(built.error().front());
    // A drawer outside any machine supplies the expected values, so this test follows the class
    // when a default changes. The floats are compared exactly because an untouched field has been
    // through no arithmetic.
    const wins::SlotLines defaults;
    const wins::SlotLines& drawer = *built.value()->getComponent<wins::SlotLines>();
    EXPECT_EQ(drawer.linesEnabled, defaults.linesEnabled);
    EXPECT_EQ(drawer.linesZorder, defaults.linesZorder);
    EXPECT_EQ(drawer.linesShader, defaults.linesShader);
    EXPECT_EQ(drawer.payLineWidth, defaults.payLineWidth);
    EXPECT_EQ(drawer.strokeWidth, defaults.strokeWidth);
    EXPECT_EQ(drawer.payLineColor1, defaults.payLineColor1);
    EXPECT_EQ(drawer.payLineColor2, defaults.payLineColor2);
    EXPECT_EQ(drawer.strokeColor, defaults.strokeColor);

    // Switched off in the file, the drawer builds no lines.
    MachineResult<engine::SceneObject*> off =
        buildMachine(engine, readMachine(patchedMachine(R"({"/linesEnabled": false, "/name": "Off"})")).value());
    ASSERT_TRUE(off.ok()) << describe(off.error().front());
    // Without this frame the checks below would prove little, since lines would not be expected
    // yet even with the drawer switched on.
    engine.runFrame();
    EXPECT_TRUE(off.value()->getComponent<wins::SlotLines>()->lineRenderers.empty());
    EXPECT_EQ(off.value()->findChild("Lines"), nullptr);
}

TEST(MachineBuilding, ASecondMachineNeverReplacesTheTemplatesOfTheFirst) {
    engine::Engine engine;
    // Both machines are loaded into one engine and so share its template names. The first keeps
    // the plain names, and the second gets templates of its own under names ending in " (2)".
    auto& first = *loadFixture(engine, "three_reel.json").getComponent<Slot>();
    auto& second = *loadFixture(engine, "three_reel.json").getComponent<Slot>();
    EXPECT_NE(first.symbolTemplates[0], second.symbolTemplates[0]);
    EXPECT_EQ(engine.resources().findTemplate("art/shell.svg"), first.symbolTemplates[0]);
    EXPECT_EQ(engine.resources().findTemplate("art/shell.svg (2)"), second.symbolTemplates[0]);
    // The first machine's template must also be unaltered, not merely still registered.
    EXPECT_EQ(first.symbolTemplates[0]->getComponent<SlotSymbol>()->symbolIndex, 0);
}

TEST(MachineBuilding, AnInvalidMachineBuildsNothingAndSaysWhy) {
    engine::Engine engine;
    MachineResult<engine::SceneObject*> built =
        loadMachine(engine, machineFixtures() / "broken" / "three_reel_broken.json");
    ASSERT_FALSE(built.ok());
    // Both mistakes are reported in one go, rather than stopping at the first. Each path leads to
    // the field in the file, with list places counted from 0: lines[3] is the fourth payline.
    EXPECT_EQ(built.error().size(), 2U);
    EXPECT_EQ(built.error()[0].path, "setPays[2].pays");
    EXPECT_EQ(built.error()[1].path, "lines[3].positions");
    // A refused machine leaves nothing behind in the engine, neither its object nor a template.
    // The template name starts with "../" because this file lies one folder below the pictures.
    EXPECT_EQ(engine.findObject("BrokenThreeReel"), nullptr);
    EXPECT_EQ(engine.resources().findTemplate("../art/shell.svg"), nullptr);

    MachineResult<engine::SceneObject*> unreadable =
        loadMachine(engine, machineFixtures() / "broken" / "not_json.json");
    ASSERT_FALSE(unreadable.ok());
    // A file that is not valid JSON has no field to point to, so its message opens with the line
    // and column. Only that opening is compared, which leaves the wording after it free to change.
    EXPECT_TRUE(unreadable.error().at(0).message.starts_with("line 3, column 24: ")) << unreadable.error()[0].message;
}

}  // namespace
}  // namespace core
