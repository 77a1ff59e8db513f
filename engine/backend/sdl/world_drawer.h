// Draws the world: every enabled renderer on an active object, by sorting
// layer, then sortingOrder, then depth (larger z first, as smaller z is nearer
// the viewer), then scene order. The camera puts the world origin at the
// canvas centre, PIXELS_PER_UNIT canvas pixels to a unit, y up, and follows
// the canvas letterbox.
//
// Symbols with an Animator pulse (scale up and back) for PULSE_SECONDS each
// time their PULSE_TRIGGER is fired; the trigger's count tells, so the trigger
// itself is left for whatever else reads it.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/backend/sdl/component_states.h"
#include "engine/backend/sdl/draw_tools.h"
#include "engine/backend/sdl/letterbox.h"
#include "engine/backend/sdl/particle_bursts.h"
#include "engine/draw/sorting_layers.h"

namespace engine {
class Engine;
class Renderer;
class SpriteRenderer;
class LineRenderer;
class MeshRenderer;
}  // namespace engine

namespace engine::sdl {

class WorldDrawer {
public:
    static constexpr float PIXELS_PER_UNIT = 100;
    static constexpr std::string_view PULSE_TRIGGER = "playwin";
    static constexpr double PULSE_SECONDS = 0.6;
    static constexpr float PULSE_GROWTH = 0.15F;

    WorldDrawer(DrawTools& tools, SortingLayers layers) : tools_(tools), layers_(std::move(layers)) {}

    // Draws the world of the engine through the letterbox of a canvas of the given size.
    void draw(Engine& engine, const Letterbox& box, Vec2 canvas);
    // Draws only the first picture of the layer (its backdrop), through the box, which may reach past the output.
    void drawBackdrop(Engine& engine, const Letterbox& box, Vec2 canvas, const std::string& layer);
    void prune();

private:
    struct Item {
        Renderer* renderer;
        int layer;
        int order;
        float z;
        int sceneIndex;
    };
    struct Pulse {
        int seen = 0;
        double start = -1e9;
    };

    // Takes the frame's time and the renderers to draw, sorted.
    void collect(Engine& engine, const Letterbox& box, Vec2 canvas);
    void sort();
    static float depthOf(const Renderer& renderer);
    int layerOf(const std::string& name);
    void drawItem(Renderer& renderer);
    void drawSprite(const SpriteRenderer& sprite);
    void drawLine(const LineRenderer& line);
    void drawTextMesh(const MeshRenderer& mesh);
    void drawParticles(ParticleSystem& system);
    float pulseScale(const SpriteRenderer& sprite);
    SDL_FPoint toOutput(Vec3 world) const;
    float pixelsPerUnit() const;

    DrawTools& tools_;
    SortingLayers layers_;
    std::vector<std::pair<std::string, int>> layerIds_;
    std::vector<Renderer*> found_;
    std::vector<Item> items_;
    std::vector<SDL_FPoint> points_;
    ParticleBursts particles_;
    ComponentStates<Pulse> pulses_;
    // The frame being drawn.
    const Letterbox* box_ = nullptr;
    Vec2 canvas_;
    double time_ = 0;
    float deltaTime_ = 0;
    long long frame_ = 0;
};

}  // namespace engine::sdl
