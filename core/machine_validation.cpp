// The rules a machine file must keep, one check per part of the machine.
#include "core/machine_validation.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "core/machine_limits.h"
#include "engine/store/json_problem.h"

namespace core {
namespace {

// A reel whose drawable symbols can hold less than one part in this of its weight is warned about.
constexpr long long VANISHING_SHARE = 1'000'000;
// A spin whose last reel turns longer than this many seconds is warned about.
constexpr double LONGEST_SPIN_SECONDS = 10;

// "has 3 weights for 5 symbols": a count with its noun, singular when it is 1.
std::string counted(std::size_t count, const char* one, const char* many) {
    // Zero takes the plural as well: a count of 0 gives "0 weights", 1 gives "1 weight".
    std::string out = std::to_string(count);
    out += ' ';
    out += count == 1 ? one : many;
    return out;
}

// "reel 2", "reels 1, 3" or "every reel".
std::string reelList(const std::vector<int>& reels, int reelCount) {
    // The numbers are distinct and count from 1, so a list as long as reelCount names them all. On
    // a machine with a single reel the text stays "reel 1".
    if (static_cast<int>(reels.size()) == reelCount && reelCount > 1) return "every reel";
    std::string out = reels.size() == 1 ? "reel " : "reels ";
    for (std::size_t i = 0; i < reels.size(); ++i) {
        if (i > 0) out += ", ";
        out += std::to_string(reels[i]);
    }
    return out;
}

class MachineValidator {
public:
    MachineValidator(const MachineFile& machine, PictureCheck pictures)
        : machine_(machine), slot_(machine.slot), pictures_(pictures) {}

    std::vector<MachineProblem> run() {
        checkPlacement();
        bool geometry = checkGeometry();
        checkTiming(geometry);
        bool symbols = checkSymbols();
        if (pictures_ == PictureCheck::required) checkPictures(symbols);
        if (symbols) checkListLengths();
        bool weights = symbols && geometry && checkWeights();
        if (symbols) checkChains();
        if (weights) checkDrawable();
        bool sets = symbols && checkSets();
        bool pays = sets && geometry && checkPays();
        bool lines = geometry && checkLines();
        bool bets = checkBets();
        checkCredits();
        checkLineLook();
        if (pays && lines && bets) checkLargestWin();
        return std::move(problems_);
    }

    std::vector<MachineProblem> runPictures() {
        checkPictures(symbolCount() <= MAX_SYMBOLS);
        return std::move(problems_);
    }

private:
    // Problems stand in the order the checks find them, which is the order of the calls in run()
    // and not that of the keys in the file.
    void problem(std::string path, std::string message) { problems_.push_back({std::move(path), std::move(message)}); }

    int symbolCount() const { return static_cast<int>(machine_.symbolTemplates.size()); }
    // The rows left between the indents: a 5-row reel with an indent of 1 shows 3. The 2LL makes
    // the sum a long long, so a huge indent gives a negative number of rows instead of overflowing
    // an int.
    long long windowRows() const { return slot_.reelHeight - 2LL * slot_.reelIndent; }
    // An empty list of bets counts as one bet, the built-in bet of 1 credit, so index 0 is valid
    // even then.
    int betCount() const { return slot_.betsPerLine.empty() ? 1 : static_cast<int>(slot_.betsPerLine.size()); }
    SlotSymbolInfo properties(int symbol) const { return symbolProperties(slot_, symbol); }

    // --- the machine object

    void checkPlacement() {
        if (machine_.name.empty()) problem("name", "a machine needs a name, the name of its scene object");
        // Written as a negated comparison because a NaN is not greater than 0 either and is
        // refused along with 0 and negative numbers.
        if (!(machine_.pixelsPerUnit > 0)) {
            problem("pixelsPerUnit",
                    "the art needs a positive number of pixels per world unit, not " + text(machine_.pixelsPerUnit));
        }
        // Only 0 is refused; a negative scale passes.
        if (machine_.scale.x == 0 || machine_.scale.y == 0) {
            problem("scale", "a scale of 0 across or up gives the symbols no size");
        }
    }

    // --- reels

    bool checkGeometry() {
        // Both ranges are checked before either result is used, so a machine with too many reels
        // and too many rows hears of both at once.
        bool reels = checkRange("numberOfReels", slot_.numberOfReels, 1, MAX_REELS, "reel", "reels");
        bool height = checkRange("reelHeight", slot_.reelHeight, 1, MAX_REEL_HEIGHT, "row per reel", "rows per reel");
        if (slot_.reelIndent < 0) {
            problem("reelIndent", "the indent cannot be negative (" + text(slot_.reelIndent) + ")");
            return false;
        }
        // The window is only measured when the height itself is in range; otherwise a bad height
        // would be reported a second time as a bad indent. With 4 rows and an indent of 2 the
        // window has 4 - 2 * 2 = 0 rows and is refused.
        if (height && windowRows() < 1) {
            problem("reelIndent", "an indent of " + text(slot_.reelIndent) +
                                      " rows at the top and at the bottom "
                                      "leaves no row in the window of a " +
                                      text(slot_.reelHeight) +
                                      "-row reel; reelHeight - 2 * reelIndent must be at least 1");
            return false;
        }
        return reels && height;
    }

