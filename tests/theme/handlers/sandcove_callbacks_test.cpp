#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/slot_credits.h"
#include "core/slot_reel.h"
#include "core/slot_symbol.h"
#include "core/support/test_machine.h"
#include "engine/base/log.h"
#include "engine/draw/animator.h"
#include "theme/support/sandcove_scene.h"
#include "wins/slot_compute.h"

namespace theme {
namespace {

using core::Slot;
using Pots = std::array<int, Scatters::POT_COUNT>;

// Each pot differs from the others and lies above its reset value (1000, 10000 and 100000), so a
// pay shows which pot it came from and a reset is visible.
constexpr Pots GATHERED = {1043, 12345, 123456};

// One standing row of jackpots with the pay and the pots expected after the evaluation.
struct JackpotCase {
    const char* name;
    // The set's name on the machine, which the rule compares exactly, blanks and letter case
    // included.
    std::string setName;
    int matches;
    int paid;
    Pots pots;
};

class JackpotRule : public testing::TestWithParam<JackpotCase> {};

TEST_P(JackpotRule, PaysAndResetsThePotOfFiveSixOrSevenJackpotsOnly) {
    const JackpotCase& jackpot = GetParam();
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine, {.jackpotSetName = jackpot.setName});
    engine.runFrame();
    // Set after the frame and evaluated without another one, because the pots grow with time and
    // the expected values are exact.
    scene.scatters->scatters = GATHERED;
    testsupport::setStandingSymbols(*scene.slot, testsupport::reelsWithJackpots(jackpot.matches));
    // The evaluation raises OnLineWinComputed for the win, and the handler changes the pay there,
    // before the totals are returned.
    core::SlotWinSpin totals = scene.compute->calculateAllLinesWins();

    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(scene.compute->lineResultData.size(), 1U);
    const core::SlotWinData& win = *scene.compute->lineResultData[0];
    EXPECT_EQ(win.matches, jackpot.matches);
    EXPECT_EQ(win.paid, jackpot.paid);
    EXPECT_EQ(totals.totalWonAdjusted, jackpot.paid);
    // Compares all three pots, so a reset of the wrong one fails as well: five jackpots turn
    // {1043, 12345, 123456} into {1000, 12345, 123456}.
    EXPECT_EQ(scene.scatters->scatters, jackpot.pots);
}

// Four and eight matches lie just outside the rule's range and keep the table pays 2 and 3. The
// last three cases have five to seven matches, so the spelling of the name alone keeps the rule
// away and the table pay of 10 stands. The names become parts of test names, so they must be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Wins, JackpotRule,
                         testing::Values(JackpotCase{"FourKeepTheirTablePay", "Jackpot", 4, 2, GATHERED},
                                         JackpotCase{"FivePayPotZero", "Jackpot", 5, 1043, {1000, 12345, 123456}},
                                         JackpotCase{"SixPayPotOne", "Jackpot", 6, 12345, {1043, 10000, 123456}},
                                         JackpotCase{"SevenPayPotTwo", "Jackpot", 7, 123456, {1043, 12345, 100000}},
                                         JackpotCase{"EightKeepTheirTablePay", "Jackpot", 8, 3, GATHERED},
                                         JackpotCase{"LowerCaseNameIsNotTheJackpot", "jackpot", 5, 10, GATHERED},
                                         JackpotCase{"TrailingBlankIsNotTheJackpot", "Jackpot ", 6, 10, GATHERED},
                                         JackpotCase{"UpperCaseNameIsNotTheJackpot", "JACKPOT", 7, 10, GATHERED}),
                         [](const testing::TestParamInfo<JackpotCase>& info) { return std::string(info.param.name); });

