#include "wins/slot_wins.h"

#include "engine/scene/scene_object.h"
#include "wins/slot_lines.h"

namespace wins {

void SlotWins::reset() {
    playingstate = PlayingWinsState::starting;
    winTimeout = 0;
    winLineOffset = -1;
    winDisplayCount = 0;
    cycled = false;
    currentWin = nullptr;
    if (auto* lines = getComponent<SlotLines>()) lines->hideLines();
}

}  // namespace wins
