/*
 * Checks what instantiate carries over from a template or an ordinary object to its copy. The copy
 * takes over the tree, the transform and the component fields, and remapReferences then turns
 * pointers into the source tree into pointers into the copy. Hooks run for the copy once it is
 * active, while a template stays silent and cannot be found in the scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "support/hook_recorder.h"

namespace engine {
namespace {

using testsupport::HookRecorder;
using testsupport::Journal;

struct Symbol : Component {
    int symbolIndex = -1;
    // Points at a part of the same tree; a copy must point at its own part.
    SceneObject* background = nullptr;

    // Without this step the copied pointer would still lead to the template's child. In the test
    // below it must end up at the copy's own child 0.
    void remapReferences(const CopyMap& copies) override { background = copies.map(background); }
};

struct Unique : Component {
    // A unique_ptr cannot be copied, which removes the copy constructor of the whole component.
    std::unique_ptr<int> owned = std::make_unique<int>(1);
};

TEST(ObjectTemplates, CopiesCarryConfiguredFieldsAndRunTheirHooks) {
    Journal journal;
    Engine engine;
    SceneObject& templ = engine.resources().createTemplate("Seven");
    templ.transform().setLocalScale({2, 2, 1});
    Symbol& symbol = templ.addComponent<Symbol>();
    symbol.symbolIndex = 7;
    SceneObject& background = engine.createObject("background", &templ);
    symbol.background = &background;
    // Added to a template, which is inactive, so the recorder's hooks do not run and the journal
    // stays empty until a copy is made.
    templ.addComponent<HookRecorder>(journal, "symbol");
    EXPECT_FALSE(templ.activeInHierarchy());
    EXPECT_EQ(journal, Journal{});
    EXPECT_EQ(engine.findObject("Seven"), nullptr);

    SceneObject& reel = engine.createObject("reel");
    SceneObject& copy = engine.instantiate(*engine.resources().findTemplate("Seven"), &reel);
    EXPECT_EQ(journal, (Journal{"symbol.created", "symbol.enabled"}));
    EXPECT_EQ(copy.parent(), &reel);
    EXPECT_EQ(copy.transform().localScale(), (Vec3{2, 2, 1}));
    Symbol* copied = copy.getComponent<Symbol>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &symbol);
    EXPECT_EQ(copied->symbolIndex, 7);
    ASSERT_EQ(copy.childCount(), 1U);
    EXPECT_EQ(copied->background, &copy.child(0));

    // The template itself is untouched and stays out of the scene.
    EXPECT_EQ(symbol.background, &background);
    // The template's Symbol was added first, yet the lookup passes it over and finds the copy's.
    EXPECT_EQ(engine.findFirst<Symbol>(), copied);
}

TEST(ObjectTemplates, ACopyOfAnInactiveObjectStaysInactiveUntilActivated) {
    Journal journal;
    Engine engine;
    SceneObject& original = engine.createObject("original");
    original.addComponent<HookRecorder>(journal, "original");
    original.setActive(false);
    // Drops what the original wrote while it was still active, so that later entries can only come
    // from the copy.
    journal.clear();

    SceneObject& copy = engine.instantiate(original);
    EXPECT_EQ(journal, Journal{});
    copy.setActive(true);
    // The recorder's label is copied with it, which is why the copy's entries read "original".
    EXPECT_EQ(journal, (Journal{"original.created", "original.enabled"}));
}

TEST(ObjectTemplates, AComponentThatCannotBeCopiedIsLeftOutWithAMessage) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    Engine engine;
    SceneObject& templ = engine.resources().createTemplate("T");
    templ.addComponent<Unique>();
    templ.addComponent<Symbol>();

    SceneObject& copy = engine.instantiate(templ);
    // Only the one component is missing; the object and its other component are copied all the
    // same.
    EXPECT_EQ(copy.getComponent<Unique>(), nullptr);
    EXPECT_NE(copy.getComponent<Symbol>(), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::error, "cannot be copied"));
}

}  // namespace
}  // namespace engine
