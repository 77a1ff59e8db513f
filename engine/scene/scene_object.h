// A scene object: a named node of the scene graph with a transform, ordered
// children and components.
//
// Objects are owned by their parent, or by their scene when they are roots,
// or by the resources when they belong to an object template. They are
// neither copied nor moved; Engine::instantiate makes copies. Destruction is
// deferred to the end of the frame (Engine::destroy).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/weak_ref.h"

namespace engine {

class Engine;
class Scene;

// Whether a change of parent keeps the world position or the local one.
enum class KeepWorld { yes, no };

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    // Active itself, with every ancestor active, in a loaded scene.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates the object; the hooks of every component whose
    // state changes run at once, parents first.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_[index]; }
    // The first direct child with the name, or nullptr.
    SceneObject* findChild(std::string_view name) const;
    // Moves the object under a new parent (nullptr: a root of its scene), last
    // among its new siblings. With KeepWorld::yes its world position, rotation
    // and scale stay where they are.
    void setParent(SceneObject* parent, KeepWorld keep = KeepWorld::yes);
    // Position among the siblings (the roots of the scene for a root).
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsLastSibling();
    // True when ancestor is this object or one of its ancestors.
    bool isDescendantOf(const SceneObject& ancestor) const;

    // Adds a component; when the object is active its created and enabled hooks run at once.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args);
    // The first component of class T (enabled or not), or nullptr.
    template <typename T>
    T* getComponent() const;
    // Every component of class T on this object, in the order added.
    template <typename T>
    void getComponents(std::vector<T*>& out) const;
    // The active and enabled components of class T on this object and below it,
    // depth first, parents before children. Appends to out.
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out) const;
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_[index]; }

    // Keeps the object (a root) alive across scene loads.
    void markPersistent();
    bool isDestroyPending() const { return destroyPending_; }
    const Lifetime& lifetime() const { return lifetime_; }
    bool isTemplate() const;

private:
    friend class Component;
    friend class Engine;
    friend class Scene;
    friend class Resources;

    Component& attach(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> detachFromOwner();
    void adoptChild(std::unique_ptr<SceneObject> child);
    std::vector<std::unique_ptr<SceneObject>>& siblings() const;
    // Brings activeInHierarchy up to date below this object and runs the hooks.
    void refreshActivation();
    void setScene(Scene* scene);

    Engine* engine_;
    std::string name_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool template_ = false;
    Lifetime lifetime_;
};

template <typename T, typename... Args>
T& SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
        component->clone_ = [](const Component& original) -> Component* {
            return new T(static_cast<const T&>(original));
        };
    }
    return static_cast<T&>(attach(std::move(component)));
}

template <typename T>
T* SceneObject::getComponent() const {
    return firstComponentOf<T>(components_);
}

template <typename T>
void SceneObject::getComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    }
}

template <typename T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out) const {
    if (!activeInHierarchy_) return;
    for (const auto& component : components_) {
        auto* match = dynamic_cast<T*>(component.get());
        if (match != nullptr && component->enabled()) out.push_back(match);
    }
    for (const auto& child : children_) child->getComponentsInChildren(out);
}

// Maps the objects and components of an original tree to those of its copy.
class CopyMap {
public:
    // The copy of an object of the original tree; other objects map to themselves.
    SceneObject* map(SceneObject* original) const;
    // The copy of a component of the original tree; other components map to themselves.
    template <typename T>
    T* map(T* original) const {
        return static_cast<T*>(mapComponent(original));
    }

private:
    friend class Engine;
    Component* mapComponent(Component* original) const;
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace engine
