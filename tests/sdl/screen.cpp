/*
 * Draws engine scenes in software into a surface in memory and reads the result back from that
 * memory. The constructor ties surface, renderer and scene drawer together, draw() brings the
 * surface up to date, and the pixel readers then work on it directly without asking the renderer.
 * Reads therefore show the last completed draw(). The helper at the end makes single-colour
 * sprites by writing an SVG and loading it.
 */
#include "sdl/screen.h"

#include <SDL_image.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace sdltest {

Screen::Screen(int width, int height, engine::SortingLayers layers) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) throw std::runtime_error(SDL_GetError());
    drawer_ = std::make_unique<engine::sdl::SceneDrawer>(renderer_, std::move(layers));
}

Screen::~Screen() {
    // The drawer goes first because it works with the renderer, and the renderer before the
    // surface it draws into.
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void Screen::draw(engine::Engine& engine) {
    drawer_->draw(engine);
    // SDL may hold drawing commands back in a batch. Without the flush, pixel() could read a
    // surface they have not reached.
    SDL_RenderFlush(renderer_);
}

Rgba Screen::pixel(int x, int y) const {
    // The pitch is in bytes and may exceed width times 4, so the row is found in bytes before x is
    // counted in 32-bit pixels. Coordinates are not checked here.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int Screen::countNear(Rgba color, int tolerance, SDL_Rect area) const {
    int count = 0;
    // The area is clipped to the surface, so one that hangs over an edge counts only its inside
    // part and one fully outside gives 0.
    for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, height()); ++y) {
        for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, width()); ++x) {
            if (near(pixel(x, y), color, tolerance)) ++count;
        }
    }
    return count;
}

SDL_Point Screen::worldPixel(float x, float y) const {
    // On a 960 x 540 output the scale is 0.5, so world (1, 1) gives x = (960 + 100) / 2 = 530 and
    // y = (540 - 100) / 2 = 220.
    auto box = engine::sdl::Letterbox::fit({1920, 1080}, width(), height());
    return {static_cast<int>(box.offsetX + (960 + x * 100) * box.scale),
            static_cast<int>(box.offsetY + (540 - y * 100) * box.scale)};
}

void Screen::save(const std::filesystem::path& file) const { IMG_SavePNG(surface_, file.c_str()); }

std::shared_ptr<engine::Sprite> rectangleSprite(const std::filesystem::path& directory, const std::string& name,
                                                int width, int height, const std::string& fill) {
    std::filesystem::path file = directory / (name + ".svg");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the sprite is loaded from it.
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
                        << "\"><rect width=\"" << width << "\" height=\"" << height << "\" fill=\"" << fill
                        << "\"/></svg>\n";
    auto sprite = engine::Sprite::load(file);
    if (!sprite.ok()) throw std::runtime_error(sprite.error().message);
    return sprite.value();
}

}  // namespace sdltest
