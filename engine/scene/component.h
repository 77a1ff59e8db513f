// The base of every component: behaviour attached to one scene object.
//
// The engine calls the hooks below at fixed moments, always in the same
// order: objects depth first (parents before children), and on one object the
// components in the order they were added.
//
//   created   once, when the object is first active in the hierarchy
//   enabled   each time the component becomes active and enabled
//   started   once, at the start of the first frame it is active and enabled
//   update    every frame while active and enabled
//   gui       every frame after the updates, for immediate-mode GUI
//   disabled  each time it stops being active and enabled
//   destroyed once, at the end of the frame its destruction was asked for
//             (only if it was created)
//   app paused/resumed, focus gained/lost, quitting: forwarded app events
//   trigger entered: a 2D trigger on its object began to overlap another
//
// A component is copied with its object when an object template is copied:
// the derived class's copy constructor copies its configured fields. Fields
// that point into the copied tree can be redirected in remapReferences.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/weak_ref.h"

namespace engine {

class CopyMap;
class Engine;
class SceneObject;
class Transform;
class Trigger2D;
class Routine;
class RoutineHandle;

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    // Enables or disables the component; its enabled/disabled hooks run at once.
    void setEnabled(bool enabled);
    // True when the component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyPending() const { return destroyPending_; }

    // The first component of class T on the same object, or nullptr.
    template <typename T>
    T* getComponent() const;

    // Removes the component at the end of the frame.
    void destroy();

    // Runs the routine's first step now; the frame loop resumes it afterwards.
    RoutineHandle startRoutine(Routine routine);
    // Ends every routine this component started, wherever each is waiting.
    void stopAllRoutines();

    // Calls the operation exposed under the name after the given seconds.
    void invoke(std::string_view operation, float seconds);
    // Drops the pending delayed calls of the operation (of every operation when empty).
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation) const;

    const Lifetime& lifetime() const { return lifetime_; }

    // The class name, for log messages.
    std::string className() const;

protected:
    Component() = default;
    // Copies what a template copy keeps: the enabled flag and the exposed operations.
    Component(const Component& other) : enabled_(other.enabled_), operations_(other.operations_) {}

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onStarted() {}
    virtual void onUpdate() {}
    virtual void onGui() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onAppPaused() {}
    virtual void onAppResumed() {}
    virtual void onFocusGained() {}
    virtual void onFocusLost() {}
    virtual void onQuitting() {}
    virtual void onTriggerEntered(Trigger2D& /*other*/) {}
    // After a copy: redirect fields that pointed into the original tree.
    virtual void remapReferences(const CopyMap& /*copies*/) {}

    // Makes a member operation callable by name, for delayed calls:
    // expose<&SlotReel::checkScatterLanded>("checkScatterLanded").
    template <auto Method>
    void expose(std::string_view name);

private:
    friend class SceneObject;
    friend class Engine;
    friend class DelayedCalls;
    friend class TriggerSystem;

    // The components of this component's object, this one included, in the order added.
    std::span<const std::unique_ptr<Component>> siblings() const;

    using Clone = Component* (*)(const Component&);
    using Operation = void (*)(Component&);
    struct ExposedOperation {
        std::string name;
        Operation call;
    };

    const ExposedOperation* findOperation(std::string_view name) const;
    // Runs the created, enabled or disabled hook that the current state calls for.
    void refreshState();

    SceneObject* object_ = nullptr;
    Clone clone_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    // Whether the enabled hook has run without a matching disabled hook.
    bool live_ = false;
    std::vector<ExposedOperation> operations_;
    Lifetime lifetime_;
};

// The first of the components that is of class T, or nullptr. T may be an interface
// that a component implements beside Component: the look-up casts across.
template <typename T>
T* firstComponentOf(std::span<const std::unique_ptr<Component>> components) {
    for (const auto& component : components) {
        if (auto* match = dynamic_cast<T*>(component.get())) return match;
    }
    return nullptr;
}

template <typename T>
T* Component::getComponent() const {
    return firstComponentOf<T>(siblings());
}

template <typename T>
struct MemberOwner;
template <typename C, typename R>
struct MemberOwner<R (C::*)()> {
    using type = C;
};

// A weak reference to a component of class T.
template <typename T>
WeakRef<T> makeWeakRef(T* component) {
    return component == nullptr ? WeakRef<T>() : WeakRef<T>(component, component->lifetime());
}

template <auto Method>
void Component::expose(std::string_view name) {
    operations_.push_back({std::string(name), [](Component& self) {
                               using Owner = typename MemberOwner<decltype(Method)>::type;
                               (static_cast<Owner&>(self).*Method)();
                           }});
}

}  // namespace engine
