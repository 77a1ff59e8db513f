// The readouts of line and scatter wins are in upper case letter by letter,
// whatever the script of the set's name.
#include <gtest/gtest.h>

#include <string>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/support/test_machine.h"
#include "wins/slot_compute.h"

namespace wins {
namespace {

using core::SetsType;
using core::Slot;

constexpr int STAR = 0;
constexpr int PEARL = 1;
constexpr int SAND = 2;

// Three reels of one row, one payline through it: a line set of stars and a scatter set of pearls.
Slot& namedSetsMachine(engine::Engine& engine, const std::string& lineSet, const std::string& scatterSet) {
    return *testsupport::buildTestMachine(engine, 3, [&](Slot& slot) {
                slot.numberOfReels = 3;
                slot.reelHeight = 1;
                slot.reelIndent = 0;
                slot.lines = {{{0, 0, 0}}};
                slot.symbolSets = {{SetsType::normal, {STAR}}, {SetsType::scatter, {PEARL}}};
                slot.setPays = {{{0, 0, 50}}, {{0, 20, 0}}};
                slot.symbolSetNames = {lineSet, scatterSet};
            }).slot;
}

TEST(WinReadouts, UpperCaseLettersOutsideAsciiToo) {
    engine::Engine engine;
    Slot& slot = namedSetsMachine(engine, "étoiles", "perles nacrées");
    slot.refs.credits->betPerLine = 1;
    slot.refs.credits->linesPlayed = 1;
    auto& compute = *slot.object().getComponent<SlotCompute>();

    testsupport::setStandingSymbols(slot, {{STAR}, {STAR}, {STAR}});
    compute.calculateAllLinesWins();
    ASSERT_EQ(compute.lineResultData.size(), 1U);
    EXPECT_EQ(compute.lineResultData[0]->readout, "3 ÉTOILES ON LINE 1 PAYS 50");

    testsupport::setStandingSymbols(slot, {{PEARL}, {SAND}, {PEARL}});
    compute.calculateAllLinesWins();
    ASSERT_EQ(compute.lineResultData.size(), 1U);
    EXPECT_EQ(compute.lineResultData[0]->readout, "2 PERLES NACRÉES SCATTER PAYS 20");
}

}  // namespace
}  // namespace wins
