// LuckyWheel: the controller of the lucky-wheel scene. When created it lays the slices and the rim
// lights out around the wheel, restores the coin balance and the free spins, and starts the idle light
// show. A spin press takes a free spin or the spin's price, draws the slice to stop on and turns the
// wheel there over `duration` seconds with `speedMultiplier` extra turns; the screen manager (UIManager)
// then shows the prize, and collecting it counts the readout up and credits the prize.
//
// The balance is the stored "_credits" that the slot scene shares.
//
// A spin is stored as one step: the press writes the charged balance, the free spins and the prize it is
// about to pay ("KO_PENDING_PRIZE", "KO_PENDING_QUANT") in one Save, and ResetWheel credits the prize and
// clears it in one Save. A wheel created on settings that still hold a prize (the app was killed between
// the two) rests on that slice, keeps its buttons off and shows the win popup again, so the prize is paid
// exactly once, at its stored quantity. A stored quantity that no prize may pay (Configs::isAllowedPrize, as
// a tampered file would hold) is refused with a log line, and the slice pays its quantity in the prize table.
// A stored free-spin count below 0 is taken as 0, with a log line.
//
// Prize selection goes through 2D triggers, and needs this geometry:
//   - each slice carries a Trigger2D on the slice's own axis at a radius R from the wheel's centre, and the
//     pointer carries one at the rest place of slice 0 (on the axis of angle 0, at the same radius);
//   - the two trigger radii together are less than 2 R sin(7.5 degrees), about 0.26 R, so that at most one
//     slice overlaps the pointer at a time (with 12 slices) and neighbouring slices never overlap each other;
//   - slice k overlaps the pointer when the wheel rests at anglePerReward * k.
// The rotation turns the wheel in sub-steps of at most MAX_TRIGGER_STEP_DEGREES and tests the triggers after
// each one, so every overlap that begins along the way is reported in order however fast the wheel turns:
// the last slice to begin overlapping is the one the wheel stops on.
//
// Configs and UIManager are looked up on each use; in a half-built scene where one is missing, the
// operation that needs it logs and does nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/sprite.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/event.h"
#include "engine/loop/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace Kestrelo {

class DotLight;
class WheelSlice;

class LuckyWheel : public engine::Component {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;

    static constexpr const char* SPINS_COUNT = "KO_SPINSCOUNT";
    // The slice index of a charged prize not yet credited; -1 or absent when none is.
    static constexpr const char* PENDING_PRIZE = "KO_PENDING_PRIZE";
    // The coins of that prize, taken from the prize table when the spin was charged.
    static constexpr const char* PENDING_QUANT = "KO_PENDING_QUANT";
    static constexpr std::int32_t NO_PENDING_PRIZE = -1;
    static constexpr std::int32_t DEFAULT_COINS = 50;
    static constexpr std::int32_t DEFAULT_SPINS = 5;
    // Slices a spin draws from.
    static constexpr std::int32_t SLICE_COUNT = 12;
    // The largest turn between two trigger tests. An overlap with the triggers documented above spans about
    // 15 degrees of turn and the gap to the next one as much, so a test every 4 degrees sees each overlap
    // begin and each end: none is skipped and no two merge.
    static constexpr float MAX_TRIGGER_STEP_DEGREES = 4.0F;
    // Light sequences.
    static constexpr float IDLE_BLINK_SECONDS = 0.2F;
    static constexpr float IDLE_CHASE_SECONDS = 0.05F;
    static constexpr float SPIN_CHASE_WAIT_SECONDS = 0.05F;
    static constexpr float SPIN_CHASE_LIT_SECONDS = 0.1F;
    static constexpr std::int32_t SPIN_CHASE_STARTS[] = {0, 10, 20};
    // The idle blink runs between these many steps (upper bound excluded) before a chase.
    static constexpr std::int32_t MIN_BLINKS = 10;
    static constexpr std::int32_t MAX_BLINKS = 30;
    // Seconds of the collect count-up.
    static constexpr float COUNT_UP_SECONDS = 1.2F;

    // Hooks for the game's trace, raised at the moments their names tell.
    static inline engine::Event<bool, std::int32_t, std::int32_t> OnSpinCharged;  // free, coinsAfter, spinsAfter
    static inline engine::Event<std::int32_t> OnTargetDrawn;                      // target slice
    static inline engine::Event<std::int32_t, std::int32_t> OnRewardShown;        // SelectedReward, quantity
    static inline engine::Event<std::int32_t, std::int32_t, std::int32_t> OnPrizeCredited;  // index, qty, coins
    static inline engine::Event<std::int32_t> OnFreeSpinsChanged;                           // spins
    static inline engine::Event<std::int32_t, std::int32_t> OnShortOfCoins;                 // coins, price

    // The stored key of the coin balance, the slot's purse's "_credits": set by the app, which assembles the
    // scenes, before the wheel is created.
    std::string coinsKey;

