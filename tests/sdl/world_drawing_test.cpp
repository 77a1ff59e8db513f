// The world as drawn: the order of layers, orders and depths, a sprite's turn, flip and tint, lines, text meshes
// and particles. Each scene is a few plain rectangles on a 384 x 216 output (a fifth of the canvas: 20 pixels to a
// world unit), read back pixel by pixel; colours are compared within a tolerance of a few steps per channel.
#include <gtest/gtest.h>

#include "engine/draw/animator.h"
#include "engine/draw/line_renderer.h"
#include "engine/draw/mesh_renderer.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/draw/text_mesh.h"
#include "engine/loop/engine.h"
#include "sdl/screen.h"
#include "support/temp_dir.h"

namespace sdltest {
namespace {

// The largest difference per channel that still passes as equal; it absorbs rounding, such as half
// of 255 drawn as 127 or 128.
constexpr int TOLERANCE = 6;
constexpr Rgba RED{255, 0, 0};
constexpr Rgba BLUE{0, 0, 255};
constexpr Rgba BLACK{0, 0, 0};

// Checks read the picture left by the latest screen.draw, so a change to a sprite shows only after
// another draw. Members are destroyed in reverse order, so the directory outlives the engine and
// the screen.
class WorldDrawing : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    engine::Engine engine;
    Screen screen{384, 216};

    // Width and height are in sprite pixels, 100 to a world unit, so the default is a square one
    // unit wide. The returned reference lets a test go on changing the sprite between draws.
    engine::SpriteRenderer& addSprite(const std::string& name, const std::string& fill, engine::Vec3 position,
                                      int width = 100, int height = 100) {
        engine::SceneObject& object = engine.createObject(name);
        object.transform().setPosition(position);
        auto& renderer = object.addComponent<engine::SpriteRenderer>();
        renderer.sprite = rectangleSprite(dir.path(), name, width, height, fill);
        return renderer;
    }

