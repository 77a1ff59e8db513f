// The SDL_mixer backend on SDL's dummy audio driver, which mixes without a device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace engine::sdl {
namespace {

// Builds the path of a wave file in the game's sound directory from its bare name.
std::shared_ptr<AudioClip> sound(const std::string& name) {
    return AudioClip::fromFile(std::filesystem::path(SANDCOVE_SOUNDS) / (name + ".wav"));
}

// A source only notes what it is asked to play; playPending carries that over to mixer channels.
// So each test calls the source, then playPending, and only then looks at the channels. The audio
// is declared after the engine and is therefore destroyed before it.
class SdlAudioTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when audio starts, so it must be set before the open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = SdlAudio::open();
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        audio_ = std::move(opened.value());
        // The engine owns the source; this pointer is good only while its object lives.
        source_ = &engine_.createObject("speaker").addComponent<AudioSource>();
    }

    // Waits (in real time: the mixer runs on its own thread) until the channel falls silent.
    static bool fallsSilent(int channel) {
        // Waits at most about two seconds, in steps of 10 ms. The state is asked once more
        // afterwards, so running out of time gives false.
        for (int waited = 0; waited < 2000 && SdlAudio::channelPlaying(channel); waited += 10) SDL_Delay(10);
        return !SdlAudio::channelPlaying(channel);
    }

    Engine engine_;
    std::unique_ptr<SdlAudio> audio_;
    AudioSource* source_ = nullptr;
};

TEST_F(SdlAudioTest, EveryClipOfTheGameLoads) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    for (const char* name : {"click", "spin_start", "reel_stop", "count_up", "big_win", "jackpot", "scatter"}) {
        source_->playOneShot(sound(name));
        audio_->playPending(engine_);
    }
    // A clip that failed to load would have left an entry in the captured log.
    EXPECT_TRUE(log.entries().empty());
    // playPending has taken every request off the source.
    EXPECT_TRUE(source_->pendingPlays().empty());
}

TEST_F(SdlAudioTest, TheMainClipLoopsOnItsOwnChannelUntilTheSourceStops) {
    source_->clip = sound("click");
    source_->loop = true;
    source_->play();
    audio_->playPending(engine_);
    const int channel = audio_->mainChannelOf(*source_);
    ASSERT_GE(channel, 0);
    // The click lasts 40 ms; looping, it still plays well after.
    SDL_Delay(150);
    // A pass without a new request must leave the running loop alone. By now the 40 ms click would
    // have ended even after three rounds.
    audio_->playPending(engine_);
    EXPECT_TRUE(SdlAudio::channelPlaying(channel));

    // Played again, it starts over on the same channel.
    source_->play();
    audio_->playPending(engine_);
    EXPECT_EQ(audio_->mainChannelOf(*source_), channel);

    source_->stop();
    // The stop reaches the mixer only with this call; after it the source has no main channel,
    // which reads as -1.
    audio_->playPending(engine_);
    EXPECT_FALSE(SdlAudio::channelPlaying(channel));
    EXPECT_EQ(audio_->mainChannelOf(*source_), -1);
}

TEST_F(SdlAudioTest, EveryChannelPausesWhileTheEnginePausesAndResumesWithIt) {
    source_->clip = sound("count_up");
    source_->loop = true;
    source_->play();
    audio_->playPending(engine_);
    const int channel = audio_->mainChannelOf(*source_);
    ASSERT_GE(channel, 0);

    // SDL_mixer marks a channel paused with the tick of the pause, and tick 0 (the first millisecond after SDL
    // starts) reads as not paused.
    SDL_Delay(5);
    engine_.setPaused(true);
    audio_->playPending(engine_);
    EXPECT_EQ(Mix_Paused(channel), 1);
    engine_.setPaused(false);
    audio_->playPending(engine_);
    EXPECT_EQ(Mix_Paused(channel), 0);
    EXPECT_TRUE(SdlAudio::channelPlaying(channel));
}

