// Draws the canvases above the world, by sortingOrder, each scaled from its
// resolution for the screen's orientation to the output with letterboxing; within a canvas the
// elements go in hierarchy order. Images stretch their sprite over their
// rectangle (or fill it with their colour), texts sit in theirs by their
// alignment, canvas groups multiply the alpha of everything below them.
// A button's picture shows its state: darkened for PRESS_SECONDS after a
// click, greyed while it cannot be clicked.
#pragma once

#include <utility>
#include <vector>

#include "engine/backend/sdl/component_states.h"
#include "engine/backend/sdl/draw_tools.h"
#include "engine/backend/sdl/letterbox.h"

namespace engine {
class Button;
class Canvas;
class Engine;
class Image;
class SceneObject;
class Text;
struct CanvasRect;
}  // namespace engine

namespace engine::sdl {

class CanvasDrawer {
public:
    static constexpr double PRESS_SECONDS = 0.15;

    explicit CanvasDrawer(DrawTools& tools) : tools_(tools) {}

    void draw(Engine& engine, int outputWidth, int outputHeight);
    void prune() { presses_.prune(); }

private:
    struct Press {
        int seen = 0;
        double start = -1e9;
    };

    void noteButtons(Engine& engine);
    void drawTree(const SceneObject& object, float alpha);
    void drawImage(const Image& image, float alpha);
    void drawText(const Text& text, float alpha);
    SDL_FRect toOutput(const CanvasRect& rect) const;
    Color buttonLook(const Image& image, Color color) const;

    DrawTools& tools_;
    std::vector<Canvas*> canvases_;
    std::vector<Button*> buttons_;
    // Each button's picture and the tint its state gives it.
    std::vector<std::pair<const Image*, Color>> looks_;
    ComponentStates<Press> presses_;
    // The canvas being drawn.
    Letterbox box_;
    float canvasHeight_ = 0;
};

}  // namespace engine::sdl
