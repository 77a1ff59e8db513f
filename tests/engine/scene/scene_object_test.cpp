/*
 * Covers the object tree and the lookups that run over it. Order among siblings, active flags and
 * parent links decide what a search sees: scene-wide searches skip inactive objects and disabled
 * components, while asking one object for a component does not. The last tests follow objects
 * through destruction, where a cached instance has to be looked up afresh, and through a scene
 * change, which only persistent objects survive.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/single_instance.h"
#include "support/hook_recorder.h"

namespace engine {
namespace {

using testsupport::HookRecorder;
using testsupport::Journal;

// Reads the names through the index, so the result reflects the sibling order that the tests
// rearrange.
std::vector<std::string> childNames(const SceneObject& parent) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.childCount(); ++i) names.push_back(parent.child(i).name());
    return names;
}

TEST(SceneObject, ChildrenKeepTheirOrderAndCanBeMoved) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    for (const char* name : {"a", "b", "c", "d"}) engine.createObject(name, &parent);

    parent.child(0).setAsLastSibling();
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "c", "d", "a"}));
    // The index is the place the child ends up at: "a" leaves position 3 and lands at 1, which
    // pushes "c" and "d" back by one.
    parent.child(3).setSiblingIndex(1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(parent.findChild("c")->siblingIndex(), 2U);
    // An index past the end means the last place, so "b" moves behind "d".
    parent.child(0).setSiblingIndex(99);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"a", "c", "d", "b"}));
}

TEST(SceneObject, ActiveInHierarchyNeedsEveryAncestorActive) {
    Engine engine;
    SceneObject& root = engine.createObject("root");
    SceneObject& middle = engine.createObject("middle", &root);
    SceneObject& leaf = engine.createObject("leaf", &middle);

    root.setActive(false);
    // An inactive ancestor does not touch the child's own flag; it only affects the state in the
    // hierarchy.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    leaf.setActive(false);
    // Brings middle back, whose own flag was never cleared, but not leaf, which was switched off
    // itself in the line before.
    root.setActive(true);
    EXPECT_TRUE(middle.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    // A child moved under an inactive parent becomes inactive in the hierarchy.
    SceneObject& other = engine.createObject("other");
    other.setParent(&leaf);
    EXPECT_FALSE(other.activeInHierarchy());
    other.setParent(nullptr);
    EXPECT_TRUE(other.activeInHierarchy());
}

TEST(SceneObject, RefusesToBecomeItsOwnDescendant) {
    CapturingLogSink log;
    ScopedLogSink capture(log);
    Engine engine;
    SceneObject& root = engine.createObject("root");
    SceneObject& leaf = engine.createObject("leaf", &root);

    // Would close a loop in which each is the other's ancestor. The move is refused with a logged
    // error, and both parent links stay as they were.
    root.setParent(&leaf);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(leaf.parent(), &root);
    EXPECT_TRUE(log.contains(LogLevel::error, "lies below it"));
}

class Marker : public Component {};
class OtherMarker : public Component {};

TEST(SceneLookups, FindOnlyActiveObjectsAndEnabledComponents) {
    Engine engine;
    SceneObject& root = engine.createObject("root");
    SceneObject& hidden = engine.createObject("target", &root);
    SceneObject& shown = engine.createObject("target", &root);
    // Comes first among the two objects named "target", so the search by name has to pass over it
    // to reach the other.
    hidden.setActive(false);
    Marker& hiddenMarker = hidden.addComponent<Marker>();
    Marker& disabledMarker = shown.addComponent<Marker>();
    disabledMarker.setEnabled(false);
    Marker& shownMarker = engine.createObject("later", &shown).addComponent<Marker>();

    EXPECT_EQ(engine.findObject("target"), &shown);
    EXPECT_EQ(engine.findObject("missing"), nullptr);
    // Of the three markers one sits on an inactive object and one is disabled, which leaves the
    // one further down the tree.
    EXPECT_EQ(engine.findFirst<Marker>(), &shownMarker);
    EXPECT_EQ(engine.findFirst<OtherMarker>(), nullptr);
    // Asking the object directly returns the component even though it is disabled.
    EXPECT_EQ(shown.getComponent<Marker>(), &disabledMarker);
    (void)hiddenMarker;
}

// A part that a higher layer implements on a component, found by the interface alone.
class Part {
public:
    virtual int kind() const = 0;

protected:
    // Protected and not virtual, so nobody can delete a component through this interface.
    ~Part() = default;
};
class PartMarker : public Component, public Part {
public:
    int kind() const override { return 1; }
};

TEST(SceneLookups, AComponentIsFoundByAnInterfaceItImplements) {
    Engine engine;
    SceneObject& object = engine.createObject("machine");
    Marker& marker = object.addComponent<Marker>();
    EXPECT_EQ(object.getComponent<Part>(), nullptr);
    // A component's lookup covers the whole object it sits on, so the answer changes once a
    // sibling component implements Part.
    EXPECT_EQ(marker.getComponent<Part>(), nullptr);

    PartMarker& part = object.addComponent<PartMarker>();
    object.addComponent<PartMarker>();
    // Part is a second base, and its address within the component may differ from that of the
    // first. The lookup must return the converted pointer, and of two matching components the one
    // added first.
    EXPECT_EQ(object.getComponent<Part>(), static_cast<Part*>(&part));
    EXPECT_EQ(marker.getComponent<Part>(), static_cast<Part*>(&part));
}

TEST(SceneLookups, ComponentsUnderAParentComeDepthFirstParentsFirst) {
    Engine engine;
    SceneObject& parent = engine.createObject("parent");
    SceneObject& a = engine.createObject("a", &parent);
    SceneObject& a1 = engine.createObject("a1", &a);
    SceneObject& b = engine.createObject("b", &parent);
    SceneObject& off = engine.createObject("off", &parent);
    // Lists the markers in the expected order, with a1 directly after its parent a. A search level
    // by level would give a, b, a1 instead.
    Marker* expected[] = {&a.addComponent<Marker>(), &a1.addComponent<Marker>(), &b.addComponent<Marker>()};
    off.addComponent<Marker>();
    // Takes the fourth marker out of the result, since its object is no longer active.
    off.setActive(false);

    std::vector<Marker*> found;
    parent.getComponentsInChildren(found);
    EXPECT_EQ(found, std::vector<Marker*>(std::begin(expected), std::end(expected)));
}

TEST(SingleInstance, FindsAFreshInstanceOnceTheCachedOneIsDestroyed) {
    Engine engine;
    SceneObject& first = engine.createObject("first");
    Marker& firstMarker = first.addComponent<Marker>();
    EXPECT_EQ(SingleInstance<Marker>::get(), &firstMarker);

    Marker& second = engine.createObject("second").addComponent<Marker>();
    // A second candidate does not displace the first while that one is alive.
    EXPECT_EQ(SingleInstance<Marker>::get(), &firstMarker);
    WeakRef<Marker> weak = makeWeakRef(&firstMarker);
    engine.destroy(first);
    // Destruction waits for the end of the frame.
    EXPECT_TRUE(weak);
    engine.runFrame();
    EXPECT_FALSE(weak);
    // The cached component is gone, so the call has to search again and finds the one that
    // remains.
    EXPECT_EQ(SingleInstance<Marker>::get(), &second);
}

TEST(PersistentObjects, SurviveSceneLoadsWhileOthersAreDestroyed) {
    Journal journal;
    Engine engine;
    // The function only runs when the scene is loaded, and the journal it captures by reference
    // outlives the engine.
    engine.registerScene(
        0, [&journal](Engine& e) { e.createObject("scene0").addComponent<HookRecorder>(journal, "zero"); });
    engine.registerScene(1, [](Engine& e) { e.createObject("scene1"); });
    ASSERT_TRUE(engine.loadScene(0));
    SceneObject& keeper = engine.createObject("keeper");
    keeper.markPersistent();

    // No frame runs between this call and the checks, so the load itself must have destroyed the
    // old scene's objects, hooks included.
    ASSERT_TRUE(engine.loadScene(1));
    EXPECT_EQ(engine.activeSceneIndex(), 1);
    EXPECT_EQ(engine.findObject("keeper"), &keeper);
    EXPECT_NE(engine.findObject("scene1"), nullptr);
    EXPECT_EQ(engine.findObject("scene0"), nullptr);
    EXPECT_EQ(journal, (Journal{"zero.created", "zero.enabled", "zero.disabled", "zero.destroyed"}));
}

}  // namespace
}  // namespace engine
