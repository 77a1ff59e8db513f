#include "app/scenes/slot/slot_screens.h"

#include "app/scenes/named_controls.h"
#include "app/scenes/oriented_place.h"
#include "app/scenes/paytable_screen.h"
#include "app/scenes/slot/history_screen.h"
#include "app/scenes/ui_picture.h"
#include "core/slot.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_layout.h"
#include "theme/sandcove_callbacks.h"
#include "theme/scatters.h"
#include "theme/spin_history.h"

namespace sandcove {
namespace {

constexpr engine::Vec2 TOP{0.5F, 1};
// On its side: beside the pots, INFO between the level and the smallest pot, HISTORY between the largest pot and
// the wheel button. Upright: between the level and the wheel button.
constexpr engine::Vec2 BUTTON_SIZE{100, 100};
constexpr engine::Vec2 INFO_PLACE{-545, -75};
constexpr engine::Vec2 HISTORY_PLACE{545, -75};
constexpr engine::Vec2 PORTRAIT_BUTTON_SIZE{130, 130};
constexpr engine::Vec2 PORTRAIT_INFO_PLACE{-90, -150};
constexpr engine::Vec2 PORTRAIT_HISTORY_PLACE{90, -150};
// What the player calls the jackpot symbols, as the pots' captions do.
constexpr const char* JACKPOT_SYMBOLS = "PEARLS";

engine::Button& addRoundButton(engine::Engine& engine, engine::SceneObject& canvas, const char* name,
                               const char* picture, engine::Vec2 place, engine::Vec2 portraitPlace) {
    engine::Image& image =
        addPicture(engine, canvas, name, TOP, place, BUTTON_SIZE, uiPictureOrBlank(picture, 120, 120));
    placeInPortrait(image.object(), {TOP, portraitPlace, PORTRAIT_BUTTON_SIZE});
    return image.object().addComponent<engine::Button>();
}

std::optional<theme::PaytableJackpots> jackpotsOf(const theme::Scatters& scatters) {
    theme::PaytableJackpots jackpots{std::string(theme::SandcoveCallbacks::JACKPOT_SET_NAME),
                                     theme::SandcoveCallbacks::FIRST_JACKPOT_MATCHES,
                                     JACKPOT_SYMBOLS,
                                     {}};
    for (int pot = 0; pot < theme::Scatters::POT_COUNT; ++pot) jackpots.amounts.push_back(scatters.GetScatter(pot));
    return jackpots;
}

}  // namespace

void addSlotScreens(engine::Engine& engine, engine::SceneObject& canvas, NamedControls& controls, core::Slot& slot,
                    theme::Scatters& scatters) {
    engine::Button& info = addRoundButton(engine, canvas, "InfoButton", "info", INFO_PLACE, PORTRAIT_INFO_PLACE);
    PaytableScreen& paytable = addPaytableScreen(engine, canvas, controls, info);
    paytable.machine = [&slot] { return &slot; };
    paytable.jackpots = [&scatters] { return jackpotsOf(scatters); };

    auto& history = slot.object().addComponent<theme::SpinHistory>();
    engine::Button& recall =
        addRoundButton(engine, canvas, "HistoryButton", "history", HISTORY_PLACE, PORTRAIT_HISTORY_PLACE);
    addHistoryScreen(engine, canvas, controls, recall, slot, history);
}

}  // namespace sandcove
