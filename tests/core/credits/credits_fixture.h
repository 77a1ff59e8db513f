// A machine for purse tests: the controller with four bets per line
// (1, 2, 5, 10, all enabled) and five paylines, no symbols, beside a
// SlotCredits and the win components, in an engine whose stored settings
// live in a file of a fresh directory. Records the machine's events as texts
// ("OnIncrementBetPerLine 10", "OnSlotStateChangeTo ready").
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/slot.h"
#include "core/slot_credits.h"
#include "core/support/event_recorder.h"
#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "support/temp_dir.h"
#include "wins/slot_wins.h"

namespace credits_test {

struct Machine {
    std::unique_ptr<engine::Engine> engine;
    core::Slot* slot = nullptr;
    core::SlotCredits* purse = nullptr;
    wins::SlotWins* wins = nullptr;

    engine::Settings& settings() const { return engine->settings(); }
    int stored(const std::string& key) const { return settings().getInt(key, -1); }
    void frames(long long count) const { engine->runFrames(count); }
};

// Set before the machine object is activated, so that creation sees it.
using Configure = std::function<void(core::Slot&, core::SlotCredits&)>;

class CreditsTest : public testing::Test {
protected:
    // A machine named "Sandcove" on the settings file; configure runs before it is created.
    Machine makeMachine(const Configure& configure = {}) const;
    // Writes integers into the settings file, as an earlier run would have.
    void storeBeforehand(const std::vector<std::pair<std::string, int>>& values) const;
    // The integer in the settings file as written out, -1 when absent.
    int storedOnDisk(const std::string& key) const;
    // The recorded events whose text starts with the prefix.
    std::vector<std::string> eventsStarting(const std::string& prefix) const;

    testsupport::TempDir directory_;
    std::filesystem::path file_ = directory_.path() / "settings.json";
    engine::CapturingLogSink log_;
    engine::ScopedLogSink logScope_{log_};
    testsupport::EventRecorder recorder_;
};

}  // namespace credits_test