    // Reads the last drawn picture at a world position, y pointing up: x = 1.5 lies 30 pixels to
    // the right of x = 0.
    Rgba at(float x, float y) {
        SDL_Point point = screen.worldPixel(x, y);
        return screen.pixel(point.x, point.y);
    }
};

// One row of the stacking table. Both sprites are the same size and share x and y, so the pixel in
// their middle shows whichever was drawn last.
struct StackCase {
    const char* what;
    // The first sprite, red, is made first; the second, blue, after it.
    const char* firstLayer;
    int firstOrder;
    float firstZ;
    const char* secondLayer;
    int secondOrder;
    float secondZ;
    Rgba expected;
};

TEST_F(WorldDrawing, StacksByLayerThenOrderThenDepthThenSceneOrder) {
    // In every row but the last the sprite made first must win. Scene order alone would put the
    // later, blue one on top, so red proves that the rule under test outranks it. The "Nowhere"
    // row also gives blue the higher order, 5 against 0, to show that the layer is compared before
    // the order.
    const StackCase cases[] = {
        {"a Frame sprite covers a Default one made after it", "Frame", 0, 0, "Default", 0, 0, RED},
        {"a Background sprite lies under one made before it", "Default", 0, 0, "Background", 0, 0, RED},
        {"an unknown layer draws as Default, under Frame", "Frame", 0, 0, "Nowhere", 5, 0, RED},
        {"a higher order covers a lower one made after it", "Default", 1, 0, "Default", 0, 0, RED},
        {"the nearer (smaller z) covers the farther", "Default", 0, -0.001F, "Default", 0, 0, RED},
        {"ties keep scene order: the later covers", "Default", 0, 0, "Default", 0, 0, BLUE},
    };
    for (const StackCase& stack : cases) {
        // A new engine for each row keeps the sprites of earlier rows out of the picture; the
        // fixture's own engine stays unused here.
        engine::Engine scene;
        auto add = [&](const char* name, const char* fill, const char* layer, int order, float z) {
            engine::SceneObject& object = scene.createObject(name);
            object.transform().setPosition({0, 0, z});
            auto& renderer = object.addComponent<engine::SpriteRenderer>();
            renderer.sprite = rectangleSprite(dir.path(), name, 100, 100, fill);
            renderer.sortingLayerName = layer;
            renderer.sortingOrder = order;
        };
        // These two calls must keep their order, since the row of ties depends on blue being made
        // second.
        add("first", "#ff0000", stack.firstLayer, stack.firstOrder, stack.firstZ);
        add("second", "#0000ff", stack.secondLayer, stack.secondOrder, stack.secondZ);
        screen.draw(scene);
        SDL_Point middle = screen.worldPixel(0, 0);
        EXPECT_TRUE(near(screen.pixel(middle.x, middle.y), stack.expected, TOLERANCE)) << stack.what;
    }
}

TEST_F(WorldDrawing, TurnsFlipsAndTintsASpriteAboutItsPivot) {
    // Two units wide, one high, its pivot at its left end.
    engine::SpriteRenderer& bar = addSprite("bar", "#ffffff", {0, 0, 0}, 200, 100);
    // The pivot is changed on a copy, which then replaces the renderer's sprite.
    auto pivoted = std::make_shared<engine::Sprite>(*bar.sprite);
    // The pivot is a fraction of the sprite's size: the left edge at half height. The bar
    // therefore covers x from 0 to 2 and y from -0.5 to 0.5.
    pivoted->pivot = {0, 0.5F};
    bar.sprite = pivoted;
    bar.color = {0, 1, 0, 1};
    screen.draw(engine);
    EXPECT_TRUE(near(at(1.5F, 0), {0, 255, 0}, TOLERANCE)) << "drawn to the right of its pivot, tinted";
    // With a pivot in the middle the bar would reach from -1 to 1 and light this point.
    EXPECT_TRUE(near(at(-0.5F, 0), BLACK, TOLERANCE));

    // Turned about its left end, the bar now covers y from 0 to 2 and leaves the place where it
    // lay.
    bar.transform().setRotation({0, 0, 90});
    screen.draw(engine);
    EXPECT_TRUE(near(at(0, 1.5F), {0, 255, 0}, TOLERANCE)) << "a quarter turn counter-clockwise points it up";
    EXPECT_TRUE(near(at(1.5F, 0), BLACK, TOLERANCE));

    // The turn is undone first, so that only the flip can move the bar, now to x from -2 to 0.
    bar.transform().setRotation({0, 0, 0});
    bar.flipX = true;
    bar.color = {0, 1, 0, 0.5F};
    screen.draw(engine);
    // Green at alpha 0.5 over black gives 255 * 0.5, about 128.
    EXPECT_TRUE(near(at(-1.5F, 0), {0, 128, 0}, TOLERANCE)) << "mirrored about the pivot, half transparent";
    EXPECT_TRUE(near(at(1.5F, 0), BLACK, TOLERANCE));
}

TEST_F(WorldDrawing, RasterisesAnSvgOncePerDrawnSize) {
    engine::SpriteRenderer& square = addSprite("square", "#ffffff", {0, 0, 0});
    // Drawing again at an unchanged size must reuse the one texture.
    for (int i = 0; i < 3; ++i) screen.draw(engine);
    EXPECT_EQ(screen.drawer().spriteTextures().textureCount(), 1U);
    // Doubling the scale takes the square from 20 to 40 output pixels, which needs a second
    // texture; the first is still counted.
    square.transform().setLocalScale({2, 2, 1});
    for (int i = 0; i < 3; ++i) screen.draw(engine);
    EXPECT_EQ(screen.drawer().spriteTextures().textureCount(), 2U);
    // At rest the square reaches only 0.5 from its middle; doubled, it reaches 1.
    EXPECT_TRUE(near(at(0.9F, 0.9F), {255, 255, 255}, TOLERANCE)) << "twice the size";
}

TEST_F(WorldDrawing, ASymbolPulsesWhenItsWinTriggerFiresAndLeavesTheTriggerSet) {
    engine::SpriteRenderer& symbol = addSprite("symbol", "#ffffff", {0, 0, 0}, 200, 200);
    auto& animator = symbol.object().addComponent<engine::Animator>();
    // Draws without running a frame. The point at 1.08 lights up only once the square has grown by
    // about 8 percent.
    auto edgeLit = [&] {
        screen.draw(engine);
        // Just outside the unit the square reaches at rest.
        return near(at(1.08F, 0), {255, 255, 255}, TOLERANCE);
    };
    // Drawn every frame, as in play: the pulse starts with the first frame drawn after the trigger.
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame();
            screen.draw(engine);
        }
    };
    // One frame before the trigger shows the square at rest.
    play(1);
    EXPECT_FALSE(edgeLit());
    animator.setTrigger("playwin");
    // At 60 frames a second, 18 frames are 0.3 s, the middle of the 0.6 s pulse. The next 30 bring
    // it to 0.8 s, past its end.
    play(18);
    EXPECT_TRUE(edgeLit()) << "grown halfway through the pulse";
    play(30);
    EXPECT_FALSE(edgeLit()) << "back to its size after 0.6 s";
    // The pulse does not use up the trigger, and a trigger left set does not start the pulse
    // again.
    EXPECT_TRUE(animator.isTriggerSet("playwin"));
}

