// SlotReel: one reel of a machine, a column of reelHeight symbol objects.
//
// The reel never scrolls a fixed strip: while it spins, the whole reel object
// moves down one row per step, the bottom symbol is dropped and a new one
// enters at the top, drawn by weight under per-reel and total caps with linked
// chains kept together. During a spin the symbols that enter at the top are
// cosmetic, drawn from the machine's presentation source, until the last rows:
// those come from the spin's outcome (Slot::spinOutcome), drawn when the spin
// started, so the reel lands it whatever its number of steps. After its steps
// run out it makes one eased final step and reports that it has come to rest.
// The reel object is never moved back: each new symbol is placed relative to
// the reel's current position, so the rows stay fixed on screen.
#pragma once

#include <cstdint>
#include <vector>

#include "core/slot_types.h"
#include "engine/loop/event.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

namespace core {

class Slot;

class SlotReel : public engine::Component {
public:
    int reelIndex = 0;
    float speed = 0;
    // Position 0 is the top row, the last position the bottom row.
    std::vector<engine::SceneObject*> symbols;
    std::vector<engine::SceneObject*> symbolsParents;
    std::vector<engine::SceneObject*> symbolsChildren;
    bool snapped = false;
    bool stopped = false;
    std::vector<int> cumulativeFrequencyList;
    int totalFrequency = 0;
    float symbolHeight = 0;
    float symbolWidth = 0;
    float heightOffset = 0;
    float widthOffset = 0;
    float symbolPadding = 0;
    float reelPadding = 0;
    Slot* slot = nullptr;
    bool anticipation = false;
    int symbolsSpinRemaining = 0;
    int lastSelected = 0;

    // Raised with the reel index when a reel has come to rest.
    static engine::Event<int> OnReelDoneSpinning;

    SlotReel();

    void createReelSymbols();
    // Rebuilds the running weight totals of this reel.
    void cacheSymbolFrequency();
    int getSymbolCountCurrentlyOnReel(int index) const;
    // The weighted draw under caps and chains: while the reel may take some symbol, it gives none it refuses.
    int getSymbol();
    // Places a new symbol at height position slotIndex (0 the bottom row) and puts it on top of the list.
    void createSymbol(int slotIndex);
    // Starts spinning for the given seconds of steps, then the final step.
    void spinReel(float spinTime);
    // Cuts a spinning reel short: the rows of the outcome still to come pass, then the final step.
    void snapReel();
    engine::SceneObject* getFromPool(int symbolIndex);
    void returnToPool();
    void detatchBackgrounds();
    void retatchBackgrounds();
    void OnNextSymbol();
    void finishSpinning() { stopped = true; }
    void OnReelStopped();
    // Reports the scatter symbols that will stand in the window after the final step.
    void checkScatterLanded();
    // The per-reel scatter tally, with anticipation for the later reels.
    void inlineScatterCalc();

protected:
    void onCreated() override;

private:
    // The symbol index the top symbol of this step takes from the spin's outcome, or -1 when it is cosmetic.
    int outcomeSymbol() const;
    // Whether the draw may take the symbol now, with the copies standing on this reel and on all reels.
    bool canDraw(int index) const;
    // A point of the machine's presentation source from 1 to total + 1.
    std::uint32_t drawPoint(int total) const;
    // What the reel shows when no symbol is acceptable: logged once, then a symbol that keeps the reel full.
    int drawWithoutAcceptable();
    // Lengthens the later reels when the set's count calls for anticipation.
    void startAnticipation(const SetsWrapper& scatter, std::size_t set, const SlotScatterHitData& hit);
    void measureSymbols();
    void dropBottomSymbol();
    void step(float distance, float duration);

    bool reportedNothingToDraw_ = false;
};

}  // namespace core