    engine::Transform* wheelToRotate = nullptr;
    // The parents are objects: the slices and lights are found among their children.
    engine::SceneObject* wheelPartsParent = nullptr;
    engine::SceneObject* lightsParent = nullptr;
    engine::TextMesh* spinPrice = nullptr;
    engine::TextMesh* freeSpinCount = nullptr;
    // Entry 0: the free face of the spin button; entry 1: its paid face.
    std::vector<engine::SceneObject*> freePaidSpins = std::vector<engine::SceneObject*>(2);
    std::int32_t count = 0;
    std::vector<WheelSlice*> wheelParts;
    std::vector<DotLight*> lightObjs;
    // Entry 0 light off, entry 1 light on.
    std::vector<SpriteRef> dots = std::vector<SpriteRef>(2);
    bool spinning = false;
    float anglePerReward = 0;
    float anglePerLight = 0;

    LuckyWheel();

    // The first active LuckyWheel of the loaded scenes, cached until it is destroyed; nullptr when there is none.
    static LuckyWheel* Instance();

    std::int32_t rewardCount() const;
    std::int32_t lightCount() const;
    std::int32_t Coins() const { return _coins; }
    // Stores the balance, shows it in the coin readout and saves.
    void setCoins(std::int32_t value);
    std::int32_t Spins() const { return _spins; }
    // Stores the free spins, shows "x{n}" and the free or the paid face of the spin button; does not save.
    void setSpins(std::int32_t value);
    std::int32_t SelectedReward() const { return _selectReward; }
    // Stores the index clamped to the prize table.
    void setSelectedReward(std::int32_t value);
    // The coins of the selected prize in the prize table.
    std::int32_t SelectedRewardQ() const;
    std::int32_t CurrSp() const { return _currSp; }
    // Stores the index, or 0 past the fourth background.
    void setCurrSp(std::int32_t value);
    // A new draw of the slice to stop on, 0 to SLICE_COUNT - 1.
    std::int32_t targetToStopOn() const;

    // The slice of the charged prize not yet credited, or NO_PENDING_PRIZE.
    std::int32_t PendingPrize() const { return pendingPrize_; }
    // The coins the prize on show pays: the charged prize's stored quantity, else the selected prize's.
    std::int32_t PrizeQuantityOnShow() const;
    // A spin is charged and its prize not yet credited: the prize table must not change under it.
    bool SpinUnderWay() const { return spinning || pendingPrize_ != NO_PENDING_PRIZE; }

    // The spin button: takes a free spin or the price, stores it with the prize to come, and starts the spin.
    void onClickSpinNow();
    // Turns the wheel to the charged prize's slice; does nothing while spinning or without a charged prize.
    void StartSpin();
    // Turns the wheel from where it is to the absolute angle over time seconds, then shows the prize.
    engine::Routine RotateWheel(float time, float targetAngle);
    // Counts the coin readout up by the prize and the prize readout down to 0.
    void CollectReward();
    // Counts label from start to target over COUNT_UP_SECONDS, then closes the win popup.
    engine::Routine IncrementRoutine(engine::Text* label, std::int32_t target, std::int32_t start);
    // Credits the charged prize, clears it and makes the wheel ready for the next spin.
    void ResetWheel();
    // Ends every routine of the wheel and starts the idle light show (true) or the spinning chase (false).
    void AnimateWheel(bool idle);
    engine::Routine PlayAnimationWhenStationary(SpriteRef a, SpriteRef b);
    engine::Routine SymetricLightMovement(std::int32_t index);
    engine::Routine LightAnimDuringSpinning(std::int32_t index);
    // Shows every prize's quantity and picture on its slice.
    void Refresh();
    // Restores the balance and the free spins; leaves a spin under way alone.
    void Load();
    // Stores the balance, the free spins and the charged prize, and writes them out.
    void Save();

protected:
    void onCreated() override;
    void onStarted() override;
    void onFocusGained() override;
    void onFocusLost() override;
    void remapReferences(const engine::CopyMap& copies) override;

private:
    void layOutSlices();
    void layOutLights();
    void bindSpinButton();
    void readPendingPrize();
    // Rests the wheel on the stored prize's slice and has the first frame show it again.
    void restorePendingPrize();
    void showCoins();
    void showLights(const SpriteRef& even, const SpriteRef& odd);
    void showLight(std::int32_t index, const SpriteRef& sprite);
    // Turns the wheel from one world angle to another in steps no larger than MAX_TRIGGER_STEP_DEGREES,
    // testing the triggers after each.
    void turnWheel(float from, float to);

    std::int32_t _selectReward = 0;
    std::int32_t _coins = 0;
    std::int32_t _spins = 0;
    std::int32_t _currSp = 0;
    std::int32_t pendingPrize_ = NO_PENDING_PRIZE;
    std::int32_t pendingQuantity_ = 0;
    bool spinButtonBound_ = false;
    // A prize found in the settings at creation, shown again on the first frame.
    bool reshowPrize_ = false;
};

}  // namespace Kestrelo
