#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

// A canvas with two overlapping buttons, "low" then "high" (drawn above it), each 200 x 100 with its picture;
// they share the square from (900, 500) to (1000, 550).
struct PointerWorld {
    Engine engine;
    SceneObject& canvasObject = engine.createObject("Canvas");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    std::vector<std::string> clicks;
    // The buttons come after the engine and the canvas object because addButton uses both while
    // they are initialised. low is created first, which makes high the later sibling and so the
    // one on top.
    Button& low = addButton("low", canvasObject, {800, 450});
    Button& high = addButton("high", canvasObject, {900, 500});

    // Places the object, gives it an image to be hit and a button to be clicked. Tests also call
    // it after construction to add buttons on other canvases, which log into the same list.
    Button& addButton(const std::string& name, SceneObject& parent, Vec2 bottomLeft) {
        SceneObject& object = engine.createObject(name, &parent);
        place(object, bottomLeft, {200, 100});
        object.addComponent<Image>();
        auto& button = object.addComponent<Button>();
        // name is captured by value because the listener outlives the parameter, which is a
        // reference.
        button.onClick.add([this, name] { clicks.push_back(name); });
        return button;
    }
    static void place(SceneObject& object, Vec2 bottomLeft, Vec2 size) {
        auto& rect = object.addComponent<UIRect>();
        // With both anchors and the pivot at the parent's bottom left corner, anchoredPosition is
        // the offset of the element's own bottom left corner and sizeDelta is its full size.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = bottomLeft;
        rect.sizeDelta = size;
    }
};

// low spans x 800 to 1000 and y 450 to 550, high spans x 900 to 1100 and y 500 to 600. So (850,
// 475) is left of and below high, (950, 525) is inside both, and (100, 100) is outside both.
constexpr Vec2 ON_LOW_ONLY{850, 475};
constexpr Vec2 ON_BOTH{950, 525};
constexpr Vec2 ON_NOTHING{100, 100};

TEST(PointerInput, APressRunsTheBindingOfTheButtonUnderThePointOnce) {
    PointerWorld world;
    EXPECT_TRUE(pressAt(world.engine, ON_LOW_ONLY));
    EXPECT_FALSE(pressAt(world.engine, ON_NOTHING));
    EXPECT_EQ(world.clicks, (std::vector<std::string>{"low"}));
}

