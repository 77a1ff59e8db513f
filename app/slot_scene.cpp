// The slot scene: the Sandcove machine with its theme, HUD and buttons, laid
// out for a 16:9 landscape phone screen (a 1920 x 1080 canvas): the jackpot
// pots across the top, the reels in the middle, the readouts and the buttons
// along the bottom. The machine stands in its cabinet (slot_cabinet.h).
#include <ostream>

#include "app/named_controls.h"
#include "app/scenes.h"
#include "app/slot_cabinet.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/log.h"
#include "engine/draw/sprite.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "theme/bet_button.h"
#include "theme/leveling.h"
#include "theme/max_bet_button.h"
#include "theme/sandcove_callbacks.h"
#include "theme/sandcove_gui.h"
#include "theme/scatters.h"
#include "theme/spin_button.h"

namespace sandcove {
namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

SpriteRef uiSprite(const std::string& name) {
    auto sprite = engine::Sprite::load(assetsDirectory() / "ui" / (name + ".svg"));
    if (!sprite.ok()) {
        engine::logError(sprite.error().message);
        return engine::Sprite::fromSize(name, 240, 120);
    }
    return sprite.value();
}

engine::UIRect& place(engine::SceneObject& object, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto& rect = object.addComponent<engine::UIRect>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

engine::Text& readout(engine::Engine& engine, engine::SceneObject& canvas, const std::string& name, engine::Vec2 anchor,
                      engine::Vec2 position, int fontSize) {
    engine::SceneObject& object = engine.createObject(name, &canvas);
    place(object, anchor, position, {360, 80});
    auto& text = object.addComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = engine::Color::white();
    text.alignment = engine::TextAnchor::middleCenter;
    return text;
}

engine::Button& button(engine::Engine& engine, engine::SceneObject& canvas, const std::string& name, engine::Vec2 position,
                       const SpriteRef& sprite) {
    engine::SceneObject& object = engine.createObject(name, &canvas);
    place(object, {1, 0}, position, {240, 120});
    object.addComponent<engine::Image>().sprite = sprite;
    return object.addComponent<engine::Button>();
}

// The readouts: pots across the top, credits, bet, lines, win and level along the bottom.
theme::SandcoveGUI& buildHud(engine::Engine& engine, engine::SceneObject& canvas, theme::Leveling& leveling,
                             theme::Scatters& scatters) {
    engine::SceneObject& hud = engine.createObject("HUD", &canvas);
    hud.setActive(false);
    auto& gui = hud.addComponent<theme::SandcoveGUI>();
    gui.scatter5 = &readout(engine, canvas, "Pot5", {0.5F, 1}, {-500, -70}, 44);
    gui.scatter6 = &readout(engine, canvas, "Pot6", {0.5F, 1}, {0, -70}, 52);
    gui.scatter7 = &readout(engine, canvas, "Pot7", {0.5F, 1}, {500, -70}, 60);
    gui.credits = &readout(engine, canvas, "Credits", {0, 0}, {220, 150}, 40);
    gui.bet = &readout(engine, canvas, "Bet", {0, 0}, {560, 150}, 36);
    gui.lines = &readout(engine, canvas, "Lines", {0, 0}, {800, 150}, 36);
    gui.won = &readout(engine, canvas, "Won", {0.5F, 0}, {0, 60}, 44);
    gui.winReadout = &readout(engine, canvas, "WinReadout", {0.5F, 0}, {0, 240}, 36);
    gui.level = &readout(engine, canvas, "Level", {0, 1}, {160, -70}, 40);
    gui.leveling = &leveling;
    gui.scatters = &scatters;
    hud.setActive(true);
    return gui;
}

// The four buttons with their presenters and bindings; each press ends with a full HUD refresh.
void buildButtons(engine::Engine& engine, engine::SceneObject& canvas, core::Slot& slot) {
    auto& controls = canvas.addComponent<NamedControls>();
    auto refresh = [] {
        if (theme::SandcoveGUI::Instance != nullptr) theme::SandcoveGUI::Instance->updateUI();
    };
    core::SlotCredits& credits = *slot.refs.credits;

    engine::Button& spin = button(engine, canvas, "SpinButton", {-160, 100}, uiSprite("spin"));
    auto& spinLook = spin.object().addComponent<theme::SpinButton>();
    spinLook.enabledSprite = uiSprite("spin");
    spinLook.disabledSprite = uiSprite("spin_disabled");
    spinLook.stopSprite = uiSprite("stop");
    spin.onClick.add([&slot, refresh] {
        slot.spin(false);
        refresh();
    });
    controls.add("spin", spin);

    engine::Button& maxBet = button(engine, canvas, "MaxBetButton", {-420, 100}, uiSprite("maxbet"));
    auto& maxBetLook = maxBet.object().addComponent<theme::MaxBetButton>();
    maxBetLook.enabledSprite = uiSprite("maxbet");
    maxBetLook.disabledSprite = uiSprite("maxbet_disabled");
    maxBet.onClick.add([&credits, refresh] {
        credits.betMaxPerLine();
        refresh();
    });
    controls.add("maxbet", maxBet);

    engine::Button& bet = button(engine, canvas, "BetButton", {-680, 100}, uiSprite("bet"));
    auto& betLook = bet.object().addComponent<theme::BetButton>();
    betLook.enabledSprite = uiSprite("bet");
    betLook.disabledSprite = uiSprite("bet_disabled");
    bet.onClick.add([&credits, refresh] {
        credits.incBetPerLine();
        refresh();
    });
    controls.add("bet", bet);

    engine::Button& lines = button(engine, canvas, "LinesButton", {-940, 100}, uiSprite("lines"));
    lines.onClick.add([&credits, refresh] {
        credits.incLinesPlayed();
        refresh();
    });
    controls.add("lines", lines);
}

}  // namespace

void buildSlotScene(engine::Engine& engine) {
    core::Slot* machineSlot = buildCabinet(engine, assetsDirectory() / "machines" / "sandcove.json");
    if (machineSlot == nullptr) return;
    core::Slot& slot = *machineSlot;
    engine::SceneObject& machine = slot.object();

    engine::SceneObject& meter = engine.createObject("XpMeter");
    meter.transform().setPosition({-3.5F, 3.2F, 0});
    meter.addComponent<engine::SpriteRenderer>().sprite = uiSprite("xp_meter");
    auto& leveling = meter.addComponent<theme::Leveling>();
    leveling.xpMeter = &meter;
    auto& scatters = engine.createObject("Scatters").addComponent<theme::Scatters>();

    auto& callbacks = machine.addComponent<theme::SandcoveCallbacks>();
    callbacks.leveling = &leveling;
    callbacks.scatters = &scatters;

    engine::SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    buildHud(engine, canvas, leveling, scatters);
    buildButtons(engine, canvas, slot);
}

void printThemeSummary(engine::Engine& engine, std::ostream& out) {
    if (auto* leveling = engine.findFirst<theme::Leveling>()) out << "level " << leveling->GetLevel() << "\n";
    if (auto* scatters = engine.findFirst<theme::Scatters>()) {
        out << "pots " << scatters->GetScatter(0) << " " << scatters->GetScatter(1) << " " << scatters->GetScatter(2)
            << "\n";
    }
}

}  // namespace sandcove
