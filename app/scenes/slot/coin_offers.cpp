// The bonus countdown stands under the WHEEL button at the top right in both layouts. The popups have a canvas of
// their own over the slot's, and are centred on it, which is as wide as they need in both layouts; the offer's
// dimmed backdrop covers it whole.
#include "app/scenes/slot/coin_offers.h"

#include <functional>
#include <string>

#include "app/scenes/assets_directory.h"
#include "app/scenes/named_controls.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/ui_picture.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_capture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "theme/coin_bonus.h"
#include "theme/coin_rules.h"
#include "theme/level_reward.h"
#include "theme/leveling.h"
#include "theme/out_of_coins_offer.h"
#include "theme/sandcove_gui.h"

namespace sandcove {
namespace {

constexpr engine::Color GOLD{1, 0.84F, 0.4F, 1};
constexpr engine::Color DEEP_RED{0.55F, 0.1F, 0.05F, 1};
constexpr engine::Vec2 TOP_RIGHT{1, 1};
constexpr engine::Vec2 BADGE_SIZE{340, 52};
// Under the WHEEL button, clear of the sound switch beside it.
constexpr engine::Vec2 BADGE_CENTRE{-265, -172};
constexpr engine::Vec2 PORTRAIT_BADGE_CENTRE{-265, -245};
// The popups' own canvas lies over the slot's and under an ad's.
constexpr int POPUP_SORTING_ORDER = 10;
constexpr engine::Vec2 OFFER_SIZE{900, 720};
constexpr engine::Vec2 CHOICE_SIZE{600, 110};
constexpr engine::Vec2 LEVEL_UP_SIZE{760, 420};

void refreshHud() {
    if (theme::SandcoveGUI::Instance != nullptr) theme::SandcoveGUI::Instance->updateUI();
}

engine::Button& addButton(engine::SceneObject& object, std::function<void()> press) {
    auto& button = object.addComponent<engine::Button>();
    button.onClick.add([press = std::move(press)] {
        press();
        refreshHud();
    });
    return button;
}

// The countdown of the free coins on a small badge; a tap collects them when they are due.
theme::CoinBonus& buildBonusBadge(engine::Engine& engine, engine::SceneObject& canvas, engine::SceneObject& holder,
                                  const theme::CoinRules& rules, NamedControls& controls) {
    auto& bonus = holder.addComponent<theme::CoinBonus>();
    bonus.refillTo = rules.bonusRefillTo;
    bonus.interval = rules.bonusInterval;
    engine::SceneObject& badge = addPicture(engine, canvas, "BonusBadge", TOP_RIGHT, BADGE_CENTRE, BADGE_SIZE,
                                            uiPictureOrBlank("coin_badge", 340, 56))
                                     .object();
    placeInPortrait(badge, {TOP_RIGHT, PORTRAIT_BADGE_CENTRE, BADGE_SIZE});
    engine::Text& text =
        engine::addText(engine, badge, "BonusCountdown", engine::CENTRE_ANCHOR, {20, 0}, {290, 48}, 24, GOLD);
    bonus.countdownText = &text;
    bonus.button = &addButton(badge, [&bonus] { bonus.collect(); });
    controls.add("bonus", *bonus.button);
    return bonus;
}

// A choice of the offer: a wide button with its label.
engine::Button& addChoice(engine::Engine& engine, engine::SceneObject& panel, NamedControls& controls, const char* name,
                          float y, const char* picture, engine::Text*& label, std::function<void()> press) {
    engine::SceneObject& object =
        addPicture(engine, panel, name, engine::CENTRE_ANCHOR, {0, y}, CHOICE_SIZE, uiPictureOrBlank(picture, 240, 120))
            .object();
    label = &engine::addText(engine, object, "Label", engine::CENTRE_ANCHOR, {0, 3}, CHOICE_SIZE, 36,
                             engine::Color::white());
    engine::Button& button = addButton(object, std::move(press));
    controls.add(name, button);
    return button;
}

void buildOffer(engine::Engine& engine, engine::SceneObject& canvas, engine::SceneObject& holder,
                theme::CoinBonus& bonus, NamedControls& controls) {
    auto& offer = holder.addComponent<theme::OutOfCoinsOffer>();
    offer.bonus = &bonus;
    engine::SceneObject& popup =
        engine::addUIObject(engine, canvas, "OutOfCoins", engine::CENTRE_ANCHOR, {0, 0}, {1920, 1080});
    placeInPortrait(popup, {engine::CENTRE_ANCHOR, {0, 0}, PORTRAIT_CANVAS});
    auto& capture = popup.addComponent<engine::InputCapture>();
    capture.what = "the out-of-coins offer";
    offer.popup = &popup;

    // A tap beside the panel closes the offer, as its close button does.
    engine::Image& dim = addPicture(engine, popup, "Dim", engine::CENTRE_ANCHOR, {0, 0}, {1920, 1080}, nullptr);
    dim.color = {0, 0.03F, 0.08F, 0.7F};
    placeInPortrait(dim.object(), {engine::CENTRE_ANCHOR, {0, 0}, PORTRAIT_CANVAS});
    addButton(dim.object(), [&offer] { offer.close(); });

    engine::SceneObject& panel = addPicture(engine, popup, "OfferPanel", engine::CENTRE_ANCHOR, {0, 0}, OFFER_SIZE,
                                            uiPictureOrBlank("offer_panel", 900, 720))
                                     .object();
    engine::addText(engine, panel, "Title", engine::CENTRE_ANCHOR, {0, 259}, {560, 90}, 56, DEEP_RED).text =
        "OUT OF COINS";
    offer.message = &engine::addText(engine, panel, "Message", engine::CENTRE_ANCHOR, {0, 160}, {800, 60}, 32,
                                     engine::Color::white());
    offer.betButton =
        &addChoice(engine, panel, controls, "offerbet", 50, "spin", offer.betLabel, [&offer] { offer.takeBet(); });
    offer.bonusButton = &addChoice(engine, panel, controls, "bonus", -80, "coins_button", offer.bonusLabel,
                                   [&offer] { offer.takeBonus(); });
    engine::Text* wheelLabel = nullptr;
    engine::Button& wheel =
        addChoice(engine, panel, controls, "offerwheel", -210, "maxbet", wheelLabel, [&offer] { offer.takeWheel(); });
    wheelLabel->text = "LUCKY WHEEL";
    // The WHEEL press goes to the wheel whether the offer is shown or not.
    controls.add("wheel", wheel);
    engine::SceneObject& close = addPicture(engine, panel, "OfferClose", engine::CENTRE_ANCHOR, {400, 300}, {96, 96},
                                            uiPictureOrBlank("offer_close", 96, 96))
                                     .object();
    engine::Button& closeButton = addButton(close, [&offer] { offer.close(); });
    controls.add("close", closeButton);
    // The close of whatever holds the input (the "close" press, the C key) closes the offer too.
    capture.dismiss = &closeButton;
}

void buildLevelUp(engine::Engine& engine, engine::SceneObject& canvas, engine::SceneObject& holder,
                  theme::Leveling& leveling, const theme::CoinRules& rules, NamedControls& controls) {
    auto& reward = holder.addComponent<theme::LevelReward>();
    reward.leveling = &leveling;
    reward.rewardPerLevel = rules.levelRewardPerLevel;
    engine::SceneObject& popup = addPicture(engine, canvas, "LevelUp", engine::CENTRE_ANCHOR, {0, 40}, LEVEL_UP_SIZE,
                                            uiPictureOrBlank("level_up", 760, 420))
                                     .object();
    engine::addText(engine, popup, "Title", engine::CENTRE_ANCHOR, {0, 82}, {560, 60}, 46, DEEP_RED).text = "LEVEL UP!";
    reward.levelText =
        &engine::addText(engine, popup, "Level", engine::CENTRE_ANCHOR, {0, 18}, {560, 80}, 72, engine::Color::white());
    reward.rewardText = &engine::addText(engine, popup, "Reward", engine::CENTRE_ANCHOR, {0, -52}, {560, 60}, 44,
                                         engine::Color::white());
    reward.popup = &popup;
    controls.add("close", addButton(popup, [&reward] { reward.hidePopup(); }));
}

}  // namespace

void buildCoinOffers(engine::Engine& engine, engine::SceneObject& canvas, theme::Leveling& leveling,
                     NamedControls& controls) {
    const theme::CoinRules rules = theme::readCoinRules(assetsDirectory() / "coins.json");
    engine::SceneObject& holder = engine.createObject("Coins");
    theme::CoinBonus& bonus = buildBonusBadge(engine, canvas, holder, rules, controls);
    engine::SceneObject& popups = engine.createObject("CoinPopups");
    auto& popupCanvas = popups.addComponent<engine::Canvas>();
    popupCanvas.portraitResolution = PORTRAIT_CANVAS;
    popupCanvas.sortingOrder = POPUP_SORTING_ORDER;
    buildLevelUp(engine, popups, holder, leveling, rules, controls);
    buildOffer(engine, popups, holder, bonus, controls);
}

}  // namespace sandcove
