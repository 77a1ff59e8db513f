#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/slot_credits.h"
#include "core/support/test_machine.h"
#include "engine/audio/audio_source.h"
#include "engine/store/settings.h"
#include "support/temp_dir.h"
#include "theme/sound_cues.h"
#include "theme/support/sandcove_scene.h"

namespace theme {
namespace {

using ClipCounts = std::map<std::string, int>;

// The scene with the cues on the machine, each clip named after its field.
struct CuedScene {
    testsupport::SandcoveScene scene;
    engine::AudioSource* source = nullptr;
    SoundCues* cues = nullptr;
};

CuedScene buildCuedScene(engine::Engine& engine, const testsupport::SceneOptions& options = {}) {
    CuedScene cued{testsupport::buildSandcoveScene(engine, options)};
    engine::SceneObject& machine = cued.scene.slot->object();
    cued.source = &machine.addComponent<engine::AudioSource>();
    cued.cues = &machine.addComponent<SoundCues>();
    SoundCues& cues = *cued.cues;
    for (auto [clip, name] : {std::pair{&cues.click, "click"},
                              {&cues.spinStart, "spinStart"},
                              {&cues.reelStop, "reelStop"},
                              {&cues.countUp, "countUp"},
                              {&cues.bigWin, "bigWin"},
                              {&cues.megaWin, "megaWin"},
                              {&cues.epicWin, "epicWin"},
                              {&cues.jackpot, "jackpot"},
                              {&cues.scatter, "scatter"}}) {
        *clip = engine::AudioClip::fromFile(std::string(name) + ".wav");
    }
    engine.runFrame();
    return cued;
}

// Takes the requests as a backend does, once a frame, counting the clips.
void take(engine::AudioSource& source, ClipCounts& heard) {
    for (const engine::PlayRequest& request : source.takePendingPlays()) ++heard[request.clip->name];
}

// Spins onto the window and counts the clips until the reels rest.
ClipCounts spinAndListen(engine::Engine& engine, CuedScene& cued, const core::SuppliedResult& window) {
    ClipCounts heard;
    cued.scene.slot->spinWithResult(window, false);
    // Drains once before any frame, so that a clip requested by the spin call itself is counted.
    take(*cued.source, heard);
    // The frame in which the state leaves spinning is still drained, which catches the clips of a
    // win that begins as the reels stop. Reaching the cap of 2000 frames is no failure here; the
    // caller's expectations have to notice it.
    for (int frame = 0; frame < 2000 && cued.scene.slot->state == core::SlotState::spinning; ++frame) {
        engine.runFrame();
        take(*cued.source, heard);
    }
    return heard;
}

struct CueCase {
    const char* name;
    std::string jackpotSetName;
    int jackpots;
    ClipCounts heard;
};

class SoundCueMoments : public testing::TestWithParam<CueCase> {};

// On a bet of 1 on one line: four scatters pay 2, five pay pot 0 as a jackpot, or 10 when the set is not the
// jackpot set (ten times the bet: a big win).
TEST_P(SoundCueMoments, EachEventOfASpinPlaysItsClip) {
    const CueCase& cue = GetParam();
    engine::Engine engine;
    CuedScene cued = buildCuedScene(engine, {.jackpotSetName = cue.jackpotSetName});
    cued.scene.scatters->scatters = {1043, 12345, 123456};
    // Comparing whole maps makes an extra clip fail as well as a missing one: with no win, the
    // scatter and countUp keys must not exist at all.
    EXPECT_EQ(spinAndListen(engine, cued, testsupport::windowWithJackpots(cue.jackpots)), cue.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Spins, SoundCueMoments,
    testing::Values(
        CueCase{"NoWin", "Jackpot", 0, {{"spinStart", 1}, {"reelStop", 5}}},
        CueCase{"SmallScatterWin", "Jackpot", 4, {{"spinStart", 1}, {"reelStop", 5}, {"scatter", 4}, {"countUp", 1}}},
        CueCase{"JackpotWithoutTheBigWinOverIt",
                "Jackpot",
                5,
                {{"spinStart", 1}, {"reelStop", 5}, {"scatter", 5}, {"jackpot", 1}, {"countUp", 1}}},
        CueCase{"TenTimesTheBetIsABigWin",
                "Shells and more",
                5,
                {{"spinStart", 1}, {"reelStop", 5}, {"scatter", 5}, {"countUp", 1}, {"bigWin", 1}}}),
    [](const testing::TestParamInfo<CueCase>& info) { return std::string(info.param.name); });

struct TierSoundCase {
    int betPerLine;
    int won;
    // The fanfare laid over the count, or "" for none.
    std::string fanfare;
};

TEST(SoundCues, EachTierSoundsItsOwnFanfareFromItsMultipleOfTheTotalBet) {
    engine::Engine engine;
    CuedScene cued = buildCuedScene(engine);
    for (const TierSoundCase& row : {TierSoundCase{5, 49, ""},
                                     {5, 50, "bigWin"},
                                     {5, 124, "bigWin"},
                                     {5, 125, "megaWin"},
                                     {5, 249, "megaWin"},
                                     {5, 250, "epicWin"},
                                     {25, 249, ""},
                                     {0, 10, ""}}) {
        cued.scene.credits->betPerLine = row.betPerLine;
        cued.scene.slot->beginCreditWinCountOff(row.won);
        ClipCounts heard;
        take(*cued.source, heard);
        for (const char* fanfare : {"bigWin", "megaWin", "epicWin"}) {
            EXPECT_EQ(heard.count(fanfare), row.fanfare == fanfare ? 1U : 0U)
                << fanfare << " for " << row.won << " at a bet of " << row.betPerLine;
        }
        EXPECT_EQ(heard["countUp"], 1);
    }
}

TEST(SoundCues, TheCountUpLoopsUntilTheWinIsCountedIn) {
    engine::Engine engine;
    CuedScene cued = buildCuedScene(engine);
    spinAndListen(engine, cued, testsupport::windowWithJackpots(4));
    ASSERT_EQ(cued.scene.slot->state, core::SlotState::playingwins);
    EXPECT_TRUE(cued.source->isPlaying());
    EXPECT_TRUE(cued.source->loop);
    EXPECT_EQ(cued.source->clip, cued.cues->countUp);
    // The cap keeps a tween that never ends from hanging the test.
    for (int frame = 0; frame < 600 && cued.scene.credits->creditsTween.isAlive(); ++frame) engine.runFrame();
    EXPECT_FALSE(cued.source->isPlaying());
}

TEST(SoundCues, MuteIsStoredAndReadBackAtTheNextLaunch) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / engine::Settings::FILE_NAME;
    // Each launch builds and drops its own engine, so the settings file is what carries the mute
    // from one call to the next. The mute is read before the toggle and so shows what an earlier
    // launch stored.
    auto launch = [&file](bool toggle) {
        engine::Engine engine(std::make_unique<engine::FixedStepClock>(), std::make_unique<engine::Settings>(file));
        CuedScene cued = buildCuedScene(engine);
        const bool mutedAtStart = cued.source->mute;
        if (toggle) cued.cues->toggleMute();
        EXPECT_EQ(cued.source->mute, cued.cues->muted());
        return mutedAtStart;
    };
    // No launch has written the file yet, so the first starts with sound and stores the mute. The
    // second reads it and leaves it, the third switches it off, and the fourth finds the sound on
    // again.
    EXPECT_FALSE(launch(true));
    EXPECT_TRUE(launch(false));
    EXPECT_TRUE(launch(true));
    EXPECT_FALSE(launch(false));
}

TEST(SoundCues, ListensOnlyWhileEnabled) {
    engine::Engine engine;
    CuedScene cued = buildCuedScene(engine);
    EXPECT_EQ(testsupport::eventsListenedBy(*cued.cues),
              (std::vector<std::string>{"OnBeginCreditWinCountOff", "OnCompletedCreditCountOff", "OnLineWinComputed",
                                        "OnReelLand", "OnScatterSymbolLanded", "OnSpinBegin"}));
}

}  // namespace
}  // namespace theme
