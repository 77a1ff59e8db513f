// BigWinBanner: the celebration over the reels for a win of a tier
// (win_tier.h) or a jackpot.
//
// When the machine begins counting a win into the credits, a win of at least
// BIG_TIMES_BET times the spin's total bet activates the banner object, writes
// the tier's title ("BIG WIN!", "MEGA WIN!", "EPIC WIN!") and counts the amount
// up from 0 over the tier's countSeconds; a spin in which a pot paid is
// celebrated as "JACKPOT!" instead, with the pot's name and the pot's amount
// counting up, while that pot's panel on the HUD flashes. The banner stays
// holdSeconds after its count ends, then goes; it goes at once when the next
// spin begins. skip() jumps the count to its end, and a second skip takes the
// banner down.
//
// Every celebration shown is announced with the class-wide OnWinTierShown
// (tier, the spin's total win, its total bet). The component belongs on an
// object that stays active (the banner itself is switched on and off) and
// finds the machine, the object named "Sandcove", when it starts; without it
// no banner is shown.
#pragma once

#include <array>
#include <string>

#include "engine/loop/event.h"
#include "engine/loop/subscriptions.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "theme/win_tier.h"

namespace core {
class Slot;
struct SlotWinData;
}  // namespace core

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace theme {

class BigWinBanner : public engine::Component {
public:
    static constexpr int POT_COUNT = 3;
    // How long a panel of a paying pot stays lit, and then dark, while it flashes.
    static constexpr float FLASH_HALF_PERIOD = 0.25F;

    static engine::Event<WinTier, int, int> OnWinTierShown;

    // The object shown while the banner is up; inactive otherwise.
    engine::SceneObject* banner = nullptr;
    // The texts on the banner: the tier's title, the amount counting up and, for a jackpot, the pot's name;
    // each optional.
    engine::Text* title = nullptr;
    engine::Text* amount = nullptr;
    engine::Text* potName = nullptr;
    // The pots' panels on the HUD, flashed while their pot is celebrated, and their names; optional.
    std::array<engine::Image*, POT_COUNT> potPanels{};
    std::array<std::string, POT_COUNT> potNames{"5 PEARLS", "6 PEARLS", "7 PEARLS"};
    // The seconds the amount takes to count up, by tier: the bigger the win, the longer the show.
    float bigCountSeconds = 2;
    float megaCountSeconds = 3;
    float epicCountSeconds = 4;
    float jackpotCountSeconds = 4;
    // The seconds the whole amount stays up after the count.
    float holdSeconds = 2;
    // Scales the count and the hold: turbo shortens the show with the rest of the win presentation.
    float timeScale = 1;
    core::Slot* slot = nullptr;

    bool isShowing() const { return tier_ != WinTier::none; }
    WinTier tier() const { return tier_; }
    // The amount the banner counts to.
    int target() const { return target_; }
    // Jumps the count to its end; when it has ended already, takes the banner down.
    void skip();

protected:
    void onEnabled() override;
    void onStarted() override;
    void onUpdate() override;
    void onDisabled() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void onBeginCreditWinCountOff(int won);
    void onSpinBegin(core::SlotWinData* data);
    void onJackpotWon(int pot, int paid);
    void show(WinTier tier, int target);
    void hide();
    float countSeconds() const;
    void showAmount(int value);
    void flashPot(bool lit);

    engine::Subscriptions subscriptions_;
    WinTier tier_ = WinTier::none;
    int target_ = 0;
    int shownAmount_ = -1;
    float elapsed_ = 0;
    // The pot paid in the spin under way, and how much; -1 while none has.
    int jackpotPot_ = -1;
    int jackpotPaid_ = 0;
};

}  // namespace theme
