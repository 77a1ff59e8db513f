// The lucky-wheel scene, laid out for the same 1920 x 1080 canvas as the slot
// (100 pixels to the world unit, the view centred on the origin): the wheel in
// the middle with its twelve slices, its rim of 24 lights, the pointer at its
// top and the hub whose face says whether the next spin is free or what it
// costs; the coin readout and the home button top left, the free-spin
// countdown top right; the win popup and the short-of-coins popup over it all.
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

#include "app/assets_directory.h"
#include "app/coins_rising.h"
#include "app/named_controls.h"
#include "app/scenes.h"
#include "app/selected_prize_picture.h"
#include "app/slot_cabinet.h"
#include "app/wheel_picture.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/engine.h"
#include "engine/scene/trigger2d.h"
#include "engine/store/whole_file.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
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
constexpr float QUANTITY_RADIUS = 1.7F;
// The slices' triggers and the pointer's meet at this radius; together their radii stay under the
// 2 R sin(7.5 degrees) that keeps a single slice under the pointer at a time.
constexpr float TRIGGER_RADIUS_FROM_CENTRE = 3.0F;
constexpr float TRIGGER_RADIUS = 0.3F;
constexpr float TEXT_CHARACTER_SIZE = 0.01F;
constexpr int SLICE_COUNT = 12;
constexpr int LIGHT_COUNT = 24;
constexpr int POPUP_COUNT = 6;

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