// The parameterised cases are registered with the prefix Wins, so this plain test can share their
// suite name.
TEST(JackpotRule, APaidJackpotRewritesTheReadoutAndKeepsTheTablePayInTheUnadjustedTotal) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    scene.scatters->scatters = GATHERED;
    testsupport::setStandingSymbols(*scene.slot, testsupport::reelsWithJackpots(5));
    core::SlotWinSpin totals = scene.compute->calculateAllLinesWins();
    EXPECT_EQ(scene.compute->lineResultData[0]->readout, "5 Jackpot pays 1043");
    // Five jackpots pay 10 by the table. The rule replaces that with pot 0 in the adjusted total,
    // 1043, and leaves this total alone.
    EXPECT_EQ(totals.totalWon, 10);
    EXPECT_EQ(totals.totalWonAdjusted, 1043);
}

// The pots are won only on a spin that plays every line: on fewer the win keeps the set's pay and the pots stand.
TEST(JackpotRule, PaysThePotOnlyWhenEveryLineIsPlayed) {
    struct Stake {
        int linesPlayed;
        std::array<int, 3> paid;
        bool potsStand;
    };
    for (Stake stake : {Stake{1, {10, 10, 10}, true}, Stake{2, {1043, 12345, 123456}, false}}) {
        for (int matches = 5; matches <= 7; ++matches) {
            SCOPED_TRACE(testing::Message() << stake.linesPlayed << " of 2 lines, " << matches << " jackpots");
            engine::Engine engine;
            testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
            scene.slot->lines = {{{1, 1, 1, 1, 1}}, {{2, 2, 2, 2, 2}}};
            engine.runFrame();
            scene.credits->linesPlayed = stake.linesPlayed;
            scene.scatters->scatters = GATHERED;
            testsupport::setStandingSymbols(*scene.slot, testsupport::reelsWithJackpots(matches));
            core::SlotWinSpin totals = scene.compute->calculateAllLinesWins();
            EXPECT_EQ(totals.totalWonAdjusted, stake.paid[static_cast<std::size_t>(matches - 5)]);
            EXPECT_EQ(scene.scatters->scatters == GATHERED, stake.potsStand);
        }
    }
}

// Pot 1 as the handlers found it, before the jackpot rule, and as they left it.
struct PotWatch {
    std::vector<int> before;
    std::vector<int> atSpinDone;
};

TEST(JackpotRule, TwoSixJackpotsInARowPayTheGatheredPotThenTheResetValueAndItsGrowth) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    // Re-enabling the handlers after the watch puts the watch before the jackpot rule.
    PotWatch watch;
    scene.callbacks->setEnabled(false);
    auto before =
        Slot::OnLineWinComputed.add([&](core::SlotWinData*) { watch.before.push_back(scene.scatters->GetScatter(1)); });
    scene.callbacks->setEnabled(true);
    auto done = Slot::OnSpinDone.add([&](int, int) { watch.atSpinDone.push_back(scene.scatters->GetScatter(1)); });
    scene.scatters->scatters[1] = 12345;
    int creditsBefore = scene.credits->totalCredits();
    engine::Random::initState(7);

    testsupport::spinOnto(engine, *scene.slot, testsupport::windowWithJackpots(6), false);
    int firstPaid = scene.compute->lineResultData.at(0)->paid;
    engine.runFrames(6000);
    testsupport::spinOnto(engine, *scene.slot, testsupport::windowWithJackpots(6), false);
    int secondPaid = scene.compute->lineResultData.at(0)->paid;
    Slot::OnLineWinComputed.remove(before);
    Slot::OnSpinDone.remove(done);

    ASSERT_EQ(watch.before.size(), 2U);
    // The pot as it stood when the win was computed: what was set, with what it gathered during the spin.
    EXPECT_EQ(firstPaid, watch.before[0]);
    EXPECT_GE(firstPaid, 12345);
    EXPECT_LT(firstPaid, 12350);
    // With seed 7 the pot gathers a few units in the 100 seconds between the spins.
    EXPECT_GT(watch.before[1], 10000);
    EXPECT_LT(watch.before[1], 10100);
    EXPECT_EQ(secondPaid, watch.before[1]);
    EXPECT_EQ(watch.atSpinDone, (std::vector<int>{10000, 10000}));
    EXPECT_EQ(scene.credits->totalCredits(), creditsBefore - 2 + firstPaid + secondPaid);
}

