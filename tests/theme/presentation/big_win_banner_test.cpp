#include "theme/big_win_banner.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/slot_credits.h"
#include "core/support/test_machine.h"
#include "engine/text/culture_format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "theme/support/sandcove_scene.h"

namespace theme {
namespace {

// The test machine, by default without the jackpot rule, so "Jackpot" wins keep their table pays: 2 for four
// symbols and 10 for five, against a total bet of 1.
struct BannerScene {
    testsupport::SandcoveScene machine;
    BigWinBanner* component = nullptr;
    engine::SceneObject* banner = nullptr;
    engine::Text* title = nullptr;
    engine::Text* amount = nullptr;
    engine::Text* potName = nullptr;
    engine::Image* potPanel = nullptr;
};

engine::Text& addText(engine::Engine& engine, engine::SceneObject& parent, const std::string& name) {
    return engine.createObject(name, &parent).addComponent<engine::Text>();
}

BannerScene buildBannerScene(engine::Engine& engine, bool withJackpots = false) {
    BannerScene scene;
    scene.machine = testsupport::buildSandcoveScene(engine, {.withCallbacks = withJackpots});
    engine::SceneObject& holder = engine.createObject("BigWin");
    scene.banner = &engine.createObject("Banner", &holder);
    scene.title = &addText(engine, *scene.banner, "Title");
    scene.amount = &addText(engine, *scene.banner, "Amount");
    scene.potName = &addText(engine, *scene.banner, "Pot");
    scene.potPanel = &engine.createObject("Pot5Panel").addComponent<engine::Image>();
    scene.component = &holder.addComponent<BigWinBanner>();
    scene.component->banner = scene.banner;
    scene.component->title = scene.title;
    scene.component->amount = scene.amount;
    scene.component->potName = scene.potName;
    scene.component->potPanels[0] = scene.potPanel;
    engine.runFrame();
    return scene;
}

void spinOntoJackpots(engine::Engine& engine, const BannerScene& scene, int jackpots) {
    testsupport::spinOnto(engine, *scene.machine.slot, testsupport::windowWithJackpots(jackpots), false);
}

void runForSeconds(engine::Engine& engine, double seconds) {
    // Stops at the first frame at or past the end, so it may run over by part of a frame.
    double end = engine.time().time + seconds;
    while (engine.time().time < end) engine.runFrame();
}

TEST(WinTier, ByTheWinsMultipleOfTheTotalBet) {
    struct Row {
        int win;
        int bet;
        WinTier tier;
    };
    for (const Row& row : {Row{9, 1, WinTier::none},
                           {10, 1, WinTier::big},
                           {24, 1, WinTier::big},
                           {25, 1, WinTier::mega},
                           {49, 1, WinTier::mega},
                           {50, 1, WinTier::epic},
                           {199, 20, WinTier::none},
                           {1000, 20, WinTier::epic},
                           {100, 0, WinTier::none},
                           // Fifty times the largest bet does not fit an int; the rule must not overflow.
                           {2'000'000'000, 50'000'000, WinTier::mega}}) {
        EXPECT_EQ(winTierFor(row.win, row.bet), row.tier) << row.win << " against " << row.bet;
    }
}

TEST(BigWinBanner, HiddenBelowTenTimesTheBetAndCountsABigWinUpFromNothing) {
    engine::Engine engine;
    BannerScene scene = buildBannerScene(engine);
    std::vector<std::tuple<WinTier, int, int>> shown;
    auto id = BigWinBanner::OnWinTierShown.add(
        [&shown](WinTier tier, int win, int bet) { shown.emplace_back(tier, win, bet); });
    ASSERT_EQ(scene.machine.credits->totalBet(), 1);

    spinOntoJackpots(engine, scene, 4);
    EXPECT_EQ(scene.machine.credits->lastWin, 2);
    EXPECT_FALSE(scene.banner->activeSelf());
    EXPECT_TRUE(shown.empty());

    spinOntoJackpots(engine, scene, 5);
    EXPECT_EQ(scene.machine.credits->lastWin, 10);
    ASSERT_TRUE(scene.banner->activeSelf());
    EXPECT_EQ(scene.title->text, "BIG WIN!");
    EXPECT_EQ(scene.potName->text, "");
    EXPECT_LT(std::stoi(scene.amount->text), 10) << "the amount counts up";
    runForSeconds(engine, scene.component->bigCountSeconds / 2);
    const int halfway = std::stoi(scene.amount->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 10);
    runForSeconds(engine, scene.component->bigCountSeconds / 2 + 0.1);
    EXPECT_EQ(scene.amount->text, "10");
    BigWinBanner::OnWinTierShown.remove(id);
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0], std::make_tuple(WinTier::big, 10, 1));
}

TEST(BigWinBanner, GoesAfterItsCountAndHoldOrWhenTheNextSpinBegins) {
    engine::Engine engine;
    BannerScene scene = buildBannerScene(engine);
    spinOntoJackpots(engine, scene, 5);
    ASSERT_TRUE(scene.banner->activeSelf());
    runForSeconds(engine, scene.component->bigCountSeconds + scene.component->holdSeconds - 0.1);
    EXPECT_TRUE(scene.banner->activeSelf());
    runForSeconds(engine, 0.2);
    EXPECT_FALSE(scene.banner->activeSelf());

    spinOntoJackpots(engine, scene, 5);
    ASSERT_TRUE(scene.banner->activeSelf());
    scene.machine.slot->spinWithResult(testsupport::windowWithJackpots(0), false);
    EXPECT_FALSE(scene.banner->activeSelf());
    testsupport::runUntilRest(engine, *scene.machine.slot);
    EXPECT_FALSE(scene.banner->activeSelf());
}

TEST(BigWinBanner, ASkipEndsTheCountAndASecondTakesTheBannerDown) {
    engine::Engine engine;
    BannerScene scene = buildBannerScene(engine);
    scene.component->skip();
    EXPECT_FALSE(scene.banner->activeSelf()) << "a skip with nothing on show shows nothing";

    spinOntoJackpots(engine, scene, 5);
    ASSERT_TRUE(scene.banner->activeSelf());
    scene.component->skip();
    EXPECT_EQ(scene.amount->text, "10");
    engine.runFrame();
    EXPECT_TRUE(scene.banner->activeSelf());
    EXPECT_EQ(scene.amount->text, "10");
    scene.component->skip();
    EXPECT_FALSE(scene.banner->activeSelf());
}

TEST(BigWinBanner, AJackpotIsCelebratedWithThePotsNameAndAmountWhileItsPanelFlashes) {
    engine::Engine engine;
    BannerScene scene = buildBannerScene(engine, true);
    std::vector<WinTier> shown;
    auto id = BigWinBanner::OnWinTierShown.add([&shown](WinTier tier, int, int) { shown.push_back(tier); });
    std::vector<std::pair<int, int>> paid;
    auto jackpotId =
        SandcoveCallbacks::OnJackpotWon.add([&paid](int index, int amount) { paid.emplace_back(index, amount); });

    spinOntoJackpots(engine, scene, 5);
    BigWinBanner::OnWinTierShown.remove(id);
    SandcoveCallbacks::OnJackpotWon.remove(jackpotId);
    ASSERT_EQ(paid.size(), 1U);
    EXPECT_EQ(paid[0].first, 0);
    const int pot = paid[0].second;
    EXPECT_EQ(scene.machine.credits->lastWin, pot);
    ASSERT_TRUE(scene.banner->activeSelf());
    EXPECT_EQ(shown, std::vector<WinTier>{WinTier::jackpot});
    EXPECT_EQ(scene.title->text, "JACKPOT!");
    EXPECT_EQ(scene.potName->text, "5 PEARLS");
    EXPECT_EQ(scene.component->target(), pot);

    bool lit = false;
    bool dark = false;
    for (int frame = 0; frame < 60; ++frame) {
        engine.runFrame();
        (scene.potPanel->color == engine::Color::white() ? dark : lit) = true;
    }
    EXPECT_TRUE(lit && dark) << "the pot's panel flashes";
    scene.component->skip();
    EXPECT_EQ(scene.amount->text, engine::formatGroupedInteger(pot, "en-US"));
    scene.component->skip();
    EXPECT_EQ(scene.potPanel->color, engine::Color::white()) << "the panel is back to its own colour";

    // The next spin without a pot is no jackpot.
    spinOntoJackpots(engine, scene, 0);
    EXPECT_FALSE(scene.banner->activeSelf());
}

}  // namespace
}  // namespace theme
