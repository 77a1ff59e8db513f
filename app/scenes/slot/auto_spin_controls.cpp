#include "app/scenes/slot/auto_spin_controls.h"

#include <string>
#include <utility>

#include "app/scenes/named_controls.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/ui_picture.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/math.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/lit_while.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "theme/auto_spin_button.h"
#include "theme/auto_spins.h"
#include "theme/max_bet_confirm.h"
#include "theme/play_money.h"
#include "theme/sandcove_gui.h"
#include "theme/turbo_mode.h"

namespace sandcove {
namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;

constexpr engine::Color TITLE_COLOR{1, 0.84F, 0.4F, 1};
constexpr engine::Vec2 SIDE_BUTTON_SIZE{240, 120};
constexpr int SIDE_LABEL_SIZE = 40;
// Landscape: on the beach right of the reels, above SPIN. Portrait: left and right of SPIN.
constexpr engine::Vec2 BOTTOM_RIGHT{1, 0};
constexpr engine::Vec2 BOTTOM{0.5F, 0};
constexpr engine::Vec2 AUTO_CENTRE{-187, 300};
constexpr engine::Vec2 TURBO_CENTRE{-187, 440};
constexpr engine::Vec2 PORTRAIT_AUTO_CENTRE{-380, 180};
constexpr engine::Vec2 PORTRAIT_TURBO_CENTRE{380, 180};
// The panel over the reels, the same in both orientations.
constexpr engine::Vec2 PANEL_CENTRE{0, 40};
constexpr engine::Vec2 PANEL_SIZE{960, 560};
constexpr engine::Vec2 CHOICE_SIZE{190, 95};
constexpr engine::Vec2 TOGGLE_SIZE{210, 90};
constexpr int CHOICE_LABEL_SIZE = 40;
constexpr int TOGGLE_LABEL_SIZE = 28;
constexpr float CHOICE_Y = 60;
constexpr float TOGGLE_Y = -130;

SpritePtr picture(const std::string& name, engine::Vec2 size) {
    return uiPictureOrBlank(name, static_cast<int>(size.x), static_cast<int>(size.y));
}

void refreshHud() {
    if (theme::SandcoveGUI::Instance != nullptr) theme::SandcoveGUI::Instance->updateUI();
}

// A button with its picture and a centred white label.
engine::Button& addLabelledButton(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                                  engine::Vec2 anchor, engine::Vec2 centre, engine::Vec2 size, SpritePtr sprite,
                                  const std::string& text, int labelSize) {
    engine::SceneObject& object = addPicture(engine, parent, name, anchor, centre, size, std::move(sprite)).object();
    // A little above the middle: the picture's lower edge is its shadow.
    addText(engine, object, "Label", engine::CENTRE_ANCHOR, {0, 3}, size, labelSize, engine::Color::white()).text =
        text;
    return object.addComponent<engine::Button>();
}

engine::Text& labelOf(engine::Button& button) {
    return *button.object().findChild("Label")->getComponent<engine::Text>();
}

void lightWhile(engine::Button& button, std::function<bool()> isLit, SpritePtr lit, SpritePtr unlit) {
    auto& look = button.object().addComponent<engine::LitWhile>();
    look.image = button.image();
    look.isLit = std::move(isLit);
    look.litSprite = std::move(lit);
    look.unlitSprite = std::move(unlit);
}

std::string balanceLabel(int below) {
    if (below <= 0) return "ANY BALANCE";
    return "BELOW " + theme::formatPlayMoney(below);
}

// The next balance to stop below, after the one chosen.
int nextBalanceChoice(int current) {
    const auto& choices = theme::AutoSpins::BALANCE_CHOICES;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == current) return choices[(i + 1) % choices.size()];
    }
    return choices[0];
}

struct PanelParts {
    engine::SceneObject* panel = nullptr;
    theme::AutoSpins* autoSpins = nullptr;
};