TEST_F(SdlAudioTest, DisablingOrDestroyingTheSourceHaltsItsMainClipButNotItsOneShots) {
    source_->clip = sound("count_up");
    source_->loop = true;
    source_->play();
    // The one-shot gets a channel apart from the main clip, so that halting one can be told from
    // halting the other.
    source_->playOneShot(sound("jackpot"));
    audio_->playPending(engine_);
    const int main = audio_->mainChannelOf(*source_);
    ASSERT_GE(main, 0);

    source_->object().setActive(false);
    audio_->playPending(engine_);
    EXPECT_FALSE(SdlAudio::channelPlaying(main));
    int oneShots = 0;
    // Each playing channel adds one. With the main clip halted, the one left is the one-shot.
    for (int channel = 0; channel < SdlAudio::CHANNELS; ++channel) oneShots += SdlAudio::channelPlaying(channel);
    EXPECT_EQ(oneShots, 1);

    source_->object().setActive(true);
    // The test asks for the clip again after switching the object back on, to have a playing main
    // channel for the second half.
    source_->play();
    audio_->playPending(engine_);
    const int again = audio_->mainChannelOf(*source_);
    ASSERT_GE(again, 0);
    engine_.destroy(source_->object());
    // A frame is run after the destroy call and before playPending. From here on source_ must not
    // be used; the test checks only the channel number it kept.
    engine_.runFrame();
    audio_->playPending(engine_);
    EXPECT_FALSE(SdlAudio::channelPlaying(again));
}

TEST_F(SdlAudioTest, ChannelsFollowTheSourcesVolumeScaleAndMute) {
    source_->clip = sound("count_up");
    source_->loop = true;
    source_->volume = 0.5F;
    source_->play();
    // The scale given here multiplies the source's volume for this one play.
    source_->playOneShot(sound("big_win"), 0.5F);
    audio_->playPending(engine_);
    const int main = audio_->mainChannelOf(*source_);
    ASSERT_GE(main, 0);
    int oneShot = -1;
    for (int channel = 0; channel < SdlAudio::CHANNELS; ++channel) {
        // The main clip's channel is left out, so what is found is the one-shot's.
        if (channel != main && SdlAudio::channelPlaying(channel)) oneShot = channel;
    }
    ASSERT_GE(oneShot, 0);
    // SDL_mixer's full volume is 128: the main clip gets 128 * 0.5 = 64, the one-shot 128 * 0.5 *
    // 0.5 = 32.
    EXPECT_EQ(SdlAudio::channelVolume(main), 64);
    EXPECT_EQ(SdlAudio::channelVolume(oneShot), 32);

    source_->mute = true;
    audio_->playPending(engine_);
    EXPECT_EQ(SdlAudio::channelVolume(main), 0);
    EXPECT_EQ(SdlAudio::channelVolume(oneShot), 0);
    // Muting only takes the volume to 0; the clip keeps running, so unmuting needs no new play.
    EXPECT_TRUE(SdlAudio::channelPlaying(main));

    source_->mute = false;
    source_->volume = 1;
    audio_->playPending(engine_);
    EXPECT_EQ(SdlAudio::channelVolume(main), MIX_MAX_VOLUME);
}

TEST_F(SdlAudioTest, AOneShotPlaysToItsEnd) {
    source_->playOneShot(sound("click"));
    audio_->playPending(engine_);
    int channel = -1;
    for (int i = 0; i < SdlAudio::CHANNELS; ++i) {
        // No main clip was started, so a playing channel can only be the one-shot's.
        if (SdlAudio::channelPlaying(i)) channel = i;
    }
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(fallsSilent(channel));
}

TEST_F(SdlAudioTest, AClipThatCannotBeLoadedIsReportedOnceAndPlaysNothing) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    for (int i = 0; i < 3; ++i) {
        // The clip is asked for anew each time round, yet the failure may be logged only once.
        source_->playOneShot(AudioClip::fromFile("no/such/sound.wav"));
        audio_->playPending(engine_);
    }
    ASSERT_EQ(log.entries().size(), 1U);
    EXPECT_TRUE(log.contains(LogLevel::error, "no/such/sound.wav"));
    for (int channel = 0; channel < SdlAudio::CHANNELS; ++channel) EXPECT_FALSE(SdlAudio::channelPlaying(channel));
}

// Stands outside the fixture, whose SetUp would already have opened the audio.
TEST(SdlAudioOpen, FailsCleanlyWithoutAnAudioDevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto opened = SdlAudio::open();
    // Put back before the checks, since a failed ASSERT returns at once and would leave the bad
    // driver set for later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().message.find("the audio system did not start"), std::string::npos);
    // A failed start must not keep a later one from working.
    EXPECT_TRUE(SdlAudio::open().ok());
}

}  // namespace
}  // namespace engine::sdl
