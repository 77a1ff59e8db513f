// The slot scene: the Sandcove machine with its theme, HUD and buttons, laid
// out for a 16:9 landscape phone screen (a 1920 x 1080 canvas): the level with
// its experience meter and the jackpot pots across the top, the reels in the
// middle, the readouts along the bottom and the buttons bottom right, each
// readout on a panel with its caption and each button with its label. The
// machine stands in its cabinet (slot_cabinet.h); the top and bottom of the
// view are the cabinet frame's bands, where the panels sit. A big win brings
// the big-win banner up over the reels.
//
// On a phone held upright (the portrait canvas, oriented_place.h) the reels
// span the width in the middle; the level, the wheel and sound buttons and the
// pots stand above the cabinet, the win, credits, bet and lines readouts in
// its console below the reels, and the buttons in a band at the bottom, within
// reach of the thumb: BET, LINES and MAX BET in a row, SPIN large below them.
// AUTO and TURBO stand beside them, with the autoplay panel over the reels
// (auto_spin_controls.h). Turning the screen moves each element to its place
// for the new shape.
#include <functional>
#include <ostream>
#include <string>
#include <utility>

#include "app/scenes/ads_setup.h"
#include "app/scenes/assets_directory.h"
#include "app/scenes/debug_panel.h"
#include "app/scenes/named_controls.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/scenes.h"
#include "app/scenes/slot/auto_spin_controls.h"
#include "app/scenes/slot/coin_offers.h"
#include "app/scenes/slot/pot_captions.h"
#include "app/scenes/slot/slot_cabinet.h"
#include "app/scenes/slot/slot_screens.h"
#include "app/scenes/slot/slot_sounds.h"
#include "app/scenes/sorting_layers.h"
#include "app/scenes/ui_picture.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/draw/sprite.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label_for_picture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "theme/bet_button.h"
#include "theme/big_win_banner.h"
#include "theme/gui_mgr.h"
#include "theme/leveling.h"
#include "theme/lines_button.h"
#include "theme/max_bet_button.h"
#include "theme/max_bet_confirm.h"
#include "theme/sandcove_callbacks.h"
#include "theme/sandcove_gui.h"
#include "theme/scatters.h"
#include "theme/spin_button.h"
#include "theme/wheel_button.h"
#include "theme/winning_line.h"

