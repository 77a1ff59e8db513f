#include "app/scenes/wheel/wheel_canvas.h"

#include <string>
#include <utility>

#include "app/scenes/named_controls.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/wheel/wheel_picture.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "wheel/coins_rising.h"
#include "wheel/configs.h"
#include "wheel/selected_prize_picture.h"
#include "wheel/timer_for_spin.h"
#include "wheel/ui_manager.h"

namespace sandcove {
namespace {

using Kestrelo::UIManager;

constexpr int POPUP_COUNT = 6;
constexpr engine::Color GOLD{1, 0.84F, 0.4F, 1};
constexpr engine::Color DARK_TEXT{0.24F, 0.12F, 0.05F, 1};
constexpr engine::Vec2 TOP_LEFT{0, 1};
constexpr engine::Vec2 TOP_RIGHT{1, 1};
constexpr engine::Vec2 HUB_SIZE{250, 250};
// Titles sit on the ribbon across the top of the popups' panels, in white; texts on the panels' light faces
// are dark.
constexpr float RIBBON_Y = 190;
constexpr int RIBBON_TEXT_SIZE = 30;
constexpr int WIN_RIBBON_TEXT_SIZE = 40;
constexpr float MUTE_BUTTON_SIZE = 120;
// In portrait the home and sound buttons stand below the wheel, larger, and the countdown under the coins.
constexpr engine::Vec2 TOP{0.5F, 1};
constexpr engine::Vec2 BOTTOM{0.5F, 0};
constexpr float PORTRAIT_ROUND_BUTTON = 180;
constexpr engine::Vec2 PORTRAIT_COINS_CENTRE{0, -250};
constexpr engine::Vec2 PORTRAIT_TIMER_CENTRE{0, -400};

// A child covering the whole of its parent's rectangle, in either orientation.
engine::SceneObject& addCovering(engine::Engine& engine, engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& object = engine.createObject(name, &parent);
    auto& rect = object.addComponent<engine::UIRect>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return object;
}

// A shade over the whole of its parent, which also keeps presses off what lies behind it.
void addShade(engine::Engine& engine, engine::SceneObject& parent, float alpha) {
    auto& image = addCovering(engine, parent, "Shade").addComponent<engine::Image>();
    image.color = {0, 0, 0, alpha};
}

// Places an element of a panel in portrait: the same offset from the panel's portrait centre as from its own.
void followPanel(engine::SceneObject& element, engine::Vec2 panelCentre, engine::Vec2 anchor,
                 engine::Vec2 portraitCentre) {
    const auto& rect = *element.getComponent<engine::UIRect>();
    placeInPortrait(element, {anchor, portraitCentre + (rect.anchoredPosition - panelCentre), rect.sizeDelta});
}

// A button with its picture and its label (empty for none), named for scripts and keys.
engine::Button& addButton(engine::Engine& engine, engine::SceneObject& parent, NamedControls& controls,
                          const std::string& control, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, SpriteRef sprite, engine::Text** label) {
    engine::Image& image = addPicture(engine, parent, name, anchor, position, size, std::move(sprite));
    if (label != nullptr) {
        // A little above the middle: the picture's lower edge is its shadow.
        *label =
            &addText(engine, image.object(), "Label", engine::CENTRE_ANCHOR, {0, 4}, size, 44, engine::Color::white());
    }
    auto& button = image.object().addComponent<engine::Button>();
    if (!control.empty()) controls.add(control, button);
    return button;
}

// A popup: a shade over everything behind it, which also keeps presses off the wheel, and its panel.
engine::SceneObject& addPopup(engine::Engine& engine, engine::SceneObject& popups, const std::string& name,
                              const char* panel, engine::Vec2 size) {
    engine::SceneObject& popup = addCovering(engine, popups, name);
    addShade(engine, popup, 0.55F);
    addPicture(engine, popup, "Panel", engine::CENTRE_ANCHOR, {0, 0}, size,
               wheelPicture(panel, static_cast<int>(size.x), static_cast<int>(size.y)));
    popup.setActive(false);
    return popup;
}

// Screen 0, always shown: the coin readout and the home button top left, the countdown top right.
void buildHudScreen(engine::Engine& engine, WheelCanvas& canvas) {
    engine::SceneObject& screen = addCovering(engine, *canvas.object, "HudScreen");
    canvas.homeBtn = &addButton(engine, screen, *canvas.controls, "home", "HomeButton", TOP_LEFT, {95, -95}, {130, 130},
                                wheelPicture("button_home", 130, 130), nullptr);
    placeInPortrait(canvas.homeBtn->object(), {BOTTOM, {-220, 330}, {PORTRAIT_ROUND_BUTTON, PORTRAIT_ROUND_BUTTON}});
    constexpr engine::Vec2 COINS_CENTRE{400, -95};
    for (engine::SceneObject* element :
         {&addPicture(engine, screen, "CoinsPanel", TOP_LEFT, COINS_CENTRE, {420, 110},
                      wheelPicture("panel_coins", 420, 110))
               .object(),
          &addPicture(engine, screen, "CoinIcon", TOP_LEFT, {250, -95}, {80, 80}, wheelPicture("coin", 96, 96))
               .object(),
          &(canvas.coinsText =
                &addText(engine, screen, "Coins", TOP_LEFT, {430, -95}, {300, 90}, 52, engine::Color::white()))
               ->object()}) {
        followPanel(*element, COINS_CENTRE, TOP, PORTRAIT_COINS_CENTRE);
    }

    // The caption and the time left share the panel's dark field, right of its clock.
    constexpr engine::Vec2 TIMER_CENTRE{-400, -95};
    addPicture(engine, screen, "TimerPanel", TOP_RIGHT, TIMER_CENTRE, {420, 110},
               wheelPicture("panel_timer", 420, 110));
    engine::Text& caption = addText(engine, screen, "TimerCaption", TOP_RIGHT, {-355, -72}, {280, 30}, 22, GOLD);
    canvas.timer = &addText(engine, screen, "Timer", TOP_RIGHT, {-355, -113}, {280, 50}, 40, engine::Color::white());
    for (const char* name : {"TimerPanel", "TimerCaption", "Timer"}) {
        followPanel(*screen.findChild(name), TIMER_CENTRE, TOP, PORTRAIT_TIMER_CENTRE);
    }
    // What it reads while free spins are left, until the countdown's first frame.
    canvas.timer->text = Kestrelo::TimerForSpin::READY_TEXT;
    canvas.labels.push_back(&caption);
    // Where the slot scene has its mute button; the scene shows it on or off.
    canvas.mute = &addButton(engine, screen, *canvas.controls, "mute", "MuteButton", TOP_RIGHT, {-100, -95},
                             {MUTE_BUTTON_SIZE, MUTE_BUTTON_SIZE}, nullptr, nullptr);
    placeInPortrait(canvas.mute->object(), {BOTTOM, {220, 330}, {PORTRAIT_ROUND_BUTTON, PORTRAIT_ROUND_BUTTON}});
}

// Screen 2: the spin button, a clear button over the hub, so the hub's faces show through it.
void buildWheelScreen(engine::Engine& engine, WheelCanvas& canvas, engine::Vec2 hub) {
    engine::SceneObject& screen = addCovering(engine, *canvas.object, "WheelScreen");
    canvas.spinButton = &addButton(engine, screen, *canvas.controls, "wheelspin", "SpinButton", engine::CENTRE_ANCHOR,
                                   hub, HUB_SIZE, nullptr, nullptr);
    canvas.spinButton->image()->color = {1, 1, 1, 0};
}

// Screen 3: the title card the scene opens with, until its START button ("start" for scripts) shows the wheel.
void buildStartScreen(engine::Engine& engine, WheelCanvas& canvas) {
    engine::SceneObject& screen = addCovering(engine, *canvas.object, "StartScreen");
    addShade(engine, screen, 0.4F);
    addPicture(engine, screen, "Panel", engine::CENTRE_ANCHOR, {0, 0}, {800, 460},
               wheelPicture("popup_short", 800, 460));
    addText(engine, screen, "Title", engine::CENTRE_ANCHOR, {0, RIBBON_Y}, {380, 60}, RIBBON_TEXT_SIZE,
            engine::Color::white())
        .text = "LUCKY WHEEL";
    addText(engine, screen, "Message", engine::CENTRE_ANCHOR, {0, 40}, {680, 90}, 40, DARK_TEXT).text =
        "Spin the wheel for coins!";
    engine::Text* label = nullptr;
    canvas.start = &addButton(engine, screen, *canvas.controls, "start", "StartButton", engine::CENTRE_ANCHOR,
                              {0, -100}, {340, 120}, wheelPicture("button_ok", 340, 120), &label);
    canvas.labels.insert(canvas.labels.begin(), label);
}

// Popup 1, the win: the title, the prize's picture and amount, and the collect button; popup 5, short of coins,
// with its OK button. The others are empty: the screen manager counts popups by index.
void buildPopups(engine::Engine& engine, WheelCanvas& canvas, std::int32_t price) {
    engine::SceneObject& popups = addCovering(engine, *canvas.object, "Popups");
    for (int i = 0; i < POPUP_COUNT; ++i) {
        engine::SceneObject* popup = nullptr;
        if (i == UIManager::WIN_POPUP) {
            popup = &addPopup(engine, popups, "WinPopup", "popup_win", {900, 640});
            canvas.labels.push_back(&addText(engine, *popup, "Title", engine::CENTRE_ANCHOR, {0, 232}, {700, 70},
                                             WIN_RIBBON_TEXT_SIZE, engine::Color::white()));
            addPicture(engine, *popup, "PrizePicture", engine::CENTRE_ANCHOR, {-130, 30}, {160, 160}, nullptr)
                .object()
                .addComponent<Kestrelo::SelectedPrizePicture>();
            canvas.prizeText =
                &addText(engine, *popup, "Prize", engine::CENTRE_ANCHOR, {90, 30}, {300, 120}, 84, DARK_TEXT);
            engine::Text* label = nullptr;
            canvas.collect =
                &addButton(engine, *popup, *canvas.controls, "collect", "CollectButton", engine::CENTRE_ANCHOR,
                           {0, -200}, {340, 120}, wheelPicture("button_claim", 340, 120), &label);
            canvas.labels.push_back(label);
            canvas.coinAnimObj = &Kestrelo::addCoinsRising(engine, *popup, wheelPicture("coin", 96, 96));
        } else if (i == UIManager::SHORT_OF_COINS_POPUP) {
            popup = &addPopup(engine, popups, "ShortPopup", "popup_short", {800, 460});
            addText(engine, *popup, "Title", engine::CENTRE_ANCHOR, {0, RIBBON_Y}, {380, 60}, RIBBON_TEXT_SIZE,
                    engine::Color::white())
                .text = "NOT ENOUGH COINS";
            addText(engine, *popup, "Message", engine::CENTRE_ANCHOR, {0, 40}, {680, 110}, 34, DARK_TEXT).text =
                "A spin costs " + Kestrelo::Configs::GetValueFormated(price) + " coins.\nWait for your next free spin.";
            engine::Text* label = nullptr;
            canvas.ok = &addButton(engine, *popup, *canvas.controls, "ok", "OkButton", engine::CENTRE_ANCHOR, {0, -140},
                                   {340, 120}, wheelPicture("button_ok", 340, 120), &label);
            label->text = "OK";
        } else {
            popup = &addUIObject(engine, popups, "Popup" + std::to_string(i), engine::CENTRE_ANCHOR, {0, 0}, {0, 0});
            popup->setActive(false);
        }
        canvas.popups.push_back(popup);
    }
}

}  // namespace

WheelCanvas buildWheelCanvas(engine::Engine& engine, std::int32_t price, engine::Vec2 hub) {
    WheelCanvas canvas;
    canvas.object = &engine.createObject("Canvas");
    canvas.object->addComponent<engine::Canvas>().portraitResolution = PORTRAIT_CANVAS;
    canvas.controls = &canvas.object->addComponent<NamedControls>();
    buildHudScreen(engine, canvas);
    engine::SceneObject& menu = addCovering(engine, *canvas.object, "MenuScreen");
    menu.setActive(false);
    buildWheelScreen(engine, canvas, hub);
    buildStartScreen(engine, canvas);
    canvas.screens = {canvas.homeBtn->object().parent(), &menu, canvas.spinButton->object().parent(),
                      canvas.start->object().parent()};
    buildPopups(engine, canvas, price);
    return canvas;
}

}  // namespace sandcove