void addRunChoices(engine::Engine& engine, NamedControls& controls, const PanelParts& parts) {
    const SpritePtr choice = picture("auto_choice", CHOICE_SIZE);
    float x = -315;
    for (int spins : theme::AutoSpins::SPIN_CHOICES) {
        const std::string count = std::to_string(spins);
        engine::Button& button = addLabelledButton(engine, *parts.panel, "AutoSpins" + count, engine::CENTRE_ANCHOR,
                                                   {x, CHOICE_Y}, CHOICE_SIZE, choice, count, CHOICE_LABEL_SIZE);
        button.onClick.add([parts, spins] {
            parts.panel->setActive(false);
            parts.autoSpins->start(spins);
        });
        controls.add("auto" + count, button);
        x += 210;
    }
}

// A stop condition's switch: lit while chosen, flipped (or stepped on) by a press.
struct StopSwitch {
    const char* objectName;
    const char* control;
    std::string label;
    std::function<bool()> chosen;
    std::function<void(engine::Text&)> press;
};

void addStopSwitches(engine::Engine& engine, NamedControls& controls, const PanelParts& parts) {
    theme::AutoSpinStops& stops = parts.autoSpins->stops;
    const SpritePtr on = picture("toggle_on", TOGGLE_SIZE);
    const SpritePtr off = picture("toggle_off", TOGGLE_SIZE);
    StopSwitch switches[] = {
        {"AutoStopBigWin", "autobigwin", "BIG WIN", [&stops] { return stops.onBigWin; },
         [&stops](engine::Text&) { stops.onBigWin = !stops.onBigWin; }},
        {"AutoStopBalance", "autobalance", balanceLabel(stops.balanceBelow),
         [&stops] { return stops.balanceBelow > 0; },
         [&stops](engine::Text& label) {
             stops.balanceBelow = nextBalanceChoice(stops.balanceBelow);
             label.text = balanceLabel(stops.balanceBelow);
         }},
        {"AutoStopJackpot", "autojackpot", "JACKPOT", [&stops] { return stops.onJackpot; },
         [&stops](engine::Text&) { stops.onJackpot = !stops.onJackpot; }},
        {"AutoStopLevel", "autolevel", "LEVEL UP", [&stops] { return stops.onLevelUp; },
         [&stops](engine::Text&) { stops.onLevelUp = !stops.onLevelUp; }},
    };
    float x = -345;
    for (StopSwitch& entry : switches) {
        engine::Button& button = addLabelledButton(engine, *parts.panel, entry.objectName, engine::CENTRE_ANCHOR,
                                                   {x, TOGGLE_Y}, TOGGLE_SIZE, off, entry.label, TOGGLE_LABEL_SIZE);
        button.onClick.add([press = std::move(entry.press), &label = labelOf(button)] { press(label); });
        lightWhile(button, std::move(entry.chosen), on, off);
        controls.add(entry.control, button);
        x += 230;
    }
}

engine::SceneObject& buildPanel(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                                theme::AutoSpins& autoSpins) {
    engine::SceneObject& panel = addPicture(engine, canvas, "AutoPanel", engine::CENTRE_ANCHOR, PANEL_CENTRE,
                                            PANEL_SIZE, picture("auto_panel", PANEL_SIZE))
                                     .object();
    addText(engine, panel, "AutoTitle", engine::CENTRE_ANCHOR, {0, 220}, {800, 70}, 56, TITLE_COLOR).text = "AUTOPLAY";
    addText(engine, panel, "AutoSpinsCaption", engine::CENTRE_ANCHOR, {0, 140}, {800, 40}, 28, engine::Color::white())
        .text = "SPINS";
    addText(engine, panel, "AutoStopsCaption", engine::CENTRE_ANCHOR, {0, -45}, {800, 40}, 28, engine::Color::white())
        .text = "STOP ON";
    addText(engine, panel, "AutoHint", engine::CENTRE_ANCHOR, {0, -225}, {860, 40}, 24, TITLE_COLOR).text =
        "Bet and lines stay as they are. Press AUTO to close.";
    const PanelParts parts{&panel, &autoSpins};
    addRunChoices(engine, controls, parts);
    addStopSwitches(engine, controls, parts);
    panel.setActive(false);
    return panel;
}

