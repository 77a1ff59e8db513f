// The lucky-wheel scene, laid out for the same 1920 x 1080 canvas as the slot
// (100 pixels to the world unit, the view centred on the origin): the wheel in
// the middle with its twelve slices, its rim of 24 lights, the pointer at its
// top and the hub whose face says whether the next spin is free or what it
// costs; the coin readout and the home button top left, the free-spin
// countdown top right; the win popup and the short-of-coins popup over it all.
// On a portrait screen the wheel stands where it is, across the width, with
// the readouts above it and the buttons below (wheel_canvas.h).
//
// Everything the wheel shows and pays comes from the wheel file
// (assets/wheel/wheel.json). A wheel file that cannot be read is logged
// problem by problem and the scene is built with built-in settings instead,
// so the wheel still spins and pays.
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/ads_setup.h"
#include "app/scenes/assets_directory.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/scenes.h"
#include "app/scenes/sorting_layers.h"
#include "app/scenes/ui_picture.h"
#include "app/scenes/wheel/wheel_canvas.h"
#include "app/scenes/wheel/wheel_picture.h"
#include "core/slot_credits.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/engine.h"
#include "engine/scene/trigger2d.h"
#include "engine/store/whole_file.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "theme/sound_cues.h"
#include "wheel/configs.h"
#include "wheel/dot_light.h"
#include "wheel/json_parser.h"
#include "wheel/lucky_wheel.h"
#include "wheel/timer_for_spin.h"
#include "wheel/ui_manager.h"
#include "wheel/wheel_file.h"
#include "wheel/wheel_slice.h"

