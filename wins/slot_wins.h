// SlotWins: shows the wins of the latest spin one after another.
//
// While the machine is in playingwins, every frame advances a small cycle:
// a win is marked (winboxes over its symbols, lineboxes over the rest of its
// payline), stays marked until its timer passes showWinTime, is cleared, and
// after a pause longer than delayBetweenShowingWins the next win follows;
// after the last win the cycle wraps to the first and says so with
// OnWinDisplayedCycle. Each timer is tested before the frame's time is added,
// and the tests are strict, so a step lasts its time plus up to a frame.
// A pause request takes effect only between two wins.
//
// In any other state of the machine the cycle freezes where it is; reset()
// (at every spin start) clears the marks. currentWin points into the
// evaluator's lineResultData, which owns the records until the next
// evaluation. Winboxes come from the machine's pool when usePool is set, so
// only lineboxes are created while the wins are shown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/slot_parts.h"
#include "core/slot_types.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace wins {

class SlotCompute;
using core::SlotWinData;

enum class PlayingWinsState : std::int32_t { starting = 0, playing = 1, between = 2, suspended = 3 };

class SlotWins : public engine::Component, public core::WinDisplay {
public:
    float showWinTime = 2;
    float delayBetweenShowingWins = 0.25F;
    SlotWinData* currentWin = nullptr;
    PlayingWinsState playingstate = PlayingWinsState::starting;
    // The winboxes now shown, in the order they were placed.
    std::vector<engine::SceneObject*> winboxes;
    std::vector<engine::SceneObject*> lineboxes;
    float winTimeout = 0;
    // Index of the win shown; a reset sets it to -1 so that the next win is the first.
    int winLineOffset = 0;
    int winDisplayCount = 0;
    bool cycled = false;
    core::Slot* slot = nullptr;
    bool pause = false;

    SlotWins() = default;
    // A copy keeps the timing and starts with nothing shown.
    SlotWins(const SlotWins& other);

    SlotWinData* shownWin() const override { return currentWin; }
    // Ends any presentation, clears the marks and the counters, and hides the paylines.
    void reset() override;
    // True while the cycle waits between two wins.
    bool isBetweenWins() const { return playingstate == PlayingWinsState::between; }
    // Asks the cycle to hold at the next pause between two wins.
    void pauseWins() { pause = true; }
    // Lets a held cycle go on.
    void resumeWins() { pause = false; }
    // Kept for outside callers; does nothing.
    void resumeWinsInvoke() {}
    // Advances to the next win, wrapping after the last one; -1 when there are none.
    int findNextWin();
    // Announces the next win and marks its symbols and the rest of its payline.
    void showWin();

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    core::Slot* machine();
    // The evaluator beside the machine's controller, whose records the display shows.
    SlotCompute* evaluator();
    // The win records of the latest evaluation.
    const std::vector<std::shared_ptr<SlotWinData>>& results();
    void stepPlaying(float elapsed);
    void stepBetween(float elapsed);
    // Puts a winbox on symbol p of the win, unless its symbol has no winbox template.
    void markSymbol(const SlotWinData& win, std::size_t p);
    // Puts a linebox on the symbol of reel p that the win's payline passes through.
    void markPayline(const SlotWinData& win, std::size_t p);
    engine::SceneObject* takeWinbox(int symbolIndex);
    // Puts a mark on a symbol object, so that it moves with it.
    void attach(engine::SceneObject& box, engine::SceneObject& symbol);
    // A new copy of a template, scaled like the machine.
    engine::SceneObject& makeCopy(const engine::SceneObject& original);
    void releaseWinboxes();
    void releaseLineboxes();

    // The symbol index each winbox was placed for, parallel to winboxes: releasing
    // then needs no win record, which a new evaluation may already have replaced.
    std::vector<int> winboxSymbols_;
    SlotCompute* compute_ = nullptr;
};

}  // namespace wins