TEST(SpinExperience, EverySpinThatStartsEarnsTheTotalBetFreeSpinsIncluded) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    // Three lines are set up so that three can be played: 2 per line on 3 lines makes a total bet
    // of 6, which the 6 credits cover exactly once.
    scene.slot->lines = {{{1, 1, 1, 1, 1}}, {{0, 0, 0, 0, 0}}, {{2, 2, 2, 2, 2}}};
    engine.runFrame();
    scene.credits->betPerLine = 2;
    scene.credits->linesPlayed = 3;
    scene.credits->setCredits(6);

    // A window without jackpots is used so that no jackpot pay refills the credits, which must be
    // 0 afterwards.
    testsupport::spinOnto(engine, *scene.slot, testsupport::windowWithJackpots(0), false);
    EXPECT_EQ(scene.leveling->currentXP, 6);
    EXPECT_EQ(scene.credits->totalCredits(), 0);

    // A free spin takes no bet and still earns the current total bet.
    testsupport::spinOnto(engine, *scene.slot, testsupport::windowWithJackpots(0), true);
    EXPECT_EQ(scene.leveling->currentXP, 12);
    // The experience is also written to the settings, under the key the leveling component uses.
    EXPECT_EQ(engine.settings().getInt(Leveling::XP_KEY), 12);

    // A paid spin refused for want of credits never begins and earns nothing.
    scene.slot->spin(false);
    EXPECT_EQ(scene.slot->state, core::SlotState::ready);
    EXPECT_EQ(scene.leveling->currentXP, 12);
}

TEST(SandcoveCallbacksLifecycle, ListensToNineteenEventsWhileEnabled) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    // The whole list is compared, so a handler too many fails just like a missing one.
    std::vector<std::string> listened = testsupport::eventsListenedBy(*scene.callbacks);
    std::vector<std::string> expected = {"OnSlotStateChangeTo",
                                         "OnSlotStateChangeFrom",
                                         "OnSpinBegin",
                                         "OnSpinInsufficentCredits",
                                         "OnSpinSnap",
                                         "OnSpinDone",
                                         "OnSpinDoneNoWins",
                                         "OnReelLand",
                                         "OnLineWinComputed",
                                         "OnLineWinDisplayed",
                                         "OnAllWinsComputed",
                                         "OnScatterSymbolHit",
                                         "OnAnticipationScatterBegin",
                                         "OnScatterSymbolLanded",
                                         "OnWinDisplayedCycle",
                                         "OnLinkedSymbolLanded",
                                         "OnBeginCreditWinCountOff",
                                         "OnCompletedCreditCountOff",
                                         "OnSymbolReturningToPool"};
    // Sorted to match the order in which the listened events are reported, so the list above can
    // follow the course of a spin.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listened, expected);
}

TEST(SandcoveCallbacksLifecycle, EachEnabledPeriodHoldsOneHandlerSoASpinAwardsAndPaysOnce) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    // The counts with one enabled period serve as the measure. Each off and on must come back to
    // them, as a handler left behind would raise them.
    std::map<std::string, std::size_t> once = testsupport::handlerCounts();
    for (int period = 0; period < 2; ++period) {
        scene.callbacks->setEnabled(false);
        scene.callbacks->setEnabled(true);
    }
    EXPECT_EQ(testsupport::handlerCounts(), once);

    scene.scatters->scatters[1] = 12345;
    testsupport::spinOnto(engine, *scene.slot, testsupport::windowWithJackpots(6), false);
    // The bet here is 1, so one award gives 1 and a doubled handler would give 2.
    EXPECT_EQ(scene.leveling->currentXP, 1);
    // The pot may have grown by a few credits during the spin; a second run of
    // the rule would have paid the pot's reset value instead.
    int paid = scene.compute->lineResultData.at(0)->paid;
    EXPECT_GE(paid, 12345);
    EXPECT_LT(paid, 12345 + 50);

    // With the handlers off the same window earns no experience and pays the table's 10, so the
    // pot is left out of it.
    scene.callbacks->setEnabled(false);
    testsupport::spinOnto(engine, *scene.slot, testsupport::windowWithJackpots(6), false);
    EXPECT_EQ(scene.leveling->currentXP, 1);
    EXPECT_EQ(scene.compute->lineResultData.at(0)->paid, 10);
}