namespace sandcove {
namespace {

using SpriteRef = std::shared_ptr<const engine::Sprite>;

// The captions and labels: gold on the dark panels, white on the buttons.
constexpr engine::Color CAPTION_COLOR{1, 0.84F, 0.4F, 1};
constexpr int CAPTION_SIZE = 24;
// The coin beside play money: its size, and its centre's distance from the panel's left end.
constexpr float COIN_SIZE = 36;
constexpr float COIN_INSET = 32;
constexpr int BUTTON_LABEL_SIZE = 40;
constexpr engine::Vec2 BUTTON_SIZE{240, 120};
// In portrait the buttons are larger, for the thumb, and SPIN the largest.
constexpr engine::Vec2 PORTRAIT_BUTTON_SIZE{280, 140};
constexpr engine::Vec2 PORTRAIT_SPIN_SIZE{400, 200};
constexpr int PORTRAIT_SPIN_LABEL_SIZE = 64;
// The wheel button at the top right, between the largest pot's readout and the sound switch, clear of both.
constexpr engine::Vec2 WHEEL_BUTTON_CENTRE{-265, -75};
constexpr engine::Vec2 WHEEL_BUTTON_SIZE{190, 100};
constexpr int WHEEL_LABEL_SIZE = 36;
// Where the experience meter's track lies in the world, and the room its bar leaves inside it on the left.
constexpr engine::Vec3 XP_TRACK_POSITION{-7.74F, 3.87F, 0};
constexpr engine::Vec3 PORTRAIT_XP_TRACK_POSITION{-3.54F, 9.37F, 0};
constexpr float XP_BAR_INSET = 0.06F;

// A picture of the ui folder, or a blank button-sized one in its place.
std::shared_ptr<engine::Sprite> uiSprite(const std::string& name) { return uiPictureOrBlank(name, 240, 120); }

engine::Text& readout(engine::Engine& engine, engine::SceneObject& canvas, const std::string& name, engine::Vec2 anchor,
                      engine::Vec2 position, int fontSize) {
    return addText(engine, canvas, name, anchor, position, {360, 80}, fontSize, engine::Color::white());
}

// Where a readout sits: its panel (a picture of the ui folder, drawn before the readout so it lies behind it), the
// caption along the panel's top and the value below it.
struct ReadoutPlace {
    const char* name;
    const char* caption;
    const char* panel;
    engine::Vec2 anchor;
    engine::Vec2 centre;
    engine::Vec2 size;
    int fontSize;
    // The panel's place in portrait, of the same size.
    engine::Vec2 portraitAnchor;
    engine::Vec2 portraitCentre;
    // Whether it shows play money, with the coin at the panel's left end.
    bool coin = false;
};

// The element at an offset from a centre in both orientations.
void placeFromCentre(engine::SceneObject& element, const ReadoutPlace& spot, engine::Vec2 offset) {
    placeInPortrait(element, {spot.portraitAnchor, spot.portraitCentre + offset,
                              element.getComponent<engine::UIRect>()->sizeDelta});
}

engine::Text& panelReadout(engine::Engine& engine, engine::SceneObject& canvas, const ReadoutPlace& spot) {
    std::string name = spot.name;
    placeFromCentre(
        addPicture(engine, canvas, name + "Panel", spot.anchor, spot.centre, spot.size, uiSprite(spot.panel)).object(),
        spot, {0, 0});
    float top = spot.size.y / 2;
    engine::Text& caption =
        addText(engine, canvas, name + "Caption", spot.anchor, {spot.centre.x, spot.centre.y + top - 26},
                {spot.size.x, 30}, CAPTION_SIZE, CAPTION_COLOR);
    caption.text = spot.caption;
    placeFromCentre(caption.object(), spot, {0, top - 26});
    // As wide as its panel, so that no readout reaches past its panel or off the canvas.
    engine::Text& value = addText(engine, canvas, name, spot.anchor, {spot.centre.x, spot.centre.y - 14},
                                  {spot.size.x, 80}, spot.fontSize, engine::Color::white());
    placeFromCentre(value.object(), spot, {0, -14});
    if (spot.coin) {
        const engine::Vec2 offset{COIN_INSET - spot.size.x / 2, -14};
        placeFromCentre(addPicture(engine, canvas, name + "Coin", spot.anchor, spot.centre + offset,
                                   {COIN_SIZE, COIN_SIZE}, uiPictureOrBlank("coin", COIN_SIZE, COIN_SIZE))
                            .object(),
                        spot, offset);
    }
    return value;
}

// The readouts: level and pots across the top, credits, bet and lines bottom left, the win above them in the middle,
// clear of the LINES readout and the buttons. The pots stand close enough together to leave room for a small
// button on either side of them, between the level and the wheel button.
theme::SandcoveGUI& buildHud(engine::Engine& engine, engine::SceneObject& canvas, theme::Leveling& leveling,
                             theme::Scatters& scatters) {
    engine::SceneObject& hud = engine.createObject("HUD", &canvas);
    hud.setActive(false);
    auto& gui = hud.addComponent<theme::SandcoveGUI>();
    constexpr engine::Vec2 TOP{0.5F, 1};
    constexpr engine::Vec2 TOP_LEFT{0, 1};
    constexpr engine::Vec2 BOTTOM_LEFT{0, 0};
    constexpr engine::Vec2 BOTTOM{0.5F, 0};
    // In portrait the pots stand in a row above the cabinet, and the readouts in its console below the reels.
    gui.scatter5 = &panelReadout(
        engine, canvas, {"Pot5", "5 PEARLS", "pot5", TOP, {-340, -75}, {300, 120}, 40, TOP, {-360, -360}, true});
    gui.scatter6 = &panelReadout(engine, canvas,
                                 {"Pot6", "6 PEARLS", "pot6", TOP, {0, -75}, {300, 120}, 42, TOP, {0, -360}, true});
    gui.scatter7 = &panelReadout(engine, canvas,
                                 {"Pot7", "7 PEARLS", "pot7", TOP, {340, -75}, {300, 120}, 42, TOP, {360, -360}, true});
    gui.credits = &panelReadout(
        engine, canvas,
        {"Credits", "CREDITS", "panel", BOTTOM_LEFT, {170, 95}, {300, 110}, 40, BOTTOM_LEFT, {280, 580}, true});
    gui.bet = &panelReadout(
        engine, canvas,
        {"Bet", "BET", "panel_small", BOTTOM_LEFT, {430, 95}, {200, 110}, 36, BOTTOM_LEFT, {600, 580}, true});
    gui.lines = &panelReadout(
        engine, canvas,
        {"Lines", "LINES", "panel_small", BOTTOM_LEFT, {645, 95}, {200, 110}, 36, BOTTOM_LEFT, {860, 580}});
    // A smaller figure than the others, so that "GOOD LUCK!" clears the caption above it.
    gui.won =
        &panelReadout(engine, canvas, {"Won", "WIN", "panel", BOTTOM, {0, 182}, {340, 92}, 32, BOTTOM, {0, 775}, true});
    gui.winReadout = &readout(engine, canvas, "WinReadout", BOTTOM, {560, 178}, 32);
    placeInPortrait(gui.winReadout->object(), {BOTTOM, {0, 700}, {1000, 60}});
    gui.level = &panelReadout(engine, canvas,
                              {"Level", "LEVEL", "panel", TOP_LEFT, {190, -70}, {340, 110}, 44, TOP_LEFT, {190, -150}});
    gui.leveling = &leveling;
    gui.scatters = &scatters;
    hud.setActive(true);
    return gui;
}

// The experience meter under the level's panel: a track on the frame and the bar that Leveling stretches from its
// left end as the experience grows.
engine::SceneObject& buildXpMeter(engine::Engine& engine) {
    engine::SceneObject& track = engine.createObject("XpTrack");
    track.transform().setPosition(XP_TRACK_POSITION);
    auto& trackRenderer = track.addComponent<engine::SpriteRenderer>();
    trackRenderer.sprite = uiSprite("xp_track");
    trackRenderer.sortingLayerName = GAUGES_LAYER;
    moveInPortrait(track, PORTRAIT_XP_TRACK_POSITION);

    std::shared_ptr<engine::Sprite> bar = uiSprite("xp_meter");
    bar->pivot = {0, 0.5F};
    const float barFromCentre = XP_BAR_INSET - trackRenderer.sprite->worldSize().x / 2;
    engine::SceneObject& meter = engine.createObject("XpMeter");
    meter.transform().setPosition({XP_TRACK_POSITION.x + barFromCentre, XP_TRACK_POSITION.y, 0});
    moveInPortrait(meter, {PORTRAIT_XP_TRACK_POSITION.x + barFromCentre, PORTRAIT_XP_TRACK_POSITION.y, 0});
    auto& renderer = meter.addComponent<engine::SpriteRenderer>();
    renderer.sprite = bar;
    renderer.sortingLayerName = GAUGES_LAYER;
    renderer.sortingOrder = 1;
    return meter;
}

// The banner over the reels for a win of a tier or a jackpot, with its title, the pot's name and the amount counting
// up; BigWinBanner shows and hides it and flashes the panel of a paying pot. A tap on the banner, or the "skip"
// press, ends the count at once, and a second takes the banner down.
void buildBigWinBanner(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls) {
    engine::SceneObject& holder = engine.createObject("BigWin", &canvas);
    engine::SceneObject& banner =
        addPicture(engine, holder, "BigWinBanner", {0.5F, 0.5F}, {0, 20}, {1000, 400}, uiSprite("big_win")).object();
    constexpr engine::Color TITLE_COLOR{0.55F, 0.1F, 0.05F, 1};
    auto& component = holder.addComponent<theme::BigWinBanner>();
    component.title = &addText(engine, banner, "BigWinTitle", {0.5F, 0.5F}, {0, 60}, {760, 100}, 84, TITLE_COLOR);
    component.potName =
        &addText(engine, banner, "BigWinPot", {0.5F, 0.5F}, {0, -8}, {760, 40}, CAPTION_SIZE + 8, TITLE_COLOR);
    component.amount =
        &addText(engine, banner, "BigWinAmount", {0.5F, 0.5F}, {0, -70}, {760, 100}, 72, engine::Color::white());
    banner.setActive(false);
    component.banner = &banner;
    const char* panels[] = {"Pot5Panel", "Pot6Panel", "Pot7Panel"};
    for (std::size_t pot = 0; pot < component.potPanels.size(); ++pot) {
        if (engine::SceneObject* panel = canvas.findChild(panels[pot])) {
            component.potPanels[pot] = panel->getComponent<engine::Image>();
        }
    }
    auto& skip = banner.addComponent<engine::Button>();
    skip.onClick.add([&component] { component.skip(); });
    controls.add("skip", skip);
}

void refreshHud() {
    if (theme::SandcoveGUI::Instance != nullptr) theme::SandcoveGUI::Instance->updateUI();
}

// What sets one control button apart from the others.
struct ControlButton {
    const char* objectName;
    const char* label;
    // Its place in portrait.
    engine::Vec2 portraitAnchor;
    engine::Vec2 portraitCentre;
    engine::Vec2 portraitSize;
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
                                 ControlButton entry) {
    engine::SceneObject& object =
        addPicture(engine, canvas, entry.objectName, {1, 0}, {entry.x, 75}, BUTTON_SIZE, uiSprite(entry.control))
            .object();
    // A little above the middle: the picture's lower edge is its shadow.
    addText(engine, object, "Label", {0.5F, 0.5F}, {0, 3}, BUTTON_SIZE, BUTTON_LABEL_SIZE, engine::Color::white())
        .text = entry.label;
    placeInPortrait(object, {entry.portraitAnchor, entry.portraitCentre, entry.portraitSize});
    auto& button = object.addComponent<engine::Button>();
    button.onClick.add([press = std::move(entry.press)] {
        press();
        refreshHud();
    });
    NamedControls::ResultPress withResult;
    if (entry.pressWithResult) {
        withResult = [pressWithResult = std::move(entry.pressWithResult)](const core::SuppliedResult& result) {
            pressWithResult(result);
            refreshHud();
        };
    }
    controls.add(entry.control, button, std::move(withResult));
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

// The spin button reads STOP while it shows the stop picture, as a press then stops the reels.
void labelStopWhileStopShown(engine::Button& spin, SpriteRef stopSprite) {
    auto& label = spin.object().addComponent<engine::LabelForPicture>();
    label.image = spin.image();
    label.label = spin.object().findChild("Label")->getComponent<engine::Text>();
    label.picture = std::move(stopSprite);
    label.shownText = "STOP";
    label.otherText = "SPIN";
}

// The four buttons with their presenters and bindings, and the two controls without a button.
void buildButtons(engine::Engine& engine, engine::SceneObject& canvas, core::Slot& slot) {
    auto& controls = canvas.addComponent<NamedControls>();
    core::SlotCredits& credits = *slot.refs.credits;
    auto add = [&](ControlButton entry) -> engine::Button& {
        return addControlButton(engine, canvas, controls, std::move(entry));
    };
    // In portrait: SPIN large at the bottom, the other three in a row above it.
    constexpr engine::Vec2 BOTTOM{0.5F, 0};
    constexpr float ROW_Y = 400;
    engine::Button& spin = add({"SpinButton",
                                "SPIN",
                                BOTTOM,
                                {0, 180},
                                PORTRAIT_SPIN_SIZE,
                                "spin",
                                -150,
                                [&slot] { slot.spin(false); },
                                [&slot](const core::SuppliedResult& result) { slot.spinWithResult(result, false); }});
    sizeTextInPortrait(*spin.object().findChild("Label")->getComponent<engine::Text>(), PORTRAIT_SPIN_LABEL_SIZE);
    auto& spinPresenter = addPresenter<theme::SpinButton>(spin, "spin");
    spinPresenter.stopSprite = uiSprite("stop");
    // A spin the credits do not cover brings the out-of-coins offer (coin_offers.h).
    spinPresenter.pressableWhenShort = true;
    labelStopWhileStopShown(spin, spinPresenter.stopSprite);
    theme::MaxBetConfirm& maxBetConfirm = addMaxBetConfirm(engine, canvas, credits);
    engine::Button& maxBet =
        add({"MaxBetButton", "MAX BET", BOTTOM, {360, ROW_Y}, PORTRAIT_BUTTON_SIZE, "maxbet", -400, [&maxBetConfirm] {
                 maxBetConfirm.press();
             }});
    maxBetConfirm.label = maxBet.object().findChild("Label")->getComponent<engine::Text>();
    addPresenter<theme::MaxBetButton>(maxBet, "maxbet");
    engine::Button& bet = add({"BetButton", "BET", BOTTOM, {0, ROW_Y}, PORTRAIT_BUTTON_SIZE, "bet", -650, [&credits] {
                                   credits.incBetPerLine();
                               }});
    addPresenter<theme::BetButton>(bet, "bet");
    engine::Button& lines =
        add({"LinesButton", "LINES", BOTTOM, {-360, ROW_Y}, PORTRAIT_BUTTON_SIZE, "lines", -900, [&credits] {
                 credits.incLinesPlayed();
             }});
    addPresenter<theme::LinesButton>(lines, "lines");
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

// The button that takes the player to the lucky wheel; pressable only while no spin is under way (WheelButton).
void addWheelButton(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls) {
    // The purple of the max-bet button, which no other control of the top row shows.
    engine::SceneObject& object =
        addPicture(engine, canvas, "WheelButton", {1, 1}, WHEEL_BUTTON_CENTRE, WHEEL_BUTTON_SIZE, uiSprite("maxbet"))
            .object();
    addText(engine, object, "Label", {0.5F, 0.5F}, {0, 3}, WHEEL_BUTTON_SIZE, WHEEL_LABEL_SIZE, engine::Color::white())
        .text = "WHEEL";
    placeInPortrait(object, {{1, 1}, {WHEEL_BUTTON_CENTRE.x, -150}, WHEEL_BUTTON_SIZE});
    auto& button = object.addComponent<engine::Button>();
    button.onClick.add([] {
        if (theme::GUIMgr* gui = theme::GUIMgr::ins()) gui->LoadSpinLuckyWheelScene();
    });
    auto& presenter = object.addComponent<theme::WheelButton>();
    presenter.enabledSprite = button.image()->sprite;
    presenter.disabledSprite = uiSprite("maxbet_disabled");
    controls.add("wheel", button);
}

}  // namespace

void buildSlotScene(engine::Engine& engine) {
    core::Slot* machineSlot = buildCabinet(engine, assetsDirectory() / "machines" / "sandcove.json");
    if (machineSlot == nullptr) return;
    core::Slot& slot = *machineSlot;
    engine::SceneObject& machine = slot.object();

    engine::SceneObject& meter = buildXpMeter(engine);
    auto& leveling = meter.addComponent<theme::Leveling>();
    leveling.xpMeter = &meter;
    auto& scatters = engine.createObject("Scatters").addComponent<theme::Scatters>();

    auto& callbacks = machine.addComponent<theme::SandcoveCallbacks>();
    machine.addComponent<theme::WinningLine>();
    callbacks.leveling = &leveling;
    callbacks.scatters = &scatters;

    engine::SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<engine::Canvas>().portraitResolution = PORTRAIT_CANVAS;
    buildHud(engine, canvas, leveling, scatters);
    captionPotsWithLines(engine, slot);
    buildButtons(engine, canvas, slot);
    auto& controls = *canvas.getComponent<NamedControls>();
    addWheelButton(engine, canvas, controls);
    buildAutoSpinControls(engine, canvas, slot, leveling, controls);
    buildBigWinBanner(engine, canvas, controls);
    addSlotSounds(engine, slot, canvas, controls);
    addSlotScreens(engine, canvas, controls, slot, scatters);
    buildCoinOffers(engine, canvas, leveling, controls);
    cancelMaxBetOnOtherPresses(controls, *canvas.findChild("MaxBetConfirm")->getComponent<theme::MaxBetConfirm>());
    // Last, so that it indexes every element of the canvas.
    canvas.addComponent<theme::GUIMgr>().luckyWheelScene = WHEEL_SCENE;
    placeDebugPanel(slot);
    // The manager starts the ad network and survives the scene; no ad is offered here, before any play.
    addAdsManager(engine);
}

void printThemeSummary(engine::Engine& engine, std::ostream& out) {
    if (auto* leveling = engine.findFirst<theme::Leveling>()) out << "level " << leveling->GetLevel() << "\n";
    if (auto* scatters = engine.findFirst<theme::Scatters>()) {
        out << "pots " << scatters->GetScatter(0) << " " << scatters->GetScatter(1) << " " << scatters->GetScatter(2)
            << "\n";
    }
}

}  // namespace sandcove