    // Both bounds are inclusive. At most one problem is added, and false tells checkGeometry that
    // the value must not be used as a count.
    bool checkRange(const char* path, int value, int lowest, int highest, const char* one, const char* many) {
        if (value < lowest) {
            problem(path, "a machine needs at least " + counted(static_cast<std::size_t>(lowest), one, many) +
                              ", not " + text(value));
            return false;
        }
        if (value > highest) {
            problem(path, "a machine has at most " + counted(static_cast<std::size_t>(highest), one, many) + ", not " +
                              text(value));
            return false;
        }
        return true;
    }

    // The result of checkGeometry is passed in because the spin of the last reel depends on
    // numberOfReels.
    void checkTiming(bool geometry) {
        bool times = true;
        // Each time is paired with the path it is reported at. The loop goes through the whole
        // table, so several negative times give several problems; 0 is accepted here.
        const std::pair<const char*, float> durations[] = {
            {"spinTime", slot_.spinTime},
            {"spinTimeIncPerReel", slot_.spinTimeIncPerReel},
            {"spinTimeScatterAnticipation", slot_.spinTimeScatterAnticipation},
            {"easeOutTime", slot_.easeOutTime},
            {"wins.showWinTime", machine_.wins.showWinTime},
            {"wins.delayBetweenShowingWins", machine_.wins.delayBetweenShowingWins}};
        for (const auto& [path, seconds] : durations) {
            if (seconds < 0) {
                problem(path, "a time cannot be negative (" + text(seconds) + " seconds)");
                times = false;
            }
        }
        // checkSpinSteps divides by spinningSpeed, so a value that is not above 0 ends the timing
        // checks here.
        if (!(slot_.spinningSpeed > 0)) {
            problem("spinningSpeed",
                    "a reel step needs a positive number of seconds, not " + text(slot_.spinningSpeed));
            return;
        }
        // With negative times the first reel need not be the one that spins shortest, so the
        // comparison of the first and last reel is left out until the times are valid.
        if (geometry && times) checkSpinSteps();
    }

    // A reel spins for spinTime + spinTimeIncPerReel * reel index - 1 seconds, in whole steps of
    // spinningSpeed. The first reel spins the shortest time, the last one the longest.
    void checkSpinSteps() {
        // Gives the number of steps and hands the seconds back through the reference for the
        // messages. With spinTime 2, spinTimeIncPerReel 0.5 and 5 reels, the last reel spins 2 +
        // 2.5 - 1 = 3.5 seconds, about 70 steps of 0.05 seconds.
        auto steps = [this](int reelIndex, float& seconds) {
            seconds = slot_.spinTime + slot_.spinTimeIncPerReel * static_cast<float>(reelIndex) - 1;
            return static_cast<double>(seconds / slot_.spinningSpeed);
        };
        float first = 0;
        // With spinTime 1 and no increment, reel 1 has 1 + 0 - 1 = 0 seconds and so 0 steps, which
        // is refused. Once reel 1 gets a full step the others do too, as the increment is not
        // negative here.
        if (steps(1, first) < 1) {
            problem("spinTime", "reel 1 spins for spinTime + spinTimeIncPerReel - 1 = " + text(first) +
                                    " seconds, less than one step of spinningSpeed (" + text(slot_.spinningSpeed) +
                                    " seconds), and would never stop; raise spinTime or spinTimeIncPerReel");
            return;
        }
        float last = 0;
        // The quotient stays a double, since a tiny spinningSpeed can make it far too large for an
        // integer.
        if (steps(slot_.numberOfReels, last) > static_cast<double>(MAX_SPIN_STEPS)) {
            problem("spinningSpeed", "reel " + text(slot_.numberOfReels) + " would make more than " +
                                         text(MAX_SPIN_STEPS) + " steps of " + text(slot_.spinningSpeed) +
                                         " seconds in its " + text(last) + " seconds of spinning");
        }
    }

    // --- pictures

    bool checkSymbols() {
        if (machine_.symbolTemplates.empty()) {
            problem("symbolTemplates", "the machine has no symbols; list the picture of each symbol");
            return false;
        }
        if (symbolCount() > MAX_SYMBOLS) {
            problem("symbolTemplates",
                    "the machine has " + text(symbolCount()) + " symbols; it may have at most " + text(MAX_SYMBOLS));
            return false;
        }
        return true;
    }