TEST(PointerInput, APressOnAButtonThatTakesNoInputDoesNothingAndIsSwallowed) {
    struct Case {
        const char* what;
        std::function<void(PointerWorld&)> refuse;
    };
    const Case cases[] = {
        {"switched off", [](PointerWorld& w) { w.high.interactable = false; }},
        {"canvas group not interactable",
         [](PointerWorld& w) { w.high.object().addComponent<CanvasGroup>().interactable = false; }},
        {"canvas group above not interactable",
         [](PointerWorld& w) { w.canvasObject.addComponent<CanvasGroup>().interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerWorld world;
        c.refuse(world);
        // The refusing button is still the one found at the point; refusal shows in the result of
        // pressAt, not in the lookup.
        EXPECT_EQ(buttonAt(world.engine, ON_BOTH), &world.high);
        EXPECT_FALSE(pressAt(world.engine, ON_BOTH));
        // low overlaps here, so an empty list also shows that the press was not passed down to it.
        EXPECT_TRUE(world.clicks.empty()) << "the button below took the press";
    }
}

TEST(PointerInput, TheTopMostElementTakesThePress) {
    struct Case {
        const char* what;
        std::function<void(PointerWorld&)> arrange;
        // Name of the one button expected in the log after the press.
        const char* pressed;
    };
    const Case cases[] = {
        {"later sibling on top", [](PointerWorld&) {}, "high"},
        {"element that lets hits through",
         [](PointerWorld& w) { w.high.object().getComponent<Image>()->raycastTarget = false; }, "low"},
        {"group that does not block raycasts",
         [](PointerWorld& w) { w.high.object().addComponent<CanvasGroup>().blocksRaycasts = false; }, "low"},
        {"inactive element", [](PointerWorld& w) { w.high.object().setActive(false); }, "low"},
        {"child of the lower button, drawn after it, clicks it",
         [](PointerWorld& w) {
             SceneObject& icon = w.engine.createObject("icon", &w.low.object());
             PointerWorld::place(icon, {900, 500}, {50, 50});
             icon.addComponent<Image>();
             w.high.object().setActive(false);
         },
         "low"},
        {"later canvas of a higher order over an earlier one",
         [](PointerWorld& w) {
             SceneObject& popup = w.engine.createObject("Popup");
             // The popup's button starts at (940, 510) and is 200 x 100, so the pressed point
             // (950, 525) lies inside all three buttons and the drawing order has to decide.
             popup.addComponent<Canvas>().sortingOrder = 1;
             w.addButton("popup", popup, {940, 510});
         },
         "popup"},
        {"canvas of a lower order below, though later in the hierarchy",
         [](PointerWorld& w) {
             SceneObject& backdrop = w.engine.createObject("Backdrop");
             // The button has the same place as in the popup case, and its canvas is also created
             // later; the order of -1 is what puts it below.
             backdrop.addComponent<Canvas>().sortingOrder = -1;
             w.addButton("backdrop", backdrop, {940, 510});
         },
         "high"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PointerWorld world;
        c.arrange(world);
        EXPECT_TRUE(pressAt(world.engine, ON_BOTH));
        // Comparing the whole list shows that the expected button was clicked once and that no
        // button under it was clicked too.
        EXPECT_EQ(world.clicks, (std::vector<std::string>{c.pressed}));
    }
}

TEST(PointerInput, APanelOverAButtonSwallowsThePress) {
    PointerWorld world;
    SceneObject& panel = world.engine.createObject("panel", &world.canvasObject);
    // Covers the full canvas and is created after both buttons, so it is drawn over them. It has
    // an image but no button, which makes it a hit that nothing can click.
    PointerWorld::place(panel, {0, 0}, {1920, 1080});
    panel.addComponent<Image>();
    EXPECT_EQ(elementAt(world.engine, ON_BOTH), &panel);
    EXPECT_FALSE(pressAt(world.engine, ON_BOTH));
    EXPECT_TRUE(world.clicks.empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A full-canvas button on each of two canvases of different shapes, pressed by output pixel: each canvas is hit
// through its own letterbox, as it is drawn, and a portrait resolution takes over while the screen is portrait.
TEST(PointerInput, APixelPressesEachCanvasWhereItsOwnLetterboxDrawsIt) {
    Engine engine;
    auto fullButton = [&](const std::string& name, Canvas& canvas) {
        SceneObject& object = engine.createObject(name, &canvas.object());
        auto& rect = object.addComponent<UIRect>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        object.addComponent<Image>();
        object.addComponent<Button>();
    };
    Canvas& scene = engine.createObject("Scene").addComponent<Canvas>();
    scene.portraitResolution = {1080, 2340};
    fullButton("scene", scene);
    // A landscape-only overlay drawn above it.
    Canvas& overlay = engine.createObject("Overlay").addComponent<Canvas>();
    overlay.sortingOrder = 1;
    overlay.referenceResolution = {1920, 1080};
    fullButton("overlay", overlay);

    engine.screen().setSize({1080, 2340});
    EXPECT_EQ(scene.resolution(), (Vec2{1080, 2340}));
    EXPECT_EQ(overlay.resolution(), (Vec2{1920, 1080}));
    const Vec2 output{1080, 2340};
    // The overlay, 16:9 in a portrait output, covers only a band across the middle.
    EXPECT_EQ(buttonAtPixel(engine, {540, 1170}, output)->object().name(), "overlay");
    EXPECT_EQ(buttonAtPixel(engine, {540, 200}, output)->object().name(), "scene");
    EXPECT_EQ(buttonAtPixel(engine, {540, 2300}, output)->object().name(), "scene");

    engine.screen().setSize({1920, 1080});
    EXPECT_EQ(scene.resolution(), scene.referenceResolution);
    EXPECT_EQ(buttonAtPixel(engine, {100, 100}, {1920, 1080})->object().name(), "overlay");
}

}  // namespace
}  // namespace engine