namespace sandcove {
namespace {

using Kestrelo::Configs;
using Kestrelo::LuckyWheel;
using Kestrelo::UIManager;

// The wheel's centre in the world, and the radii of its parts in world units.
constexpr engine::Vec3 WHEEL_CENTRE{0, -0.4F, 0};
constexpr float LIGHT_RADIUS = 4.18F;
// The pointer's tip dips a little into the slices, below the rim's inner edge.
constexpr float POINTER_TIP_RADIUS = 3.75F;
// Where along a slice its picture and its quantity sit, and the picture's scale (a 160 px picture fits the
// slice's width there).
constexpr float ICON_RADIUS = 2.75F;
constexpr float ICON_SCALE = 0.75F;
// The pixels of the local prize pictures' side, which a fetched picture of any size is drawn as.
constexpr float PRIZE_PICTURE_SIDE = 160;
constexpr float QUANTITY_RADIUS = 1.7F;
// The slices' triggers and the pointer's meet at this radius; together their radii stay under the
// 2 R sin(7.5 degrees) that keeps a single slice under the pointer at a time.
constexpr float TRIGGER_RADIUS_FROM_CENTRE = 3.0F;
constexpr float TRIGGER_RADIUS = 0.3F;
constexpr float TEXT_CHARACTER_SIZE = 0.01F;
constexpr int SLICE_COUNT = 12;
constexpr int LIGHT_COUNT = 24;

// Drawing order within the world's default layer, back to front.
enum Order : int {
    SLICE_ORDER,
    ICON_ORDER,
    QUANTITY_ORDER,
    RIM_ORDER,
    LIGHT_ORDER,
    POINTER_ORDER,
    HUB_ORDER,
    HUB_TEXT
};

// Settings that still make a working wheel, for a wheel file that cannot be read: coin prizes without
// pictures, the built-in label texts.
Kestrelo::WheelFile builtInWheel() {
    Kestrelo::WheelFile wheel;
    for (std::int32_t quantity : {25, 50, 75, 100, 25, 50, 150, 50, 75, 100, 25, 400}) {
        wheel.prizes.push_back({quantity, Kestrelo::RewardType::Coin, ""});
    }
    wheel.spinTurnCost = 100;
    wheel.speedMultiplier = 4;
    wheel.duration = 6;
    wheel.curve = {{0, 0, 0, 2.4F}, {1, 1, 0, 0}};
    wheel.freeSpinTime = 10;
    wheel.langId = -1;
    return wheel;
}

std::filesystem::path wheelFilePath() { return assetsDirectory() / "wheel" / "wheel.json"; }

Kestrelo::WheelFile readWheelOrBuiltIn() {
    auto read = Kestrelo::readWheelFile(wheelFilePath());
    if (read.ok()) return std::move(read.value());
    for (const engine::JsonProblem& problem : read.error()) {
        engine::logError(wheelFilePath().string() + ": " + engine::describe(problem));
    }
    engine::logError("the lucky wheel plays with its built-in prizes and settings instead");
    return builtInWheel();
}

// --- world objects

engine::SpriteRenderer& addSprite(engine::SceneObject& object, SpriteRef sprite, int order) {
    auto& renderer = object.addComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = order;
    return renderer;
}

engine::SceneObject& worldObject(engine::Engine& engine, const std::string& name, engine::SceneObject* parent,
                                 engine::Vec3 localPosition = {}) {
    engine::SceneObject& object = engine.createObject(name, parent);
    object.transform().setLocalPosition(localPosition);
    return object;
}

engine::TextMesh& addTextMesh(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                              engine::Vec3 localPosition, int fontSize, engine::Color color) {
    engine::SceneObject& object = worldObject(engine, name, &parent, localPosition);
    object.addComponent<engine::MeshRenderer>().sortingOrder = HUB_TEXT;
    auto& text = object.addComponent<engine::TextMesh>();
    text.fontSize = fontSize;
    text.characterSize = TEXT_CHARACTER_SIZE;
    text.color = color;
    text.anchor = engine::TextAnchor::middleCenter;
    text.alignment = engine::TextAlignment::center;
    return text;
}

engine::Trigger2D& addTrigger(engine::SceneObject& object, engine::Vec2 offset) {
    auto& trigger = object.addComponent<engine::Trigger2D>();
    trigger.radius = TRIGGER_RADIUS;
    trigger.offset = offset;
    return trigger;
}

// One slice at the wheel's centre, pointing up until the wheel lays it out: its background (the wedge's apex at
// the centre), its prize picture and quantity along its axis, and its trigger.
void addSlice(engine::Engine& engine, engine::SceneObject& parent, int index) {
    engine::SceneObject& slice = worldObject(engine, "Slice" + std::to_string(index), &parent);
    auto& background = addSprite(slice, nullptr, SLICE_ORDER);
    engine::SceneObject& icon = worldObject(engine, "Icon", &slice, {0, ICON_RADIUS, 0});
    icon.transform().setLocalScale({ICON_SCALE, ICON_SCALE, 1});
    auto& iconRenderer = addSprite(icon, nullptr, ICON_ORDER);
    engine::TextMesh& quantity =
        addTextMesh(engine, slice, "Quantity", {0, QUANTITY_RADIUS, 0}, 36, engine::Color::white());
    quantity.renderer()->sortingOrder = QUANTITY_ORDER;
    addTrigger(slice, {0, TRIGGER_RADIUS_FROM_CENTRE});
    auto& component = slice.addComponent<Kestrelo::WheelSlice>();
    component.spRend = &background;
    component.iconSpRend = &iconRenderer;
    component.valueText = &quantity;
}

// The 24 lights, each at the wheel's centre with its bulb out on the rim, so that turning the light's object
// about the centre puts the bulb in its socket.
engine::SceneObject& addLights(engine::Engine& engine, engine::SceneObject& wheel, const SpriteRef& off) {
    engine::SceneObject& lights = worldObject(engine, "Lights", &wheel);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        engine::SceneObject& light = worldObject(engine, "Light" + std::to_string(i), &lights);
        engine::SceneObject& bulb = worldObject(engine, "Bulb", &light, {0, LIGHT_RADIUS, 0});
        light.addComponent<Kestrelo::DotLight>().spRend = &addSprite(bulb, off, LIGHT_ORDER);
    }
    return lights;
}

struct Hub {
    engine::SceneObject* freeFace = nullptr;
    engine::SceneObject* paidFace = nullptr;
    engine::TextMesh* freeCaption = nullptr;
    engine::TextMesh* paidCaption = nullptr;
    engine::TextMesh* freeCount = nullptr;
    engine::TextMesh* price = nullptr;
};

// The hub's two faces, each a picture with its caption and a number written over it.
Hub addHub(engine::Engine& engine, engine::SceneObject& wheel) {
    Hub hub;
    engine::SceneObject& parent = worldObject(engine, "Hub", &wheel);
    auto face = [&](const char* name, const char* picture, engine::TextMesh*& caption, engine::TextMesh*& number) {
        engine::SceneObject& object = worldObject(engine, name, &parent);
        addSprite(object, wheelPicture(picture, 250, 250), HUB_ORDER);
        caption = &addTextMesh(engine, object, "Caption", {0, 0.42F, 0}, 30, engine::Color::white());
        number = &addTextMesh(engine, object, "Number", {0, -0.18F, 0}, 64, engine::Color::white());
        return &object;
    };
    hub.freeFace = face("HubFree", "hub_free", hub.freeCaption, hub.freeCount);
    hub.paidFace = face("HubPaid", "hub_paid", hub.paidCaption, hub.price);
    return hub;
}

struct Wheel {
    engine::SceneObject* rotating = nullptr;
    engine::SceneObject* slices = nullptr;
    engine::SceneObject* lights = nullptr;
    Hub hub;
};

Wheel buildWheel(engine::Engine& engine, const SpriteRef& lightOff) {
    engine::SceneObject& background = worldObject(engine, "Background", nullptr);
    engine::SpriteRenderer& backdrop = addSprite(background, wheelPicture("background", 1920, 1080), 0);
    backdrop.sortingLayerName = BACKGROUND_LAYER;
    showInPortrait(backdrop, wheelPicture("background_portrait", 1080, 2340));

    Wheel wheel;
    engine::SceneObject& root = worldObject(engine, "Wheel", nullptr, WHEEL_CENTRE);
    wheel.rotating = &worldObject(engine, "WheelRotate", &root);
    wheel.slices = &worldObject(engine, "Slices", wheel.rotating);
    for (int i = 0; i < SLICE_COUNT; ++i) addSlice(engine, *wheel.slices, i);
    addSprite(worldObject(engine, "Rim", &root), wheelPicture("wheel_rim", 900, 900), RIM_ORDER);
    wheel.lights = &addLights(engine, root, lightOff);

    engine::SceneObject& pointer = worldObject(engine, "Pointer", &root, {0, POINTER_TIP_RADIUS, 0});
    std::shared_ptr<engine::Sprite> pointerSprite = wheelPicture("pointer", 110, 150);
    pointerSprite->pivot = {0.5F, 0};
    addSprite(pointer, pointerSprite, POINTER_ORDER);
    addTrigger(pointer, {0, TRIGGER_RADIUS_FROM_CENTRE - POINTER_TIP_RADIUS});
    wheel.hub = addHub(engine, root);
    return wheel;
}

// --- components

Configs& addConfigs(engine::Engine& engine, const Kestrelo::WheelFile& wheel, const std::filesystem::path& folder) {
    auto& configs = engine.createObject("Configs").addComponent<Configs>();
    std::vector<Kestrelo::RewardItem> prizes;
    for (const Kestrelo::WheelPrize& prize : wheel.prizes) {
        prizes.emplace_back(prize.type, prize.quantity, prizePicture(folder, prize.picture));
    }
    configs.setAuthoredPrizes(std::move(prizes));
    const std::filesystem::path sounds = assetsDirectory() / "sounds";
    for (const char* sound : {"wheel_click", "wheel_collect", "wheel_spin"}) {
        configs.sfx.push_back(engine::AudioClip::fromFile(sounds / (std::string(sound) + ".wav")));
    }
    configs.speedMultiplier = wheel.speedMultiplier;
    configs.duration = wheel.duration;
    for (int i = 0; i < 4; ++i) configs.chunkSp.push_back(sliceSprite(i));
    configs.dotSp = {wheelPicture("light_off", 44, 44), wheelPicture("light_on", 44, 44)};
    configs.animationCurve = engine::AnimationCurve(wheel.curve);
    configs.spinTurnCost = wheel.spinTurnCost;
    configs.langId = wheel.langId;
    configs.langs = wheel.langs;
    // The countdown reads the interval once, when it is first asked; the wheel file sets it before.
    Configs::freeSpinTime = wheel.freeSpinTime;
    return configs;
}

void fillUiManager(UIManager& ui, const WheelCanvas& canvas, engine::AudioSource& music, engine::AudioSource& effects) {
    static_cast<Kestrelo::UIManagerParts&>(ui) = canvas;
    ui.audSource = {&music, &effects};
    ui.mainMenuLightsParent = canvas.screens[1];
    ui.lightSp = {wheelPicture("light_off", 44, 44), wheelPicture("light_on", 44, 44)};
}

// A component whose creation or enable step reads its fields: added to its object while the object is inactive,
// filled, and then the object is shown.
template <typename T, typename Fill>
void addFilled(engine::SceneObject& object, Fill fill) {
    const bool active = object.activeSelf();
    object.setActive(false);
    fill(object.addComponent<T>());
    object.setActive(active);
}

void addUiManager(engine::Engine& engine, const WheelCanvas& canvas) {
    engine::SceneObject& object = engine.createObject("UIManager");
    auto& music = object.addComponent<engine::AudioSource>();
    music.loop = true;
    auto& effects = object.addComponent<engine::AudioSource>();
    // Filled before its enable, which mutes its sources as stored.
    addFilled<UIManager>(object, [&](UIManager& ui) {
        fillUiManager(ui, canvas, music, effects);
        ui.slotScene = SLOT_SCENE;
        ui.mutedKey = theme::SoundCues::MUTED_KEY;
    });
}

// The mute button shows the speaker on or struck out, as in the slot scene; unmuting clicks.
void bindMuteButton(engine::Button& button) {
    constexpr int SIZE = 120;
    SpriteRef on = uiPictureOrBlank("sound_on", SIZE, SIZE);
    SpriteRef off = uiPictureOrBlank("sound_off", SIZE, SIZE);
    engine::Image& image = *button.image();
    UIManager* manager = UIManager::Instance();
    image.sprite = manager != nullptr && manager->Muted() ? off : on;
    button.onClick.add([&image, on, off] {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr) return;
        ui->ToggleMute();
        image.sprite = ui->Muted() ? off : on;
        ui->PlayClick();
    });
}

