/*
 * Checks when a button accepts a click, which listeners then run, and which image it reports as
 * its picture. The click tests build a small tree of panel, row and spin button, whose two
 * standing listeners append to one shared list. They read both the result of click() and that
 * list, so a refused click has to return false and also leave the listeners unrun.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

// A panel with a canvas group, and a spin button inside it.
struct ButtonWorld {
    Engine engine;
    // Members are initialised in declaration order, so the engine exists before the references
    // into it are bound. The nesting panel, row, spin puts both the group and the row above the
    // button, where their state can reach it.
    SceneObject& panel = engine.createObject("panel");
    CanvasGroup& group = panel.addComponent<CanvasGroup>();
    SceneObject& row = engine.createObject("row", &panel);
    SceneObject& spin = engine.createObject("spin", &row);
    Button& button = spin.addComponent<Button>();
    std::vector<std::string> clicks;

    ButtonWorld() {
        // The listeners capture this, so the world has to stay in place for as long as a click can
        // run them.
        button.onClick.add([this] { clicks.emplace_back("first"); });
        button.onClick.add([this] { clicks.emplace_back("second"); });
    }
};

TEST(Button, AClickRunsTheListenersInTheOrderAdded) {
    ButtonWorld world;
    auto id = world.button.onClick.add([&world] { world.clicks.emplace_back("third"); });
    EXPECT_TRUE(world.button.click());
    // Removal goes by the id that add returned. The first click logs three names and the second
    // only two, which gives the five entries expected below.
    world.button.onClick.remove(id);
    EXPECT_TRUE(world.button.click());
    EXPECT_EQ(world.clicks, (std::vector<std::string>{"first", "second", "third", "first", "second"}));
}

TEST(Button, IsNotClickableWhileSomethingOnItsWayRefusesInput) {
    struct Case {
        const char* what;
        std::function<void(ButtonWorld&)> refuse;
    };
    const Case cases[] = {
        {"switched off", [](ButtonWorld& w) { w.button.interactable = false; }},
        {"disabled", [](ButtonWorld& w) { w.button.setEnabled(false); }},
        {"object inactive", [](ButtonWorld& w) { w.spin.setActive(false); }},
        {"parent inactive", [](ButtonWorld& w) { w.row.setActive(false); }},
        {"group above not interactable", [](ButtonWorld& w) { w.group.interactable = false; }},
        {"group on the button not interactable",
         [](ButtonWorld& w) { w.spin.addComponent<CanvasGroup>().interactable = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonWorld world;
        // Shows that the button was clickable before the change, so the refusal afterwards can
        // only come from the one thing the case altered.
        EXPECT_TRUE(world.button.isClickable());
        c.refuse(world);
        EXPECT_FALSE(world.button.isClickable());
        EXPECT_FALSE(world.button.click());
        EXPECT_TRUE(world.clicks.empty());
    }
}

TEST(Button, ADisabledCanvasGroupDoesNotBlockIt) {
    ButtonWorld world;
    world.group.interactable = false;
    // The group's interactable stays false throughout; only its enabled state decides whether that
    // setting counts.
    world.group.setEnabled(false);
    EXPECT_TRUE(world.button.click());
    // Switching the group back on blocks again, and the panel stays visible.
    world.group.setEnabled(true);
    EXPECT_FALSE(world.button.click());
    EXPECT_TRUE(world.panel.activeInHierarchy());
}

TEST(Button, ItsImageIsTheTargetGraphicElseTheImageBesideIt) {
    Engine engine;
    SceneObject& object = engine.createObject("bet");
    auto& button = object.addComponent<Button>();
    // With neither a target graphic nor an image on the same object, the answer is null, so
    // callers have to check it.
    EXPECT_EQ(button.image(), nullptr);
    auto& own = object.addComponent<Image>();
    EXPECT_EQ(button.image(), &own);
    // This image sits on a child, so the button's own image is still beside it and the explicit
    // target has to win over it.
    auto& other = engine.createObject("face", &object).addComponent<Image>();
    button.targetGraphic = &other;
    EXPECT_EQ(button.image(), &other);
}

}  // namespace
}  // namespace engine
