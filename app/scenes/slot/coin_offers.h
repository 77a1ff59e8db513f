// The slot scene's coin helpers: the free coin bonus with its countdown on the HUD, the reward of each level
// with its popup, and the offer made when the coins run out (theme/coin_bonus.h, level_reward.h,
// out_of_coins_offer.h), with their named controls: "bonus" (the HUD's countdown, or the offer's choice while it
// is shown), "offerbet", "offerwheel" (also "wheel" while the offer is shown) and "close" (the offer, or the
// level-up popup).
#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace theme {
class Leveling;
}

namespace sandcove {

class NamedControls;

// Builds them on the canvas, drawn over everything built before; the rules come from the assets' coins.json.
void buildCoinOffers(engine::Engine& engine, engine::SceneObject& canvas, theme::Leveling& leveling,
                     NamedControls& controls);

}  // namespace sandcove
