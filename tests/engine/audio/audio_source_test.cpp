/*
 * Checks the play requests an audio source queues for a backend and its own idea of whether the
 * main clip is still playing. play and playOneShot append requests, pendingPlays looks at the
 * queue, and takePendingPlays hands it over and leaves it empty. Whether the main clip is playing
 * follows the engine's clock and the clip's duration, so no real sound output is needed.
 */
#include <gtest/gtest.h>

#include <span>
#include <type_traits>

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

// Template copies need this: a source that could not be copied would be missing from instantiated
// objects.
static_assert(std::is_copy_constructible_v<AudioSource>);

TEST(AudioSource, OneShotsAndPlaysAreRecordedInOrderForTheBackend) {
    Engine engine;
    auto& source = engine.createObject("sfx").addComponent<AudioSource>();
    auto click = AudioClip::fromFile("sounds/click.wav", 0.1F);
    auto coins = AudioClip::fromFile("sounds/coins.ogg", 1.5F);
    source.clip = coins;
    source.playOneShot(click);
    source.playOneShot(click, 0.5F);
    source.play();

    // Taking the requests also empties the queue, so a backend that takes them each frame does not
    // start a sound twice.
    std::vector<PlayRequest> plays = source.takePendingPlays();
    ASSERT_EQ(plays.size(), 3U);
    EXPECT_EQ(plays[0].clip, click);
    EXPECT_EQ(plays[0].kind, PlayKind::oneShot);
    EXPECT_FLOAT_EQ(plays[1].volumeScale, 0.5F);
    EXPECT_EQ(plays[2].clip, coins);
    EXPECT_EQ(plays[2].kind, PlayKind::main);
    EXPECT_TRUE(source.takePendingPlays().empty());
    // The name is the file name without its directory and extension.
    EXPECT_EQ(click->name, "click");
}

// With steps of 0.25 s the 1 s clip is still playing after three frames (0.75 s) and over after
// the fourth. The one-shot of 0.1 s started beside it must not shorten that.
TEST(AudioSource, TheMainClipPlaysForItsDurationUnlessItLoopsOrIsStopped) {
    Engine engine(std::make_unique<FixedStepClock>(0.25));
    SceneObject& object = engine.createObject("music");
    auto& source = object.addComponent<AudioSource>();
    source.clip = AudioClip::fromFile("spin.wav", 1.0F);
    source.play();
    source.playOneShot(AudioClip::fromFile("click.wav", 0.1F));
    engine.runFrames(3);
    EXPECT_TRUE(source.isPlaying());
    engine.runFrame();
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.play();
    // 2.5 s, well past the end of the clip, so only looping can keep it playing.
    engine.runFrames(10);
    EXPECT_TRUE(source.isPlaying());
    source.stop();
    EXPECT_FALSE(source.isPlaying());

    source.play();
    // The source still loops here, so nothing but the deactivation can end the playback.
    object.setActive(false);
    EXPECT_FALSE(source.isPlaying());
}

// Three calls are refused for three reasons: no main clip, a null clip and an inactive object.
// Each leaves one log entry and no request, and the object's name appears in the log.
TEST(AudioSource, NothingPlaysFromAnInactiveSourceOrWithoutAClip) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    Engine engine;
    SceneObject& object = engine.createObject("sfx");
    auto& source = object.addComponent<AudioSource>();
    source.play();
    source.playOneShot(nullptr);
    object.setActive(false);
    source.playOneShot(AudioClip::fromFile("click.wav"));
    EXPECT_TRUE(source.pendingPlays().empty());
    EXPECT_EQ(log.entries().size(), 3U);
    EXPECT_TRUE(log.contains(LogLevel::error, "'sfx'"));
}

TEST(AudioSource, WithNoBackendToTakeThemOnlyTheLatestRequestsAreKept) {
    Engine engine;
    auto& source = engine.createObject("sfx").addComponent<AudioSource>();
    auto tick = AudioClip::fromFile("tick.wav", 0.1F);
    constexpr int PLAYS = 100;
    // The volume scale serves as a serial number, which shows below which requests were kept.
    for (int i = 0; i < PLAYS; ++i) source.playOneShot(tick, static_cast<float>(i));

    std::span<const PlayRequest> kept = source.pendingPlays();
    ASSERT_EQ(kept.size(), AudioSource::MAX_PENDING_PLAYS);
    // The oldest are dropped first: of the numbers 0 to 99, the last MAX_PENDING_PLAYS remain,
    // ending with 99.
    EXPECT_FLOAT_EQ(kept.front().volumeScale, PLAYS - static_cast<float>(AudioSource::MAX_PENDING_PLAYS));
    EXPECT_FLOAT_EQ(kept.back().volumeScale, PLAYS - 1);

    // Cleared, the source lets go of its clips.
    source.clearPendingPlays();
    EXPECT_TRUE(source.pendingPlays().empty());
    // Queued requests share ownership of their clip; once they are gone, the local pointer is the
    // only owner left.
    EXPECT_EQ(tick.use_count(), 1);
}

TEST(AudioSource, ACopyKeepsTheSettingsButNotWhatWasPlayed) {
    Engine engine;
    SceneObject& templ = engine.resources().createTemplate("Speaker");
    auto& source = templ.addComponent<AudioSource>();
    source.clip = AudioClip::fromFile("wheel.wav", 3);
    source.volume = 0.3F;
    source.mute = true;
    source.playOnAwake = true;

    SceneObject& copy = engine.instantiate(templ);
    auto* copied = copy.getComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, source.clip);
    EXPECT_FLOAT_EQ(copied->volume, 0.3F);
    EXPECT_TRUE(copied->mute);
    // Enabled on creation, it started its clip once.
    ASSERT_EQ(copied->pendingPlays().size(), 1U);
    EXPECT_TRUE(copied->isPlaying());

    SceneObject& second = engine.instantiate(copy);
    // The first copy already has one request queued. A count of 2 here would mean that the queue
    // had been copied along with the settings.
    EXPECT_EQ(second.getComponent<AudioSource>()->pendingPlays().size(), 1U);
}

}  // namespace
}  // namespace engine
