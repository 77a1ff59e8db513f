#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/symbol_draw.h"

namespace core {
namespace {

// A random source that hands out scripted points, 1-based as RNGManager::getRandomRange(source, 1, total + 1)
// gives them, and records the total each was drawn for.
class ScriptedPoints {
public:
    explicit ScriptedPoints(std::vector<std::uint32_t> points) : points_(std::move(points)) {}

    std::uint32_t operator()(int total) {
        totals.push_back(total);
        // A draw past the script is a fault of the case; the point above every total ends it visibly.
        return next_ < points_.size() ? points_[next_++] : static_cast<std::uint32_t>(total) + 1;
    }

    std::vector<int> totals;

private:
    std::vector<std::uint32_t> points_;
    std::size_t next_ = 0;
};

SlotSymbolInfo chainPiece(LinkPosition position, int next) {
    SlotSymbolInfo info;
    info.linked = true;
    info.linkPosition = position;
    info.link = next;
    return info;
}

SlotSymbolInfo capped(int perReel, int total = 0) {
    SlotSymbolInfo info;
    info.clampPerReel = perReel;
    info.clampTotal = total;
    return info;
}

SlotSymbolInfo inactive() {
    SlotSymbolInfo info;
    info.active = false;
    return info;
}

struct DrawCase {
    const char* name;
    // Three symbols on reel key 1 unless the case changes them; weights 1, 1, 1 and default properties.
    std::function<void(SlotConfig&)> configure;
    // Copies of each symbol standing on the reel and on all reels.
    std::vector<int> onReel;
    std::vector<int> inTotal;
    std::vector<std::uint32_t> points;
    int expected;
    // The totals the points were drawn for, in order: which points the draw consumed.
    std::vector<int> drawnFor;
};

// One weighted draw per case through the draw rules, with the counts the case stands for. Every point the draw
// takes is scripted, so each case pins the symbol and the random numbers consumed.
TEST(SymbolDraw, TakesTheSymbolsTheRulesAcceptInTheOrderOfTheirPoints) {
    const std::vector<int> none = {0, 0, 0};
    // Every try of the draw on a reel whose weights add up to `total`, then the draws that follow them.
    auto afterRefusals = [](int total, std::vector<int> fallback) {
        std::vector<int> totals(MOST_REPEATED_DRAWS, total);
        totals.insert(totals.end(), fallback.begin(), fallback.end());
        return totals;
    };
    // Points that land on symbol 0 for every try, then the points that follow them.
    auto withRefusals = [](std::vector<std::uint32_t> fallback) {
        std::vector<std::uint32_t> points(MOST_REPEATED_DRAWS, 1);
        points.insert(points.end(), fallback.begin(), fallback.end());
        return points;
    };
    // clang-format off
    const DrawCase cases[] = {
        {"weights 1, 0, 3: point 1 is symbol 0", [](SlotConfig& c) { c.symbolFrequencies = {1, 0, 3}; }, none, none,
         {1}, 0, {4}},
        {"weights 1, 0, 3: point 2 passes the weightless symbol",
         [](SlotConfig& c) { c.symbolFrequencies = {1, 0, 3}; }, none, none, {2}, 2, {4}},
        {"weights per reel come from the reel's own entry",
         [](SlotConfig& c) {
             c.symbolInfo.resize(3);
             c.symbolInfo[0].perReelFrequency = true;
             c.reelFrequencies = {FrequencyWrapper(3)};
             c.reelFrequencies[0].freq = {1, 5, 1};
         },
         none, none, {5}, 0, {7}},
        {"a symbol below its per-reel cap is taken", [](SlotConfig& c) { c.symbolInfo = {capped(2)}; }, {1, 0, 0},
         none, {1}, 0, {3}},
        {"a symbol at its per-reel cap is drawn again", [](SlotConfig& c) { c.symbolInfo = {capped(2)}; }, {2, 0, 0},
         none, {1, 2}, 1, {3, 3}},
        {"a symbol at its total cap is drawn again", [](SlotConfig& c) { c.symbolInfo = {capped(2, 3)}; },
         {1, 0, 0}, {3, 0, 0}, {1, 3}, 2, {3, 3}},
        {"a total cap without a per-reel cap limits nothing", [](SlotConfig& c) { c.symbolInfo = {capped(0, 1)}; },
         {4, 0, 0}, {9, 0, 0}, {1}, 0, {3}},
        {"an inactive symbol is drawn again", [](SlotConfig& c) { c.symbolInfo = {inactive()}; }, none, none, {1, 2},
         1, {3, 3}},
        {"a chain enters through its bottom piece",
         [](SlotConfig& c) {
             c.symbolInfo = {chainPiece(LinkPosition::Top, 0), chainPiece(LinkPosition::Mid, 0),
                             chainPiece(LinkPosition::Bottom, 1)};
         },
         none, none, {1, 2, 3}, 2, {3, 3, 3}},
        {"a point above the total is drawn again", nullptr, none, none, {4, 2}, 1, {3, 3}},
        {"after the refusals, a point among the accepted symbols alone, by their weights",
         [](SlotConfig& c) {
             c.symbolFrequencies = {1, 2, 5, 3};
             c.symbolInfo = {inactive(), SlotSymbolInfo{}, capped(1)};
         },
         {0, 0, 1, 0}, none, withRefusals({3}), 3, afterRefusals(11, {5})},
        {"the last point of the refusals is still taken",
         [](SlotConfig& c) { c.symbolInfo = {inactive()}; }, none, none,
         [] {
             std::vector<std::uint32_t> points(MOST_REPEATED_DRAWS - 1, 1);
             points.push_back(3);
             return points;
         }(),
         2, afterRefusals(3, {})},
        {"the point among the accepted symbols is drawn again above their weight",
         [](SlotConfig& c) { c.symbolInfo = {inactive()}; }, none, none, withRefusals({3, 1}), 1,
         afterRefusals(3, {2, 2})},
        {"no symbol accepted: none after the refusals, and no further point",
         [](SlotConfig& c) { c.symbolInfo = {inactive(), inactive(), chainPiece(LinkPosition::Mid, 1)}; }, none,
         none, withRefusals({}), -1, afterRefusals(3, {})},
    };
    // clang-format on
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        SlotConfig config;
        config.symbolFrequencies = {1, 1, 1};
        if (c.configure) c.configure(config);
        std::vector<int> running;
        int total = 0;
        for (int symbol = 0; symbol < static_cast<int>(config.symbolFrequencies.size()); ++symbol) {
            total += drawWeight(config, symbol, 1).value_or(0);
            running.push_back(total);
        }
        auto copies = [](const std::vector<int>& counts, int symbol) {
            return static_cast<std::size_t>(symbol) < counts.size() ? counts[static_cast<std::size_t>(symbol)] : 0;
        };
        // The rule as the simulator asks it (counts at hand) and as the reels ask it (counts made on demand).
        auto accepts = [&](int symbol) {
            SymbolDrawRule rule(symbolProperties(config, symbol));
            bool given = rule.accepts(copies(c.onReel, symbol), copies(c.inTotal, symbol));
            bool counted = rule.acceptsCounting([&] { return copies(c.onReel, symbol); },
                                                [&] { return copies(c.inTotal, symbol); });
            EXPECT_EQ(given, counted) << "symbol " << symbol;
            return given;
        };
        ScriptedPoints points(c.points);
        EXPECT_EQ(drawSymbol(running, std::ref(points), accepts), c.expected);
        EXPECT_EQ(points.totals, c.drawnFor);
    }
}

TEST(SymbolDraw, AWeightPerReelWithoutItsEntryIsMissing) {
    SlotConfig config;
    config.symbolFrequencies = {4, 6};
    config.symbolInfo.resize(2);
    config.symbolInfo[1].perReelFrequency = true;
    config.reelFrequencies = {FrequencyWrapper(), FrequencyWrapper(2)};
    EXPECT_EQ(drawWeight(config, 0, 5), 4);
    EXPECT_EQ(drawWeight(config, 1, 1), 1);
    EXPECT_EQ(drawWeight(config, 1, 2), std::nullopt);
    EXPECT_EQ(drawWeight(config, 2, 0), std::nullopt);
}

}  // namespace
}  // namespace core
