// SlotCompute: evaluates the symbols standing on the reels into win records.
//
// Every played payline is matched against the normal symbol sets (wilds
// standing in where a set allows them), then the scatter sets are counted
// over the evaluation window, then linked chains are looked for. Each win is
// announced with OnLineWinComputed while it is computed; a handler may change
// its pay, and the spin pays the adjusted total. The records stay in
// lineResultData until the next evaluation.
#pragma once

#include <memory>
#include <vector>

#include "core/slot_parts.h"
#include "core/slot_types.h"
#include "engine/scene/component.h"

namespace core {
class Slot;
}

namespace wins {

using core::SlotWinData;
using core::SlotWinSpin;

class SlotCompute : public engine::Component, public core::WinEvaluator {
public:
    // The latest spin's wins: line wins by line number, then scatter wins in set order.
    std::vector<std::shared_ptr<SlotWinData>> lineResultData;
    SlotWinSpin slotWinSpin;
    core::Slot* slot = nullptr;

    SlotCompute() = default;
    // A copy keeps no results and finds its own controller.
    SlotCompute(const SlotCompute& other) : engine::Component(other) {}

    // Evaluates every played payline, the scatter sets and linked chains; raises the win events.
    SlotWinSpin calculateAllLinesWins() override;
    // Evaluates one payline, adds its win record if it pays, and returns the pay as computed.
    int calculatePayForLine(int lineNumber);
    // Pays the scatter sets for their symbols anywhere in the evaluation window.
    void calculateScatterPays();
    // Reports every complete linked chain inside the evaluation window.
    void calculateLinkedSymbols();

protected:
    void onStarted() override;

private:
    core::Slot& machine();
    // Reads the symbols standing on the reels once, so the evaluation looks them up by index.
    void readGrid();
    int payForLine(int lineNumber);
    void scatterPays();
    void linkedSymbols();
    // The symbol object at a row of a reel, or nullptr outside the reels.
    engine::SceneObject* symbolAt(int reelKey, int row) const;
    // Its symbol index, or -1 outside the reels.
    int indexAt(int reelKey, int row) const;
    bool matchesSet(int symbolIndex, const core::SetsWrapper& set) const;
    bool isWild(int symbolIndex) const;
    int betPerLine() const;
    // Files the record, adds its pay, lets the handlers see it and adds the pay as they left it.
    void announce(std::shared_ptr<SlotWinData> record);

    // The grid read at the start of an evaluation: reel by reel, top row first.
    std::vector<engine::SceneObject*> gridObjects_;
    std::vector<int> gridIndices_;
    int gridRows_ = 0;
};

// The symbol index of a symbol object, or -1 when it names none.
int symbolIndexOf(const engine::SceneObject* symbol);

}  // namespace wins
