// The data model of a slot machine: enumerations, configuration records,
// result records and the texts of configuration errors.
//
// Indices used throughout: the symbol index is a position in the machine's
// symbolTemplates (the symbol-indexed lists run in parallel); the set index
// is a position in symbolSets (setPays and symbolSetNames run in parallel);
// the reel key is 0-based, the reel index (reelIndex) 1-based; row 0 is the
// top of a reel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace core {

class SlotCredits;
class WinEvaluator;
class WinDisplay;
class PaylineDisplay;

enum class SlotState : std::int32_t { ready = 0, spinning = 1, snapping = 2, playingwins = 3, dirty = 4 };
enum class SetsType : std::int32_t { normal = 0, scatter = 1 };
enum class LinkPosition : std::int32_t { Top = 0, Mid = 1, Bottom = 2 };
// The random source of a machine's symbol draws.
enum class pRNGs : std::int32_t { RngNative = 0, RngMersenneTwister = 1, RngCrypto = 2 };

const char* toString(SlotState state);
const char* toString(SetsType type);
const char* toString(LinkPosition position);
const char* toString(pRNGs source);

// The properties of one symbol.
struct SlotSymbolInfo {
    // Kept with the configuration; not read at run time.
    std::vector<engine::SceneObject*> linkedSymbol;
    // An inactive symbol is never drawn (a supplied result can still land it).
    bool active = true;
    // For a Mid or Bottom chain piece: the symbol index of the piece above it; 0 means none.
    int link = 0;
    std::string linkName;
    bool linked = false;
    LinkPosition linkPosition = LinkPosition::Top;
    bool isWild = false;
    // Most copies on one reel at a time; 0 or less means no cap.
    int clampPerReel = 0;
    // Most copies on all reels together; applies only with a per-reel cap too.
    int clampTotal = 0;
    int symbolIndex = 0;
    bool perReelFrequency = false;
};

// One symbol set: the symbols that count together for a pay.
struct SetsWrapper {
    SetsType typeofSet = SetsType::normal;
    std::vector<int> symbols;
    // Scatter symbols of the set landed so far in the current spin.
    int scatterCount = 0;
    bool allowWilds = true;
};

// The pay table of one set: entry m - 1 pays m matches per credit bet per line.
struct PaysWrapper {
    std::vector<int> pays;
    // Entry m - 1 set: m landed scatter symbols make the later reels spin longer.
    std::vector<bool> anticipate;
    // Sound asset names, kept with the configuration.
    std::string paySound;
    std::string anticipationSound;
};

// One payline: for each reel from key 0, the row it passes through.
struct LinesWrapper {
    std::vector<int> positions;
};

// A symbol's weight on each reel: entry k for reel index k + 1.
struct FrequencyWrapper {
    std::vector<int> freq;

    FrequencyWrapper() = default;
    // n reels, each with weight 1.
    explicit FrequencyWrapper(int reels) : freq(static_cast<std::size_t>(reels < 0 ? 0 : reels), 1) {}
};

// One bet per line the player can choose.
struct BetsWrapper {
    int value = 0;
    bool canBet = false;
};

// One win: created by the evaluation, shared with the handlers, which may change its pay.
struct SlotWinData {
    // 0-based payline number; -1 for a scatter win.
    int lineNumber = -1;
    int paid = 0;
    int matches = 0;
    SetsType setType = SetsType::normal;
    int setIndex = 0;
    std::string setName;
    std::string readout;
    // The symbol objects that make the win; they belong to the reels.
    std::vector<engine::SceneObject*> symbols;

    SlotWinData() = default;
    explicit SlotWinData(int line) : lineNumber(line) {}

    // Changes the pay and rewrites the readout as "<matches> <setName> pays <pay>".
    void setPaid(int pay);
};

// One scatter symbol counted as a reel stops; every event gets its own copy.
struct SlotScatterHitData {
    bool wasAnticipating = false;
    // 1-based reel index.
    int reel = 0;
    int hits = 0;
    SetsType setType = SetsType::normal;
    int setIndex = 0;
    std::string setName;
    engine::SceneObject* symbol = nullptr;

    SlotScatterHitData() = default;
    explicit SlotScatterHitData(int reelIndex) : reel(reelIndex) {}
};

// A spin's totals: as computed, and after the handlers changed pays.
struct SlotWinSpin {
    int totalWon = 0;
    int totalWonAdjusted = 0;
};

// What a spin is played at: the bet per line and the number of paylines.
struct SlotStake {
    int betPerLine = 0;
    int linesPlayed = 0;
};

// The sibling components of a machine's controller, the parts above core by their interfaces.
struct SlotComponents {
    SlotCredits* credits = nullptr;
    WinDisplay* wins = nullptr;
    WinEvaluator* compute = nullptr;
    PaylineDisplay* lines = nullptr;
};

// The texts of configuration errors, written through the machine's configuration-error log.
struct SlotErrors {
    static constexpr const char* MISSING_SYMBOL =
        "ERROR: Missing Game Object on Symbol. You must assign a Game Object to all symbols in Symbol Setup.";
    static constexpr const char* NO_SYMBOLS = "ERROR: You must specify at least one reel symbol in Symbol Setup.";
    static constexpr const char* MISSING_RENDERER =
        "ERROR: The first symbol template has neither a sprite renderer nor a mesh filter, so the symbol size cannot "
        "be measured.";
    static constexpr const char* NO_LINES = "ERROR: You must define at least 1 payline in Payline Setup";
    static constexpr const char* NO_SYMBOLSETS =
        "ERROR: To award pays, you must have at least one symbol set (create in Symbol Sets Setup).";
    static constexpr const char* CLAMP_SCATTER =
        "ERROR: You must clamp scatter symbols.  See notification area for more info.";
};

}  // namespace core