// The presses of the canvas's buttons, through the screen manager as the player's taps reach it.
void bindButtons(const WheelCanvas& canvas) {
    auto ui = [] { return UIManager::Instance(); };
    canvas.homeBtn->onClick.add([ui] {
        if (UIManager* manager = ui()) {
            manager->PlayClick();
            manager->BackToSlotGame();
        }
    });
    canvas.collect->onClick.add([ui] {
        if (UIManager* manager = ui()) manager->OnClickCollectContinue();
    });
    canvas.ok->onClick.add([ui] {
        if (UIManager* manager = ui()) {
            manager->PlayClick();
            manager->ShowPopup(-1);
        }
    });
    canvas.start->onClick.add([ui] {
        if (UIManager* manager = ui()) {
            manager->PlayClick();
            manager->ShowScreen(UIManager::START_SCREEN);
        }
    });
    bindMuteButton(*canvas.mute);
}

void addTimer(const WheelCanvas& canvas) {
    addFilled<Kestrelo::TimerForSpin>(canvas.timer->object(),
                                      [&canvas](Kestrelo::TimerForSpin& timer) { timer.timerText = canvas.timer; });
}

// The prize list the wheel file names, local (its pictures beside it, "prizes/<imgId>.svg") or from the prize
// server. A local list that cannot be read is logged and the wheel keeps the wheel file's own prizes.
void addPrizeLoader(engine::Engine& engine, const Kestrelo::WheelFile& wheel, const std::filesystem::path& folder) {
    auto& parser = engine.createObject("PrizeLoader").addComponent<Kestrelo::JSON_Parser>();
    parser.local = wheel.localPrizes;
    parser.serverURL = wheel.serverURL;
    parser.fetchedPictureSide = PRIZE_PICTURE_SIDE;
    parser.loadLocalPicture = [folder](const std::string& resourcePath) {
        return prizePicture(folder, resourcePath + ".svg");
    };
    if (!wheel.localPrizes) return;
    auto list = engine::readWholeFile(folder / wheel.localPrizeList, engine::FileTypes::regular);
    if (list.ok()) {
        parser.meta = std::move(list.value());
        return;
    }
    engine::logError((folder / wheel.localPrizeList).string() + ": " + list.error().message +
                     "; the wheel keeps the prizes of its wheel file");
    parser.setEnabled(false);
}

