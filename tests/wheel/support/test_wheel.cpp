#include "wheel/support/test_wheel.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "wheel/dot_light.h"
#include "wheel/wheel_slice.h"

namespace wheeltest {

using Kestrelo::Configs;
using Kestrelo::LuckyWheel;
using Kestrelo::UIManager;

namespace {

// A sprite made from a name and a size, with no picture file behind it.
std::shared_ptr<const engine::Sprite> sprite(const std::string& name) { return engine::Sprite::fromSize(name, 8, 8); }

// A clock supplied by the test is moved out of the options, which hold none afterwards. Otherwise
// time advances by a fixed step per frame, so a given number of frames always covers the same
// span.
std::unique_ptr<engine::Clock> clockFor(WheelOptions& options) {
    if (options.clock) return std::move(options.clock);
    return std::make_unique<engine::FixedStepClock>(options.step);
}

}  // namespace

// The options are taken by value so that the clock can be moved out of them. An empty path gives
// settings that have no file.
TestWheel::TestWheel(const std::filesystem::path& settingsFile, WheelOptions options)
    : engine_(std::make_unique<engine::Engine>(
          clockFor(options), settingsFile.empty() ? std::make_unique<engine::Settings>()
                                                  : std::make_unique<engine::Settings>(settingsFile))) {
    // Seeded before anything is built, so draws made while the scene is set up repeat as well.
    engine::Random::initState(options.seed);
    buildConfigs();
    configs->speedMultiplier = options.speedMultiplier;
    configs->duration = options.duration;
    configs->spinTurnCost = options.spinTurnCost;
    buildScreens();
    buildWheel(options);
}

void TestWheel::buildConfigs() {
    engine::SceneObject& root = engine_->createObject("Configs");
    root.setActive(false);
    configs = &root.addComponent<Configs>();
    std::vector<Kestrelo::RewardItem> prizes;
    for (int i = 0; i < PRIZE_COUNT; ++i) {
        prizes.emplace_back(Kestrelo::RewardType::Coin, prizeQuantity(i), sprite("prize" + std::to_string(i)));
    }
    configs->setAuthoredPrizes(std::move(prizes));
    for (int i = 0; i < 3; ++i) configs->sfx.push_back(engine::AudioClip::fromFile("sfx" + std::to_string(i) + ".wav"));
    for (int i = 0; i < 4; ++i) configs->chunkSp.push_back(sprite("chunk" + std::to_string(i)));
    dotSprites = {sprite("dotOff"), sprite("dotOn")};
    configs->dotSp = dotSprites;
    configs->animationCurve = engine::AnimationCurve::easeInOut(0, 0, 1, 1);
    for (int i = 0; i < 4; ++i) {
        configs->langLabels.push_back(
            &engine_->createObject("label" + std::to_string(i), &root).addComponent<engine::Text>());
    }
    root.setActive(true);
}

void TestWheel::buildScreens() {
    engine::SceneObject& root = engine_->createObject("UI");
    // Configured before its enable, which reads the stored mute.
    root.setActive(false);
    ui = &root.addComponent<UIManager>();
    ui->slotScene = SLOT_SCENE;
    ui->mutedKey = MUTED_KEY;
    for (int i = 0; i < 4; ++i) ui->screens.push_back(&engine_->createObject("screen" + std::to_string(i), &root));
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject& popup = engine_->createObject("popup" + std::to_string(i), &root);
        popup.setActive(false);
        ui->popups.push_back(&popup);
    }
    ui->coinAnimObj = &engine_->createObject("coinAnim", &root);
    ui->spinButton = &engine_->createObject("spinButton", &root).addComponent<engine::Button>();
    ui->homeBtn = &engine_->createObject("homeButton", &root).addComponent<engine::Button>();
    ui->coinsText = &engine_->createObject("coins", &root).addComponent<engine::Text>();
    ui->prizeText = &engine_->createObject("prize", ui->popups[UIManager::WIN_POPUP]).addComponent<engine::Text>();
    for (int i = 0; i < 2; ++i) {
        ui->audSource.push_back(
            &engine_->createObject("audio" + std::to_string(i), &root).addComponent<engine::AudioSource>());
    }
    ui->mainMenuLightsParent = &engine_->createObject("menuLights", &root);
    for (int i = 0; i < 3; ++i) {
        engine_->createObject("menuLight" + std::to_string(i), ui->mainMenuLightsParent).addComponent<engine::Image>();
    }
    ui->lightSp = {sprite("menuOff"), sprite("menuOn")};
    root.setActive(true);
}

