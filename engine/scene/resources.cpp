/*
 * Keeps object templates by name; their roots get no scene, so the trees stay inactive.
 */
#include "engine/scene/resources.h"

#include "engine/scene/scene_object.h"

namespace engine {

Resources::~Resources() = default;

SceneObject& Resources::createTemplate(const std::string& name) {
    auto root = std::make_unique<SceneObject>(*engine_, name);
    root->template_ = true;
    SceneObject& created = *root;
    // Replacing a name destroys the old tree, so references to it must not be kept.
    templates_[name] = std::move(root);
    return created;
}

SceneObject* Resources::findTemplate(std::string_view name) const {
    auto found = templates_.find(name);
    return found == templates_.end() ? nullptr : found->second.get();
}

void Resources::clear() {
    templates_.clear();
    assets_.clear();
}

}  // namespace engine