    // The symbols' pictures only when the list of symbols is sound.
    void checkPictures(bool symbols) {
        for (std::size_t i = 0; symbols && i < machine_.symbolTemplates.size(); ++i) {
            const AssetRef& asset = machine_.symbolTemplates[i];
            if (!asset) {
                problem(engine::indexPath("symbolTemplates", i), "every symbol needs a picture; this entry is null");
            } else {
                loadSprite(engine::indexPath("symbolTemplates", i), *asset);
            }
        }
        checkOptionalPictures("symbolBgTemplates", machine_.symbolBgTemplates);
        checkOptionalPictures("winboxTemplates", machine_.winboxTemplates);
        if (machine_.lineboxTemplate) loadSprite("lineboxTemplate", *machine_.lineboxTemplate);
        for (std::size_t i = 0; i < machine_.linkedSymbols.size(); ++i) {
            checkOptionalPictures(engine::childPath(engine::indexPath("symbolInfo", i), "linkedSymbol"),
                                  machine_.linkedSymbols[i]);
        }
    }

    void checkOptionalPictures(const std::string& path, const std::vector<AssetRef>& assets) {
        for (std::size_t i = 0; i < assets.size(); ++i) {
            if (assets[i]) loadSprite(engine::indexPath(path, i), *assets[i]);
        }
    }

    // Loads a picture to see that it can be shown, reporting it at path when it cannot.
    void loadSprite(const std::string& path, const std::string& asset) {
        // Without a usable scale no picture loads; that is one problem, reported for pixelsPerUnit.
        if (!(machine_.pixelsPerUnit > 0)) return;
        // The loaded picture is dropped at the end of the function; only whether it loaded, and
        // the loader's message if not, is used.
        auto loaded = loadMachineSprite(machine_, asset);
        if (!loaded) problem(path, loaded.error().message);
    }

    // Lists that run parallel to the symbols may be shorter (their missing entries are empty or
    // default), but an entry past the last symbol belongs to no symbol.
    void checkListLengths() {
        // symbolFrequencies is left out because it may not be shorter either: checkWeights asks
        // for exactly one weight per symbol.
        const std::pair<const char*, std::size_t> lists[] = {{"symbolBgTemplates", machine_.symbolBgTemplates.size()},
                                                             {"winboxTemplates", machine_.winboxTemplates.size()},
                                                             {"symbolInfo", slot_.symbolInfo.size()},
                                                             {"reelFrequencies", slot_.reelFrequencies.size()}};
        for (const auto& [path, size] : lists) {
            // With 5 symbols, a list of 3 entries or of 5 passes; one of 6 is reported, as its
            // entry 5 would belong to a sixth symbol.
            if (size <= machine_.symbolTemplates.size()) continue;
            problem(path, "has " + counted(size, "entry", "entries") + " but the machine has " +
                              counted(machine_.symbolTemplates.size(), "symbol", "symbols") +
                              "; entry i belongs to symbol i");
        }
    }

    // --- weights and the draw

    bool checkWeights() {
        bool ok = true;
        if (slot_.symbolFrequencies.size() != machine_.symbolTemplates.size()) {
            problem("symbolFrequencies", "has " + counted(slot_.symbolFrequencies.size(), "weight", "weights") +
                                             " for " + counted(machine_.symbolTemplates.size(), "symbol", "symbols") +
                                             "; give one weight per symbol");
            ok = false;
        }
        ok = checkNonNegative("symbolFrequencies", slot_.symbolFrequencies) && ok;
        for (std::size_t i = 0; i < slot_.reelFrequencies.size(); ++i) {
            ok = checkNonNegative(engine::childPath(engine::indexPath("reelFrequencies", i), "freq"),
                                  slot_.reelFrequencies[i].freq) &&
                 ok;
        }
        for (int symbol = 0; symbol < symbolCount(); ++symbol) ok = checkPerReelWeights(symbol) && ok;
        return ok && checkWeightSums();
    }

    bool checkNonNegative(const std::string& path, const std::vector<int>& weights) {
        bool ok = true;
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (weights[i] >= 0) continue;
            problem(engine::indexPath(path, i), "a weight cannot be negative (" + text(weights[i]) + ")");
            ok = false;
        }
        return ok;
    }

    bool checkPerReelWeights(int symbol) {
        if (!properties(symbol).perReelFrequency) return true;
        auto index = static_cast<std::size_t>(symbol);
        if (index >= slot_.reelFrequencies.size()) {
            problem(engine::childPath(engine::indexPath("symbolInfo", index), "perReelFrequency"),
                    "symbol " + text(symbol) + " takes its weights per reel, but reelFrequencies has no entry " +
                        text(symbol) + " for it");
            return false;
        }
        std::size_t weights = slot_.reelFrequencies[index].freq.size();
        if (weights == static_cast<std::size_t>(slot_.numberOfReels)) return true;
        problem(engine::childPath(engine::indexPath("reelFrequencies", index), "freq"),
                "has " + counted(weights, "weight", "weights") + " for " +
                    counted(static_cast<std::size_t>(slot_.numberOfReels), "reel", "reels") + "; symbol " +
                    text(symbol) + " takes its weights per reel, so give one weight per reel");
        return false;
    }

