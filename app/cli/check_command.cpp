// `sandcove check FILE.json`: validates a machine file, a wheel file or a
// prize list, told apart by their top-level keys.
//
// Prints "MACHINE.json: ok" and exits 0 for a machine that can run, after one
// line per warning, "MACHINE.json: warning: <path>: <what looks wrong>"; or
// one line per problem, "MACHINE.json: <path>: <what is wrong>", and exits 1.
// A file that cannot be read or is not JSON is such a problem too. A wheel
// file's check takes in its local prize list and its pictures. With --maths a
// machine is checked for simulate and analyse, which need none of its
// pictures: those that are missing are warnings. "-" reads standard input.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/cli/commands.h"
#include "app/cli/machine_problems.h"
#include "core/machine_validation.h"
#include "engine/store/whole_file.h"
#include "wheel/wheel_checks.h"

namespace sandcove {
namespace {

constexpr const char* FOOTER = R"(A machine file is one JSON object:
  "name"            the machine object's name (required), e.g. "Sandcove"
  "position", "scale"   [x, y, z] of the machine object (default [0,0,0], [1,1,1])
  "pixelsPerUnit"   pixels of the art per world unit (default 100)
  every configuration field of the machine under its own name, e.g.
    "numberOfReels": 5, "reelHeight": 5, "reelIndent": 1,
    "activeRNG": "RngMersenneTwister", "reelEase": "outElastic",
    "symbolFrequencies": [10, 10, 4], "symbolSetNames": ["Shells", "Pearls"],
    "symbolInfo": [{"isWild": true, "clampPerReel": 1}],
    "symbolSets": [{"typeofSet": "scatter", "symbols": [3], "allowWilds": false}],
    "setPays": [{"pays": [0, 0, 5], "anticipate": [false, true, true]}],
    "lines": [{"positions": [1, 1, 1]}],
    "betsPerLine": [{"value": 1, "canBet": true}],
    "reelFrequencies": [{"freq": [1, 2, 3]}]
  pictures by file name, relative to the machine file (null for none):
    "symbolTemplates": ["art/seven.svg", ...], "symbolBgTemplates",
    "winboxTemplates", "lineboxTemplate"; PNG, JPEG or SVG
  "credits": {"persistant", "betPerLineDefaultIndex", "betPerLineIndex",
              "credits", "betPerLine", "linesPlayed"}
  "wins": {"showWinTime", "delayBetweenShowingWins"}
  the look of the paylines: "linesEnabled" (default true), "linesZorder"
    (-0.001), "linesShader" (a shader's name, or null for the default),
    "payLineWidth" (0.1), "strokeWidth" (0.075, 0 for no outline), and the
    colours "payLineColor1", "payLineColor2" (white) and "strokeColor"
    (black) as [r, g, b] or [r, g, b, a] with channels from 0 to 1
  "edsave": the return simulator's record, kept as it is; `sandcove simulate
    --save` writes its results there

Other keys of the machine: debugMode, horizontalReelPaddingPercent,
verticalSymbolPaddingPercent, spinTime, spinTimeIncPerReel,
spinTimeScatterAnticipation, spinningSpeed, easeOutTime, usePool,
displayLineBoxes, percision. Keys of a symbol's properties: linkedSymbol,
active, link, linkName, linked, linkPosition (Top, Mid, Bottom), isWild,
clampPerReel, clampTotal, symbolIndex, perReelFrequency. Keys of a pay table:
pays, anticipate, paySound, anticipationSound. A key that is left out keeps
its default; a key that is not known is reported.

A valid machine can still get warnings, lines with "warning:" before the
path: a reel whose drawable symbols (active, not a Mid or Top chain piece,
below their caps) can hold less than one in a million of its weight; a spin
whose longest reel turns for more than 10 seconds at 60 frames a second (a
reel takes one step a frame at most, so a spinningSpeed under 1/60 second
stretches the spin).

A wheel file (the lucky-wheel scene's settings) has the keys "prizes" (12
{"quantity", "type" 1-5, "picture"}), "spinTurnCost", "speedMultiplier" (1-5),
"duration" (2-10), "curve" (keys {"time", "value", "inTangent", "outTangent"}
from (0, 0) to (1, 1)), "freeSpinTime", "langId", "langs" ({"langName",
"stringList" of 6 texts}), "prizeSource" ("local" or "server"),
"localPrizeList" and "serverURL" (http or https, ending in "/"). Its check
reads the local prize list and looks for its pictures.

A prize list is {"prizeList": [{"quant", "imgId", "rewardId"}, ...]} with at
least 12 entries; quant is at least 1, imgId a picture's name without
extension or folder. Entries after the twelfth get a warning: no slice uses
them.

With --maths a machine file is checked as `sandcove simulate` and `sandcove
analyse` read it: they run its maths alone, so a picture that is missing or
does not load is a warning, not a problem. The game needs every picture.

The file "-" is standard input (cat machine.json | sandcove check -); the
pictures of a machine read from it lie relative to the current directory.

Exit codes: 0 the file is valid, 1 problems were found (or the file cannot
be read), 2 the command line is wrong.)";

int reportValid(const std::string& file, const std::vector<core::MachineProblem>& warnings) {
    reportMachineWarnings(std::cout, file, warnings);
    std::cout << file << ": ok\n";
    return EXIT_OK;
}

struct CheckOptions {
    std::string file;
    // Only what simulate and analyse need: the pictures may be missing.
    bool maths = false;
};

int checkMachine(const CheckOptions& options, const std::string& text) {
    const std::string& file = options.file;
    core::MachineResult<core::MachineFile> machine = core::readMachineText(text, core::picturesDirectory(file));
    if (!machine) return reportMachineProblems(file, machine.error());
    core::PictureCheck pictures = options.maths ? core::PictureCheck::skipped : core::PictureCheck::required;
    std::vector<core::MachineProblem> problems = core::validateMachine(machine.value(), pictures);
    if (!problems.empty()) return reportMachineProblems(file, problems);
    std::vector<core::MachineProblem> warnings;
    if (options.maths) warnings = core::pictureProblems(machine.value());
    for (core::MachineProblem& warning : machineFileWarnings(machine.value())) warnings.push_back(std::move(warning));
    return reportValid(file, warnings);
}

int runCheck(const CheckOptions& options) {
    const std::string& file = options.file;
    // Read once: the file may be a pipe.
    engine::Result<std::string> text =
        engine::readWholeFile(core::readablePath(file), engine::FileTypes::anyButDirectories);
    if (!text) return reportMachineProblems(file, {{"", text.error().message}});
    Kestrelo::CheckedFileKind kind = Kestrelo::kindOfCheckedFile(text.value());
    if (options.maths && kind != Kestrelo::CheckedFileKind::machine) {
        return reportCommandError("sandcove check: ", "--maths checks a machine file; " + file + " is not one",
                                  EXIT_USAGE);
    }
    switch (kind) {
        case Kestrelo::CheckedFileKind::wheelFile: {
            std::vector<core::MachineProblem> problems =
                Kestrelo::wheelFileProblems(text.value(), core::picturesDirectory(file));
            return problems.empty() ? reportValid(file, {}) : reportMachineProblems(file, problems);
        }
        case Kestrelo::CheckedFileKind::prizeList: {
            std::vector<core::MachineProblem> problems = Kestrelo::prizeListProblems(text.value());
            return problems.empty() ? reportValid(file, Kestrelo::prizeListWarnings(text.value()))
                                    : reportMachineProblems(file, problems);
        }
        case Kestrelo::CheckedFileKind::machine:
            break;
    }
    return checkMachine(options, text.value());
}

}  // namespace

void addCheckCommand(CLI::App& app, int& exitCode) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* command = app.add_subcommand(
        "check", "Check a machine file, a wheel file or a prize list and report every problem in it");
    command
        ->add_option("file", options->file,
                     "The machine file, wheel file or prize list to check (- for standard input)")
        ->required()
        ->type_name("FILE.json");
    command->add_flag("--maths", options->maths,
                      "Check a machine only for simulate and analyse: missing pictures are warnings");
    command->footer(FOOTER);
    command->callback([options, &exitCode] { exitCode = runCheck(*options); });
}

}  // namespace sandcove
