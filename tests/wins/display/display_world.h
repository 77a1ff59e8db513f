// A small world for the win display: a machine of five reels of three rows
// (every standing symbol relabelled 0), three paylines, a pay table of up to
// seven symbols (so the winbox pool holds seven copies per symbol), a winbox
// template for symbols 0 and 1 (none for 2) and a linebox template, driven by
// a fixed 0.25 s step. With showWinTime 1 and delayBetweenShowingWins 0.5 the strict
// timer tests are visible in whole frames: a win shown in frame 1 is cleared
// in frame 7 and the next one follows in frame 11.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/slot.h"
#include "core/support/event_recorder.h"
#include "core/support/test_machine.h"
#include "engine/loop/engine.h"
#include "wins/slot_compute.h"
#include "wins/slot_lines.h"
#include "wins/slot_wins.h"

namespace wins {

// A place on the reels: reel key and row from the top.
struct Cell {
    int reel;
    int row;
};

// The rows of the paylines, one per reel.
inline const std::vector<int> LINE_TOP = {0, 0, 0, 0, 0};
inline const std::vector<int> LINE_MIDDLE = {1, 1, 1, 1, 1};
inline const std::vector<int> LINE_V = {0, 1, 2, 1, 0};

inline const engine::Vec3 MACHINE_SCALE = {2, 2, 1};
inline const engine::Vec3 BOX_SCALE = {0.5F, 0.75F, 1};

class DisplayWorld {
public:
    explicit DisplayWorld(const std::function<void(core::Slot&)>& configure = {});

    engine::Engine engine;
    core::Slot* slot = nullptr;
    SlotWins* wins = nullptr;
    SlotCompute* compute = nullptr;
    SlotLines* lines = nullptr;
    std::unique_ptr<testsupport::EventRecorder> recorder = std::make_unique<testsupport::EventRecorder>();

    engine::SceneObject* symbolAt(Cell cell) const;
    // A win on payline line (0 top, 1 middle, 2 V) whose first matches reels hold its symbols.
    std::shared_ptr<SlotWinData> lineWin(int line, int matches, int paid) const;
    std::shared_ptr<SlotWinData> scatterWin(const std::vector<Cell>& cells, int paid) const;
    // Files the wins as the evaluation would, resets the display as a spin does and enters playingwins.
    void play(std::vector<std::shared_ptr<SlotWinData>> results);
    // Runs frames and returns what the display did in them, frame by frame: the display
    // events ("f7 OnBeginDelayBetweenLineWinDisplayed 50") and each change of the marks
    // shown since the call ("f1 marks 3+2": winboxes + lineboxes). Frames count from play().
    std::vector<std::string> run(int frames);
    int frame() const { return frame_; }

private:
    int frame_ = 0;
    std::pair<std::size_t, std::size_t> marks_{0, 0};
};

}  // namespace wins
