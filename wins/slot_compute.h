// SlotCompute: evaluates the reels as they stand into win records.
#pragma once

#include <memory>
#include <vector>

#include "core/slot_types.h"
#include "engine/scene/component.h"

namespace wins {

using core::SlotWinData;
using core::SlotWinSpin;

class SlotCompute : public engine::Component {
public:
    // The latest spin's wins: line wins by line number, then scatter wins.
    std::vector<std::shared_ptr<SlotWinData>> lineResultData;

    // Evaluates every played payline, the scatter sets and linked chains; raises the win events.
    SlotWinSpin calculateAllLinesWins();
};

}  // namespace wins
