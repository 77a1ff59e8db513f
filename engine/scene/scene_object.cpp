/*
 * Maintains the object tree: who owns each node, the order of siblings, and which objects count as
 * active. Each node is held by one unique_ptr, in its parent's child list or its scene's root
 * list, and moving it means taking that pointer out of one list and putting it in another.
 * Activity is cached per object and pushed downwards by refreshActivation, which runs component
 * hooks on the way, so links and transforms have to be settled before it is called.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/loop/engine.h"
#include "engine/scene/scene.h"

namespace engine {

Scene::~Scene() = default;

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

bool SceneObject::isTemplate() const {
    // The flag is read from the topmost object, so descendants need no mark of their own.
    const SceneObject* top = this;
    while (top->parent_ != nullptr) top = top->parent_;
    return top->template_;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActivation();
}

void SceneObject::refreshActivation() {
    // A root needs a scene to be active, which is what keeps template trees dormant even though
    // their activeSelf_ is true.
    bool shouldBeActive = activeSelf_ && (parent_ != nullptr ? parent_->activeInHierarchy_ : scene_ != nullptr);
    if (shouldBeActive == activeInHierarchy_) return;
    activeInHierarchy_ = shouldBeActive;
    // A hook may add components or children, or flip this object back; indices
    // are re-read and the walk stops as soon as the state it set no longer holds.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->refreshState();
        // The hook flipped this object back, and that nested call has already walked the tree with
        // the newer state; going on would apply an outdated one.
        if (activeInHierarchy_ != shouldBeActive) return;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->refreshActivation();
        if (activeInHierarchy_ != shouldBeActive) return;
    }
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

// Needs a parent or a scene. A template root has neither, hence the early returns in the two index
// methods.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::siblings() const {
    if (parent_ != nullptr) return parent_->children_;
    return scene_->roots_;
}

std::size_t SceneObject::siblingIndex() const {
    if (parent_ == nullptr && scene_ == nullptr) return 0;
    auto& list = siblings();
    auto found = std::find_if(list.begin(), list.end(), [this](const auto& entry) { return entry.get() == this; });
    return static_cast<std::size_t>(found - list.begin());
}

void SceneObject::setSiblingIndex(std::size_t index) {
    if (parent_ == nullptr && scene_ == nullptr) return;
    auto& list = siblings();
    std::size_t from = siblingIndex();
    // Clamping lets setAsLastSibling pass the largest size_t. In a list of four, moving index 1 to
    // the end gives to = 3, which is the end position once the erase has left three entries.
    std::size_t to = std::min(index, list.size() - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void SceneObject::setAsLastSibling() { setSiblingIndex(static_cast<std::size_t>(-1)); }

std::unique_ptr<SceneObject> SceneObject::detachFromOwner() {
    auto& list = siblings();
    auto found = std::find_if(list.begin(), list.end(), [this](const auto& entry) { return entry.get() == this; });
    // Ownership is taken before the erase, which would otherwise destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*found);
    list.erase(found);
    return self;
}

void SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    // The whole subtree takes the new parent's scene, null inside a template. Activation is not
    // refreshed here; setParent does that afterwards.
    child->setScene(scene_);
    children_.push_back(std::move(child));
}

void SceneObject::setScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->setScene(scene);
}

void SceneObject::setParent(SceneObject* parent, KeepWorld keep) {
    if (parent == parent_) return;
    if (parent != nullptr && parent->isDescendantOf(*this)) {
        logError("SceneObject '" + name_ + "': cannot become a child of '" + parent->name_ + "', which lies below it");
        return;
    }
    if (parent == nullptr && scene_ == nullptr) {
        logError("SceneObject '" + name_ + "': a template object cannot become a scene root");
        return;
    }
    // World values are read while the old parent is still linked, since they depend on it.
    Vec3 worldPosition = transform_.position();
    Vec3 worldRotation = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<SceneObject> self = detachFromOwner();
    if (parent != nullptr) {
        parent->adoptChild(std::move(self));
    } else {
        parent_ = nullptr;
        scene_->roots_.push_back(std::move(self));
    }
    transform_.markWorldStale();

    if (keep == KeepWorld::yes) {
        Vec3 parentScale = parent != nullptr ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. On an axis where
        // the parent's scale is 0, the world value itself becomes the local one.
        auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
        transform_.setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
        transform_.setRotation(worldRotation);
        transform_.setPosition(worldPosition);
    }
    // Comes last so that hooks see the final parent, scene and transform.
    refreshActivation();
}

Component& SceneObject::attach(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->object_ = this;
    components_.push_back(std::move(component));
    // Runs once the component is linked and listed, so its hooks can reach the object and find
    // sibling components.
    added->refreshState();
    return *added;
}

void SceneObject::markPersistent() {
    if (parent_ != nullptr) {
        logError("SceneObject '" + name_ + "': only a root object can be kept across scene loads");
        return;
    }
    engine_->makePersistent(*this);
}

SceneObject* CopyMap::map(SceneObject* original) const {
    for (const auto& [from, to] : objects_) {
        if (from == original) return to;
    }
    // Pointers that lead outside the copied tree come back unchanged, so a copy goes on sharing
    // those objects with its original.
    return original;
}

Component* CopyMap::mapComponent(Component* original) const {
    for (const auto& [from, to] : components_) {
        if (from == original) return to;
    }
    return original;
}

}  // namespace engine
