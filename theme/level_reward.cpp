#include "theme/level_reward.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/base/log.h"
#include "engine/base/saturating.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "theme/leveling.h"
#include "theme/machine_lookup.h"
#include "theme/play_money.h"

namespace theme {

int LevelReward::rewardFor(int level) const {
    const long long reward = static_cast<long long>(std::max(level, 0)) * std::max(rewardPerLevel, 0);
    return static_cast<int>(std::min<long long>(reward, std::numeric_limits<int>::max()));
}

void LevelReward::onStarted() {
    slot = findMachineFor(*this, "no level reward is paid");
    if (popup != nullptr) popup->setActive(false);
}

void LevelReward::readRewarded() {
    read_ = true;
    engine::Settings& settings = engine().settings();
    const int level = leveling->GetLevel();
    if (settings.hasKey(REWARDED_KEY)) {
        rewardedUpTo_ = settings.getInt(REWARDED_KEY, level);
        return;
    }
    // Stored at once: a level reached later, and stored before a kill, must find the key to be paid.
    rewardedUpTo_ = level;
    settings.setInt(REWARDED_KEY, level);
    if (auto saved = settings.save(); !saved) {
        engine::logError("LevelReward: the level rewarded was not written out: " + saved.error().message);
    }
}

bool LevelReward::machineAtRest() const {
    if (slot == nullptr || slot->refs.credits == nullptr) return false;
    // Shown wins first finish counting, so the reward's count-up does not cut the win's short.
    return slot->state == core::SlotState::ready ||
           (slot->state == core::SlotState::playingwins && slot->refs.credits->queue == 0);
}

void LevelReward::onUpdate() {
    if (popupShown() && engine().time().time >= popupUntil_) hidePopup();
    if (leveling == nullptr || !machineAtRest()) return;
    if (!read_) readRewarded();
    const int level = leveling->GetLevel();
    if (level > rewardedUpTo_) payUpTo(level);
}

void LevelReward::payUpTo(int level) {
    const int from = rewardedUpTo_ + 1;
    int total = 0;
    for (int reached = from; reached <= level; ++reached) total = engine::saturatingAdd(total, rewardFor(reached));
    rewardedUpTo_ = level;
    engine::Settings& settings = engine().settings();
    settings.setInt(REWARDED_KEY, level);
    if (total > 0) slot->refs.credits->awardBonus(total, true);
    // The level rewarded and its coins reach the disk together, or neither does.
    if (auto saved = settings.save(); !saved) {
        engine::logError("LevelReward: the reward of level " + std::to_string(level) +
                         " was not written out: " + saved.error().message);
    }
    for (int reached = from; reached <= level; ++reached) OnLevelUp.raise(reached, rewardFor(reached));
    showPopup(level, total);
}

void LevelReward::showPopup(int level, int reward) {
    if (levelText != nullptr) levelText->text = "LEVEL " + formatPlayMoney(level);
    if (rewardText != nullptr) rewardText->text = "+" + formatPlayMoney(reward) + " COINS";
    popupUntil_ = engine().time().time + POPUP_SECONDS;
    if (popup != nullptr) popup->setActive(true);
}

bool LevelReward::popupShown() const { return popup != nullptr && popup->activeSelf(); }

void LevelReward::hidePopup() {
    if (popup != nullptr) popup->setActive(false);
}

void LevelReward::remapReferences(const engine::CopyMap& copies) {
    leveling = copies.map(leveling);
    popup = copies.map(popup);
    levelText = copies.map(levelText);
    rewardText = copies.map(rewardText);
}

}  // namespace theme
