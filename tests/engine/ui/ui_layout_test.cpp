/*
 * Checks the rectangles computed from anchors, pivot and offsets, and how canvas groups combine
 * along a branch of the tree. Rectangles are given in canvas units as left, bottom, width and
 * height, and each one builds on that of the nearest element above. Group queries start at the
 * object asked about and go up, so a group affects its own object and those below it.
 */
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

TEST(UIRect, ElementsArePlacedByAnchorsPivotAndOffsetInsideTheirParent) {
    Engine engine;
    SceneObject& root = engine.createObject("Canvas");
    root.addComponent<Canvas>();
    // A panel 10 units in from every edge of the 1920 x 1080 canvas.
    SceneObject& panel = engine.createObject("panel", &root);
    auto& panelRect = panel.addComponent<UIRect>();
    panelRect.anchorMin = {0, 0};
    panelRect.anchorMax = {1, 1};
    // With the anchors stretched over the parent, sizeDelta is added to the parent's size: 1920 -
    // 20 = 1900 and 1080 - 20 = 1060. The margin is split evenly, which puts the corner at (10,
    // 10).
    panelRect.sizeDelta = {-20, -20};
    // A plain object between two elements does not change the layout.
    SceneObject& group = engine.createObject("group", &panel);
    // A button in the panel's top right corner, 5 units in.
    auto& close = engine.createObject("close", &group).addComponent<UIRect>();
    // The panel's top right corner is (1910, 1070). The offset of -5 puts the button's own top
    // right corner at (1905, 1065), and taking off 100 x 50 gives (1805, 1015).
    close.anchorMin = close.anchorMax = close.pivot = {1, 1};
    close.anchoredPosition = {-5, -5};
    close.sizeDelta = {100, 50};
    // A centred label, 30 units above the middle.
    auto& title = engine.createObject("title", &panel).addComponent<UIRect>();
    // Anchors and pivot keep their defaults, the centre. The panel's middle is (960, 540), so the
    // label is centred on (960, 570) and starts at (960 - 200, 570 - 30) = (760, 540).
    title.anchoredPosition = {0, 30};
    title.sizeDelta = {400, 60};

    EXPECT_EQ(root.addComponent<UIRect>().rect(), (CanvasRect{0, 0, 1920, 1080}));
    EXPECT_EQ(panelRect.rect(), (CanvasRect{10, 10, 1900, 1060}));
    EXPECT_EQ(close.rect(), (CanvasRect{1805, 1015, 100, 50}));
    EXPECT_EQ(title.rect(), (CanvasRect{760, 540, 400, 60}));
    // The search climbs from the button through the plain group object and the panel to the
    // canvas.
    EXPECT_EQ(Canvas::of(close.object()), root.getComponent<Canvas>());
}

TEST(CanvasGroup, AlphasMultiplyDownTheTreeAndDisabledGroupsDoNotCount) {
    Engine engine;
    SceneObject& screen = engine.createObject("screen");
    auto& outer = screen.addComponent<CanvasGroup>();
    outer.alpha = 0.5F;
    SceneObject& popup = engine.createObject("popup", &screen);
    auto& inner = popup.addComponent<CanvasGroup>();
    inner.alpha = 0.5F;
    inner.blocksRaycasts = false;
    SceneObject& label = engine.createObject("label", &popup);

    // The label has no group of its own and gets 0.5 * 0.5 from the two above it, while screen
    // counts only its own 0.5.
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(label), 0.25F);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(screen), 0.5F);
    EXPECT_FALSE(CanvasGroup::blocksRaycastsAt(label));
    EXPECT_TRUE(CanvasGroup::blocksRaycastsAt(screen));
    // Leaves the outer group alone in force, so alpha returns to 0.5 and raycasts are blocked
    // again.
    inner.setEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::alphaAt(label), 0.5F);
    EXPECT_TRUE(CanvasGroup::blocksRaycastsAt(label));
}

}  // namespace
}  // namespace engine
