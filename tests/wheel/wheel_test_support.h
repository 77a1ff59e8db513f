// Shared pieces of the wheel tests: a temporary settings file, settings written before a wheel is built, and
// a scoped recorder of the wheel's class-wide trace events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/store/settings.h"
#include "support/temp_dir.h"
#include "wheel/lucky_wheel.h"

namespace wheeltest {

// Writes integers into the settings file, as a previous run would have left them.
inline void storeInts(const std::filesystem::path& file,
                      std::initializer_list<std::pair<const char*, std::int32_t>> values) {
    engine::Settings settings(file);
    for (const auto& [key, value] : values) settings.setInt(key, value);
    (void)settings.save();
}

// A seed whose first draw of the engine's range 0 to 12 is the target.
inline std::int32_t seedDrawing(std::int32_t target) {
    for (std::int32_t seed = 0;; ++seed) {
        engine::Random::initState(seed);
        if (engine::Random::range(0, Kestrelo::LuckyWheel::SLICE_COUNT) == target) return seed;
    }
}

// Records the targets drawn, the prizes shown and the prizes credited while it lives.
class TraceRecorder {
public:
    struct Shown {
        std::int32_t index;
        std::int32_t quantity;
    };

    TraceRecorder() {
        drawn_ = Kestrelo::LuckyWheel::OnTargetDrawn.add([this](std::int32_t target) { targets.push_back(target); });
        shown_ = Kestrelo::LuckyWheel::OnRewardShown.add([this](std::int32_t index, std::int32_t quantity) {
            shown.push_back({index, quantity});
        });
        credited_ =
            Kestrelo::LuckyWheel::OnPrizeCredited.add([this](std::int32_t /*index*/, std::int32_t quantity,
                                                             std::int32_t /*coins*/) { credits.push_back(quantity); });
    }
    ~TraceRecorder() {
        Kestrelo::LuckyWheel::OnTargetDrawn.remove(drawn_);
        Kestrelo::LuckyWheel::OnRewardShown.remove(shown_);
        Kestrelo::LuckyWheel::OnPrizeCredited.remove(credited_);
    }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    std::vector<std::int32_t> targets;
    std::vector<Shown> shown;
    std::vector<std::int32_t> credits;

private:
    std::uint64_t drawn_;
    std::uint64_t shown_;
    std::uint64_t credited_;
};

}  // namespace wheeltest
