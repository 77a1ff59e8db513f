/*
 * Builds the slot scene anew for each launch: engine, machine, progress components, HUD, buttons,
 * then one frame. The engine owns the scene objects, and scene_ only points at them, so both are
 * replaced together. The settings file lies in directory_, which outlives a relaunch and carries
 * the player's data over. The run helpers step that engine until the reels rest or a win is shown.
 */
#include "theme/hud/hud_fixture.h"

#include <type_traits>
#include <utility>

#include "core/support/test_machine.h"
#include "engine/base/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "theme/max_bet_button.h"
#include "theme/spin_button.h"

namespace hud_test {

// launch() runs in the body because it needs members that are initialised after engine_ and
// scene_, among them machineName_, which is declared last.
HudTest::HudTest(std::string machineName) : machineName_(std::move(machineName)) { launch(); }

void HudTest::relaunch() {
    scene_ = {};
    // The old engine has to go first. Were it replaced only by the assignment in launch(), the new
    // Settings would be built on the file before the old ones had written it out.
    engine_.reset();
    launch();
}

void HudTest::launch() {
    // The jackpot pots grow at random each frame; a fixed seed keeps the readouts each test expects repeatable.
    engine::Random::initState(20261224);
    // Each frame advances exactly 1/60 second, so frame counts in the tests are times: 30 frames
    // are half a second.
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::FixedStepClock>(1.0 / 60),
                                               std::make_unique<engine::Settings>(directory_.path() / "settings.json"));
    buildMachine();
    // Must come before addHud(), which copies scene_.leveling and scene_.scatters into the HUD.
    buildProgress();
    scene_.hud = &addHud();
    scene_.hudObject = &scene_.hud->object();
    buildButtons();
    engine_->runFrame();
}

void HudTest::buildMachine() {
    testsupport::TestMachine machine = testsupport::buildTestMachine(
        *engine_, 3,
        [](core::Slot& slot) {
            slot.lines = {{{1, 1, 1}}, {{2, 2, 2}}};
            slot.symbolSets = {{core::SetsType::normal, {SHELL}}};
            slot.setPays = {{{0, 0, 10}}};
            slot.symbolSetNames = {"Shell"};
        },
        machineName_);
    scene_.machine = machine.object;
    scene_.slot = machine.slot;
    scene_.purse = machine.slot->refs.credits;
    scene_.wins = machine.slot->getComponent<wins::SlotWins>();
    // The bet and lines a player chose; stored with every save, read back at the next launch.
    scene_.purse->betPerLineIndex = 1;
    scene_.purse->betPerLine = 2;
    scene_.purse->linesPlayed = 2;
}

void HudTest::buildProgress() {
    engine::SceneObject& meter = engine_->createObject("XpMeter");
    scene_.leveling = &meter.addComponent<theme::Leveling>();
    scene_.leveling->xpMeter = &meter;
    scene_.scatters = &engine_->createObject("Scatters").addComponent<theme::Scatters>();
}

theme::SandcoveGUI& HudTest::addHud() {
    engine::SceneObject& object = engine_->createObject("HUD");
    // Readouts are children of the HUD object, so copying that object copies them with it.
    auto text = [&](const char* name) { return &engine_->createObject(name, &object).addComponent<engine::Text>(); };
    auto& hud = object.addComponent<theme::SandcoveGUI>();
    hud.bet = text("Bet");
    hud.lines = text("Lines");
    hud.won = text("Won");
    hud.credits = text("Credits");
    hud.winReadout = text("WinReadout");
    hud.scatter5 = text("Scatter5");
    hud.scatter6 = text("Scatter6");
    hud.scatter7 = text("Scatter7");
    hud.leveling = scene_.leveling;
    hud.level = text("Level");
    hud.scatters = scene_.scatters;
    return hud;
}

template <typename Control>
engine::Button* HudTest::addButton(const char* name) {
    engine::SceneObject& object = engine_->createObject(name);
    object.addComponent<engine::Image>();
    auto& button = object.addComponent<engine::Button>();
    auto& control = object.addComponent<Control>();
    control.enabledSprite = enabledSprite_;
    control.disabledSprite = disabledSprite_;
    // The branch is discarded for other controls, so they need no stopSprite member.
    if constexpr (std::is_same_v<Control, theme::SpinButton>) control.stopSprite = stopSprite_;
    return &button;
}

void HudTest::buildButtons() {
    scene_.betButton = addButton<theme::BetButton>("BetButton");
    scene_.maxBetButton = addButton<theme::MaxBetButton>("MaxBetButton");
    scene_.spinButton = addButton<theme::SpinButton>("SpinButton");
}

void HudTest::spinToRest(const core::SuppliedResult& result) {
    scene_.slot->spinWithResult(result, false);
    runUntilRest();
}

void HudTest::runUntilRest() { testsupport::runUntilRest(*engine_, *scene_.slot); }

// Runs no frame if a win is already shown, and returns without a failure after 300 frames, so a
// test that depends on the win checks for it.
void HudTest::runUntilWinShown() {
    // The display shows its first win in its own update, and the HUD, later in the same frame, presents it.
    for (int frame = 0; frame < 300 && scene_.wins->currentWin == nullptr; ++frame) engine_->runFrame();
}

}  // namespace hud_test
