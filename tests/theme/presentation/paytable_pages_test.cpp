// The paytable's pages as a machine's configuration makes them: which pages there are and in what order, what each
// lists, and the rules a page states for the wild, the chains, the jackpots and the paylines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/slot_config.h"
#include "theme/paytable_pages.h"

namespace theme {
namespace {

using core::SetsType;

// Symbols 0-6 pay in line sets; 7 is wild; 8 a scatter; 9, 10, 11 a chain's bottom, top and middle pieces.
core::SlotConfig machineWithEverything(int lineSets, int lines) {
    core::SlotConfig machine;
    machine.numberOfReels = 5;
    machine.reelHeight = 5;
    machine.reelIndent = 1;
    machine.symbolInfo.resize(12);
    machine.symbolInfo[7].isWild = true;
    auto chainPiece = [&](int symbol, core::LinkPosition position) {
        machine.symbolInfo[static_cast<std::size_t>(symbol)].linked = true;
        machine.symbolInfo[static_cast<std::size_t>(symbol)].linkName = "boat";
        machine.symbolInfo[static_cast<std::size_t>(symbol)].linkPosition = position;
    };
    chainPiece(9, core::LinkPosition::Bottom);
    chainPiece(10, core::LinkPosition::Top);
    chainPiece(11, core::LinkPosition::Mid);
    for (int set = 0; set < lineSets; ++set) {
        machine.symbolSets.push_back({SetsType::normal, {set}, 0, true});
        machine.setPays.push_back({{0, 0, 5, 10, 50}, {}, {}, {}});
        machine.symbolSetNames.push_back("Set" + std::to_string(set));
    }
    machine.symbolSets.push_back({SetsType::scatter, {8}, 0, false});
    machine.setPays.push_back({{0, 0, 2, 0, 100}, {}, {}, {}});
    machine.symbolSetNames.push_back("Jackpot");
    for (int line = 0; line < lines; ++line) machine.lines.push_back({{1, 2, 3, 2, 1}});
    return machine;
}

std::vector<std::string> titles(const std::vector<PaytablePage>& pages) {
    std::vector<std::string> shown;
    for (const PaytablePage& page : pages) shown.push_back(page.title);
    return shown;
}

TEST(PaytablePages, LineSetsSpecialsJackpotsAndPaylinesComeInOrderEachSplitOverAsManyPagesAsItNeeds) {
    const struct {
        int lineSets;
        int lines;
        bool jackpots;
        std::vector<std::string> titles;
    } cases[] = {
        {5, 20, true, {"LINE PAYS", "SPECIAL SYMBOLS", "JACKPOTS", "PAYLINES 1-10", "PAYLINES 11-20"}},
        {7,
         25,
         false,
         {"LINE PAYS 1/2", "LINE PAYS 2/2", "SPECIAL SYMBOLS", "PAYLINES 1-10", "PAYLINES 11-20", "PAYLINES 21-25"}},
        {6, 5, false, {"LINE PAYS", "SPECIAL SYMBOLS", "PAYLINES 1-5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lineSets << " sets, " << c.lines << " lines");
        PaytableOptions options;
        if (c.jackpots) options.jackpots = PaytableJackpots{"Jackpot", 5, "PEARLS", {1000, 10000, 100000}};
        const std::vector<PaytablePage> pages = buildPaytablePages(machineWithEverything(c.lineSets, c.lines), options);
        EXPECT_EQ(titles(pages), c.titles);
    }
}

TEST(PaytablePages, ASetListsItsSymbolsAndOnlyTheMatchCountsThatPay) {
    const std::vector<PaytablePage> pages = buildPaytablePages(machineWithEverything(7, 1), {});
    ASSERT_EQ(pages[1].sets.size(), 1U);
    EXPECT_EQ(setNamesOn(pages[1]), std::vector<std::string>{"Set6"});
    EXPECT_EQ(pages[1].sets[0].symbols, std::vector<int>{6});
    EXPECT_EQ(pages[1].sets[0].pays, (std::vector<std::pair<int, int>>{{3, 5}, {4, 10}, {5, 50}}));
    // The scatter's pays skip the count of 4, whose table entry is 0.
    EXPECT_EQ(pages[2].sets[0].pays, (std::vector<std::pair<int, int>>{{3, 2}, {5, 100}}));
}

TEST(PaytablePages, TheWildStandsInOnlyForLineSetsThatAllowItAndHaveAnotherMember) {
    core::SlotConfig machine = machineWithEverything(3, 1);
    machine.symbolSets[1].allowWilds = false;
    machine.symbolSets[2].symbols = {7};
    machine.symbolSets.push_back({SetsType::normal, {}, 0, true});
    machine.setPays.push_back({{1}, {}, {}, {}});
    machine.symbolSetNames.push_back("Empty");
    const std::vector<PaytablePage> pages = buildPaytablePages(machine, {});
    ASSERT_EQ(pages[1].kind, PaytablePageKind::specials);
    ASSERT_EQ(pages[1].wilds.size(), 1U);
    EXPECT_EQ(pages[1].wilds[0].symbol, 7);
    EXPECT_EQ(pages[1].wilds[0].substitutesFor, std::vector<std::string>{"Set0"});
}

TEST(PaytablePages, AChainListsItsPiecesFromTheTopDown) {
    const std::vector<PaytablePage> pages = buildPaytablePages(machineWithEverything(1, 1), {});
    ASSERT_EQ(pages[1].chains.size(), 1U);
    EXPECT_EQ(pages[1].chains[0].name, "boat");
    EXPECT_EQ(pages[1].chains[0].pieces, (std::vector<int>{10, 11, 9}));
}

TEST(PaytablePages, EachPotIsWonByItsCountOnAllTheMachinesLines) {
    PaytableOptions options;
    options.jackpots = PaytableJackpots{"Jackpot", 5, "PEARLS", {1043, 10000, 100000}};
    const std::vector<PaytablePage> pages = buildPaytablePages(machineWithEverything(1, 20), options);
    ASSERT_EQ(pages[2].kind, PaytablePageKind::jackpots);
    EXPECT_EQ(pages[2].jackpotSymbol, 8);
    ASSERT_EQ(pages[2].jackpots.size(), 3U);
    EXPECT_EQ(pages[2].jackpots[0].rule, "5 PEARLS ON ALL 20 LINES");
    EXPECT_EQ(pages[2].jackpots[0].amount, 1043);
    EXPECT_EQ(pages[2].jackpots[2].rule, "7 PEARLS ON ALL 20 LINES");

    // A machine without the jackpot set has no jackpot page, whatever the scene pays.
    options.jackpots->setName = "Pots";
    EXPECT_EQ(titles(buildPaytablePages(machineWithEverything(1, 1), options)),
              (std::vector<std::string>{"LINE PAYS", "SPECIAL SYMBOLS", "PAYLINES 1-1"}));
}

TEST(PaytablePages, DiagramsShowTheWindowRowsAndAnyOtherRowALinePassesThrough) {
    core::SlotConfig machine = machineWithEverything(1, 0);
    machine.lines = {{{1, 2, 3, 2, 1}}};
    PaytablePage page = buildPaytablePages(machine, {}).back();
    EXPECT_EQ(page.firstRow, 1);
    EXPECT_EQ(page.rowCount, 3);
    EXPECT_EQ(page.reelCount, 5);
    ASSERT_EQ(page.lines.size(), 1U);
    EXPECT_EQ(page.lines[0].rows, (std::vector<int>{1, 2, 3, 2, 1}));

    machine.lines.push_back({{0, 1, 2, 3, 4}});
    page = buildPaytablePages(machine, {}).back();
    EXPECT_EQ(page.firstRow, 0);
    EXPECT_EQ(page.rowCount, 5);
}

TEST(PaytablePages, AMachineOfPlainLineSetsHasNoSpecialsPage) {
    core::SlotConfig machine;
    machine.symbolInfo.resize(2);
    machine.symbolSets = {{SetsType::normal, {0}, 0, true}, {SetsType::normal, {1}, 0, true}};
    machine.setPays = {{{0, 0, 5}, {}, {}, {}}, {{0, 0, 8}, {}, {}, {}}};
    machine.symbolSetNames = {"A", "B"};
    machine.lines = {{{1, 1, 1}}};
    EXPECT_EQ(titles(buildPaytablePages(machine, {})), (std::vector<std::string>{"LINE PAYS", "PAYLINES 1-1"}));
}

}  // namespace
}  // namespace theme
