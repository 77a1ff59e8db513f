#include "wins/slot_compute.h"

namespace wins {

SlotWinSpin SlotCompute::calculateAllLinesWins() {
    // The evaluation of lines, scatters and chains is not built yet: no wins.
    lineResultData.clear();
    return {};
}

}  // namespace wins
