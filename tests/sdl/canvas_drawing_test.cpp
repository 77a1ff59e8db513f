// The canvases as drawn: letterboxing, images, texts, canvas groups and the looks of buttons, on small outputs
// read back pixel by pixel; colours are compared within a tolerance of a few steps per channel.
#include <gtest/gtest.h>

#include "engine/draw/sprite_renderer.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "sdl/screen.h"
#include "support/temp_dir.h"

namespace sdltest {
namespace {

constexpr int TOLERANCE = 6;
constexpr Rgba WHITE{255, 255, 255};
constexpr Rgba BLACK{0, 0, 0};

// The engine is declared before the canvas because makeCanvas() runs as the canvas member's
// initialiser and already needs a constructed engine. Elements are placed in canvas units, 1920 x
// 1080, while the assertions read output pixels, so each test's screen size sets the scale between
// the two.
class CanvasDrawing : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::SceneObject& canvas = makeCanvas();

    engine::SceneObject& makeCanvas() {
        engine::SceneObject& object = engine.createObject("Canvas");
        object.addComponent<engine::Canvas>();
        return object;
    }

    // An element over the canvas rectangle from (x, y), its bottom left, of the given size.
    engine::SceneObject& element(const std::string& name, float x, float y, float width, float height,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine.createObject(name, parent != nullptr ? parent : &canvas);
        auto& rect = object.addComponent<engine::UIRect>();
        // With both anchors and the pivot at the bottom left, anchoredPosition is the corner
        // itself and sizeDelta the full size, so a test can work out output pixels from plain
        // numbers.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {x, y};
        rect.sizeDelta = {width, height};
        return object;
    }
};

TEST_F(CanvasDrawing, LetterboxesTheCanvasWithBlackBarsAtFourByThree) {
    element("cover", 0, 0, 1920, 1080).addComponent<engine::Image>().color = engine::Color::white();
    Screen screen(400, 300);
    screen.draw(engine);
    // 1920 x 1080 fits 400 x 225, centred: bars of 37.5 rows above and below.
    EXPECT_EQ(screen.countNear(BLACK, 0, {0, 0, 400, 37}), 400 * 37) << "the top bar";
    // The lower bar begins at 37.5 + 225 = 262.5, so row 263 is the first wholly black one and 37
    // rows remain to 300.
    EXPECT_EQ(screen.countNear(BLACK, 0, {0, 263, 400, 37}), 400 * 37) << "the bottom bar";
    // The white area is checked over rows 39 to 261 only. The rows at the half-covered edges are
    // left out, because their colour depends on rounding.
    EXPECT_EQ(screen.countNear(WHITE, 0, {0, 39, 400, 223}), 400 * 223) << "the canvas, edge to edge";
    EXPECT_FLOAT_EQ(screen.drawer().letterbox().offsetY, 37.5F);
}

TEST_F(CanvasDrawing, TheWorldFollowsTheLetterbox) {
    testsupport::TempDir dir;
    engine::SceneObject& square = engine.createObject("square");
    square.addComponent<engine::SpriteRenderer>().sprite = rectangleSprite(dir.path(), "square", 100, 100, "#ffffff");
    // The canvas spans -9.6 to 9.6 by -5.4 to 5.4 world units, so this position lies half a unit
    // right of and below its top-left corner.
    square.transform().setPosition({-9.1F, 4.9F, 0});
    Screen screen(400, 300);
    screen.draw(engine);
    // The canvas's top-left corner sits at (0, 37.5): the square one unit wide reaches 1.4 units in from there.
    EXPECT_TRUE(near(screen.pixel(18, 37 + 18), WHITE, TOLERANCE));
    // Row 30 lies inside the bar, which ends at 37.5. The tolerance of zero makes even a faint
    // trace of the sprite fail.
    EXPECT_TRUE(near(screen.pixel(18, 30), BLACK, 0)) << "nothing drawn over the bar";
}

TEST_F(CanvasDrawing, TheBackdropFillsTheBarsAndNothingElseReachesThem) {
    testsupport::TempDir dir;
    // A backdrop the size of the view, and a square at the view's top-left corner in the layer above it.
    engine::SceneObject& backdrop = engine.createObject("backdrop");
    auto& picture = backdrop.addComponent<engine::SpriteRenderer>();
    picture.sprite = rectangleSprite(dir.path(), "backdrop", 1920, 1080, "#ffffff");
    picture.sortingLayerName = "Background";
    engine::SceneObject& square = engine.createObject("square");
    square.addComponent<engine::SpriteRenderer>().sprite = rectangleSprite(dir.path(), "square", 100, 100, "#ff0000");
    square.transform().setPosition({-9.1F, 4.9F, 0});
    Screen screen(400, 300);
    screen.drawer().setBackdropLayer("Background");
    screen.draw(engine);
    // The rows next to the canvas edge are left out: there the two draws of the backdrop blend.
    EXPECT_EQ(screen.countNear(WHITE, TOLERANCE, {0, 0, 400, 36}), 400 * 36) << "the top bar shows the backdrop";
    EXPECT_EQ(screen.countNear(WHITE, TOLERANCE, {0, 264, 400, 36}), 400 * 36) << "the bottom bar shows the backdrop";
    EXPECT_TRUE(near(screen.pixel(18, 37 + 18), {255, 0, 0}, TOLERANCE)) << "the square inside the canvas";
    EXPECT_TRUE(near(screen.pixel(18, 30), WHITE, TOLERANCE)) << "the square stays out of the bar";
}

TEST_F(CanvasDrawing, TextShowsInItsRectangleAndChangesWithTheString) {
    engine::SceneObject& label = element("label", 200, 400, 800, 200);
    auto& text = label.addComponent<engine::Text>();
    text.text = "1,000";
    text.fontSize = 100;
    text.color = engine::Color::white();
    text.alignment = engine::TextAnchor::middleCenter;
    // A quarter of the canvas in both directions, so there are no bars. The label's top edge is
    // (1080 - 400 - 200) / 4 = 120 rows down, as canvas y grows upwards and output y downwards.
    Screen screen(480, 270);
    screen.draw(engine);
    // The rectangle is 200 x 50 output pixels from (50, 120).
    SDL_Rect area{50, 120, 200, 50};
    // The wide tolerance of 40 takes in nearly white glyph pixels as well. The same tolerance is
    // used for the whole-screen count, so the two counts can be compared exactly.
    int first = screen.countNear(WHITE, 40, area);
    EXPECT_GT(first, 100) << "glyph pixels in the rectangle";
    EXPECT_EQ(screen.countNear(WHITE, 40), first) << "and nowhere else";
    // The count is taken after the first draw and compared as a difference, so the test does not
    // depend on how many renders that draw needed.
    int renders = screen.drawer().textTextures().renderCount();
    screen.draw(engine);
    EXPECT_EQ(screen.drawer().textTextures().renderCount(), renders) << "an unchanged text is not rendered again";

    text.text = "1,000,000";
    screen.draw(engine);
    EXPECT_GT(screen.countNear(WHITE, 40, area), first) << "a longer text lights more pixels";
    EXPECT_EQ(screen.drawer().textTextures().renderCount(), renders + 1);
}

TEST_F(CanvasDrawing, ImagesFillWithTheirColourOrSpriteUnderTheGroupsAlpha) {
    testsupport::TempDir dir;
    engine::SceneObject& group = element("group", 0, 0, 1920, 1080);
    group.addComponent<engine::CanvasGroup>().alpha = 0.5F;
    // Red at half alpha over black gives about 128 in the red channel. This element takes the
    // alpha from its parent, while the next one hangs directly on the canvas and so keeps its full
    // colour.
    element("plain", 0, 0, 960, 1080, &group).addComponent<engine::Image>().color = {1, 0, 0, 1};
    auto& wide = element("wide", 960, 0, 960, 1080).addComponent<engine::Image>();
    // Twice as wide as high, kept so inside a square-ish half: bars of nothing above and below it.
    wide.sprite = rectangleSprite(dir.path(), "wide", 200, 100, "#00ff00");
    // Fitting 2:1 into 960 x 1080 gives 960 x 480, canvas rows 300 to 780. At a scale of 0.2 these
    // are output rows 60 to 156, so row 108 hits the sprite and row 20 misses it.
    wide.preserveAspect = true;
    Screen screen(384, 216);
    screen.draw(engine);
    EXPECT_TRUE(near(screen.pixel(96, 108), {128, 0, 0}, TOLERANCE)) << "red at half alpha";
    EXPECT_TRUE(near(screen.pixel(288, 108), {0, 255, 0}, TOLERANCE)) << "outside the group, the sprite whole";
    EXPECT_TRUE(near(screen.pixel(288, 20), BLACK, TOLERANCE)) << "its proportions kept";
}

TEST_F(CanvasDrawing, AButtonDarkensAfterAClickAndGreysWhenItCannotBeClicked) {
    engine::SceneObject& object = element("button", 0, 0, 1920, 1080);
    object.addComponent<engine::Image>().color = engine::Color::white();
    auto& button = object.addComponent<engine::Button>();
    Screen screen(96, 54);
    // Each call draws again before it reads the centre pixel, but runs no engine frame. Changes of
    // look between two calls therefore come from the button's state or from frames the test runs
    // itself.
    auto shown = [&] {
        screen.draw(engine);
        return screen.pixel(48, 27);
    };
    engine.runFrame();
    EXPECT_TRUE(near(shown(), WHITE, TOLERANCE)) << "normal";
    button.click();
    Rgba pressed = shown();
    EXPECT_LT(pressed.r, 220) << "pressed";
    // The pressed look lasts for a while after the click, and these frames give it time to wear
    // off.
    engine.runFrames(30);
    EXPECT_TRUE(near(shown(), WHITE, TOLERANCE)) << "back to normal after the press";
    button.interactable = false;
    Rgba disabled = shown();
    EXPECT_LT(disabled.r, 180) << "greyed";
    // The button's image is white, so an even tint leaves the three channels equal; a coloured
    // tint would fail here.
    EXPECT_TRUE(disabled.r == disabled.g && disabled.g == disabled.b);
}

}  // namespace
}  // namespace sdltest
