// The demo scene (`sandcove play --demo`): the demo shell's menu of the six
// machines that ship with the game, over the beach, under the title "SANDCOVE
// MACHINES". Each machine is an object template of the resources, built from
// its machine file and carrying the debug panel; choosing it from the menu
// makes a copy with the shell's credits, "Exit Slot" puts it away and keeps
// the credits in the stored settings. Upright, the beach is the portrait one
// and the menu a column under a smaller title.
#include <array>
#include <ostream>
#include <string>

#include "app/scenes/assets_directory.h"
#include "app/scenes/debug_panel.h"
#include "app/scenes/demo/demo_frame.h"
#include "app/scenes/demo/demo_paytable.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/scenes.h"
#include "app/scenes/sorting_layers.h"
#include "app/scenes/ui_picture.h"
#include "core/machine_file.h"
#include "core/slot.h"
#include "engine/base/log.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "theme/slot_manager.h"
#include "theme/slot_simple_gui.h"
#include "wins/machine_build.h"

namespace sandcove {
namespace {

using theme::SlotManager;

// The machine files of the menu, in its order: two rows of three.
constexpr std::array<const char*, SlotManager::MENU_SIZE> DEMO_MACHINES = {
    "sandcove", "classic_sevens", "tidepool_25", "pearl_diver", "lighthouse_point", "diamond_reef"};
// What the shell hands the first machine of a player who has no stored credits yet.
constexpr int DEMO_CREDITS = 5000;
constexpr const char* TITLE_TEXT = "SANDCOVE MACHINES";
constexpr engine::Color TITLE_COLOR{1, 0.84F, 0.4F, 1};
// A dark offset copy under the gold title, which alone is faint against the light sky.
constexpr engine::Color TITLE_SHADOW_COLOR{0.17F, 0.1F, 0.05F, 0.85F};
constexpr engine::Vec2 TITLE_SHADOW_OFFSET{6, -6};
constexpr engine::Vec2 TITLE_SIZE{1600, 160};
constexpr int TITLE_FONT_SIZE = 110;
// Upright, the title is smaller to fit the width, and lower, clear of a phone's status bar.
constexpr engine::Vec2 PORTRAIT_TITLE_SIZE{1000, 120};
constexpr engine::Vec2 PORTRAIT_TITLE_POSITION{0, -400};
constexpr int PORTRAIT_TITLE_FONT_SIZE = 72;
constexpr engine::Vec2 PORTRAIT_SHADOW_OFFSET{4, -4};

// Builds the machine of the file as the template of that name, with the debug panel on it; the menu label is the
// machine's name, or the file's when the machine cannot be built (each problem logged), whose entry loads nothing.
SlotManager::MenuEntry addMachineTemplate(engine::Engine& engine, const std::string& file) {
    const std::filesystem::path path = assetsDirectory() / "machines" / (file + ".json");
    engine::SceneObject& root = engine.resources().createTemplate(file);
    auto machine = wins::loadMachine(engine, path, &root);
    if (!machine.ok()) {
        for (const core::MachineProblem& problem : machine.error()) {
            engine::logError(path.filename().string() + ": " + core::describe(problem));
        }
        return {file, file};
    }
    machine.value()->addComponent<theme::SlotSimpleGUI>().skin = debugGuiSkin();
    if (auto* slot = machine.value()->getComponent<core::Slot>()) frameDemoMachine(engine, root, *slot);
    return {machine.value()->name(), file};
}

engine::SceneObject& buildBackdrop(engine::Engine& engine) {
    engine::SceneObject& beach = engine.createObject("Beach");
    auto& renderer = beach.addComponent<engine::SpriteRenderer>();
    renderer.sprite = uiPicture("background");
    renderer.sortingLayerName = BACKGROUND_LAYER;
    showInPortrait(renderer, uiPicture("background_portrait"));

    engine::SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>().portraitResolution = PORTRAIT_CANVAS;
    // The shell hides the title object while a machine runs: the shadow and the text are its children.
    engine::SceneObject& title = addUIObject(engine, canvas, SlotManager::TITLE_NAME, {0.5F, 1}, {0, -200}, TITLE_SIZE);
    placeInPortrait(title, {{0.5F, 1}, PORTRAIT_TITLE_POSITION, PORTRAIT_TITLE_SIZE});
    engine::Text& shadow = addText(engine, title, "Shadow", engine::CENTRE_ANCHOR, TITLE_SHADOW_OFFSET, TITLE_SIZE,
                                   TITLE_FONT_SIZE, TITLE_SHADOW_COLOR);
    engine::Text& text =
        addText(engine, title, "Text", engine::CENTRE_ANCHOR, {0, 0}, TITLE_SIZE, TITLE_FONT_SIZE, TITLE_COLOR);
    for (engine::Text* line : {&shadow, &text}) {
        line->text = TITLE_TEXT;
        const engine::Vec2 offset = line == &shadow ? PORTRAIT_SHADOW_OFFSET : engine::Vec2{0, 0};
        placeInPortrait(line->object(), {engine::CENTRE_ANCHOR, offset, PORTRAIT_TITLE_SIZE});
        sizeTextInPortrait(*line, PORTRAIT_TITLE_FONT_SIZE);
    }
    return canvas;
}

}  // namespace

void buildDemoScene(engine::Engine& engine) {
    engine::SceneObject& canvas = buildBackdrop(engine);
    // Configured before it is created: creation reads the stored credits and finds the title.
    engine::SceneObject& object = engine.createObject(SlotManager::OBJECT_NAME);
    object.setActive(false);
    auto& shell = object.addComponent<SlotManager>();
    shell.loadCredits = true;
    shell.credits = DEMO_CREDITS;
    shell.skin = demoGuiSkin();
    for (std::size_t i = 0; i < DEMO_MACHINES.size(); ++i) shell.menu[i] = addMachineTemplate(engine, DEMO_MACHINES[i]);
    object.setActive(true);
    addDemoPaytable(engine, canvas, shell);
}

void printDemoSummary(engine::Engine& engine, std::ostream& out) {
    const auto* shell = engine.findFirst<SlotManager>();
    if (shell == nullptr) return;
    out << "demo credits " << shell->liveCredits() << "\n";
    if (const core::Slot* machine = shell->slot.get()) out << "machine " << machine->object().name() << "\n";
}

}  // namespace sandcove
