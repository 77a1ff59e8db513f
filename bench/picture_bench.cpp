// Frames while twelve large pictures arrive and are decoded: the main thread only hands the bytes over and
// makes the sprites, so no frame holds a decode. Reports the longest frame of each batch beside the time the
// whole batch takes; and the header check that refuses a picture far too large.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/loop/engine.h"
#include "support/png_writer.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void framesWhileTwelvePicturesDecode(benchmark::State& state) {
    const std::vector<std::uint8_t> picture = testsupport::pngOfSize(1024, 1024);
    engine::Engine engine;
    double longestFrame = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<const engine::PictureDecode>> decodes;
        Clock::time_point frameStart = Clock::now();
        for (int i = 0; i < 12; ++i) decodes.push_back(engine.pictures().decode("prize", picture));
        engine.runFrame();
        longestFrame = std::max(longestFrame, millisecondsSince(frameStart));
        while (engine.pictures().activeCount() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frameStart = Clock::now();
            engine.runFrame();
            longestFrame = std::max(longestFrame, millisecondsSince(frameStart));
        }
        benchmark::DoNotOptimize(decodes.back()->sprite());
    }
    state.counters["longest_frame_ms"] = longestFrame;
}
BENCHMARK(framesWhileTwelvePicturesDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

void refusingAPictureFarTooLarge(benchmark::State& state) {
    const std::vector<std::uint8_t> picture = testsupport::pngOfSize(4096, 4096);
    engine::Engine engine;
    for (auto _ : state) benchmark::DoNotOptimize(engine.pictures().decode("prize", picture));
}
BENCHMARK(refusingAPictureFarTooLarge)->Unit(benchmark::kMicrosecond);

}  // namespace
