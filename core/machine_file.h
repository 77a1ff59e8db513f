// Machine files: a slot machine authored as one JSON object.
//
// The object holds the machine's name, its place and scale, the scale of its
// art, every configuration field of Slot under its own name (enumerations by
// their names, records as objects with their field names), the pictures of
// the symbols, backgrounds, winboxes and linebox by file name (relative to
// the machine file's directory, null for an empty entry), the authored fields
// of the purse ("credits") and of the win display ("wins"), the look of the
// paylines under the payline drawer's field names ("payLineWidth"; colours as
// [r, g, b] or [r, g, b, a]), and the return simulator's "edsave" record,
// kept as raw JSON. A key that is absent keeps
// the data model's default; a key that is not known is a problem, so that a
// typo is never silently ignored.
//
// Reading never throws. It reports every problem it finds, each with the JSON
// path it concerns ("symbolSets[2].symbols[0]") and a sentence; a text that is
// not JSON at all gets the line and column where the parser stopped. Reading
// checks only the shape of the file; validateMachine (machine_validation.h)
// checks that the machine can run.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/payline_look.h"
#include "core/slot_config.h"
#include "engine/base/math.h"
#include "engine/base/result.h"
#include "engine/store/json_problem.h"

namespace engine {
struct Sprite;
}

namespace core {

// The edsave record's JSON; machine_edsave.h defines it for the record's users.
struct EdsaveRecord;

// One thing wrong with a machine file: where (a JSON path, empty for the file
// as a whole) and a sentence that says what is wrong; "path: message" as one line by describe.
using MachineProblem = engine::JsonProblem;
using engine::describe;

// A value, or every problem that kept it from being made.
template <typename T>
using MachineResult = engine::Result<T, std::vector<MachineProblem>>;

// A picture named in a machine file; no value for an empty (null) entry.
using AssetRef = std::optional<std::string>;

// The authored fields of the machine's purse, SlotCredits.
struct MachineCredits {
    bool persistant = true;
    int betPerLineDefaultIndex = 0;
    int betPerLineIndex = 0;
    int credits = 0;
    int betPerLine = 1;
    int linesPlayed = 1;
};

// The authored fields of the machine's win display, SlotWins.
struct MachineWins {
    float showWinTime = 2;
    float delayBetweenShowingWins = 0.25F;
};

// A machine as read from its file.
struct MachineFile {
    // The directory the pictures' file names are relative to.
    std::filesystem::path directory;
    std::string name;
    engine::Vec3 position{0, 0, 0};
    engine::Vec3 scale{1, 1, 1};
    // Pixels of the art per world unit.
    float pixelsPerUnit = 100;
    // Slot's configuration. Its object template fields stay empty here: the
    // pictures below name them, and building the machine fills them in.
    SlotConfig slot;
    std::vector<AssetRef> symbolTemplates;
    std::vector<AssetRef> symbolBgTemplates;
    std::vector<AssetRef> winboxTemplates;
    AssetRef lineboxTemplate;
    // Per symbolInfo entry, the pictures of its linkedSymbol list.
    std::vector<std::vector<AssetRef>> linkedSymbols;
    MachineCredits credits;
    MachineWins wins;
    PaylineLook lines;
    // The return simulator's settings and last results, unread here, in their authored
    // order; null when absent. Its users reach the JSON through machine_edsave.h.
    std::shared_ptr<const EdsaveRecord> edsave;

    // Where a picture named in the file lies on disk.
    std::filesystem::path assetPath(const std::string& asset) const;
};

// The name that stands for standard input (`cat machine.json | sandcove simulate -`).
inline constexpr const char* STANDARD_INPUT_NAME = "-";
// What a file named on a command line reads: standard input for "-", else the file itself.
std::filesystem::path readablePath(const std::filesystem::path& file);
// The directory the pictures of a machine file lie relative to: the file's own, or the current one for "-".
std::filesystem::path picturesDirectory(const std::filesystem::path& file);

// Reads a machine file ("-" reads standard input); a file that cannot be read gets the system's reason.
MachineResult<MachineFile> readMachineFile(const std::filesystem::path& file);
// Reads a machine file, leaving the bytes it read in `bytes`, so that what was read can be named by its hash
// without reading the file twice (a pipe reads only once).
MachineResult<MachineFile> readMachineFile(const std::filesystem::path& file, std::string& bytes);
// Reads a machine from JSON text whose pictures lie relative to directory.
MachineResult<MachineFile> readMachineText(std::string_view text, const std::filesystem::path& directory);
// Loads a picture named in the machine, with a sentence a designer understands when it fails.
engine::Result<std::shared_ptr<engine::Sprite>> loadMachineSprite(const MachineFile& machine, const std::string& asset);

}  // namespace core