// A window with five jackpots (in the window of reels 1 and 2) and the boat chain on reel key 2.
std::vector<std::vector<int>> jackpotAndChainWindow() {
    std::vector<std::vector<int>> window = testsupport::windowWithJackpots(5);
    // Replaces the whole window of reel key 2. The jackpots stand on the two reels before it, so
    // all five remain.
    window[2] = {testsupport::BOAT_TOP, testsupport::BOAT_MID, testsupport::BOAT_BOTTOM};
    return window;
}

std::vector<std::string> messages(const engine::CapturingLogSink& log) {
    // Copies the texts, so a list taken earlier does not show lines logged later.
    std::vector<std::string> texts;
    for (const auto& entry : log.entries()) texts.push_back(entry.message);
    return texts;
}

TEST(SandcoveCallbacksLog, OutOfDebugModeTheOnlyLineIsTheLinkedChainInThePlatformLog) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine, {.debugMode = false});
    engine.runFrame();
    testsupport::spinOnto(engine, *scene.slot, jackpotAndChainWindow(), false);
    // Long enough to show the win and go round the wins more than once.
    engine.runFrames(600);
    // The size is asserted first because entry 0 is read next, and on failure the messages are
    // printed.
    ASSERT_EQ(log.entries().size(), 1U) << testing::PrintToString(messages(log));
    EXPECT_EQ(log.entries()[0].level, engine::LogLevel::info);
    EXPECT_EQ(log.entries()[0].message, "OnLinkedSymbolLanded:2 : boat");
}

TEST(SandcoveCallbacksLog, InDebugModeEachEventWritesItsLine) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    testsupport::spinOnto(engine, *scene.slot, jackpotAndChainWindow(), false);
    std::vector<std::string> lines = messages(log);
    // The pot may have grown while the reels turned; the line carries the pay the rule set.
    int paid = scene.compute->lineResultData.at(0)->paid;
    ASSERT_GE(paid, 1000);
    const std::string winLine = "win line -1 :: set: Jackpot (1) paid: " + std::to_string(paid) + " matches: 5";
    // Captures the list by reference, so after lines is filled again further down, the same lambda
    // counts in the new list.
    auto has = [&lines](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(has("onSlotStateChangeFrom ready"), 1);
    EXPECT_EQ(has("OnSlotStateChangeTo spinning"), 1);
    EXPECT_EQ(has("OnSpinBegin Callback"), 1);
    EXPECT_EQ(has("OnLineWinComputed Callback"), 1);
    EXPECT_EQ(has(winLine), 1);
    EXPECT_EQ(has("OnSpinDone Callback"), 1);
    EXPECT_EQ(has("OnAllWinsComputed Callback"), 1);
    // One hit for each of the five jackpots in the window.
    EXPECT_EQ(has("OnScatterSymbolHit Callback"), 5);
    // Once through the controller's log, once straight to the platform log.
    EXPECT_EQ(has("OnLinkedSymbolLanded:2 : boat"), 2);

    // The evaluation's lines come in this order, the win line after the rule changed the pay.
    auto at = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    EXPECT_LT(at("OnLineWinComputed Callback"), at(winLine));
    EXPECT_LT(at(winLine), at("OnLinkedSymbolLanded:2 : boat"));
    EXPECT_LT(at("OnLinkedSymbolLanded:2 : boat"), at("OnSpinDone Callback"));

    // The win is still being counted into the credits. Ending the count before setting them to 0
    // leaves nothing that could cover the next bet.
    scene.credits->finishCreditCount();
    scene.credits->setCredits(0);
    // The refused spin still ends the win display, so the machine goes from playingwins to ready
    // and reports the lack of credits.
    scene.slot->spin(false);
    lines = messages(log);
    EXPECT_EQ(has("onSlotStateChangeFrom playingwins"), 1);
    EXPECT_EQ(has("OnSlotStateChangeTo ready"), 1);
    EXPECT_EQ(has("OnSpinInsufficentCredits Callback"), 1);
}

