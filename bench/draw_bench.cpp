// A drawn frame of the real slot scene at 1920 x 1080 on the software renderer, into a surface (no window):
// while the reels spin, and while the wins of a paid spin are shown. The engine's frame runs too, as in play.
// "ofReference" is the frame's time over that of the reference of two plain full-screen copies
// (two_copies_reference.h), from slices of each taken in turn after the timed frames.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/backend/sdl/scene_drawer.h"
#include "slot_scene_fixture.h"
#include "two_copies_reference.h"

namespace {

// Slices of the frame and of the reference, taken in turn. The host's speed drifts over seconds; slices taken in turn
// see the same host, and the median of their ratios does not follow one slow slice. A slice of the frame holds a
// whole cycle of what the scene shows (one spin, or one round of the wins), as its frames differ in cost through it.
constexpr int SLICE_PAIRS = 5;
// Frames of one round of the wins shown.
constexpr int WINS_SLICE_FRAMES = 120;
// Frames drawn before the timing: the first makes the scene's textures (a few hundred milliseconds), and the frame
// cache keeps the still art in its base only after it has held still a while. Neither is a frame of play.
constexpr int WARM_UP_FRAMES = 60;
// The framework first runs a benchmark for an iteration or a few to size the run it reports; the slices, seconds
// long, are read only in a run of at least this many iterations.
constexpr benchmark::IterationCount READ_FROM_ITERATIONS = 20;

template <typename Work>
double secondsOf(const Work& work) {
    auto started = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The median over slices taken in turn of a frame's time (slice() draws some frames and returns how many) over the
// reference's.
template <typename Slice>
double overReference(const Slice& slice) {
    TwoFullScreenCopies reference;
    if (!reference.ready()) return 0;
    std::vector<double> ratios;
    for (int pair = 0; pair < SLICE_PAIRS; ++pair) {
        int frames = 0;
        double frameSeconds = secondsOf([&] { frames = slice(); });
        double referenceSeconds = secondsOf([&] {
            for (int i = 0; i < frames; ++i) reference.frame();
        });
        ratios.push_back(frameSeconds / referenceSeconds);
    }
    std::nth_element(ratios.begin(), ratios.begin() + SLICE_PAIRS / 2, ratios.end());
    return ratios[SLICE_PAIRS / 2];
}

template <typename Slice>
void readOverReference(benchmark::State& state, const Slice& slice) {
    if (state.iterations() < READ_FROM_ITERATIONS) return;
    state.counters["ofReference"] = overReference(slice);
}

// The slot scene drawn into a 1920 x 1080 surface on the software renderer.
struct DrawnSlotScene : SlotScene {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    engine::sdl::SceneDrawer drawer{renderer, sandcove::gameSortingLayers()};

    DrawnSlotScene() = default;
    ~DrawnSlotScene() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    DrawnSlotScene(const DrawnSlotScene&) = delete;
    DrawnSlotScene& operator=(const DrawnSlotScene&) = delete;

    void frame() {
        engine.runFrame();
        drawer.draw(engine);
        SDL_RenderFlush(renderer);
    }
};

void drawnSlotSceneFrameWhileSpinning(benchmark::State& state) {
    DrawnSlotScene scene;
    if (scene.slot == nullptr || scene.renderer == nullptr) {
        state.SkipWithError("no machine or no software renderer");
        return;
    }
    int spins = 0;
    // Starts the next spin when the last one is over; draws a frame.
    auto spinningFrame = [&scene, &spins] {
        if (scene.slot->state != core::SlotState::spinning) {
            scene.slot->setState(core::SlotState::ready);
            scene.slot->spin(true);
            ++spins;
        }
        scene.frame();
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) spinningFrame();
    for (auto _ : state) spinningFrame();
    // One whole spin a slice, from the frame after a spin starts to the frame that starts the next.
    auto wholeSpin = [&spins, &spinningFrame] {
        int frames = 0;
        for (int started = spins; spins == started; ++frames) spinningFrame();
        return frames;
    };
    wholeSpin();
    readOverReference(state, wholeSpin);
}
BENCHMARK(drawnSlotSceneFrameWhileSpinning)->Unit(benchmark::kMillisecond);

void drawnSlotSceneFrameWhileShowingWins(benchmark::State& state) {
    DrawnSlotScene scene;
    if (scene.slot == nullptr || scene.renderer == nullptr) {
        state.SkipWithError("no machine or no software renderer");
        return;
    }
    // Shells on the middle row pay several lines; the display then cycles until the next spin.
    scene.slot->spinWithResult({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 2}, {3, 0, 1}}, true);
    while (scene.slot->state == core::SlotState::spinning) scene.frame();
    if (scene.slot->state != core::SlotState::playingwins) {
        state.SkipWithError("the supplied spin paid nothing");
        return;
    }
    for (int i = 0; i < WARM_UP_FRAMES; ++i) scene.frame();
    for (auto _ : state) scene.frame();
    readOverReference(state, [&scene] {
        for (int i = 0; i < WINS_SLICE_FRAMES; ++i) scene.frame();
        return WINS_SLICE_FRAMES;
    });
}
BENCHMARK(drawnSlotSceneFrameWhileShowingWins)->Unit(benchmark::kMillisecond);

}  // namespace
