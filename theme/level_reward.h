// LevelReward: a coin reward for every level reached, with a short popup of the new level and its coins.
//
// Reaching level L pays L times rewardPerLevel (CoinRules). The last level rewarded is stored under
// "LevelRewarded" beside the experience, in the same settings write as the coins it paid, so each level is paid
// once: a level reached while a spin's bet was taken is paid once the machine is at rest, and one whose
// experience was stored before a kill took the game (so its reward was not) is paid on the next start. A store
// with no such key (a player from before the rewards) starts from the level the player has, and stores it.
// Several levels reached at once (a large bet) are paid together, in one award and one write, each with its trace
// line; the popup shows the highest and the coins of them all.
//
// The popup shows for a few seconds of game time; a tap on it (or a "close" press) hides it sooner.
#pragma once

#include <cstdint>

#include "engine/loop/event.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace theme {

class Leveling;

class LevelReward : public engine::Component {
public:
    static constexpr const char* REWARDED_KEY = "LevelRewarded";
    static constexpr double POPUP_SECONDS = 3.0;
    // A level was reached and its reward paid: the level and the coins.
    static inline engine::Event<std::int32_t, std::int32_t> OnLevelUp;

    int rewardPerLevel = 2;
    Leveling* leveling = nullptr;
    // The popup with its two readouts ("LEVEL 5", "+500 COINS"); any may be nullptr.
    engine::SceneObject* popup = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* rewardText = nullptr;
    core::Slot* slot = nullptr;

    // The coins reaching the level pays, held at the largest int.
    int rewardFor(int level) const;
    // The last level whose reward is paid (and stored).
    int rewardedUpTo() const { return rewardedUpTo_; }
    bool popupShown() const;
    void hidePopup();

protected:
    void onStarted() override;
    void onUpdate() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    // Reads the stored level rewarded, once the experience has been read back.
    void readRewarded();
    bool machineAtRest() const;
    // Pays every level above the last one rewarded up to this one.
    void payUpTo(int level);
    void showPopup(int level, int reward);

    int rewardedUpTo_ = 0;
    bool read_ = false;
    double popupUntil_ = 0;
};

}  // namespace theme
