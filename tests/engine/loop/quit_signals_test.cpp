// Tests of quit signals: a caught SIGINT or SIGTERM ends the frame loop through
// the engine's quit path. Each case runs in a child process (a death test), as
// the signal it raises is recorded for the rest of the process.
#include "engine/loop/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/loop/engine.h"
#include "support/hook_recorder.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

using testsupport::HookRecorder;
using testsupport::Journal;
using testsupport::only;

// Runs a game that changes a setting and receives the signal in its third frame, then quits as an
// app does after its loop, and reports what happened on stderr.
[[noreturn]] void playUntilSignalled(int signal, const std::filesystem::path& file) {
    installQuitSignalHandlers();
    Journal journal;
    {
        Engine engine(std::make_unique<FixedStepClock>(1.0 / 60.0), std::make_unique<Settings>(file));
        engine.createObject("game").addComponent<HookRecorder>(journal, "game");
        engine.runFrames(2);
        engine.settings().setInt("_credits", 7);
        std::raise(signal);
        engine.runFrames(100);
        engine.quit();
        std::cerr << "frames " << engine.time().frameCount << ", quitting " << only(journal, "quitting").size()
                  << ", saved " << Settings(file).getInt("_credits", -1) << ", signal " << receivedQuitSignal();
    }
    std::exit(0);
}

TEST(QuitSignals, ACaughtSignalRunsTheQuitPathOnceAtTheEndOfTheFrame) {
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        testsupport::TempDir dir;
        // The value is saved by the quit path: autosave waits longer than one frame.
        const std::string expected = "frames 3, quitting 1, saved 7, signal " + std::to_string(signal);
        EXPECT_EXIT(playUntilSignalled(signal, dir.path() / "settings.json"), testing::ExitedWithCode(0), expected);
    }
}

TEST(QuitSignals, ASignalIgnoredBeforehandStaysIgnored) {
    testsupport::TempDir dir;
    auto ignoredThenRaised = [&dir] {
        std::signal(SIGINT, SIG_IGN);
        playUntilSignalled(SIGINT, dir.path() / "settings.json");
    };
    EXPECT_EXIT(ignoredThenRaised(), testing::ExitedWithCode(0), "frames 102, quitting 1, saved 7, signal 0");
}

}  // namespace
}  // namespace engine