void addLuckyWheel(engine::Engine& engine, const Wheel& wheel) {
    addFilled<LuckyWheel>(engine.createObject("LuckyWheel"), [&wheel](LuckyWheel& controller) {
        controller.coinsKey = core::SlotCredits::CREDITS_KEY;
        controller.wheelToRotate = &wheel.rotating->transform();
        controller.wheelPartsParent = wheel.slices;
        controller.lightsParent = wheel.lights;
        controller.spinPrice = wheel.hub.price;
        controller.freeSpinCount = wheel.hub.freeCount;
        controller.freePaidSpins = {wheel.hub.freeFace, wheel.hub.paidFace};
    });
}

}  // namespace

void buildWheelScene(engine::Engine& engine) {
    const Kestrelo::WheelFile file = readWheelOrBuiltIn();
    Configs& configs = addConfigs(engine, file, wheelFilePath().parent_path());
    Wheel wheel = buildWheel(engine, configs.dotSp[0]);
    WheelCanvas canvas = buildWheelCanvas(engine, configs.spinTurnCost, {WHEEL_CENTRE.x * 100, WHEEL_CENTRE.y * 100});
    configs.langLabels = canvas.labels;
    configs.txtMeshLabels = {wheel.hub.freeCaption, wheel.hub.paidCaption};
    addUiManager(engine, canvas);
    bindButtons(canvas);
    addTimer(canvas);
    if (!file.localPrizeList.empty() || !file.localPrizes) addPrizeLoader(engine, file, wheelFilePath().parent_path());
    // Last: when created, the wheel lays out the slices and lights and binds the spin button made above.
    addLuckyWheel(engine, wheel);
    // A natural break: one ad is offered each time the wheel scene starts.
    addAdsShowManager(engine);
}

void printWheelSummary(std::ostream& out) {
    const LuckyWheel* wheel = LuckyWheel::Instance();
    if (wheel == nullptr) return;
    out << "coins " << wheel->Coins() << "\n";
    out << "free spins " << wheel->Spins() << "\n";
}

}  // namespace sandcove
