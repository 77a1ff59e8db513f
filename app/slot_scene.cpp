// The slot scene: the Sandcove machine with its theme, HUD and buttons, laid
// out for a 16:9 landscape phone screen (a 1920 x 1080 canvas): the jackpot
// pots across the top, the reels in the middle, the readouts and the buttons
// along the bottom. The machine stands in its cabinet (slot_cabinet.h).
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "app/assets_directory.h"
#include "app/named_controls.h"
#include "app/scenes.h"
#include "app/slot_cabinet.h"
#include "app/slot_sounds.h"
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

void refreshHud() {
    if (theme::SandcoveGUI::Instance != nullptr) theme::SandcoveGUI::Instance->updateUI();
}

// What sets one control button apart from the others.
struct ControlButton {
    const char* objectName;
    // The name scripted presses use, and the name of its picture in the ui folder ("<control>_disabled" for the
    // greyed-out one).
    std::string control;
    float x;
    std::function<void()> press;
    // For the control whose press spins: the same press landing a supplied result.
    NamedControls::ResultPress pressWithResult;
};

// A button along the bottom right: its picture, its press (followed by a full HUD refresh) and its name.
engine::Button& addControlButton(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls,
                                 ControlButton spec) {
    engine::SceneObject& object = engine.createObject(spec.objectName, &canvas);
    place(object, {1, 0}, {spec.x, 100}, {240, 120});
    object.addComponent<engine::Image>().sprite = uiSprite(spec.control);
    auto& button = object.addComponent<engine::Button>();
    button.onClick.add([press = std::move(spec.press)] {
        press();
        refreshHud();
    });
    NamedControls::ResultPress withResult;
    if (spec.pressWithResult) {
        withResult = [pressWithResult = std::move(spec.pressWithResult)](const core::SuppliedResult& result) {
            pressWithResult(result);
            refreshHud();
        };
    }
    controls.add(spec.control, button, std::move(withResult));
    return button;
}

// The presenter that shows the button's picture while it can be pressed and greys it out while it cannot.
template <typename Presenter>
Presenter& addPresenter(engine::Button& button, const std::string& control) {
    auto& presenter = button.object().addComponent<Presenter>();
    presenter.enabledSprite = button.image()->sprite;
    presenter.disabledSprite = uiSprite(control + "_disabled");
    return presenter;
}

// The four buttons with their presenters and bindings, and the two controls without a button.
void buildButtons(engine::Engine& engine, engine::SceneObject& canvas, core::Slot& slot) {
    auto& controls = canvas.addComponent<NamedControls>();
    core::SlotCredits& credits = *slot.refs.credits;
    auto add = [&](ControlButton spec) -> engine::Button& {
        return addControlButton(engine, canvas, controls, std::move(spec));
    };
    engine::Button& spin = add({"SpinButton", "spin", -160, [&slot] { slot.spin(false); },
                                [&slot](const core::SuppliedResult& result) { slot.spinWithResult(result, false); }});
    addPresenter<theme::SpinButton>(spin, "spin").stopSprite = uiSprite("stop");
    engine::Button& maxBet = add({"MaxBetButton", "maxbet", -420, [&credits] { credits.betMaxPerLine(); }});
    addPresenter<theme::MaxBetButton>(maxBet, "maxbet");
    engine::Button& bet = add({"BetButton", "bet", -680, [&credits] { credits.incBetPerLine(); }});
    addPresenter<theme::BetButton>(bet, "bet");
    add({"LinesButton", "lines", -940, [&credits] { credits.incLinesPlayed(); }});
    // Lowering the bet and the lines has no button: keys and scripts press these.
    controls.addAction("betdown", [&credits] {
        credits.decBetPerLine();
        refreshHud();
    });
    controls.addAction("linesdown", [&credits] {
        credits.decLinesPlayed();
        refreshHud();
    });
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
    addSlotSounds(engine, slot, canvas, *canvas.getComponent<NamedControls>());
}

void printThemeSummary(engine::Engine& engine, std::ostream& out) {
    if (auto* leveling = engine.findFirst<theme::Leveling>()) out << "level " << leveling->GetLevel() << "\n";
    if (auto* scatters = engine.findFirst<theme::Scatters>()) {
        out << "pots " << scatters->GetScatter(0) << " " << scatters->GetScatter(1) << " " << scatters->GetScatter(2)
            << "\n";
    }
}

}  // namespace sandcove
