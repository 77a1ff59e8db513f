// The sounds of the assembled slot scene: every control button clicks, and the mute button mutes the machine's
// sounds, shows it and stores it.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/named_controls.h"
#include "app/scenes/scenes.h"
#include "app/support/seeded_game.h"
#include "engine/audio/audio_source.h"
#include "engine/loop/engine.h"
#include "engine/ui/image.h"
#include "theme/machine_lookup.h"
#include "theme/sound_cues.h"

namespace sandcove {
namespace {

class SlotSounds : public testing::Test {
protected:
    SlotSounds() {
        apptest::startSeededGame(engine_, 4);
        engine_.runFrame();
        engine::SceneObject* machine = engine_.findObject(theme::MACHINE_NAME);
        source_ = machine != nullptr ? machine->getComponent<engine::AudioSource>() : nullptr;
        controls_ = engine_.findFirst<NamedControls>();
    }

    void SetUp() override {
        ASSERT_NE(source_, nullptr);
        ASSERT_NE(controls_, nullptr);
    }

    // The clips asked for since the last call, by name.
    std::string heard() {
        std::string names;
        for (const engine::PlayRequest& request : source_->takePendingPlays()) names += request.clip->name + " ";
        return names;
    }

    engine::Engine engine_;
    engine::AudioSource* source_ = nullptr;
    NamedControls* controls_ = nullptr;
};

TEST_F(SlotSounds, EveryControlButtonClicks) {
    heard();
    for (const char* name : {"lines", "bet", "maxbet", "mute", "mute", "spin"}) {
        const NamedControls::Control* control = controls_->find(name);
        ASSERT_NE(control, nullptr) << name;
        control->button->click();
        EXPECT_NE(heard().find("click "), std::string::npos) << name;
    }
}

TEST_F(SlotSounds, TheMuteButtonMutesShowsItAndStoresIt) {
    engine::Button& mute = *controls_->find("mute")->button;
    auto* image = mute.object().getComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    const auto unmutedPicture = image->sprite;
    EXPECT_FALSE(source_->mute);

    mute.click();
    EXPECT_TRUE(source_->mute);
    EXPECT_NE(image->sprite, unmutedPicture);
    EXPECT_EQ(engine_.settings().getInt(theme::SoundCues::MUTED_KEY, -1), 1);

    mute.click();
    EXPECT_FALSE(source_->mute);
    EXPECT_EQ(image->sprite, unmutedPicture);
    EXPECT_EQ(engine_.settings().getInt(theme::SoundCues::MUTED_KEY, -1), 0);
}

}  // namespace
}  // namespace sandcove