    // A draw picks a point from 1 to the sum of the weights plus one, which must fit in 32 bits.
    bool checkWeightSums() {
        // Reels count from 0 in the look-ups and from 1 in the messages. The check stops at the
        // first reel that is too heavy, because the weights that apply to all reels would give the
        // same problem on every one.
        for (int reel = 0; reel < slot_.numberOfReels; ++reel) {
            long long sum = reelWeight(slot_, symbolCount(), reel);
            // The comparison is strict to leave room for the extra 1: a sum of 2147483646 passes,
            // as the point drawn can then reach 2147483647, while a sum of 2147483647 is refused.
            if (sum < LARGEST_COUNT) continue;
            problem("symbolFrequencies", "the weights on reel " + text(reel + 1) + " add up to " + text(sum) +
                                             ", more than the " + text(LARGEST_COUNT - 1) + " a draw can take");
            return false;
        }
        return true;
    }

    // Every reel must always find a symbol to draw (the rule is explained with canAlwaysDraw).
    void checkDrawable() {
        // Collects the reels in order so that one problem covers them all; the + 1 turns the index
        // into the number a reader counts by.
        std::vector<int> stuck;
        for (int reel = 0; reel < slot_.numberOfReels; ++reel) {
            if (!canAlwaysDraw(slot_, symbolCount(), reel)) stuck.push_back(reel + 1);
        }
        if (stuck.empty()) return;
        problem("symbolFrequencies",
                "on " + reelList(stuck, slot_.numberOfReels) +
                    " no symbol can always be drawn; the draw takes a symbol that is active, has a weight there, "
                    "is not a Mid or Top chain piece and is below its caps, so give one such symbol no cap "
                    "(clampPerReel 0), or caps that add up to the " +
                    text(slot_.reelHeight) + " rows of a reel");
    }

    // --- chains

    void checkChains() {
        // Goes through the pieces that must name a successor. The walk along the chain only starts
        // from a link that is itself valid, so a bad link gives one problem and not two.
        for (int symbol = 0; symbol < symbolCount(); ++symbol) {
            if (!namesNextPiece(properties(symbol))) continue;
            if (checkLink(symbol)) checkChainEnds(symbol);
        }
    }

    // A Mid or Bottom piece names the piece that enters right after it, above it.
    bool checkLink(int symbol) {
        SlotSymbolInfo piece = properties(symbol);
        std::string path = engine::childPath(engine::indexPath("symbolInfo", static_cast<std::size_t>(symbol)), "link");
        std::string kind = piece.linkPosition == LinkPosition::Mid ? "a Mid" : "a Bottom";
        std::string range = "a symbol index from 1 to " + text(symbolCount() - 1);
        if (symbolCount() < 2) {
            problem(path, kind +
                              " chain piece must name the next piece of its chain, but the machine has no other "
                              "symbol");
        } else if (piece.link == 0) {
            problem(path, kind + " chain piece must name the next piece of its chain (" + range + "); 0 names none");
        } else if (piece.link < 1 || piece.link >= symbolCount()) {
            problem(path, text(piece.link) + " names no symbol; a link is " + range);
        } else if (!properties(piece.link).linked) {
            problem(path, "symbol " + text(piece.link) +
                              " is not a chain piece (its linked is false); link to the "
                              "next piece of this chain, or mark that symbol as linked");
        } else {
            return true;
        }
        return false;
    }

    // Following the links from a piece must reach a Top piece; a loop would never let the reel
    // draw anything else. The loop is reported once, at its lowest symbol.
    void checkChainEnds(int symbol) {
        // Holds the pieces in the order they were visited. No piece is added twice and there are
        // only symbolCount() of them, so the walk ends even on a loop.
        std::vector<int> walked{symbol};
        int next = properties(symbol).link;
        // The links further along have not necessarily been checked yet, so the range is tested at
        // each step. The walk ends quietly at a link that leads nowhere, which checkLink reports
        // for the piece that holds it, and at a piece that names no next one.
        while (next >= 1 && next < symbolCount() && namesNextPiece(properties(next))) {
            auto seen = std::find(walked.begin(), walked.end(), next);
            if (seen != walked.end()) {
                // The walk runs once from each piece, so a loop is met several times. With 2 -> 5
                // -> 3 -> 2 the walk from 2 returns to 2, the lowest, and reports it; the walks
                // from 5 and 3 find 2 to be lower and stay silent. A piece 1 that leads into the
                // loop from outside returns to 5 or another member and not to itself, so it stays
                // silent too.
                if (*std::min_element(seen, walked.end()) == symbol && *seen == symbol) reportLoop(walked);
                return;
            }
            walked.push_back(next);
            next = properties(next).link;
        }
    }