TEST_F(WorldDrawing, DrawsAThickLineFromItsStartColourToItsEndColour) {
    engine::SceneObject& object = engine.createObject("line");
    auto& line = object.addComponent<engine::LineRenderer>();
    // Both segments are equally long, so the corner is exactly halfway along the line and must
    // show the middle colour.
    const engine::Vec3 points[] = {{-4, 0, 0}, {0, 2, 0}, {4, 0, 0}};
    line.setPositions(points);
    line.startWidth = line.endWidth = 0.3F;
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    screen.draw(engine);
    EXPECT_TRUE(near(at(-3.9F, 0.05F), {250, 0, 5}, 12)) << "the start colour at the start";
    EXPECT_TRUE(near(at(3.9F, 0.05F), {5, 0, 250}, 12)) << "the end colour at the end";
    EXPECT_TRUE(near(at(0, 1.95F), {128, 0, 128}, 12)) << "halfway along, halfway between";
    // This point lies inside the triangle the three points span, which a filled shape would cover.
    EXPECT_TRUE(near(at(0, 0), BLACK, TOLERANCE)) << "nothing filled under the corner";
    // At x = -2 the middle of the line is at y = 1. This point is about 0.27 from it, measured
    // square to the line, beyond the half width of 0.15.
    EXPECT_TRUE(near(at(-2, 1.3F), BLACK, TOLERANCE)) << "only the line's width is drawn";
}

TEST_F(WorldDrawing, DrawsATextMeshAnchoredAtItsObject) {
    engine::SceneObject& object = engine.createObject("sign");
    object.addComponent<engine::MeshRenderer>();
    auto& text = object.addComponent<engine::TextMesh>();
    text.text = "HELLO";
    text.fontSize = 64;
    text.characterSize = 0.02F;
    text.anchor = engine::TextAnchor::middleLeft;
    text.color = {1, 1, 0, 1};
    screen.draw(engine);
    SDL_Point origin = screen.worldPixel(0, 0);
    // Counts yellowish pixels in a box 5 units wide and 2 high, centred on the origin's height.
    // The wide tolerance also takes in glyph pixels somewhat off pure yellow.
    int right = screen.countNear({255, 255, 0}, 60, {origin.x, origin.y - 20, 100, 40});
    // The mirrored box ends one pixel short of the origin, so a glyph starting at the anchor does
    // not count.
    int left = screen.countNear({255, 255, 0}, 60, {origin.x - 100, origin.y - 20, 100, 40});
    EXPECT_GT(right, 100) << "glyphs to the right of a middle-left anchor";
    EXPECT_EQ(left, 0);
}

TEST_F(WorldDrawing, ParticlesAppearOnEmitAndAreGoneAfterTheirLife) {
    engine::SceneObject& object = engine.createObject("sparkle");
    object.transform().setPosition({2, 1, 0});
    auto& particles = object.addComponent<engine::ParticleSystem>();
    // With no start of its own, the system must leave the area black until emit is called.
    particles.playOnAwake = false;
    particles.stop();
    engine.runFrame();
    screen.draw(engine);
    SDL_Point place = screen.worldPixel(2, 1);
    SDL_Rect around{place.x - 60, place.y - 60, 120, 120};
    // Counts what is not nearly black in a box reaching 3 units each way from the system.
    auto lit = [&] { return around.w * around.h - screen.countNear(BLACK, 20, around); };
    EXPECT_EQ(lit(), 0);

    particles.emit(30);
    engine.runFrame();
    screen.draw(engine);
    EXPECT_GT(lit(), 30) << "sparks around the system";
    // Their life is about a second: all have died by two.
    for (int i = 0; i < 120; ++i) {
        // 120 frames make two seconds at 60 frames a second.
        engine.runFrame();
        screen.draw(engine);
    }
    EXPECT_EQ(lit(), 0);
    EXPECT_EQ(particles.particleCount(), 0) << "the deaths are counted off";
}

}  // namespace
}  // namespace sdltest