int playWinCount(engine::SceneObject* symbol) {
    // The count runs over the animator's whole life, so callers compare it with an earlier value
    // or use a fresh scene. The symbol must have an Animator.
    return symbol->getComponent<engine::Animator>()->triggerCount(SandcoveCallbacks::PLAY_WIN_TRIGGER);
}

// The playwin triggers fired on the jackpot symbols standing in the window.
int jackpotTriggersInWindow(const Slot& slot) {
    int fired = 0;
    for (const auto& [key, reel] : slot.reels) {
        // Skips reelIndent rows at both ends of the reel. With an indent of 1 and a height of 5,
        // rows 1 to 3 are looked at.
        for (int row = slot.reelIndent; row < slot.reelHeight - slot.reelIndent; ++row) {
            engine::SceneObject* symbol = reel->symbols[static_cast<std::size_t>(row)];
            bool jackpot = symbol->getComponent<core::SlotSymbol>()->symbolIndex == testsupport::JACKPOT;
            if (jackpot) fired += playWinCount(symbol);
        }
    }
    return fired;
}

TEST(ScatterLanding, PlaysOnEveryLandedScatterUnlessTheReelsAreStoppedEarly) {
    // Each round builds its own engine and scene, so triggers from the first do not count in the
    // second.
    for (bool stopEarly : {false, true}) {
        engine::Engine engine;
        testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
        engine.runFrame();
        // Three jackpots pay nothing, so no win display fires triggers of its own.
        scene.slot->spinWithResult(testsupport::windowWithJackpots(3), false);
        // A spin call while the reels turn does not start another spin but stops them early.
        if (stopEarly) scene.slot->spin(false);
        testsupport::runUntilRest(engine, *scene.slot);
        ASSERT_TRUE(scene.compute->lineResultData.empty());
        EXPECT_EQ(jackpotTriggersInWindow(*scene.slot), stopEarly ? 0 : 3) << "stopped early " << stopEarly;
    }
}

TEST(WinAnimation, PlaysOnEverySymbolOfAShownWinEvenAfterAnEarlyStop) {
    engine::Engine engine;
    testsupport::SandcoveScene scene = testsupport::buildSandcoveScene(engine);
    engine.runFrame();
    engine::SceneObject& plain = engine.createObject("PlainSymbol");
    core::SlotWinData win;
    // The list mixes two reel symbols with an object that has no Animator and a null pointer, and
    // the handler has to pass over those two without failing.
    win.symbols = {scene.slot->reels.at(0)->symbols[1], &plain, nullptr, scene.slot->reels.at(1)->symbols[1]};
    int first = playWinCount(win.symbols[0]);
    // Set by hand to stand for an early stop, the state in which landing scatters stay silent, to
    // show that a shown win is not silenced by it.
    scene.slot->state = core::SlotState::snapping;
    scene.slot->displayedWinLine(&win, true);
    scene.slot->displayedWinLine(&win, false);
    // The win is shown twice, once with each value of the flag, and both times fire the trigger.
    // The first symbol's starting count serves for the fourth too, so the two must start equal.
    EXPECT_EQ(playWinCount(win.symbols[0]), first + 2);
    EXPECT_EQ(playWinCount(win.symbols[3]), first + 2);
}

TEST(SandcoveCallbacksLifecycle, WithoutASlotBesideItItListensToNothing) {
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    engine::Engine engine;
    std::map<std::string, std::size_t> before = testsupport::handlerCounts();
    // The object has no Slot, so the component logs an error and adds no handler to the shared
    // events.
    engine.createObject("Loose").addComponent<SandcoveCallbacks>();
    EXPECT_EQ(testsupport::handlerCounts(), before);
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "finds no Slot"));
}

}  // namespace
}  // namespace theme