void addAutoButton(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                   theme::AutoSpins& autoSpins, engine::SceneObject& panel) {
    engine::Button& button =
        addLabelledButton(engine, canvas, "AutoButton", BOTTOM_RIGHT, AUTO_CENTRE, SIDE_BUTTON_SIZE,
                          picture("auto", SIDE_BUTTON_SIZE), theme::AutoSpinButton::IDLE_TEXT, SIDE_LABEL_SIZE);
    placeInPortrait(button.object(), {BOTTOM, PORTRAIT_AUTO_CENTRE, SIDE_BUTTON_SIZE});
    auto& presenter = button.object().addComponent<theme::AutoSpinButton>();
    presenter.autoSpins = &autoSpins;
    presenter.image = button.image();
    presenter.label = &labelOf(button);
    presenter.idleSprite = button.image()->sprite;
    presenter.runningSprite = picture("stop", SIDE_BUTTON_SIZE);
    button.onClick.add([&autoSpins, &panel] {
        if (autoSpins.running()) {
            autoSpins.stop(theme::AutoSpinStop::byPlayer);
        } else {
            panel.setActive(!panel.activeSelf());
        }
    });
    controls.add("autoplay", button);
    controls.setCountPress("autoplay", [&autoSpins, &panel](int spins) {
        panel.setActive(false);
        autoSpins.start(spins);
    });
}

void addTurboButton(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                    theme::TurboMode& turbo) {
    const SpritePtr lit = picture("turbo", SIDE_BUTTON_SIZE);
    const SpritePtr unlit = picture("turbo_off", SIDE_BUTTON_SIZE);
    engine::Button& button = addLabelledButton(engine, canvas, "TurboButton", BOTTOM_RIGHT, TURBO_CENTRE,
                                               SIDE_BUTTON_SIZE, unlit, "TURBO", SIDE_LABEL_SIZE);
    placeInPortrait(button.object(), {BOTTOM, PORTRAIT_TURBO_CENTRE, SIDE_BUTTON_SIZE});
    lightWhile(
        button, [&turbo] { return turbo.isOn(); }, lit, unlit);
    button.onClick.add([&turbo] { turbo.toggle(); });
    controls.add("turbo", button);
}

}  // namespace

void buildAutoSpinControls(engine::Engine& engine, engine::SceneObject& canvas, core::Slot& slot,
                           theme::Leveling& leveling, NamedControls& controls) {
    engine::SceneObject& machine = slot.object();
    auto& autoSpins = machine.addComponent<theme::AutoSpins>();
    autoSpins.slot = &slot;
    autoSpins.leveling = &leveling;
    autoSpins.spinPress = [&slot] {
        slot.spin(false);
        refreshHud();
    };
    auto& turbo = machine.addComponent<theme::TurboMode>();
    turbo.slot = &slot;
    engine::SceneObject& panel = buildPanel(engine, canvas, controls, autoSpins);
    addAutoButton(engine, canvas, controls, autoSpins, panel);
    addTurboButton(engine, canvas, controls, turbo);
    // Autoplay keeps the stake: the controls that change it take no press while a run is under way.
    for (const char* stake : {"bet", "betdown", "lines", "linesdown", "maxbet"}) {
        controls.setPressable(stake, [&autoSpins] { return !autoSpins.running(); });
    }
}

theme::MaxBetConfirm& addMaxBetConfirm(engine::Engine& engine, engine::SceneObject& canvas,
                                       core::SlotCredits& credits) {
    auto& confirm = engine.createObject("MaxBetConfirm", &canvas).addComponent<theme::MaxBetConfirm>();
    confirm.credits = &credits;
    return confirm;
}

void cancelMaxBetOnOtherPresses(NamedControls& controls, theme::MaxBetConfirm& confirm) {
    for (const NamedControls::Control& control : controls.all()) {
        if (control.button == nullptr || control.name == "maxbet") continue;
        control.button->onClick.add([&confirm] { confirm.cancel("another control was pressed"); });
    }
}

}  // namespace sandcove
