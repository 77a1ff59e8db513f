// The spin history: what it records of a spin from the controller's events, that it keeps the ten newest in the
// stored settings in the same call as the award, and how it reads a stored list back, good or bad.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/slot_credits.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/store/settings.h"
#include "theme/spin_history.h"
#include "theme/support/sandcove_scene.h"

namespace theme {
namespace {

using testsupport::JACKPOT;
using testsupport::SHELL;

// Pins the moment spins are recorded at, one second later for each spin.
class PinnedClock {
public:
    PinnedClock() {
        SpinHistory::now = [this] { return std::chrono::sys_seconds{std::chrono::seconds{1'800'000'000 + ticks_++}}; };
    }
    ~PinnedClock() {
        SpinHistory::now = [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); };
    }
    PinnedClock(const PinnedClock&) = delete;
    PinnedClock& operator=(const PinnedClock&) = delete;

private:
    int ticks_ = 0;
};

class SpinHistoryTest : public testing::Test {
protected:
    // The history is added before the first frame, as the slot scene adds it, so it reads what is stored first.
    SpinHistory& start() {
        history_ = &scene_.slot->object().addComponent<SpinHistory>();
        engine_.runFrame();
        return *history_;
    }

    PinnedClock clock_;
    engine::Engine engine_;
    testsupport::SandcoveScene scene_ = testsupport::buildSandcoveScene(engine_);
    SpinHistory* history_ = nullptr;
};

TEST_F(SpinHistoryTest, ASpinIsRecordedWithItsStakeReelsWinsAndTheBalanceAfterItsAward) {
    SpinHistory& history = start();
    scene_.credits->betPerLine = 3;
    const int before = scene_.credits->totalCredits();
    testsupport::spinOnto(engine_, *scene_.slot, testsupport::windowWithJackpots(4), false);

    ASSERT_EQ(history.spins().size(), 1U);
    const SpinRecord& spin = history.spins()[0];
    EXPECT_EQ(spin.betPerLine, 3);
    EXPECT_EQ(spin.lines, scene_.credits->linesPlayed);
    // Every row of each reel, top first; the window's rows are the result landed, the indent rows a random draw.
    const std::vector<std::vector<int>> window = testsupport::windowWithJackpots(4);
    ASSERT_EQ(spin.reels.size(), window.size());
    for (std::size_t reel = 0; reel < window.size(); ++reel) {
        ASSERT_EQ(spin.reels[reel].size(), 5U);
        EXPECT_EQ(std::vector<int>(spin.reels[reel].begin() + 1, spin.reels[reel].end() - 1), window[reel]);
    }
    // Four jackpot symbols pay the table's 2 per credit of bet per line.
    EXPECT_EQ(spin.wins, (std::vector<RecordedWin>{{-1, "Jackpot", 4, 6}}));
    EXPECT_EQ(spin.totalWon, 6);
    EXPECT_EQ(spin.balanceAfter, before - 3 * spin.lines + 6);
    EXPECT_EQ(spin.balanceAfter, scene_.credits->totalCredits());
    EXPECT_FALSE(spin.time.empty());
    // Stored at once, with the purse's award: the next write out carries both.
    EXPECT_EQ(engine_.settings().getString(history.storedKey()), spinHistoryToText(history.spins()));
    EXPECT_EQ(history.storedKey(), "Sandcove_spinHistory");
}

TEST_F(SpinHistoryTest, OnlyTheTenNewestSpinsAreKeptNewestFirst) {
    SpinHistory& history = start();
    for (int spin = 0; spin < 12; ++spin) {
        testsupport::spinOnto(engine_, *scene_.slot, testsupport::windowWithJackpots(spin % 2 == 0 ? 4 : 0), false);
    }
    ASSERT_EQ(history.spins().size(), SpinHistory::CAPACITY);
    // The twelfth spin landed no jackpot symbol, the eleventh four.
    EXPECT_TRUE(history.spins()[0].wins.empty());
    EXPECT_EQ(history.spins()[1].totalWon, 2);
    auto stored = spinHistoryFromText(engine_.settings().getString(history.storedKey()));
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored.value(), history.spins());
}

TEST_F(SpinHistoryTest, AStoredListIsReadBackAndTheNextSpinGoesOnTop) {
    const SpinRecord earlier{"then", 2, 5, {{SHELL, JACKPOT}}, {{0, "Shells", 3, 10}}, 10, 777};
    engine_.settings().setString("Sandcove_spinHistory", spinHistoryToText({earlier}));
    SpinHistory& history = start();
    ASSERT_EQ(history.spins(), std::vector<SpinRecord>{earlier});
    testsupport::spinOnto(engine_, *scene_.slot, testsupport::windowWithJackpots(0), false);
    ASSERT_EQ(history.spins().size(), 2U);
    EXPECT_EQ(history.spins()[1], earlier);
}

TEST_F(SpinHistoryTest, AStoredListThatDoesNotReadBackIsReportedAndTheHistoryStartsEmpty) {
    engine_.settings().setString("Sandcove_spinHistory", "[{\"time\": 3}]");
    engine::CapturingLogSink log;
    engine::ScopedLogSink capture(log);
    SpinHistory& history = start();
    EXPECT_TRUE(history.spins().empty());
    EXPECT_TRUE(
        log.contains(engine::LogLevel::error, "the stored spin history (Sandcove_spinHistory) does not read back"));
    testsupport::spinOnto(engine_, *scene_.slot, testsupport::windowWithJackpots(0), false);
    EXPECT_EQ(history.spins().size(), 1U);
}

TEST(SpinHistoryText, ListsThatAreNotSpinsAreRefusedWithWhatIsWrong) {
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {"not json", "parse error"},
        {"{\"time\": \"x\"}", "not a list of spins"},
        {"[{\"time\": \"x\"}]", "spin 1"},
        {"[{\"time\": \"x\", \"betPerLine\": \"one\", \"lines\": 1, \"reels\": [], \"wins\": [], \"totalWon\": 0, "
         "\"balanceAfter\": 0}]",
         "spin 1"},
        {std::string(70, '[') + std::string(70, ']'), "nest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto read = spinHistoryFromText(c.text);
        ASSERT_FALSE(read.ok());
        EXPECT_NE(read.error().message.find(c.says), std::string::npos) << read.error().message;
    }
}

TEST(SpinHistoryText, AListLongerThanTheHistoryKeepsItsFirstTen) {
    std::vector<SpinRecord> spins(12);
    for (std::size_t i = 0; i < spins.size(); ++i) spins[i].totalWon = static_cast<int>(i);
    auto read = spinHistoryFromText(spinHistoryToText(spins));
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value().size(), SpinHistory::CAPACITY);
    EXPECT_EQ(read.value().back().totalWon, 9);
}

}  // namespace
}  // namespace theme