constexpr engine::Color GOLD{1, 0.84F, 0.4F, 1};
constexpr engine::Color DARK_TEXT{0.24F, 0.12F, 0.05F, 1};
constexpr engine::Vec2 CENTRE_ANCHOR{0.5F, 0.5F};
constexpr engine::Vec2 TOP_LEFT{0, 1};
constexpr engine::Vec2 TOP_RIGHT{1, 1};
// The hub on the canvas: the wheel's centre, 100 canvas units to the world unit.
constexpr engine::Vec2 HUB_ON_CANVAS{0, WHEEL_CENTRE.y * 100};
constexpr engine::Vec2 HUB_SIZE{250, 250};
// Titles sit on the ribbon across the top of the popups' panels, in white; texts on the panels' light faces
// are dark.
constexpr float RIBBON_Y = 190;
constexpr int RIBBON_TEXT_SIZE = 30;
constexpr int WIN_RIBBON_TEXT_SIZE = 40;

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
    for (const core::MachineProblem& problem : read.error()) {
        engine::logError(wheelFilePath().string() + ": " + core::describe(problem));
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
    addSprite(background, wheelPicture("background", 1920, 1080), 0).sortingLayerName = BACKGROUND_LAYER;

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

// --- canvas

engine::SceneObject& uiObject(engine::Engine& engine, const std::string& name, engine::SceneObject& parent,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& object = engine.createObject(name, &parent);
    auto& rect = object.addComponent<engine::UIRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

engine::Image& addPicture(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, SpriteRef sprite) {
    engine::SceneObject& object = uiObject(engine, name, parent, anchor, position, size);
    auto& image = object.addComponent<engine::Image>();
    image.sprite = std::move(sprite);
    return image;
}

engine::Text& addLabel(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                       engine::Vec2 position, engine::Vec2 size, int fontSize, engine::Color color,
                       engine::Vec2 anchor = CENTRE_ANCHOR) {
    engine::SceneObject& object = uiObject(engine, name, parent, anchor, position, size);
    auto& text = object.addComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = engine::TextAnchor::middleCenter;
    return text;
}

// A button with its picture and its label (empty for none), named for scripts and keys.
engine::Button& addButton(engine::Engine& engine, engine::SceneObject& parent, NamedControls& controls,
                          const std::string& control, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, SpriteRef sprite, engine::Text** label) {
    engine::Image& image = addPicture(engine, parent, name, anchor, position, size, std::move(sprite));
    if (label != nullptr) {
        // A little above the middle: the picture's lower edge is its shadow.
        *label = &addLabel(engine, image.object(), "Label", {0, 4}, size, 44, engine::Color::white());
    }
    auto& button = image.object().addComponent<engine::Button>();
    if (!control.empty()) controls.add(control, button);
    return button;
}

// A popup: a shade over everything behind it, which also keeps presses off the wheel, and its panel.
engine::SceneObject& addPopup(engine::Engine& engine, engine::SceneObject& popups, const std::string& name,
                              const char* panel, engine::Vec2 size) {
    engine::SceneObject& popup = uiObject(engine, name, popups, CENTRE_ANCHOR, {0, 0}, {1920, 1080});
    addPicture(engine, popup, "Shade", CENTRE_ANCHOR, {0, 0}, {1920, 1080}, nullptr).color = {0, 0, 0, 0.55F};
    addPicture(engine, popup, "Panel", CENTRE_ANCHOR, {0, 0}, size,
               wheelPicture(panel, static_cast<int>(size.x), static_cast<int>(size.y)));
    popup.setActive(false);
    return popup;
}

struct Canvas {
    engine::SceneObject* object = nullptr;
    NamedControls* controls = nullptr;
    std::vector<engine::SceneObject*> screens;
    std::vector<engine::SceneObject*> popups;
    engine::Button* spin = nullptr;
    engine::Button* home = nullptr;
    engine::Button* collect = nullptr;
    engine::Button* ok = nullptr;
    engine::Button* start = nullptr;
    engine::Text* coins = nullptr;
    engine::Text* prize = nullptr;
    engine::Text* timer = nullptr;
    // Filled in the order of the label strings: start, countdown caption, win title, collect.
    std::vector<engine::Text*> labels;
    engine::SceneObject* coinAnimation = nullptr;
};

// Screen 0, always shown: the coin readout and the home button top left, the countdown top right.
void buildHudScreen(engine::Engine& engine, Canvas& canvas) {
    engine::SceneObject& screen = uiObject(engine, "HudScreen", *canvas.object, CENTRE_ANCHOR, {0, 0}, {1920, 1080});
    canvas.home = &addButton(engine, screen, *canvas.controls, "home", "HomeButton", TOP_LEFT, {95, -95}, {130, 130},
                             wheelPicture("button_home", 130, 130), nullptr);
    addPicture(engine, screen, "CoinsPanel", TOP_LEFT, {400, -95}, {420, 110}, wheelPicture("panel_coins", 420, 110));
    addPicture(engine, screen, "CoinIcon", TOP_LEFT, {250, -95}, {80, 80}, wheelPicture("coin", 96, 96));
    canvas.coins = &addLabel(engine, screen, "Coins", {430, -95}, {300, 90}, 52, engine::Color::white(), TOP_LEFT);

    // The caption and the time left share the panel's dark field, right of its clock.
    addPicture(engine, screen, "TimerPanel", TOP_RIGHT, {-260, -95}, {420, 110}, wheelPicture("panel_timer", 420, 110));
    engine::Text& caption = addLabel(engine, screen, "TimerCaption", {-215, -72}, {280, 30}, 22, GOLD, TOP_RIGHT);
    canvas.timer = &addLabel(engine, screen, "Timer", {-215, -113}, {280, 50}, 40, engine::Color::white(), TOP_RIGHT);
    // What it reads while free spins are left: the countdown holds its last text, and the first is the ready one.
    canvas.timer->text = Kestrelo::TimerForSpin::READY_TEXT;
    canvas.labels.push_back(&caption);
}

// Screen 2: the spin button, a clear button over the hub, so the hub's faces show through it.
void buildWheelScreen(engine::Engine& engine, Canvas& canvas) {
    engine::SceneObject& screen = uiObject(engine, "WheelScreen", *canvas.object, CENTRE_ANCHOR, {0, 0}, {1920, 1080});
    canvas.spin = &addButton(engine, screen, *canvas.controls, "wheelspin", "SpinButton", CENTRE_ANCHOR, HUB_ON_CANVAS,
                             HUB_SIZE, nullptr, nullptr);
    canvas.spin->image()->color = {1, 1, 1, 0};
}

// Screen 3: the title card the scene opens with, until the wheel screen replaces it a second later or its START
// button is pressed.
void buildStartScreen(engine::Engine& engine, Canvas& canvas) {
    engine::SceneObject& screen = uiObject(engine, "StartScreen", *canvas.object, CENTRE_ANCHOR, {0, 0}, {1920, 1080});
    addPicture(engine, screen, "Shade", CENTRE_ANCHOR, {0, 0}, {1920, 1080}, nullptr).color = {0, 0, 0, 0.4F};
    addPicture(engine, screen, "Panel", CENTRE_ANCHOR, {0, 0}, {800, 460}, wheelPicture("popup_short", 800, 460));
    addLabel(engine, screen, "Title", {0, RIBBON_Y}, {380, 60}, RIBBON_TEXT_SIZE, engine::Color::white()).text =
        "LUCKY WHEEL";
    addLabel(engine, screen, "Message", {0, 40}, {680, 90}, 40, DARK_TEXT).text = "Spin the wheel for coins!";
    engine::Text* label = nullptr;
    canvas.start = &addButton(engine, screen, *canvas.controls, "", "StartButton", CENTRE_ANCHOR, {0, -100}, {340, 120},
                              wheelPicture("button_ok", 340, 120), &label);
    canvas.labels.insert(canvas.labels.begin(), label);
}

// Popup 1, the win: the title, the prize's picture and amount, and the collect button; popup 5, short of coins,
// with its OK button. The others are empty: the screen manager counts popups by index.
void buildPopups(engine::Engine& engine, Canvas& canvas, std::int32_t price) {
    engine::SceneObject& popups = uiObject(engine, "Popups", *canvas.object, CENTRE_ANCHOR, {0, 0}, {1920, 1080});
    for (int i = 0; i < POPUP_COUNT; ++i) {
        engine::SceneObject* popup = nullptr;
        if (i == UIManager::WIN_POPUP) {
            popup = &addPopup(engine, popups, "WinPopup", "popup_win", {900, 640});
            canvas.labels.push_back(
                &addLabel(engine, *popup, "Title", {0, 232}, {700, 70}, WIN_RIBBON_TEXT_SIZE, engine::Color::white()));
            addPicture(engine, *popup, "PrizePicture", CENTRE_ANCHOR, {-130, 30}, {160, 160}, nullptr)
                .object()
                .addComponent<SelectedPrizePicture>();
            canvas.prize = &addLabel(engine, *popup, "Prize", {90, 30}, {300, 120}, 84, DARK_TEXT);
            engine::Text* label = nullptr;
            canvas.collect = &addButton(engine, *popup, *canvas.controls, "collect", "CollectButton", CENTRE_ANCHOR,
                                        {0, -200}, {340, 120}, wheelPicture("button_claim", 340, 120), &label);
            canvas.labels.push_back(label);
            canvas.coinAnimation = &addCoinsRising(engine, *popup, wheelPicture("coin", 96, 96));
        } else if (i == UIManager::SHORT_OF_COINS_POPUP) {
            popup = &addPopup(engine, popups, "ShortPopup", "popup_short", {800, 460});
            addLabel(engine, *popup, "Title", {0, RIBBON_Y}, {380, 60}, RIBBON_TEXT_SIZE, engine::Color::white()).text =
                "NOT ENOUGH COINS";
            addLabel(engine, *popup, "Message", {0, 40}, {680, 110}, 34, DARK_TEXT).text =
                "A spin costs " + Configs::GetValueFormated(price) + " coins.\nWait for your next free spin.";
            engine::Text* label = nullptr;
            canvas.ok = &addButton(engine, *popup, *canvas.controls, "ok", "OkButton", CENTRE_ANCHOR, {0, -140},
                                   {340, 120}, wheelPicture("button_ok", 340, 120), &label);
            label->text = "OK";
        } else {
            popup = &uiObject(engine, "Popup" + std::to_string(i), popups, CENTRE_ANCHOR, {0, 0}, {0, 0});
            popup->setActive(false);
        }
        canvas.popups.push_back(popup);
    }
}

Canvas buildCanvas(engine::Engine& engine, std::int32_t price) {
    Canvas canvas;
    canvas.object = &engine.createObject("Canvas");
    canvas.object->addComponent<engine::Canvas>();
    canvas.controls = &canvas.object->addComponent<NamedControls>();
    buildHudScreen(engine, canvas);
    engine::SceneObject& menu = uiObject(engine, "MenuScreen", *canvas.object, CENTRE_ANCHOR, {0, 0}, {1920, 1080});
    menu.setActive(false);
    buildWheelScreen(engine, canvas);
    buildStartScreen(engine, canvas);
    canvas.screens = {canvas.home->object().parent(), &menu, canvas.spin->object().parent(),
                      canvas.start->object().parent()};
    buildPopups(engine, canvas, price);
    return canvas;
}

// --- components

Configs& addConfigs(engine::Engine& engine, const Kestrelo::WheelFile& wheel, const std::filesystem::path& folder) {
    auto& configs = engine.createObject("Configs").addComponent<Configs>();
    configs.prizes.clear();
    for (const Kestrelo::WheelPrize& prize : wheel.prizes) {
        configs.prizes.emplace_back(prize.type, prize.quantity, prizePicture(folder, prize.picture));
    }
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

void addUiManager(engine::Engine& engine, const Canvas& canvas) {
    engine::SceneObject& object = engine.createObject("UIManager");
    auto& music = object.addComponent<engine::AudioSource>();
    music.loop = true;
    auto& effects = object.addComponent<engine::AudioSource>();
    auto& ui = object.addComponent<UIManager>();
    ui.screens = canvas.screens;
    ui.popups = canvas.popups;
    ui.coinAnimObj = canvas.coinAnimation;
    ui.spinButton = canvas.spin;
    ui.homeBtn = canvas.home;
    ui.coinsText = canvas.coins;
    ui.prizeText = canvas.prize;
    ui.audSource = {&music, &effects};
    ui.mainMenuLightsParent = canvas.screens[1];
    ui.lightSp = {wheelPicture("light_off", 44, 44), wheelPicture("light_on", 44, 44)};
}

// The presses of the canvas's buttons, through the screen manager as the player's taps reach it.
void bindButtons(const Canvas& canvas) {
    auto ui = [] { return UIManager::Instance(); };
    canvas.home->onClick.add([ui] {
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

void addTimer(const Canvas& canvas) {
    addFilled<Kestrelo::TimerForSpin>(canvas.timer->object(),
                                      [&canvas](Kestrelo::TimerForSpin& timer) { timer.timerText = canvas.timer; });
}

// The prize list the wheel file names, local (its pictures beside it, "prizes/<imgId>.svg") or from the prize
// server. A local list that cannot be read is logged and the wheel keeps the wheel file's own prizes.
void addPrizeLoader(engine::Engine& engine, const Kestrelo::WheelFile& wheel, const std::filesystem::path& folder) {
    auto& parser = engine.createObject("PrizeLoader").addComponent<Kestrelo::JSON_Parser>();
    parser.local = wheel.localPrizes;
    parser.serverURL = wheel.serverURL;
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
    Canvas canvas = buildCanvas(engine, configs.spinTurnCost);
    configs.langLabels = canvas.labels;
    configs.txtMeshLabels = {wheel.hub.freeCaption, wheel.hub.paidCaption};
    addUiManager(engine, canvas);
    bindButtons(canvas);
    addTimer(canvas);
    if (!file.localPrizeList.empty() || !file.localPrizes) addPrizeLoader(engine, file, wheelFilePath().parent_path());
    // Last: when created, the wheel lays out the slices and lights and binds the spin button made above.
    addLuckyWheel(engine, wheel);
}

void printWheelSummary(std::ostream& out) {
    const LuckyWheel* wheel = LuckyWheel::Instance();
    if (wheel == nullptr) return;
    out << "coins " << wheel->Coins() << "\n";
    out << "free spins " << wheel->Spins() << "\n";
}

}  // namespace sandcove
