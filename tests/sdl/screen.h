// A software renderer drawing into a surface of its own, with a scene drawer
// on it, and what the tests read back: pixels, and counts of pixels near a colour.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl/scene_drawer.h"
#include "engine/draw/sprite.h"

namespace sdltest {

// A colour as 0..255 channels.
struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 255;
};

class Screen {
public:
    Screen(int width, int height, engine::SortingLayers layers = {"Background", "Default", "Frame", "Effects"});
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    void draw(engine::Engine& engine);
    Rgba pixel(int x, int y) const;
    // Output pixels in the rectangle within tolerance of the colour in every channel (alpha aside).
    int countNear(Rgba color, int tolerance, SDL_Rect area) const;
    int countNear(Rgba color, int tolerance) const { return countNear(color, tolerance, {0, 0, width(), height()}); }
    // The output pixel over a world point, with the 1920 x 1080 canvas letterboxed into the output.
    SDL_Point worldPixel(float x, float y) const;
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    engine::sdl::SceneDrawer& drawer() { return *drawer_; }
    // Writes the picture, for a look at a failing test.
    void save(const std::filesystem::path& file) const;

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<engine::sdl::SceneDrawer> drawer_;
};

// Writes an SVG of a plain rectangle of the colour, width x height pixels, and loads it as a sprite.
std::shared_ptr<engine::Sprite> rectangleSprite(const std::filesystem::path& directory, const std::string& name,
                                                int width, int height, const std::string& fill);

bool near(Rgba a, Rgba b, int tolerance);

}  // namespace sdltest