void TestWheel::buildWheel(const WheelOptions& options) {
    engine::SceneObject& root = engine_->createObject("Wheel");
    engine::SceneObject& rotor = engine_->createObject("rotor", &root);
    rotor_ = &rotor.transform();
    engine::SceneObject& slices = engine_->createObject("slices", &rotor);
    for (int i = 0; i < PRIZE_COUNT; ++i) {
        engine::SceneObject& slice = engine_->createObject("slice" + std::to_string(i), &slices);
        auto& trigger = slice.addComponent<engine::Trigger2D>();
        trigger.radius = TRIGGER_RADIUS;
        trigger.offset = {0, WHEEL_RADIUS};
        auto& component = slice.addComponent<Kestrelo::WheelSlice>();
        component.spRend = &engine_->createObject("bg", &slice).addComponent<engine::SpriteRenderer>();
        component.iconSpRend = &engine_->createObject("icon", &slice).addComponent<engine::SpriteRenderer>();
        component.valueText = &engine_->createObject("value", &slice).addComponent<engine::TextMesh>();
    }
    engine::SceneObject& lights = engine_->createObject("lights", &root);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        engine::SceneObject& light = engine_->createObject("light" + std::to_string(i), &lights);
        light.addComponent<Kestrelo::DotLight>().spRend = &light.addComponent<engine::SpriteRenderer>();
    }
    engine::SceneObject& pointerObject = engine_->createObject("pointer", &root);
    pointerObject.transform().setPosition({0, WHEEL_RADIUS, 0});
    pointer = &pointerObject.addComponent<engine::Trigger2D>();
    pointer->radius = TRIGGER_RADIUS;

    engine::SceneObject& button = engine_->createObject("spinFaces", &root);
    engine::SceneObject& freeFace = engine_->createObject("freeFace", &button);
    engine::SceneObject& paidFace = engine_->createObject("paidFace", &button);
    configs->txtMeshLabels = {&freeFace.addComponent<engine::TextMesh>(), &paidFace.addComponent<engine::TextMesh>()};
    if (options.withTimer) {
        timerText = &engine_->createObject("timerText", &paidFace).addComponent<engine::Text>();
        engine::SceneObject& timerObject = engine_->createObject("timer", &paidFace);
        timerObject.setActive(false);
        timer = &timerObject.addComponent<Kestrelo::TimerForSpin>();
        timer->timerText = timerText;
        timerObject.setActive(true);
    }

    // The controller comes last and is configured before it is active: its creation lays out the slices and
    // lights, which must be active by then.
    engine::SceneObject& controller = engine_->createObject("controller", &root);
    controller.setActive(false);
    wheel = &controller.addComponent<LuckyWheel>();
    wheel->coinsKey = COINS_KEY;
    wheel->wheelToRotate = rotor_;
    wheel->wheelPartsParent = &slices;
    wheel->lightsParent = &lights;
    wheel->spinPrice = &engine_->createObject("price", &paidFace).addComponent<engine::TextMesh>();
    wheel->freeSpinCount = &engine_->createObject("count", &freeFace).addComponent<engine::TextMesh>();
    wheel->freePaidSpins = {&freeFace, &paidFace};
    controller.setActive(true);
}

void TestWheel::pressSpin() { ui->spinButton->onClick.raise(); }

// The condition is tested before each frame, so if it already holds no frame is run. The test
// after the loop lets a change made by the very last frame count; with maxFrames at 0 it is the
// only one.
bool TestWheel::runUntil(const std::function<bool()>& condition, long long maxFrames) {
    for (long long frame = 0; frame < maxFrames; ++frame) {
        if (condition()) return true;
        engine_->runFrame();
    }
    return condition();
}

// Reads the popup's own active flag. The id is used as an index without a range check, so it must
// be one of the six built above.
bool TestWheel::popupShown(int id) const { return ui->popups[static_cast<std::size_t>(id)]->activeSelf(); }

bool TestWheel::screenShown(int id) const { return ui->screens[static_cast<std::size_t>(id)]->activeSelf(); }

float TestWheel::wheelAngle() const { return rotor_->rotation().z; }

std::vector<int> TestWheel::litPattern() const {
    std::vector<int> pattern;
    // Gives 1 for a light that shows the lit sprite and 0 for anything else, in the order of
    // lightObjs. The comparison is by pointer, so a different sprite with the same name would not
    // count as lit.
    for (const Kestrelo::DotLight* light : wheel->lightObjs) pattern.push_back(light->spRend->sprite == dotSprites[1]);
    return pattern;
}

}  // namespace wheeltest