    void reportLoop(const std::vector<int>& loop) {
        std::string chain;
        for (int piece : loop) chain += text(piece) + " -> ";
        chain += text(loop.front());
        problem(engine::childPath(engine::indexPath("symbolInfo", static_cast<std::size_t>(loop.front())), "link"),
                "the chain " + chain +
                    " goes round in a loop and never reaches its Top piece; a reel that drew it "
                    "would show nothing else");
    }

    // --- symbol sets and pays

    bool checkSets() {
        // Returns true only when there is a pay table and a name for each set and every symbol
        // index is valid, which is what checkPays needs to read the lists without further tests.
        if (slot_.symbolSets.empty()) {
            problem("symbolSets", "the machine has no symbol sets, so nothing can pay; define at least one");
            return false;
        }
        std::size_t sets = slot_.symbolSets.size();
        bool ok = checkParallel("setPays", slot_.setPays.size(), sets, "pay table", "pay tables");
        ok = checkParallel("symbolSetNames", slot_.symbolSetNames.size(), sets, "name", "names") && ok;
        // Runs for every set even when the parallel lists differ in length, as it reads symbolSets
        // alone.
        for (std::size_t i = 0; i < sets; ++i) ok = checkSetSymbols(i) && ok;
        return ok;
    }

    bool checkParallel(const char* path, std::size_t size, std::size_t sets, const char* one, const char* many) {
        if (size == sets) return true;
        problem(path, "has " + counted(size, one, many) + " for " + counted(sets, "symbol set", "symbol sets") +
                          "; give one per set, in the same order");
        return false;
    }

    bool checkSetSymbols(std::size_t set) {
        bool ok = true;
        const std::vector<int>& symbols = slot_.symbolSets[set].symbols;
        std::string path = engine::childPath(engine::indexPath("symbolSets", set), "symbols");
        std::set<int> seen;
        for (std::size_t i = 0; i < symbols.size(); ++i) {
            if (symbols[i] < 0 || symbols[i] >= symbolCount()) {
                problem(engine::indexPath(path, i),
                        text(symbols[i]) + " names no symbol; the symbols are 0 to " + text(symbolCount() - 1));
                ok = false;
            } else if (!seen.insert(symbols[i]).second) {
                problem(engine::indexPath(path, i), "symbol " + text(symbols[i]) + " is already in this set");
                ok = false;
            }
        }
        return ok;
    }

    bool checkPays() {
        bool ok = true;
        for (std::size_t set = 0; set < slot_.symbolSets.size(); ++set) {
            std::string path = engine::indexPath("setPays", set);
            const PaysWrapper& pays = slot_.setPays[set];
            bool entries = true;
            for (std::size_t i = 0; i < pays.pays.size(); ++i) {
                if (pays.pays[i] >= 0) continue;
                problem(engine::indexPath(engine::childPath(path, "pays"), i),
                        "a pay cannot be negative (" + text(pays.pays[i]) + "); write 0 for no pay");
                entries = false;
            }
            bool covered =
                slot_.symbolSets[set].typeofSet == SetsType::scatter ? checkScatterPays(set) : checkLinePays(set);
            ok = ok && entries && covered;
        }
        return ok;
    }

    // A line matches from the first reel on, one symbol per reel: runs of 1 to numberOfReels.
    bool checkLinePays(std::size_t set) {
        const std::vector<int>& pays = slot_.setPays[set].pays;
        if (slot_.symbolSets[set].symbols.empty() || pays.size() >= static_cast<std::size_t>(slot_.numberOfReels)) {
            return true;
        }
        problem(engine::childPath(engine::indexPath("setPays", set), "pays"),
                "has " + counted(pays.size(), "entry", "entries") + ", but a line can match on all " +
                    text(slot_.numberOfReels) + " reels; give a pay for each run from 1 to " +
                    text(slot_.numberOfReels) + " symbols");
        return false;
    }

