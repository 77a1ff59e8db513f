// A drawn frame of the real slot scene at 1920 x 1080 on the software renderer, into a surface (no window):
// while the reels spin, and while the wins of a paid spin are shown. The engine's frame runs too, as in play.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/backend/sdl/scene_drawer.h"
#include "slot_scene_fixture.h"

namespace {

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
    for (auto _ : state) {
        if (scene.slot->state != core::SlotState::spinning) {
            scene.slot->setState(core::SlotState::ready);
            scene.slot->spin(true);
        }
        scene.frame();
    }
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
    for (auto _ : state) scene.frame();
}
BENCHMARK(drawnSlotSceneFrameWhileShowingWins)->Unit(benchmark::kMillisecond);

}  // namespace
