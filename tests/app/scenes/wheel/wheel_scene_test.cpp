// The lucky wheel in the assembled game: the slot's WHEEL button sits clear of
// every other element, and the player's keys go from the slot to the wheel,
// spin it, collect its prize and go home, through the persistent autoplay that
// finds the controls of whichever scene is loaded.
#include <gtest/gtest.h>

#include <string>

#include "app/play/autoplay.h"
#include "app/play/window_play.h"
#include "app/scenes/scenes.h"
#include "app/support/seeded_game.h"
#include "core/slot.h"
#include "core/slot_credits.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/engine.h"
#include "engine/loop/key.h"
#include "engine/ui/ui_rect.h"
#include "theme/machine_lookup.h"
#include "theme/sound_cues.h"
#include "wheel/lucky_wheel.h"
#include "wheel/ui_manager.h"

namespace sandcove {
namespace {

bool intersect(const engine::CanvasRect& a, const engine::CanvasRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class WheelInTheGame : public testing::Test {
protected:
    WheelInTheGame() {
        apptest::startSeededGame(engine_, 5);
        engine::SceneObject& driver = engine_.createObject("Autoplay");
        driver.markPersistent();
        autoplay_ =
            &driver.addComponent<Autoplay>(std::vector<ScriptedPress>{}, nullptr, std::string(theme::MACHINE_NAME));
        engine_.runFrame();
    }

    void key(engine::Key code) {
        autoplay_->pressFirstByPlayer(controlsForKey(code));
        engine_.runFrame();
    }
    void runSeconds(double seconds) {
        const double until = engine_.time().time + seconds;
        while (engine_.time().time < until) engine_.runFrame();
    }

    engine::Engine engine_;
    Autoplay* autoplay_ = nullptr;
};

TEST_F(WheelInTheGame, TheWheelButtonOverlapsNoOtherElementOfTheSlotCanvas) {
    engine::SceneObject* canvas = engine_.findObject("Canvas");
    engine::SceneObject* wheel = engine_.findObject("WheelButton");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(wheel, nullptr);
    const engine::CanvasRect button = wheel->getComponent<engine::UIRect>()->rect();
    EXPECT_GE(button.y + button.height, 0);
    EXPECT_LE(button.x + button.width, 1920);
    for (std::size_t i = 0; i < canvas->childCount(); ++i) {
        engine::SceneObject& other = canvas->child(i);
        const auto* rect = other.getComponent<engine::UIRect>();
        if (&other == wheel || rect == nullptr) continue;
        EXPECT_FALSE(intersect(button, rect->rect())) << other.name();
    }
}

TEST_F(WheelInTheGame, KeysOpenTheWheelSpinItCollectAndGoHome) {
    key(engine::Key::w);
    engine_.runFrame();
    ASSERT_EQ(engine_.activeSceneIndex(), WHEEL_SCENE);
    Kestrelo::LuckyWheel* wheel = Kestrelo::LuckyWheel::Instance();
    ASSERT_NE(wheel, nullptr);
    const std::int32_t coins = wheel->Coins();
    EXPECT_EQ(coins, 5000) << "the wheel shows the slot's balance";

    // The first Space takes the title card down; it stays until then.
    runSeconds(3);
    key(engine::Key::space);
    EXPECT_FALSE(wheel->spinning);
    key(engine::Key::space);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(wheel->Spins(), Kestrelo::LuckyWheel::DEFAULT_SPINS - 1);
    // A press while the wheel turns neither spins again nor leaves.
    key(engine::Key::h);
    key(engine::Key::space);
    EXPECT_EQ(engine_.activeSceneIndex(), WHEEL_SCENE);
    EXPECT_EQ(wheel->Spins(), Kestrelo::LuckyWheel::DEFAULT_SPINS - 1);

    runSeconds(7);
    const std::int32_t prize = wheel->PrizeQuantityOnShow();
    // The win popup is up: Space collects, and a second Space closes it at once, crediting the prize once.
    key(engine::Key::space);
    key(engine::Key::enter);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(wheel->Coins(), coins + prize);

    key(engine::Key::backspace);
    engine_.runFrame();
    EXPECT_EQ(engine_.activeSceneIndex(), SLOT_SCENE);
    EXPECT_EQ(theme::findMachine(engine_)->refs.credits->totalCredits(), coins + prize);
}

TEST_F(WheelInTheGame, TheSoundSwitchIsSharedByTheSlotAndTheWheel) {
    auto wheelSourcesMuted = [] {
        Kestrelo::UIManager* ui = Kestrelo::UIManager::Instance();
        if (ui == nullptr || ui->audSource.empty()) return std::string("no wheel sources");
        std::string muted;
        for (const engine::AudioSource* source : ui->audSource) muted += source->mute ? "1" : "0";
        return muted;
    };
    key(engine::Key::s);
    key(engine::Key::w);
    engine_.runFrame();
    ASSERT_EQ(engine_.activeSceneIndex(), WHEEL_SCENE);
    EXPECT_EQ(wheelSourcesMuted(), "11") << "muted in the slot, the wheel is silent too";
    key(engine::Key::s);
    EXPECT_EQ(wheelSourcesMuted(), "00");
    key(engine::Key::s);
    EXPECT_EQ(engine_.settings().getInt(theme::SoundCues::MUTED_KEY, -1), 1);
    key(engine::Key::h);
    engine_.runFrame();
    ASSERT_EQ(engine_.activeSceneIndex(), SLOT_SCENE);
    const auto* cues = theme::findMachine(engine_)->object().getComponent<theme::SoundCues>();
    ASSERT_NE(cues, nullptr);
    EXPECT_TRUE(cues->muted()) << "muted in the wheel, the slot comes back muted";
}

}  // namespace
}  // namespace sandcove