    // The pays cover every count that can land in the windows of all reels; the anticipation
    // flags every count that a reel before the last can leave, below numberOfReels.
    bool checkScatterPays(std::size_t set) {
        const PaysWrapper& pays = slot_.setPays[set];
        std::string path = engine::indexPath("setPays", set);
        long long landed = largestScatterCount(slot_, symbolCount(), slot_.symbolSets[set], slot_.numberOfReels);
        long long looked =
            std::min(largestScatterCount(slot_, symbolCount(), slot_.symbolSets[set], slot_.numberOfReels - 1),
                     static_cast<long long>(slot_.numberOfReels - 1));
        bool ok = true;
        if (static_cast<long long>(pays.pays.size()) < landed) {
            problem(engine::childPath(path, "pays"),
                    "has " + counted(pays.pays.size(), "entry", "entries") + ", but up to " +
                        counted(static_cast<std::size_t>(landed), "symbol", "symbols") +
                        " of this scatter set can land at once; give a "
                        "pay for each count from 1 to " +
                        text(landed) + ", or cap its symbols lower (clampPerReel, clampTotal)");
            ok = false;
        }
        if (static_cast<long long>(pays.anticipate.size()) < looked) {
            problem(engine::childPath(path, "anticipate"),
                    "has " + counted(pays.anticipate.size(), "entry", "entries") +
                        ", but the reels look it up for counts up to " + text(looked) +
                        "; give one entry for each count from 1 to " + text(looked));
            ok = false;
        }
        return ok;
    }

    // --- paylines

    bool checkLines() {
        // Returns true only when there is at least one payline and each has a valid row on every
        // reel; checkLargestWin relies on the list not being empty.
        if (slot_.lines.empty()) {
            problem("lines", "the machine has no paylines; define at least one");
            return false;
        }
        bool ok = true;
        for (std::size_t line = 0; line < slot_.lines.size(); ++line) ok = checkLine(line) && ok;
        return ok;
    }

    bool checkLine(std::size_t line) {
        const std::vector<int>& rows = slot_.lines[line].positions;
        std::string path = engine::childPath(engine::indexPath("lines", line), "positions");
        auto reels = static_cast<std::size_t>(slot_.numberOfReels);
        if (rows.size() != reels) {
            std::string has =
                rows.empty() ? "this one has none" : "this one has " + counted(rows.size(), "row", "rows");
            problem(path, "a payline needs one row for each of the " + counted(reels, "reel", "reels") + "; " + has);
            return false;
        }
        bool ok = true;
        for (std::size_t reel = 0; reel < rows.size(); ++reel) {
            if (rows[reel] >= 0 && rows[reel] < slot_.reelHeight) continue;
            problem(engine::indexPath(path, reel), "row " + text(rows[reel]) +
                                                       " lies outside the reel; its rows are 0 (the top) to " +
                                                       text(slot_.reelHeight - 1));
            ok = false;
        }
        return ok;
    }

    // --- the look of the paylines

    void checkLineLook() {
        // machine_.lines is how the paylines are drawn; the paylines themselves are in
        // slot_.lines.
        const PaylineLook& look = machine_.lines;
        if (!(look.payLineWidth > 0)) {
            problem("payLineWidth", "a payline needs a positive width, not " + text(look.payLineWidth) +
                                        "; set linesEnabled to false to draw no paylines");
        }
        if (look.strokeWidth < 0) {
            problem("strokeWidth",
                    "an outline width cannot be negative (" + text(look.strokeWidth) + "); write 0 for no outline");
        }
        checkColor("payLineColor1", look.payLineColor1);
        checkColor("payLineColor2", look.payLineColor2);
        checkColor("strokeColor", look.strokeColor);
    }

    void checkColor(const char* path, engine::Color color) {
        const float channels[] = {color.r, color.g, color.b, color.a};
        for (std::size_t i = 0; i < std::size(channels); ++i) {
            if (channels[i] >= 0 && channels[i] <= 1) continue;
            problem(engine::indexPath(path, i), "a colour channel runs from 0 to 1, not " + text(channels[i]));
        }
    }

    // --- bets and the purse

    bool checkBets() {
        const std::vector<BetsWrapper>& bets = slot_.betsPerLine;
        bool ok = true;
        for (std::size_t i = 0; i < bets.size(); ++i) {
            std::string path = engine::childPath(engine::indexPath("betsPerLine", i), "value");
            if (bets[i].value < 1) {
                problem(path, "a bet per line must be at least 1 credit, not " + text(bets[i].value));
                ok = false;
            } else if (i > 0 && bets[i - 1].value >= 1 && bets[i].value <= bets[i - 1].value) {
                problem(path, text(bets[i].value) + " does not come above the bet before it (" +
                                  text(bets[i - 1].value) + "); list the bets from lowest to highest");
                ok = false;
            }
        }
        bool selectable = std::any_of(bets.begin(), bets.end(), [](const BetsWrapper& bet) { return bet.canBet; });
        if (!bets.empty() && !selectable) {
            problem("betsPerLine", "no bet has canBet set, so the player could not bet; enable at least one");
        }
        return ok;
    }

