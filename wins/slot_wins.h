// SlotWins: shows the wins of the latest spin one after another.
#pragma once

#include "core/slot_types.h"
#include "engine/scene/component.h"

namespace wins {

using core::SlotWinData;

enum class PlayingWinsState : std::int32_t { starting = 0, playing = 1, between = 2, suspended = 3 };

class SlotWins : public engine::Component {
public:
    float showWinTime = 2;
    float delayBetweenShowingWins = 0.25F;
    SlotWinData* currentWin = nullptr;
    PlayingWinsState playingstate = PlayingWinsState::starting;
    float winTimeout = 0;
    int winLineOffset = 0;
    int winDisplayCount = 0;
    bool cycled = false;
    bool pause = false;

    // Ends any presentation and prepares for a new spin.
    void reset();
    bool isBetweenWins() const { return playingstate == PlayingWinsState::between; }
    void pauseWins() { pause = true; }
    void resumeWins() { pause = false; }
    void resumeWinsInvoke() {}
};

}  // namespace wins
