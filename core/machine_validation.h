// Validation of machine files: everything a machine needs to run as authored.
//
// A valid machine keeps the rules the controller, the reels, the pools and
// the evaluation rely on: at least one reel with a non-empty window, symbols
// whose pictures load, one weight per symbol, a symbol that can always be
// drawn, chain pieces that name their next piece, one pay table and one name
// per symbol set, pay tables and anticipation lists as long as the longest
// run or the largest scatter count that can occur, paylines with one row per
// reel inside the reel, ascending bets of which one can be chosen, and a
// purse whose bet and line settings exist. Numbers that would overflow a
// 32-bit count (weights, wins, steps) are refused as well. So the code that
// runs the machine indexes its configuration without checking it again.
//
// Each problem names its JSON path and says, in a sentence, what is wrong and
// how to mend it. One fault gives one problem: checks that depend on a field
// found wrong are left out rather than reported again.
//
// Warnings are kept apart from problems: a machine with warnings is valid and
// runs, but likely not as its designer meant.
#pragma once

#include <filesystem>
#include <vector>

#include "core/machine_file.h"

namespace core {

// The most reels, rows per reel and symbols a machine may have.
inline constexpr int MAX_REELS = 64;
inline constexpr int MAX_REEL_HEIGHT = 64;
inline constexpr int MAX_SYMBOLS = 256;
// The most steps a reel may make in one spin, anticipation aside.
inline constexpr long long MAX_SPIN_STEPS = 10'000'000;

// What validation makes of the pictures a machine names.
enum class PictureCheck {
    // Every symbol has a picture and every picture loads: the machine is to be shown.
    required,
    // The pictures are not looked at: only the machine's maths is to run (pictureProblems says what is missing).
    skipped,
};

// Every reason the machine could not run as authored; empty when it is valid.
std::vector<MachineProblem> validateMachine(const MachineFile& machine, PictureCheck pictures = PictureCheck::required);
// What keeps the machine's pictures from being shown: a symbol without a picture, a picture that does not load.
// These are among the problems of validateMachine when pictures are required.
std::vector<MachineProblem> pictureProblems(const MachineFile& machine);
// Reads and validates a machine file: its problems, none when it is valid.
std::vector<MachineProblem> checkMachineFile(const std::filesystem::path& file);
// What a valid machine (one validateMachine accepts) does that its designer most likely did not mean: a reel
// whose drawable symbols can hold a vanishing share of its weight, or a spin whose longest reel turns for more
// than 10 seconds at 60 frames a second (a reel takes one step a frame at most).
std::vector<MachineProblem> machineWarnings(const MachineFile& machine);

}  // namespace core