    void checkCredits() {
        // Both indexes follow the same rule and are checked separately, so each is reported at its
        // own path.
        const MachineCredits& credits = machine_.credits;
        checkBetIndex("credits.betPerLineDefaultIndex", credits.betPerLineDefaultIndex);
        checkBetIndex("credits.betPerLineIndex", credits.betPerLineIndex);
        if (credits.credits < 0) {
            problem("credits.credits", "the credits cannot be negative (" + text(credits.credits) + ")");
        }
        auto lines = static_cast<int>(slot_.lines.size());
        // Without paylines there is no range to hold linesPlayed to; the empty list itself is a
        // problem for checkLines.
        if (lines > 0 && (credits.linesPlayed < 1 || credits.linesPlayed > lines)) {
            problem("credits.linesPlayed", text(credits.linesPlayed) + " lines cannot be played on a machine with " +
                                               counted(slot_.lines.size(), "payline", "paylines") + "; give 1 to " +
                                               text(lines));
        }
    }

    // Without authored bets the machine has the one bet of 1 credit, index 0.
    void checkBetIndex(const char* path, int index) {
        // With three bets the indexes 0 to 2 pass. With none, betCount() is 1 and only 0 does.
        if (index >= 0 && index < betCount()) return;
        std::string bets = betCount() == 1 ? "the only bet is 0" : "bets run from 0 to " + text(betCount() - 1);
        problem(path, text(index) + " names no bet; " + bets);
    }

    // The total bet and the largest win of a spin are 32-bit credit counts.
    void checkLargestWin() {
        // Starting at 1 covers a machine without authored bets, whose one bet is 1 credit. A bet
        // counts here even if its canBet is off.
        long long bet = 1;
        for (const BetsWrapper& entry : slot_.betsPerLine) bet = std::max<long long>(bet, entry.value);
        auto lines = static_cast<long long>(slot_.lines.size());
        // The total bet is checked first and ends the method when it is too large, so the win is
        // only worked out for a bet that can be counted.
        if (bet * lines > LARGEST_COUNT) {
            problem("betsPerLine", "the highest bet per line (" + text(bet) + ") on all " + text(lines) +
                                       " paylines makes a total bet too large to count (at most " +
                                       text(LARGEST_COUNT) + " credits)");
            return;
        }
        // Every line can win at once, but each is taken to pay for its best set only, so line pays
        // enter as a maximum. Scatter sets pay once per spin, independently of the lines and of
        // each other, so their best pays are added.
        long long linePay = 0;
        long long scatterPays = 0;
        for (std::size_t set = 0; set < slot_.symbolSets.size(); ++set) {
            const std::vector<int>& pays = slot_.setPays[set].pays;
            long long best = pays.empty() ? 0 : *std::max_element(pays.begin(), pays.end());
            if (slot_.symbolSets[set].typeofSet == SetsType::scatter) {
                scatterPays += best;
            } else {
                linePay = std::max(linePay, best);
            }
        }
        // With a bet of 5, 20 paylines, a best line pay of 1000 and scatter pays of 500, this is 5
        // * (20 * 1000 + 500) = 102500 credits. It is an upper bound: the reels may not be able to
        // show all these wins together.
        long long win = bet * (lines * linePay + scatterPays);
        if (win <= LARGEST_COUNT) return;
        problem("setPays", "the largest win of one spin at the highest bet (" + text(win) +
                               " credits) is too large to count (at most " + text(LARGEST_COUNT) + " credits)");
    }

    const MachineFile& machine_;
    const SlotConfig& slot_;
    PictureCheck pictures_;
    std::vector<MachineProblem> problems_;
};

}  // namespace

std::vector<MachineProblem> validateMachine(const MachineFile& machine, PictureCheck pictures) {
    return MachineValidator(machine, pictures).run();
}

std::vector<MachineProblem> pictureProblems(const MachineFile& machine) {
    return MachineValidator(machine, PictureCheck::required).runPictures();
}

std::vector<MachineProblem> checkMachineFile(const std::filesystem::path& file) {
    MachineResult<MachineFile> machine = readMachineFile(file);
    // A file that could not be read into a machine gives only the reader's problems, as there is
    // nothing to validate.
    if (!machine) return machine.error();
    return validateMachine(machine.value());
}

