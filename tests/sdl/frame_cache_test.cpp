// The frame cache draws again only what changed since the last frame: whatever changes, the cached frame must be the
// frame drawn whole, pixel for pixel. A small scene of overlapping pictures (an opaque backdrop, a half-transparent
// tile, a sprite that moves, a frame with an opaque border and a clear middle, a text) is drawn until the cache keeps
// its still art, then changed one way at a time and compared with a fresh drawer's whole frame.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/backend/sdl/frame_cache.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/engine.h"
#include "sdl/screen.h"
#include "support/temp_dir.h"

namespace sdltest {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;

// A full-canvas picture: an opaque border `border` pixels wide around a clear middle.
std::shared_ptr<engine::Sprite> borderSprite(const std::filesystem::path& directory, int border) {
    std::filesystem::path file = directory / "border.svg";
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\"><path "
                        << "fill-rule=\"evenodd\" fill=\"#c08030\" d=\"M0 0 H1920 V1080 H0 Z M" << border << " "
                        << border << " H" << 1920 - border << " V" << 1080 - border << " H" << border
                        << " Z\"/></svg>\n";
    auto sprite = engine::Sprite::load(file);
    if (!sprite.ok()) throw std::runtime_error(sprite.error().message);
    return sprite.value();
}

struct Scene {
    engine::Engine engine;
    engine::SpriteRenderer* tile = nullptr;
    engine::SpriteRenderer* mover = nullptr;
    engine::TextMesh* sign = nullptr;
};

class FrameCacheDrawing : public ::testing::Test {
protected:
    testsupport::TempDir dir;

    engine::SpriteRenderer& addSprite(engine::Engine& engine, const std::string& name, const char* layer,
                                      std::shared_ptr<engine::Sprite> sprite, engine::Vec3 position) {
        engine::SceneObject& object = engine.createObject(name);
        object.transform().setPosition(position);
        auto& renderer = object.addComponent<engine::SpriteRenderer>();
        renderer.sprite = std::move(sprite);
        renderer.sortingLayerName = layer;
        return renderer;
    }

    void build(Scene& scene) {
        addSprite(scene.engine, "backdrop", "Background",
                  rectangleSprite(dir.path(), "backdrop", 1920, 1080, "#204060"), {0, 0, 0});
        scene.tile = &addSprite(scene.engine, "tile", "Default",
                                rectangleSprite(dir.path(), "tile", 300, 300, "#ff0000"), {-3, 0, 0});
        scene.tile->color = {1, 1, 1, 0.6F};
        scene.mover = &addSprite(scene.engine, "mover", "Default",
                                 rectangleSprite(dir.path(), "mover", 200, 200, "#00ff00"), {2, 1, 0});
        addSprite(scene.engine, "frame", "Frame", borderSprite(dir.path(), 150), {0, 0, 0});
        engine::SceneObject& sign = scene.engine.createObject("sign");
        sign.transform().setPosition({-1, -3, 0});
        sign.addComponent<engine::MeshRenderer>().sortingLayerName = "Effects";
        scene.sign = &sign.addComponent<engine::TextMesh>();
        scene.sign->text = "123";
        scene.sign->fontSize = 64;
        scene.sign->characterSize = 0.02F;
        scene.sign->color = {1, 1, 0, 1};
    }

    // Draws enough frames for the cache to keep the still art in its base.
    static void settle(Screen& screen, engine::Engine& engine) {
        for (int i = 0; i < engine::sdl::FrameCache::BASE_STEADY_FRAMES + 2; ++i) screen.draw(engine);
    }

    // The pixels that differ between the two screens.
    static int differingPixels(const Screen& a, const Screen& b) {
        int differing = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                Rgba p = a.pixel(x, y);
                Rgba q = b.pixel(x, y);
                if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) ++differing;
            }
        }
        return differing;
    }
};

struct ChangeCase {
    const char* what;
    std::function<void(Scene&)> change;
};

TEST_F(FrameCacheDrawing, AChangedFrameIsTheFrameDrawnWholePixelForPixel) {
    const ChangeCase cases[] = {
        {"a sprite moved",
         [](Scene& s) {
             s.mover->transform().setPosition({2.5F, 0.5F, 0});
         }},
        {"a sprite moved under the opaque border",
         [](Scene& s) {
             s.mover->transform().setPosition({8.9F, 4.9F, 0});
         }},
        {"a sprite's colour",
         [](Scene& s) {
             s.tile->color = {0.2F, 1, 0.5F, 0.6F};
         }},
        {"a sprite's alpha",
         [](Scene& s) {
             s.mover->color = {1, 1, 1, 0.3F};
         }},
        {"a sprite disabled", [](Scene& s) { s.mover->setEnabled(false); }},
        {"an object made inactive", [](Scene& s) { s.tile->object().setActive(false); }},
        {"a sprite's picture", [](Scene& s) { s.mover->sprite = s.tile->sprite; }},
        {"a sprite turned",
         [](Scene& s) {
             s.mover->transform().setRotation({0, 0, 30});
         }},
        {"a sprite scaled",
         [](Scene& s) {
             s.mover->transform().setLocalScale({1.3F, 0.7F, 1});
         }},
        {"a text's content", [](Scene& s) { s.sign->text = "456"; }},
        {"a text's colour",
         [](Scene& s) {
             s.sign->color = {0, 1, 1, 1};
         }},
    };
    for (const ChangeCase& c : cases) {
        Scene scene;
        build(scene);
        Screen cached(WIDTH, HEIGHT);
        settle(cached, scene.engine);
        ASSERT_GT(cached.drawer().frameCache().baseDraws(), 0U) << c.what << ": the still art was kept";
        c.change(scene);
        cached.draw(scene.engine);
        Screen whole(WIDTH, HEIGHT);
        whole.draw(scene.engine);
        EXPECT_EQ(differingPixels(cached, whole), 0) << c.what;
        SDL_Rect redrawn = cached.drawer().frameCache().lastRedrawn().outline();
        EXPECT_LT(redrawn.w * redrawn.h, WIDTH * HEIGHT) << c.what << ": only a part was drawn again";
    }
}

TEST_F(FrameCacheDrawing, AStillFrameDrawsNothingAgainAndALostTargetDrawsItWhole) {
    Scene scene;
    build(scene);
    Screen screen(WIDTH, HEIGHT);
    settle(screen, scene.engine);
    EXPECT_TRUE(screen.drawer().frameCache().lastRedrawn().empty());
    for (Uint32 reset : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event event{};
        event.type = reset;
        SDL_PushEvent(&event);
        screen.draw(scene.engine);
        SDL_Rect redrawn = screen.drawer().frameCache().lastRedrawn().outline();
        EXPECT_EQ(redrawn.w * redrawn.h, WIDTH * HEIGHT) << "after event " << reset;
        screen.draw(scene.engine);
        EXPECT_TRUE(screen.drawer().frameCache().lastRedrawn().empty());
    }
    SDL_FlushEvents(SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET);
}

}  // namespace
}  // namespace sdltest
