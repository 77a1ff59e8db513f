// The slot scene's autoplay, turbo and the max bet that asks first.
//
// AUTO and TURBO stand beside the control buttons: in landscape on the beach
// right of the reels, above SPIN; in portrait left and right of SPIN. A press
// of AUTO opens the autoplay panel over the reels: runs of 10, 25, 50 and 100
// spins (a press starts one and closes the panel), and the conditions a run
// stops on (a big win, a balance below a chosen amount, a jackpot, a new
// level), each lit while chosen. While a run is under way AUTO reads STOP with
// the spins left and a press stops the run; the bet, lines and max-bet
// controls take no presses then. TURBO is lit while quick spins are on.
//
// Named controls: "autoplay" (a press with a count starts that many spins),
// "auto10", "auto25", "auto50", "auto100", "autobigwin", "autobalance",
// "autojackpot", "autolevel" and "turbo".
#pragma once

namespace core {
class Slot;
class SlotCredits;
}  // namespace core

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace theme {
class Leveling;
class MaxBetConfirm;
}  // namespace theme

namespace sandcove {

class NamedControls;

// Builds AUTO, TURBO and the autoplay panel with their named controls, and puts autoplay and turbo on the machine.
void buildAutoSpinControls(engine::Engine& engine, engine::SceneObject& canvas, core::Slot& slot,
                           theme::Leveling& leveling, NamedControls& controls);

// The question the max-bet button asks before it raises the stake, on an object of its own under the canvas.
theme::MaxBetConfirm& addMaxBetConfirm(engine::Engine& engine, engine::SceneObject& canvas, core::SlotCredits& credits);

// Lets a press of any control but max bet close an open max-bet question; call once every control is added.
void cancelMaxBetOnOtherPresses(NamedControls& controls, theme::MaxBetConfirm& confirm);

}  // namespace sandcove