namespace {

// The draw stays quick and fair on such a reel (after a few refusals it picks among the drawable symbols alone),
// but nearly all of the reel's weight then means nothing, which is most likely a slip in the weights.
std::optional<MachineProblem> vanishingWeightWarning(const MachineFile& machine) {
    // Expects a validated machine, since the look-ups take one weight per symbol, and per reel
    // where asked, for granted.
    const SlotConfig& slot = machine.slot;
    auto symbols = static_cast<int>(machine.symbolTemplates.size());
    std::vector<int> reels;
    int quoted = 0;
    long long least = 0;
    long long weight = 1;
    for (int reel = 0; reel < slot.numberOfReels; ++reel) {
        long long drawable = leastDrawableWeight(slot, symbols, reel);
        long long total = reelWeight(slot, symbols, reel);
        // Multiplying instead of dividing keeps the test exact. Of a total weight of 3000000, a
        // drawable weight of 3 is enough and one of 2 is warned about, as 2000000 is less than
        // 3000000. A reel whose weights add up to 0 is passed over.
        if (drawable * VANISHING_SHARE >= total) continue;
        // The message quotes the reel of the smallest share.
        if (reels.empty() || drawable * weight < least * total) {
            quoted = reel + 1;
            least = drawable;
            weight = total;
        }
        reels.push_back(reel + 1);
    }
    if (reels.empty()) return std::nullopt;
    // With one reel in the list the message has already named it, so the number is not repeated.
    std::string where = reels.size() == 1 ? "" : " on reel " + text(quoted);
    return MachineProblem{
        "symbolFrequencies",
        "on " + reelList(reels, slot.numberOfReels) +
            " the symbols a draw may take can hold less than one in a million of the weight (as little as " +
            text(least) + " of " + text(weight) + where +
            "); the rest lies on inactive symbols, Mid or Top chain pieces or symbols at their caps, so those "
            "weights hardly count: lower them"};
}

// A reel takes one step a frame at most, so a spinningSpeed shorter than a frame stretches the spin, and a
// spin that long reads as a game that hangs. The warning takes the common display rate of 60 frames a second.
std::optional<MachineProblem> longSpinWarning(const SlotConfig& slot) {
    static constexpr double FRAME = 1.0 / 60.0;
    // A time of whole frames held as a float (1/60 becomes 0.016666668) counts as those frames, not one more.
    static constexpr double ROUNDING = 1e-6;
    // The frames a wait takes: rounded up, and at least one. A wait of 0.02 seconds is 1.2 frames
    // and takes 2, while one of 0 seconds still takes 1.
    auto framesOf = [](double seconds) { return std::max(1.0, std::ceil(seconds / FRAME - ROUNDING)); };
    // The reel that spins longest: the last one, or the first if the time shrinks from reel to
    // reel.
    int reel = slot.spinTimeIncPerReel >= 0 ? slot.numberOfReels : 1;
    float authored = slot.spinTime + slot.spinTimeIncPerReel * static_cast<float>(reel) - 1;
    // The same formula as in checkSpinSteps, cut to whole steps. It divides by spinningSpeed, so
    // the machine must have passed validation, which refuses 0.
    auto steps = static_cast<long long>(authored / slot.spinningSpeed);
    // An authored 4.5 seconds in steps of 0.005 makes 900 steps. Each takes a whole frame, so they
    // last 900 / 60 = 15 seconds; an easeOutTime of 0.3 seconds adds 18 frames, giving 15.3 in
    // all, which is over the limit.
    double lasting = (static_cast<double>(steps) * framesOf(slot.spinningSpeed) + framesOf(slot.easeOutTime)) * FRAME;
    if (lasting <= LONGEST_SPIN_SECONDS) return std::nullopt;
    std::string spins =
        "reel " + text(reel) + " spins for about " + text(static_cast<long long>(std::lround(lasting))) +
        " seconds at 60 frames a second, longer than " + text(static_cast<long long>(LONGEST_SPIN_SECONDS));
    // Decides which setting the warning points to. When a step lasts a frame or more, the advice
    // is to shorten the spin itself; when it is shorter, the frames stretch the spin beyond its
    // authored time, and the advice is to lengthen the step.
    if (static_cast<double>(slot.spinningSpeed) >= FRAME) {
        return MachineProblem{"spinTime", spins + " (spinTime + spinTimeIncPerReel x " + text(reel) +
                                              " - 1 seconds and the final step of easeOutTime); shorten the spin"};
    }
    return MachineProblem{"spinningSpeed", spins + ", not the " + text(authored) +
                                               " seconds of spinTime and "
                                               "spinTimeIncPerReel: its " +
                                               text(steps) + " steps of " + text(slot.spinningSpeed) +
                                               " seconds take a frame each at least; make "
                                               "spinningSpeed 0.0167 (a 60th of a second) or more"};
}

}  // namespace

// Meant for a machine that validateMachine found no problem in, as both warnings calculate with
// its weights and times unchecked. The weight warning comes before the spin warning.
std::vector<MachineProblem> machineWarnings(const MachineFile& machine) {
    std::vector<MachineProblem> warnings;
    // Each warning is taken by value because the elements of a braced list are const; moving from
    // the copy is what lets its strings go into the result without another copy.
    for (auto warning : {vanishingWeightWarning(machine), longSpinWarning(machine.slot)}) {
        if (warning) warnings.push_back(std::move(*warning));
    }
    return warnings;
}

}  // namespace core
